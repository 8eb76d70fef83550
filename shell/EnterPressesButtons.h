#pragma once
// Enter on a push button that has the keyboard presses it, in every window
// of the program, as Space does: the clerk who has tabbed to "Ok" or "Show
// Data" presses Enter and it is done. Tick boxes and options are left to
// Space, and a dialog's own buttons to the dialog. Installed once on the
// application.

#include <QObject>

class EnterPressesButtons : public QObject
{
    Q_OBJECT
public:
    // Installs the rule on the application (once; later calls do nothing).
    static void install();
    // A button on which Enter moves on by its window's own rule (the settings'
    // account buttons, which do nothing when pressed).
    static void leaveEnterTo(QWidget *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
