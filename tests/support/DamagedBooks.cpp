/*
 * Edits the bytes of one SQLite b-tree directly in the file, behind SQLite's back. A short-lived
 * connection first looks up the page size and root page and empties the write-ahead log into the
 * file. The file is then read whole and the tree walked from its root to its leaves; the damaging
 * functions overwrite bytes in one leaf and write everything back. Page numbers count from 1, so
 * page p starts at byte (p - 1) * page size.
 */
#include "DamagedBooks.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QtEndian>

namespace {

// The file's page size and its root page of `name`, with the journal written back.
bool rootOf(const QString &file, const QString &name, int *pageSize, int *root)
{
    const QString connection = QStringLiteral("damage-") + QUuid::createUuid().toString(QUuid::Id128);
    bool found = false;
    {
        // The connection and its query live in this inner block because both must be gone before
        // removeDatabase() drops the name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            // Pages still in the log would be missing from the bytes read next, and a later
            // checkpoint could copy them over the damage.
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            q.exec(QStringLiteral("PRAGMA page_size"));
            if (q.next()) *pageSize = q.value(0).toInt();
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(name);
            if (q.exec() && q.next()) {
                *root = q.value(0).toInt();
                // A view or trigger has root page 0 in sqlite_master, so it counts as not found.
                found = *root > 0 && *pageSize > 0;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!found) qWarning("The books %s have no b-tree %s to damage.", qPrintable(file), qPrintable(name));
    return found;
}

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint32 number(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

// The b-tree's leaves below `page`, left to right: an interior page (type 2
// or 5) names a child in the first four bytes of each cell, and its right-most
// child in its header.
void collectLeaves(const QByteArray &bytes, int pageSize, int page, QList<int> *leaves)
{
    const qsizetype start = qsizetype(page - 1) * pageSize;
    // Page 1 begins with the 100-byte database header, so its b-tree header follows that, yet cell
    // offsets still count from the page's start.
    const qsizetype header = start + (page == 1 ? 100 : 0);
    if (header + 12 > bytes.size()) return;
    const char type = bytes.at(header);
    if (type == 10 || type == 13) {
        leaves->append(page);
        return;
    }
    if (type != 2 && type != 5) return;
    const int cells = word(bytes, header + 3);
    for (int c = 0; c < cells; ++c)
        collectLeaves(bytes, pageSize, int(number(bytes, start + word(bytes, header + 12 + 2 * c))), leaves);
    collectLeaves(bytes, pageSize, int(number(bytes, header + 8)), leaves);
}

bool write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

namespace DamagedBooks {

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<int> leafPages(const QString &file, const QString &name)
{
    int pageSize = 0, root = 0;
    QList<int> leaves;
    if (!rootOf(file, name, &pageSize, &root)) return leaves;
    collectLeaves(bytesOf(file), pageSize, root, &leaves);
    return leaves;
}

bool changeIndexEntry(const QString &file, const QString &index, const QByteArray &from, const QByteArray &to)
{
    // Equal lengths keep the page's cell offsets and record sizes valid, so only the key's value
    // changes.
    Q_ASSERT(from.size() == to.size());
    int pageSize = 0, root = 0;
    if (!rootOf(file, index, &pageSize, &root)) return false;
    QByteArray bytes = bytesOf(file);
    QList<int> leaves;
    collectLeaves(bytes, pageSize, root, &leaves);
    for (int page : std::as_const(leaves)) {
        const qsizetype start = qsizetype(page - 1) * pageSize;
        // The key's text ends where the next byte is no part of a number
        // ("CP-2" is not the start of "CP-20").
        for (qsizetype at = bytes.indexOf(from, start); at >= 0 && at + from.size() < start + pageSize;
             at = bytes.indexOf(from, at + 1)) {
            // With `from` as CP-2, a hit inside CP-20 is followed by 0 and skipped; the loop's
            // bound keeps that following byte inside the page.
            if (QChar::fromLatin1(bytes.at(at + from.size())).isDigit()) continue;
            bytes.replace(at, to.size(), to);
            return write(file, bytes);
        }
    }
    qWarning("The index %s of %s holds no key %s.", qPrintable(index), qPrintable(file), from.constData());
    return false;
}

bool breakCellPointers(const QString &file, const QString &table)
{
    int pageSize = 0, root = 0;
    if (!rootOf(file, table, &pageSize, &root)) return false;
    QByteArray bytes = bytesOf(file);
    QList<int> leaves;
    collectLeaves(bytes, pageSize, root, &leaves);
    if (leaves.size() < 2) {
        qWarning("The table %s of %s fits one page: give it more rows to damage one of them.", qPrintable(table),
                 qPrintable(file));
        return false;
    }
    const int page = leaves.at(leaves.size() / 2);
    const qsizetype header = qsizetype(page - 1) * pageSize + (page == 1 ? 100 : 0);
    const int cells = word(bytes, header + 3);
    // With 10 cells, pointers 5 to 9 are changed and 0 to 4 still lead to their rows. The value
    // written, 0xfff0, is offset 65520, beyond the end of a 4096-byte page.
    for (int c = cells / 2; c < cells; ++c) {
        const qsizetype pointer = header + 8 + 2 * c;
        bytes[pointer] = char(0xff);
        bytes[pointer + 1] = char(0xf0);
    }
    return write(file, bytes);
}

} // namespace DamagedBooks
