#include "DocumentsWindows.h"

#include "DocumentWindowEntry.h"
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

QList<DocumentWindowEntry> documentWindows()
{
    using W = DocumentWindowEntry;
    // A window with no class of its own is its kind alone:
    //   W::of(DocumentKind::stockIssue()),
    // built as the document screen and registered under the kind's window name.
    return {
        // The sale and purchase screens.
        W::of<frm_SalesBoard>(),
        W::of<frm_SalesBoard2>(),
        W::of<frm_SalesBoard5>(),
        W::of<frm_SalesBoard3>(),
        W::of<frm_SalesBoard6>(),
        // The panel organisations' bills.
        W::of<frm_SalesBoard2_PN>(),
        W::of<frm_SalesBoard4>(),
        W::of<frm_SalesStyle1>(),
        W::of<frm_PurchaseStyle1>(),
        W::of<frm_PurchaseStyle2>(),
        W::of<frm_PurchaseStyle3>(),
        W::of<frm_PurchaseStyle4>(),
        // The two sales returns.
        W::of<frm_SalesReturnStyle1>(),
        W::of<frm_SalesReturnStyleB>(),
        // The purchase return in packs and loose pieces.
        W::of<frm_PurchaseReturnStyleB>(),
        // The simple purchase return.
        W::of<frm_PurchaseReturnStyle1>(),
        // The stock journal and the stock issue.
        W::of<frm_StockReceiveStyle1>(),
        W::of<frm_StockIssueStyle1>(),
        // The patients' pending invoices, out-patients' and in-door patients'.
        W::of<frm_SalesBoard2_P>(),
        W::of<frm_SalesBoard2_PO>(),
    };
}

void registerDocumentsWindows(WindowRegistry &registry)
{
    for (const DocumentWindowEntry &window : documentWindows()) registry.add(window.name, window.build);
    // What a product last sold and was bought at.
    registry.add(QStringLiteral("frm_ProductLastSales"), [](QWidget *p) { return new frm_ProductLastSales(p); });
    registry.add(QStringLiteral("frm_ProductLastPurchase"), [](QWidget *p) { return new frm_ProductLastPurchase(p); });
    // The buyer's re-order marks and order list.
    registry.add(QStringLiteral("frm_ProductOrderInfo"), [](QWidget *p) { return new frm_ProductOrderInfo(p); });
    registry.add(QStringLiteral("frm_StockOpening"), [](QWidget *p) { return new frm_StockOpening(p); });
    // The document finder the screens open.
    registry.add(QStringLiteral("frm_SearchWindowSystem"), [](QWidget *p) { return new frm_SearchWindowSystem(p); });
}
