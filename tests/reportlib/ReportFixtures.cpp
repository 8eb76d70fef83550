#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/report/Cls_Business.h"
#include "platform/report/ReportFactory.h"

#include <QDate>
#include <QTest>

namespace ReportFixtures {

QString buildLibraryFolder()
{
    return QStringLiteral(RB_FOLIOSET_DIR);
}

void useBuildLibrary()
{
    ReportFactory::setSearchPaths({buildLibraryFolder()});
}

ReportPtr report(const QString &methodName)
{
    useBuildLibrary();
    Cls_Business *factory = ReportFactory::instance();
    if (!factory) return nullptr;
    for (const auto &m : Cls_Business::methods())
        if (methodName == QLatin1String(m.name)) return (factory->*m.method)();
    return nullptr;
}

std::shared_ptr<ReportTable> table(const QList<QVariantList> &rows, int columns)
{
    auto t = std::make_shared<ReportTable>();
    int n = columns;
    if (n < 0) n = rows.isEmpty() ? 0 : int(rows.first().size());
    QStringList names;
    for (int i = 0; i < n; ++i) names << QStringLiteral("c%1").arg(i + 1);
    t->setColumnNames(names);
    for (const QVariantList &r : rows) t->addRow(r);
    return t;
}

ReportPtr saleSlip()
{
    ReportPtr r = report(QStringLiteral("rpt_SaleSlip"));
    const QDate day(2026, 12, 15);
    const QDateTime at(day, QTime(10, 42));
    // SalesID, SalesVNo, SalesDate, CustomerName, ProductID, ProductCode, ProductTitle, Qty, UnitRate,
    // TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived (and columns beyond, unused)
    QList<QVariantList> rows;
    const struct { int id; const char *code; const char *title; double qty; const char *rate; } lines[] = {
        {11, "1001", "PANADOL EXTRA 500MG TABLETS 10X10", 2, "185.50"},
        {12, "1034", "SURF EXCEL 1KG", 1, "640"},
        {13, "2210", "NESTLE MILKPAK 1 LTR", 6, "290"},
        {14, "3105", "DETTOL SOAP ORIGINAL 115G", 3, "150"},
        {15, "4002", "DALDA COOKING OIL 5 LTR TIN", 1, "2890"},
    };
    for (const auto &l : lines)
        rows << QVariantList{501, 1287, at, QStringLiteral("Mr. Imran Qureshi"), l.id, QString::fromLatin1(l.code),
                             QString::fromLatin1(l.title), l.qty, QString::fromLatin1(l.rate), QStringLiteral("6,031.00"), 0,
                             QStringLiteral("6031"), 31, 6500, QStringLiteral("."), 1, 0};
    r->setDataSource(table(rows));
    r->setTitle(QStringLiteral("SALES INVOICE"));
    r->setFormula(1, QStringLiteral("AL-NOOR SUPER STORE"));
    r->setFormula(2, QStringLiteral(" As On Date : 15-Dec-2026"));
    r->setFormula(3, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234, Cashier: Asif"));
    return r;
}

ReportPtr cashPaymentVoucher()
{
    ReportPtr r = report(QStringLiteral("rpt_AccPrint"));
    const QDate day(2026, 12, 15);
    // VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Amount, DetailRemarks, VoucherDetailID
    QList<QVariantList> rows{
        {77, day, QStringLiteral("CP-118"), 510004, QStringLiteral("SHOP RENT"), QStringLiteral("45000"), QStringLiteral("Rent for December 2026"), 1},
        {77, day, QStringLiteral("CP-118"), 510011, QStringLiteral("ELECTRICITY CHARGES"), 18250.5, QStringLiteral("LESCO bill Nov-2026"), 2},
        {77, day, QStringLiteral("CP-118"), 510020, QStringLiteral("STAFF TEA AND REFRESHMENT"), 1200, QStringLiteral(""), 3},
    };
    r->setDataSource(table(rows));
    r->setTitle(QStringLiteral("Cash Payment Voucher"));
    r->setFormula(1, QStringLiteral("AL-NOOR SUPER STORE"));
    r->setFormula(2, QStringLiteral(" As On Date : 15-Dec-2026"));
    r->setFormula(3, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    return r;
}

ReportPtr purchaseInvoiceStyle1()
{
    ReportPtr r = report(QStringLiteral("rpt_PV_Style1_Report"));
    const QDate day(2026, 12, 15);
    QList<QVariantList> rows;
    const struct { const char *code; const char *title; const char *unit; double qty; const char *rate; const char *rem; } lines[] = {
        {"1001", "PANADOL EXTRA 500MG TABLETS 10X10", "BOX", 24, "1650", ""},
        {"1002", "BRUFEN 400MG TABLETS 30S", "PACK", 40, "212.40", "Batch B2291"},
        {"1015", "AUGMENTIN 625MG TABLETS", "PACK", 12, "1185", ""},
        {"1020", "FLAGYL 400MG TABLETS 200S", "BOX", 5, "1530.75", "Short expiry"},
        {"2110", "SURGICAL COTTON ROLL 500G", "ROLL", 30, "310", ""},
        {"2115", "DISPOSABLE SYRINGE 5ML 100S", "BOX", 10, "980", ""},
    };
    Money total;
    for (const auto &l : lines) total += Money::parse(QString::fromLatin1(l.rate)).times(Money::parse(QString::number(l.qty)));
    for (const auto &l : lines)
        rows << QVariantList{QStringLiteral("2026-2027"), QStringLiteral("MAIN PHARMACY"), 210007,
                             QStringLiteral("MEDIPHARM DISTRIBUTORS (PVT) LTD"), QStringLiteral("Kashif Mehmood"), 342, day,
                             QDate(2026, 12, 12), 88120, QStringLiteral("Delivered by van LES-4471"), total.toSqlText(), 1500,
                             (total + Money::fromWhole(1500)).toSqlText(), 50000, QStringLiteral("569.75"), QString::fromLatin1(l.code),
                             QString::fromLatin1(l.title), QString::fromLatin1(l.unit), l.qty, QString::fromLatin1(l.rate),
                             QString::fromLatin1(l.rem), 1, 0};
    r->setDataSource(table(rows));
    r->setTitle(QStringLiteral("Purchase Invoice"));
    r->setFormula(1, QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"));
    r->setFormula(2, QStringLiteral(" As On Date : 15-Dec-2026"));
    r->setFormula(3, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234"));
    return r;
}

ReportPtr trialBalance()
{
    ReportPtr r = report(QStringLiteral("rpt_TrialBalanceReport2"));
    // AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit
    QList<QVariantList> rows{
        {110001, QStringLiteral("CASH IN HAND"), QStringLiteral("125000"), 1843250.75, 2011900},
        {110002, QStringLiteral("MEEZAN BANK CURRENT A/C"), QStringLiteral("850000"), 600000, 1245000.5},
        {120001, QStringLiteral("NET CASH SALE"), 0, 2011900, 2011900},
        {120014, QStringLiteral("SHIFA INTERNATIONAL HOSPITAL"), QStringLiteral("45600"), 120000, 98750},
        {130001, QStringLiteral("STOCK IN TRADE"), QStringLiteral("2450000"), 0, 0},
        {210007, QStringLiteral("MEDIPHARM DISTRIBUTORS (PVT) LTD"), QStringLiteral("-380000"), 512340, 400000},
        {210009, QStringLiteral("GETZ PHARMA DISTRIBUTION"), QStringLiteral("-125500"), 98000, 150000},
        {310001, QStringLiteral("OWNER'S CAPITAL"), QStringLiteral("-2965100"), 0, 0},
        {410001, QStringLiteral("SALES"), 0, QStringLiteral("2593650.25"), 0},
        {510001, QStringLiteral("PURCHASES"), 0, 0, 1612340},
        {510004, QStringLiteral("SHOP RENT"), 0, 0, 45000},
        {510011, QStringLiteral("ELECTRICITY CHARGES"), 0, 0, 18250.5},
        {510020, QStringLiteral("STAFF SALARIES"), 0, 0, 186000},
    };
    r->setDataSource(table(rows));
    r->setTitle(QStringLiteral("Trial Balance"));
    r->setFormula(1, QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"));
    r->setFormula(2, QStringLiteral("Session : 2026-2027, B-Unit : MAIN PHARMACY, As on Date : 15-Dec-2026"));
    r->setFormula(3, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    r->setFormula(4, 2);
    return r;
}

ReportPtr barCodeSheet()
{
    ReportPtr r = report(QStringLiteral("rpt_BarCode"));
    QList<QVariantList> rows;
    const struct { const char *title; const char *code; const char *price; } items[] = {
        {"PANADOL EXTRA 10X10", "100100", "185"}, {"SURF EXCEL 1KG", "103400", "640"},
        {"MILKPAK 1 LTR", "221000", "290"},       {"DETTOL SOAP 115G", "310500", "150"},
        {"DALDA OIL 5 LTR TIN", "400200", "2,890"}, {"LIPTON YELLOW LABEL", "501200", "1,150"},
        {"COLGATE TOOTHPASTE", "620100", "325"},  {"SUNSILK SHAMPOO", "630300", "480"},
    };
    for (int i = 0; i < 3; ++i)
        for (const auto &it : items)
            rows << QVariantList{QStringLiteral("Rs.%1/-").arg(QString::fromLatin1(it.price)), QString::fromLatin1(it.title),
                                 QString::fromLatin1(it.code)};
    r->setDataSource(table(rows));
    return r;
}

} // namespace ReportFixtures
