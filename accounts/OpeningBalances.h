#pragma once
// Opening balances of the detail accounts in a session, as the operator
// types them: a debit or a credit per account, kept in the session's balance
// row as one signed opening (debit positive) with its two sides beside it.
//
//   CASH IN HAND   Debit 500.00          ->  OpeningBal  500, DrAmount 500, CrAmount    0
//   CAPITAL        Credit 500.00         ->  OpeningBal -500, DrAmount   0, CrAmount -500
//
// The amounts are kept to three decimals, a half rounding to the even digit.
// An update stores every row at once, in one transaction, and only when the
// openings balance: an account with both a debit and a credit, or debits that
// do not equal the credits, are refused and nothing is stored.

#include "core/Money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class OpeningBalances
{
public:
    struct Row
    {
        qint64 accountNo = 0;
        QString title;
        Money debit;    // as shown: never negative
        Money credit;
    };

    struct Refusal
    {
        enum class Kind { BothSides, TotalsDiffer, NotCurrentSession } kind;
        qint64 accountNo = 0;   // the row of a BothSides refusal
        QString title;
        Money debit;            // the totals of a TotalsDiffer refusal
        Money credit;
    };

    // The sessions the window offers: the current one (key, title).
    static QList<QPair<int, QString>> currentSessions();
    // Whether the books hold any session, any account, any balance row.
    static bool anySession();
    static bool anyAccount();
    // On books whose balance table is empty, the current session's zero rows.
    static void seedWhenEmpty(int currentSessionID);

    // The detail accounts with their rows of the session (of every session
    // for 0), by account number or by title.
    static QList<Row> rows(int sessionID, bool orderByAccountNo);
    // Sums of the two columns, rounded to three decimals after each addition.
    static QPair<Money, Money> totals(const QList<Row> &rows);

    // Values as stored: three decimals, half to even.
    static Money stored(const Money &typed) { return typed.rounded(3); }
    static std::optional<Refusal> check(const QList<Row> &rows);
    // Stores every row into the session's balance rows; only the current
    // session takes updates.
    static std::optional<Refusal> update(int sessionID, const QList<Row> &rows);

    // The printout's rows: accounts whose opening is not 0 (AccountNo,
    // AccountTitle, OpeningBal, Debit 0, Credit 0).
    static QString printStatement(int sessionID, bool orderByAccountNo, QVariantList *params);
};
