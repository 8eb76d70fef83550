#pragma once
// The party tools' windows (shifting, bill-tracking openings, bills paid,
// contact update) are the shell's tool windows.

#include "parties/ListRow.h"

#include "shell/ToolWindow.h"

class PartyToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    explicit PartyToolWindow(const QString &windowName, const QString &caption, const QString &heading,
                             QWidget *parent = nullptr);
};
