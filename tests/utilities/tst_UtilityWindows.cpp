/*
 * Drives the settings, company profile and restore windows with simulated keys and clicks, then
 * checks the screen, the database and the values loaded into AppConfig. Windows are created by
 * name through WindowRegistry, which initTestCase() has to fill first, and their controls are
 * found by object name or through accessors. Message boxes go to a ScriptedMessages object, which
 * records their text and supplies the answers. The connection and the messages are new for each
 * test, but AppConfig, LoginManager, the backup folder and the picture chooser are shared by the
 * whole process, so they are put back by init() or by the tests that set them.
 */
#include "TestBooks.h"

#include "app/AppWindows.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/picklist/PickSearch.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/SettingsStore.h"
#include "utilities/windows/frmCompanyInfo.h"
#include "utilities/windows/frm_ApplicationConfiguration.h"
#include "utilities/windows/frm_RestoreDB.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using SettingsStore::Kind;

namespace {

// Shows the window and waits until it is active, since keyboard focus and focusWidget() depend on
// that. The name has to be a registered one, because the result is used at once.
std::unique_ptr<QWidget> openWindow(const QString &name)
{
    std::unique_ptr<QWidget> w(WindowRegistry::instance().create(name));
    // The unique_ptr owns the window. With delete on close, a window closed by Ok or Esc would be
    // freed twice, and a test could not ask afterwards whether it is still visible.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!Waits::active(w.get())) qWarning("window did not become active");
    return w;
}

// findChild gives null both for an unknown name and for a control of another type, so the warning
// says which control was asked for.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

// Gives the control of a setting a new value the way a user would: a click,
// the arrow keys in a list, typing into a box.
void changeByKeyboard(QWidget *window, const SettingsStore::Column &c)
{
    QWidget *control = window->findChild<QWidget *>(c.control);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    // A control on a hidden page cannot take the focus, so the page that holds it is brought to
    // the front first. A control outside the pages leaves the current one as it is.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
    control->setFocus(Qt::TabFocusReason);
    // A box that shows a value (the defaults of new books) is typed over.
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
    }
    switch (c.kind) {
    case Kind::Option:
        QTest::keyClick(control, Qt::Key_Space);
        break;
    case Kind::StyleText:
    case Kind::ListPosition:
    case Kind::Key:
        // One step is enough for a Key list: the round trip test adds a second party and a second
        // business unit below the ones already shown. The other lists go two entries down, from
        // index 0 to 2 for example.
        QTest::keyClick(control, Qt::Key_Down);
        if (c.kind != Kind::Key) QTest::keyClick(control, Qt::Key_Down);
        break;
    case Kind::Margin:
        QTest::keyClicks(control, QStringLiteral("12.5"));
        break;
    case Kind::AccountNumber:
        // New books already name the cash in hand as the cash account.
        QTest::keyClicks(control, c.column == QLatin1String("Cash") ? QStringLiteral("120001") : QStringLiteral("110001"));
        break;
    case Kind::FreeText:
        // The apostrophe in "Ali's 2" would end an SQL text literal early if the value were put
        // into a statement unescaped.
        QTest::keyClicks(control, c.column == QLatin1String("Warranty") ? QStringLiteral("ek saal") : QStringLiteral("Ali's 2"));
        break;
    }
}

// Encodes a small picture in memory. The picture test calls this once to write the file and once
// more to compare with the stored logo, so it counts on equal bytes from equal input. Without Qt's
// JPEG plugin the array stays empty.
QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

class tst_UtilityWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test; openWindow() depends on the names registered here.
    void initTestCase() { AppWindows::registerAll(); }
    void init();
    void cleanup();

    void everySettingRoundTripsThroughTheWindow_data();
    void everySettingRoundTripsThroughTheWindow();
    void newBooksShowTheDefaultsAndKeepThem();
    void pendingChangesSurviveAnEmptiedBox();
    void okWithNothingChangedWritesNothing();
    void accountOfNoAccountIsRefused();
    void accountButtonsAndF1OpenTheAccountList();
    void numberAndBackupBoxesTakeOnlyWhatTheyMay_data();
    void numberAndBackupBoxesTakeOnlyWhatTheyMay();
    void discontinuedCashPartyIsKept();

    void companyProfileFirstEntryEditAndHeading();
    void companyProfilePicture();

    void restoreAsksAndReplacesTheBooks();
    void restoreNeedsItsRight();

private:
    // Not a slot, so Qt Test does not run it as a test of its own.
    void logInWithRestoreLetter(QChar letter);
    std::unique_ptr<DbConnection> m_db;
    // Takes the place of real message boxes, which would wait for a user and hold up the run.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_UtilityWindows::init()
{
    m_db = TestBooks::fresh();
    m_messages = std::make_unique<ScriptedMessages>();
    // AppConfig keeps its values for the whole process. Without this a test could pass on settings
    // loaded by the one before.
    AppConfig::resetToUnloaded();
}

void tst_UtilityWindows::cleanup()
{
    // The windows are local to the test functions, so they are already gone when the messages and
    // then the connection are dropped.
    m_messages.reset();
    m_db.reset();
}

void tst_UtilityWindows::everySettingRoundTripsThroughTheWindow_data()
{
    QTest::addColumn<QString>("column");
    // One run per column, each on new books. A setting added to the list is tested without further
    // work, provided changeByKeyboard handles its kind.
    for (const SettingsStore::Column &c : SettingsStore::columns()) QTest::newRow(qPrintable(c.column)) << c.column;
}

// Changes one setting by keyboard, applies it, and follows the value into the table, back into a
// second window and, for the cash account, into AppConfig.
void tst_UtilityWindows::everySettingRoundTripsThroughTheWindow()
{
    QFETCH(QString, column);
    const SettingsStore::Column &c = *SettingsStore::find(column);
    // New books show the one cash party and business unit already: a second one to choose.
    m_db->exec("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn, Discontinue)"
               " VALUES ('120002', 'ZAMAN TRADERS', 1, 120001, 0, 0)");
    m_db->exec("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('ZAMAN BRANCH', 0)");
    QVariant shown;
    {
        // The braces destroy this window before the next one opens, so what the second window
        // shows comes from the saved record and not from a control still holding it.
        auto w = openWindow("frm_ApplicationConfiguration");
        auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
        QVERIFY(!settings->applyButton()->isEnabled());
        const QVariant before = settings->storedFormOf(column);
        changeByKeyboard(w.get(), c);
        shown = settings->storedFormOf(column);
        // Guards the test itself: had the keys changed nothing, the comparisons below would agree
        // without proving a round trip.
        QVERIFY2(!SettingsStore::sameValue(shown, before), qPrintable(shown.toString()));
        QVERIFY(settings->applyButton()->isEnabled());
        QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
        // A refusal would show a message, so an empty list means the save went through. The last
        // text is printed if it did not.
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
        QVERIFY(!settings->applyButton()->isEnabled());
    }
    // A column name cannot be a bound parameter, so it is put into the text; it comes from the
    // program's own column list.
    const QVariant stored = m_db->scalar(QStringLiteral("SELECT %1 FROM gen_AppConfig").arg(column));
    QVERIFY2(SettingsStore::sameValue(stored, shown), qPrintable(stored.toString() + " / " + shown.toString()));
    // The loader takes it too, and a new window shows it again.
    auto w = openWindow("frm_ApplicationConfiguration");
    QVERIFY(SettingsStore::sameValue(static_cast<frm_ApplicationConfiguration *>(w.get())->storedFormOf(column), shown));
    // The title box is named after the number box, so txt_CashAccount has txt_CashAccountTitle.
    // Its text shows that the saved number was looked up again: 110001 gives CASH IN HAND and
    // 120001 gives NET CASH SALE.
    if (c.kind == Kind::AccountNumber)
        QCOMPARE(child<QLineEdit>(w.get(), c.control + "Title")->text(),
                 column == "Cash" ? QStringLiteral("NET CASH SALE") : QStringLiteral("CASH IN HAND"));
    if (column == "Cash") QCOMPARE(AppConfig::values().Cash, 120001);
}

// New books run on the loader's defaults: the editor shows them, and a first
// Apply that changes one option keeps every other one as it was.
void tst_UtilityWindows::newBooksShowTheDefaultsAndKeepThem()
{
    // Taken from the loader rather than written out here, so the editor and the saved row are both
    // held to the same defaults.
    const QHash<QString, QVariant> defaults = AppConfig::defaultColumns();
    {
        auto w = openWindow("frm_ApplicationConfiguration");
        auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
        QCOMPARE(child<QComboBox>(w.get(), "Cbo_DefaultProductForm")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(w.get(), "Cbo_SalePrintStyle")->currentText(), QStringLiteral("Style-1"));
        QCOMPARE(child<QComboBox>(w.get(), "Cbo_DefaultBalanceSheetReportStyle")->currentText(), QStringLiteral("Style A"));
        QCOMPARE(child<QComboBox>(w.get(), "dbc_NetCashParty")->currentText(), QStringLiteral("NET CASH SALE"));
        QCOMPARE(child<QLineEdit>(w.get(), "txt_CashAccount")->text(), QStringLiteral("110001"));
        QCOMPARE(child<QLineEdit>(w.get(), "txt_BackupAlias")->text(), QStringLiteral("."));
        QCOMPARE(child<QLineEdit>(w.get(), "txt_SalesAccount")->text(), QString());
        for (const SettingsStore::Column &c : SettingsStore::columns())
            QVERIFY2(SettingsStore::sameValue(settings->storedFormOf(c.column), defaults.value(c.column)), qPrintable(c.column));
        // Showing defaults must not count as an edit, even though no row exists yet to hold them.
        QVERIFY(!settings->applyButton()->isEnabled());
        changeByKeyboard(w.get(), *SettingsStore::find("AutoPrint"));
        QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    }
    const SettingsStore::Stored row = SettingsStore::read(*m_db);
    QVERIFY(row.exists);
    // The first save inserts a whole row, so every column is checked and not just the ticked one.
    // A column left out of the insert would differ from its default here.
    for (const SettingsStore::Column &c : SettingsStore::columns()) {
        const QVariant expected = c.column == "AutoPrint" ? QVariant(1) : defaults.value(c.column);
        QVERIFY2(SettingsStore::sameValue(row.values.value(c.column), expected),
                 qPrintable(c.column + ": " + row.values.value(c.column).toString()));
    }
    QCOMPARE(AppConfig::values().DefaultProductForm, qint16(0));
    QCOMPARE(AppConfig::values().DefaultSalesPrintStyle, QStringLiteral("Style-1"));
    QCOMPARE(AppConfig::values().Cash, 110001);
}

void tst_UtilityWindows::pendingChangesSurviveAnEmptiedBox()
{
    auto w = openWindow("frm_ApplicationConfiguration");
    auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
    auto *autoPrint = child<QCheckBox>(w.get(), "chk_AutoPrint");
    auto *barCode = child<QLineEdit>(w.get(), "txt_BarCode");
    // A check box reacts to clicks on its indicator and text only. The middle of a wide box can
    // lie beyond both, so the click goes 5 pixels from the left edge, at half height.
    QTest::mouseClick(autoPrint, Qt::LeftButton, {}, QPoint(5, autoPrint->height() / 2));
    barCode->setFocus();
    // Typing X and removing it brings the box back to its first state. If the Apply button
    // followed only the last control edited, it would now be disabled although AutoPrint is still
    // pending.
    QTest::keyClicks(barCode, "X");
    QTest::keyClick(barCode, Qt::Key_Backspace);
    // The emptied box does not hide the ticked option, and Ok saves it.
    QVERIFY(settings->applyButton()->isEnabled());
    QTest::mouseClick(settings->okButton(), Qt::LeftButton);
    QCOMPARE(m_db->scalar("SELECT AutoPrint FROM gen_AppConfig").toInt(), 1);
}

void tst_UtilityWindows::okWithNothingChangedWritesNothing()
{
    {
        auto w = openWindow("frm_ApplicationConfiguration");
        QTest::mouseClick(static_cast<frm_ApplicationConfiguration *>(w.get())->okButton(), Qt::LeftButton);
    }
    // The defaults shown for new books are not written by Ok alone; the table stays empty until
    // something is changed.
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 0);
    auto w = openWindow("frm_ApplicationConfiguration");
    // A change has to be pending before Cancel, otherwise the empty table would only repeat the Ok
    // case.
    changeByKeyboard(w.get(), *SettingsStore::find("AutoPrint"));
    QTest::mouseClick(static_cast<frm_ApplicationConfiguration *>(w.get())->cancelButton(), Qt::LeftButton);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 0);
    // Esc is Cancel, wherever the focus is.
    w = openWindow("frm_ApplicationConfiguration");
    changeByKeyboard(w.get(), *SettingsStore::find("AutoPrint"));
    // Makes sure the later check for a hidden window is not met by one that was never shown.
    QVERIFY(w->isVisible());
    // The key goes to the control that has the focus, not to the window, so it has to find its way
    // up from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 0);
}

void tst_UtilityWindows::accountOfNoAccountIsRefused()
{
    auto w = openWindow("frm_ApplicationConfiguration");
    auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
    auto *sales = child<QLineEdit>(w.get(), "txt_SalesAccount");
    // The account boxes are on the second page, index 1, and a box on a hidden page cannot take
    // the focus.
    settings->pages()->setCurrentIndex(1);
    sales->setFocus();
    QTest::keyClicks(sales, "410099");
    // An unknown number gets no title, so the clerk has a first sign before pressing Apply.
    QCOMPARE(child<QLineEdit>(w.get(), "txt_SalesAccountTitle")->text(), QString());
    QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
    QVERIFY(m_messages->lastText().contains("410099"));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM gen_AppConfig").toInt(), 0);
    // The change is still pending after the refusal, and the focus is back in the box at fault,
    // ready for a correction.
    QVERIFY(settings->applyButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), sales);
}

void tst_UtilityWindows::accountButtonsAndF1OpenTheAccountList()
{
    auto w = openWindow("frm_ApplicationConfiguration");
    auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
    settings->pages()->setCurrentIndex(1);
    // Types into the list once it is up, and chooses with Enter (or Esc with nothing typed).
    QString caption;
    QVariantList params;
    // Has to be called before the key or click that opens the list, because that call returns only
    // once the list is closed. The timer then fires while the list is open and works it from
    // inside.
    auto answer = [&](const QString &typed) {
        // The typed text is captured by value, since answer() has returned by the time the timer
        // fires. The caption and params are captured by reference and live until the test ends.
        QTimer::singleShot(100, [&, typed] {
            PickListWindow *list = PickSearch::shared().window();
            // With no list open the caption stays empty, and the caption check after the click
            // reports it.
            if (!list) return;
            caption = list->windowTitle();
            params = PickSearch::shared().params();
            if (typed.isEmpty()) {
                QTest::keyClick(list->searchBox(), Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(list->searchBox(), typed);
            QTest::keyClick(list->searchBox(), Qt::Key_Return);
        });
    };

    // F1 in the cash account's box: the Detail accounts; the chosen one and its title fill the row.
    // New books show the default cash account: the clerk empties the box first.
    auto *cash = child<QLineEdit>(w.get(), "txt_CashAccount");
    cash->setFocus();
    // Removes the default 110001, so that the same number found there afterwards must have come
    // from the list.
    cash->selectAll();
    QTest::keyClick(cash, Qt::Key_Backspace);
    answer("110001");
    QTest::keyClick(cash, Qt::Key_F1);
    QCOMPARE(caption, QStringLiteral("Account No Search List ..."));
    QVERIFY(params.contains(QStringLiteral("Detail")));
    QCOMPARE(cash->text(), QStringLiteral("110001"));
    QCOMPARE(child<QLineEdit>(w.get(), "txt_CashAccountTitle")->text(), QStringLiteral("CASH IN HAND"));
    QVERIFY(settings->applyButton()->isEnabled());

    // The button beside the banks' row: the heading the bank accounts stand under.
    caption.clear();
    // The caption was cleared just before, so the text left by the F1 case cannot satisfy the
    // check below.
    answer("110000");
    QTest::mouseClick(child<QPushButton>(w.get(), "Cmd_BanksAccount"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Account No Search List ..."));
    // The search parameters differ by row: the cash account is offered Detail accounts, the banks'
    // row General ones, which is why 110000 can be chosen here.
    QVERIFY(params.contains(QStringLiteral("General")));
    QCOMPARE(child<QLineEdit>(w.get(), "txt_BanksAccount")->text(), QStringLiteral("110000"));

    // Closing the list leaves the row as it was.
    auto *purchase = child<QLineEdit>(w.get(), "txt_PurchaseAccount");
    caption.clear();
    // An empty text makes the helper press Esc instead of typing and choosing.
    answer(QString());
    QTest::mouseClick(child<QPushButton>(w.get(), "Cmd_PurchaseAccount"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Account No Search List ..."));
    QCOMPARE(purchase->text(), QString());

    QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
    // Apply has to accept the cash account and the banks' group together, while the purchase
    // account stays empty.
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    QCOMPARE(m_db->scalar("SELECT Cash FROM gen_AppConfig").toLongLong(), 110001);
    QCOMPARE(m_db->scalar("SELECT BanksAccount FROM gen_AppConfig").toLongLong(), 110000);
}

// Each row names a box, the keys sent to it and the text that must remain. Refused characters are
// dropped one at a time, without stopping the ones after them.
void tst_UtilityWindows::numberAndBackupBoxesTakeOnlyWhatTheyMay_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("account: signs, blanks and letters refused") << "txt_CashAccount" << "+1-2, 3$x" << "123";
    // The first point is refused because no digit stands before it, the second is taken after 12,
    // and the third is refused because the box already has one.
    QTest::newRow("account: one point after a digit") << "txt_CashAccount" << ".12.5." << "12.5";
    // The second point and the letters drop out while the 2 between them stays, so 1.5.2cm becomes
    // 1.52.
    QTest::newRow("margin: the same rule") << "txt_LabReportTopMargin" << "1.5.2cm" << "1.52";
    QTest::newRow("backup name: cleared, the new name is typed whole") << "txt_BackupAlias" << "DAILY" << "DAILY";
}

void tst_UtilityWindows::numberAndBackupBoxesTakeOnlyWhatTheyMay()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    auto w = openWindow("frm_ApplicationConfiguration");
    auto *line = child<QLineEdit>(w.get(), box);
    // Finds the page holding the box by trying: if the box is hidden page 0 is shown, and if it is
    // still hidden page 1.
    for (int i = 0; i < 2; ++i)
        if (!line->isVisible()) static_cast<frm_ApplicationConfiguration *>(w.get())->pages()->setCurrentIndex(i);
    line->setFocus();
    line->selectAll();
    // Deleting the selected text must work in the backup name box too, where a stored name can be
    // cleared as a whole.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, typed);
    QTEST(line->text(), "shown");
    // For the backup name DAILY this must leave DAIL, so Backspace has to work on a name that is
    // just being typed.
    QTest::keyClick(line, Qt::Key_Backspace);
    // The name being typed is the clerk's to mend; only the stored one is kept from typing.
    if (box == "txt_BackupAlias") QCOMPARE(line->text(), QStringLiteral("DAIL"));
}

void tst_UtilityWindows::discontinuedCashPartyIsKept()
{
    // No party 77 is added to the books, so the list has no entry for the stored number and the
    // box shows nothing.
    m_db->exec("INSERT INTO gen_AppConfig (CashPartyID, BarCode) VALUES (77, 'A1')");
    auto w = openWindow("frm_ApplicationConfiguration");
    auto *settings = static_cast<frm_ApplicationConfiguration *>(w.get());
    QCOMPARE(child<QComboBox>(w.get(), "dbc_NetCashParty")->currentText(), QString());
    auto *barCode = child<QLineEdit>(w.get(), "txt_BarCode");
    barCode->setFocus();
    barCode->selectAll();
    QTest::keyClicks(barCode, "B2");
    QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
    QCOMPARE(m_db->scalar("SELECT BarCode FROM gen_AppConfig").toString(), QStringLiteral("B2"));
    // The empty box was never touched, so saving the bar code must not replace 77 with NULL.
    QCOMPARE(m_db->scalar("SELECT CashPartyID FROM gen_AppConfig").toInt(), 77);
}

// Walks through the first entry of the company profile by keyboard, with one refused save on the
// way, then edits the saved row and checks that the report headings follow both times.
void tst_UtilityWindows::companyProfileFirstEntryEditAndHeading()
{
    auto w = openWindow("frmCompanyInfo");
    auto *profile = static_cast<frmCompanyInfo *>(w.get());
    // An empty table: ready for the first profile.
    QCOMPARE(profile->saveButton()->text(), QStringLiteral("&Save"));
    QVERIFY(profile->saveButton()->isEnabled());
    QVERIFY(!profile->editButton()->isEnabled());
    auto *name = child<QPlainTextEdit>(w.get(), "txt_CompanyName");
    name->setFocus();
    // The blanks around the name are typed on purpose: the stored name must come back without
    // them.
    QTest::keyClicks(name, "  Rehman's Medical Store ");
    // In this multi-line box Return moves on to the next field instead of starting a new line.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txt_ReportFooter"));
    // "Note In Print Slip" stands with its box: right under the footer, which
    // the slips print as their note, and above the contact person.
    auto *note = child<QLabel>(w.get(), "Lbl_0");
    QCOMPARE(note->text(), QStringLiteral("Note In Print Slip"));
    QCOMPARE(note->buddy(), QApplication::focusWidget());
    const QWidget *footer = QApplication::focusWidget();
    // Positions are taken in window coordinates, because a plain y() counts from each control's
    // own parent. The label's top must not lie above the footer's lower edge, nor its bottom below
    // the top of Lbl_5.
    const int noteTop = note->mapTo(w.get(), QPoint(0, 0)).y();
    QVERIFY(noteTop >= footer->mapTo(w.get(), QPoint(0, footer->height())).y());
    QVERIFY(noteTop + note->height() <= child<QLabel>(w.get(), "Lbl_5")->mapTo(w.get(), QPoint(0, 0)).y());
    QTest::mouseClick(profile->saveButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Company address or Report Footer is missing..."));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CompanyInfo").toInt(), 0);
    // Typing goes to whatever has the focus, so this also depends on the refused save leaving the
    // footer box focused.
    QTest::keyClicks(QApplication::focusWidget(), "12 Jail Road, Lahore");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "Dr. Aslam");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), profile->saveButton());
    // Return on the focused Save button saves, so the whole first entry can be made without the
    // mouse.
    QTest::keyClick(profile->saveButton(), Qt::Key_Return);
    QCOMPARE(m_db->scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("Rehman's Medical Store"));
    QVERIFY(!profile->saveButton()->isEnabled());
    QVERIFY(profile->editButton()->isEnabled());
    // The report heads follow at once, and the business units keep their titles.
    QCOMPARE(AppConfig::values().CompanyName, QStringLiteral("Rehman's Medical Store"));
    QCOMPARE(AppConfig::values().LetterHeadFooter, QStringLiteral("12 Jail Road, Lahore"));
    QCOMPARE(m_db->scalar("SELECT BusinessUnitTitle FROM gen_BusinessUnitsInfo WHERE BusinessUnitID = 1").toString(),
             QStringLiteral("MAIN BRANCH"));
    // Edit and save updates the one row.
    QTest::mouseClick(profile->editButton(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);
    // Nothing is selected or cleared by the test, yet the saved name must be exactly this text.
    // Edit therefore has to leave the old name selected, so that typing replaces it.
    QTest::keyClicks(name, "Rehman Pharmacy");
    QTest::mouseClick(profile->saveButton(), Qt::LeftButton);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CompanyInfo").toInt(), 1);
    QCOMPARE(AppConfig::values().CompanyName, QStringLiteral("Rehman Pharmacy"));
}

// Chooses a real picture, then a file that is none, then cancels, and checks that the first choice
// is what gets saved.
void tst_UtilityWindows::companyProfilePicture()
{
    QTemporaryDir dir;
    const QString notPicture = dir.filePath("notes.jpg");
    const QString picture = dir.filePath("logo.jpg");
    {
        // The braces close both files, which writes out their buffers, before the window reads
        // them.
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The name ends in .jpg but the content is plain text, so a check of the file name alone
        // would let it through.
        f.write("not a picture at all");
        QFile g(picture);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(jpeg());
    }
    QString next;
    // Replaces the file dialog, which would wait for a user. The chooser reads next at each click,
    // so the test sets the path beforehand; an empty path means the dialog was cancelled.
    frmCompanyInfo::setPictureChooser([&next](QWidget *) { return next; });
    auto w = openWindow("frmCompanyInfo");
    auto *profile = static_cast<frmCompanyInfo *>(w.get());
    child<QPlainTextEdit>(w.get(), "txt_CompanyName")->setPlainText("Rehman");
    child<QPlainTextEdit>(w.get(), "txt_ReportFooter")->setPlainText("Main Bazar");
    next = picture;
    QTest::mouseClick(profile->pictureButton(), Qt::LeftButton);
    QVERIFY(!profile->picture()->pixmap().isNull());
    next = notPicture;
    QTest::mouseClick(profile->pictureButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("It's Not a picture..."));
    next.clear();   // a cancelled dialog
    QTest::mouseClick(profile->pictureButton(), Qt::LeftButton);
    QTest::mouseClick(profile->saveButton(), Qt::LeftButton);
    // The first save stores the picture chosen, not the file refused after it.
    QCOMPARE(m_db->scalar("SELECT CompanyLogo FROM CompanyInfo").toByteArray(), jpeg());
    // The chooser is static and refers to the local variable next, so it must not stay in place
    // after this function returns.
    frmCompanyInfo::setPictureChooser({});
}

// Sets up one user whose right to the restore window is the given letter, and logs that user in.
// The two restore tests differ in this letter: with Q the restore button is enabled, with N it is
// not.
void tst_UtilityWindows::logInWithRestoreLetter(QChar letter)
{
    // Leaves the restore window as the only object in the rights list.
    m_db->exec("DELETE FROM sec_RightsObjects");
    // The texts are stored scrambled, so they are put through ScrambleText here as well; plain
    // text would not match what the login code reads.
    m_db->exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                              "VALUES (1, ?, ?, ?, ?)"),
               {ScrambleText("Restore Database", 40), ScrambleText("Form", 15), ScrambleText("mnuUtilRestoreDatabase", 40),
                ScrambleText("NA", 20)});
    m_db->exec("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (31, 'BOOK KEEPER')");
    LoginManager &login = LoginManager::instance();
    // The login manager opens a connection of its own, so it is pointed at the same books as m_db.
    login.setConnectionSettings(m_db->settings());
    QVERIFY(login.ConnectServer());
    LoginStore::addUser(*login.OpenConnection(), 31, QStringLiteral("ledger"));
    RightsStore::setUserLetters(*login.OpenConnection(), 31, QString(letter));
    QVERIFY(login.logIn(QStringLiteral("31"), QStringLiteral("ledger")));
}

void tst_UtilityWindows::restoreAsksAndReplacesTheBooks()
{
    QTemporaryDir folder;
    // The folder is set for the whole process, so the empty one is put back at the end, before the
    // temporary directory is gone.
    DatabaseBackup::setBackupFolder(folder.path());
    logInWithRestoreLetter(QChar('Q'));
    DbConnection &db = *LoginManager::instance().OpenConnection();
    db.exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('At the backup', 'x')");
    QString error, file;
    QVERIFY2(DatabaseBackup::writeBackup(db, "DAILY", &error, &file), qPrintable(error));
    // The row must differ from the backup, otherwise a restore that did nothing would look the
    // same as one that worked.
    db.exec("UPDATE CompanyInfo SET CompanyName = 'After the backup'");

    auto w = openWindow("frm_RestoreDB");
    auto *restore = static_cast<frm_RestoreDB *>(w.get());
    // The temporary path may lead through a symbolic link, so it is resolved before it is compared
    // with the folder the window shows.
    QCOMPARE(restore->folder(), QDir(folder.path()).canonicalPath());
    QVERIFY(restore->restoreButton()->isEnabled());
    QTest::mouseClick(restore->restoreButton(), Qt::LeftButton);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Please Select Backup File to Restore."));
    QCOMPARE(restore->fileList()->count(), 1);   // the backup, and only files of the books' kind
    restore->fileList()->setCurrentRow(0);
    // The answer is given before the click, because the question is asked and answered while the
    // click is still being handled.
    m_messages->answer(QMessageBox::No);
    QTest::mouseClick(restore->restoreButton(), Qt::LeftButton);
    QVERIFY(m_messages->lastText().contains(QFileInfo(file).fileName()));
    // After No the books keep the later name, so the question really stands before the restore and
    // not after it.
    QCOMPARE(db.scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("After the backup"));
    m_messages->answer(QMessageBox::Yes);
    QTest::mouseClick(restore->restoreButton(), Qt::LeftButton);
    QVERIFY2(m_messages->lastText().startsWith("Restore Operation was Successful"), qPrintable(m_messages->lastText()));
    // Read through the same db reference as before, so the login connection has to remain usable
    // after its books were replaced.
    QCOMPARE(db.scalar("SELECT CompanyName FROM CompanyInfo").toString(), QStringLiteral("At the backup"));
    // The loaded settings have to be refreshed too, or the reports would go on printing the name
    // from before the restore.
    QCOMPARE(AppConfig::values().CompanyName, QStringLiteral("At the backup"));
    LoginManager::instance().reset();
    DatabaseBackup::setBackupFolder(QString());
}

// The window still opens for a user without the right; only its restore button is disabled.
void tst_UtilityWindows::restoreNeedsItsRight()
{
    logInWithRestoreLetter(QChar('N'));
    auto w = openWindow("frm_RestoreDB");
    auto *restore = static_cast<frm_RestoreDB *>(w.get());
    QVERIFY(!restore->restoreButton()->isEnabled());
    // The login is shared by the whole process, so it is dropped here and does not carry over to
    // the next test.
    LoginManager::instance().reset();
}

// These tests need widgets, so they run on a full QApplication and need a display platform that Qt
// can use.
QTEST_MAIN(tst_UtilityWindows)
#include "tst_UtilityWindows.moc"
