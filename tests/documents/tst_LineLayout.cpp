// The five line layouts without a widget: what a chosen product proposes,
// what a typed box works out, which line the grid refuses and why, and the
// line as it is kept. Boxes are written "control=text;control=text".

#include "EveryKind.h"
#include "LineBoxes.h"
#include "documents/LineArithmetic.h"
#include "documents/LineLayout.h"

#include <QRandomGenerator>
#include <QTest>

using namespace LineBoxes;

namespace {

Money m(const char *text) { return Money::parse(QString::fromLatin1(text)); }

LineLayout layoutNamed(const QString &name)
{
    if (name == QLatin1String("QtyRate")) return LineLayout::QtyRate();
    if (name == QLatin1String("PriceLevel")) return LineLayout::PriceLevel();
    // The patient's counter prices its lines by level too, its discount typed on the bill.
    if (name == QLatin1String("PatientSale")) return DocumentKind::patientSaleBoard().lines;
    if (name == QLatin1String("WeightQtyRate")) return LineLayout::WeightQtyRate();
    if (name == QLatin1String("BatchExpiry")) return LineLayout::BatchExpiry();
    if (name == QLatin1String("StockJournal")) return LineLayout::StockJournal();
    return LineLayout::PackLoose();
}

// The screens whose line amount may be typed over its quantity (where the
// settings let it, or always).
QList<DocumentKind> amountTypedScreens()
{
    QList<DocumentKind> out;
    for (const DocumentKind &k : EveryKind::kinds())
        for (const LineField &f : k.lines.fields)
            if (f.value == LineValue::Amount && !f.hidden && f.access != LineAccess::Computed) out << k;
    return out;
}

const LineField *fieldOf(const LineLayout &l, LineValue v)
{
    for (const LineField &f : l.fields)
        if (f.value == v && !f.hidden) return &f;
    for (const LineField &f : l.fields)
        if (f.value == v) return &f;
    return nullptr;
}

// A line of so many pieces on the screen's entry line, at a rate of 12 (a
// pack of 12 at 144 where the line counts packs and loose pieces).
LineEntry linePieces(const LineLayout &l, const Money &pieces)
{
    LineEntry e = boxes(l, "");
    if (fieldOf(l, LineValue::PackQty)) {
        const std::int64_t whole = pieces.units() / Money::Scale;
        l.type(e, QStringLiteral("txt_PSize"), QStringLiteral("12"));
        l.type(e, QStringLiteral("txt_PackQty"), QString::number(whole / 12));
        type(l, e, QStringLiteral("txt_LoseQty"), pieces - Money::fromWhole(whole / 12 * 12));
        l.type(e, QStringLiteral("txt_PackRate"), QStringLiteral("144"));
        l.figure(e, QStringLiteral("txt_PackRate"));
    } else {
        type(l, e, QStringLiteral("txt_Quantity"), pieces);
        l.type(e, fieldOf(l, LineValue::UnitRate)->control, QStringLiteral("12"));
        l.figure(e, fieldOf(l, LineValue::UnitRate)->control);
    }
    return e;
}

// What the kept line charges: its pieces at a piece's rate, or its packs
// and loose pieces each at its own.
bool agrees(const DocumentLine &d)
{
    if (d.PackQty || d.LoseQty)
        return LineArithmetic::amountAgrees(d.Amount, {{d.PackQty.value_or(Money()), d.PackRate.value_or(Money())},
                                                       {d.LoseQty.value_or(Money()), d.UnitRate}});
    return LineArithmetic::amountAgrees(d.Amount, d.Quantity, d.UnitRate);
}

// The employee's board charges the quantity at the rate the amount gave;
// every other screen keeps the amount typed.
bool chargesAtTheRate(const DocumentKind &k) { return k.windowName == QLatin1String("frm_SalesBoard4"); }

} // namespace

class tst_LineLayout : public QObject
{
    Q_OBJECT
private slots:
    void chosenProductProposes_data();
    void chosenProductProposes();
    void typedBoxFigures_data();
    void typedBoxFigures();
    void lineChecks_data();
    void lineChecks();
    void boxesReadByTheirRoles_data();
    void boxesReadByTheirRoles();
    void linesAsTheyAreKept();
    void aTypedCounterLinePulledBackAndPutBack();
    void emptyLines();
    void everyLayoutNamesItsBoxes();
    void typedAmountOnEveryScreen_data();
    void typedAmountOnEveryScreen();
    void typedAmountsFromASeed();
    void numberBoxesTakeWhatTheyHold();
};

void tst_LineLayout::chosenProductProposes_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("priced");      // the product has a row of prices
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("entering");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Prices: bought 95 (a piece costs 90), sold 120 (the second price 100), ten to a pack; last line rate 25.5.
    QTest::newRow("invoice: the sale price, the amount follows")
        << "QtyRate" << true << true << "C" << true << "txt_Quantity=3;txt_Amount=7" << "txt_rate=120;txt_Amount=360";
    QTest::newRow("invoice: none chosen leaves the amount")
        << "QtyRate" << false << true << "C" << true << "txt_Quantity=3;txt_Amount=7" << "txt_rate=0;txt_Amount=7";
    QTest::newRow("invoice: a product without prices") << "QtyRate" << true << false << "C" << true << "txt_Quantity=3"
                                                       << "txt_rate=0;txt_Amount=0";
    // The line counts pieces of a pack of 10: it costs what a piece costs.
    QTest::newRow("counter: the list rate, the level's price charged")
        << "PriceLevel" << true << true << "P" << true << "txt_Quantity=2"
        << "txt_rate=120;txt_DiscRate=95;txt_CostRate=90;Cbo_Rate=P;txt_Amount=240;txt_DiscAmount=50";
    QTest::newRow("counter: none chosen") << "PriceLevel" << false << true << "A" << true
                                          << "txt_Quantity=2;Cbo_Rate=A;txt_rate=9"
                                          << "txt_rate=0;txt_DiscRate=0;txt_CostRate=0;Cbo_Rate=C;txt_Amount=0;txt_DiscAmount=0";
    QTest::newRow("by weight: the newest rate") << "WeightQtyRate" << true << true << "C" << true
                                                << "txt_Quantity=10;txt_Weight=40" << "txt_rate=25.5;txt_Amount=10200";
    QTest::newRow("by weight in Browse: the amount stays") << "WeightQtyRate" << true << true << "C" << false
                                                           << "txt_Quantity=10;txt_Weight=40;txt_Amount=1"
                                                           << "txt_rate=25.5;txt_Amount=1";
    QTest::newRow("by weight beyond the books: no amount") << "WeightQtyRate" << true << true << "C" << true
                                                           << "txt_Quantity=99999;txt_Weight=99999;txt_Amount=1"
                                                           << "txt_rate=25.5;txt_Amount=";
    QTest::newRow("batch: bought and sold at, to level A") << "BatchExpiry" << true << true << "C" << true << "txt_Quantity=2"
                                                          << "txt_PurRate=95;txt_SaleRate=100;txt_Amount=190";
    QTest::newRow("batch: none chosen") << "BatchExpiry" << false << true << "C" << true << "txt_Quantity=2;txt_Amount=5"
                                        << "txt_PurRate=0;txt_SaleRate=0;txt_Amount=5";
    QTest::newRow("packs: pack price and size, loose pieces at a piece's rate")
        << "PackLoose" << true << true << "P" << true << "txt_PackQty=2;txt_LoseQty=5"
        << "txt_PSize=10;txt_PackRate=120;txt_CostRate=90;Cbo_Rate=C;txt_Quantity=25;txt_LoseRate=12;txt_Amount=300";
    QTest::newRow("packs: none chosen keeps the loose rate") << "PackLoose" << false << true << "C" << true
                                                             << "txt_PackQty=2;txt_LoseRate=7"
                                                             << "txt_PSize=1;txt_PackRate=0;txt_Quantity=2;txt_LoseRate=7;txt_Amount=0";
}

void tst_LineLayout::chosenProductProposes()
{
    QFETCH(QString, layout);
    QFETCH(bool, chosen);
    QFETCH(bool, priced);
    QFETCH(QString, level);
    QFETCH(bool, entering);
    QFETCH(QString, before);
    QFETCH(QString, after);
    LineContext c;
    c.prices = [priced]() -> std::optional<DocumentRules::ProductPrices> {
        if (!priced) return std::nullopt;
        return DocumentRules::ProductPrices{m("95"), m("90"), m("120"), m("100"), m("10"), m("0")};
    };
    c.lastLineRate = [] { return m("25.5"); };
    c.priceLevel = level;
    c.entering = entering;
    const LineLayout l = layoutNamed(layout);
    LineEntry e = boxes(l, before, chosen);
    l.propose(e, c);
    const QString wrong = mismatches(l, e, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_LineLayout::typedBoxFigures_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("invoice: half to even") << "QtyRate" << "txt_Quantity" << "txt_Quantity=3;txt_rate=0.125" << "txt_Amount=0.38";
    QTest::newRow("invoice: the rate from a typed amount") << "QtyRate" << "txt_Amount" << "txt_Quantity=4;txt_Amount=50"
                                                           << "txt_rate=12.5";
    QTest::newRow("invoice: a remark figures nothing") << "QtyRate" << "txt_DetailRemarks"
                                                       << "txt_Quantity=4;txt_rate=2;txt_Amount=1" << "txt_Amount=1";
    QTest::newRow("counter: the discount follows") << "PriceLevel" << "txt_Quantity" << "txt_Quantity=2;txt_rate=120;txt_DiscRate=95"
                                                   << "txt_Amount=240;txt_DiscAmount=50";
    // The amount typed gives the rate; the level's discount stays as it stood.
    QTest::newRow("counter: a typed amount leaves the discount") << "PriceLevel" << "txt_Amount"
                                                                 << "txt_Quantity=2;txt_Amount=250;txt_DiscRate=95;txt_DiscAmount=50"
                                                                 << "txt_rate=125;txt_DiscAmount=50";
    QTest::newRow("counter: no quantity, no rate from the amount") << "PriceLevel" << "txt_Amount"
                                                                   << "txt_Quantity=0;txt_Amount=200;txt_rate=120;txt_DiscAmount=3"
                                                                   << "txt_rate=120;txt_DiscAmount=3";
    QTest::newRow("by weight: rounded once") << "WeightQtyRate" << "txt_Weight" << "txt_Quantity=1;txt_Weight=0.5;txt_rate=0.25"
                                             << "txt_Amount=0.12";
    QTest::newRow("by weight: beyond the books") << "WeightQtyRate" << "txt_rate"
                                                 << "txt_Quantity=99999;txt_Weight=99999;txt_rate=99999;txt_Amount=3"
                                                 << "txt_Amount=";
    QTest::newRow("batch: quantity times the rate bought") << "BatchExpiry" << "txt_PurRate" << "txt_Quantity=2;txt_PurRate=950"
                                                           << "txt_Amount=1900";
    QTest::newRow("batch: the sale rate figures nothing") << "BatchExpiry" << "txt_SaleRate"
                                                          << "txt_Quantity=2;txt_PurRate=950;txt_Amount=1"
                                                          << "txt_Amount=1";
    QTest::newRow("packs: whole packs") << "PackLoose" << "txt_PackQty" << "txt_PSize=10;txt_PackQty=3;txt_PackRate=120"
                                        << "txt_Quantity=30;txt_LoseRate=12;txt_Amount=360";
    QTest::newRow("packs: two cartons and five pieces") << "PackLoose" << "txt_LoseQty"
                                                      << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=5;txt_PackRate=100"
                                                      << "txt_Quantity=29;txt_LoseRate=8.3333;txt_Amount=241.67";
    QTest::newRow("packs: 300 typed over 22 pieces") << "PackLoose" << "txt_Amount" << "txt_PSize=6;txt_Quantity=22;txt_Amount=300"
                                                   << "txt_Amount=300;txt_PackRate=81.8182;txt_LoseRate=13.6364";
    QTest::newRow("packs: a typed amount stays, the rates follow")
        << "PackLoose" << "txt_Amount" << "txt_PSize=12;txt_Quantity=25;txt_Amount=300.5"
        << "txt_Amount=300.5;txt_PackRate=144.24;txt_LoseRate=12.02";
}

void tst_LineLayout::typedBoxFigures()
{
    QFETCH(QString, layout);
    QFETCH(QString, typed);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const LineLayout l = layoutNamed(layout);
    LineEntry e = boxes(l, before);
    l.figure(e, typed);
    const QString wrong = mismatches(l, e, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_LineLayout::lineChecks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");     // empty: the line is taken
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("empties");
    const QString missing = QStringLiteral("Missing Informtion");
    QTest::newRow("no product") << "QtyRate" << false << "txt_Quantity=1;txt_rate=2" << " Product Title is Missing" << ""
                                << true << "dbc_Product" << false;
    QTest::newRow("invoice: no quantity, the box emptied") << "QtyRate" << true << "txt_Quantity=0;txt_rate=2"
                                                           << "Product Quantity is Missing" << "" << false << "txt_Quantity" << true;
    QTest::newRow("invoice: no rate") << "QtyRate" << true << "txt_Quantity=1;txt_rate=0" << "Product Rate is Missing" << missing
                                      << true << "txt_rate" << false;
    QTest::newRow("invoice: taken") << "QtyRate" << true << "txt_Quantity=1;txt_rate=2" << "" << "" << false << "" << false;
    QTest::newRow("counter: no quantity, the box kept") << "PriceLevel" << true << "txt_Quantity=.;txt_rate=2"
                                                        << "Product Quantity is Missing" << "" << false << "txt_Quantity" << false;
    // Three at 120 less the level's 60, typed over as 50: the line would charge -10.
    QTest::newRow("counter: an amount below the level's discount") << "PriceLevel" << true
        << "txt_Quantity=3;txt_rate=16.6667;txt_Amount=50;txt_DiscRate=100;txt_DiscAmount=60"
        << "Discount Can't be Greater than Line Amount..." << "" << false << "txt_Amount" << false;
    QTest::newRow("counter: an amount that covers it") << "PriceLevel" << true
        << "txt_Quantity=3;txt_rate=20;txt_Amount=60;txt_DiscRate=100;txt_DiscAmount=60" << "" << "" << false << "" << false;
    // Where the bill's discount is typed, the level's discount is no charge of the line.
    QTest::newRow("patient board: the level's discount charges nothing") << "PatientSale" << true
        << "txt_Quantity=3;txt_rate=16.6667;txt_Amount=50;txt_DiscRate=100;txt_DiscAmount=60" << "" << "" << false << "" << false;
    QTest::newRow("by weight: no weight, emptied") << "WeightQtyRate" << true << "txt_Weight=0;txt_Quantity=1;txt_rate=2"
                                                   << "Product Weight is Missing" << "" << false << "txt_Weight" << true;
    QTest::newRow("by weight: beyond the books")
        << "WeightQtyRate" << true << "txt_Weight=99999;txt_Quantity=99999;txt_rate=99999"
        << MoneyRangeError().message() << "" << true << "txt_Quantity" << false;
    QTest::newRow("by weight: taken") << "WeightQtyRate" << true << "txt_Weight=40;txt_Quantity=10;txt_rate=25.5" << "" << ""
                                      << false << "" << false;
    QTest::newRow("batch: no purchase rate") << "BatchExpiry" << true << "txt_Quantity=1;txt_PurRate=0;txt_SaleRate=3;txt_Batch=B"
                                             << "Product Purchase Rate is Missing" << missing << true << "txt_PurRate" << false;
    QTest::newRow("batch: no sale rate") << "BatchExpiry" << true << "txt_Quantity=1;txt_PurRate=2;txt_SaleRate=;txt_Batch=B"
                                         << "Product Sale Rate A is Missing" << missing << true << "txt_SaleRate" << false;
    QTest::newRow("batch: a blank batch") << "BatchExpiry" << true << "txt_Quantity=1;txt_PurRate=2;txt_SaleRate=3;txt_Batch=  "
                                          << "Product Batch No is Missing" << missing << true << "txt_Batch" << false;
    QTest::newRow("packs: no pieces at all") << "PackLoose" << true << "txt_Quantity=0;txt_LoseRate=2"
                                             << "Product Quantity is Missing" << "" << false << "txt_PackQty" << false;
    QTest::newRow("packs: no rate of a piece") << "PackLoose" << true << "txt_Quantity=5;txt_LoseQty=5;txt_LoseRate=0"
                                               << "Product Rate is Missing" << missing << true << "txt_LoseRate" << false;
    // Whole packs go at the pack rate: a piece's rate is asked for only when pieces are sold.
    QTest::newRow("packs: whole packs, no rate of a piece") << "PackLoose" << true
                                                            << "txt_Quantity=12;txt_PackQty=2;txt_PackRate=150;txt_LoseRate=0"
                                                            << "" << "" << false << "" << false;
    QTest::newRow("packs: whole packs at no pack rate") << "PackLoose" << true << "txt_Quantity=12;txt_PackQty=2;txt_LoseRate=4"
                                                        << "Product Rate is Missing" << missing << true << "txt_PackRate" << false;
}

void tst_LineLayout::lineChecks()
{
    QFETCH(QString, layout);
    QFETCH(bool, chosen);
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(bool, critical);
    QFETCH(QString, focus);
    QFETCH(bool, empties);
    const LineLayout l = layoutNamed(layout);
    const std::optional<LineRefusal> r = l.refusal(boxes(l, line, chosen));
    if (text.isEmpty()) {
        QVERIFY2(!r, r ? qPrintable(r->refusal.text) : "");
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->refusal.text, text);
    QCOMPARE(r->refusal.caption, caption);
    QCOMPARE(r->refusal.icon == Refusal::Icon::Critical, critical);
    QCOMPARE(r->refusal.focus, focus);
    QCOMPARE(r->emptiesBox, empties);
}

void tst_LineLayout::boxesReadByTheirRoles_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a rate: the books' four places") << "QtyRate" << "txt_rate" << "8.33339" << false << "8.3334" << "8.3334";
    QTest::newRow("a quantity: the places typed") << "WeightQtyRate" << "txt_Weight" << "2.125" << false << "2.125" << "2.125";
    QTest::newRow("a point typed last") << "QtyRate" << "txt_Quantity" << "12." << false << "12" << "12";
    QTest::newRow("a blank box holds no figure") << "QtyRate" << "txt_Quantity" << " " << true << "0" << "";
    QTest::newRow("a zero is a figure") << "QtyRate" << "txt_rate" << "0" << false << "0" << "0";
    QTest::newRow("packs: up to a second point") << "PackLoose" << "txt_PackQty" << "1.2.3" << false << "1.2" << "1.2";
    QTest::newRow("stock taken out") << "StockJournal" << "txt_Quantity" << "-5" << false << "-5" << "-5";
    // A box of words holds no figure: its text stays as typed.
    QTest::newRow("words stay as typed") << "QtyRate" << "txt_DetailRemarks" << " urgent " << true << "0" << " urgent ";
}

// What is typed in a box is read once, by the role its field declares:
// the line holds the figure (or none, for a blank box) and shows it in
// the role's form.
void tst_LineLayout::boxesReadByTheirRoles()
{
    QFETCH(QString, layout);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(bool, blank);
    QFETCH(QString, figure);
    QFETCH(QString, shown);
    const LineLayout l = layoutNamed(layout);
    LineEntry e;
    l.type(e, control, typed);
    QCOMPARE(e.figureOf(control).isBlank(), blank);
    QCOMPARE(e.figure(control), m(qPrintable(figure)));
    QCOMPARE(l.shown(e, control), shown);
}

void tst_LineLayout::linesAsTheyAreKept()
{
    // The invoice keeps its rate and amount as the level's; remarks lose their blanks.
    DocumentLine l = LineLayout::QtyRate().line(boxes(LineLayout::QtyRate(), "txt_DetailRemarks= urgent ;txt_Quantity=3;txt_rate=12.5;txt_Amount=37.5"));
    QCOMPARE(l.ProductID, qint64(17));
    QCOMPARE(l.Remarks, QStringLiteral("urgent"));
    QCOMPARE(l.DiscRate, m("12.5"));
    QCOMPARE(l.DiscAmount, m("37.5"));
    QVERIFY(l.RateChoice.isNull());

    // By weight the amount is figured afresh, whatever its box showed.
    l = LineLayout::WeightQtyRate().line(boxes(LineLayout::WeightQtyRate(), "txt_Weight=40;txt_Quantity=10;txt_rate=25.5;txt_Amount=1"));
    QCOMPARE(l.Amount, m("10200"));
    QCOMPARE(l.Weight, std::optional<Money>(m("40")));
    QCOMPARE(l.DiscAmount, Money());

    // A batch line expires in a month and counts one weight.
    LineEntry batch = boxes(LineLayout::BatchExpiry(), "txt_Batch= B-77 ;txt_Quantity=2;txt_PurRate=950;txt_Amount=1900;txt_SaleRate=1200");
    batch.setDate(QStringLiteral("dtp_ExpDate"), QDate(2027, 3, 17));
    l = LineLayout::BatchExpiry().line(batch);
    QCOMPARE(l.ExpDate, QDate(2027, 3, 1));
    QCOMPARE(l.Batch, QStringLiteral("B-77"));
    QCOMPARE(l.SaleRate, std::optional<Money>(m("1200")));
    QCOMPARE(l.Weight, std::optional<Money>(Money::fromWhole(1)));

    // Brought back: a line without an expiry leaves the month shown.
    l.ExpDate = QDate();
    const LineLayout expiring = LineLayout::BatchExpiry();
    LineEntry shown = boxes(expiring, "");
    shown.setDate(QStringLiteral("dtp_ExpDate"), QDate(2028, 1, 1));
    expiring.show(l, shown);
    QCOMPARE(shown.date(QStringLiteral("dtp_ExpDate")), QDate(2028, 1, 1));
    QCOMPARE(expiring.shown(shown, QStringLiteral("txt_PurRate")), QStringLiteral("950"));
    QCOMPARE(expiring.shown(shown, QStringLiteral("txt_SaleRate")), QStringLiteral("1200"));

    // A stored counter line keeps its level without blanks, and its discount.
    DocumentLine stored;
    stored.RateChoice = QStringLiteral("P ");
    stored.DiscAmount = m("50");
    LineLayout::PriceLevel().keep(stored);
    QCOMPARE(stored.RateChoice, QStringLiteral("P"));
    QCOMPARE(stored.DiscAmount, m("50"));
}

// A counter line at level P (list 120, level 95, 2 pieces: 50 off) with
// 250 typed over it: the rate 125, the discount still 50, 200 charged, 100 a
// piece. Pulled back and put back unchanged it is the same line; its
// quantity changed to 3, it charges 3 at the 100 a piece it was charged.
void tst_LineLayout::aTypedCounterLinePulledBackAndPutBack()
{
    const LineLayout l = LineLayout::PriceLevel();
    LineEntry e = boxes(l, "txt_Quantity=2;txt_rate=120;txt_DiscRate=95;Cbo_Rate=P");
    l.figure(e, QStringLiteral("txt_Quantity"));
    l.type(e, QStringLiteral("txt_Amount"), QStringLiteral("250"));
    l.figure(e, QStringLiteral("txt_Amount"));
    const DocumentLine added = l.line(e);
    QCOMPARE(QStringList({DocumentRules::plainNumber(added.UnitRate), DocumentRules::plainNumber(added.Amount),
                          DocumentRules::plainNumber(added.DiscAmount), DocumentRules::plainNumber(added.DiscRate)}),
             QStringList({"125", "250", "50", "100"}));
    LineEntry back = boxes(l, "");
    l.show(added, back);
    const DocumentLine again = l.line(back);
    QCOMPARE(QStringList({DocumentRules::plainNumber(again.UnitRate), DocumentRules::plainNumber(again.Amount),
                          DocumentRules::plainNumber(again.DiscAmount), DocumentRules::plainNumber(again.DiscRate)}),
             QStringList({"125", "250", "50", "100"}));
    l.type(back, QStringLiteral("txt_Quantity"), QStringLiteral("3"));
    l.figure(back, QStringLiteral("txt_Quantity"));
    const DocumentLine three = l.line(back);
    QCOMPARE(three.Amount - three.DiscAmount, m("300"));
    QCOMPARE(three.DiscRate, m("100"));
}

void tst_LineLayout::emptyLines()
{
    const QDate today(2026, 12, 16);
    const LineLayout level = LineLayout::PriceLevel(), expiring = LineLayout::BatchExpiry();
    LineEntry counter = boxes(level, "txt_Quantity=3;Cbo_Rate=A;txt_rate=120");
    level.clear(counter, today, false);
    QCOMPARE(mismatches(level, counter, "txt_Quantity=1;Cbo_Rate=C;txt_rate=;txt_DiscAmount="), QString());

    // The next line keeps the expiry; a new bill starts a year ahead.
    LineEntry batch = boxes(expiring, "txt_Batch=B-77;txt_SaleRate=5");
    batch.setDate(QStringLiteral("dtp_ExpDate"), QDate(2027, 3, 1));
    expiring.clear(batch, today, false);
    QCOMPARE(mismatches(expiring, batch, "txt_Batch=GEN;txt_SaleRate="), QString());
    QCOMPARE(batch.date(QStringLiteral("dtp_ExpDate")), QDate(2027, 3, 1));
    LineLayout::BatchExpiry().clear(batch, today, true);
    QCOMPARE(batch.date(QStringLiteral("dtp_ExpDate")), today.addDays(365));
}

void tst_LineLayout::everyLayoutNamesItsBoxes()
{
    // Each box once, every rule given, and a line's product columns in the grid.
    for (const char *name : {"QtyRate", "PriceLevel", "WeightQtyRate", "BatchExpiry", "PackLoose"}) {
        const LineLayout l = layoutNamed(QString::fromLatin1(name));
        QSet<QString> seen;
        for (const LineField &f : l.fields) {
            QVERIFY2(!seen.contains(f.control), name);
            seen.insert(f.control);
        }
        QVERIFY2(l.propose && l.figure && l.check && l.keep, name);
        QVERIFY2(!l.firstShown().isEmpty(), name);
        QCOMPARE(l.columns.at(2).caption, QStringLiteral("Item Title"));
    }
}

void tst_LineLayout::numberBoxesTakeWhatTheyHold()
{
    // Money is typed to paisa, a rate to four places, a quantity, a weight
    // or a pack's size to as many as typed, on every line; every box says
    // which it holds where it is declared.
    const QList<std::pair<const char *, LineLayout>> layouts{
        {"QtyRate", LineLayout::QtyRate()},
        {"PriceLevel", LineLayout::PriceLevel()},
        {"WeightQtyRate", LineLayout::WeightQtyRate()},
        {"BatchExpiry", LineLayout::BatchExpiry()},
        {"PackLoose", LineLayout::PackLoose()},
        {"PackLooseReturn", LineLayout::PackLooseReturn()},
        {"PackLoosePurchase", LineLayout::PackLoosePurchase()},
        {"PackLooseWeight", LineLayout::PackLooseWeight()},
        {"PackLoosePurchaseReturn", LineLayout::PackLoosePurchaseReturn()},
        {"PackWeightSale", LineLayout::PackWeightSale()},
        {"StockJournal", LineLayout::StockJournal()},
        {"StockIssue", LineLayout::StockIssue()},
    };
    int boxes = 0;
    for (const auto &[name, layout] : layouts)
        for (const LineField &f : layout.fields) {
            if (f.kind != LineFieldKind::Number) continue;
            int places = -1;
            switch (f.value) {
            case LineValue::Amount:
            case LineValue::DiscAmount:
                places = 2;
                break;
            case LineValue::UnitRate:
            case LineValue::DiscRate:
            case LineValue::CostRate:
            case LineValue::PackRate:
            case LineValue::SaleRate:
            case LineValue::RateKg:
            case LineValue::LooseSaleRate:
                places = 4;
                break;
            default:
                break;
            }
            const QString where = QString::fromLatin1(name) + QLatin1Char(' ') + f.control;
            QVERIFY2(f.role.has_value(), qPrintable(where));
            const NumberRule rule = numberRule(f);
            QVERIFY2(rule.decimals == places, qPrintable(where));
            QVERIFY2(rule.minus == f.minusPasses && rule.pointAlwaysPasses == f.pointAlwaysPasses && !rule.code, qPrintable(where));
            ++boxes;
        }
    QVERIFY(boxes > 40);
}

void tst_LineLayout::typedAmountOnEveryScreen_data()
{
    QTest::addColumn<Money>("pieces");
    QTest::addColumn<Money>("amount");
    QTest::addColumn<Money>("rate");      // the rate kept, to four places
    QTest::addColumn<Money>("charged");   // what the employee's board charges at it
    // No four-place rate gives 7,500 back for 360: the nearest is kept.
    QTest::newRow("7,500 for 360") << m("360") << m("7500") << m("20.8333") << m("7499.99");
    QTest::newRow("100 for 3") << m("3") << m("100") << m("33.3333") << m("100");
    QTest::newRow("10 for 7") << m("7") << m("10") << m("1.4286") << m("10");
    QTest::newRow("0.38 for 3") << m("3") << m("0.38") << m("0.1267") << m("0.38");
    QTest::newRow("an exact rate") << m("2") << m("250") << m("125") << m("250");
}

// On every screen that lets an amount be typed over a quantity the rate is
// the four-place rate nearest to the amount, the line keeps an amount its
// quantity and rates give back, and a quantity changed afterwards is charged
// at that rate. A quantity of 0 gives no rate.
void tst_LineLayout::typedAmountOnEveryScreen()
{
    QFETCH(Money, pieces);
    QFETCH(Money, amount);
    QFETCH(Money, rate);
    QFETCH(Money, charged);
    const QList<DocumentKind> screens = amountTypedScreens();
    QVERIFY(screens.size() >= 9);
    for (const DocumentKind &k : screens) {
        const LineLayout &l = k.lines;
        const QString name = k.windowName;
        LineEntry e = linePieces(l, pieces);
        type(l, e, QStringLiteral("txt_Amount"), amount);
        l.figure(e, QStringLiteral("txt_Amount"));
        DocumentLine d = l.line(e);
        QVERIFY2(d.UnitRate == rate, qPrintable(name + QStringLiteral(": rate ") + d.UnitRate.toString(4)));
        QVERIFY2(d.Amount == (chargesAtTheRate(k) ? charged : amount), qPrintable(name + QStringLiteral(": amount ") + d.Amount.toString()));
        QVERIFY2(agrees(d), qPrintable(name));

        // The quantity changed after the amount: charged at the rate the amount gave.
        const bool packs = fieldOf(l, LineValue::PackQty);
        const QString qty = packs ? QStringLiteral("txt_LoseQty") : QStringLiteral("txt_Quantity");
        type(l, e, qty, e.figure(qty) + Money::fromWhole(1));
        l.figure(e, qty);
        d = l.line(e);
        QVERIFY2(d.Quantity == pieces + Money::fromWhole(1), qPrintable(name));
        QVERIFY2(agrees(d), qPrintable(name + QStringLiteral(": ") + d.Amount.toString() + QStringLiteral(" for ") + d.Quantity.toString()));

        // Nothing to share the amount among: the rate stays as it was.
        LineEntry none = linePieces(l, Money());
        const QString rateBox = fieldOf(l, LineValue::UnitRate)->control;
        const LineFigure before = none.figureOf(rateBox);
        type(l, none, QStringLiteral("txt_Amount"), amount);
        l.figure(none, QStringLiteral("txt_Amount"));
        QVERIFY2(none.figureOf(rateBox) == before || (packs && none.figure(rateBox).isZero()), qPrintable(name));
    }
}

// Lines typed on every such screen, amounts and quantities from a seed: each
// kept line agrees with its quantity and rates.
void tst_LineLayout::typedAmountsFromASeed()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("typed amounts from seed %u", seed);
    QRandomGenerator random(seed);
    const QList<DocumentKind> screens = amountTypedScreens();
    for (int i = 0; i < 400; ++i) {
        const Money pieces = Money::fromUnits(std::int64_t(random.bounded(1, 5000)) * (random.bounded(2) ? 10000 : 2500));
        const Money amount = Money::fromUnits(std::int64_t(random.bounded(1, 10'000'000)) * 100);
        for (const DocumentKind &k : screens) {
            LineEntry e = linePieces(k.lines, pieces);
            type(k.lines, e, QStringLiteral("txt_Amount"), amount);
            k.lines.figure(e, QStringLiteral("txt_Amount"));
            const DocumentLine d = k.lines.line(e);
            const QString what = QStringLiteral("seed %1: %2 typed for %3 on %4: %5 at %6")
                                     .arg(seed).arg(amount.toString(), pieces.toString(4), k.windowName, d.Amount.toString(), d.UnitRate.toString(4));
            QVERIFY2(agrees(d), qPrintable(what));
            if (!chargesAtTheRate(k)) QVERIFY2(d.Amount == amount, qPrintable(what));
        }
    }
}

QTEST_APPLESS_MAIN(tst_LineLayout)
#include "tst_LineLayout.moc"
