#pragma once
// This subsystem's windows, registered under the names the command table and
// other windows open them by. The program calls this once at start.

#include <QList>

class WindowRegistry;
struct DocumentWindowEntry;

// Every document window of the program, one entry each: the screen over its
// kind, under the window name its kind gives it. A new window is its kind
// and one entry here.
QList<DocumentWindowEntry> documentWindows();

void registerDocumentsWindows(WindowRegistry &registry);
