/*
 * Checks how the value of a settings control is turned into its stored form, and how a set of such
 * values is saved to gen_AppConfig. The save tests share one pattern: read the row, build a
 * baseline of what the window showed and the values it holds now, pass these to SaveSettings, then
 * query the table directly. The difference between values and baseline decides what is written,
 * while the earlier read lets a save notice that the row has changed since. init() gives every
 * test function and data row new books, so none relies on rows left by another.
 */
#include "TestBooks.h"
#include "utilities/SettingsStore.h"

#include <QTest>

using SettingsStore::Kind;
using Status = SettingsStore::Outcome::Status;

class tst_SettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test runs this after each test function and data row, also when a check has failed, so
    // the connection never outlives its test.
    void cleanup() { m_db.reset(); }
    void saveRules_data();
    void saveRules();
    void firstSaveInsertsLaterSavesUpdateEveryRow();
    void unchangedSettingIsNeverErased();
    void recordChangedElsewhereIsNotOverwrittenQuietly();
    void accountThatNamesNoAccountOrAGroupIsRefused();
    void emptiedCustomerReferenceKeepsItsStoredForm();

private:
    // Every column at the value an untouched window gives for it.
    QHash<QString, QVariant> blankValues() const;
    // Owned here and replaced by init(); a reference taken from it is good for one test only.
    std::unique_ptr<DbConnection> m_db;
};

void tst_SettingsStore::init()
{
    m_db = TestBooks::fresh();
}

// Built from the column list itself, so a newly added column is covered without touching the
// tests. An invalid QVariant stands for a control with nothing in it, and savedValue turns it into
// the blank form of that kind, such as -1 for a list position.
QHash<QString, QVariant> tst_SettingsStore::blankValues() const
{
    QHash<QString, QVariant> v;
    for (const SettingsStore::Column &c : SettingsStore::columns()) v.insert(c.column, SettingsStore::savedValue(c.kind, QVariant()));
    return v;
}

// The kind travels as an int, so the enum needs no metatype. In the last column QVariant() means
// NULL, which is distinct from QVariant(""), the empty text.
void tst_SettingsStore::saveRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("control");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("style text trimmed") << int(Kind::StyleText) << QVariant(" Style-2 ") << QVariant("Style-2");
    QTest::newRow("style text blank is empty text") << int(Kind::StyleText) << QVariant("   ") << QVariant("");
    QTest::newRow("list position") << int(Kind::ListPosition) << QVariant(2) << QVariant(2);
    QTest::newRow("no list entry is -1") << int(Kind::ListPosition) << QVariant() << QVariant(-1);
    QTest::newRow("margin reads its leading number") << int(Kind::Margin) << QVariant("12.5cm") << QVariant(12.5);
    QTest::newRow("empty margin is 0") << int(Kind::Margin) << QVariant("") << QVariant(0.0);
    QTest::newRow("free text blank is NULL") << int(Kind::FreeText) << QVariant("  ") << QVariant();
    QTest::newRow("free text keeps an apostrophe") << int(Kind::FreeText) << QVariant("Ali's 1 year") << QVariant("Ali's 1 year");
    QTest::newRow("option ticked") << int(Kind::Option) << QVariant(true) << QVariant(1);
    QTest::newRow("option cleared") << int(Kind::Option) << QVariant(false) << QVariant(0);
    QTest::newRow("key chosen") << int(Kind::Key) << QVariant(7) << QVariant(7);
    QTest::newRow("no key chosen is NULL") << int(Kind::Key) << QVariant() << QVariant();
    QTest::newRow("account number") << int(Kind::AccountNumber) << QVariant("110001") << QVariant(110001);
    QTest::newRow("account 0 is NULL") << int(Kind::AccountNumber) << QVariant("0") << QVariant();
    QTest::newRow("empty account is NULL") << int(Kind::AccountNumber) << QVariant("") << QVariant();
    // The fraction is not cut off, which would give 13. Rounding half up and half to even both
    // give 14, so this row does not tell them apart.
    QTest::newRow("account 13.5 is 14") << int(Kind::AccountNumber) << QVariant("13.5") << QVariant(14);
}

void tst_SettingsStore::saveRules()
{
    QFETCH(int, kind);
    QFETCH(QVariant, control);
    QFETCH(QVariant, stored);
    const QVariant got = SettingsStore::savedValue(Kind(kind), control);
    QVERIFY2(SettingsStore::sameValue(got, stored), qPrintable(got.toString()));
    // NULL is compared on its own, so a blank style text that came out as NULL instead of "" fails
    // here whatever sameValue makes of the two.
    QCOMPARE(got.isNull(), stored.isNull());
}

void tst_SettingsStore::firstSaveInsertsLaterSavesUpdateEveryRow()
{
    QHash<QString, QVariant> values = blankValues();
    values["DefaultSalesPrintStyle"] = "Style-3";
    const QHash<QString, QVariant> baseline = blankValues();
    SettingsStore::Stored asRead = SettingsStore::read(*m_db);
    QVERIFY(!asRead.exists);
    // Comparing the statuses as ints lets a failed check print both numbers.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, baseline).status), int(Status::Saved));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 1);

    // A second row, as old books may hold: both take the save.
    m_db->exec("INSERT INTO gen_AppConfig (DefaultSalesPrintStyle) VALUES ('Style-9')");
    // Read again, because the first result still says that no row exists. With two rows in the
    // table the values come from the first one, Style-3, not Style-9.
    asRead = SettingsStore::read(*m_db);
    QCOMPARE(asRead.values.value("DefaultSalesPrintStyle").toString(), QStringLiteral("Style-3"));
    // The copy is taken before AutoPrint is set, so that column is the only difference between the
    // two maps.
    QHash<QString, QVariant> before = values;
    values["AutoPrint"] = 1;
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, before).status), int(Status::Saved));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig WHERE AutoPrint = 1").toInt(), 2);
    // Only what was changed is written: the second row keeps its own print style.
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig WHERE DefaultSalesPrintStyle = 'Style-9'").toInt(), 1);
}

void tst_SettingsStore::unchangedSettingIsNeverErased()
{
    // The cash party 5 was discontinued since; the window shows no party and the user changes the bar code only.
    m_db->exec("INSERT INTO gen_AppConfig (CashPartyID, BarCode) VALUES (5, 'A1')");
    const SettingsStore::Stored asRead = SettingsStore::read(*m_db);
    // The baseline is what the window showed, not what the row holds: no cash party here, against
    // 5 in the table. Since values carries the same blank, the setting counts as unchanged and the
    // 5 must stay.
    QHash<QString, QVariant> baseline = blankValues();
    baseline["BarCode"] = "A1";
    QHash<QString, QVariant> values = baseline;
    values["BarCode"] = "B2";
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, baseline).status), int(Status::Saved));
    QCOMPARE(m_db->scalar("SELECT CashPartyID FROM gen_AppConfig").toInt(), 5);
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("B2"));
    // Ok with nothing changed writes nothing.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, SettingsStore::read(*m_db), values, values).status), int(Status::NothingToSave));
}

void tst_SettingsStore::recordChangedElsewhereIsNotOverwrittenQuietly()
{
    m_db->exec("INSERT INTO gen_AppConfig (BarCode, Warranty) VALUES ('A1', 'one year')");
    const SettingsStore::Stored asRead = SettingsStore::read(*m_db);
    // Another workstation saves meanwhile.
    m_db->exec("UPDATE gen_AppConfig SET Warranty = 'two years'");
    QHash<QString, QVariant> baseline = blankValues();
    baseline["BarCode"] = "A1";
    baseline["Warranty"] = "one year";
    QHash<QString, QVariant> values = baseline;
    values["BarCode"] = "B2";
    // The two edits touch different columns, BarCode here and Warranty there, yet the save still
    // stops and writes nothing until the user has agreed.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, baseline).status), int(Status::ChangedElsewhere));
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("A1"));
    // Told and answered yes: only this user's change is written over it.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, baseline, true).status), int(Status::Saved));
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("B2"));
    QCOMPARE(m_db->scalar("SELECT Warranty FROM gen_AppConfig").toString(), QStringLiteral("two years"));
}

void tst_SettingsStore::accountThatNamesNoAccountOrAGroupIsRefused()
{
    m_db->exec("INSERT INTO gen_AppConfig (BarCode) VALUES ('A1')");
    const SettingsStore::Stored asRead = SettingsStore::read(*m_db);
    QHash<QString, QVariant> baseline = blankValues();
    baseline["BarCode"] = "A1";
    QHash<QString, QVariant> values = baseline;
    values["BarCode"] = "B2";
    values["SalesAccount"] = 410099;   // no such account
    const SettingsStore::Outcome out = SettingsStore::SaveSettings(*m_db, asRead, values, baseline);
    QCOMPARE(int(out.status), int(Status::Refused));
    QVERIFY(out.message.contains("410099"));
    QVERIFY(out.message.contains("Sales A/c"));
    QCOMPARE(out.control, QStringLiteral("txt_SalesAccount"));
    // A refused save writes nothing at all, not even the valid bar code change that came with the
    // bad account.
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("A1"));
    // A group takes no voucher lines: refused where vouchers post.
    for (const char *column : {"SalesAccount", "Cash", "EquityAccount"}) {
        QHash<QString, QVariant> group = values;
        // Clears the unknown 410099 so that only the group can cause the refusal. This must come
        // before the next line: in the first round both name SalesAccount, and the other order
        // would wipe out the 110000.
        group["SalesAccount"] = QVariant();
        group[column] = 110000;   // "CASH AND BANK"
        const SettingsStore::Outcome refused = SettingsStore::SaveSettings(*m_db, asRead, group, baseline);
        QCOMPARE(int(refused.status), int(Status::Refused));
        QVERIFY2(refused.message.contains("110000") && refused.message.contains("General"), qPrintable(refused.message));
        QCOMPARE(refused.control, SettingsStore::find(column)->control);
    }
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("A1"));
    values["SalesAccount"] = 110001;   // an account of the starting chart
    values["BanksAccount"] = 110000;   // the banks are offered from under a group
    // The first read still serves here, because none of the refused saves altered the row.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, asRead, values, baseline).status), int(Status::Saved));
    QCOMPARE(m_db->scalar("SELECT SalesAccount FROM gen_AppConfig").toInt(), 110001);
    QCOMPARE(m_db->scalar("SELECT BanksAccount FROM gen_AppConfig").toInt(), 110000);
}

void tst_SettingsStore::emptiedCustomerReferenceKeepsItsStoredForm()
{
    // By the insert an empty reference is NULL ...
    QHash<QString, QVariant> values = blankValues();
    // The same map is passed twice, so nothing differs, yet the result is Saved: without a row the
    // save inserts one. With a row present the same call gives NothingToSave.
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, SettingsStore::read(*m_db), values, values).status), int(Status::Saved));
    QVERIFY(m_db->scalar("SELECT DefaultArmyNo FROM gen_AppConfig").isNull());
    // ... and by an update the empty text.
    m_db->exec("UPDATE gen_AppConfig SET DefaultArmyNo = '123456'");
    QHash<QString, QVariant> baseline = values;
    baseline["DefaultArmyNo"] = "123456";
    QCOMPARE(int(SettingsStore::SaveSettings(*m_db, SettingsStore::read(*m_db), values, baseline).status), int(Status::Saved));
    const QVariant stored = m_db->scalar("SELECT DefaultArmyNo FROM gen_AppConfig");
    // Needed beside the text check below, since a NULL also converts to an empty string.
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.toString(), QString());
}

// Runs on a QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
