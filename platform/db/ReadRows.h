#pragma once
// The rows of a SELECT as the connection hands them to its caller. A short
// result is read whole when the statement runs, so the statement itself goes
// back to the connection's cache at once and is ready for the next run of the
// same text (a tree read level by level runs one text inside its own loop).
// A long one (a report's lines) is read from the statement as the caller goes
// on, after the rows read first; that statement stays the caller's.
//
//   QSqlQuery q = db.exec("SELECT AccountNo, AccountTitle FROM Accounts WHERE ParentAccount = ?", {110000});
//   while (q.next()) ...       // the rows read at the exec, then the statement's own
//
// The rows are read forward only, as every statement of the connection is.
//
// A read that ends on an error is never handed over as a short answer: the
// rows read at the exec stand in refusal() (the connection refuses the whole
// read), and a refusal of the rows after them is thrown from next().
//
// A PostgreSQL statement read forward only holds the line to the server until
// its last row: a second statement run meanwhile ends it, and the rows not yet
// read are lost without a word (a sector's total came out as its first
// party's). So a long result is told of every statement that is about to run
// on its connection (`LiveReads`), and reads the rest of its rows first.

#include "RecentTexts.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A long result that still reads from the server: told before another
// statement runs on its connection, it reads the rest of its rows first.
class LiveRead
{
public:
    virtual ~LiveRead() = default;
    virtual void readOut() = 0;
};

// A long result that hands its rows over value by value into the caller's
// own block of values: each value is made once, where the caller keeps it,
// not copied out of a row of the result's own.
class RowTaker
{
public:
    virtual ~RowTaker() = default;
    // Moves the next row's first `columns` values to `cells` (left as they
    // are past the row's end); false at the end of the rows, or at a refusal
    // after the first ones, which then stands in the result's lastError().
    virtual bool takeNext(QVariant *cells, int columns) = 0;
};

// The long results of one connection that still read from the server.
class LiveReads
{
public:
    // Every one of them reads the rest of its rows, before another statement runs.
    void readOut();
    void add(LiveRead *read) { m_reading.push_back(read); }
    void remove(LiveRead *read) { std::erase(m_reading, read); }

private:
    std::vector<LiveRead *> m_reading;
};

class DbError;
class SqliteSteps;

class ReadRows : public QSqlResult, public LiveRead, public RowTaker
{
public:
    // The connection's own error for a refusal of the rows after the first ones.
    using Refusal = std::function<DbError(const QSqlError &)>;

    // Reads up to `limit` rows of the statement, which has run.
    ReadRows(QSqlQuery &statement, int limit);
    ~ReadRows() override;

    // True when every row was read: the statement may be kept for another run.
    bool readWhole() const { return m_whole; }
    // Why the statement stopped before its last row, when it did (the books
    // damaged, the server gone); no error when every row read was read.
    const QSqlError &refusal() const { return m_refusal; }
    // Takes the statement over to read the rows after the first ones; it is
    // read out when `live` is told that another statement runs. A refusal
    // on the way is thrown, in `refuse`'s words, when the caller reaches it.
    void readOnFrom(QSqlQuery statement, const std::shared_ptr<LiveReads> &live, Refusal refuse);
    // Reads every row left on the statement and lets it go.
    void readOut() override;
    // The next row's values, straight from where they stand (the rows read
    // at the exec, those read out, or the statement's own), into the
    // caller's cells; the end, or a refusal thrown, as next() gives them.
    bool takeNext(QVariant *cells, int columns) override;

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString &) override { return false; }
    bool fetch(int row) override;
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override { return m_affected; }
    QSqlRecord record() const override { return m_record; }
    void detachFromResultSet() override { letGo(); }

private:
    QList<QVariantList> m_rows;
    QSqlRecord m_record;
    int m_affected = -1;
    bool m_whole = false;
    // The statement the rows after the first ones come from, and the row it stands on.
    std::optional<QSqlQuery> m_rest;
    int m_restAt = -1;
    // On SQLite the rows after the first ones are read straight from the
    // statement (the driver would make a fresh string of every text).
    std::unique_ptr<SqliteSteps> m_steps;
    // The texts of those rows met lately, shared from row to row.
    RecentTexts m_texts;
    // The rows read out of the statement once it had to let go, from the row
    // the caller stood on (rows passed before it are not kept: forward only).
    QList<QVariantList> m_tail;
    int m_tailFrom = -1;
    std::weak_ptr<LiveReads> m_live;
    QSqlError m_refusal;
    Refusal m_refuse;
    void letGo();
    // The statement's next row; false at its end or at a refusal, which
    // then stands in m_refusal.
    bool stepRest();
    // A value of the row the statement stands on.
    QVariant restValue(int column);
    // The statement gave no further row: its end, or a refusal, which is thrown.
    bool endOfTheRows();
};
