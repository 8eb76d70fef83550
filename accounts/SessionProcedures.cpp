/*
 * Turns a closed session's openings and movements into the next session's openings, mostly in
 * set-based SQL, with amounts signed debit (or stock in) positive. The carry first reads the
 * account endings into memory, then overwrites the openings of balance-sheet accounts and inserts
 * the income accounts as rows of the closed session; stock is computed and written in one
 * statement. The order matters: rows must be seeded before a carry, because the carry only updates
 * existing ones, and the year's result is added to equity last, because it sums the income rows
 * and adds to an opening the carry would overwrite. The recalculation routines open their own
 * transaction and build openings from movements before a cut-off date; the others open none.
 */
#include "SessionProcedures.h"
// Writes: SessionBalances StockBalances (the openings carried forward).

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Limits movements by date only when both ends are valid. With a single valid date the range
// counts as unbounded, the same as the empty range the session-closing routines pass.
struct DateRange
{
    QDate first;
    QDate last;
    bool bounded() const { return first.isValid() && last.isValid(); }
};

// The ending is signed, debit positive: 1200 is a debit balance, -1500 a credit balance.
struct AccountEnding
{
    qint64 accountNo;
    Money ending;
};

// The two lists part ways after the read: balanceSheet becomes openings of the new session, income
// becomes rows kept under the closed one.
struct Endings
{
    QList<AccountEnding> balanceSheet;   // "ASSESTS", "LIABILITIES", "EQUITY"
    QList<AccountEnding> income;         // "REVENUES", "EXPENSES"
};

// An empty std::function throws when called, and the callers' default is an empty one, hence the
// test.
void report(const CarryProgress &progress, int done, int total)
{
    if (progress) progress(done, total);
}

// Every Detail account's ending balance in the closed session (opening plus
// debits less credits of its vouchers within the range), by account number,
// sorted by the account's class; accounts ending at zero, and accounts of no
// known class, are left out. One pass over the session's voucher lines.
Endings accountEndings(int closedSessionID, const DateRange &range)
{
    // Whatever is not exactly 'Dr' is subtracted, so debits of 500 and credits of 300 give a
    // movement of 200.
    QString movements = QStringLiteral(
        "SELECT d.AccountNo, SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END) AS Movement"
        " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE v.SessionID = ?");
    // Parameters bind by position, so they follow the order of the question marks in the finished
    // statement: session and dates of the movements, then the session of the openings.
    QVariantList params{closedSessionID};
    if (range.bounded()) {
        movements += QStringLiteral(" AND v.VoucherDate BETWEEN ? AND ?");
        params << range.first << range.last;
    }
    movements += QStringLiteral(" GROUP BY d.AccountNo");
    params << closedSessionID;

    Endings out;
    // Both joins are outer ones with COALESCE, so an account with only an opening, or only
    // vouchers, still gets an ending. Grouping each side before the join keeps several opening
    // rows from multiplying the movements.
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT a.AccountNo, a.AccountType, COALESCE(m.Movement, 0), COALESCE(o.Opening, 0)"
                       " FROM Accounts a"
                       " LEFT JOIN (") + movements + QStringLiteral(") m ON m.AccountNo = a.AccountNo"
                       " LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances WHERE SessionID = ?"
                       "   GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo"
                       " WHERE lower(a.AccountNature) = 'detail'"
                       " ORDER BY a.AccountNo"),
        params);
    while (q.next()) {
        const Money ending = Money::fromVariant(q.value(3)) + Money::fromVariant(q.value(2));
        // A freshly seeded row already stands at zero, so nothing needs writing. In a session
        // whose rows were filled earlier, such an account would keep its old opening.
        if (ending.isZero()) continue;
        const QString type = q.value(1).toString();
        const AccountEnding e{q.value(0).toLongLong(), ending};
        // These comparisons are case-sensitive, unlike the test of AccountNature in the query, and
        // must match the stored spelling exactly.
        if (type == QLatin1String("ASSESTS") || type == QLatin1String("LIABILITIES") || type == QLatin1String("EQUITY"))
            out.balanceSheet.append(e);
        else if (type == QLatin1String("REVENUES") || type == QLatin1String("EXPENSES"))
            out.income.append(e);
    }
    return out;
}

// Rows go to the database a few hundred at a time, as one statement each.
constexpr int kChunk = 400;

// Repeats one placeholder group for a multi-row VALUES: 2 rows of "(?, ?, ?)" give "(?, ?, ?), (?,
// ?, ?)". The caller must bind its values in the same order and number.
QString valuesList(int rows, const QString &row)
{
    QStringList parts;
    parts.reserve(rows);
    for (int i = 0; i < rows; ++i) parts << row;
    return parts.join(QLatin1String(", "));
}

// One row takes each balance, so an account that happens to have a second
// row in the new session does not open twice over; the side the balance is
// not on keeps what it holds.
void writeOpenings(const QList<AccountEnding> &endings, int newSessionID)
{
    DbConnection &db = ledgerConnection();
    // The last chunk may be short, as mid() stops at the end of the list: 950 endings go out as
    // 400, 400 and 150. An empty list runs no statement, so VALUES is never left without a row.
    for (qsizetype start = 0; start < endings.size(); start += kChunk) {
        const QList<AccountEnding> chunk = endings.mid(start, kChunk);
        // The session stands before the values in the statement's text.
        QVariantList params{newSessionID};
        for (const AccountEnding &e : chunk) params << e.accountNo << e.ending.toVariant();
        // The casts give the parameters their types; PostgreSQL would otherwise take bare ones in
        // this VALUES list as text, which does not join to a number. column1 and column2 are the
        // names the database gives the columns of a VALUES list. A credit ending keeps its minus
        // sign in CrAmount.
        db.exec(QStringLiteral(
                    "UPDATE SessionBalances SET OpeningBal = e.Ending,"
                    " DrAmount = CASE WHEN e.Ending > 0 THEN e.Ending ELSE SessionBalances.DrAmount END,"
                    " CrAmount = CASE WHEN e.Ending > 0 THEN SessionBalances.CrAmount ELSE e.Ending END"
                    " FROM (SELECT s.AccountNo, s.Ending, r.RowID"
                    "       FROM (SELECT AccountNo, MIN(SessionBalancesID) AS RowID FROM SessionBalances WHERE SessionID = ?"
                    "             GROUP BY AccountNo) r"
                    "       INNER JOIN (SELECT column1 AS AccountNo, column2 AS Ending FROM (VALUES ")
                    + valuesList(int(chunk.size()), QStringLiteral("(CAST(? AS INTEGER), CAST(? AS NUMERIC(19,4)))"))
                    + QStringLiteral(") AS v) s ON s.AccountNo = r.AccountNo) e"
                                     " WHERE SessionBalances.SessionBalancesID = e.RowID"),
                params);
    }
}

// Plain inserts that do not look at what the closed session already holds, and SessionIncomeResult
// sums all its rows, so a closed session is meant to be carried once.
void writeIncomeRows(const QList<AccountEnding> &endings, int closedSessionID)
{
    DbConnection &db = ledgerConnection();
    for (qsizetype start = 0; start < endings.size(); start += kChunk) {
        const QList<AccountEnding> chunk = endings.mid(start, kChunk);
        QVariantList params;
        for (const AccountEnding &e : chunk) params << closedSessionID << e.accountNo << e.ending.toVariant();
        db.exec(QStringLiteral("INSERT INTO SessionBalancesInc (SessionID, AccountNo, Amount) VALUES ")
                    + valuesList(int(chunk.size()), QStringLiteral("(?, ?, ?)")),
                params);
    }
}

// closeCurrentSession maps the reports 0 to 3 to its own steps 1 to 4 of 6, so a change in the
// number of steps here has to be matched there.
void carryAccounts(int closedSessionID, const DateRange &range, int newSessionID, const CarryProgress &progress)
{
    report(progress, 0, 3);
    const Endings endings = accountEndings(closedSessionID, range);
    report(progress, 1, 3);
    writeOpenings(endings.balanceSheet, newSessionID);
    report(progress, 2, 3);
    writeIncomeRows(endings.income, closedSessionID);
    report(progress, 3, 3);
}

// Every product of the product table, in one statement: its opening in the
// closed session plus that session's movements within the range. Each part
// is one grouped pass, joined by product, never a look-up per product: planned
// on the counts from before this transaction seeded the new session's rows,
// such a look-up walked every row of the session for every product on
// PostgreSQL (35 s instead of half a second for 10,000 products).
void carryStock(int closedSessionID, const DateRange &range, int newSessionID, const CarryProgress &progress)
{
    report(progress, 0, 1);
    QString moves = QStringLiteral(
        "SELECT ProductID, SUM(StockIn) - SUM(StockOut) AS Qty, SUM(InAmount) - SUM(OutAmount) AS Amount"
        " FROM data_StockInfo WHERE SessionID = ?");
    // Here the movements are the last subquery, so the dates come last: new session for the target
    // row, closed session for the openings, closed session for the movements, then the range.
    QVariantList params{newSessionID, closedSessionID, closedSessionID};
    if (range.bounded()) {
        moves += QStringLiteral(" AND StockDate BETWEEN ? AND ?");
        params << range.first << range.last;
    }
    moves += QStringLiteral(" GROUP BY ProductID");
    // An opening of 10 worth 500, with 5 in for 300 and 8 out for 420, carries 7 worth 380. Unlike
    // accounts, a product ending at zero is written too, so its OpeningBal and StockAmount are
    // overwritten with 0. StockRate is left as it is.
    ledgerConnection().exec(
        QStringLiteral(
            "UPDATE StockBalances SET OpeningBal = e.Qty,"
            " StockIn = CASE WHEN e.Qty > 0 THEN e.Qty ELSE StockBalances.StockIn END,"
            " StockOut = CASE WHEN e.Qty > 0 THEN StockBalances.StockOut ELSE e.Qty END,"
            " StockAmount = e.Amount"
            " FROM (SELECT p.ProductID,"
            "         ROUND(COALESCE(o.Qty, 0) + COALESCE(m.Qty, 0), 4) AS Qty,"
            "         ROUND(COALESCE(o.Amount, 0) + COALESCE(m.Amount, 0), 4) AS Amount, r.RowID"
            "       FROM gen_ProductsInfo p"
            "       INNER JOIN (SELECT ProductID, MIN(StockBalancesID) AS RowID FROM StockBalances WHERE SessionID = ?"
            "                   GROUP BY ProductID) r ON r.ProductID = p.ProductID"
            "       LEFT JOIN (SELECT ProductID, SUM(OpeningBal) AS Qty, SUM(StockAmount) AS Amount FROM StockBalances"
            "                  WHERE SessionID = ? GROUP BY ProductID) o ON o.ProductID = p.ProductID"
            "       LEFT JOIN (") + moves + QStringLiteral(") m ON m.ProductID = p.ProductID) e"
            " WHERE StockBalances.StockBalancesID = e.RowID"),
        params);
    report(progress, 1, 1);
}

// The session that the closing of `closedSessionID` opened: the current one.
int sessionAfter(int closedSessionID)
{
    // The closed session is excluded even if its flag is still set, so it can never receive its
    // own balances. MAX over no rows yields one NULL row, not an empty result, hence the null test
    // below.
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT MAX(SessionID) FROM SessionInfo WHERE CurrentSession = 1 AND SessionID <> ?"),
        {closedSessionID});
    if (!v.isValid() || v.isNull())
        throw DbError(QStringLiteral("No new session is current to receive the balances of session %1.").arg(closedSessionID));
    return v.toInt();
}

// A new session's rows were just seeded in the open transaction, and the carry
// that follows joins against them; a seeding that added nothing changes no count.
void refreshStatistics(int seededRows, const QString &table)
{
    if (seededRows <= 0) return;
    DbConnection &db = ledgerConnection();
    // A dialect that supplies no statement for this is skipped.
    const QString sql = db.dialect().refreshStatistics(table);
    if (!sql.isEmpty()) db.exec(sql);
}

} // namespace

void sp_InsertIntoSessionBalances(int sessionID)
{
    // NOT EXISTS lets this run again on a seeded session, adding rows just for accounts created
    // since. The cast types the parameter in the select list, where no column gives it a type.
    const int seeded = ledgerConnection().changedRows(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                       " SELECT CAST(? AS INTEGER), a.AccountNo, 0, 0, 0 FROM Accounts a"
                       " WHERE NOT EXISTS (SELECT 1 FROM SessionBalances s WHERE s.SessionID = ? AND s.AccountNo = a.AccountNo)"
                       " ORDER BY a.AccountNo"),
        {sessionID, sessionID});
    refreshStatistics(seeded, QStringLiteral("SessionBalances"));
}

void sp_InsertIntoStockBalances(int sessionID)
{
    const int seeded = ledgerConnection().changedRows(
        QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate, StockAmount)"
                       " SELECT CAST(? AS INTEGER), p.ProductID, 0, 0, 0, 0, 0 FROM gen_ProductsInfo p"
                       " WHERE NOT EXISTS (SELECT 1 FROM StockBalances s WHERE s.SessionID = ? AND s.ProductID = p.ProductID)"
                       " ORDER BY p.ProductID"),
        {sessionID, sessionID});
    refreshStatistics(seeded, QStringLiteral("StockBalances"));
}

// Finds the new session and seeds it before carrying, since the carry skips accounts without a
// row. CarryForwardAccountBalances leaves both to its caller.
void sp_InsertSessionEndingBalances(int closedSessionID, const CarryProgress &progress)
{
    const int newSessionID = sessionAfter(closedSessionID);
    sp_InsertIntoSessionBalances(newSessionID);
    carryAccounts(closedSessionID, {}, newSessionID, progress);
}

void sp_InsertStockEndingBalances(int closedSessionID, const CarryProgress &progress)
{
    const int newSessionID = sessionAfter(closedSessionID);
    sp_InsertIntoStockBalances(newSessionID);
    carryStock(closedSessionID, {}, newSessionID, progress);
}

void CarryForwardAccountBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID,
                                 const CarryProgress &progress)
{
    carryAccounts(closedSessionID, {firstDate, lastDate}, newSessionID, progress);
}

void CarryForwardStockBalances(int closedSessionID, const QDate &firstDate, const QDate &lastDate, int newSessionID,
                               const CarryProgress &progress)
{
    carryStock(closedSessionID, {firstDate, lastDate}, newSessionID, progress);
}

Money SessionIncomeResult(int closedSessionID)
{
    // SUM over no rows is NULL, which has to come out of fromVariant as zero for a session without
    // income rows.
    return Money::fromVariant(ledgerConnection().scalar(
        QStringLiteral("SELECT SUM(Amount) FROM SessionBalancesInc WHERE SessionID = ?"), {closedSessionID}));
}

// Adds to the opening instead of replacing it, so it must run after the accounts are carried and
// once per closing; a second run would add the result again.
void CarryResultIntoEquity(int closedSessionID, int newSessionID, qint64 equityAccount)
{
    const Money result = SessionIncomeResult(closedSessionID);
    if (result.isZero()) return;
    DbConnection &db = ledgerConnection();
    // Takes the lowest key, the same row writeOpenings fills, so the result lands on the carried
    // balance.
    const QVariant rowID = db.scalar(
        QStringLiteral("SELECT MIN(SessionBalancesID) FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
        {newSessionID, equityAccount});
    if (!rowID.isValid() || rowID.isNull()) {
        db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                               " VALUES (?, ?, 0, 0, 0)"),
                {newSessionID, equityAccount});
        // The row now exists, so the second call passes the test above and goes no deeper.
        CarryResultIntoEquity(closedSessionID, newSessionID, equityAccount);
        return;
    }
    const Money opening = Money::fromVariant(db.scalar(
                              QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionBalancesID = ?"), {rowID}))
                          + result;
    const Money zero;
    // Both sides are written because the result can flip the balance: an opening of 300 with a
    // result of -700 becomes -400, and the 300 in DrAmount must give way to 0, with -400 in
    // CrAmount.
    db.exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, DrAmount = ?, CrAmount = ? WHERE SessionBalancesID = ?"),
            {opening.toVariant(), (opening > zero ? opening : zero).toVariant(),
             (opening > zero ? zero : opening).toVariant(), rowID});
}

namespace {

// Expects the key in the first column and the amount in the second; rows with the same key add up.
QHash<qint64, Money> sums(const QString &sql, const QVariantList &params)
{
    QHash<qint64, Money> out;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) out[q.value(0).toLongLong()] += Money::fromVariant(q.value(1));
    return out;
}

// The openings of the previous session, or of every session when none is
// named, by account (product).
QHash<qint64, Money> previousOpenings(const QString &table, const QString &key, int previousSessionID)
{
    QVariantList params;
    // Table and column names cannot be bound as parameters, so they are put into the text; callers
    // pass fixed literals.
    QString sql = QStringLiteral("SELECT %1, SUM(OpeningBal) FROM %2").arg(key, table);
    if (previousSessionID > 0) {
        sql += QStringLiteral(" WHERE SessionID = ?");
        params << previousSessionID;
    }
    return sums(sql + QStringLiteral(" GROUP BY ") + key, params);
}

// One row of the account (product) in the session takes the opening, as the
// carry-forward writes it: the lowest key; its two sides follow the balance.
void setOpening(const QString &table, const QString &key, const QString &sides, int sessionID, qint64 id, const Money &opening)
{
    // Relies on the key column being named after its table, as in SessionBalancesID and
    // StockBalancesID.
    const QString rowKey = table + QStringLiteral("ID");
    const Money zero;
    // `sides` must hold two placeholders, the debit or incoming side first, to match the values
    // bound here. With no row for the account or product, MIN is NULL and the update changes
    // nothing.
    ledgerConnection().exec(
        QStringLiteral("UPDATE %1 SET OpeningBal = ?, %2 WHERE %3 = (SELECT MIN(%3) FROM %1 WHERE SessionID = ? AND %4 = ?)")
            .arg(table, sides, rowKey, key),
        {opening.toVariant(), (opening > zero ? opening : zero).toVariant(), (opening > zero ? zero : opening).toVariant(),
         sessionID, id});
}

} // namespace

void RecalcSessionOpenings(int previousSessionID, const QDate &cutOff, int currentSessionID)
{
    TransactionGuard tx(ledgerConnection());
    // The cut-off day itself is not counted. This sum and the openings below are complete in
    // memory before the first update, so newly written openings cannot feed into them.
    const QHash<qint64, Money> moved = sums(
        QStringLiteral("SELECT AccountNo, SUM(Debit) - SUM(Credit) FROM vw_VouchersDetail WHERE VoucherDate < ? GROUP BY AccountNo"),
        {cutOff});
    const QHash<qint64, Money> opened =
        previousOpenings(QStringLiteral("SessionBalances"), QStringLiteral("AccountNo"), previousSessionID);
    // An account opened at 1000 with 500 debit and 200 credit before the cut-off gets 1300; one
    // missing from `opened` starts from zero.
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        setOpening(QStringLiteral("SessionBalances"), QStringLiteral("AccountNo"), QStringLiteral("DrAmount = ?, CrAmount = ?"),
                   currentSessionID, it.key(), opened.value(it.key()) + it.value());
    tx.commit();
}

void RecalcStockOpenings(int previousSessionID, const QDate &cutOff, int currentSessionID)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    QVariantList params{cutOff};
    // The WHERE clause admits just two types, so the ELSE branch means sales.
    QString movements = QStringLiteral(
        "SELECT d.ProductID, SUM(CASE WHEN s.Type = 'PURCHASE' THEN d.Quantity ELSE -d.Quantity END)"
        " FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
        " WHERE s.Type IN ('PURCHASE', 'SALES') AND s.SalesDate < ?");
    // The session condition is appended after the date condition, so its parameter follows the
    // cut-off.
    if (previousSessionID > 0) {
        movements += QStringLiteral(" AND s.SessionID = ?");
        params << previousSessionID;
    }
    const QHash<qint64, Money> moved = sums(movements + QStringLiteral(" GROUP BY d.ProductID"), params);
    const QHash<qint64, Money> opened =
        previousOpenings(QStringLiteral("StockBalances"), QStringLiteral("ProductID"), previousSessionID);
    QSqlQuery products = db.exec(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo ORDER BY ProductID"));
    QList<qint64> all;
    while (products.next()) all << products.value(0).toLongLong();
    // Runs over the product table, not over `moved`, so a product without movements is also reset
    // to its previous opening. With 40 before, 25 purchased and 30 sold, it opens at 35: StockIn
    // 35, StockOut 0. StockAmount is not touched.
    for (qint64 product : std::as_const(all))
        setOpening(QStringLiteral("StockBalances"), QStringLiteral("ProductID"), QStringLiteral("StockIn = ?, StockOut = ?"),
                   currentSessionID, product, opened.value(product) + moved.value(product));
    tx.commit();
}
