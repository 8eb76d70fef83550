#pragma once
// Not to be taken for FrmSessionClosing (capital F), the closing window of
// the current session; this one, frm_SessionClosing, is the list of sessions.
// "Sessions Information": the accounting sessions as a list, their titles and
// dates corrected here, and a new session started. Saving a new session
// closes the current one and carries every balance forward, as the session
// closing does, with a bar showing how far it has gone; the window then says
// so and closes. Sessions are never deleted.
//
//   2026 (current)  ->  New "2027", 16-Dec-2026 .. 15-Dec-2027, Save
//   2026 closed, 2027 current from its first day 16-Dec-2026

#include "accounts/SessionStart.h"

#include "masterdata/windows/MasterDataEditor.h"
#include "shell/RightsGate.h"

class QProgressBar;

class frm_SessionClosing : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_SessionClosing(QWidget *parent = nullptr);

    QProgressBar *prg_Closing = nullptr;

protected:
    void entrySaved(EditorMode savedFrom) override;

private:
    SaveOutcome StartNewSession(const MasterDataEntry &entry);
    std::optional<Refusal> updateSession(qint64 sessionID, const MasterDataEntry &entry);

    RightsGate m_rights;
};
