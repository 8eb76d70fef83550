// Every window of the program (the menu's and those opened from other
// windows), on a real display of 1366×768 with a window
// manager and in a main window of 1024×768, as it opens and maximised: every
// control lies inside the screen and the work area, none is cut by the frame
// or the box it sits in, no caption is cut short (its text against the room
// it has) and no two captions or boxes lie over each other.
//
// RB_SHOTS_DIR=<folder> keeps a picture of the screen with each window open.
#include "ShopBooks.h"
#include "MainWindowOnDisplay.h"
#include "ReportFixtures.h"
#include "app/AppWindows.h"
#include "documents/windows/DocumentWindowEntry.h"
#include "documents/windows/DocumentsWindows.h"
#include "platform/login/LoginManager.h"
#include "platform/login/LoginStore.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/frm_Main.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

namespace {

// Identifies a control in a fault line by class, object name and raw caption, access key's &
// included. A line edit named txt_ProductCode reads QLineEdit/txt_ProductCode "", since only
// labels, buttons and group boxes give a caption here.
QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w)) text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w)) text = button->text();
    else if (auto *group = qobject_cast<const QGroupBox *>(w)) text = group->title();
    // The three strings go in by one arg() call, so a caption that holds %1 itself is not taken
    // for a place to fill.
    return QStringLiteral("%1/%2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// The text as it is drawn: the access key's & is not.
QString drawn(QString text)
{
    // A doubled && stands for one drawn &, so it is parked as \x01 before the single ones are
    // removed: "R&&D &List" becomes "R\x01D &List", then "R\x01D List", then "R&D List". Removing
    // first would lose both signs of the pair.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Picks the widgets that faults() measures. A label counts only with text in it, because a blank
// one shows nothing that could be cut or covered.
bool isControl(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) return !label->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QGroupBox *>(w);
}

// Inside a grid or a scrolled pane, a control is reached by scrolling there.
bool inScrolledPane(const QWidget *w, const QWidget *window)
{
    // The walk starts at the parent, so a grid itself is still measured and only what lies in it
    // is left out, as is the inner line edit of a combo or spin box. It must stop at the window: a
    // sub-window sits in a QMdiArea, which is a QAbstractScrollArea too, and going on would leave
    // out every control.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

// Where a control's text or its box is drawn, in its parent's coordinates:
// a label wider than its caption lies over nothing beyond the caption.
QRect inked(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QSize text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
        // The text is aligned inside the label as Qt draws it and bounded to the label, so a
        // caption too long for it claims no room outside. A label 200 wide at x 10 without
        // margins, with a left-aligned text of 50, covers x 10 to 59. contentsRect() is in the
        // label's own coordinates, hence the shift by pos().
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text.boundedTo(label->contentsRect().size()),
                                   label->contentsRect())
            .translated(label->pos());
    }
    return w->geometry();
}

// What is wrong with the window as it stands: each fault on a line.
QStringList faults(QWidget *window, const QRect &reach)
{
    QStringList found;
    QList<QWidget *> controls;
    // findChildren() goes down through all levels. Hidden widgets are passed over because they
    // take no room as the window stands, such as those on a tab page that is not in front.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !isControl(w) || inScrolledPane(w, window)) continue;
        // Kept before the checks below, so that a control found cut still takes part in the search
        // for overlaps.
        controls << w;
        const QRect whole(w->mapToGlobal(QPoint(0, 0)), w->size());
        QRect seen = whole;
        // What the ancestors leave visible is narrowed step by step in screen coordinates. A
        // control 100x30 at x 350 in a box 400 wide keeps 50x30. For a window of the work area the
        // walk goes on past the sub-window to the main window, as only a top-level widget answers
        // isWindow().
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            seen &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
            if (p->isWindow()) break;
        }
        if (seen != whole) {
            found << QStringLiteral("%1 is cut: %2x%3 of it shown").arg(nameOf(w)).arg(seen.width()).arg(seen.height());
            continue;
        }
        // Being whole within its ancestors is not enough: a window that itself reaches past the
        // screen or the work area clips none of its children.
        if (!reach.contains(whole)) {
            found << QStringLiteral("%1 lies out of reach").arg(nameOf(w));
            continue;
        }
        const QFontMetrics fm = w->fontMetrics();
        // Both stay 0 for controls without a caption of their own, such as line edits and combo
        // boxes, and the comparison below then finds nothing.
        int need = 0, room = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A wrapped label has no single line to measure, and font metrics would count the tags
            // of a rich text as letters.
            if (label->wordWrap() || Qt::mightBeRichText(label->text())) continue;
            const QSize text = fm.size(Qt::TextShowMnemonic, label->text());
            // One pixel of height is forgiven: a text 17 high passes in a room of 16 and is a
            // fault in one of 15.
            if (text.height() > label->contentsRect().height() + 1)
                found << QStringLiteral("%1 is cut: %2 high, its text %3").arg(nameOf(w)).arg(label->contentsRect().height()).arg(text.height());
            need = text.width();
            room = label->contentsRect().width();
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            // The size hint is used here because the indicator and the gap beside it take room as
            // well as the caption.
            need = w->sizeHint().width();
            room = w->width();
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty()) continue;
            // The caption is measured without its access key's & and given 4 pixels more: one of
            // 60 needs a button of 64. A button without text has no caption to measure and is
            // passed over above.
            need = fm.horizontalAdvance(drawn(button->text())) + 4;
            room = button->width();
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            need = fm.horizontalAdvance(drawn(group->title())) + 8;
            room = group->width();
        }
        if (need > room) found << QStringLiteral("%1 is cut: %2 wide, its caption %3").arg(nameOf(w)).arg(room).arg(need);
        // A grid's column captions are read as the clerk reads a box's: whole.
        if (auto *grid = qobject_cast<QTableView *>(w); grid && grid->model() && grid->horizontalHeader()->isVisible()) {
            // The header is a child of the grid, so inScrolledPane() keeps it out of the control
            // list; its captions are measured here, from the grid that owns it.
            const QHeaderView *header = grid->horizontalHeader();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                // A column hidden or shrunk to nothing shows no caption, so there is none to cut.
                if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
                const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
                // size() without flags heeds line breaks, so a caption of two lines needs only the
                // width of its longer line, plus the style's margin on both sides.
                const int text = header->fontMetrics().size(0, caption).width() + margins;
                if (text > header->sectionSize(c))
                    found << QStringLiteral("%1 column \"%2\" is cut: %3 wide, its caption %4")
                                 .arg(nameOf(w), caption).arg(header->sectionSize(c)).arg(text);
            }
        }
    }
    // Compares each pair once. Only siblings are compared, since inked() answers in the parent's
    // coordinates and two different parents would give rectangles that cannot be set against each
    // other.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls.at(i);
            QWidget *b = controls.at(j);
            if (a->parentWidget() != b->parentWidget()) continue;
            // Controls may be siblings of a group box and still be placed inside its frame, which
            // is no overlap to report.
            if (qobject_cast<QGroupBox *>(a) || qobject_cast<QGroupBox *>(b)) continue;
            // Rectangles that merely touch do not intersect: one covering x 0 to 49 and one
            // starting at x 50 pass.
            if (inked(a).intersects(inked(b))) found << QStringLiteral("%1 lies over %2").arg(nameOf(a), nameOf(b));
        }
    return found;
}

} // namespace

// One set of books, one login and one main window serve all the rows; cleanup() removes the
// sub-windows and messages after each row so that the next starts from an empty work area. The
// three tests open their window through openShown() and differ in the state they bring it to
// before faults() measures it.
class tst_WindowsFitOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyControlIsWholeOnTheScreen_data();
    void everyControlIsWholeOnTheScreen();
    void aDocumentBeingTypedIsWholeOnTheScreen_data();
    void aDocumentBeingTypedIsWholeOnTheScreen();
    void aReportBeingReadIsWholeOnTheScreen_data();
    void aReportBeingReadIsWholeOnTheScreen();

private:
    // Answers false where the window manager did not grant the size in time.
    bool mainWindowOf(const QSize &size);
    // The window opened over a main window of that size and on the screen;
    // nullptr where it failed or where the books refuse it (said why).
    QWidget *openShown(const QSize &size, const QString &window);
    QStringList faultsInTheWorkArea(QWidget *w, const QString &shot);
    void shoot(const QString &name);

    // Collects what the windows say to the user. The tests take a message found here for a
    // refusal, so a leftover from one row would make the next pass over its window.
    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
    // Declared after m_db and so destroyed before it, the order cleanupTestCase() also keeps: the
    // main window goes while its database connection still exists.
    std::unique_ptr<frm_Main> m_main;
    QString m_shots;
};

void tst_WindowsFitOnDisplay::initTestCase()
{
    // Frames, maximising and the work area come from a real window manager, so another platform
    // plugin or screen size would measure something else; the run stops here instead.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    m_shots = qEnvironmentVariable("RB_SHOTS_DIR");
    if (!m_shots.isEmpty()) QDir().mkpath(m_shots);
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    m_db = ShopBooks::withTwoDaysOfTrade(2);
    m_db->exec(QStringLiteral("UPDATE gen_AppConfig SET ModifyBackDateVouchers = 1"));
    ShopBooks::addProductGroundwork(*m_db);
    // The login is made with the settings of the books just built, and the main window opens after
    // it, so this order must stay.
    QVERIFY(MainWindowOnDisplay::logInFirstAdministrator(m_db->settings(), QStringLiteral("pw")));
    m_main = MainWindowOnDisplay::open();
    QVERIFY(m_main);
}

void tst_WindowsFitOnDisplay::cleanupTestCase()
{
    // Qt calls this even when initTestCase() failed on the way, and then there may be no main
    // window for cleanup() to work on. The main window goes first, then the login, and the
    // database connection last.
    if (m_main) cleanup();
    m_main.reset();
    LoginManager::instance().reset();
    m_db.reset();
}

void tst_WindowsFitOnDisplay::cleanup()
{
    // Deleted rather than closed, so a window cannot refuse or put off its end by asking a
    // question. subWindowList() returns a list of its own, which the deletions do not disturb.
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) delete sub;
    m_messages.clear();
}

bool tst_WindowsFitOnDisplay::mainWindowOf(const QSize &size)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A size equal to the screen stands for a maximised main window. The maximised state is
    // awaited rather than the size, as a panel of the desktop may keep part of the screen.
    if (size == screen) {
        if (!m_main->isMaximized()) m_main->showMaximized();
        return QTest::qWaitFor([&] { return m_main->isMaximized(); }, 60000);
    }
    // The window has to leave the maximised state before it is resized, and the window manager
    // does this in its own time: up to a minute is allowed.
    if (m_main->isMaximized()) {
        m_main->showNormal();
        if (!QTest::qWaitFor([&] { return !m_main->isMaximized(); }, 60000)) return false;
    }
    // The frame the window manager draws around it is part of the 1024×768.
    const QSize frame = m_main->frameGeometry().size() - m_main->size();
    // resize() counts without the frame, frameGeometry() with it. With a frame that adds 8 by 30
    // pixels the window is asked for 1016x738 and comes to 1024x768.
    m_main->resize(size - frame);
    m_main->move(0, 0);
    const bool sized = QTest::qWaitFor([&] { return m_main->frameGeometry().size() == size; }, 60000);
    // The least size is printed too, because a main window whose contents do not shrink that far
    // is one way never to reach the size.
    if (!sized)
        qWarning("the main window is %dx%d (its least %dx%d), not %dx%d", m_main->frameGeometry().width(),
                 m_main->frameGeometry().height(), m_main->minimumSizeHint().width(), m_main->minimumSizeHint().height(),
                 size.width(), size.height());
    return sized;
}

void tst_WindowsFitOnDisplay::shoot(const QString &name)
{
    if (m_shots.isEmpty()) return;
    // Lets pending painting happen first, so the picture shows the window in its present state.
    // Window 0 stands for the whole screen.
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void tst_WindowsFitOnDisplay::everyControlIsWholeOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("window");
    const QStringList windows = MainWindowOnDisplay::everyWindow();
    // The size is the outer loop, so the main window changes its size once between the two halves
    // and not at each row.
    for (const QSize &size : {QSize(1366, 768), QSize(1024, 768)})
        for (const QString &window : std::as_const(windows))
            QTest::addRow("%dx%d %s", size.width(), size.height(), qPrintable(window)) << size << window;
}

void tst_WindowsFitOnDisplay::everyControlIsWholeOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QString, window);
    QWidget *w = openShown(size, window);
    // openShown() has already recorded a failure or logged why the books refuse the window; in the
    // second case the row passes.
    if (!w) return;
    if (!qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        // A window of its own, outside the work area: inside the screen.
        const QPointer<QWidget> guard = w;
        // QVERIFY2 returns from the function when it fails, so closing is left to a scope guard.
        // It is needed because cleanup() removes only the sub-windows of the work area. The
        // QPointer covers a window that is gone by then.
        const auto closeIt = qScopeGuard([guard] {
            if (guard) guard->window()->close();
        });
        const QStringList found = faults(w->window(), QGuiApplication::primaryScreen()->availableGeometry());
        shoot(QStringLiteral("%1-%2").arg(size.width()).arg(window));
        QVERIFY2(found.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "))));
        return;
    }
    const QStringList found = faultsInTheWorkArea(w, QStringLiteral("%1-%2").arg(size.width()).arg(window));
    QVERIFY2(found.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "))));
}

void tst_WindowsFitOnDisplay::aDocumentBeingTypedIsWholeOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("window");
    for (const QSize &size : {QSize(1366, 768), QSize(1024, 768)})
        for (const DocumentWindowEntry &entry : documentWindows())
            QTest::addRow("%dx%d %s", size.width(), size.height(), qPrintable(entry.name)) << size << entry.name;
}

// New shows the entry line a product is typed on, the widest row of a
// document: it, the header and the totals lie whole in the work area.
void tst_WindowsFitOnDisplay::aDocumentBeingTypedIsWholeOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QString, window);
    QWidget *w = openShown(size, window);
    if (!w) return;
    QVERIFY2(qobject_cast<QMdiSubWindow *>(w->parentWidget()), qPrintable(window));
    auto *newDocument = w->findChild<QPushButton *>(QStringLiteral("cmd_New"));
    auto *productCode = w->findChild<QLineEdit *>(QStringLiteral("txt_ProductCode"));
    QVERIFY2(newDocument && productCode, qPrintable(window));
    auto *status = w->findChild<QStatusBar *>(QStringLiteral("stb_Message"));
    QVERIFY2(status, qPrintable(window));
    // Either sign ends the wait: New becomes enabled, or the status line shows a record while New
    // stays disabled. The second means that the documents were read and this user may not add one.
    QVERIFY(Waits::until([&] { return newDocument->isEnabled() || status->currentMessage().startsWith(QLatin1String("Record:")); },
                         "the documents to be read"));
    if (!newDocument->isEnabled()) {
        qInfo("%s offers this user no New", qPrintable(window));
        return;
    }
    QPointer<QWidget> guard = w;
    // New is reached by its keys, sent to the top-level window, and not by a click. If they bring
    // neither the entry line, a message nor a closed window, the wait below fails.
    QTest::keyClick(newDocument->window(), Qt::Key_N, Qt::AltModifier);
    // The guard is asked first: productCode is a child of the window and must not be touched once
    // the window is gone.
    QVERIFY(Waits::until([&] { return !guard || !m_messages.shown().isEmpty() || productCode->isVisible(); }, "the entry line to show"));
    if (!guard || !m_messages.shown().isEmpty()) {
        qInfo("%s takes no new document on these books: %s", qPrintable(window), qPrintable(m_messages.texts().join(u' ')));
        return;
    }
    // The suffix keeps these pictures apart from those of the same window as it opens.
    const QStringList found = faultsInTheWorkArea(w, QStringLiteral("%1-%2-new").arg(size.width()).arg(window));
    QVERIFY2(found.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "))));
}

void tst_WindowsFitOnDisplay::aReportBeingReadIsWholeOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("window");
    const QStringList windows = MainWindowOnDisplay::everyWindow();
    for (const QSize &size : {QSize(1366, 768), QSize(1024, 768)})
        for (const QString &window : windows)
            if (window.startsWith(QLatin1String("frm_rpt_"), Qt::CaseInsensitive))
                QTest::addRow("%dx%d %s", size.width(), size.height(), qPrintable(window)) << size << window;
}

// While a report is read its window shows how many rows have come and a
// Cancel button beside Show and Close: the criteria keep their places,
// whole, none over another.
void tst_WindowsFitOnDisplay::aReportBeingReadIsWholeOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QString, window);
    QWidget *w = openShown(size, window);
    if (!w) return;
    auto *form = qobject_cast<ReportCriteriaForm *>(w);
    // A window with the name of a report that is no criteria form has no progress bar or Cancel
    // button to show, so the row ends without a fault.
    if (!form) {
        qInfo("%s shows its report as it opens", qPrintable(window));
        return;
    }
    // No report is run: the two controls are shown by hand to bring about the same layout without
    // depending on how long a reading lasts. The guard hides them again, also when the check below
    // fails.
    form->prg_Build->show();
    form->cmd_Cancel->show();
    const auto hide = qScopeGuard([form] {
        form->prg_Build->hide();
        form->cmd_Cancel->hide();
    });
    // The layout makes room for the two controls only when its events are handled; measured
    // earlier, they could still lie in old places.
    QCoreApplication::processEvents();
    QStringList found = faultsInTheWorkArea(w, QStringLiteral("%1-%2-reading").arg(size.width()).arg(window));
    // Cancel's Alt letter is its own: a letter two controls share moves the
    // focus between them and presses neither.
    QHash<int, QString> letters;
    // A label counts only with a buddy, since without one its letter moves no focus. Hidden and
    // disabled controls are left out. "&Cancel" and "&Criteria" both give Alt+C, so the second one
    // met is reported with the first.
    for (QWidget *c : form->findChildren<QWidget *>()) {
        if (!c->isVisible() || !c->isEnabled()) continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(c)) text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(c); l && l->buddy()) text = l->text();
        const QKeySequence k = QKeySequence::mnemonic(text);
        if (k.isEmpty()) continue;
        const int key = k[0].key();
        if (letters.contains(key)) found << QStringLiteral("\"%1\" and \"%2\" share a letter").arg(letters.value(key), text);
        letters.insert(key, text);
    }
    QVERIFY2(found.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "))));
}

// Failures go through qFail() and an explicit return, because QVERIFY returns without a value and
// cannot be used in a function that returns a pointer.
QWidget *tst_WindowsFitOnDisplay::openShown(const QSize &size, const QString &window)
{
    if (!mainWindowOf(size)) {
        QTest::qFail("the window manager never gave the main window its size", __FILE__, __LINE__);
        return nullptr;
    }
    QWidget *w = m_main->openWindow(window);
    if (!w) {
        QTest::qFail(qPrintable(window + QStringLiteral(" does not open")), __FILE__, __LINE__);
        return nullptr;
    }
    QPointer<QWidget> guard = w;
    // Shown and laid out, or refused with a word.
    if (!Waits::until([&] { return !guard || !m_messages.shown().isEmpty() || w->isVisible(); }, "the window to show")
        || (guard && m_messages.shown().isEmpty() && !Waits::exposed(w->window()))) {
        QTest::qFail(qPrintable(window + QStringLiteral(" never came on the screen")), __FILE__, __LINE__);
        return nullptr;
    }
    QCoreApplication::processEvents();
    // Asked again because the events handled just above may themselves bring a message or close
    // the window.
    if (!guard || !m_messages.shown().isEmpty()) {
        qInfo("%s does not open on these books: %s", qPrintable(window), qPrintable(m_messages.texts().join(u' ')));
        return nullptr;
    }
    return w;
}

// The faults of a window of the work area as it stands, then maximised.
QStringList tst_WindowsFitOnDisplay::faultsInTheWorkArea(QWidget *w, const QString &shot)
{
    QMdiArea *mdi = m_main->mdiArea();
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    // The part of the work area that can be seen, in screen coordinates: the viewport without
    // anything of it that lies under a panel of the desktop.
    const QRect reach = QRect(mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size())
                            .intersected(QGuiApplication::primaryScreen()->availableGeometry());
    QStringList found = faults(sub, reach);
    shoot(shot);
    // Taking the picture handles events, and the window may close in them; the QPointer is then
    // null.
    if (!sub) return found << QStringLiteral("the window closed itself");
    sub->showMaximized();
    if (!Waits::until([&] { return !sub || sub->isMaximized(); }, "the window to be maximised")) return found << QStringLiteral("never maximised");
    QCoreApplication::processEvents();
    if (!sub) return found << QStringLiteral("the window closed itself");
    // The prefix tells which of the two states a fault belongs to, as the same control may be cut
    // in one and whole in the other.
    for (const QString &fault : faults(sub, reach)) found << QStringLiteral("maximised: ") + fault;
    shoot(shot + QStringLiteral("-maximised"));
    return found;
}

// Creates the QApplication before the test object, which the widgets need.
QTEST_MAIN(tst_WindowsFitOnDisplay)
#include "tst_WindowsFitOnDisplay.moc"
