#pragma once
// Enter moves on: installed on an entry window, it sees every Enter before
// the control that has the focus and moves to the next control in tab order
// (MoveToNextControl). On a button Enter presses the button. A box that
// keeps its Enter (a multi-line warranty text) is exempted by name of widget.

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *window);
    QPointer<QWidget> m_window;
    QSet<const QWidget *> m_exempt;
};
