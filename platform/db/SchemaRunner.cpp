/*
 * Compares the versions stored in sys_SchemaVersion with the steps of the given parts, and runs
 * the steps that are missing. upgrade() takes the lock, makes both refusals, creates the version
 * table, then walks the parts in order, with one transaction per step. The stored version is the
 * only record of progress, so a run that stops half way resumes after the last committed step.
 */
#include "SchemaRunner.h"

#include "DbConnection.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace {
void ensureVersionTable(DbConnection &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS sys_SchemaVersion ("
                           "PartName VARCHAR(60) NOT NULL PRIMARY KEY, "
                           "Version INTEGER NOT NULL)"));
}

// Two workstations starting at once on one new PostgreSQL database: the
// second waits here until the first has made the books, then finds them
// made. On SQLite every step's BEGIN IMMEDIATE does the same.
class SchemaLock
{
public:
    explicit SchemaLock(DbConnection &db) : m_db(db)
    {
        // The advisory lock belongs to the session, not to a transaction, so it holds across the
        // commits of all the steps and has to be given back explicitly.
        if (m_db.dialect().isPostgres())
            m_db.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('ravenbook.schema'))"));
    }
    ~SchemaLock()
    {
        if (!m_db.dialect().isPostgres()) return;
        // A destructor may run while a step's error is already on its way out, and a second
        // exception then would end the program.
        try {
            m_db.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('ravenbook.schema'))"));
        } catch (const DbError &) {
            // A lost connection takes its lock with it.
        }
    }
    SchemaLock(const SchemaLock &) = delete;
    SchemaLock &operator=(const SchemaLock &) = delete;

private:
    DbConnection &m_db;
};
} // namespace

int SchemaRunner::installedVersion(DbConnection &db, const QString &partName)
{
    if (!db.tableExists(QStringLiteral("sys_SchemaVersion"))) return 0;
    // A part without a row gives an invalid value, read as version 0, so that its steps count from
    // 1.
    const QVariant v = db.scalar(QStringLiteral("SELECT Version FROM sys_SchemaVersion WHERE PartName = ?"), {partName});
    return v.isValid() ? v.toInt() : 0;
}

bool SchemaRunner::isCurrent(DbConnection &db, const QList<SchemaPart> &parts)
{
    // Only older parts count as behind: stored 5 against known 4 still passes here, and it is
    // refuseNewer() that stops it.
    for (const SchemaPart &part : parts)
        if (installedVersion(db, part.name) < part.latestVersion()) return false;
    return true;
}

void SchemaRunner::refuseNewer(DbConnection &db, const QList<SchemaPart> &parts)
{
    if (!db.tableExists(QStringLiteral("sys_SchemaVersion"))) return;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartName, Version FROM sys_SchemaVersion ORDER BY PartName"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const int installed = q.value(1).toInt();
        // A part this program has never heard of was added by a newer one:
        // writing to such books could break rules that only it keeps.
        int known = -1;
        // A known part without steps gives 0, so -1 is left to mean that no part has this name.
        // Letter case is ignored in the match.
        for (const SchemaPart &part : parts)
            if (part.name.compare(name, Qt::CaseInsensitive) == 0) known = part.latestVersion();
        if (known < 0)
            throw DbError(QStringLiteral("These books were made by a newer version of the program: they hold "
                                         "\"%1\" tables (version %2), which this program does not know. "
                                         "Open them with the newer program.")
                              .arg(name)
                              .arg(installed));
        if (installed > known)
            throw DbError(QStringLiteral("These books were made by a newer version of the program: their \"%1\" tables "
                                         "are at version %2, and this program knows only version %3. "
                                         "Open them with the newer program.")
                              .arg(name)
                              .arg(installed)
                              .arg(known));
    }
}

void SchemaRunner::refuseForeign(DbConnection &db)
{
    // The version table is what marks a file as books, so a file that has it passes whatever else
    // it holds.
    if (!db.dialect().isSqlite() || db.tableExists(QStringLiteral("sys_SchemaVersion"))) return;
    // SQLite's own tables, such as sqlite_sequence, do not count; a new, empty file therefore
    // passes and can become books.
    if (db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name NOT LIKE 'sqlite%'")))
        throw DbError(QStringLiteral("The file %1 holds the tables of another program, not books of this one.")
                          .arg(db.databaseName()));
}

void SchemaRunner::upgrade(DbConnection &db, const QList<SchemaPart> &parts)
{
    SchemaLock lock(db);
    // Both refusals come before the version table is created: once that table stood in another
    // program's file, refuseForeign() would take the file for books.
    refuseForeign(db);
    refuseNewer(db, parts);
    {
        TransactionGuard tx(db);
        ensureVersionTable(db);
        tx.commit();
    }
    for (const SchemaPart &part : parts) {
        const int installed = installedVersion(db, part.name);
        for (const SchemaStep &step : part.steps) {
            // With version 2 stored and steps 1 to 4 known, 1 and 2 are passed over without
            // opening a transaction.
            if (step.version <= installed) continue;
            TransactionGuard tx(db);
            // Read inside the step's transaction: another workstation may have
            // taken this step while this one waited for it.
            if (step.version <= installedVersion(db, part.name)) continue;
            for (const QString &statement : step.statements)
                db.exec(db.dialect().expand(statement));
            if (step.run) step.run(db);
            // The version is written in the step's own transaction, so the change and its record
            // are committed together; a step recorded without its tables would never be run again.
            if (db.exists(QStringLiteral("SELECT 1 FROM sys_SchemaVersion WHERE PartName = ?"), {part.name}))
                db.exec(QStringLiteral("UPDATE sys_SchemaVersion SET Version = ? WHERE PartName = ?"), {step.version, part.name});
            else
                db.exec(QStringLiteral("INSERT INTO sys_SchemaVersion (PartName, Version) VALUES (?, ?)"), {part.name, step.version});
            tx.commit();
        }
    }
}
