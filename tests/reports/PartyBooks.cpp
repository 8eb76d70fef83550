/*
 * Fills a fresh test database with party accounts, their vouchers and a few sales and purchase
 * documents, on top of the books CashBooks creates. Everything goes to the current DbConnection as
 * plain SQL, so the state the helpers share is the database itself: one step inserts a row and a
 * later one finds it again by title or account number. That makes the order matter: sectors before
 * parties, parties before documents, and vouchers before the documents that carry their keys. The
 * lookups at the end turn titles and account numbers into the generated keys.
 */
#include "PartyBooks.h"

#include "core/Money.h"
#include "shell/AppConfig.h"

namespace PartyBooks {

namespace {

// Asks for the current connection on every call instead of keeping it, so the helpers follow
// whichever database is current. There must be one, as the pointer is dereferenced unchecked.
DbConnection &db() { return *DbConnection::current(); }

// Makes sure the account exists, then moves a party already on it to the given sector or inserts a
// new one. For an existing party only sector and area change; the title, type and discontinue flag
// passed here are then ignored.
void party(qint64 accountNo, const QString &title, const QString &sector, int partyType, int discontinue = 0)
{
    // Type 2 is the supplier, ZAFAR, under 210000; the customers of type 1 go under 120000. It
    // matters only when the account has to be inserted.
    const qint64 parent = partyType == 2 ? 210000 : 120000;
    if (!db().exists(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ?"), {accountNo}))
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, 'ASSESTS', 'Detail', ?, 3)"),
                  {accountNo, title, parent});
    // The area is read from the sector's own row, so the party's two keys agree. The sector must
    // be in the table before the party is written.
    const QVariant sectorID = db().scalar(QStringLiteral("SELECT SectorID FROM gen_SectorInfo WHERE SectorTitle = ?"), {sector});
    const QVariant areaID = db().scalar(QStringLiteral("SELECT AreaID FROM gen_SectorInfo WHERE SectorTitle = ?"), {sector});
    if (db().exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE AccountNo = ?"), {accountNo})) {
        db().exec(QStringLiteral("UPDATE gen_PartiesInfo SET SectorID = ?, AreaID = ? WHERE AccountNo = ?"), {sectorID, areaID, accountNo});
        return;
    }
    db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, AccountNo, Discontinue,"
                             " ShowIn, Country, MobilePhone, HomePhone, Address)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'PAKISTAN', '0300-1234567', '042-5551234', ?)"),
              {QString::number(accountNo), title, areaID, sectorID, partyType, accountNo, discontinue, title.toLower()});
}

// Writes a document header in session 1 with one detail line for each product title, and returns
// its SalesID. The party is looked up by account number, so it has to be entered first.
// TotalAmount and GrossAmount are left out and Paid is 0; netCashSaleDay() sets them afterwards
// for its own sales.
qint64 document(const QString &type, int number, qint64 accountVoucherID, const QDate &date, qint64 accountNo, int businessUnitID,
                const QVariant &customerName, const QStringList &products)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, AccountVoucherID,"
                       " CustomerName, Paid) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0)"),
        {date, number, businessUnitID, partyID(accountNo), type, accountVoucherID, customerName}, QStringLiteral("SalesID"));
    int line = 0;
    for (const QString &p : products) {
        ++line;
        // Products are created the first time a title is used and shared by later documents. The
        // code is "P" with the title's length, P13 for PANADOL 500MG, so titles of equal length
        // have the same code and only the title tells them apart.
        QVariant product = db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = ?"), {p});
        if (!product.isValid() || product.isNull())
            product = db().insertReturning(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (?, ?)"),
                                           {QStringLiteral("P%1").arg(p.size()), p}, QStringLiteral("ProductID"));
        db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, Remarks, Weight)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {id, product, line * 2, 125.5, line * 251, QStringLiteral("line %1").arg(line), line * 0.5});
    }
    return id;
}

} // namespace

// With nets "26.50" and "10.00" and number 5 this posts SV-5 and CR-5 for 36.50 each and writes
// sales 5 and 6. The voucher numbers take only the first sale's number.
void netCashSaleDay(const QDate &day, int number, const QStringList &nets, int businessUnitID)
{
    Money sum;
    for (const QString &n : nets) sum += Money::parse(n);
    const QString total = sum.toString(2, false);
    // Both vouchers come before the sales because each sale stores their two keys. The debit to
    // 120001 here is cancelled by the receipt's credit, so the day leaves the walk-in account's
    // balance unchanged.
    const qint64 sales = CashBooks::voucher(QStringLiteral("SV-%1").arg(number), day,
                                            {QStringLiteral("120001 Dr ") + total, QStringLiteral("510001 Cr ") + total}, businessUnitID, 1);
    const qint64 cash = CashBooks::voucher(QStringLiteral("CR-%1").arg(number), day,
                                           {QStringLiteral("110001 Dr ") + total, QStringLiteral("120001 Cr ") + total}, businessUnitID, 1);
    for (int i = 0; i < nets.size(); ++i) {
        const qint64 sale = document(QStringLiteral("SALES"), number + i, sales, day, CashParty, businessUnitID,
                                     QStringLiteral("WALK-IN %1").arg(i + 1), {QStringLiteral("PANADOL 500MG"), QStringLiteral("BRUFEN SYRUP")});
        // document() has written the header without totals, so the sale's own net goes in here as
        // total, gross and cash received. The detail lines keep their fixed 251 and 502 whatever
        // the net is.
        db().exec(QStringLiteral("UPDATE data_SalesInfo SET CashVoucherID = ?, TotalAmount = ?, GrossAmount = ?, SpecialDiscount = 0,"
                                 " CashReceived = ?, Paid = 1 WHERE SalesID = ?"),
                  {cash, Money::parse(nets.at(i)).toVariant(), Money::parse(nets.at(i)).toVariant(), Money::parse(nets.at(i)).toVariant(), sale});
    }
}

// CashBooks::fresh() has to run first, since the inserts below go through the current connection.
// The caller owns the returned one.
std::unique_ptr<DbConnection> fresh()
{
    auto books = CashBooks::fresh();
    const qint64 north = db().insertReturning(
        QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('NORTH', 0, 0)"), {}, QStringLiteral("RegionID"));
    const qint64 cantt = db().insertReturning(
        QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES ('CANTT', ?, 0, 0)"), {north},
        QStringLiteral("AreaID"));
    // GULBERG must exist before the parties of that sector, which party() looks up by title.
    db().exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('GULBERG', ?, 0)"), {cantt});

    party(Ahmed, QStringLiteral("AHMED TRADERS"), QStringLiteral("SADDAR"), 1);
    party(Bilal, QStringLiteral("BILAL STORE"), QStringLiteral("SADDAR"), 1);
    party(Dormant, QStringLiteral("DORMANT TRADERS"), QStringLiteral("SADDAR"), 1, 1);
    party(Chaudhry, QStringLiteral("CHAUDHRY MEDICOS"), QStringLiteral("GULBERG"), 1);
    party(Noor, QStringLiteral("NOOR CLINIC"), QStringLiteral("GULBERG"), 1);
    party(Zafar, QStringLiteral("ZAFAR PHARMA"), QStringLiteral("GULBERG"), 2);

    using CashBooks::opening;
    using CashBooks::voucher;
    opening(Ahmed, 1, QStringLiteral("1000.50"));
    opening(Bilal, 1, QStringLiteral("0.10"));
    opening(Zafar, 1, QStringLiteral("-2000.25"));
    opening(Dormant, 1, QStringLiteral("999"));

    // Dated before December, so AHMED stands at 1000.50 + 500.10 = 1500.60 when December begins.
    voucher(QStringLiteral("SV-1"), {2026, 11, 20}, {QStringLiteral("120002 Dr 500.10"), QStringLiteral("110001 Cr 500.10")});
    voucher(QStringLiteral("CR-1"), {2026, 12, 1}, {QStringLiteral("110001 Dr 300.20"), QStringLiteral("120002 Cr 300.20")});
    voucher(QStringLiteral("SI-1"), {2026, 12, 2}, {QStringLiteral("120004 Dr 250.35"), QStringLiteral("110001 Cr 250.35")});
    voucher(QStringLiteral("SV-3"), {2026, 12, 3}, {QStringLiteral("120003 Dr 699.95"), QStringLiteral("110001 Cr 699.95")});
    const qint64 sale = voucher(QStringLiteral("SV-2"), {2026, 12, 5},
                                {QStringLiteral("120002 Dr 1500"), QStringLiteral("510001 Cr 1500")}, CashBooks::kCityBranch);
    document(QStringLiteral("SALES"), 2, sale, {2026, 12, 5}, Ahmed, CashBooks::kCityBranch, QVariant(),
             {QStringLiteral("PANADOL 500MG"), QStringLiteral("BRUFEN SYRUP"), QStringLiteral("ARINAC FORTE")});
    voucher(QStringLiteral("CR-3"), {2026, 12, 7}, {QStringLiteral("110001 Dr 50"), QStringLiteral("120005 Cr 50")});
    const qint64 purchase = voucher(QStringLiteral("PV-1"), {2026, 12, 10},
                                    {QStringLiteral("510001 Dr 2500.75"), QStringLiteral("210001 Cr 2500.75")});
    document(QStringLiteral("PURCHASE"), 1, purchase, {2026, 12, 10}, Zafar, 1, QStringLiteral("ZAFAR"),
             {QStringLiteral("PANADOL 500MG"), QStringLiteral("FLAGYL 400MG")});
    // No cash account is involved: the supplier's debit is BILAL's credit, and it brings BILAL to
    // 0.10 + 699.95 - 700.05 = 0.
    voucher(QStringLiteral("JV-1"), {2026, 12, 15}, {QStringLiteral("210001 Dr 700.05"), QStringLiteral("120003 Cr 700.05")});
    voucher(QStringLiteral("CR-2"), {2026, 12, 16}, {QStringLiteral("110001 Dr 100"), QStringLiteral("120002 Cr 100")});

    // 2027 opens with what 2026 closed with.
    const int next = CashBooks::nextSession();
    // These openings are typed in, not computed, so a changed 2026 voucher needs its opening
    // changed too. AHMED: 1000.50 + 500.10 - 300.20 + 1500 - 100 = 2600.40. ZAFAR: -2000.25 -
    // 2500.75 + 700.05 = -3800.95.
    opening(Ahmed, next, QStringLiteral("2600.40"));
    opening(Bilal, next, QStringLiteral("0"));
    opening(Chaudhry, next, QStringLiteral("250.35"));
    opening(Zafar, next, QStringLiteral("-3800.95"));
    opening(Dormant, next, QStringLiteral("949"));
    // The number CR-1 is used in 2026 as well; the session passed last keeps the two apart.
    voucher(QStringLiteral("CR-1"), {2027, 1, 5}, {QStringLiteral("110001 Dr 200"), QStringLiteral("120002 Cr 200")}, 1, 0, next);
    return books;
}

int partyID(qint64 accountNo)
{
    return db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {accountNo}).toInt();
}

int sector(const QString &title)
{
    return db().scalar(QStringLiteral("SELECT SectorID FROM gen_SectorInfo WHERE SectorTitle = ?"), {title}).toInt();
}

int region(const QString &title)
{
    return db().scalar(QStringLiteral("SELECT RegionID FROM gen_RegionInfo WHERE RegionTitle = ?"), {title}).toInt();
}

int area(const QString &title)
{
    return db().scalar(QStringLiteral("SELECT AreaID FROM gen_AreaInfo WHERE AreaTitle = ?"), {title}).toInt();
}

// Found by its title, so it has a result only after fresh() has added the session. A result of 0
// would make criteria() build criteria without a session.
int secondSession()
{
    return db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE SessionTitle = '2027'")).toInt();
}

// Starts from the cash reports' criteria with an empty style and replaces the session in either
// case, so whatever session those criteria bring never stays.
ReportCriteria criteria(int sessionID, const QDate &from, const QDate &to)
{
    ReportCriteria c = CashBooks::criteria(QString(), from, to);
    if (sessionID) {
        c.sessionID = sessionID;
        c.sessionTitle = db().scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo WHERE SessionID = ?"), {sessionID}).toString();
    } else {
        c.sessionID.reset();
        c.sessionTitle.clear();
    }
    return c;
}

} // namespace PartyBooks
