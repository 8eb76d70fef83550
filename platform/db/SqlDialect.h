#pragma once
// The few places where SQLite and PostgreSQL speak differently. Everything
// else in the program is one portable statement for both.

#include "ConnectionSettings.h"

#include <QString>
#include <QStringList>

class SqlDialect
{
public:
    using Kind = ConnectionSettings::Kind;

    explicit SqlDialect(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    bool isSqlite() const { return m_kind == Kind::Sqlite; }
    bool isPostgres() const { return m_kind == Kind::Postgres; }

    // Expands the schema tokens of a table definition:
    //   {ID}       an identity key column (INTEGER, filled by the database)
    //   {BIGID}    the same, 64-bit
    //   {BLOB}     a picture or other binary value
    QString expand(const QString &ddl) const;

    QString identityColumn() const;
    QString blobType() const;

    // The statement that opens a saving transaction. SQLite takes the write
    // lock at once, so that a number read inside it cannot be read by a second
    // workstation before the first commits.
    QString beginTransaction() const;
    // The statements that open a read of one moment of the books: a
    // read-only transaction that sees no later commit and holds back none.
    QStringList beginSnapshot() const;
    // The statement that makes a saving transaction just begun read one
    // moment of the books; empty where it already does (SQLite's).
    QString oneMomentInTransaction() const;

    // The days a long statement of a period is first read for, its rest
    // after (PeriodRows), or 0: the period at once. PostgreSQL plans a
    // statement for its whole result, and for a year of lines that is a
    // sort of every line before the first comes; a few days are planned as
    // a walk of the date's index. SQLite walks that index in order anyway.
    int firstPartDays() const { return isPostgres() ? 1 : 0; }

    // Serialises one numbering series (e.g. "JV-" in session 3) for the rest of
    // the open transaction; empty where the transaction itself already does.
    QString lockSeriesStatement() const;
    // The same without waiting: answers whether the series was free and is now held.
    QString tryLockSeriesStatement() const;

    // Month, year and day of a date expression, as whole numbers.
    QString monthOf(const QString &expr) const;
    QString yearOf(const QString &expr) const;
    // A date expression moved by a whole number of days (bound parameter or literal).
    QString addDays(const QString &dateExpr, const QString &daysExpr) const;

    // After rows were inserted with explicit keys into an identity column, let
    // the next generated key follow the highest one.
    QString resyncIdentity(const QString &table, const QString &column) const;

    // A text expression with its letter case folded, for comparing titles
    // without regard to case: all letters ("ÇAY" is "çay"), on SQLite too,
    // whose own lower() folds only A to Z.
    QString folded(const QString &expr) const;
    // "column equals the bound value, letter case folded": the condition of
    // every duplicate-title check.
    QString sameFolded(const QString &column) const;
    // After a transaction has inserted many rows that its next statements join
    // against, the statement that lets the planner count them (empty where the
    // planner does not plan by such counts). PostgreSQL otherwise plans on the
    // numbers from before the insert and can pick a loop over every row.
    QString refreshStatistics(const QString &table) const;

    // The statement that lists the columns of a table (column name in field 0).
    bool tableExistsQuery(QString *sql) const;

private:
    Kind m_kind;
};
