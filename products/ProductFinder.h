#pragma once
// What the product and party finder lists, without its window: the four
// filter boxes of its kind, each narrowed by the choices before it, and the
// search over products (with group and category) or over the customers or
// suppliers (with area and sector).
//
//   products:   group, category, unit, product  -> ID, code, title, category, group
//   customers:  region, area, sector, party     -> ID, code, title, sector, area
//
// Keys reach the database as bound numbers.

#include "ProductRecords.h"

#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class ProductSearchKind : qint16 {
    Products = 0,
    Customers = 1,
    Suppliers = 2,
};

class ProductFinder
{
public:
    explicit ProductFinder(ProductSearchKind kind) : m_kind(kind) {}

    ProductSearchKind kind() const { return m_kind; }
    bool searchesProducts() const { return m_kind == ProductSearchKind::Products; }
    // "Search Window - Products" or "Search Window - Parties".
    QString caption() const;
    QStringList boxLabels() const;
    // The result grid: caption, width in twips, alignment, per column.
    QVariantList gridColumns() const;

    // The rows each filter box offers, given the keys chosen before it
    // (null when a box has no choice). Only the fourth leaves discontinued rows out.
    QList<ProductLookupRow> boxRows(int box, const QVariantList &chosen) const;

    BoundStatement BuildSearchQuery(const QVariantList &chosen) const;
    // The rows of a search as the grid shows them, seven texts each, Null as empty.
    QList<QStringList> search(const QVariantList &chosen) const;

    // The code box and the fourth box in step: the key of a typed code (0
    // when none has it) and the code of a chosen key (empty when none).
    qint64 keyOfCode(const QString &code) const;
    QString codeOfKey(const QVariant &key) const;

private:
    ProductSearchKind m_kind;
};
