#include "ReadSnapshot.h"

#include "DbConnection.h"

ReadSnapshot::ReadSnapshot(DbConnection &db)
    : m_db(db)
{
    m_db.beginSnapshot();
}

ReadSnapshot::~ReadSnapshot()
{
    try {
        m_db.endSnapshot();
    } catch (...) {
        // A read that could not end leaves the server to discard it.
    }
}
