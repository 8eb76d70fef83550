/*
 * Opens the password, users and groups windows, works them with simulated keys and clicks, and
 * checks the outcome both on the widgets and in the login tables. One database serves the whole
 * run; before a test its login rows are cut back to the administrator and the same four rights
 * objects, so tests can rely on list counts and on letter positions. A test logs in first, then
 * gets a window from LoginManager, which may refuse it, or builds one directly on the stack.
 * Answers to message boxes and prompts are queued on the ScriptedMessages object before the click
 * that asks for them, and the texts shown are read back from it afterwards.
 */
#include "TestBooks.h"
#include "platform/login/ChangePasswordDialog.h"
#include "platform/login/GroupsDialog.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsGrid.h"
#include "platform/login/RightsPanel.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/login/UsersDialog.h"
#include "platform/ui/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// Qt Test calls initTestCase once, then init and cleanup around each test function and around each
// data row of changeOwnPassword, so the five password rows all start from the same state.
class tst_LoginWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changeOwnPassword_data();
    void changeOwnPassword();
    void usersAndGroupsBelongToTheAdministrator();
    void administratorAddsAUserAndSetsRights();
    void unsavedRightsAreAskedAbout();
    void groupRightsHandedToAUser();
    void removingUsers();
    void rightsGridShowsCaptionsUnderTheirHeadings();

private:
    // Looks up a button by its object name at any depth below the window; the result is null when
    // no button has that name, and the callers click it without checking.
    QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(QLatin1String(name)); }
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the
    // calling function carries on with its next line.
    void logIn(const QString &user, const QString &password)
    {
        QVERIFY(LoginManager::instance().logIn(user, password));
    }

    // Made at the end of init and destroyed at the start of cleanup, so one test's shown texts and
    // unused answers do not reach the next.
    std::unique_ptr<ScriptedMessages> m_messages;
    ConnectionSettings m_books;
    // Borrowed from LoginManager in init and valid until cleanup resets it; nothing here deletes
    // it.
    DbConnection *m_db = nullptr;
    // Employee code of the administrator, set once in initTestCase. The deletes in init spare this
    // code, so it stays good for the whole run.
    int m_admin = 0;
};

void tst_LoginWindows::initTestCase()
{
    // One set of books for the whole run; each test starts from the administrator alone.
    m_books = TestDb::freshSettings();
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(m_books);
    // The upgrade hook and the settings are handed over before ConnectServer, so both are in place
    // when the connection is made.
    login.setPrepareDatabase(&TestBooks::upgrade);
    QVERIFY(login.ConnectServer());
    DbConnection *db = login.OpenConnection();
    // The same password is tested and put back in init and typed by the tests, so the literal has
    // to change everywhere together.
    m_admin = LoginStore::createAdministrator(*db, QStringLiteral("Admin#1"));
    // These two employees have no login yet. init leaves the Employees table alone, so 31 and 32
    // stay available to every test as people who can be made users.
    db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'COUNTER CLERK')");
    db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (32, 'STORE KEEPER')");
    // Ends the session used for the setup; init connects again for each test.
    login.reset();
}

void tst_LoginWindows::init()
{
    LoginManager &login = LoginManager::instance();
    login.setConnectionSettings(m_books);
    QVERIFY(login.ConnectServer());
    m_db = login.OpenConnection();
    // Logins that an earlier test added go, while the administrator's rows stay because they are
    // created only once, in initTestCase.
    m_db->exec("DELETE FROM sec_LoginPasswords WHERE EmployeeCode <> ?", {m_admin});
    m_db->exec("DELETE FROM LoginInfo WHERE EmployeeCode <> ?", {m_admin});
    m_db->exec("DELETE FROM sec_LoginGroups");
    m_db->exec("DELETE FROM sec_RightsObjects");
    // The password row that succeeds leaves the administrator with another password. Testing first
    // means a new one is stored only when the old one no longer fits.
    if (!LoginStore::checkPassword(*m_db, m_admin, QStringLiteral("Admin#1")))
        LoginStore::setPassword(*m_db, m_admin, QStringLiteral("Admin#1"));
    // Four rights objects: a heading, two vouchers and a separator.
    const QStringList keys{"mnuAccounts", "mnuAccCPV", "mnuAccCRV", "mnuAccline0"};
    // Paired with keys by position, so both lists need the same length. Object numbers are i + 1:
    // mnuAccCPV is object 2, and its letter is the second in a rights string such as NHNN. The
    // empty caption belongs to the separator.
    const QStringList captions{"Accounts", "Cash Payment Voucher", "Cash Receipt Voucher", ""};
    for (int i = 0; i < keys.size(); ++i)
        m_db->exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                   {i + 1, ScrambleText(captions.at(i), 40), ScrambleText("Form", 15), ScrambleText(keys.at(i), 40),
                    ScrambleText("NA", 20)});
    m_messages = std::make_unique<ScriptedMessages>();
}

void tst_LoginWindows::cleanup()
{
    m_messages.reset();
    // The connection came from LoginManager, so the pointer is cleared right after the reset and
    // fetched anew in init.
    LoginManager::instance().reset();
    m_db = nullptr;
}

// Each row gives what is typed in the three boxes, whether the password should change, and the one
// message expected. Where changed is false, the old password has to keep working.
void tst_LoginWindows::changeOwnPassword_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << "Admin#1" << "Till$2026" << "Till$2026" << true << "Your password has been changed.";
    // Differs from the right password only in the case of its first letter, which shows that case
    // counts.
    QTest::newRow("wrong old") << "admin#1" << "Till$2026" << "Till$2026" << false
                               << "The old password is not right. The password stays as it was.";
    QTest::newRow("no old") << "" << "Till$2026" << "Till$2026" << false
                            << "The old password is not right. The password stays as it was.";
    // Both new boxes agree here, so a check for equality alone would let the row pass; the message
    // must be the one about emptiness.
    QTest::newRow("empty new") << "Admin#1" << "" << "" << false << "The new password can't be empty.";
    // The old password is right and the new one is not empty, which leaves the differing last
    // digit as the only ground for refusal.
    QTest::newRow("confirmation differs") << "Admin#1" << "Till$2026" << "Till$2025" << false
                                          << "The new password and its confirmation differ.";
}

// Types the three values as a user would, with Enter leading from box to box and the last Enter
// submitting. The outcome is then checked in four places: the message, the stored password, the
// dialog result and the form of the stored hash.
void tst_LoginWindows::changeOwnPassword()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, again);
    QFETCH(bool, changed);
    QFETCH(QString, message);
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    // The QPointer turns null if the dialog is destroyed elsewhere, so the delete at the end
    // cannot free it a second time.
    QPointer<ChangePasswordDialog> dialog = qobject_cast<ChangePasswordDialog *>(LoginManager::instance().ChangePasswordForm());
    QVERIFY(dialog);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    // Focus checks such as hasFocus hold only in an active window, so the test waits for
    // activation before it types.
    QVERIFY(Waits::active(dialog));
    dialog->oldBox()->setFocus();
    QTest::keyClicks(dialog->oldBox(), oldPassword);
    QTest::keyClick(dialog->oldBox(), Qt::Key_Return);
    QVERIFY(dialog->newBox()->hasFocus());
    QTest::keyClicks(dialog->newBox(), newPassword);
    QTest::keyClick(dialog->newBox(), Qt::Key_Return);
    // Nothing may be reported before the confirmation is entered, even when the old password is
    // already wrong: the checks run on the last Enter.
    QVERIFY(m_messages->shown().isEmpty());
    QTest::keyClicks(dialog->againBox(), again);
    QTest::keyClick(dialog->againBox(), Qt::Key_Return);
    QCOMPARE(m_messages->lastText(), message);
    // With the next line this proves that exactly one of the two passwords works: Till$2026 after
    // a change, Admin#1 after a refusal.
    QCOMPARE(LoginStore::checkPassword(*m_db, m_admin, QStringLiteral("Till$2026")), changed);
    QCOMPARE(LoginStore::checkPassword(*m_db, m_admin, QStringLiteral("Admin#1")), !changed);
    QCOMPARE(dialog->result() == QDialog::Accepted, changed);
    const QString stored = m_db->scalar("SELECT PasswordHash FROM sec_LoginPasswords WHERE EmployeeCode = ?", {m_admin}).toString();
    // An encoded Argon2id hash begins with this tag. It must be there in refused rows too, where
    // the stored value is the administrator's earlier hash.
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    delete dialog.data();
}

// An ordinary user gets a null pointer and a message in place of the users and groups windows, but
// still gets the password window.
void tst_LoginWindows::usersAndGroupsBelongToTheAdministrator()
{
    LoginStore::addUser(*m_db, 31, QStringLiteral("till"));
    // A user logs in here with the employee code typed as text.
    logIn(QStringLiteral("31"), QStringLiteral("till"));
    QVERIFY(!LoginManager::instance().UsersForm());
    QCOMPARE(m_messages->lastText(), QStringLiteral("Only the administrator can manage users, groups and their rights."));
    QVERIFY(!LoginManager::instance().GroupsForm());
    // Two messages after two refusals: the groups window reports its own refusal and does not fail
    // silently.
    QCOMPARE(m_messages->shown().size(), 2);
    // Every user may change their own password.
    QDialog *own = LoginManager::instance().ChangePasswordForm();
    QVERIFY(own);
    delete own;
}

// One pass through the users window: add a user, give a single right, give all rights, fail to add
// a second user, and reset a password. The steps build on each other, so their order matters.
void tst_LoginWindows::administratorAddsAUserAndSetsRights()
{
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    auto *users = qobject_cast<UsersDialog *>(LoginManager::instance().UsersForm());
    QVERIFY(users);
    users->show();
    // Only the administrator has a login at this point; the two employees without one are offered
    // in the employee box, and the grid has a row for each of the four rights objects, the
    // separator included.
    QCOMPARE(users->userList()->count(), 1);
    QCOMPARE(users->employeeBox()->count(), 2);
    QCOMPARE(users->rights()->grid()->rowCount(), 4);

    users->employeeBox()->setCurrentIndex(users->employeeBox()->findData(31));
    // Adding a user asks for the password and then for its confirmation, so two answers are
    // queued, and they are used in that order.
    m_messages->answerPrompt(QStringLiteral("till"));
    m_messages->answerPrompt(QStringLiteral("till"));
    QTest::mouseClick(button(users, "cmd_AddUser"), Qt::LeftButton);
    QCOMPARE(users->userList()->count(), 2);
    // The new user is selected at once, so the rights set below go to employee 31 without another
    // selection.
    QCOMPARE(users->currentUser(), 31);
    QVERIFY(LoginStore::checkPassword(*m_db, 31, QStringLiteral("till")));

    // New and print on cash payments, nothing else.
    RightsGrid *grid = users->rights()->grid();
    QComboBox *payment = grid->letterBox(grid->rowOfKey(QStringLiteral("mnuAccCPV")));
    // The box is set by the letter stored as item data and not by its visible text, so the test
    // does not depend on the wording.
    payment->setCurrentIndex(payment->findData(QStringLiteral("H")));
    QVERIFY(users->rights()->saveButton()->isEnabled());
    QTest::mouseClick(users->rights()->saveButton(), Qt::LeftButton);
    // One letter per object in order: heading N, cash payment H, cash receipt N, separator N.
    QCOMPARE(RightsStore::userLetters(*m_db, 31), QStringLiteral("NHNN"));
    // With the change stored there is nothing left to save, so the button goes off again.
    QVERIFY(!users->rights()->saveButton()->isEnabled());
    // Writes a picture of the window beside the test program; the test fails if the picture can't
    // be saved.
    QVERIFY(users->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("users-window.png"))));

    // Allow All only fills the grid; the Save click after it writes the letters. The separator's
    // letter becomes Q as well, hence four of them.
    QTest::mouseClick(button(users, "cmd_AllowAll"), Qt::LeftButton);
    QTest::mouseClick(users->rights()->saveButton(), Qt::LeftButton);
    QCOMPARE(RightsStore::userLetters(*m_db, 31), QStringLiteral("QQQQ"));
    // Stored scrambled: the letters are not readable in the table.
    QVERIFY(!m_db->scalar("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = 31").toString().contains(QLatin1String("QQQQ")));

    // Two different passwords add nobody.
    users->employeeBox()->setCurrentIndex(users->employeeBox()->findData(32));
    m_messages->answerPrompt(QStringLiteral("keeper"));
    m_messages->answerPrompt(QStringLiteral("kepeer"));
    QTest::mouseClick(button(users, "cmd_AddUser"), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("The two passwords differ. Nothing was changed."));
    QCOMPARE(users->userList()->count(), 2);

    // The administrator sets a new password for a user who forgot theirs.
    users->selectUser(31);
    m_messages->answerPrompt(QStringLiteral("till2"));
    m_messages->answerPrompt(QStringLiteral("till2"));
    QTest::mouseClick(button(users, "cmd_SetPassword"), Qt::LeftButton);
    QVERIFY(LoginStore::checkPassword(*m_db, 31, QStringLiteral("till2")));
    // The window was handed out as a plain pointer, and the test deletes it while the login is
    // still open.
    delete users;
}

// Leaves changed rights unsaved in two ways, by picking another user and by closing, and checks
// that the answer decides whether they reach the database.
void tst_LoginWindows::unsavedRightsAreAskedAbout()
{
    LoginStore::addUser(*m_db, 31, QStringLiteral("till"));
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    UsersDialog users;
    users.show();
    users.selectUser(31);
    QTest::mouseClick(button(&users, "cmd_AllowAll"), Qt::LeftButton);
    // Moving to another user: No drops the change.
    m_messages->answer(QMessageBox::No);
    // Row 0 is the administrator, as the next check confirms; changing the row is what triggers
    // the question.
    users.userList()->setCurrentRow(0);
    QCOMPARE(users.currentUser(), m_admin);
    // A user whose rights were never saved has an empty string, not a row of N letters, so this
    // shows that nothing at all was written.
    QCOMPARE(RightsStore::userLetters(*m_db, 31), QString());
    users.selectUser(31);
    QTest::mouseClick(button(&users, "cmd_AllowAll"), Qt::LeftButton);
    // Closing: Yes keeps it.
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(button(&users, "cmd_Close"), Qt::LeftButton);
    QCOMPARE(RightsStore::userLetters(*m_db, 31), QStringLiteral("QQQQ"));
}

// Gives a right to a group, then copies the group's rights to a user. The groups window is
// finished and deleted before the users window is built, so that window starts with the group
// already stored.
void tst_LoginWindows::groupRightsHandedToAUser()
{
    LoginStore::addUser(*m_db, 32, QStringLiteral("keeper"));
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    {
        auto *groups = qobject_cast<GroupsDialog *>(LoginManager::instance().GroupsForm());
        QVERIFY(groups);
        groups->show();
        m_messages->answerPrompt(QStringLiteral("Accounts Office"));
        QTest::mouseClick(button(groups, "cmd_NewGroup"), Qt::LeftButton);
        QCOMPARE(groups->groupList()->count(), 1);
        RightsGrid *grid = groups->rights()->grid();
        QComboBox *receipt = grid->letterBox(grid->rowOfKey(QStringLiteral("mnuAccCRV")));
        // The cash receipt is the third object, so this letter comes back in third place in the
        // user's NNLN at the end.
        receipt->setCurrentIndex(receipt->findData(QStringLiteral("L")));
        QTest::mouseClick(groups->rights()->saveButton(), Qt::LeftButton);
        // A second group of the same name, in other letters, is refused.
        m_messages->answerPrompt(QStringLiteral("accounts office"));
        QTest::mouseClick(button(groups, "cmd_NewGroup"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("A group of that name exists already."));
        QCOMPARE(groups->groupList()->count(), 1);
        delete groups;
    }
    UsersDialog users;
    users.show();
    users.selectUser(32);
    // The only group is already chosen in the box, so the button below can be clicked without
    // picking one.
    QCOMPARE(users.groupBox()->currentText(), QStringLiteral("Accounts Office"));
    // Taking a group fills the user's grid only; the Save click that follows stores it for the
    // user.
    QTest::mouseClick(button(&users, "cmd_TakeGroup"), Qt::LeftButton);
    QTest::mouseClick(users.rights()->saveButton(), Qt::LeftButton);
    QCOMPARE(RightsStore::userLetters(*m_db, 32), QStringLiteral("NNLN"));
}

// Tries to remove the administrator, which must fail, and then an ordinary user, which must take
// the login and its rights row away.
void tst_LoginWindows::removingUsers()
{
    LoginStore::addUser(*m_db, 31, QStringLiteral("till"));
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    UsersDialog users;
    users.show();
    users.selectUser(m_admin);
    // Yes is queued so that the refusal comes in spite of the user's consent, not because the
    // question was declined.
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(button(&users, "cmd_RemoveUser"), Qt::LeftButton);
    QVERIFY(m_messages->lastText().contains(QLatin1String("The administrator can't be removed.")));
    QVERIFY(LoginStore::checkPassword(*m_db, m_admin, QStringLiteral("Admin#1")));
    users.selectUser(31);
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(button(&users, "cmd_RemoveUser"), Qt::LeftButton);
    QCOMPARE(users.userList()->count(), 1);
    // findUser gives 0 when no login matches, so 0 here means that employee 31 can no longer be
    // found.
    QCOMPARE(LoginStore::findUser(*m_db, QStringLiteral("31")), 0);
    QVERIFY(!m_db->exists("SELECT 1 FROM LoginInfo WHERE EmployeeCode = 31"));
}

// Checks how the grid arranges the rights objects when a main menu is present: headings bold,
// entries indented below them, the separator hidden.
void tst_LoginWindows::rightsGridShowsCaptionsUnderTheirHeadings()
{
    // The main menu the component was handed: "Accounts" with its two vouchers and a line.
    QMenuBar bar;
    QMenu *accounts = bar.addMenu(QStringLiteral("Accounts"));
    // Object names tie the menu actions to the rights objects, so they must equal the keys that
    // init stores.
    accounts->menuAction()->setObjectName(QStringLiteral("mnuAccounts"));
    accounts->addAction(QStringLiteral("Cash Payment Voucher"))->setObjectName(QStringLiteral("mnuAccCPV"));
    accounts->addAction(QStringLiteral("Cash Receipt Voucher"))->setObjectName(QStringLiteral("mnuAccCRV"));
    accounts->addSeparator()->setObjectName(QStringLiteral("mnuAccline0"));
    // The menu bar lives on this function's stack and is passed by address, before the window is
    // asked for. The window is deleted at the end, ahead of the bar.
    LoginManager::instance().MenuObject = &bar;
    logIn(QStringLiteral("ADMINISTRATOR"), QStringLiteral("Admin#1"));
    auto *users = qobject_cast<UsersDialog *>(LoginManager::instance().UsersForm());
    QVERIFY(users);
    users->show();
    QVERIFY(Waits::exposed(users));
    RightsGrid *grid = users->rights()->grid();
    // The separator keeps its letter but is no row to set; numbers and keys are not shown.
    QVERIFY(grid->isRowHidden(grid->rowOfKey(QStringLiteral("mnuAccline0"))));
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(grid->isColumnHidden(2));
    const int heading = grid->rowOfKey(QStringLiteral("mnuAccounts"));
    const int payment = grid->rowOfKey(QStringLiteral("mnuAccCPV"));
    QCOMPARE(grid->item(heading, 1)->text(), QStringLiteral("Accounts"));
    QVERIFY(grid->item(heading, 1)->font().bold());
    // The four leading spaces are the indent of an entry under its heading; the heading's own text
    // has none.
    QCOMPARE(grid->item(payment, 1)->text(), QStringLiteral("    Cash Payment Voucher"));
    // Wide enough to read every caption whole.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (!grid->isRowHidden(row)) QVERIFY(grid->columnWidth(1) >= grid->captionWidthNeeded(row));
    // Three rows are visible but four letters come back, because the hidden separator still holds
    // its place in the string.
    QCOMPARE(grid->letters().size(), 4);
    // The picture is taken only when the variable names a folder, and whether it was saved does
    // not affect the test.
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        users->grab().save(dir + QStringLiteral("/users-rights.png"));
    delete users;
}

// QTEST_MAIN supplies main with a QApplication, which widgets need. The moc output is included
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_LoginWindows)
#include "tst_LoginWindows.moc"
