// A template's group declared `"sort": false` prints its rows as the
// statement hands them over, and the viewer lays its first page out while
// the rest are still read. Each such style is run here on books with rows in
// several groups (and rows of no key: a party of no sector, an account of no
// parent, a group of no category) and its rows are held to the order the
// viewer would have put them in: a stable sort by the groups' keys, compared
// as the viewer compares them, leaves them as they came. Every report
// window's style whose template has such a group must have a case here. The
// ledger of an account of many lines shows its first page while its lines
// are still being read.

#include "LedgerBooks.h"
#include "PartyBooks.h"
#include "StockBooks.h"
#include "InvoiceBooks.h"
#include "ReportFixtures.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "reports/CashReports.h"
#include "reports/DailySummaryReports.h"
#include "reports/DocumentLineReports.h"
#include "reports/InvoiceReports.h"
#include "reports/LedgerReports.h"
#include "reports/LedgerStatements.h"
#include "reports/PartyBillsReports.h"
#include "reports/PartyReports.h"
#include "reports/ProductReports.h"
#include "reports/ReportRunner.h"
#include "reports/StockReports.h"

#include <QSet>
#include <QTest>

namespace {

// Null is not checked for: the connection returned by openBooks() or fresh() must be kept alive by
// the caller for as long as the helpers below are used.
DbConnection &db() { return *DbConnection::current(); }

// The order counts: the data rows of rowsComeInTheirGroupsOrder pass 0 to 3 and cast them back to
// this type, with names listed in the same order.
enum class Books { Ledger, Party, Stock, Invoice };

// One run of a report window. The window and style texts are compared exactly, both when looking
// for styles without a case and when checking which style the criteria chose.
struct Case
{
    Books books;
    QString window;
    QString style;      // the style the criteria must choose (its text)
    QString values;     // "Box", "Box=value", comma separated; "party=<account>" chooses a party
    // Set for a single account's ledger and the like, where one outer group is the right answer.
    // For the other cases a single group is a failure, since rows of one group cannot show a wrong
    // order of groups.
    bool oneGroup;      // the criteria choose one group only (one account's ledger)
};

// A style may stand here several times with different boxes, because the boxes can change the
// statement and so the order of its rows. The list is built on the first call, which keeps the
// declarations it asks for window names out of static initialisation.
const QList<Case> &cases()
{
    static const QList<Case> all = {
        {Books::Ledger, QStringLiteral("frm_rpt_AccountLedgerReport"), QString(), QStringLiteral("ledger=110001"), true},
        {Books::Ledger, QStringLiteral("frm_rpt_ProfitLossReport"), QStringLiteral("Style A"), QString(), false},
        {Books::Ledger, QStringLiteral("frm_rpt_ProfitLossReport"), QStringLiteral("Style A"), QStringLiteral("Chk_WithOpening"), false},
        {Books::Ledger, QStringLiteral("frm_rpt_ProfitLossReport"), QStringLiteral("Style F"), QString(), false},
        {Books::Ledger, QStringLiteral("frm_rpt_BalanceSheetReport"), QStringLiteral("Style F"), QString(), false},
        {Books::Ledger, QStringLiteral("frm_rpt_BalanceSheetReport"), QStringLiteral("Style F"), QStringLiteral("Chk_WithOpening"), false},
        {Books::Ledger, QStringLiteral("frm_rpt_AccountComparissionReport"), QStringLiteral("Style A"), QStringLiteral("comparison"), false},
        {Books::Ledger, QStringLiteral("frm_rpt_AccountComparissionReport"), QStringLiteral("Style B"), QStringLiteral("comparison"), false},
        {Books::Ledger, QStringLiteral("frm_rpt_AccountComparissionReport"), QStringLiteral("Style C"), QStringLiteral("comparison"), false},
        {Books::Ledger, QStringLiteral("frm_rpt_AccountComparissionReport"), QStringLiteral("Style D"), QStringLiteral("comparison"), false},

        {Books::Party, CashReports::cashInHandLedger().windowName, QString(), QString(), true},
        {Books::Party, CashReports::dailyVouchers().windowName, QStringLiteral("Style B"), QString(), false},
        {Books::Party, CashReports::dailyVouchers().windowName, QStringLiteral("Style C"), QString(), false},
        {Books::Party, CashReports::dailyVouchers().windowName, QStringLiteral("Style D"), QString(), false},
        {Books::Party, CashReports::dailyTransactions().windowName, QString(), QString(), false},
        {Books::Party, CashReports::dayBook().windowName, QStringLiteral("Style A"), QString(), false},
        {Books::Party, CashReports::dayBook().windowName, QStringLiteral("Style A"), QStringLiteral("ChK_AllVouchers"), false},
        {Books::Party, QStringLiteral("frm_rpt_SectorWiseSummarizeReport"), QStringLiteral("Summary"), QString(), false},
        {Books::Party, QStringLiteral("frm_rpt_SectorWiseSummarizeReport"), QStringLiteral("Detail"), QStringLiteral("chk_ShowDetail"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Ledger"), QStringLiteral("Frame2=All Parties"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Ledger"), QStringLiteral("Frame2=Only Recoverable"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Ledger"), QStringLiteral("Frame2=Only Fully Recovered"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Ledger"), QStringLiteral("party=120002"), true},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Bills"), QStringLiteral("Chk_ShowUnPaid,Frame2=All Parties"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartiesDetailLedgerReport"), QStringLiteral("Bills"),
         QStringLiteral("Chk_ShowUnPaid,Chk_ShowOpening,Frame2=All Parties"), false},
        {Books::Party, QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"), QStringLiteral("Style A"), QStringLiteral("party=120002"), true},
        {Books::Party, QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"), QStringLiteral("Style A"), QString(), false},
        {Books::Party, QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"), QStringLiteral("Style B"), QStringLiteral("party=120002"), true},
        {Books::Party, QStringLiteral("frm_rpt_AccountLedgerPartyWiseReport"), QStringLiteral("Style B"), QString(), false},
        {Books::Party, QStringLiteral("frm_rpt_PartyWiseSalRecReport"), QStringLiteral("Area Summary"), QStringLiteral("Frame3=Area Wise Report"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartyWiseSalRecReport"), QStringLiteral("Area Activity"),
         QStringLiteral("chk_Activity,Frame3=Area Wise Report"), false},
        {Books::Party, QStringLiteral("frm_Rpt_PartiesReport"), QString(), QString(), false},
        {Books::Party, QStringLiteral("frm_Rpt_PartiesReport"), QString(), QStringLiteral("chk_Summarize"), false},
        {Books::Party, QStringLiteral("frm_Rpt_RegionVsAreaReport"), QStringLiteral("Regions"), QStringLiteral("Frame2=Region / Area Wise Report"), false},
        {Books::Party, QStringLiteral("frm_Rpt_RegionVsAreaReport"), QStringLiteral("Regions"),
         QStringLiteral("Frame2=Region / Area Wise Report,chk_Summarize"), false},
        {Books::Party, QStringLiteral("frm_Rpt_RegionVsAreaReport"), QStringLiteral("Sectors"), QStringLiteral("Frame2=Area / Sector Wise Report"), false},
        {Books::Party, QStringLiteral("frm_rpt_SectorWiseAnalysisReport"), QStringLiteral("Summary"), QString(), false},
        {Books::Party, QStringLiteral("frm_rpt_SectorWiseAnalysisReport"), QStringLiteral("Detail"), QStringLiteral("chk_ShowDetail"), false},
        {Books::Party, QStringLiteral("frm_rpt_PartyWiseDailyBillsReport"), QString(), QString(), false},
        {Books::Party, QStringLiteral("frm_rpt_PartyWiseBillsReport"), QString(), QString(), false},

        {Books::Stock, QStringLiteral("frm_rpt_ProductsReport"), QStringLiteral("Style A"), QStringLiteral("Opt_Order=Order By Name"), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductsReport"), QStringLiteral("Style A"), QStringLiteral("Opt_Order=Order By Code"), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductSalePurchaseReport"), QString(), QString(), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductSalePurchaseReport"), QString(), QStringLiteral("Chk_Sales"), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductSalePurchaseReturnReport"), QString(), QString(), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductSalePurchaseReturnReport"), QString(), QStringLiteral("Chk_Sales"), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductIssueReceiveReport"), QString(), QString(), false},
        {Books::Stock, QStringLiteral("frm_rpt_ProductIssueReceiveReport"), QString(), QStringLiteral("Chk_Issue"), false},
        {Books::Stock, DailySummaryReports::purchasesAndSales().windowName, QStringLiteral("Discount Report A"), QString(), true},
        {Books::Stock, DailySummaryReports::purchasesAndSales().windowName, QStringLiteral("Discount Report B"), QString(), true},

        {Books::Invoice, QStringLiteral("frm_rpt_InvoiceWiseDetailReport"), QStringLiteral("Style A"), QString(), false},
        {Books::Invoice, QStringLiteral("frm_rpt_InvoiceWiseDetailReport"), QStringLiteral("Style B"), QString(), false},
        {Books::Invoice, QStringLiteral("frm_rpt_InvoiceWiseDetailReport"), QStringLiteral("Style C"), QString(), false},
        {Books::Invoice, QStringLiteral("frm_rpt_InvoiceWiseDetailReport"), QStringLiteral("Style D"), QString(), false},
    };
    return all;
}

// Forms whose groups follow the statement's own order on purpose (voucher
// and bill numbers in their order as numbers, CP-9 before CP-10): a group's
// rows stand together, in no order of its key.
const QSet<QString> kInStatementOrder{QStringLiteral("rpt_DailyVoucherReport"), QStringLiteral("rpt_DailyVoucherReport3"),
                                      QStringLiteral("rpt_TransactionBookReport"), QStringLiteral("rpt_InvoiceWiseDetailReport"),
                                      QStringLiteral("rpt_SaleSlipC"), QStringLiteral("rpt_SaleSlipD"), QStringLiteral("rpt_SaleSlipE")};

QList<const ReportWindowDeclaration *> allWindows()
{
    // The search for uncovered styles goes no further than this list. A report window declared
    // outside the groups named here has to be added by hand, or its unsorted templates go
    // unnoticed. The pointers refer to the declarations themselves, which are not owned here.
    QList<const ReportWindowDeclaration *> all{&CashReports::dayBook(), &CashReports::cashInHandLedger(), &CashReports::dailyVouchers(),
                                               &CashReports::dailyTransactions(), &DailySummaryReports::purchasesAndSales(),
                                               &LedgerReports::trialBalance(), &LedgerReports::balanceSheet(), &LedgerReports::profitLoss(),
                                               &LedgerReports::subsidiaryTrialBalance(), &LedgerReports::monthlyComparison(),
                                               &LedgerReports::accountLedger(), &LedgerReports::vouchersSummary(),
                                               &StockReports::productWiseStock(), &StockReports::productLedger()};
    all << DocumentLineReports::all() << InvoiceReports::all() << PartyBillsReports::all() << PartyReports::all() << ProductReports::all();
    return all;
}

const ReportWindowDeclaration *window(const QString &name)
{
    // Null means that a case names a window not in allWindows(). The caller checks for it before
    // using the result.
    for (const ReportWindowDeclaration *d : allWindows())
        if (d->windowName == name) return d;
    return nullptr;
}

bool unsorted(const ReportTemplate &t)
{
    // One group with sorting off is enough. A template with no groups at all gives false, so it
    // needs no case.
    for (const ReportGroup &g : t.groups)
        if (!g.sort) return true;
    return false;
}

// A party on an account of its own, with an opening, a sale and its bill.
void partyOf(qint64 account, const QString &title, const QVariant &area, const QVariant &sector)
{
    // The area and sector may be null variants, which store NULL and give the party no key for
    // those groups.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, ?, 'ASSESTS', 'Detail', 120000, 3)"),
              {account, title});
    const qint64 party = db().insertReturning(
        QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, AccountNo, Discontinue, ShowIn)"
                       " VALUES (?, ?, ?, ?, 1, ?, 0, 0)"),
        {QString::number(account), title, area, sector, account}, QStringLiteral("PartyID"));
    CashBooks::opening(account, 1, QStringLiteral("75.25"));
    // The voucher and bill numbers are the account's last three digits: 120011 gives SV-11 and
    // bill 11, 120009 gives SV-9 and bill 9. Parties added through this function therefore need
    // accounts that differ in those digits. The party's debit of 40 is met by the credit of 40 to
    // 110001, and the bill carries the same amount.
    CashBooks::voucher(QStringLiteral("SV-%1").arg(account % 1000), {2026, 12, 6},
                       {QString::number(account) + QStringLiteral(" Dr 40"), QStringLiteral("110001 Cr 40")});
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, TotalAmount)"
                             " VALUES (?, ?, 1, 1, ?, 'SALES', 40)"),
              {QDate(2026, 12, 6), int(account % 1000), party});
}

// Rows whose titles come first and keys last (a region, area, sector and
// party entered after the others, named to stand first by name), and rows
// of no key, for the viewer to put first: a party of no area or sector, a
// sector of no area, a bill whose party is gone.
void partyBooks()
{
    // Region, area and sector are entered in this order because each needs the key of the one
    // before. Their generated keys come after those already in the books while their titles begin
    // with "A", so a statement that orders by key where the template groups by title shows up as a
    // fault.
    const qint64 region = db().insertReturning(
        QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES ('ABBOTTABAD', 0, 0)"), {}, QStringLiteral("RegionID"));
    const qint64 area = db().insertReturning(QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES ('AAA HILLS', ?, 0, 0)"),
                                             {region}, QStringLiteral("AreaID"));
    const qint64 sector = db().insertReturning(
        QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('AAA BAZAR', ?, 0)"), {area}, QStringLiteral("SectorID"));
    partyOf(120011, QStringLiteral("AAA HILL TRADERS"), area, sector);
    // Entered second with the lower account number, so the order of party keys and the order of
    // accounts disagree for these two.
    partyOf(120009, QStringLiteral("AAA WANDERING CUSTOMER"), QVariant(), QVariant());
    db().exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, Discontinue) VALUES ('NOWHERE', 0)"));
    // No party has the key 999999, so a join to the parties finds nothing and the bill's group key
    // comes out null.
    db().exec(QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, TotalAmount)"
                             " VALUES (?, 901, 1, 1, 999999, 'SALES', 12.5)"),
              {QDate(2026, 12, 8)});
}

// A second group with a category, a group of no category, and counter
// sales with a discount.
void stockBooks()
{
    // The codes and titles of the two new groups run opposite ways: SURGICAL is 5 and BABY CARE is
    // 6, but BABY CARE comes first by name. The "Order By Name" and "Order By Code" cases thus
    // need different orders.
    const qint64 surgical = db().insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (5, 'SURGICAL', 0)"), {}, QStringLiteral("GroupID"));
    db().exec(QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (6, 'BABY CARE', 0)"));
    db().exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (2, 'GLOVES', ?, 0)"),
              {surgical});
    // Group and category are copied from the category's own row, so the product cannot end up in a
    // category of another group. Just one category may be titled GLOVES, or the product would be
    // entered more than once.
    db().exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, CategoryID, Discontinue)"
                             " SELECT '000000000777', 'LATEX GLOVES', GroupID, CategoryID, 0 FROM gen_CategoryInfo WHERE CategoryTitle = 'GLOVES'"));
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET SpecialDiscount = 2.5 WHERE Type = 'SALES'"));
    using namespace StockBooks;
    // One document of each type, so that both the return report and the issue and receive report
    // have rows with and without their box ticked. SURBEX is entered before PANADOL, against the
    // order of their titles, so rows left in the order of entry would be noticed.
    for (const char *type : {"SRETURN", "PRETURN", "ISSUE", "RECEIVE"})
        document(QString::fromLatin1(type), {2026, 12, 14},
                 {{Surbex, QStringLiteral("2"), QStringLiteral("1.25")}, {Panadol, QStringLiteral("1"), QStringLiteral("2.50")}});
}

// Accounts of no parent, with lines.
void ledgerBooks()
{
    // Entered with the higher account number first, and with NULL rather than 0 as the parent,
    // since a null key is what the viewer has to place.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (530001, 'DONATIONS', 'EXPENSES', 'Detail', NULL, 3), (140001, 'ADVANCES', 'ASSESTS', 'Detail', NULL, 3)"));
    // JV-9 is two days older than JV-10 but comes after it when the numbers are compared as text,
    // so ordering by date and ordering by voucher text give different results here.
    LedgerBooks::voucher(QStringLiteral("JV-9"), {2027, 2, 12}, {QStringLiteral("530001 Dr 25"), QStringLiteral("110001 Cr 25")}, 1,
                         LedgerBooks::kSecondSession);
    LedgerBooks::voucher(QStringLiteral("JV-10"), {2027, 2, 14}, {QStringLiteral("140001 Dr 40"), QStringLiteral("110001 Cr 40")}, 1,
                         LedgerBooks::kSecondSession);
}

// Opens the books of one kind and adds the rows that make their order hard to get right. The
// invoice books are used as they come. The caller owns the connection, and db() depends on it.
std::unique_ptr<DbConnection> openBooks(Books kind)
{
    std::unique_ptr<DbConnection> b;
    switch (kind) {
    case Books::Ledger:
        // The books come first in each branch, because the function that adds the rows writes
        // through db().
        b = LedgerBooks::fresh();
        ledgerBooks();
        break;
    case Books::Party:
        b = PartyBooks::fresh();
        partyBooks();
        break;
    case Books::Stock:
        b = StockBooks::fresh();
        stockBooks();
        break;
    case Books::Invoice:
        b = InvoiceBooks::fresh();
        break;
    }
    // Gathers the planner's statistics after the last insert, so that the statements run with
    // plans chosen for the rows that are really there. An order that merely happened to come out
    // of another plan is then less likely to hide a missing ORDER BY.
    db().exec(QStringLiteral("ANALYZE"));
    return b;
}

ReportCriteria criteriaOf(const Case &k)
{
    ReportCriteria c;
    // Each kind of books supplies its own base criteria, and the case's boxes are laid over them
    // below. The cash party is needed by the party books alone, where the cash reports are run.
    switch (k.books) {
    case Books::Ledger:
        c = LedgerBooks::criteria(k.style);
        break;
    case Books::Party:
        c = PartyBooks::criteria(1, {2026, 11, 1}, {2026, 12, 31});
        c.currentSessionID = 1;
        c.cashPartyID = PartyBooks::partyID(PartyBooks::CashParty);
        break;
    case Books::Stock:
        c = StockBooks::criteria(k.style, {2026, 12, 1}, {2026, 12, 31}, false);
        break;
    case Books::Invoice:
        c = InvoiceBooks::criteria({2026, 12, 1}, {2026, 12, 31}, k.style);
        break;
    }
    // Set for every kind, since the party books' criteria are made without a style.
    c.style = k.style;
    c.decimals = 2;
    for (const QString &v : k.values.split(u',', Qt::SkipEmptyParts)) {
        // The first "=" divides name from value. A part without one is a ticked box, so
        // "Chk_WithOpening" is stored as true, and "Frame2=All Parties" as the text after the
        // sign.
        const qsizetype is = v.indexOf(u'=');
        const QString name = is < 0 ? v : v.left(is), value = is < 0 ? QString() : v.mid(is + 1);
        // The three short names "ledger", "party" and "comparison" are tested before the general
        // branches, which would otherwise store them as boxes of those names. The title shown here
        // is fixed, so it suits account 110001 and would have to change with another account.
        if (name == QLatin1String("ledger")) {
            c.values.insert(QLatin1String(LedgerStatements::kLedgerAccount), value.toLongLong());
            c.shown.insert(QLatin1String(LedgerStatements::kLedgerAccount), QStringLiteral("CASH IN HAND"));
        } else if (name == QLatin1String("party")) {
            // The case gives an account number, while the box holds the party's key, so it is
            // translated through the books. These must already be open when the criteria are made.
            c.values.insert(QStringLiteral("dbc_Party"), PartyBooks::partyID(value.toLongLong()));
            c.shown.insert(QStringLiteral("dbc_Party"), QStringLiteral("AHMED TRADERS"));
        } else if (name == QLatin1String("comparison")) {
            // A year of the expenses, those of no parent aside.
            c.sessionID.reset();
            c.from = QDate(2027, 1, 1);
            c.to = QDate(2027, 12, 31);
            c.values.insert(QLatin1String(LedgerStatements::kComparisonGroup), 510000);
            c.shown.insert(QLatin1String(LedgerStatements::kComparisonGroup), QStringLiteral("OPERATING EXPENSES"));
        } else if (is < 0) {
            c.values.insert(name, true);
        } else {
            c.values.insert(name, value);
        }
    }
    return c;
}

// The keys of a row, the outermost group's first, as the viewer works them out.
QList<QList<QVariant>> groupKeys(const ReportObject &r)
{
    // The result is indexed by row and then by group level: keys.at(5).at(0) is the outermost key
    // of the sixth row. The expressions are compiled once from the template and evaluated for each
    // row by moving the context's row number.
    const ReportTemplate &t = r.reportTemplate();
    QList<ReportExpression> by;
    for (const ReportGroup &g : t.groups) {
        ReportExpression::Scope scope;
        scope.reportTemplate = &t;
        QString why;
        by << ReportExpression::compile(g.by, scope, &why);
        // A group expression that does not compile ends the run with its reason. Going on would
        // compare meaningless keys and could report a correct order.
        if (by.last().isNull()) qFatal("%s: %s", qPrintable(g.by), qPrintable(why));
    }
    QList<QList<QVariant>> keys;
    ReportEvalContext ctx;
    ctx.report = &r;
    for (int row = 0; row < r.rowCount(); ++row) {
        ctx.row = row;
        QList<QVariant> k;
        for (const ReportExpression &e : by) k << e.evaluate(ctx);
        keys << k;
    }
    return keys;
}

// Negative, zero or positive, decided by the first of the outer levels that differs. With levels 1
// the rows (A, 2) and (A, 1) are equal, with levels 2 the first is the greater. Levels must not
// exceed the number of groups, as no bounds are checked.
int compareKeys(const QList<QVariant> &a, const QList<QVariant> &b, int levels)
{
    for (int l = 0; l < levels; ++l)
        if (const int c = ReportExpression::compare(a.at(l), b.at(l))) return c;
    return 0;
}

QString keyText(const QList<QVariant> &k)
{
    QStringList parts;
    // A null key is written out, so that a message about a party of no sector can be told from one
    // about an empty title.
    for (const QVariant &v : k) parts << (v.isNull() ? QStringLiteral("(none)") : v.toString());
    return parts.join(QStringLiteral(" / "));
}

// Empty when the rows come as the template prints them, else the first row
// that does not.
QString orderFault(const ReportObject &r, bool inStatementOrder)
{
    const QList<QList<QVariant>> keys = groupKeys(r);
    const int levels = int(r.reportTemplate().groups.size());
    if (!inStatementOrder) {
        // A stable sort by the keys leaves the rows where they are: no row's
        // keys come before those of the row above it.
        for (int i = 1; i < keys.size(); ++i)
            if (compareKeys(keys.at(i - 1), keys.at(i), levels) > 0)
                return QStringLiteral("row %1 (%2) after row %3 (%4)").arg(i).arg(keyText(keys.at(i))).arg(i - 1).arg(keyText(keys.at(i - 1)));
        return {};
    }
    // Each group's rows stand together: a group that has ended never starts again.
    for (int l = 1; l <= levels; ++l) {
        // Checked level by level, with the ended groups collected anew for each. For keys A, A, B,
        // A the change at row 2 ends A, the change at row 3 ends B, and row 3 is then found to be
        // A again. An inner key is compared together with those around it, so (A, 1) followed by
        // (B, 1) is not a group starting again.
        QList<QList<QVariant>> ended;
        for (int i = 1; i < keys.size(); ++i) {
            if (compareKeys(keys.at(i - 1), keys.at(i), l) == 0) continue;
            ended << keys.at(i - 1);
            for (const QList<QVariant> &e : std::as_const(ended))
                if (compareKeys(e, keys.at(i), l) == 0)
                    return QStringLiteral("row %1 starts again the group %2").arg(i).arg(keyText(keys.at(i).mid(0, l)));
        }
    }
    return {};
}

int outerGroups(const ReportObject &r)
{
    const QList<QList<QVariant>> keys = groupKeys(r);
    // Counts changes of the outermost key, plus one for the first row, and gives 0 for no rows. A
    // group that came back would be counted twice, which does no harm because the caller just asks
    // for more than one. The template must have a group, or there is no key at place 0.
    int groups = keys.isEmpty() ? 0 : 1;
    for (int i = 1; i < keys.size(); ++i)
        if (ReportExpression::compare(keys.at(i - 1).at(0), keys.at(i).at(0)) != 0) ++groups;
    return groups;
}

} // namespace

// The tests lean on one another: the first keeps the table of cases complete without opening any
// books, the second runs those cases and judges their rows, and the third shows on a long ledger
// what the order is needed for, a first page that is final before the reading ends.
class tst_ReportGroupOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void everyStyleOfAnUnsortedGroupHasACase();
    void rowsComeInTheirGroupsOrder_data();
    void rowsComeInTheirGroupsOrder();
    void theLedgersFirstPageComesBeforeItsLastLine();
};

void tst_ReportGroupOrder::everyStyleOfAnUnsortedGroupHasACase()
{
    QSet<QString> covered;
    // Window and style form the key, without the boxes, so a single case is enough to cover a
    // style here.
    for (const Case &k : cases()) covered.insert(k.window + u'|' + k.style);
    int styles = 0;
    for (const ReportWindowDeclaration *d : allWindows())
        for (const ReportStyle &s : d->styles) {
            // The factory makes the report from its template without data, so the groups can be
            // looked at with no database at all.
            ReportPtr r = (ReportFactory::instance()->*s.method)();
            QVERIFY2(r, qPrintable(d->windowName + u' ' + s.text));
            bool anySorted = false;
            for (const ReportGroup &g : r->reportTemplate().groups) anySorted = anySorted || g.sort;
            if (!unsorted(r->reportTemplate())) continue;
            ++styles;
            // A sorted group around or inside an unsorted one reorders it: not a form this test knows.
            QVERIFY2(!anySorted, qPrintable(r->name()));
            QVERIFY2(covered.contains(d->windowName + u'|' + s.text),
                     qPrintable(QStringLiteral("no case for %1 style \"%2\" (%3)").arg(d->windowName, s.text, r->name())));
        }
    // Guards against passing on nothing: if the templates lost their mark, or the list of windows
    // shrank, the loop above would find few styles and complain of none. The count is of window
    // styles, so a template used by two styles counts twice.
    QVERIFY(styles >= 30);
}

void tst_ReportGroupOrder::rowsComeInTheirGroupsOrder_data()
{
    QTest::addColumn<int>("books");
    const char *names[] = {"ledger books", "party books", "stock books", "invoice books"};
    // One data row for each kind of books, so they are opened once and shared by their cases. The
    // names must keep the order of the Books values.
    for (int b = 0; b < 4; ++b) QTest::newRow(names[b]) << b;
}

void tst_ReportGroupOrder::rowsComeInTheirGroupsOrder()
{
    QFETCH(int, books);
    const Books kind = Books(books);
    // Held outside the checked call so that the books stay open for the whole loop below.
    std::unique_ptr<DbConnection> opened;
    RB_VERIFY_NO_THROW(opened = openBooks(kind));
    // Faults of order are gathered and reported together at the end, so one run names each case
    // that is out of order. A case that could not be set up properly stops the test at once
    // instead.
    QStringList faults;
    for (const Case &k : cases()) {
        if (k.books != kind) continue;
        const QString name = k.window + QStringLiteral(" \"") + k.style + QStringLiteral("\" ") + k.values;
        const ReportWindowDeclaration *d = window(k.window);
        QVERIFY2(d, qPrintable(name));
        const ReportCriteria c = criteriaOf(k);
        ReportRead read;
        RB_VERIFY_NO_THROW(read = ReportRunner::read(db(), *d, c));
        // The window chooses the style from the criteria, so a case with a missing box could
        // quietly run a different template. Comparing the text makes sure that the style named in
        // the case was the one read.
        QVERIFY2(read.plan.style && read.plan.style->text == k.style, qPrintable(name));
        ReportPtr r = (ReportFactory::instance()->*read.plan.style->method)();
        ReportRunner::fill(*r, read.plan, read.rows);
        // These two checks keep a case from proving nothing: a template that sorts for itself
        // would hide the statement's order, and fewer than two rows are in order whatever the
        // statement does.
        QVERIFY2(unsorted(r->reportTemplate()), qPrintable(name + QStringLiteral(": its groups are sorted")));
        QVERIFY2(r->rowCount() > 1, qPrintable(name));
        // The exception is looked up by the report's name, not the window's, so styles of one
        // window can be held to different rules. Day book or invoice forms outside that set must
        // still follow their keys.
        if (const QString fault = orderFault(*r, kInStatementOrder.contains(r->name())); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
        if (!k.oneGroup) QVERIFY2(outerGroups(*r) > 1, qPrintable(name + QStringLiteral(": one group only")));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The cash account's many lines: the first page is laid out from the first
// rows, while the statement still hands over the rest, and it is the whole
// report's first page.
void tst_ReportGroupOrder::theLedgersFirstPageComesBeforeItsLastLine()
{
    std::unique_ptr<DbConnection> opened = LedgerBooks::fresh();
    constexpr int kLines = 1500;
    {
        // One transaction for the 1500 vouchers, which spares a commit for each of them.
        TransactionGuard t(db());
        // The day runs through 1 to 28, all valid in February, so dates repeat and the order of
        // entry is not the order of dates. For i = 29 this gives CR-129 on 2 February for 39.29.
        // The cents are padded to two digits, or i = 5 would read 15.5 instead of 15.05. Debit and
        // credit are built alike, so each voucher balances.
        for (int i = 0; i < kLines; ++i)
            LedgerBooks::voucher(QStringLiteral("CR-%1").arg(100 + i), QDate(2027, 2, 1 + i % 28),
                                 {QStringLiteral("110001 Dr %1.%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("410001 Cr %1.%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'))},
                                 1, LedgerBooks::kSecondSession);
        t.commit();
    }
    ReportCriteria c = LedgerBooks::criteria();
    c.values.insert(QLatin1String(LedgerStatements::kLedgerAccount), qint64(LedgerBooks::Cash));
    c.shown.insert(QLatin1String(LedgerStatements::kLedgerAccount), QStringLiteral("CASH IN HAND"));
    const ReportWindowDeclaration &d = LedgerReports::accountLedger();
    ReportView view;
    // Stays -1 if the callback is not called or the view refuses the page, and the comparison with
    // kRowsAhead then fails.
    int readWhenShown = -1;
    QStringList aheadTexts;
    ReportRead whole;
    // The last argument is called from inside read(), before it returns, with the first rows and
    // the plan. Nothing in it may use whole, which is not assigned until the reading has finished.
    RB_VERIFY_NO_THROW(whole = ReportRunner::read(db(), d, c, nullptr, {}, [&](const ReportPlan &plan, const std::shared_ptr<ReportTable> &first) {
        // As the report window does with the rows that came ahead.
        ReportPtr report = (ReportFactory::instance()->*plan.style->method)();
        ReportRows rows;
        // The report gets its own table, copied from the rows handed over, instead of sharing the
        // pointer that belongs to the reading still under way.
        rows.main = std::make_shared<ReportTable>(*first);
        ReportRunner::fill(*report, plan, rows);
        if (view.showFirstPageAhead(report)) {
            readWhenShown = first->rowCount();
            // The texts are taken now, while the page rests on the first rows alone. Taken after
            // the read they would not show what was laid out ahead.
            aheadTexts = view.reportLayout()->page(0).texts();
        }
    }));
    QCOMPARE(readWhenShown, ReportRunner::kRowsAhead);
    QVERIFY(view.showsFirstPageAhead());
    // Each voucher has one line on the cash account, so at least 1500 rows are due. The next check
    // makes sure that there were rows still to come when the page was shown.
    QVERIFY(whole.rows.main->rowCount() >= kLines);
    QVERIFY(whole.rows.main->rowCount() > readWhenShown);
    ReportPtr report = (ReportFactory::instance()->*whole.plan.style->method)();
    ReportRunner::fill(*report, whole.plan, whole.rows);
    ReportLayout layout(report);
    QVERIFY(layout.pageCount() > 10);
    // Page one of the full report must match the page laid out early, text by text. Anything
    // printed there that depended on later rows, such as a closing total, would make the two
    // differ.
    QCOMPARE(aheadTexts, layout.page(0).texts());
    // Two empty pages would be equal as well, so a known voucher is looked for. CR-100 is the
    // first one entered and bears the earliest date of the loop, 1 February.
    QVERIFY(aheadTexts.contains(QStringLiteral("CR-100")));
}

QTEST_MAIN(tst_ReportGroupOrder)
#include "tst_ReportGroupOrder.moc"
