// The wholesale counter's sale board: sales in packs, loose pieces and by
// weight to the walk-in customer or to any customer of the shop with an
// account, whose balance stands over the party box and is kept with the
// sale. Every sale of the session is listed, whichever screen wrote it; the
// customer's number prices the lines and chooses the slip; after a save the
// next sale is ready.

#include "DocumentKind.h"

namespace {

// A line of packs and loose pieces prints a piece at what it was charged on the
// invoices and slips that multiply a quantity in pieces by a rate.
PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4, true};
}

} // namespace

DocumentKind DocumentKind::packWeightSaleBoard()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_SalesBoard6");
    k.caption = QStringLiteral(" NET CASH SALE (6)");
    k.heading = QStringLiteral("NET CASH SALE");
    k.rightsKey = QStringLiteral("mnuNetCashSale");
    k.saving = DocumentSaver::counterSale();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,2");
    k.lines = LineLayout::PackWeightSale();
    k.productsFromView = true;
    k.searchKind = DocumentSearchKind::NetCashSales;
    // A customer on account who pays part of the bill has not settled it.
    k.paidWhenCashCoversNet = true;
    k.keepsReceived = true;
    k.keepsPartyBalance = true;
    // A sale of an earlier day is changed only while the settings allow it.
    k.backDateLocksEdit = true;
    k.newParty = NewParty::CashParty;
    // The walk-in customer stands chosen: the clerk confirms or changes him.
    k.newFocus = QStringLiteral("dbc_Party");
    // What was handed over is kept with the sale as the other boards keep it;
    // this board types none: the totals leave the box out.
    k.headerFields = HeaderFields::counterBoxes(QStringLiteral("Recei&ved"), 9);
    // The cashier signs on in the title strip, not in the status bar.
    for (HeaderField &f : k.headerFields)
        if (f.control == QLatin1String("txt_CashierName")) f.place = HeaderPlace::TitleStrip;
    k.behaviours << Behaviour::CustomerReference{};
    // Where the amount may be typed the pack rate is only begun and the cashier goes on in Amount.
    k.behaviours << Behaviour::PackRateLeadsToAmount{};
    k.customerNameCleared = QStringLiteral("Dear Customer");
    k.totals = {{QStringLiteral("Total Items"), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amount"), QStringLiteral("txt_TotalAmount")},
                {QStringLiteral("Expense"), QStringLiteral("txt_Expense")},
                {QStringLiteral("Gross Amount"), QStringLiteral("txt_GrossAmount")},
                {QStringLiteral("Disc&ount"), QStringLiteral("txt_SpecicalDisc")},
                {QStringLiteral("Net Bill"), QStringLiteral("txt_NetAmount"), true},
                {QStringLiteral("Cash Received"), QStringLiteral("txt_CashPaid"), true}};
    // Tab walks the bill, the buttons and the print presets, then the
    // count of items and last the cashier's name.
    k.afterGrid = {QStringLiteral("txt_TotalAmount"), QStringLiteral("txt_Expense"),   QStringLiteral("txt_GrossAmount"),
                   QStringLiteral("txt_SpecicalDisc"), QStringLiteral("txt_NetAmount"), QStringLiteral("txt_CashPaid"),
                   QStringLiteral("cmd_First"),       QStringLiteral("cmd_Previous"),  QStringLiteral("cmd_Next"),
                   QStringLiteral("cmd_Last"),        QStringLiteral("cmd_New"),       QStringLiteral("cmd_Edit"),
                   QStringLiteral("cmd_Delete"),      QStringLiteral("cmd_Search"),    QStringLiteral("cmd_Print"),
                   QStringLiteral("cbo_PrintStyle"),  QStringLiteral("chk_AutoPrint"), QStringLiteral("cmd_Close"),
                   QStringLiteral("txt_NetQty"),      QStringLiteral("txt_CashierName")};
    k.savesAndPrints = true;
    k.afterSave = AfterSave::New;
    k.printsAfterUpdate = true;
    // Esc with an empty line leads to the cash; Close itself cancels.
    k.escapeFocus = QStringLiteral("txt_CashPaid");
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    const PrintStatement invoice = PrintStatements::invoice;
    // The invoice's fourth formula is added to its bill: none is carried onto it.
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice),
                     style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice),
                     style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::lineSlip, true),
                     style(6, "rpt_SaleSlipA", PrintStatements::listPriceSlip),
                     style(7, "rpt_SaleSlipB", PrintStatements::groupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::packWeightShortInvoice),
                     style(9, "rpt_SaleSlipG", PrintStatements::packWeightInvoice)};
    k.otherStyle = style(0, "rpt_PV_Style2_Report", invoice);
    k.print.previewZoom = 120;
    return k;
}
