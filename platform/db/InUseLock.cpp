#include "InUseLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int openPath(const QByteArray &path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int lockFd(int fd, int how)
{
    int rc;
    do {
        rc = ::flock(fd, how);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// The path still names the file the descriptor holds.
bool stillThere(int fd, const QByteArray &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}
} // namespace

InUseLock::InUseLock(const QString &path, Kind kind)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = kind == Kind::File ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY | O_DIRECTORY;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openPath(name, flags);
        if (fd < 0) return;
        // Waited for: a prober holds its shared lock only for a moment.
        if (lockFd(fd, LOCK_EX) != 0) {
            qWarning("%s could not be locked as in use: %s", name.constData(), strerror(errno));
            ::close(fd);
            return;
        }
        if (stillThere(fd, name)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
        // A folder cleared away is not made again here: its maker makes it.
        if (kind == Kind::Folder) return;
    }
}

InUseLock::~InUseLock()
{
    release();
}

void InUseLock::release()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int InUseLock::takeDescriptor()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool InUseLock::held(const QString &path, bool *vanished)
{
    if (vanished) *vanished = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        if (vanished) *vanished = errno == ENOENT;
        return errno != ENOENT;
    }
    const int fd = openPath(name, S_ISDIR(st.st_mode) ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) {
        if (vanished) *vanished = errno == ENOENT;
        return errno != ENOENT;
    }
    // The probe's shared lock does not stand in the way of another probe.
    const bool held = lockFd(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
