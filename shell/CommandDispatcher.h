#pragma once
// Turns a clicked key into what the command does: the menu's dispatcher and
// the tool bar's, as the command table gives them. A window a command opens
// exists once; a second click brings it forward. A key whose window no
// subsystem has registered yet does nothing, as a key that matches nothing
// does. The dispatchers check no rights: every window reads its own.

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

    frm_Main *m_frame;
};
