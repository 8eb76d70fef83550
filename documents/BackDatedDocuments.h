#pragma once
// The inventory documents of other days than the working date are read-only:
// they are locked whenever the settings are loaded (the program wires this to
// the settings loader at start), and only the back-date utility lifts the
// lock of a day. Nothing here unlocks a document.

#include <QDate>

class BackDatedDocuments
{
public:
    // Locks every document not dated on the working date.
    static void lockAllBut(const QDate &workingDate);
};
