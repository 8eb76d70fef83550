#include "Ean13.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>

const QString Ean13::InvalidNumber = QStringLiteral("Invalid number");

namespace {

// The seven-module patterns of the digits in the number sets A, B and C.
const char *const SetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *const SetB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *const SetC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                              "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which set each of the six left-hand digits is drawn in, by the first digit.
const char *const FirstDigitSets[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

constexpr int TwipsPerPixel = 15;
constexpr int WidthTwips = 1995;
constexpr int HeightTwips = 650;
constexpr int FirstModuleX = 21;
constexpr int BarTop = 3;
constexpr int GuardExtra = 7;
constexpr int DigitsY = 25;

// The code read as a whole number of at least twelve digits; empty when it is
// no number. A fraction is rounded to the whole number, as the shop's
// spreadsheets hand codes over ("1234.0").
QString normalised(const QString &code)
{
    static const QRegularExpression number(QStringLiteral("^\\s*\\+?(\\d+)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = number.match(code);
    if (!m.hasMatch()) return QString();
    QString whole = m.captured(1);
    const QString fraction = m.captured(2);
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5')) {
        // Carry the rounding up through the digits.
        int i = whole.size() - 1;
        while (i >= 0 && whole.at(i) == QLatin1Char('9')) whole[i--] = QLatin1Char('0');
        if (i < 0) whole.prepend(QLatin1Char('1'));
        else whole[i] = QChar(whole.at(i).unicode() + 1);
    }
    // Read as a number: leading zeros carry nothing.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.size() < 12) whole = QString(12 - whole.size(), QLatin1Char('0')) + whole;
    return whole;
}

int digit(const QString &text, int i) { return text.at(i).unicode() - '0'; }

} // namespace

int Ean13::checkDigit(const QString &twelveDigits)
{
    int even = 0, odd = 0;
    for (int i = 0; i < 12; ++i) (i % 2 ? even : odd) += digit(twelveDigits, i);
    const int total = even * 3 + odd;
    return (10 - total % 10) % 10;
}

QString Ean13::MakeEAN13(const QString &code)
{
    const QString digits = normalised(code);
    if (digits.size() == 12) return digits + QString::number(checkDigit(digits));
    // A whole EAN-13 handed in is taken only when its own check digit is sound;
    // a longer number is no EAN-13 at all and would draw a symbol no scanner reads.
    if (digits.size() == 13 && digit(digits, 12) == checkDigit(digits)) return digits;
    return QString();
}

QString Ean13::MakeEAN13(const QString &code, QImage *picture, QString *fileError)
{
    const QString text = MakeEAN13(code);
    if (text.isEmpty()) return text;
    const QImage drawn = DrawEAN13(text);
    if (picture) *picture = drawn;
    savePicture(drawn, fileError);
    return text;
}

QString Ean13::modules(const QString &thirteenDigits)
{
    const QString &t = thirteenDigits;
    if (t.size() != 13) return QString();
    const char *sets = FirstDigitSets[digit(t, 0)];
    QString m = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        m += QLatin1String(sets[i - 1] == 'A' ? SetA[digit(t, i)] : SetB[digit(t, i)]);
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) m += QLatin1String(SetC[digit(t, i)]);
    m += QStringLiteral("101");
    return m;
}

QImage Ean13::DrawEAN13(const QString &thirteenDigits)
{
    QImage image(WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString m = modules(thirteenDigits);
    if (m.isEmpty()) return image;

    QPainter p(&image);
    QFont font = p.font();
    font.setBold(false);
    font.setPixelSize(11);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int barBottom = image.height() - int(1.5 * metrics.height());
    const int guardBottom = barBottom + GuardExtra;
    // Guard bars (start, centre, end) reach lower than the digits' bars.
    auto isGuard = [](int module) { return module < 3 || (module >= 45 && module < 50) || module >= 92; };
    for (int i = 0; i < m.size(); ++i) {
        const int x = FirstModuleX + i;
        p.setPen(m.at(i) == QLatin1Char('1') ? Qt::black : Qt::white);
        p.drawLine(x, BarTop, x, isGuard(i) ? guardBottom : barBottom);
    }
    // The digits beneath: the first outside the bars, six under each half,
    // the check digit in grey after the end guard.
    const QString &t = thirteenDigits;
    const int baseline = DigitsY + metrics.ascent();
    p.setPen(Qt::black);
    p.drawText(9, baseline, t.left(1));
    p.drawText(27, baseline, t.mid(1, 6));
    p.drawText(73, baseline, t.mid(7, 5));
    p.setPen(QColor(0x6d, 0x6d, 0x6d));
    p.drawText(104, baseline, t.right(1));
    return image;
}

QString Ean13::pictureFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("barcode.jpg"));
}

bool Ean13::savePicture(const QImage &picture, QString *error)
{
    const QString file = pictureFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (picture.save(file, "BMP")) return true;
    if (error) *error = QStringLiteral("The bar-code picture could not be written to %1.").arg(file);
    return false;
}
