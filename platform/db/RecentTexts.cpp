#include "RecentTexts.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QHashFunctions>
#include <cstring>

namespace {

// Enough slots per column for the account titles and products of a
// shop's books to stay in the table together.
constexpr size_t kSlots = 4096;

bool sameUnits(const QString &kept, const QChar *units, qsizetype length)
{
    // A null string is kept for none: an empty text is not a missing one.
    return !kept.isNull() && kept.size() == length && std::memcmp(kept.constData(), units, size_t(length) * sizeof(QChar)) == 0;
}

// Whether QString::fromUtf8(bytes, length) would equal `kept`, without making it.
bool sameUtf8(const QString &kept, const char *bytes, qsizetype length)
{
    if (kept.isNull()) return false;
    const auto *units = reinterpret_cast<const char16_t *>(kept.constData());
    const qsizetype size = kept.size();
    qsizetype i = 0;
    for (; i < length; ++i) {
        const auto b = uchar(bytes[i]);
        if (b >= 0x80) break;
        if (i >= size || units[i] != b) return false;
    }
    if (i == length) return i == size;
    // The rest decoded as fromUtf8 decodes it. Bytes that are not UTF-8
    // are made afresh: what fromUtf8 puts in their place is its own affair.
    const QByteArrayView rest(bytes + i, length - i);
    return rest.isValidUtf8() && QAnyStringView::equal(QUtf8StringView(rest), QStringView(units + i, size - i));
}

// fromUtf8 drops a byte-order mark that opens the text; such a text is
// made afresh each time rather than matched.
bool opensWithMark(const char *bytes, qsizetype length)
{
    return length >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB && uchar(bytes[2]) == 0xBF;
}

} // namespace

void RecentTexts::setColumns(int columns)
{
    m_columns.clear();
    m_columns.resize(size_t(qMax(columns, 0)));
}

QString &RecentTexts::slotOf(Column &column, size_t hash)
{
    // Made the first time the column meets a text other than its last.
    if (!column.recent) column.recent = std::make_unique<QString[]>(kSlots);
    return column.recent[hash & (kSlots - 1)];
}

const QString &RecentTexts::keep(Column &column, QString &slot, QString made)
{
    slot = std::move(made);
    column.last = slot;
    return slot;
}

QString RecentTexts::fromUtf16(int column, const QChar *units, qsizetype length)
{
    if (!units || column < 0 || size_t(column) >= m_columns.size()) return QString(units, length);
    Column &c = m_columns[size_t(column)];
    if (sameUnits(c.last, units, length)) return c.last;
    QString &slot = slotOf(c, qHashBits(units, size_t(length) * sizeof(QChar)));
    if (sameUnits(slot, units, length)) return c.last = slot;
    return keep(c, slot, QString(units, length));
}

QString RecentTexts::fromUtf8(int column, const char *bytes, qsizetype length)
{
    if (!bytes || column < 0 || size_t(column) >= m_columns.size() || opensWithMark(bytes, length))
        return QString::fromUtf8(bytes, length);
    Column &c = m_columns[size_t(column)];
    if (sameUtf8(c.last, bytes, length)) return c.last;
    QString &slot = slotOf(c, qHashBits(bytes, size_t(length)));
    if (sameUtf8(slot, bytes, length)) return c.last = slot;
    return keep(c, slot, QString::fromUtf8(bytes, length));
}

QString RecentTexts::fromLatin1(int column, const char *bytes, qsizetype length)
{
    // Every byte below 0x80 reads the same in Latin-1 and in UTF-8.
    for (qsizetype i = 0; i < length; ++i)
        if (uchar(bytes[i]) >= 0x80) return QString::fromLatin1(bytes, length);
    return fromUtf8(column, bytes, length);
}

void RecentTexts::share(int column, QVariant &value)
{
    if (value.typeId() != QMetaType::QString || value.isNull() || column < 0 || size_t(column) >= m_columns.size()) return;
    const QString &text = *static_cast<const QString *>(value.constData());
    if (text.isNull()) return;
    Column &c = m_columns[size_t(column)];
    if (sameUnits(c.last, text.constData(), text.size())) {
        value = QVariant(c.last);
        return;
    }
    QString &slot = slotOf(c, qHashBits(text.constData(), size_t(text.size()) * sizeof(QChar)));
    if (sameUnits(slot, text.constData(), text.size())) {
        c.last = slot;
        value = QVariant(slot);
        return;
    }
    // The column's first sight of this text: the string itself is kept.
    keep(c, slot, text);
}
