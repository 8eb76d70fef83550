/*
 * Creates uniquely named scratch files and keeps their paths in one list for the whole process,
 * which the clean-up works from.
 */
#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {
QStringList g_created;
}

namespace TemporaryFiles {

QString create(const QString &stem)
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(stem + QStringLiteral("-XXXXXX.tmp")));
    // Otherwise the file would vanish as this object goes out of scope, leaving the caller a dead
    // path.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    const QString path = file.fileName();
    g_created.append(path);
    return path;
}

QStringList created()
{
    return g_created;
}

void RemoveTemporaryFiles()
{
    for (const QString &path : std::as_const(g_created)) {
        if (path.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)) QFile::remove(path);
    }
    g_created.clear();
    QCoreApplication::processEvents();
}

} // namespace TemporaryFiles
