/*
 * Checks the fixed-point arithmetic of Money and Quantity, row by row from tables that each _data
 * slot fills for the test of the same name. Amounts count in ten-thousandths, so 12.5 is 125000
 * units, and ties are rounded to the even neighbour. Values enter as text or as database variants
 * and are compared as units, display text or SQL text. Past 99,999,999,999.9999 either way,
 * arithmetic throws MoneyRangeError, while parsing reports failure through its flag; reading a
 * variant does one or the other, depending on whether the caller passes a flag. The tests share no
 * state and can run in any order.
 */
#include "core/Money.h"
#include "core/Quantity.h"

#include <QTest>

class tst_Money : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void runningSumRoundsEachStep();
    void plusProductRoundsOnce_data();
    void plusProductRoundsOnce();
    void quantities_data();
    void quantities();
    void arithmetic();
    void fromDatabaseValues_data();
    void fromDatabaseValues();
    void formatting_data();
    void formatting();
    void beyondTheRangeFailsLoudly_data();
    void beyondTheRangeFailsLoudly();
    void readingBeyondTheRangeIsAnError_data();
    void readingBeyondTheRangeIsAnError();
};

void tst_Money::parse_data()
{
    // Rejected text is expected to give zero units as well as a false flag, so a caller never
    // receives half a number.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("fraction") << "12.5" << true << qint64(125000);
    QTest::newRow("negative") << "-0.125" << true << qint64(-1250);
    QTest::newRow("thousands") << "1,234.50" << true << qint64(12345000);
    QTest::newRow("blanks") << "  7 " << true << qint64(70000);
    QTest::newRow("leading point") << ".5" << true << qint64(5000);
    // 0.00005 is 0.5 of a unit, halfway between 0 and 1, and goes to the even 0; 0.00015 is 1.5
    // units and goes to 2.
    QTest::newRow("fifth decimal half even down") << "0.00005" << true << qint64(0);
    QTest::newRow("fifth decimal half even up") << "0.00015" << true << qint64(2);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    // A comma is taken only between whole groups of three digits before the point. Reading "1,5"
    // leniently would turn one and a half into 15.
    QTest::newRow("comma as decimal point") << "1,5" << false << qint64(0);
    QTest::newRow("comma in a group of two") << "12,34.5" << false << qint64(0);
    QTest::newRow("comma in a long group") << "1234,567" << false << qint64(0);
    QTest::newRow("leading comma") << ",123" << false << qint64(0);
    QTest::newRow("two commas") << "1,,234" << false << qint64(0);
    QTest::newRow("comma among decimals") << "1.234,5" << false << qint64(0);
    QTest::newRow("millions") << "-1,234,567.5" << true << qint64(-12345675000);
    QTest::newRow("largest kept") << "99,999,999,999.9999" << true << qint64(999999999999999);
    QTest::newRow("smallest kept") << "-99999999999.9999" << true << qint64(-999999999999999);
    QTest::newRow("one past the largest") << "100000000000" << false << qint64(0);
    // The limit holds after rounding: this is 999999999999999.5 units, which rounds to the even
    // 1000000000000000, one unit more than the largest amount.
    QTest::newRow("rounded past the largest") << "99999999999.99995" << false << qint64(0);
    QTest::newRow("far beyond") << "123456789012345678901234" << false << qint64(0);
}

void tst_Money::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    // Starts as the opposite of what is expected, so a parse() that never sets the flag fails the
    // row.
    bool parsed = !ok;
    const Money m = Money::parse(text, &parsed);
    QCOMPARE(parsed, ok);
    QCOMPARE(qint64(m.units()), units);
}

void tst_Money::roundsHalfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rounded");
    // These ties are exact because amounts are kept in units: 10.125 is 101250, midway between
    // 101200 and 101300, and the even cent 12 wins. As a binary fraction, 10.135 would lie
    // slightly to one side and be no tie.
    QTest::newRow("10.125 to even below") << "10.125" << "10.12";
    QTest::newRow("10.135 to even above") << "10.135" << "10.14";
    QTest::newRow("above half") << "10.1251" << "10.13";
    QTest::newRow("negative half") << "-10.125" << "-10.12";
    QTest::newRow("already two") << "3.10" << "3.10";
}

void tst_Money::roundsHalfToEven()
{
    QFETCH(QString, value);
    QFETCH(QString, rounded);
    QCOMPARE(Money::parse(value).rounded(2).toString(2), rounded);
}

void tst_Money::runningSumRoundsEachStep()
{
    // Three lines of 0.005: rounding after each step keeps every partial at an
    // even cent (0.00, 0.00, 0.00), where one rounding at the end would give 0.02.
    Money sum;
    for (int i = 0; i < 3; ++i)
        sum = (sum + Money::parse("0.005")).rounded(2);
    QCOMPARE(sum.toString(2), QStringLiteral("0.00"));
    // The other way round: 3 x 0.005 is 0.015 exactly, a tie between 0.01 and 0.02, and the even
    // cent is 0.02.
    QCOMPARE((Money::parse("0.005").timesWhole(3)).rounded(2).toString(2), QStringLiteral("0.02"));
}

void tst_Money::plusProductRoundsOnce_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");
    // 0.5 x 0.0299 = 0.01495: rounded to four places first it would be 0.0150
    // and then 0.02.
    QTest::newRow("product kept exact") << "0" << "0.5" << "0.0299" << 2 << "0.0100";
    // 3 x 2.3333 is 6.9999, with 9.00 it makes 15.9999, and only then is it rounded to 16.00.
    QTest::newRow("a running total") << "9.00" << "3" << "2.3333" << 2 << "16.0000";
    QTest::newRow("half to even, down") << "0" << "1" << "10.125" << 2 << "10.1200";
    QTest::newRow("half to even, up") << "0" << "1" << "10.135" << 2 << "10.1400";
    // 0.5 x 0.0001 rounded alone would be lost; added to the total it is not.
    QTest::newRow("fractions below a unit") << "0.00015" << "0.5" << "0.0001" << 4 << "0.0002";
    // A negative quantity lowers the total: 16.25 - 2 x 4.50 = 7.25.
    QTest::newRow("a return takes goods back") << "16.25" << "-2" << "4.50" << 2 << "7.2500";
    // 12345678887.6543211: more digits than a double holds.
    QTest::newRow("beyond a double") << "0" << "123456.789" << "99999.9999" << 2 << "12345678887.6500";
}

void tst_Money::plusProductRoundsOnce()
{
    QFETCH(QString, total);
    QFETCH(QString, quantity);
    QFETCH(QString, rate);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    // The SQL text has four decimals whatever the rounding, so digits left over beyond the asked
    // places would show.
    QCOMPARE(Money::parse(total).plusProduct(Quantity::parse(quantity), Money::parse(rate), decimals).toSqlText(), result);
}

void tst_Money::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // The shown text drops trailing zeros and groups no thousands; the stored one has four places
    // throughout.
    QTest::newRow("whole packs") << "12" << true << "12" << "12.0000";
    QTest::newRow("loose") << " 2.5 " << true << "2.5" << "2.5000";
    QTest::newRow("four places") << "0.1255" << true << "0.1255" << "0.1255";
    // 1234.5 ten-thousandths is a tie, and 1234 is even.
    QTest::newRow("a fifth place is rounded half to even") << "0.12345" << true << "0.1234" << "0.1234";
    QTest::newRow("thousands") << "1,200" << true << "1200" << "1200.0000";
    QTest::newRow("no number") << "12 pcs" << false << "0" << "0.0000";
}

void tst_Money::quantities()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    bool parsed = !ok;
    const Quantity q = Quantity::parse(text, &parsed);
    QCOMPARE(parsed, ok);
    QCOMPARE(q.toString(), shown);
    QCOMPARE(q.toSqlText(), stored);
    // A quantity must survive the way into a database value and back unchanged.
    QCOMPARE(Quantity::fromVariant(q.toVariant()), q);
}

void tst_Money::arithmetic()
{
    QCOMPARE(Money::parse("12.345").times(Money::parse("3")).toSqlText(), QStringLiteral("37.0350"));
    QCOMPARE(Money::parse("1000").percent(Money::parse("2.5")).toString(2), QStringLiteral("25.00"));
    QCOMPARE(Money::parse("10").dividedBy(Money::parse("3")).toSqlText(), QStringLiteral("3.3333"));
    bool ok = true;
    // Dividing by zero with a flag given does not throw: it returns zero and clears the flag,
    // which is why ok starts as true.
    QCOMPARE(Money::parse("10").dividedBy(Money(), &ok), Money());
    QVERIFY(!ok);
    QCOMPARE(-Money::parse("12.5"), Money::parse("-12.5"));
    QVERIFY(Money::parse("1") > Money::parse("0.9999"));
}

void tst_Money::fromDatabaseValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sql");
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5000")) << "1234.5000";
    QTest::newRow("integer") << QVariant(qlonglong(42)) << "42.0000";
    // As a double this sum is 0.30000000000000004; reading it rounds to four places and drops the
    // binary remainder.
    QTest::newRow("real from sqlite") << QVariant(0.1 + 0.2) << "0.3000";
    // A NULL column reads as zero, not as an error.
    QTest::newRow("null") << QVariant() << "0.0000";
}

void tst_Money::fromDatabaseValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, sql);
    QCOMPARE(Money::fromVariant(value).toSqlText(), sql);
}

void tst_Money::formatting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << "1234567.5" << true << "1,234,567.50";
    QTest::newRow("negative grouped") << "-1234.5" << true << "-1,234.50";
    QTest::newRow("small") << "0.05" << false << "0.05";
    QTest::newRow("hundreds") << "999" << true << "999.00";
}

void tst_Money::formatting()
{
    QFETCH(QString, value);
    QFETCH(bool, group);
    QFETCH(QString, text);
    // The second argument turns the thousands commas on. The minus sign stays outside the
    // grouping, and 999 is too short to get a comma.
    QCOMPARE(Money::parse(value).toString(2, group), text);
}

void tst_Money::beyondTheRangeFailsLoudly_data()
{
    // The number selects the case in the test's switch, so rows and cases must be kept in step; 8
    // falls to the default.
    QTest::addColumn<int>("operation");
    QTest::newRow("sum") << 0;
    QTest::newRow("difference") << 1;
    QTest::newRow("added in place") << 2;
    QTest::newRow("whole multiple") << 3;
    QTest::newRow("whole multiple past 64 bits") << 4;
    QTest::newRow("product") << 5;
    QTest::newRow("quotient") << 6;
    QTest::newRow("whole amount") << 7;
    QTest::newRow("rounded up past the largest") << 8;
}

void tst_Money::beyondTheRangeFailsLoudly()
{
    QFETCH(int, operation);
    const Money top = Money::max();
    const Money paisa = Money::parse("0.01");
    // A lambda, so that the same step can be run twice: once for the type of the exception and
    // once for its message.
    const auto run = [&] {
        Money m = top;
        switch (operation) {
        case 0: return top + paisa;
        case 1: return -top - paisa;
        case 2: m += paisa; return m;
        // Each factor is in range but the result, 100,000,000,000, is one ten-thousandth past the
        // largest amount.
        case 3: return Money::parse("50000000000").timesWhole(2);
        // The product does not fit in 64 bits, so a range check made only on a wrapped result
        // could miss it.
        case 4: return top.timesWhole(std::int64_t(1) << 62);
        case 5: return Money::parse("400000").times(Money::parse("300000"));
        // A small divisor enlarges: 100,000,000 / 0.0001 is 1,000,000,000,000.
        case 6: return Money::parse("100000000").dividedBy(Money::parse("0.0001"));
        case 7: return Money::fromWhole(100000000000);
        // Rounding alone can leave the range: 99,999,999,999.9999 to two places is
        // 100,000,000,000.00.
        default: return top.rounded(2);
        }
    };
    QVERIFY_THROWS_EXCEPTION(MoneyRangeError, run());
    // The message names the limit; a save that meets it shows it after the rollback.
    try {
        run();
    } catch (const DbError &e) {
        // Caught here as DbError, the type whose message() is read, so code that handles database
        // errors also meets this one.
        QVERIFY(e.message().contains(QLatin1String("99,999,999,999.9999")));
    }
    // Just inside, the same steps are exact.
    QCOMPARE((top - paisa + paisa), top);
    // The tie carries through all the nines to 500000000000000 units, still well inside the range.
    QCOMPARE(Money::parse("49999999999.99995").toSqlText(), QStringLiteral("50000000000.0000"));
}

void tst_Money::readingBeyondTheRangeIsAnError_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("numeric text") << QVariant(QStringLiteral("123456789012345.0000"));
    QTest::newRow("integer") << QVariant(qlonglong(100000000000));
    // 2 to the power 62, times 10000 units, is a multiple of 2 to the power 64: in wrapped
    // arithmetic it would come out as 0 and look like a valid amount.
    QTest::newRow("integer past 64 bits of units") << QVariant(qlonglong(4611686018427387904));
    // The largest unsigned value. Taken for a signed number it would be -1, an amount within the
    // range.
    QTest::newRow("unsigned") << QVariant(qulonglong(18446744073709551615ull));
    QTest::newRow("real") << QVariant(1.5e20);
    QTest::newRow("real as sqlite writes it") << QVariant(QStringLiteral("1.0e+15"));
}

void tst_Money::readingBeyondTheRangeIsAnError()
{
    QFETCH(QVariant, value);
    bool ok = true;
    // With a flag the caller gets zero and a false ok; without one the same value throws, so an
    // unreadable amount cannot pass for zero unnoticed.
    QCOMPARE(Money::fromVariant(value, &ok), Money());
    QVERIFY(!ok);
    QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Money::fromVariant(value));
}

// Without an application object: these tests need neither an event loop nor a display.
QTEST_APPLESS_MAIN(tst_Money)
#include "tst_Money.moc"
