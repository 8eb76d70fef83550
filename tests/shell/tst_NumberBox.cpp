#include "shell/NumberKeys.h"
#include "shell/NumberRule.h"

#include <QLineEdit>
#include <QTest>

// The one rule of every number box: what a clerk's keys and pastes leave in
// an amount, a signed opening balance, the counter's quantity, a product
// code of digits, a rate of four places and an account number of digits.
class tst_NumberBox : public QObject
{
    Q_OBJECT
private slots:
    void wholeText_data();
    void wholeText();
    void typedAndPasted_data();
    void typedAndPasted();
    void aBoxTheProgramAloneWrites();
};

namespace {

enum Kind { Amount, Signed, Counter, Code, FourPlaces, DigitsOnly };

NumberRule ruleOf(int kind)
{
    NumberRule r;
    switch (kind) {
    case Signed: r = NumberRule::signedAmount(); break;
    case Counter: r.pointAlwaysPasses = true; break;
    case Code: r = NumberRule::digitsCode(); break;
    case FourPlaces: r.decimals = 4; break;
    case DigitsOnly: r = NumberRule::digitsCode(); r.decimals = 0; break;
    default: break;
    }
    return r;
}

} // namespace

// What a box may hold, however it got there, without a window.
void tst_NumberBox::wholeText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    QTest::newRow("empty") << int(Amount) << "" << true;
    QTest::newRow("amount") << int(Amount) << "1234.50" << true;
    QTest::newRow("point alone is 0 in the making") << int(Amount) << "." << true;
    QTest::newRow("thousands separator") << int(Amount) << "1,234.50" << false;
    QTest::newRow("blank inside") << int(Amount) << "12 5" << false;
    QTest::newRow("blank around") << int(Amount) << " 125" << false;
    QTest::newRow("currency mark") << int(Amount) << "$12" << false;
    QTest::newRow("plus") << int(Amount) << "+12" << false;
    QTest::newRow("exponent") << int(Amount) << "1e5" << false;
    QTest::newRow("eastern digits") << int(Amount) << QString::fromUtf8("\u0661\u0662") << false;
    QTest::newRow("negative where no sign") << int(Amount) << "-100" << false;
    QTest::newRow("negative where signed") << int(Signed) << "-100" << true;
    QTest::newRow("minus alone where signed") << int(Signed) << "-" << true;
    QTest::newRow("minus behind") << int(Signed) << "100-" << false;
    QTest::newRow("two minus signs") << int(Signed) << "--100" << false;
    QTest::newRow("second point") << int(Amount) << "1.2.3" << false;
    QTest::newRow("counter: second point") << int(Counter) << "1.2." << true;
    QTest::newRow("largest the books keep") << int(Amount) << "99999999999.9999" << true;
    QTest::newRow("beyond what the books keep") << int(Amount) << "100000000000" << false;
    QTest::newRow("signed beyond the books") << int(Signed) << "-100000000000" << false;
    QTest::newRow("counter beyond, before its second point") << int(Counter) << "100000000000.5." << false;
    QTest::newRow("code beyond the books' range") << int(Code) << "123456789012345" << true;
    QTest::newRow("code of letters") << int(Code) << "12A" << false;
    QTest::newRow("four places") << int(FourPlaces) << "12.3456" << true;
    QTest::newRow("a fifth place") << int(FourPlaces) << "12.34567" << false;
    QTest::newRow("digits only") << int(DigitsOnly) << "120" << true;
    QTest::newRow("digits only: a point") << int(DigitsOnly) << "12." << false;
}

void tst_NumberBox::wholeText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, held);
    QCOMPARE(ruleOf(kind).textAccepted(text), held);
}

// A real box under the rule: the keys typed one by one, then a paste over
// the whole text, which the box either takes whole or refuses whole.
void tst_NumberBox::typedAndPasted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterPaste");
    QTest::newRow("one decimal point") << int(Amount) << "12.5.5" << "12.55" << "1.2.3" << "12.55";
    QTest::newRow("blanks, signs, commas and dollars") << int(Amount) << " +1,2$-3" << "123" << "1,234.50" << "123";
    QTest::newRow("letters") << int(Amount) << "1a2b" << "12" << "7.25" << "7.25";
    QTest::newRow("a lone point does not start a number") << int(Amount) << ".5" << "5" << "" << "";
    QTest::newRow("pasted text with blanks") << int(Amount) << "40" << "40" << " 125 " << "40";
    QTest::newRow("no digit beyond the books' range") << int(Amount) << "1234567890123" << "12345678901" << "100000000000"
                                                       << "12345678901";
    QTest::newRow("minus in front where allowed") << int(Signed) << "-12.5" << "-12.5" << "-7" << "-7";
    QTest::newRow("minus only in front") << int(Signed) << "12-5" << "125" << "5-" << "125";
    QTest::newRow("minus where no sign") << int(Amount) << "-12" << "12" << "-100" << "12";
    QTest::newRow("counter: a point wherever typed") << int(Counter) << ".5." << ".5." << "2.5" << "2.5";
    QTest::newRow("code longer than any amount") << int(Code) << "1234567890123" << "1234567890123" << "12A" << "1234567890123";
    QTest::newRow("four places") << int(FourPlaces) << "1.23456" << "1.2345" << "0.12345" << "1.2345";
    QTest::newRow("digits only") << int(DigitsOnly) << "12.3" << "123" << "4.5" << "123";
}

void tst_NumberBox::typedAndPasted()
{
    QFETCH(int, kind);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, afterPaste);
    QLineEdit box;
    new NumberKeys(&box, ruleOf(kind));
    QTest::keyClicks(&box, keys);
    QCOMPARE(box.text(), typed);
    box.selectAll();
    box.insert(pasted);
    QCOMPARE(box.text(), afterPaste);
    // Backspace and Delete are the box's own.
    box.setText(QStringLiteral("25"));
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.text(), QString());
}

// A discount the lines work out: the clerk types nothing into it, the
// program still writes it.
void tst_NumberBox::aBoxTheProgramAloneWrites()
{
    QLineEdit box;
    NumberKeys::refuseEveryKey(&box);
    box.setText(QStringLiteral("76.96"));
    QTest::keyClicks(&box, QStringLiteral("5a"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("76.96"));
    QVERIFY(box.isReadOnly());
    box.setText(QStringLiteral("12"));
    QCOMPARE(box.text(), QStringLiteral("12"));
}

QTEST_MAIN(tst_NumberBox)
#include "tst_NumberBox.moc"
