#pragma once
// Balances from one accounting session to the next.
//
// A new session starts with a zero opening row for every account and every
// product (the seeding routines). Closing a session carries its ending
// balances into the next one:
//
//   CASH IN HAND   opening 1000 Dr, debits 500, credits 300  ->  opens 1200 Dr
//   SUPPLIERS' A/C ending 1500 Cr                            ->  opens -1500 (CrAmount -1500)
//   SALES          ending 9000 Cr  ->  closed session's income row -9000, opens 0
//
// Balance-sheet accounts ("ASSESTS", "LIABILITIES", "EQUITY", compared
// exactly) carry their balance; income and expense accounts ("REVENUES",
// "EXPENSES") are written to the closed session's income rows and start the
// new session at zero; only Detail accounts are carried. Stock carries its
// quantity and value the same way. The year's result -- the sum of the
// income rows -- then goes to the equity account, so that the new session's
// openings net to zero:
//
//   SALES 9000 Cr, RENT 8300 Dr  ->  result -700 (a profit)  ->  CAPITAL opens 700 Cr more
//
// Each routine writes in the caller's transaction (the session start's); a
// refused statement reaches the caller, whose rollback leaves nothing behind.
// The carry works on whole sets of rows, so a session of a million voucher
// lines closes in a few statements; `progress` hears after each of them.

#include "core/Money.h"

#include <QDate>
#include <functional>

// Steps done out of the steps of the routine (repainting a progress bar, say).
using CarryProgress = std::function<void(int done, int total)>;

// One zero SessionBalances row of the session for every account that has none there yet.
void sp_InsertIntoSessionBalances(int sessionID);
// One zero StockBalances row of the session for every product that has none there yet.
void sp_InsertIntoStockBalances(int sessionID);
// Closing `closedSessionID` into the session now current: every account gets
// its row in the new session, carrying the closed session's ending balance
// over all its vouchers. Throws DbError when no other session is current.
void sp_InsertSessionEndingBalances(int closedSessionID, const CarryProgress &progress = {});
// The same for stock: every product's ending quantity and value.
void sp_InsertStockEndingBalances(int closedSessionID, const CarryProgress &progress = {});

// The carry-forward into a session already seeded, counting the closed
// session's movements dated from firstDate to lastDate (both included; two
// invalid dates count every movement of the session). An account or product
// without a row in the new session is skipped.
void CarryForwardAccountBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID,
                                 const CarryProgress &progress = {});
void CarryForwardStockBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID,
                               const CarryProgress &progress = {});

// The closed session's result: the sum of its income rows, debit positive
// (a profit is negative). 0 when it has none.
Money SessionIncomeResult(int closedSessionID);
// Adds the closed session's result to the opening of the equity account in
// the new session; both its sides follow the new balance. Nothing is written
// when the result is 0.
void CarryResultIntoEquity(int closedSessionID, int newSessionID, qint64 equityAccount);

// The repair of a session's openings from the books' movements before a
// cut-off date: every account with voucher lines (of any session) dated
// before it opens the current session at its opening in the previous session
// (every session's when `previousSessionID` is 0) plus those lines' debits
// less credits; both sides of its row follow the new balance. Accounts with
// no such line keep their openings. In one transaction.
void RecalcSessionOpenings(int previousSessionID, const QDate &cutOff, int currentSessionID);
// The same for stock: every product opens at its opening in the previous
// session plus what purchases ("PURCHASE") brought in and less what sales
// ("SALES") took out before the cut-off, counted on the previous session's
// documents (every session's when 0). Other documents do not count.
void RecalcStockOpenings(int previousSessionID, const QDate &cutOff, int currentSessionID);
