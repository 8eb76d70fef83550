// The party tools: bill-tracking openings, bills paid marking, shifting a
// party to another area and sector, and the sector-wide contact update.

#include "PartyBooks.h"

#include "parties/BillsPaid.h"
#include "parties/PartyContacts.h"
#include "parties/PartyOpeningBalances.h"
#include "parties/PartyShifting.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QTest>

using namespace PartyBooks;

// Each test builds its own places, parties, bills and postings with the PartyBooks helpers and
// then calls PartyOpeningBalances, BillsPaid, PartyShifting or PartyContacts directly, with no
// window in between. Writing calls are checked by reading the tables back through db(), so the
// stored value decides and not the rows held in memory. The functions ending in _data supply the
// table for the test of the same name.
class tst_PartyTools : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each row of a data-driven
    // one, so no test may count on rows another has left. The counts below hold only because every
    // run starts from the same books.
    void init() { reset(); }

    void seedingRunsOnceFromTheSessionsOpenings();
    void openingRowsOfASectorAndTheirUpdate();
    void cellsAndTotals_data();
    void cellsAndTotals();
    void thePrintListsNonZeroOpenings();

    void billsOfTheSessionWithTheChosenFlag();
    void shownNumbers_data();
    void shownNumbers();
    void updateWritesOnlyWhatTheStatusSays();
    void zeroBalancePartiesAtTheEndOfTheWorkingDate();
    void zeroBalanceMarkingChangesOnlyTheListedBills();

    void shiftingChecksAndWrites();
    void shiftingConfirmation();

    void contactsOfASectorAreWrittenTrimmed();
    void theContactGridRenamesAPartyAsItsEditorDoes();
    void contactsTooLongAreRefused();
    void negativeNumbersBecomeZero_data();
    void negativeNumbersBecomeZero();
    void thePartyListPrintout();
};

// ---- openings ---------------------------------------------------------------

void tst_PartyTools::seedingRunsOnceFromTheSessionsOpenings()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    const qint64 a = addParty(1, place, "AHMED TRADERS");
    // The amount is set before the seeding because the seed takes its figures from
    // SessionBalances: the 1500 written here must turn up in SessionBalancesPaid.
    db().exec("UPDATE SessionBalances SET OpeningBal = 1500 WHERE AccountNo = ? AND SessionID = 1", {accountOf(a)});
    // Before the seeding a new party gets no row of its own.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid"), qint64(0));

    QVERIFY(PartyOpeningBalances::seedIfEmpty());
    // The cash party and the customer.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid"), qint64(2));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal FROM SessionBalancesPaid WHERE AccountNo = ?",
                                            {accountOf(a)})),
             Money::fromWhole(1500));
    // A table that already has rows makes seedIfEmpty() return false. Calling the procedure
    // directly for session 1 must add nothing either: the count stays at 2, so neither way doubles
    // a row.
    QVERIFY(!PartyOpeningBalances::seedIfEmpty());
    sp_InsertIntoSessionBalancesPaid(1);
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid"), qint64(2));

    // After the seeding every new party comes with its row.
    const qint64 b = addParty(2, place, "KARIM STEEL");
    // KARIM STEEL was added while the table already had rows, and no seeding runs in between, so
    // addParty() alone must have led to exactly one row for its account.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid WHERE AccountNo = ?", {accountOf(b)}), qint64(1));
}

void tst_PartyTools::openingRowsOfASectorAndTheirUpdate()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 other = addSector(north.areaID, "STATION");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 b = addParty(2, north, "BILAL STEEL");
    // STATION lies in the same area as MALL ROAD, so this party would slip into the lists below if
    // rows were chosen by area instead of by sector.
    addParty(1, {north.areaID, other}, "CHAUDHRY STORE");
    // The parties above were added while the table was empty and so have no rows yet; without this
    // call there would be nothing to list or update.
    PartyOpeningBalances::seedIfEmpty();
    // A row whose account has no party is never shown.
    db().exec("INSERT INTO SessionBalancesPaid (AccountNo, OpeningBal1st, OpeningBal) VALUES (999999, 5, 5)");

    QList<PartyOpeningRow> rows = PartyOpeningBalances::rows(north.sectorID, false);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].partyTitle, QString("BILAL STEEL"));
    // The second argument switches the order. With false the rows came by title, BILAL before
    // ZAFAR; with true ZAFAR leads, though its title is the later one.
    rows = PartyOpeningBalances::rows(north.sectorID, true);
    QCOMPARE(rows[0].accountNo, accountOf(z));
    // A null sector lifts the limit: ZAFAR, BILAL, CHAUDHRY and the cash party make 4, while
    // account 999999 stays out for want of a party.
    QCOMPARE(PartyOpeningBalances::rows(QVariant(), false).size(), 4);   // the cash party too

    // rows still has the order of the second call, so rows[0] is ZAFAR and rows[1] is BILAL.
    // Amounts are stored to three decimals with halves going to the even digit: 12.3455 becomes
    // 12.346, and 7.0005 becomes 7.
    rows[0].opening = Money::parse("12.3455");
    rows[1].opening = Money::parse("-40");
    rows[1].openingFirst = Money::parse("7.0005");
    PartyOpeningBalances::update(rows);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal FROM SessionBalancesPaid WHERE AccountNo = ?",
                                            {accountOf(z)})),
             Money::parse("12.346"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal FROM SessionBalancesPaid WHERE AccountNo = ?",
                                            {accountOf(b)})),
             Money::parse("-40"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT OpeningBal1st FROM SessionBalancesPaid WHERE AccountNo = ?",
                                            {accountOf(b)})),
             Money::parse("7"));

    const BoundStatement list = PartyOpeningBalances::listQuery(north.sectorID);
    // The statement is wrapped as a subquery so that only its number of rows is checked, whatever
    // its columns are. The alias l is needed by engines that insist on a name for a derived table.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM (" + list.sql + ") l", list.params).toLongLong(), qint64(2));
}

void tst_PartyTools::cellsAndTotals_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("total");
    // The empty cell and the word each count as 0 instead of stopping the sum, which leaves the 5.
    QTest::newRow("empty and words read 0") << QStringList{"", "abc", "5"} << "5";
    // Reading stops at the first character that does not belong to the number, so 12.5kg gives
    // 12.5, and 12.5 - 40 is -27.5.
    QTest::newRow("leading digits") << QStringList{"12.5kg", "-40"} << "-27.5";
    // The sum is rounded before the next cell is added. 0.0005 is a half and goes to the even 0,
    // twice over, so the total is 0; rounding once at the end would have given 0.001.
    QTest::newRow("rounded at every step") << QStringList{"0.0005", "0.0005"} << "0";
    // 0.0015 lies halfway between 0.001 and 0.002 and goes to the even 2. Rounding halves up would
    // pass here too, but would fail the row above, so the two rows are needed together.
    QTest::newRow("halves to even") << QStringList{"0.0015"} << "0.002";
}

void tst_PartyTools::cellsAndTotals()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, total);
    Money sum;
    // The sum starts from a default Money, which counts as zero, and passes through addRounded()
    // once per cell, so what one step rounds away is lost to the next.
    for (const QString &c : cells) sum = PartyOpeningBalances::addRounded(sum, PartyOpeningBalances::cellAmount(c));
    QCOMPARE(PartyOpeningBalances::plainNumber(sum), total);
}

void tst_PartyTools::thePrintListsNonZeroOpenings()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    addParty(1, north, "BILAL STORE");
    PartyOpeningBalances::seedIfEmpty();
    // Only ZAFAR is given an amount. BILAL has a row from the seeding as well, but its opening was
    // never set, so it must not reach the print.
    db().exec("UPDATE SessionBalancesPaid SET OpeningBal = 300 WHERE AccountNo = ?", {accountOf(z)});
    const BoundStatement print = PartyOpeningBalances::printQuery(north.sectorID, false);
    // The result is read by position, 1 for the title and 2 for the opening, so reordering the
    // columns of printQuery() breaks these checks.
    QSqlQuery q = db().exec(print.sql, print.params);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("ZAFAR STORE"));
    QCOMPARE(Money::fromVariant(q.value(2)), Money::fromWhole(300));
    QCOMPARE(q.value(3).toInt(), 0);
    QVERIFY(!q.next());
}

// ---- bills paid ---------------------------------------------------------------

void tst_PartyTools::billsOfTheSessionWithTheChosenFlag()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 b = addParty(2, north, "BILAL STEEL");
    // After the party come the type, the number, the paid flag and, for the last bill, the
    // session. Number 40 is added before 9 so that the order expected below cannot come from the
    // order of insertion.
    addBill(z, "SALES", 40, 0);
    addBill(z, "SALES", 9, 0);
    addBill(b, "PURCHASE", 12, 0);
    addBill(z, "SALES", 41, 1);
    addBill(z, "SALES", 42, 0, 2);   // another session

    BillFilter f;
    f.sectorID = north.sectorID;
    QList<BillRow> rows = BillsPaid::bills(f);
    // SV-41 drops out for its paid flag and SV-42 for its session. BILAL's bill comes first, and
    // SV-9 stands before SV-40, which shows that numbers are sorted as numbers; as text, 40 would
    // come before 9.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].number, QString("PV-12"));
    QCOMPARE(rows[1].number, QString("SV-9"));
    QCOMPARE(rows[2].number, QString("SV-40"));
    // No amount is passed to addBill(), so the 90 comes from the figures that helper stores;
    // changing them there changes the value expected here.
    QCOMPARE(rows[2].netBill, Money::fromWhole(90));
    QCOMPARE(rows[2].status, QString("Un Paid"));

    // changeStatus does not alter which bills are picked. The same unpaid bills come back with
    // their status text already turned to Paid, ready to be written by update().
    f.changeStatus = true;
    QCOMPARE(BillsPaid::bills(f)[0].status, QString("Paid"));
    f.partyID = b;
    QCOMPARE(BillsPaid::bills(f).size(), 1);
    // A fresh filter drops the sector, the party and changeStatus together, so the status read
    // below is the stored one and SV-41 is found without naming its sector.
    f = BillFilter{};
    f.paidOnly = true;
    rows = BillsPaid::bills(f);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].status, QString("Paid"));
}

void tst_PartyTools::shownNumbers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("purchase") << "PURCHASE" << "PV-7";
    QTest::newRow("purchase return") << "PRETURN" << "PR-7";
    QTest::newRow("sale") << "SALES" << "SV-7";
    QTest::newRow("sales return") << "SRETURN" << "SR-7";
    // Stock issues share the SR prefix with sales returns, so the shown number alone does not tell
    // the two apart; code that needs the kind of bill must go by its type.
    QTest::newRow("stock issue") << "ISSUE" << "SR-7";
}

void tst_PartyTools::shownNumbers()
{
    QFETCH(QString, type);
    QFETCH(QString, shown);
    QCOMPARE(BillsPaid::shownNumber(type, 7), shown);
}

void tst_PartyTools::updateWritesOnlyWhatTheStatusSays()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 unpaid1 = addBill(z, "SALES", 1, 0);
    const qint64 unpaid2 = addBill(z, "SALES", 2, 0);
    const qint64 paid = addBill(z, "SALES", 3, 1);
    BillFilter f;
    f.sectorID = north.sectorID;
    // Only the unpaid bills are listed, by number, so rows[0] is SV-1 and rows[1] is SV-2; the
    // paid SV-3 is not among them.
    QList<BillRow> rows = BillsPaid::bills(f);
    rows[0].status = BillsPaid::toggled(rows[0].status);   // SV-1 to "Paid"
    // The second argument is the state of the paid-only box. With it off, the row turned to Paid
    // sets its bill to 1, and the row still reading Un Paid leaves its bill at 0.
    BillsPaid::update(rows, false);
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {unpaid1}), qint64(1));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {unpaid2}), qint64(0));

    // The box as it stands at the update decides: rows still reading
    // "Un Paid" are written unpaid.
    f.paidOnly = true;
    // SV-1 was marked above and SV-3 was paid from the start, so the paid list now has two rows,
    // and rows[1] is SV-3.
    rows = BillsPaid::bills(f);
    QCOMPARE(rows.size(), 2);
    rows[1].status = BillsPaid::UnpaidText;
    // With the box on, the work runs the other way: the row set back to Un Paid clears its bill,
    // while SV-1, still reading Paid, keeps its 1.
    BillsPaid::update(rows, true);
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {paid}), qint64(0));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {unpaid1}), qint64(1));
}

void tst_PartyTools::zeroBalancePartiesAtTheEndOfTheWorkingDate()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 settled = addParty(1, north, "SETTLED");
    const qint64 owing = addParty(1, north, "OWING");
    const qint64 later = addParty(1, north, "PAYS LATER");
    const qint64 opening = addParty(1, north, "OPENING ONLY");
    const QDate day = workingDate();
    post(accountOf(settled), Money::fromWhole(100), "Dr", day.addDays(-3));
    // The debit of three days before and this credit cancel out only if the working date itself is
    // counted. A comparison that stopped short of that day would leave 100 open and drop the party
    // from the list.
    post(accountOf(settled), Money::fromWhole(100), "Cr", day);
    post(accountOf(owing), Money::fromWhole(100), "Dr", day);
    // Settled only after the working date: not zero at its end.
    post(accountOf(later), Money::fromWhole(60), "Dr", day);
    post(accountOf(later), Money::fromWhole(60), "Cr", day.addDays(1));
    // This party has no postings at all, yet the opening of 5 keeps it off the list: a balance is
    // the opening together with the movements, not the movements alone.
    db().exec("UPDATE SessionBalances SET OpeningBal = 5 WHERE AccountNo = ?", {accountOf(opening)});

    const QList<qint64> ids = BillsPaid::BuildZeroBalancePartyList(north.sectorID);
    // The whole list is compared, so this also proves that OWING, PAYS LATER and OPENING ONLY are
    // absent.
    QCOMPARE(ids, QList<qint64>{settled});
    // Without a sector the cash party (no movement) is zero as well.
    QVERIFY(BillsPaid::BuildZeroBalancePartyList(QVariant()).contains(1));
}

void tst_PartyTools::zeroBalanceMarkingChangesOnlyTheListedBills()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 owing = addParty(1, north, "OWING");
    // The open debit of 100 keeps OWING off the zero-balance list, although it has an unpaid bill
    // of its own.
    post(accountOf(owing), Money::fromWhole(100), "Dr", workingDate());
    const qint64 listed1 = addBill(z, "SALES", 1, 0);
    const qint64 listed2 = addBill(z, "PURCHASE", 2, 0);
    // This bill belongs to the listed party but to session 2. It must not be counted in that
    // party's row, nor be marked when the row is.
    const qint64 otherSession = addBill(z, "SALES", 3, 0, 2);
    addBill(owing, "SALES", 4, 0);

    BillFilter f;
    f.sectorID = north.sectorID;
    QList<ZeroBalancePartyRow> rows = BillsPaid::zeroBalanceParties(f);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].partyID, z);
    // The row carries its bills with it, here SV-1 and PV-2, and the marking is limited to them,
    // so the sales and purchase bills of one party are paid together.
    QCOMPARE(rows[0].bills.size(), 2);
    QCOMPARE(rows[0].sectorTitle, QString("MALL ROAD"));
    // Chosen by name, a party is listed whatever its balance.
    f.partyID = owing;
    QCOMPARE(BillsPaid::zeroBalanceParties(f).size(), 1);

    // rows is still the list taken before f.partyID was set; the later result was only counted.
    // The update therefore goes to ZAFAR's two bills and not to OWING's.
    rows[0].status = BillsPaid::PaidText;
    BillsPaid::update(rows, false);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID IN (?, ?) AND Paid = 1", {listed1, listed2}),
             qint64(2));
    QCOMPARE(count("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?", {otherSession}), qint64(0));
}

// ---- shifting ---------------------------------------------------------------------

void tst_PartyTools::shiftingChecksAndWrites()
{
    // An empty text means that nothing stands in the way of shifting, so reset() has to leave
    // books that meet the precondition.
    QCOMPARE(PartyShifting::missingPrecondition(), QString());
    const Place north = addPlace("NORTH", "MALL ROAD");
    const Place south = addPlace("SOUTH", "CANAL ROAD");
    db().exec("UPDATE gen_SectorInfo SET Discontinue = 1 WHERE SectorID = ?", {south.sectorID});
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    // Discontinued sectors are offered; the sector list follows the area.
    QCOMPARE(PartyShifting::sectors(south.areaID).size(), 1);
    // MALL ROAD and CANAL ROAD are there and at least one sector the books start with, so a null
    // area must give 3 or more.
    QVERIFY(PartyShifting::sectors(QVariant()).size() >= 3);

    // Area and sector are both read back because they have to change together; a party moved in
    // one column only would sit in a sector outside its area.
    QVERIFY(PartyShifting::ShiftPartyAreaSector(z, south.areaID, south.sectorID));
    QSqlQuery q = db().exec("SELECT AreaID, SectorID FROM gen_PartiesInfo WHERE PartyID = ?", {z});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), south.areaID);
    QCOMPARE(q.value(1).toLongLong(), south.sectorID);
    // Shifting into the place it already has is written all the same.
    QVERIFY(PartyShifting::ShiftPartyAreaSector(z, south.areaID, south.sectorID));
    // A party deleted meanwhile is not reported as shifted.
    QVERIFY(!PartyShifting::ShiftPartyAreaSector(987654, south.areaID, south.sectorID));
}

void tst_PartyTools::shiftingConfirmation()
{
    // The code is shown without its leading zero, 0120002 as 120002, and the title without its
    // outer blanks. The rest is compared to the letter, with its runs of blanks and its line
    // breaks.
    QCOMPARE(PartyShifting::confirmation("0120002", " ZAFAR STORE "),
             QString(" All The Party Transactions In Given Criteria.....\n \n Of  Party   [ 120002  -  ZAFAR STORE ]   "
                     "\n  \n Have Been Successfully Shifted..."));
}

// ---- contacts ---------------------------------------------------------------------

void tst_PartyTools::contactsOfASectorAreWrittenTrimmed()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 z = addParty(1, north, "ZAFAR STORE");
    const qint64 b = addParty(2, north, "BILAL STEEL");
    // The address is written with escapes, so it does not depend on the encoding of the source. It
    // is never edited below, yet its outer blanks must go when the row is saved.
    db().exec("UPDATE gen_PartiesInfo SET Discontinue = 1, Address = ' \u0628\u0644\u0627\u0644 ' WHERE PartyID = ?", {b});
    QList<PartyContactRow> rows = PartyContacts::rows(north.sectorID);
    QCOMPARE(rows.size(), 2);   // both types, discontinued too, by title
    QCOMPARE(rows[0].partyID, b);
    // rows is sorted by title, so rows[0] is BILAL and rows[1] is ZAFAR; the blanks typed around
    // both values must not reach the table.
    rows[0].contactPerson = "  Bilal Ahmed ";
    rows[1].partyTitle = " ZAFAR GENERAL STORE ";
    rows[1].email = "";
    // Meanwhile ZAFAR moved to another sector: its row is left alone.
    const qint64 station = addSector(north.areaID, "STATION");
    // save() hands back a refusal or nothing, so the negated result means that the rows were
    // accepted.
    QVERIFY(!PartyContacts::save(rows, north.sectorID));
    // The contact person is stored in the Country column, which is why the name typed above is
    // looked for there.
    QSqlQuery q = db().exec("SELECT Country, Address, MobilePhone FROM gen_PartiesInfo WHERE PartyID = ?", {b});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Bilal Ahmed"));
    QCOMPARE(q.value(1).toString(), QString("\u0628\u0644\u0627\u0644"));
    QCOMPARE(q.value(2).toString(), QString(""));   // was Null
    QCOMPARE(db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?", {z}).toString(),
             QString("ZAFAR GENERAL STORE"));
    // The account takes the new title, as the party editor's update gives it.
    QCOMPARE(db().scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?", {accountOf(z)}).toString(),
             QString("ZAFAR GENERAL STORE"));

    // ZAFAR changes sector after its row was read. The save is given the old sector and returns no
    // refusal, but it skips the row, so CHANGED never reaches the table.
    db().exec("UPDATE gen_PartiesInfo SET SectorID = ? WHERE PartyID = ?", {station, z});
    rows[1].partyTitle = "CHANGED";
    QVERIFY(!PartyContacts::save(rows, north.sectorID));
    QCOMPARE(db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?", {z}).toString(),
             QString("ZAFAR GENERAL STORE"));
}

void tst_PartyTools::theContactGridRenamesAPartyAsItsEditorDoes()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const Place south = addPlace("SOUTH", "FEROZEPUR ROAD");
    const qint64 a = addParty(1, north, "ANWAR TRADERS");
    const qint64 b = addParty(2, north, "BASHIR & CO");
    addParty(1, south, "CHAUDHRY STORE");
    const auto titleOf = [](qint64 party) {
        return db().scalar("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?", {party}).toString();
    };
    const auto accountTitleOf = [](qint64 party) {
        return db().scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?", {accountOf(party)}).toString();
    };
    // row names the party and not the place in the grid: 0 for ANWAR, 1 for BASHIR, and -1 where
    // nothing is refused.
    struct Case
    {
        const char *name;
        QString anwar, bashir;   // the titles typed on the two rows
        QString refusal;         // empty: saved
        int row;                 // the row refused
    };
    // The cases run one after another on the same books. The refused ones write nothing, so each
    // starts from the first titles, and the swap comes last because it changes them. It passes
    // because names are compared as they will stand after the save; checked one by one against the
    // stored titles, both would be refused.
    const Case cases[] = {
        {"another party's name, letter case aside", "bashir & co", "BASHIR & CO", "Party Name Already Exists ", 0},
        {"a party's name in another sector", "ANWAR TRADERS", "Chaudhry Store", "Party Name Already Exists ", 1},
        {"two rows given one name", "ANWAR & SONS", "ANWAR & SONS", "Party Name Already Exists ", 0},
        {"an empty name", "  ", "BASHIR & CO", " Please Enter The Party Name ", 0},
        {"two names swapped", "BASHIR & CO", "ANWAR TRADERS", "", -1},
    };
    for (const Case &c : cases) {
        QList<PartyContactRow> rows = PartyContacts::rows(north.sectorID);
        const QString anwarWas = titleOf(a), bashirWas = titleOf(b);
        // The place of a party in the list depends on the titles, so it is looked up by ID; with
        // two rows, 1 - ra is always the other one.
        const int ra = rows[0].partyID == a ? 0 : 1;
        rows[ra].partyTitle = c.anwar;
        rows[1 - ra].partyTitle = c.bashir;
        // A mobile number is typed on BASHIR's row in each case, also where ANWAR's row is the one
        // refused. A save that wrote row by row before checking them all would leave it in the
        // table.
        rows[1 - ra].mobile = "0300-1234567";
        const std::optional<PartyContacts::Refusal> refused = PartyContacts::save(rows, north.sectorID);
        // Saved or refused, save() must have closed its transaction, or the next case would run
        // inside it.
        QVERIFY(!db().inTransaction());
        if (c.refusal.isEmpty()) {
            QVERIFY2(!refused, c.name);
            QCOMPARE(titleOf(a), c.anwar);
            QCOMPARE(accountTitleOf(a), c.anwar);
            QCOMPARE(accountTitleOf(b), c.bashir);
            continue;
        }
        QVERIFY2(refused, c.name);
        QCOMPARE(refused->what.text, c.refusal);
        // Turns the party of the case into its place in the list: with ra at 1, a refusal of ANWAR
        // is expected at row 1 and one of BASHIR at row 0.
        QCOMPARE(refused->row, c.row == 0 ? ra : 1 - ra);
        // Nothing of the rows is written, the other row's contact neither.
        QCOMPARE(titleOf(a), anwarWas);
        QCOMPARE(titleOf(b), bashirWas);
        QCOMPARE(accountTitleOf(a), anwarWas);
        // COALESCE makes a Null number and an empty one read alike, and a null QString compares
        // equal to an empty one.
        QCOMPARE(db().scalar("SELECT COALESCE(MobilePhone, '') FROM gen_PartiesInfo WHERE PartyID = ?", {b}).toString(),
                 QString());
    }
    // Books that already repeat a name keep it while the grid leaves it as it stands.
    db().exec("UPDATE gen_PartiesInfo SET PartyTitle = 'ANWAR TRADERS' WHERE PartyID IN (?, ?)", {a, b});
    QList<PartyContactRow> rows = PartyContacts::rows(north.sectorID);
    // Only the e-mail is changed. If unchanged titles were checked as well, the repeated ANWAR
    // TRADERS would block every later save of this sector.
    rows[0].email = "anwar@example.com";
    QVERIFY(!PartyContacts::save(rows, north.sectorID));
}

void tst_PartyTools::contactsTooLongAreRefused()
{
    PartyContactRow r;
    r.partyCode = "120002";
    // 21 characters is one more than the column takes and 20 just fits, so the limit is tried from
    // both sides.
    r.mobile = QString(21, QLatin1Char('3'));
    const auto refusal = PartyContacts::tooLong({r});
    QVERIFY(refusal);
    QVERIFY(refusal->contains("Mobile Phone"));
    r.mobile = QString(20, QLatin1Char('3'));
    QVERIFY(!PartyContacts::tooLong({r}));
    QCOMPARE(PartyContacts::maxLength(6), 30);
}

void tst_PartyTools::negativeNumbersBecomeZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("minus and a digit") << "-5" << "0";
    // Blanks before and after the minus are passed over, so the text counts as a negative number,
    // and the word behind it is lost with it.
    QTest::newRow("blank inside") << " - 3 Street" << "0";
    // A minus without a digit is not a number yet and stays, so that a text beginning with one can
    // still be typed.
    QTest::newRow("a lone minus") << "-" << "-";
    // Minus zero is not below zero, so the text is kept as typed and not tidied to 0.
    QTest::newRow("minus zero") << "-0" << "-0";
    QTest::newRow("a name") << "Bilal" << "Bilal";
    // The minus stands inside the text and not before its first digit, so phone numbers with a
    // dash come through whole.
    QTest::newRow("a phone number") << "0300-1234567" << "0300-1234567";
}

void tst_PartyTools::negativeNumbersBecomeZero()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(PartyContacts::guardedText(typed), kept);
}

void tst_PartyTools::thePartyListPrintout()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    addParty(2, north, "BILAL STEEL");
    db().exec("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, Discontinue) VALUES ('AGENTS', 0)");
    BoundStatement all = PartyContacts::printQuery(QVariant());
    // Cash party, supplier and the type without parties once.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM (" + all.sql + ") l", all.params).toLongLong(), qint64(3));
    // With a sector given, the cash party and the type without parties both drop out. One row is
    // left, read by position: 1 is the title of the type and 5 that of the party.
    BoundStatement one = PartyContacts::printQuery(north.sectorID);
    QSqlQuery q = db().exec(one.sql, one.params);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QString("SUPPLIERS"));
    QCOMPARE(q.value(5).toString(), QString("BILAL STEEL"));
    QVERIFY(!q.next());
}

// This main sets up a QCoreApplication without a GUI, which is enough because no widget is made
// here. The .moc file is included because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_PartyTools)
#include "tst_PartyTools.moc"
