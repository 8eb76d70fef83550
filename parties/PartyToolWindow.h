#pragma once
// The party tools' windows are the shell's tool windows.

#include "ListRow.h"

#include "shell/ToolWindow.h"

using PartyToolWindow = ToolWindow;
