// Every template of the library, bound to a few rows made for it, laid out
// into pages: each field's value stands in its own column on the row it came
// from, the formula texts stand where the form prints them, each sub-report
// prints its own rows and the totals add up. Then the rules of the layout
// itself: pages, headings, group totals, slips, margins and the lazy layout.

#include "ReportFixtures.h"

#include "core/Money.h"
#include "core/SystemDates.h"
#include "platform/report/Cls_Business.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"

#include <QDate>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <atomic>
#include <thread>

namespace {

// A field as it stands, or a date field as a date: date(SalesDate).
bool isPlainField(const ReportTemplate &t, const QString &expression, QString *name)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:date\\()?\\[?([A-Za-z_][A-Za-z0-9_.]*)\\]?\\)?\\s*$"));
    const auto m = re.match(expression);
    if (!m.hasMatch() || t.fieldIndex(m.captured(1)) < 0) return false;
    *name = m.captured(1);
    return true;
}

// The template's text item that a laid-out item came from, when it shows one field as it stands.
const ReportItem *plainItem(const ReportTemplate &t, const QString &tag)
{
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items) {
            QString name;
            if (i.kind == ReportItem::Text && i.tag == tag && isPlainField(t, i.expression, &name)
                && name.compare(tag, Qt::CaseInsensitive) == 0)
                return &i;
        }
    return nullptr;
}

const ReportItem *itemWithTag(const ReportTemplate &t, const QString &tag)
{
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items)
            if (i.kind == ReportItem::Text && i.tag == tag) return &i;
    return nullptr;
}

bool usesSlot(const ReportTemplate &t, int slot)
{
    const QRegularExpression re(QStringLiteral("@%1(?!\\d)").arg(slot));
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items)
            if (re.match(i.expression).hasMatch()) return true;
    return false;
}

QList<LaidOutPage> allPages(ReportLayout &layout)
{
    QList<LaidOutPage> pages;
    for (int i = 0; layout.hasPage(i); ++i) pages << layout.page(i);
    return pages;
}

} // namespace

class tst_ReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTemplatePrintsItsRows_data();
    void everyTemplatePrintsItsRows();
    void pageHeaderRepeatsAndPagesAreNumbered();
    void groupTotalsAndGrandTotalAddUp();
    void productLinesPrintWhatTheyStored();
    void groupHeadingGoesOverWithItsRows();
    void laysOutOnlyThePagesAskedFor();
    void slipIsAsLongAsItsLines();
    void windowMarginsReplaceTheTemplates();
    void subReportsPrintTheirOwnRows();
    void amountsAreNeverCutShort();
    void aTotalBeyondTheBooksPrintsBlank();
    void emptyReportStillPrintsItsHeads();
    void firstPageAheadOnlyWhereTheRestCannotChangeIt();
    void pagesCountedFirstAreThePagesLaidOutInTurn();
    void pagesCountedAsTheRowsComeAreTheWholeReports();
    void vouchersTotalAcrossPagesAsEachRoadReadsThem_data();
    void vouchersTotalAcrossPagesAsEachRoadReadsThem();
};

void tst_ReportLayout::initTestCase()
{
    ReportFixtures::useBuildLibrary();
}

void tst_ReportLayout::everyTemplatePrintsItsRows_data()
{
    QTest::addColumn<QString>("method");
    for (const auto &m : Cls_Business::methods()) QTest::newRow(m.name) << QString::fromLatin1(m.name);
}

void tst_ReportLayout::everyTemplatePrintsItsRows()
{
    QFETCH(QString, method);
    ReportPtr report = ReportFixtures::report(method);
    QVERIFY(report);
    const ReportTemplate &t = report->reportTemplate();
    const int rows = 5;
    report->setDataSource(ReportFixtures::sampleRows(t, rows, false));
    report->setTitle(QStringLiteral("TITLE-OF-REPORT"));
    for (int s = 1; s <= report->formulaCount(); ++s) {
        const QString slot = t.formulaNames.at(s - 1);
        if (slot == QLatin1String("CompanyName") || slot == QLatin1String("Caption") || slot == QLatin1String("Footer"))
            report->setFormula(s, QStringLiteral("SLOT%1-TEXT").arg(s));
        // A form that prints its heads only when asked to is asked to.
        if (slot == QLatin1String("HeaderFooter")) report->setFormula(s, 1);
    }
    for (int s = 0; s < report->subreportCount(); ++s)
        report->openSubreport(report->subreportNames().at(s))->setDataSource(ReportFixtures::sampleRows(report->subreport(s)->reportTemplate(), 3, true));

    ReportLayout layout(report);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QList<LaidOutPage> pages = allPages(layout);
    QVERIFY(!pages.isEmpty());
    QVERIFY(layout.isComplete());

    // The formula texts, wherever the form prints them, are on the first page.
    const QString firstPageText = pages.first().texts().join(QLatin1Char('\n'));
    for (int s = 1; s <= report->formulaCount(); ++s) {
        const QString expected = QStringLiteral("SLOT%1-TEXT").arg(s);
        if (report->formula(s).toString() == expected && usesSlot(t, s))
            QVERIFY2(firstPageText.contains(expected), qPrintable(expected));
    }

    // Every field shown as it stands shows its own column of its own row.
    int checked = 0;
    QSet<int> mainRows;
    QHash<QString, Money> sums;
    for (const LaidOutPage &page : pages) {
        for (const LaidOutItem &item : page.items) {
            if (item.kind != LaidOutItem::Text || item.row < 0) continue;
            const ReportObject *owner = item.section == 0 ? report.get() : report->subreport(item.section - 1);
            const ReportTemplate &ot = owner->reportTemplate();
            if (item.section == 0 && item.band == ReportBand::Detail) mainRows.insert(item.row);
            const ReportItem *source = plainItem(ot, item.column);
            if (!source) continue;
            const int field = ot.fieldIndex(item.column);
            const QVariant input = ReportFixtures::sampleValue(ot.fields.at(field), field, item.row, item.section > 0);
            const QString expected = ReportFormat::format(ot.fields.at(field).coerce(input), source->format, 2, source->zeroBlank);
            QCOMPARE(item.text, expected);
            ++checked;
        }
    }
    QVERIFY2(checked > 0, "no field of the rows was printed");
    if (!t.detail.isEmpty() && t.detail.visible.isEmpty()) QCOMPARE(mainRows.size(), rows);

    // A column's grand total is the sum of its rows.
    for (const LaidOutItem &item : pages.last().items) {
        if (item.section != 0 || !item.column.startsWith(QLatin1String("total:"))) continue;
        const ReportItem *source = itemWithTag(t, item.column);
        QString name;
        const QString inner = source ? source->expression.mid(4, source->expression.size() - 5) : QString();
        if (!source || !source->expression.startsWith(QLatin1String("sum(")) || !isPlainField(t, inner, &name)) continue;
        const int field = t.fieldIndex(name);
        Money total;
        for (int r = 0; r < rows; ++r) total += Money::fromVariant(t.fields.at(field).coerce(ReportFixtures::sampleValue(t.fields.at(field), field, r, false)));
        QCOMPARE(item.text, ReportFormat::format(QVariant::fromValue(total), source->format, 2, false));
    }
}

namespace {
// A ledger of the given number of lines for one account.
ReportPtr ledger(int lines, int accounts = 1)
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_AccountLedgerReport"));
    QList<QVariantList> rows;
    for (int a = 0; a < accounts; ++a)
        for (int i = 0; i < lines; ++i)
            rows << QVariantList{i + 1, QDate(2026, 12, 1).addDays(i % 28), QStringLiteral("CR-%1").arg(i + 1), 110001 + a,
                                 QStringLiteral("ACCOUNT %1").arg(a + 1), 0, QStringLiteral("100"), 0, QStringLiteral("Dr"),
                                 QStringLiteral("Line %1").arg(i + 1)};
    r->setDataSource(ReportFixtures::table(rows));
    r->setFormula(1, QStringLiteral("AL-NOOR STORE"));
    r->setFormula(2, QStringLiteral("Shop 4, Gulberg"));
    r->setFormula(3, 1000);
    return r;
}
} // namespace

void tst_ReportLayout::pageHeaderRepeatsAndPagesAreNumbered()
{
    ReportLayout layout(ledger(120));
    const int pages = layout.pageCount();
    QVERIFY(pages >= 3);
    for (int i = 0; i < pages; ++i) {
        const LaidOutPage p = layout.page(i);
        QCOMPARE(p.number, i + 1);
        QVERIFY(p.texts().contains(QStringLiteral("AL-NOOR STORE")));
        QCOMPARE(p.column(QStringLiteral("head:Debit")).size(), 1);
        QCOMPARE(p.column(QStringLiteral("page")), QStringList{QStringLiteral("Page %1").arg(i + 1)});
        // Nothing runs into the page footer.
        qreal lowest = 0, footerTop = 1e9;
        for (const LaidOutItem &it : p.items) {
            if (it.band == ReportBand::PageFooter) footerTop = qMin(footerTop, it.rect.top());
            else lowest = qMax(lowest, it.rect.bottom());
        }
        QVERIFY(lowest <= footerTop + 0.01);
    }
    // The lines follow each other across the pages, none lost, none twice.
    QStringList descriptions;
    for (int i = 0; i < pages; ++i) descriptions << layout.page(i).column(QStringLiteral("Description"));
    QCOMPARE(descriptions.size(), 120);
    QCOMPARE(descriptions.first(), QStringLiteral("Line 1"));
    QCOMPARE(descriptions.last(), QStringLiteral("Line 120"));
    QCOMPARE(layout.page(pages).number, 0);
}

// The products' purchases and sales list each line at the amount it stored:
// 30 packs of 12 sold for 7,500.00 are 360 pieces at a rate rounded to
// 20.8333, which would come to 7,499.99; the rate prints as stored, to its
// four places.
void tst_ReportLayout::productLinesPrintWhatTheyStored()
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_ProductlLedgerReport2"));
    // SalesID, SalesVNo, SalesDate, Source, ProductID, ProductCode, ProductTitle, Quantity, UnitRate, Amount
    const QDate d(2026, 12, 15);
    QList<QVariantList> rows;
    rows << QVariantList{1, 101, d, QStringLiteral("SALES"), 5, 1001, QStringLiteral("BISCUIT CARTON"), 360, QStringLiteral("20.8333"), 7500}
         << QVariantList{2, 102, d, QStringLiteral("SALES"), 5, 1001, QStringLiteral("BISCUIT CARTON"), 41, QStringLiteral("20.8333"),
                         QStringLiteral("854.17")};
    r->setDataSource(ReportFixtures::table(rows));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("Amount")), (QStringList{QStringLiteral("7,500.00"), QStringLiteral("854.17")}));
    QCOMPARE(p.column(QStringLiteral("UnitRate")), (QStringList{QStringLiteral("20.8333"), QStringLiteral("20.8333")}));
    QVERIFY2(p.texts().contains(QStringLiteral("8,354.17")), qPrintable(p.texts().join(u'|')));
}

void tst_ReportLayout::groupTotalsAndGrandTotalAddUp()
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_InvoiceWiseDetailReport"));
    // SalesID, SalesVNo, SalesDate, PartyID, PartyCode, PartyTitle, Remarks, ProductID, ProductCode, ProductTitle,
    // Quantity, UnitRate, DetailRemarks, TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived, Amount
    QList<QVariantList> rows;
    const QDate d(2026, 12, 15);
    rows << QVariantList{1, 101, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 5, 1001, QStringLiteral("PANADOL"), 2, QStringLiteral("10.125"), QString(), 0, 0, 0, 0, 0, QStringLiteral("20.25")}
         << QVariantList{1, 101, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 6, 1002, QStringLiteral("BRUFEN"), 3, 20, QString(), 0, 0, 0, 0, 0, 60}
         << QVariantList{2, 102, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 5, 1001, QStringLiteral("PANADOL"), 1, 1000, QString(), 0, 0, 0, 0, 0, 1000};
    r->setDataSource(ReportFixtures::table(rows));
    ReportLayout layout(r);
    QCOMPARE(layout.pageCount(), 1);
    const LaidOutPage p = layout.page(0);
    // 2 x 10.125 is 20.25 exactly; the bill's total is 80.25, the next bill's 1,000.00.
    QCOMPARE(p.column(QStringLiteral("Amount")), (QStringList{QStringLiteral("20.25"), QStringLiteral("60.00"), QStringLiteral("1,000.00")}));
    QCOMPARE(p.column(QStringLiteral("group1sum:Amount")), (QStringList{QStringLiteral("80.25"), QStringLiteral("1,000.00")}));
    QCOMPARE(p.column(QStringLiteral("total:Amount")), QStringList{QStringLiteral("1,080.25")});
    QCOMPARE(p.column(QStringLiteral("S#")).size(), 0); // this form numbers no lines
}

void tst_ReportLayout::groupHeadingGoesOverWithItsRows()
{
    // Two accounts; the second's heading would fit at the foot of page 1 only without its first line.
    for (int lines = 40; lines <= 60; ++lines) {
        ReportLayout layout(ledger(lines, 2));
        const int pages = layout.pageCount();
        for (int i = 0; i < pages; ++i) {
            const LaidOutPage p = layout.page(i);
            // The last body band on a page is never a heading without its first line.
            const LaidOutItem *last = nullptr;
            for (const LaidOutItem &it : p.items)
                if (it.band != ReportBand::PageFooter && it.band != ReportBand::PageHeader && (!last || it.rect.top() >= last->rect.top()))
                    last = &it;
            QVERIFY(last);
            QVERIFY2(last->band != ReportBand::GroupHeader, qPrintable(QStringLiteral("%1 lines, page %2").arg(lines).arg(i + 1)));
        }
    }
}

void tst_ReportLayout::laysOutOnlyThePagesAskedFor()
{
    ReportLayout layout(ledger(5000));
    QVERIFY(!layout.page(0).isNull());
    QVERIFY(layout.pagesKnown() <= 2);
    QVERIFY(!layout.isComplete());
    const LaidOutPage third = layout.page(2);
    QCOMPARE(third.number, 3);
    QVERIFY(layout.pagesKnown() <= 4);
    // Going back lays out from the page's own start and gives the same page.
    const LaidOutPage again = layout.page(0);
    QCOMPARE(again.texts(), layout.page(0).texts());
    const int total = layout.pageCount();
    QVERIFY(total > 50);
    QVERIFY(layout.isComplete());
    QCOMPARE(layout.page(total - 1).column(QStringLiteral("Description")).last(), QStringLiteral("Line 5000"));
}

void tst_ReportLayout::slipIsAsLongAsItsLines()
{
    ReportPtr slip = ReportFixtures::saleSlip();
    ReportLayout layout(slip);
    QCOMPARE(layout.pageCount(), 1);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(qRound(p.size.width() * 25.4 / 72), 80);
    // Everything stands within the 80 mm paper, the picture on top.
    for (const LaidOutItem &it : p.items) {
        QVERIFY(it.rect.left() >= 0);
        QVERIFY(it.rect.right() <= p.size.width());
        QVERIFY(it.rect.bottom() <= p.size.height());
    }
    const LaidOutItem *picture = nullptr;
    for (const LaidOutItem &it : p.items)
        if (it.kind == LaidOutItem::Picture) picture = &it;
    QVERIFY(picture);
    QVERIFY(!picture->image.isNull());
    QCOMPARE(p.column(QStringLiteral("ProductTitle")).size(), 5);
    QCOMPARE(p.column(QStringLiteral("sum:Net Amount")), QStringList{QStringLiteral("6,000.00")});
    QCOMPARE(p.column(QStringLiteral("sum:Change")), QStringList{QStringLiteral("500.00")});
    QVERIFY(p.column(QStringLiteral("sum:Balance Due")).isEmpty());

    // Twice the lines, a longer slip; still one page.
    QList<QVariantList> rows;
    for (int i = 0; i < 60; ++i)
        rows << QVariantList{1, 1, QDate(2026, 12, 15), QString(), i, QString::number(i), QStringLiteral("ITEM %1").arg(i), 1, 10, 600, 0, 600, 0, 600};
    slip->setDataSource(ReportFixtures::table(rows));
    ReportLayout longer(slip);
    QCOMPARE(longer.pageCount(), 1);
    QVERIFY(longer.page(0).size.height() > p.size.height() * 2);
}

void tst_ReportLayout::windowMarginsReplaceTheTemplates()
{
    ReportPtr a = ledger(10);
    ReportLayout plain(a);
    const qreal plainTop = plain.page(0).items.first().rect.top();
    ReportPtr b = ledger(10);
    b->setTopMargin(2880); // two inches
    b->setBottomMargin(1440);
    ReportLayout margined(b);
    QCOMPARE(margined.page(0).items.first().rect.top() - plainTop, 144.0 - a->pageSetup().margins.top());
    QCOMPARE(b->pageSetup().margins.bottom(), 72.0);
}

void tst_ReportLayout::subReportsPrintTheirOwnRows()
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_CashBookReport"));
    const QDate d(2026, 12, 15);
    auto line = [&](int id, const QString &title, const QVariant &debit, const QVariant &credit) {
        return QVariantList{id, d, QStringLiteral("CR-%1").arg(id), 400000 + id, title, credit, debit, QStringLiteral("Dr"), QString()};
    };
    r->setDataSource(ReportFixtures::table({line(1, QStringLiteral("CASH SALE"), 500, 0), line(2, QStringLiteral("RENT"), 0, 200)}));
    r->setFormula(4, 1000);
    // The sub-reports have the main report's fields with Debit before Credit.
    auto subLine = [&](int id, const QString &title, const QVariant &debit, const QVariant &credit) {
        return QVariantList{id, d, QStringLiteral("JV-%1").arg(id), 500000 + id, title, debit, credit, QStringLiteral("Cr"), QString()};
    };
    r->openSubreport(QStringLiteral("Sub_Income.rpt"))->setDataSource(ReportFixtures::table({subLine(7, QStringLiteral("COMMISSION"), 0, 75)}));
    r->openSubreport(QStringLiteral("sub_expense.RPT"))->setDataSource(ReportFixtures::table({subLine(8, QStringLiteral("TEA"), 30, 0), subLine(9, QStringLiteral("FUEL"), 45, 0)}));
    r->openSubreport(QStringLiteral("Sub_Income.rpt"))->setFormula(1, 0);
    ReportLayout layout(r);
    QCOMPARE(layout.pageCount(), 1);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("AccountTitle"), 0), (QStringList{QStringLiteral("CASH SALE"), QStringLiteral("RENT")}));
    QCOMPARE(p.column(QStringLiteral("AccountTitle"), 1), QStringList{QStringLiteral("COMMISSION")});
    QCOMPARE(p.column(QStringLiteral("AccountTitle"), 2), (QStringList{QStringLiteral("TEA"), QStringLiteral("FUEL")}));
    QCOMPARE(p.column(QStringLiteral("total:Credit"), 1), QStringList{QStringLiteral("75")}); // no decimals in this one
    QCOMPARE(p.column(QStringLiteral("total:Debit"), 2), QStringList{QStringLiteral("75.00")});
    // Opening 1,000 + 500 - 200 on the main rows only.
    QCOMPARE(p.column(QStringLiteral("closing")), QStringList{QStringLiteral("1,300.00 Dr")});
}

void tst_ReportLayout::amountsAreNeverCutShort()
{
    ReportPtr r = ReportFixtures::trialBalance();
    // Eleven whole digits: the longest amounts the books keep.
    r->setDataSource(ReportFixtures::table({{110001, QStringLiteral("CASH"), QStringLiteral("-88888888888.75"), QStringLiteral("11111111111.24"), 0}}));
    ReportLayout layout(r);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("OpeningBalance")), QStringList{QStringLiteral("88,888,888,888.75 Cr")});
    QCOMPARE(p.column(QStringLiteral("total:ClosingCredit")), QStringList{QStringLiteral("99,999,999,999.99")});
    const LaidOutItem *opening = p.find(QStringLiteral("OpeningBalance"));
    QVERIFY(opening);
    QVERIFY(layout.fonts().at(opening->font).size < 8); // set smaller to fit
}

void tst_ReportLayout::aTotalBeyondTheBooksPrintsBlank()
{
    // Two lines of sixty thousand crore make a bill's total the books can't keep:
    // that total and the grand total print blank, the next bill's total as it is,
    // and the pages are counted and laid out all the same.
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_InvoiceWiseDetailReport"));
    const QDate d(2026, 12, 15);
    const QString big = QStringLiteral("60000000000.00");
    QList<QVariantList> rows;
    rows << QVariantList{1, 101, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 5, 1001, QStringLiteral("PANADOL"), 1, big, QString(), 0, 0, 0, 0, 0, big}
         << QVariantList{1, 101, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 6, 1002, QStringLiteral("BRUFEN"), 1, big, QString(), 0, 0, 0, 0, 0, big}
         << QVariantList{2, 102, d, 1, 2001, QStringLiteral("SHIFA"), QString(), 5, 1001, QStringLiteral("PANADOL"), 1, 5, QString(), 0, 0, 0, 0, 0, 5};
    r->setDataSource(ReportFixtures::table(rows));
    ReportLayout layout(r);
    QCOMPARE(layout.pageCount(), 1);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("Amount")),
             (QStringList{QStringLiteral("60,000,000,000.00"), QStringLiteral("60,000,000,000.00"), QStringLiteral("5.00")}));
    // A blank figure leaves no item on the page.
    QCOMPARE(p.column(QStringLiteral("group1sum:Amount")), QStringList{QStringLiteral("5.00")});
    QCOMPARE(p.column(QStringLiteral("total:Amount")), QStringList());
}

void tst_ReportLayout::emptyReportStillPrintsItsHeads()
{
    ReportPtr r = ReportFixtures::trialBalance();
    r->setDataSource(ReportFixtures::table({}, 5));
    ReportLayout layout(r);
    QCOMPARE(layout.pageCount(), 1);
    const LaidOutPage p = layout.page(0);
    QVERIFY(p.texts().contains(QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE")));
    QCOMPARE(p.column(QStringLiteral("total:VouchersDebit")), QStringList{QStringLiteral("0.00")});
}

QTEST_MAIN(tst_ReportLayout)
// The cash book's form, one payment a voucher.
static ReportPtr cashBook(int vouchers)
{
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_TransactionBookReport"));
    QList<QVariantList> rows;
    for (int i = 0; i < vouchers; ++i)
        rows << QVariantList{i + 1, QDate(2026, 12, 1).addDays(i % 28), QStringLiteral("CP-%1").arg(i + 1), 510001,
                             QStringLiteral("RENT"), QStringLiteral("100.50"), 0, QStringLiteral("Dr"), QStringLiteral("Line %1").arg(i + 1)};
    r->setDataSource(ReportFixtures::table(rows));
    return r;
}

void tst_ReportLayout::firstPageAheadOnlyWhereTheRestCannotChangeIt()
{
    ReportView view;
    // Its groups put the rows in order: a row still to come may stand first.
    ReportPtr sheet = ReportFixtures::report(QStringLiteral("rpt_SubSidiarySheetReport"));
    sheet->setDataSource(ReportFixtures::sampleRows(sheet->reportTemplate(), 600, false));
    QVERIFY(!view.showFirstPageAhead(sheet));
    // A ledger's lines come in its group's order, as the statement reads them.
    QVERIFY(view.showFirstPageAhead(ledger(600)));
    QCOMPARE(view.reportLayout()->page(0).texts(), ReportLayout(ledger(3000)).page(0).texts());
    view.setReportSource({});
    // The page ends too near the last row read to know what follows it.
    QVERIFY(!view.showFirstPageAhead(cashBook(40)));
    QVERIFY(!view.reportSource());

    QVERIFY(view.showFirstPageAhead(cashBook(500)));
    QVERIFY(view.showsFirstPageAhead());
    ReportLayout whole(cashBook(3000));
    QCOMPARE(view.reportLayout()->page(0).texts(), whole.page(0).texts());
    // The rest of the report, its printing and exporting wait for it.
    QVERIFY(!view.toolBar()->isEnabled());
    view.nextPage();
    view.lastPage();
    QCOMPARE(view.currentPage(), 0);
    view.setReportSource(cashBook(3000));
    view.viewReport();
    QVERIFY(!view.showsFirstPageAhead());
    QVERIFY(view.toolBar()->isEnabled());
    view.nextPage();
    QCOMPARE(view.currentPage(), 1);
}

namespace {

// Rows of every shape a form meets: values that run on for a few rows (so
// groups open and close), texts short, long and of several lines, amounts
// with paisa on either side of zero, empty cells, days in turn.
std::shared_ptr<ReportTable> generatedRows(const ReportTemplate &t, int rows, QRandomGenerator &rnd)
{
    QList<QVariantList> data;
    QVariantList previous(t.fields.size());
    QDate day(2026, 7, 1);
    for (int r = 0; r < rows; ++r) {
        if (rnd.bounded(4) == 0) day = day.addDays(1);
        QVariantList row;
        for (int i = 0; i < t.fields.size(); ++i) {
            if (r > 0 && rnd.bounded(3) != 0) {
                row << previous.at(i);
                continue;
            }
            QVariant v;
            switch (rnd.bounded(12) == 0 ? -1 : int(t.fields.at(i).type)) {
            case -1: break; // an empty cell
            case int(ReportFieldType::Text): {
                const int words = rnd.bounded(1, rnd.bounded(8) == 0 ? 40 : 5);
                QStringList w;
                for (int k = 0; k < words; ++k) w << QStringLiteral("W%1").arg(rnd.bounded(100000));
                v = w.join(rnd.bounded(10) == 0 ? QStringLiteral("\n") : QStringLiteral(" "));
                break;
            }
            case int(ReportFieldType::Int2):
            case int(ReportFieldType::Int4):
            case int(ReportFieldType::Byte): v = rnd.bounded(2) ? QVariant(110001 + rnd.bounded(400)) : QVariant(rnd.bounded(250)); break;
            case int(ReportFieldType::Double):
            case int(ReportFieldType::Currency):
                v = Money::fromUnits((qint64(rnd.bounded(2000001)) - 1000000) * (rnd.bounded(2) ? 100 : 1)).toSqlText();
                break;
            case int(ReportFieldType::DateTime): v = day; break;
            case int(ReportFieldType::YesNo): v = rnd.bounded(2) == 0; break;
            default: break;
            }
            row << v;
        }
        previous = row;
        data << row;
    }
    return ReportFixtures::table(data, int(t.fields.size()));
}

QString itemText(const LaidOutItem &i, const QList<ReportFont> &fonts)
{
    const ReportFont &f = fonts.at(i.font);
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7,%8,%9,%10|%11,%12|%13 %14 %15%16%17")
        .arg(i.kind).arg(i.band).arg(i.section).arg(i.row).arg(i.column, i.text)
        .arg(i.rect.x()).arg(i.rect.y()).arg(i.rect.width()).arg(i.rect.height()).arg(i.origin.x()).arg(i.origin.y())
        .arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(i.cut);
}

QStringList pageText(const LaidOutPage &p, const QList<ReportFont> &fonts)
{
    QStringList out{QStringLiteral("page %1 %2x%3").arg(p.number).arg(p.size.width()).arg(p.size.height())};
    for (const LaidOutItem &i : p.items) out << itemText(i, fonts);
    return out;
}

} // namespace

// Counting the pages (the viewer's "of N", a jump to the last page) only
// finds where each page ends, and a page is laid out later from its start:
// every form, on many generated reports, comes out item for item as when
// each page was laid out in turn.
void tst_ReportLayout::pagesCountedFirstAreThePagesLaidOutInTurn()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rnd(seed);
    int reports = 0, pagesCompared = 0;
    for (const auto &m : Cls_Business::methods()) {
        for (int round = 0; round < 3; ++round) {
            ReportPtr report = ReportFixtures::report(QString::fromLatin1(m.name));
            QVERIFY(report);
            const ReportTemplate &t = report->reportTemplate();
            report->setDataSource(generatedRows(t, rnd.bounded(round == 0 ? 4 : 160), rnd));
            for (int s = 1; s <= report->formulaCount(); ++s)
                report->setFormula(s, rnd.bounded(3) == 0 ? QVariant(rnd.bounded(5)) : QVariant(QStringLiteral("SLOT %1 %2").arg(s).arg(rnd.bounded(1000))));
            for (int s = 0; s < report->subreportCount(); ++s)
                report->openSubreport(report->subreportNames().at(s))
                    ->setDataSource(generatedRows(report->subreport(s)->reportTemplate(), rnd.bounded(60), rnd));
            ReportLayout inTurn(report);
            if (!inTurn.isValid()) continue;
            QList<QStringList> expected;
            for (int i = 0;; ++i) {
                const LaidOutPage p = inTurn.page(i);
                if (p.isNull()) break;
                expected << pageText(p, inTurn.fonts());
            }
            ReportLayout counted(report);
            const QString what = QStringLiteral("%1, round %2, seed %3").arg(QString::fromLatin1(m.name)).arg(round).arg(seed);
            QVERIFY2(counted.pageCount() == expected.size(), qPrintable(what));
            for (int i = 0; i < expected.size(); ++i) {
                const QStringList got = pageText(counted.page(i), counted.fonts());
                if (got != expected.at(i)) {
                    for (int k = 0; k < qMax(got.size(), expected.at(i).size()); ++k)
                        if (got.value(k) != expected.at(i).value(k))
                            QFAIL(qPrintable(QStringLiteral("%1, page %2: %3 where %4").arg(what).arg(i + 1).arg(got.value(k), expected.at(i).value(k))));
                }
                ++pagesCompared;
            }
            ++reports;
        }
    }
    qInfo("%d reports, %d pages", reports, pagesCompared);
    QVERIFY(pagesCompared > reports);
}

// A long report's pages are counted while the reader still adds its rows,
// on its own thread, to the table the report prints: the first page laid
// out while rows came, and every page once the last row is in, come out item
// for item as the whole report's laid out afresh, on every form whose rows
// print in the order they are read, whatever rows were in at each count
// (the sub-reports' rows come last, as the window hands them over).
void tst_ReportLayout::pagesCountedAsTheRowsComeAreTheWholeReports()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rnd(seed);
    int reports = 0, pagesCompared = 0, firstPagesAhead = 0;
    for (const auto &m : Cls_Business::methods()) {
        for (int round = 0; round < 2; ++round) {
            ReportPtr report = ReportFixtures::report(QString::fromLatin1(m.name));
            QVERIFY(report);
            const ReportTemplate &t = report->reportTemplate();
            bool sorts = false;
            for (const ReportGroup &g : t.groups) sorts = sorts || g.sort;
            if (sorts) continue;
            const std::shared_ptr<ReportTable> all = generatedRows(t, round == 0 ? rnd.bounded(6) : rnd.bounded(200, 900), rnd);
            for (int s = 1; s <= report->formulaCount(); ++s)
                report->setFormula(s, rnd.bounded(3) == 0 ? QVariant(rnd.bounded(5)) : QVariant(QStringLiteral("SLOT %1 %2").arg(s).arg(rnd.bounded(1000))));
            QList<std::shared_ptr<ReportTable>> subRows;
            for (int s = 0; s < report->subreportCount(); ++s) {
                report->openSubreport(report->subreportNames().at(s))->setFormula(1, rnd.bounded(5));
                subRows << generatedRows(report->subreport(s)->reportTemplate(), rnd.bounded(60), rnd);
            }
            auto growing = std::make_shared<ReportTable>();
            report->setDataSource(growing);
            const QString what = QStringLiteral("%1, round %2, seed %3").arg(QString::fromLatin1(m.name)).arg(round).arg(seed);

            ReportLayout counted(report);
            if (!counted.isValid()) continue;
            counted.setRowsComing(true);
            // The reader: rows one after the other, now and then a pause.
            std::atomic<bool> done{false};
            const quint32 readerSeed = rnd.generate();
            std::thread reader([&, readerSeed] {
                QRandomGenerator pace(readerSeed);
                for (int r = 0; r < all->rowCount(); ++r) {
                    QVariantList row;
                    for (int c = 0; c < all->columnCount(); ++c) row << all->value(r, c);
                    growing->addRow(row);
                    if (pace.bounded(50) == 0) std::this_thread::sleep_for(std::chrono::microseconds(pace.bounded(300)));
                }
                done.store(true);
            });
            QStringList firstAhead;
            while (!done.load()) {
                counted.countOn(QDeadlineTimer(1));
                if (firstAhead.isEmpty() && counted.hasPage(1)) firstAhead = pageText(counted.page(0), counted.fonts());
            }
            reader.join();
            for (int s = 0; s < subRows.size(); ++s) report->openSubreport(report->subreportNames().at(s))->setDataSource(subRows.at(s));
            counted.setRowsComing(false);

            ReportPtr whole = ReportFixtures::report(QString::fromLatin1(m.name));
            whole->setDataSource(all);
            for (int s = 1; s <= report->formulaCount(); ++s) whole->setFormula(s, report->formula(s));
            for (int s = 0; s < report->subreportCount(); ++s) {
                ReportObject *sub = whole->openSubreport(report->subreportNames().at(s));
                sub->setFormula(1, report->subreport(s)->formula(1));
                sub->setDataSource(subRows.at(s));
            }
            ReportLayout afresh(whole);
            QList<QStringList> expected;
            for (int i = 0; afresh.hasPage(i); ++i) expected << pageText(afresh.page(i), afresh.fonts());
            QVERIFY2(counted.pageCount() == expected.size(),
                     qPrintable(QStringLiteral("%1: %2 pages where %3").arg(what).arg(counted.pageCount()).arg(expected.size())));
            if (!firstAhead.isEmpty()) {
                QVERIFY2(firstAhead == expected.first(), qPrintable(what + QStringLiteral(", the first page laid out ahead")));
                ++firstPagesAhead;
            }
            for (int i = 0; i < expected.size(); ++i) {
                const QStringList got = pageText(counted.page(i), counted.fonts());
                for (int k = 0; k < qMax(got.size(), expected.at(i).size()); ++k)
                    if (got.value(k) != expected.at(i).value(k))
                        QFAIL(qPrintable(QStringLiteral("%1, page %2: %3 where %4").arg(what).arg(i + 1).arg(got.value(k), expected.at(i).value(k))));
                ++pagesCompared;
            }
            ++reports;
        }
    }
    qInfo("%d reports, %d pages, %d first pages laid out ahead", reports, pagesCompared, firstPagesAhead);
    QVERIFY(pagesCompared > reports);
    QVERIFY(firstPagesAhead > 0);
}

void tst_ReportLayout::vouchersTotalAcrossPagesAsEachRoadReadsThem_data()
{
    QTest::addColumn<bool>("amountsAsText");
    QTest::addColumn<bool>("keysMixed");
    // PostgreSQL hands NUMERIC over as its text, SQLite as a real; a voucher's
    // number comes as a whole number, or as text from a window's own table.
    QTest::newRow("NUMERIC text, whole keys") << true << false;
    QTest::newRow("reals, whole keys") << false << false;
    QTest::newRow("NUMERIC text, keys of mixed kinds") << true << true;
}

// A day's vouchers over many pages, counted first and then laid out page by
// page: every voucher's total and the grand total come to the sum of its
// lines worked out apart, whatever page the voucher starts or ends on, with
// negative paisa, amounts of crores, amounts with a space about them and
// empty cells among them.
void tst_ReportLayout::vouchersTotalAcrossPagesAsEachRoadReadsThem()
{
    QFETCH(bool, amountsAsText);
    QFETCH(bool, keysMixed);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rnd(seed);
    const auto amount = [&]() -> Money {
        switch (rnd.bounded(6)) {
        case 0: return Money();
        case 1: return Money::fromUnits(-qint64(rnd.bounded(100)) * 100); // a few paisa below zero
        case 2: return Money::fromUnits(qint64(rnd.bounded(1000000)) * 1000000 + qint64(rnd.bounded(100)) * 100); // crores, to the paisa
        default: return Money::fromUnits((qint64(rnd.bounded(20000001)) - 10000000) * 100);
        }
    };
    QList<QVariantList> rows;
    QList<Money> voucherDebit, voucherCredit;
    Money debitTotal, creditTotal;
    const QDate day(2026, 12, 15);
    for (int v = 0; rows.size() < 2400; ++v) {
        const int id = 110001 + v;
        Money debit, credit;
        for (int line = rnd.bounded(1, 7); line > 0; --line) {
            QVariant key = qlonglong(id);
            if (keysMixed) {
                const int k = rnd.bounded(3);
                key = k == 0 ? QVariant(id) : (k == 1 ? QVariant(QString::number(id)) : QVariant(qlonglong(id)));
            }
            // A window's own table may hand an amount over with a space about it.
            const auto cell = [&](const Money &m) {
                if (!amountsAsText) return QVariant(double(m.units()) / Money::Scale);
                const int pad = rnd.bounded(8);
                return QVariant(pad == 0 ? u' ' + m.toSqlText() : (pad == 1 ? m.toSqlText() + u' ' : m.toSqlText()));
            };
            QVariant dr, cr;
            if (rnd.bounded(10) != 0) {
                const Money m = amount();
                debit += m;
                dr = cell(m);
            }
            if (rnd.bounded(10) != 0) {
                const Money m = amount();
                credit += m;
                cr = cell(m);
            }
            // VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Credit, Debit, DrOrCr, Remarks
            rows << QVariantList{key, day, QStringLiteral("JV-%1").arg(id), 110001 + rnd.bounded(400),
                                 QStringLiteral("ACCOUNT %1").arg(rnd.bounded(400)), cr, dr, QStringLiteral("Dr"), QString()};
        }
        voucherDebit << debit;
        voucherCredit << credit;
        debitTotal += debit;
        creditTotal += credit;
    }
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_TransactionBookReport"));
    r->setDataSource(ReportFixtures::table(rows));
    r->setFormula(1, QStringLiteral("AL-NOOR STORE"));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const int pages = layout.pageCount();
    QVERIFY(pages > 20);
    QStringList debits, credits, totals;
    for (int i = 0; i < pages; ++i) {
        const LaidOutPage p = layout.page(i);
        debits << p.column(QStringLiteral("group1sum:Debit"));
        credits << p.column(QStringLiteral("group1sum:Credit"));
        totals << p.column(QStringLiteral("total:Debit")) << p.column(QStringLiteral("total:Credit"));
    }
    // A total prints even when it is nought.
    const auto printed = [](const Money &m) { return m.toString(2, true); };
    QStringList wantDebits, wantCredits;
    for (int v = 0; v < voucherDebit.size(); ++v) {
        wantDebits << printed(voucherDebit.at(v));
        wantCredits << printed(voucherCredit.at(v));
    }
    const QString what = QStringLiteral("seed %1").arg(seed);
    for (int k = 0; k < qMax(debits.size(), wantDebits.size()) && debits != wantDebits; ++k)
        if (debits.value(k) != wantDebits.value(k)) {
            qWarning() << k << debits.size() << wantDebits.size() << debits.mid(k, 3) << wantDebits.mid(k, 3);
            break;
        }
    QVERIFY2(debits == wantDebits, qPrintable(what));
    QVERIFY2(credits == wantCredits, qPrintable(what));
    QVERIFY2(totals == (QStringList{printed(debitTotal), printed(creditTotal)}), qPrintable(what + u' ' + totals.join(u'|')));
}

#include "tst_ReportLayout.moc"
