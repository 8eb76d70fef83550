#pragma once
// Small pieces the windows of the sessions and working days share: a date
// picker that shows dates as the shop writes them, the main window held
// disabled while a window writes, and the progress bar of a long closing.

#include "accounts/SessionStart.h"

#include <QDate>
#include <QString>

class QDateEdit;
class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace AccountsWindowKit {

// "15-Dec-2026", with a calendar to drop down.
QDateEdit *datePicker(const QString &objectName, QWidget *parent);

// The shape of the working-day windows: a column of labelled date pickers
// (and whatever the window adds to the form first), then Ok and Cancel.
struct DateWindow
{
    QVBoxLayout *layout = nullptr;
    QFormLayout *form = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
DateWindow dateWindow(QWidget *window, const QString &okName, const QString &cancelName);
// A picker added to the window's form under its label.
QDateEdit *addDateRow(const DateWindow &w, const QString &label, const QString &objectName);

// The one-panel status line of a window; the panel's label comes back.
QStatusBar *statusLine(QWidget *window, QLabel **panel);

// Closes the window, and its frame when it stands in the main window's work
// area (the frame asks the window first, so its own refusals still hold).
void closeWindow(QWidget *window);
// Esc anywhere in the window presses the button, as it does on a desktop.
void escapePresses(QWidget *window, QPushButton *button);

// Switches the main window off for as long as it lives (when there is one).
class MainWindowLock
{
public:
    MainWindowLock();
    ~MainWindowLock();
    MainWindowLock(const MainWindowLock &) = delete;
    MainWindowLock &operator=(const MainWindowLock &) = delete;
};
void setMainWindowEnabled(bool enabled);

// What the session windows say when the books refuse a session's dates or
// its closing (the end before the start, no equity account for the year's
// result, another workstation first); empty for the refusals each window
// words for itself (the title).
QString sessionRefusalText(SessionStart::Refusal refusal);

// Moves the bar and paints it at once. Nothing else of the event queue runs,
// so no key or click reaches any window while the closing's transaction is open.
void showProgress(QProgressBar *bar, int done, int total);

} // namespace AccountsWindowKit
