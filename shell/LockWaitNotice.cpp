#include "LockWaitNotice.h"

#include "frm_Main.h"
#include "platform/db/DbConnection.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QPointer>

namespace {
bool g_shown = false;
QPointer<QLabel> g_panel;
QString g_panelText;

// No event is handled while a statement waits, so the status bar is laid
// out for the new text here and now: otherwise the text would be cut to the
// width the date had.
void showAtOnce(QLabel *panel)
{
    QWidget *bar = frm_Main::instance() ? frm_Main::instance()->statusBar() : nullptr;
    if (QLayout *layout = bar ? bar->layout() : nullptr) {
        layout->invalidate();
        layout->activate();
    }
    (bar ? bar : panel)->repaint();
}
} // namespace

namespace LockWaitNotice {

void install()
{
    DbConnection::setWaitNotice({&waiting, &over});
}

QString text()
{
    return QStringLiteral("Waiting for another workstation's save...");
}

void waiting(qint64 waitedMs)
{
    if (g_shown || waitedMs < 1000) return;
    g_shown = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Called from inside the statement that waits: only the panel is painted,
    // nothing else of the program runs meanwhile.
    g_panel = frm_Main::instance() ? frm_Main::instance()->statusPanel(2) : nullptr;
    if (g_panel) {
        g_panelText = g_panel->text();
        g_panel->setText(text());
        showAtOnce(g_panel);
    }
}

void over()
{
    if (!g_shown) return;
    g_shown = false;
    QGuiApplication::restoreOverrideCursor();
    if (g_panel) {
        g_panel->setText(g_panelText);
        showAtOnce(g_panel);
    }
    g_panel.clear();
}

bool shown()
{
    return g_shown;
}

} // namespace LockWaitNotice
