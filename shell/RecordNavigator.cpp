#include "RecordNavigator.h"

#include "platform/db/DbConnection.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace {

// Placeholders of a statement text, leaving out question marks inside quoted
// literals and quoted names.
int placeholdersIn(const QString &sql)
{
    int count = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        else if (c == u'?') ++count;
    }
    return count;
}

// A statement being put together, with its values in textual order.
struct Sql
{
    QString text;
    QVariantList params;

    Sql &add(const QString &part, const QVariantList &values = {})
    {
        text += part;
        params += values;
        return *this;
    }
};

// The list statement cut at its own condition: what stands before " WHERE "
// and the condition itself, each with the values bound inside it.
struct ListParts
{
    QString head;
    QVariantList headParams;
    bool hasCondition = false;
    QString condition;   // without the word WHERE
    QVariantList conditionParams;
};

ListParts splitList(const BoundStatement &list)
{
    ListParts parts;
    const TopLevelWhere where = FindTopLevelWhere(list.sql);
    if (!where.found) {
        parts.head = list.sql;
        parts.headParams = list.params;
        return parts;
    }
    const qsizetype at = list.sql.size() - where.condition.size();
    parts.head = list.sql.left(at);
    parts.hasCondition = true;
    parts.condition = where.condition.mid(7);   // after " WHERE "
    const int before = placeholdersIn(parts.head);
    parts.headParams = list.params.mid(0, before);
    parts.conditionParams = list.params.mid(before);
    return parts;
}

// " WHERE (condition) AND extra..." over the table alone. The condition is
// bracketed so that an OR inside it cannot swallow what is added after it.
void addTableFilter(Sql &sql, const ListParts &list, const QList<Sql> &extra)
{
    QStringList terms;
    QVariantList values;
    if (list.hasCondition) {
        terms << QLatin1Char('(') + list.condition + QLatin1Char(')');
        values += list.conditionParams;
    }
    for (const Sql &e : extra) {
        terms << e.text;
        values += e.params;
    }
    if (!terms.isEmpty()) sql.add(QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")), values);
}

Sql keyInSubQuery(const QString &key, const BoundStatement &subQuery)
{
    return Sql{key + QStringLiteral(" IN (") + subQuery.sql + QLatin1Char(')'), subQuery.params};
}

// The list as a derived table, narrowed by the sub-query when there is one.
Sql overList(const QString &select, const BoundStatement &list, const QString &key,
             const BoundStatement &subQuery, const QList<Sql> &extra = {})
{
    Sql sql;
    sql.add(select + QStringLiteral(" FROM (")).add(list.sql, list.params).add(QStringLiteral(") EduTempTable"));
    QList<Sql> terms = extra;
    if (!subQuery.isEmpty()) terms << keyInSubQuery(key, subQuery);
    QStringList texts;
    for (const Sql &t : terms) {
        texts << t.text;
        sql.params += t.params;
    }
    if (!texts.isEmpty()) sql.text += QStringLiteral(" WHERE ") + texts.join(QStringLiteral(" AND "));
    return sql;
}

qint64 scalarNumber(const DbConnection &db, const Sql &sql)
{
    return db.scalar(sql.text, sql.params).toLongLong();
}

// Whether the list reads the table alone: "SELECT columns FROM table" before
// its condition, no join, no DISTINCT. Its rows are then the table's own.
bool listOfTheTableAlone(const QString &head, const QString &table)
{
    const QString h = head.simplified();
    if (!h.startsWith(QStringLiteral("SELECT "), Qt::CaseInsensitive)) return false;
    if (h.startsWith(QStringLiteral("SELECT DISTINCT "), Qt::CaseInsensitive)) return false;
    if (!h.endsWith(QStringLiteral(" FROM ") + table, Qt::CaseInsensitive)) return false;
    // A bracket in the column list (a sub-select, a function) is left to the general road.
    return !h.contains(QLatin1Char('('));
}

// The list counted by the groups the books keep (see KeptCounts): each
// statement reads the few group rows of the list's condition and steps once
// into the table's index per group, never through the rows of the list.
// Where the groups keep their first and last keys too, the bounds step into
// none, and a neighbour or a place only into the group the key falls inside.
struct CountedList
{
    const KeptCounts &kept;
    QString table;
    QString key;

    bool keepsKeys() const { return !kept.firstKey.isEmpty() && !kept.lastKey.isEmpty(); }

    // The greatest or smallest key of group c, past a bound when one is given.
    QString seek(const QString &aggregate, const QString &comparison = {}) const
    {
        return QStringLiteral("(SELECT %1(t.%2) FROM %3 t WHERE %4%5)")
            .arg(aggregate, key, table, kept.member, comparison.isEmpty() ? QString() : QStringLiteral(" AND t.") + key + comparison);
    }

    // The smallest or greatest key of group c: kept, or one step into the index.
    QString end(const QString &aggregate) const
    {
        if (!keepsKeys()) return seek(aggregate);
        return aggregate == QLatin1String("MIN") ? kept.firstKey : kept.lastKey;
    }

    // One row: how many rows the list holds, its greatest and its smallest key.
    Sql bounds() const
    {
        Sql sql;
        sql.add(QStringLiteral("SELECT COALESCE(SUM(%1), 0), MAX(%2), MIN(%3) ").arg(kept.rows, end(QStringLiteral("MAX")),
                                                                                   end(QStringLiteral("MIN"))));
        return sql.add(kept.source, kept.params);
    }

    // The key next to `from` on the side the comparison names (" < ?": the
    // one before), as a value for a restriction. A group wholly on that side
    // of it offers its own nearer end; only the group it falls inside is
    // stepped into.
    Sql neighbour(const QString &aggregate, const QString &comparison, qint64 from) const
    {
        Sql sql;
        if (!keepsKeys()) {
            sql.add(QStringLiteral("(SELECT %1(%2) ").arg(aggregate, seek(aggregate, comparison)), {from});
            return sql.add(kept.source, kept.params).add(QStringLiteral(")"));
        }
        const bool before = aggregate == QLatin1String("MAX");
        const QString nearer = before ? kept.lastKey : kept.firstKey, farther = before ? kept.firstKey : kept.lastKey;
        sql.add(QStringLiteral("(SELECT %1(CASE WHEN %2%3 THEN %2 WHEN %4%3 THEN %5 END) ")
                    .arg(aggregate, nearer, comparison, farther, seek(aggregate, comparison)),
                {from, from, from});
        return sql.add(kept.source, kept.params).add(QStringLiteral(")"));
    }

    // The place of a key in the list: whole groups below it by their kept
    // count; only a group the key falls inside is counted row by row (a day
    // of the list, not the list), from the end the key stands nearer to, so
    // that a step back from the newest counts a step, not the day.
    Sql place(qint64 of) const
    {
        Sql sql;
        if (keepsKeys()) {
            const QString within = QStringLiteral("(SELECT COUNT(*) FROM %1 t WHERE %2 AND t.%3 %4 ?)");
            sql.add(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 <= ? THEN %3 WHEN %2 > ? THEN 0"
                                   " WHEN ? - %2 <= %1 - ? THEN %4 ELSE %3 - %5 END), 0) ")
                        .arg(kept.lastKey, kept.firstKey, kept.rows, within.arg(table, kept.member, key, QStringLiteral("<=")),
                             within.arg(table, kept.member, key, QStringLiteral(">"))),
                    {of, of, of, of, of, of});
            return sql.add(kept.source, kept.params);
        }
        sql.add(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN c.LastKey <= ? THEN c.KeptRows WHEN c.FirstKey > ? THEN 0"
                               " ELSE (SELECT COUNT(*) FROM %1 t WHERE %2 AND t.%3 <= ?) END), 0)")
                    .arg(table, kept.member, key),
                {of, of, of});
        sql.add(QStringLiteral(" FROM (SELECT c.*, %1 AS KeptRows, %2 AS FirstKey, %3 AS LastKey ")
                    .arg(kept.rows, seek(QStringLiteral("MIN")), seek(QStringLiteral("MAX"))));
        return sql.add(kept.source, kept.params).add(QStringLiteral(") c"));
    }
};

} // namespace

TopLevelWhere FindTopLevelWhere(const QString &statement)
{
    static const QString where = QStringLiteral(" WHERE ");
    const qsizetype n = statement.size();
    for (qsizetype i = 0; i + where.size() <= n; ++i) {
        if (statement.mid(i, where.size()).compare(where, Qt::CaseInsensitive) != 0) continue;
        qsizetype opening = 0, closing = 0;
        for (qsizetype j = i; j < n; ++j) {
            if (statement.at(j) == u'(') ++opening;
            else if (statement.at(j) == u')') ++closing;
        }
        if (opening == closing) return {true, statement.mid(i)};
    }
    return {};
}

QString NavigationResult::message() const
{
    switch (stop) {
    case Stop::AtFirst: return QStringLiteral("You are at the First Record...");
    case Stop::AtLast: return QStringLiteral("You are at the Last Record...");
    case Stop::Moved: break;
    }
    return {};
}

namespace {

// A record just saved beyond the list's greatest key, by a window whose
// state holds the list's count and bounds: the list grows by the rows its
// condition takes past that key (the record, and any another workstation
// saved meanwhile), read in the table's key; the rows before it are not
// counted again. False, and nothing changed, where the record is not then
// the list's greatest.
// More rows than this saved past the list's greatest key since the window's
// last move, and the list is counted again.
constexpr int kSavedSinceAtMost = 1000;

bool addSavedBeyondTheBounds(const DbConnection &db, const BoundStatement &listStatement, const ListParts &list,
                             const QString &table, const QString &keyColumn, NavigationState &state, qint64 key)
{
    if (state.ListCount <= 0 || state.MaxKey <= 0 || key <= state.MaxKey || state.CountedSql != listStatement.sql
        || state.CountedParams != listStatement.params)
        return false;
    // The rows past the greatest key come off the key's own index, in its
    // order and a bounded few, whatever plan the server would make of the
    // list's condition (a generic plan may take the days' index for it):
    // the condition is asked of each of them, not used to find them.
    Sql added;
    added.add(QStringLiteral("SELECT COUNT(*), MAX(SavedKey) FROM (SELECT %1 AS SavedKey, CASE WHEN ").arg(keyColumn));
    if (list.hasCondition) added.add(QLatin1Char('(') + list.condition + QLatin1Char(')'), list.conditionParams);
    else added.add(QStringLiteral("1 = 1"));
    added.add(QStringLiteral(" THEN 1 END AS Listed FROM %1 WHERE %2 > ? ORDER BY %2 LIMIT %3) n WHERE Listed = 1")
                  .arg(table, keyColumn)
                  .arg(kSavedSinceAtMost),
              {state.MaxKey});
    QSqlQuery q = db.exec(added.text, added.params);
    if (!q.next() || q.value(1).toLongLong() != key) return false;
    state.ListCount += q.value(0).toLongLong();
    state.TableCount = state.ListCount;
    state.MaxKey = key;
    state.CurrentKey = key;
    state.Position = state.ListCount;
    QSqlRecord record;
    record.append(QSqlField(keyColumn, QMetaType::fromType<qint64>()));
    record.setValue(0, key);
    state.ResultSet = {record};
    return true;
}

// The rows of the list under the restriction, every column of the list's own.
QList<QSqlRecord> listRows(const DbConnection &db, const ListParts &list, const QList<Sql> &restriction)
{
    Sql fetch;
    fetch.add(list.head, list.headParams);
    addTableFilter(fetch, list, restriction);
    QList<QSqlRecord> rows;
    QSqlQuery q = db.exec(fetch.text, fetch.params);
    while (q.next()) rows.append(q.record());
    return rows;
}

NavigationResult navigate(const BoundStatement &listStatement, const QString &table, const QString &keyColumn,
                          NavigationState &state, qint64 mode, const BoundStatement &subQuery, bool keyOnly)
{
    const DbConnection *db = &DbConnection::require();

    const ListParts list = splitList(listStatement);
    const QString tableKey = table + QLatin1Char('.') + keyColumn;
    const bool narrowed = !subQuery.isEmpty();
    // A list of the table's own rows under its condition: its count is the
    // table's count under that condition, and its greatest key is the newest.
    const bool plain = !narrowed && listOfTheTableAlone(list.head, table);
    // Such a list whose groups the books count is counted by them.
    std::optional<CountedList> counted;
    if (plain && listStatement.counts) counted.emplace(CountedList{*listStatement.counts, table, keyColumn});
    if (plain && mode > 0 && addSavedBeyondTheBounds(*db, listStatement, list, table, keyColumn, state, mode)) {
        // A record saved past the list's greatest key and shown at once (to
        // be printed, or looked over after the save) is read whole; the list
        // is not counted again for it either.
        if (!keyOnly) state.ResultSet = listRows(*db, list, {Sql{tableKey + QStringLiteral(" = ?"), {mode}}});
        return {};
    }

    // 1. The record sought, as a restriction on the table's key.
    QList<Sql> restriction;
    auto neighbour = [&](const QString &aggregate, const QString &comparison) {
        if (counted) {
            const Sql inner = counted->neighbour(aggregate, comparison, state.CurrentKey);
            restriction << Sql{tableKey + QStringLiteral(" = ") + inner.text, inner.params};
            return;
        }
        Sql inner;
        inner.add(QStringLiteral("(SELECT %1(%2) FROM %3").arg(aggregate, keyColumn, table));
        QList<Sql> extra{Sql{keyColumn + comparison, {state.CurrentKey}}};
        if (narrowed) extra << keyInSubQuery(keyColumn, subQuery);
        addTableFilter(inner, list, extra);
        inner.add(QStringLiteral(")"));
        restriction << Sql{tableKey + QStringLiteral(" = ") + inner.text, inner.params};
    };
    bool newestOfTheBounds = false;
    switch (mode) {
    case Newest:
        if (plain) {
            newestOfTheBounds = true;
        } else if (!narrowed) {
            Sql inner;
            inner.add(QStringLiteral("(SELECT MAX(%1) FROM %2").arg(keyColumn, table));
            addTableFilter(inner, list, {});
            inner.add(QStringLiteral(")"));
            restriction << Sql{tableKey + QStringLiteral(" = ") + inner.text, inner.params};
        }
        break;
    case First:
        restriction << Sql{tableKey + QStringLiteral(" = ?"), {state.MinKey}};
        break;
    case Last:
        restriction << Sql{tableKey + QStringLiteral(" = ?"), {state.MaxKey}};
        break;
    case Previous:
        if (state.CurrentKey <= state.MinKey) return {NavigationResult::Stop::AtFirst};
        neighbour(QStringLiteral("MAX"), QStringLiteral(" < ?"));
        break;
    case Next:
        if (state.CurrentKey >= state.MaxKey) return {NavigationResult::Stop::AtLast};
        neighbour(QStringLiteral("MIN"), QStringLiteral(" > ?"));
        break;
    default:
        restriction << Sql{tableKey + QStringLiteral(" = ?"), {mode}};
        break;
    }
    if (narrowed) restriction << keyInSubQuery(tableKey, subQuery);

    // 2. Nothing is known of the new record until it has been read.
    state.Position = 0;
    state.MaxKey = 0;
    state.MinKey = 0;
    state.CurrentKey = 0;

    // 3. How many rows the list holds and its bounds: from the groups the
    // books count where they do, else in one pass over the list's own index
    // (a separate MIN walks the key from the oldest record of the books on a
    // server that turns it into an ordered scan).
    qint64 maxKey = 0, minKey = 0;
    const Sql bounds = counted ? counted->bounds() : overList(QStringLiteral("SELECT COUNT(*) AS RecCount, MAX(%1) AS MxID, MIN(%1) AS MnID").arg(keyColumn),
                                listStatement, keyColumn, subQuery);
    QSqlQuery b = db->exec(bounds.text, bounds.params);
    if (b.next()) {
        state.ListCount = b.value(0).toLongLong();
        maxKey = b.value(1).toLongLong();
        minKey = b.value(2).toLongLong();
    }
    b.finish();
    state.CountedSql = plain ? listStatement.sql : QString();
    state.CountedParams = plain ? listStatement.params : QVariantList();
    if (plain) {
        state.TableCount = state.ListCount;
    } else {
        Sql tableCount;
        tableCount.add(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        addTableFilter(tableCount, list, {});
        state.TableCount = scalarNumber(*db, tableCount);
    }
    if (newestOfTheBounds) restriction << Sql{tableKey + QStringLiteral(" = ?"), {maxKey}};

    // 4. The record itself: the list with the restriction added to its own condition.
    state.ResultSet.clear();
    if (keyOnly && plain && mode > 0 && mode == maxKey) {
        // The list's greatest key is the one sought: it is in the list, and its key is all that is wanted.
        QSqlRecord key;
        key.append(QSqlField(keyColumn, QMetaType::fromType<qint64>()));
        key.setValue(0, mode);
        state.ResultSet.append(key);
    } else {
        // A list of more tables than its own keeps its head: its condition may name them.
        ListParts keys = list;
        if (keyOnly && plain) {
            keys.head = QStringLiteral("SELECT %1 AS %2 FROM %3").arg(tableKey, keyColumn, table);
            keys.headParams.clear();
        }
        state.ResultSet = listRows(*db, keys, restriction);
    }

    // 5. Bounds and place in the list.
    if (state.ListCount <= 0) return {};
    state.MaxKey = maxKey;
    state.MinKey = minKey;
    if (state.ResultSet.isEmpty()) return {};
    state.CurrentKey = state.ResultSet.first().value(keyColumn).toLongLong();
    // Every key of the list is at most its greatest: the newest record stands last.
    if (state.CurrentKey == state.MaxKey) {
        state.Position = state.ListCount;
        return {};
    }
    if (counted) {
        state.Position = scalarNumber(*db, counted->place(state.CurrentKey));
        return {};
    }
    state.Position = scalarNumber(*db, overList(QStringLiteral("SELECT COUNT(*)"), listStatement, keyColumn, subQuery,
                                                {Sql{keyColumn + QStringLiteral(" <= ?"), {state.CurrentKey}}}));
    return {};
}

} // namespace

NavigationResult NavigateRecord(const BoundStatement &listStatement, const QString &table, const QString &keyColumn,
                                NavigationState &state, qint64 mode, const BoundStatement &subQuery)
{
    return navigate(listStatement, table, keyColumn, state, mode, subQuery, false);
}

NavigationResult NavigateToKey(const BoundStatement &listStatement, const QString &table, const QString &keyColumn,
                               NavigationState &state, qint64 key)
{
    return navigate(listStatement, table, keyColumn, state, key, {}, true);
}
