#include "VoucherNumbers.h"

#include "shell/NumberRule.h"

namespace VoucherNumbers {

Money leading(const QString &text)
{
    // A voucher's number and a line's amount alike: a minus in front is read.
    return NumberRule::read(NumberRole::SignedAmount, text);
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
