#include "SessionProcedures.h"

#include "core/Money.h"
#include "ledger/LedgerConnection.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>

namespace {

struct DateRange
{
    QDate first;
    QDate last;
    bool bounded() const { return first.isValid() && last.isValid(); }
};

struct AccountEnding
{
    qint64 accountNo;
    QString type;
    Money ending;
};

// Sums of one amount column per key, read as exact money.
QHash<qint64, Money> sumsByKey(const QString &sql, const QVariantList &params)
{
    QHash<qint64, Money> out;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) out.insert(q.value(0).toLongLong(), Money::fromVariant(q.value(1)));
    return out;
}

// Every Detail account's ending balance in the closed session (opening plus
// debits less credits of its vouchers within the range), by account number;
// accounts ending at zero are left out.
QList<AccountEnding> accountEndings(int closedSessionID, const DateRange &range)
{
    const QHash<qint64, Money> openings = sumsByKey(
        QStringLiteral("SELECT AccountNo, SUM(OpeningBal) FROM SessionBalances WHERE SessionID = ? GROUP BY AccountNo"),
        {closedSessionID});
    QString movementSql = QStringLiteral(
        "SELECT d.AccountNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END)"
        " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE v.SessionID = ?");
    QVariantList params{closedSessionID};
    if (range.bounded()) {
        movementSql += QStringLiteral(" AND v.VoucherDate BETWEEN ? AND ?");
        params << range.first << range.last;
    }
    movementSql += QStringLiteral(" GROUP BY d.AccountNo");
    const QHash<qint64, Money> movements = sumsByKey(movementSql, params);

    QList<AccountEnding> out;
    QSqlQuery q = ledgerConnection().exec(QStringLiteral(
        "SELECT AccountNo, AccountType FROM Accounts WHERE lower(AccountNature) = 'detail' ORDER BY AccountNo"));
    while (q.next()) {
        const qint64 no = q.value(0).toLongLong();
        const Money ending = openings.value(no) + movements.value(no);
        if (!ending.isZero()) out.append({no, q.value(1).toString(), ending});
    }
    return out;
}

void carryAccounts(int closedSessionID, const DateRange &range, int newSessionID)
{
    DbConnection &db = ledgerConnection();
    for (const AccountEnding &e : accountEndings(closedSessionID, range)) {
        if (e.type == QLatin1String("ASSESTS") || e.type == QLatin1String("LIABILITIES")
            || e.type == QLatin1String("EQUITY")) {
            // One row takes the balance, so an account that happens to have a
            // second row in the new session does not open twice over.
            const QString side = e.ending > Money() ? QStringLiteral("DrAmount") : QStringLiteral("CrAmount");
            db.exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, ") + side +
                        QStringLiteral(" = ? WHERE SessionBalancesID = (SELECT MIN(SessionBalancesID) FROM SessionBalances"
                                       " WHERE SessionID = ? AND AccountNo = ?)"),
                    {e.ending.toVariant(), e.ending.toVariant(), newSessionID, e.accountNo});
        } else if (e.type == QLatin1String("REVENUES") || e.type == QLatin1String("EXPENSES")) {
            db.exec(QStringLiteral("INSERT INTO SessionBalancesInc (SessionID, AccountNo, Amount) VALUES (?, ?, ?)"),
                    {closedSessionID, e.accountNo, e.ending.toVariant()});
        }
    }
}

// Every product, from the product table (the product view holds one row for
// each of its rows, so both give the same list).
void carryStock(int closedSessionID, const DateRange &range, int newSessionID)
{
    DbConnection &db = ledgerConnection();
    const QHash<qint64, Money> openQty = sumsByKey(
        QStringLiteral("SELECT ProductID, SUM(OpeningBal) FROM StockBalances WHERE SessionID = ? GROUP BY ProductID"),
        {closedSessionID});
    const QHash<qint64, Money> openAmount = sumsByKey(
        QStringLiteral("SELECT ProductID, SUM(StockAmount) FROM StockBalances WHERE SessionID = ? GROUP BY ProductID"),
        {closedSessionID});
    QString where = QStringLiteral(" FROM data_StockInfo WHERE SessionID = ?");
    QVariantList params{closedSessionID};
    if (range.bounded()) {
        where += QStringLiteral(" AND StockDate BETWEEN ? AND ?");
        params << range.first << range.last;
    }
    where += QStringLiteral(" GROUP BY ProductID");
    const QHash<qint64, Money> moveQty = sumsByKey(QStringLiteral("SELECT ProductID, SUM(StockIn) - SUM(StockOut)") + where, params);
    const QHash<qint64, Money> moveAmount = sumsByKey(QStringLiteral("SELECT ProductID, SUM(InAmount) - SUM(OutAmount)") + where, params);

    QList<qint64> products;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo ORDER BY ProductID"));
    while (q.next()) products.append(q.value(0).toLongLong());

    for (qint64 product : std::as_const(products)) {
        const Money qty = openQty.value(product) + moveQty.value(product);
        const Money amount = openAmount.value(product) + moveAmount.value(product);
        const QString side = qty > Money() ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
        db.exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = ?, ") + side +
                    QStringLiteral(" = ?, StockAmount = ? WHERE StockBalancesID = (SELECT MIN(StockBalancesID)"
                                   " FROM StockBalances WHERE SessionID = ? AND ProductID = ?)"),
                {qty.toVariant(), qty.toVariant(), amount.toVariant(), newSessionID, product});
    }
}

// The session that the closing of `closedSessionID` opened: the current one.
int sessionAfter(int closedSessionID)
{
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT MAX(SessionID) FROM SessionInfo WHERE CurrentSession = 1 AND SessionID <> ?"),
        {closedSessionID});
    if (!v.isValid() || v.isNull())
        throw DbError(QStringLiteral("No new session is current to receive the balances of session %1.").arg(closedSessionID));
    return v.toInt();
}

} // namespace

void sp_InsertIntoSessionBalances(int sessionID)
{
    ledgerConnection().exec(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                       " SELECT CAST(? AS INTEGER), a.AccountNo, 0, 0, 0 FROM Accounts a"
                       " WHERE NOT EXISTS (SELECT 1 FROM SessionBalances s WHERE s.SessionID = ? AND s.AccountNo = a.AccountNo)"
                       " ORDER BY a.AccountNo"),
        {sessionID, sessionID});
}

void sp_InsertIntoStockBalances(int sessionID)
{
    ledgerConnection().exec(
        QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
                       " SELECT CAST(? AS INTEGER), p.ProductID, 0, 0, 0, 0, 0 FROM gen_ProductsInfo p"
                       " WHERE NOT EXISTS (SELECT 1 FROM StockBalances s WHERE s.SessionID = ? AND s.ProductID = p.ProductID)"
                       " ORDER BY p.ProductID"),
        {sessionID, sessionID});
}

void sp_InsertSessionEndingBalances(int closedSessionID)
{
    const int newSessionID = sessionAfter(closedSessionID);
    sp_InsertIntoSessionBalances(newSessionID);
    carryAccounts(closedSessionID, {}, newSessionID);
}

void sp_InsertStockEndingBalances(int closedSessionID)
{
    const int newSessionID = sessionAfter(closedSessionID);
    sp_InsertIntoStockBalances(newSessionID);
    carryStock(closedSessionID, {}, newSessionID);
}

void CarryForwardAccountBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID)
{
    carryAccounts(closedSessionID, {firstDate, lastDate}, newSessionID);
}

void CarryForwardStockBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID)
{
    carryStock(closedSessionID, {firstDate, lastDate}, newSessionID);
}
