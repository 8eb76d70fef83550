// How a value is taken into a record field of another type: what a window's
// column holds is rarely what the form's field was designed for. Nothing a
// window hands over is lost to a field's declared width; a value that cannot
// be taken in at all leaves the field empty, and nothing stops the print.

#include "core/Money.h"
#include "platform/report/ReportField.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ReportTable.h"

#include <QDateTime>
#include <QImage>
#include <QBuffer>
#include <QTest>
#include <limits>

// Checks the two steps a value takes on its way to paper: ReportField::coerce takes it into the
// field's type, and ReportFormat turns the result into text. The functions ending in _data fill a
// table, and QtTest runs the test of the same name once for each row, with QFETCH reading the
// columns by name. The other two tests build their own input: one feeds pictures as bytes and as
// an image, the other sends a short table through a ReportObject. An invalid QVariant stands for
// an empty field throughout.
Q_DECLARE_METATYPE(ReportFieldType)

class tst_ReportCoercion : public QObject
{
    Q_OBJECT
private slots:
    void takesValuesIntoTheFieldsType_data();
    void takesValuesIntoTheFieldsType();
    void pictures();
    void fewerColumnsLeaveTheRestEmpty();
    void printedForms_data();
    void printedForms();
};

void tst_ReportCoercion::takesValuesIntoTheFieldsType_data()
{
    QTest::addColumn<QString>("field");
    // Column types must match what the rows stream and what QFETCH asks for. A QVariant column
    // lets each row bring an input of its own type, so the inputs are wrapped by hand.
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("shown"); // the value as a form prints it; "<empty>" for an empty field
    const QString empty = QStringLiteral("<empty>");
    // Whole numbers lose nothing: an amount keeps its paisa, a number past the declared width stays.
    QTest::newRow("amount into int4") << "Received int4" << QVariant(QStringLiteral("1250.50")) << "1,250.50";
    // 1250.51 has no exact binary form, so the amount must be settled to its decimals as it is
    // taken in.
    QTest::newRow("real amount into int4") << "Received int4" << QVariant(1250.51) << "1,250.51";
    QTest::newRow("negative amount into int4") << "Returned int4" << QVariant(QStringLiteral("-12.5")) << "-12.50";
    // With its zeros gone this is a whole number, and it prints without the separator and decimals
    // that 1250.50 gets in the same field.
    QTest::newRow("whole amount into int4") << "Received int4" << QVariant(QStringLiteral("1000.0000")) << "1000";
    QTest::newRow("text number into int2") << "PartyID int2" << QVariant(QStringLiteral(" 1,234 ")) << "1234";
    // The largest int2 is 32767; a plain cast to 16 bits would turn 40000 into -25536.
    QTest::newRow("beyond int2") << "PartyID int2" << QVariant(40000) << "40000";
    // A cast to 32 bits would leave 705032704 here.
    QTest::newRow("beyond int4") << "SalesVNo int4" << QVariant(qlonglong(5000000000LL)) << "5000000000";
    // One past the largest byte, 255; cut to eight bits it would print as 0.
    QTest::newRow("beyond byte") << "BusinessUnitID byte" << QVariant(256) << "256";
    QTest::newRow("byte") << "BusinessUnitID byte" << QVariant(QStringLiteral("12")) << "12";
    QTest::newRow("letters into int4") << "SalesVNo int4" << QVariant(QStringLiteral("SV-12")) << empty;
    QTest::newRow("date into int4") << "SalesVNo int4" << QVariant(QDate(2026, 12, 15)) << empty;
    // A code prints as it is kept, whatever width its field was given.
    QTest::newRow("6-digit party code into int2") << "PartyCode int2" << QVariant(120014) << "120014";
    QTest::newRow("party code as text into int4") << "PartyCode int4" << QVariant(QStringLiteral(" 210007 ")) << "210007";
    // Read as a number, this code would lose its three leading zeros and print 123456789, so a
    // code given as text has to stay text even in an int2 field.
    QTest::newRow("12-digit product code into int2") << "ProductCode int2" << QVariant(QStringLiteral("000123456789")) << "000123456789";
    QTest::newRow("12-digit product code as a number") << "ProductCode int4" << QVariant(qlonglong(100000000001LL)) << "100000000001";
    QTest::newRow("product code from a real") << "ProductCode int4" << QVariant(100000000001.0) << "100000000001";
    // SV-12 in SalesVNo int4 comes out empty above, while letters pass here: a code field takes
    // text that a plain whole-number field refuses.
    QTest::newRow("code with letters") << "ProductCode int2" << QVariant(QStringLiteral("PN-0042")) << "PN-0042";
    QTest::newRow("empty code") << "PartyCode int4" << QVariant(QStringLiteral("  ")) << empty;
    // A code is exempt from the cut to width as well: all 12 digits stay in a text of 9, where
    // BillNo below loses what passes its 10.
    QTest::newRow("12-digit code into text 9") << "ProductCode text 9" << QVariant(QStringLiteral("896100100011")) << "896100100011";
    QTest::newRow("yes into int4") << "ReadOnly int4" << QVariant(true) << "1";
    // Numbers are kept exactly to four decimals.
    QTest::newRow("numeric text") << "Amount double" << QVariant(QStringLiteral("1234567.8950")) << "1,234,567.90";
    QTest::newRow("real") << "Amount double" << QVariant(0.1 + 0.2) << "0.30";
    QTest::newRow("integer") << "OpeningBalance currency" << QVariant(qlonglong(-4500)) << "-4,500.00";
    QTest::newRow("grouped text") << "Amount double" << QVariant(QStringLiteral("1,200.5")) << "1,200.50";
    QTest::newRow("scientific") << "Amount double" << QVariant(QStringLiteral("1.5e3")) << "1,500.00";
    QTest::newRow("not a number") << "Amount double" << QVariant(QStringLiteral("n/a")) << empty;
    QTest::newRow("empty text") << "Amount double" << QVariant(QStringLiteral("  ")) << empty;
    QTest::newRow("infinite") << "Amount double" << QVariant(std::numeric_limits<double>::infinity()) << empty;
    // Finite, unlike the row before, and still refused: the range needs a check of its own beside
    // the one for infinity.
    QTest::newRow("beyond money") << "Amount double" << QVariant(1e18) << empty;
    QTest::newRow("date into double") << "Amount double" << QVariant(QDate(2026, 1, 1)) << empty;
    QTest::newRow("null") << "Amount double" << QVariant() << empty;
    // Dates from every driver and from text.
    QTest::newRow("date") << "SalesDate date-time" << QVariant(QDate(2026, 12, 15)) << "15-Dec-2026";
    QTest::newRow("date-time") << "SalesDate date-time" << QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 5))) << "15-Dec-2026";
    QTest::newRow("iso text") << "SalesDate date-time" << QVariant(QStringLiteral("2026-12-15")) << "15-Dec-2026";
    QTest::newRow("iso text with time") << "SalesDate date-time" << QVariant(QStringLiteral("2026-12-15 10:05:00")) << "15-Dec-2026";
    QTest::newRow("shown text") << "SalesDate date-time" << QVariant(QStringLiteral("15-Dec-2026")) << "15-Dec-2026";
    // The text has the right shape but names no real day; it must not roll over into March.
    QTest::newRow("not a date") << "SalesDate date-time" << QVariant(QStringLiteral("31-Feb-2026")) << empty;
    // A bare number is not read as a count of days, so 45000 gives no date.
    QTest::newRow("number into date") << "SalesDate date-time" << QVariant(45000) << empty;
    // Yes/no.
    QTest::newRow("zero is no") << "Discontinue yes/no" << QVariant(0) << "No";
    QTest::newRow("one is yes") << "Discontinue yes/no" << QVariant(1) << "Yes";
    QTest::newRow("text yes") << "Discontinue yes/no" << QVariant(QStringLiteral("TRUE")) << "Yes";
    // Text that is neither yes nor no stays empty instead of counting as No.
    QTest::newRow("text other") << "Discontinue yes/no" << QVariant(QStringLiteral("maybe")) << empty;
    // Texts are cut to the width of the field.
    QTest::newRow("cut to width") << "BillNo text 10" << QVariant(QStringLiteral("INV-2026-000123")) << "INV-2026-0";
    QTest::newRow("number into text") << "BillNo text 10" << QVariant(88120) << "88120";
    // Cut as text at six characters, giving 12.500; it is not read as a number first, which would
    // have printed 12.5.
    QTest::newRow("decimal into text") << "SalesVNo text 6" << QVariant(QStringLiteral("12.5000")) << "12.500";
    QTest::newRow("real into text") << "Remarks text 20" << QVariant(12.5) << "12.5";
    QTest::newRow("date into text") << "Remarks text 20" << QVariant(QDate(2026, 12, 15)) << "15-Dec-2026";
    QTest::newRow("picture into text") << "Remarks text 20" << QVariant(QImage(2, 2, QImage::Format_RGB32)) << empty;
}

void tst_ReportCoercion::takesValuesIntoTheFieldsType()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QString, shown);
    ReportField f;
    QString error;
    QVERIFY2(ReportField::parse(field, &f, &error), qPrintable(error));
    const QVariant v = f.coerce(input);
    // The marker keeps an empty field apart from a value that prints as nothing. Such a row ends
    // here, since there is no value left to print.
    if (shown == QLatin1String("<empty>")) {
        QVERIFY2(!v.isValid(), qPrintable(v.toString()));
        return;
    }
    QVERIFY(v.isValid());
    // Two decimals apply to amounts; whole numbers, codes, dates and texts come through the same
    // call without them.
    QCOMPARE(ReportFormat::display(v, 2), shown);
    // A date kept as text is the same date the server hands over.
    if (input == QVariant(QStringLiteral("2026-12-15"))) QCOMPARE(v, QVariant(QDate(2026, 12, 15)));
}

void tst_ReportCoercion::pictures()
{
    ReportField f;
    QVERIFY(ReportField::parse(QStringLiteral("BarCodeImage picture"), &f));
    // Width and height differ, so a picture with its sides swapped would not pass the size checks.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The picture as stored bytes (the settings record keeps it so) or as an image.
    QCOMPARE(f.coerce(png).value<QImage>().size(), QSize(20, 10));
    QCOMPARE(f.coerce(img).value<QImage>().size(), QSize(20, 10));
    QVERIFY(!f.coerce(QByteArray("not a picture")).isValid());
    // Text stays text even when it reads like a file name: a picture field takes image data, not a
    // path.
    QVERIFY(!f.coerce(QStringLiteral("picture.png")).isValid());
}

void tst_ReportCoercion::fewerColumnsLeaveTheRestEmpty()
{
    auto t = ReportTemplate::fromJson(R"({"name": "t", "fields": ["A int4", "B text 5", "C double"]})", nullptr);
    QVERIFY(t);
    ReportObject r(t);
    // The column names x and y match none of A, B and C, so the values below can arrive by
    // position alone. With two columns for three fields, C has nothing to read.
    auto rows = std::make_shared<ReportTable>(QStringList{QStringLiteral("x"), QStringLiteral("y")});
    rows->addRow({7, QStringLiteral("abcdefgh")});
    rows->addRow({QStringLiteral("bad"), QVariant()});
    r.setDataSource(rows);
    QCOMPARE(r.value(0, 0).toLongLong(), 7LL);
    QCOMPARE(r.value(0, 1).toString(), QStringLiteral("abcde"));
    QVERIFY(!r.value(0, 2).isValid());
    QVERIFY(!r.value(1, 0).isValid());
    QVERIFY(!r.value(1, 1).isValid());
    // Rows run from 0 to 1 and fields from 0 to 2; asking past either end must answer an empty
    // value, not fail.
    QVERIFY(!r.value(5, 0).isValid()); // no such row
    QVERIFY(!r.value(0, 9).isValid()); // no such field
}

void tst_ReportCoercion::printedForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("zeroBlank");
    QTest::addColumn<QString>("printed");
    // Amounts start as decimal text, so a figure such as 35.0667 reaches the formatter without
    // passing through a double.
    const auto m = [](const char *t) { return QVariant::fromValue(Money::parse(QString::fromLatin1(t))); };
    QTest::newRow("amount grouped") << m("1234567.5") << "amount" << 2 << false << "1,234,567.50";
    // The tie goes to the even digit: 10.125 lies midway between 10.12 and 10.13, and 2 is even.
    // By the same rule 10.5 without decimals gives 10, not 11.
    QTest::newRow("amount half to even") << m("10.125") << "amount" << 2 << false << "10.12";
    QTest::newRow("amount no decimals") << m("10.5") << "amount" << 0 << false << "10";
    QTest::newRow("zero left blank") << m("0") << "amount" << 2 << true << "";
    QTest::newRow("zero printed") << m("0") << "amount" << 2 << false << "0.00";
    QTest::newRow("debit side") << m("1200") << "drcr" << 2 << false << "1,200.00 Dr";
    // The side replaces the sign: a negative amount prints as Cr with no minus in front.
    QTest::newRow("credit side") << m("-1200.5") << "drcr" << 2 << false << "1,200.50 Cr";
    QTest::newRow("quantity trimmed") << m("12.500") << "qty" << 2 << false << "12.5";
    QTest::newRow("whole quantity") << m("1200") << "qty" << 2 << false << "1,200";
    // A sixteenth of a kilogram as the books keep it, not 0.063.
    QTest::newRow("quantity to four places") << m("0.0625") << "qty" << 2 << false << "0.0625";
    // Asked for four decimals a quantity still prints three, and 0.0625 above keeps four when
    // asked for two: the value sets the places, not the argument.
    QTest::newRow("quantity of three places") << m("2.125") << "qty" << 4 << false << "2.125";
    QTest::newRow("rate keeps two") << m("185.5") << "rate" << 4 << false << "185.50";
    // 15 pieces at 35.0667 are 526.00; at a printed 35.07 they would read 526.05.
    QTest::newRow("rate keeps what a piece was charged") << m("35.0667") << "rate" << 2 << false << "35.0667";
    QTest::newRow("rate of a thousand") << m("1250.125") << "rate" << 2 << false << "1,250.125";
    QTest::newRow("code without separators") << QVariant(qlonglong(110001)) << "" << 2 << false << "110001";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(9, 30))) << "datetime" << 2 << false << "05-Jan-2026 09:30";
    // A document date keeps no time: none is printed, not "00:00".
    QTest::newRow("date without a time") << QVariant(QDate(2026, 1, 5)) << "datetime" << 2 << false << "05-Jan-2026";
    // Midnight counts as no time kept, so a date-time at exactly 00:00 prints like a plain date.
    QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0))) << "datetime" << 2 << false << "05-Jan-2026";
    QTest::newRow("text in an amount box") << QVariant(QStringLiteral("N/A")) << "amount" << 2 << false << "N/A";
    // Text that reads as a number is formatted as one, side included, while N/A above passes
    // through unchanged.
    QTest::newRow("number as text in a balance box") << QVariant(QStringLiteral("45600.75")) << "drcr" << 2 << false << "45,600.75 Dr";
    QTest::newRow("zero as text left blank") << QVariant(QStringLiteral("0.00")) << "amount" << 2 << true << "";
}

void tst_ReportCoercion::printedForms()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(int, decimals);
    QFETCH(bool, zeroBlank);
    QFETCH(QString, printed);
    QCOMPARE(ReportFormat::format(value, format, decimals, zeroBlank), printed);
}

// A QCoreApplication is enough here, since QImage needs no GUI application; the tests run without
// a display.
QTEST_GUILESS_MAIN(tst_ReportCoercion)
#include "tst_ReportCoercion.moc"
