#pragma once
// Whether a books file was left open by a program that did not end: each
// opening of the books puts a small mark beside the file (its process and
// opening) and holds it locked while the books are open; a normal close takes
// it away again. The system lets go of a dead program's lock, so a mark whose
// lock is free tells of a power cut, a kill or a crash while the books were
// open, the moments a file can be left damaged, whatever program has that
// process number since; only then does the opening read the whole file
// through, so a start does not grow with ten years of books.
//
//   ravenbook.db
//   ravenbook.db.open-4711-3     the program 4711, its third opening
//   ravenbook.db.opening-4711-4  its fourth opening's mark, being made

#include <QString>
#include <QStringList>

namespace OpenMarks {

// The marks of programs that are gone: no program holds their lock. A mark
// that a killed opening left half made (.opening-) is cleared on the way.
QStringList leftByTheGone(const QString &books);
// Whether a program has the books open now: it holds its mark's lock.
bool heldByTheLiving(const QString &books);
// Puts this opening's mark beside the books, locked until it is removed; its
// path, empty when it can't.
QString mark(const QString &books, quint64 opening);
// Takes a mark away: this opening's at its close (its lock goes with it), or
// the ones of the gone once the file was found sound.
void remove(const QStringList &marks);

} // namespace OpenMarks
