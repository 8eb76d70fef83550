/*
 * Loads one product with its prices and its opening stock row of the current session for an
 * adjustment screen, and writes the edited values back. The product list feeds a choice, show()
 * fills the boxes for the chosen key, and save() takes the typed texts again. Session and working
 * date come from the application settings each time, not from the caller. save() parses everything
 * before it opens its transaction, then writes product and stock together; an empty result means
 * saved, otherwise the refusal carries the message and the field to return to.
 */
#include "ProductStockAdjustment.h"

#include "accounts/StockBalanceRecords.h"
#include "ledger/StockQueries.h"
#include "masterdata/MasterDataRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/NumberRule.h"

#include <QSqlQuery>

namespace {

// Dereferenced without a check, so a current connection must exist before anything here is called.
DbConnection &books() { return *DbConnection::current(); }

QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// An empty old code goes to the books as a typed null, the "none" of AdjustedValues, not as an
// empty string.
QVariant textOrNull(const QString &t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); }

} // namespace

QList<ProductLookupRow> ProductStockAdjustment::products()
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo ORDER BY ProductTitle"));
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

Money ProductStockAdjustment::currentStock(qint64 productId)
{
    const SettingsRecord &s = AppConfig::values();
    return Money::fromVariant(GetStockQty(s.CurrentSessionID, productId, s.WorkingDate, true, false));
}

// The session is matched in the join condition, not in WHERE, so a product without a stock row in
// this session is still found, with nulls in the stock columns. Nothing is returned only when the
// view has no such product.
std::optional<AdjustmentShown> ProductStockAdjustment::show(qint64 productId)
{
    QSqlQuery q = books().exec(
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductCodeOld, p.ProductTitle, p.UnitPrice, p.SalePrice,"
                       " p.SalePrice2, p.ReOrder, b.OpeningBal, p.UnitPrice2, b.ExpDate, b.StockBalancesID"
                       " FROM vw_ProductsInfo p LEFT JOIN StockBalances b"
                       " ON b.ProductID = p.ProductID AND b.SessionID = ? WHERE p.ProductID = ?"),
        {AppConfig::values().CurrentSessionID, productId});
    if (!q.next()) return std::nullopt;
    // The positions below follow the SELECT list, so a column inserted there shifts them;
    // UnitPrice2 stands at 9, apart from the other prices.
    AdjustmentShown s;
    s.productId = productId;
    s.code = textOf(q.value(1));
    s.codeOld = textOf(q.value(2));
    s.title = textOf(q.value(3));
    s.unitPrice = MasterDataRecords::numberText(q.value(4));
    s.salePrice = MasterDataRecords::numberText(q.value(5));
    s.salePrice2 = MasterDataRecords::numberText(q.value(6));
    s.reOrder = MasterDataRecords::numberText(q.value(7));
    s.unitPrice2 = MasterDataRecords::numberText(q.value(9));
    s.expDate = q.value(10).isNull() ? QDate() : q.value(10).toDate();
    // The row's own key decides this, because a null expiry date can also come from a row that
    // exists.
    s.hasStockRow = !q.value(11).isNull();
    s.currentStock = currentStock(productId);
    return s;
}

Money ProductStockAdjustment::quantityOf(const QString &typed)
{
    return NumberRule::read(NumberRole::SignedQuantity, typed);
}

std::optional<ProductRefusal> ProductStockAdjustment::save(qint64 productId, const AdjustmentEntry &e)
{
    const QString code = e.code.trimmed();
    if (code.isEmpty())
        return ProductRefusal{QStringLiteral("The Product Code is empty. Nothing has been updated."), {},
                              ProductRefusal::Icon::Information, ProductField::Code};
    // Each price as the books keep it; the loose purchase price box takes
    // any key, so what it holds is checked here.
    struct Price
    {
        const QString *text;
        const char *name;
        ProductField field;
        Money value;
    };
    // The order matters: the values are picked by index further down, 1 being the rate of the
    // adjustment and 4 the reorder level.
    Price prices[] = {{&e.unitPrice, "Puchase Rate", ProductField::UnitPrice, {}},
                      {&e.unitPrice2, "Purchase Rate 2", ProductField::UnitPrice2, {}},
                      {&e.salePrice, "Sale Rate C", ProductField::SalePrice, {}},
                      {&e.salePrice2, "Sale Rate A", ProductField::SalePrice2, {}},
                      {&e.reOrder, "ReOrder Level", ProductField::ReOrder, {}}};
    for (Price &p : prices) {
        // An empty box is no error; its value stays a default Money and is still written with the
        // others.
        if (p.text->trimmed().isEmpty()) continue;
        bool ok = false;
        p.value = Money::parse(*p.text, &ok);
        if (!ok)
            return ProductRefusal{QStringLiteral("\"%1\" under %2 is not a number. Nothing has been updated.")
                                      .arg(p.text->trimmed(), QLatin1String(p.name)),
                                  {}, ProductRefusal::Icon::Information, p.field};
    }
    // The stock is valued at the second purchase price: with "12.5" in that box and a quantity of
    // -3, adjustOpening receives -3 and 12.5.
    const Money rate = prices[1].value;
    const Money quantity = quantityOf(e.quantity);

    DbConnection &db = books();
    const int session = AppConfig::values().CurrentSessionID;
    TransactionGuard tx(db);
    // Taken before the duplicate check, so no other save using this series can store the same code
    // between check and write.
    db.lockSeries(ProductRecords::saveSeries());
    // Case is ignored, so "ab-1" clashes with "AB-1"; the product's own row is left out, so an
    // unchanged code passes.
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE lower(ProductCode) = lower(?) AND ProductID <> ?"),
                  {code, productId}))
        return ProductRefusal{QStringLiteral("The Product Code %1 already belongs to another product. Nothing has been "
                                             "updated.").arg(code),
                              QStringLiteral("Repetation Discouraged"), ProductRefusal::Icon::Information,
                              ProductField::Code};
    const ProductRecords::AdjustedValues adjusted{code, textOrNull(e.codeOld.trimmed()), prices[0].value, rate,
                                                  prices[2].value, prices[3].value, prices[4].value};
    if (!ProductRecords::writeAdjusted(db, productId, adjusted))
        return ProductRefusal{QStringLiteral("The product has been deleted at another workstation. Nothing has been "
                                             "updated."), {}, ProductRefusal::Icon::Information, ProductField::None};
    // Asked again inside the transaction, since the row may have come or gone since show()
    // reported it.
    const bool hasRow = db.exists(QStringLiteral("SELECT 1 FROM StockBalances WHERE ProductID = ? AND SessionID = ?"),
                                  {productId, session});
    const QVariant expiry = e.expDate.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(e.expDate);
    if (!quantity.isZero()) {
        // The product's codes and prices are already written at this point; the refusal's promise
        // rests on leaving before the commit.
        if (!hasRow)
            return ProductRefusal{QStringLiteral("The product has no opening stock row in the current session, so its "
                                                 "stock cannot be adjusted here. Nothing has been updated."),
                                  {}, ProductRefusal::Icon::Information, ProductField::None};
        // The adjustment's value joins the opening value; the quantity in or
        // out is kept as the last entry, a quantity out with its sign.
        StockBalanceRecords::adjustOpening(db, session, productId, quantity, rate, expiry);
    } else if (e.expDateGiven && hasRow) {
        // With no quantity, only the expiry changes, and a null date is passed on as null.
        StockBalanceRecords::setExpiry(db, session, productId, expiry);
    }
    tx.commit();
    return std::nullopt;
}
