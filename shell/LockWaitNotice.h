#pragma once
// While a save waits for another workstation's save to finish (the books'
// write lock, a numbering series), the clerk is told so once the wait has
// lasted a second: a busy cursor, and the main window's status panel says
// what is happening, until the save goes on or gives up.

#include <QString>

namespace LockWaitNotice {

// Hands the notice to the books' connection for the rest of the run.
void install();
// The status text while a save waits.
QString text();
// The wait has lasted this long (1 s and more shows the notice), or is over.
void waiting(qint64 waitedMs);
void over();
bool shown();

} // namespace LockWaitNotice
