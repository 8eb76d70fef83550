#pragma once
// Scratch files the program writes during a run (".tmp" in the temporary
// folder). At exit only these are removed: nobody else's file is touched.

#include <QString>
#include <QStringList>

namespace TemporaryFiles {

// A new empty file "<stem>-XXXXXX.tmp" in the temporary folder, kept on the
// list of files this run created. Empty when it cannot be made.
QString create(const QString &stem = QStringLiteral("ravenbook"));
QStringList created();
// Deletes the files of the list; any failure is ignored.
void RemoveTemporaryFiles();

} // namespace TemporaryFiles
