#pragma once
// Working days: the dates registered for the current accounting session. A
// date is registered ahead of the day it names, by the closing of the day
// before, by the start of a session, or by a range closing:
//
//   working date 15-Dec-2026, closing:  posts the day's cash sales (when the
//       settings defer them), registers 16-Dec-2026 as the current day and
//       locks every document
//   on 16-Dec-2026, revert:  removes the vouchers that closing posted for
//       15-Dec and the row of 16-Dec; 15-Dec is the current day again
//   range 17-Dec .. 15-Jan:  registers those thirty days, posts nothing
//
// Each runs in one transaction, and the checks a window makes before asking
// are made again inside it, under a lock the other workstations wait for, so
// two workstations cannot close the same date: the second is refused and
// nothing is posted twice. The settings are reloaded after the commit only.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class WorkingDays
{
public:
    enum class Refusal {
        SameDateExists,     // the date to register has a row already
        LaterDateExists,    // a later date is registered: no back-date closing
        PostingFailed,      // the day's cash sales could not be posted
        NothingToRevert,    // the working date has no row: no closing to undo
        NotLastClosing,     // a later date is registered: only the last closing is undone
        NoSessionChosen,
        DatesInRange,       // some date of the range is registered already
        RangeReversed,      // the range ends before it starts
        RangeTooLong,       // more dates than one range may hold
    };

    // The day's cash-sales posting the closing calls when the settings defer
    // the counter's vouchers (the day's cash-sales posting class): true when
    // posted (also when there was nothing to post); false with what the
    // posting has to tell the operator ("Sales Account is missing in
    // Configuration...") in `refusals`, shown once the closing has rolled
    // back. It runs inside the closing's transaction.
    using DayPosting = std::function<bool(const QDate &day, QStringList *refusals)>;
    static bool postDay(const QDate &day, QStringList *refusals);
    // Another posting in its place (tests); an empty one restores the class.
    static void setDayPosting(DayPosting posting);

    // What a closing and its revert write on the documents, which are the
    // documents' own to write: the program wires their records here at start.
    // A closing locks every document, whatever its date, the closed day's
    // own included; a revert leaves the documents pointing at none of the
    // vouchers it removes, and opens the closed day's documents again, as
    // they stood before its closing (the settings' load keeps the working
    // date's documents open and no other). Each runs inside the closing's
    // transaction.
    struct DayDocuments
    {
        std::function<void()> lockAll;
        std::function<void(const QList<qint64> &vouchers)> dropVouchers;
        std::function<void(const QDate &day)> reopenDay;
    };
    static void setDayDocuments(DayDocuments documents);

    // The single-day closing's two modes: "first date" when no working day is
    // current, which after any settings load is never the case.
    enum class DayMode { Close, FirstDate };
    static DayMode closingMode();

    // CurrentDateExist / GreaterDateExist.
    static bool dateExists(const QDate &day);
    static bool laterDateExists(const QDate &day);
    static bool anyDateIn(const QDate &from, const QDate &to);

    // Closes `from` (the working date) and registers `to`; in first-date mode
    // registers `from` only. The documents dated up to `from` are locked.
    // A refused posting leaves its own messages in `postingRefusals`.
    static std::optional<Refusal> closeDay(const QDate &from, const QDate &to, DayMode mode,
                                           QStringList *postingRefusals = nullptr);
    // Undoes the closing of `previous` that registered `workingDate`: the
    // registered date's row goes, with the vouchers that closing posted, the
    // closed day's documents are open again, and the last day registered
    // before it is the current day again. Refused when the date has no row,
    // none of its session before it, or a later date is registered (that
    // closing is not the last: undoing it would take a day out from under
    // the days closed after it).
    static std::optional<Refusal> revertDay(const QDate &workingDate, const QDate &previous);

    // The last closing, the one a revert undoes: the date it registered (the
    // last one registered, whatever the computer's date) and the day it
    // closed, the day before. None while no date is registered.
    struct Closing
    {
        QDate registered;
        QDate closed;
    };
    static std::optional<Closing> lastClosing();

    // The largest number of dates one range closing registers.
    static constexpr int kMaxRangeDays = 32767;
    // The current sessions (key, title), newest first.
    static QList<QPair<int, QString>> currentSessions();
    // Registers every date from `from` to `to` for the current session and
    // makes `to` the current day.
    static std::optional<Refusal> closeRange(int chosenSessionID, const QDate &from, const QDate &to);

    // Walk-in sales of the day or before that no voucher holds yet: rung up
    // while the counter's posting was held back for the closing.
    static bool heldBackSales(const QDate &day);

    // The vouchers a closing posted for a day, or for the days from `first`
    // to `last` (the sales voucher and its cash receipt of each group).
    static QList<qint64> closingVouchers(const QDate &day);
    static QList<qint64> closingVouchers(const QDate &first, const QDate &last);
};
