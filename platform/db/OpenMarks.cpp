#include "OpenMarks.h"

#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace OpenMarks {

namespace {
// The open marks of this program and the descriptors that hold their locks.
QMutex g_heldGuard;
QHash<QString, int> g_held;

int openFile(const QString &path, int flags)
{
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int lockFile(int fd, int how)
{
    int rc;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// A program still has the books open while it holds its mark's lock. The
// probe's shared lock does not stand in the way of another opening probing
// at the same moment. A mark that can't be read is taken as gone: the file is
// checked once more than it needed, never once less.
bool heldOpen(const QString &path, bool *vanished)
{
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0) {
        *vanished = errno == ENOENT;
        return false;
    }
    const bool held = lockFile(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
} // namespace

QStringList leftByTheGone(const QString &books)
{
    const QFileInfo file(books);
    const QRegularExpression name(QStringLiteral("^%1\\.open-(\\d+)-\\d+$").arg(QRegularExpression::escape(file.fileName())));
    QStringList gone;
    const QDir folder = file.absoluteDir();
    for (const QString &entry : folder.entryList({file.fileName() + QStringLiteral(".open-*")}, QDir::Files | QDir::Hidden)) {
        if (!name.match(entry).hasMatch()) continue;
        const QString path = folder.filePath(entry);
        bool vanished = false;
        // A mark that went while it was looked at was closed as a program closes the books.
        if (!heldOpen(path, &vanished) && !vanished) gone << path;
    }
    return gone;
}

QString mark(const QString &books, quint64 opening)
{
    const QString path = books + QStringLiteral(".open-%1-%2").arg(QCoreApplication::applicationPid()).arg(opening);
    // Locked under a name no opening looks for, then given its own: no other
    // opening ever sees this mark unlocked and takes it for a gone program's.
    const QString making = books + QStringLiteral(".opening-%1-%2").arg(QCoreApplication::applicationPid()).arg(opening);
    const int fd = openFile(making, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return {};
    // Where the file system keeps no locks the mark still goes beside the
    // books, unlocked: every opening then reads the file through.
    if (lockFile(fd, LOCK_EX) != 0)
        qWarning("The open mark %s could not be locked: %s", qPrintable(path), strerror(errno));
    if (!PrivateFiles::restrictFile(making)
        || ::rename(QFile::encodeName(making).constData(), QFile::encodeName(path).constData()) != 0) {
        ::close(fd);
        QFile::remove(making);
        return {};
    }
    const QMutexLocker locker(&g_heldGuard);
    g_held.insert(path, fd);
    return path;
}

void remove(const QStringList &marks)
{
    for (const QString &m : marks) {
        // The mark goes before its lock: no other opening sees it unlocked.
        QFile::remove(m);
        const QMutexLocker locker(&g_heldGuard);
        if (const auto held = g_held.constFind(m); held != g_held.constEnd()) {
            ::close(held.value());
            g_held.erase(held);
        }
    }
}

} // namespace OpenMarks
