/*
 * Follows a user's rights from the scrambled texts in the database to the button they control. A
 * menu key's position among the rows of sec_RightsObjects picks the letter at the same position in
 * the user's RightsString, and that letter stands for a text such as "ALLOWED, EDIT". Keys and
 * letters are stored scrambled at a fixed width, so the scrambling is tested first. The tests
 * share one database; those that look up rights empty and refill the tables they need, so none
 * relies on what an earlier one left.
 */
#include "TestBooks.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/CommandTable.h"
#include "shell/RightsGate.h"
#include "shell/UserRights.h"
#include "shell/frm_Cruption.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QChar kEnd(TextScrambler::kEndMark);

// A window as the voucher and document windows will be: Edit is enabled from
// the user's rights, and the edit itself asks again when it runs, whichever
// road led to it (the button, its Alt key, the F4 shortcut, Enter on the button).
class RightsTestWindow : public QWidget
{
public:
    // The key given to m_rights is the menu key whose letter decides what this window allows. The
    // button's state is set here, so the user has to be logged in before the window is made.
    explicit RightsTestWindow(QWidget *parent = nullptr)
        : QWidget(parent), m_rights(QStringLiteral("mnuAccCPV"))
    {
        auto *layout = new QVBoxLayout(this);
        title = new QLineEdit(QStringLiteral("CASH IN HAND"), this);
        title->setReadOnly(true);
        edit = new QPushButton(QStringLiteral("&Edit"), this);
        edit->setObjectName(QStringLiteral("cmd_Edit"));
        layout->addWidget(title);
        layout->addWidget(edit);
        m_rights.enable(edit, RightsGate::Edit);
        connect(edit, &QPushButton::clicked, this, &RightsTestWindow::startEdit);
        // The shortcut calls startEdit without going through the button, so a disabled button
        // alone would not stop it.
        auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
        connect(f4, &QShortcut::activated, this, &RightsTestWindow::startEdit);
    }

    void startEdit()
    {
        // Each road ends here, so this one question covers them all. It comes before anything
        // changes, and a refusal leaves the title read-only.
        if (!m_rights.guard(this, RightsGate::Edit)) return;
        title->setReadOnly(false);
    }

    // Its read-only state is what the tests look at to see whether an edit got through.
    QLineEdit *title = nullptr;
    QPushButton *edit = nullptr;

private:
    RightsGate m_rights;
};

// Rights objects written straight into the table, scrambled as the builder writes them.
void putObjects(DbConnection &db, const QStringList &keys)
{
    // The old rows go first because a key's place in the table decides its letter: the key at
    // index 0 gets ObjectId 1 and answers to the first letter. A key longer than 40 characters is
    // stored cut.
    db.exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    for (int i = 0; i < keys.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {i + 1, ScrambleText(QStringLiteral("Item %1").arg(i + 1), 40), ScrambleText(QStringLiteral("Form"), 15),
                 ScrambleText(keys.at(i), 40), ScrambleText(QStringLiteral("NA"), 20)});
}

} // namespace

class tst_UserRights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void scrambleAtWidth_data();
    void scrambleAtWidth();
    void everyMenuTextRoundTrips();
    void endMarkInsideThePlainText();
    void unscrambleWithoutEndMark();
    void lettersStandForTheirTexts_data();
    void lettersStandForTheirTexts();
    void rightsLookUp_data();
    void rightsLookUp();
    void noRightsObjectsAnswerNothing();
    void onlyFiveHundredPositionsCount();
    void withoutEditNoRoadEdits_data();
    void withoutEditNoRoadEdits();
    void scramblerWindow();

private:
    // Opened once for the whole run. GetRightsString is handed no connection, so this one must be
    // the current one whenever it is called.
    std::unique_ptr<DbConnection> m_db;
};

void tst_UserRights::initTestCase()
{
    m_db = TestBooks::fresh();
}

void tst_UserRights::cleanupTestCase()
{
    m_db.reset();
}

void tst_UserRights::scrambleAtWidth_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("width");
    QTest::newRow("object type") << "Form" << 15;
    QTest::newRow("object letters") << "NA" << 20;
    QTest::newRow("separator caption") << "" << 40;
    // Five characters replace five, so the text stays 45 long; its first 40 fill the width and the
    // last five are lost.
    QTest::newRow("45 characters at 40") << QString(45, QLatin1Char('x')).replace(3, 5, QStringLiteral("CASH!")) << 40;
    QTest::newRow("exactly the width") << "mnuAccCPV" << 9;
    // Nine characters at width 10 leave room for the end mark and no fill; at width 9, the row
    // above, even the mark finds no place.
    QTest::newRow("one short") << "mnuAccCPV" << 10;
    QTest::newRow("width 1") << "Q" << 1;
    QTest::newRow("width 1 empty") << "" << 1;
}

void tst_UserRights::scrambleAtWidth()
{
    QFETCH(QString, plain);
    QFETCH(int, width);
    const QString once = ScrambleText(plain, width);
    const QString twice = ScrambleText(plain, width);
    QCOMPARE(once.size(), width);
    const QString kept = plain.left(width);
    // Exclusive-or with the same constant undoes itself, which is why scrambling and unscrambling
    // can share it.
    for (int i = 0; i < kept.size(); ++i) QCOMPARE(once.at(i).unicode(), char16_t(kept.at(i).unicode() ^ TextScrambler::kScrambleConstant));
    if (kept.size() < width) {
        QCOMPARE(once.at(kept.size()), kEnd);
        for (qsizetype i = kept.size() + 1; i < width; ++i) {
            // The fill is meant to vary, so only its range can be checked. It comes after the end
            // mark, where unscrambling has already stopped.
            QVERIFY(once.at(i).unicode() >= 40 && once.at(i).unicode() <= 114);
        }
    } else {
        // A text that fills the width has no end mark, so reading it back must run to the last
        // character.
        QVERIFY(!once.contains(kEnd));
    }
    QCOMPARE(UnscrambleText(once), kept);
    // Two scramblings differ only in their fill.
    QCOMPARE(once.left(kept.size() + 1), twice.left(kept.size() + 1));
    // Short fills could turn out equal by chance. More than 8 free places means the mark and at
    // least eight fill characters, so equal results would mean the fill does not vary.
    if (width - kept.size() > 8) QVERIFY(once != twice);
}

void tst_UserRights::everyMenuTextRoundTrips()
{
    // Each caption and key of the menu at 40, through the database, and a rights text of every letter.
    QStringList texts;
    for (const CommandTable::MenuRow &row : CommandTable::menu())
        texts << QString::fromLatin1(row.caption) << QString::fromLatin1(row.key);
    m_db->exec("DELETE FROM sec_RightsObjects");
    for (int i = 0; i < texts.size(); ++i)
        m_db->exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                   {i + 1, ScrambleText(texts.at(i), 40), ScrambleText("Form", 15), ScrambleText(texts.at(i).left(3), 40),
                    ScrambleText("NA", 20)});
    // Ordered by ObjectId so that row n lines up with texts.at(n); the inserts numbered them from
    // 1 in that order.
    QSqlQuery q = m_db->exec("SELECT ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters FROM sec_RightsObjects ORDER BY ObjectId");
    int n = 0;
    while (q.next()) {
        const QString text = texts.at(n++);
        // The full width has to survive the database: a fill or mark trimmed or changed on the way
        // would show here.
        QCOMPARE(q.value(1).toString().size(), 40);
        QCOMPARE(q.value(2).toString().size(), 15);
        QCOMPARE(q.value(4).toString().size(), 20);
        QCOMPARE(UnscrambleText(q.value(1).toString()), text.left(40));
        QCOMPARE(UnscrambleText(q.value(2).toString()), QStringLiteral("Form"));
        QCOMPARE(UnscrambleText(q.value(3).toString()), text.left(3));
        QCOMPARE(UnscrambleText(q.value(4).toString()), QStringLiteral("NA"));
    }
    QCOMPARE(n, texts.size());
    // 21 letters ten times make 210, so at width 500 the end mark and 289 fill characters follow,
    // none of which may come back from userLetters.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQabcq").repeated(10);
    m_db->exec("DELETE FROM LoginInfo WHERE EmployeeCode = 900");
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (900, ?)", {ScrambleText(letters, 500)});
    QCOMPARE(m_db->scalar("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = 900").toString().size(), 500);
    QCOMPARE(RightsStore::userLetters(*m_db, 900), letters);
}

void tst_UserRights::endMarkInsideThePlainText()
{
    // Code 165 xor the constant scrambles to the end mark: the text ends before it.
    const QChar marked(char16_t(TextScrambler::kEndMark ^ TextScrambler::kScrambleConstant));
    // The one character that scrambles to the end mark lies outside ASCII, so plain English
    // captions and keys cannot be cut short by it.
    QVERIFY(marked.unicode() >= 128);
    const QString plain = QStringLiteral("ab") + marked + QStringLiteral("cd");
    const QString scrambled = ScrambleText(plain, 10);
    // The third character turned into the mark itself, so unscrambling stops there and "cd" is
    // lost.
    QCOMPARE(scrambled.at(2), kEnd);
    QCOMPARE(UnscrambleText(scrambled), QStringLiteral("ab"));
}

void tst_UserRights::unscrambleWithoutEndMark()
{
    QString scrambled;
    // Scrambled by hand without a mark; unscrambling must then give back the whole text instead of
    // nothing.
    for (QChar c : QStringLiteral("Chart of Accounts")) scrambled.append(QChar(char16_t(c.unicode() ^ TextScrambler::kScrambleConstant)));
    QCOMPARE(UnscrambleText(scrambled), QStringLiteral("Chart of Accounts"));
    QCOMPARE(UnscrambleText(QString()), QString());
}

void tst_UserRights::lettersStandForTheirTexts_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("text");
    QTest::newRow("A") << "A" << "ALLOWED";
    QTest::newRow("b") << "b" << "ALLOWED, ADD NEW";
    QTest::newRow("C") << "C" << "ALLOWED, EDIT";
    QTest::newRow("e") << "e" << "ALLOWED, PRINT";
    QTest::newRow("G") << "G" << "ALLOWED, ADD NEW, DELETE";
    QTest::newRow("k") << "k" << "ALLOWED, DELETE, PRINT";
    QTest::newRow("M") << "M" << "ALLOWED, ADD NEW, EDIT, PRINT";
    // N lies in the middle of the range yet grants nothing, so the order of the letters is no
    // measure of how much they allow.
    QTest::newRow("N") << "N" << "NOTHING";
    QTest::newRow("n") << "n" << "NOTHING";
    QTest::newRow("O") << "O" << "ALLOWED, ADD NEW, DELETE, PRINT";
    QTest::newRow("P") << "P" << "ALLOWED, EDIT, DELETE, PRINT";
    QTest::newRow("q") << "q" << "ALLOWED, ADD NEW, EDIT, DELETE, PRINT";
    // Anything outside A to Q, in either case, falls back to no rights instead of failing.
    QTest::newRow("R beyond Q") << "R" << "NOTHING";
    QTest::newRow("digit") << "1" << "NOTHING";
    QTest::newRow("blank") << " " << "NOTHING";
    QTest::newRow("none") << "" << "NOTHING";
}

void tst_UserRights::lettersStandForTheirTexts()
{
    QFETCH(QString, letter);
    QFETCH(QString, text);
    QCOMPARE(RightsLetterText(letter), text);
}

void tst_UserRights::rightsLookUp_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("employee");
    QTest::addColumn<QString>("rights");
    const int user = 7;
    QTest::newRow("as written") << "mnuAccCPV" << user << "ALLOWED, ADD NEW, PRINT";
    QTest::newRow("capitals") << "MNUACCCPV" << user << "ALLOWED, ADD NEW, PRINT";
    QTest::newRow("small letters") << "mnuacccpv" << user << "ALLOWED, ADD NEW, PRINT";
    // The asked key is compared as it stands, without trimming, although its case does not matter.
    QTest::newRow("leading blank finds nothing") << " mnuAccCPV" << user << "NOTHING";
    // The key is stored at positions 5 and 9 with the letters C and Q. The first match wins, so
    // the user gets edit only and not everything.
    QTest::newRow("first of two equal keys") << "mnuUtilline1" << user << "ALLOWED, EDIT";
    QTest::newRow("heading key") << "mnuProductsInfo" << user << "ALLOWED";
    QTest::newRow("key cut at 40 matches its 40") << QString(40, QLatin1Char('k')) << user << "ALLOWED, DELETE";
    // Only the stored key is cut to 40. The asked one keeps its 45 characters and so equals
    // nothing.
    QTest::newRow("over-long key matches nothing") << QString(45, QLatin1Char('k')) << user << "NOTHING";
    // Not the last item's letter (Q here): an unknown key gets no rights at all.
    QTest::newRow("unknown key") << "mnuNoSuchCommand" << user << "NOTHING";
    // User 10 has two letters and this key is the third object, so no letter stands at its
    // position.
    QTest::newRow("object past the user's letters") << "mnuAccCPV" << 10 << "NOTHING";
    QTest::newRow("user without a row") << "mnuAccCPV" << 4242 << "NOTHING";
    QTest::newRow("user with an empty text") << "mnuAccCPV" << 8 << "NOTHING";
    QTest::newRow("user with a null text") << "mnuAccCPV" << 9 << "NOTHING";
}

void tst_UserRights::rightsLookUp()
{
    QFETCH(QString, key);
    QFETCH(int, employee);
    QFETCH(QString, rights);
    // 40 objects and 40 letters, the last one Q; user 10 was given rights when there were two objects.
    QStringList keys;
    for (int i = 1; i <= 40; ++i) keys << QStringLiteral("mnuItem%1").arg(i);
    // Indexes count from 0 here, so this is the third object, and the h at letters[2] below
    // belongs to it: "ALLOWED, ADD NEW, PRINT".
    keys[2] = QStringLiteral("mnuAccCPV");
    keys[4] = QStringLiteral("mnuUtilline1");
    keys[8] = QStringLiteral("mnuUtilline1");
    keys[5] = QStringLiteral("mnuProductsInfo");
    keys[6] = QString(45, QLatin1Char('k'));   // stored cut to 40
    putObjects(*m_db, keys);
    QString letters(40, QLatin1Char('N'));
    letters[2] = QLatin1Char('h');
    letters[4] = QLatin1Char('C');
    letters[8] = QLatin1Char('Q');
    letters[5] = QLatin1Char('A');
    letters[6] = QLatin1Char('D');
    letters[39] = QLatin1Char('Q');
    m_db->exec("DELETE FROM LoginInfo");
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (7, ?)", {ScrambleText(letters, 60)});
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (8, '')");
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (9, NULL)");
    // Width 3 holds the two letters and the end mark, with no fill that could be taken for a third
    // letter.
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (10, ?)", {ScrambleText(QStringLiteral("QQ"), 3)});
    QCOMPARE(GetRightsString(key, employee), rights);
}

void tst_UserRights::noRightsObjectsAnswerNothing()
{
    m_db->exec("DELETE FROM sec_RightsObjects");
    m_db->exec("DELETE FROM LoginInfo");
    // Every letter grants everything, so NOTHING can only come from the missing objects.
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (7, ?)", {ScrambleText(QString(40, QLatin1Char('Q')), 41)});
    QCOMPARE(GetRightsString(QStringLiteral("mnuAccCPV"), 7), QStringLiteral("NOTHING"));
}

void tst_UserRights::onlyFiveHundredPositionsCount()
{
    QStringList keys;
    for (int i = 1; i <= 501; ++i) keys << QStringLiteral("k%1").arg(i);
    putObjects(*m_db, keys);
    m_db->exec("DELETE FROM LoginInfo");
    // Both the object and its letter exist at position 501, and width 502 leaves room for the
    // mark. The refusal of k501 therefore comes from the limit of 500 positions, not from a text
    // cut short.
    m_db->exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (7, ?)", {ScrambleText(QString(501, QLatin1Char('Q')), 502)});
    QCOMPARE(GetRightsString(QStringLiteral("k500"), 7), QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"));
    QCOMPARE(GetRightsString(QStringLiteral("k501"), 7), QStringLiteral("NOTHING"));
}

void tst_UserRights::withoutEditNoRoadEdits_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("mayEdit");
    QTest::newRow("H: new and print, no edit") << QChar(u'H') << false;
    QTest::newRow("N: nothing") << QChar(u'N') << false;
    QTest::newRow("J: edit and print") << QChar(u'J') << true;
}

void tst_UserRights::withoutEditNoRoadEdits()
{
    QFETCH(QChar, letter);
    QFETCH(bool, mayEdit);
    // mnuAccCPV is the second object, so the second letter set below is the one that counts.
    putObjects(*m_db, {QStringLiteral("mnu_General"), QStringLiteral("mnuAccCPV")});
    m_db->exec("DELETE FROM LoginInfo");
    m_db->exec("DELETE FROM sec_LoginPasswords");
    m_db->exec("DELETE FROM Employees WHERE EmployeeCode = 31");
    m_db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'COUNTER CLERK')");
    LoginManager &login = LoginManager::instance();
    // The login opens its own connection from the same settings, so it reads the rows written
    // through m_db.
    login.setConnectionSettings(m_db->settings());
    QVERIFY(login.ConnectServer());
    LoginStore::addUser(*login.OpenConnection(), 31, QStringLiteral("till"));
    // The first letter is Q on purpose: a lookup one position off would grant everything, and the
    // rows without edit would fail.
    RightsStore::setUserLetters(*login.OpenConnection(), 31, QStringLiteral("Q") + letter);
    // Logging in comes after the password and the letters are stored, and before any window asks
    // for rights.
    QVERIFY(login.logIn(QStringLiteral("31"), QStringLiteral("till")));

    ScriptedMessages messages;
    WindowRegistry::instance().add(QStringLiteral("frm_RightsTest"), [](QWidget *parent) { return new RightsTestWindow(parent); });
    {
        // The inner block destroys the main window and what it opened before the login is reset
        // below.
        frm_Main main;
        main.show();
        // RightsTestWindow has no Q_OBJECT, so qobject_cast cannot be used. The cast holds because
        // the name was registered just above with a factory making this type.
        auto *w = static_cast<RightsTestWindow *>(main.openWindow(QStringLiteral("frm_RightsTest")));
        QVERIFY(w);
        QApplication::setActiveWindow(&main);
        QVERIFY(Waits::active(&main));
        QCOMPARE(w->edit->isEnabled(), mayEdit);
        // The Alt key of the button, the window's shortcut, the space bar on the button, a plain click.
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_F4);
        w->edit->setFocus();
        QTest::keyClick(w->edit, Qt::Key_Space);
        QTest::mouseClick(w->edit, Qt::LeftButton);
        // With the right, a single working road is enough to open the title, and no box may
        // appear. Without it, every road must have failed.
        if (mayEdit) {
            QVERIFY(!w->title->isReadOnly());
            QVERIFY(messages.shown().isEmpty());
        } else {
            QVERIFY(w->title->isReadOnly());
            // A mode that forgets the rights and enables the button does not let the edit through either.
            w->edit->setEnabled(true);
            // The button is now live, so this click does reach startEdit, and only the guard
            // inside it can refuse.
            QTest::mouseClick(w->edit, Qt::LeftButton);
            QVERIFY(w->title->isReadOnly());
            QVERIFY(!messages.shown().isEmpty());
            QCOMPARE(messages.lastText(), QStringLiteral("You have no right to edit here."));
        }
    }
    WindowRegistry::instance().remove(QStringLiteral("frm_RightsTest"));
    login.reset();
    // The login worked with a connection of its own, so the shared one is made current again for
    // whatever calls GetRightsString next.
    DbConnection::setCurrent(m_db.get());
}

void tst_UserRights::scramblerWindow()
{
    frm_Cruption w;
    QCOMPARE(w.windowTitle(), QString(53, QLatin1Char(' ')) + QStringLiteral("Cruption Vs Decrption"));
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(Waits::active(&w));
    QVERIFY(w.textBox()->hasFocus());

    // An empty box: the end mark and 19 fill characters.
    QTest::mouseClick(w.scrambleButton(), Qt::LeftButton);
    QCOMPARE(w.resultBox()->text().size(), 20);
    QCOMPARE(w.resultBox()->text().at(0), kEnd);

    const QString typed = QStringLiteral("Daily Backup of the books");   // 25 characters
    QTest::keyClicks(w.textBox(), typed);
    QTest::mouseClick(w.scrambleButton(), Qt::LeftButton);
    const QString first = w.resultBox()->text();
    // The window scrambles at a width of 20, so of the 25 typed characters the last five are
    // dropped, and no end mark is written.
    QCOMPARE(first.size(), 20);
    QCOMPARE(w.textBox()->text(), typed);
    QCOMPARE(UnscrambleText(first), typed.left(20));

    // "CRUPTION" keeps a long text whole, and turns a scrambled text back.
    QTest::mouseClick(w.unscrambleButton(), Qt::LeftButton);
    // The plain text holds no character equal to the end mark, so all 25 are turned and none is
    // cut off.
    QCOMPARE(w.resultBox()->text().size(), typed.size());
    // The scrambled text has no end mark, being cut at exactly 20, and still comes back as the
    // first 20 characters typed.
    w.textBox()->setText(first);
    QTest::mouseClick(w.unscrambleButton(), Qt::LeftButton);
    QCOMPARE(w.resultBox()->text(), typed.left(20));

    // Enter moves on to the next control.
    w.textBox()->setFocus();
    QTest::keyClick(w.textBox(), Qt::Key_Return);
    QVERIFY(w.resultBox()->hasFocus());
    // On the last control it stays there; it does not wrap round to the first.
    w.unscrambleButton()->setFocus();
    QTest::keyClick(w.unscrambleButton(), Qt::Key_Return);
    QVERIFY(w.unscrambleButton()->hasFocus());
}

QTEST_MAIN(tst_UserRights)
#include "tst_UserRights.moc"
