#pragma once
// The lines of the document on the screen, as the grid shows them. The
// model holds the lines themselves (exact amounts), not their texts; the
// line layout says which columns the grid shows, with their captions, widths
// in twips (0 hides a column) and the grid's alignment codes.

#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"

#include <QAbstractTableModel>

class DocumentLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DocumentLinesModel(QList<LineColumn> columns, QObject *parent = nullptr);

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
