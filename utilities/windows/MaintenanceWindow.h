#pragma once
// The frame of the repair windows: their look (heading, the criteria panel
// with its action and Close buttons, the status line), the checks that keep
// them off books without sessions, working days, accounts or products, the
// session list, Enter as Tab, and the run of the action button:
//
//   rights -> the window's own validation -> its question -> the work, one
//   transaction, with the buttons and the main window off and the progress
//   shown -> then, over committed or untouched books, what came of it:
//   the refusal, "nothing matched", or the window's success and its closing
//
// The checks run each time the window comes to the front; the window fills
// its lists and defaults only when it opens, so going to another window and
// back keeps what the user typed.

#include "shell/RightsGate.h"
#include "utilities/RepairOutcome.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class DataBoundList;
class DateBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QStatusBar;

class MaintenanceWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Check { Sessions, WorkingDays, Accounts, AccountsOfParties, Products };
    enum class Sessions { None, Current, All };

    struct Look
    {
        QString name;          // the window's object name
        QString caption;
        QString heading;
        QString action;        // the action button's caption
        QString status;        // the status line while the window waits
        QString rightsKey;     // the command whose rights the window applies
        QList<Check> checks;
        Sessions sessions = Sessions::None;
        bool progress = false; // a bar and a label for a long run
        bool questionDefaultsNo = false;
    };

    QPushButton *actionButton() const { return cmd_Transfer; }
    QPushButton *closeButton() const { return cmd_Close; }
    DataBoundList *sessionList() const { return dbc_Session; }
    QProgressBar *progressBar() const { return ProgressBar1; }
    QStatusBar *statusBar() const { return StatusBar1; }

    // Runs the action button's road, as a click does.
    void start();

protected:
    MaintenanceWindow(const Look &look, QWidget *parent);

    // The window's criteria: a row of the panel, under its label.
    void addRow(const QString &label, const QString &labelName, const QList<QWidget *> &controls);
    DateBox *dateBox(const QString &name, bool emptyAllowed);
    // How the columns of the criteria share the width (the label's is column 0).
    void stretchColumns(const QList<int> &stretches);
    // The panel the criteria stand in.
    QWidget *panel() const;

    // When the window opens, after the session list: lists and defaults.
    virtual void prepare() {}
    // The first refusal of the criteria; the focus goes to the named control.
    virtual std::optional<RepairRefusal> validate() = 0;
    virtual QString question() const = 0;
    virtual RepairOutcome work() = 0;
    // What a run that changed nothing says; the window stays open.
    virtual QString nothingDone() const = 0;
    // The success message and its caption; the window then closes.
    virtual QString success(const RepairOutcome &outcome) const = 0;
    virtual QString successCaption() const { return {}; }
    // Where the focus goes when the window opens.
    virtual QWidget *firstFocus() const { return nullptr; }

    // The key of the session chosen; 0 when none.
    int chosenSession() const;
    // The bar and the label, painted at once; nothing else of the event queue runs.
    RepairProgress progress();
    void closeWindow();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void activated();
    bool openingChecks();
    void populateSession();

    Look m_look;
    RightsGate m_rights;
    QLabel *lbl_Caption = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGridLayout *m_form = nullptr;
    int m_rows = 0;
    DataBoundList *dbc_Session = nullptr;
    QLabel *lbl_Progress = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmd_Transfer = nullptr;
    QPushButton *cmd_Close = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPointer<QMdiSubWindow> m_frame;
    bool m_prepared = false;
    bool m_closing = false;
};
