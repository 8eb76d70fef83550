#include "SessionStart.h"

#include "ledger/Cls_Sales2.h"
#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/SessionRecords.h"

#include <QSqlQuery>

namespace {

// Two workstations starting sessions take turns from here to their commit.
const QString kSessionLock = QStringLiteral("SessionInfo");

// Writes the new session with its first working day, the current one from
// now on. Every current-day flag goes: a new session's first day is the
// current day, whichever row held the flag before.
int insertSession(DbConnection &db, const SessionStart::Entry &entry)
{
    const int key = int(db.insertReturning(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) VALUES (?, ?, ?, 1)"),
        {SessionStart::storedTitle(entry.title), entry.from, entry.to}, QStringLiteral("SessionID")));
    db.exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE CurrentDate = 1"));
    db.exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)"),
            {entry.firstWorkingDay, key});
    return key;
}

void reloadSettings()
{
    // The session is committed; values that fail to load now load at the next start.
    try {
        AppConfig::LoadAppConfig();
    } catch (const DbError &) {
    }
}

} // namespace

bool SessionStart::currentSessionExists()
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE CurrentSession = 1"));
}

QList<QPair<int, QString>> SessionStart::sessionTitles()
{
    QList<QPair<int, QString>> out;
    for (const LookupRow &row : SessionRecords::rows(SessionRecords::Which::All)) out.append({row.key.toInt(), row.title});
    return out;
}

QString SessionStart::storedTitle(const QString &typed)
{
    QString title = typed.trimmed();
    title.remove(QStringLiteral("\r\n"));
    return title;
}

bool SessionStart::titleTaken(const QString &typed, int exceptSessionID)
{
    const DbConnection &db = ledgerConnection();
    return db.exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE %1 AND SessionID <> ?")
                         .arg(db.dialect().sameFolded(QStringLiteral("SessionTitle"))),
                     {storedTitle(typed), exceptSessionID});
}

bool SessionStart::sessionStartsOn(const QDate &to)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE SessionFrom = ?"), {to});
}

bool SessionStart::sessionStartsAfter(const QDate &to)
{
    return ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE SessionFrom > ?"), {to});
}

std::optional<SessionStart::Refusal> SessionStart::validateClosingEntry(const Entry &e)
{
    if (storedTitle(e.title).isEmpty()) return Refusal::TitleBlank;
    if (titleTaken(e.title)) return Refusal::TitleTaken;
    if (e.from > e.to) return Refusal::DatesReversed;
    if (e.firstWorkingDay < e.from) return Refusal::StartBeforeFrom;
    if (e.firstWorkingDay > e.to) return Refusal::StartAfterTo;
    if (sessionStartsOn(e.to)) return Refusal::SameDateSession;
    if (sessionStartsAfter(e.to)) return Refusal::BackDateSession;
    return std::nullopt;
}

std::optional<SessionStart::Refusal> SessionStart::validateSessionsEntry(const Entry &e)
{
    if (storedTitle(e.title).isEmpty()) return Refusal::TitleBlank;
    if (titleTaken(e.title)) return Refusal::TitleTaken;
    if (e.from > e.to) return Refusal::DatesReversed;
    return std::nullopt;
}

bool SessionStart::equityAccountUsable()
{
    // The year's profit or loss belongs to the owners: it is carried into an
    // equity (or liabilities) account, never into the cash or another asset.
    const qint64 equity = AppConfig::values().EquityAccount;
    return equity > 0
        && ledgerConnection().exists(
            QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND lower(AccountNature) = 'detail'"
                           " AND upper(AccountType) IN ('LIABILITIES', 'EQUITY')"),
            {equity});
}

SessionStart::Outcome SessionStart::startFirstSession(const Entry &entry)
{
    DbConnection &db = ledgerConnection();
    Outcome out;
    {
        TransactionGuard tx(db);
        db.lockSeries(kSessionLock);
        if (currentSessionExists()) return {Refusal::SessionStartedMeanwhile};
        if (titleTaken(entry.title)) return {Refusal::TitleTaken};
        out.newSessionID = insertSession(db, entry);
        sp_InsertIntoSessionBalances(out.newSessionID);
        sp_InsertIntoStockBalances(out.newSessionID);
        tx.commit();
    }
    reloadSettings();
    return out;
}

SessionStart::Outcome SessionStart::closeCurrentSession(const Entry &entry, const CarryProgress &progress)
{
    if (!currentSessionExists()) return startFirstSession(entry);

    DbConnection &db = ledgerConnection();
    const int closing = AppConfig::values().CurrentSessionID;
    // Seeding, three steps of accounts, one of stock, the year's result.
    constexpr int kSteps = 6;
    auto step = [&progress](int done) { if (progress) progress(done, kSteps); };
    Outcome out;
    {
        TransactionGuard tx(db);
        db.lockSeries(kSessionLock);
        // The program's current session must still be the books' current one.
        if (!db.exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE SessionID = ? AND CurrentSession = 1"), {closing}))
            return {Refusal::SessionClosedMeanwhile};
        if (titleTaken(entry.title)) return {Refusal::TitleTaken};
        if (!equityAccountUsable()) return {Refusal::NoEquityAccount};
        // Counter sales kept for a day's closing that never came (the session
        // closed first) are owed to the books: without them the carried
        // balances would leave out their cash and their revenue.
        Cls_Sales2 heldBack;
        if (!heldBack.postHeldBackSales(closing)) {
            Outcome refused{Refusal::PostingFailed};
            refused.postingMessages = heldBack.reasons();
            return refused;
        }
        step(0);

        db.exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0 WHERE SessionID = ?"), {closing});
        const int opened = insertSession(db, entry);
        sp_InsertIntoSessionBalances(opened);
        sp_InsertIntoStockBalances(opened);
        step(1);
        // Every movement of the closed session counts, whatever its date.
        CarryForwardAccountBalances(closing, {}, {}, opened, [&](int done, int) { step(1 + done); });
        CarryForwardStockBalances(closing, {}, {}, opened);
        step(5);
        CarryResultIntoEquity(closing, opened, AppConfig::values().EquityAccount);
        step(6);
        tx.commit();
        out.newSessionID = opened;
    }
    reloadSettings();
    return out;
}

std::optional<SessionStart::Refusal> SessionStart::updateSession(int sessionID, const Entry &entry)
{
    if (storedTitle(entry.title).isEmpty()) return Refusal::TitleBlank;
    if (titleTaken(entry.title, sessionID)) return Refusal::TitleTaken;
    if (entry.from > entry.to) return Refusal::DatesReversed;
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    db.exec(QStringLiteral("UPDATE SessionInfo SET SessionTitle = ?, SessionFrom = ?, SessionTo = ? WHERE SessionID = ?"),
            {storedTitle(entry.title), entry.from, entry.to, sessionID});
    tx.commit();
    return std::nullopt;
}
