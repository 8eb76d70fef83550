/*
 * Builds the common parts of the working-day windows and holds a few helpers for closing, locking
 * and progress. A window calls dateWindow once for its layout and buttons, then addDateRow for
 * each date, and connects the buttons itself. The widgets belong to their Qt parents, so the
 * returned pointers are for use, not for deleting. The only state shared between windows is
 * whether the main window is enabled.
 */
#include "AccountsWindowKit.h"

#include "shell/EscapeKey.h"
#include "shell/frm_Main.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace AccountsWindowKit {

QDateEdit *datePicker(const QString &objectName, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    picker->setCalendarPopup(true);
    // Fixes the month names to English whatever the computer's language, so MMM gives 05-Mar-2026
    // everywhere.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    return picker;
}

DateWindow dateWindow(QWidget *window, const QString &okName, const QString &cancelName)
{
    DateWindow w;
    // Constructing the layout on the window installs it there, and a widget holds one layout, so
    // the window must not have its own already.
    w.layout = new QVBoxLayout(window);
    w.form = new QFormLayout;
    w.layout->addLayout(w.form);
    auto *buttons = new QHBoxLayout;
    w.ok = new QPushButton(QStringLiteral("&Ok"), window);
    w.ok->setObjectName(okName);
    w.cancel = new QPushButton(QStringLiteral("&Cancel"), window);
    w.cancel->setObjectName(cancelName);
    buttons->addStretch();
    buttons->addWidget(w.ok);
    buttons->addWidget(w.cancel);
    w.layout->addLayout(buttons);
    return w;
}

QDateEdit *addDateRow(const DateWindow &w, const QString &label, const QString &objectName)
{
    // The form knows its parent widget only because dateWindow nested it in the window's layout; a
    // DateWindow filled in by hand needs the same.
    QDateEdit *picker = datePicker(objectName, w.form->parentWidget());
    w.form->addRow(label, picker);
    return picker;
}

// The panel pointer is written unchecked, so it must not be null. The bar is not placed in any
// layout here; that is left to the caller.
QStatusBar *statusLine(QWidget *window, QLabel **panel)
{
    auto *bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("stb_Message"));
    bar->setSizeGripEnabled(false);
    *panel = new QLabel(bar);
    bar->addWidget(*panel, 1);
    return bar;
}

void closeWindow(QWidget *window)
{
    // A window without a parent gives a null cast and closes itself directly.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) frame->close();
    else window->close();
}

void escapePresses(QWidget *window, QPushButton *button)
{
    // The handler keeps the bare button pointer, so the button must live as long as Esc can reach
    // the handler.
    EscapeKey::install(window, [button] {
        if (button->isEnabled()) button->click();
    });
}

MainWindowLock::MainWindowLock()
{
    setMainWindowEnabled(false);
}

MainWindowLock::~MainWindowLock()
{
    // Runs on early returns and exceptions too, so the main window comes back however the work
    // ends. The switch is on or off, not counted: hold one lock at a time.
    setMainWindowEnabled(true);
}

void setMainWindowEnabled(bool enabled)
{
    if (frm_Main *main = frm_Main::instance()) main->setEnabled(enabled);
}

QString sessionRefusalText(SessionStart::Refusal refusal)
{
    using Refusal = SessionStart::Refusal;
    switch (refusal) {
    case Refusal::DatesReversed: return QStringLiteral("Session End Date can not less then Session Start Date...");
    case Refusal::StartBeforeFrom: return QStringLiteral("Start Working Date can not less then Session Start Date...");
    case Refusal::StartAfterTo: return QStringLiteral("Start Working Date can not greater then Session End Date...");
    case Refusal::SameDateSession: return QStringLiteral("Sorry, same working Date Session already exist ...");
    case Refusal::BackDateSession: return QStringLiteral("Sorry, back date Session Closing not allowed ...");
    case Refusal::NoEquityAccount:
        return QStringLiteral("The Equity Account of the settings is not a detail account of the equity or the liabilities, so the "
                              "profit or loss of the session has nowhere to go. Please set the Equity Account in the "
                              "settings before closing the session.");
    case Refusal::SessionClosedMeanwhile:
    case Refusal::SessionStartedMeanwhile:
        return QStringLiteral("The current session has just been changed on another workstation. Nothing was "
                              "written; please open this window again.");
    case Refusal::PostingFailed: return QStringLiteral("Error Found Posting Daily Net Cash Sales Account Voucher Transaction....");
    case Refusal::TitleBlank:
    case Refusal::TitleTaken: break;
    }
    // Reached by the two title refusals, so a caller must check for empty text before showing it.
    return {};
}

void showProgress(QProgressBar *bar, int done, int total)
{
    if (!bar) return;
    // The maximum goes first because QProgressBar ignores a value outside its range: on a fresh 0
    // to 100 bar, 150 of 200 would be dropped the other way round.
    bar->setMaximum(total);
    bar->setValue(done);
    bar->repaint();
}

} // namespace AccountsWindowKit
