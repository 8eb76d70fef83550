/*
 * Follows an article code through its three forms: the thirteen-digit number, the string of 95
 * modules, and the picture a scanner reads. The table-driven slots take their rows from the slot
 * of the same name ending in _data. MakeEAN13 returns an empty string when it refuses a code;
 * given an image as well, it draws the symbol into it and writes the picture file. For that reason
 * the refusal test compares image and file before and after, and the published codes go through
 * zbarimg and must come back unchanged.
 */
#include "products/Ean13.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a scanner reads off the picture: zbarimg's text of the first EAN-13 found.
QString decoded(const QImage &picture)
{
    // Static, so every call reuses one folder and overwrites the same symbol.png, and the folder
    // goes when the program ends. The failure texts in angle brackets can't equal a number, so a
    // failed comparison prints its cause.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    if (!picture.save(file, "PNG")) return QStringLiteral("<not saved>");
    QProcess zbar;
    // The order of the -S options counts: all symbologies are switched off first, then EAN-13
    // alone is switched on. With --raw the output is the bare digits without the symbology's name.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                          QStringLiteral("-Sdisable"), QStringLiteral("-Sean13.enable"), file});
    if (!zbar.waitForFinished(Waits::ceilingMs)) return QStringLiteral("<zbarimg did not finish>");
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class tst_Ean13 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void numbers_data();
    void numbers();
    void refusedCodes_data();
    void refusedCodes();
    void publishedCodes_data();
    void publishedCodes();
    void symbolLayout();
    void pictureFileInTheUsersDataFolder();
};

void tst_Ean13::initTestCase()
{
    // A failure in initTestCase stops the whole run, so a machine without zbarimg gives this one
    // message and not a row of failed decodings.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
             "zbarimg (zbar-tools) is needed to read the drawn symbols back");
}

void tst_Ean13::numbers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ean");
    // Padded to 000000000123, then weighted 1 and 3 in turn from the left: 1x3 + 2x1 + 3x3 = 14,
    // and 6 more makes 20, so the check digit is 6.
    QTest::newRow("short code 123") << "123" << "0000000001236";
    QTest::newRow("zero") << "0" << "0000000000000";
    QTest::newRow("twelve digits") << "400638133393" << "4006381333931";
    QTest::newRow("six-digit short code") << "120001" << "0000001200010";
    QTest::newRow("leading zeros read as a number") << "000123" << "0000000001236";
    QTest::newRow("fraction rounded") << "122.6" << "0000000001236";
    QTest::newRow("blanks around") << " 123 " << "0000000001236";
    // A whole EAN-13 with a sound check digit is itself, not fourteen digits.
    QTest::newRow("thirteen digits, sound check") << "4006381333931" << "4006381333931";
}

void tst_Ean13::numbers()
{
    QFETCH(QString, code);
    QFETCH(QString, ean);
    QCOMPARE(Ean13::MakeEAN13(code), ean);
}

void tst_Ean13::refusedCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "12AB";
    QTest::newRow("sign") << "-123";
    // The sound check digit is 1. Thirteen digits are accepted only with their own check digit,
    // which is not corrected for the caller.
    QTest::newRow("thirteen digits, wrong check") << "4006381333932";
    QTest::newRow("fourteen digits") << "40063813339311";
    QTest::newRow("twenty digits") << "12345678901234567890";
}

void tst_Ean13::refusedCodes()
{
    QFETCH(QString, code);
    QCOMPARE(Ean13::MakeEAN13(code), QString());
    // Nothing drawn and the last picture file left as it was.
    QImage untouched(3, 3, QImage::Format_RGB32);
    // Plain red, three pixels square: no drawn symbol could be mistaken for it.
    untouched.fill(Qt::red);
    QImage picture = untouched;
    // Puts a known file in place first, so there are bytes to compare after the refused call.
    QVERIFY(Ean13::savePicture(untouched));
    const QByteArray before = [] { QFile f(Ean13::pictureFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QCOMPARE(Ean13::MakeEAN13(code, &picture), QString());
    QCOMPARE(picture, untouched);
    QFile f(Ean13::pictureFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void tst_Ean13::publishedCodes_data()
{
    QTest::addColumn<QString>("ean");
    // Codes printed on goods and in the standard's own examples.
    for (const char *code : {"4006381333931", "5901234123457", "9780306406157", "0012345678905", "9501101530003",
                             "3017620422003", "5449000000996", "0000000001236", "0000001200010"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void tst_Ean13::publishedCodes()
{
    QFETCH(QString, ean);
    // checkDigit is handed all thirteen digits here, while MakeEAN13 below must find the last one
    // from the first twelve.
    QCOMPARE(Ean13::checkDigit(ean), ean.right(1).toInt());
    QCOMPARE(Ean13::MakeEAN13(ean.left(12)), ean);
    QImage picture;
    QCOMPARE(Ean13::MakeEAN13(ean.left(12), &picture), ean);
    QCOMPARE(decoded(picture), ean);
}

void tst_Ean13::symbolLayout()
{
    // The standard's pattern of 5901234123457: first digit 5 draws the left
    // half in the sets A B B A A B.
    const QString m = Ean13::modules(QStringLiteral("5901234123457"));
    // 3 for the left guard, 6 x 7 for the left half, 5 for the middle guard, 6 x 7 for the right
    // half and 3 for the right guard. So the middle starts at 3 + 42 = 45 and the right half at
    // 50.
    QCOMPARE(m.size(), 95);
    QCOMPARE(m.left(3), QStringLiteral("101"));
    QCOMPARE(m.mid(3, 7), QStringLiteral("0001011"));   // 9 in set A
    QCOMPARE(m.mid(10, 7), QStringLiteral("0100111"));  // 0 in set B
    QCOMPARE(m.mid(17, 7), QStringLiteral("0110011"));  // 1 in set B
    QCOMPARE(m.mid(45, 5), QStringLiteral("01010"));
    QCOMPARE(m.mid(50, 7), QStringLiteral("1100110"));  // 1 in set C
    QCOMPARE(m.right(3), QStringLiteral("101"));

    // Each module one pixel from x = 21; the check digit printed grey.
    const QImage p = Ean13::DrawEAN13(QStringLiteral("5901234123457"));
    QCOMPARE(p.size(), QSize(133, 43));
    for (int i = 0; i < 95; ++i)
        QCOMPARE(p.pixelColor(21 + i, 5) == Qt::black, m.at(i) == QLatin1Char('1'));
    // The last digit's modules, 85 to 91, stand at x = 106 to 112, inside the corner searched.
    // Bars are black and the ground white, so a middling tone there can only come from the printed
    // digit.
    bool grey = false;
    for (int x = 104; x < p.width(); ++x)
        for (int y = 25; y < p.height(); ++y) {
            const QColor c = p.pixelColor(x, y);
            if (c != Qt::white && c.red() == c.green() && c.red() > 60 && c.red() < 200) grey = true;
        }
    QVERIFY(grey);
}

void tst_Ean13::pictureFileInTheUsersDataFolder()
{
    // Written where a normal install may write, under its old name, as a bitmap.
    const QString file = Ean13::pictureFile();
    QVERIFY(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("barcode.jpg"));
    // Removed first, so the file opened below must come from this call.
    QFile::remove(file);
    QImage picture;
    QCOMPARE(Ean13::MakeEAN13(QStringLiteral("123"), &picture), QStringLiteral("0000000001236"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // BM is the signature of a bitmap. The file's ending says otherwise, so the format is named
    // when it is loaded below.
    QCOMPARE(f.read(2), QByteArray("BM"));
    QCOMPARE(decoded(QImage(file, "BMP")), QStringLiteral("0000000001236"));
}

// The drawing prints digits, and painting text needs a GUI application object.
QTEST_MAIN(tst_Ean13)
#include "tst_Ean13.moc"
