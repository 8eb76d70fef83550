// Esc on an open drop-down list closes the list alone, on every window of the
// program (the menu's and those opened from other windows), on a real display
// with a window manager: the window stays open, nothing is asked, and what
// was being typed stays. A window that takes a new entry is put in New first,
// so that its Esc would otherwise ask to cancel it; a report window's would
// close it.
#include "ShopBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "app/AppWindows.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/frm_Main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

namespace {

QString nameOf(const QWidget *w)
{
    return QStringLiteral("%1/%2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The lists the clerk can open as the window stands.
QList<QWidget *> openableLists(QWidget *window)
{
    QList<QWidget *> lists;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->count() > 0) lists << w;
        else if (auto *date = qobject_cast<QDateEdit *>(w); date && date->calendarPopup()) lists << w;
    }
    return lists;
}

bool isOpen(QWidget *list)
{
    if (auto *box = qobject_cast<QComboBox *>(list)) return box->view()->isVisible();
    QWidget *popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() && (popup->parentWidget() == list || list->isAncestorOf(popup->parentWidget()));
}

// As the clerk opens it: F4 on the box.
void open(QWidget *list)
{
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_F4);
}

} // namespace

class tst_EscapeOnListsOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void escapeClosesTheOpenListAlone_data();
    void escapeClosesTheOpenListAlone();

private:
    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<frm_Main> m_main;
};

void tst_EscapeOnListsOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    ShopBooks::addProductGroundwork(*m_db);
    QVERIFY(MainWindowOnDisplay::logInFirstAdministrator(m_db->settings(), QStringLiteral("pw")));
    m_main = MainWindowOnDisplay::open();
    QVERIFY(m_main);
}

void tst_EscapeOnListsOnDisplay::cleanupTestCase()
{
    if (m_main) cleanup();
    m_main.reset();
    LoginManager::instance().reset();
    m_db.reset();
}

void tst_EscapeOnListsOnDisplay::cleanup()
{
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_main.get() && top->isVisible() && !top->inherits("QMenu")) top->close();
    m_messages.clear();
}

void tst_EscapeOnListsOnDisplay::escapeClosesTheOpenListAlone_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : MainWindowOnDisplay::everyWindow()) QTest::newRow(qPrintable(window)) << window;
}

void tst_EscapeOnListsOnDisplay::escapeClosesTheOpenListAlone()
{
    QFETCH(QString, window);
    QWidget *w = m_main->openWindow(window);
    QVERIFY2(w, qPrintable(window + QStringLiteral(" does not open")));
    QPointer<QWidget> guard = w;
    QVERIFY(Waits::until([&] { return !guard || !m_messages.shown().isEmpty() || w->isVisible(); }, "the window to show"));
    if (guard && m_messages.shown().isEmpty()) QVERIFY(Waits::exposed(w->window()));
    QCoreApplication::processEvents();
    if (!guard || !m_messages.shown().isEmpty()) {
        qInfo("%s does not open on these books: %s", qPrintable(window), qPrintable(m_messages.texts().join(u' ')));
        return;
    }
    // An entry begun, where the window takes one: its Esc would ask to cancel it.
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == QLatin1String("New")) {
            b->click();
            QCoreApplication::processEvents();
            break;
        }
    }
    if (!guard || !m_messages.shown().isEmpty()) {
        qInfo("%s takes no new entry on these books: %s", qPrintable(window), qPrintable(m_messages.texts().join(u' ')));
        return;
    }
    const QList<QWidget *> lists = openableLists(w->window());
    int tried = 0;
    for (QWidget *list : lists) {
        if (!guard) break;
        if (!list->isVisible() || !list->isEnabled()) continue;
        open(list);
        // F4 opens a list with the key itself (the popup is shown before the
        // key returns); a box whose window takes F4 for its own stays shut.
        QCoreApplication::processEvents();
        if (!isOpen(list)) continue;
        ++tried;
        // Named now: a window that closes on the key takes the list with it.
        const QString named = window + QStringLiteral(": Esc on the open list ") + nameOf(list);
        const QPointer<QWidget> stays = list;
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY2(popup, qPrintable(named));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popup, Qt::Key_Escape);
        QVERIFY2(Waits::until([&] { return !stays || !isOpen(stays); }, "the list to close"), qPrintable(named));
        QCoreApplication::processEvents();
        QVERIFY2(guard && stays, qPrintable(named + QStringLiteral(" closed the window")));
        QVERIFY2(m_messages.shown().isEmpty(), qPrintable(named + QStringLiteral(" asked \"") + m_messages.texts().join(u' ') + u'"'));
    }
    qInfo("%s: %d of %d lists opened and closed by Esc", qPrintable(window), tried, int(lists.size()));
    // With no list open, Esc is the window's own again, where it has one.
    bool ownEscape = false;
    if (guard)
        for (QShortcut *key : w->window()->findChildren<QShortcut *>())
            ownEscape = ownEscape || (key->isEnabled() && key->key() == QKeySequence(Qt::Key_Escape));
    if (guard && tried > 0 && ownEscape) {
        // It asks, closes the window, or first leads the clerk on from the box.
        const QPointer<QWidget> before = QApplication::focusWidget();
        QTest::keyClick(before ? before.data() : w, Qt::Key_Escape);
        QVERIFY2(Waits::until([&] { return !guard || !m_messages.shown().isEmpty() || !w->isVisible()
                                           || QApplication::focusWidget() != before; }, "the window's own Esc"),
                 qPrintable(window + QStringLiteral(": Esc with no list open did nothing")));
    }
}

QTEST_MAIN(tst_EscapeOnListsOnDisplay)
#include "tst_EscapeOnListsOnDisplay.moc"
