// The hospital pharmacy's counter: cash sales of the session to patients,
// each with the patient's number (PT-ID), name and treatment (out-patient or
// in-door). The number chooses the line's level, but the bill charges the
// list price or the rate typed, and the line keeps the rate it charged. A
// pending bill of the session can be pulled in and is ended by the sale.

#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

// The counter's line with the rate typed: Enter in the rate adds the line
// unless the amount may be typed too, and nothing of the level comes off
// the bill: the line keeps the rate it charged.
LineLayout patientLines()
{
    LineLayout l = LineLayout::PriceLevel();
    for (LineField &f : l.fields) {
        if (f.control == QLatin1String("txt_Quantity")) f.enter = LineEnter::Next;
        if (f.control == QLatin1String("txt_rate")) {
            f.access = LineAccess::Typed;
            f.enter = LineEnter::AddWhenLast;
        }
    }
    l.discountFromLines = false;
    l.keep = LineLayout::keepsTheRateCharged;
    return l;
}

} // namespace

DocumentKind DocumentKind::patientSaleBoard()
{
    // The counter board's strip of totals, keys and buttons, for patients.
    DocumentKind k = counterSaleBoard();
    k.windowName = QStringLiteral("frm_SalesBoard2");
    k.caption = QStringLiteral(" NET CASH SALE (2)");
    // Every cash sale of the session, whatever its party or date.
    k.parties = PartyScope::Any;
    k.listDays = -1;
    k.lines = patientLines();
    k.paidWhenCashCoversNet = true;
    k.keepsReceived = false;
    // An older or locked sale is closed to Delete only: the pharmacy corrects
    // a patient's bill of an earlier day by the EDIT right.
    k.backDateLocksEdit = false;
    HeaderField treatment = ::headerField(QStringLiteral("Cbo_OPD"), QStringLiteral("Type"), HeaderFieldKind::Choice,
                                          QStringLiteral("OPD"), HeaderPlace::PartyRow);
    treatment.entries = {QStringLiteral("OPD"), QStringLiteral("In Door")};
    treatment.cleared = QStringLiteral("OPD");
    treatment.nullShowsCleared = true;
    HeaderField patient = ::headerField(QStringLiteral("txt_ArmyNo"), QStringLiteral("PT-ID"), HeaderFieldKind::Text,
                                        QStringLiteral("ArmyNo"), HeaderPlace::PartyRow);
    patient.maxLength = 100;
    HeaderField twice = ::headerField(QStringLiteral("Chk_DoublePrint"), QStringLiteral("Double Print"),
                                      HeaderFieldKind::Check, QString(), HeaderPlace::StatusBar);
    twice.standing = true;
    twice.doublesPrint = true;
    k.headerFields = {treatment, patient, twice};
    k.captions.customerName = QStringLiteral("Patient Name");
    k.captions.boxNames = {{QStringLiteral("txt_CashPaid"), QStringLiteral("txt_Cash")}};
    // The cash received in the place of what was handed over; Balance is what is still owed.
    for (TotalsCell &c : k.totals)
        if (c.control == QLatin1String("txt_Received")) c = {QStringLiteral("Cash Rec. :"), QStringLiteral("txt_Cash"), true};
    k.balance = BalanceBox::Owed;
    // Whoever the party, the patient pays the bill as it stands; a smaller
    // sum typed afterwards is what is still owed.
    k.cashTaken = CashTaken::EveryBill;
    k.printAfter = {QStringLiteral("txt_SpecicalDisc"), QStringLiteral("txt_Cash")};
    k.businessUnitHidden = true;
    // The totals take no Tab stop; after the print style come Double Print and the pending bill.
    k.afterGrid.removeAll(QStringLiteral("txt_CashierName"));
    k.afterGrid << QStringLiteral("Chk_DoublePrint") << QStringLiteral("Cmd_Pending") << QStringLiteral("txt_PVNo");
    // The cash taken is the first stop after the lines: what the patient
    // pays decides what is still owed, and a clerk at the keyboard reaches it
    // (the letters of "Cash Rec." are other boxes' and buttons' keys).
    k.afterGrid.prepend(QStringLiteral("txt_Cash"));
    k.escapeFocus = QStringLiteral("txt_SpecicalDisc");
    k.afterSave = AfterSave::NewUnlessUpdate;
    k.newParty = NewParty::LastShownOrFirst;
    // The next patient may be another party's: New waits in the party box.
    k.newFocus = QStringLiteral("dbc_Party");
    // The party named, Enter goes to the medicine; the patient's boxes follow the party's code.
    k.enterPath.afterParty = QStringLiteral("txt_ProductCode");
    // The patient's id leaves the print style as chosen.
    k.behaviours = {Behaviour::CustomerReference{true, false}, Behaviour::PullsPendingBill{}};
    // The print style box starts at the setting's style.
    k.print.ownStyle.clear();
    const PrintStatement invoice = PrintStatements::invoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice),
                     style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice),
                     style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::patientSlip, true),
                     // What was charged: the board charges the list price whatever the level.
                     style(6, "rpt_SaleSlipA", PrintStatements::slip),
                     style(7, "rpt_SaleSlipB", PrintStatements::patientGroupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
                     style(9, "rpt_PV_Style2_Report", invoice)};
    k.otherStyle = k.printStyles.last();
    return k;
}
