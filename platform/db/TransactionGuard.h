#pragma once
// One save, one transaction: the guard opens it and rolls it back when it goes
// out of scope uncommitted, so that an error or a failed posting leaves the
// books as they were. A guard opened while a transaction is already running
// (a posting routine inside a document's save) joins that transaction: only
// the outermost guard commits.

class DbConnection;

class TransactionGuard
{
public:
    explicit TransactionGuard(DbConnection &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    void rollback();
    bool isOuter() const { return m_outer; }

private:
    DbConnection &m_db;
    bool m_outer = false;
    bool m_done = false;
};
