#pragma once
// The expiry stock report: each product's stock on hand at To is spread
// over its five newest purchase lines, newest first, each line taking at most
// what it brought in, and every piece keeps the expiry date and the rate of
// its line. The report lists the pieces that expire between From and To.
//
//   stock 25, lines 10 (March), 8 (February), 20 (January)  ->  10 March, 8 February, 7 January
//   stock 23, one line of 10                                 ->  10, 10, 3, all at that line's expiry
//
// The pieces are worked out afresh for every run, from that run's criteria,
// inside the one transaction the run reads in, into a table of the
// workstation's own connection (a temporary data_Temp): two workstations
// running the report at once each get their own whole result, and nothing is
// left behind for the next run to mistake for its own. A piece that cannot be
// written stops the run with the reason.
//
// A purchase line without an expiry date gives pieces without one: they use
// up stock, but are never listed as expiring.

#include "ReportCriteria.h"

#include "core/Money.h"
#include "platform/db/BoundStatement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>

class DbConnection;

namespace ExpiryAllocation {

struct Piece
{
    QDate expiry;       // null: the line had no expiry date
    Money quantity;
    Money rate;
};

// The pieces of one product's stock over its purchase lines, newest first.
// What the lines do not hold goes to the last line read, in pieces of its
// quantity; a line of no quantity (0 or less) takes nothing, and when the
// last line is one, the rest is left without a piece.
QList<Piece> AllocateProductStock(const QList<Piece> &lines, Money stock);

// The purchase lines each product's stock on hand is spread over, newest
// first: at most five, and no more than its stock needs. Stock on hand came
// in with the newest purchases, so the lines are read back from the newest
// purchase a span of dates at a time (a year, then two, then four...) and
// the reading stops once every product has its lines: the purchases of the
// years before are never read. `read` counts the lines read.
struct NewestLines
{
    QHash<qint64, QList<Piece>> of;
    qsizetype read = 0;
};
NewestLines newestPurchaseLines(DbConnection &db, const ReportCriteria &c, const QList<QPair<qint64, Money>> &stock);

// Writes this run's pieces on `db`, which must be inside a transaction
// (DbError on a piece that cannot be written).
void allocate(DbConnection &db, const ReportCriteria &c);

// The pieces expiring within the range, earliest first: rpt_ProductCBR3's fields.
BoundStatement statement(const ReportCriteria &c);

} // namespace ExpiryAllocation
