/*
 * Builds the database the stock report tests read: products of one group, their opening balances,
 * and documents with matching stock rows in two sessions. It works on the current connection that
 * CashBooks::fresh() leaves behind. Group, category and unit are created on first need, so
 * products can be added at any time afterwards, by tests too. Each document writes its header,
 * then for every line a detail row and a stock row, and the type of the document decides whether
 * the goods go in or out.
 */
#include "StockBooks.h"

#include "core/Money.h"
#include "shell/AppConfig.h"

namespace StockBooks {

namespace {
DbConnection &db() { return *DbConnection::current(); }

// Finds the unit TAB or creates it, so all products share one row.
int unitID()
{
    const QVariant id = db().scalar(QStringLiteral("SELECT UnitId FROM gen_Units WHERE UnitTitle = 'TAB'"));
    if (id.isValid()) return id.toInt();
    return int(db().insertReturning(QStringLiteral("INSERT INTO gen_Units (UnitTitle, Scale, Discontinue) VALUES ('TAB', 10, 0)"), {},
                                    QStringLiteral("UnitId")));
}
} // namespace

// Finds the group by title or creates it together with its one category. product() relies on that
// category being there, so the two inserts belong together.
int medicines()
{
    const QVariant id = db().scalar(QStringLiteral("SELECT GroupID FROM gen_GroupInfo WHERE GroupTitle = 'AAA MEDICINES'"));
    if (id.isValid()) return id.toInt();
    const int group = int(db().insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (91, 'AAA MEDICINES', 0)"), {},
        QStringLiteral("GroupID")));
    db().exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (1, 'TABLETS', ?, 0)"),
              {group});
    return group;
}

// Inserts without checking for an existing code or title, so a second call with the same values
// adds another attempt at a row.
qint64 product(const QString &code, const QString &title, const QString &unitCost, const QString &reOrder, const QString &brand)
{
    const int group = medicines();
    const QVariant category = db().scalar(QStringLiteral("SELECT CategoryID FROM gen_CategoryInfo WHERE GroupID = ?"), {group});
    // Prices follow from the unit cost. For PANADOL at 2.50, UnitPrice is 25 (ten units, as in the
    // Scale of unitID()), UnitPrice2 is 2.50 and SalePrice is 5. An empty brand is stored as NULL.
    return db().insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, ReOrder, UnitPrice, UnitPrice2, SalePrice, GroupID,"
                       " CategoryID, Brand, UnitID, Discontinue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {code, title, Money::parse(reOrder).toVariant(), Money::parse(unitCost).timesWhole(10).toVariant(),
         Money::parse(unitCost).toVariant(), Money::parse(unitCost).timesWhole(2).toVariant(), group, category,
         brand.isEmpty() ? QVariant() : QVariant(brand), unitID()},
        QStringLiteral("ProductID"));
}

// Returns the SalesID, which the stock rows also carry as their VoucherID. Business unit and party
// are fixed at 1; a test that needs another party updates the header afterwards.
qint64 document(const QString &type, const QDate &date, const QList<Line> &lines, int sessionID)
{
    // The number is the highest of the same type plus one, or 1 for the first. The session is not
    // part of the search, so numbers run on from 2026 into 2027.
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type)"
                       " VALUES (?, (SELECT COALESCE(MAX(SalesVNo), 0) + 1 FROM data_SalesInfo WHERE Type = ?), ?, 1, 1, ?)"),
        {date, type, sessionID, type}, QStringLiteral("SalesID"));
    // Any type not named here, such as SALES, PANEL, PENDING, PRETURN or RECEIVE, takes stock out.
    const bool comesIn = type == QLatin1String("PURCHASE") || type == QLatin1String("SRETURN") || type == QLatin1String("ISSUE");
    for (const Line &l : lines) {
        Money quantity = Money::parse(l.quantity);
        const Money rate = Money::parse(l.rate);
        // The detail row is written before the sign is turned below, so a journal's out-line keeps
        // its negative quantity and amount here. A missing expiry is bound as a null of date type.
        db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, ExpDate)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"),
                  {id, l.product, quantity.toVariant(), rate.toVariant(), quantity.times(rate).toVariant(),
                   l.expiry.isValid() ? QVariant(l.expiry) : QVariant(QMetaType(QMetaType::QDate))});
        bool in = comesIn;
        QString rowType = type == QLatin1String("PANEL") ? QStringLiteral("SALES") : type;
        // SURBEX "-15" at 1.25 stays -15 / -18.75 in the detail, but its stock row becomes RECEIVE
        // with StockOut 15 and OutAmount 18.75.
        if (type == QLatin1String("ISSUE") && quantity < Money()) {
            // The stock journal writes its in-rows as "ISSUE", its out-rows as "RECEIVE".
            in = false;
            quantity = -quantity;
            rowType = QStringLiteral("RECEIVE");
        }
        // Computed after the sign is turned, so the amount agrees with the quantity of the stock
        // row. The side not used gets 0, not NULL.
        const Money amount = quantity.times(rate);
        db().exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn, StockOut,"
                                 " UnitCost, InAmount, OutAmount, VoucherID, Type) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {date, sessionID, l.product, (in ? quantity : Money()).toVariant(), (in ? Money() : quantity).toVariant(),
                   rate.toVariant(), (in ? amount : Money()).toVariant(), (in ? Money() : amount).toVariant(), id, rowType});
    }
    return id;
}

void opening(qint64 product, int sessionID, const QString &quantity, const QString &amount)
{
    db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (?, ?, ?, ?)"),
              {sessionID, product, Money::parse(quantity).toVariant(), Money::parse(amount).toVariant()});
}

std::unique_ptr<DbConnection> fresh()
{
    auto books = CashBooks::fresh();
    // The Product constants are used as keys everywhere below, so the inserts must run in this
    // order on a table that numbers from 1. The conditions are evaluated left to right, and a
    // wrong key ends the program at once.
    if (product(QStringLiteral("100000000001"), QStringLiteral("PANADOL"), QStringLiteral("2.50"), QStringLiteral("50"),
                QStringLiteral("GSK")) != Panadol
        || product(QStringLiteral("100000000002"), QStringLiteral("BRUFEN"), QStringLiteral("4.00")) != Brufen
        || product(QStringLiteral("100000000003"), QStringLiteral("SURBEX"), QStringLiteral("1.25"), QStringLiteral("100")) != Surbex
        || product(QStringLiteral("100000000004"), QStringLiteral("ZERODOL"), QStringLiteral("3.00"), QStringLiteral("5")) != Zerodol)
        qFatal("the products were not given the keys the tests expect");
    opening(Panadol, 1, QStringLiteral("100"), QStringLiteral("250"));
    opening(Brufen, 1, QStringLiteral("20"), QStringLiteral("80"));
    document(QStringLiteral("PURCHASE"), {2026, 12, 1},
             {{Panadol, QStringLiteral("50"), QStringLiteral("2.60"), {2027, 3, 31}}, {Surbex, QStringLiteral("10"), QStringLiteral("1.30")}});
    document(QStringLiteral("SALES"), {2026, 12, 5}, {{Panadol, QStringLiteral("30"), QStringLiteral("4")}, {Brufen, QStringLiteral("5"), QStringLiteral("6")}});
    document(QStringLiteral("SRETURN"), {2026, 12, 10}, {{Panadol, QStringLiteral("2"), QStringLiteral("4")}});
    document(QStringLiteral("ISSUE"), {2026, 12, 12}, {{Brufen, QStringLiteral("3"), QStringLiteral("4")}, {Surbex, QStringLiteral("-15"), QStringLiteral("1.25")}});
    document(QStringLiteral("SALES"), {2026, 12, 20}, {{Panadol, QStringLiteral("10"), QStringLiteral("4")}});
    document(QStringLiteral("PANEL"), {2026, 12, 20}, {{Brufen, QStringLiteral("2"), QStringLiteral("7")}});

    const int next = CashBooks::nextSession();
    // Typed in from the 2026 movements, so both must change together. PANADOL: 100 + 50 - 30 + 2 -
    // 10 = 112 and 250 + 130 - 120 + 8 - 40 = 228. SURBEX ends below zero: 10 - 15 = -5.
    opening(Panadol, next, QStringLiteral("112"), QStringLiteral("228"));
    opening(Brufen, next, QStringLiteral("16"), QStringLiteral("48"));
    opening(Surbex, next, QStringLiteral("-5"), QStringLiteral("-5.75"));
    document(QStringLiteral("SALES"), {2027, 1, 10}, {{Panadol, QStringLiteral("12"), QStringLiteral("4")}}, next);
    return books;
}

ReportCriteria criteria(const QString &style, const QDate &from, const QDate &to, bool group)
{
    ReportCriteria c = CashBooks::criteria(style, from, to);
    // medicines() queries the database and may insert into it, so the group can be asked for only
    // while a connection is current. Data functions that run before the books exist pass false.
    if (group) {
        c.values.insert(QStringLiteral("dbc_Group"), medicines());
        c.shown.insert(QStringLiteral("dbc_Group"), QStringLiteral("AAA MEDICINES"));
    }
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("Available Stock"));
    c.values.insert(QStringLiteral("Cbo_Rate"), QStringLiteral("Last Purchase Rate"));
    return c;
}

} // namespace StockBooks
