#pragma once
// The program's one connection to the books. Every statement goes through it
// as text with bound values; a value typed by a user is never part of the text.
//
// A refused statement throws DbError. A save opens a TransactionGuard, so an
// error anywhere in the save unwinds and the guard rolls everything back.
//
// A statement with bound values is prepared once per connection and kept by
// its text: the next call with the same text binds the new values into it.
// The rows exec() hands to its caller are read before it returns and the
// statement goes back to the cache (ReadRows), so that reading one result
// never races a second run of the text; only a long result keeps its
// statement while the caller reads, and reads the rest of its rows before
// any other statement runs on the line. A full cache gives up the statement
// used longest ago.

#include "ConnectionSettings.h"
#include "DbError.h"
#include "ReadRows.h"
#include "SqlDialect.h"
#include "StatementInterrupt.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <unordered_map>

struct BoundStatement;

class DbConnection
{
public:
    using Kind = ConnectionSettings::Kind;

    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // The process's connection (the one the log-in opened); null before.
    static DbConnection *current();
    static void setCurrent(DbConnection *connection);
    // A thread of its own that reads the books on a connection of its own
    // (the report reader) makes that connection the current one for itself
    // alone: what it calls reads on its connection, at its moment of the
    // books. Null gives the thread the process's connection again.
    static void setCurrentForThisThread(DbConnection *connection);
    // The process's connection for work on the books; throws DbError when the
    // books are not open yet. A connection the server dropped is opened
    // afresh here (outside a save), or the reason it can't be is thrown.
    static DbConnection &require();

    // What a workstation is told while a statement waits for another one's
    // save (SQLite's write lock, a numbering series on PostgreSQL): `waiting`
    // now and then with the time waited so far, `over` once it ends.
    struct WaitNotice
    {
        std::function<void(qint64 waitedMs)> waiting;
        std::function<void()> over;
    };
    static void setWaitNotice(WaitNotice notice);
    // The refusal of a save that waited longer than a statement may run.
    static QString busyText();
    // What the clerk is told once SQLite has called the books file damaged:
    // from then on the process writes nothing more in it, on any connection
    // (reads still run, and a read that meets the damage is refused whole).
    static QString damagedText(const QString &file);
    // How damaged books are restored: by hand, the program closed.
    static QString restoreText();
    // What the clerk is told of books that do not read whole with the
    // journal (-wal) found beside them, and how to restore them.
    static QString strayJournalText(const QString &file, const QString &journal);
    // SQLite's full check of the books file: "ok", or what it found.
    QString soundness() const;

    // How the books are opened: as the program's books, their file checked
    // through, or beside a connection of this program that has them open and
    // checked already (a report read on a thread of its own), where checking
    // the whole file again would cost a big file's check on every report.
    // Or only to be looked at (the books checker): the files' modes are left
    // as they lie, and the checker's own full check stands for SQLite's quick one.
    enum class Opening { Books, Alongside, Checking };

    // Opens the database; an SQLite file is created when missing. False with
    // a readable reason when the server or file cannot be reached.
    bool open(const ConnectionSettings &settings, QString *error = nullptr, Opening opening = Opening::Books);
    void close();
    bool isOpen() const;
    // Tells one opening of the books from the next (a reconnect is a new
    // opening): what was read under one serial may not hold under another.
    quint64 openSerial() const { return m_openSerial; }

    Kind kind() const { return m_settings.kind; }
    const SqlDialect &dialect() const { return m_dialect; }
    const ConnectionSettings &settings() const { return m_settings; }
    QSqlDatabase database() const;
    // The file of an SQLite database, the database name on a server.
    QString databaseName() const;
    // The journal files (-wal, -shm) that were not beside an SQLite books
    // file before this opening: SQLite makes them to read the books, and
    // takes them away at the last close.
    const QStringList &filesMadeBeside() const { return m_madeBeside; }
    // The journal (-wal) with pages in it that lay beside SQLite books no
    // program had open at this opening (empty when there was none): the
    // opening checked the whole file with it before it wrote anything.
    const QString &strayJournal() const { return m_strayJournal; }

    // Runs one statement; the query is positioned before its first row (a
    // statement that returns no rows gives an empty query).
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    // Runs a long read whose rows the caller takes as they come, the first
    // before the server has found the last, its values bound. PostgreSQL's
    // driver hands over a prepared statement's rows only once it holds them
    // all, so there the statement goes to the server through BoundStream.
    // A refusal after the first rows ends them and stands in lastError().
    QSqlQuery execStreaming(const QString &sql, const QVariantList &params = {}) const;
    // The same for a statement of a period that may be read a part of the
    // period at a time (BoundStatement::period): inside one moment of the
    // books, where the dialect reads the first days first, it is (PeriodRows);
    // and for one read a few keys at a time (BoundStatement::keys): inside
    // one moment, on either database, it is (KeyRows).
    QSqlQuery execStreaming(const BoundStatement &statement) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // Runs an INSERT and gives the key that the database generated for it.
    qint64 insertReturning(const QString &insertSql, const QVariantList &params, const QString &keyColumn) const;
    // True when the statement returns at least one row.
    bool exists(const QString &sql, const QVariantList &params = {}) const;
    // Runs an UPDATE or DELETE and gives the number of rows it changed (the
    // query exec() gives back for a write carries no count).
    int changedRows(const QString &sql, const QVariantList &params = {}) const;

    // Transactions are taken through TransactionGuard.
    bool inTransaction() const { return m_transactionDepth > 0; }
    // A ReadSnapshot stands: every statement reads one moment of the books.
    bool inSnapshot() const { return m_snapshotDepth > 0; }

    // Holds the numbering series `seriesKey` for the rest of the open transaction.
    void lockSeries(const QString &seriesKey) const;

    // How many times a statement of this connection found the books (SQLite's
    // write lock) or a numbering series (PostgreSQL) held by another
    // workstation's save and waited for it. A wait longer than the command
    // timeout gives up, and the save is refused with nothing written.
    int lockWaits() const { return m_lockWaits; }

    // Seconds a statement may run; 0 is no limit (PostgreSQL statement_timeout).
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);

    bool tableExists(const QString &name) const;
    // The columns a table has, as the database names them (lower case on PostgreSQL).
    QStringList columnsOf(const QString &table) const;

    // True when the server connection is gone (PostgreSQL); the next
    // statement outside a transaction opens it again.
    bool connectionLost() const;

    // Stops the statement this connection runs now, from any thread (a
    // report's Cancel on the report reader's connection): the server is
    // sent a cancel request, SQLite is interrupted and stops waiting for
    // another connection's lock. Every long read started after it is
    // refused, until the connection's own thread clears it before its next
    // work. What ends a transaction still runs.
    void interrupt() { m_interrupt.request(); }
    void clearInterrupt() { m_interrupt.clear(); }
    bool interrupted() const { return m_interrupt.requested(); }
    // The refusal of a read stopped so.
    static QString interruptedText();

    // How many statements this connection has prepared since it was made: a
    // text run again from the cache prepares nothing.
    quint64 preparations() const { return m_preparations; }
    // How many prepared statements the cache keeps at most.
    static int preparedLimit();

private:
    friend class TransactionGuard;
    friend class ReadSnapshot;
    void beginSnapshot();
    void endSnapshot();
    void reconnect();
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    // What every statement passes first: a lost server is reached again
    // (outside a save), and no control character reaches the books.
    void beforeStatement(const QString &sql, const QVariantList &params) const;
    // The error of a refused statement; a lost server is remembered, and said
    // in the program's words.
    DbError refused(const QSqlQuery &q, const QString &sql) const;
    DbError refused(const QSqlError &error, const QString &sql) const;
    // Whether a statement the lost line refused may simply run again: one
    // that changes nothing, outside a save.
    bool mayRunAgain(const DbError &e, const QString &sql) const;
    QSqlQuery execText(const QString &sql) const;
    // Runs a statement with bound values on a prepared statement of the cache
    // (or a new one); the statement is the caller's until it is kept again.
    QSqlQuery execPrepared(const QString &sql, const QVariantList &params) const;
    QSqlQuery execPreparedOnce(const QString &sql, const QVariantList &params) const;
    // The rows of a SELECT that ran, as the caller reads them (ReadRows); the
    // statement goes back to the cache (`keep`) when they were read whole.
    QSqlQuery rowsOf(QSqlQuery &q, const QString &sql, bool keep) const;
    // Whether SQLite writes the journal into the books file as this, the
    // last connection of the books, closes (its own default); not until the
    // opening's checks have passed.
    void writeJournalAtClose(bool write);
    void noticeWaiting(qint64 waitedMs) const;
    void noticeWaitOver() const;
    // Puts a statement whose result has been read back into the cache.
    void keepPrepared(const QString &sql, QSqlQuery query) const;
    // SQLite's busy handler: waits while another workstation holds the books.
    static int waitForTheBooks(void *connection, int attempt);

    QString m_name;
    ConnectionSettings m_settings;
    SqlDialect m_dialect{Kind::Sqlite};
    int m_transactionDepth = 0;
    // Snapshots open on this connection; m_ownSnapshot when the outermost
    // one began the read transaction (and did not join a save's).
    int m_snapshotDepth = 0;
    bool m_ownSnapshot = false;
    bool m_rollbackOnly = false;
    int m_commandTimeout = 30;
    mutable bool m_lost = false;
    mutable int m_lockWaits = 0;
    mutable bool m_waitNoticed = false;
    mutable bool m_polling = false;
    QElapsedTimer m_waitingSince;
    quint64 m_openSerial = 0;
    // The mark this opening put beside an SQLite books file (OpenMarks).
    QString m_openMark;
    QStringList m_madeBeside;
    QString m_strayJournal;
    struct Prepared
    {
        QSqlQuery statement;
        quint64 lastUse = 0;
    };
    mutable std::unordered_map<QString, Prepared> m_prepared;
    // The long results still reading from the server: read out before any
    // other statement runs on the line.
    std::shared_ptr<LiveReads> m_live = std::make_shared<LiveReads>();
    mutable quint64 m_useClock = 0;
    mutable quint64 m_preparations = 0;
    mutable StatementInterrupt m_interrupt;
};
