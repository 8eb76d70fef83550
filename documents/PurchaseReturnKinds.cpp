// Goods sent back to a supplier: the returns of the session, every
// supplier's (the cash party's too), each line taken out of stock at the rate
// it goes back at and the whole posted as the purchase undone. A line that
// would take the shelf below what is on it asks first, as a sale does, when
// the settings check the stock. A purchase of the session may be typed by
// its number and taken over whole, then trimmed to what goes back; its lines
// pass the same checks as typed ones. An edit keeps what the other return
// screen stored on a line and this one does not show.

#include "DocumentKind.h"
#include "DocumentRules.h"
#include "LineArithmetic.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

// A product chosen is priced at what it was last bought for, from the
// supplier chosen when there is one; never bought: 0, for the clerk to type.
void proposesPurchaseRate(LineEntry &e, const LineContext &c)
{
    const QString qty = QStringLiteral("txt_Quantity"), rate = QStringLiteral("txt_rate");
    if (!e.productChosen) {
        e.setFigure(rate, Money());
        return;
    }
    e.setFigure(rate, c.supplierPurchaseRate ? c.supplierPurchaseRate() : Money());
    e.setFigure(QStringLiteral("txt_Amount"), LineArithmetic::lineAmount(e.figure(qty), e.figure(rate)));
}

} // namespace

DocumentKind DocumentKind::purchaseReturn()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_PurchaseReturnStyle1");
    k.caption = QStringLiteral(" Purchase Return Invoice");
    k.heading = QStringLiteral("Purchase Return Invoice");
    k.rightsKey = QStringLiteral("mnuInv_PReturnVoucher");
    k.saving = DocumentSaver::purchaseReturn();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,1");
    k.searchKind = DocumentSearchKind::PurchaseReturn;
    k.numberPrefix = QStringLiteral("PR-");
    k.remarksPrefix = QStringLiteral("PRV.No. ");
    k.lines = LineLayout::QtyRate();
    k.lines.setColumnWidths({1605, 4875, 4455, 990, 945, 1080});
    k.lines.checksStock = true;
    k.lines.numericProductCode = true;
    k.lines.propose = proposesPurchaseRate;
    // The purchase the goods came in on, its number typed beside the return's.
    k.takesTemplateOf(QStringLiteral("PURCHASE"), QStringLiteral("Purchase No"));
    k.tint = {0xFFFFC0, BoxTint::HeaderBoxes | BoxTint::Lists | BoxTint::Grid | BoxTint::PrintStyle};
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    const PrintStatement invoice = PrintStatements::invoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice), style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice), style(4, "rpt_PV_Style2A_Report", invoice)};
    k.otherStyle = style(0, "", invoice);
    k.print.title = QStringLiteral("PURCHASE RETURN INVOICE");
    k.print.previewZoom = 100;
    return k;
}
