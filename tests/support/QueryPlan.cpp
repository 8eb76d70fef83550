/*
 * Runs a statement under the database's own form of EXPLAIN and joins the rows into one string:
 * PostgreSQL's first column, or SQLite's fourth with line breaks.
 */
#include "QueryPlan.h"

#include <QSqlQuery>

namespace QueryPlan {

QString of(DbConnection &db, const QString &sql, const QVariantList &params)
{
    QString plan;
    if (db.dialect().isPostgres()) {
        QSqlQuery q = db.execStreaming(QStringLiteral("EXPLAIN (FORMAT JSON) ") + sql, params);
        while (q.next()) plan += q.value(0).toString();
        return plan;
    }
    QSqlQuery q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    while (q.next()) plan += q.value(3).toString() + QLatin1Char('\n');
    return plan;
}

} // namespace QueryPlan
