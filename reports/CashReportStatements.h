#pragma once
// The statements of the cash reports: the cash book (day book), the
// cash-in-hand ledger, the daily vouchers and the daily transactions book.
// All read the voucher-line view VW_Vouchers; every value is bound.
//
// Seen from the cash account, a cash payment "CP-" or receipt "CR-" voucher
// is told by its other lines (the contra lines): the rent paid, the party
// that paid in. Any other voucher that touches cash (a journal, a posted
// sale) is told by its cash line, its amount put on the other side as if it
// were a contra line:
//
//   CP-7  Dr RENT 300 / Cr CASH 300     -> RENT,  Debit 300   (paid out)
//   JV-2  Dr CASH 500 / Cr HBL 500      -> CASH,  Credit 500  (came in)
//
// So in every statement here the column named Debit holds what left the
// cash and Credit what came into it; the templates take them by position.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"

namespace CashReportStatements {

// The cash book. Its templates name the two amount fields in either order
// and take them by position, so each statement gives them in the order its
// template reads them: the main reports print what came into the cash under
// Debit and what left it under Credit (their balance runs on that), the
// receipts and payments sub-reports each line's own side, an income's
// credit under Credit and an expense's debit under Debit.
//
// Styles A and B (Debit, Credit) and style B's receipts and payments (Debit, Credit).
BoundStatement cashBook(const ReportCriteria &c);
BoundStatement cashBookIncome(const ReportCriteria &c);
BoundStatement cashBookExpense(const ReportCriteria &c);
// Style C (Credit, Debit) and style D (Debit, Credit), each line with the
// number of the document that posted its voucher ("SV-12"), if one did.
BoundStatement cashBookDocuments(const ReportCriteria &c);
BoundStatement cashBookDocumentsByPayments(const ReportCriteria &c);
// Style D's receipts and payments (Credit, Debit), the voucher number
// followed by "," and the document's number.
BoundStatement cashBookDocumentIncome(const ReportCriteria &c);
BoundStatement cashBookDocumentExpense(const ReportCriteria &c);

// The cash-in-hand ledger: received under Debit, paid out under Credit, a
// constant 0 as Opening (the opening travels as a formula).
BoundStatement cashInHandLedger(const ReportCriteria &c);

// Daily vouchers: every line of the vouchers chosen (styles A and B), and
// with the documents' numbers (styles C and D).
BoundStatement dailyVoucherLines(const ReportCriteria &c);
BoundStatement dailyVoucherDocuments(const ReportCriteria &c);

// The daily transactions book: the contra lines of cash vouchers, and every
// non-cash line of the other vouchers with its amount on the other side.
BoundStatement dailyTransactions(const ReportCriteria &c);

} // namespace CashReportStatements
