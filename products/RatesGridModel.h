#pragma once
// The rows of the rates grid as the window shows and edits them: one row a
// product, the cells as text. A model of its own rather than a table of
// widgets' items, so that a hundred thousand products list at once.

#include "ProductRates.h"

#include <QAbstractTableModel>

class RatesGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RatesGridModel(QObject *parent = nullptr);

    // The rows as read; the running number follows their order.
    void setRows(const QList<RatesRow> &rows);
    void clear();
    // The cells of every row, for the save.
    QList<RatesCells> cells() const;
    qint64 productId(int row) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        qint64 productId = 0;
        QString cells[7];   // "Product Code" to "Stock"
    };
    QList<Row> m_rows;
};
