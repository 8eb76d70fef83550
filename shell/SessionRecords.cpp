/*
 * Turns a filter and an order into the text of a SessionInfo query, and runs it to give pairs of
 * key and title.
 */
#include "SessionRecords.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

QString SessionRecords::listStatement(Which which, Order order)
{
    QString sql = QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo");
    if (which == Which::Current) sql += QStringLiteral(" WHERE CurrentSession = 1");
    if (order != Order::AsStored) sql += QStringLiteral(" ORDER BY SessionID");
    // DESC only continues the ORDER BY added above: OldestFirst stops at the ascending key, and
    // AsStored adds neither piece.
    if (order == Order::NewestFirst) sql += QStringLiteral(" DESC");
    return sql;
}

QList<LookupRow> SessionRecords::rows(Which which, Order order)
{
    QList<LookupRow> out;
    QSqlQuery q = DbConnection::require().exec(listStatement(which, order));
    while (q.next()) out.append({q.value(0), q.value(1).toString()});
    return out;
}

QString SessionRecords::firstSessionQuery()
{
    return QStringLiteral("(SELECT SessionID FROM SessionInfo ORDER BY SessionFrom, SessionID LIMIT 1)");
}
