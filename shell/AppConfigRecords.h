#pragma once
// The one writer of the settings row (gen_AppConfig). The settings editor,
// the chart of accounts (an account renumbered carries the settings that
// name it) and the barcode roll (its kept picture) write through here, inside
// their own transaction.
//
//   names  {"Cash", "AutoPrint"}     values {110001, 1}
//   the one row takes them; books without a row yet get one made of them.

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

class DbConnection;

namespace AppConfigRecords {

// Writes the named columns of the settings row, or makes the row of them.
void writeColumns(DbConnection &db, const QStringList &names, const QVariantList &values);
// A posting account renumbered: the setting `column` that named `from` names
// `to`. True when the setting named it.
bool moveAccountNumber(DbConnection &db, const QString &column, qint64 from, qint64 to);
// The barcode roll's kept picture; an empty one clears it.
void storeBarCodeImage(DbConnection &db, const QByteArray &bitmap);

} // namespace AppConfigRecords
