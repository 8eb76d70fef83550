/*
 * Runs a statement on the ledger connection and turns its first two columns into selection-box
 * rows.
 */
#include "ListRow.h"

#include "ledger/LedgerConnection.h"

#include <QSqlQuery>

ListRows listRowsOf(const QString &sql, const QVariantList &params)
{
    ListRows rows;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) rows.append({q.value(0), q.value(1).isNull() ? QString() : q.value(1).toString()});
    return rows;
}
