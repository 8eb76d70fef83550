// The pending invoices of a hospital pharmacy: a patient's bill kept open
// while the medicine is handed out over days. The goods leave the shelf as
// each visit is saved; nothing reaches the ledger until the bill is settled
// ("&Transfer") into a counter sale. Out-patients' bills (OPD 0) and in-door
// patients' (OPD 1) are kept apart, each in a window of its own, numbered in
// one pending series of the session.

#include "DocumentKind.h"

DocumentKind DocumentKind::pendingInvoice(PendingVariant variant)
{
    const bool inDoor = variant == PendingVariant::InDoor;
    DocumentKind k;
    k.windowName = inDoor ? QStringLiteral("frm_SalesBoard2_PO") : QStringLiteral("frm_SalesBoard2_P");
    k.caption = inDoor ? QStringLiteral(" Pending Sales Invoice Operative (2)") : QStringLiteral(" Pending Sales Invoice (2)");
    k.heading = inDoor ? QStringLiteral("Pending Sales Invoice (Operative)") : QStringLiteral("Pending Sales Invoice");
    // Each window answers to the rights of its own command.
    k.rightsKey = inDoor ? QStringLiteral("mnuPendingInvoiceOT") : QStringLiteral("mnuPendingInvoice");
    k.saving = DocumentSaver::pendingBill();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,2");
    k.listCondition = QStringLiteral("OPD = ?");
    k.listValues = {inDoor ? 1 : 0};
    k.insertColumns = {{QStringLiteral("OPD"), inDoor ? 1 : 0}};
    // The bill stays open for as long as the patient is treated; a number
    // is found only among the last thirty days' bills.
    k.findDays = 30;
    k.behaviours << Behaviour::PendingBills{};
    // The party named, Enter in its box goes on to the medicine.
    k.enterPath.afterParty = QStringLiteral("txt_ProductCode");
    // The patient's id prices each line as its product is chosen; the bill's
    // discount is the one typed, not the lines' differences.
    k.lines = LineLayout::PriceLevel();
    k.lines.discountFromLines = false;
    k.lines.keep = LineLayout::keepsTheRateCharged;
    // The sale price is proposed; the counter may charge another.
    for (LineField &f : k.lines.fields)
        if (f.control == QLatin1String("txt_rate")) {
            f.access = LineAccess::Typed;
            // Enter in the rate adds the line unless the amount may be typed too.
            f.enter = LineEnter::AddWhenLast;
        }
    k.behaviours << Behaviour::CustomerReference{false};
    k.productsFromView = true;
    k.searchKind = DocumentSearchKind::NetCashSales;
    HeaderField patient = ::headerField(QStringLiteral("txt_ArmyNo"), QStringLiteral("PT.ID"), HeaderFieldKind::Text,
                                       QStringLiteral("ArmyNo"), HeaderPlace::PartyRow);
    patient.maxLength = 100;
    HeaderField twice = ::headerField(QStringLiteral("Chk_DoublePrint"), QStringLiteral("Double Print"),
                                     HeaderFieldKind::Check, QString(), HeaderPlace::StatusBar);
    twice.standing = true;
    twice.doublesPrint = true;
    k.headerFields = {patient, twice};
    k.captions.customerName = QStringLiteral("Patient Name");
    k.captions.boxNames = {{QStringLiteral("txt_CashPaid"), QStringLiteral("txt_Cash")}};
    k.customerNameCleared = QStringLiteral("Dear Customer");
    k.captions.cash = QStringLiteral("Cash Received");
    k.totals = {{QStringLiteral("Total Items "), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amount "), QStringLiteral("txt_TotalAmount")},
                {QStringLiteral("Expense "), QStringLiteral("txt_Expense")},
                {QStringLiteral("Gross Amount "), QStringLiteral("txt_GrossAmount")},
                {QStringLiteral("Disc&ount "), QStringLiteral("txt_SpecicalDisc")},
                {QStringLiteral("Net Bill "), QStringLiteral("txt_NetAmount"), true},
                {QStringLiteral("Cash Received"), QStringLiteral("txt_Cash")},
                {QStringLiteral("Balance"), QStringLiteral("lbl_Balance"), true}};
    // The totals are no stops but the cash received, the first after the
    // lines (what the patient has paid so far is the bill's balance, and a
    // clerk at the keyboard reaches it); Esc leads to the discount, Enter
    // there and in the cash received to Save + Print.
    k.afterGrid = {QStringLiteral("txt_Cash"), QStringLiteral("cmd_First"),      QStringLiteral("cmd_Previous"),  QStringLiteral("cmd_Next"),
                   QStringLiteral("cmd_Last"),       QStringLiteral("cmd_New"),       QStringLiteral("cmd_Edit"),
                   QStringLiteral("cmd_Search"),     QStringLiteral("cmd_Print"),     QStringLiteral("Chk_DoublePrint"),
                   QStringLiteral("chk_AutoPrint"),  QStringLiteral("cbo_PrintStyle"), QStringLiteral("cmd_Delete"),
                   QStringLiteral("cmd_Close")};
    k.printAfter = {QStringLiteral("txt_SpecicalDisc"), QStringLiteral("txt_Cash")};
    // Balance is what the patient still owes on the bill: the net less the
    // cash taken so far, the walk-in patient's too. An in-door patient's
    // advance may stand above the bill, and the balance then reads below nothing.
    k.balance = BalanceBox::Owed;
    k.cashTaken = CashTaken::TypedUnlimited;
    k.savesAndPrints = true;
    k.afterSave = AfterSave::NewUnlessUpdate;
    // The next bill is most often the same party's next patient: New keeps
    // the party of the bill shown and waits in its list for another.
    k.newParty = NewParty::LastShownOrFirst;
    k.newFocus = QStringLiteral("dbc_Party");
    k.printsAfterUpdate = true;
    k.escapeFocus = QStringLiteral("txt_SpecicalDisc");
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    const auto style = [](int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false) {
        return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
    };
    // The slips print what the patient was charged, with the bill's own date
    // and discount; the grouped slip's received is the cash taken so far.
    k.printStyles = {style(1, "rpt_PV_Style1_Report", PrintStatements::invoice),
                     style(2, "rpt_PV_Style2_Report", PrintStatements::invoice, true),
                     style(3, "rpt_PV_Style1A_Report", PrintStatements::invoice),
                     style(4, "rpt_PV_Style2A_Report", PrintStatements::invoice),
                     style(5, "rpt_SaleSlipF", PrintStatements::patientSlip, true),
                     style(6, "rpt_SaleSlipA", PrintStatements::chargedSlip),
                     style(7, "rpt_SaleSlipB", PrintStatements::patientGroupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
                     style(9, "rpt_PV_Style2_Report", PrintStatements::invoice)};
    k.otherStyle = k.printStyles.last();
    // Light yellow for the out-patients, light orange for the in-door patients.
    k.tint = {inDoor ? 0xFFE0C0u : 0xFFFFC0u, BoxTint::Lists | BoxTint::Grid};
    return k;
}
