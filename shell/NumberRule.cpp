#include "NumberRule.h"

#include "core/Money.h"

namespace {

bool plainDigit(QChar c) { return c.isDigit() && c.unicode() < 128; }

// The figure without its minus, where the box takes one.
QString unsignedPart(const QString &text, bool minus)
{
    return minus && text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

// Digits and points only; how many points, and whether a digit stands there.
bool figures(const QString &number, int *points, bool *digit)
{
    *points = 0;
    *digit = false;
    for (const QChar c : number) {
        if (c == QLatin1Char('.')) ++*points;
        else if (plainDigit(c)) *digit = true;
        else return false;
    }
    return true;
}

// The places after the point of what the box reads (up to a second point).
bool withinPlaces(const QString &read, int decimals)
{
    const qsizetype point = read.indexOf(QLatin1Char('.'));
    return decimals < 0 || point < 0 || read.size() - point - 1 <= decimals;
}

} // namespace

bool NumberRule::keyAccepted(const QString &text, QChar key, int caret, bool allSelected) const
{
    if (!key.isPrint()) return true;
    if (key == QLatin1Char('-')) {
        // One minus, in front: "5-" would read as 5 and take stock in.
        if (!minus) return false;
        const qsizetype at = caret < 0 ? text.size() : caret;
        return allSelected || (at == 0 && !text.startsWith(QLatin1Char('-')));
    }
    if (key == QLatin1Char('.') && pointAlwaysPasses) return true;
    // The text with the key at its end must still be digits with at most one
    // point, and a digit in it: a lone point does not start a number. A key
    // over the whole text stands alone.
    const QString after = (allSelected ? QString() : unsignedPart(text, minus)) + key;
    int points = 0;
    bool digit = false;
    if (!figures(after, &points, &digit) || !digit) return false;
    if (points > (decimals == 0 ? 0 : 1)) return false;
    // The places after the point are counted where the key lands: a digit
    // typed in front of "12.34" gives it no third place.
    const qsizetype at = caret < 0 || caret > text.size() ? text.size() : caret;
    const QString placed = allSelected ? QString(key) : text.left(at) + key + text.mid(at);
    return withinPlaces(unsignedPart(placed, minus), decimals);
}

QString NumberRule::keysTaken() const
{
    QString words = decimals == 0 ? QStringLiteral("This box takes digits only") : QStringLiteral("This box takes digits and one decimal point");
    if (decimals > 0) words += QStringLiteral(", %1 places after it").arg(decimals);
    words += minus ? QStringLiteral(", a minus sign in front") : QStringLiteral(", no sign");
    return words;
}

bool NumberRule::textAccepted(const QString &text) const
{
    const QString number = unsignedPart(text, minus);
    int points = 0;
    bool digit = false;
    if (!figures(number, &points, &digit)) return false;
    if (points > 0 && decimals == 0) return false;
    if (points > 1 && !pointAlwaysPasses) return false;
    // What the box reads: the text up to a second point.
    QString read = number.section(QLatin1Char('.'), 0, 1);
    if (!withinPlaces(read, decimals)) return false;
    if (code) return true;
    if (read.startsWith(QLatin1Char('.'))) read.prepend(QLatin1Char('0'));
    if (read.isEmpty() || read == QLatin1String("0")) return true;
    bool ok = false;
    Money::parse(read, &ok);
    return ok;
}

QString NumberRule::leadingNumber(const QString &text) const
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    QString sign;
    if (i < n && text.at(i) == QLatin1Char('+')) {
        ++i;
    } else if (i < n && text.at(i) == QLatin1Char('-')) {
        // A minus where the box takes none is no number of the box: "-5"
        // in a quantity is never read as 5.
        if (!minus) return {};
        sign = QStringLiteral("-");
        ++i;
    }
    const qsizetype start = i;
    bool digit = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (plainDigit(c)) digit = true;
        else if (c == QLatin1Char('.') && !point) point = true;
        else break;
    }
    if (!digit) return {};
    QString number = text.mid(start, i - start);
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    if (number.startsWith(QLatin1Char('.'))) number.prepend(QLatin1Char('0'));
    return sign + number;
}

Money NumberRule::read(const QString &text, bool *whole) const
{
    const QString number = leadingNumber(text);
    bool ok = false;
    const Money value = number.isEmpty() ? Money() : Money::parse(number, &ok);
    if (whole) {
        // The text is the number alone: blanks, then a sign, then the figures
        // (a point at their end too), then blanks.
        *whole = false;
        if (ok) {
            const QString t = text.trimmed();
            const qsizetype signs = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? 1 : 0;
            QString figures = t.mid(signs);
            if (figures.endsWith(QLatin1Char('.'))) figures.chop(1);
            if (figures.startsWith(QLatin1Char('.'))) figures.prepend(QLatin1Char('0'));
            *whole = figures == QStringView(number).mid(number.startsWith(QLatin1Char('-')) ? 1 : 0);
        }
    }
    return ok ? value : Money();
}

int NumberRule::widestText() const
{
    if (code || decimals < 0) return -1;
    const int whole = int(QString::number(Money::MaxUnits / Money::Scale).size());
    return (minus ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0);
}

NumberRule NumberRule::of(NumberRole role)
{
    switch (role) {
    case NumberRole::Money:
        return money();
    case NumberRole::SignedMoney:
        return NumberRule{true, 2};
    case NumberRole::Amount:
    case NumberRole::Quantity:
        return NumberRule{false, 4};
    case NumberRole::SignedAmount:
    case NumberRole::SignedQuantity:
        return NumberRule{true, 4};
    case NumberRole::Rate:
        return rate();
    case NumberRole::Count:
        return NumberRule{false, 0};
    case NumberRole::DigitsCode:
        return digitsCode();
    case NumberRole::AccountNumber:
        return NumberRule{false, 0, false, true};
    case NumberRole::Percent:
    case NumberRole::LineQuantity:
    case NumberRole::DocumentNumber:
    case NumberRole::Figure:
        break;
    }
    return amount();
}
