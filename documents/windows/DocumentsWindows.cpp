#include "DocumentsWindows.h"

#include "frm_PurchaseReturnStyle1.h"
#include "frm_PurchaseReturnStyleB.h"
#include "frm_PurchaseStyle1.h"
#include "frm_PurchaseStyle2.h"
#include "frm_PurchaseStyle3.h"
#include "frm_PurchaseStyle4.h"
#include "frm_SalesBoard.h"
#include "frm_SalesBoard2.h"
#include "frm_SalesBoard5.h"
#include "frm_SalesBoard3.h"
#include "frm_SalesBoard2_P.h"
#include "frm_SalesBoard2_PO.h"
#include "frm_SalesBoard6.h"
#include "frm_SalesBoard2_PN.h"
#include "frm_SalesBoard4.h"
#include "frm_SalesReturnStyle1.h"
#include "frm_SalesReturnStyleB.h"
#include "frm_SalesStyle1.h"
#include "frm_SearchWindowSystem.h"
#include "documents/stock/windows/frm_ProductLastPurchase.h"
#include "documents/stock/windows/frm_ProductLastSales.h"
#include "documents/stock/windows/frm_ProductOrderInfo.h"
#include "documents/stock/windows/frm_StockIssueStyle1.h"
#include "documents/stock/windows/frm_StockOpening.h"
#include "documents/stock/windows/frm_StockReceiveStyle1.h"
#include "platform/ui/WindowRegistry.h"

void registerDocumentsWindows(WindowRegistry &registry)
{
    // The sale and purchase screens and the document finder they open.
    registry.add(QStringLiteral("frm_SalesBoard"), [](QWidget *p) { return new frm_SalesBoard(p); });
    registry.add(QStringLiteral("frm_SalesBoard2"), [](QWidget *p) { return new frm_SalesBoard2(p); });
    registry.add(QStringLiteral("frm_SalesBoard5"), [](QWidget *p) { return new frm_SalesBoard5(p); });
    registry.add(QStringLiteral("frm_SalesBoard3"), [](QWidget *p) { return new frm_SalesBoard3(p); });
    registry.add(QStringLiteral("frm_SalesBoard6"), [](QWidget *p) { return new frm_SalesBoard6(p); });
    // The panel organisations' bills.
    registry.add(QStringLiteral("frm_SalesBoard2_PN"), [](QWidget *p) { return new frm_SalesBoard2_PN(p); });
    registry.add(QStringLiteral("frm_SalesBoard4"), [](QWidget *p) { return new frm_SalesBoard4(p); });
    registry.add(QStringLiteral("frm_SalesStyle1"), [](QWidget *p) { return new frm_SalesStyle1(p); });
    registry.add(QStringLiteral("frm_PurchaseStyle1"), [](QWidget *p) { return new frm_PurchaseStyle1(p); });
    registry.add(QStringLiteral("frm_PurchaseStyle2"), [](QWidget *p) { return new frm_PurchaseStyle2(p); });
    registry.add(QStringLiteral("frm_PurchaseStyle3"), [](QWidget *p) { return new frm_PurchaseStyle3(p); });
    registry.add(QStringLiteral("frm_PurchaseStyle4"), [](QWidget *p) { return new frm_PurchaseStyle4(p); });
    // The two sales returns.
    registry.add(QStringLiteral("frm_SalesReturnStyle1"), [](QWidget *p) { return new frm_SalesReturnStyle1(p); });
    registry.add(QStringLiteral("frm_SalesReturnStyleB"), [](QWidget *p) { return new frm_SalesReturnStyleB(p); });
    // The purchase return in packs and loose pieces.
    registry.add(QStringLiteral("frm_PurchaseReturnStyleB"), [](QWidget *p) { return new frm_PurchaseReturnStyleB(p); });
    // The simple purchase return.
    registry.add(QStringLiteral("frm_PurchaseReturnStyle1"), [](QWidget *p) { return new frm_PurchaseReturnStyle1(p); });
    // The stock journal and the stock issue.
    registry.add(QStringLiteral("frm_StockReceiveStyle1"), [](QWidget *p) { return new frm_StockReceiveStyle1(p); });
    registry.add(QStringLiteral("frm_StockIssueStyle1"), [](QWidget *p) { return new frm_StockIssueStyle1(p); });
    // What a product last sold and was bought at.
    registry.add(QStringLiteral("frm_ProductLastSales"), [](QWidget *p) { return new frm_ProductLastSales(p); });
    registry.add(QStringLiteral("frm_ProductLastPurchase"), [](QWidget *p) { return new frm_ProductLastPurchase(p); });
    // The buyer's re-order marks and order list.
    registry.add(QStringLiteral("frm_ProductOrderInfo"), [](QWidget *p) { return new frm_ProductOrderInfo(p); });
    registry.add(QStringLiteral("frm_StockOpening"), [](QWidget *p) { return new frm_StockOpening(p); });
    // The patients' pending invoices, out-patients' and in-door patients'.
    registry.add(QStringLiteral("frm_SalesBoard2_P"), [](QWidget *p) { return new frm_SalesBoard2_P(p); });
    registry.add(QStringLiteral("frm_SalesBoard2_PO"), [](QWidget *p) { return new frm_SalesBoard2_PO(p); });
    registry.add(QStringLiteral("frm_SearchWindowSystem"), [](QWidget *p) { return new frm_SearchWindowSystem(p); });
}
