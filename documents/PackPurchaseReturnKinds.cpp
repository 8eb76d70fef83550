// Goods sent back to a supplier in packs and loose pieces: the purchase
// returns of the session, any supplier's (the cash party's too), each line
// taken out of stock at what it was bought at and the whole posted as the
// purchase undone, the cash the supplier pays back as a receipt. No product
// price is touched. Either return screen lists, edits and deletes the
// returns of the other; an edit keeps what the other screen stored on a
// line and this one does not show.

#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

} // namespace

DocumentKind DocumentKind::purchaseReturnInPacks()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_PurchaseReturnStyleB");
    k.caption = QStringLiteral(" Purchase Return Invoice (B)");
    k.heading = QStringLiteral("Purchase Return Invoice");
    k.rightsKey = QStringLiteral("mnuInv_PReturnVoucher");
    k.saving = DocumentSaver::purchaseReturn();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,1");
    k.lines = LineLayout::PackLoosePurchaseReturn();
    k.searchKind = DocumentSearchKind::PurchaseReturn;
    k.customerName = false;
    k.numberPrefix = QStringLiteral("PR-");
    k.remarksPrefix = QStringLiteral("PR.V.No. ");
    k.captions.cash = QStringLiteral("Cash Paid");
    k.captions.dateRefused = QStringLiteral("VoucherDate Missing");
    // Esc clears the line being typed, then leads to the bill's expense; only Close itself cancels.
    k.escapeFocus = QStringLiteral("txt_Expense");
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    // The invoice's fourth formula is the party's previous balance: a return
    // carries none onto the bill. The short invoice tells each line's packs
    // from its pieces ("1 - 2", "1 - 20") and prices a piece at what the line
    // charged for one.
    k.printStyles = {style(1, "rpt_PV_Style1_Report", PrintStatements::invoice),
                     style(2, "rpt_PV_Style2_Report", PrintStatements::invoice, true),
                     style(3, "rpt_SV_Style1_Report", PrintStatements::packsDotLoose)};
    k.otherStyle = style(0, "", PrintStatements::invoice);
    k.print.title = QStringLiteral("PURCHASE RETURN INVOICE");
    k.print.previewZoom = 100;
    return k;
}
