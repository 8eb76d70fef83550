#include "ProductViewsSchema.h"

namespace {

// How a document line moves stock. Purchases and sales returns bring goods
// in; sales, pending and panel bills and purchase returns take them out. A
// stock document moves each line the way its stock-ledger row went: the stock
// journal takes a line above 0 in, a line of 0 or less out (its quantity and
// amount negated), and the stock issue window takes every line out; a line
// that went in has an in-row of its product under the document.
const char *kMovesIn =
    "(s.Type IN ('PURCHASE', 'SRETURN')"
    " OR (s.Type IN ('ISSUE', 'RECEIVE') AND d.Quantity > 0 AND EXISTS (SELECT 1 FROM data_StockInfo st"
    "   WHERE st.VoucherID = s.SalesID AND st.ProductID = d.ProductID AND st.StockIn > 0)))";
const char *kMovesOut =
    "(s.Type IN ('SALES', 'PENDING', 'PANEL', 'PRETURN')"
    " OR (s.Type IN ('ISSUE', 'RECEIVE') AND NOT (d.Quantity > 0 AND EXISTS (SELECT 1 FROM data_StockInfo st"
    "   WHERE st.VoucherID = s.SalesID AND st.ProductID = d.ProductID AND st.StockIn > 0))))";

QString sided(const char *condition, const char *column)
{
    // An out-line of the stock journal carries a negative quantity and
    // amount; the ledger shows them as the positive quantity taken out.
    return QStringLiteral("CASE WHEN %1 THEN (CASE WHEN d.%2 < 0 THEN -d.%2 ELSE d.%2 END) ELSE 0 END")
        .arg(QString::fromLatin1(condition), QString::fromLatin1(column));
}

// Every document line as the product's ledger lists it, each with the label
// `type` gives it.
QString productLedgerView(const QString &type)
{
    return QStringLiteral("CREATE VIEW vw_ProductPurchaseSalesLedger AS SELECT"
                          " d.SalesDetailID, s.SalesID, s.SalesVNo, s.SalesDate, ") + type + QStringLiteral(" AS Type,"
                          " s.SessionID, s.BusinessUnitID,"
                          " s.PartyID, pa.PartyTitle, COALESCE(d.Remarks, s.Remarks) AS Remarks,"
                          " d.ProductID, p.ProductTitle, p.GroupID, p.CategoryID, ")
        + sided(kMovesIn, "Quantity") + QStringLiteral(" AS InQuantity, ")
        + sided(kMovesOut, "Quantity") + QStringLiteral(" AS OutQuantity, ")
        + sided(kMovesIn, "Amount") + QStringLiteral(" AS InAmount, ")
        + sided(kMovesOut, "Amount") + QStringLiteral(" AS OutAmount,"
                                                    " d.UnitRate, d.RateKg"
                                                    " FROM data_SalesDetail d"
                                                    " INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                                    " LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID"
                                                    " LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = s.PartyID");
}

} // namespace

SchemaPart productViewsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("product-views");
    part.steps.append({1,
        {
            // One row for every product, whatever it lacks. Opening is the
            // product's opening stock in the current session (the sticker
            // window's proposed number of labels).
            QStringLiteral(
                "CREATE VIEW vw_ProductsInfo AS SELECT"
                " p.ProductID, p.ProductCode, p.ProductCodeOld, p.ProductTitle, p.ReOrder, p.Weight,"
                " p.UnitPrice, p.UnitPrice2, p.SalePrice, p.SalePrice2, p.GroupID, p.CategoryID, p.UnitID,"
                " p.Brand, p.Discontinue, p.DisplayInOrder, p.Remarks,"
                " g.GroupCode, g.GroupTitle, c.CategoryCode, c.CategoryTitle, u.UnitTitle, u.Scale,"
                " COALESCE((SELECT SUM(b.OpeningBal) FROM StockBalances b"
                "   INNER JOIN SessionInfo si ON si.SessionID = b.SessionID AND si.CurrentSession = 1"
                "   WHERE b.ProductID = p.ProductID), 0) AS Opening"
                " FROM gen_ProductsInfo p"
                " LEFT JOIN gen_GroupInfo g ON g.GroupID = p.GroupID"
                " LEFT JOIN gen_CategoryInfo c ON c.CategoryID = p.CategoryID"
                " LEFT JOIN gen_Units u ON u.UnitId = p.UnitID"),
            // Every document line with its header and its product's group and category.
            QStringLiteral(
                "CREATE VIEW vw_StockDetail AS SELECT"
                " d.SalesDetailID, d.SalesID, s.SalesVNo, s.Type, s.SessionID, s.SalesDate, s.BusinessUnitID,"
                " s.StoreID, s.PartyID, d.ProductID, p.ProductCode, p.ProductTitle, p.GroupID, p.CategoryID,"
                " d.Quantity, d.UnitRate, d.Amount, d.ExpDate, d.Batch"
                " FROM data_SalesDetail d"
                " INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                " LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID"),
            productLedgerView(QStringLiteral("s.Type")),
        },
        {}});
    // A stock document's line is labelled by the way it moved, whatever the
    // document's type: stock taken out by a shelf count reads "ISSUE".
    part.steps.append({2,
                       {QStringLiteral("DROP VIEW vw_ProductPurchaseSalesLedger"),
                        productLedgerView(QStringLiteral("CASE WHEN s.Type IN ('ISSUE', 'RECEIVE') THEN CASE WHEN ")
                                          + QString::fromLatin1(kMovesIn)
                                          + QStringLiteral(" THEN 'RECEIVE' ELSE 'ISSUE' END ELSE s.Type END"))},
                       {}});
    return part;
}
