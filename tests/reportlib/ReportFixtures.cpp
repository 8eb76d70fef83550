/*
 * Builds filled reports for tests out of fixed rows, with no database behind them. A named builder
 * asks report for its form by method name, lists the rows in the order of the form's fields and
 * hands them over through table; fillForm adds the title and texts for the forms that share the
 * same first three slots. sampleValue and sampleRows work the other way, making up rows from a
 * template's own field list. The state they share is the factory's search path, which report sets
 * again on each call.
 */
#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/report/Cls_Business.h"
#include "platform/report/ReportFactory.h"

#include <QDate>
#include <QImage>
#include <QTest>

namespace ReportFixtures {

QString buildLibraryFolder()
{
    // RB_FOLIOSET_DIR has to reach the compiler as a string literal, since QStringLiteral accepts
    // nothing else.
    return QStringLiteral(RB_FOLIOSET_DIR);
}

void useBuildLibrary()
{
    ReportFactory::setSearchPaths({buildLibraryFolder()});
}

ReportPtr report(const QString &methodName)
{
    // The path is set before the factory is fetched, so a lookup does not depend on an earlier
    // call to useBuildLibrary.
    useBuildLibrary();
    Cls_Business *factory = ReportFactory::instance();
    if (!factory) return nullptr;
    // The name must match exactly, case included. An unknown name gives null, just as an absent
    // factory does.
    for (const auto &m : Cls_Business::methods())
        if (methodName == QLatin1String(m.name)) return (factory->*m.method)();
    return nullptr;
}

std::shared_ptr<ReportTable> table(const QList<QVariantList> &rows, int columns)
{
    auto t = std::make_shared<ReportTable>();
    int n = columns;
    // A negative count takes the width of the first row, so no rows would mean no columns. A
    // caller that wants the columns of an empty table passes the count itself, as sampleRows does.
    if (n < 0) n = rows.isEmpty() ? 0 : int(rows.first().size());
    QStringList names;
    // The names run c1, c2, c3 and say nothing of the report's fields, so it is the order of
    // values in a row that ties them to the fields. A value left out of a row shifts the ones
    // after it by a column.
    for (int i = 0; i < n; ++i) names << QStringLiteral("c%1").arg(i + 1);
    t->setColumnNames(names);
    for (const QVariantList &r : rows) t->addRow(r);
    return t;
}

// The rows, the title and the three slots a window fills on every form: company, caption, footer.
static void fillForm(const ReportPtr &r, const QList<QVariantList> &rows, const QString &title, const QString &company,
                     const QString &caption, const QString &footer)
{
    r->setDataSource(table(rows));
    r->setTitle(title);
    // Slots 1 to 3 are filled here; a form with a further slot gets it from its own builder
    // afterwards, as invoiceStyle1A and trialBalance do with slot 4.
    r->setFormula(1, company);
    r->setFormula(2, caption);
    r->setFormula(3, footer);
}

QVariant sampleValue(const ReportField &f, int field, int row, bool sub)
{
    // Field 2 in row 1 gives 301, or 351 in a sub-report. The offset of 50 keeps main and sub
    // values of one field apart for rows below 50; main row 50 would equal sub row 0.
    const int base = (field + 1) * 100 + row + (sub ? 50 : 0);
    switch (f.type) {
    // Field 3 in row 1 reads "F3r1", or "S3r1" in a sub-report, so a text printed in the wrong
    // place tells where it came from.
    case ReportFieldType::Text: return QStringLiteral("%1%2r%3").arg(sub ? QStringLiteral("S") : QStringLiteral("F")).arg(field).arg(row);
    case ReportFieldType::Int2:
    case ReportFieldType::Int4: return base;
    // The remainder keeps the value within 0 to 249, inside a byte. Values can repeat between
    // fields because of it: field 30 in row 0 makes 300 and so 50, the same as field 5.
    case ReportFieldType::Byte: return (field * 10 + row + (sub ? 5 : 0)) % 250;
    case ReportFieldType::Double:
    // The amount is handed over as text, not as a number: base 301 gives "3010.25".
    case ReportFieldType::Currency: return QStringLiteral("%1.25").arg(base * 10);
    // Field 7 in row 2 gives 5 December 2026, or 5 November in a sub-report. The day does not
    // wrap, so row plus field % 5 may reach 30 in December and 29 in November before the date
    // turns invalid.
    case ReportFieldType::DateTime: return QDate(2026, sub ? 11 : 12, 1 + row + field % 5);
    case ReportFieldType::YesNo: return row % 2 == 0;
    case ReportFieldType::Picture: {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::black);
        return img;
    }
    }
    return {};
}

std::shared_ptr<ReportTable> sampleRows(const ReportTemplate &t, int rows, bool sub, const QVariantMap &given)
{
    QVariantMap byName;
    // Keys are lowered here and field names at the lookup, so the caller's case does not matter.
    // Of two keys that differ only in case, the later one in map order wins.
    for (auto it = given.begin(); it != given.end(); ++it) byName.insert(it.key().toLower(), it.value());
    QList<QVariantList> data;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int i = 0; i < t.fields.size(); ++i) {
            const auto hit = byName.constFind(t.fields.at(i).name.toLower());
            // A given list is spread down the rows, one entry to a row, while a given single value
            // repeats on every row. A list shorter than the rows leaves an invalid QVariant in the
            // rest: 5 and 7 over three rows give 5, 7 and no value.
            if (hit == byName.constEnd()) row << sampleValue(t.fields.at(i), i, r, sub);
            else if (hit->typeId() == QMetaType::QVariantList) row << hit->toList().value(r);
            else row << *hit;
        }
        data << row;
    }
    // The width comes from the template, so a request for zero rows still gives a table with one
    // column for each field.
    return table(data, int(t.fields.size()));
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
        {11, "896100100011", "PANADOL EXTRA 500MG TABLETS 10X10", 2, "185.50"},
        {12, "896100103401", "SURF EXCEL 1KG", 1, "640"},
        {13, "896100221005", "NESTLE MILKPAK 1 LTR", 6, "290"},
        {14, "896100310507", "DETTOL SOAP ORIGINAL 115G", 3, "150"},
        {15, "896100400209", "DALDA COOKING OIL 5 LTR TIN", 1, "2890"},
    };
    // The table is flat, so the bill's own values, such as its number, customer and total, repeat
    // on the row of each line. Numbers go over in mixed forms: int, double, plain text, and text
    // with a thousands comma.
    for (const auto &l : lines)
        rows << QVariantList{501, 1287, at, QStringLiteral("Mr. Imran Qureshi"), l.id, QString::fromLatin1(l.code),
                             QString::fromLatin1(l.title), l.qty, QString::fromLatin1(l.rate), QStringLiteral("6,031.00"), 0,
                             QStringLiteral("6031"), 31, 6500, QStringLiteral("."), 1, 0};
    fillForm(r, rows, QStringLiteral("SALES INVOICE"), QStringLiteral("AL-NOOR SUPER STORE"), QStringLiteral(" As On Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234, Cashier: Asif"));
    return r;
}

ReportPtr cashPaymentVoucher()
{
    ReportPtr r = report(QStringLiteral("rpt_AccPrint"));
    // The rows below belong to one voucher and so repeat its id, date and number. Their amounts go
    // over as text, double and int and come to 64,450.50; the last row has an empty remark.
    const QDate day(2026, 12, 15);
    // VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Amount, DetailRemarks, VoucherDetailID
    QList<QVariantList> rows{
        {77, day, QStringLiteral("CP-118"), 510004, QStringLiteral("SHOP RENT"), QStringLiteral("45000"), QStringLiteral("Rent for December 2026"), 1},
        {77, day, QStringLiteral("CP-118"), 510011, QStringLiteral("ELECTRICITY CHARGES"), 18250.5, QStringLiteral("LESCO bill Nov-2026"), 2},
        {77, day, QStringLiteral("CP-118"), 510020, QStringLiteral("STAFF TEA AND REFRESHMENT"), 1200, QStringLiteral(""), 3},
    };
    fillForm(r, rows, QStringLiteral("Cash Payment Voucher"), QStringLiteral("AL-NOOR SUPER STORE"), QStringLiteral(" As On Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    return r;
}

ReportPtr purchaseInvoiceStyle1()
{
    ReportPtr r = report(QStringLiteral("rpt_PV_Style1_Report"));
    const QDate day(2026, 12, 15);
    QList<QVariantList> rows;
    const struct { const char *code; const char *title; const char *unit; double qty; const char *rate; const char *rem; } lines[] = {
        {"896100100011", "PANADOL EXTRA 500MG TABLETS 10X10", "BOX", 24, "1650", ""},
        {"896100100028", "BRUFEN 400MG TABLETS 30S", "PACK", 40, "212.40", "Batch B2291"},
        {"896100101506", "AUGMENTIN 625MG TABLETS", "PACK", 12, "1185", ""},
        {"896100102008", "FLAGYL 400MG TABLETS 200S", "BOX", 5, "1530.75", "Short expiry"},
        {"896100211003", "SURGICAL COTTON ROLL 500G", "ROLL", 30, "310.125", ""},
        {"896100211508", "DISPOSABLE SYRINGE 5ML 100S", "BOX", 10, "980", ""},
    };
    // The bill's total is the sum of its lines as the entry screen stores them, each to the paisa.
    Money total;
    // This needs a pass of its own because each row built below already carries the finished
    // total. 30 at 310.125 adds 9,303.75, and the six lines come to 89,073.50; with the 1,500
    // added, the rows also carry 90,573.50. A changed line moves both sums by itself.
    for (const auto &l : lines) total += Money::parse(QString::fromLatin1(l.rate)).times(Money::parse(QString::number(l.qty))).rounded(2);
    for (const auto &l : lines)
        rows << QVariantList{QStringLiteral("2026-2027"), QStringLiteral("MAIN PHARMACY"), 210007,
                             QStringLiteral("MEDIPHARM DISTRIBUTORS (PVT) LTD"), QStringLiteral("Kashif Mehmood"), 342, day,
                             QDate(2026, 12, 12), 88120, QStringLiteral("Delivered by van LES-4471"), total.toSqlText(), 1500,
                             (total + Money::fromWhole(1500)).toSqlText(), 50000, QStringLiteral("569.75"), QString::fromLatin1(l.code),
                             QString::fromLatin1(l.title), QString::fromLatin1(l.unit), l.qty, QString::fromLatin1(l.rate),
                             QString::fromLatin1(l.rem), 1, 0};
    fillForm(r, rows, QStringLiteral("Purchase Invoice"), QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"), QStringLiteral(" As On Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234"));
    return r;
}

ReportPtr saleSlipB()
{
    ReportPtr r = report(QStringLiteral("rpt_SaleSlipB"));
    // The 14 fields of the slip, GroupTitle, Received, Returned, Warranty; the date as SQLite hands a DATE over.
    QList<QVariantList> rows;
    // The sums in the rows below are written out and hang on these lines: 371.00, 212.40 and
    // 290.10 make 873.50, the expense of 2.00 makes it 875.50, and 1,000 less that leaves the
    // 124.50 returned. A change of quantity or rate has to be carried into them by hand.
    const struct { int id; const char *code; const char *title; const char *qty; const char *rate; const char *group; } lines[] = {
        {11, "896100100011", "PANADOL EXTRA 500MG TABLETS 10X10", "2", "185.50", "MEDICINES"},
        {16, "896100100028", "BRUFEN 400MG TABLETS 30S", "1", "212.40", "MEDICINES"},
        {13, "896100221005", "NESTLE MILKPAK 1 LTR", "1", "290.10", "GROCERY"},
    };
    for (const auto &l : lines)
        rows << QVariantList{502, 1288, QStringLiteral("2026-12-15"), QStringLiteral("Mr. Imran Qureshi"), l.id,
                             QString::fromLatin1(l.code), QString::fromLatin1(l.title), QString::fromLatin1(l.qty),
                             QString::fromLatin1(l.rate), QStringLiteral("873.50"), QStringLiteral("2.00"), QStringLiteral("875.50"),
                             0, QStringLiteral("875.50"), QString::fromLatin1(l.group), QStringLiteral("1000.0000"),
                             QStringLiteral("124.5000"), QStringLiteral("Medicines once sold are returned within 7 days with the slip.")};
    fillForm(r, rows, QStringLiteral("SALES INVOICE"), QStringLiteral("AL-NOOR SUPER STORE"), QStringLiteral(" As On Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234, Cashier: Asif"));
    return r;
}

ReportPtr invoiceStyle1A()
{
    ReportPtr r = report(QStringLiteral("rpt_PV_Style1A_Report"));
    const QDate day(2026, 12, 15);
    // SessionTitle, BusinessUnitTitle, PartyCode int2, PartyTitle, EmployeeName, SalesVNo, SalesDate, BillDate, BillNo,
    // Description, TotalAmount, Expense, GrossAmount, CashReceived, SpecicalDiscount, ProductCode int2, ProductTitle,
    // UnitTitle, Quantity, UnitRate
    const struct { const char *code; const char *title; const char *unit; const char *qty; const char *rate; } lines[] = {
        {"896100100011", "PANADOL EXTRA 500MG TABLETS 10X10", "BOX", "1", "10.125"},
        {"896100100028", "BRUFEN 400MG TABLETS 30S", "PACK", "1", "10.125"},
        {"896100101506", "AUGMENTIN 625MG TABLETS", "PACK", "1", "10.125"},
        {"896100211003", "SURGICAL COTTON ROLL 500G", "ROLL", "12", "1520.75"},
    };
    QList<QVariantList> rows;
    // The total 18279.36 is written out, not computed: three lines of 10.125 counted as 10.12
    // each, and one of 18,249.00. Left unrounded, the lines would add up to 18,279.375, so the
    // figure holds only with rounding line by line. The party code 120014 and the twelve-digit
    // product codes are larger than the 32767 a two-byte integer can hold, though their fields are
    // int2.
    for (const auto &l : lines)
        rows << QVariantList{QStringLiteral("2026-2027"), QStringLiteral("MAIN PHARMACY"), 120014,
                             QStringLiteral("SHIFA INTERNATIONAL HOSPITAL"), QStringLiteral("Kashif Mehmood"), 4417, day, day,
                             QStringLiteral("4417"), QStringLiteral("Monthly supply, ward 3"), QStringLiteral("18279.36"), 0,
                             QStringLiteral("18279.36"), QStringLiteral("5000"), QStringLiteral("28.86"), QString::fromLatin1(l.code),
                             QString::fromLatin1(l.title), QString::fromLatin1(l.unit), QString::fromLatin1(l.qty),
                             QString::fromLatin1(l.rate)};
    fillForm(r, rows, QStringLiteral("Sales Invoice"), QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"), QStringLiteral(" As On Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore. Ph 042-35761234"));
    r->setFormula(4, 0);
    return r;
}

ReportPtr accountLedger()
{
    ReportPtr r = report(QStringLiteral("rpt_AccountLedgerReport"));
    // VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Opening, Debit, Credit, DrOrCr, Description
    QList<QVariantList> rows;
    const QDate first(2026, 12, 1);
    for (int i = 0; i < 14; ++i) {
        // Rows 0, 3, 6, 9 and 12 are credits and the other nine debits, dated 1 to 14 December.
        // Row 1 is a debit of 12,767.50 under SV-1181, row 3 a credit of 25,030.25 under CR-1183.
        // The debits come to 131,391.50 and the credits to 125,301.25.
        const bool debit = i % 3 != 0;
        rows << QVariantList{900 + i, first.addDays(i), QStringLiteral("%1-%2").arg(debit ? QStringLiteral("SV") : QStringLiteral("CR")).arg(1180 + i),
                             120014, QStringLiteral("SHIFA INTERNATIONAL HOSPITAL"), 0,
                             debit ? QStringLiteral("%1.50").arg(12450 + i * 317) : QStringLiteral("0"),
                             debit ? QStringLiteral("0") : QStringLiteral("%1.25").arg(25000 + i * 10),
                             debit ? QStringLiteral("Dr") : QStringLiteral("Cr"),
                             debit ? QStringLiteral("Medicines supplied, bill %1").arg(4400 + i) : QStringLiteral("Cheque received, MCB 00%1").arg(7781 + i)};
    }
    // fillForm does not suit this form, whose slots are laid out differently: the address goes in
    // 2, a figure in 3 and the session line in 4.
    r->setDataSource(table(rows));
    r->setFormula(1, QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"));
    r->setFormula(2, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    r->setFormula(3, QStringLiteral("45600.75"));
    r->setFormula(4, QStringLiteral("Session : 2026-2027, From : 01-Dec-2026 To 15-Dec-2026"));
    r->setFormula(5, 2);
    r->setTitle(QStringLiteral("Account Ledger"));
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
    // The books above balance: the openings add up to nil, and the credit and debit columns come
    // to 7,779,141.00 each. A figure changed in one row needs a matching change in another to keep
    // that. Credit stands before debit in a row, so CASH IN HAND is credited 1,843,250.75 and
    // debited 2,011,900.
    fillForm(r, rows, QStringLiteral("Trial Balance"), QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"), QStringLiteral("Session : 2026-2027, B-Unit : MAIN PHARMACY, As on Date : 15-Dec-2026"),
             QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    r->setFormula(4, 2);
    return r;
}

ReportPtr barCodeSheet()
{
    ReportPtr r = report(QStringLiteral("rpt_BarCode"));
    QList<QVariantList> rows;
    // Prices are texts that go into the label as they stand, so "2,890" keeps its comma and
    // becomes "Rs.2,890/-".
    const struct { const char *title; const char *code; const char *price; } items[] = {
        {"PANADOL EXTRA 10X10", "100100", "185"}, {"SURF EXCEL 1KG", "103400", "640"},
        {"MILKPAK 1 LTR", "221000", "290"},       {"DETTOL SOAP 115G", "310500", "150"},
        {"DALDA OIL 5 LTR TIN", "400200", "2,890"}, {"LIPTON YELLOW LABEL", "501200", "1,150"},
        {"COLGATE TOOTHPASTE", "620100", "325"},  {"SUNSILK SHAMPOO", "630300", "480"},
    };
    // The whole list of eight goes in three times over, which gives 24 labels with the copies of
    // one product eight rows apart.
    for (int i = 0; i < 3; ++i)
        for (const auto &it : items)
            rows << QVariantList{QStringLiteral("Rs.%1/-").arg(QString::fromLatin1(it.price)), QString::fromLatin1(it.title),
                                 QString::fromLatin1(it.code)};
    // This form gets its rows alone; neither a title nor a formula slot is set for it.
    r->setDataSource(table(rows));
    return r;
}

} // namespace ReportFixtures
