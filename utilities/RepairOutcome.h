#pragma once
// What a repair of the books answers: each repair changes many rows in one
// transaction, so it is either wholly in the books or not at all.
//
//   ok, changed 12        committed; twelve documents (rows) were changed
//   ok, changed 0         nothing matched: nothing was written, and the
//                         window says so rather than report a success
//   not ok                rolled back; `messages` say why, in the order the
//                         window shows them (a posting class's own words
//                         first, then the window's)

#include <QString>
#include <QStringList>
#include <functional>

struct RepairOutcome
{
    bool ok = false;
    int changed = 0;
    QStringList messages;
    QString reason;   // what the database or the posting said, for the details

    static RepairOutcome refused(const QStringList &messages, const QString &reason = {})
    {
        RepairOutcome r;
        r.messages = messages;
        r.reason = reason;
        return r;
    }
    static RepairOutcome done(int changed)
    {
        RepairOutcome r;
        r.ok = true;
        r.changed = changed;
        return r;
    }
};

// A long run tells how far it has gone: `done` of `total`, and what it is at.
using RepairProgress = std::function<void(int done, int total, const QString &doing)>;

// A refusal of a repair's criteria, before anything is written: the words
// and the criterion the window puts the focus on.
struct RepairRefusal
{
    QString text;
    QString field;   // the control's name ("dtp_From", "dbc_PartyTitleTo" ...)
};
