#include "shell/NumberKeys.h"
#include "shell/NumberRule.h"
#include "shell/TextBoxRules.h"

#include <QLineEdit>
#include <QRandomGenerator>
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
    void eachRoleHoldsItsOwn_data();
    void eachRoleHoldsItsOwn();
    void reading_data();
    void reading();
    void aBoxReadsWhatItHolds();
    void aMoneyBoxTakesEveryAmountOfTheBooks_data();
    void aMoneyBoxTakesEveryAmountOfTheBooks();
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

// What each kind of box holds, said where the box is made: money in paisa
// (a third decimal in the expense stopped the day's closing), whole counts,
// accounts of digits alone, rates and quantities of the books' four places.
void tst_NumberBox::eachRoleHoldsItsOwn_data()
{
    QTest::addColumn<NumberRole>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    QTest::newRow("money: paisa") << NumberRole::Money << "12.34" << true;
    QTest::newRow("money: no tenth of a paisa") << NumberRole::Money << "12.345" << false;
    QTest::newRow("money: no sign") << NumberRole::Money << "-12" << false;
    QTest::newRow("signed money") << NumberRole::SignedMoney << "-12.34" << true;
    QTest::newRow("amount: four places") << NumberRole::Amount << "12.3456" << true;
    QTest::newRow("amount: a fifth") << NumberRole::Amount << "12.34567" << false;
    QTest::newRow("signed amount") << NumberRole::SignedAmount << "-0.125" << true;
    QTest::newRow("rate: four places") << NumberRole::Rate << "33.3333" << true;
    QTest::newRow("rate: a fifth") << NumberRole::Rate << "33.33333" << false;
    QTest::newRow("percent: as typed") << NumberRole::Percent << "2.123456" << true;
    QTest::newRow("quantity: no sign") << NumberRole::Quantity << "-5" << false;
    QTest::newRow("stock taken out") << NumberRole::SignedQuantity << "-5" << true;
    QTest::newRow("line quantity: as typed") << NumberRole::LineQuantity << "2.123456" << true;
    QTest::newRow("line quantity: no sign") << NumberRole::LineQuantity << "-5" << false;
    QTest::newRow("count: whole") << NumberRole::Count << "12" << true;
    QTest::newRow("count: a point") << NumberRole::Count << "2.5" << false;
    QTest::newRow("code: longer than any amount") << NumberRole::DigitsCode << "1234567890123" << true;
    QTest::newRow("account: digits") << NumberRole::AccountNumber << "110001" << true;
    QTest::newRow("account: a point") << NumberRole::AccountNumber << "1100.5" << false;
    QTest::newRow("document number: beyond the books") << NumberRole::DocumentNumber << "100000000000" << false;
    QTest::newRow("document number: as typed") << NumberRole::DocumentNumber << "1.5" << true;
}

void tst_NumberBox::eachRoleHoldsItsOwn()
{
    QFETCH(NumberRole, role);
    QFETCH(QString, text);
    QFETCH(bool, held);
    QCOMPARE(NumberRule::of(role).textAccepted(text), held);
    QLineEdit box;
    NumberKeys::forRole(&box, role);
    QTest::keyClicks(&box, text);
    QCOMPARE(box.text() == text, held);
}

// How a box's text is read: the number it begins with, as the books keep
// it, and whether the text is that number alone.
void tst_NumberBox::reading_data()
{
    QTest::addColumn<NumberRole>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("whole");
    const NumberRole q = NumberRole::Quantity, s = NumberRole::SignedAmount;
    QTest::newRow("empty") << q << "" << "0" << false;
    QTest::newRow("a figure") << q << "12.5" << "12.5" << true;
    QTest::newRow("blanks around") << q << "  12.5 " << "12.5" << true;
    QTest::newRow("letters after") << q << "12abc" << "12" << false;
    QTest::newRow("letters first") << q << "abc12" << "0" << false;
    QTest::newRow("a point first") << q << ".5" << "0.5" << true;
    QTest::newRow("a point last") << q << "7." << "7" << true;
    QTest::newRow("second point ends it") << q << "1.2.3" << "1.2" << false;
    QTest::newRow("thousands separator ends it") << q << "1,234.50" << "1" << false;
    QTest::newRow("a point alone") << q << "." << "0" << false;
    QTest::newRow("plus changes nothing") << q << "+5" << "5" << true;
    QTest::newRow("minus where the box takes none") << q << "-5" << "0" << false;
    QTest::newRow("minus where it does") << s << "-5" << "-5" << true;
    QTest::newRow("minus then a point") << s << "-.5" << "-0.5" << true;
    QTest::newRow("minus behind") << s << "5-" << "5" << false;
    QTest::newRow("minus alone") << s << "-" << "0" << false;
    QTest::newRow("eastern digits") << q << QString::fromUtf8("\u0661\u0662") << "0" << false;
    // Beyond the fourth place, a half goes to the even digit, exactly: read
    // through a binary fraction 0.00015 came out 0.0001.
    QTest::newRow("a fifth place, half up to even") << s << "0.00015" << "0.0002" << true;
    QTest::newRow("a fifth place, half down to even") << s << "0.00025" << "0.0002" << true;
    QTest::newRow("many places") << s << "-2.123456" << "-2.1235" << true;
    // More than the books keep reads 0, never a figure cut short (nor a
    // refusal thrown from under the screen).
    QTest::newRow("beyond the books") << s << "100000000000" << "0" << false;
    QTest::newRow("beyond the books, five places") << s << "123456789012.12345" << "0" << false;
    QTest::newRow("largest the books keep") << s << "-99999999999.9999" << "-99999999999.9999" << true;
}

void tst_NumberBox::reading()
{
    QFETCH(NumberRole, role);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, whole);
    bool isWhole = !whole;
    QCOMPARE(NumberRule::read(role, text, &isWhole), Money::parse(value));
    QCOMPARE(isWhole, whole);
    QCOMPARE(NumberRule::read(role, text), Money::parse(value));
}

// A rule for every text a clerk can leave in a box: what the box holds reads
// as the books' own reading of it (Money::parse), and whatever follows a
// number that is not part of it changes nothing. Texts typed key by key from
// a seed, into boxes of every role.
void tst_NumberBox::aBoxReadsWhatItHolds()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    const QString keys = QStringLiteral("0123456789..--+, a$");
    const NumberRole roles[] = {NumberRole::Money,    NumberRole::SignedMoney,    NumberRole::Amount, NumberRole::SignedAmount,
                                NumberRole::Rate,     NumberRole::Percent,        NumberRole::Quantity,
                                NumberRole::SignedQuantity, NumberRole::LineQuantity, NumberRole::Count,
                                NumberRole::DocumentNumber};
    for (int n = 0; n < 4000; ++n) {
        const NumberRole role = roles[random.bounded(int(std::size(roles)))];
        const NumberRule rule = NumberRule::of(role);
        QString text;
        for (int k = random.bounded(1, 16); k > 0; --k) {
            const QChar key = keys.at(random.bounded(int(keys.size())));
            const int caret = random.bounded(int(text.size()) + 1);
            // The key filter first, then the validator on what the key leaves.
            QString after = text;
            after.insert(caret, key);
            if (rule.keyAccepted(text, key, caret) && rule.textAccepted(after)) text = after;
        }
        bool whole = false;
        const Money read = rule.read(text, &whole);
        bool parsed = false;
        const Money books = Money::parse(text, &parsed);
        const QString why = QStringLiteral("seed %1, role %2: \"%3\"").arg(seed).arg(int(role)).arg(text);
        QVERIFY2(read == (parsed ? books : Money()), qPrintable(why));
        QVERIFY2(whole == parsed, qPrintable(why));
        QVERIFY2(rule.read(text + QStringLiteral("kg 5")) == read, qPrintable(why));
    }
}


// However its window limits it, before its keys are given or after, a box
// of money takes the widest amount the books keep; a rate or a quantity
// keeps the length its screen gives it, and a longer limit stays.
void tst_NumberBox::aMoneyBoxTakesEveryAmountOfTheBooks_data()
{
    QTest::addColumn<NumberRole>("role");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("limitAfter");   // the window's limit set after the keys (a voucher, a master-data box)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the counter's cash, six before") << NumberRole::Money << 6 << false << "1250.75" << "1250.75";
    QTest::newRow("a voucher's amount, ten after") << NumberRole::Money << 10 << true << "12500000.75" << "12500000.75";
    QTest::newRow("the widest, one figure more refused") << NumberRole::Money << 9 << false << "999999999999.99" << "99999999999.99";
    QTest::newRow("signed money, its minus too") << NumberRole::SignedMoney << 9 << true << "-99999999999.99" << "-99999999999.99";
    QTest::newRow("a longer limit stays") << NumberRole::Money << 20 << false << "99999999999.99" << "99999999999.99";
    QTest::newRow("a rate keeps its eight") << NumberRole::Rate << 8 << false << "1250.7525" << "1250.752";
    QTest::newRow("a quantity keeps its five") << NumberRole::Quantity << 5 << true << "125075" << "12507";
}

void tst_NumberBox::aMoneyBoxTakesEveryAmountOfTheBooks()
{
    QFETCH(NumberRole, role);
    QFETCH(int, limit);
    QFETCH(bool, limitAfter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit box;
    if (!limitAfter) box.setMaxLength(limit);
    NumberKeys::forRole(&box, role);
    if (limitAfter) {
        box.setMaxLength(limit);
        TextBoxRules::apply(&box);   // as the box is shown
    }
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
    QCOMPARE(NumberRule::of(NumberRole::Money).widestText(), 14);
}

QTEST_MAIN(tst_NumberBox)
#include "tst_NumberBox.moc"
