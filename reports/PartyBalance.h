#pragma once
// The balance of every party a party report lists: its opening at From, its
// debits and credits from From to To (both days included) and, for the
// current balances, the date of its last voucher in the range. A party's
// balance is opening + debits - credits: a customer who owes stands
// positive, a supplier who is owed negative.
//
//   session 2026 chosen, From 01-Dec-2026, To 15-Dec-2026:
//     opening  = the party's opening of 2026 + its lines of 2026 before 1 December
//     debits   = its Dr lines of 2026 from 1 to 15 December, each line once
//   no session chosen: every session counts, and the books' opening is the
//     first session's; a later session's opening is the earlier one's
//     closing carried forward, so it is never added a second time.
//
// The criteria are the report window's: dbc_Region, dbc_Area, dbc_Sector,
// dbc_PartyType and dbc_Party each narrow the parties when chosen. A
// discontinued party is never listed, nor an account that is no party's.
// The column names are the templates' (they read them by name and place).

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

#include <QString>
#include <optional>

namespace PartyBalance {

enum class Columns {
    Basic,            // PartyID, PartyCode, AccountNo, PartyTitle
    Contacts,         // Basic, then Country, MobilePhone, HomePhone, Address
    Classification,   // Basic, and after the sums RegionID ... SectorTitle
};
enum class Filter { All, NonZero, Zero };
enum class Order { ByCode, ByName, None };

struct Shape
{
    Columns columns = Columns::Basic;
    // Debit and Credit, in that order; otherwise VoucherCredit, VouchersDebit.
    bool debitCreditNames = false;
    // VouchersDate: the party's last voucher date in the range, NULL when none
    // (a column of the shape's own select list).
    bool lastVoucherDate = false;
    Filter filter = Filter::All;
    Order order = Order::None;
    // The session box plays no part: every session counts.
    bool ignoresSession = false;
    // The party criterion narrows nothing (the sector summary has none).
    bool ignoresParty = false;
    // One party left out (the walk-in cash party of a recoverable list).
    std::optional<qint64> exceptPartyID;
    // The posted documents' part of the range's lines (dm): DocDebits and
    // DocCredits, and per kind what it posted to the party, Sales, SReturn,
    // Purchase and PReturn (each as it moved the party's balance: a sale
    // and a purchase return up, a purchase and a sales return down).
    bool documents = false;
    // The select list in place of the shape's own; it may use p. (the
    // party), and the expressions opening(), debits() and credits().
    QString selectList;
};

BoundStatement statement(const ReportCriteria &criteria, const Shape &shape);

// The figures of one party row as the select list names them.
QString opening();
QString debits();
QString credits();
// With the documents: the range's lines that no document posted.
QString ownDebits();
QString ownCredits();
// What the documents of a kind posted ("Sales", "SReturn", "Purchase", "PReturn").
QString documents(const QString &kind);

// The ledger accounts of the parties of the shape, in account order: the
// selection behind a recoverable-parties list.
BoundStatement accounts(const ReportCriteria &criteria, const Shape &shape);

} // namespace PartyBalance
