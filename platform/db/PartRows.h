#pragma once
// The rows of a long statement read a part at a time (RowParts) inside the
// reader's one moment of the books: the first part at once, then parts
// until a page's worth of lines came or a few parts were read, then the rest
// as one statement. A refusal of a later part ends the rows and stands in
// lastError(), never as the end of them.

#include "ReadRows.h"
#include "RowParts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <deque>
#include <memory>
#include <optional>

class BoundStream;
class DbConnection;

class PartRows : public QSqlResult, public LiveRead, public RowTaker
{
public:
    // Runs the first part at once (its refusal is thrown, as the whole
    // statement's would be).
    PartRows(const QSqlDriver *driver, const DbConnection &db, std::unique_ptr<RowParts> parts, const std::shared_ptr<LiveReads> &live);
    ~PartRows() override;

    // Reads every part left, before another statement runs on the connection.
    void readOut() override;
    bool takeNext(QVariant *cells, int columns) override;

    // The lines, and the parts, after which the rest is asked at once.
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
    // Steps onto the next row of the part being read, or of the parts after
    // it; with `cells`, its values are moved there instead.
    bool nextOfTheParts(QVariant *cells = nullptr, int columns = 0);
    QVariantList rowOfThePart() const;
    // Asks the next part; false when none is left.
    bool nextPart();
    void letGo();

    const DbConnection &m_db;
    std::unique_ptr<RowParts> m_parts;
    bool m_done = false;  // no part is left to ask, or one was refused
    qint64 m_lines = 0;   // lines read so far
    int m_asked = 1;      // parts asked so far
    std::optional<QSqlQuery> m_part;
    BoundStream *m_partRows = nullptr;  // the part's own rows, read from the server
    QSqlRecord m_record;
    std::deque<QVariantList> m_ahead; // read out, not yet passed
    QVariantList m_current;
    bool m_onThePart = false;         // the row passed is the part's own, not copied
    std::weak_ptr<LiveReads> m_live;
};
