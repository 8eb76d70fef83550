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
} // namespace

int SchemaRunner::installedVersion(DbConnection &db, const QString &partName)
{
    if (!db.tableExists(QStringLiteral("sys_SchemaVersion"))) return 0;
    const QVariant v = db.scalar(QStringLiteral("SELECT Version FROM sys_SchemaVersion WHERE PartName = ?"), {partName});
    return v.isValid() ? v.toInt() : 0;
}

bool SchemaRunner::isCurrent(DbConnection &db, const QList<SchemaPart> &parts)
{
    for (const SchemaPart &part : parts)
        if (installedVersion(db, part.name) < part.latestVersion()) return false;
    return true;
}

void SchemaRunner::upgrade(DbConnection &db, const QList<SchemaPart> &parts)
{
    {
        TransactionGuard tx(db);
        ensureVersionTable(db);
        tx.commit();
    }
    for (const SchemaPart &part : parts) {
        const int installed = installedVersion(db, part.name);
        for (const SchemaStep &step : part.steps) {
            if (step.version <= installed) continue;
            TransactionGuard tx(db);
            for (const QString &statement : step.statements)
                db.exec(db.dialect().expand(statement));
            if (step.run) step.run(db);
            if (db.exists(QStringLiteral("SELECT 1 FROM sys_SchemaVersion WHERE PartName = ?"), {part.name}))
                db.exec(QStringLiteral("UPDATE sys_SchemaVersion SET Version = ? WHERE PartName = ?"), {step.version, part.name});
            else
                db.exec(QStringLiteral("INSERT INTO sys_SchemaVersion (PartName, Version) VALUES (?, ?)"), {part.name, step.version});
            tx.commit();
        }
    }
}
