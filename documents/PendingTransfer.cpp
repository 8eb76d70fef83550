/*
 * Settles a pending bill into a sale inside one transaction: the bill is claimed, its stored
 * header and lines are read back, and a sale document is built from them and saved in the bill's
 * place. The checks on session, unit, party and date run after the claim and before anything of
 * the sale is written. Each refusal returns before the commit with a message for the user, and a
 * database error is turned into the same kind of result. The totals are figured anew from the
 * stored lines, so nothing depends on what a screen held.
 */
#include "PendingTransfer.h"

#include "DocumentRules.h"
#include "LineArithmetic.h"
#include "StoredLines.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

DbConnection &db() { return DbConnection::require(); }

// The remarks a new pending bill and a new sale propose: "SV.No. " and the number.
const QString kNumberRemark = QStringLiteral("SV.No. ");

DocumentSaver::Result refused(const QString &text)
{
    DocumentSaver::Result r;
    r.message = text;
    return r;
}

// Zero counts as no choice, and so does text that is not a number, since toLongLong gives 0 for
// it.
bool missing(const QVariant &v) { return !v.isValid() || v.isNull() || v.toLongLong() == 0; }

// What a sale's save would refuse, in its words; empty when the sale may stand.
QString saleRefusal(const QVariant &session, const QVariant &unit, const QVariant &party)
{
    // The checks run in a fixed order and the first that fails is the one reported. An id must be
    // set and also still have its row.
    const SettingsRecord &s = AppConfig::values();
    if (missing(session) || !db().exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE SessionID = ?"), {session}))
        return QStringLiteral("Please Select The Session");
    if (missing(unit) || !db().exists(QStringLiteral("SELECT 1 FROM gen_BusinessUnitsInfo WHERE BusinessUnitID = ?"), {unit}))
        return QStringLiteral("Please Select The Business Unit");
    if (missing(party) || !db().exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE PartyID = ?"), {party}))
        return QStringLiteral("Please Select The Party...");
    // The sale takes the working date, not the bill's own, so that is the date tested.
    switch (DocumentRules::checkEntryDate(s.WorkingDate, s.WorkingDate, s.FirstDailyDate)) {
    case DocumentRules::DateCheck::AfterWorkingDate:
        return QStringLiteral("Entry Date Can't Greater then Current Date...");
    case DocumentRules::DateCheck::BeforeFirstDay:
        return QStringLiteral("Entry Date Can't Less Than Current Session Start Date...");
    case DocumentRules::DateCheck::Inside:
        break;
    }
    return QString();
}

} // namespace

QString PendingTransfer::goneMessage()
{
    return QStringLiteral("This Pending Invoice is no longer in the books: another workstation has transferred it meanwhile.");
}

DocumentSaver::Result PendingTransfer::transfer(qint64 pendingID, int employeeCode, InventoryDocument *saleOut)
{
    const SettingsRecord &s = AppConfig::values();
    DocumentSaver bills(DocumentSaver::pendingBill());
    // Declared outside the try so that the error handler and the code after the commit can still
    // read its number.
    InventoryDocument sale;
    try {
        TransactionGuard tx(db());
        // The claim comes before the read: the values below must be those of a bill this
        // transaction already holds.
        if (!bills.claim(pendingID)) return refused(goneMessage());
        QSqlQuery h = db().exec(
            QStringLiteral("SELECT SessionID, BusinessUnitID, StoreID, PartyID, Expense, SpecialDiscount, CashReceived,"
                           " ArmyNo, CustomerName, Remarks, OPD, SalesVNo FROM data_SalesInfo WHERE SalesID = ?"),
            {pendingID});
        if (!h.next()) return refused(goneMessage());
        if (const QString no = saleRefusal(h.value(0), h.value(1), h.value(3)); !no.isEmpty()) return refused(no);
        sale.Type = QStringLiteral("SALES");
        sale.SalesDate = s.WorkingDate;
        sale.SessionID = h.value(0).toInt();
        sale.BusinessUnitID = h.value(1).toInt();
        sale.StoreID = h.value(2).toInt();
        sale.PartyID = h.value(3).toLongLong();
        sale.Expense = Money::fromVariant(h.value(4));
        sale.CashReceived = Money::fromVariant(h.value(6));
        const QVariant reference = DocumentRules::storedOptionalText(h.value(7).toString());
        const QVariant name = DocumentRules::storedOptionalText(h.value(8).toString());
        sale.CustomerName = name.isNull() ? QString() : name.toString();
        sale.Remarks = DocumentRules::storedRemarks(h.value(9).toString());
        // The bill's "SV.No. 2" named the bill; the sale names the number it is stored under.
        if (sale.Remarks == kNumberRemark + h.value(11).toString()) sale.remarksNumberPrefix = kNumberRemark;
        sale.EmployeeID = employeeCode;
        sale.headerColumns = {{QStringLiteral("OPD"), h.value(10)}, {QStringLiteral("ArmyNo"), reference}};
        // Lines come from the books under the bill's id; the caller passes no lines.
        sale.lines = StoredLines::read(db(), pendingID);
        // The bill as it stands in the books, figured as its screen shows it:
        // the lines' total, the expense on top, the discount typed on the bill.
        const LineArithmetic::DocumentTotals t =
            LineArithmetic::totals(sale.lines, sale.Expense, Money::fromVariant(h.value(5)), false);
        sale.TotalAmount = t.total;
        sale.GrossAmount = t.gross;
        sale.SpecialDiscount = t.discount;
        // With a gross of 1,000 and a discount of 50 the net is 950: cash of 950 marks the sale
        // paid, 900 leaves it unpaid.
        sale.Paid = DocumentRules::paidInFull(t.net, sale.CashReceived);
        // The cash party's sale is saved as a counter sale, every other party's as a sales
        // invoice.
        const DocumentSaver::Kind kind = sale.PartyID == s.CashPartyID ? DocumentSaver::counterSale() : DocumentSaver::salesInvoice();
        DocumentSaver sales(kind);
        // A failed save returns its own result unchanged, and the commit below is not reached.
        const DocumentSaver::Result r = sales.saveInPlaceOf(bills, pendingID, sale);
        if (!r.ok) return r;
        tx.commit();
    } catch (const DbError &e) {
        DocumentSaver::Result r = refused(e.message());
        r.reason = e.message();
        r.outcomeUnknown = e.outcomeUnknown();
        // The number is empty if the error came before the sale was given one.
        r.number = sale.SalesVNo;
        return r;
    }
    // Filled only after the commit, so on a refusal or an error the caller's document stays as it
    // was.
    if (saleOut) *saleOut = sale;
    DocumentSaver::Result r;
    r.ok = true;
    r.number = sale.SalesVNo;
    return r;
}
