/*
 * Writes, removes and re-keys the rows of data_StockInfo. Inserts go through one list form that
 * puts each movement's quantity and amount on the in or the out side and zero on the other.
 * Deletes choose their rows by document key, session and type, while the two repairs update rows
 * in place on the connection the caller hands in. The repairs treat the manufacturing types apart
 * from the rest, because only the other rows are looked up through the sales documents.
 */
#include "StockLedger.h"

#include "platform/db/BoundStatement.h"
#include "platform/db/DbConnection.h"
#include "platform/db/RowsInsert.h"

#include "LedgerConnection.h"

#include <QStringList>

void AddStockEntry(const QDate &stockDate, int sessionID, qint64 dailyBalancesID, qint64 productID, bool stockIn,
                   const Money &quantity, const Money &unitCost, const Money &amount, qint64 documentID,
                   const QString &type)
{
    AddStockEntries({StockEntry{stockDate, sessionID, dailyBalancesID, productID, stockIn, quantity, unitCost, amount, documentID, type}});
}

void AddStockEntries(const QList<StockEntry> &rows)
{
    // The order here must match the order of the values appended below; a column added to one list
    // has to be added at the same place in the other.
    static const QStringList columns{QStringLiteral("StockDate"), QStringLiteral("SessionID"), QStringLiteral("DailyBalancesID"),
                                     QStringLiteral("ProductID"), QStringLiteral("StockIn"),   QStringLiteral("StockOut"),
                                     QStringLiteral("UnitCost"),  QStringLiteral("InAmount"),  QStringLiteral("OutAmount"),
                                     QStringLiteral("VoucherID"), QStringLiteral("Type")};
    // The unused side is written as 0, not left null, so that sums of in less out stay plain
    // arithmetic.
    const Money zero;
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const StockEntry &r : rows)
        values.append({r.stockDate, r.sessionID, r.dailyBalancesID, r.productID, (r.stockIn ? r.quantity : zero).toVariant(),
                       (r.stockIn ? zero : r.quantity).toVariant(), r.unitCost.toVariant(), (r.stockIn ? r.amount : zero).toVariant(),
                       (r.stockIn ? zero : r.amount).toVariant(), r.documentID, r.type});
    RowsInsert::insert(ledgerConnection(), QStringLiteral("data_StockInfo"), columns, values);
}

// The type must match a listed text exactly, case included; for any other text no statement is
// run.
void DeleteStockEntries(qint64 documentID, int sessionID, const QString &type)
{
    // The rows are found by the document's own key, not through its lines: a
    // document whose lines are already gone must not leave stock behind.
    static const QStringList ownType = {QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("SRETURN"),
                                        QStringLiteral("PRETURN"), QStringLiteral("MFG"), QStringLiteral("MFC"),
                                        QStringLiteral("MFW")};
    // "RECEIVE,ISSUE" is one type text, not two entries.
    static const QStringList stockDocument = {QStringLiteral("ISSUE"), QStringLiteral("RECEIVE"),
                                              QStringLiteral("RECEIVE,ISSUE")};
    if (ownType.contains(type)) {
        ledgerConnection().exec(
            QStringLiteral("DELETE FROM data_StockInfo WHERE VoucherID = ? AND SessionID = ? AND Type = ?"),
            {documentID, sessionID, type});
    } else if (stockDocument.contains(type)) {
        // Both types go whichever was passed: a line changed from 3 to -3 turns from "RECEIVE" to
        // "ISSUE", and its old row must not survive the rewrite.
        ledgerConnection().exec(QStringLiteral("DELETE FROM data_StockInfo WHERE VoucherID = ? AND SessionID = ?"
                                               " AND Type IN ('ISSUE', 'RECEIVE')"),
                                {documentID, sessionID});
    }
}

int moveProductRows(DbConnection &db, qint64 fromProduct, qint64 toProduct, const BoundStatement &documents,
                    const BoundStatement &ownRows)
{
    // The values are bound by position: the new product, the old one, then those of `documents`
    // and of `ownRows`, as their texts appear in the statement.
    QVariantList params{toProduct, fromProduct};
    params << documents.params << ownRows.params;
    // `ownRows.sql` is appended straight after a condition, so it must begin with AND; when it is
    // empty, every manufacturing row of the product moves.
    return db.changedRows(QStringLiteral("UPDATE data_StockInfo SET ProductID = ? WHERE ProductID = ? AND ((Type NOT IN"
                                         " ('MFG', 'MFC', 'MFW') AND VoucherID IN (")
                              + documents.sql + QStringLiteral(")) OR (Type IN ('MFG', 'MFC', 'MFW')") + ownRows.sql
                              + QStringLiteral("))"),
                          params);
}

int moveDocumentRowsToDay(DbConnection &db, const QDate &from, const QDate &to, qint64 dailyBalancesID)
{
    // The documents are found by the date on their headers, so this must run while those still
    // carry `from`. Without the type condition, a manufacturing row whose VoucherID equals one of
    // the SalesIDs would move too.
    return db.changedRows(QStringLiteral("UPDATE data_StockInfo SET StockDate = ?, DailyBalancesID = ?"
                                         " WHERE Type NOT IN ('MFG', 'MFC', 'MFW')"
                                         " AND VoucherID IN (SELECT SalesID FROM data_SalesInfo WHERE SalesDate = ?)"),
                          {to, dailyBalancesID, from});
}
