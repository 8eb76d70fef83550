#pragma once
// The list columns of a pick list over its loaded rows, showing only the rows
// the typed text leaves.

#include "PickListRows.h"

#include <QAbstractTableModel>

class PickListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString name;       // field of the query
        QString heading;
        int widthTwips = 0; // 0: hidden
    };

    PickListModel(const PickListRows &rows, const QList<Column> &columns, QObject *parent = nullptr);

    // The rows changed (a new filter): the view shows them anew.
    void refresh();
    // Row of the loaded list behind a row of the view.
    int sourceRow(int viewRow) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<Column> &columns() const { return m_columns; }

private:
    const PickListRows &m_rows;
    QList<Column> m_columns;
    QVector<int> m_fieldOf;   // column -> field of the query (-1: none)
};
