#include "WorkingDays.h"

#include "ledger/Cls_Sales2.h"
#include "ledger/LedgerConnection.h"
#include "ledger/VoucherLines.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/SessionRecords.h"

#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

namespace {

WorkingDays::DayPosting g_dayPosting;
WorkingDays::DayDocuments g_dayDocuments;

const WorkingDays::DayDocuments &dayDocuments()
{
    if (!g_dayDocuments.lockAll || !g_dayDocuments.dropVouchers || !g_dayDocuments.reopenDay)
        throw std::logic_error("The day's closing writes on the documents through their records, which are not wired");
    return g_dayDocuments;
}

// Closings, reverts and range closings of all workstations take turns from
// here to their commit.
const QString kDaysLock = QStringLiteral("DailyBalances");

void reloadSettings()
{
    try {
        AppConfig::LoadAppConfig();
    } catch (const DbError &) {
        // Committed; the values load again at the next settings load.
    }
}

} // namespace

void WorkingDays::setDayPosting(DayPosting posting)
{
    g_dayPosting = std::move(posting);
}

void WorkingDays::setDayDocuments(DayDocuments documents)
{
    g_dayDocuments = std::move(documents);
}

bool WorkingDays::postDay(const QDate &day, QStringList *refusals)
{
    if (g_dayPosting) return g_dayPosting(day, refusals);
    Cls_Sales2 daySales;
    if (daySales.Add_SalesAccountVoucher(day)) return true;
    if (refusals) *refusals = daySales.reasons();
    return false;
}

WorkingDays::DayMode WorkingDays::closingMode()
{
    return AppConfig::values().CurrentDailyBalancesID == 0 ? DayMode::FirstDate : DayMode::Close;
}

bool WorkingDays::dateExists(const QDate &day)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM DailyBalances WHERE DailyDate = ?"), {day});
}

bool WorkingDays::laterDateExists(const QDate &day)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM DailyBalances WHERE DailyDate > ?"), {day});
}

bool WorkingDays::anyDateIn(const QDate &from, const QDate &to)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM DailyBalances WHERE DailyDate BETWEEN ? AND ?"),
                                     {from, to});
}

std::optional<WorkingDays::Refusal> WorkingDays::closeDay(const QDate &from, const QDate &to, DayMode mode,
                                                        QStringList *postingRefusals)
{
    DbConnection &db = ledgerConnection();
    const SettingsRecord &s = AppConfig::values();
    // The date this closing registers.
    const QDate registered = mode == DayMode::Close ? to : from;
    {
        TransactionGuard tx(db);
        db.lockSeries(kDaysLock);
        if (dateExists(registered)) return Refusal::SameDateExists;
        if (laterDateExists(registered)) return Refusal::LaterDateExists;
        // Walk-in sales rung up while the setting held them back wait for a
        // closing whatever it says now: turned off since, it would keep
        // their cash out of the books for good.
        if (s.PostNetCashSaleVoucherOnDateClosing || heldBackSales(from)) {
            QStringList refusals;
            if (!postDay(from, &refusals)) {
                if (postingRefusals) *postingRefusals = refusals;
                return Refusal::PostingFailed;
            }
        }
        // One day is the current one: the day registered now. The flag
        // leaves whichever row held it, also the last day registered before
        // a run of days the shop did not close (the working date then has no
        // row of its own).
        db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE CurrentDate <> 0"));
        db.exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)"),
                {registered, s.CurrentSessionID});
        if (mode == DayMode::Close) dayDocuments().lockAll();
        tx.commit();
    }
    reloadSettings();
    return std::nullopt;
}

bool WorkingDays::heldBackSales(const QDate &day)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE PartyID = ? AND Type = 'SALES'"
                                                    " AND AccountVoucherID IS NULL AND SalesDate <= ?"),
                                     {AppConfig::values().CashPartyID, day});
}

QList<qint64> WorkingDays::closingVouchers(const QDate &day)
{
    return closingVouchers(day, day);
}

QList<qint64> WorkingDays::closingVouchers(const QDate &first, const QDate &last)
{
    // The closing's sales voucher is the one of a sale's own date whose
    // remark it wrote; the documents of the walk-in customer point at it and
    // at its cash receipt. The vouchers the sale windows post for single
    // documents carry other remarks and stay.
    const QString posted = QStringLiteral(
        " FROM data_SalesInfo s INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"
        " WHERE s.SalesDate BETWEEN ? AND ? AND s.PartyID = ? AND v.ReadOnly = 1 AND v.VoucherDate = s.SalesDate"
        " AND v.Remarks LIKE 'Auto Net Cash Sales Voucher as on %'");
    const QVariantList params{first, last, AppConfig::values().CashPartyID};
    QList<qint64> out;
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT s.AccountVoucherID") + posted
            + QStringLiteral(" UNION SELECT s.CashVoucherID") + posted + QStringLiteral(" AND s.CashVoucherID IS NOT NULL"),
        params + params);
    while (q.next()) out.append(q.value(0).toLongLong());
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<WorkingDays::Refusal> WorkingDays::revertDay(const QDate &workingDate, const QDate &previous)
{
    DbConnection &db = ledgerConnection();
    {
        TransactionGuard tx(db);
        db.lockSeries(kDaysLock);
        // The last closing registered the working date and was made on the
        // day before, which has no row of its own when the shop skipped days
        // before it: that closing posted every day since the last day
        // registered before it. A working date with no earlier day of its
        // session was registered by the session's start, not by a closing.
        if (!dateExists(workingDate)) return Refusal::NothingToRevert;
        // Only the last closing: on the evening of a closing the computer's
        // date still names the day just closed, and undoing the closing
        // that registered it would delete the day before's vouchers under
        // a day closed since.
        if (laterDateExists(workingDate)) return Refusal::NotLastClosing;
        const int session = ledgerConnection()
                                .scalar(QStringLiteral("SELECT MIN(SessionId) FROM DailyBalances WHERE DailyDate = ?"), {workingDate})
                                .toInt();
        const QDate before = ledgerConnection()
                                 .scalar(QStringLiteral("SELECT MAX(DailyDate) FROM DailyBalances WHERE SessionId = ? AND DailyDate < ?"),
                                         {session, workingDate})
                                 .toDate();
        if (!before.isValid()) return Refusal::NothingToRevert;
        const QList<qint64> vouchers = closingVouchers(std::min(before, previous), previous);
        if (!vouchers.isEmpty()) {
            // The documents go back to having no voucher, as before their day was posted.
            dayDocuments().dropVouchers(vouchers);
            for (qint64 v : vouchers) DeleteVoucher(v, true);
        }
        // The closing locked the closed day's documents with every other; the
        // day is open for work again.
        dayDocuments().reopenDay(previous);
        db.exec(QStringLiteral("DELETE FROM DailyBalances WHERE DailyDate = ?"), {workingDate});
        // The flag goes back to the day that held it before the closing.
        db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE CurrentDate <> 0"));
        db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 1 WHERE SessionId = ? AND DailyDate = ?"), {session, before});
        tx.commit();
    }
    reloadSettings();
    return std::nullopt;
}

std::optional<WorkingDays::Closing> WorkingDays::lastClosing()
{
    const QDate last = ledgerConnection().scalar(QStringLiteral("SELECT MAX(DailyDate) FROM DailyBalances")).toDate();
    if (!last.isValid()) return std::nullopt;
    return Closing{last, last.addDays(-1)};
}

QList<QPair<int, QString>> WorkingDays::currentSessions()
{
    QList<QPair<int, QString>> out;
    for (const LookupRow &row : SessionRecords::rows(SessionRecords::Which::Current)) out.append({row.key.toInt(), row.title});
    return out;
}

std::optional<WorkingDays::Refusal> WorkingDays::closeRange(int chosenSessionID, const QDate &from, const QDate &to)
{
    if (chosenSessionID <= 0) return Refusal::NoSessionChosen;
    if (from > to) return Refusal::RangeReversed;
    const qint64 days = from.daysTo(to) + 1;
    if (days > kMaxRangeDays) return Refusal::RangeTooLong;
    DbConnection &db = ledgerConnection();
    const int session = AppConfig::values().CurrentSessionID;
    {
        TransactionGuard tx(db);
        db.lockSeries(kDaysLock);
        if (anyDateIn(from, to)) return Refusal::DatesInRange;
        constexpr qint64 kChunk = 400;
        for (qint64 start = 0; start < days; start += kChunk) {
            const qint64 n = std::min(kChunk, days - start);
            QStringList rows;
            QVariantList params;
            for (qint64 i = 0; i < n; ++i) {
                rows << QStringLiteral("(?, 0, ?)");
                params << from.addDays(start + i) << session;
            }
            db.exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES ") + rows.join(QLatin1String(", ")),
                    params);
        }
        db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE SessionId = ? AND CurrentDate <> 0"), {session});
        db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 1 WHERE SessionId = ? AND DailyDate = ?"), {session, to});
        tx.commit();
    }
    reloadSettings();
    return std::nullopt;
}
