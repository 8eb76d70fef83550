#pragma once
// The lines of the document on the screen, as the grid shows them. The
// model holds the lines themselves (exact amounts), not their texts; each
// layout says which columns the grid shows, with their captions, widths in
// twips (0 hides a column) and the grid's alignment codes.
//
//   quantity and rate:  ItemID | Code | Item Title | Remarks | Qty | Rate | Amount
//   counter board:      ItemID | Code | Item Title | Remarks | R.Choice | Qty | Rate | Amount
//                       | Dics.Rate | Disc.Amt | Cost Rate
//   batch and expiry:   ItemID | Code | Item Title | Remarks | ExpDate | Batch | Qty | P.Rate
//                       | Amount | S.Rate

#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"

#include <QAbstractTableModel>
#include <functional>

struct LineColumn
{
    QString caption;
    int twips = 0;
    int alignment = 1;   // 1 left, 4 centre, 7 right
    std::function<QString(const ShownLine &)> text;
};

class DocumentLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DocumentLinesModel(DocumentLineLayout layout, QObject *parent = nullptr);

    static QList<LineColumn> columnsFor(DocumentLineLayout layout);
    const QList<LineColumn> &columns() const { return m_columns; }

    const QList<ShownLine> &lines() const { return m_lines; }
    const ShownLine &line(int row) const { return m_lines.at(row); }
    void setLines(const QList<ShownLine> &lines);
    void append(const ShownLine &line);
    void removeLine(int row);
    void clear();
    bool isEmpty() const { return m_lines.isEmpty(); }
    // Every line of the product, counted in units.
    Money quantityOf(qint64 productID) const;
    // The first line of the product; -1 when none.
    int rowOf(qint64 productID) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<LineColumn> m_columns;
    QList<ShownLine> m_lines;
};
