/*
 * Writes the StockBalances rows, one SQL statement per call on the connection the caller passes
 * in. A row has to be inserted before the setters can work, since they only update and touch
 * nothing when no row matches. Most find the row by session and product; the guarded setter also
 * matches the row's key and old figures, and removal goes by product alone.
 */
#include "StockBalanceRecords.h"

#include "platform/db/DbConnection.h"

void StockBalanceRecords::addEmptyRow(DbConnection &db, int sessionID, qint64 productID)
{
    db.exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut)"
                           " VALUES (?, ?, 0, 0, 0)"),
            {sessionID, productID});
}

void StockBalanceRecords::removeProduct(DbConnection &db, qint64 productID)
{
    db.exec(QStringLiteral("DELETE FROM StockBalances WHERE ProductID = ?"), {productID});
}

void StockBalanceRecords::setOpening(DbConnection &db, int sessionID, qint64 productID, const Money &quantity,
                                     const Money &rate)
{
    // Overwrites whatever stood there, and quantity goes into both OpeningBal and StockIn so the
    // two agree. 40 at 2.50 stores 40, 40, 2.50 and 100.
    db.exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = ?, StockIn = ?, StockRate = ?, StockAmount = ?"
                           " WHERE ProductID = ? AND SessionID = ?"),
            {quantity.toVariant(), quantity.toVariant(), rate.toVariant(), quantity.times(rate).toVariant(), productID,
             sessionID});
}

bool StockBalanceRecords::setOpeningAsShown(DbConnection &db, int sessionID, const ShownRow &shown, const Money &quantity,
                                            const Money &rate, const Money &amount)
{
    // The old figures sit in the WHERE clause, so check and write are one statement and no other
    // write can slip between them. The value is the caller's amount, not quantity times rate.
    return db.changedRows(
               QStringLiteral("UPDATE StockBalances SET OpeningBal = ?, StockIn = ?, StockRate = ?, StockAmount = ?"
                              " WHERE StockBalancesID = ? AND SessionID = ? AND ProductID = ? AND OpeningBal = ?"
                              " AND StockIn = ? AND StockRate = ? AND StockAmount = ?"),
               {quantity.toVariant(), quantity.toVariant(), rate.toVariant(), amount.toVariant(), shown.stockBalancesID,
                sessionID, shown.productID, shown.opening.toVariant(), shown.in.toVariant(), shown.rate.toVariant(),
                shown.amount.toVariant()})
        == 1;
}

void StockBalanceRecords::adjustOpening(DbConnection &db, int sessionID, qint64 productID, const Money &quantity,
                                        const Money &rate, const QVariant &expiry)
{
    // Zero counts as stock in. A column name cannot be a bound parameter, so it is put into the
    // text, and only from these two literals.
    const QString side = quantity.isNegative() ? QStringLiteral("StockOut") : QStringLiteral("StockIn");
    // Opening and value accumulate, while the chosen side and the rate are replaced. From opening
    // 50 worth 100, -10 at 2.50 gives opening 40, StockOut -10 and value 75.
    db.exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = OpeningBal + ?, %1 = ?, StockRate = ?,"
                           " StockAmount = StockAmount + ?, ExpDate = ? WHERE ProductID = ? AND SessionID = ?")
                .arg(side),
            {quantity.toVariant(), quantity.toVariant(), rate.toVariant(), quantity.times(rate).toVariant(), expiry,
             productID, sessionID});
}

void StockBalanceRecords::setExpiry(DbConnection &db, int sessionID, qint64 productID, const QVariant &expiry)
{
    db.exec(QStringLiteral("UPDATE StockBalances SET ExpDate = ? WHERE ProductID = ? AND SessionID = ?"),
            {expiry, productID, sessionID});
}
