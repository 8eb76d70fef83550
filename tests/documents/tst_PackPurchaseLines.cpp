// The pack-and-loose purchase lines without a widget: what a typed box works
// out on the bill in pieces and on the bill by weight, what a chosen product
// brings, which line the grid refuses, and the line as it is kept. Boxes are
// written "control=text;control=text".

#include "LineBoxes.h"
#include "documents/LineLayout.h"

#include <QTest>

using namespace LineBoxes;

namespace {

// Amounts are parsed from text, so an expected figure such as 20.8333 never passes through a
// binary floating-point number.
Money m(const char *text) { return Money::parse(QString::fromLatin1(text)); }

// Every name but "weight" gives the layout in pieces, so a data row has to spell "weight" exactly
// to reach the other bill.
LineLayout layoutNamed(const QString &name)
{
    return name == QLatin1String("weight") ? LineLayout::PackLooseWeight() : LineLayout::PackLoosePurchase();
}

} // namespace

// Each check fills a line's boxes from text, runs one step of the layout on them (figure, propose,
// check or line) and compares what comes out. The tests share no state: every row builds its own
// layout and entry, so rows can be added or reordered freely. The two layouts run through the same
// test bodies, which shows where they agree and where they part.
class tst_PackPurchaseLines : public QObject
{
    Q_OBJECT
private slots:
    void typedBoxFigures_data();
    void typedBoxFigures();
    void chosenProductBringsItsPrices_data();
    void chosenProductBringsItsPrices();
    void lineChecks_data();
    void lineChecks();
    void storedLineAgreesWithItsFigures();
};

void tst_PackPurchaseLines::typedBoxFigures_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The sale rate of a piece starts at 7, which neither layout would work out from 300, so a row
    // shows whether that box was rewritten or left alone.
    const QString carton = QStringLiteral("txt_PSize=12;txt_PackQty=3;txt_LoseQty=5;txt_PackRate=250;txt_SRateA=300;txt_SRateC=7");
    // 3 x 12 + 5 = 41 pieces; 250 / 12 = 20.8333; 3 x 250 + 5 x 20.8333 = 854.1665, kept as
    // 854.17. The sale rate of a piece becomes 300 / 12 = 25.
    QTest::newRow("pieces: 3 cartons of 12 and 5 pieces")
        << "pieces" << "txt_SRateA" << carton
        << "txt_QTY=41;txt_LoseRate=20.8333;txt_SRateC=25;txt_Amount=854.17";
    QTest::newRow("weight: the same line leaves the piece's sale rate")
        << "weight" << "txt_PackQty" << carton << "txt_QTY=41;txt_LoseRate=20.8333;txt_SRateC=7;txt_Amount=854.17";
    QTest::newRow("weight: 25 kg at 41.5 a kilogram")
        << "weight" << "txt_RateKg" << "txt_PSize=1;txt_Weight=25;txt_RateKg=41.5;txt_PackQty=2"
        << "txt_PackRate=1037.5;txt_LoseRate=1037.5;txt_QTY=2;txt_Amount=2075";
    // 12.5 x 80.333 = 1004.1625, so the pack rate is already rounded to 1004.16 before the amount
    // is taken from it.
    QTest::newRow("weight: 12.5 kg at 80.333 a kilogram")
        << "weight" << "txt_RateKg" << "txt_PSize=1;txt_Weight=12.5;txt_RateKg=80.333;txt_PackQty=1"
        << "txt_PackRate=1004.16;txt_Amount=1004.16";
    // Here the pack's sale rate is copied undivided: 300 stays 300 although the pack holds 12,
    // where the bill in pieces would give 25.
    QTest::newRow("weight: the pack's sale rate is the piece's")
        << "weight" << "txt_SRateA" << "txt_PSize=12;txt_SRateA=300;txt_SRateC=25" << "txt_SRateC=300";
    QTest::newRow("no loose pieces: whole packs, whatever a piece stood at")
        << "pieces" << "txt_PackQty" << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=0;txt_PackRate=600;txt_LoseRate=99"
        << "txt_QTY=24;txt_LoseRate=50;txt_Amount=1200";
    // An empty pack rate counts as 0 in the amount but does not wipe the piece's rate: 3 x 0 + 5 x
    // 20 = 100.
    QTest::newRow("pack rate cleared: the piece keeps its last rate")
        << "pieces" << "txt_PackRate" << "txt_PSize=12;txt_PackQty=3;txt_LoseQty=5;txt_PackRate=;txt_LoseRate=20"
        << "txt_QTY=41;txt_LoseRate=20;txt_Amount=100";
    // With size 0 the packs add no pieces, yet they are still charged: 3 x 250 + 5 x 4 = 770. Both
    // piece rates stay as they were, since there is nothing to divide by.
    QTest::newRow("pack size 0: no division")
        << "pieces" << "txt_PackQty" << "txt_PSize=0;txt_PackQty=3;txt_LoseQty=5;txt_PackRate=250;txt_LoseRate=4;txt_SRateA=300;txt_SRateC=9"
        << "txt_QTY=5;txt_LoseRate=4;txt_SRateC=9;txt_Amount=770";
}

void tst_PackPurchaseLines::typedBoxFigures()
{
    QFETCH(QString, layout);
    QFETCH(QString, typed);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const LineLayout l = layoutNamed(layout);
    LineEntry e = boxes(l, before);
    // The typed box's text is already in the entry; its name only tells the layout which box set
    // the figuring off.
    l.figure(e, typed);
    QCOMPARE(mismatches(l, e, after), QString());
}

void tst_PackPurchaseLines::chosenProductBringsItsPrices_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The quantities typed for another product are figured at this one's size and rates at once.
    QTest::newRow("pieces: another product over typed quantities")
        << "pieces" << true << "txt_PSize=6;txt_PackQty=3;txt_LoseQty=5;txt_QTY=23;txt_Amount=1"
        << "txt_PSize=12;txt_PackRate=250;txt_LoseRate=20.8333;txt_SRateA=300;txt_SRateC=25;txt_QTY=41;txt_Amount=854.17";
    // The supplier's last rate is only shown in lbl_Rate. The pack rate stays the product's 250
    // and is not figured as 25 x 41.5 = 1037.5.
    QTest::newRow("weight: the pack's kilograms and the supplier's last rate")
        << "weight" << true << "txt_PackQty=1" << "txt_Weight=25;lbl_Rate=41.5;txt_PackRate=250;txt_Amount=250";
    // The prices are offered to this row too, so the zeros show that they are not used without a
    // product. The typed count of 2 packs survives.
    QTest::newRow("none chosen: one piece a pack, no prices")
        << "weight" << false << "txt_PSize=12;txt_PackQty=2;txt_Weight=25;lbl_Rate=41.5;txt_PackRate=250"
        << "txt_PSize=1;txt_Weight=0;lbl_Rate=;txt_PackRate=0;txt_LoseRate=0;txt_SRateA=0;txt_SRateC=0;txt_PackQty=2";
}

void tst_PackPurchaseLines::chosenProductBringsItsPrices()
{
    QFETCH(QString, layout);
    QFETCH(bool, chosen);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const LineLayout l = layoutNamed(layout);
    LineEntry e = boxes(l, before, chosen);
    LineContext c;
    // The values go in by position: 250, 20.8333, 300 and 12 end up in txt_PackRate, txt_LoseRate,
    // txt_SRateA and txt_PSize.
    c.prices = [] { return DocumentRules::ProductPrices{m("250"), m("20.8333"), m("300"), m("25"), m("12"), m("25")}; };
    c.lastRateKg = [] { return m("41.5"); };
    l.propose(e, c);
    QCOMPARE(mismatches(l, e, after), QString());
}

void tst_PackPurchaseLines::lineChecks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each later row spoils one box of an otherwise acceptable line, so its message can come from
    // that box alone. An empty rate is refused just as a 0 is.
    const QString whole = QStringLiteral("txt_QTY=41;txt_LoseRate=20.8333;txt_SRateA=300;txt_SRateC=25");
    QTest::newRow("complete") << whole << "" << "";
    // The quantity is worked out, so the focus goes to the pack count, where the clerk can put it
    // right.
    QTest::newRow("no pieces") << "txt_QTY=0;txt_LoseRate=2;txt_SRateA=3;txt_SRateC=1" << "Product Quantity is Missing"
                               << "txt_PackQty";
    QTest::newRow("no rate of a piece") << "txt_QTY=5;txt_LoseRate=0;txt_SRateA=3;txt_SRateC=1"
                                        << "Product Purchase Rate is Missing" << "txt_LoseRate";
    QTest::newRow("no pack sale rate") << "txt_QTY=5;txt_LoseRate=1;txt_SRateA=;txt_SRateC=1"
                                       << "Product Sale Rate A is Missing" << "txt_SRateA";
    QTest::newRow("no piece sale rate") << "txt_QTY=5;txt_LoseRate=1;txt_SRateA=3;txt_SRateC=0"
                                        << "Product Sale Rate C is Missing" << "txt_SRateC";
}

void tst_PackPurchaseLines::lineChecks()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    for (const char *layout : {"pieces", "weight"}) {
        const LineLayout l = layoutNamed(QString::fromLatin1(layout));
        const std::optional<LineRefusal> r = l.check(boxes(l, entry));
        // No refusal reads as empty text, which lets the complete line share these comparisons
        // with the refused ones.
        QCOMPARE(r ? r->refusal.text : QString(), message);
        QCOMPARE(r ? r->refusal.focus : QString(), focus);
    }
    // With no product and no box filled in, the missing product is what gets reported.
    QCOMPARE(LineLayout::PackLoosePurchase().check(boxes(LineLayout::PackLoosePurchase(), QString(), false))->refusal.text,
             QStringLiteral(" Product Title is Missing"));
}

// The quantity of 36 and amount of 750 leave out the five loose pieces on purpose; the kept line
// must hold 41 and 854.17 instead.
void tst_PackPurchaseLines::storedLineAgreesWithItsFigures()
{
    // A line whose boxes were last shown otherwise is kept as its packs, pieces and rates make it.
    const QString shown = QStringLiteral("txt_PSize=12;txt_Weight=25;txt_RateKg=10;txt_PackQty=3;txt_LoseQty=5;txt_QTY=36;"
                                         "txt_PackRate=250;txt_LoseRate=20.8333;txt_Amount=750;txt_SRateA=300;"
                                         "txt_SRateC=25;txt_DetailRemarks= late ");
    const DocumentLine pieces = LineLayout::PackLoosePurchase().line(boxes(LineLayout::PackLoosePurchase(), shown));
    QCOMPARE(pieces.Quantity, m("41"));
    QCOMPARE(pieces.Amount, m("854.17"));
    QCOMPARE(pieces.UnitRate, m("20.8333"));
    // An absent optional turns into zero here, so a missing value fails the comparison.
    QCOMPARE(pieces.PackRate.value_or(Money()), m("250"));
    QCOMPARE(pieces.SaleRate.value_or(Money()), m("300"));
    QCOMPARE(pieces.LooseSaleRate.value_or(Money()), m("25"));
    // The bill in pieces keeps a weight of 1 and no rate of a kilogram, whatever those boxes hold;
    // the bill by weight below keeps the 25 and the 10.
    QCOMPARE(pieces.Weight.value_or(Money()), m("1"));
    QVERIFY(!pieces.RateKg);
    // The remarks are stored without the blanks typed around them.
    QCOMPARE(pieces.Remarks, QStringLiteral("late"));
    const DocumentLine byWeight = LineLayout::PackLooseWeight().line(boxes(LineLayout::PackLooseWeight(), shown));
    QCOMPARE(byWeight.Weight.value_or(Money()), m("25"));
    QCOMPARE(byWeight.RateKg.value_or(Money()), m("10"));
    QCOMPARE(byWeight.Amount, m("854.17"));
}

QTEST_GUILESS_MAIN(tst_PackPurchaseLines)
#include "tst_PackPurchaseLines.moc"
