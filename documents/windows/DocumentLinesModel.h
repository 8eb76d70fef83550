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
    // The layout whose rules take an edit made in a cell (its columns' `edits`);
    // none: no cell is edited in place.
    void setLayout(const LineLayout *layout) { m_layout = layout; }
    // Cells open for editing only while a document is entered or edited.
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable(int column) const;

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
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The typed text goes through the layout's rules; a refused edit leaves
    // the line as it was and is told by `refused`.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void lineEdited(int row);
    void refused(const LineRefusal &refusal);

private:
    QList<LineColumn> m_columns;
    QList<ShownLine> m_lines;
    const LineLayout *m_layout = nullptr;
    bool m_editable = false;
};
