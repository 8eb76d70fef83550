// Goods a customer brings back: the returns of the session, every
// customer's (the walk-in customer's too), each line put back into stock and
// the whole posted as the sale undone, at the save, whatever the counter's
// day-closing setting says. A return only adds stock: no line asks about it.
// Either screen lists, edits and deletes the returns of the other; an edit
// keeps what the other screen stored on a line and this one does not show.

#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

// What both return screens share.
DocumentKind salesReturnKind()
{
    DocumentKind k;
    k.heading = QStringLiteral("Sales Return Invoice");
    k.rightsKey = QStringLiteral("mnuInv_SRVoucher");
    k.saving = DocumentSaver::salesReturn();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,2");
    k.searchKind = DocumentSearchKind::SalesReturn;
    k.backDateLocksEdit = true;
    k.numberPrefix = QStringLiteral("SR-");
    k.remarksPrefix = QStringLiteral("SRV.No. ");
    return k;
}

} // namespace

DocumentKind DocumentKind::salesReturn()
{
    DocumentKind k = salesReturnKind();
    k.windowName = QStringLiteral("frm_SalesReturnStyle1");
    k.caption = QStringLiteral(" Sales Return Invoice");
    k.lines = LineLayout::QtyRate();
    // The return's grid gives the remarks more room than the invoice's.
    k.lines.setColumnWidths({1515, 4950, 4020, 1050, 1080, 1290});
    k.lines.checksStock = false;
    k.lines.netQtySumsQuantities = true;
    // Every line's goods go back on the shelf at the line's rate, a line
    // taken over from the sale (which carries the sale's cost) the same as
    // one typed or pulled back and added again.
    k.saving.stockValue = DocumentSaver::StockValue::AtRate;
    // The sale the goods came from, its number typed beside the return's.
    k.takesTemplateOf(QStringLiteral("SALES"), QStringLiteral("Sale No"));
    k.lines.keep = LineLayout::keepsNoDiscount;
    k.captions.cash = QStringLiteral("Cash Paid");
    // The return's boxes are light green: goods coming back, told apart at a glance from the sale.
    k.tint = {0xC0FFC0, BoxTint::HeaderBoxes | BoxTint::Lists | BoxTint::Grid | BoxTint::PrintStyle};
    const PrintStatement invoice = PrintStatements::invoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice), style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice),  style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::patientSlip, true),
                     style(6, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
                     // The box offers nine styles as every sale's does; the last three print the invoice with packs.
                     style(7, "rpt_PV_Style2_Report", invoice), style(8, "rpt_PV_Style2_Report", invoice),
                     style(9, "rpt_PV_Style2_Report", invoice)};
    k.otherStyle = style(0, "rpt_PV_Style2_Report", invoice);
    k.print.title = QStringLiteral("Sales Return Bill Invoice");
    return k;
}

DocumentKind DocumentKind::salesReturnAtCounter()
{
    // The counter board's header, totals and keys, set to returns.
    const DocumentKind board = counterSaleBoard();
    DocumentKind k = salesReturnKind();
    k.windowName = QStringLiteral("frm_SalesReturnStyleB");
    k.caption = QStringLiteral(" Sales Return Invoice (B)");
    k.newParty = NewParty::CashParty;
    k.lines = LineLayout::PackLooseReturn();
    k.lines.checksStock = false;
    // From the product to its packs; with the amount shut, Enter in the pack rate adds the line.
    k.lines.afterProduct = QStringLiteral("txt_PackQty");
    for (LineField &f : k.lines.fields)
        if (f.control == QLatin1String("txt_PackRate")) f.enter = LineEnter::AddWhenLast;
    // The goods come back at the cost of a piece the line carries, with no discount of the sale's.
    k.lines.keep = LineLayout::keepsNoDiscount;
    k.productsFromView = true;
    // Settled when the cash paid back covers the return, on an edit too: a
    // customer on account is owed what is not paid back across the counter.
    k.paidWhenCashCoversNet = true;
    k.keepsReceived = true;
    k.headerFields = board.headerFields;
    k.behaviours << Behaviour::CustomerReference{};
    k.headerFields.removeIf([](const HeaderField &f) { return f.control == QLatin1String("txt_CashierName"); });
    k.customerNameCleared = board.customerNameCleared;
    k.totals = board.totals;
    k.afterGrid = {QStringLiteral("cmd_First"),  QStringLiteral("cmd_Previous"),   QStringLiteral("cmd_Next"),
                   QStringLiteral("cmd_Last"),   QStringLiteral("cmd_New"),        QStringLiteral("cmd_Edit"),
                   QStringLiteral("cmd_Delete"), QStringLiteral("cmd_Search"),     QStringLiteral("cmd_Print"),
                   QStringLiteral("cbo_PrintStyle"), QStringLiteral("chk_AutoPrint"), QStringLiteral("cmd_Close")};
    k.savesAndPrints = true;
    k.afterSave = AfterSave::New;
    k.printsAfterUpdate = true;
    k.escapeFocus = board.escapeFocus;
    const PrintStatement invoice = PrintStatements::invoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice), style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice),  style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::lineSlip, true),
                     style(6, "rpt_SaleSlipA", PrintStatements::chargedSlip),
                     style(7, "rpt_SaleSlipB", PrintStatements::groupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::packLooseCount),
                     style(9, "rpt_PV_Style2_Report", invoice)};
    k.otherStyle = k.printStyles.last();
    k.print.title = QStringLiteral("SALES RETURN INVOICE");
    return k;
}
