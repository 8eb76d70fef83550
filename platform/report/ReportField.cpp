#include "ReportField.h"

#include "core/Money.h"
#include "core/SystemDates.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Beyond this a figure is no amount the books keep (Money's range); it is
// shown as it stands, never summed.
constexpr double kMoneyLimit = double(Money::MaxUnits / Money::Scale);

struct TypeName
{
    const char *text;
    ReportFieldType type;
};
constexpr TypeName kTypeNames[] = {
    {"text", ReportFieldType::Text},         {"int2", ReportFieldType::Int2},
    {"int4", ReportFieldType::Int4},         {"byte", ReportFieldType::Byte},
    {"double", ReportFieldType::Double},     {"currency", ReportFieldType::Currency},
    {"date-time", ReportFieldType::DateTime}, {"yes/no", ReportFieldType::YesNo},
    {"picture", ReportFieldType::Picture},
};

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isTextType(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray || typeId == QMetaType::QChar;
}

QString textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// A long report reads a whole number, a real or a NUMERIC's text at every
// line of every page: the common kinds are read where they lie, not through
// the general conversion (which makes a copy of a text before reading it).
qlonglong wholeOf(const QVariant &v, int t)
{
    if (t == QMetaType::LongLong) return *static_cast<const qlonglong *>(v.constData());
    if (t == QMetaType::Int) return *static_cast<const int *>(v.constData());
    return v.toLongLong();
}

double realOf(const QVariant &v, int t)
{
    return t == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
}

// Reads any number-like value exactly; false when it is no number at all.
bool toMoney(const QVariant &v, Money *out)
{
    const int t = v.typeId();
    if (v.userType() == qMetaTypeId<Money>()) {
        *out = v.value<Money>();
        return true;
    }
    if (t == QMetaType::Bool) {
        *out = Money::fromWhole(v.toBool() ? 1 : 0);
        return true;
    }
    if (isIntegerType(t)) {
        if (t == QMetaType::ULongLong || t == QMetaType::ULong) {
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(kMoneyLimit)) return false;
            *out = Money::fromWhole(qint64(u));
            return true;
        }
        const qlonglong n = wholeOf(v, t);
        if (double(n) > kMoneyLimit || double(n) < -kMoneyLimit) return false;
        *out = Money::fromWhole(n);
        return true;
    }
    if (t == QMetaType::Double || t == QMetaType::Float) {
        const double d = realOf(v, t);
        if (!std::isfinite(d) || std::fabs(d) > kMoneyLimit) return false;
        *out = Money::fromUnits(std::llround(d * Money::Scale));
        return true;
    }
    if (isTextType(t)) {
        if (t == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace()) {
                bool ok = false;
                *out = Money::parse(text, &ok);
                if (ok) return true;
            }
        }
        const QString s = textOf(v).trimmed();
        if (s.isEmpty()) return false;
        bool ok = false;
        *out = Money::parse(s, &ok);
        if (ok) return true;
        // Scientific notation as some drivers write large reals.
        const double d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > kMoneyLimit) return false;
        *out = Money::fromUnits(std::llround(d * Money::Scale));
        return true;
    }
    return false;
}

// A whole-number field takes what it is given without losing any of it: the
// field's declared width is that of the form's first design, not a limit of
// the books (a party key past 32,767 still prints), and an amount fed to it
// keeps its paisa (the change handed back on a slip is 124.50, not 124).
QVariant toWhole(const QVariant &v)
{
    const int t = v.typeId();
    if (isIntegerType(t)) {
        if (t == QMetaType::ULongLong || t == QMetaType::ULong) {
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max())) return {};
            return QVariant(qlonglong(u));
        }
        return t == QMetaType::LongLong ? v : QVariant(wholeOf(v, t));
    }
    Money m;
    if (!toMoney(v, &m)) return {};
    if (m.rounded(0) == m) return QVariant(qlonglong(m.units() / Money::Scale));
    return QVariant::fromValue(m);
}

// A code is printed as it is kept: a 6-digit party code, a 12-digit product
// code with its leading zeros, whatever width the form once gave the field.
QVariant toCode(const QVariant &v)
{
    const int t = v.typeId();
    if (isTextType(t)) {
        const QString s = textOf(v).trimmed();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (isIntegerType(t)) return textOf(v);
    // A code is no amount: a 12-digit code read back as a real is past the
    // amounts the books keep, and still a whole number to print.
    if (t == QMetaType::Double || t == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::fabs(d) < 9.0e15 && std::trunc(d) == d) return QString::number(qint64(d));
    }
    Money m;
    if (!toMoney(v, &m)) return {};
    if (m.rounded(0) == m) return QString::number(m.units() / Money::Scale);
    return m.toSqlText();
}

QVariant toDateTime(const QVariant &v)
{
    // A date without a time stays a date, so that no form prints a time nobody kept.
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    default:
        break;
    }
    if (!isTextType(v.typeId())) return {};
    const QString s = textOf(v).trimmed();
    if (s.isEmpty()) return {};
    // SQLite keeps a date as its text: it is read as the date PostgreSQL
    // hands over, not as a time of day at midnight (a long report reads a
    // date for every line, and a time of day costs a look-up of the zone).
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return d;
    }
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid()) return dt;
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid()) d = QLocale::c().toDate(s, QStringLiteral("dd-MMM-yyyy"));
    if (!d.isValid()) d = QLocale::c().toDate(s, QStringLiteral("d-MMM-yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant toYesNo(const QVariant &v)
{
    const int t = v.typeId();
    if (t == QMetaType::Bool) return v.toBool();
    if (isIntegerType(t)) return v.toLongLong() != 0;
    if (isTextType(t)) {
        const QString s = textOf(v).trimmed().toLower();
        if (s == QLatin1String("1") || s == QLatin1String("-1") || s == QLatin1String("true")
            || s == QLatin1String("yes") || s == QLatin1String("y"))
            return true;
        if (s == QLatin1String("0") || s == QLatin1String("false") || s == QLatin1String("no")
            || s == QLatin1String("n"))
            return false;
        return {};
    }
    Money m;
    if (toMoney(v, &m)) return !m.isZero();
    return {};
}

QVariant toText(const QVariant &v, int width)
{
    QString s;
    const int t = v.typeId();
    if (v.userType() == qMetaTypeId<Money>()) {
        s = v.value<Money>().toSqlText();
    } else if (t == QMetaType::Double || t == QMetaType::Float) {
        Money m;
        if (toMoney(v, &m)) s = m.toSqlText();
        else s = QString::number(v.toDouble(), 'g', 15);
    } else if (t == QMetaType::QDate) {
        s = SystemDates::listText(v.toDate());
    } else if (t == QMetaType::QDateTime) {
        s = SystemDates::listText(v.toDateTime().date());
    } else if (t == QMetaType::Bool) {
        s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    } else if (isTextType(t) || isIntegerType(t)) {
        s = textOf(v);
    } else if (v.canConvert<QString>()) {
        s = v.toString();
    } else {
        return {};
    }
    // A decimal shown as text loses only its trailing zeros: 12.5000 -> 12.5.
    if (v.userType() == qMetaTypeId<Money>() || t == QMetaType::Double || t == QMetaType::Float) {
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
    }
    if (width > 0 && s.size() > width) s.truncate(width);
    return s;
}

QVariant toPicture(const QVariant &v)
{
    if (v.typeId() == QMetaType::QImage) {
        const QImage img = v.value<QImage>();
        return img.isNull() ? QVariant() : QVariant(img);
    }
    if (v.typeId() == QMetaType::QPixmap) {
        const QImage img = v.value<QPixmap>().toImage();
        return img.isNull() ? QVariant() : QVariant(img);
    }
    if (v.typeId() == QMetaType::QByteArray) {
        const QImage img = QImage::fromData(v.toByteArray());
        return img.isNull() ? QVariant() : QVariant(img);
    }
    return {};
}

} // namespace

bool ReportField::parse(const QString &declaration, ReportField *out, QString *error)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\S+)\\s+(\\S+)(?:\\s+(\\d+))?\\s*$"));
    const auto m = re.match(declaration);
    if (!m.hasMatch()) {
        if (error) *error = QStringLiteral("field \"%1\" is not \"name type [width]\"").arg(declaration);
        return false;
    }
    ReportField f;
    f.name = m.captured(1);
    const QString type = m.captured(2).toLower();
    bool known = false;
    for (const auto &tn : kTypeNames) {
        if (type == QLatin1String(tn.text)) {
            f.type = tn.type;
            known = true;
        }
    }
    if (!known) {
        if (error) *error = QStringLiteral("field \"%1\" has an unknown type \"%2\"").arg(f.name, type);
        return false;
    }
    if (!m.captured(3).isEmpty()) {
        if (f.type != ReportFieldType::Text) {
            if (error) *error = QStringLiteral("field \"%1\": only a text field has a width").arg(f.name);
            return false;
        }
        f.width = m.captured(3).toInt();
    }
    *out = f;
    return true;
}

QString ReportField::typeName(ReportFieldType type)
{
    for (const auto &tn : kTypeNames)
        if (tn.type == type) return QString::fromLatin1(tn.text);
    return {};
}

QString ReportField::declaration() const
{
    QString d = name + QLatin1Char(' ') + typeName(type);
    if (type == ReportFieldType::Text && width > 0) d += QLatin1Char(' ') + QString::number(width);
    return d;
}

bool ReportField::isNumeric() const
{
    return isWholeNumber() || type == ReportFieldType::Double || type == ReportFieldType::Currency;
}

bool ReportField::isCode() const
{
    return (isWholeNumber() || type == ReportFieldType::Text) && name.endsWith(QLatin1String("Code"), Qt::CaseInsensitive);
}

bool ReportField::isWholeNumber() const
{
    return type == ReportFieldType::Int2 || type == ReportFieldType::Int4 || type == ReportFieldType::Byte;
}

QVariant ReportField::coerce(const QVariant &value) const
{
    if (!value.isValid() || value.isNull()) return {};
    switch (type) {
    // A text field without a width is printed whole, code or not: its name
    // is looked at only where a width could cut it (a long report reads a
    // text at every field of every line).
    case ReportFieldType::Text: return toText(value, width > 0 && !isCode() ? width : 0);
    case ReportFieldType::Int2:
    case ReportFieldType::Int4:
    case ReportFieldType::Byte: return isCode() ? toCode(value) : toWhole(value);
    case ReportFieldType::Double:
    case ReportFieldType::Currency: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return {};
        Money m;
        if (!toMoney(value, &m)) return {};
        return QVariant::fromValue(m);
    }
    case ReportFieldType::DateTime: return toDateTime(value);
    case ReportFieldType::YesNo: return toYesNo(value);
    case ReportFieldType::Picture: return toPicture(value);
    }
    return {};
}
