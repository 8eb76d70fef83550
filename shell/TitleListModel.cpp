#include "TitleListModel.h"

#include "TitleCompletionModel.h"
#include "platform/db/ChangeCounts.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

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

TitleListModel::TitleListModel() = default;

TitleListModel::~TitleListModel() = default;

std::shared_ptr<TitleListModel> TitleListModel::read(const DbConnection &db, const QString &sql, const QVariantList &params)
{
    std::shared_ptr<TitleListModel> list(new TitleListModel);
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) list->append(q.value(0).toLongLong(), q.value(1).toString());
    q.finish();
    list->finish();
    return list;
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
    std::shared_ptr<TitleListModel> rows = read(db, sql, params);
    if (keepable) lists.insert(sql, SharedRows{key, rows});
    else lists.remove(sql);
    return rows;
}

void TitleListModel::forgetShared()
{
    sharedLists().clear();
}

void TitleListModel::append(qint64 key, const QString &title)
{
    m_keys.push_back(key);
    m_titles += title.toUtf8();
    m_ends.push_back(quint32(m_titles.size()));
    m_longest = std::max(m_longest, int(title.size()));
}

void TitleListModel::finish()
{
    const int n = count();
    m_keys.shrink_to_fit();
    m_ends.shrink_to_fit();
    m_titles.squeeze();
    m_byKey.resize(size_t(n));
    m_byTitle.resize(size_t(n));
    for (int i = 0; i < n; ++i) m_byKey[size_t(i)] = m_byTitle[size_t(i)] = i;
    std::sort(m_byKey.begin(), m_byKey.end(), [this](int a, int b) {
        return m_keys[size_t(a)] != m_keys[size_t(b)] ? m_keys[size_t(a)] < m_keys[size_t(b)] : a < b;
    });
    const char *blob = m_titles.constData();
    auto begin = [this](int row) { return row == 0 ? quint32(0) : m_ends[size_t(row) - 1]; };
    const auto before = [&](int a, int b) {
        const quint32 ab = begin(a), bb = begin(b);
        return compareTitles(blob + ab, m_ends[size_t(a)] - ab, blob + bb, m_ends[size_t(b)] - bb) < 0;
    };
    // A list read in the order of its titles (a shop's titles in capitals
    // sort the same with and without letter case) is in order already: one
    // look through it spares the sort of a million titles.
    if (!std::is_sorted(m_byTitle.begin(), m_byTitle.end(), before)) std::stable_sort(m_byTitle.begin(), m_byTitle.end(), before);
    m_completion = new TitleCompletionModel(this);
}

QByteArray TitleListModel::utf8(int row) const
{
    const quint32 from = row == 0 ? 0 : m_ends[size_t(row) - 1];
    return QByteArray::fromRawData(m_titles.constData() + from, qsizetype(m_ends[size_t(row)] - from));
}

QString TitleListModel::text(int row) const
{
    return QString::fromUtf8(utf8(row));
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
    const auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                                     [this](int row, qint64 k) { return m_keys[size_t(row)] < k; });
    return it != m_byKey.end() && m_keys[size_t(*it)] == key ? *it : -1;
}

int TitleListModel::rowOfText(const QString &text) const
{
    const QByteArray wanted = text.toUtf8();
    auto cmp = [this, &wanted](int row) {
        const QByteArray t = utf8(row);
        return compareTitles(t.constData(), t.size(), wanted.constData(), wanted.size());
    };
    const auto it = std::lower_bound(m_byTitle.begin(), m_byTitle.end(), 0, [&](int row, int) { return cmp(row) < 0; });
    return it != m_byTitle.end() && cmp(*it) == 0 ? *it : -1;
}

int TitleListModel::titlePlaceOfRow(int row) const
{
    if (row < 0 || row >= count()) return -1;
    const QByteArray wanted = utf8(row);
    auto cmp = [this, &wanted](int r) {
        const QByteArray t = utf8(r);
        return compareTitles(t.constData(), t.size(), wanted.constData(), wanted.size());
    };
    // Titles equal letter case aside stand by row, so the row is found among them.
    auto it = std::lower_bound(m_byTitle.begin(), m_byTitle.end(), 0, [&](int r, int) { return cmp(r) < 0; });
    for (; it != m_byTitle.end() && cmp(*it) == 0; ++it)
        if (*it == row) return int(it - m_byTitle.begin());
    return -1;
}
