#pragma once
// Starting an accounting session. New books start their first session; after
// that, starting a session closes the current one and carries its balances
// forward (SessionProcedures):
//
//   2025 - 2026 closes:  CASH 1200 Dr, SUPPLIER 1500 Cr, SALES 9000 Cr, RENT 8300 Dr
//   2026 - 2027 opens:   CASH 1200 Dr, SUPPLIER 1500 Cr, CAPITAL 700 Cr (the year's profit),
//                        SALES and RENT at 0; their endings stay with the closed session
//
// A start is one transaction: the new session row (current), the old one's
// flag cleared, the new session's first working day (the current day), and
// the balance rows. Only after the commit are the settings reloaded, so a
// refused or failed start leaves the books and the program's values as they
// were. The checks a window makes before asking the user are here as well;
// the ones that two workstations could race past are made again inside.

#include "SessionProcedures.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class SessionStart
{
public:
    struct Entry
    {
        QString title;       // stored trimmed, its line breaks removed
        QDate from;
        QDate to;
        QDate firstWorkingDay;
    };

    enum class Refusal {
        TitleBlank,
        TitleTaken,
        DatesReversed,          // the session would end before it starts
        StartBeforeFrom,        // the first working day lies before the session
        StartAfterTo,           // ... or after it
        SameDateSession,        // a session starts on the new session's last date
        BackDateSession,        // a session starts after the new session's last date
        NoEquityAccount,        // the year's result would have nowhere to go
        SessionClosedMeanwhile, // another workstation closed the current session first
        SessionStartedMeanwhile,// another workstation started the first session first
        PostingFailed,          // the session's held-back cash sales could not be posted
    };

    struct Outcome
    {
        std::optional<Refusal> refusal;
        int newSessionID = 0;
        // A refused posting's own words ("Sales Account is missing in
        // Configuration..."), shown once the closing has rolled back.
        QStringList postingMessages{};
        bool ok() const { return !refusal; }
    };

    // Whether a session is current (closing) or none is (the first session).
    static bool currentSessionExists();
    // The session titles, newest first (key, title).
    static QList<QPair<int, QString>> sessionTitles();

    // A title as it is stored: trimmed, carriage-return line-feed pairs removed.
    static QString storedTitle(const QString &typed);
    static bool titleTaken(const QString &typed, int exceptSessionID = 0);
    // CurrentSessionExist / GreaterSessionDateExist: a session starting on `to`, or after it.
    static bool sessionStartsOn(const QDate &to);
    static bool sessionStartsAfter(const QDate &to);

    // The first-session and session-closing window's checks, in its order
    // (title, first working day, then the dates of other sessions).
    static std::optional<Refusal> validateClosingEntry(const Entry &entry);
    // The sessions window's: the title and the order of the dates.
    static std::optional<Refusal> validateSessionsEntry(const Entry &entry);

    // The session the equity account of the settings names, when it can take
    // the year's result: a Detail account of the balance sheet.
    static bool equityAccountUsable();

    // Starts the first session: seeds zero balances for every account and
    // product. Refused when a session became current meanwhile.
    static Outcome startFirstSession(const Entry &entry);
    // Closes the current session (CurrentSessionID) into a new one, carrying
    // every account's and product's ending balance over all the closed
    // session's movements, and the year's result into the equity account.
    // The walk-in customer's sales still waiting for their day's voucher are
    // posted first, each on its own day; a refused posting refuses the closing.
    // With no session current it starts the first one instead.
    static Outcome closeCurrentSession(const Entry &entry, const CarryProgress &progress = {});

    // Corrects a session's title and dates; its flag and working days stay.
    static std::optional<Refusal> updateSession(int sessionID, const Entry &entry);
};
