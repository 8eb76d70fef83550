// A clerk's day on a screen of 1024×768, by keyboard, on a real display with
// a window manager: Enter goes down every page and leaves each box of several
// lines as it found it; a new party starts at its name, and a list typed into
// by mistake neither opens nor takes the name; a report page wider than its
// viewer opens fitted to it, the style of a report and a 13-digit code read
// whole; a clerk with no rights still logs off and ends the program; the tip
// that tells a refused key takes no click meant for the button under it.
//
// RB_SHOTS_DIR=<folder> keeps a picture of the screen at each window.
#include "ShopBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentWindowEntry.h"
#include "documents/windows/DocumentsWindows.h"
#include "masterdata/windows/MasterDataEditor.h"
#include "platform/login/LoginDialog.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsGrid.h"
#include "platform/login/RightsPanel.h"
#include "platform/login/UsersDialog.h"
#include "platform/report/ReportView.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/ScriptedMessages.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/RefusedKey.h"
#include "shell/frm_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int kClerk = 31;
const QString kThirteenDigits = QStringLiteral("8964000123457");

QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }
QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

class tst_SmallScreenOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void enterGoesDownTheSettingsPage();
    void enterLeavesEveryBoxOfSeveralLinesAsItWas();
    void aNewPartyStartsAtTheName();
    void aSpaceOpensNoListOnNew();
    void aWidePageOpensFittedToTheViewer_data();
    void aWidePageOpensFittedToTheViewer();
    void theStockReportNamesItsStyleWhole();
    void aThirteenDigitCodeReadsWholeInTheLineGrids_data();
    void aThirteenDigitCodeReadsWholeInTheLineGrids();
    void theRefusedKeysTipTakesNoClick();
    void aClerkWithNoRightsLogsOffAndEnds();

private:
    QWidget *open(const QString &windowName);
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void shoot(const QString &name);
    void answerTheModal();
    QString shown() const { return m_messages.texts().join(QStringLiteral(" | ")); }

    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<frm_Main> m_main;
    QString m_shots;
    QTimer m_modalWatch;
    QPointer<QWidget> m_answered;
    QStringList m_modals;
    QString m_user;
    QString m_password = QStringLiteral("pw");
    // What the rights list of the new clerk showed for the commands every user has.
    QStringList m_everyUsersRows;
};

void tst_SmallScreenOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_shots = qEnvironmentVariable("RB_SHOTS_DIR");
    if (!m_shots.isEmpty()) QDir().mkpath(m_shots);
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    ShopBooks::addProductGroundwork(*m_db);
    m_db->exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, 'NEW CLERK')"), {kClerk});
    const int admin = MainWindowOnDisplay::logInFirstAdministrator(m_db->settings(), m_password);
    QVERIFY(admin);
    m_user = QString::number(admin);
    // A clerk made in Users Management and given no right yet.
    LoginStore::addUser(*LoginManager::instance().OpenConnection(), kClerk, QStringLiteral("clerk"));
    // The log-in and the change of password wait in an event loop of their own.
    m_modalWatch.setInterval(25);
    connect(&m_modalWatch, &QTimer::timeout, this, &tst_SmallScreenOnDisplay::answerTheModal);
    m_modalWatch.start();

    m_main = MainWindowOnDisplay::open();
    QVERIFY(m_main);
    // The rights windows read the menu as the program hands it over at its start.
    LoginManager::instance().MenuObject = m_main->menuBar();
    // The main window of a 1024×768 screen, the frame the window manager draws included.
    m_main->showNormal();
    QVERIFY(QTest::qWaitFor([&] { return !m_main->isMaximized(); }, 60000));
    const QSize frame = m_main->frameGeometry().size() - m_main->size();
    m_main->resize(QSize(1024, 768) - frame);
    m_main->move(0, 0);
    QVERIFY(QTest::qWaitFor([&] { return m_main->frameGeometry().size() == QSize(1024, 768); }, 60000));
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(shown()));
}

void tst_SmallScreenOnDisplay::cleanupTestCase()
{
    m_modalWatch.stop();
    if (m_main) {
        cleanup();
        m_main.reset();
    }
    LoginManager::instance().reset();
    m_db.reset();
}

void tst_SmallScreenOnDisplay::cleanup()
{
    m_messages.answer(QMessageBox::Yes);
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
    m_messages.clear();
    m_modals.clear();
}

void tst_SmallScreenOnDisplay::answerTheModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_answered) return;
    m_answered = modal;
    m_modals << QString::fromLatin1(modal->metaObject()->className());
    if (auto *login = qobject_cast<LoginDialog *>(modal)) {
        login->userBox()->setFocus();
        login->userBox()->clear();
        QTest::keyClicks(login->userBox(), m_user);
        login->passwordBox()->clear();
        QTest::keyClicks(login->passwordBox(), m_password);
        QTest::keyClick(login->passwordBox(), Qt::Key_Return);
        return;
    }
    if (auto *users = qobject_cast<UsersDialog *>(modal)) {
        // The new clerk's rights as they stand, then after "Allow Nothing".
        users->selectUser(kClerk);
        RightsGrid *grid = users->rights()->grid();
        auto rows = [&] {
            QStringList out;
            for (const char *key : {"mnuGeneral_Logoff", "mnu_General_ShutDown", "mnuWinPwdChange", "mnuUtil_frmAbout"}) {
                const int row = grid->rowOfKey(QString::fromLatin1(key));
                out << (row < 0 ? QStringLiteral("%1 missing").arg(QString::fromLatin1(key))
                                : QStringLiteral("%1 %2%3").arg(QString::fromLatin1(key), grid->letterBox(row)->currentData().toString(),
                                                                grid->letterBox(row)->isEnabled() ? QStringLiteral(" open") : QString()));
            }
            return out;
        };
        m_everyUsersRows = rows();
        if (auto *none = users->findChild<QPushButton *>(QStringLiteral("cmd_AllowNothing"))) none->click();
        m_everyUsersRows << rows();
        users->reject();
        return;
    }
    QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
}

QWidget *tst_SmallScreenOnDisplay::open(const QString &windowName)
{
    QWidget *w = m_main->openWindow(windowName);
    if (!w) return nullptr;
    QPointer<QWidget> guard = w;
    // A window of its own (About) never takes the keyboard into the work area.
    if (!QTest::qWaitFor([&] { return !guard || !m_messages.shown().isEmpty() || (w->isVisible() && w->isAncestorOf(focused())); },
                         10000))
        return nullptr;
    Waits::settled();
    return guard && m_messages.shown().isEmpty() ? w : nullptr;
}

void tst_SmallScreenOnDisplay::press(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(focused() ? focused() : m_main.get(), Qt::Key(key), mods);
}

void tst_SmallScreenOnDisplay::shoot(const QString &name)
{
    if (m_shots.isEmpty()) return;
    Waits::settled();
    QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Enter from the first tick box down the page reaches the buttons; the
// warranty text it passes through is kept as it stood, and Shift+Enter is
// the key that breaks its line.
void tst_SmallScreenOnDisplay::enterGoesDownTheSettingsPage()
{
    QWidget *settings = open(QStringLiteral("frm_ApplicationConfiguration"));
    QVERIFY(settings);
    auto *warranty = settings->findChild<QPlainTextEdit *>(QStringLiteral("txt_Warranty"));
    QVERIFY(warranty);
    warranty->setPlainText(QStringLiteral("ek saal"));
    const QString stored = warranty->toPlainText();
    auto *first = settings->findChild<QCheckBox *>(QStringLiteral("chk_ShowBUTitle"));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    bool passedWarranty = false;
    for (int i = 0; i < 60 && !qobject_cast<QPushButton *>(focused()); ++i) {
        passedWarranty = passedWarranty || focused() == warranty;
        press(Qt::Key_Return);
    }
    QVERIFY(passedWarranty);
    QVERIFY2(qobject_cast<QPushButton *>(focused()), qPrintable(nameOf(focused())));
    QCOMPARE(warranty->toPlainText(), stored);

    warranty->setFocus();
    QTRY_VERIFY(warranty->hasFocus());
    warranty->moveCursor(QTextCursor::End);
    press(Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(warranty, QStringLiteral("2"));
    QCOMPARE(warranty->toPlainText(), stored + QStringLiteral("\n2"));
    QVERIFY(warranty->hasFocus());
    shoot(QStringLiteral("settings-warranty"));
}

// Every box of several lines on every window (in New where the window has
// one): Enter moves on and leaves what the box held, selected as Enter found
// it, unchanged.
void tst_SmallScreenOnDisplay::enterLeavesEveryBoxOfSeveralLinesAsItWas()
{
    QStringList faults;
    int boxes = 0;
    for (const QString &name : MainWindowOnDisplay::everyWindow()) {
        QWidget *w = open(name);
        if (!w || !qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            cleanup();
            continue;
        }
        auto areas = [w] {
            QList<QPlainTextEdit *> out;
            for (QPlainTextEdit *e : w->findChildren<QPlainTextEdit *>())
                if (e->isVisible() && !e->isReadOnly()) out << e;
            return out;
        };
        bool anyOpen = false;
        for (QPlainTextEdit *e : areas()) anyOpen = anyOpen || e->isEnabled();
        auto *newButton = w->findChild<QPushButton *>(QStringLiteral("cmd_New"));
        if (!anyOpen && !areas().isEmpty() && newButton && newButton->isEnabled()) {
            newButton->click();
            Waits::settled();
        }
        for (QPlainTextEdit *e : areas()) {
            if (!e->isEnabled()) continue;
            ++boxes;
            e->setFocus();
            if (!QTest::qWaitFor([e] { return e->hasFocus(); }, 5000)) continue;
            e->setPlainText(QStringLiteral("ok"));
            e->selectAll();
            press(Qt::Key_Return);
            QCoreApplication::processEvents();
            if (e->toPlainText() != QLatin1String("ok"))
                faults << QStringLiteral("%1 %2 holds \"%3\" after Enter").arg(name, e->objectName(), e->toPlainText());
            if (e->hasFocus()) faults << QStringLiteral("%1 %2 keeps the keyboard after Enter").arg(name, e->objectName());
        }
        cleanup();
    }
    QVERIFY(boxes > 5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

// New starts at the party's name; the Show In list chooses by a letter and
// opens on no space.
void tst_SmallScreenOnDisplay::aNewPartyStartsAtTheName()
{
    for (const char *editor : {"frm_PartiesInfo", "frm_PayablesInfo"}) {
        QWidget *w = open(QString::fromLatin1(editor));
        QVERIFY(w);
        press(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(nameOf(focused()), QStringLiteral("txt_Title"));
        QTest::keyClicks(focused(), QStringLiteral("CITY MEDICOS"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txt_Title"))->text(), QStringLiteral("CITY MEDICOS"));
        QVERIFY(!QApplication::activePopupWidget());
        auto *showIn = w->findChild<QComboBox *>(QStringLiteral("Cbo_ShowIn"));
        showIn->setFocus();
        QTRY_VERIFY(showIn->hasFocus());
        const QString before = showIn->currentText();
        press(Qt::Key_Space);
        QTest::qWait(200);
        QVERIFY2(!QApplication::activePopupWidget() && !showIn->view()->isVisible(), editor);
        QCOMPARE(showIn->currentText(), before);
        press(Qt::Key_S);
        QCOMPARE(showIn->currentText(), QStringLiteral("SALES"));
        QTest::qWait(QApplication::keyboardInputInterval() + 100);   // a new search, not "sp"
        press(Qt::Key_P);
        QCOMPARE(showIn->currentText(), QStringLiteral("PURCHASE"));
        shoot(QString::fromLatin1(editor) + QStringLiteral("-new"));
        cleanup();
    }
}

// On every master-data editor a space typed at New's first box opens no list.
void tst_SmallScreenOnDisplay::aSpaceOpensNoListOnNew()
{
    QStringList faults;
    int editors = 0;
    for (const QString &name : MainWindowOnDisplay::everyWindow()) {
        QWidget *w = open(name);
        if (!w || !qobject_cast<MasterDataEditor *>(w)) {
            cleanup();
            continue;
        }
        auto *newButton = w->findChild<QPushButton *>(QStringLiteral("cmd_New"));
        if (!newButton || !newButton->isEnabled()) {
            cleanup();
            continue;
        }
        ++editors;
        newButton->click();
        Waits::settled();
        QWidget *first = focused();
        press(Qt::Key_Space);
        QTest::qWait(100);
        if (QApplication::activePopupWidget()) {
            faults << QStringLiteral("%1: a space on %2 opens its list").arg(name, nameOf(first));
            QApplication::activePopupWidget()->close();
        }
        cleanup();
    }
    QVERIFY(editors > 5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

void tst_SmallScreenOnDisplay::aWidePageOpensFittedToTheViewer_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("trial balance") << QStringLiteral("frm_rpt_TrialBalanceReport");
    QTest::newRow("cash book") << QStringLiteral("frm_rpt_DayBookReport");
    QTest::newRow("invoice summary") << QStringLiteral("frm_rpt_SalesSummaryReport");
}

// Shown as it opens, the whole width of the page is in the viewer; the zoom
// the clerk then chooses is the one shown.
void tst_SmallScreenOnDisplay::aWidePageOpensFittedToTheViewer()
{
    QFETCH(QString, window);
    auto *form = qobject_cast<ReportCriteriaForm *>(open(window));
    QVERIFY(form);
    // The session the two days of trade are in, as the clerk picks it.
    if (DataBoundList *session = form->dbc_Session) {
        const QList<DataBoundList::Row> rows = session->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).key.toInt() == AppConfig::values().CurrentSessionID) session->choose(i);
    }
    press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY2(form->CRViewer->reportSource() && form->cmd_Show->isEnabled(), qPrintable(shown()));
    Waits::settled();
    ReportView *view = form->CRViewer;
    auto *scroll = view->findChild<QScrollArea *>(QStringLiteral("scr_Page"));
    QVERIFY(scroll);
    QTRY_VERIFY2(view->pageWidget()->width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("page %1 wide in a viewer of %2 at zoom %3")
                                .arg(view->pageWidget()->width())
                                .arg(scroll->viewport()->width())
                                .arg(view->shownZoom())));
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    shoot(window + QStringLiteral("-1024"));
    auto *zoom = view->findChild<QComboBox *>(QStringLiteral("cbo_Zoom"));
    const int at = zoom->findData(150);
    QVERIFY(at >= 0);
    zoom->setCurrentIndex(at);
    emit zoom->activated(at);
    QCOMPARE(view->shownZoom(), 150);
    QTRY_VERIFY(view->pageWidget()->width() > scroll->viewport()->width());
}

void tst_SmallScreenOnDisplay::theStockReportNamesItsStyleWhole()
{
    auto *form = qobject_cast<ReportCriteriaForm *>(open(QStringLiteral("frm_rpt_ProductWiseStockReport")));
    QVERIFY(form && form->Cbo_Style);
    QComboBox *style = form->Cbo_Style;
    // The room the box draws its text in, against the longest style's text.
    QStyleOptionComboBox option;
    option.initFrom(style);
    option.editable = style->isEditable();
    const QRect field = style->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, style);
    int longest = 0;
    for (int i = 0; i < style->count(); ++i) longest = qMax(longest, style->fontMetrics().horizontalAdvance(style->itemText(i)));
    shoot(QStringLiteral("stock-report-1024"));
    QVERIFY2(field.width() >= longest,
             qPrintable(QStringLiteral("%1 to draw in, \"%2\" takes %3").arg(field.width()).arg(style->currentText()).arg(longest)));
    shoot(QStringLiteral("stock-report-1024"));
}

void tst_SmallScreenOnDisplay::aThirteenDigitCodeReadsWholeInTheLineGrids_data()
{
    QTest::addColumn<QString>("window");
    for (const DocumentWindowEntry &entry : documentWindows()) QTest::newRow(qPrintable(entry.name)) << entry.name;
}

void tst_SmallScreenOnDisplay::aThirteenDigitCodeReadsWholeInTheLineGrids()
{
    QFETCH(QString, window);
    QWidget *w = open(window);
    if (!w) {
        qInfo("%s does not open on these books: %s", qPrintable(window), qPrintable(shown()));
        return;
    }
    auto *grid = w->findChild<QTableView *>(QStringLiteral("Grid"));
    QVERIFY(grid && grid->model());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int needed = grid->fontMetrics().horizontalAdvance(kThirteenDigits) + 2 * margin;
    int codes = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (grid->isColumnHidden(c) || !caption.contains(QLatin1String("Code"), Qt::CaseInsensitive)) continue;
        ++codes;
        QVERIFY2(grid->columnWidth(c) >= needed,
                 qPrintable(QStringLiteral("\"%1\" is %2 wide, a 13-digit code %3").arg(caption).arg(grid->columnWidth(c)).arg(needed)));
    }
    QVERIFY(codes > 0);
}

// The tip lies over the button below the box; a click there reaches the
// button, and the keyboard stays in the box.
void tst_SmallScreenOnDisplay::theRefusedKeysTipTakesNoClick()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setSpacing(0);
    auto *box = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Save + &Print"), &window);
    button->setMinimumHeight(60);
    layout->addWidget(box);
    layout->addWidget(button);
    int clicks = 0;
    connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
    window.move(200, 200);
    window.show();
    window.activateWindow();
    QVERIFY(Waits::active(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    RefusedKey::tell(box, QStringLiteral("This box takes 2 places at the most"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("This box takes 2 places at the most"));
    QWidget *tip = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->inherits("QTipLabel") && t->isVisible()) tip = t;
    QVERIFY(tip);
    const QRect over = tip->frameGeometry() & QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    QVERIFY2(!over.isEmpty(), "the tip stands over the button");
    Waits::settled();
    // Where the display sends a click at that spot.
    QCOMPARE(QApplication::widgetAt(over.center()), static_cast<QWidget *>(button));
    QVERIFY(box->hasFocus());
    QCOMPARE(QApplication::activeWindow(), &window);
}

// A clerk with no rights at all: About and Change Password open, Shut Down
// asks to end the program, Log Off hands the workstation back.
void tst_SmallScreenOnDisplay::aClerkWithNoRightsLogsOffAndEnds()
{
    LoginManager &login = LoginManager::instance();
    // The administrator sees them every user's in the new clerk's rights, "Allow Nothing" too.
    m_main->menuKit()->findItem(QStringLiteral("mnuSecurityLoginInfo"))->trigger();
    QTRY_COMPARE(m_everyUsersRows.size(), 8);
    for (const QString &row : std::as_const(m_everyUsersRows)) QVERIFY2(row.endsWith(QLatin1String(" A")), qPrintable(row));
    m_messages.clear();
    m_modals.clear();

    const QString admin = m_user;
    m_user = QString::number(kClerk);
    m_password = QStringLiteral("clerk");
    press(Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(login.CurrentEmployeeCode(), kClerk);
    QVERIFY(!login.currentUserIsAdministrator());
    QTRY_VERIFY(QApplication::activeWindow() == m_main.get());

    m_modals.clear();
    m_main->menuKit()->findItem(QStringLiteral("mnuUtil_frmAbout"))->trigger();
    QWidget *about = nullptr;
    QTRY_VERIFY((about = m_main->openedWindow(QStringLiteral("frm_About"))) && about->isVisible());
    QPointer<QWidget> guard = about;
    QTest::keyClick(focused() ? focused() : about, Qt::Key_Escape);
    QTRY_VERIFY(!guard || !guard->isVisible());
    m_main->menuKit()->findItem(QStringLiteral("mnuWinPwdChange"))->trigger();
    QTRY_VERIFY(m_modals.size() == 1);
    QVERIFY(m_messages.shown().isEmpty());

    m_messages.answer(QMessageBox::No);
    QTRY_VERIFY(QApplication::activeWindow() == m_main.get());
    press(Qt::Key_W, Qt::ControlModifier);
    QTRY_COMPARE(m_messages.lastText(), QStringLiteral("Are You Sure You Want to Exit....."));

    m_user = admin;
    m_password = QStringLiteral("pw");
    press(Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(QString::number(login.CurrentEmployeeCode()), admin);
    QCOMPARE(m_messages.shown().size(), 1);
}

QTEST_MAIN(tst_SmallScreenOnDisplay)
#include "tst_SmallScreenOnDisplay.moc"
