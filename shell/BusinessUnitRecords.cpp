/*
 * Builds the one query for units not discontinued, and rows runs it into lookup rows.
 */
#include "BusinessUnitRecords.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>

QString BusinessUnitRecords::listStatement(Order order)
{
    // rows reads key and title by position, so this column order must stay.
    QString sql = QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle FROM gen_BusinessUnitsInfo WHERE Discontinue = 0");
    // AsStored matches neither test and adds no ORDER BY.
    if (order == Order::ByTitle) sql += QStringLiteral(" ORDER BY BusinessUnitTitle");
    else if (order == Order::ByKey) sql += QStringLiteral(" ORDER BY BusinessUnitID");
    return sql;
}

QList<LookupRow> BusinessUnitRecords::rows(Order order)
{
    QList<LookupRow> out;
    QSqlQuery q = DbConnection::require().exec(listStatement(order));
    while (q.next()) out.append({q.value(0), q.value(1).toString()});
    return out;
}
