#include "MasterDataRecords.h"

#include "core/Money.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

DbConnection &books()
{
    DbConnection *db = DbConnection::current();
    if (!db) throw DbError(QStringLiteral("There is no open connection to the books."));
    return *db;
}

bool isChosen(const QVariant &key)
{
    return key.isValid() && !key.isNull();
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A column the save writes, with its value.
struct Written
{
    QString column;
    QVariant value;
};

} // namespace

MasterDataRecords::MasterDataRecords(MasterDataVariant variant)
    : m_variant(std::move(variant))
{
    for (int i = 0; i < m_variant.parents.size(); ++i) m_choices << QVariant();
}

std::optional<Refusal> MasterDataRecords::missingPrecondition() const
{
    for (const Precondition &p : m_variant.preconditions) {
        const qint64 rows = books().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(p.table)).toLongLong();
        if (rows <= 0) return Refusal{p.text, QString(), Refusal::Icon::Information, EntrySlot::NewButton, false};
    }
    return std::nullopt;
}

QList<LookupRow> MasterDataRecords::lookupRows(int box) const
{
    QList<LookupRow> rows;
    if (box < 0 || box >= m_variant.parents.size()) return rows;
    const ParentBox &p = m_variant.parents.at(box);
    QString sql = p.lookupSelect;
    QVariantList params;
    if (box > 0 && !p.lookupByPrevious.isEmpty() && isChosen(choice(box - 1))) {
        sql += QStringLiteral(" AND ") + p.lookupByPrevious;
        params << choice(box - 1);
    }
    if (!p.lookupOrder.isEmpty()) sql += QStringLiteral(" ORDER BY ") + p.lookupOrder;
    QSqlQuery q = books().exec(sql, params);
    while (q.next()) rows.append({q.value(0), textOf(q.value(1))});
    return rows;
}

void MasterDataRecords::setChoice(int box, const QVariant &key)
{
    if (box >= 0 && box < m_choices.size()) m_choices[box] = key;
}

QVariant MasterDataRecords::choice(int box) const
{
    return box >= 0 && box < m_choices.size() ? m_choices.at(box) : QVariant();
}

QStringList MasterDataRecords::conditions(QVariantList *params) const
{
    QStringList terms;
    if (!m_variant.listCondition.isEmpty()) terms << m_variant.listCondition;
    for (int i = 0; i < m_variant.parents.size(); ++i) {
        if (!isChosen(m_choices.at(i)) || m_variant.parents.at(i).listCondition.isEmpty()) continue;
        terms << m_variant.parents.at(i).listCondition;
        *params << m_choices.at(i);
    }
    return terms;
}

BoundStatement MasterDataRecords::listQuery() const
{
    QVariantList params;
    const QStringList terms = conditions(&params);
    QString sql = m_variant.listSelect;
    if (!terms.isEmpty()) sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return {sql, params};
}

BoundStatement MasterDataRecords::gridQuery() const
{
    BoundStatement grid;
    if (m_variant.gridSelect.isEmpty()) {
        grid = listQuery();
    } else {
        const QStringList terms = conditions(&grid.params);
        grid.sql = m_variant.gridSelect;
        if (!terms.isEmpty()) grid.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    if (!m_variant.gridOrder.isEmpty()) grid.sql += QStringLiteral(" ORDER BY ") + m_variant.gridOrder;
    return grid;
}

QList<QStringList> MasterDataRecords::gridRows() const
{
    const BoundStatement grid = gridQuery();
    QList<QStringList> rows;
    QSqlQuery q = books().exec(grid.sql, grid.params);
    while (q.next()) {
        QStringList texts;
        for (const GridColumn &c : m_variant.grid) texts << textOf(q.value(c.source));
        rows << texts;
    }
    return rows;
}

void MasterDataRecords::navigate(qint64 mode)
{
    NavigateRecord(listQuery(), m_variant.table, m_variant.keyColumn, m_state, mode);
}

QString MasterDataRecords::statusText() const
{
    return QStringLiteral("Record(s) : %1/%2").arg(m_state.Position).arg(m_state.ListCount);
}

QString MasterDataRecords::newRecordText(qint64 listedCount)
{
    return QStringLiteral("New Record:%1/%1").arg(listedCount + 1);
}

MasterDataEntry MasterDataRecords::shownEntry() const
{
    MasterDataEntry e;
    e.parents = m_choices;
    if (!hasRecord()) return e;
    const MasterDataVariant &v = m_variant;
    e.title = textOf(m_state.value(v.title.column));
    if (v.remarks.present()) e.remarks = textOf(m_state.value(v.remarks.column));
    if (v.type.present()) e.type = m_state.value(v.type.column).toInt();
    if (v.scale.present()) e.scale = numberText(m_state.value(v.scale.column));
    if (v.code.present()) {
        const QVariant code = m_state.value(v.code.column);
        e.code = code.isNull() ? QString() : QString::number(code.toLongLong());
    }
    e.discontinue = m_state.value(v.discontinue.column).toInt() != 0;
    return e;
}

void MasterDataRecords::load()
{
    m_mode = EditorMode::Browse;
    navigate(NavigationMode::Newest);
}

void MasterDataRecords::beginNew()
{
    m_mode = EditorMode::New;
}

bool MasterDataRecords::beginEdit()
{
    if (!hasRecord()) return false;
    m_mode = EditorMode::Edit;
    return true;
}

void MasterDataRecords::cancel()
{
    m_mode = EditorMode::Browse;
    navigate(NavigationMode::Newest);
}

qint64 MasterDataRecords::nextCode() const
{
    if (!m_variant.code.present()) return 0;
    const QVariant highest = books().scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_variant.code.column, m_variant.table));
    return highest.isNull() || !highest.isValid() ? 1 : highest.toLongLong() + 1;
}

std::optional<Refusal> MasterDataRecords::checkRequired(const MasterDataEntry &entry) const
{
    for (const RequiredCheck &c : m_variant.required) {
        bool missing = false;
        switch (c.rule) {
        case RequiredCheck::Rule::TextNotBlank: {
            const QString text = c.slot == EntrySlot::Scale ? entry.scale
                                 : c.slot == EntrySlot::Code ? entry.code
                                                             : entry.title;
            missing = text.trimmed().isEmpty();
            break;
        }
        case RequiredCheck::Rule::NumberAboveZero:
            missing = leadingNumber(c.slot == EntrySlot::Code ? entry.code : entry.scale).toDouble() <= 0;
            break;
        case RequiredCheck::Rule::ParentChosen: {
            const int box = c.slot == EntrySlot::Parent1 ? 1 : 0;
            missing = box >= entry.parents.size() || !isChosen(entry.parents.at(box));
            break;
        }
        }
        if (missing) return Refusal{c.text, c.caption, Refusal::Icon::Information, c.slot, true};
    }
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::checkDuplicates(const MasterDataEntry &entry, qint64 exceptKey) const
{
    const MasterDataVariant &v = m_variant;
    const DbConnection &db = books();
    const QString others = exceptKey ? QStringLiteral(" AND %1 <> ?").arg(v.keyColumn) : QString();

    if (exceptKey && !v.codeTakenText.isEmpty() && v.code.present()) {
        const qint64 taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?%3")
                                           .arg(v.table, v.code.column, others),
                                       {leadingNumber(entry.code).toLongLong(), exceptKey})
                                 .toLongLong();
        if (taken > 0)
            return Refusal{v.codeTakenText, v.duplicate.caption, Refusal::Icon::Information, EntrySlot::Code, true};
    }

    // The title is compared as it will be stored, and without regard to case:
    // "Tea", " TEA " and "tea" are one title to the shop.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE lower(%2) = lower(?)").arg(v.table, v.title.column);
    QVariantList params{stored(entry.title, v.removeLineBreaks)};
    if (!v.duplicate.scope.isEmpty()) sql += QStringLiteral(" AND (") + v.duplicate.scope + QLatin1Char(')');
    sql += others;
    if (exceptKey) params << exceptKey;
    if (db.scalar(sql, params).toLongLong() > 0)
        return Refusal{v.duplicate.text, v.duplicate.caption, Refusal::Icon::Information, EntrySlot::Title, true};
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::checkNew(const MasterDataEntry &entry) const
{
    if (auto refused = checkRequired(entry)) return refused;
    return checkDuplicates(entry, 0);
}

std::optional<Refusal> MasterDataRecords::checkUpdate(const MasterDataEntry &entry) const
{
    if (auto refused = checkRequired(entry)) return refused;
    return checkDuplicates(entry, m_state.CurrentKey);
}

QString MasterDataRecords::seriesKey() const
{
    return QStringLiteral("masterdata.") + m_variant.table;
}

namespace {

QList<Written> writtenColumns(const MasterDataVariant &v, const MasterDataEntry &e, const QVariant &code)
{
    QList<Written> w;
    w << Written{v.title.column, MasterDataRecords::stored(e.title, v.removeLineBreaks)};
    if (v.remarks.present()) w << Written{v.remarks.column, MasterDataRecords::stored(e.remarks, v.removeLineBreaks)};
    if (v.type.present()) w << Written{v.type.column, e.type};
    if (v.scale.present())
        w << Written{v.scale.column, Money::parse(MasterDataRecords::leadingNumber(e.scale)).toVariant()};
    if (v.code.present()) w << Written{v.code.column, code};
    w << Written{v.discontinue.column, e.discontinue ? 1 : 0};
    for (int i = 0; i < v.parents.size(); ++i)
        if (!v.parents.at(i).storedColumn.isEmpty())
            w << Written{v.parents.at(i).storedColumn, i < e.parents.size() ? e.parents.at(i) : QVariant()};
    return w;
}

} // namespace

std::optional<Refusal> MasterDataRecords::insert(const MasterDataEntry &entry)
{
    if (auto refused = checkRequired(entry)) return refused;
    DbConnection &db = books();
    qint64 key = 0;
    {
        TransactionGuard tx(db);
        // One workstation at a time saves into this table, so that the title
        // check and the code below see every row saved before this one.
        db.lockSeries(seriesKey());
        if (auto refused = checkDuplicates(entry, 0)) return refused;
        // The code proposed at New may have been taken meanwhile: it is taken
        // again here, by the same rule.
        const QVariant code = m_variant.code.present() ? QVariant(nextCode()) : QVariant();
        const QList<Written> columns = writtenColumns(m_variant, entry, code);
        QStringList names, marks;
        QVariantList values;
        for (const Written &c : columns) {
            names << c.column;
            marks << QStringLiteral("?");
            values << c.value;
        }
        key = db.insertReturning(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(m_variant.table, names.join(QStringLiteral(", ")),
                                          marks.join(QStringLiteral(", "))),
                                 values, m_variant.keyColumn);
        tx.commit();
    }
    m_mode = EditorMode::Browse;
    // The row just saved, not whatever another workstation saved after it.
    navigate(key);
    if (!hasRecord()) navigate(NavigationMode::Newest);
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::update(const MasterDataEntry &entry)
{
    if (auto refused = checkRequired(entry)) return refused;
    const qint64 key = m_state.CurrentKey;
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        db.lockSeries(seriesKey());
        if (auto refused = checkDuplicates(entry, key)) return refused;
        // An edit keeps the code the row has.
        const QVariant code = m_variant.code.present() ? QVariant(leadingNumber(entry.code).toLongLong()) : QVariant();
        const QList<Written> columns = writtenColumns(m_variant, entry, code);
        QStringList sets;
        QVariantList values;
        for (const Written &c : columns) {
            sets << c.column + QStringLiteral(" = ?");
            values << c.value;
        }
        values << key;
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                    .arg(m_variant.table, sets.join(QStringLiteral(", ")), m_variant.keyColumn),
                values);
        tx.commit();
    }
    m_mode = EditorMode::Browse;
    navigate(key);
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::usageRefusal() const
{
    for (const UsageCheck &u : m_variant.usage)
        if (books().exists(u.existsSql, {m_state.CurrentKey}))
            return Refusal{u.text, QStringLiteral("Delete Confirmation"), Refusal::Icon::Critical, EntrySlot::NewButton,
                           false};
    return std::nullopt;
}

void MasterDataRecords::removeShown()
{
    if (!hasRecord()) return;
    const qint64 key = m_state.CurrentKey;
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_variant.table, m_variant.keyColumn), {key});
        tx.commit();
    }
    // The neighbour, judged by the list as it stood before the delete.
    if (key > m_state.MinKey) navigate(NavigationMode::Previous);
    else if (key < m_state.MaxKey) navigate(NavigationMode::Next);
    else navigate(NavigationMode::Newest);
    m_mode = EditorMode::Browse;
}

QString MasterDataRecords::stored(const QString &typed, bool removeLineBreaks)
{
    QString text = typed.trimmed();
    if (removeLineBreaks) {
        // A box gives its line breaks as line feeds; text pasted from
        // elsewhere may bring carriage returns with them.
        text.remove(QStringLiteral("\r\n"));
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\r'));
        text = text.trimmed();
    }
    return text;
}

QString MasterDataRecords::leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return QStringLiteral("0");
    QString n = m.captured(1);
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    if (n.startsWith(QLatin1Char('.'))) n.prepend(QLatin1Char('0'));
    return n;
}

QString MasterDataRecords::numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return QString();
    QString text = Money::fromVariant(value).toString(4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}
