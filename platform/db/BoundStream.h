#pragma once
// A long read on PostgreSQL whose rows come as the server finds them, with
// its values bound: the statement travels as text with $1, $2 ... and the
// values travel apart, so no value, whatever it holds and whatever the
// server's settings say of quotes and backslashes, can become part of it.
// (Qt's driver hands over a prepared statement's rows only once it holds
// them all, and writes the values into an EXECUTE as literals.)
//
// The rows are read forward only. Before another statement runs on the
// connection the rest of the rows are read into memory (LiveReads); a
// result let go before its last row cancels the rest on the server.
//
//   QSqlQuery q(new BoundStream(driver, pgconn, "SELECT ... WHERE a = $1", {5}, live));
//
// A refusal of the statement, or one after the first rows (the server gone,
// the statement cancelled), ends the rows and stands in lastError().

#include "DbError.h"
#include "ReadRows.h"
#include "RecentTexts.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <deque>
#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

class BoundStream : public QSqlResult, public LiveRead, public RowTaker
{
public:
    // A refusal stands in lastError() and the result is not active. The
    // values' types are left to the statement, as a prepared statement's
    // are; with `textsTyped` each is sent with its own (a text as text), for
    // a statement that gives a value no type (one in the select list).
    BoundStream(const QSqlDriver *driver, PGconn *connection, const QString &numberedSql, const QVariantList &params,
                const std::shared_ptr<LiveReads> &live, bool textsTyped = false);
    ~BoundStream() override;

    void readOut() override;
    bool takeNext(QVariant *cells, int columns) override;
    // The row the reader stands on.
    const QVariantList &currentRow() const { return m_current; }
    // The statement's refusal, if it was refused.
    QSqlError refusal() const { return lastError(); }

    // The statement with its '?' placeholders numbered $1, $2 ... as
    // PostgreSQL takes them; a '?' inside a quoted text or name, or a
    // comment, is left alone. Refuses a count of values that does not fit.
    static QString numbered(const QString &sql, int values);

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString &) override { return false; }
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return m_record; }
    void detachFromResultSet() override { letGo(); }

private:
    // The next row from the line, or false at the end (or a refusal).
    bool rowFromTheLine(QVariantList *row);
    // The next row's result from the line (the caller clears it), or none
    // at the end (or a refusal, which stands in lastError()).
    PGresult *resultFromTheLine();
    void rowOf(const PGresult *result, QVariantList *row);
    void valuesOf(const PGresult *result, QVariant *cells, int columns);
    // Ends what is left on the line: read to its end, or cancelled first.
    void letGo(bool cancel = true);

    PGconn *m_connection = nullptr;
    QSqlRecord m_record;
    std::vector<unsigned int> m_types;
    // The texts met lately, column by column, shared from row to row.
    RecentTexts m_texts;
    bool m_onTheLine = false;          // rows are still coming from the server
    std::deque<QVariantList> m_ahead;  // rows read from the line, not yet passed
    QVariantList m_current;
    std::weak_ptr<LiveReads> m_live;
};
