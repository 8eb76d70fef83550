#pragma once
// Turns a clicked key into what the command does: the menu's dispatcher and
// the tool bar's, as the command table gives them. A window a command opens
// exists once; a second click brings it forward. A command whose window no
// subsystem has registered says so; a key that matches nothing does nothing. A window opens only for a user whose letter for the command gives
// some right (the administrator always); what may be done inside it, each
// window reads itself.

#include "CommandTable.h"

#include <QObject>

class frm_Main;

class CommandDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit CommandDispatcher(frm_Main *frame);

    void DispatchMenuCommand(const QString &key);
    void DispatchToolbarCommand(const QString &key);

    // The seven-line notice of the Window menu's "New Window" command.
    static QString versionNotice();

private:
    void run(const CommandTable::Command &command);
    // False, after telling the user, when the command's rights letter stands for nothing.
    bool mayOpen(const CommandTable::Command &command) const;

    frm_Main *m_frame;
};
