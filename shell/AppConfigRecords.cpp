/*
 * Builds and runs the statements that change gen_AppConfig on the caller's connection. Values are
 * bound, but column names go into the SQL text as they are, so they must be names from the
 * program's own column lists.
 */
#include "AppConfigRecords.h"

#include "platform/db/DbConnection.h"

namespace AppConfigRecords {

// Names and values pair by position and must be equal in number: {"Cash", "AutoPrint"} becomes
// "SET Cash = ?, AutoPrint = ?".
void writeColumns(DbConnection &db, const QStringList &names, const QVariantList &values)
{
    if (names.isEmpty()) return;
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_AppConfig"))) {
        QStringList sets;
        for (const QString &n : names) sets << n + QStringLiteral(" = ?");
        // The table holds the one settings row; every row takes the values.
        db.exec(QStringLiteral("UPDATE gen_AppConfig SET %1").arg(sets.join(QStringLiteral(", "))), values);
        return;
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO gen_AppConfig (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

bool moveAccountNumber(DbConnection &db, const QString &column, qint64 from, qint64 to)
{
    return db.changedRows(QStringLiteral("UPDATE gen_AppConfig SET %1 = ? WHERE %1 = ?").arg(column), {to, from}) > 0;
}

void storeBarCodeImage(DbConnection &db, const QByteArray &bitmap)
{
    // Cleared in either case, so an empty picture leaves NULL.
    db.exec(QStringLiteral("UPDATE gen_AppConfig SET BarCodeImage = NULL"));
    if (!bitmap.isEmpty()) db.exec(QStringLiteral("UPDATE gen_AppConfig SET BarCodeImage = ?"), {bitmap});
}

} // namespace AppConfigRecords
