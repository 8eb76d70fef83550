#include "TitleListModel.h"

#include "TitleCompletionModel.h"
#include "platform/db/ChangeCounts.h"
#include "platform/db/DbConnection.h"

#include <QAtomicInteger>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <thread>

namespace {

bool isAscii(const char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (uchar(s[i]) >= 0x80) return false;
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// The order QString::compare gives with Qt::CaseInsensitive, which is the
// completer's own: for plain ASCII titles letter by letter in lower case,
// for any other alphabet by its case folding.
int compareTitles(const char *a, qsizetype an, const char *b, qsizetype bn)
{
    if (isAscii(a, an) && isAscii(b, bn)) {
        const qsizetype n = std::min(an, bn);
        for (qsizetype i = 0; i < n; ++i) {
            const char x = lowerAscii(a[i]), y = lowerAscii(b[i]);
            if (x != y) return uchar(x) < uchar(y) ? -1 : 1;
        }
        return an == bn ? 0 : (an < bn ? -1 : 1);
    }
    return QString::compare(QString::fromUtf8(a, an), QString::fromUtf8(b, bn), Qt::CaseInsensitive);
}

// What the rows shared by the windows were read under: the same again means they still hold.
struct SharedKey
{
    const DbConnection *connection = nullptr;
    quint64 openSerial = 0;
    QVariantList params;
    QStringList sourceTables;
    QList<qint64> counts;
    bool operator==(const SharedKey &o) const = default;
};

struct SharedRows
{
    SharedKey key;
    std::shared_ptr<TitleListModel> rows;
};

QHash<QString, SharedRows> &sharedLists()
{
    static QHash<QString, SharedRows> lists;
    return lists;
}

} // namespace

// The rows being read on a connection of their own: the worker fills
// `rows` and sets `read`; the list takes them in once the worker is done.
struct TitleListModel::Reading
{
    QString sql;
    QVariantList params;
    const DbConnection *db = nullptr;
    quint64 openSerial = 0;
    Rows rows;
    bool read = false;
    std::thread worker;
};

TitleListModel::TitleListModel() = default;

TitleListModel::~TitleListModel()
{
    if (m_reading && m_reading->worker.joinable()) m_reading->worker.join();
}

std::shared_ptr<TitleListModel> TitleListModel::read(const DbConnection &db, const QString &sql, const QVariantList &params)
{
    std::shared_ptr<TitleListModel> list(new TitleListModel);
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) list->m_rows.append(q.value(0).toLongLong(), q.value(1).toString());
    q.finish();
    list->m_rows.finish();
    list->madeWhole();
    return list;
}

bool TitleListModel::startReading(const DbConnection &db, const QString &sql, const QVariantList &params)
{
    // A books file in memory has no second connection to it.
    const QString file = db.databaseName();
    if (db.kind() == DbConnection::Kind::Sqlite && (file.isEmpty() || file.startsWith(QLatin1Char(':'))
                                                    || file.startsWith(QLatin1String("file:"))))
        return false;
    static QAtomicInteger<quint64> readings;
    const QString source = db.database().connectionName();
    const QString name = QStringLiteral("rb-titles-%1").arg(++readings);
    const bool sqlite = db.kind() == DbConnection::Kind::Sqlite;
    auto reading = std::make_unique<Reading>();
    reading->sql = sql;
    reading->params = params;
    reading->db = &db;
    reading->openSerial = db.openSerial();
    Reading *r = reading.get();
    r->worker = std::thread([this, r, source, name, sqlite] {
        {
            QSqlDatabase c = QSqlDatabase::cloneDatabase(source, name);
            // A save on another workstation holds the file a moment at most.
            if (sqlite) c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (c.open()) {
                {
                    QSqlQuery q(c);
                    q.setForwardOnly(true);
                    if (q.prepare(r->sql)) {
                        for (const QVariant &p : std::as_const(r->params)) q.addBindValue(p);
                        if (q.exec()) {
                            while (q.next()) r->rows.append(q.value(0).toLongLong(), q.value(1).toString());
                            r->read = q.lastError().type() == QSqlError::NoError;
                        }
                    }
                }
                c.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (r->read) r->rows.finish();
        // The list takes the rows in on its own thread as soon as it may (a
        // list let go of first takes nothing: it joins the worker as it goes).
        QMetaObject::invokeMethod(this, [this] { takeRows(); }, Qt::QueuedConnection);
    });
    m_reading = std::move(reading);
    return true;
}

void TitleListModel::takeRows()
{
    if (!m_reading) return;
    std::unique_ptr<Reading> reading = std::move(m_reading);
    if (reading->worker.joinable()) reading->worker.join();
    if (reading->read) {
        m_rows = std::move(reading->rows);
    } else {
        // Read in place on the window's own connection when the second
        // one could not read them; a list that cannot be read at all is
        // left empty, as a window shows no products from unreadable books.
        m_rows = Rows();
        DbConnection *db = DbConnection::current();
        if (db && db == reading->db && db->isOpen() && db->openSerial() == reading->openSerial) {
            try {
                QSqlQuery q = db->exec(reading->sql, reading->params);
                while (q.next()) m_rows.append(q.value(0).toLongLong(), q.value(1).toString());
                q.finish();
            } catch (const DbError &e) {
                qWarning("The list could not be read: %s", qPrintable(e.message()));
                m_rows = Rows();
            }
        }
        m_rows.finish();
    }
    madeWhole();
    emit rowsRead();
}

void TitleListModel::waitUntilRead() const
{
    if (m_reading) const_cast<TitleListModel *>(this)->takeRows();
}

const TitleListModel::Rows &TitleListModel::rows() const
{
    waitUntilRead();
    return m_rows;
}

void TitleListModel::madeWhole()
{
    m_completion = new TitleCompletionModel(this);
}

QAbstractProxyModel *TitleListModel::completionModel() const
{
    waitUntilRead();
    return m_completion;
}

int TitleListModel::longestTitle() const
{
    return rows().longest;
}

std::shared_ptr<TitleListModel> TitleListModel::shared(const QString &sql, const QStringList &sourceTables,
                                                       const QVariantList &params)
{
    DbConnection &db = DbConnection::require();
    // The counts are read before the rows, so that rows read after them are
    // at least as new. Inside an open transaction the connection sees its
    // own unsaved writes, which a rollback takes back without a count
    // showing it: such rows are neither kept nor taken from the last time.
    SharedKey key{&db, db.openSerial(), params, sourceTables, {}};
    const bool keepable = !sourceTables.isEmpty() && !db.inTransaction() && ChangeCounts::read(db, sourceTables, &key.counts);
    auto &lists = sharedLists();
    if (keepable) {
        const auto kept = lists.constFind(sql);
        if (kept != lists.constEnd() && kept->key == key) return kept->rows;
    }
    std::shared_ptr<TitleListModel> rows;
    if (keepable) {
        // Kept rows are read on their own connection, which sees what was
        // saved by the time the counts were read, or later.
        rows.reset(new TitleListModel);
        if (!rows->startReading(db, sql, params)) rows = read(db, sql, params);
        lists.insert(sql, SharedRows{key, rows});
    } else {
        rows = read(db, sql, params);
        lists.remove(sql);
    }
    return rows;
}

void TitleListModel::forgetShared()
{
    sharedLists().clear();
}

void TitleListModel::Rows::append(qint64 key, const QString &title)
{
    keys.push_back(key);
    titles += title.toUtf8();
    ends.push_back(quint32(titles.size()));
    longest = std::max(longest, int(title.size()));
}

void TitleListModel::Rows::finish()
{
    const int n = int(keys.size());
    keys.shrink_to_fit();
    ends.shrink_to_fit();
    titles.squeeze();
    byKey.resize(size_t(n));
    byTitle.resize(size_t(n));
    for (int i = 0; i < n; ++i) byKey[size_t(i)] = byTitle[size_t(i)] = i;
    std::sort(byKey.begin(), byKey.end(), [this](int a, int b) {
        return keys[size_t(a)] != keys[size_t(b)] ? keys[size_t(a)] < keys[size_t(b)] : a < b;
    });
    const char *blob = titles.constData();
    auto begin = [this](int row) { return row == 0 ? quint32(0) : ends[size_t(row) - 1]; };
    const auto before = [&](int a, int b) {
        const quint32 ab = begin(a), bb = begin(b);
        return compareTitles(blob + ab, ends[size_t(a)] - ab, blob + bb, ends[size_t(b)] - bb) < 0;
    };
    // A list read in the order of its titles (a shop's titles in capitals
    // sort the same with and without letter case) is in order already: one
    // look through it spares the sort of a million titles.
    if (!std::is_sorted(byTitle.begin(), byTitle.end(), before)) std::stable_sort(byTitle.begin(), byTitle.end(), before);
}

QByteArray TitleListModel::Rows::utf8(int row) const
{
    const quint32 from = row == 0 ? 0 : ends[size_t(row) - 1];
    return QByteArray::fromRawData(titles.constData() + from, qsizetype(ends[size_t(row)] - from));
}

QString TitleListModel::text(int row) const
{
    return QString::fromUtf8(rows().utf8(row));
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row());
    if (role == Qt::UserRole) return key(index.row());
    return {};
}

int TitleListModel::rowOfKey(qint64 key) const
{
    const Rows &r = rows();
    const auto it = std::lower_bound(r.byKey.begin(), r.byKey.end(), key,
                                     [&r](int row, qint64 k) { return r.keys[size_t(row)] < k; });
    return it != r.byKey.end() && r.keys[size_t(*it)] == key ? *it : -1;
}

int TitleListModel::rowOfText(const QString &text) const
{
    const Rows &r = rows();
    const QByteArray wanted = text.toUtf8();
    auto cmp = [&r, &wanted](int row) {
        const QByteArray t = r.utf8(row);
        return compareTitles(t.constData(), t.size(), wanted.constData(), wanted.size());
    };
    const auto it = std::lower_bound(r.byTitle.begin(), r.byTitle.end(), 0, [&](int row, int) { return cmp(row) < 0; });
    return it != r.byTitle.end() && cmp(*it) == 0 ? *it : -1;
}

int TitleListModel::titlePlaceOfRow(int row) const
{
    if (row < 0 || row >= count()) return -1;
    const Rows &r = rows();
    const QByteArray wanted = r.utf8(row);
    auto cmp = [&r, &wanted](int at) {
        const QByteArray t = r.utf8(at);
        return compareTitles(t.constData(), t.size(), wanted.constData(), wanted.size());
    };
    // Titles equal letter case aside stand by row, so the row is found among them.
    auto it = std::lower_bound(r.byTitle.begin(), r.byTitle.end(), 0, [&](int at, int) { return cmp(at) < 0; });
    for (; it != r.byTitle.end() && cmp(*it) == 0; ++it)
        if (*it == row) return int(it - r.byTitle.begin());
    return -1;
}
