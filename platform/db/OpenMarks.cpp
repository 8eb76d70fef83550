#include "OpenMarks.h"

#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

namespace OpenMarks {

namespace {
bool running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

QStringList leftByTheGone(const QString &books)
{
    const QFileInfo file(books);
    const QRegularExpression name(QStringLiteral("^%1\\.open-(\\d+)-\\d+$").arg(QRegularExpression::escape(file.fileName())));
    QStringList gone;
    const QDir folder = file.absoluteDir();
    for (const QString &entry : folder.entryList({file.fileName() + QStringLiteral(".open-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (m.hasMatch() && !running(m.captured(1).toLongLong())) gone << folder.filePath(entry);
    }
    return gone;
}

QString mark(const QString &books, quint64 opening)
{
    const QString path = books + QStringLiteral(".open-%1-%2").arg(QCoreApplication::applicationPid()).arg(opening);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.close();
    PrivateFiles::restrictFile(path);
    return path;
}

void remove(const QStringList &marks)
{
    for (const QString &m : marks) QFile::remove(m);
}

} // namespace OpenMarks
