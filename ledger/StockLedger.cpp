#include "StockLedger.h"

#include "LedgerConnection.h"

#include <QStringList>

void AddStockEntry(const QDate &stockDate, int sessionID, qint64 dailyBalancesID, qint64 productID, bool stockIn,
                   const Money &quantity, const Money &unitCost, const Money &amount, qint64 documentID,
                   const QString &type)
{
    const Money zero;
    ledgerConnection().exec(
        QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut,"
                       " UnitCost, InAmount, OutAmount, VoucherID, Type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {stockDate, sessionID, dailyBalancesID, productID, (stockIn ? quantity : zero).toVariant(),
         (stockIn ? zero : quantity).toVariant(), unitCost.toVariant(), (stockIn ? amount : zero).toVariant(),
         (stockIn ? zero : amount).toVariant(), documentID, type});
}

void DeleteStockEntries(qint64 documentID, int sessionID, const QString &type)
{
    // The rows are found by the document's own key, not through its lines: a
    // document whose lines are already gone must not leave stock behind.
    static const QStringList ownType = {QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("SRETURN"),
                                        QStringLiteral("PRETURN"), QStringLiteral("MFG"), QStringLiteral("MFC"),
                                        QStringLiteral("MFW")};
    static const QStringList stockDocument = {QStringLiteral("ISSUE"), QStringLiteral("RECEIVE"),
                                              QStringLiteral("RECEIVE,ISSUE")};
    if (ownType.contains(type)) {
        ledgerConnection().exec(
            QStringLiteral("DELETE FROM data_StockInfo WHERE VoucherID = ? AND SessionID = ? AND Type = ?"),
            {documentID, sessionID, type});
    } else if (stockDocument.contains(type)) {
        ledgerConnection().exec(QStringLiteral("DELETE FROM data_StockInfo WHERE VoucherID = ? AND SessionID = ?"
                                               " AND Type IN ('ISSUE', 'RECEIVE')"),
                                {documentID, sessionID});
    }
}
