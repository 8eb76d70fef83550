/*
 * Passes the name, caption, heading and parent on to ToolWindow unchanged.
 */
#include "PartyToolWindow.h"

PartyToolWindow::PartyToolWindow(const QString &windowName, const QString &caption, const QString &heading,
                                 QWidget *parent)
    : ToolWindow(windowName, caption, heading, parent)
{
}
