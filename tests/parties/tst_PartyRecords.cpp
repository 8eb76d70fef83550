// Customers and suppliers with their ledger accounts, and the party types
// with their control accounts, on the books themselves.

#include "PartyBooks.h"

#include "parties/PartyLedgerAccount.h"
#include "parties/PartyOpeningBalances.h"
#include "parties/PartyRecords.h"
#include "parties/PartyTypeRecords.h"
#include "platform/db/DbConnection.h"
#include "TestDb.h"

#include <QSqlQuery>
#include <QTest>

using namespace PartyBooks;

// Checks the party and party type records by saving, renaming and deleting through PartyRecords
// and PartyTypeRecords, then reading the tables back with plain SQL. The expected numbers rest on
// what reset() leaves in the books: type 1 under control account 120000 with the cash party on
// 120001, and type 2 under 210000 with no account yet. Most tests build an entry with entry() or
// typeEntry(), which carry the proposed account number, and spoil or change one thing before the
// save.
class tst_PartyRecords : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() before every test function and again before each data row, so a row can
    // count on 120002 being the next customer number whatever ran before it.
    void init() { reset(); }

    // QTest pairs a test with its rows by the _data suffix, so the two names must change together.
    void aNewPartyGetsItsAccountUnderItsTypesControl_data();
    void aNewPartyGetsItsAccountUnderItsTypesControl();
    void aFailedSaveWritesNothing();
    void renamingFollowsOntoTheAccount();
    void requiredAndDuplicates_data();
    void requiredAndDuplicates();
    void businessTypeIsStoredAsTyped();
    void lineBreaksOnInsertAndUpdate();
    void theCashPartyIsGuardedInTheCustomersWindowOnly_data();
    void theCashPartyIsGuardedInTheCustomersWindowOnly();
    void deleteIsRefusedWhileTheAccountIsUsed_data();
    void deleteIsRefusedWhileTheAccountIsUsed();
    void deleteTakesAccountBalancesAndOpeningAlong();
    void aTakenNumberIsLinkedOnlyWhenAsked();
    void aSharedAccountOutlivesOneOfItsParties();
    void listAndGridFollowTheFilters();

    void aNewTypeGetsItsControlAccount();
    void typeChecks_data();
    void typeChecks();
    void renamingATypeRenamesItsControlAccount();
    void typeDeleteRefusals_data();
    void typeDeleteRefusals();
    void typeDeleteTakesItsControlAccount();
};

// ---- parties --------------------------------------------------------------

void tst_PartyRecords::aNewPartyGetsItsAccountUnderItsTypesControl_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("control");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("accountType");
    // The cash party already holds 120001.
    QTest::newRow("customer") << 1 << qint64(120000) << qint64(120002) << "ASSESTS";
    // The supplier control account has no detail account yet, so numbering starts at control + 1:
    // 210000 gives 210001. Customers go to 120002 because 120001 is taken.
    QTest::newRow("first supplier") << 2 << qint64(210000) << qint64(210001) << "LIABILITIES";
}

void tst_PartyRecords::aNewPartyGetsItsAccountUnderItsTypesControl()
{
    QFETCH(int, type);
    QFETCH(qint64, control);
    QFETCH(qint64, expected);
    QFETCH(QString, accountType);
    const Place place = addPlace("NORTH", "MALL ROAD");
    // The outer spaces here and in the Urdu title are there to be trimmed; both come back without
    // them below.
    PartyEntry e = entry(type, place, "  AHMED TRADERS ");
    e.urduTitle = QStringLiteral(" \u0627\u062d\u0645\u062f ");
    // entry() proposes the number before anything is saved, and InsertParty is expected to use
    // that same number.
    QCOMPARE(e.accountNo, expected);

    const PartyRecords::Result r = PartyRecords::InsertParty(e);
    QCOMPARE(int(r.status), int(PartyRecords::Status::Saved));
    QSqlQuery p = db().exec("SELECT PartyCode, PartyTitle, AccountNo, Address FROM gen_PartiesInfo WHERE PartyID = ?",
                            {r.partyID});
    QVERIFY(p.next());
    QCOMPARE(p.value(0).toString(), QString::number(expected));
    QCOMPARE(p.value(1).toString(), QString("AHMED TRADERS"));
    QCOMPARE(p.value(2).toLongLong(), expected);

    QSqlQuery a = db().exec("SELECT AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks,"
                            " ReadOnly, ThroughSystemOnly, Discontinue FROM Accounts WHERE AccountNo = ?",
                            {expected});
    QVERIFY(a.next());
    // The account row is built from the party: its title is the trimmed party title, and the Urdu
    // title goes into Remarks.
    QCOMPARE(a.value(0).toString(), QString("AHMED TRADERS"));
    QCOMPARE(a.value(1).toString(), accountType);
    QCOMPARE(a.value(2).toString(), QString("Detail"));
    QCOMPARE(a.value(3).toLongLong(), control);
    // Level 3 is a detail account: a heading such as 600000 is level 1, a control account level 2,
    // and party accounts sit below that.
    QCOMPARE(a.value(4).toInt(), 3);
    QCOMPARE(a.value(5).toString(), QString("\u0627\u062d\u0645\u062f"));
    // A party's account is made read only and open to the system only, which sets it apart from
    // one entered by hand.
    QCOMPARE(a.value(6).toInt(), 1);
    QCOMPARE(a.value(7).toInt(), 1);
    QCOMPARE(a.value(8).toInt(), 0);
    // The new account needs exactly one balance row in session 1, with the opening and both
    // movement totals at zero.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ? AND SessionID = 1 AND OpeningBal = 0"
                   " AND DrAmount = 0 AND CrAmount = 0", {expected}),
             qint64(1));
    // The next one counts on.
    QCOMPARE(PartyRecords::nextAccountNo(type), expected + 1);
}

// InsertParty writes a party, an account and a balance row as one unit. Hiding SessionBalances
// makes the balance write fail, and none of the other rows may remain.
void tst_PartyRecords::aFailedSaveWritesNothing()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    PartyEntry e = entry(1, place, "AHMED TRADERS");
    // A title longer than the column is refused by PostgreSQL; make both
    // databases refuse the balance row instead by taking away its table's column.
    db().exec("ALTER TABLE SessionBalances RENAME TO SessionBalancesAside");
    // The outcome is kept in a flag and checked later, because a failing QVERIFY returns from the
    // function at once and would leave the table under its other name.
    bool failed = false;
    try {
        PartyRecords::InsertParty(e);
    } catch (const DbError &) {
        failed = true;
    }
    // The table gets its name back before the first check, so even a failing check leaves the
    // books usable for the tests that follow.
    db().exec("ALTER TABLE SessionBalancesAside RENAME TO SessionBalances");
    QVERIFY(failed);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'AHMED TRADERS'"), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {e.accountNo}), qint64(0));
    // The transaction must be closed by the time the error reaches the caller, or later statements
    // would run inside it.
    QVERIFY(!db().inTransaction());
}

void tst_PartyRecords::renamingFollowsOntoTheAccount()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    const qint64 id = addParty(1, place, "AHMED TRADERS");
    PartyEntry e = entry(1, place, "AHMED & SONS");
    // entry() proposes a number for a new party, which would now be 120003. An edit has to carry
    // the party's own account number and code, so both are put back.
    e.accountNo = accountOf(id);
    e.code = QString::number(e.accountNo);
    e.urduTitle = QStringLiteral("\u0627\u062d\u0645\u062f");
    QCOMPARE(int(PartyRecords::UpdateParty(id, e).status), int(PartyRecords::Status::Saved));
    QSqlQuery a = db().exec("SELECT AccountTitle, Remarks, ParentAccount FROM Accounts WHERE AccountNo = ?", {e.accountNo});
    QVERIFY(a.next());
    QCOMPARE(a.value(0).toString(), QString("AHMED & SONS"));
    QCOMPARE(a.value(1).toString(), QString("\u0627\u062d\u0645\u062f"));
    QCOMPARE(a.value(2).toLongLong(), qint64(120000));
}

// Each row spoils one field of an otherwise complete entry and names the message and the control
// that should get the focus. Messages are compared exactly, with their leading and trailing
// spaces.
void tst_PartyRecords::requiredAndDuplicates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("onUpdate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no code") << "code" << "" << false << " Please Enter The Party Code " << "txt_Code";
    QTest::newRow("no account") << "account" << "" << false << " Please Enter The Party Account " << "dbc_PartyType";
    QTest::newRow("blank name") << "title" << "   " << false << " Please Enter The Party Name " << "txt_Title";
    QTest::newRow("no area") << "area" << "" << false << " Please Select a Valid Area  " << "dbc_Area";
    QTest::newRow("no sector") << "sector" << "" << false << " Please Select a Valid Sector " << "dbc_Sector";
    QTest::newRow("no type") << "type" << "" << false << " Please Select a Valid Party Type " << "dbc_PartyType";
    // Names are unique across party types and regardless of case: the customer "karim steel"
    // clashes with the supplier KARIM STEEL.
    QTest::newRow("a supplier's name") << "title" << "karim steel" << false << "Party Name Already Exists" << "txt_Title";
    // 210001 is the code of the supplier the test saves first, so codes too are unique across
    // types.
    QTest::newRow("a code in use") << "code" << "210001" << false << "Party Code Already Exists" << "txt_Code";
    // On an update the leading space is trimmed and case ignored before comparing. The expected
    // message ends in a space here, unlike the one for an insert.
    QTest::newRow("renamed to a supplier's") << "title" << " Karim Steel" << true << "Party Name Already Exists "
                                             << "txt_Title";
    // The cash party comes with the reset books, so its name is taken although this test never
    // saves it.
    QTest::newRow("the cash party's name") << "title" << "Net Cash Sale" << false << "Party Name Already Exists"
                                           << "txt_Title";
}

void tst_PartyRecords::requiredAndDuplicates()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, onUpdate);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const Place place = addPlace("NORTH", "MALL ROAD");
    addParty(2, place, "KARIM STEEL");
    const qint64 customer = addParty(1, place, "AHMED TRADERS");
    PartyEntry e = entry(1, place, onUpdate ? "AHMED TRADERS" : "NEW CUSTOMER");
    // The customer keeps its own number and code, so the title is the only thing left that can be
    // refused.
    if (onUpdate) {
        e.accountNo = accountOf(customer);
        e.code = QString::number(e.accountNo);
    }
    if (field == "code") e.code = value;
    // Zero stands for no account, while a null QVariant below stands for nothing selected in area,
    // sector or type.
    if (field == "account") e.accountNo = 0;
    if (field == "title") e.title = value;
    if (field == "area") e.areaID = QVariant();
    if (field == "sector") e.sectorID = QVariant();
    if (field == "type") e.partyTypeID = QVariant();
    const qint64 before = count("SELECT COUNT(*) FROM gen_PartiesInfo");
    const PartyRecords::Result r = onUpdate ? PartyRecords::UpdateParty(customer, e) : PartyRecords::InsertParty(e);
    QCOMPARE(int(r.status), int(PartyRecords::Status::Refused));
    // This check must come before the lines that look into the refusal, since QVERIFY leaves the
    // test when there is none.
    QVERIFY(r.refusal);
    QCOMPARE(r.refusal->text, message);
    QCOMPARE(r.refusal->focus, focus);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo"), before);
    // The row count alone would not notice a wrong rename, so this makes sure the customer still
    // has its old title after the refused update.
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'AHMED TRADERS'"), qint64(1));
}

void tst_PartyRecords::businessTypeIsStoredAsTyped()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    PartyEntry e = entry(1, place, "AHMED TRADERS");
    e.businessType = QStringLiteral("  WHOLESALE ");
    const qint64 id = PartyRecords::InsertParty(e).partyID;
    QCOMPARE(db().scalar("SELECT BusinessType FROM gen_PartiesInfo WHERE PartyID = ?", {id}).toString(),
             QString("WHOLESALE"));
    // The list holds just this one value, so the cash party adds no blank entry to the choices.
    QCOMPARE(PartyRecords::businessTypes(), QStringList{"WHOLESALE"});
}

// Insert and update treat line breaks differently. An insert turns each one into a single space,
// with \r\n counting as one break; an update drops them from title and city but still puts a space
// in the remarks.
void tst_PartyRecords::lineBreaksOnInsertAndUpdate()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    PartyEntry e = entry(1, place, "AHMED\r\nTRADERS");
    e.remarks = QStringLiteral("first\nsecond");
    e.city = QStringLiteral("LAHORE\nCANTT");
    const qint64 id = PartyRecords::InsertParty(e).partyID;
    QSqlQuery q = db().exec("SELECT PartyTitle, City, Remarks FROM gen_PartiesInfo WHERE PartyID = ?", {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("AHMED TRADERS"));
    QCOMPARE(q.value(1).toString(), QString("LAHORE CANTT"));
    QCOMPARE(q.value(2).toString(), QString("first second"));

    // The same entry is used again with the raw breaks still in city and remarks, so the update
    // has to deal with them itself: "LAHORE\nCANTT" was stored as "LAHORE CANTT" and now becomes
    // "LAHORECANTT".
    e.accountNo = accountOf(id);
    e.code = QString::number(e.accountNo);
    e.title = QStringLiteral("AHMED\nBROTHERS");
    QCOMPARE(int(PartyRecords::UpdateParty(id, e).status), int(PartyRecords::Status::Saved));
    q = db().exec("SELECT PartyTitle, City, Remarks FROM gen_PartiesInfo WHERE PartyID = ?", {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("AHMEDBROTHERS"));
    QCOMPARE(q.value(1).toString(), QString("LAHORECANTT"));
    QCOMPARE(q.value(2).toString(), QString("first second"));
}

// In the customers window a party is guarded if its ID is 1, whatever its title, or if it has the
// cash party's title in any case. For suppliers the same title means nothing.
void tst_PartyRecords::theCashPartyIsGuardedInTheCustomersWindowOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("party 1") << 1 << qint64(1) << "NET CASH SALE" << true;
    QTest::newRow("party 1 renamed") << 1 << qint64(1) << "WALK IN" << true;
    QTest::newRow("the title in small letters") << 1 << qint64(7) << "net cash sale" << true;
    QTest::newRow("another customer") << 1 << qint64(7) << "AHMED TRADERS" << false;
    QTest::newRow("a supplier so titled") << 2 << qint64(7) << "NET CASH SALE" << false;
}

void tst_PartyRecords::theCashPartyIsGuardedInTheCustomersWindowOnly()
{
    QFETCH(int, type);
    QFETCH(qint64, party);
    QFETCH(QString, title);
    QFETCH(bool, guarded);
    const PartyRecords records(type);
    // The guards are given the ID and title directly; the test saves no party of its own for them.
    const auto edit = records.editGuard(party, title);
    const auto del = records.deleteGuard(party, title);
    // An empty result means the action is allowed, so the texts are read only for the guarded
    // rows.
    QCOMPARE(bool(edit), guarded);
    QCOMPARE(bool(del), guarded);
    if (guarded) {
        QCOMPARE(edit->text, QString("Can Not Edit the NET CASH SALE PARTY."));
        QCOMPARE(edit->caption, QString("Edit Validation"));
        QCOMPARE(del->text, QString("Can Not Deltete the NET CASH SALE PARTY."));
        QCOMPARE(del->caption, QString("Delete Validation"));
    }
}

// The opening message quotes the account as number and title. 120002 is the first number after the
// cash party's, so the text depends on the reset books.
void tst_PartyRecords::deleteIsRefusedWhileTheAccountIsUsed_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("message");
    QTest::newRow("a voucher line") << "voucher" << "This Party Account is Used in Accounts Vouchers...";
    QTest::newRow("an opening in a closed session")
        << "opening"
        << "Information.....!  This Party Account (120002 - AHMED TRADERS)  Have Some Opening Balance. So! Please First "
           "Delete its Opening Balance from Accounts Opening Balances Form and Then Try Again Later..... ";
}

void tst_PartyRecords::deleteIsRefusedWhileTheAccountIsUsed()
{
    QFETCH(QString, use);
    QFETCH(QString, message);
    const Place place = addPlace("NORTH", "MALL ROAD");
    const qint64 id = addParty(1, place, "AHMED TRADERS");
    const qint64 account = accountOf(id);
    // Either use must block the delete on its own. The opening is put in session 7 and is
    // negative, so an opening blocks whichever session it stands in and whichever side it is on.
    if (use == "voucher") post(account, Money::fromWhole(50), "Dr", workingDate());
    else db().exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (7, ?, -25)", {account});
    // DeleteParty returns a refusal, or nothing when the party was deleted. After a refusal both
    // the party and its account must still be there.
    const auto refusal = PartyRecords::DeleteParty(id);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, message);
    QCOMPARE(refusal->caption, QString("Delete Confirmation"));
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = ?", {id}), qint64(1));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {account}), qint64(1));
}

void tst_PartyRecords::deleteTakesAccountBalancesAndOpeningAlong()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    addParty(1, place, "FIRST CUSTOMER");
    // Seeding needs a party to start from, hence FIRST CUSTOMER. A party added after it gets its
    // own row in SessionBalancesPaid, which the update below relies on.
    PartyOpeningBalances::seedIfEmpty();
    const qint64 id = addParty(1, place, "AHMED TRADERS");
    const qint64 account = accountOf(id);
    // A zero opening in another session does not block the delete, but the row has to go with the
    // account.
    db().exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (2, ?, 0)", {account});
    // Unlike an opening in SessionBalances, an amount in SessionBalancesPaid does not stop the
    // delete; it is removed along with the party.
    db().exec("UPDATE SessionBalancesPaid SET OpeningBal = 900 WHERE AccountNo = ?", {account});

    QVERIFY(!PartyRecords::DeleteParty(id));
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = ?", {id}), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {account}), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?", {account}), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid WHERE AccountNo = ?", {account}), qint64(0));

    // The freed number comes back for the next party, with an opening of its own.
    QCOMPARE(PartyRecords::nextAccountNo(1), account);
    const qint64 next = addParty(1, place, "KHAN & CO");
    QCOMPARE(accountOf(next), account);
    // The new party on the same number must start at zero and not inherit the 900 of the deleted
    // one.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalancesPaid WHERE AccountNo = ? AND OpeningBal = 0", {account}),
             qint64(1));
}

void tst_PartyRecords::aTakenNumberIsLinkedOnlyWhenAsked()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    // The entry takes its number while 120002 is still free; the row added next makes it taken by
    // the time of the save, as when two users work at once.
    PartyEntry e = entry(1, place, "AHMED TRADERS");
    // Someone typed the next number into the chart by hand.
    db().exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
              " VALUES (?, 'OLD DEBTOR', 'ASSESTS', 'Detail', 120000, 3)",
              {e.accountNo});
    // Both counts are taken after the row made by hand, so linking has to leave them exactly as
    // they are.
    const qint64 accounts = count("SELECT COUNT(*) FROM Accounts");
    const qint64 balances = count("SELECT COUNT(*) FROM SessionBalances");

    // Without the second argument a taken number is reported and nothing is written, so the caller
    // can ask the user and repeat the same entry with true.
    QCOMPARE(int(PartyRecords::InsertParty(e).status), int(PartyRecords::Status::AccountNumberTaken));
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'AHMED TRADERS'"), qint64(0));

    const PartyRecords::Result linked = PartyRecords::InsertParty(e, true);
    QCOMPARE(int(linked.status), int(PartyRecords::Status::Saved));
    QCOMPARE(accountOf(linked.partyID), e.accountNo);
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts"), accounts);
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances"), balances);

    // The older account is not this party's own: its title stays, and it
    // stays in the chart when the party goes.
    PartyEntry renamed = e;
    renamed.title = QStringLiteral("AHMED & SONS");
    QCOMPARE(int(PartyRecords::UpdateParty(linked.partyID, renamed).status), int(PartyRecords::Status::Saved));
    QCOMPARE(db().scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?", {e.accountNo}).toString(),
             QString("OLD DEBTOR"));
    QVERIFY(!PartyRecords::DeleteParty(linked.partyID));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {e.accountNo}), qint64(1));
}

void tst_PartyRecords::aSharedAccountOutlivesOneOfItsParties()
{
    const Place place = addPlace("NORTH", "MALL ROAD");
    const qint64 first = addParty(1, place, "AHMED TRADERS");
    const qint64 account = accountOf(first);
    PartyEntry second = entry(1, place, "AHMED BRANCH");
    second.accountNo = account;
    // Two parties may share an account but not a code, so the second one gets "120002B".
    second.code = QString::number(account) + "B";
    QCOMPARE(int(PartyRecords::InsertParty(second, true).status), int(PartyRecords::Status::Saved));

    // Shared: neither party's name becomes the account's, nor does deleting one take it.
    QVERIFY(!PartyRecords::DeleteParty(first));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {account}), qint64(1));
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?", {account}), qint64(1));
    // The last one takes it along.
    const qint64 secondID = db().scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyTitle = 'AHMED BRANCH'").toLongLong();
    QVERIFY(!PartyRecords::DeleteParty(secondID));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {account}), qint64(0));
}

// Every party here differs from the wanted ones in one respect: another sector, another type, or
// discontinued. A filter that is not applied therefore lets in a title that gives it away.
void tst_PartyRecords::listAndGridFollowTheFilters()
{
    const Place north = addPlace("NORTH", "MALL ROAD");
    const qint64 station = addSector(north.areaID, "STATION");
    addParty(1, north, "ZAFAR STORE");
    addParty(1, north, "BILAL STORE");
    addParty(1, {north.areaID, station}, "CHAUDHRY STORE");
    addParty(2, north, "SUPPLIER ONE");
    const qint64 gone = addParty(1, north, "ALI STORE");
    db().exec("UPDATE gen_PartiesInfo SET Discontinue = 1 WHERE PartyID = ?", {gone});

    // ZAFAR is saved before BILAL, so getting them back the other way round shows that the grid
    // sorts by title. Column 2 of the grid is the title.
    const BoundStatement grid = PartyRecords::gridQuery(1, north.areaID, north.sectorID);
    QSqlQuery q = db().exec(grid.sql, grid.params);
    QStringList titles;
    while (q.next()) titles << q.value(2).toString();
    QCOMPARE(titles, (QStringList{"BILAL STORE", "ZAFAR STORE"}));

    // A null sector means all sectors of the area: BILAL, ZAFAR and CHAUDHRY make 3, while the
    // discontinued ALI is left out.
    const BoundStatement list = PartyRecords::BuildListQuery(1, north.areaID, QVariant());
    // The statement is run as a derived table, so its text must remain valid inside brackets,
    // without a closing semicolon.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM (" + list.sql + ") l", list.params).toLongLong(), qint64(3));
    QCOMPARE(PartyRecords::sectors(north.areaID).size(), 2);
    // Each window offers just its own party type, and none once that type is discontinued.
    QCOMPARE(PartyRecords(2).partyTypes().size(), 1);
    db().exec("UPDATE gen_PartyTypesInfo SET Discontinue = 1 WHERE PartyTypeID = 2");
    QVERIFY(PartyRecords(2).partyTypes().isEmpty());
}

// ---- party types ------------------------------------------------------------

namespace {

// Fills in an entry for a new type under the given parent. The parent goes in twice, as typed
// number and as chosen item, because the checks look at each separately; the account number is the
// one proposed at the time of the call.
PartyTypeEntry typeEntry(const QString &title, qint64 parent)
{
    PartyTypeEntry e;
    e.title = title;
    e.parentAccountText = QString::number(parent);
    e.chosenParent = parent;
    e.accountNoText = QString::number(PartyTypeRecords::proposedAccountNo(parent));
    return e;
}

} // namespace

void tst_PartyRecords::aNewTypeGetsItsControlAccount()
{
    // ASSESTS holds 110000 and 120000: the next control account is 130000.
    PartyTypeEntry e = typeEntry("  EMPLOYEES' ADVANCES ", 100000);
    // Control accounts go up in steps of 10000 from the highest one under the parent: 120000 +
    // 10000 = 130000.
    QCOMPARE(e.accountNoText, QString("130000"));
    // Type remarks lose their line breaks even on insert, so "staff" and "loans" run together,
    // where a party insert would put a space.
    e.remarks = QStringLiteral("staff\r\nloans");
    const PartyTypeRecords::Result r = PartyTypeRecords::insert(e);
    QCOMPARE(int(r.status), int(PartyTypeRecords::Status::Saved));
    QSqlQuery t = db().exec("SELECT PartyTypeTitle, Remarks, AssociatedAccouunt, ParentAccount FROM gen_PartyTypesInfo"
                            " WHERE PartyTypeID = ?", {r.partyTypeID});
    QVERIFY(t.next());
    QCOMPARE(t.value(0).toString(), QString("EMPLOYEES' ADVANCES"));
    QCOMPARE(t.value(1).toString(), QString("staffloans"));
    QCOMPARE(t.value(2).toLongLong(), qint64(130000));
    QCOMPARE(t.value(3).toLongLong(), qint64(100000));
    QSqlQuery a = db().exec("SELECT AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks,"
                            " ReadOnly, ThroughSystemOnly FROM Accounts WHERE AccountNo = 130000");
    QVERIFY(a.next());
    QCOMPARE(a.value(0).toString(), QString("EMPLOYEES' ADVANCES"));
    QCOMPARE(a.value(1).toString(), QString("ASSESTS"));
    // A control account is General on level 2, whereas the party accounts below it are Detail on
    // level 3.
    QCOMPARE(a.value(2).toString(), QString("General"));
    QCOMPARE(a.value(3).toLongLong(), qint64(100000));
    QCOMPARE(a.value(4).toInt(), 2);
    // The account gets a fixed remark; the remarks typed for the type stay with the type.
    QCOMPARE(a.value(5).toString(), QString("Auto Generate Party Type Account"));
    QCOMPARE(a.value(6).toInt(), 1);
    QCOMPARE(a.value(7).toInt(), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 130000 AND SessionID = 1"), qint64(1));
}

void tst_PartyRecords::typeChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A missing parent number and a missing parent choice share one message and differ only in the
    // control that gets the focus.
    const QString parent = "Please Select a Proper Parent Account for This Party Type....";
    QTest::newRow("no parent number") << "parent" << parent << "txt_ParentAccountNo";
    QTest::newRow("no parent chosen") << "chosen" << parent << "dbc_AccountTitle";
    QTest::newRow("blank title") << "title" << " Please Enter The Party Type Title " << "txt_Name";
    QTest::newRow("a parent with no child yet")
        << "childless" << "Please Select a Proper Account No for This Party Type...." << "txt_ParentAccountNo";
    // Titles of discontinued types stay taken, and case is ignored: "agents" clashes with the
    // stored AGENTS.
    QTest::newRow("a discontinued type's title") << "duplicate" << "Party Type Title Already Exists" << "txt_Name";
}

void tst_PartyRecords::typeChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    db().exec("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, Discontinue, AssociatedAccouunt, ParentAccount)"
              " VALUES ('AGENTS', 1, 0, 0)");
    PartyTypeEntry e = typeEntry("BROKERS", 100000);
    if (field == "parent") e.parentAccountText.clear();
    if (field == "chosen") e.chosenParent = QVariant();
    if (field == "title") e.title = "  ";
    if (field == "childless") {
        db().exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                  " VALUES (600000, 'OTHERS', 'EXPENSES', 'General', 0, 1)");
        // The entry is built again for the new parent. With no child account to count on from, the
        // proposal is 0, and the insert must refuse that as no account number.
        e = typeEntry("BROKERS", 600000);
        QCOMPARE(e.accountNoText, QString("0"));
    }
    if (field == "duplicate") e.title = "agents";
    const qint64 types = count("SELECT COUNT(*) FROM gen_PartyTypesInfo");
    const PartyTypeRecords::Result r = PartyTypeRecords::insert(e);
    QCOMPARE(int(r.status), int(PartyTypeRecords::Status::Refused));
    QCOMPARE(r.refusal->text, message);
    QCOMPARE(r.refusal->focus, focus);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo"), types);
}

void tst_PartyRecords::renamingATypeRenamesItsControlAccount()
{
    // The entry is filled by hand because typeEntry() would propose 130000, and this type has to
    // keep its own control account 120000.
    PartyTypeEntry e;
    e.title = QStringLiteral("DEBTORS");
    e.parentAccountText = QStringLiteral("100000");
    e.chosenParent = 100000;
    e.accountNoText = QStringLiteral("120000");
    QCOMPARE(int(PartyTypeRecords::update(1, e).status), int(PartyTypeRecords::Status::Saved));
    QCOMPARE(db().scalar("SELECT AccountTitle FROM Accounts WHERE AccountNo = 120000").toString(), QString("DEBTORS"));
    QCOMPARE(db().scalar("SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeID = 1").toLongLong(),
             qint64(120000));
}

void tst_PartyRecords::typeDeleteRefusals_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("message");
    // A discontinued party still counts as using its type.
    QTest::newRow("a discontinued party") << "party" << "This Party Type is Used in Parties Information...";
    QTest::newRow("a child account") << "child" << "Sorry... This Account No Has Detail Accounts, So it Can't Be Deleted...";
    QTest::newRow("a voucher line on the control account") << "voucher" << "This Account No is Used in Accounts Vouchers...";
    QTest::newRow("an opening on the control account")
        << "opening"
        << "Information.....!  This Account No  (130000 - BROKERS)  Have Some Opening Balance. So! Please First "
           "Delete its Opening Balance from Accounts Opening Balances Form and Then Try Again Later..... ";
}

void tst_PartyRecords::typeDeleteRefusals()
{
    QFETCH(QString, use);
    QFETCH(QString, message);
    const qint64 type = PartyTypeRecords::insert(typeEntry("BROKERS", 100000)).partyTypeID;
    // The reset books hold types 1 and 2, so a higher ID shows that the insert made a new type,
    // with 130000 as its control account.
    QVERIFY(type > 2);
    if (use == "party") {
        const Place place = addPlace("NORTH", "MALL ROAD");
        PartyEntry e = entry(1, place, "BROKER ONE");
        // entry() was made for type 1, so type, number and code are moved to the new type; its
        // first party account is 130001.
        e.partyTypeID = type;
        e.accountNo = PartyRecords::nextAccountNo(type);
        e.code = QString::number(e.accountNo);
        const qint64 id = PartyRecords::InsertParty(e).partyID;
        db().exec("UPDATE gen_PartiesInfo SET Discontinue = 1 WHERE PartyID = ?", {id});
        // Its account is a child too; the parties are named first.
    }
    if (use == "child")
        db().exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                  " VALUES (130001, 'BROKER', 'ASSESTS', 'Detail', 130000, 3)");
    if (use == "voucher") post(130000, Money::fromWhole(5), "Cr", workingDate());
    // Inserting the type already made a zero balance row for 130000, so that row is changed rather
    // than a second one added.
    if (use == "opening") db().exec("UPDATE SessionBalances SET OpeningBal = 75 WHERE AccountNo = 130000");

    const auto refusal = PartyTypeRecords::remove(type);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, message);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE PartyTypeID = ?", {type}), qint64(1));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 130000"), qint64(1));
}

void tst_PartyRecords::typeDeleteTakesItsControlAccount()
{
    const qint64 type = PartyTypeRecords::insert(typeEntry("BROKERS", 100000)).partyTypeID;
    // A zero opening in a second session must not block the delete, and has to disappear with the
    // account at the end.
    db().exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (2, 130000, 0)");
    // A second type linked to the same control account keeps it alive.
    PartyTypeEntry linked = typeEntry("AGENTS", 100000);
    // typeEntry() proposes the next free number, 140000, so the taken one is set by hand.
    linked.accountNoText = QStringLiteral("130000");
    // As with parties, a taken number is only reported at first; passing true then links the type
    // to the existing account.
    QCOMPARE(int(PartyTypeRecords::insert(linked).status), int(PartyTypeRecords::Status::AccountNumberTaken));
    const qint64 second = PartyTypeRecords::insert(linked, true).partyTypeID;
    QVERIFY(second > type);

    QVERIFY(!PartyTypeRecords::remove(type));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 130000"), qint64(1));
    // With the last type using it gone, the control account goes too, together with its balance
    // rows in both sessions.
    QVERIFY(!PartyTypeRecords::remove(second));
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 130000"), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 130000"), qint64(0));
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE PartyTypeID IN (?, ?)", {type, second}), qint64(0));
}

// The tests need no window, so they run with a core application and no display. The moc file is
// included below because a class with Q_OBJECT is declared in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(tst_PartyRecords)
#include "tst_PartyRecords.moc"
