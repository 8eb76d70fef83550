#pragma once
// Enter moves on: installed on an entry window, it sees every Enter before
// the control that has the focus and moves to the next control in tab order
// (MoveToNextControl). On a button Enter presses the button. A box that
// keeps its Enter (a folder list, a grid of typed cells) is exempted by
// widget; a box of several lines is not: Enter leaves it as it found it.
// A control Enter passes over (the small list button beside a box) is still
// reached by Tab; Enter never lands on it, so what is typed next goes into
// the next box and not onto the button.

#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    // Installs the behaviour on the window; it lives as long as the window.
    static EnterAsTab *install(QWidget *window);

    // The control keeps Enter for itself.
    void exempt(QWidget *control);
    // Enter moves past the control, and on it moves on.
    void passOver(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *window);
    QPointer<QWidget> m_window;
    QSet<const QWidget *> m_exempt;
    QSet<const QWidget *> m_passOver;
};
