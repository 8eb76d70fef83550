#pragma once
// A statement text with the values bound to its '?' placeholders, in order.

#include <QString>
#include <QVariantList>
#include <memory>

// How the rows of a list are counted by the books themselves: the list's rows
// fall into groups (a day's walk-in sales of one session, say) whose number
// of rows a table keeps beside them, and the rows of one group stand in an
// index in the order of their key. The list's count is then the sum of a
// few group rows, and its bounds and a key's neighbours one step into that
// index per group, however many rows each group holds.
//
//   source  "FROM DocumentDayCounts c WHERE c.Type IN (?) AND c.SalesDate BETWEEN ? AND ?"
//   rows    "c.Documents"
//   member  "t.Type = c.Type AND t.SalesDate = c.SalesDate"   (t: the listed table)
//   firstKey, lastKey  "c.FirstSalesID", "c.LastSalesID"
//
// Where the groups keep their smallest and greatest keys too, the bounds are
// read from the group rows alone, and a neighbour or a place steps into the
// one group the key falls inside.
struct KeptCounts
{
    QString source;        // FROM and WHERE over the kept groups, alias c
    QVariantList params;   // the values of source, in order
    QString rows;          // the group's number of rows
    QString member;        // a row t of the listed table belongs to group c
    QString firstKey;      // the group's smallest key, where kept (NULL: none); empty: not kept
    QString lastKey;       // its greatest key, likewise
};

struct BoundStatement
{
    QString sql;
    QVariantList params;
    // For a list: its rows counted by groups the books keep, when they are.
    std::shared_ptr<const KeptCounts> counts;

    BoundStatement() = default;
    BoundStatement(const QString &text) : sql(text) {}
    BoundStatement(const char *text) : sql(QString::fromUtf8(text)) {}
    BoundStatement(QString text, QVariantList values) : sql(std::move(text)), params(std::move(values)) {}
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};
