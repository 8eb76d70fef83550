// The customers' editor on books of 20,000 parties: opening on the newest
// party of its first area and sector (lists, navigator, grid), and saving a
// new customer with its account and balance row, each beside the bare
// statements that read or write the same rows; once through the parties'
// logic alone and once through the window itself (offscreen).
//
//   build/bench/bench_PartyEditor            (SQLite)
//   tools/with-postgres.sh env RB_TEST_BACKEND=postgres build/bench/bench_PartyEditor

#include "TestBooks.h"

#include "masterdata/windows/MasterDataEditor.h"
#include "parties/PartyRecords.h"
#include "parties/windows/PartyEditorVariants.h"
#include "parties/windows/frm_PartiesInfo.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/RecordNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

// The numbers in fill run from 2 to kParties + 1, which makes exactly this many new parties.
constexpr int kParties = 20000;
constexpr int kSectors = 20;

void fill(DbConnection &db)
{
    // The session that the balance rows below and the settings in main refer to as number 1.
    db.exec(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                           " VALUES ('2026', '2026-01-01', '2026-12-31', 1)"));
    // Starts at 2 because sector 1, which the look-ups read, is not written here. The area is 1
    // throughout.
    for (int s = 2; s <= kSectors; ++s)
        db.exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES (?, 1, 0)"),
                {QStringLiteral("SECTOR %1").arg(s, 2, 10, QLatin1Char('0'))});
    TransactionGuard tx(db);
    // Customers and suppliers alike, spread over the sectors, each with its
    // detail account and a balance row, as the editor writes them.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(kParties + 1);
    // Every fourth number becomes a party of type 2, the rest type 1. Party 8 gets 21000008, type
    // 2 and sector 1 + 2 % 20 = 3; party 5 gets 12000005, type 1 and sector 2. Since i / 4 drops
    // the remainder, four neighbours share a sector, and about 750 parties of type 1 fall into
    // sector 1.
    db.exec(numbers + QStringLiteral(
                "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, BusinessType, City,"
                " Discontinue, AccountNo, ShowIn)"
                " SELECT CAST(CASE WHEN i % 4 = 0 THEN 21000000 + i ELSE 12000000 + i END AS VARCHAR(8)),"
                " 'PARTY ' || i, 1, 1 + (i / 4) % %1, CASE WHEN i % 4 = 0 THEN 2 ELSE 1 END,"
                " 'TRADE ' || (i % 30), 'Lahore', 0, CASE WHEN i % 4 = 0 THEN 21000000 + i ELSE 12000000 + i END, 0 FROM n")
                .arg(kSectors));
    // Copied from the party rows, so numbers and titles agree without being worked out twice. The
    // first party is left out, here and in the balance rows. The type decides both the account
    // type and the parent, 120000 or 210000.
    db.exec(QStringLiteral(
        "INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks,"
        " Discontinue, ReadOnly, ThroughSystemOnly)"
        " SELECT p.AccountNo, p.PartyTitle, CASE WHEN p.PartyTypeID = 1 THEN 'ASSESTS' ELSE 'LIABILITIES' END, 'Detail',"
        " CASE WHEN p.PartyTypeID = 1 THEN 120000 ELSE 210000 END, 3, '', 0, 1, 1 FROM gen_PartiesInfo p WHERE p.PartyID > 1"));
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " SELECT 1, AccountNo, 0, 0, 0 FROM gen_PartiesInfo WHERE PartyID > 1"));
    tx.commit();
    // Run after the commit, so the planner of PostgreSQL sees the size of the new tables.
    if (db.dialect().isPostgres()) db.exec(QStringLiteral("ANALYZE"));
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// What the window does on opening: its three lists and the business types,
// the navigator on the newest party of the first sector, and the grid.
double openEditor(int *gridRows)
{
    // The clock runs through the whole opening; the figures taken on the way are running totals,
    // not single steps.
    QElapsedTimer t;
    t.start();
    const PartyRecords records(1);
    const ListRows types = records.partyTypes();
    const ListRows areas = PartyRecords::areas();
    // The sectors depend on the area, so the areas must be read first. At least one area, type and
    // sector has to exist, because first() is called on each list without a test.
    const ListRows sectors = PartyRecords::sectors(areas.first().key);
    const double tLists = msSince(t);
    const QStringList business = PartyRecords::businessTypes();
    const double tBusiness = msSince(t);
    const QVariant type = types.first().key, area = areas.first().key, sector = sectors.first().key;
    // Starts without a position; the mode Newest decides which record is reached.
    NavigationState state;
    NavigateRecord(PartyRecords::BuildListQuery(type, area, sector), QStringLiteral("gen_PartiesInfo"),
                   QStringLiteral("PartyID"), state, NavigationMode::Newest);
    const double tNav = msSince(t);
    // Takes the same type, area and sector as the navigator, so record and grid belong to the same
    // choice.
    const BoundStatement grid = PartyRecords::gridQuery(type, area, sector);
    QSqlQuery q = DbConnection::current()->exec(grid.sql, grid.params);
    int rows = 0;
    while (q.next()) {
        q.value(0);
        q.value(1);
        q.value(2);
        ++rows;
    }
    *gridRows = rows;
    // Each part is the difference of two running totals: with lists done at 2 ms and business
    // types at 5 ms, the latter took 3 ms. When the variable is set, this printing counts into the
    // returned time.
    if (qEnvironmentVariableIsSet("RB_BENCH_PARTS"))
        std::printf("lists %.2f business %.2f navigator %.2f grid %.2f\n", tLists, tBusiness - tLists, tNav - tBusiness,
                    msSince(t) - tNav);
    // Adds zero; it merely gives the list of business types a use.
    return msSince(t) + 0 * business.size();
}

// The same rows read by hand.
double bareOpen(DbConnection &db)
{
    QElapsedTimer t;
    t.start();
    // The keys the editor arrives at by its first choices are written in as 1 here, so the
    // statements need no parameters.
    for (const char *sql : {"SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo WHERE PartyTypeID = 1",
                            "SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0 AND Type = 0",
                            "SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE AreaID = 1",
                            "SELECT DISTINCT BusinessType FROM gen_PartiesInfo"}) {
        QSqlQuery q = db.exec(QString::fromLatin1(sql));
        while (q.next()) q.value(0);
    }
    // The navigator's Newest by hand: the highest PartyID under the same three filters, whose row
    // is then read whole.
    const qint64 newest = db.scalar(QStringLiteral("SELECT MAX(PartyID) FROM gen_PartiesInfo WHERE PartyTypeID = 1"
                                                   " AND AreaID = 1 AND SectorID = 1")).toLongLong();
    QSqlQuery row = db.exec(QStringLiteral("SELECT * FROM gen_PartiesInfo WHERE PartyID = ?"), {newest});
    row.next();
    QSqlQuery grid = db.exec(QStringLiteral("SELECT PartyID, PartyCode, PartyTitle FROM gen_PartiesInfo"
                                            " WHERE PartyTypeID = 1 AND SectorID = 1 ORDER BY PartyTitle"));
    while (grid.next()) grid.value(0);
    return msSince(t);
}

// Saves one customer through the parties' logic and returns the time, with the search for the next
// account number included. n makes the title different in each round.
double saveParty(int n)
{
    QElapsedTimer t;
    t.start();
    PartyEntry e;
    e.partyTypeID = 1;
    e.areaID = 1;
    e.sectorID = 1;
    // Asked for anew on each save, since the customer saved before has taken the last number.
    e.accountNo = PartyRecords::nextAccountNo(1);
    e.code = QString::number(e.accountNo);
    e.title = QStringLiteral("NEW CUSTOMER %1").arg(n);
    e.city = QStringLiteral("Lahore");
    const PartyRecords::Result r = PartyRecords::InsertParty(e);
    // A refusal is reported, but its time still enters the median, so the figures count only when
    // this line does not appear.
    if (r.status != PartyRecords::Status::Saved) std::printf("save refused\n");
    return msSince(t);
}

double bareSave(DbConnection &db, int n)
{
    QElapsedTimer t;
    t.start();
    // The number New proposes, then the three rows.
    db.scalar(QStringLiteral("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = 120000"));
    // Opened after the number has been read, so it encloses just the three inserts; the commit
    // further down is still inside the measured time.
    TransactionGuard tx(db);
    // Far above the 12 and 21 million ranges that fill uses, so the hand-made numbers do not
    // collide with those accounts.
    const qint64 no = 30000000 + n;
    db.exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, City,"
                           " Discontinue, AccountNo, ShowIn) VALUES (?, ?, 1, 1, 1, 'Lahore', 0, ?, 0)"),
            {QString::number(no), QStringLiteral("BARE CUSTOMER %1").arg(n), no});
    // The parent is 110000, not 120000, so these rows stay out of the MAX over 120000 that the
    // statement above reads.
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                           " AccountLevel, Remarks, Discontinue, ReadOnly, ThroughSystemOnly)"
                           " VALUES (?, ?, 'ASSESTS', 'Detail', 110000, 3, '', 0, 1, 1)"),
            {no, QStringLiteral("BARE CUSTOMER %1").arg(n)});
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " VALUES (1, ?, 0, 0, 0)"),
            {no});
    tx.commit();
    return msSince(t);
}

// The window: built, shown and loaded on the newest party of its first sector.
double openWindow(std::unique_ptr<frm_PartiesInfo> *window)
{
    // Creating and showing the window counts as built, activateFirstTime as loaded. The total is
    // taken before the parts are printed and before the window is handed over.
    QElapsedTimer t;
    t.start();
    auto w = std::make_unique<frm_PartiesInfo>();
    w->show();
    const double built = msSince(t);
    w->activateFirstTime();
    const double ms = msSince(t);
    if (qEnvironmentVariableIsSet("RB_BENCH_PARTS")) std::printf("window built %.2f loaded %.2f\n", built, ms - built);
    *window = std::move(w);
    // The caller now owns the window, so destroying it is not part of this time.
    return ms;
}

// The window's reads without its widgets: the engine's records of the customers.
double engineReads()
{
    QElapsedTimer t;
    t.start();
    MasterDataRecords records(PartyEditorVariants::customers());
    // The boxes are taken in order and each gets its first row as choice before the next is read,
    // because the rows of a later box may depend on it. A box without rows gets an empty choice.
    for (int box = 0; box < records.parentCount(); ++box) {
        const QList<LookupRow> rows = records.lookupRows(box);
        records.setChoice(box, rows.isEmpty() ? QVariant() : rows.first().key);
    }
    const double lists = msSince(t);
    // Comes after all the choices, which decide what is loaded and what the grid shows.
    records.load();
    const double nav = msSince(t);
    const int rows = int(records.gridRows().size());
    if (qEnvironmentVariableIsSet("RB_BENCH_PARTS"))
        std::printf("engine lists %.2f navigator %.2f grid %.2f (%d rows)\n", lists, nav - lists, msSince(t) - nav, rows);
    return msSince(t);
}

// New, a name, Save: the party, its account and its balance row.
double saveThroughWindow(frm_PartiesInfo *w, int n)
{
    QElapsedTimer t;
    t.start();
    // The first click starts a new record. The same button, clicked again below once the title is
    // filled in, saves it.
    w->cmd_New->click();
    w->box<QLineEdit>(QStringLiteral("txt_Title"))->setText(QStringLiteral("WINDOW CUSTOMER %1").arg(n));
    w->cmd_New->click();
    // Taken before the mode is checked, so the check and its message cost nothing in the figure.
    const double ms = msSince(t);
    // A saved record leaves the editor in Browse; another mode means the entry is still open.
    if (w->editorMode() != EditorMode::Browse) std::printf("window save refused\n");
    return ms;
}

// Takes a copy, as it sorts. For 25 values it returns the thirteenth, for 10 the sixth, the upper
// of the two middle ones. The list must not be empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    // Must happen before the QApplication is constructed, which picks its platform then. A
    // platform already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto db = TestBooks::fresh();
    fill(*db);
    // Set by hand, as no settings are loaded in this run; it names the session row written by
    // fill.
    AppConfig::mutableValues().CurrentSessionID = 1;

    int gridRows = 0;
    QList<double> open, bareOpens, save, bareSaves;
    // The results of this first pair are not kept; it fills the caches before the measured rounds.
    openEditor(&gridRows);   // warm the caches alike
    bareOpen(*db);
    // The four measurements take turns, so the growth of the books weighs on both sides. A round
    // adds one customer by each way of saving to the sector being opened, and gridRows keeps the
    // count of the last opening.
    for (int i = 0; i < 25; ++i) {
        open << openEditor(&gridRows);
        bareOpens << bareOpen(*db);
        save << saveParty(i);
        bareSaves << bareSave(*db, i);
    }
    QList<double> engine;
    for (int i = 0; i < 10; ++i) engine << engineReads();
    std::printf("%s: the editor engine's reads %.3f ms\n", qPrintable(TestDb::backend()), median(engine));
    QList<double> windowOpens, windowSaves;
    for (int i = 0; i < 10; ++i) {
        // A new window for each round. It is destroyed at the end of the round, after both times
        // have been taken.
        std::unique_ptr<frm_PartiesInfo> w;
        windowOpens << openWindow(&w);
        windowSaves << saveThroughWindow(w.get(), i);
    }
    // Medians rather than means, so that a single slow round does not shift the result.
    const double o = median(open), bo = median(bareOpens), s = median(save), bs = median(bareSaves);
    const double wo = median(windowOpens), ws = median(windowSaves);
    std::printf("%s, %d parties, %d in the grid: open %.3f ms, bare %.3f ms, ratio %.2f\n",
                qPrintable(TestDb::backend()), kParties, gridRows, o, bo, o / bo);
    std::printf("%s: save a new customer %.3f ms, bare inserts %.3f ms, ratio %.2f (medians of 25)\n",
                qPrintable(TestDb::backend()), s, bs, s / bs);
    // The window has no bare counterpart of its own: its 10 rounds are set against the bare
    // medians of the 25 rounds before.
    std::printf("%s: the window opens in %.3f ms (ratio %.2f to the bare reads) and saves in %.3f ms (ratio %.2f)"
                " (medians of 10)\n",
                qPrintable(TestDb::backend()), wo, wo / bo, ws, ws / bs);
    return 0;
}
