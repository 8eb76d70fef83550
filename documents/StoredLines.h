#pragma once
// The lines of a document as the books keep them, read back in the order
// they were entered: the one reading of data_SalesDetail into DocumentLine,
// for every road that carries stored lines into another save (a pending bill
// pulled into a sale, the bill kept with what the sale did not take).
//
//   StoredLines::read(db, 41)   -> the lines of SalesID 41, first entered first
//
// A text is kept as stored: a remark never typed stays null, and one typed
// keeps its spaces, so a line carried over is written back as it stood.

#include "InventoryDocument.h"

#include <QList>

class DbConnection;

namespace StoredLines {
QList<DocumentLine> read(DbConnection &db, qint64 salesID);
} // namespace StoredLines
