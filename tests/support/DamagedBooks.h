#pragma once
// Books damaged on purpose, as a failing disk or a torn write leaves them:
// bytes of one b-tree of a closed SQLite books file are changed in place.
//
//   DamagedBooks::changeIndexEntry(file, "ux_Voucher_Number", "CP-2", "CP-1");
//   DamagedBooks::breakCellPointers(file, "VoucherDetails");
//
// Both return false (and say why in a warning) when the b-tree does not hold
// what they change. The books must be closed: what their journal holds is
// written into the file first.

#include <QByteArray>
#include <QList>
#include <QString>

namespace DamagedBooks {

// The pages of the table or index `name`: the leaves, in key order.
QList<int> leafPages(const QString &file, const QString &name);
// One entry of the index: the bytes `from` of a key become `to` (as long).
bool changeIndexEntry(const QString &file, const QString &index, const QByteArray &from, const QByteArray &to);
// The cell pointers of the second half of one leaf of the table (its middle
// leaf) point past the page: SQLite stops reading there with "malformed".
bool breakCellPointers(const QString &file, const QString &table);
// The file as it lies on the disk (empty when there is none): what a refused
// write or backup must leave as it was.
QByteArray bytesOf(const QString &file);

} // namespace DamagedBooks
