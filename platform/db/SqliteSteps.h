#pragma once
// The rows of a long SQLite read taken straight from its statement, past
// Qt's driver, each value as the driver makes it: a whole number as a
// qlonglong, a REAL as a double (the result's precision rule as the
// driver's), a BLOB as bytes, a text as its string, and a NULL as a null
// string whatever the column's declared type. A text equal to one the
// column gave lately is compared as the statement's own UTF-16 before any
// string is made, and shares the one kept (RecentTexts).
//
// It takes over a statement the driver has run and read part way: the
// driver is not asked for a row again. A refusal reads as the driver's
// would (its words, its code), and the statement is reset as the driver
// resets it.

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

struct sqlite3_stmt;
class RecentTexts;

class SqliteSteps
{
public:
    // The statement of a query the SQLite driver runs, or none.
    static sqlite3_stmt *statementOf(const QSqlQuery &query);

    // `query` (which holds `statement`) stays the caller's, and outlives the steps.
    SqliteSteps(const QSqlQuery &query, sqlite3_stmt *statement);

    // On to the next row: false at the end, or at a refusal, which then
    // stands in refusal() (and at the books closed under the statement).
    bool step();
    const QSqlError &refusal() const { return m_refusal; }
    // The value of the row stood on, as the driver gives it.
    QVariant value(int column, RecentTexts &texts) const;
    bool isNull(int column) const;

private:
    const QSqlQuery &m_query;
    sqlite3_stmt *m_statement;
    QSql::NumericalPrecisionPolicy m_precision;
    QMetaType m_handleType;
    QSqlError m_refusal;
};
