/*
 * Configures a general master-data editor for accounting sessions and gives it two ways to save. A
 * new entry goes through StartNewSession, which asks the rights, validates, then has SessionStart
 * close the current session and open the next. A changed entry goes through updateSession, which
 * posts no closing of its own and shows no progress. Both turn the boxes into a
 * SessionStart::Entry and turn a SessionStart refusal back into one the editor can show. After a
 * new session is saved, entrySaved reports it and closes the window.
 */
#include "frm_SessionClosing.h"

#include "AccountsWindowKit.h"

#include "masterdata/MasterDataFields.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"

#include <QProgressBar>
#include <QStatusBar>

namespace {

using namespace MasterDataFields;

const QString SessionsCommand = QStringLiteral("mnuUtil_Session");

// Both save paths read the boxes here by control name, so these names must match the ones given to
// the fields in sessions(). A value that holds no date becomes an invalid QDate, not an error.
SessionStart::Entry sessionEntry(const MasterDataEntry &e)
{
    SessionStart::Entry s;
    s.title = e.text(QStringLiteral("txt_SessionTitle"));
    s.from = e.value(QStringLiteral("dtp_DateFrom")).toDate();
    s.to = e.value(QStringLiteral("dtp_DateTo")).toDate();
    // A new session's first working day is its first date.
    s.firstWorkingDay = s.from;
    return s;
}

// Refusals the user can cure in a box name that control and carry the Information icon. Any other
// reason falls to the end, with the Critical icon and no control.
Refusal refusalOf(SessionStart::Refusal r)
{
    using R = SessionStart::Refusal;
    switch (r) {
    case R::TitleBlank:
        return Refusal{QStringLiteral(" Please Enter The Session Title "), {}, Refusal::Icon::Information,
                       QStringLiteral("txt_SessionTitle"), {}};
    case R::TitleTaken:
        return Refusal{QStringLiteral("This Session Title Already Exists"), QStringLiteral("Repetation Discouraged"),
                       Refusal::Icon::Information, QStringLiteral("txt_SessionTitle"), {}};
    case R::DatesReversed:
        return Refusal{AccountsWindowKit::sessionRefusalText(r), {}, Refusal::Icon::Information,
                       QStringLiteral("dtp_DateTo"), {}};
    default: break;
    }
    return Refusal{AccountsWindowKit::sessionRefusalText(r), {}, Refusal::Icon::Critical, {}, {}};
}

MasterDataVariant sessions(const std::function<SaveOutcome(const MasterDataEntry &)> &start,
                           const std::function<std::optional<Refusal>(qint64, const MasterDataEntry &)> &update)
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_SessionClosing");
    v.caption = QStringLiteral(" Sessions Information");
    v.heading = QStringLiteral("Sessions Information");
    v.table = QStringLiteral("SessionInfo");
    v.keyColumn = QStringLiteral("SessionID");
    MasterDataField title = text(QStringLiteral("txt_SessionTitle"), QStringLiteral("SessionTitle"),
                                 QStringLiteral("Session Title :"), 50, QStringLiteral("lbl_ComponentName"));
    // A new session is proposed from the day after the working date, for a year.
    MasterDataField from = date(QStringLiteral("dtp_DateFrom"), QStringLiteral("SessionFrom"), QStringLiteral("Starting Date :"),
                                QStringLiteral("Label2"));
    // The working date is read each time the function is called, not when the window is built.
    // With 30 June 2022 as working date the proposal is 1 July 2022 to 30 June 2023, which is 365
    // days counting both ends.
    from.cleared = [] { return QVariant(AppConfig::values().WorkingDate.addDays(1)); };
    from.enterTo = QStringLiteral("dtp_DateTo");
    MasterDataField to = date(QStringLiteral("dtp_DateTo"), QStringLiteral("SessionTo"), QStringLiteral("Ending Date :"),
                              QStringLiteral("Label1"));
    to.cleared = [] { return QVariant(AppConfig::values().WorkingDate.addDays(365)); };
    to.enterTo = QStringLiteral("cmd_New");
    MasterDataField current = tickBox(QStringLiteral("Chk_CurrentSession"), QStringLiteral("CurrentSession"), QStringLiteral("Current"));
    // sessionEntry does not read this tick either, so neither save passes it on.
    current.access = FieldAccess::Never;
    // The list takes copies, so everything set on a field must be set above this line.
    v.fields = {title, from, to, current};
    v.titleControl = title.control;
    v.listSelect = QStringLiteral("SELECT SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession FROM SessionInfo");
    v.gridOrder = QStringLiteral("SessionID");
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("SessionID")},
              {QStringLiteral("Session Title"), 2200, 1, QStringLiteral("SessionTitle")},
              {QStringLiteral("Date From"), 1200, 4, QStringLiteral("SessionFrom"), QStringLiteral("dd-MMM-yyyy")},
              {QStringLiteral("Date To"), 1200, 4, QStringLiteral("SessionTo"), QStringLiteral("dd-MMM-yyyy")}};
    v.gridFollowsRowChange = false;
    // The wording equals that of TitleBlank in refusalOf, so the user reads the same message
    // whichever check catches the blank title.
    v.required = {{RequiredCheck::Rule::TextNotBlank, title.control, QStringLiteral(" Please Enter The Session Title "), {}}};
    // A session is part of every voucher and document of its year: it is never deleted.
    v.deletes = false;
    v.closeRefusalCaption = QString();
    v.cancelFocusesNew = true;
    v.rightsText = [] { return RightsGate(SessionsCommand).rightsText(); };
    v.saveNew = start;
    v.saveChanges = update;
    return v;
}

} // namespace

// The base is built before m_rights and prg_Closing exist. The two lambdas only store this pointer
// and must not be called until the constructor is done.
frm_SessionClosing::frm_SessionClosing(QWidget *parent)
    : MasterDataEditor(sessions(
                           [this](const MasterDataEntry &e) { return StartNewSession(e); },
                           [this](qint64 key, const MasterDataEntry &e) { return updateSession(key, e); }),
                       parent),
      m_rights(SessionsCommand)
{
    prg_Closing = new QProgressBar(stb_Message);
    prg_Closing->setObjectName(QStringLiteral("prg_Closing"));
    prg_Closing->setVisible(false);
    stb_Message->addPermanentWidget(prg_Closing, 1);
}

SaveOutcome frm_SessionClosing::StartNewSession(const MasterDataEntry &entry)
{
    // The rights of the command are asked again here, whatever road led to Save.
    if (!m_rights.allows(RightsGate::AddNew))
        return {0, Refusal{RightsGate::refusalText(RightsGate::AddNew), RightsGate::refusalCaption(), Refusal::Icon::Critical,
                           {}, {}}};
    const SessionStart::Entry session = sessionEntry(entry);
    // Checked before the lock and the bar, so a bad entry returns with the window untouched.
    if (const auto refused = SessionStart::validateSessionsEntry(session)) return {0, refusalOf(*refused)};

    // The closing carries every balance forward: the bar shows how far it
    // has gone, and nothing else of the program takes input meanwhile.
    AccountsWindowKit::MainWindowLock lock;
    prg_Closing->setValue(0);
    prg_Closing->setVisible(true);
    // The closing runs inside this call, so the bar is painted at once instead of waiting for the
    // event loop.
    prg_Closing->repaint();
    // Hides the bar on every way out, refusal or success. Being declared after the lock it is
    // destroyed first, so the bar is gone before the main window is released.
    struct HideBar
    {
        QProgressBar *bar;
        ~HideBar() { bar->setVisible(false); }
    } hide{prg_Closing};
    const SessionStart::Outcome outcome = SessionStart::closeCurrentSession(
        session, [this](int done, int total) { AccountsWindowKit::showProgress(prg_Closing, done, total); });
    if (!outcome.ok()) {
        Refusal refused = refusalOf(*outcome.refusal);
        // The posting's own words first, then the closing's.
        if (!outcome.postingMessages.isEmpty())
            refused.text = (outcome.postingMessages + QStringList{refused.text}).join(QLatin1Char('\n'));
        return {0, refused};
    }
    // The new key goes back with an empty refusal; the refused paths above return key 0 with the
    // reason.
    return {outcome.newSessionID, {}};
}

std::optional<Refusal> frm_SessionClosing::updateSession(qint64 sessionID, const MasterDataEntry &entry)
{
    if (!m_rights.allows(RightsGate::Edit))
        return Refusal{RightsGate::refusalText(RightsGate::Edit), RightsGate::refusalCaption(), Refusal::Icon::Critical, {}, {}};
    // The editor's 64-bit key is narrowed to int here, so session keys must fit an int.
    if (const auto refused = SessionStart::updateSession(int(sessionID), sessionEntry(entry))) return refusalOf(*refused);
    return std::nullopt;
}

void frm_SessionClosing::entrySaved(EditorMode savedFrom)
{
    // A changed session needs no announcement and leaves the window open.
    if (savedFrom != EditorMode::New) return;
    MessageService::instance().inform(this, QStringLiteral("Congratulations..., New Accounting Session Has Been Successfully Started..."));
    AccountsWindowKit::closeWindow(this);
}
