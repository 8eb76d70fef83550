#pragma once
// The texts of a long read's columns seen lately, so that a text met again
// (the day's date on every line of its vouchers, "Dr" and "Cr" by turns, the
// same thousand account titles and products over ten years of lines) is the
// string already made, shared, rather than one more copy on the heap: half a
// million lines of a report keep a few thousand distinct texts, not millions.
//
// Each column keeps its last text and a table of recent ones by their hash.
// A text given as its units or bytes is compared with the one kept before
// any string is made; a miss makes the string just as it would be made
// without the table, so every text read is the one the read gives.

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class RecentTexts
{
public:
    explicit RecentTexts(int columns = 0) { setColumns(columns); }
    void setColumns(int columns);

    // QString(units, length), or the equal one kept for the column.
    QString fromUtf16(int column, const QChar *units, qsizetype length);
    // QString::fromUtf8(bytes, length), or the equal one kept.
    QString fromUtf8(int column, const char *bytes, qsizetype length);
    // QString::fromLatin1(bytes, length), or the equal one kept (the bytes
    // of a number's text, which are ASCII).
    QString fromLatin1(int column, const char *bytes, qsizetype length);
    // A text already made swapped for the equal one kept; any other value
    // is left as it is.
    void share(int column, QVariant &value);

private:
    struct Column
    {
        QString last;
        std::unique_ptr<QString[]> recent;
    };
    std::vector<Column> m_columns;
    QString &slotOf(Column &column, size_t hash);
    // `made` is kept as the column's last text and in its slot.
    static const QString &keep(Column &column, QString &slot, QString made);
};
