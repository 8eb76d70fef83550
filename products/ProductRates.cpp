/*
 * Fills an editable grid of product prices, names and opening stock, and writes back the rows that
 * were changed. load() keeps each row's stored values in m_rows beside the cell texts made from
 * them; save() compares the returned texts with those values by position, so it needs a load()
 * before it and the same row order. A save first checks the texts in memory, then takes the
 * product series, reads the products again and refuses if any of them moved. The first refusal
 * ends the save before a row is written. Deletion and the printed list do not use m_rows.
 */
#include "ProductRates.h"

#include "ProductRecords.h"

#include "accounts/StockBalanceRecords.h"
#include "masterdata/MasterDataRecords.h"
#include "shell/NumberRule.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/TableRelationships.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

namespace {

DbConnection &books() { return *DbConnection::current(); }

// An invalid key, a null key and a key of 0 all count as no choice; a text that is no number
// converts to 0 and counts as none too.
bool isChosen(const QVariant &key) { return key.isValid() && !key.isNull() && key.toLongLong() != 0; }

QList<ProductLookupRow> choices(const QString &sql, const QVariantList &params = {})
{
    QList<ProductLookupRow> out;
    QSqlQuery q = books().exec(sql, params);
    while (q.next()) out << ProductLookupRow{q.value(0), q.value(1).toString()};
    return out;
}

// NULL and an empty text become the same string, so save() sees no difference between them when it
// looks for changes.
QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

const QString DeleteConfirmation = QStringLiteral("Delete Confirmation");

// The filter's conditions on the product view "p".
QStringList conditions(const RatesFilter &f, QVariantList *params)
{
    // Each condition appends its value in the same step, which keeps question marks and parameters
    // in one order. load() has already put the session in front, because its join stands before
    // WHERE.
    QStringList c;
    if (isChosen(f.groupId)) {
        c << QStringLiteral("p.GroupID = ?");
        *params << f.groupId.toLongLong();
    }
    if (isChosen(f.categoryId)) {
        c << QStringLiteral("p.CategoryID = ?");
        *params << f.categoryId.toLongLong();
    }
    if (isChosen(f.productId)) {
        c << QStringLiteral("p.ProductID = ?");
        *params << f.productId.toLongLong();
    }
    return c;
}

// A cell as the books take it: empty is 0; anything else must be a number.
std::optional<Money> cellNumber(const QString &text)
{
    if (text.trimmed().isEmpty()) return Money();
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    if (!ok) return std::nullopt;
    return m;
}

struct Written
{
    QString code, title;
    Money unitPrice, unitPrice2, salePrice, salePrice2, stock;
};

// A number as the grid shows it: 12.5, 0, 24.
QString cellText(const Money &m)
{
    // Four decimals are cut back: 12.5000 loses three zeros and shows 12.5, while 24.0000 loses
    // four and then its point. The test for a point keeps the loop from eating the zeros of a text
    // such as 100.
    QString text = m.toString(4);
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

QString rowName(int row, const RatesRow &r)
{
    // Rows are counted from 1 for the operator. The stored title is used, not the typed one, so
    // the row can still be recognised when its title cell was cleared; the code stands in for a
    // blank title.
    return QStringLiteral("Row %1 (%2)").arg(row + 1).arg(r.storedTitle.trimmed().isEmpty() ? r.storedCode
                                                                                          : r.storedTitle.trimmed());
}

} // namespace

QList<ProductLookupRow> ProductRates::groups()
{
    return choices(QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle DESC"));
}

QList<ProductLookupRow> ProductRates::categories(const QVariant &groupId)
{
    if (!isChosen(groupId))
        return choices(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle"));
    return choices(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE GroupID = ?"
                                  " ORDER BY CategoryTitle"),
                   {groupId.toLongLong()});
}

QList<ProductLookupRow> ProductRates::products(const QVariant &groupId, const QVariant &categoryId)
{
    QStringList c;
    QVariantList params;
    if (isChosen(groupId)) {
        c << QStringLiteral("GroupID = ?");
        params << groupId.toLongLong();
    }
    if (isChosen(categoryId)) {
        c << QStringLiteral("CategoryID = ?");
        params << categoryId.toLongLong();
    }
    QString sql = QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo");
    if (!c.isEmpty()) sql += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    return choices(sql + QStringLiteral(" ORDER BY ProductTitle"), params);
}

Money ProductRates::discountOf(const QString &typed)
{
    return NumberRule::read(NumberRole::Percent, typed);
}

Money ProductRates::discounted(const Money &salePrice, const Money &percent)
{
    const Money exact = salePrice - salePrice.percent(percent);
    // To whole rupees, a half away from zero: 112.5 becomes 113.
    const std::int64_t units = exact.units();
    // Division and remainder both cut toward zero, so whole and rest carry the sign of units. For
    // 85.5 they are 85 and half of Scale, which gives 86; for -85.5 they are -85 and minus half,
    // which gives -86.
    std::int64_t whole = units / Money::Scale;
    const std::int64_t rest = units % Money::Scale;
    if (rest >= Money::Scale / 2) ++whole;
    else if (rest <= -Money::Scale / 2) --whole;
    return Money::fromWhole(whole);
}

// Replaces the whole of m_rows, so cell texts gathered after an earlier load no longer belong to
// the values save() compares them with.
const QList<RatesRow> &ProductRates::load(const RatesFilter &filter)
{
    m_rows.clear();
    QVariantList params{AppConfig::values().CurrentSessionID};
    QStringList c = conditions(filter, &params);
    // A product without a stock row in this session has a NULL opening, which COALESCE counts as
    // 0, so it is listed too.
    if (filter.zeroOpeningOnly) c << QStringLiteral("COALESCE(b.OpeningBal, 0) = 0");
    // The left join keeps products that have no stock row in the session. The session test belongs
    // in ON; in WHERE it would drop those products.
    QString sql = QStringLiteral(
        "SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitPrice, p.UnitPrice2, p.SalePrice, p.SalePrice2,"
        " b.OpeningBal, b.StockBalancesID"
        " FROM vw_ProductsInfo p"
        " LEFT JOIN StockBalances b ON b.ProductID = p.ProductID AND b.SessionID = ?");
    if (!c.isEmpty()) sql += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    sql += filter.orderByTitle ? QStringLiteral(" ORDER BY p.ProductTitle, p.ProductID")
                               : QStringLiteral(" ORDER BY p.ProductCode, p.ProductID");
    const Money percent = discountOf(filter.discount);
    QSqlQuery q = books().exec(sql, params);
    q.setForwardOnly(true);
    while (q.next()) {
        RatesRow r;
        r.productId = q.value(0).toLongLong();
        r.storedCode = textOf(q.value(1));
        r.storedTitle = textOf(q.value(2));
        r.storedUnitPrice = Money::fromVariant(q.value(3));
        r.storedUnitPrice2 = Money::fromVariant(q.value(4));
        r.storedSalePrice = Money::fromVariant(q.value(5));
        r.storedSalePrice2 = Money::fromVariant(q.value(6));
        r.storedOpening = Money::fromVariant(q.value(7));
        // The row's own key tells a missing stock row from one whose opening is 0; save() refuses
        // a stock change where there is no row.
        r.hasStockRow = !q.value(8).isNull();
        r.code = r.storedCode;
        r.title = r.storedTitle;
        // An empty price shows as an empty cell.
        r.unitPrice = q.value(3).isNull() ? QString() : cellText(r.storedUnitPrice);
        r.unitPrice2 = q.value(4).isNull() ? QString() : cellText(r.storedUnitPrice2);
        r.salePrice = q.value(5).isNull() ? QString() : cellText(r.storedSalePrice);
        // With a percentage above 0 the cell shows the proposal while storedSalePrice2 keeps the
        // value of the books. For 250 less 10 the cell reads 225, and save() takes it as a change
        // wherever it differs, even if the operator touches nothing.
        r.salePrice2 = percent.units() > 0 ? cellText(discounted(r.storedSalePrice, percent))
                       : q.value(6).isNull() ? QString()
                                             : cellText(r.storedSalePrice2);
        r.stock = r.hasStockRow ? cellText(r.storedOpening) : QStringLiteral("0");
        m_rows << r;
    }
    return m_rows;
}

// Returns nullopt both when rows were written and when no row differed; lastWritten() tells the
// two apart, since it is 0 in the second case.
std::optional<RatesRefusal> ProductRates::save(const QList<RatesCells> &cells,
                                               const std::function<void(int, int)> &progress)
{
    m_written = 0;
    // Cells and rows are paired by index alone and this compares only their number, so the caller
    // has to pass the cells in the order of rows().
    if (cells.size() != m_rows.size())
        return RatesRefusal{QStringLiteral("The list has changed since it was shown. Show the data again; nothing "
                                           "has been updated."), {}, false, -1, -1};

    // What each changed row will store; a cell that is no number refuses the save.
    QList<int> changed;
    QHash<int, Written> written;
    for (int i = 0; i < cells.size(); ++i) {
        const RatesCells &c = cells.at(i);
        const RatesRow &r = m_rows.at(i);
        Written w;
        // The stored code and title are not trimmed, so one stored with outer blanks counts as
        // changed and is written back without them.
        w.code = c.code.trimmed();
        w.title = c.title.trimmed();
        // The three arrays run in step: entry n of each means the same column. A further number
        // column has to go into all of them and into the loop's count.
        const std::pair<const QString *, Money *> numbers[] = {
            {&c.unitPrice, &w.unitPrice}, {&c.unitPrice2, &w.unitPrice2}, {&c.salePrice, &w.salePrice},
            {&c.salePrice2, &w.salePrice2}, {&c.stock, &w.stock}};
        const int numberColumns[] = {UnitPriceColumn, UnitPrice2Column, SalePriceColumn, SalePrice2Column, StockColumn};
        const char *names[] = {"P.Rate P", "P.Rate L", "S.Rate P", "S.Rate L", "Stock"};
        // The numbers are parsed before the change test because that test compares amounts, not
        // texts: 12.50 typed over 12.5 is no change.
        for (int n = 0; n < 5; ++n) {
            const std::optional<Money> value = cellNumber(*numbers[n].first);
            if (!value)
                return RatesRefusal{QStringLiteral("%1: \"%2\" under %3 is not a number. Nothing has been updated.")
                                        .arg(rowName(i, r), numbers[n].first->trimmed(), QLatin1String(names[n])),
                                    {}, false, i, numberColumns[n]};
            *numbers[n].second = *value;
        }
        // Compared with letter case, so a title corrected only in its case is still written,
        // although the duplicate checks further down pass over it.
        const bool productChanged = w.code != r.storedCode || w.title != r.storedTitle
                                    || w.unitPrice != r.storedUnitPrice || w.unitPrice2 != r.storedUnitPrice2
                                    || w.salePrice != r.storedSalePrice || w.salePrice2 != r.storedSalePrice2;
        const bool stockChanged = w.stock != r.storedOpening;
        // Unchanged rows leave before the tests for an empty code or title, so an old product with
        // a blank title does not block the other rows.
        if (!productChanged && !stockChanged) continue;
        if (w.code.isEmpty())
            return RatesRefusal{QStringLiteral("%1: the Product Code is empty. Nothing has been updated.").arg(rowName(i, r)),
                                {}, false, i, CodeColumn};
        if (w.title.isEmpty())
            return RatesRefusal{QStringLiteral("%1: the Product Name is empty. Nothing has been updated.").arg(rowName(i, r)),
                                {}, false, i, TitleColumn};
        if (stockChanged && !r.hasStockRow)
            return RatesRefusal{QStringLiteral("%1: the product has no opening stock row in the current session, so its "
                                               "Stock cannot be set here. Nothing has been updated.")
                                    .arg(rowName(i, r)),
                                {}, false, i, StockColumn};
        changed << i;
        written.insert(i, w);
    }
    if (changed.isEmpty()) return std::nullopt;

    // Two rows of this save may not end with one code or title.
    QHash<QString, int> codes, titles;
    // Only codes and titles that change beyond letter case enter the maps; a clash with a product
    // that keeps its value is left to takenElsewhere(). If rows 2 and 5 are given AB1 and ab1, row
    // 5 is refused and the text names row 2.
    for (int i : changed) {
        const Written &w = written.value(i);
        const RatesRow &r = m_rows.at(i);
        if (w.code.compare(r.storedCode, Qt::CaseInsensitive) != 0) {
            const QString key = w.code.toLower();
            if (codes.contains(key))
                return RatesRefusal{QStringLiteral("%1: the Product Code %2 is given to row %3 as well. Nothing has been "
                                                   "updated.").arg(rowName(i, r), w.code).arg(codes.value(key) + 1),
                                    {}, false, i, CodeColumn};
            codes.insert(key, i);
        }
        if (w.title.compare(r.storedTitle, Qt::CaseInsensitive) != 0) {
            const QString key = w.title.toLower();
            if (titles.contains(key))
                return RatesRefusal{QStringLiteral("%1: the Product Name %2 is given to row %3 as well. Nothing has been "
                                                   "updated.").arg(rowName(i, r), w.title).arg(titles.value(key) + 1),
                                    {}, false, i, TitleColumn};
            titles.insert(key, i);
        }
    }

    DbConnection &db = books();
    const int session = AppConfig::values().CurrentSessionID;
    // Opened only after the checks that need no database, so a typing error is refused without
    // taking the series.
    TransactionGuard tx(db);
    // Every save of a product's codes and prices takes this series, so that
    // no other workstation changes a product between the checks and the writes.
    db.lockSeries(ProductRecords::saveSeries());

    // The products as the books hold them now, read in chunks.
    struct Now
    {
        QString code, title;
        Money unitPrice, unitPrice2, salePrice, salePrice2, opening;
        bool hasStockRow = false;
    };
    QHash<qint64, Now> now;
    // Limits the length of each IN list: 950 changed rows are read in three queries of 400, 400
    // and 150 keys.
    constexpr int Chunk = 400;
    for (int from = 0; from < changed.size(); from += Chunk) {
        QStringList marks;
        QVariantList params{session};
        for (int k = from; k < std::min<int>(from + Chunk, int(changed.size())); ++k) {
            marks << QStringLiteral("?");
            params << m_rows.at(changed.at(k)).productId;
        }
        QSqlQuery q = db.exec(QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitPrice, p.UnitPrice2,"
                                             " p.SalePrice, p.SalePrice2, b.OpeningBal, b.StockBalancesID"
                                             " FROM gen_ProductsInfo p LEFT JOIN StockBalances b"
                                             " ON b.ProductID = p.ProductID AND b.SessionID = ?"
                                             " WHERE p.ProductID IN (")
                                  + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                              params);
        while (q.next()) {
            Now n{textOf(q.value(1)), textOf(q.value(2)), Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4)),
                  Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6)), Money::fromVariant(q.value(7)),
                  !q.value(8).isNull()};
            now.insert(q.value(0).toLongLong(), n);
        }
    }
    for (int i : changed) {
        const RatesRow &r = m_rows.at(i);
        if (!now.contains(r.productId))
            return RatesRefusal{QStringLiteral("%1: the product has been deleted at another workstation since the list "
                                               "was shown. Nothing has been updated.").arg(rowName(i, r)),
                                {}, false, i, CodeColumn};
        const Now &n = now.value(r.productId);
        // The whole stored row is compared, not just the cells the operator changed, because
        // writeRates() writes all six columns and would put back the old value of one he left
        // alone.
        if (n.code != r.storedCode || n.title != r.storedTitle || n.unitPrice != r.storedUnitPrice
            || n.unitPrice2 != r.storedUnitPrice2 || n.salePrice != r.storedSalePrice
            || n.salePrice2 != r.storedSalePrice2 || n.opening != r.storedOpening || n.hasStockRow != r.hasStockRow)
            return RatesRefusal{QStringLiteral("%1: the product has been changed at another workstation since the list "
                                               "was shown. Show the data again; nothing has been updated.")
                                    .arg(rowName(i, r)),
                                {}, false, i, CodeColumn};
    }

    // No other product may carry a new code or title already (letter case aside).
    QSet<qint64> saving;
    // The table still holds the old codes and titles of these products, so the clash test has to
    // know which of them change in this same transaction.
    for (int i : changed) saving.insert(m_rows.at(i).productId);
    // Looks for another product that holds the value. One outside this save counts at once; one
    // inside it counts only if its new value is still the same. So a product may go from code A to
    // B while the one that had B goes to C.
    const auto takenElsewhere = [&](const char *column, const QString &value, qint64 self) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE lower(%1) = lower(?)"
                                             " AND ProductID <> ?").arg(QLatin1String(column)),
                              {value, self});
        while (q.next()) {
            const qint64 other = q.value(0).toLongLong();
            if (!saving.contains(other)) return true;
            // Another row of this save: taken only if it keeps the value.
            for (int k : changed)
                if (m_rows.at(k).productId == other) {
                    const Written &ow = written.value(k);
                    const QString kept = QLatin1String(column) == QLatin1String("ProductCode") ? ow.code : ow.title;
                    if (kept.compare(value, Qt::CaseInsensitive) == 0) return true;
                }
        }
        return false;
    };
    for (int i : changed) {
        const Written &w = written.value(i);
        const RatesRow &r = m_rows.at(i);
        if (w.code.compare(r.storedCode, Qt::CaseInsensitive) != 0 && takenElsewhere("ProductCode", w.code, r.productId))
            return RatesRefusal{QStringLiteral("%1: the Product Code %2 already belongs to another product. Nothing has "
                                               "been updated.").arg(rowName(i, r), w.code),
                                {}, false, i, CodeColumn};
        if (w.title.compare(r.storedTitle, Qt::CaseInsensitive) != 0 && takenElsewhere("ProductTitle", w.title, r.productId))
            return RatesRefusal{QStringLiteral("%1: the Product Name %2 already belongs to another product. Nothing has "
                                               "been updated.").arg(rowName(i, r), w.title),
                                {}, false, i, TitleColumn};
    }

    int done = 0;
    for (int i : changed) {
        const Written &w = written.value(i);
        const RatesRow &r = m_rows.at(i);
        ProductRecords::writeRates(db, r.productId,
                                   {w.code, w.title, w.unitPrice, w.unitPrice2, w.salePrice, w.salePrice2});
        // The opening entry of the session is the typed quantity at the loose
        // purchase price; a row whose stock stands as it was keeps its entry.
        if (w.stock != r.storedOpening)
            StockBalanceRecords::setOpening(db, session, r.productId, w.stock, w.unitPrice2);
        ++done;
        // Reports after every 50th row and after the last: 120 rows give 50, 100 and 120. The rows
        // are not committed yet at that point.
        if (progress && (done % 50 == 0 || done == changed.size())) progress(done, int(changed.size()));
    }
    tx.commit();
    m_written = done;
    return std::nullopt;
}

// Asks three questions in turn and returns the first refusal. TableRelationshipMessages() hands
// back its text ready made, and an empty one means it found no reference.
std::optional<RatesRefusal> ProductRates::deleteRefusal(qint64 productId)
{
    const DbConnection &db = books();
    const QString used = TableRelationshipMessages(QStringLiteral("gen_ProductsInfo"), QStringLiteral("ProductID"), productId);
    if (!used.isEmpty()) return RatesRefusal{used, {}, true, -1, -1};
    // The condition names no session, so an opening in any of them holds the product back. Rows
    // with an opening of 0 do not, and go with the product on deletion.
    if (db.exists(QStringLiteral("SELECT 1 FROM StockBalances WHERE ProductID = ? AND OpeningBal <> 0"), {productId}))
        return RatesRefusal{QStringLiteral("This Product Have Some Opening Stock. First Delete its Opening Stock from Stock "
                                           "Opening Balances Form and Then Try Again Later..... "),
                            DeleteConfirmation, true, -1, -1};
    if (db.exists(QStringLiteral("SELECT 1 FROM data_SalesDetail WHERE ProductID = ?"), {productId}))
        return RatesRefusal{QStringLiteral("This Product is Used in Inventory System Vouchers..."), DeleteConfirmation,
                            true, -1, -1};
    return std::nullopt;
}

std::optional<RatesRefusal> ProductRates::remove(qint64 productId)
{
    DbConnection &db = books();
    TransactionGuard tx(db);
    // The check and the delete both stand under the series, so no save that takes it can change
    // the product between them.
    db.lockSeries(ProductRecords::saveSeries());
    // Asked again: another workstation may have used the product since the question.
    if (std::optional<RatesRefusal> refused = deleteRefusal(productId)) return refused;
    ProductRecords::remove(db, productId);
    tx.commit();
    return std::nullopt;
}

// The zero-opening choice and the discount do not enter the report. params should come in empty,
// since the filter's values are appended to it.
QString ProductRates::reportQuery(const RatesFilter &filter, QVariantList *params)
{
    // Keeps the WHERE clause from being empty when the filter chooses no group, category or
    // product.
    QStringList c{QStringLiteral("p.ProductID > 0")};
    c << conditions(filter, params);
    return QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitTitle, p.UnitPrice, p.SalePrice,"
                          " p.SalePrice2 FROM vw_ProductsInfo p WHERE ")
           + c.join(QStringLiteral(" AND "))
           + (filter.orderByTitle ? QStringLiteral(" ORDER BY p.ProductTitle") : QStringLiteral(" ORDER BY p.ProductCode"));
}

QString ProductRates::criteriaLine(const QString &category, const QString &product, const QDate &workingDate)
{
    QString line;
    if (!category.isEmpty()) line += QStringLiteral("Category : ") + category;
    if (!product.isEmpty()) {
        if (!line.isEmpty()) line += QStringLiteral(", ");
        line += QStringLiteral("Product Name : ") + product;
    }
    // With one part or both, a comma and two blanks stand before the date; with neither, the line
    // starts with a single blank.
    if (!line.isEmpty()) line += QStringLiteral(", ");
    return line + QStringLiteral(" As On Date : ") + QLocale(QLocale::English).toString(workingDate, QStringLiteral("dd-MMM-yyyy"));
}
