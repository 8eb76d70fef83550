#pragma once
// Books for the master-data editor tests: a new database whose master tables
// are emptied, then given only the parent rows an editor stands on (a region
// for the areas, a region and an area for the sectors, a business unit for
// the stores, a unit category for the units, a group for the categories).

#include "masterdata/MasterDataRecords.h"

#include <QString>
#include <QVariantList>

class DbConnection;

namespace MasterDataBooks {

// Every master row of a new database goes, with the party that names sector 1.
void clearMasterTables(DbConnection &db);

// The parent rows the editor needs, one active row per box; their keys in box order.
QVariantList addParents(DbConnection &db, const QString &windowName);

// A row of another table that names the key, as the editor's usage check looks for it.
void referTo(DbConnection &db, const QString &windowName, qint64 key);
// Removes what referTo added.
void releaseReferences(DbConnection &db, const QString &windowName);

// An editor over the books, its parent boxes chosen, loaded in Browse.
MasterDataRecords openEditor(const QString &windowName, const QVariantList &parents);

// What the operator would type for a new row: title and remark, a scale for
// a unit, the code New proposes.
MasterDataEntry entry(const MasterDataRecords &records, const QString &title, const QString &remarks = {});

qint64 rowCount(DbConnection &db, const QString &table);

// The column behind the editor's title box.
inline QString titleColumn(const MasterDataVariant &v)
{
    return v.titleField()->column;
}
// Whether the editor has a box of that name.
inline bool hasBox(const MasterDataVariant &v, const QString &control)
{
    return v.field(control) != nullptr;
}

} // namespace MasterDataBooks
