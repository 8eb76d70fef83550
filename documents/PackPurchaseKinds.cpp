// The supplier's bills in packs and loose pieces: the purchases of the
// session, every supplier's (the cash party's too), each line bought in
// packs and pieces, the rates written back to the product as its prices;
// the second by the weight of a pack and the rate of a kilogram.

#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

DocumentKind packPurchase(bool byWeight)
{
    DocumentKind k;
    k.windowName = byWeight ? QStringLiteral("frm_PurchaseStyle4") : QStringLiteral("frm_PurchaseStyle3");
    k.caption = byWeight ? QStringLiteral(" Purchase Invoice (4)") : QStringLiteral(" Purchase Invoice (3)");
    k.heading = QStringLiteral("Purchase Invoice");
    k.rightsKey = QStringLiteral("mnuInvPurchase");
    k.saving = DocumentSaver::purchaseInPacks();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,1");
    k.lines = byWeight ? LineLayout::PackLooseWeight() : LineLayout::PackLoosePurchase();
    k.searchKind = DocumentSearchKind::Purchase;
    k.customerName = false;
    k.backDateLocksEdit = true;
    // Esc leaves the lines for the bill's charges, which the supplier's bill
    // gives next: the expense, then the discount and the cash paid.
    k.escapeFocus = QStringLiteral("txt_Expense");
    k.numberPrefix = QStringLiteral("PV-");
    k.remarksPrefix = QStringLiteral("PV.No. ");
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    k.printStyles = {style(1, "rpt_PV_Style1_Report", PrintStatements::invoice),
                     // The invoice's fourth formula is the supplier's previous balance: none is carried onto the bill.
                     style(2, "rpt_PV_Style2_Report", PrintStatements::invoice, true),
                     style(3, "rpt_SV_Style1_Report", PrintStatements::packLooseInvoice)};
    k.otherStyle = style(0, "", PrintStatements::invoice);
    k.print.title = QStringLiteral("PURCHASE INVOICE");
    k.print.previewZoom = 100;
    k.captions.cash = QStringLiteral("Cash Paid");
    k.captions.dateRefused = QStringLiteral("VoucherDate Missing");
    // Every text box and the print-style box stand in pale yellow.
    k.tint = {0xFFFFC0, BoxTint::HeaderBoxes | BoxTint::PrintStyle};
    // Eleven boxes of figures on the line: the product keeps the width of the grid's titles.
    k.lines.productTwips = 3540;
    // The supplier's code is keyed as its account number reads.
    k.behaviours << Behaviour::PartyCodeAsNumber{};
    k.totalsAlignment = Qt::AlignCenter;
    k.partyCodeAlignment = Qt::AlignHCenter;
    return k;
}

} // namespace

DocumentKind DocumentKind::purchaseInPacks()
{
    return packPurchase(false);
}

DocumentKind DocumentKind::purchaseInPacksByWeight()
{
    return packPurchase(true);
}
