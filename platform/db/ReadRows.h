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

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <optional>

class ReadRows : public QSqlResult
{
public:
    // Reads up to `limit` rows of the statement, which has run.
    ReadRows(QSqlQuery &statement, int limit);
    ~ReadRows() override;

    // True when every row was read: the statement may be kept for another run.
    bool readWhole() const { return m_whole; }
    // Takes the statement over to read the rows after the first ones.
    void readOnFrom(QSqlQuery statement);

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
    void detachFromResultSet() override { m_rest.reset(); }

private:
    QList<QVariantList> m_rows;
    QSqlRecord m_record;
    int m_affected = -1;
    bool m_whole = false;
    // The statement the rows after the first ones come from, and the row it stands on.
    std::optional<QSqlQuery> m_rest;
    int m_restAt = -1;
};
