// The counter sale in packs and loose pieces: wholesale goods rung up as so
// many cartons and so many loose pieces at the price of a carton, to the
// walk-in customer or to any customer on account, whose balance stands on
// the board:
//
//   BISCUIT (CARTON OF 12)   2 packs + 5 pieces = 29 pieces
//   120.00 a pack, 10.00 a piece                amount 290.00
//
// Every sale of the session is listed, whichever counter or party made it.

#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

} // namespace

DocumentKind DocumentKind::packLooseSaleBoard()
{
    // The counter board's customer reference, what was handed over, the save
    // that starts the next sale; the lines, the parties and the balance its own.
    DocumentKind k = counterSaleBoard();
    k.windowName = QStringLiteral("frm_SalesBoard5");
    k.caption = QStringLiteral(" NET CASH SALE (5)");
    // The walk-in customer first; any customer on account may be chosen, and
    // every sale of the session is listed.
    k.parties = PartyScope::Any;
    k.newParty = NewParty::CashParty;
    k.listDays = -1;
    k.lines = LineLayout::PackLoose();
    // A customer on account pays later: the bill is paid only when the cash
    // taken covers it.
    k.paidWhenCashCoversNet = true;
    // What the customer handed over is kept with the bill; this counter does
    // not count the change, and names no cashier.
    k.headerFields.removeIf([](const HeaderField &f) { return f.control == QLatin1String("txt_CashierName"); });
    k.totals = {{QStringLiteral("Total Items"), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amount"), QStringLiteral("txt_TotalAmount")},
                {QStringLiteral("Expense"), QStringLiteral("txt_Expense")},
                {QStringLiteral("Gross Amount"), QStringLiteral("txt_GrossAmount")},
                {QStringLiteral("Disc&ount"), QStringLiteral("txt_SpecicalDisc")},
                {QStringLiteral("Net Bill"), QStringLiteral("txt_NetAmount"), true},
                {QStringLiteral("Cash Received"), QStringLiteral("txt_CashPaid"), true},
                {QStringLiteral("Balance"), QStringLiteral("lbl_Balance"), true}};
    k.balance = BalanceBox::AfterBill;
    // Where the amount may be typed the pack rate is only begun: the cashier goes on in Amount.
    k.behaviours << Behaviour::PackRateLeadsToAmount{};
    k.afterGrid.removeAll(QStringLiteral("txt_CashierName"));
    // Esc leads to the cash received, Enter there to Save.
    k.escapeFocus = QStringLiteral("txt_CashPaid");
    k.cashLeadsToSave = true;
    k.totalsAlignment = Qt::AlignHCenter;
    k.partyCodeAlignment = Qt::AlignHCenter;
    k.print.ownStyle.clear();   // the settings' sales print style
    const PrintStatement invoice = PrintStatements::invoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice),
                     style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice),
                     style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::lineSlip, true),
                     style(6, "rpt_SaleSlipA", PrintStatements::chargedSlip),
                     style(7, "rpt_SaleSlipB", PrintStatements::groupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::packsPlusLoose),
                     // No bill: the customer's ledger of the sale's day, from the
                     // balance the rows carry (the session's opening included).
                     style(9, "rpt_PartyWiseDetailLedgerA", PrintStatements::partyLedgerSlip)};
    k.otherStyle = style(0, "rpt_PV_Style2_Report", invoice);
    return k;
}
