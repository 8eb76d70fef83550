#include "OpenMarks.h"

#include "InUseLock.h"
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

namespace {
// The marks beside the books, each with whether a program holds it; the
// half-made marks of openings killed while they made them are cleared.
QList<QPair<QString, bool>> survey(const QString &books)
{
    const QFileInfo file(books);
    const QRegularExpression name(QStringLiteral("^%1\\.open-(\\d+)-\\d+$").arg(QRegularExpression::escape(file.fileName())));
    const QRegularExpression making(QStringLiteral("^%1\\.opening-(\\d+)-\\d+$").arg(QRegularExpression::escape(file.fileName())));
    QList<QPair<QString, bool>> marks;
    const QDir folder = file.absoluteDir();
    for (const QString &entry : folder.entryList({file.fileName() + QStringLiteral(".open*")}, QDir::Files | QDir::Hidden)) {
        const QString path = folder.filePath(entry);
        if (making.match(entry).hasMatch()) {
            // An opening holds the mark it makes from its first byte: one
            // whose lock is free was never a mark of books open (the opening
            // writes nothing before its mark is made), and goes.
            if (!InUseLock::held(path) && QFile::remove(path))
                qInfo("Removed %s, a mark a killed opening of the books left half made.", qPrintable(path));
            continue;
        }
        if (!name.match(entry).hasMatch()) continue;
        bool vanished = false;
        const bool held = heldOpen(path, &vanished);
        // A mark that went while it was looked at was closed as a program closes the books.
        if (!vanished) marks.append({path, held});
    }
    return marks;
}
} // namespace

QStringList leftByTheGone(const QString &books)
{
    QStringList gone;
    for (const auto &[path, held] : survey(books))
        if (!held) gone << path;
    return gone;
}

bool heldByTheLiving(const QString &books)
{
    for (const auto &[path, held] : survey(books))
        if (held) return true;
    return false;
}

QString mark(const QString &books, quint64 opening)
{
    const QString path = books + QStringLiteral(".open-%1-%2").arg(QCoreApplication::applicationPid()).arg(opening);
    // Locked under a name no opening takes for a mark, then given its own: no
    // other opening ever sees this mark unlocked and takes it for a gone
    // program's. A kill before the rename leaves the half-made mark unlocked,
    // and the next opening clears it.
    const QString making = books + QStringLiteral(".opening-%1-%2").arg(QCoreApplication::applicationPid()).arg(opening);
    InUseLock lock(making, InUseLock::Kind::File);
    // Where the file system keeps no locks the mark still goes beside the
    // books, unlocked: every opening then reads the file through.
    if (!lock.isHeld()) {
        const int fd = openFile(making, O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0) return {};
        qWarning("The open mark %s could not be locked.", qPrintable(path));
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
    if (!PrivateFiles::restrictFile(making)
        || ::rename(QFile::encodeName(making).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(making);
        return {};
    }
    const QMutexLocker locker(&g_heldGuard);
    g_held.insert(path, lock.takeDescriptor());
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
