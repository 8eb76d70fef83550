#include "DocumentKind.h"

DocumentKind DocumentKind::workingDaySaleBoard()
{
    // The counter's board, held to the day the shop has open.
    DocumentKind k = counterSaleBoard();
    k.windowName = QStringLiteral("frm_SalesBoard3");
    k.caption = QStringLiteral(" NET CASH SALE (3)");
    // The working date itself and no day before it.
    k.listDays = 0;
    k.dateFixed = true;
    // A sale of another day is the closing's: neither edited nor deleted
    // unless the settings let older sales be changed and it is not locked.
    k.backDateLocksEdit = true;
    // What the customer hands over marks the bill paid or not, on an edit too.
    k.paidWhenCashCoversNet = true;
    // The cashier types the bill's discount; the lines' level savings are
    // shown on the entry line and do not add up into it, and a stored line
    // keeps the rate it charged.
    k.lines.discountFromLines = false;
    k.lines.keep = LineLayout::keepsTheRateCharged;
    // No cashier's name on this board's slips.
    k.headerFields.removeIf([](const HeaderField &f) { return f.control == QLatin1String("txt_CashierName"); });
    k.afterGrid.removeAll(QStringLiteral("txt_CashierName"));
    // The shop's own default style, not the counter's slip.
    k.print.ownStyle.clear();
    // Style-5 is one row a line here, not the counter's slip grouped by product and rate.
    // Style-6 prints the rate charged: the level price is not what the customer paid here.
    for (PrintStyle &s : k.printStyles) {
        if (s.name == QLatin1String("Style-5"))
            s = PrintStyle{s.name, QStringLiteral("rpt_SaleSlipF"), PrintStatements::lineSlip, true};
        else if (s.statement == PrintStatements::listPriceSlip)
            s.statement = PrintStatements::chargedSlip;
    }
    k.otherStyle = k.printStyles.last();
    return k;
}
