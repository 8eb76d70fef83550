// The sale to the shop's own staff: any party of the sales side, every sale
// of the session on the list, the employee's number as the price reference.
// The list price is proposed and the rate typed is charged; the employee's
// level letter travels with each line. A typed rate and a typed cash figure are the cashier's; an
// earlier sale's lines can be copied, and quantities changed in the grid.

#include "DocumentKind.h"
#include "LineArithmetic.h"

namespace {

// The counter's price-level line with the rate the cashier may type, the
// invoice discount typed on the bill, and the quantity open in its cell.
LineLayout staffLines()
{
    LineLayout l = LineLayout::PriceLevel();
    for (LineField &f : l.fields) {
        if (f.control == QLatin1String("txt_Quantity")) f.enter = LineEnter::Next;
        if (f.control == QLatin1String("txt_rate")) {
            f.access = LineAccess::Typed;
            f.enter = LineEnter::AddWhenLast;
        }
    }
    for (LineColumn &c : l.columns)
        if (c.caption == QLatin1String("Qty")) {
            c.edits = LineValue::Quantity;
            c.editChars = 8;   // a quantity of eight figures, as the cell is wide
        }
    l.discountFromLines = false;
    // A line charges its quantity at its rate: an amount typed over them
    // only gives the rate, to four places (7,500 for 360 pieces is 20.8333),
    // and the line keeps 360 x 20.8333 = 7,499.99, as the books keep it and
    // the slip prints it. Beside it the line keeps what it comes to at its
    // discount rate (2 at 45 is 90), not the difference the
    // entry line shows; that rate is the one charged, as on every board
    // whose discount is typed on the bill.
    l.keep = [](DocumentLine &d) {
        d.Amount = LineArithmetic::lineAmount(d.Quantity, d.UnitRate);
        LineLayout::keepsTheRateCharged(d);
        d.DiscAmount = LineArithmetic::lineAmount(d.Quantity, d.DiscRate);
    };
    // One click opens the quantity cell; a double click brings the line back.
    l.pullsBackOnClick = false;
    l.storedByTitle = false;
    l.zeroQuantityInGrid = true;
    l.cellsLeadToSave = true;
    return l;
}

} // namespace

DocumentKind DocumentKind::employeeSaleBoard()
{
    // The counter board, for staff: its keys, totals and styles, with the
    // differences told here.
    DocumentKind k = counterSaleBoard();
    k.windowName = QStringLiteral("frm_SalesBoard4");
    k.caption = QStringLiteral(" NET CASH SALE (4)");
    k.parties = PartyScope::Any;
    // Every sale of the session is listed; the number box reaches back thirty days.
    k.listDays = -1;
    k.findDays = 30;
    k.lines = staffLines();
    k.backDateLocksEdit = true;
    k.captions.customerName = QStringLiteral("Employee Name");

    HeaderField employee = k.headerFields.at(0);
    employee.caption = QStringLiteral("EMP. No");
    HeaderField received = k.headerFields.at(1);
    received.maxLength = 0;
    HeaderField copyFrom = ::headerField(QStringLiteral("txt_PVNo"), QStringLiteral("Inv. # :"), HeaderFieldKind::Number,
                                       QString(), HeaderPlace::PartyRow);
    copyFrom.role = NumberRole::DocumentNumber;
    copyFrom.button = QStringLiteral("Cmd_Pending");
    copyFrom.buttonCaption = QStringLiteral("&?");
    copyFrom.minimumWidth = 70;
    HeaderField twice = ::headerField(QStringLiteral("Chk_DoublePrint"), QStringLiteral("Double Print"),
                                    HeaderFieldKind::Check, QString(), HeaderPlace::StatusBar);
    twice.standing = true;
    twice.doublesPrint = true;
    k.headerFields = {employee, copyFrom, received, twice};
    // The employee's number prices new lines only: the lines typed stay.
    k.behaviours = {Behaviour::CustomerReference{false}, Behaviour::CopiesLines{copyFrom.control}};

    // The cash taken stands after the bill: it may be typed lower.
    k.totals.insert(6, TotalsCell{QStringLiteral("Cash Rec. :"), QStringLiteral("txt_CashPaid")});
    // The copy box last, then its button: the number typed, Enter, Enter copies.
    k.afterGrid.removeLast();
    k.afterGrid << QStringLiteral("Chk_DoublePrint") << QStringLiteral("txt_PVNo") << QStringLiteral("Cmd_Pending");
    // The cash taken decides whether the bill is paid or left on the
    // employee's account: the first stop after the lines, so that a clerk at
    // the keyboard reaches it (every letter of "Cash Rec." is another box's
    // or button's key). Enter in it settles the bill, as in the discount.
    k.afterGrid.prepend(QStringLiteral("txt_CashPaid"));
    // The staff pay the bill at the counter, whoever is billed; a smaller
    // sum typed leaves the bill unpaid, on the employee's account, as the
    // counter's bill is paid only as its cash covers it.
    k.cashTaken = CashTaken::EveryBill;
    k.afterSave = AfterSave::NewUnlessUpdate;
    k.newParty = NewParty::LastShownOrFirst;
    k.newFocus = QStringLiteral("dtp_Date");
    k.enterPath.afterParty = QStringLiteral("txt_ProductCode");
    // Esc from the lines leads to the discount, typed on this bill.
    k.escapeFocus = QStringLiteral("txt_SpecicalDisc");
    // Enter in the discount settles the bill: on to Print, not round to the date.
    k.printAfter = {QStringLiteral("txt_SpecicalDisc"), QStringLiteral("txt_CashPaid")};
    // The style comes from the settings; Style-5 is the line slip, one row a
    // line: a product rung up twice prints twice, as the employee was charged.
    k.print.ownStyle.clear();
    k.printStyles[4].templateName = QStringLiteral("rpt_SaleSlipF");
    k.printStyles[4].statement = PrintStatements::lineSlip;
    // Style-6 prints the rate charged: a line's amount here is its quantity
    // at its own rate, not at the level price the line also carries.
    for (PrintStyle &s : k.printStyles)
        if (s.statement == PrintStatements::listPriceSlip) s.statement = PrintStatements::chargedSlip;
    k.otherStyle = k.printStyles.last();
    return k;
}
