#pragma once
// The first showing of an entry screen, alike for every one of them: inside
// the work area the frame around it grows to hold it whole and it stands in
// the middle; its books are read only once it is on the screen, so that a
// refusal shows over it and the window can close again at once. Each time
// the clerk comes back to it from another window (not from a message it
// asked), `cameBack` runs: the screens put the clerk on New there.
//
//   new FirstActivation(this, [this] { activateFirstTime(); },
//                       [this] { if (m_loaded && cmd_New->isEnabled()) cmd_New->setFocus(); });

#include "ActivationWatch.h"

#include <QObject>
#include <functional>

class QWidget;

class FirstActivation : public QObject
{
    Q_OBJECT
public:
    // With WorkAreaToo, switching to the window from another one of the work
    // area counts as coming back as well (ActivationWatch).
    FirstActivation(QWidget *window, std::function<void()> activate, std::function<void()> cameBack = {},
                    ActivationWatch::Reach reach = ActivationWatch::TopLevelOnly);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();

    QWidget *m_window;
    std::function<void()> m_activate;
    std::function<void()> m_cameBack;
    ActivationWatch::Reach m_reach;
    bool m_queued = false;
};
