// The staff: codes, the administrator's row, names, and what keeps an
// employee from being deleted.

#include "PartyBooks.h"

#include "parties/EmployeeRecords.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QTest>

using namespace PartyBooks;

namespace {

// An entry with all required fields filled. The code is worked out from the table at the time of
// the call: 1 when it is empty, 2 once employee 1 is stored.
EmployeeEntry employee(const QString &name)
{
    EmployeeEntry e;
    e.code = QString::number(EmployeeRecords::nextEmployeeCode());
    e.name = name;
    e.staffGroupID = 1;
    e.businessUnitID = 1;
    e.hireDate = QDateTime(QDate(2026, 3, 1), QTime(10, 30));
    return e;
}

qint64 addEmployee(const QString &name)
{
    qint64 id = 0;
    // InsertEmployee() answers with a refusal, or with nothing when the row was saved. The tests
    // below read it the same way: QVERIFY(refusal) expects a refusal, QVERIFY(!...) a success.
    const auto refused = EmployeeRecords::InsertEmployee(employee(name), &id);
    if (refused) QTest::qFail(qPrintable(refused->text), __FILE__, __LINE__);
    return id;
}

// Writes the row directly, past the checks of EmployeeRecords, so a test can choose any code and
// can store the administrator's name, which InsertEmployee() refuses. It returns the key, not the
// code.
qint64 addEmployeeWithCode(const QString &name, int code)
{
    return db().insertReturning("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID)"
                                " VALUES (?, ?, 1, 1)",
                                {code, name}, "EmployeeID");
}

} // namespace

class tst_Employees : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row too, so every row starts with an empty Employees
    // table.
    void init() { reset(); }

    void codesFollowTheHighest_data();
    void codesFollowTheHighest();
    void theAdministratorIsProtectedInAnyLetterCase_data();
    void theAdministratorIsProtectedInAnyLetterCase();
    void nobodyElseTakesTheAdministratorsName_data();
    void nobodyElseTakesTheAdministratorsName();
    void requiredFields_data();
    void requiredFields();
    void insertAndUpdateStoreTheTexts();
    void documentsNameEmployeesByCode();
    void deleteIsRefusedWhileTheAccountIsUsed();
    void aFreeEmployeeIsDeletedAlone();
};

void tst_Employees::codesFollowTheHighest_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<qint64>("next");
    QTest::newRow("none") << QList<int>{} << qint64(1);
    // The next code is the highest plus one: 8 here, neither the gap at 3 nor the count plus one,
    // 4.
    QTest::newRow("1, 2 and 7") << QList<int>{1, 2, 7} << qint64(8);
}

void tst_Employees::codesFollowTheHighest()
{
    QFETCH(QList<int>, codes);
    QFETCH(qint64, next);
    for (int c : codes) addEmployeeWithCode(QStringLiteral("EMPLOYEE %1").arg(c), c);
    QCOMPARE(EmployeeRecords::nextEmployeeCode(), next);
}

void tst_Employees::theAdministratorIsProtectedInAnyLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << "ADMINISTRATOR";
    QTest::newRow("small letters") << "administrator";
    QTest::newRow("mixed") << "Administrator";
}

void tst_Employees::theAdministratorIsProtectedInAnyLetterCase()
{
    QFETCH(QString, name);
    const qint64 id = addEmployeeWithCode(name, 1);
    // The guards are handed the name; UpdateEmployee() and DeleteEmployee() further down get only
    // the key and the new entry, and must find the name in the table.
    QCOMPARE(EmployeeRecords::editGuard(id, name)->text, QString("Can Not Edit the Administrator Account."));
    QCOMPARE(EmployeeRecords::deleteGuard(id, name)->text, QString("Can Not Delete the Administrator Account."));
    // Also when the window's box says otherwise: the stored row decides.
    EmployeeEntry renamed = employee("SOMEONE ELSE");
    // employee() has proposed code 2, as 1 is taken by the stored row. Setting it back leaves the
    // name as the reason to refuse.
    renamed.code = "1";
    QVERIFY(EmployeeRecords::UpdateEmployee(id, renamed));
    QVERIFY(EmployeeRecords::DeleteEmployee(id));
    // The name must come back in the very letters it was stored in, which shows that neither call
    // touched the row.
    QCOMPARE(db().scalar("SELECT EmployeeName FROM Employees WHERE EmployeeID = ?", {id}).toString(), name);
}

void tst_Employees::nobodyElseTakesTheAdministratorsName_data()
{
    QTest::addColumn<bool>("administratorOnFile");
    QTest::addColumn<bool>("onUpdate");
    QTest::addColumn<QString>("message");
    // With no administrator in the table there is no duplicate to find, so the name itself has to
    // be reserved.
    QTest::newRow("new, before the first log-in") << false << false << "Employee Name Already Exists";
    QTest::newRow("new") << true << false << "Employee Name Already Exists";
    // The update message ends in a blank and the insert message does not. QCOMPARE is exact, so
    // the blank counts.
    QTest::newRow("renamed") << true << true << "Employee Name Already Exists ";
}

void tst_Employees::nobodyElseTakesTheAdministratorsName()
{
    QFETCH(bool, administratorOnFile);
    QFETCH(bool, onUpdate);
    QFETCH(QString, message);
    if (administratorOnFile) addEmployeeWithCode("ADMINISTRATOR", 1);
    const qint64 clerk = addEmployee("CLERK");
    // Blanks on both sides and mixed letters: the name must be recognised in spite of them.
    EmployeeEntry e = employee(" AdMinistrator ");
    const auto refusal = onUpdate ? EmployeeRecords::UpdateEmployee(clerk, e) : EmployeeRecords::InsertEmployee(e);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, message);
    QCOMPARE(refusal->caption, QString("Repetation Discouraged"));
    // Compared in capitals, so a row slipped in under another spelling of the case would be
    // counted as well.
    QCOMPARE(count("SELECT COUNT(*) FROM Employees WHERE upper(EmployeeName) = 'ADMINISTRATOR'"),
             qint64(administratorOnFile ? 1 : 0));
}

void tst_Employees::requiredFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("code") << "code" << " Please Enter The Employee Code " << "txt_Code";
    QTest::newRow("name") << "name" << " Please Enter The Employee Name " << "txt_Title";
    QTest::newRow("staff group") << "group" << " Please Select Staff Group " << "dbc_StaffGroup";
    QTest::newRow("business unit") << "unit" << " Please Select Business Unit " << "dbc_BusinessUnit";
    QTest::newRow("a code taken meanwhile") << "taken" << "Employee Code Already Exists" << "txt_Code";
    QTest::newRow("a name in other letters") << "same" << "Employee Name Already Exists" << "txt_Title";
}

void tst_Employees::requiredFields()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // ASLAM gets code 1, which the "taken" row claims again, and a name that the "same" row
    // repeats in small letters.
    addEmployee("ASLAM");
    EmployeeEntry e = employee("SALEEM");
    // A lone blank, and a lone line break in the name, must count as not filled in.
    if (field == "code") e.code = " ";
    if (field == "name") e.name = "\n";
    // An invalid QVariant stands for a list with nothing chosen.
    if (field == "group") e.staffGroupID = QVariant();
    if (field == "unit") e.businessUnitID = QVariant();
    if (field == "same") e.name = "aslam";
    if (field == "taken") e.code = "1";
    const auto refusal = EmployeeRecords::InsertEmployee(e);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, message);
    QCOMPARE(refusal->focus, focus);
    // Only ASLAM is left, so the refused entry wrote nothing.
    QCOMPARE(count("SELECT COUNT(*) FROM Employees"), qint64(1));
}

void tst_Employees::insertAndUpdateStoreTheTexts()
{
    EmployeeEntry e = employee("SALEEM");
    // The line breaks are there on purpose: inserting turns each into a blank, in the address as
    // in the remarks.
    e.address = QStringLiteral("House 4\nStreet 9");
    e.remarks = QStringLiteral("day\nshift");
    e.monthlySalary = QStringLiteral("12.5");
    e.accountNoText = QStringLiteral("550001");
    e.salesman = true;
    qint64 id = 0;
    QVERIFY(!EmployeeRecords::InsertEmployee(e, &id));
    QSqlQuery q = db().exec("SELECT EmployeeCode, Address, Remarks, MonthlySalary, AccountNo, Salesman, HireDate"
                            " FROM Employees WHERE EmployeeID = ?", {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QString("House 4 Street 9"));
    QCOMPARE(q.value(2).toString(), QString("day shift"));
    QCOMPARE(Money::fromVariant(q.value(3)), Money::parse("12.5"));
    QCOMPARE(q.value(4).toLongLong(), qint64(0));   // no window gives an account
    QCOMPARE(q.value(5).toInt(), 1);
    QCOMPARE(q.value(6).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(10, 30)));

    // Inserting left the column at 0, so the number is written directly; after the update it must
    // still be there.
    db().exec("UPDATE Employees SET AccountNo = 550001 WHERE EmployeeID = ?", {id});
    e.monthlySalary.clear();
    QVERIFY(!EmployeeRecords::UpdateEmployee(id, e));
    q = db().exec("SELECT Address, Remarks, MonthlySalary, AccountNo FROM Employees WHERE EmployeeID = ?", {id});
    QVERIFY(q.next());
    // On update the line break in the address vanishes without a blank, unlike on insert, while
    // the remarks still get one.
    QCOMPARE(q.value(0).toString(), QString("House 4Street 9"));
    QCOMPARE(q.value(1).toString(), QString("day shift"));
    // The emptied salary text reads back as zero money.
    QCOMPARE(Money::fromVariant(q.value(2)), Money());
    QCOMPARE(q.value(3).toLongLong(), qint64(550001));
}

void tst_Employees::documentsNameEmployeesByCode()
{
    // Key and code differ: key 1 has code 5, key 2 has code 1.
    const qint64 five = addEmployeeWithCode("FIVE", 5);
    const qint64 one = addEmployeeWithCode("ONE", 1);
    // The last 5 is the code of FIVE. Deleting is asked for by key, so the check has to go from
    // the key to the code before it looks at documents.
    db().exec("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, EmployeeID) VALUES ('SALES', 1, 1, 5)");
    const auto refusal = EmployeeRecords::DeleteEmployee(five);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, QString("This Employee is Used in System Vouchers..."));
    QVERIFY(!EmployeeRecords::DeleteEmployee(one));
    // The purchase is added before the sale is removed. In the last check it alone holds the
    // employee back, so both kinds of document are proved to count.
    db().exec("INSERT INTO data_PurchaseInfo (EmployeeID) VALUES (5)");
    db().exec("DELETE FROM data_SalesInfo");
    QVERIFY(EmployeeRecords::DeleteEmployee(five));
}

void tst_Employees::deleteIsRefusedWhileTheAccountIsUsed()
{
    const qint64 id = addEmployee("SALEEM");
    // 120001 is in the starting chart, so reset() keeps the balance row added below and only sets
    // its opening balance to 0. The next case, which uses the same account, is therefore not held
    // back by it.
    db().exec("UPDATE Employees SET AccountNo = 120001 WHERE EmployeeID = ?", {id});
    db().exec("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (1, 120001, 10)");
    QVERIFY(EmployeeRecords::CheckRecordUsage(id));
    QCOMPARE(EmployeeRecords::DeleteEmployee(id)->text,
             QString("Information.....!  This Employee Account (120001 - SALEEM)  Have Some Opening Balance. So! "
                     "Please First Delete its Opening Balance from Accounts Opening Balances Form and Then Try Again "
                     "Later..... "));
    // The opening balance of 10 is still there, yet the message changes: voucher lines are
    // reported ahead of an opening balance.
    post(120001, Money::fromWhole(1), "Dr", workingDate());
    QVERIFY(EmployeeRecords::CheckRecordUsage(id));
    QCOMPARE(EmployeeRecords::DeleteEmployee(id)->text, QString("This Employee Account is Used in Accounts Vouchers..."));
}

void tst_Employees::aFreeEmployeeIsDeletedAlone()
{
    const qint64 id = addEmployee("SALEEM");
    db().exec("UPDATE Employees SET AccountNo = 120001 WHERE EmployeeID = ?", {id});
    QVERIFY(!EmployeeRecords::DeleteEmployee(id));
    QCOMPARE(count("SELECT COUNT(*) FROM Employees"), qint64(0));
    // The account outlives its employee; only the row in Employees goes.
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120001"), qint64(1));
}

// The guiless main makes a QCoreApplication, enough here because no widget is used.
QTEST_GUILESS_MAIN(tst_Employees)
#include "tst_Employees.moc"
