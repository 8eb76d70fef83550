#include "DatabaseBackup.h"

#include "platform/db/DbConnection.h"
#include "platform/db/InUseLock.h"
#include "platform/db/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QRegularExpression>
#include <cstdio>

namespace {
QString g_folder;

// Puts the finished copy in place of the old one in one step.
bool replaceFile(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error) *error = QStringLiteral("the finished backup could not replace %1").arg(to);
        QFile::remove(from);
        return false;
    }
    return true;
}
} // namespace

namespace DatabaseBackup {

QString postgresTool(const QString &name)
{
    const QString bindir = qEnvironmentVariable("RB_PG_BINDIR");
    if (!bindir.isEmpty() && QFileInfo(QDir(bindir).filePath(name)).isExecutable())
        return QDir(bindir).filePath(name);
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        const QString p = lib.filePath(v + QStringLiteral("/bin/") + name);
        if (QFileInfo(p).isExecutable()) return p;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? name : onPath;
}

QString backupFolder()
{
    if (!g_folder.isEmpty()) return g_folder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("backups"));
}

void setBackupFolder(const QString &folder)
{
    g_folder = folder;
}

void keepBackupsPrivate()
{
    PrivateFiles::keepFilesPrivate(backupFolder());
}

QString partialFileFor(const QString &target)
{
    return target + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
}

QString scratchFolderPattern()
{
    return QDir(backupFolder()).filePath(QStringLiteral("restore-scratch-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
}

QStringList clearLeftovers()
{
    QStringList cleared;
    QDir folder(backupFolder());
    if (!folder.exists()) return cleared;
    // A half-written copy (of any version: with its process's number or
    // without) and the journal files SQLite keeps beside it.
    static const QRegularExpression partial(QStringLiteral("^(.*\\.(?:\\d+\\.)?new)(?:-journal|-wal|-shm)?$"));
    static const QRegularExpression scratch(QStringLiteral("^restore-scratch-"));
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QString owner;
        if (entry.isFile()) {
            const QRegularExpressionMatch m = partial.match(entry.fileName());
            if (!m.hasMatch()) continue;
            owner = folder.filePath(m.captured(1));
        } else {
            if (!scratch.match(entry.fileName()).hasMatch()) continue;
            owner = entry.absoluteFilePath();
        }
        // A backup or restore still at work in a program on this computer
        // holds the lock of its copy or folder; a process number proves
        // nothing (after a restart another program may have it). A journal
        // goes with its copy.
        if (InUseLock::held(owner)) continue;
        const QString path = entry.absoluteFilePath();
        const bool removed = entry.isFile() ? QFile::remove(path) : QDir(path).removeRecursively();
        if (!removed) {
            qWarning("What an earlier backup or restore left, %s, could not be removed.", qPrintable(path));
            continue;
        }
        qInfo("Removed %s, left half-done by an earlier backup or restore.", qPrintable(path));
        cleared << path;
    }
    return cleared;
}

QString backupFileFor(const QString &alias, const DbConnection &db)
{
    QString name = alias.trimmed();
    for (QChar &c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('_')
            && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("ravenbook-backup");
    const QString ext = db.kind() == ConnectionSettings::Kind::Sqlite ? QStringLiteral(".db") : QStringLiteral(".dump");
    if (!name.endsWith(ext, Qt::CaseInsensitive)) name += ext;
    return QDir(backupFolder()).filePath(name);
}

bool writeBackup(DbConnection &db, const QString &alias, QString *error, QString *file)
{
    const QString target = backupFileFor(alias, db);
    if (file) *file = target;
    // The backups are the accounts themselves: their folder is the owner's only.
    if (!PrivateFiles::restrictFolder(QFileInfo(target).absolutePath())) {
        if (error) *error = QStringLiteral("the backup folder %1 could not be made").arg(QFileInfo(target).absolutePath());
        return false;
    }
    const QString partial = partialFileFor(target);
    for (const char *side : {"", "-journal"}) QFile::remove(partial + QLatin1String(side));
    // The copy is its owner's from its first byte (SQLite gives its journal
    // the file's mode; pg_dump writes into the file as it finds it), and
    // held locked while it is written: a start meanwhile leaves it be, and
    // after a kill the next start clears it.
    InUseLock writing(partial, InUseLock::Kind::File);
    if (!writing.isHeld() || !PrivateFiles::restrictFile(partial)) {
        writing.release();
        QFile::remove(partial);
        if (error) *error = QStringLiteral("the backup file %1 could not be made").arg(partial);
        return false;
    }
    if (db.kind() == ConnectionSettings::Kind::Sqlite) {
        try {
            // The file is checked through before it is copied, as the restore
            // checks it: the copy takes the books' faults along, and a copy
            // the restore refuses would replace the last good one.
            const QString verdict = db.soundness();
            if (verdict != QLatin1String("ok")) {
                QFile::remove(partial);
                if (error) *error = QStringLiteral("the books file is damaged: SQLite's own check of the file found faults (%1)").arg(verdict);
                return false;
            }
            // A consistent copy taken while the books stay open.
            db.exec(QStringLiteral("VACUUM INTO ?"), {partial});
        } catch (const DbError &e) {
            QFile::remove(partial);
            if (error) *error = e.cause() == DbError::Cause::DiskFull
                                    ? QStringLiteral("the disk is full (free some space on the disk of the backup folder %1 "
                                                     "and take the backup again)").arg(QFileInfo(target).absolutePath())
                                    : e.message();
            return false;
        }
    } else {
        const ConnectionSettings &s = db.settings();
        QProcess dump;
        // The password, if any, comes from ~/.pgpass or PGPASSWORD, as for every PostgreSQL client.
        dump.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        dump.start(postgresTool(QStringLiteral("pg_dump")), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                     QStringLiteral("--host=") + s.host, QStringLiteral("--port=") + QString::number(s.port),
                                     QStringLiteral("--username=") + s.user, QStringLiteral("--file=") + partial,
                                     QStringLiteral("--dbname=") + s.database});
        if (!dump.waitForStarted(30000)) {
            if (error) *error = QStringLiteral("pg_dump could not be started");
            return false;
        }
        dump.waitForFinished(-1);
        if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
            QFile::remove(partial);
            if (error) *error = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
            if (error && error->isEmpty()) *error = QStringLiteral("pg_dump failed");
            return false;
        }
    }
    if (!QFileInfo(partial).exists() || QFileInfo(partial).size() == 0) {
        if (error) *error = QStringLiteral("the backup came out empty");
        QFile::remove(partial);
        return false;
    }
    if (!PrivateFiles::restrictFile(partial)) {
        if (error) *error = QStringLiteral("the backup could not be made private to its owner");
        QFile::remove(partial);
        return false;
    }
    return replaceFile(partial, target, error);
}

} // namespace DatabaseBackup
