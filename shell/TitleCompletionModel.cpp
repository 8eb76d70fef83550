/*
 * Presents the list's rows in title order without copying them: a row here is a place in that
 * order, and the two mappings translate between places and the list's own rows.
 */
#include "TitleCompletionModel.h"

#include "TitleListModel.h"

// The list is the QObject parent too, so this model is deleted along with it.
TitleCompletionModel::TitleCompletionModel(TitleListModel *list)
    : QAbstractProxyModel(list), m_list(list)
{
    setSourceModel(list);
}

QModelIndex TitleCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_list->count()) return {};
    return createIndex(row, column);
}

QModelIndex TitleCompletionModel::parent(const QModelIndex &) const
{
    return {};
}

int TitleCompletionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->count();
}

int TitleCompletionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex TitleCompletionModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid()) return {};
    // With row 0 "pear" and row 1 "Apple", place 0 gives row 1; the place is an unchecked
    // subscript, so it must be within the bounds index() enforces.
    return m_list->index(m_list->rowAtTitlePlace(proxyIndex.row()), 0);
}

QModelIndex TitleCompletionModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid()) return {};
    const int place = m_list->titlePlaceOfRow(sourceIndex.row());
    // A row outside the list has place -1 and maps to an invalid index.
    return place < 0 ? QModelIndex() : createIndex(place, 0);
}
