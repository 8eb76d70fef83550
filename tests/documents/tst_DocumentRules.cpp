// The document rules that need no books: reading and writing the screens'
// numbers, the number-key filter, the stored texts, the price level of a
// counter line, the line and totals arithmetic, and the back-date rule.

#include "documents/DocumentRules.h"
#include "documents/LineArithmetic.h"
#include "documents/PulledPendingBill.h"
#include "shell/NumberRule.h"

#include <QTest>

using namespace DocumentRules;


namespace {
// Goes through Money::parse on text rather than a double, so a literal such as 0.125 reaches the
// arithmetic exactly and the half-rounding rows below really test a half.
Money m(const char *text) { return Money::parse(QString::fromLatin1(text)); }
// Sets only the two fields that the totals rows below vary. The rest keep their defaults, so a
// total that came to depend on another field would need it set here as well.
DocumentLine line(const char *amount, const char *discount = "0")
{
    DocumentLine l;
    l.Amount = m(amount);
    l.DiscAmount = m(discount);
    return l;
}
} // namespace

// Qt Test runs the private slots in the order declared and feeds each one from the slot of the
// same name ending in _data. Renaming one of a pair without the other cuts the test off from its
// rows. A slot without such a partner, like storedTexts, runs once.
class tst_DocumentRules : public QObject
{
    Q_OBJECT
private slots:
    void readsTheNumberATextBeginsWith_data();
    void readsTheNumberATextBeginsWith();
    void aDocumentIsNumberedByTheWholeOfItsBox_data();
    void aDocumentIsNumberedByTheWholeOfItsBox();
    void writesNumbersPlainly_data();
    void writesNumbersPlainly();
    void numberKeyFilter_data();
    void numberKeyFilter();
    void wholeTextOfANumberBox_data();
    void wholeTextOfANumberBox();
    void storedTexts();
    void priceLevelOfTheCustomerReference_data();
    void priceLevelOfTheCustomerReference();
    void counterLine_data();
    void counterLine();
    void totals_data();
    void totals();
    void typedAmountGivesTheRate();
    void amountByWeight_data();
    void amountByWeight();
    void cashAndChange_data();
    void cashAndChange();
    void backDateRule_data();
    void backDateRule();
    void entryDateBounds();
    void returnedShareOfTheDiscount_data();
    void returnedShareOfTheDiscount();
    void aPendingBillEndsOnlyWhileTheSaleHoldsItsGoods_data();
    void aPendingBillEndsOnlyWhileTheSaleHoldsItsGoods();
};

// The share is discount x returned / lines, rounded to the paisa: 60 x 180 / 2000 = 5.4. The last
// rows pin the bounds, from nothing returned up to more than the sale held.
void tst_DocumentRules::returnedShareOfTheDiscount_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("share");
    QTest::newRow("one strip of a bill") << "60" << "2000" << "180" << "5.4";
    QTest::newRow("every line") << "60" << "2000" << "2000" << "60";
    // 10 x 100 / 300 is 3.3333..., kept to two places as 3.33, although Money itself holds four.
    QTest::newRow("a third, to the paisa") << "10" << "300" << "100" << "3.33";
    // 0.05 x 50 / 100 is exactly 0.025, a tie, and it goes to the even 0.02 rather than up to
    // 0.03.
    QTest::newRow("half a paisa to the even one") << "0.05" << "100" << "50" << "0.02";
    // The bare proportion would be 60 x 2500 / 2000 = 75, more than the discount ever given, so
    // the answer stops at the whole 60.
    QTest::newRow("more than was sold") << "60" << "2000" << "2500" << "60";
    QTest::newRow("no discount") << "0" << "2000" << "180" << "0";
    QTest::newRow("nothing returned") << "60" << "2000" << "0" << "0";
    // The divisor is zero here: the answer has to be 0, not a failed division.
    QTest::newRow("a sale of nothing") << "60" << "0" << "180" << "0";
}

void tst_DocumentRules::returnedShareOfTheDiscount()
{
    QFETCH(QString, discount);
    QFETCH(QString, lines);
    QFETCH(QString, returned);
    QFETCH(QString, share);
    QCOMPARE(DocumentRules::returnedDiscount(Money::parse(discount), Money::parse(lines), Money::parse(returned)),
             Money::parse(share));
}

// Reading takes the longest number the text starts with and drops the rest without complaint; a
// text that starts with no number gives zero. Refusing bad text is the separate job of
// numberTextAccepted, tested further down.
void tst_DocumentRules::readsTheNumberATextBeginsWith_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Money>("value");
    QTest::newRow("empty") << "" << Money();
    QTest::newRow("whole") << "150" << m("150");
    QTest::newRow("decimal") << "2.5" << m("2.5");
    // A counter quantity box may really hold this text, because its key filter lets a second point
    // through, so reading it must still give 1.2.
    QTest::newRow("second point ends it") << "1.2." << m("1.2");
    QTest::newRow("only a point") << "." << Money();
    QTest::newRow("trailing point") << "0." << Money();
    QTest::newRow("letters after") << "12abc" << m("12");
    QTest::newRow("letters first") << "abc" << Money();
    QTest::newRow("leading blanks") << "  7" << m("7");
    QTest::newRow("negative") << "-75.5" << m("-75.5");
    QTest::newRow("more places than kept") << "0.123456" << m("0.1235");
    // 0.00015 lies midway between 0.0001 and 0.0002, and the tie goes to the even last digit, 2.
    QTest::newRow("a fifth place goes to the even digit") << "0.00015" << m("0.0002");
    // Twelve whole digits are one more than the books keep. The result is zero, not the largest
    // value and not a shortened number, and the extra decimal place must not change that.
    QTest::newRow("beyond the books, with five places") << "123456789012.12345" << Money();
}

void tst_DocumentRules::readsTheNumberATextBeginsWith()
{
    QFETCH(QString, text);
    QFETCH(Money, value);
    // The role is part of what is tested: with SignedAmount a leading minus is read as a sign,
    // which the -75.5 row relies on.
    QCOMPARE(NumberRule::read(NumberRole::SignedAmount, text), value);
}

// The three results answer different questions. The number is the whole part of what the text
// begins with, named says that the value read was above zero, and whole says that it also had no
// fraction. 12.5 therefore gives 12, named but not whole.
void tst_DocumentRules::aDocumentIsNumberedByTheWholeOfItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a number") << "12" << qint64(12) << true << true;
    QTest::newRow("letters after it") << "12abc" << qint64(12) << true << true;
    QTest::newRow("a fraction names none, and finds none") << "12.5" << qint64(12) << true << false;
    // named is judged before the fraction is cut off: 0.5 is above zero and so counts as named,
    // though its number is 0. A caller cannot tell the two apart by testing the number alone.
    QTest::newRow("below one") << "0.5" << qint64(0) << true << false;
    QTest::newRow("nothing") << "0" << qint64(0) << false << false;
    QTest::newRow("empty") << "" << qint64(0) << false << false;
    QTest::newRow("letters") << "abc" << qint64(0) << false << false;
    // A negative text gives number 0, not -5, and counts as naming nothing.
    QTest::newRow("below nothing") << "-5" << qint64(0) << false << false;
    // Eleven nines do not fit in 32 bits, which is why the number column and the result are
    // qint64.
    QTest::newRow("the longest the books keep") << "99999999999" << qint64(99999999999) << true << true;
}

void tst_DocumentRules::aDocumentIsNumberedByTheWholeOfItsBox()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QFETCH(bool, named);
    QFETCH(bool, whole);
    const DocumentRules::DocumentNumber n = DocumentRules::documentNumber(text);
    QCOMPARE(n.number, number);
    QCOMPARE(n.named, named);
    QCOMPARE(n.whole, whole);
}

// Plain means no padding zeros, no grouping commas and no exponent: 2.5 stays 2.5, not 2.50.
void tst_DocumentRules::writesNumbersPlainly_data()
{
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << m("150") << "150";
    QTest::newRow("half") << m("2.5") << "2.5";
    QTest::newRow("zero") << Money() << "0";
    QTest::newRow("shortfall") << m("-75.5") << "-75.5";
    QTest::newRow("paisa") << m("875.05") << "875.05";
    // Nine significant digits: formatting through a double at Qt's default six would give
    // 1.23457e+06 instead.
    QTest::newRow("large") << m("1234567.89") << "1234567.89";
}

void tst_DocumentRules::writesNumbersPlainly()
{
    QFETCH(Money, value);
    QFETCH(QString, text);
    QCOMPARE(plainNumber(value), text);
}

// The filter judges one key against the text already in the box. Digits and control keys pass. A
// point passes only when the box has text without a point in it, unless pointAlwaysPasses is set,
// and that flag loosens nothing but the point.
void tst_DocumentRules::numberKeyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pointAlwaysPasses");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << "12" << "3" << false << true;
    QTest::newRow("point into empty box") << "" << "." << false << false;
    QTest::newRow("point after zero") << "0" << "." << false << true;
    QTest::newRow("second point") << "0.5" << "." << false << false;
    QTest::newRow("counter qty: point into empty box") << "" << "." << true << true;
    QTest::newRow("counter qty: second point") << "1.2" << "." << true << true;
    QTest::newRow("minus") << "" << "-" << false << false;
    // The flag does not let a sign in: a minus is refused in both kinds of box.
    QTest::newRow("minus in counter qty") << "" << "-" << true << false;
    QTest::newRow("plus") << "1" << "+" << false << false;
    QTest::newRow("comma") << "1" << "," << false << false;
    QTest::newRow("dollar") << "1" << "$" << false << false;
    QTest::newRow("blank") << "1" << " " << false << false;
    QTest::newRow("letter") << "1" << "a" << false << false;
    // Backspace and Enter arrive as characters too. A filter that passed digits and points alone
    // would leave the box impossible to correct or to leave by Enter.
    QTest::newRow("backspace") << "1" << "\b" << false << true;
    QTest::newRow("enter") << "1" << "\r" << false << true;
}

void tst_DocumentRules::numberKeyFilter()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, pointAlwaysPasses);
    QFETCH(bool, accepted);
    // Only the first character of the key column is used, and at(0) needs one to exist, so a row
    // must not give an empty key.
    QCOMPARE(numericKeyAccepted(text, key.at(0), pointAlwaysPasses), accepted);
}

// What a paste or a drop may leave in a number box: the same as typing, the
// text read whole, never its leading digits.
void tst_DocumentRules::wholeTextOfANumberBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pointAlwaysPasses");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("amount") << "1234.50" << false << true;
    // Accepted here, although the same point typed into an empty box is refused above. It reads as
    // zero.
    QTest::newRow("point alone") << "." << false << true;
    QTest::newRow("thousands separator") << "1,234.50" << false << false;
    QTest::newRow("negative") << "-100" << false << false;
    // Refused for its letter: an exponent is no part of a number box, whatever size it would stand
    // for.
    QTest::newRow("exponent") << "1e309" << false << false;
    QTest::newRow("letters after digits") << "12abc" << false << false;
    QTest::newRow("blank inside") << "12 5" << false << false;
    QTest::newRow("second point") << "1.2.3" << false << false;
    QTest::newRow("counter qty: second point") << "1.2." << true << true;
    // This row and the next one fix the upper edge: eleven whole digits with four places pass, and
    // one step more is refused.
    QTest::newRow("largest the books keep") << "99999999999.9999" << false << true;
    QTest::newRow("beyond what the books keep") << "100000000000" << false << false;
    // Allowing the extra point does not lift the range limit. The part before the second point,
    // 100000000000.5, is still measured and is too large.
    QTest::newRow("counter qty beyond, before its second point") << "100000000000.5." << true << false;
    // These two are digits to Unicode, and QChar::isDigit accepts them, so the check has to be for
    // 0 to 9 themselves.
    QTest::newRow("eastern digits") << QString::fromUtf8("\u0661\u0662") << false << false;
}

void tst_DocumentRules::wholeTextOfANumberBox()
{
    QFETCH(QString, text);
    QFETCH(bool, pointAlwaysPasses);
    QFETCH(bool, accepted);
    QCOMPARE(numberTextAccepted(text, pointAlwaysPasses), accepted);
}

// Optional texts and remarks treat emptiness differently: an optional text that is empty or all
// blanks is stored as null, while remarks are stored as an empty text. Both drop line breaks
// without putting a blank in their place, so MR and KHAN on two lines become MRKHAN.
void tst_DocumentRules::storedTexts()
{
    QVERIFY(storedOptionalText(QString()).isNull());
    QVERIFY(storedOptionalText(QStringLiteral("   ")).isNull());
    // Blanks decide only whether there is a text at all. Once there is one, its outer blanks are
    // kept as typed.
    QCOMPARE(storedOptionalText(QStringLiteral(" A-17 ")).toString(), QStringLiteral(" A-17 "));
    QCOMPARE(storedOptionalText(QStringLiteral("MR\r\nKHAN")).toString(), QStringLiteral("MRKHAN"));
    QCOMPARE(storedRemarks(QString()), QStringLiteral(""));
    // Qt compares a null QString as equal to an empty one, so the comparison above would pass for
    // either. Only this check tells them apart.
    QVERIFY(!storedRemarks(QString()).isNull());
    QCOMPARE(storedRemarks(QStringLiteral("SV.No. 15\r\nsecond line")), QStringLiteral("SV.No. 15second line"));
}

// An empty reference gives C, one equal to the first setting P, one equal to the second U, and
// anything else A. The comparison is exact, without trimming or folding of case, as the last rows
// show.
void tst_DocumentRules::priceLevelOfTheCustomerReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("armyNo");
    QTest::addColumn<QString>("armyNo1");
    QTest::addColumn<QString>("level");
    QTest::newRow("none") << "" << "123456" << "654321" << "C";
    QTest::newRow("DefaultArmyNo") << "123456" << "123456" << "654321" << "P";
    QTest::newRow("DefaultArmyNo1") << "654321" << "123456" << "654321" << "U";
    // Where both settings hold the same text the first one wins, so the order of the two
    // comparisons matters.
    QTest::newRow("both settings alike") << "123456" << "123456" << "123456" << "P";
    QTest::newRow("any other") << "A-17" << "123456" << "654321" << "A";
    // A blank is not empty: it counts as some other reference and gets level A, not C.
    QTest::newRow("a single blank") << " " << "123456" << "654321" << "A";
    QTest::newRow("letter case counts") << "abc" << "ABC" << "654321" << "A";
    QTest::newRow("blanks count") << "123456 " << "123456" << "654321" << "A";
}

void tst_DocumentRules::priceLevelOfTheCustomerReference()
{
    QFETCH(QString, reference);
    QFETCH(QString, armyNo);
    QFETCH(QString, armyNo1);
    QFETCH(QString, level);
    QCOMPARE(priceLevel(reference, armyNo, armyNo1), level);
}

// The amount is figured at the list price of 120 whatever the level, and the level's lower price
// shows up as the discount. At P two pieces are 240 less 2 x 95, a discount of 50, which leaves
// the 190 that the row's name speaks of.
void tst_DocumentRules::counterLine_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<Money>("discRate");
    QTest::addColumn<Money>("costRate");
    QTest::addColumn<Money>("amount");
    QTest::addColumn<Money>("discount");
    QTest::addColumn<bool>("secondPrices");
    // UnitPrice 95, UnitPrice2 90, SalePrice 120, SalePrice2 100.
    QTest::newRow("no reference") << "C" << "2" << m("120") << m("95") << m("240") << m("0") << true;
    QTest::newRow("DefaultArmyNo: bill rises by 190") << "P" << "2" << m("95") << m("95") << m("240") << m("50") << true;
    // Level U takes UnitPrice2 for both the selling and the cost rate, and is the one level here
    // whose cost is not 95. The discount is 240 - 2 x 90 = 60.
    QTest::newRow("DefaultArmyNo1") << "U" << "2" << m("90") << m("90") << m("240") << m("60") << true;
    // Level A sells at SalePrice2 but keeps UnitPrice as its cost: 3 x 120 - 3 x 100 = 60.
    QTest::newRow("A-17, three") << "A" << "3" << m("100") << m("95") << m("360") << m("60") << true;
    // No second prices (UnitPrice2 and SalePrice2 0): the level of nothing sells at the list price, not free.
    QTest::newRow("A-17, no price at A") << "A" << "3" << m("120") << m("95") << m("360") << m("0") << false;
    // Both rates fall back separately: selling to the list price of 120 and cost to UnitPrice, 95.
    // A cost left at 0 would overstate the profit.
    QTest::newRow("DefaultArmyNo1, no price at U") << "U" << "2" << m("120") << m("95") << m("240") << m("0") << false;
}

void tst_DocumentRules::counterLine()
{
    QFETCH(QString, level);
    QFETCH(QString, quantity);
    QFETCH(Money, discRate);
    QFETCH(Money, costRate);
    QFETCH(Money, amount);
    QFETCH(Money, discount);
    QFETCH(bool, secondPrices);
    // The prices are given by position, in the order UnitPrice, UnitPrice2, SalePrice, SalePrice2
    // and then two more. Reordering the fields of ProductPrices would still compile and would mix
    // up the prices here.
    const ProductPrices prices{m("95"), secondPrices ? m("90") : Money(), m("120"), secondPrices ? m("100") : Money(), m("1"), m("0")};
    const LevelPrice p = priceAtLevel(prices, level);
    // The level asked for is kept even where its price was missing and the list price stood in.
    QCOMPARE(p.RateChoice, level);
    QCOMPARE(p.UnitRate, m("120"));
    QCOMPARE(p.DiscRate, discRate);
    QCOMPARE(p.CostRate, costRate);
    const Money q = Money::parse(quantity);
    QCOMPARE(LineArithmetic::lineAmount(q, p.UnitRate), amount);
    QCOMPARE(LineArithmetic::lineDiscount(amount, p.DiscRate, q), discount);
}

// Gross is total plus expense, and net is gross less discount. The discount is either the typed
// one or the sum of the lines' own, as fromLines says. For the invoice row that is 350 + 10 = 360,
// less 50 = 310.
void tst_DocumentRules::totals_data()
{
    QTest::addColumn<QList<DocumentLine>>("lines");
    QTest::addColumn<Money>("expense");
    QTest::addColumn<Money>("typedDiscount");
    QTest::addColumn<bool>("fromLines");
    QTest::addColumn<int>("count");
    QTest::addColumn<Money>("total");
    QTest::addColumn<Money>("gross");
    QTest::addColumn<Money>("discount");
    QTest::addColumn<Money>("net");
    const QList<DocumentLine> none;
    // Without lines the expense is left out and net is 0, not 50 - 20 = 30, yet the typed discount
    // is still handed back as 20.
    QTest::newRow("no lines: all 0 whatever the expense")
        << none << m("50") << m("20") << false << 0 << Money() << Money() << m("20") << Money();
    QTest::newRow("board with no lines") << none << m("50") << Money() << true << 0 << Money() << Money() << Money() << Money();
    QTest::newRow("first line") << QList<DocumentLine>{line("240")} << m("10") << m("5") << false << 1 << m("240") << m("250")
                                << m("5") << m("245");
    QTest::newRow("invoice") << QList<DocumentLine>{line("240"), line("110")} << m("10") << m("50") << false << 2 << m("350")
                             << m("360") << m("50") << m("310");
    // The typed 999 must be ignored: 50 + 60 = 110 comes from the lines, and 600 - 110 = 490.
    QTest::newRow("board: discount is the lines'")
        << QList<DocumentLine>{line("240", "50"), line("360", "60")} << Money() << m("999") << true << 2 << m("600")
        << m("600") << m("110") << m("490");
    // A negative discount raises the net: 100 - (-20) = 120. Clamping discounts at zero would lose
    // the surcharge.
    QTest::newRow("level above list price") << QList<DocumentLine>{line("100", "-20")} << Money() << Money() << true << 1
                                            << m("100") << m("100") << m("-20") << m("120");
    // 0.375 and 0.125 are stored as 0.38 and 0.12, which still add up to the true 0.50. Rounding
    // halves upward would give 0.38 + 0.13 = 0.51.
    QTest::newRow("three at 0.125") << QList<DocumentLine>{line("0.38"), line("0.12")} << Money() << Money() << false << 2
                                    << m("0.5") << m("0.5") << Money() << m("0.5");
}

void tst_DocumentRules::totals()
{
    QFETCH(QList<DocumentLine>, lines);
    QFETCH(Money, expense);
    QFETCH(Money, typedDiscount);
    QFETCH(bool, fromLines);
    const LineArithmetic::DocumentTotals t = LineArithmetic::totals(lines, expense, typedDiscount, fromLines);
    QTEST(t.lineCount, "count");
    QTEST(t.total, "total");
    QTEST(t.gross, "gross");
    QTEST(t.discount, "discount");
    QTEST(t.net, "net");
    // The amount rounding the totals rest on: 3 x 0.125 and 1 x 0.125.
    QCOMPARE(LineArithmetic::lineAmount(m("3"), m("0.125")), m("0.38"));
    // 0.125 goes down to the even 2, while the 0.375 of the next line goes up to the even 8: one
    // rule with both directions covered.
    QCOMPARE(LineArithmetic::lineAmount(m("1"), m("0.125")), m("0.12"));
    QCOMPARE(LineArithmetic::lineAmount(m("1"), m("0.375")), m("0.38"));
}

// Works a rate back from a typed amount, then checks when a stored amount and rate may be taken as
// belonging together. The result of rateFromAmount can be empty, so it is dereferenced only where
// the quantity is not zero.
void tst_DocumentRules::typedAmountGivesTheRate()
{
    QCOMPARE(*LineArithmetic::rateFromAmount(m("250"), m("2")), m("125"));
    // To four places, as rates are kept: 3 x 33.3333 is 100.00 again.
    QCOMPARE(*LineArithmetic::rateFromAmount(m("100"), m("3")), m("33.3333"));
    // 7500 / 360 is 20.83333..., cut to 20.8333. Multiplied back it gives 7499.988, which is why
    // the checks below need a tolerance rather than equality.
    QCOMPARE(*LineArithmetic::rateFromAmount(m("7500"), m("360")), m("20.8333"));
    // No four-place rate gives 7,500 back for 360; the nearest agrees with it
    // within its own rounding, a rate kept to two places within its two.
    QVERIFY(LineArithmetic::amountAgrees(m("7500"), m("360"), m("20.8333")));
    // 20.83 x 360 = 7498.80, off by 1.20. Half a step in the fourth place is worth only 0.00005 x
    // 360 = 0.018, so as a four-place rate it does not agree.
    QVERIFY(!LineArithmetic::amountAgrees(m("7500"), m("360"), m("20.83")));
    // Taken as a rate of two places, half a step is worth 0.005 x 360 = 1.80, which covers the
    // same gap of 1.20.
    QVERIFY(LineArithmetic::amountAgrees(m("7500"), m("360"), m("20.83"), 2));
    // One place allows 0.05 x 360 = 18, but 20.7 x 360 = 7452 is 48 away: a coarser rate widens
    // the tolerance without switching the check off.
    QVERIFY(!LineArithmetic::amountAgrees(m("7500"), m("360"), m("20.7"), 1));
    QVERIFY(LineArithmetic::amountAgrees(m("0.12"), m("1"), m("0.125")));
    QVERIFY(!LineArithmetic::amountAgrees(m("0.13"), m("1"), m("0.124")));
    // With no quantity there is no rate to find. The result comes back empty, so a caller has to
    // test it before use.
    QVERIFY(!LineArithmetic::rateFromAmount(m("250"), Money()));
    // amount keeps the fraction of a paisa, where lineAmount rounds the same product to 0.38. The
    // two are not interchangeable.
    QCOMPARE(LineArithmetic::amount(m("3"), m("0.125")), m("0.375"));
    // The second argument is a percentage: 1000 x 2.5 / 100 = 25.
    QCOMPARE(LineArithmetic::Discount(m("1000"), m("2.5")), m("25"));
    QCOMPARE(LineArithmetic::LineTotal(m("1000"), m("25")), m("975"));
}

// The amount is quantity x weight x rate, rounded once to the paisa at the end: 10 x 40 x 25.5 =
// 10200.
void tst_DocumentRules::amountByWeight_data()
{
    QTest::addColumn<Money>("quantity");
    QTest::addColumn<Money>("weight");
    QTest::addColumn<Money>("rate");
    QTest::addColumn<Money>("amount");
    QTest::newRow("ten sacks of 40 kg at 25.5") << m("10") << m("40") << m("25.5") << m("10200");
    // The product is exactly 0.125, and the tie goes down to 0.12; in the next row 0.375 goes up
    // to 0.38.
    QTest::newRow("half to the even 2") << m("1") << m("0.5") << m("0.25") << m("0.12");
    QTest::newRow("half to the even 8") << m("1") << m("0.5") << m("0.75") << m("0.38");
    // Exact through all three factors: 0.015625 kg at 0.3333 is 0.0052 before rounding.
    QTest::newRow("no rounding between the factors") << m("0.125") << m("0.125") << m("0.3333") << m("0.01");
    // 2.675 is no binary fraction: figured in floating point it would give 2.67.
    QTest::newRow("an exact half, to the even 8") << m("1") << m("2.675") << m("1") << m("2.68");
}

void tst_DocumentRules::amountByWeight()
{
    QFETCH(Money, quantity);
    QFETCH(Money, weight);
    QFETCH(Money, rate);
    QTEST(LineArithmetic::weightLineAmount(quantity, weight, rate), "amount");
    // What the boxes can hold may lie beyond the books: refused, never wrapped.
    QVERIFY_THROWS_EXCEPTION(MoneyRangeError, LineArithmetic::weightLineAmount(m("99999"), m("99999"), m("99999999")));
}

// The cash kept against a bill is the smaller of cash and net, and does not fall below zero.
void tst_DocumentRules::cashAndChange_data()
{
    QTest::addColumn<Money>("cash");
    QTest::addColumn<Money>("net");
    QTest::addColumn<Money>("capped");
    QTest::newRow("above the net") << m("500") << m("450") << m("450");
    // Cash that matched the old net must follow it down when a later discount lowers the bill from
    // 450 to 400.
    QTest::newRow("net dropped by a discount") << m("450") << m("400") << m("400");
    QTest::newRow("below the net") << m("200") << m("450") << m("200");
    // Taking the smaller value alone would give -10 here; the floor makes it zero.
    QTest::newRow("net below zero") << m("200") << m("-10") << Money();
}

void tst_DocumentRules::cashAndChange()
{
    QFETCH(Money, cash);
    QFETCH(Money, net);
    QTEST(LineArithmetic::cappedCash(cash, net), "capped");
    QCOMPARE(LineArithmetic::changeDue(m("1000"), m("875.5")), m("124.5"));
    // Change is not floored as the capped cash is: 800 - 875.5 = -75.5 tells how much is still
    // missing.
    QCOMPARE(LineArithmetic::changeDue(m("800"), m("875.5")), m("-75.5"));
}

// On the working date neither the lock nor the setting matters. For an earlier day both must be
// favourable: not read-only, and modifyBackDate set.
void tst_DocumentRules::backDateRule_data()
{
    QTest::addColumn<int>("daysBefore");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("modifyBackDate");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("working date") << 0 << false << false << true;
    QTest::newRow("working date, locked, setting set") << 0 << true << true << true;
    QTest::newRow("day before") << 1 << false << false << false;
    QTest::newRow("day before, unlocked, setting set") << 1 << false << true << true;
    QTest::newRow("day before, locked, setting set") << 1 << true << true << false;
    // Minus one day before is the day after, 11 March, and it is refused: the freedom of the
    // working date does not reach forward.
    QTest::newRow("after the working date") << -1 << false << false << false;
}

void tst_DocumentRules::backDateRule()
{
    QFETCH(int, daysBefore);
    QFETCH(bool, readOnly);
    QFETCH(bool, modifyBackDate);
    QFETCH(bool, deletes);
    const QDate working(2026, 3, 10);
    QCOMPARE(deleteAllowed(true, working.addDays(-daysBefore), working, readOnly, modifyBackDate), deletes);
    // With the first argument false the answer is no, although the working date, the missing lock
    // and the setting would each favour it.
    QVERIFY(!deleteAllowed(false, working, working, false, true));
}

// Both ends of the range count as inside. One day past either end is refused, with a result that
// tells which end was crossed.
void tst_DocumentRules::entryDateBounds()
{
    const QDate working(2026, 3, 10), first(2026, 3, 1);
    QCOMPARE(checkEntryDate(working, working, first), DateCheck::Inside);
    QCOMPARE(checkEntryDate(first, working, first), DateCheck::Inside);
    QCOMPARE(checkEntryDate(working.addDays(1), working, first), DateCheck::AfterWorkingDate);
    QCOMPARE(checkEntryDate(first.addDays(-1), working, first), DateCheck::BeforeFirstDay);
}

// Lines of a sale as product and whole quantity.
using SaleLines = QList<QPair<int, int>>;

// Bill 1: five syrups (product 2) and two strips (product 1); what the sale
// holds of it, product and quantity a line, decides whether its save ends it.
void tst_DocumentRules::aPendingBillEndsOnlyWhileTheSaleHoldsItsGoods_data()
{
    QTest::addColumn<SaleLines>("sale");
    QTest::addColumn<int>("held");
    using Held = PulledPendingBill::Held;
    using Lines = SaleLines;
    // Lines are matched by product and quantity, not by position, so sorting the sale does not
    // loosen its hold on the bill.
    QTest::newRow("every line, in another order") << Lines{{1, 2}, {2, 5}} << int(Held::Whole);
    QTest::newRow("every line and one more") << Lines{{2, 5}, {3, 1}, {1, 2}} << int(Held::Whole);
    QTest::newRow("a line taken off") << Lines{{2, 5}} << int(Held::Part);
    // Three syrups of the five do not match that line, but the product is still there, so the bill
    // counts as held in part, not as gone.
    QTest::newRow("a quantity changed") << Lines{{2, 3}, {1, 2}} << int(Held::Part);
    // The sale has as many lines as the bill, and each matches one of them, yet the strips are
    // missing. Counting matches without using up the bill's lines would wrongly call this whole.
    QTest::newRow("the syrup twice, the strips gone") << Lines{{2, 5}, {2, 5}} << int(Held::Part);
    QTest::newRow("none of its goods") << Lines{{3, 1}} << int(Held::None);
    QTest::newRow("nothing at all") << Lines{} << int(Held::None);
}

void tst_DocumentRules::aPendingBillEndsOnlyWhileTheSaleHoldsItsGoods()
{
    // QFETCH is a macro, and the comma inside QPair<int, int> would split its argument. The alias
    // SaleLines avoids that.
    QFETCH(SaleLines, sale);
    QFETCH(int, held);
    // Hides the line helper at the top of the file: here product and quantity matter, not amounts.
    const auto line = [](int product, int qty) {
        DocumentLine l;
        l.ProductID = product;
        l.Quantity = Money::fromWhole(qty);
        return l;
    };
    PulledPendingBill bill;
    // Before a pull nothing is held, even by lines that equal the goods of the bill pulled next.
    QCOMPARE(int(bill.heldBy({line(2, 5)})), int(PulledPendingBill::Held::None));   // nothing pulled in
    bill.pull(41, 1, {line(2, 5), line(1, 2)});
    QList<DocumentLine> lines;
    for (const auto &[product, qty] : sale) lines << line(product, qty);
    QCOMPARE(int(bill.heldBy(lines)), held);
    // Clearing must disarm the bill, or a later sale could still be measured against it.
    bill.clear();
    QVERIFY(!bill.armed());
}

// Supplies a main without an application object, which is enough as long as these tests need no
// event loop or widgets. The moc file is included after it because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_DocumentRules)
#include "tst_DocumentRules.moc"
