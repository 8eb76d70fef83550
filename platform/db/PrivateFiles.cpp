/*
 * Narrows the modes of files and folders to their owner, and makes missing folders that way.
 * keepFilesPrivate() runs keepPrivate() over the files of a folder; a file whose mode can't be
 * changed goes on one list shared by the whole process, which takeStillReadable() hands over and
 * empties.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {
// The mode as ls and chmod write it, for the log.
int modeOf(QFile::Permissions p)
{
    int mode = 0;
    // Qt keeps each class of user in a hex digit, not an octal one, so the flags are mapped one by
    // one: ReadOwner and WriteOwner give 0600.
    const std::pair<QFile::Permission, int> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 040},  {QFile::WriteGroup, 020},  {QFile::ExeGroup, 010},
        {QFile::ReadOther, 04},   {QFile::WriteOther, 02},   {QFile::ExeOther, 01}};
    for (const auto &[bit, value] : bits)
        if (p & bit) mode |= value;
    return mode;
}
} // namespace

namespace PrivateFiles {

bool makeFolder(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The parents that are missing are made one by one, each the owner's only.
    QStringList missing;
    // Climbs to the nearest ancestor that exists, putting each missing folder in front, so parents
    // are made before children: with /a there, /a/b/c gives /a/b, then /a/b/c.
    for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        // The root is its own parent: the climb has to stop there.
        if (QFileInfo(p).path() == p) break;
    }
    for (const QString &p : std::as_const(missing)) {
        // mkdir also fails when another program made the folder in the meantime; that counts as
        // made.
        if (!QDir().mkdir(p) && !QFileInfo(p).isDir()) return false;
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QFileInfo(absolute).isDir();
}

bool restrictFolder(const QString &path)
{
    return makeFolder(path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool restrictFile(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {
QStringList &stillReadable()
{
    static QStringList files;
    return files;
}
} // namespace

bool keepPrivate(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists()) return true;
    const QFile::Permissions was = file.permissions();
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Modes 0600 and 0400 pass untouched; 0644 goes on to become 0600, and 0444 becomes 0400.
    if (!(was & others)) return true;
    // The owner keeps what the owner had: a file made read-only stays so.
    if (!QFile::setPermissions(path, was & own)) {
        qWarning("%s may be read by other users of this computer and could not be made its owner's only "
                 "(it belongs to %s).", qPrintable(file.absoluteFilePath()), qPrintable(file.owner()));
        // Listed once, however often the file is checked before the list is taken.
        if (!stillReadable().contains(file.absoluteFilePath())) stillReadable() << file.absoluteFilePath();
        return false;
    }
    qWarning("%s could be read by other users of this computer (mode %o); it is now its owner's only (mode %o).",
             qPrintable(file.absoluteFilePath()), unsigned(modeOf(was)), unsigned(modeOf(was & own)));
    return true;
}

void keepFilesPrivate(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists()) return;
    // Links are left out: a mode set through one would change the file it points to, perhaps
    // outside this folder.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        keepPrivate(f.absoluteFilePath());
}

QStringList takeStillReadable()
{
    return std::exchange(stillReadable(), {});
}

} // namespace PrivateFiles
