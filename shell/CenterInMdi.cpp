#include "CenterInMdi.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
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

void FitFrameToWorkArea(QMdiSubWindow *sub)
{
    if (!sub) return;
    QSize size = sub->sizeHint();
    if (QMdiArea *area = sub->mdiArea()) size = size.boundedTo(area->viewport()->size());
    sub->resize(size.expandedTo(sub->minimumSizeHint()));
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

void GrowForGrid(QWidget *window, QTableView *grid)
{
    if (!window || !grid) return;
    if (QLayout *layout = window->layout()) layout->activate();
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // A grid shown just now stands squeezed in a window still of the size it
    // had without it: the window first takes the size its layout asks for,
    // and the grid is measured after.
    const QSize hint = window->sizeHint();
    if (hint.height() > window->height() || hint.width() > window->width()) {
        const QSize fitting = hint.expandedTo(window->size());
        if (sub && sub->mdiArea())
            sub->resize((fitting + sub->size() - window->size()).boundedTo(sub->mdiArea()->viewport()->size().expandedTo(sub->size())));
        else if (screen)
            window->resize(fitting.boundedTo(screen->availableGeometry().size().expandedTo(window->size())));
    }
    // What the grid needs for all its rows and its header, beyond what it has.
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    const int wantedGrid = grid->horizontalHeader()->height() + rows * grid->verticalHeader()->defaultSectionSize()
                           + 2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height();
    const int more = qMax(0, wantedGrid - grid->height());
    // And its columns side by side, each as wide as it was set up.
    const int wantedWidth = grid->horizontalHeader()->length() + (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0)
                            + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    const int wider = qMax(0, wantedWidth - grid->width());
    QSize wanted = window->sizeHint().expandedTo(window->size());
    wanted.rheight() = qMax(wanted.height(), window->height() + more);
    wanted.rwidth() = qMax(wanted.width(), window->width() + wider);
    if (!sub || !sub->mdiArea()) {
        // On its own, as far as the screen goes.
        const QSize room = screen ? screen->availableGeometry().size() : wanted;
        window->resize(wanted.boundedTo(room.expandedTo(window->size())));
        return;
    }
    const QSize room = sub->mdiArea()->viewport()->size();
    const QSize frame = sub->size() - window->size();
    const QSize target = (wanted + frame).expandedTo(sub->size()).boundedTo(room.expandedTo(sub->size()));
    QPoint at = sub->pos();
    if (target != sub->size()) {
        sub->resize(target);
        // Grown, it stands in the middle of the area again, as it opened.
        at = QPoint((room.width() - sub->width()) / 2, (room.height() - sub->height()) / 2);
    }
    // Never out past the bottom or the right of the area, nor above or left of it.
    at = QPoint(qBound(0, at.x(), qMax(0, room.width() - sub->width())), qBound(0, at.y(), qMax(0, room.height() - sub->height())));
    if (at != sub->pos()) sub->move(at);
}
