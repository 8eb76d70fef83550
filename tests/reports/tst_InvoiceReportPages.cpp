// Every output of the invoice report windows printed on a hospital
// pharmacy's month: three hundred parties with six-digit codes, three
// thousand products with twelve-digit codes, counter sales and panel bills
// every day with paisa in their amounts, purchases and returns. Each is
// written as a PDF (RB_PAGES_DIR) and laid out: no figure is cut short, the
// panel letter leaves the company, header and footer out and keeps the
// settings' margins, and a known document stands on the first page.

#include "InvoiceBooks.h"
#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/InvoiceReports.h"
#include "reports/ReportRunner.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QTest>

using namespace InvoiceBooks;

namespace {

// Purchases pick their party at (n % 30) * 10, an index that reaches 290, so fewer than 291
// parties would read past the end of the list.
constexpr int kParties = 300;
constexpr int kProducts = 3000;

// Writes a count of paisa as the decimal text Money::parse is given: 995 becomes "9.95" and 5
// becomes "0.05". The count must not be negative, since the sign would land in both halves.
QString paisa(qint64 n) { return QStringLiteral("%1.%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0')); }

// Fills the current connection's books with 31 days of 70 documents. Every figure is worked out
// from the running number n, with nothing random or read from the clock, so each run prints the
// same papers and a failure can be repeated.
void pharmacyMonth()
{
    DbConnection &db = *DbConnection::current();
    TransactionGuard guard(db);
    const char *names[] = {"PARACETAMOL", "AMOXICILLIN", "METFORMIN", "OMEPRAZOLE", "CIPROFLOXACIN"};
    const char *forms[] = {"TAB 500MG", "CAP 250MG", "SYRUP 120ML", "INJ 1G"};
    QList<qint64> products;
    // The codes step by 7919 and the last is 896423749081, still twelve digits. Five names by four
    // forms make twenty pairs, and the closing number rises after each twenty, so no title
    // repeats: product 27 is "METFORMIN CAP 250MG 2".
    for (int i = 0; i < kProducts; ++i)
        products << db.insertReturning(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, Discontinue) VALUES (?, ?, 0)"),
                                       {QString::number(896400000000LL + i * 7919LL),
                                        QStringLiteral("%1 %2 %3").arg(QLatin1String(names[i % 5]), QLatin1String(forms[i / 5 % 4])).arg(i / 20 + 1)},
                                       QStringLiteral("ProductID"));
    const QList<int> sectors{sector(QStringLiteral("SADDAR")), sector(QStringLiteral("GULBERG"))};
    const QList<int> areas{area(QStringLiteral("GENERAL")), area(QStringLiteral("CANTT"))};
    QList<int> parties;
    // Codes run from 500001 to 500300. Each tenth party gets PartyTypeID 2, and these are the very
    // ones the purchases and purchase returns below choose.
    for (int i = 0; i < kParties; ++i)
        parties << int(db.insertReturning(
            QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, Discontinue)"
                           " VALUES (?, ?, ?, ?, ?, 0)"),
            {QString::number(500001 + i), QStringLiteral("%1 MEDICAL STORE & CLINIC %2").arg(i % 2 ? QStringLiteral("SHIFA") : QStringLiteral("AL-KARAM")).arg(i),
             areas.at(i % 2), sectors.at(i % 2), i % 10 == 0 ? 2 : 1},
            QStringLiteral("PartyID")));
    const int panel = party(QStringLiteral("OIL FIELDS PANEL"));
    const QList<int> stations{area(QStringLiteral("KARACHI FIELD")), area(QStringLiteral("SUKKUR FIELD"))};
    const QList<int> relations{area(QStringLiteral("SELF")), area(QStringLiteral("WIFE"))};
    const QList<int> designations{area(QStringLiteral("MANAGER")), area(QStringLiteral("CLERK"))};
    const char *patients[] = {"MUHAMMAD ASLAM KHAN", "AYESHA SIDDIQA", "GHULAM MUSTAFA", "NASREEN AKHTAR BEGUM"};
    // Each series is raised before use, so its first document is 101. The slip rows of the data
    // table ask for 101 to 106 and depend on this start.
    int numbers[4] = {100, 100, 100, 100};   // sales, panel, purchases, returns
    // Session, business unit and expense are fixed in the text, which leaves twenty placeholders.
    // The values given below must keep their order.
    const QString header = QStringLiteral(
        "INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, OPD, ArmyNo, CustomerName, Remarks,"
        " TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived, Paid, BillNo, EmpName, CardNo, DesgID, RelatID, StatID, RetID)"
        " VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString line = QStringLiteral(
        "INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, Remarks) VALUES (?, ?, ?, ?, ?, ?)");
    // Nulls that still carry a type, so an empty number and an empty text are each bound as their
    // own kind.
    const QVariant none(QMetaType(QMetaType::Int));
    const QVariant noText(QMetaType(QMetaType::QString));
    for (int d = 0; d < 31; ++d) {
        const QDate day(2026, 12, 1 + d);
        for (int k = 0; k < 70; ++k) {
            // The document's number within the month, 0 to 2169. It drives the party, lines,
            // rates, discount and payment.
            const int n = d * 70 + k;
            // The kinds overlap, and the panel is tested first: k = 10 and k = 45 fit both the
            // panel and the purchase rule and become panel bills. A day thus has 14 panel bills
            // and 8 purchases, and the rest are sales but for one purchase return each third day.
            const bool panelBill = k % 5 == 0;
            const bool purchase = k % 7 == 3;
            const bool purchaseReturn = k == 68 && d % 3 == 0;
            const QString type = panelBill ? QStringLiteral("PANEL") : purchase ? QStringLiteral("PURCHASE")
                                 : purchaseReturn ? QStringLiteral("PRETURN") : QStringLiteral("SALES");
            // Taken by reference, so raising it below moves the series on. The kinds must be
            // tested in the same order as for the type, or a document would draw its number from
            // another kind's series.
            int &number = numbers[panelBill ? 1 : purchase ? 2 : purchaseReturn ? 3 : 0];
            Money total;
            QList<QVariantList> lines;
            // One to four lines. For n = 10 the second line (l = 1) is 12 pieces at 14.66, since
            // 995 + 370 + 101 is 1466 paisa, and its amount is 175.92.
            for (int l = 0; l < 1 + n % 4; ++l) {
                const Money quantity = Money::fromWhole(1 + (n + l) % 30);
                const Money rate = Money::parse(paisa(995 + (n * 37 + l * 101) % 250000));
                total += quantity.times(rate);
                // The lines of one document stand seven products apart, so none repeats a product.
                // The batch remark goes on the third line only, so documents with fewer lines
                // carry none.
                lines.append({products.at((n * 13 + l * 7) % kProducts), quantity.toVariant(), rate.toVariant(),
                              quantity.times(rate).toVariant(), l == 2 ? QVariant(QStringLiteral("BATCH A-77 EXP 2027")) : noText});
            }
            const Money discount = Money::parse(paisa((n * 17) % 5000));
            // Two documents in three are paid in full, the total less the discount, and marked
            // Paid. For each third one the cash comes from n alone and not from the total: n = 3
            // gives 3.93.
            const Money cash = n % 3 ? total - discount : Money::parse(paisa((n * 131) % 100000));
            const int partyID = panelBill ? panel : parties.at(purchase || purchaseReturn ? (n % 30) * 10 : n % kParties);
            // OPD is 0 or 1 on a panel bill, but elsewhere an even k leaves it null. ArmyNo is
            // padded to six digits, "007001" for n = 1, and is all zeros at each 97th document.
            // The gross equals the total because the expense is 0.
            const qint64 id = db.insertReturning(
                header,
                {type, ++number, day, partyID, panelBill || k % 2 ? QVariant(k % 2) : none,
                 QVariant(QStringLiteral("%1").arg(n % 97 == 0 ? 0 : 7000 + n % 500, 6, 10, QLatin1Char('0'))),
                 QString::fromLatin1(patients[n % 4]), purchase ? QVariant(QStringLiteral("BILL %1 / GRN %2").arg(88000 + n).arg(n)) : noText,
                 total.toVariant(), total.toVariant(), discount.toVariant(), cash.toVariant(), n % 3 ? 1 : 0,
                 panelBill ? QVariant(QStringLiteral("KV-%1").arg(n)) : noText,
                 panelBill ? QVariant(QStringLiteral("SYED IMTIAZ HUSSAIN SHAH")) : noText,
                 panelBill ? QVariant(QStringLiteral("C-%1").arg(400000 + n)) : noText,
                 panelBill ? QVariant(designations.at(n % 2)) : none, panelBill ? QVariant(relations.at(n % 2)) : none,
                 panelBill ? QVariant(stations.at(n % 2)) : none, none},
                QStringLiteral("SalesID"));
            // The lines wait for the header because its new SalesID goes in front of each. The
            // list is copied for that, leaving the collected lines as they were.
            for (QVariantList l : lines) {
                l.prepend(id);
                db.exec(line, l);
            }
        }
    }
    guard.commit();
}

QString pagesDir()
{
    // The directory is made with any missing parents, and asking again when it exists does no
    // harm.
    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class tst_InvoiceReportPages : public QObject
{
    Q_OBJECT

private slots:
    // The books must be open before the month is written, because pharmacyMonth() works on the
    // current connection.
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        m_books = InvoiceBooks::fresh();
        RB_VERIFY_NO_THROW(pharmacyMonth());
        // The letter rows compare the report's top margin with this same 2880, so the two figures
        // change together.
        AppConfig::mutableValues().LabReportTopMargin = 2880;
        AppConfig::mutableValues().LabReportBotttomMargin = 1440;
    }
    void cleanupTestCase() { m_books.reset(); }

    void everyOutputOnAPage_data();
    void everyOutputOnAPage();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_InvoiceReportPages::everyOutputOnAPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<QString>("tag");        // a column that must stand on the first page
    QTest::addColumn<QStringList>("numbers"); // first and last document number, for the slips

    const QString sales = QStringLiteral("frm_rpt_SalesSummaryReport");
    // The text serves as both the row's name and the type chosen in the window. Seven letters are
    // compared so that the two panel summaries are told from plain "PANEL", which looks for the
    // party's title instead.
    for (const char *type : {"PURCHASE", "PRETURN", "SALES", "SRETURN", "PENDING", "PANEL", "PANEL Summary A", "PANEL Summary B"})
        QTest::newRow(type) << sales << QString::fromLatin1(type) << QString() << false
                            << QString::fromLatin1(qstrncmp(type, "PANEL S", 7) == 0 ? "PatientName" : "PartyTitle") << QStringList{};
    QTest::newRow("PANEL Summary A, a letter") << sales << "PANEL Summary A" << QString() << true << "PatientName" << QStringList{};
    QTest::newRow("SALES, a letter") << sales << "SALES" << QString() << true << "PartyTitle" << QStringList{};
    const QString purchases = QStringLiteral("frm_rpt_PurchaseSummaryReport");
    QTest::newRow("purchases") << purchases << "PURCHASE" << QString() << false << "PartyTitle" << QStringList{};
    QTest::newRow("purchase returns") << purchases << "PRETURN" << QString() << false << "PartyTitle" << QStringList{};
    const QString detail = QStringLiteral("frm_rpt_InvoiceWiseDetailReport");
    QTest::newRow("detail, every type") << detail << "All" << "Style D" << false << "ProductTitle" << QStringList{};
    // Slips are held to six invoices. In the month's sales series, 101 to 106 all fall on the
    // first day and have 14 lines between them.
    for (const char *style : {"Style A", "Style B", "Style C"})
        QTest::newRow(style) << detail << "SALES" << QString::fromLatin1(style) << false << "ProductTitle" << QStringList{"101", "106"};
}

void tst_InvoiceReportPages::everyOutputOnAPage()
{
    QFETCH(QString, window);
    QFETCH(QString, type);
    QFETCH(QString, style);
    QFETCH(bool, letter);
    QFETCH(QString, tag);
    QFETCH(QStringList, numbers);
    const ReportWindowDeclaration *d = nullptr;
    // The data rows name their window by text. A name that matches none leaves the pointer null,
    // and the check below stops the test before it is used.
    for (const ReportWindowDeclaration *w : InvoiceReports::all())
        if (w->windowName == window) d = w;
    QVERIFY(d);
    ReportCriteria c = criteria({2026, 12, 1}, {2026, 12, 31}, style);
    c.values.insert(QStringLiteral("Cbo_Type"), type);
    // A letter as the window opens it: company, header and footer hidden.
    if (letter) {
        c.values.insert(QStringLiteral("Chk_HideCompany"), true);
        c.values.insert(QStringLiteral("Chk_HideHF"), true);
    }
    if (!numbers.isEmpty()) {
        c.values.insert(QStringLiteral("txt_InvNoFrom"), numbers.at(0));
        c.values.insert(QStringLiteral("txt_InvNoTo"), numbers.at(1));
    }
    ReportPtr r;
    RB_VERIFY_NO_THROW(r = ReportRunner::build(*ReportFactory::instance(), *d, c));
    QVERIFY(r);
    // Returns and pending bills are scarce, so one row is enough for them; every other output must
    // give at least six.
    QVERIFY2(r->rowCount() >= (type.endsWith(QLatin1String("RETURN")) || type == QLatin1String("PENDING") ? 1 : 6),
             qPrintable(QString::number(r->rowCount())));

    // The type and style are copied because remove() changes the string it is called on. The
    // backend's name ends the file name, which keeps the papers of different databases apart.
    QString file = QStringLiteral("%1/%2-%3%4%5-%6.pdf")
                       .arg(pagesDir(), window, QString(type).remove(u' '), style.isEmpty() ? QString() : u'-' + QString(style).remove(u' '),
                            letter ? QStringLiteral("-letter") : QString(), TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));

    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    // Kept as a named copy because the letter checks below hold pointers into its items.
    const LaidOutPage first = layout.page(0);
    if (r->rowCount() > 0) QVERIFY2(!first.column(tag).isEmpty(), qPrintable(first.texts().join(u'|')));
    // The first three pages, or fewer if the report is shorter. Only the row's own tag column, the
    // remarks and the employee's name may be cut; a cut text in any other column fails.
    for (int p = 0; p < qMin(3, layout.pageCount()); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            QVERIFY2(!i.cut || i.column == tag || i.column == QLatin1String("Remarks") || i.column == QLatin1String("EmpName"),
                     qPrintable(QStringLiteral("cut on page %1: %2 (%3)").arg(p + 1).arg(i.text, i.column)));
    const QString texts = first.texts().join(u'|');
    if (letter) {
        // A letter on the shop's own paper: no company, no header picture.
        QVERIFY(!texts.contains(QStringLiteral("AL-NOOR PHARMACY")));
        QVERIFY(texts.contains(QStringLiteral("Regional Coordinator")));
        // The address block prints a line each, flush left, and the dates
        // and the table's headings stand below it.
        const LaidOutItem *coordinator = nullptr, *officer = nullptr, *dated = nullptr;
        // The loop doesn't stop at a match, so the last item that fits is kept. The dates are
        // found by their label alone, as the rest of that text varies.
        for (const LaidOutItem &i : first.items) {
            if (i.text == QLatin1String("Regional Coordinator")) coordinator = &i;
            if (i.text == QLatin1String("Medical Officer / Field Manager / Party Chief")) officer = &i;
            if (i.text.contains(QLatin1String("From :")) || i.text.contains(QLatin1String("Dated :"))) dated = &i;
        }
        QVERIFY2(coordinator && officer && dated, qPrintable(texts));
        // Half a unit of overlap is allowed, so rounding in the layout doesn't fail the order of
        // the lines.
        QVERIFY(coordinator->rect.bottom() <= officer->rect.top() + 0.5);
        QVERIFY(officer->rect.bottom() <= dated->rect.top() + 0.5);
        QCOMPARE(coordinator->rect.left(), officer->rect.left());
        int headings = 0;
        for (const LaidOutItem &i : first.items)
            if (i.column.startsWith(QLatin1String("head:"))) {
                ++headings;
                QVERIFY2(i.rect.top() >= dated->rect.bottom() - 0.5, qPrintable(i.text));
            }
        // Without this count, a page that printed no headings at all would pass the loop above.
        QVERIFY(headings > 0);
        for (const LaidOutItem &i : first.items) QVERIFY(i.kind != LaidOutItem::Picture);
        QCOMPARE(r->topMargin(), std::optional<int>(2880));
    } else if (window != QLatin1String("frm_rpt_InvoiceWiseDetailReport") || style == QLatin1String("Style D")) {
        QVERIFY2(texts.contains(QStringLiteral("AL-NOOR PHARMACY")) || type.startsWith(QLatin1String("PANEL Summary")), qPrintable(texts));
    }
}

QTEST_MAIN(tst_InvoiceReportPages)
#include "tst_InvoiceReportPages.moc"
