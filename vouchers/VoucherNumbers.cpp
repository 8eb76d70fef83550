#include "VoucherNumbers.h"

namespace VoucherNumbers {

Money leading(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && t.at(end) == u'-') ++end;
    const int digitsFrom = end;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == u'.' && !point))) {
        if (t.at(end) == u'.') point = true;
        ++end;
    }
    if (end == digitsFrom) return Money();
    bool ok = false;
    const Money value = Money::parse(t.left(end), &ok);
    return ok ? value : Money();
}

qint64 leadingWhole(const QString &text)
{
    const Money rounded = leading(text).rounded(0);
    return rounded.abs() > Money::max() ? 0 : qint64(rounded.toSqlText().section(u'.', 0, 0).toLongLong());
}

QString plain(const Money &amount)
{
    QString t = amount.toSqlText();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

} // namespace VoucherNumbers
