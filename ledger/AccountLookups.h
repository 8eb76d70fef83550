#pragma once
// The small ledger look-ups every window shares: the key of a working day,
// the dates of a session, an account's balance at a date, the chart of
// accounts, the next free account number under a parent, and the ledger
// accounts of party types and parties. None of them writes anything.
//
// Balances are signed, debit positive:
//   opening 500 Dr, then debits 200 and credits 300 before the date  ->  400
//   the same with credits of 900                                      -> -200
//
// Account numbers follow the chart's blocks: a first-level account (100000)
// groups second-level accounts in steps of 10000 (110000, 120000, ...), and a
// second-level account counts its Detail accounts up by one (110001, ...).

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

// DailyBalancesID of the working day dated `date`, in any session; 0 when
// that date is no working day.
qint64 GetDailyBalancesID(const QDate &date);

// First (wantEnd false) or last day of a session; today when the session or
// the date is missing.
QDate GetSessionDate(int sessionID, bool wantEnd);

// The account's balance at the start of `date` within the session: its
// opening balance plus its debits less its credits dated before that day.
// With no movement before the day the balance is the session's opening
// balance; 0 when the account has no opening row in the session either.
Money GetAccountBalanceBefore(qint64 accountNo, const QDate &date, int sessionID);

// The same, or over every voucher of the session when allDates is true. No
// value when the account has neither a movement in the range nor an opening
// row in the session (callers count that as 0).
std::optional<Money> GetAccountBalance(qint64 accountNo, const QDate &date, int sessionID, bool allDates);

// The number when an account has it; 0 otherwise, also for a text that is no number.
qint64 FindAccountNo(const QString &accountNoText);
// The number in digits when the account exists; "" otherwise.
QString AccountExists(qint64 accountNo);
// "" when the account is missing or the field empty.
QString GetAccountTitle(qint64 accountNo);
QString GetAccountType(qint64 accountNo);
// The level in digits; "2" when the account is missing or has no level.
QString GetAccountLevel(qint64 accountNo);

// Next Detail account under a parent: its highest child plus 1, or the
// parent plus 1 when it has no child (110000 -> 110001).
qint64 GetMaxChildAccount(qint64 parentAccount);
// Next General account under a parent: its highest child plus the step the
// parent's trailing zeros give (100000 with 110000 and 130000 -> 140000);
// 0, meaning "type the number yourself", when the parent has no child or
// does not end in 0.
qint64 GetNextChildAccount(qint64 parentAccount);

// A party type's control account; 0 when the type is missing or has none.
qint64 GetPartyTypeAccount(int partyTypeID);
// Next party account under a party type's control account C: its highest
// child plus 1, or C + 1; 0 when the type has no control account.
qint64 NextPartyAccountNo(int partyTypeID);
// The party's ledger account in digits; "" when the party is missing.
QString GetPartyAccountNo(qint64 partyID);
