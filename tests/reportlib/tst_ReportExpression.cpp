// The formulas of the templates: exact amounts, slots, running balances and
// the few functions the forms use. A formula that names a field the template
// lacks is refused with its text, so no template can print a wrong box.

#include "core/Money.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ReportTable.h"

#include "core/SystemDates.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

namespace {

std::shared_ptr<ReportObject> sample()
{
    auto t = ReportTemplate::fromJson(R"json({"name": "t", "formulas": ["Company", "Caption", "Opening"],
        "fields": ["Qty double", "Rate double", "Title text 20", "Day date-time", "Side text 2"],
        "calc": {"Amount": "Qty * Rate", "Doubled": "Amount * 2"}})json", nullptr);
    auto r = std::make_shared<ReportObject>(t);
    auto rows = std::make_shared<ReportTable>();
    rows->addRow({QStringLiteral("3"), QStringLiteral("12.345"), QStringLiteral("Panadol"), QDate(2026, 12, 15), QStringLiteral("Dr")});
    r->setDataSource(rows);
    r->setFormula(1, QStringLiteral("AL-NOOR"));
    r->setFormula(3, QStringLiteral("1,000.50"));
    return r;
}

} // namespace

class tst_ReportExpression : public QObject
{
    Q_OBJECT
private slots:
    void evaluates_data();
    void evaluates();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void runningBalanceStartsAgainForEachGroup();
    void daysPrintAndOrderAsTheirDates();
};

void tst_ReportExpression::evaluates_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("result");
    QTest::newRow("exact product") << "Qty * Rate" << "37.0350";
    QTest::newRow("named expression") << "Doubled" << "74.0700";
    QTest::newRow("slot as a number") << "@3 + 1" << "1,001.5000";
    QTest::newRow("slot as text") << "@1 & ' - ' & Title" << "AL-NOOR - Panadol";
    QTest::newRow("empty slot joins as nothing") << "'[' & @2 & ']'" << "[]";
    QTest::newRow("empty slot counts as zero") << "@2 + 5" << "5";
    QTest::newRow("division by zero gives zero") << "Qty / 0" << "0.0000";
    QTest::newRow("division") << "Qty / 4" << "0.7500";
    QTest::newRow("if") << "if(Side = 'dr', 'Debit', 'Credit')" << "Debit";
    QTest::newRow("dates") << "date(Day)" << "15-Dec-2026";
    QTest::newRow("date-time without a time kept") << "datetime(Day)" << "15-Dec-2026";
    // The paisa are written out too, never rounded into the rupees.
    QTest::newRow("words") << "words(1215.5)" << "One Thousand Two Hundred Fifteen and Fifty Paisa";
    QTest::newRow("words of a voucher's total") << "'Rupees ' & words(18250.50) & ' Only'"
                                                << "Rupees Eighteen Thousand Two Hundred Fifty and Fifty Paisa Only";
    QTest::newRow("words of paisa alone") << "words(0.05)" << "Zero and Five Paisa";
    QTest::newRow("words round the paisa half to even") << "words(10.125)" << "Ten and Twelve Paisa";
    QTest::newRow("words of a large amount") << "words(2005000)" << "Two Million Five Thousand";
    // Below nothing, as the figure says it: more stock went out than came in.
    QTest::newRow("words of an amount below nothing") << "words(-190.62)" << "Minus One Hundred Ninety and Sixty Two Paisa";
    // The rate a line prints is one its quantity comes to its amount at.
    QTest::newRow("charged rate: the line's own") << "chargedrate(20.8333, 41, 854.17)" << "20.8333";
    // No rate of four places gives 7,500.00 for 360 pieces: the stored one
    // prints, never a fifth place the books do not keep.
    QTest::newRow("charged rate: the line's own where four places fall a paisa short")
        << "chargedrate(20.8333, 360, 7500)" << "20.8333";
    QTest::newRow("charged rate: a typed amount over the pieces") << "chargedrate(13.6367, 22, 300)" << "13.6364";
    QTest::newRow("charged rate: ten thousand pieces") << "chargedrate(0.3333, 10000, 3333.34)" << "0.3333";
    QTest::newRow("charged rate: stock going out") << "chargedrate(12.7, -15, -190.62)" << "12.708";
    QTest::newRow("charged rate: thousands grouped") << "chargedrate(1234.5678, 7, 8641.98)" << "1,234.569";
    QTest::newRow("charged rate without a quantity") << "chargedrate(12.5, 0, 0)" << "12.50";
    QTest::newRow("charged rate of no line") << "'[' & chargedrate(@2, @2, @2) & ']'" << "[]";
    QTest::newRow("side") << "drcr(-5) & drcr(5)" << "CrDr";
    QTest::newRow("compare numbers with text") << "if(Qty > '10', 'big', 'small')" << "small";
    QTest::newRow("nz") << "nz(@2, 'none')" << "none";
    QTest::newRow("precedence") << "2 + 3 * 4 - -1" << "15";
    QTest::newRow("quotes in text") << "'Owner''s'" << "Owner's";
}

void tst_ReportExpression::evaluates()
{
    QFETCH(QString, formula);
    QFETCH(QString, result);
    auto r = sample();
    ReportExpression::Scope scope;
    scope.reportTemplate = &r->reportTemplate();
    QString error;
    const ReportExpression e = ReportExpression::compile(formula, scope, &error);
    QVERIFY2(!e.isNull(), qPrintable(error));
    ReportEvalContext ctx;
    ctx.report = r.get();
    ctx.row = 0;
    // Four decimals show that nothing was rounded on the way.
    QCOMPARE(ReportFormat::display(e.evaluate(ctx), 4), result);
}

void tst_ReportExpression::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("why");
    QTest::newRow("unknown field") << "Qty * Price" << "no field Price";
    QTest::newRow("unknown function") << "total(Qty)" << "no function total()";
    QTest::newRow("open text") << "'abc" << "closing quote";
    QTest::newRow("open bracket") << "(Qty + 1" << "without its )";
    QTest::newRow("trailing operator") << "Qty +" << "ends too soon";
    QTest::newRow("total without a place") << "sum(Qty)" << "no totals";
}

void tst_ReportExpression::refusesWhatItCannotRead()
{
    QFETCH(QString, formula);
    QFETCH(QString, why);
    auto r = sample();
    ReportExpression::Scope scope;
    scope.reportTemplate = &r->reportTemplate();
    QString error;
    QVERIFY(ReportExpression::compile(formula, scope, &error).isNull());
    QVERIFY2(error.contains(why), qPrintable(error));

    // A template with such a formula lays out nothing and says which formula.
    QString json = QStringLiteral(R"json({"name": "bad", "fields": ["Qty double", "Rate double"], "columns": [{"head": "X", "value": "%1"}]})json");
    json = json.arg(QString(formula).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
    auto t = ReportTemplate::fromJson(json.toUtf8(), &error);
    QVERIFY2(t, qPrintable(error));
    ReportLayout layout(std::make_shared<ReportObject>(t));
    if (why == QLatin1String("no totals")) return; // a total in a detail row is a running total, and fine
    QVERIFY(!layout.isValid());
    QVERIFY(layout.errorString().startsWith(QStringLiteral("bad: ")));
    QCOMPARE(layout.pageCount(), 0);
    QVERIFY(layout.page(0).isNull());
}

void tst_ReportExpression::runningBalanceStartsAgainForEachGroup()
{
    auto t = ReportTemplate::fromJson(R"json({"name": "ledger", "fields": ["Account int4", "Debit double", "Credit double", "Opening double"],
        "columns": [{"head": "Balance", "value": "Opening + running(Debit - Credit)", "tag": "Balance", "format": "drcr"},
                    {"head": "Line", "value": "count()", "tag": "Line"}],
        "groups": [{"by": "Account", "foot": "'Total'"}]})json", nullptr);
    QVERIFY(t);
    auto r = std::make_shared<ReportObject>(t);
    auto rows = std::make_shared<ReportTable>();
    // The window's rows come mixed; the form puts them in order of account, keeping their order within one.
    rows->addRow({2, 0, 50, 10});
    rows->addRow({1, 100, 0, 1000});
    rows->addRow({2, 30, 0, 10});
    rows->addRow({1, 0, 2000, 1000});
    r->setDataSource(rows);
    ReportLayout layout(r);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("Balance")),
             (QStringList{QStringLiteral("1,100.00 Dr"), QStringLiteral("900.00 Cr"), QStringLiteral("40.00 Cr"), QStringLiteral("10.00 Cr")}));
    QCOMPARE(p.column(QStringLiteral("Line")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));
}

// A day's printed text and its place among other days, on many days from a
// printed seed: runs of one day (as a day book's lines come), days far apart,
// days with a time of day and without, beside the text and the order a
// date-time at the day's midnight gives.
void tst_ReportExpression::daysPrintAndOrderAsTheirDates()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rnd(seed);
    auto r = sample();
    ReportExpression::Scope scope;
    scope.reportTemplate = &r->reportTemplate();
    QString error;
    const ReportExpression day = ReportExpression::compile(QStringLiteral("date(Day)"), scope, &error);
    QVERIFY2(!day.isNull(), qPrintable(error));
    auto rows = std::make_shared<ReportTable>();
    QList<QVariant> values;
    QDate d(2026, 7, 1);
    for (int i = 0; i < 5000; ++i) {
        if (rnd.bounded(3) == 0) d = d.addDays(rnd.bounded(8) == 0 ? qint64(rnd.bounded(40000)) - 20000 : 1);
        QVariant v = d;
        if (rnd.bounded(5) == 0) v = QDateTime(d, QTime(rnd.bounded(24), rnd.bounded(60)));
        else if (rnd.bounded(7) == 0) v = QDateTime(d, QTime(0, 0));
        values << v;
        rows->addRow({QString(), QString(), QString(), v, QString()});
    }
    r->setDataSource(rows);
    ReportEvalContext ctx;
    ctx.report = r.get();
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const QDate date = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        const QString text = SystemDates::listText(date);
        ctx.row = i;
        QCOMPARE(day.evaluate(ctx).toString(), text);
        QCOMPARE(ReportFormat::format(v, QStringLiteral("date"), 2, false), text);
        if (v.typeId() == QMetaType::QDate || v.toDateTime().time() == QTime(0, 0))
            QCOMPARE(ReportFormat::dateTimeText(v), text);
        const QVariant &w = values.at(rnd.bounded(int(values.size())));
        const auto midnight = [](const QVariant &x) {
            return x.typeId() == QMetaType::QDate ? QDateTime(x.toDate(), QTime(0, 0)) : x.toDateTime();
        };
        const int expected = midnight(v) < midnight(w) ? -1 : (midnight(w) < midnight(v) ? 1 : 0);
        QCOMPARE(ReportExpression::compare(v, w), expected);
    }
}

QTEST_MAIN(tst_ReportExpression)
#include "tst_ReportExpression.moc"
