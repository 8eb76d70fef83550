#pragma once
// A long statement of a period read a part of the period at a time
// (PartRows): the first days at once, so the first page is up while the
// server still works on the rest, and the rest of the period as one
// statement, planned for it as a whole.
//
// A day book of a year: Jan 1 (1,600 lines), then Jan 2 .. Dec 31. A ledger
// of an account that moves a few times a day: Jan 1, Jan 2 .. 3, Jan 4 .. 7,
// each part twice the days of the one before, until a page's worth of
// lines came or the first week is read; then Jan 8 .. Dec 31. A statement
// whose first week holds less than a page waits for the rest as it would
// for the whole; a handful of small parts is all it costs more.
//
// The statement says it may be read so (PeriodParts): its order begins with
// the date, and no figure in it spans days.

#include "RowParts.h"

#include <QDate>

class PeriodRows : public RowParts
{
public:
    // `firstDays` are the days of the first part.
    PeriodRows(const PeriodParts &parts, int firstDays);

    BoundStatement first(const DbConnection &db) override;
    std::optional<BoundStatement> next(bool rest) override;

private:
    PeriodParts m_parts;
    QDate m_next;       // the first day not yet asked
    qint64 m_days = 1;  // the days of the next part, until a page's worth came
};
