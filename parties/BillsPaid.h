#pragma once
// Marking the bills of the current session paid or unpaid (data_SalesInfo.Paid,
// 1 settled, 0 outstanding). Bills are listed by sector or by party, those
// with the chosen flag only; or, instead, the parties whose ledger balance is
// zero at the end of the working date are listed with the number of such
// bills each, and the marking applies to exactly the bills counted.
//
//   PV-12  purchase 12     PR-3  purchase return 3
//   SV-40  sale 40         SR-7  any other document 7
//   net bill = GrossAmount - SpecialDiscount

#include "ListRow.h"

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

struct BillFilter
{
    QVariant sectorID;          // null: every sector
    QVariant partyID;           // null: every party of the sector
    bool paidOnly = false;      // "Load Paid Bills Only": the paid bills, else the unpaid ones
    bool changeStatus = false;  // "Change Bill Status Column in Grid": unpaid bills start as "Paid"
};

struct BillRow
{
    qint64 salesID = 0;
    QDate date;
    QString number;            // "SV-40"
    QVariant partyID;
    QString partyTitle;
    QString remarks;
    Money netBill;
    Money cashReceived;
    QString status;            // "Paid" or "Un Paid"
};

struct ZeroBalancePartyRow
{
    qint64 partyID = 0;
    QString sectorTitle;
    QString partyTitle;
    QList<qint64> bills;       // the bills counted: the ones the marking changes
    QString status;
};

class BillsPaid
{
public:
    static const QString PaidText;      // "Paid"
    static const QString UnpaidText;    // "Un Paid"

    static ListRows sectors();
    // The active parties of the sector (of all sectors when none is chosen), by title.
    static ListRows parties(const QVariant &sectorID);

    // The prefix and number a bill is shown under.
    static QString shownNumber(const QString &type, qint64 salesVNo);
    // The status a listed row starts with.
    static QString initialStatus(const BillFilter &filter);
    // The other status, as a click on the status cell gives it.
    static QString toggled(const QString &status);

    static QList<BillRow> bills(const BillFilter &filter);
    // The active parties (of the sector when one is chosen) whose ledger
    // balance at the end of the working date is exactly 0, by account number.
    static QList<qint64> BuildZeroBalancePartyList(const QVariant &sectorID);
    // The zero-balance list: the chosen party whatever its balance, or every
    // zero-balance party, with its bills of the chosen flag.
    static QList<ZeroBalancePartyRow> zeroBalanceParties(const BillFilter &filter);

    // Writes the rows' statuses in one transaction. With `paidOnly` (the box
    // as it stands now) a row reading "Un Paid" becomes unpaid; without it a
    // row reading "Paid" becomes paid; other rows are not written.
    static void update(const QList<BillRow> &rows, bool paidOnly);
    static void update(const QList<ZeroBalancePartyRow> &rows, bool paidOnly);

    // The flag is the document's, which the documents' records write: the
    // program wires them here at start. It runs inside update's transaction.
    using PaidWriter = std::function<void(qint64 salesID, bool paid)>;
    static void setPaidWriter(PaidWriter writer);
};
