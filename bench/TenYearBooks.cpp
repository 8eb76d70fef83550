/*
 * Writes books of a chosen size with bulk SQL, working out nearly every value from a row number,
 * so that empty books and the same arguments give the same data. makeLedger comes first and leaves
 * its helper tables behind; makeDocuments then joins bench_Days for its dates and puts its parties
 * on the ledger's accounts. settle follows once both have committed. The helper tables are made by
 * a plain CREATE TABLE and not dropped here, so each maker runs once per database.
 */
#include "TenYearBooks.h"

#include "platform/db/DbConnection.h"
#include "reports/LedgerStatements.h"
#include "platform/db/TransactionGuard.h"

namespace TenYearBooks {

namespace {

const char *const kTypes[] = {"ASSESTS", "LIABILITIES", "EQUITY", "REVENUES", "EXPENSES"};
const qint64 kGroups[] = {150000, 250000, 350000, 450000, 550000};

// The pointer is not tested, so a connection has to be open before the makers or settle are
// called.
DbConnection &db() { return *DbConnection::current(); }

// A kind of document, how many there are for every 1,000 vouchers and
// which parties take them (customers or suppliers). Their lines (5 a sale,
// 10 a purchase, 2 the rest) and the way their stock moves are the lines'
// and stock rows' own statements.
struct Kind
{
    const char *type;
    int perThousand;
    // Chooses the half of bench_Parties the documents draw on: 0 to 199 are customers, 200 to 399
    // suppliers.
    bool suppliers;
};

const Kind kKinds[] = {
    {"SALES", 300, false}, {"PURCHASE", 20, true}, {"SRETURN", 10, false},
    {"PRETURN", 2, true},  {"ISSUE", 2, false},    {"RECEIVE", 2, true},
};

} // namespace

// Deals the indexes round the five groups, i % 5 being the group and i / 5 the place in it:
// account(0) is 150001, account(7) is 350002 and account(999) is 550200.
qint64 account(int i) { return kGroups[i % 5] + 1 + i / 5; }

int firstYear(int years) { return 2027 - years; }

qint64 busiestPartyAccount() { return account(0); }

// The code of product index 0, which goes on the first line of documents with an even SalesID.
QString busiestProductCode() { return QStringLiteral("100000000000"); }

// A voucher balances because its lines go in pairs: j / 2 picks the amount and j % 2 the side.
// Voucher 1 gets 107.01, 108.02 and 109.03 on both sides, with debits on account indexes 13, 20
// and 27 and credits on cash and indexes 31 and 42. Both arguments must be at least 1, since the
// recursion yields row 0 before it tests its limit.
void makeLedger(int years, int vouchers)
{
    // The parent accounts 100000 to 500000 and the cash account 110001 are not inserted here; they
    // are expected in the books already.
    TransactionGuard tx(db());
    for (int g = 0; g < 5; ++g)
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, ?, 'General', ?, 2)"),
                  {kGroups[g], QStringLiteral("GROUP %1").arg(g), QString::fromLatin1(kTypes[g]), (g + 1) * 100000});
    // Lets SQL pick an account by arithmetic on its index. The voucher lines use % 1000, written
    // out there, which has to agree with kAccounts: an index without a row here would drop its
    // line from the join and unbalance the voucher.
    db().exec(QStringLiteral("CREATE TABLE bench_Accounts (Idx INTEGER PRIMARY KEY, AccountNo INTEGER NOT NULL)"));
    for (int i = 0; i < kAccounts; ++i) {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, ?, 'Detail', ?, 3)"),
                  {account(i), QStringLiteral("ACCOUNT %1").arg(i, 4, 10, QLatin1Char('0')), QString::fromLatin1(kTypes[i % 5]),
                   kGroups[i % 5]});
        db().exec(QStringLiteral("INSERT INTO bench_Accounts (Idx, AccountNo) VALUES (?, ?)"), {i, account(i)});
    }
    // The calendar: day n of the books, its date and its session.
    db().exec(QStringLiteral("CREATE TABLE bench_Days (SessionID INTEGER NOT NULL, DayNo INTEGER NOT NULL, TheDate DATE NOT NULL,"
                             " PRIMARY KEY (SessionID, DayNo))"));
    for (int y = 0; y < years; ++y) {
        const QDate first(firstYear(years) + y, 1, 1);
        const QDate last(first.year(), 12, 31);
        db().exec(QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {y + 1, QString::number(first.year()), first, last, y + 1 == years ? 1 : 0});
        // Day numbers start at 0. A leap year also gets day 365, but the vouchers and documents
        // are spread over days 0 to 364, so its 31 December stays empty.
        for (QDate d = first; d <= last; d = d.addDays(1))
            db().exec(QStringLiteral("INSERT INTO bench_Days (SessionID, DayNo, TheDate) VALUES (?, ?, ?)"), {y + 1, d.dayOfYear() - 1, d});
    }
    db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                             " SELECT CAST(? AS INTEGER), AccountNo, 0, 0, 0 FROM bench_Accounts"),
              {years});
    // The two openings cancel out: a debit on cash against the same credit, held as a negative, on
    // account(2), 350001. The insert above makes no row for cash, so this changes only a row the
    // books already hold.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 250000.5, DrAmount = 250000.5 WHERE AccountNo = ?"), {kCash});
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = -250000.5, CrAmount = -250000.5 WHERE AccountNo = ?"), {account(2)});
    // Of every ten vouchers four are cash receipts, three cash payments, two
    // journals and one a sale's; numbered through the books.
    db().exec(QStringLiteral("CREATE TABLE bench_Series (Idx INTEGER PRIMARY KEY, Series VARCHAR(2) NOT NULL)"));
    for (int i = 0; i < 10; ++i)
        db().exec(QStringLiteral("INSERT INTO bench_Series (Idx, Series) VALUES (?, ?)"),
                  {i, QString::fromLatin1(i < 4 ? "CR" : i < 7 ? "CP" : i < 9 ? "JV" : "SV")});
    // Every voucher in one statement: voucher v of year y on its share of the year.
    const int total = years * vouchers;
    // Row i falls in session i / vouchers + 1, on day (i % vouchers) * 365 / vouchers. At 100,000
    // a year, row 250,000 becomes CR-250001 in session 3 on day 182, which is 2 July outside a
    // leap year. The ORDER BY puts the vouchers in by date.
    db().exec(QStringLiteral(
                  "INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly)"
                  " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER))"
                  " SELECT d.TheDate, v.Series || '-' || CAST(n.i + 1 AS VARCHAR(12)), d.SessionID, 1 + n.i % 2, 1, v.Series, 0"
                  " FROM n INNER JOIN bench_Days d ON d.SessionID = n.i / CAST(? AS INTEGER) + 1"
                  " AND d.DayNo = ((n.i % CAST(? AS INTEGER)) * 365) / CAST(? AS INTEGER)"
                  " INNER JOIN bench_Series v ON v.Idx = n.i % 10 ORDER BY n.i"),
              {total - 1, vouchers, vouchers, vouchers});
    // Six lines a voucher: three debits and three credits of the same three
    // amounts, the first credit always the cash account's.
    db().exec(QStringLiteral(
        "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks)"
        " WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 5)"
        " SELECT v.VoucherID,"
        " CASE WHEN k.j = 1 THEN CAST(? AS INTEGER) ELSE a.AccountNo END,"
        " CAST(100 + ((v.VoucherID * 7 + k.j / 2) % 9000) AS NUMERIC(19,4)) + CAST((v.VoucherID + k.j / 2) % 100 AS NUMERIC(19,4)) / 100.0,"
        " CASE WHEN k.j % 2 = 0 THEN 'Dr' ELSE 'Cr' END, v.Remarks"
        " FROM Voucher v CROSS JOIN k INNER JOIN bench_Accounts a ON a.Idx ="
        " CASE WHEN k.j % 2 = 0 THEN (v.VoucherID * 13 + (k.j / 2) * 7) % 1000 ELSE (v.VoucherID * 17 + (k.j / 2) * 11 + 3) % 1000 END"),
              {kCash});
    tx.commit();
}

void makeDocuments(int years, int vouchers)
{
    TransactionGuard tx(db());
    // Products of 12-digit codes in ten groups of four categories.
    for (int g = 0; g < 10; ++g) {
        const qint64 group = db().insertReturning(
            QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (?, ?, 0)"),
            {g + 1, QStringLiteral("GROUP %1").arg(g + 1, 2, 10, QLatin1Char('0'))}, QStringLiteral("GroupID"));
        for (int c = 0; c < 4; ++c)
            db().exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (?, ?, ?, 0)"),
                      {c + 1, QStringLiteral("CATEGORY %1-%2").arg(g + 1).arg(c + 1), group});
    }
    db().exec(QStringLiteral("CREATE TABLE bench_Categories (Idx INTEGER PRIMARY KEY, GroupID INTEGER, CategoryID INTEGER)"));
    // Turns the codes into one run from 0 to 39: group 5, category 2 is 4 * 4 + 1 = 17, where
    // product 57 lands by 57 % 40. That 40 has to follow the number of groups and categories.
    db().exec(QStringLiteral("INSERT INTO bench_Categories (Idx, GroupID, CategoryID)"
                             " SELECT (g.GroupCode - 1) * 4 + c.CategoryCode - 1, g.GroupID, c.CategoryID"
                             " FROM gen_CategoryInfo c INNER JOIN gen_GroupInfo g ON g.GroupID = c.GroupID"));
    db().exec(QStringLiteral(
                  "INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, CategoryID, UnitPrice, UnitPrice2, SalePrice, SalePrice2,"
                  " ReOrder, Discontinue)"
                  " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER))"
                  " SELECT CAST(100000000000 + n.i AS VARCHAR(20)), 'PRODUCT ' || CAST(n.i AS VARCHAR(12)), c.GroupID, c.CategoryID,"
                  " CAST(8 + n.i % 790 AS NUMERIC(19,4)), CAST(8 + n.i % 790 AS NUMERIC(19,4)),"
                  " CAST(10 + n.i % 990 AS NUMERIC(19,4)) + 0.25, CAST(10 + n.i % 990 AS NUMERIC(19,4)), 5, 0"
                  " FROM n INNER JOIN bench_Categories c ON c.Idx = n.i % 40 ORDER BY n.i"),
              {kProducts - 1});
    db().exec(QStringLiteral("CREATE TABLE bench_Products (Idx INTEGER PRIMARY KEY, ProductID INTEGER NOT NULL)"));
    // Taking 100000000000 off the code gives back the product's index, 0 to 9999. The filter
    // leaves out codes of another shape, and the document lines' % 10000 counts on this run having
    // no gaps.
    db().exec(QStringLiteral("INSERT INTO bench_Products (Idx, ProductID) SELECT CAST(ProductCode AS BIGINT) - 100000000000, ProductID"
                             " FROM gen_ProductsInfo WHERE LENGTH(ProductCode) = 12 AND ProductCode LIKE '1%'"));

    // Two regions, six areas, twenty sectors; 200 customers and 200
    // suppliers on accounts of their own, their codes their account numbers.
    QList<qint64> sectors;
    for (int r = 0; r < 2; ++r) {
        const qint64 region = db().insertReturning(QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES (?, 0, 0)"),
                                                   {r == 0 ? QStringLiteral("NORTH") : QStringLiteral("SOUTH")}, QStringLiteral("RegionID"));
        for (int a = 0; a < 3; ++a) {
            const qint64 area = db().insertReturning(
                QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, 0, 0)"),
                {QStringLiteral("AREA %1").arg(r * 3 + a + 1), region}, QStringLiteral("AreaID"));
            // Four sectors in each of the first two areas and three in the other four: 2 * 4 + 4 *
            // 3 = 20.
            for (int s = 0; s < (r * 3 + a < 2 ? 4 : 3); ++s)
                sectors << db().insertReturning(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES (?, ?, 0)"),
                                                {QStringLiteral("SECTOR %1").arg(sectors.size() + 1, 2, 10, QLatin1Char('0')), area},
                                                QStringLiteral("SectorID"));
        }
    }
    db().exec(QStringLiteral("CREATE TABLE bench_Parties (Idx INTEGER PRIMARY KEY, PartyID INTEGER NOT NULL)"));
    for (int p = 0; p < 2 * kCustomers; ++p) {
        const bool supplier = p >= kCustomers;
        // Customers take asset accounts and suppliers the liability accounts at the same place:
        // party 3 gets account(15), 150004, and party 203 gets account(16), 250004.
        const qint64 no = account((p % kCustomers) * 5 + (supplier ? 1 : 0));
        const qint64 sector = sectors.at(p % sectors.size());
        // AreaID is read from the sector's own row, so the party's area agrees with its sector.
        const qint64 id = db().insertReturning(
            QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, AccountNo, Discontinue, ShowIn,"
                           " Address, City, MobilePhone)"
                           " SELECT ?, ?, AreaID, SectorID, ?, ?, 0, 0, 'SHOP ' || ?, 'LAHORE', '0300-1234567' FROM gen_SectorInfo WHERE SectorID = ?"),
            {QString::number(no), QStringLiteral("%1 %2").arg(supplier ? QStringLiteral("SUPPLIER") : QStringLiteral("CUSTOMER")).arg(p % kCustomers, 3, 10, QLatin1Char('0')),
             supplier ? 2 : 1, no, QString::number(p), sector},
            QStringLiteral("PartyID"));
        db().exec(QStringLiteral("INSERT INTO bench_Parties (Idx, PartyID) VALUES (?, ?)"), {p, id});
    }

    // The documents of every kind in one statement each, spread over the
    // year; a third of the customers' documents are the busiest customer's.
    for (const Kind &k : kKinds) {
        // The division comes first and drops the remainder: 1,500 vouchers give 1 * 300 = 300
        // sales. Below 1,000 the result would be 0, which the SQL divides by, so at least one
        // document of each kind is made a year.
        const int perYear = std::max(1, vouchers / 1000 * k.perThousand);
        // SalesVNo starts again at 1 each year within its kind. Rows divisible by three go to the
        // first party of the chosen half, so one supplier stands out as one customer does; row 7
        // goes to party 7 or 207. The totals start at 0 because the lines need the SalesID and
        // come later.
        db().exec(QStringLiteral(
                      "INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID, TotalAmount,"
                      " GrossAmount, CashReceived, Paid, ReadOnly, Remarks)"
                      " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER))"
                      " SELECT CAST(? AS VARCHAR(20)), n.i % CAST(? AS INTEGER) + 1, d.TheDate, d.SessionID, 1, 1, p.PartyID, 0, 0, 0,"
                      " CASE WHEN n.i % 10 = 0 THEN 0 ELSE 1 END, 1, NULL"
                      " FROM n INNER JOIN bench_Days d ON d.SessionID = n.i / CAST(? AS INTEGER) + 1"
                      " AND d.DayNo = ((n.i % CAST(? AS INTEGER)) * 365) / CAST(? AS INTEGER)"
                      " INNER JOIN bench_Parties p ON p.Idx = CAST(? AS INTEGER) + CASE WHEN n.i % 3 = 0 THEN 0 ELSE n.i % CAST(? AS INTEGER) END"
                      " ORDER BY n.i"),
                  {years * perYear - 1, QString::fromLatin1(k.type), perYear, perYear, perYear, perYear, k.suppliers ? kCustomers : 0,
                   kCustomers});
    }
    // The lines: the busiest product on the first line of every second
    // document, the rest spread over the products.
    db().exec(QStringLiteral(
        "INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, CostRate, RateChoice)"
        " WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 9),"
        " r(SalesID, Type, j, Product, Quantity, Rate) AS (SELECT s.SalesID, s.Type, k.j,"
        " CASE WHEN k.j = 0 AND s.SalesID % 2 = 0 THEN 0 ELSE (s.SalesID * 31 + k.j * 977) % 10000 END,"
        " CAST(1 + (s.SalesID + k.j) % 5 AS NUMERIC(19,4)),"
        " CAST(10 + (s.SalesID * 7 + k.j * 13) % 990 AS NUMERIC(19,4)) + CAST((s.SalesID + k.j) % 4 * 25 AS NUMERIC(19,4)) / 100.0"
        " FROM data_SalesInfo s CROSS JOIN k WHERE k.j < CASE s.Type WHEN 'SALES' THEN 5 WHEN 'PURCHASE' THEN 10 ELSE 2 END)"
        " SELECT r.SalesID, p.ProductID, r.Quantity, r.Rate, r.Quantity * r.Rate, r.Rate * 0.8, 'C'"
        " FROM r INNER JOIN bench_Products p ON p.Idx = r.Product ORDER BY r.SalesID, r.j"));
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET TotalAmount = (SELECT SUM(d.Amount) FROM data_SalesDetail d"
                             " WHERE d.SalesID = data_SalesInfo.SalesID)"));
    // A statement of its own, because an UPDATE reads the values its rows had before it: joined to
    // the one above, it would copy the old TotalAmount of 0.
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET GrossAmount = TotalAmount, CashReceived = CASE WHEN Paid = 1 THEN TotalAmount ELSE 0 END"));
    // A stock row for every line, the way its document moves the goods.
    db().exec(QStringLiteral(
        "INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut, UnitCost, InAmount, OutAmount,"
        " VoucherID, Type)"
        " SELECT s.SalesDate, s.SessionID, 1, d.ProductID,"
        " CASE WHEN s.Type IN ('PURCHASE', 'SRETURN', 'RECEIVE') THEN d.Quantity ELSE 0 END,"
        " CASE WHEN s.Type IN ('PURCHASE', 'SRETURN', 'RECEIVE') THEN 0 ELSE d.Quantity END, d.CostRate,"
        " CASE WHEN s.Type IN ('PURCHASE', 'SRETURN', 'RECEIVE') THEN d.Amount ELSE 0 END,"
        " CASE WHEN s.Type IN ('PURCHASE', 'SRETURN', 'RECEIVE') THEN 0 ELSE d.Amount END, s.SalesID, s.Type"
        " FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID ORDER BY d.SalesDetailID"));
    // The stock rows just written hold the SalesID in VoucherID, and carry the unit at cost but
    // the amount at the document's rate: a sale of 4 at 37.75 has UnitCost 30.20 and OutAmount
    // 151.00.
    tx.commit();
}

// Call it outside a transaction, after the makers have committed: PostgreSQL refuses VACUUM inside
// a transaction block. ANALYZE renews the statistics the query planner goes by.
void settle()
{
    // The notes folded at the commit leave their rows dead behind them.
    db().exec(db().dialect().isPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// The caller has to pair session and year, as nothing here checks them: in books of ten years
// session 1 is 2017 and session 10 is 2026.
ReportCriteria trialBalanceCriteria(int session, int year)
{
    ReportCriteria c;
    c.sessionID = session;
    c.from = QDate(year, 1, 1);
    c.to = QDate(year, 12, 31);
    c.values.insert(QString::fromLatin1(LedgerStatements::kWithOpening), true);
    c.values.insert(QString::fromLatin1(LedgerStatements::kShowAll), true);
    return c;
}

} // namespace TenYearBooks
