#pragma once
// A window becomes the active one again for two reasons: the clerk comes
// back to it from another window, or a message or pick list it opened over
// itself has just been answered. Only the first is a return to the window;
// answering a message is still work in it, and the focus stays where the
// answer sent it (a picked product leads on to its quantity, a refusal to
// the box it names).
//
//   auto *watch = new ActivationWatch(this, ActivationWatch::WorkAreaToo);
//   connect(watch, &ActivationWatch::cameBack, this, &Screen::cameBack);
//
// Inside the main window, switching from one of its windows to another
// activates the frames of the work area, not the windows in them; with
// WorkAreaToo that counts as coming back as well.

#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class QWidget;

class ActivationWatch : public QObject
{
    Q_OBJECT
public:
    enum Reach { TopLevelOnly, WorkAreaToo };
    explicit ActivationWatch(QWidget *window, Reach reach = TopLevelOnly);

    // Whether the window the keyboard is going to is only coming back from a
    // dialog that has just been answered (asked while it is being activated).
    static bool answeringDialog();

signals:
    void cameBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchFrame();
    void frameActivated();

    QWidget *m_window;
    Reach m_reach;
    QPointer<QMdiSubWindow> m_frame;
};
