// The six voucher windows and the voucher finder, driven by the keyboard on
// the real widgets: what the clerk types ends up in the books.

#include "VoucherBooks.h"
#include "tests/reportlib/PrintedFigures.h"
#include "tests/reportlib/ReportFixtures.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/TextBoxRules.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/frm_ReportViewer.h"
#include "vouchers/windows/VoucherForm.h"
#include "vouchers/windows/VouchersWindows.h"
#include "vouchers/windows/frm_SearchWindowAccounts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace VoucherBooks;

namespace {

// Looked up anew at each use, because Enter moves the focus from box to box while a test runs; it
// is null when no widget of the program has the keyboard.
QWidget *focused() { return QApplication::focusWidget(); }

// Types into the box that has the focus, as the clerk does: its text was
// selected when the focus came, so what is typed replaces it.
void type(const QString &text)
{
    // The wait comes before the focus is read, since the Enter before it may still be moving the
    // focus on.
    Waits::settled();
    // Only a QLineEdit is selected by hand; another widget, such as a combo box, gets the keys as
    // it stands.
    if (auto *line = qobject_cast<QLineEdit *>(focused())) line->selectAll();
    QTest::keyClicks(focused(), text);
}
// The key is handled before this returns, so a caller may check the mode or the grid on its next
// line.
void enter() { QTest::keyClick(focused(), Qt::Key_Return); }

// Polls and gives false when the time runs out, so callers wrap it in QVERIFY to stop the test
// before keys land in the wrong box.
bool focusIn(QWidget *w) { return Waits::until([w] { return w->hasFocus(); }, "the box to take the keyboard"); }

// Does nothing unless RB_SCREENSHOT_DIR is set. The picture is of the whole top-level window,
// whichever widget in it is passed.
void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// The tests work from both ends: open() gives a real window to drive with keys and clicks, and
// lines(), count() and voucherNo() read back what reached the books. Qt Test runs init and cleanup
// around each test and each data row, so the members below belong to one row at a time.
class tst_VoucherWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // per row made there, so the two names must change together.
    void eachKindIsEnteredByKeyboard_data();
    void eachKindIsEnteredByKeyboard();
    void bankWindowRefusesItsOwnBankAccountOnALine();
    void newShowsTheNextNumberAndCancelGoesBack();
    void closingOutsideBrowseIsRefused();
    void editSavesWithTheEditRight();
    void browsingGoAndTheFinder();
    void deleteShowsTheNeighbour();
    void missingWorkingDayKeepsTheBankWindowShut();
    void printsEveryStyle_data();
    void printsEveryStyle();

private:
    // Gives null when the name makes no voucher window, or when the window has deleted itself
    // while opening.
    VoucherForm *open(const QString &name);
    // Left in place by cleanup, so the connection outlives the windows that are deleted there.
    std::unique_ptr<DbConnection> m_db;
    // No window is handed this object: it takes the messages by existing, so it must be made
    // before open() is called.
    std::unique_ptr<ScriptedMessages> m_messages;
    // Guarded pointers, because a window that closes may also delete itself; its entry then turns
    // null and cleanup passes over it.
    QList<QPointer<QWidget>> m_windows;
};

void tst_VoucherWindows::initTestCase()
{
    // Must come before the first open(), which makes its windows by name from this same registry.
    registerVouchersWindows(WindowRegistry::instance());
    // As the main window puts every text box of the program under the rules.
    TextBoxRules::install();
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
}

// Fresh books for each row are what let the tests count on fixed figures: a first voucher is
// number 1 and the record line starts at 0/0.
void tst_VoucherWindows::init()
{
    m_db = VoucherBooks::fresh();
    // The right most tests work under. A test that needs another calls grant again before it opens
    // its window, as editSavesWithTheEditRight does.
    grant(QStringLiteral("QQQQQQ"));
    m_messages = std::make_unique<ScriptedMessages>();
}

void tst_VoucherWindows::cleanup()
{
    // The voucher windows go first, while the books and the scripted messages are still there for
    // whatever they do on the way out.
    for (const QPointer<QWidget> &w : m_windows)
        if (w) delete w.data();
    m_windows.clear();
    // Viewers and finders are opened by the voucher windows, not by open(), so they are not in
    // m_windows. One left over would be found by the next row of printsEveryStyle in place of its
    // own.
    QList<QPointer<QWidget>> left;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frm_ReportViewer *>(w) || qobject_cast<frm_SearchWindowAccounts *>(w)) left << w;
    // Gathered first and checked again here, because deleting one window can take another in the
    // list with it.
    for (const QPointer<QWidget> &w : left)
        if (w) delete w.data();
    // Last, so that a message raised while a window is being destroyed still meets the script and
    // not a real box.
    m_messages.reset();
}

VoucherForm *tst_VoucherWindows::open(const QString &name)
{
    auto *w = qobject_cast<VoucherForm *>(WindowRegistry::instance().create(name));
    if (!w) return nullptr;
    // Noted before it is shown, so cleanup finds it even if the test stops early.
    m_windows << w;
    // The window may be gone by the end of the wait; this turns null then, where the plain pointer
    // would dangle.
    QPointer<VoucherForm> alive(w);
    w->show();
    w->activateWindow();
    // A window whose books lack a table closes again at once.
    // Without the right to add, New is greyed and the focus rests elsewhere.
    (void)Waits::until([alive] {
        // The null check stands first because the others read the window. A wait that runs out
        // does not fail here: its result is dropped and the caller's own checks decide.
        return !alive || !alive->isVisible() || alive->cmd_New->hasFocus()
               || (!alive->cmd_New->isEnabled() && alive->isActiveWindow());
    }, "the voucher window to settle on New, or to close");
    // Null if the window was deleted, but a window that merely closed comes back non-null and
    // hidden, so a caller that cares must ask isVisible() too.
    return alive;
}

void tst_VoucherWindows::eachKindIsEnteredByKeyboard_data()
{
    QTest::addColumn<QString>("window");
    // One flat list, four entries to a voucher line, so its length must be a multiple of four:
    // eight entries are two lines.
    QTest::addColumn<QStringList>("typed");    // account, amount, side ("" single-sided), remark per line
    // The lines expected in the books, in order. For a single-sided window the last is the
    // balancing line, which the clerk never types.
    QTest::addColumn<QStringList>("stored");
    // The second line's remark is left empty, and "Dec rent" is expected again: the box keeps the
    // remark of the line before. The cash line takes the sum, 100 + 50 = 150, and the header's
    // remark.
    QTest::newRow("cash payment") << "frm_CashPaymentVoucher"
                                  << QStringList{"510001", "100", "", "Dec rent", "510002", "50", "", ""}
                                  << QStringList{"510001 Dr 100 Dec rent", "510002 Dr 50 Dec rent",
                                                 "110001 Cr 150 Office expenses"};
    // Money is typed in paisa: the third place of "75.505" goes nowhere.
    QTest::newRow("cash receipt") << "frm_CashReceiptVoucher" << QStringList{"510001", "75.505", "", "Refund"}
                                  << QStringList{"510001 Cr 75.5 Refund", "110001 Dr 75.5 Office expenses"};
    // An account's number is digits alone: a point typed in it goes nowhere,
    // where "5100.01" once named account 5100, which is none.
    QTest::newRow("cash payment, a point in the account") << "frm_CashPaymentVoucher"
                                                          << QStringList{"5100.01", "20", "", "Tea"}
                                                          << QStringList{"510001 Dr 20 Tea", "110001 Cr 20 Office expenses"};
    // The balancing account 130001 is not typed on a line; it comes from the bank chosen at the
    // top of the window.
    QTest::newRow("bank payment") << "frm_BankPaymentVoucher" << QStringList{"510001", "1200", "", "Rent chq 4411"}
                                  << QStringList{"510001 Dr 1200 Rent chq 4411", "130001 Cr 1200 Office expenses"};
    // Eleven characters, one past the Part's ten: the amount keeps its paisa.
    QTest::newRow("bank payment of twelve and a half million")
            << "frm_BankPaymentVoucher" << QStringList{"510001", "12500000.75", "", "Stock of rice"}
            << QStringList{"510001 Dr 12500000.75 Stock of rice", "130001 Cr 12500000.75 Office expenses"};
    // Cash, 110001, is an ordinary line here, though a cash window does not let it be chosen.
    QTest::newRow("bank receipt") << "frm_BankReceiptVoucher" << QStringList{"110001", "900.25", "", "Cash deposited"}
                                  << QStringList{"110001 Cr 900.25 Cash deposited", "130001 Dr 900.25 Office expenses"};
    // Double entry: both sides are typed and must balance by themselves, 2500 against 2500, so the
    // books hold these two lines and no third.
    QTest::newRow("journal") << "frm_JournalVoucher"
                             << QStringList{"510003", "2500", "D", "Van depreciation", "130002", "2500", "C", "Van"}
                             << QStringList{"510003 Dr 2500 Van depreciation", "130002 Cr 2500 Van"};
    QTest::newRow("bank journal") << "frm_JournalVoucherBank"
                                  << QStringList{"130001", "5000", "D", "Transfer", "130002", "5000", "C", "Transfer"}
                                  << QStringList{"130001 Dr 5000 Transfer", "130002 Cr 5000 Transfer"};
}

void tst_VoucherWindows::eachKindIsEnteredByKeyboard()
{
    QFETCH(QString, window);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    VoucherForm *w = open(window);
    QVERIFY(w);
    // Empty books: there is no voucher to stand on, so the count is 0/0 and First is greyed.
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QVERIFY(!w->cmd_First->isEnabled());

    // New, from the button that has the focus.
    enter();
    QCOMPARE(w->mode(), VoucherMode::New);
    // New and Close change their captions during entry, and the Alt keys follow: the Alt+S further
    // down presses what was the New button.
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Save"));
    QCOMPARE(w->cmd_Close->text(), QStringLiteral("&Cancel"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    // The line remark is proposed from the kind's label and the new number, as in "CP.V.No. 1".
    QCOMPARE(w->txt_RemarksDetail->text(), w->kind().remarkLabel + QLatin1Char('1'));
    // The voucher being entered is already counted, though nothing is stored yet.
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    // Null in the windows without a bank of their own, so the pointer itself tells which way the
    // header is filled.
    if (w->dbc_BankAccount) {
        QVERIFY(focusIn(w->dbc_BankAccount));
        type(QStringLiteral("HBL CURRENT"));
        enter();
    } else {
        // The header's remark is reached from the top of the window.
        w->txt_RemarksMaster->setFocus();
    }
    QVERIFY(focusIn(w->txt_RemarksMaster));
    // The single-sided windows get stray spaces around the remark; the expected balancing lines
    // hold it without them.
    type(w->kind().doubleEntry() ? QStringLiteral("Office expenses") : QStringLiteral("  Office expenses "));
    // The bank journal and the single-sided windows copy it into the line remark.
    if (w->kind().remarkCopiesToLine) QCOMPARE(w->txt_RemarksDetail->text(), QStringLiteral("Office expenses"));
    w->txt_AccountNo->setFocus();

    // Steps by four and stops before an incomplete group. In a two-line row i is 0 and then 4, and
    // i / 4 + 1 gives the 1 and 2 rows expected in the grid.
    for (int i = 0; i + 3 < typed.size(); i += 4) {
        QVERIFY(focusIn(w->txt_AccountNo));
        type(typed.at(i));
        // The typed number alone must choose the account and show its balance, before Enter is
        // pressed.
        QVERIFY(w->dbc_AccountTitle->hasChoice());
        QVERIFY(!w->lbl_Balance->text().isEmpty());
        enter();
        QVERIFY(focusIn(w->txt_Amount));
        type(typed.at(i + 1));
        enter();
        // Null in the single-sided windows, where the side follows from the kind of voucher and
        // the typed "" goes unused.
        if (w->Cbo_DrorCr) {
            QVERIFY(focusIn(w->Cbo_DrorCr));
            QTest::keyClick(w->Cbo_DrorCr, typed.at(i + 2) == QLatin1String("C") ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(w->Cbo_DrorCr->currentText(), typed.at(i + 2) + (typed.at(i + 2) == QLatin1String("C") ? "r" : "r"));
            enter();
        }
        QVERIFY(focusIn(w->txt_RemarksDetail));
        // Typing nothing leaves what the box already holds, which is how the carried-over remark
        // gets tested.
        if (!typed.at(i + 3).isEmpty()) type(typed.at(i + 3));
        enter();   // Add
        QCOMPARE(w->Grid->rowCount(), i / 4 + 1);
    }
    screenshot(w, window + QStringLiteral("-new"));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    // Waits for Browse, since that mode marks the save as done; if it never comes, the messages
    // shown so far are printed as the reason.
    QTRY_VERIFY2(w->mode() == VoucherMode::Browse, qPrintable(m_messages->texts().join(u'|')));
    // Read after the save, as this key is what finds the stored voucher in the books.
    const qint64 id = w->navigator().CurrentKey;
    QCOMPARE(voucherNo(id), w->kind().prefix + QLatin1Char('1'));
    QCOMPARE(lines(id), stored);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    // The balancing lines stay out of the grid.
    QCOMPARE(w->Grid->rowCount(), w->kind().doubleEntry() ? stored.size() : stored.size() - 1);
    screenshot(w, window);
}

void tst_VoucherWindows::bankWindowRefusesItsOwnBankAccountOnALine()
{
    VoucherForm *w = open(QStringLiteral("frm_BankPaymentVoucher"));
    QVERIFY(w);
    enter();
    QVERIFY(focusIn(w->dbc_BankAccount));
    type(QStringLiteral("HBL CURRENT"));
    enter();
    w->txt_AccountNo->setFocus();
    // The same account as the bank chosen above. It can be typed and given an amount; the refusal
    // comes when the line is added.
    type(QString::number(Hbl));
    enter();
    type(QStringLiteral("500"));
    // The first Enter leaves the amount, the second adds the line from its remark.
    enter();
    enter();
    QCOMPARE(m_messages->lastText(), QStringLiteral("The Bank Account of the Voucher Can't be Entered as its Detail Entry..."));
    QCOMPARE(w->Grid->rowCount(), 0);
    // Saved without a line: refused, and no number is used up.
    m_messages->clear();
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(m_messages->lastText(), QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."));
    QCOMPARE(w->mode(), VoucherMode::New);
    // The refused save must leave no header behind either.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
}

void tst_VoucherWindows::newShowsTheNextNumberAndCancelGoesBack()
{
    // Numbers 3 to 6 make four vouchers, so number and position differ: the window stands at
    // record 4/4 on voucher 6, and the next number must be 7, one past the highest, not 5, one
    // past the count.
    for (int i = 3; i <= 6; ++i) voucher(QStringLiteral("CP-%1").arg(i), workingDate, {"510001 Dr 10", "110001 Cr 10"});
    VoucherForm *w = open(QStringLiteral("frm_CashPaymentVoucher"));
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:4/4"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("6"));
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-2"));
    enter();
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("7"));
    QCOMPARE(w->txt_RemarksMaster->text(), QStringLiteral("CP.V.No. 7"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:5/5"));
    QCOMPARE(w->dtp_Date->value(), workingDate);
    QVERIFY(focusIn(w->txt_AccountNo));
    // The Cash account is no line of a cash voucher: its number chooses nothing.
    type(QStringLiteral("110001"));
    QVERIFY(!w->dbc_AccountTitle->hasChoice());
    w->txt_AccountNo->clear();
    type(QStringLiteral("510001"));
    enter();
    // The third place is dropped and not rounded: 0.125 gives 0.12.
    type(QStringLiteral("0.125"));
    enter();
    enter();
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("0.12"));
    // Esc asks; No keeps the entry, Yes shows the voucher shown before New.
    m_messages->answer(QMessageBox::No);
    // The question comes up while the key is being handled, so its answer has to be set
    // beforehand.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Cancel the Current Voucher???"));
    QCOMPARE(w->mode(), VoucherMode::New);
    QCOMPARE(w->Grid->rowCount(), 1);
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(w->mode(), VoucherMode::Browse);
    // Back to voucher 6, with the four stored vouchers untouched: the 7 was only shown, never
    // written.
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("6"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 4);
}

void tst_VoucherWindows::closingOutsideBrowseIsRefused()
{
    voucher(QStringLiteral("JV-1"), workingDate, {"510001 Dr 10", "510002 Cr 10"});
    VoucherForm *w = open(QStringLiteral("frm_JournalVoucher"));
    QVERIFY(w);
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(w->mode(), VoucherMode::Edit);
    // close() gives false when the window turns the close event down; it must stay visible and in
    // Edit, so the entry is not lost.
    QVERIFY(!w->close());
    QCOMPARE(m_messages->lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    QVERIFY(w->isVisible());
    QCOMPARE(w->mode(), VoucherMode::Edit);
}

void tst_VoucherWindows::editSavesWithTheEditRight()
{
    // "ALLOWED, EDIT": Update may be pressed though New may not.
    grant(QStringLiteral("CCCCCC"));
    {
        // The key is kept to show at the end that Update rewrote this same voucher under its old
        // number.
        const qint64 id = voucher(QStringLiteral("CR-1"), workingDate, {"510001 Cr 10", "110001 Dr 10"});
        VoucherForm *w = open(QStringLiteral("frm_CashReceiptVoucher"));
        QVERIFY(w);
        QVERIFY(w->cmd_Edit->isEnabled());
        QVERIFY(!w->cmd_New->isEnabled());
        m_messages->answer(QMessageBox::Yes);
        QTest::mouseClick(w->cmd_Edit, Qt::LeftButton);
        QCOMPARE(w->mode(), VoucherMode::Edit);
        // This button is the one that stores the entry, so it opens up in Edit even for a clerk
        // who may not add.
        QVERIFY(w->cmd_New->isEnabled());
        // Pull the line back, change its amount, add it again, update.
        const QPoint cell = w->Grid->visualItemRect(w->Grid->item(0, 1)).center();
        // A table takes its mouse events on the viewport, and visualItemRect gives its place in
        // those same coordinates.
        QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY2(w->txt_Amount->text() == QLatin1String("10"), qPrintable(m_messages->texts().join(u'|')));
        // The double click moves the line out of the grid into the boxes. It was the only one
        // shown, since the balancing line stays out, so no rows remain.
        QCOMPARE(w->Grid->rowCount(), 0);
        w->txt_Amount->setFocus();
        type(QStringLiteral("12.5"));
        enter();
        enter();
        QCOMPARE(w->Grid->rowCount(), 1);
        QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(w->mode(), VoucherMode::Browse);
        // The balancing line follows the changed amount, from 10 to 12.5, and carries the header's
        // remark.
        QCOMPARE(lines(id), (QStringList{"510001 Cr 12.5 line", "110001 Dr 12.5 CR-1"}));
        QCOMPARE(voucherNo(id), QStringLiteral("CR-1"));
    }
}

void tst_VoucherWindows::browsingGoAndTheFinder()
{
    // Twelve, so that order by number and order by text differ: as text CP-12 would come fourth,
    // after CP-1, CP-10 and CP-11, yet the window must open on it as 12/12.
    for (int i = 1; i <= 12; ++i) voucher(QStringLiteral("CP-%1").arg(i), workingDate, {"510001 Dr 10", "110001 Cr 10"});
    VoucherForm *w = open(QStringLiteral("frm_CashPaymentVoucher"));
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:12/12"));
    QTest::mouseClick(w->cmd_Next, Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("You are at the Last Record..."));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("12"));
    // Go: 007 finds CP-7.
    w->txt_VNo->setFocus();
    type(QStringLiteral("007"));
    QTest::mouseClick(w->cmd_GO, Qt::LeftButton);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("7"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:7/12"));
    QCOMPARE(w->Grid->rowCount(), 1);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("10"));

    // Search opens the finder for cash payments; the window waits, disabled.
    QTest::mouseClick(w->cmd_Search, Qt::LeftButton);
    // The click has returned with the finder still open, so the test can go on driving it
    // directly; the voucher window is held back by being disabled.
    frm_SearchWindowAccounts *f = w->openFinder();
    QVERIFY(f);
    QVERIFY(Waits::exposed(f));
    QVERIFY(!w->isEnabled());
    QCOMPARE(f->windowTitle(), QStringLiteral("Search Window - Cash Payment Vouchers"));
    QTRY_COMPARE(f->txt_VNo->text(), QStringLiteral("CP-"));
    QVERIFY(focusIn(f->txt_VNo));
    f->txt_refNo->setFocus();
    type(QStringLiteral("3"));
    enter();   // Show
    QTRY_COMPARE(f->statusText(), QStringLiteral("1 Items Found."));
    QCOMPARE(f->Grid->item(0, 2)->text(), QStringLiteral("CP-3"));
    QCOMPARE(f->Grid->item(0, 4)->text(), QStringLiteral("10"));
    screenshot(f, QStringLiteral("frm_SearchWindowAccounts"));
    // Show moves the focus to the results, so the next Enter picks the row and does not search
    // again.
    QVERIFY(focusIn(f->Grid));
    enter();   // pick
    // The window is given back first and then moves to the picked voucher, hence a wait for each.
    QTRY_VERIFY(w->isEnabled());
    QTRY_COMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:3/12"));
}

void tst_VoucherWindows::deleteShowsTheNeighbour()
{
    voucher(QStringLiteral("BJ-1"), workingDate, {"130001 Dr 5", "130002 Cr 5"});
    voucher(QStringLiteral("BJ-2"), workingDate, {"130001 Dr 6", "130002 Cr 6"});
    VoucherForm *w = open(QStringLiteral("frm_JournalVoucherBank"));
    QVERIFY(w);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("6"));
    QCOMPARE(w->txt_NetCredit->text(), QStringLiteral("6"));
    // No must leave both vouchers in the books; the same key with Yes then removes BJ-2 and shows
    // BJ-1.
    m_messages->answer(QMessageBox::No);
    QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(m_messages->lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    m_messages->answer(QMessageBox::Yes);
    QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    // The lines must go with their headers, or they would stay behind belonging to no voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
    QVERIFY(!w->cmd_Delete->isEnabled());
}

void tst_VoucherWindows::missingWorkingDayKeepsTheBankWindowShut()
{
    // Takes the working day away after init has set up the books and before a window looks for it.
    m_db->exec(QStringLiteral("DELETE FROM DailyBalances"));
    // Guarded, because the window may close and delete itself; the check below accepts either a
    // deleted or a hidden one.
    QPointer<VoucherForm> bank = open(QStringLiteral("frm_BankPaymentVoucher"));
    QTRY_VERIFY(!bank || !bank->isVisible());
    QCOMPARE(m_messages->lastText(), QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date."));
    // The cash window opens on the same books, so the missing day stops the bank window alone of
    // the two.
    VoucherForm *cash = open(QStringLiteral("frm_CashPaymentVoucher"));
    QVERIFY(cash && cash->isVisible());
}

void tst_VoucherWindows::printsEveryStyle_data()
{
    QTest::addColumn<QString>("window");
    // Empty for the windows that offer no choice of style.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("voucherNo");
    // Report rows, not stored lines: CP-1 is stored as four lines and prints three, without its
    // cash line, while BP-1 prints all three of its own.
    QTest::addColumn<int>("rows");
    QTest::newRow("cash payment, line list") << "frm_CashPaymentVoucher" << "Style-1" << "CP-1" << 3;
    QTest::newRow("cash payment, voucher sheet") << "frm_CashPaymentVoucher" << "Style-2" << "CP-1" << 3;
    QTest::newRow("cash receipt, line list") << "frm_CashReceiptVoucher" << "Style-1" << "CR-1" << 2;
    QTest::newRow("cash receipt, voucher sheet") << "frm_CashReceiptVoucher" << "Style-2" << "CR-1" << 2;
    QTest::newRow("bank payment") << "frm_BankPaymentVoucher" << "" << "BP-1" << 3;
    QTest::newRow("bank receipt") << "frm_BankReceiptVoucher" << "" << "BR-1" << 3;
    QTest::newRow("journal") << "frm_JournalVoucher" << "" << "JV-1" << 4;
    QTest::newRow("bank journal") << "frm_JournalVoucherBank" << "" << "BJ-1" << 2;
}

void tst_VoucherWindows::printsEveryStyle()
{
    QFETCH(QString, window);
    QFETCH(QString, style);
    QFETCH(QString, voucherNo);
    QFETCH(int, rows);
    AppConfig::mutableValues().CompanyName = QStringLiteral("RAVENBOOK TRADERS");
    AppConfig::mutableValues().LetterHeadFooter = QStringLiteral("Main Bazaar, Lahore  -  042-111-222-333");
    // True for the three windows with "Bank" in their names, the bank journal included; the
    // heading check below depends on it.
    AppConfig::mutableValues().ShowBUTitleAsCompanyName = window.contains(QLatin1String("Bank"));
    // Real-shaped books: six-digit accounts, amounts with paisa.
    voucher(QStringLiteral("CP-1"), workingDate, {"510001 Dr 45250.75", "510002 Dr 1380.50", "510003 Dr 12000", "110001 Cr 58631.25"});
    voucher(QStringLiteral("CR-1"), workingDate, {"510001 Cr 2750.40", "510002 Cr 1249.65", "110001 Dr 4000.05"});
    // The last argument names the voucher's bank, the same account as its balancing line. The
    // figures balance: 150000 + 2340.65 = 152340.65.
    voucher(QStringLiteral("BP-1"), workingDate, {"510001 Dr 150000", "510002 Dr 2340.65", "130001 Cr 152340.65"}, 1, 0, 130001);
    voucher(QStringLiteral("BR-1"), workingDate, {"110001 Cr 98765.43", "510001 Cr 1234.57", "130002 Dr 100000"}, 1, 0, 130002);
    voucher(QStringLiteral("JV-1"), workingDate, {"510003 Dr 25000", "510001 Dr 1250.25", "130002 Cr 20000", "130001 Cr 6250.25"});
    voucher(QStringLiteral("BJ-1"), workingDate, {"130001 Dr 500000", "130002 Cr 500000"});
    // All six vouchers are in the books for each row, but there is one of each kind, so the window
    // opens on the one to be printed.
    VoucherForm *w = open(window);
    QVERIFY(w);
    if (w->cbo_PrintStyle) w->cbo_PrintStyle->setCurrentText(style);
    // Set before Print is pressed, because the rest of the test reads the report from the viewer.
    w->chk_AutoPrint->setChecked(false);
    QTest::mouseClick(w->cmd_Print, Qt::LeftButton);
    frm_ReportViewer *viewer = nullptr;
    // The viewer is not handed back by the click, so the top-level windows are searched until one
    // turns up.
    QTRY_VERIFY((viewer = [] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frm_ReportViewer *>(t)) return v;
        // The cast gives both returns of the lambda the same type, which a bare nullptr would not.
        return static_cast<frm_ReportViewer *>(nullptr);
    }()));
    QVERIFY(viewer->Temp);
    QCOMPARE(viewer->Temp->rowCount(), rows);
    QCOMPARE(viewer->Temp->title(), w->kind().reportTitle);
    QCOMPARE(viewer->Temp->formula(1).toString(),
             w->kind().headsWithBusinessUnit ? QStringLiteral("MAIN BRANCH") : QStringLiteral("RAVENBOOK TRADERS"));
    QCOMPARE(viewer->Temp->formula(2).toString(),
             style == QLatin1String("Style-1") ? w->kind().reportTitle : QStringLiteral("As On Date : 15-Dec-2026"));
    QCOMPARE(viewer->Temp->formula(3).toString(), AppConfig::values().LetterHeadFooter);
    QVERIFY(m_messages->shown().isEmpty());

    // The page as it goes to paper: its lines add up to its total, the total
    // is the voucher's, debits equal credits where both sides print, and the
    // words say the total.
    ReportLayout layout(viewer->Temp);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // Style-1 prints a single amount column; the others print debit and credit side by side.
    const QStringList sides = style == QLatin1String("Style-1") ? QStringList{QStringLiteral("Amount")}
                                                                : QStringList{QStringLiteral("Debit"), QStringLiteral("Credit")};
    // One entry per column, in the order of sides. With Style-1 there is one, so first() and
    // last() below are the same figure.
    QList<Money> totals;
    for (const QString &side : sides) {
        Money lines;
        for (int p = 0; layout.hasPage(p); ++p)
            for (const LaidOutItem &i : layout.page(p).items)
                if (i.kind == LaidOutItem::Text && i.band == ReportBand::Detail && i.column == side && !i.text.isEmpty()) {
                    // Empty cells were passed over above, so text that does not read as a figure
                    // is an error and is shown with its column.
                    const auto amount = PrintedFigures::figure(i.text);
                    QVERIFY2(amount, qPrintable(side + u'=' + i.text));
                    lines = lines + *amount;
                }
        const QString total = PrintedFigures::last(layout, QStringLiteral("total:") + side);
        // A total that is not a figure counts as zero, which matches only a column whose lines
        // also come to zero.
        QCOMPARE(PrintedFigures::figure(total).value_or(Money()), lines);
        totals << lines;
    }
    // The debit side alone gives the voucher's total, as its two sides are equal: 58631.25 for
    // CP-1.
    const Money stored = Money::fromVariant(m_db->scalar(QStringLiteral("SELECT SUM(d.Amount) FROM VoucherDetails d INNER JOIN Voucher v"
                                                                        " ON v.VoucherID = d.VoucherID WHERE v.VoucherNo = ? AND d.DrOrCr = 'Dr'"),
                                                         {voucherNo}));
    // One column may be empty and come to zero, so the larger of the two is the voucher's total.
    const Money printed = std::max(totals.first(), totals.last());
    QCOMPARE(printed.toString(2), stored.toString(2));
    if (!totals.first().isZero() && !totals.last().isZero()) QCOMPARE(totals.first().toString(2), totals.last().toString(2));
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("words")),
             QStringLiteral("Rupees ") + ReportExpression::amountInWords(printed) + QStringLiteral(" Only"));

    // What goes to paper says it too.
    QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR");
    if (dir.isEmpty()) dir = TestDb::scratchDir() + QStringLiteral("/prints");
    QDir().mkpath(dir);
    // Voucher, style and database together keep the rows, and runs on different databases, from
    // writing over one another's files.
    const QString file = dir + QStringLiteral("/%1-%2-%3.pdf").arg(voucherNo, style.isEmpty() ? QStringLiteral("sheet") : style, TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(viewer->Temp, file, &error), qPrintable(error));
    const QString paper = PrintedFigures::paperText(file);
    // Checked apart from the figure, so that a failure to read the PDF back is not taken for a
    // wrong total.
    QVERIFY2(!paper.isEmpty(), "pdftotext (poppler-utils) reads the PDF back");
    QVERIFY2(paper.contains(printed.toString(2, true)), qPrintable(printed.toString(2, true) + u'\n' + paper));
}

// The class is declared in this .cpp, so its moc file has to be included below it.
QTEST_MAIN(tst_VoucherWindows)
#include "tst_VoucherWindows.moc"
