#pragma once
// The one report window of the system: a picture band with the report's
// name, the criteria panel (Frame1) and the report's own viewer (CRViewer).
// What a particular report shows and prints is its declaration
// (reports/ReportDeclaration.h); this form lays the panel out from it,
// keeps the criteria consistent while the operator sets them, and on Show
// builds the report with the runner:
//
//   the opening and the formulas here, the statements on a connection of
//   their own (Show disabled, a bar counting the rows, Cancel stopping them),
//   then the template filled and shown from its first page.
//
// The form writes nothing to the books and applies no user rights.

#include "reports/ReportBuild.h"
#include "reports/ReportDeclaration.h"
#include "platform/report/ReportObject.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class DataBoundList;
class DateBox;
class QCheckBox;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ReportView;

class ReportCriteriaForm : public QWidget
{
    Q_OBJECT
public:
    ReportCriteriaForm(const ReportWindowDeclaration &declaration, QWidget *parent = nullptr);
    ~ReportCriteriaForm() override;

    const ReportWindowDeclaration &declaration() const { return m_declaration; }

    // Fills the look-up lists and the styles.
    void FillCombo();
    // The criteria as they stand now.
    ReportCriteria criteria() const;
    // Show: builds the report and shows it when the statements are done.
    void BuildReport();
    void cancelBuild();
    bool isBuilding() const { return m_building; }
    // What the window last put on the main window's status bar.
    const QString &statusText() const { return m_status; }
    ReportPtr report() const { return m_report; }

    QLabel *Img1 = nullptr;
    QLabel *lbl_Caption = nullptr;
    QFrame *Frame1 = nullptr;
    ReportView *CRViewer = nullptr;
    DataBoundList *dbc_Session = nullptr;
    DataBoundList *dbc_BusinessUnit = nullptr;
    DateBox *dtp_From = nullptr;
    DateBox *dtp_To = nullptr;
    QComboBox *cbo_Decimal = nullptr;
    QComboBox *Cbo_Style = nullptr;
    QLineEdit *txt_AccountNo = nullptr;
    DataBoundList *dbc_AccountTitle = nullptr;
    QLineEdit *txt_PartyCode = nullptr;      // named by its declaration ("txt_PCode")
    DataBoundList *dbc_Party = nullptr;
    QPushButton *cmd_Show = nullptr;
    QPushButton *cmd_Close = nullptr;
    QPushButton *cmd_Cancel = nullptr;
    QProgressBar *prg_Build = nullptr;

signals:
    // The report is on the viewer, or the build ended without one.
    void buildEnded();
    // The first page is on screen: laid out ahead from the first rows read, or of the whole report.
    void firstPageShown();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel();
    void firstActivation();
    void activated();
    void sessionChosen(const QVariant &key);
    void fromEdited(const QDate &from);
    void styleChosen();
    void refillList(const QString &name);
    void productCodeEdited(DataBoundList *list, const QString &text);
    void pickProduct(DataBoundList *list);
    void accountNoEdited(const QString &text);
    void accountChosen(const QVariant &key);
    void pickAccount();
    void partyCodeEdited(const QString &text);
    void partyChosen(const QVariant &key);
    void pickParty();
    // The lists that follow the box `name`: emptied and filled again.
    void fillList(const ReportCriterion &criterion);
    void applyDisables(const ReportCriterion &criterion, bool ticked);
    // Enter where the window moves from box to box.
    void enterMovesOn(QWidget *watched);
    void statementsDone();
    void statementsFailed(const QString &error);
    void rowsAheadCame();
    // The viewer back to the report shown before a build that did not end in one.
    void dropFirstPageAhead();
    void endBuild(const QString &status);
    void setStatus(const QString &text);
    // The viewer's zoom once a report is shown.
    int shownZoom() const;
    const ReportCriterion *criterionNamed(const QString &name) const;

    ReportWindowDeclaration m_declaration;
    ReportBuild m_build;
    ReportPlan m_plan;
    // The declaration the running build reads by, which m_plan points into.
    std::shared_ptr<const ReportWindowDeclaration> m_reading;
    ReportCriteria m_running;
    ReportPtr m_report;
    QHash<QString, QWidget *> m_controls;   // the window's own criteria by name
    QHash<QString, QLineEdit *> m_codeBoxes; // a look-up's code box, by the look-up's name
    QHash<QString, QButtonGroup *> m_options;
    bool m_activated = false;
    bool m_building = false;
    QString m_status;
    bool m_criteriaTyped = false;   // typed into since the window opened or the report was last asked for
};
