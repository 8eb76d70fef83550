#pragma once
// The lines of a long statement of a period, read a part of the period at a
// time inside the reader's one moment of the books: the first days at once,
// so the first page is up while the server still works on the rest, and the
// rest of the period as one statement, planned for it as a whole.
//
// A day book of a year: Jan 1 (1,600 lines), then Jan 2 .. Dec 31. A ledger
// of an account that moves a few times a day: Jan 1, Jan 2 .. 3, Jan 4 .. 7,
// each part twice the days of the one before, until a page's worth of
// lines came or the first week is read; then Jan 8 .. Dec 31. A statement
// whose first week holds less than a page waits for the rest as it would
// for the whole; a handful of small parts is all it costs more.
//
// The statement says it may be read so (PeriodParts): its order begins with
// the date, and no figure in it spans days. Its rows come out as the whole
// period's statement gives them, in the same order. A refusal of a later
// part ends the rows and stands in lastError(), never as the end of them.

#include "BoundStatement.h"
#include "ReadRows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <deque>
#include <memory>
#include <optional>

class BoundStream;
class DbConnection;

class PeriodRows : public QSqlResult, public LiveRead
{
public:
    // Runs the first part at once (its refusal is thrown, as the whole
    // statement's would be); `firstDays` are the days of the first part.
    PeriodRows(const QSqlDriver *driver, const DbConnection &db, const PeriodParts &parts, int firstDays,
               const std::shared_ptr<LiveReads> &live);
    ~PeriodRows() override;

    // Reads every part left, before another statement runs on the connection.
    void readOut() override;

    // The lines, and the parts, after which the rest of the period is asked at once.
    static constexpr qint64 kFirstLines = 1000;
    static constexpr int kFirstParts = 3;

protected:
    QVariant data(int column) override;
    bool isNull(int column) override { return data(column).isNull(); }
    bool reset(const QString &) override { return false; }
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return m_record; }
    void detachFromResultSet() override { letGo(); }

private:
    // Steps onto the next row of the part being read, or of the parts after it.
    bool nextOfTheParts();
    QVariantList rowOfThePart() const;
    // Asks the next part of the period; false when none is left.
    bool nextPart();
    void letGo();

    const DbConnection &m_db;
    PeriodParts m_parts;
    QDate m_next;        // the first day not yet asked
    qint64 m_days = 1;   // the days of the next part, until a page's worth came
    qint64 m_lines = 0;  // lines read so far
    int m_asked = 1;     // parts asked so far
    std::optional<QSqlQuery> m_part;
    const BoundStream *m_partRows = nullptr;  // the part's own rows, read from the server
    QSqlRecord m_record;
    std::deque<QVariantList> m_ahead; // read out, not yet passed
    QVariantList m_current;
    bool m_onThePart = false;         // the row passed is the part's own, not copied
    std::weak_ptr<LiveReads> m_live;
};
