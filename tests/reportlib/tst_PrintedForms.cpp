// What the printed forms show of a shop's real figures: 6-digit party codes
// and 12-digit product codes in full, amounts to the paisa wherever they
// stand, no time of day that nobody kept, totals that are the sums of the
// lines as printed, the amount in words with its paisa, headings whole and
// totals under their columns. Each check runs over every template it
// concerns, so a form added later is held to the same rules.

#include "ReportFixtures.h"

#include "core/Money.h"
#include "platform/report/Cls_Business.h"
#include "platform/report/ReportLayout.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

namespace {

// Lays the report out and collects its pages in order, asking for index 0, 1, 2 and so on until
// the layout has no further page. A layout that is not valid yields an empty list instead of
// failing here, so it is the caller's own search for a figure that then fails.
QList<LaidOutPage> allPages(const ReportPtr &report)
{
    ReportLayout layout(report);
    QList<LaidOutPage> pages;
    if (!layout.isValid()) return pages;
    for (int i = 0; layout.hasPage(i); ++i) pages << layout.page(i);
    return pages;
}

// Joins the texts of all pages with line breaks, so two neighbouring texts cannot run together
// into a figure that neither of them shows: "1" and "0.12" do not become "10.12".
QString allText(const QList<LaidOutPage> &pages)
{
    QStringList out;
    for (const LaidOutPage &p : pages) out << p.texts();
    return out.join(QLatin1Char('\n'));
}

// Does any text item of the template read this field?
bool prints(const ReportTemplate &t, const QString &field)
{
    // The characters around the name must not belong to a longer name. Searching for Amount finds
    // "[Amount]" and "Amount * 2" but not "NetAmount", and the dot in the first class also keeps
    // out "x.Amount". The name is escaped, so signs in it are taken literally, and case is
    // ignored.
    const QRegularExpression re(QStringLiteral("(^|[^A-Za-z0-9_.])\\[?%1\\]?([^A-Za-z0-9_]|$)").arg(QRegularExpression::escape(field)),
                                QRegularExpression::CaseInsensitiveOption);
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items)
            if (i.kind == ReportItem::Text && re.match(i.expression).hasMatch()) return true;
    return false;
}

// Looks for the needle in two ways: anywhere in a text item's expression, ignoring case, or as the
// item's exact format name. The word "datetime" may be either, while "words(" is looked for as a
// call inside an expression.
bool usesText(const ReportTemplate &t, const QString &needle)
{
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items)
            if (i.kind == ReportItem::Text && (i.expression.contains(needle, Qt::CaseInsensitive) || i.format == needle))
                return true;
    return false;
}

// Builds the named report and binds sample rows to it, with the fields in `given` fixed to the
// caller's values. The same values go to the subreports, so a field that a main form and its
// subreport both have carries one figure in both. An unknown method returns a null pointer, which
// most callers check with QVERIFY before going on.
ReportPtr filled(const QString &method, const QVariantMap &given, int rows = 3)
{
    ReportPtr r = ReportFixtures::report(method);
    if (!r) return r;
    r->setDataSource(ReportFixtures::sampleRows(r->reportTemplate(), rows, false, given));
    // Each subreport needs a data source of its own. It gets two rows, built from its own template
    // and not the main one, whatever number of rows the caller asked for.
    for (int s = 0; s < r->subreportCount(); ++s)
        r->openSubreport(r->subreportNames().at(s))
            ->setDataSource(ReportFixtures::sampleRows(r->subreport(s)->reportTemplate(), 2, true, given));
    return r;
}

// Makes one data row for each report method that Cls_Business lists, named after the method so
// that a failure tells which form broke. A method added to that list is tested without a change
// here.
void everyTemplate()
{
    QTest::addColumn<QString>("method");
    for (const auto &m : Cls_Business::methods()) QTest::newRow(m.name) << QString::fromLatin1(m.name);
}

} // namespace

// Qt Test runs initTestCase once before the other slots and pairs each test with the slot of the
// same name ending in _data, calling the test once for every row. A form that a rule does not
// concern is passed over with QSKIP, which ends only that row and leaves the other forms to be
// checked.
class tst_PrintedForms : public QObject
{
    Q_OBJECT
private slots:
    // Must come before any report is built, because every test takes its templates from the
    // library folder set here.
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void codesPrintWhole_data() { everyTemplate(); }
    void codesPrintWhole();
    void wholeNumberFieldsKeepThePaisa_data() { everyTemplate(); }
    void wholeNumberFieldsKeepThePaisa();
    void aSlipPrintsTheChangeToThePaisa();
    void noTimeWhereNoneWasKept_data() { everyTemplate(); }
    void noTimeWhereNoneWasKept();
    void totalsAreTheSumsOfThePrintedLines_data() { everyTemplate(); }
    void totalsAreTheSumsOfThePrintedLines();
    void amountInWordsKeepsThePaisa_data();
    void amountInWordsKeepsThePaisa();
    void labelsAndHeadingsAreNeverCut_data() { everyTemplate(); }
    void labelsAndHeadingsAreNeverCut();
    void totalsStandUnderTheirColumns_data() { everyTemplate(); }
    void totalsStandUnderTheirColumns();
    void unitTitlesPrintWhole_data() { everyTemplate(); }
    void unitTitlesPrintWhole();
    void purchaseFormsNameTheSupplierSide_data();
    void purchaseFormsNameTheSupplierSide();
};

void tst_PrintedForms::codesPrintWhole()
{
    QFETCH(QString, method);
    // This first report is never filled. It serves only to read the template, since the values to
    // give depend on which fields the form has.
    ReportPtr probe = ReportFixtures::report(method);
    QVERIFY(probe);
    QStringList fields;
    // A code field that is in the template but not in a text item would never reach the paper, so
    // looking for it there would fail without cause.
    for (const ReportField &f : probe->reportTemplate().fields)
        if (f.isCode() && prints(probe->reportTemplate(), f.name)) fields << f.name;
    if (fields.isEmpty()) QSKIP("the form prints no code");
    // A party's code is its 6-digit account; a product's code is often its 12-digit bar code,
    // sometimes a shop's own code with letters.
    for (const QString &productCode : {QStringLiteral("000123456789"), QStringLiteral("PN-0042")}) {
        // The two product codes catch different losses. "000123456789" would shrink to 123456789
        // if it passed through a number, and "PN-0042" cannot be read as a number at all. Party
        // codes stay the number 210007 in both rounds.
        QVariantMap codes;
        for (const QString &f : fields)
            codes.insert(f, f.startsWith(QLatin1String("Party"), Qt::CaseInsensitive) ? QVariant(210007) : QVariant(productCode));
        // The layout is kept here, not made inside allPages, because the font index of a laid out
        // item has a meaning only in the font list of its own layout.
        ReportLayout layout(filled(method, codes));
        QList<LaidOutPage> pages;
        for (int i = 0; layout.hasPage(i); ++i) pages << layout.page(i);
        QVERIFY(!pages.isEmpty());
        const QString text = allText(pages);
        // Finds the code somewhere in the printed text. The loop after it looks at the single
        // items, since a code may be whole in one place and cut in another.
        for (auto it = codes.begin(); it != codes.end(); ++it)
            QVERIFY2(text.contains(it.value().toString()), qPrintable(it.key() + QStringLiteral(" ") + it.value().toString()));
        // Whole, and large enough to read off the paper.
        for (const LaidOutPage &p : pages)
            for (const LaidOutItem &i : p.items)
                if (codes.contains(i.column)) {
                    // An item that was shortened to fit is marked as cut, even when the same code
                    // stands whole elsewhere on the page. The size check below it stops a form
                    // from passing by shrinking the code under 6 points.
                    QVERIFY2(!i.cut, qPrintable(i.column + QStringLiteral(": ") + i.text));
                    QVERIFY2(layout.fonts().at(i.font).size >= 6,
                             qPrintable(QStringLiteral("%1 set at %2 pt").arg(i.column).arg(layout.fonts().at(i.font).size)));
                }
    }
}

void tst_PrintedForms::wholeNumberFieldsKeepThePaisa()
{
    QFETCH(QString, method);
    ReportPtr probe = ReportFixtures::report(method);
    QVERIFY(probe);
    const ReportTemplate &t = probe->reportTemplate();
    // An amount that a form prints from a whole-number field (Received, InAmount, Opeing ...).
    QStringList amounts;
    for (const ReportBand *b : t.bands())
        for (const ReportItem &i : b->items) {
            // Only an expression that is nothing but a field name gives an index here. A
            // calculation such as "Amount * 2" gives none and is left out, because its result need
            // not be the figure set below.
            const int f = t.fieldIndex(i.expression.trimmed());
            if (f >= 0 && t.fields.at(f).isWholeNumber() && !t.fields.at(f).isCode()
                && (i.format == QLatin1String("amount") || i.format == QLatin1String("drcr")))
                amounts << t.fields.at(f).name;
        }
    // A field may be printed in several bands, and one entry is enough to set its value.
    amounts.removeDuplicates();
    if (amounts.isEmpty()) QSKIP("the form prints no amount from a whole-number field");
    QVariantMap given;
    // The value is given as text, so no conversion takes place before the report reads the field.
    for (const QString &a : amounts) given.insert(a, QStringLiteral("1234.56"));
    // With a single row, a column's total equals its line, so a total also has to print 1,234.56.
    const QString text = allText(allPages(filled(method, given, 1)));
    QVERIFY2(text.contains(QStringLiteral("1,234.56")), qPrintable(text));
    // The two wrong figures stand for the two ways of losing the paisa: 1234.56 rounded to a whole
    // number is 1,235.00, and cut to one it is 1,234.00. Both are looked for because a correct
    // figure in one place does not rule out a wrong one in another.
    for (const QString &rounded : {QStringLiteral("1,235.00"), QStringLiteral("1,234.00")})
        QVERIFY2(!text.contains(rounded), qPrintable(text));
}

void tst_PrintedForms::aSlipPrintsTheChangeToThePaisa()
{
    // Tendered 1,000.00 against a bill of 875.50: the change is 124.50, not 124.00.
    ReportPtr r = filled(QStringLiteral("rpt_SaleSlipB"),
                         {{QStringLiteral("TotalAmount"), QStringLiteral("875.50")},
                          {QStringLiteral("GrossAmount"), QStringLiteral("875.50")},
                          {QStringLiteral("CashReceived"), QStringLiteral("875.50")},
                          {QStringLiteral("SpecialDiscount"), 0},
                          {QStringLiteral("Received"), QStringLiteral("1000.0000")},
                          {QStringLiteral("Returned"), QStringLiteral("124.5000")},
                          {QStringLiteral("BalanceDue"), false}},
                         1);
    const QList<LaidOutPage> pages = allPages(r);
    QCOMPARE(pages.size(), 1);
    // The column names come from the items' expressions on the form, not from the field names: the
    // field Received is read back as "sum:Tendered". Comparing whole lists also proves that each
    // figure stands on the slip exactly once.
    QCOMPARE(pages.first().column(QStringLiteral("sum:Tendered")), QStringList{QStringLiteral("1,000.00")});
    QCOMPARE(pages.first().column(QStringLiteral("sum:Returned")), QStringList{QStringLiteral("124.50")});
}

void tst_PrintedForms::noTimeWhereNoneWasKept()
{
    QFETCH(QString, method);
    ReportPtr probe = ReportFixtures::report(method);
    QVERIFY(probe);
    const ReportTemplate &t = probe->reportTemplate();
    // The rule concerns only forms that use the date-and-time format. Forms that print a plain
    // date have no time to get wrong.
    if (!usesText(t, QStringLiteral("datetime"))) QSKIP("the form prints no time of day");
    QVariantMap dates, times;
    for (const ReportField &f : t.fields)
        if (f.type == ReportFieldType::DateTime) {
            // Both maps set the same fields to the same day, once as a bare date and once with a
            // time. The field type is DateTime in either case, so the report has to tell a date
            // without a time from a real midnight by the value it was given.
            dates.insert(f.name, QStringLiteral("2026-12-15")); // a DATE column as SQLite hands it over
            times.insert(f.name, QDateTime(QDate(2026, 12, 15), QTime(10, 42)));
        }
    const QString dated = allText(allPages(filled(method, dates, 2)));
    QVERIFY(dated.contains(QStringLiteral("15-Dec-2026")));
    // A bare date turned into a date and time gets midnight, which would print as "15-Dec-2026
    // 00:00". The check before this one makes sure the date itself was printed, so a blank form
    // does not pass.
    QVERIFY2(!dated.contains(QStringLiteral("00:00")), qPrintable(dated));
    // Where the window hands over the time the document was saved, the form shows it.
    QVERIFY(allText(allPages(filled(method, times, 2))).contains(QStringLiteral("15-Dec-2026 10:42")));
}

void tst_PrintedForms::totalsAreTheSumsOfThePrintedLines()
{
    QFETCH(QString, method);
    ReportPtr probe = ReportFixtures::report(method);
    QVERIFY(probe);
    const ReportTemplate &t = probe->reportTemplate();
    // The templates name the quantity field in two ways. The name found here is also the key that
    // sets the value below, so the quantity is 1 on whichever form is tested.
    const QString qty = t.fieldIndex(QStringLiteral("Quantity")) >= 0 ? QStringLiteral("Quantity") : QStringLiteral("Qty");
    if (t.fieldIndex(qty) < 0 || t.fieldIndex(QStringLiteral("UnitRate")) < 0) QSKIP("the form has no lines of quantity and rate");
    // Three lines of 1 x 10.125: each is stored as 10.12 (half to even), the bill as 30.36.
    // (The party-wise bills name a line's amount InvoiceAmount.)
    QVariantMap given{{qty, 1}, {QStringLiteral("UnitRate"), QStringLiteral("10.125")}, {QStringLiteral("Amount"), QStringLiteral("10.12")},
                      {QStringLiteral("InvoiceAmount"), QStringLiteral("10.12")}};
    // 30.36 is three times 10.12, the sum of the lines as they are stored. Header fields carry it
    // on every row.
    for (const char *header : {"TotalAmount", "GrossAmount", "NetAmount", "CashReceived"})
        given.insert(QLatin1String(header), QStringLiteral("30.36"));
    // Discounts, expense and the earlier balance are zero so that nothing is added to or taken
    // from the bill. Both spellings of the special discount are set, as the field must be zero
    // under either name.
    for (const char *zero : {"Expense", "SpecialDiscount", "SpecicalDiscount", "Discount", "PrvBalance"}) given.insert(QLatin1String(zero), 0);
    // One bill, one party, one group: every total on the form counts the same three lines.
    for (const ReportField &f : t.fields)
        if (!given.contains(f.name) && f.type != ReportFieldType::Double && f.type != ReportFieldType::Currency)
            given.insert(f.name, ReportFixtures::sampleValue(f, t.fieldIndex(f.name), 0, false));
    const QString text = allText(allPages(filled(method, given, 3)));
    // A total worked out again from the rate gives 3 x 10.125 = 30.375, which prints as 30.38 when
    // rounded and as 30.37 when cut. Either one differs from the 30.36 a reader gets by adding up
    // the printed lines.
    QVERIFY2(!text.contains(QStringLiteral("30.38")) && !text.contains(QStringLiteral("30.37")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("10.12")), qPrintable(text));
}

// Each row reaches the same amount, 18250.50, by the fields its form reads, so one expected
// sentence serves them all.
void tst_PrintedForms::amountInWordsKeepsThePaisa_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantMap>("given");
    QTest::addColumn<int>("rows");
    const QVariantMap invoice{{QStringLiteral("GrossAmount"), QStringLiteral("18250.50")},
                              {QStringLiteral("SpecialDiscount"), 0},
                              {QStringLiteral("SpecicalDiscount"), 0}};
    // These forms get two rows with the bill's amount on both. The words must give it once: adding
    // it up by line would make 36,501.00.
    for (const char *m : {"rpt_PV_Style1_Report", "rpt_PV_Style2_Report", "rpt_PV_Style1A_Report", "rpt_PV_Style2A_Report",
                          "rpt_PV_Style3_Report"})
        QTest::newRow(m) << QString::fromLatin1(m) << invoice << 2;
    // Given as a double here, while the other rows give text. The value 18250.5 has an exact
    // binary form, so nothing is lost before the report reads it.
    QTest::newRow("rpt_AccPrint") << "rpt_AccPrint" << QVariantMap{{QStringLiteral("Amount"), 18250.5}} << 1;
    QTest::newRow("rpt_CPV_Stlyle1_Report") << "rpt_CPV_Stlyle1_Report"
                                            << QVariantMap{{QStringLiteral("Amount"), QStringLiteral("18250.5")},
                                                           {QStringLiteral("DrOrCr"), QStringLiteral("Dr")}}
                                            << 1;
    // A cash receipt's sheet leaves out the cash line, its only debit: the words are of its credits.
    QTest::newRow("rpt_CPV_Stlyle1_Report, a receipt") << "rpt_CPV_Stlyle1_Report"
                                                       << QVariantMap{{QStringLiteral("Amount"), QStringLiteral("18250.5")},
                                                                      {QStringLiteral("DrOrCr"), QStringLiteral("Cr")}}
                                                       << 1;
    QTest::newRow("rpt_JV_Stlyle1_Report") << "rpt_JV_Stlyle1_Report"
                                           << QVariantMap{{QStringLiteral("Amount"), QStringLiteral("18250.5")},
                                                          {QStringLiteral("DrOrCr"), QStringLiteral("Dr")}}
                                           << 1;
    // The line is consistent in itself, 1 x 18250.50, so the words come out the same whether they
    // are taken from the amount or from quantity and rate.
    QTest::newRow("rpt_SV_Style1_Report") << "rpt_SV_Style1_Report"
                                          << QVariantMap{{QStringLiteral("Quantity"), 1}, {QStringLiteral("UnitRate"), QStringLiteral("18250.50")},
                                                         {QStringLiteral("Amount"), QStringLiteral("18250.50")}}
                                          << 1;
    QTest::newRow("rpt_PanelA") << "rpt_PanelA" << QVariantMap{{QStringLiteral("Net"), QStringLiteral("18250.50")}} << 1;
}

void tst_PrintedForms::amountInWordsKeepsThePaisa()
{
    QFETCH(QString, method);
    QFETCH(QVariantMap, given);
    QFETCH(int, rows);
    ReportPtr r = filled(method, given, rows);
    QVERIFY(r);
    // Confirms that the form writes its amount through words() at all, so that a missing call is
    // reported as such and not as a wrong sentence.
    QVERIFY(usesText(r->reportTemplate(), QStringLiteral("words(")));
    // A long sentence may be broken over several lines. Simplifying turns each run of spaces and
    // line breaks into one space, so the sentence is found wherever it was broken.
    const QString text = allText(allPages(r)).simplified();
    QVERIFY2(text.contains(QStringLiteral("Rupees Eighteen Thousand Two Hundred Fifty and Fifty Paisa Only")), qPrintable(text));
}

void tst_PrintedForms::labelsAndHeadingsAreNeverCut()
{
    QFETCH(QString, method);
    ReportPtr r = filled(method, {}, 3);
    QVERIFY(r);
    // The labels the form prints as they stand: column headings, captions, signatures.
    QStringList labels;
    // A std::function because the lambda calls itself for the subreports, whose labels are not
    // among the main template's own bands.
    const std::function<void(const ReportTemplate &)> collect = [&](const ReportTemplate &t) {
        for (const ReportBand *b : t.bands())
            for (const ReportItem &i : b->items)
                if (i.kind == ReportItem::Text && i.expression.startsWith(QLatin1Char('\'')) && i.expression.endsWith(QLatin1Char('\''))
                    && i.expression.count(QLatin1Char('\'')) == 2)
                    labels << i.expression.mid(1, i.expression.size() - 2);
        for (const auto &s : t.subreports) collect(*s);
    };
    collect(r->reportTemplate());
    for (const LaidOutPage &p : allPages(r))
        for (const LaidOutItem &i : p.items) {
            // Sample data may be shortened to fit its box; only labels may not. So the cut texts
            // are the ones compared with the labels.
            if (i.kind != LaidOutItem::Text || !i.cut) continue;
            // A shortened label is left as the beginning of the full one: "Quantity" printed as
            // "Quan" is found because the label starts with it.
            for (const QString &l : labels)
                QVERIFY2(!l.startsWith(i.text), qPrintable(QStringLiteral("\"%1\" printed as \"%2\"").arg(l, i.text)));
        }
}

void tst_PrintedForms::unitTitlesPrintWhole()
{
    QFETCH(QString, method);
    ReportPtr probe = ReportFixtures::report(method);
    QVERIFY(probe);
    if (!prints(probe->reportTemplate(), QStringLiteral("UnitTitle"))) QSKIP("the form prints no unit");
    // "PACK OF 10", not "PACK O": the unit says how much a quantity is.
    ReportPtr r = filled(method, {{QStringLiteral("UnitTitle"), QStringLiteral("PACK OF 10")}});
    ReportLayout layout(r);
    int seen = 0;
    for (int n = 0; layout.hasPage(n); ++n)
        for (const LaidOutItem &i : layout.page(n).items)
            if (i.column == QLatin1String("UnitTitle")) {
                // Counts the units found, because a form on which no item carries this column
                // would otherwise go through the loop without a single check.
                ++seen;
                QVERIFY2(!i.cut && i.text == QLatin1String("PACK OF 10"), qPrintable(i.text));
                QVERIFY2(layout.fonts().at(i.font).size >= 5.5, qPrintable(QString::number(layout.fonts().at(i.font).size)));
            }
    QVERIFY(seen > 0);
}

void tst_PrintedForms::purchaseFormsNameTheSupplierSide_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    // The two lists are used crosswise: what a sale must show, a purchase must not, and the other
    // way round.
    const QStringList sale{QStringLiteral("Cash Received"), QStringLiteral("Salesman")};
    const QStringList purchase{QStringLiteral("Cash Paid"), QStringLiteral("Entered By")};
    for (const char *m : {"rpt_PV_Style1_Report", "rpt_PV_Style2_Report", "rpt_PV_Style2A_Report"}) {
        QTest::addRow("%s sale", m) << m << "SALES INVOICE" << sale << purchase;
        QTest::addRow("%s purchase", m) << m << "Purchase Bill Invoice" << purchase << sale;
        QTest::addRow("%s by weight", m) << m << "PURCHASE INVOICE" << purchase << sale;
    }
    // The short form says only "Received".
    QTest::newRow("1A sale") << "rpt_PV_Style1A_Report" << "SALES INVOICE" << QStringList{"Received", "Salesman"}
                             << QStringList{"Paid", "Entered By"};
    // The short form has shorter captions, so it needs lists of its own. The bill title is not
    // repeated for it.
    QTest::newRow("1A by weight") << "rpt_PV_Style1A_Report" << "PURCHASE INVOICE" << QStringList{"Paid", "Entered By"}
                                  << QStringList{"Received", "Salesman"};
}

void tst_PrintedForms::purchaseFormsNameTheSupplierSide()
{
    QFETCH(QString, method);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    ReportPtr r = filled(method, {});
    QVERIFY(r);
    // The title is the only thing that differs between the sale and purchase rows of one form, so
    // the captions must follow from it. It has to be set before the pages are laid out.
    r->setTitle(title);
    QStringList texts;
    for (const LaidOutPage &p : allPages(r)) texts << p.texts();
    // The list is searched for whole texts, not parts of them. "Received" is therefore not found
    // in "Cash Received", and each caption must match to the letter.
    for (const QString &t : shown) QVERIFY2(texts.contains(t), qPrintable(t));
    for (const QString &t : notShown) QVERIFY2(!texts.contains(t), qPrintable(t));
}

void tst_PrintedForms::totalsStandUnderTheirColumns()
{
    QFETCH(QString, method);
    ReportPtr r = filled(method, {}, 3);
    QVERIFY(r);
    // Takes the field name out of a total's column name: both "total:Amount" and
    // "group1sum:Amount" give "Amount". A name that starts with "sum:" does not match and is not
    // checked.
    static const QRegularExpression total(QStringLiteral("^(?:group\\d+sum|total):(.+)$"));
    int checked = 0;
    for (const LaidOutPage &p : allPages(r))
        for (const LaidOutItem &i : p.items) {
            const auto m = total.match(i.column);
            if (i.kind != LaidOutItem::Text || !m.hasMatch()) continue;
            const QString column = m.captured(1);
            const LaidOutItem *figure = nullptr;
            // Looks for a detail figure of the same field in the same section on the same page.
            // The pointer stays valid because the page's items do not change during the loop. If
            // several rows match, the last one is used, which is enough as rows of one column
            // share their edges.
            for (const LaidOutItem &d : p.items)
                if (d.band == ReportBand::Detail && d.section == i.section && d.column == column) figure = &d;
            // A page may hold a total without any detail line of its column, for instance when the
            // lines ended on the page before. There is then nothing to line it up with.
            if (!figure) continue;
            // Right-aligned figures share their right edge with their total, others their left edge.
            const qreal edge = (figure->align & Qt::AlignRight) ? figure->rect.right() : figure->rect.left();
            const qreal mine = (figure->align & Qt::AlignRight) ? i.rect.right() : i.rect.left();
            // The edges are computed as fractions, so a difference below 0.5 counts as the same
            // place.
            QVERIFY2(qAbs(edge - mine) < 0.5, qPrintable(QStringLiteral("%1 at %2, its column at %3").arg(i.column).arg(mine).arg(edge)));
            ++checked;
        }
    if (checked == 0) QSKIP("the form has no column totals");
}

QTEST_MAIN(tst_PrintedForms)
#include "tst_PrintedForms.moc"
