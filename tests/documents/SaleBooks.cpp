/*
 * Fills a test database and the shared settings with the least a sale needs, builds lines and
 * drafts from them in memory, and reads stock and prices back for comparison. fresh() comes first,
 * because the other functions work on the current connection and several read the working date
 * from AppConfig. Session 1 runs through all of it: the daily rows, the opening stock, the drafts
 * and the stock query have to agree on it.
 */
#include "SaleBooks.h"

#include "PostingBooks.h"
#include "documents/DocumentRules.h"
#include "ledger/StockQueries.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace SaleBooks {

namespace {
// Dereferenced without a check, so a current connection must exist before a helper is called.
DbConnection &db() { return *DbConnection::current(); }
}

std::unique_ptr<DbConnection> fresh()
{
    auto conn = PostingBooks::fresh();
    // A reference to the live settings: the assignments below take effect at once for whatever
    // reads AppConfig.
    SettingsRecord &s = AppConfig::mutableValues();
    s.DefaultArmyNo = QStringLiteral("123456");
    s.DefaultArmyNo1 = QStringLiteral("654321");
    s.DefaultSalesPrintStyle = QStringLiteral("Style-1");
    s.Warranty = QStringLiteral(".");
    s.FirstDailyDate = QDate(2026, 3, 1);
    s.CompanyName = QStringLiteral("RAVEN PHARMACY");
    s.LetterHeadFooter = QStringLiteral("12 Market Road, Old Town");
    conn->exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, 1), (?, 1, 1)"),
               {QDate(2026, 3, 1), s.WorkingDate});
    // The working date's row is inserted after the first day's, so the highest ID is that of the
    // current day.
    s.CurrentDailyBalancesID = conn->scalar(QStringLiteral("SELECT MAX(DailyBalancesID) FROM DailyBalances")).toLongLong();
    conn->exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman, StaffGroupID) VALUES (7, 'ASIF', 1, 1)"));
    return conn;
}

qint64 product(const QString &code, const QString &title, const QList<const char *> &prices, const char *scale)
{
    QVariant unit;
    // A scale of "0", the default, leaves the unit a null variant and the product without a
    // UnitID. A scale of "10" first adds a unit titled "PACK OF 10"; each such call adds a unit of
    // its own.
    if (!Money::parse(QString::fromLatin1(scale)).isZero())
        unit = db().insertReturning(QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES (?, 1, ?)"),
                                    {QStringLiteral("PACK OF ") + QString::fromLatin1(scale), QString::fromLatin1(scale)},
                                    QStringLiteral("UnitId"));
    QVariantList p{code, title};
    // Missing prices are filled up with "0" and those past the fourth are ignored: {"95", "90"}
    // gives 95, 90, 0, 0. The order must match the columns of the INSERT below.
    for (int i = 0; i < 4; ++i) p << QString::fromLatin1(i < prices.size() ? prices.at(i) : "0");
    p << unit;
    return db().insertReturning(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice, UnitPrice2,"
                                               " SalePrice, SalePrice2, UnitID, Discontinue) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                                p, QStringLiteral("ProductID"));
}

DocumentDraft entry(const DocumentKind &kind, const QVariant &party, QList<ShownLine> lines)
{
    DocumentDraft e(kind);
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.partyID = party;
    // The date is copied now, so a later change of the working date does not reach a draft already
    // made.
    e.date = AppConfig::values().WorkingDate;
    e.number = DocumentRules::DocumentNumber::of(1);
    e.remarks = QStringLiteral("SV.No. 1");
    e.lines = std::move(lines);
    return e;
}

// Adds a row with the quantity alone; its StockAmount is 0, so the opening stock carries no value.
void opening(qint64 productID, const char *quantity)
{
    db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, ?, 0)"),
              {productID, QString::fromLatin1(quantity)});
}

qint64 customer()
{
    // The customer's own ledger account, as the party editor makes it.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                             " AccountLevel, ReadOnly, Discontinue, ThroughSystemOnly)"
                             " VALUES (?, 'CITY HOSPITAL', 'ASSESTS', 'Detail', 120000, 3, 0, 0, 1)"),
              {Customer});
    // Returns the generated PartyID, which is what a draft's party takes, and not the constant
    // Customer, which is the account number.
    return db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo,"
                                               " ShowIn, Discontinue) VALUES ('120002', 'CITY HOSPITAL', 1, ?, 0, 0)"),
                                {Customer}, QStringLiteral("PartyID"));
}

Money stock(qint64 productID)
{
    return Money::fromVariant(GetStockQty(1, productID, AppConfig::values().WorkingDate, true, false));
}

QString prices(qint64 productID)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT UnitPrice, UnitPrice2, SalePrice, SalePrice2, DisplayInOrder"
                                           " FROM gen_ProductsInfo WHERE ProductID = ?"),
                            {productID});
    // An unknown product gives an empty string, which a comparison with expected prices shows as a
    // difference.
    if (!q.next()) return QString();
    QStringList out;
    for (int i = 0; i < 4; ++i) out << DocumentRules::plainNumber(Money::fromVariant(q.value(i)));
    out << q.value(4).toString();
    return out.join(QLatin1Char(' '));
}

ShownLine counterLine(qint64 productID, const Money &quantity, const DocumentRules::LevelPrice &p)
{
    ShownLine s;
    s.line.ProductID = productID;
    s.line.Quantity = quantity;
    s.line.UnitRate = p.UnitRate;
    s.line.DiscRate = p.DiscRate;
    s.line.CostRate = p.CostRate;
    s.line.RateChoice = p.RateChoice;
    s.line.Amount = LineArithmetic::lineAmount(quantity, p.UnitRate);
    // The discount is worked out from the line's Amount, so that has to be set first.
    s.line.DiscAmount = LineArithmetic::lineDiscount(s.line.Amount, p.DiscRate, quantity);
    return s;
}

LineEntry proposedLine(const DocumentKind &kind, qint64 productID, const QString &level)
{
    const LineLayout &l = kind.lines;
    DocumentRecords records(kind);
    LineEntry e;
    e.productChosen = true;
    e.ProductID = productID;
    l.clear(e, AppConfig::values().WorkingDate, true);
    LineContext c;
    // The closure holds records by reference, which is sound because the context is used and
    // dropped within this function.
    c.prices = [&records, productID] { return records.productPrices(productID); };
    // One closure serves all five rate sources, each answering with a default Money, so the
    // proposal can draw only on the product's prices.
    c.lastLineRate = c.lastRateKg = c.averageRate = c.lastPurchaseRate = c.supplierPurchaseRate = [] { return Money(); };
    // With an empty level the context keeps the price level it was constructed with.
    if (!level.isEmpty()) c.priceLevel = level;
    // propose is optional: a kind without it gets the line back as clear() left it.
    if (l.propose) l.propose(e, c);
    return e;
}

} // namespace SaleBooks
