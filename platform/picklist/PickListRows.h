#pragma once
// The rows of one pick list, read once from its query and then filtered in
// memory as the user types: a catalogue of a hundred thousand products
// narrows at every keystroke without going back to the database.
//
// Matching ignores letter case. In the "anywhere" mode (2, which every list
// of the program uses) the typed text may stand anywhere in the search
// column; in the other modes it must begin it. A row whose search column is
// empty (a product without an old code joins to nothing) is searched in its
// list column instead, so it can still be found by what the list shows.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

class PickListRows
{
public:
    enum SearchMode { BeginsWith = 1, Anywhere = 2 };

    // Reads every row of the query. The fields are looked up by name in any
    // letter case (PostgreSQL gives them in lower case). Rows are kept in the
    // order of the list field: numbers by value, texts alphabetically.
    void load(QSqlQuery &query, const QString &searchField, const QString &listField, int searchMode);
    void clear();

    int rowCount() const { return m_rowCount; }
    int fieldCount() const { return m_fields.count(); }
    // Field of the query by name, -1 when the query has no such field.
    int fieldIndex(const QString &name) const;
    bool isNumericField(int field) const;
    const QVariant &value(int row, int field) const { return m_cells.at(qsizetype(row) * m_fields.count() + field); }

    // The rows (as row numbers, in list order) whose search text holds the
    // typed text. Typing on from the last text narrows the last answer.
    const QVector<int> &filter(const QString &typed);
    const QVector<int> &visibleRows() const { return m_visible; }

private:
    bool matches(int row, const QString &folded) const;

    QSqlRecord m_fields;
    QVector<QVariant> m_cells;
    QVector<QString> m_searchText;   // case-folded
    QVector<int> m_order;            // every row, in list order
    QVector<int> m_visible;
    QString m_lastTyped;
    int m_rowCount = 0;
    int m_mode = Anywhere;
};
