#include "CenterInMdi.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

void CenterInMdi(QWidget *window, QWidget *mainWindow)
{
    if (!window) return;
    // A child of the main window lives in a sub-window of its work area.
    QWidget *frame = window;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) frame = sub;
    QMdiArea *area = nullptr;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame)) area = sub->mdiArea();
    if (!area) {
        if (auto *main = qobject_cast<QMainWindow *>(mainWindow))
            if (frame->parentWidget() && frame->parentWidget() == main->centralWidget())
                area = qobject_cast<QMdiArea *>(main->centralWidget());
    }
    if (area) {
        const QSize client = area->viewport()->size();
        frame->move(client.width() / 2 - frame->width() / 2, client.height() / 2 - frame->height() / 2);
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    frame->move(s.left() + s.width() / 2 - frame->width() / 2, s.top() + s.height() / 2 - frame->height() / 2);
}

void ShowInWorkArea(QWidget *window, QMdiArea *area, QWidget *caller)
{
    if (area) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(window->sizeHint().expandedTo(window->size()) + QSize(16, 40));
        window->show();
        CenterInMdi(window, area->window());
        area->setActiveSubWindow(sub);
    } else {
        window->show();
        CenterInMdi(window, caller ? caller->window() : nullptr);
        window->activateWindow();
    }
}
