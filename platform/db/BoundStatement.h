#pragma once
// A statement text with the values bound to its '?' placeholders, in order.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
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

struct BoundStatement;

// How a statement of a period reads a part of it: a day book, a cash book, a
// ledger hands its lines over day by day (its order begins with the date),
// and each line stands on its own (no running balance, no opening, no total
// over the lines in the statement: the report works those out). The rows of
// the whole period are then the rows of its parts one after another, in the
// same order, and a reader may ask for the period a part at a time: the
// first days at once, the rest after (see PeriodRows, PartRows).
//
//   BoundStatement s = dayBook(criteria);
//   s.period = std::make_shared<PeriodParts>(PeriodParts{from, to, [=](QDate a, QDate b) { return dayBook(a, b); }});
struct PeriodParts
{
    QDate from;
    QDate to;
    // The same statement over the days a .. b of the period.
    std::function<BoundStatement(const QDate &a, const QDate &b)> over;
};

struct KeyParts;

struct BoundStatement
{
    QString sql;
    QVariantList params;
    // For a list: its rows counted by groups the books keep, when they are.
    std::shared_ptr<const KeptCounts> counts;
    // For the lines of a period handed over day by day: the statement over a part of it.
    std::shared_ptr<const PeriodParts> period;
    // For rows handed over key by key: the statement over some of the keys.
    std::shared_ptr<const KeyParts> keys;

    BoundStatement() = default;
    BoundStatement(const QString &text) : sql(text) {}
    BoundStatement(const char *text) : sql(QString::fromUtf8(text)) {}
    BoundStatement(QString text, QVariantList values) : sql(std::move(text)), params(std::move(values)) {}
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

// How a statement whose rows come key by key in an order of its own (a
// party's bills, then the next party's, in the order the form prints its
// parties) hands over the rows of a few keys: the first keys' rows at
// once, the rest after (see KeyRows, PartRows). Each key's rows are one
// run of the statement's rows, except that keys placed alike (two parties
// of one code) share theirs; the rows of some keys are then the statement's
// rows of those keys, in the same order.
//
//   s.keys = std::make_shared<KeyParts>(KeyParts{partiesInOrder, [=](const QVariantList &k, bool others) { ... }});
struct KeyParts
{
    // Every key, one a row, in the statement's order: its first column the
    // key (NULL for the rows of no key), the others its place; keys of one
    // place come on rows one after another.
    BoundStatement keys;
    // The statement over the rows of the keys given, or, with `others`,
    // over the rows of every key but those.
    std::function<BoundStatement(const QVariantList &keys, bool others)> over;
};
