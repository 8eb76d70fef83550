/*
 * Keeps the product records behind an editor: the filtered list with its current record, code
 * proposals, the checks before a save, and the writes to the product table. Work runs from load()
 * through beginNew() or beginEdit() to insert() or update(), which validate, write under the
 * product series and then show the record again. m_state carries the shown record; m_group and
 * m_category are the filter that the lists and the proposed codes share. The static writers use
 * the caller's connection and open no transaction, so other classes can join them with their own
 * checks.
 */
#include "ProductRecords.h"

#include "Ean13.h"
#include "ProductCodes.h"

#include "accounts/StockBalanceRecords.h"
#include "masterdata/MasterDataRecords.h"
#include "shell/NumberRule.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/ScalarLookups.h"
#include "core/Money.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

DbConnection &books() { return DbConnection::require(); }

bool isChosen(const QVariant &key) { return key.isValid() && !key.isNull() && key.toLongLong() != 0; }

// Turns every form of no choice into a null variant, so that 0 is not stored as the key of a
// group, category or unit.
QVariant keyOrNull(const QVariant &key) { return isChosen(key) ? QVariant(key.toLongLong()) : QVariant(); }

QString text(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

const QString SaveValidation = QStringLiteral("Save Validation");
const QString Repetition = QStringLiteral("Repetation Discouraged");
const QString DeleteConfirmation = QStringLiteral("Delete Confirmation");

// Every save of a product takes this series, so that two workstations never
// store the same offered code or the same title between check and insert.
const QString ProductSeries = QStringLiteral("products.gen_ProductsInfo");

} // namespace

// Names and values are collected in step: name i belongs to value i, and both the insert and the
// update build their statement from that order.
struct ProductRecords::Columns
{
    QStringList names;
    QVariantList values;
    void add(const char *name, const QVariant &value)
    {
        names << QString::fromLatin1(name);
        values << value;
    }
};

// Opens no transaction of its own. The two deletes have to stand or fall together, so the caller
// needs one open, as removeShown() and ProductRates::remove() do.
void ProductRecords::remove(DbConnection &db, qint64 key)
{
    // The product goes with its opening-stock rows of every session.
    StockBalanceRecords::removeProduct(db, key);
    db.exec(QStringLiteral("DELETE FROM gen_ProductsInfo WHERE ProductID = ?"), {key});
}

// Also takes the product off the order list by setting DisplayInOrder to 0. The sale prices are
// optional: an absent one leaves the stored price alone, whereas one given as 0 is written as 0.
void ProductRecords::writeBoughtPrices(DbConnection &db, qint64 key, const BoughtPrices &prices)
{
    QString sql = QStringLiteral("UPDATE gen_ProductsInfo SET DisplayInOrder = 0, UnitPrice = ?, UnitPrice2 = ?");
    QVariantList values{prices.unitPrice.toVariant(), prices.unitPrice2.toVariant()};
    if (prices.salePrice) {
        sql += QStringLiteral(", SalePrice = ?");
        values << prices.salePrice->toVariant();
    }
    if (prices.salePrice2) {
        sql += QStringLiteral(", SalePrice2 = ?");
        values << prices.salePrice2->toVariant();
    }
    values << key;
    db.exec(sql + QStringLiteral(" WHERE ProductID = ?"), values);
}

void ProductRecords::leaveOrderList(DbConnection &db, qint64 key)
{
    db.exec(QStringLiteral("UPDATE gen_ProductsInfo SET DisplayInOrder = 0 WHERE ProductID = ?"), {key});
}

// SalePrice2 stands before SalePrice in this statement and the values follow that order; moving
// only one side would exchange the two prices. False means that no row has the key.
bool ProductRecords::writeAdjusted(DbConnection &db, qint64 key, const AdjustedValues &v)
{
    return db.changedRows(QStringLiteral("UPDATE gen_ProductsInfo SET ProductCode = ?, ProductCodeOld = ?, UnitPrice = ?,"
                                         " UnitPrice2 = ?, SalePrice2 = ?, SalePrice = ?, ReOrder = ? WHERE ProductID = ?"),
                          {v.code, v.codeOld, v.unitPrice.toVariant(), v.unitPrice2.toVariant(), v.salePrice2.toVariant(),
                           v.salePrice.toVariant(), v.reOrder.toVariant(), key})
        >= 1;
}

// Writes all six columns whatever changed and reports nothing back. The caller has to know that
// the product exists and that its values are current; ProductRates::save() checks both under the
// series first.
void ProductRecords::writeRates(DbConnection &db, qint64 key, const RatesValues &v)
{
    db.exec(QStringLiteral("UPDATE gen_ProductsInfo SET ProductCode = ?, ProductTitle = ?, UnitPrice = ?,"
                           " UnitPrice2 = ?, SalePrice = ?, SalePrice2 = ? WHERE ProductID = ?"),
            {v.code, v.title, v.unitPrice.toVariant(), v.unitPrice2.toVariant(), v.salePrice.toVariant(),
             v.salePrice2.toVariant(), key});
}

// The answer comes from the number of rows changed, so false means that no product has the key.
// Group and category are stored as given, without a test that they belong together.
bool ProductRecords::moveToGroup(DbConnection &db, qint64 key, qint64 groupId, qint64 categoryId, const QString &brand)
{
    return db.changedRows(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ?, Brand = ?"
                                         " WHERE ProductID = ?"),
                          {groupId, categoryId, brand.trimmed(), key})
        >= 1;
}

// Writes only if both marks still stand as the operator saw them. If he saw 0 and 1 and the row
// now holds 0 and 0, no row matches, the answer is false and the other change stays. A deleted
// product gives false as well. NULL counts as 0 in the comparison.
bool ProductRecords::writeOrderMarks(DbConnection &db, qint64 key, bool discontinue, bool displayInOrder,
                                     bool shownDiscontinue, bool shownDisplayInOrder)
{
    return db.changedRows(
               QStringLiteral("UPDATE gen_ProductsInfo SET Discontinue = ?, DisplayInOrder = ?"
                              " WHERE ProductID = ? AND COALESCE(Discontinue, 0) = ? AND COALESCE(DisplayInOrder, 0) = ?"),
               {discontinue ? 1 : 0, displayInOrder ? 1 : 0, key, shownDiscontinue ? 1 : 0, shownDisplayInOrder ? 1 : 0})
        == 1;
}

ProductRecords::ProductRecords(ProductStyle style)
    : m_style(style), m_runningNumber(AppConfig::values().ProductDefaultCode)
{
}

// Lets writers outside this class take the same series; one that locked another name would not
// wait for the saves here.
QString ProductRecords::saveSeries()
{
    return ProductSeries;
}

std::optional<ProductRefusal> ProductRecords::missingPrecondition() const
{
    if (!books().exists(QStringLiteral("SELECT 1 FROM gen_CategoryInfo")))
        return ProductRefusal{
            QStringLiteral("No Product Category is Defined. Please First Make At least One Product Category."), {}};
    if (!books().exists(QStringLiteral("SELECT 1 FROM gen_Units")))
        return ProductRefusal{QStringLiteral("No Product Unit is Defined. Please First Make At least One Unit."), {}};
    return std::nullopt;
}

QList<ProductLookupRow> ProductRecords::groupRows() const
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(
        QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo WHERE Discontinue = 0 ORDER BY GroupTitle"));
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

QList<ProductLookupRow> ProductRecords::categoryRows(const QVariant &groupId) const
{
    QList<ProductLookupRow> rows;
    QString sql = QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE Discontinue = 0");
    QVariantList params;
    if (isChosen(groupId)) {
        sql += QStringLiteral(" AND GroupID = ?");
        params << groupId;
    }
    QSqlQuery q = books().exec(sql + QStringLiteral(" ORDER BY CategoryTitle"), params);
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

QList<ProductLookupRow> ProductRecords::unitRows() const
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(
        QStringLiteral("SELECT UnitId, UnitTitle, Scale FROM gen_Units WHERE Discontinue = 0 ORDER BY UnitTitle"));
    while (q.next()) {
        QString title = q.value(1).toString();
        // The standard editor names the pack size with the unit: "BOX - 12".
        if (m_style == ProductStyle::Standard) title += QStringLiteral(" - ") + numberText(q.value(2));
        rows << ProductLookupRow{q.value(0), title};
    }
    // The pack size was added after the query had sorted the titles, so they are sorted again. The
    // compare is by text, which puts BOX - 12 before BOX - 6.
    if (m_style == ProductStyle::Standard)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ProductLookupRow &a, const ProductLookupRow &b) { return a.title < b.title; });
    return rows;
}

QStringList ProductRecords::brands() const
{
    QStringList list;
    QSqlQuery q = books().exec(QStringLiteral(
        "SELECT DISTINCT Brand FROM gen_ProductsInfo WHERE Brand IS NOT NULL AND Brand <> '' ORDER BY Brand"));
    while (q.next()) list << q.value(0).toString();
    return list;
}

QString ProductRecords::unitScaleText(const QVariant &unitId)
{
    const Quantity scale = GetUnitScale(isChosen(unitId) ? unitId.toString() : QString());
    return numberText(scale.toVariant());
}

// Both keys are brought to null or a number here, so later uses can bind them as they are. Nothing
// is read again; the new filter shows at the next navigation or grid read.
void ProductRecords::setFilter(const QVariant &groupId, const QVariant &categoryId)
{
    m_group = keyOrNull(groupId);
    m_category = keyOrNull(categoryId);
}

// activeOnly separates the two callers: the record list leaves discontinued products out, while
// the grid keeps them in. Values are appended together with their conditions, so the marks match.
QStringList ProductRecords::conditions(QVariantList *params, bool activeOnly) const
{
    QStringList c;
    if (activeOnly) c << QStringLiteral("Discontinue = 0");
    if (isChosen(m_group)) {
        c << QStringLiteral("GroupID = ?");
        *params << m_group;
    }
    if (isChosen(m_category)) {
        c << QStringLiteral("CategoryID = ?");
        *params << m_category;
    }
    return c;
}

BoundStatement ProductRecords::BuildListQuery() const
{
    QVariantList params;
    const QStringList c = conditions(&params, true);
    return BoundStatement(QStringLiteral("SELECT * FROM gen_ProductsInfo WHERE ") + c.join(QStringLiteral(" AND ")),
                          params);
}

BoundStatement ProductRecords::gridQuery() const
{
    QVariantList params;
    QStringList c = conditions(&params, false);
    // With no group or category chosen there is no condition at all; a test that is true for every
    // row keeps the WHERE clause valid.
    if (c.isEmpty()) c << QStringLiteral("0 = 0");
    QString sql = QStringLiteral("SELECT ProductID, ProductCode, ProductTitle FROM gen_ProductsInfo WHERE ")
                  + c.join(QStringLiteral(" AND "));
    // Style A lists every product of the group and category by title; the
    // others the hundred newest, which keeps the list small however many
    // products the shop has.
    sql += m_style == ProductStyle::A ? QStringLiteral(" ORDER BY ProductTitle, ProductID")
                                      : QStringLiteral(" ORDER BY ProductID DESC LIMIT 100");
    return BoundStatement(sql, params);
}

QList<QStringList> ProductRecords::gridRows() const
{
    const BoundStatement g = gridQuery();
    QSqlQuery q = books().exec(g.sql, g.params);
    QList<QStringList> rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(),
                            q.value(2).isNull() ? QString() : q.value(2).toString()};
    return rows;
}

// mode carries either one of the NavigationMode codes or a product key, as insert() and update()
// pass it. The list statement is built afresh each time, so a changed filter takes effect here.
NavigationResult ProductRecords::navigate(qint64 mode)
{
    return NavigateRecord(BuildListQuery(), QStringLiteral("gen_ProductsInfo"), QStringLiteral("ProductID"), m_state, mode);
}

// Keys of 0 or less are turned away before navigate(), whose argument also carries the mode codes.
// The answer is whether a record is shown afterwards.
bool ProductRecords::navigateToKey(qint64 key)
{
    if (key <= 0) return false;
    navigate(key);
    return hasRecord();
}

QString ProductRecords::statusText() const
{
    return QStringLiteral("Record(s) : %1/%2").arg(m_state.Position).arg(m_state.ListCount);
}

QString ProductRecords::newRecordStatus() const
{
    // One arg() fills both places: with 12 products in the list the text is New Record:13/13.
    return QStringLiteral("New Record:%1/%1").arg(m_state.ListCount + 1);
}

// Without a record the entry is a blank one. The keys are passed on as raw variants, so a NULL
// group or category stays null and ValidateRequiredFields() asks for it.
ProductEntry ProductRecords::shownEntry() const
{
    ProductEntry e;
    if (!hasRecord()) return e;
    const QSqlRecord r = m_state.record();
    e.code = text(r, "ProductCode");
    e.codeOld = text(r, "ProductCodeOld");
    e.title = text(r, "ProductTitle");
    e.brand = text(r, "Brand");
    e.remarks = text(r, "Remarks");
    e.reOrder = numberText(r.value(QStringLiteral("ReOrder")));
    e.weight = numberText(r.value(QStringLiteral("Weight")));
    e.unitPrice = numberText(r.value(QStringLiteral("UnitPrice")));
    e.unitPrice2 = numberText(r.value(QStringLiteral("UnitPrice2")));
    e.salePrice = numberText(r.value(QStringLiteral("SalePrice")));
    e.salePrice2 = numberText(r.value(QStringLiteral("SalePrice2")));
    e.groupId = r.value(QStringLiteral("GroupID"));
    e.categoryId = r.value(QStringLiteral("CategoryID"));
    e.unitId = r.value(QStringLiteral("UnitID"));
    e.discontinue = r.value(QStringLiteral("Discontinue")).toInt() != 0;
    return e;
}

void ProductRecords::load()
{
    m_mode = EditorMode::Browse;
    navigate(NavigationMode::Newest);
}

// Only the brand and the unit carry over from the entry before. Group and category come from the
// filter, which is also what proposeCode() works from, so code and group agree.
ProductEntry ProductRecords::beginNew(const ProductEntry &kept)
{
    m_mode = EditorMode::New;
    ProductEntry e;
    e.brand = kept.brand;
    e.unitId = kept.unitId;
    e.groupId = m_group;
    e.categoryId = m_category;
    if (keepsShortCode(m_style)) {
        e.codeOld = proposeCode();
        e.code = barcodeNumber(e.codeOld);
    } else {
        e.code = proposeCode();
    }
    // Remembered so that InsertProduct() can tell an offered code from one the operator typed, and
    // replace only the offered one.
    m_offeredCode = e.code;
    m_offeredShortCode = e.codeOld;
    return e;
}

bool ProductRecords::beginEdit()
{
    if (!hasRecord()) return false;
    m_mode = EditorMode::Edit;
    return true;
}

// Goes back to the newest product, not to the one that was shown before New or Edit.
void ProductRecords::cancel()
{
    m_mode = EditorMode::Browse;
    navigate(NavigationMode::Newest);
}

// Hands the generator the filter's keys and a test for free codes. No lock is taken here, so the
// code offered at New is only a proposal until InsertProduct() draws it again under the series.
QString ProductRecords::proposeCode() const
{
    const DbConnection &db = books();
    ProductCodes::Request r;
    r.runningNumber = m_runningNumber;
    r.groupId = m_group;
    r.categoryId = m_category;
    if (keepsShortCode(m_style)) {
        r.column = QStringLiteral("ProductCodeOld");
        // The bar-code number made of the short code must be free as well.
        r.isFree = [&db](const QString &shortCode) {
            if (ProductCodes::isTaken(db, QStringLiteral("ProductCodeOld"), shortCode)) return false;
            const QString code = barcodeNumber(shortCode);
            return code.isEmpty() || !db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE lower(ProductCode) = lower(?)"), {code});
        };
    } else {
        r.isFree = [&db](const QString &code) {
            return !db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE lower(ProductCode) = lower(?)"), {code});
        };
    }
    return ProductCodes::GenerateProductCode(db, r);
}

QString ProductRecords::barcodeNumber(const QString &shortCode)
{
    if (Money::parse(MasterDataRecords::leadingNumber(shortCode)).units() <= 0) return QString();
    // Keeps the last twelve characters: from a 13-digit EAN-13 number this drops the first digit
    // and keeps the check digit at the end.
    return Ean13::MakeEAN13(shortCode).right(12);
}

// Stops at the first gap and names the field to go back to, in the order group, category, brand,
// code, title. Unit, prices and short code are not required.
std::optional<ProductRefusal> ProductRecords::ValidateRequiredFields(const ProductEntry &e) const
{
    if (!isChosen(e.groupId))
        return ProductRefusal{QStringLiteral(" Please Select The Group Title "), SaveValidation,
                              ProductRefusal::Icon::Information, ProductField::Group};
    if (!isChosen(e.categoryId))
        return ProductRefusal{QStringLiteral(" Please Select The Category "), SaveValidation,
                              ProductRefusal::Icon::Information, ProductField::Category};
    if (e.brand.trimmed().isEmpty())
        return ProductRefusal{QStringLiteral(" Please Enter The Brand Title "), SaveValidation,
                              ProductRefusal::Icon::Information, ProductField::Brand};
    if (e.code.trimmed().isEmpty())
        return ProductRefusal{QStringLiteral(" Please Enter The Product Code "), SaveValidation,
                              ProductRefusal::Icon::Information, ProductField::Code};
    if (e.title.trimmed().isEmpty())
        return ProductRefusal{QStringLiteral(" Please Enter The Product Title "), SaveValidation,
                              ProductRefusal::Icon::Information, ProductField::Title};
    return std::nullopt;
}

// Line breaks are removed only in the Standard style; the others pass false whatever the caller
// asks. The duplicate checks and columnsFor() both go through here, so what is compared is what is
// stored.
QString ProductRecords::storedText(const QString &typed, bool removeBreaks) const
{
    return MasterDataRecords::stored(typed, removeBreaks && m_style == ProductStyle::Standard);
}

QVariant ProductRecords::storedNumber(const QString &typed)
{
    return NumberRule::read(NumberRole::Quantity, typed).toVariant();
}

QString ProductRecords::numberText(const QVariant &value)
{
    return MasterDataRecords::numberText(value);
}

std::optional<ProductRefusal> ProductRecords::checkDuplicates(const QString &code, const QString &title,
                                                              qint64 exceptKey) const
{
    // Codes and titles are compared as they are stored, without regard to
    // letter case: "Panadol", " PANADOL " and "panadol" are one product.
    const DbConnection &db = books();
    // exceptKey is 0 for a new product. On an edit it leaves the product's own row out, which
    // would otherwise be found as its own duplicate.
    const QString others = exceptKey ? QStringLiteral(" AND ProductID <> ?") : QString();
    QVariantList params{code};
    if (exceptKey) params << exceptKey;
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE lower(ProductCode) = lower(?)") + others, params))
        return ProductRefusal{QStringLiteral("Product Code Already Exists"), Repetition,
                              ProductRefusal::Icon::Information, ProductField::Code};
    params[0] = title;
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE ") + db.dialect().sameFolded(QStringLiteral("ProductTitle")) + others,
                  params))
        return ProductRefusal{QStringLiteral("Product Title Already Exists"), Repetition,
                              ProductRefusal::Icon::Information, ProductField::Title};
    return std::nullopt;
}

// An early answer, given without the series. InsertProduct() makes the same checks again under it,
// since another workstation may save in between.
std::optional<ProductRefusal> ProductRecords::ValidateNewRecord(const ProductEntry &e) const
{
    if (auto refused = ValidateRequiredFields(e)) return refused;
    return checkDuplicates(storedText(e.code, true), storedText(e.title, true), 0);
}

std::optional<ProductRefusal> ProductRecords::ValidateRecordUpdate(const ProductEntry &e) const
{
    if (auto refused = ValidateRequiredFields(e)) return refused;
    return checkDuplicates(storedText(e.code, true), storedText(e.title, true), m_state.CurrentKey);
}

// A column the style does not use is not named at all, so an update leaves its stored value alone
// and an insert takes the table's default. ReOrder belongs to Standard, Weight to B, and
// ProductCodeOld to the styles that keep a short code.
ProductRecords::Columns ProductRecords::columnsFor(const ProductEntry &e, bool inserting) const
{
    Columns c;
    c.add("ProductCode", storedText(e.code, true));
    if (keepsShortCode(m_style)) c.add("ProductCodeOld", storedText(e.codeOld, true));
    c.add("ProductTitle", storedText(e.title, true));
    if (m_style == ProductStyle::Standard) c.add("ReOrder", storedNumber(e.reOrder));
    if (m_style == ProductStyle::B) c.add("Weight", storedNumber(e.weight));
    c.add("UnitPrice", storedNumber(e.unitPrice));
    c.add("UnitPrice2", storedNumber(e.unitPrice2));
    c.add("SalePrice", storedNumber(e.salePrice));
    c.add("SalePrice2", storedNumber(e.salePrice2));
    c.add("GroupID", keyOrNull(e.groupId));
    c.add("CategoryID", keyOrNull(e.categoryId));
    c.add("Brand", e.brand.trimmed());
    c.add("UnitID", keyOrNull(e.unitId));
    c.add("Discontinue", e.discontinue ? 1 : 0);
    // The standard editor joins the lines of a pasted second title on a new
    // product and keeps them on an edit.
    c.add("Remarks", storedText(e.remarks, inserting));
    return c;
}

std::optional<ProductRefusal> ProductRecords::insert(const ProductEntry &typed)
{
    const ProductSave saved = InsertProduct(typed);
    if (saved.refusal) return saved.refusal;
    m_mode = EditorMode::Browse;
    // The product just saved, not whatever another workstation saved after
    // it; a product saved as discontinued has left the list.
    navigate(saved.key);
    if (!hasRecord()) navigate(NavigationMode::Newest);
    return std::nullopt;
}

ProductSave ProductRecords::InsertProduct(const ProductEntry &typed)
{
    if (auto refused = ValidateRequiredFields(typed)) return {0, refused};
    DbConnection &db = books();
    ProductEntry e = typed;
    qint64 key = 0;
    {
        TransactionGuard tx(db);
        db.lockSeries(ProductSeries);
        // The codes offered at New are taken again now: another workstation
        // may have saved a product with them since. A code the operator typed
        // is his own and only checked.
        ProductRecords rule(m_style);
        rule.m_runningNumber = m_runningNumber;
        // The helper object draws the code for the group and category being saved, which may
        // differ from the filter, while this object's own filter stays as it is.
        rule.setFilter(e.groupId, e.categoryId);
        if (keepsShortCode(m_style)) {
            // Suppose short code 25 was offered and left as it was: it is drawn again, and if 25
            // has been taken since, another comes back. The bar-code number is then remade from
            // it, but only if that was left as offered too; a code the operator typed stays.
            if (!m_offeredShortCode.isEmpty() && e.codeOld.trimmed() == m_offeredShortCode) {
                const bool codeOffered = e.code.trimmed() == m_offeredCode;
                e.codeOld = rule.proposeCode();
                if (codeOffered) e.code = barcodeNumber(e.codeOld);
            }
        } else if (!m_offeredCode.isEmpty() && e.code.trimmed() == m_offeredCode) {
            e.code = rule.proposeCode();
        }
        // Has to come after the codes are settled, since it tests the ones that will be stored. A
        // refusal leaves the block before commit().
        if (auto refused = checkDuplicates(storedText(e.code, true), storedText(e.title, true), 0)) return {0, refused};
        const Columns c = columnsFor(e, true);
        QStringList marks;
        for (int i = 0; i < c.names.size(); ++i) marks << QStringLiteral("?");
        key = db.insertReturning(QStringLiteral("INSERT INTO gen_ProductsInfo (%1) VALUES (%2)")
                                     .arg(c.names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                 c.values, QStringLiteral("ProductID"));
        // Every product starts the current session with no stock.
        StockBalanceRecords::addEmptyRow(db, AppConfig::values().CurrentSessionID, key);
        // Product and stock row are committed together. ProductRates::save() relies on that row:
        // without it the opening stock cannot be set in the grid.
        tx.commit();
    }
    m_lastInserted = key;
    m_offeredCode.clear();
    m_offeredShortCode.clear();
    return {key, std::nullopt};
}

std::optional<ProductRefusal> ProductRecords::update(const ProductEntry &e)
{
    const qint64 key = m_state.CurrentKey;
    if (auto refused = UpdateProduct(key, e)) return refused;
    m_mode = EditorMode::Browse;
    navigate(key);
    return std::nullopt;
}

// Works by the key alone and leaves the mode and the shown record as they are; update() adds those
// steps.
std::optional<ProductRefusal> ProductRecords::UpdateProduct(qint64 key, const ProductEntry &e)
{
    if (auto refused = ValidateRequiredFields(e)) return refused;
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        // Taken before the existence and duplicate checks, so that no other save using the series
        // can come between them and the UPDATE.
        db.lockSeries(ProductSeries);
        // Another workstation may have deleted the product since it was
        // shown: the entry stays on screen rather than vanish as if saved.
        if (!db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE ProductID = ?"), {key}))
            return ProductRefusal{MasterDataRecords::recordGoneText(), SaveValidation, ProductRefusal::Icon::Information,
                                  ProductField::None};
        if (auto refused = checkDuplicates(storedText(e.code, true), storedText(e.title, true), key)) return refused;
        const Columns c = columnsFor(e, false);
        QStringList sets;
        for (const QString &n : c.names) sets << n + QStringLiteral(" = ?");
        QVariantList values = c.values;
        values << key;
        db.exec(QStringLiteral("UPDATE gen_ProductsInfo SET %1 WHERE ProductID = ?").arg(sets.join(QStringLiteral(", "))),
                values);
        tx.commit();
    }
    return std::nullopt;
}

std::optional<ProductRefusal> ProductRecords::deleteRefusal(const ProductEntry &shown) const
{
    return CheckRecordUsage(books(), m_state.CurrentKey, shown);
}

// The books are asked by key alone; the shown entry only supplies the code and title for the
// message.
std::optional<ProductRefusal> ProductRecords::CheckRecordUsage(const DbConnection &db, qint64 key, const ProductEntry &shown)
{
    if (db.exists(QStringLiteral("SELECT 1 FROM StockBalances WHERE ProductID = ? AND OpeningBal <> 0"), {key})) {
        // The code as a number, without its leading zeros.
        QString number = MasterDataRecords::leadingNumber(shown.code);
        // Zeros are dropped while another character follows that is not a point: 00120 becomes
        // 120, 0 stays 0, and 0.5 keeps its zero.
        while (number.size() > 1 && number.startsWith(QLatin1Char('0')) && number.at(1) != QLatin1Char('.'))
            number.remove(0, 1);
        return ProductRefusal{QStringLiteral("This Product Stock  (") + number + QStringLiteral(" - ")
                                  + shown.title.trimmed()
                                  + QStringLiteral(")  Have Some Opening Stock. First Delete its Opening Stock from"
                                                   " Stock Opening Balances Form and Then Try Again Later..... "),
                              DeleteConfirmation, ProductRefusal::Icon::Critical, ProductField::None};
    }
    if (db.exists(QStringLiteral("SELECT 1 FROM data_SalesDetail WHERE ProductID = ?"), {key}))
        return ProductRefusal{QStringLiteral("This Product is Used in System Vouchers..."), DeleteConfirmation,
                              ProductRefusal::Icon::Critical, ProductField::None};
    return std::nullopt;
}

// Does not ask whether the product is in use, so deleteRefusal() has to be asked first. Without a
// shown record it does nothing.
void ProductRecords::removeShown()
{
    if (!hasRecord()) return;
    const qint64 key = m_state.CurrentKey;
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        remove(db, key);
        tx.commit();
    }
    // MinKey and MaxKey still describe the list from before the delete. With keys 3, 7 and 9,
    // deleting 7 or 9 moves to the previous product and deleting 3 to the next; a sole product
    // equals both ends, so the newest is asked for.
    if (key > m_state.MinKey) navigate(NavigationMode::Previous);
    else if (key < m_state.MaxKey) navigate(NavigationMode::Next);
    else navigate(NavigationMode::Newest);
    m_mode = EditorMode::Browse;
}
