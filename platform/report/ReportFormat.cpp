#include "ReportFormat.h"

#include "ReportExpression.h"

#include "core/Money.h"
#include "core/SystemDates.h"

#include <QDateTime>

namespace {

QString trimmedQuantity(const Money &m)
{
    QString s = m.toString(3, true);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QString dateText(const QVariant &v, bool withTime)
{
    const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    if (!dt.isValid()) return {};
    QString s = SystemDates::listText(dt.date());
    if (withTime) s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm"));
    return s;
}

} // namespace

namespace ReportFormat {

QString display(const QVariant &value, int decimals)
{
    if (!value.isValid()) return {};
    if (value.userType() == qMetaTypeId<Money>()) return value.value<Money>().toString(decimals, true);
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return dateText(value, false);
    case QMetaType::Double: return ReportExpression::toMoney(value).toString(decimals, true);
    case QMetaType::QImage: return {};
    default: return value.toString();
    }
}

QString format(const QVariant &value, const QString &format, int decimals, bool zeroBlank)
{
    if (!value.isValid()) return {};
    const bool number = ReportExpression::isNumber(value);
    if (zeroBlank && number && ReportExpression::toMoney(value).isZero()) return {};
    if (format.isEmpty() || format == QLatin1String("text")) return display(value, decimals);
    if (format == QLatin1String("date")) return dateText(value, false);
    if (format == QLatin1String("datetime")) return dateText(value, true);
    if (!number) {
        // A text in a number's box is printed as it stands.
        if (value.typeId() == QMetaType::QString) return value.toString();
        return display(value, decimals);
    }
    const Money m = ReportExpression::toMoney(value);
    if (format == QLatin1String("amount")) return m.toString(decimals, true);
    if (format == QLatin1String("rate")) return m.toString(2, true);
    if (format == QLatin1String("qty")) return trimmedQuantity(m);
    if (format == QLatin1String("int")) return m.toString(0, false);
    if (format == QLatin1String("intg")) return m.toString(0, true);
    if (format == QLatin1String("drcr")) {
        if (m.isZero()) return m.toString(decimals, true);
        return m.abs().toString(decimals, true) + (m.isNegative() ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
    }
    return display(value, decimals);
}

} // namespace ReportFormat
