#include "ChangeCounts.h"

#include "DbConnection.h"

#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("sys_ChangeCounts");

} // namespace

void ChangeCounts::createTable(DbConnection &db)
{
    if (!db.tableExists(kTable))
        db.exec(QStringLiteral("CREATE TABLE sys_ChangeCounts (TableName VARCHAR(64) NOT NULL PRIMARY KEY,"
                               " Changes BIGINT NOT NULL DEFAULT 0)"));
    if (db.dialect().isPostgres())
        // Once per transaction and table: a row rewritten by every statement
        // of a long transaction leaves a version behind each time, and every
        // later rewrite walks them all. A count says only "changed", and the
        // whole transaction commits at once, so the first raise says it all.
        // The mark is the transaction's own setting, gone at its end and
        // taken back with a savepoint rolled back, as the raise itself is.
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION sys_CountChange() RETURNS trigger AS $$"
                               " DECLARE mark TEXT := 'ravenbook_counted.' || lower(TG_ARGV[0]);"
                               " BEGIN"
                               " IF current_setting(mark, true) IS DISTINCT FROM 'yes' THEN"
                               " UPDATE sys_ChangeCounts SET Changes = Changes + 1 WHERE TableName = TG_ARGV[0];"
                               " PERFORM set_config(mark, 'yes', true);"
                               " END IF;"
                               " RETURN NULL;"
                               " END $$ LANGUAGE plpgsql"));
}

void ChangeCounts::watch(DbConnection &db, const QString &table)
{
    // The name comes from the program's own schema, never from a user; it
    // still has to be a plain name, as it goes into the trigger's text.
    for (QChar c : table)
        if (!(c.isLetterOrNumber() || c == u'_')) throw DbError(QStringLiteral("Not a table name: %1").arg(table));
    if (!db.exists(QStringLiteral("SELECT 1 FROM sys_ChangeCounts WHERE TableName = ?"), {table}))
        db.exec(QStringLiteral("INSERT INTO sys_ChangeCounts (TableName, Changes) VALUES (?, 0)"), {table});
    if (db.dialect().isPostgres()) {
        // Once per statement: a price list rewritten in one statement queues
        // its writer on the count row once, not once per product.
        db.exec(QStringLiteral("CREATE TRIGGER trg_%1_Count AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1"
                               " FOR EACH STATEMENT EXECUTE FUNCTION sys_CountChange('%1')").arg(table));
        return;
    }
    // SQLite has row triggers only.
    const struct { const char *name; const char *event; } events[] = {
        {"Insert", "INSERT"}, {"Update", "UPDATE"}, {"Delete", "DELETE"}};
    for (const auto &e : events)
        db.exec(QStringLiteral("CREATE TRIGGER trg_%1_Count%2 AFTER %3 ON %1 BEGIN"
                               " UPDATE sys_ChangeCounts SET Changes = Changes + 1 WHERE TableName = '%1'; END")
                    .arg(table, QLatin1String(e.name), QLatin1String(e.event)));
}

bool ChangeCounts::read(const DbConnection &db, const QStringList &tables, QList<qint64> *counts)
{
    counts->clear();
    if (tables.isEmpty() || !db.tableExists(kTable)) return false;
    QStringList marks(tables.size(), QStringLiteral("?"));
    QVariantList names;
    for (const QString &t : tables) names << t;
    QHash<QString, qint64> found;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TableName, Changes FROM sys_ChangeCounts WHERE TableName IN (")
                              + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                          names);
    while (q.next()) found.insert(q.value(0).toString(), q.value(1).toLongLong());
    q.finish();
    for (const QString &t : tables) {
        const auto it = found.constFind(t);
        if (it == found.constEnd()) {
            counts->clear();
            return false;
        }
        counts->append(*it);
    }
    return true;
}

QHash<QString, qint64> ChangeCounts::all(const DbConnection &db)
{
    QHash<QString, qint64> out;
    if (!db.tableExists(kTable)) return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TableName, Changes FROM sys_ChangeCounts"));
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toLongLong());
    return out;
}

void ChangeCounts::moveOn(const DbConnection &db, const QHash<QString, qint64> &before)
{
    if (before.isEmpty() || !db.tableExists(kTable)) return;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        db.exec(QStringLiteral("UPDATE sys_ChangeCounts SET Changes ="
                               " (CASE WHEN Changes > ? THEN Changes ELSE ? END) + 1 WHERE TableName = ?"),
                {it.value(), it.value(), it.key()});
}
