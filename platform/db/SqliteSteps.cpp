/*
 * Steps a statement that Qt's driver has already started, and reads its columns through the SQLite
 * API. statementOf() gets the raw handle out of the query, step() moves on and value() reads the
 * current row. Once step() has returned false the object is finished: m_statement is null, further
 * steps return false and values come back invalid.
 */
#include "SqliteSteps.h"

#include "RecentTexts.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlResult>
#include <sqlite3.h>

sqlite3_stmt *SqliteSteps::statementOf(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result || !query.driver() || query.driver()->dbmsType() != QSqlDriver::SQLite) return nullptr;
    const QVariant handle = result->handle();
    // The type name is checked before the cast below, which reads the variant's bytes as a
    // statement pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

SqliteSteps::SqliteSteps(const QSqlQuery &query, sqlite3_stmt *statement)
    : m_query(query)
    , m_statement(statement)
    , m_precision(query.numericalPrecisionPolicy())
    , m_handleType(query.result()->handle().metaType())
{
}

bool SqliteSteps::step()
{
    if (!m_statement) return false;
    const auto unable = [] { return QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"); };
    // Books closed under the read: the driver let go of the statement (it
    // tells its statement as a handle of its own type).
    const QVariant handle = m_query.result()->handle();
    // The type is compared first, because the cast is only valid while the handle still holds the
    // type seen at construction.
    if (handle.metaType() != m_handleType || *static_cast<sqlite3_stmt *const *>(handle.constData()) != m_statement) {
        m_refusal = QSqlError(unable(), QCoreApplication::translate("QSQLiteResult", "No query"), QSqlError::ConnectionError);
        m_statement = nullptr;
        return false;
    }
    int res = sqlite3_step(m_statement);
    if (res == SQLITE_ROW) return true;
    sqlite3 *books = sqlite3_db_handle(m_statement);
    const auto refused = [&](int code) {
        m_refusal = QSqlError(unable(), QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(books))),
                              QSqlError::ConnectionError, QString::number(code));
    };
    switch (res) {
    case SQLITE_DONE:
        // The reset ends the read at once, rather than when the query is destroyed.
        sqlite3_reset(m_statement);
        break;
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        // The reset tells the error's own code and words.
        res = sqlite3_reset(m_statement);
        refused(res);
        break;
    default:
        // The words are taken before the reset, while they still belong to the failed step.
        refused(res);
        sqlite3_reset(m_statement);
        break;
    }
    // The reset statement would run again from its first row if stepped.
    m_statement = nullptr;
    return false;
}

QVariant SqliteSteps::value(int column, RecentTexts &texts) const
{
    if (!m_statement) return QVariant();
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        // The precision rule touches REAL values only: 2.75 becomes 2 under either integer policy
        // and stays 2.75 as a double.
        switch (m_precision) {
        case QSql::LowPrecisionInt32: return QVariant(sqlite3_column_int(m_statement, column));
        case QSql::LowPrecisionInt64: return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
        default: return QVariant(sqlite3_column_double(m_statement, column));
        }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        // The text is fetched before its size, since this call may convert it to UTF-16; the size
        // is in bytes, so 10 bytes are 5 units.
        const auto *units = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
        return QVariant(texts.fromUtf16(column, units, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar))));
    }
    }
}

bool SqliteSteps::isNull(int column) const
{
    // With no row to stand on every column reads as null, in step with the invalid value that
    // value() gives.
    return !m_statement || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}
