/*
 * Loads the StockBalances rows of a session into Row values, works out their figures and writes
 * the changed ones back. rows() puts the editable figures in twice, once to be edited and once as
 * stored; update() compares the two copies and hands the stored one to StockBalanceRecords, so the
 * caller must keep the rows it was given between the two calls. The grid query and the print query
 * share filterConditions(), so both narrow by session, group and category alike. Nothing is
 * remembered here between calls.
 */
#include "StockOpening.h"

#include "accounts/SessionProcedures.h"
#include "accounts/StockBalanceRecords.h"
#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/NumberRule.h"
#include "core/Quantity.h"
#include "shell/SessionRecords.h"

#include <QSqlQuery>

namespace {

// The conditions both the grid and the printout are bound to.
QString filterConditions(const StockOpening::Filter &f, const QString &products, QVariantList *params)
{
    // Each condition starts with AND, so the caller's statement must already have a WHERE and must
    // call its StockBalances table s. Values are appended in the order of the question marks:
    // session 5 and category 7 without a group give two marks and the parameters 5, 7. An id of 0
    // or less adds nothing.
    QString sql;
    if (f.sessionID > 0) {
        sql += QStringLiteral(" AND s.SessionID = ?");
        *params << f.sessionID;
    }
    if (f.groupID > 0) {
        sql += QStringLiteral(" AND %1.GroupID = ?").arg(products);
        *params << f.groupID;
    }
    if (f.categoryID > 0) {
        sql += QStringLiteral(" AND %1.CategoryID = ?").arg(products);
        *params << f.categoryID;
    }
    return sql;
}

QList<QPair<qint64, QString>> keyedList(const QString &sql, const QVariantList &params = {})
{
    QList<QPair<qint64, QString>> out;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

} // namespace

bool StockOpening::anySession()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo"));
}

bool StockOpening::anyProduct()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo"));
}

bool StockOpening::seedSession(int currentSessionID)
{
    DbConnection &db = ledgerConnection();
    // A single row of the session is enough to stop here, so the procedure is run only for a
    // session found to have none.
    if (currentSessionID <= 0
        || db.exists(QStringLiteral("SELECT 1 FROM StockBalances WHERE SessionID = ?"), {currentSessionID}))
        return false;
    TransactionGuard tx(db);
    sp_InsertIntoStockBalances(currentSessionID);
    tx.commit();
    return true;
}

QList<QPair<int, QString>> StockOpening::currentSessions()
{
    QList<QPair<int, QString>> out;
    for (const LookupRow &row : SessionRecords::rows(SessionRecords::Which::Current)) out.append({row.key.toInt(), row.title});
    return out;
}

QList<QPair<qint64, QString>> StockOpening::groups()
{
    // Discontinued groups and categories too: their products still open a session.
    return keyedList(QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle, GroupID"));
}

QList<QPair<qint64, QString>> StockOpening::categories(qint64 groupID)
{
    if (groupID > 0)
        return keyedList(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE GroupID = ?"
                                        " ORDER BY CategoryTitle, CategoryID"),
                         {groupID});
    return keyedList(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle, CategoryID"));
}

QList<StockOpening::Row> StockOpening::rows(const Filter &filter)
{
    QVariantList params;
    QString sql = QStringLiteral(
        "SELECT s.StockBalancesID, s.ProductID, p.ProductCode, p.ProductTitle, s.OpeningBal, s.StockIn, s.StockRate,"
        " s.StockAmount FROM gen_ProductsInfo p INNER JOIN StockBalances s ON s.ProductID = p.ProductID WHERE 1 = 1");
    sql += filterConditions(filter, QStringLiteral("p"), &params);
    sql += filter.orderByTitle ? QStringLiteral(" ORDER BY p.ProductTitle, p.ProductCode, s.StockBalancesID")
                               : QStringLiteral(" ORDER BY p.ProductCode, s.StockBalancesID");
    QList<Row> out;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) {
        Row r;
        r.stockBalancesID = q.value(0).toLongLong();
        r.productID = q.value(1).toLongLong();
        r.code = q.value(2).toString();
        r.title = q.value(3).toString();
        r.storedOpening = Money::fromVariant(q.value(4));
        r.storedIn = Money::fromVariant(q.value(5));
        r.storedRate = Money::fromVariant(q.value(6));
        r.storedAmount = Money::fromVariant(q.value(7));
        // The editable quantity starts from StockIn, not from OpeningBal, and changed() compares
        // it with StockIn too, so a row just loaded counts as unchanged.
        r.quantity = r.storedIn;
        r.rate = r.storedRate;
        r.amount = r.storedAmount;
        out.append(r);
    }
    return out;
}

Money StockOpening::cellNumber(const QString &text)
{
    return NumberRule::read(NumberRole::SignedAmount, text);
}

QString StockOpening::cellText(const Money &value)
{
    QString text = value.toString(4);
    // Zeros are cut only behind a decimal point, or 100 would become 1. So 12.5000 becomes 12.5,
    // while 100.0000 is cut to "100." and then loses the point.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A negative zero has been cut down to -0 by now and is shown as a plain 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

Money StockOpening::amountOf(const Money &quantity, const Money &rate)
{
    // The quantity enters the product as its text at four decimals: 2.5 at a rate of 10.10 gives
    // 25.25.
    return Money().plusProduct(Quantity::parse(quantity.toString(4)), rate, 2);
}

QPair<Money, Money> StockOpening::totals(const QList<Row> &rows)
{
    Money quantity;
    Money amount;
    for (const Row &r : rows) {
        // Rounding inside the loop can differ from rounding the final sum: three amounts of 0.004
        // give 0.00 here, where their sum of 0.012 would give 0.01.
        quantity = (r.quantity + quantity).rounded(2);
        amount = (r.amount + amount).rounded(2);
    }
    return {quantity, amount};
}

std::optional<StockOpening::Refusal> StockOpening::update(int sessionID, const QList<Row> &rows, int *written)
{
    if (written) *written = 0;
    if (sessionID <= 0 || sessionID != AppConfig::values().CurrentSessionID)
        return Refusal{QStringLiteral("Only the opening stock of the current session can be updated."), -1};
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    int count = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        // Rows left alone are passed over, so a change made to them elsewhere doesn't refuse the
        // update.
        if (!r.changed()) continue;
        // The row is written only as it was shown: a stock adjustment or
        // another workstation's update since then leaves it refused.
        const StockBalanceRecords::ShownRow shown{r.stockBalancesID, r.productID, r.storedOpening,
                                                  r.storedIn, r.storedRate, r.storedAmount};
        // Code and title go into the message by one arg() call, so a %3 inside the code isn't
        // taken for the title's place.
        if (!StockBalanceRecords::setOpeningAsShown(db, sessionID, shown, r.quantity, r.rate, r.amount))
            return Refusal{QStringLiteral("Row %1, %2 - %3: its opening stock has been changed at another workstation since it "
                                          "was shown. Cancel and edit again; nothing has been updated.")
                               .arg(i + 1)
                               .arg(r.code.trimmed(), r.title.trimmed()),
                           i};
        ++count;
    }
    tx.commit();
    // The count is handed out only after the commit; a refusal returns earlier and leaves the 0
    // set at the start.
    if (written) *written = count;
    return std::nullopt;
}

QString StockOpening::printStatement(const Filter &filter, QVariantList *params)
{
    params->clear();
    // The left join keeps balances whose product the view doesn't have, but a group or category
    // condition drops them again, since their GroupID and CategoryID are null.
    QString sql = QStringLiteral(
        "SELECT p.ProductCode, p.ProductTitle, s.OpeningBal FROM StockBalances s"
        " LEFT OUTER JOIN vw_ProductsInfo p ON p.ProductID = s.ProductID WHERE 1 = 1");
    sql += filterConditions(filter, QStringLiteral("p"), params);
    sql += filter.orderByTitle ? QStringLiteral(" ORDER BY p.ProductTitle, p.ProductCode")
                               : QStringLiteral(" ORDER BY p.ProductCode");
    return sql;
}
