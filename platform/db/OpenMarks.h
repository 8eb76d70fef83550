#pragma once
// Whether a books file was left open by a program that did not end: each
// opening of the books puts a small mark beside the file (its process and
// opening), and a normal close takes it away again. A mark whose program is
// gone tells of a power cut, a kill or a crash while the books were open,
// the moments a file can be left damaged; only then does the opening read
// the whole file through, so a start does not grow with ten years of books.
//
//   ravenbook.db
//   ravenbook.db.open-4711-3     the program 4711, its third opening

#include <QString>
#include <QStringList>

namespace OpenMarks {

// The marks of programs that are gone.
QStringList leftByTheGone(const QString &books);
// Puts this opening's mark beside the books; its path, empty when it can't.
QString mark(const QString &books, quint64 opening);
// Takes a mark away: this opening's at its close, or the ones of the gone
// once the file was found sound.
void remove(const QStringList &marks);

} // namespace OpenMarks
