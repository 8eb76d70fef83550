/*
 * Ties a transaction to a scope: m_done lets the first commit or rollback through and makes later
 * calls do nothing.
 */
#include "TransactionGuard.h"

#include "DbConnection.h"

TransactionGuard::TransactionGuard(DbConnection &db)
    : m_db(db)
{
    // Asked before the begin; afterwards a transaction is running either way.
    m_outer = !db.inTransaction();
    m_db.beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // A failed rollback leaves the server to discard the transaction.
        }
    }
}

void TransactionGuard::commit()
{
    if (m_done) return;
    m_done = true;
    m_db.commitTransaction();
}

void TransactionGuard::rollback()
{
    if (m_done) return;
    m_done = true;
    m_db.rollbackTransaction();
}
