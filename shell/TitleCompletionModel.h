#pragma once
// A shared list of titles in the order of its titles, letter case aside:
// the order a completer needs to find a typed beginning by a binary search
// over a hundred thousand products. Its rows map to the list's own rows, so
// a box that offers the list chooses the row the completer found.

#include <QAbstractProxyModel>

class TitleListModel;

class TitleCompletionModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit TitleCompletionModel(TitleListModel *list);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

private:
    TitleListModel *m_list;
};
