// The one calculator of a line in packs and loose pieces, which every pack
// screen figures with (the purchases in packs, the two pack sale boards, the
// returns): the worked examples of the counters, each step on exact
// amounts, rounded half to even. Boxes are written "control=text;...".

#include "LineBoxes.h"
#include "documents/LineLayout.h"

#include <QTest>

using namespace LineBoxes;

class tst_PackLine : public QObject
{
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void anAmountTypedBackGivesTheRatesItStoodAt_data();
    void anAmountTypedBackGivesTheRatesItStoodAt();
};

void tst_PackLine::workedExamples_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The total and the amount at the rates the boxes hold.
    QTest::newRow("2 dozen-packs and 5 pieces at 120 and 10.5")
        << "totals" << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=5;txt_PackRate=120;txt_LoseRate=10.5"
        << "txt_Quantity=29;txt_Amount=292.5;txt_LoseRate=10.5";
    QTest::newRow("no loose pieces: the piece's rate plays no part")
        << "totals" << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=0;txt_PackRate=120;txt_LoseRate=10.5"
        << "txt_Quantity=24;txt_Amount=240";
    QTest::newRow("loose pieces left empty")
        << "totals" << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=;txt_PackRate=120;txt_LoseRate=10.5"
        << "txt_Quantity=24;txt_Amount=240";
    QTest::newRow("loose pieces alone, no rate for them: nothing to charge")
        << "totals" << "txt_PSize=12;txt_PackQty=0;txt_LoseQty=5;txt_PackRate=120;txt_LoseRate=0"
        << "txt_Quantity=5;txt_Amount=0";
    QTest::newRow("half a cent goes to the even cent: 0.125 -> 0.12")
        << "totals" << "txt_PSize=1;txt_PackQty=1;txt_PackRate=0.125" << "txt_Quantity=1;txt_Amount=0.12";
    QTest::newRow("0.375 -> 0.38") << "totals" << "txt_PSize=1;txt_PackQty=1;txt_PackRate=0.375" << "txt_Amount=0.38";

    // The piece's rate worked out from the pack's, then the line.
    QTest::newRow("3 half-dozens and 4 pieces at 150 a pack")
        << "calculate" << "txt_PSize=6;txt_PackQty=3;txt_LoseQty=4;txt_PackRate=150"
        << "txt_Quantity=22;txt_LoseRate=25;txt_Amount=550";
    QTest::newRow("pack size 0: the piece keeps its rate")
        << "calculate" << "txt_PSize=0;txt_PackQty=3;txt_LoseQty=5;txt_PackRate=150;txt_LoseRate=4"
        << "txt_Quantity=5;txt_LoseRate=4;txt_Amount=470";

    // By weight.
    QTest::newRow("2.5 kg at 180.40 a kilogram") << "rateKg" << "txt_Weight=2.5;txt_RateKg=180.4" << "txt_PackRate=451";
    QTest::newRow("no rate of a kilogram: the pack is 0") << "rateKg" << "txt_Weight=2.5;txt_RateKg=" << "txt_PackRate=0";

    // An amount typed for the whole line.
    QTest::newRow("100 for 3 pieces of a dozen-pack")
        << "amount" << "txt_PSize=12;txt_Quantity=3;txt_Amount=100"
        << "txt_PackRate=400;txt_LoseRate=33.3333;txt_Quantity=3;txt_Amount=100";
    QTest::newRow("300 for 22 pieces of a half-dozen")
        << "amount" << "txt_PSize=6;txt_Quantity=22;txt_Amount=300" << "txt_PackRate=81.8182;txt_LoseRate=13.6364";
    QTest::newRow("an amount with no quantity yet prices nothing")
        << "amount" << "txt_PSize=12;txt_Quantity=0;txt_Amount=100;txt_PackRate=5;txt_LoseRate=2"
        << "txt_PackRate=0;txt_LoseRate=0;txt_Amount=100";
}

void tst_PackLine::workedExamples()
{
    QFETCH(QString, step);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The pack boards' boxes, read by the roles the weight counter declares for them.
    const LineLayout l = LineLayout::PackWeightSale();
    LineEntry e = boxes(l, before);
    if (step == QLatin1String("totals")) PackLine::figureTotals(e);
    else if (step == QLatin1String("calculate")) PackLine::calculate(e);
    else if (step == QLatin1String("rateKg")) PackLine::packRateFromRateKg(e);
    else PackLine::ratesFromAmount(e);
    QCOMPARE(mismatches(l, e, after), QString());
}

void tst_PackLine::anAmountTypedBackGivesTheRatesItStoodAt_data()
{
    QTest::addColumn<bool>("weighed");    // the pack-and-weight board's line, else the pack-and-loose board's
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("keys");  // what each box holds after a key, in the order typed
    QTest::addColumn<QString>("after");
    // Three dozen-packs weighed at 2.5 kg, 12.25 a kilogram: 30.62 a pack,
    // 91.86 the line; a piece keeps its own 10.50.
    const QString dozens = QStringLiteral("txt_PSize=12;txt_Weight=2.5;txt_RateKg=12.25;txt_PackQty=3;txt_LoseQty=0;txt_Quantity=36;"
                                          "txt_PackRate=30.62;txt_LoseRate=10.5;txt_Amount=91.86");
    const QStringList backAgain{"txt_Amount=9", "txt_Amount=91", "txt_Amount=91.", "txt_Amount=91.8", "txt_Amount=91.86"};
    QTest::newRow("weighed packs, the amount typed back") << true << dozens << backAgain
                                                          << "txt_PackRate=30.62;txt_LoseRate=10.5;txt_Amount=91.86";
    QTest::newRow("typed over, then back") << true << dozens
                                           << (QStringList{"txt_Amount=1", "txt_Amount=10", "txt_Amount=100"} + backAgain)
                                           << "txt_PackRate=30.62;txt_LoseRate=10.5;txt_Amount=91.86";
    QTest::newRow("typed over: the rates come from it") << true << dozens << QStringList{"txt_Amount=1", "txt_Amount=10", "txt_Amount=100"}
                                                        << "txt_PackRate=33.3333;txt_LoseRate=2.7778;txt_Amount=100";
    // A pack more, then its amount typed as it stands: 4 x 30.62.
    QTest::newRow("a pack more, its amount typed back") << true << dozens
        << QStringList{"txt_PackQty=4", "txt_Amount=1", "txt_Amount=12", "txt_Amount=122", "txt_Amount=122.4", "txt_Amount=122.48"}
        << "txt_PackRate=30.62;txt_LoseRate=10.5;txt_Quantity=48;txt_Amount=122.48";
    // A pack of one is its piece: weighed at 30.62 a piece is 30.62, not the
    // product's 80, and so it stays whatever amount was typed on the way.
    const QString packOfOne = QStringLiteral("txt_PSize=1;txt_Weight=2.5;txt_PackQty=3;txt_LoseQty=0;txt_Quantity=3;"
                                             "txt_PackRate=85.5;txt_LoseRate=80");
    QTest::newRow("a weighed pack of one") << true << packOfOne << QStringList{"txt_RateKg=1", "txt_RateKg=12", "txt_RateKg=12.2", "txt_RateKg=12.25"}
                                           << "txt_PackRate=30.62;txt_LoseRate=30.62;txt_Amount=91.86";
    QTest::newRow("a pack of one, its amount changed and typed back") << true << packOfOne
        << (QStringList{"txt_RateKg=12.25", "txt_Amount=1"} + backAgain)
        << "txt_PackRate=30.62;txt_LoseRate=30.62;txt_Amount=91.86";
    // Two dozen-packs and five pieces at 120 and 10.50: 292.50, typed back.
    QTest::newRow("packs and pieces at their two rates") << false
        << "txt_PSize=12;txt_PackQty=2;txt_LoseQty=5;txt_Quantity=29;txt_PackRate=120;txt_LoseRate=10.5;txt_Amount=292.5"
        << QStringList{"txt_Amount=2", "txt_Amount=29", "txt_Amount=292", "txt_Amount=292.", "txt_Amount=292.5"}
        << "txt_PackRate=120;txt_LoseRate=10.5;txt_Amount=292.5";
}

// The clerk types the line's amount key by key, as it stands or over it: an
// amount its packs and pieces came to at the rates they stood at gives those
// rates back, whatever was typed on the way; another amount gives its own.
void tst_PackLine::anAmountTypedBackGivesTheRatesItStoodAt()
{
    QFETCH(bool, weighed);
    QFETCH(QString, before);
    QFETCH(QStringList, keys);
    QFETCH(QString, after);
    const LineLayout layout = weighed ? LineLayout::PackWeightSale() : LineLayout::PackLoose();
    QVERIFY(layout.field(QStringLiteral("txt_RatesStood")));
    LineEntry e = boxes(layout, before);
    for (const QString &key : keys) {
        const qsizetype at = key.indexOf(u'=');
        layout.type(e, key.left(at), key.mid(at + 1));
        layout.figure(e, key.left(at));
    }
    QCOMPARE(mismatches(layout, e, after), QString());
    // The line emptied forgets the rates it stood at.
    layout.clear(e, QDate(2026, 12, 15), false);
    QCOMPARE(e.text(QStringLiteral("txt_RatesStood")), QString());
}

QTEST_APPLESS_MAIN(tst_PackLine)
#include "tst_PackLine.moc"
