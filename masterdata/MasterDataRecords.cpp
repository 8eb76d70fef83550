/*
 * Turns one variant description into the SQL and the checks that list, show, insert, change and
 * delete rows of its table. The variant's fields drive both directions: shownEntry reads the
 * columns of the navigation state into an entry, and storedValue turns an entry back into column
 * values. The parent choices and the navigation state are shared by the methods, so a new choice
 * reaches the screen only with the next navigate or grid query. Unless the variant brings its own
 * save, a write opens a transaction, takes the table's lock, repeats the checks that depend on
 * other rows, writes, runs the hooks and commits. A refusal returns before the commit, with the
 * mode and the shown record untouched.
 */
#include "MasterDataRecords.h"
// Writes: gen_RegionInfo gen_AreaInfo gen_SectorInfo gen_BusinessUnitsInfo gen_StoreInfo
// Writes: gen_UnitCategoriesInfo gen_Units gen_GroupInfo gen_CategoryInfo (the variant's table).

#include "core/Money.h"
#include "platform/db/DbConnection.h"
#include "platform/db/NumberSeries.h"
#include "platform/db/TransactionGuard.h"
#include "shell/TableRelationships.h"
#include "shell/NumberRule.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

DbConnection &books()
{
    return DbConnection::require();
}

// A key of 0 counts as chosen; only an invalid or null variant means that nothing was picked.
bool isChosen(const QVariant &key)
{
    return key.isValid() && !key.isNull();
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A code as the operator reads it: a whole number without a fraction, or the
// text of a code column that keeps texts.
QString codeText(const QVariant &code)
{
    if (code.isNull() || !code.isValid()) return {};
    if (code.typeId() == QMetaType::QString) return code.toString();
    return QString::number(code.toLongLong());
}

// Decides how checkDuplicates compares: texts by the dialect's folded comparison, other values by
// plain equality.
bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// A column the save writes, with its value.
struct Written
{
    // The column name becomes part of the statement text, while the value is bound to a
    // placeholder.
    QString column;
    QVariant value;
};

} // namespace

MasterDataRecords::MasterDataRecords(MasterDataVariant variant)
    : m_variant(std::move(variant))
{
    m_parents = m_variant.parentControls();
    // One empty choice for each parent box, at the same index as its control name; conditions and
    // clearedEntry walk both lists together and need them equally long.
    for (qsizetype i = 0; i < m_parents.size(); ++i) m_choices << QVariant();
}

std::optional<Refusal> MasterDataRecords::missingPrecondition() const
{
    for (const Precondition &p : m_variant.preconditions) {
        // A table name cannot be bound as a parameter, so the variant's name is put into the
        // statement text.
        const qint64 rows = books().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(p.table)).toLongLong();
        if (rows <= 0) return Refusal{p.text, QString(), Refusal::Icon::Information, QString()};
    }
    return std::nullopt;
}

QList<LookupRow> MasterDataRecords::lookupRows(int box) const
{
    // A box number out of range gives an empty control name, and a control without a field gives
    // an empty list.
    const MasterDataField *f = m_variant.field(parentControl(box));
    return f ? lookupRows(*f) : QList<LookupRow>();
}

QList<LookupRow> MasterDataRecords::lookupRows(const MasterDataField &field) const
{
    const FieldLookup &l = field.lookup;
    // A field that supplies its rows by a function bypasses the SQL below, and with it the
    // narrowing and the order.
    if (l.rows) return l.rows();
    QList<LookupRow> rows;
    if (l.select.isEmpty()) return rows;
    QString sql = l.select;
    QVariantList params;
    if (!l.narrowedBy.isEmpty() && !l.narrowing.isEmpty()) {
        // When narrowedBy names no parent box, indexOf gives -1, choice(-1) gives an invalid
        // variant, and the list stays unnarrowed.
        const QVariant by = choice(int(m_parents.indexOf(l.narrowedBy)));
        if (isChosen(by)) {
            // Joined with AND, so a select with a narrowing must already have its WHERE clause;
            // the narrowing holds one placeholder, for the key bound here.
            sql += QStringLiteral(" AND ") + l.narrowing;
            params << by;
        }
    }
    if (!l.order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + l.order;
    QSqlQuery q = books().exec(sql, params);
    // A query of a single column uses that column as key and as title; otherwise the second column
    // is the title.
    const bool keyed = q.record().count() > 1;
    while (q.next()) rows.append({q.value(0), textOf(q.value(keyed ? 1 : 0))});
    return rows;
}

void MasterDataRecords::setChoice(int box, const QVariant &key)
{
    // Only remembers the key, and ignores a box number out of range. The shown record and its
    // counts stay as they are until the caller navigates again.
    if (box >= 0 && box < m_choices.size()) m_choices[box] = key;
}

QVariant MasterDataRecords::choice(int box) const
{
    return box >= 0 && box < m_choices.size() ? m_choices.at(box) : QVariant();
}

// Collects the WHERE terms that the list and the grid share, and appends their values to params in
// the order of the placeholders. The variant's own listCondition adds no value, so it must hold no
// placeholder.
QStringList MasterDataRecords::conditions(QVariantList *params) const
{
    QStringList terms;
    if (!m_variant.listCondition.isEmpty()) terms << m_variant.listCondition;
    for (qsizetype i = 0; i < m_parents.size(); ++i) {
        const MasterDataField *f = m_variant.field(m_parents.at(i));
        // A box without a choice adds no term, so the list then runs over the rows of all its
        // parents.
        if (!isChosen(m_choices.at(i)) || f->lookup.listCondition.isEmpty()) continue;
        // Exactly one value is added for each term, so a field's listCondition needs exactly one
        // placeholder.
        terms << f->lookup.listCondition;
        *params << m_choices.at(i);
    }
    return terms;
}

// Builds the list that navigate moves through. With walk condition A, list condition B and one
// chosen parent C = ?, the statement ends in WHERE A AND B AND C = ? with one bound value. The
// listSelect must therefore have no WHERE of its own, and a term containing OR needs its own
// parentheses.
BoundStatement MasterDataRecords::BuildListQuery() const
{
    QVariantList params;
    QStringList terms = conditions(&params);
    // Putting this term first does not disturb the bound values, as long as it has no placeholder.
    if (!m_variant.walkCondition.isEmpty()) terms.prepend(m_variant.walkCondition);
    QString sql = m_variant.listSelect;
    if (!terms.isEmpty()) sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return {sql, params};
}

BoundStatement MasterDataRecords::gridQuery() const
{
    BoundStatement grid;
    // Without a select of its own the grid shows the navigation list, walk condition included; a
    // gridSelect leaves the walk condition out and may thus show rows that navigation does not
    // reach.
    if (m_variant.gridSelect.isEmpty()) {
        grid = BuildListQuery();
    } else {
        const QStringList terms = conditions(&grid.params);
        grid.sql = m_variant.gridSelect;
        if (!terms.isEmpty()) grid.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    // SQL wants ORDER BY before LIMIT, so that the limit cuts the sorted rows. A gridLimit of 0
    // means no limit.
    if (!m_variant.gridOrder.isEmpty()) grid.sql += QStringLiteral(" ORDER BY ") + m_variant.gridOrder;
    if (m_variant.gridLimit > 0) grid.sql += QStringLiteral(" LIMIT %1").arg(m_variant.gridLimit);
    return grid;
}

QList<QStringList> MasterDataRecords::gridRows() const
{
    const BoundStatement grid = gridQuery();
    QList<QStringList> rows;
    QSqlQuery q = books().exec(grid.sql, grid.params);
    while (q.next()) {
        QStringList texts;
        for (const GridColumn &c : m_variant.grid) {
            const QVariant v = q.value(c.source);
            // A null date skips the formatting and becomes empty text in the branch below.
            if (!c.dateFormat.isEmpty() && !v.isNull()) texts << v.toDate().toString(c.dateFormat);
            else texts << textOf(v);
        }
        rows << texts;
    }
    return rows;
}

NavigationResult MasterDataRecords::navigate(qint64 mode)
{
    // The list query is built anew at each move, so the current parent choices apply. The mode is
    // either a NavigationMode value or the key of a record, as showKey and insert pass it.
    return NavigateRecord(BuildListQuery(), m_variant.table, m_variant.keyColumn, m_state, mode);
}

void MasterDataRecords::showKey(qint64 key)
{
    navigate(key);
    if (!hasRecord() && m_variant.unlistedKeyShowsNewest) navigate(NavigationMode::Newest);
}

QString MasterDataRecords::statusText() const
{
    return QStringLiteral("Record(s) : %1/%2").arg(m_state.Position).arg(m_state.ListCount);
}

QString MasterDataRecords::newRecordText(qint64 listedCount)
{
    // Both %1 markers are filled by the single argument, so the position and the count are the
    // same number.
    return QStringLiteral("New Record:%1/%1").arg(listedCount + 1);
}

// Also the starting point of shownEntry, so a value set here stays in a shown entry wherever the
// row supplies none.
MasterDataEntry MasterDataRecords::clearedEntry() const
{
    MasterDataEntry e;
    for (const MasterDataField &f : m_variant.fields) {
        if (f.isParentBox()) continue;
        // A field's own cleared value goes before the default of its kind, for lists as well.
        if (f.cleared) {
            e.set(f.control, f.cleared());
            continue;
        }
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Notes:
        case FieldKind::UrduText:
        case FieldKind::Number:
        case FieldKind::Money:
        case FieldKind::GeneratedCode: e.set(f.control, QString()); break;
        case FieldKind::Date: e.set(f.control, QDate()); break;
        case FieldKind::TickBox: e.set(f.control, false); break;
        // A cleared entry keeps the list's choice: a new record takes the
        // type (the unit, the brand) shown before unless the operator changes it.
        case FieldKind::Choice:
        case FieldKind::DataList: break;
        }
    }
    // Parent boxes were skipped above and get their values here, from the choices rather than from
    // a cleared default.
    for (qsizetype i = 0; i < m_parents.size(); ++i) e.set(m_parents.at(i), m_choices.at(i));
    return e;
}

// Lays the columns of the shown row over a cleared entry. Fields without a column keep their
// cleared value, and parent boxes keep the current choice, not the parent stored in the row.
MasterDataEntry MasterDataRecords::shownEntry() const
{
    MasterDataEntry e = clearedEntry();
    if (!hasRecord()) return e;
    for (const MasterDataField &f : m_variant.fields) {
        if (f.column.isEmpty() || f.isParentBox()) continue;
        const QVariant v = m_state.value(f.column);
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Notes:
        case FieldKind::UrduText: e.set(f.control, textOf(v)); break;
        case FieldKind::Number: e.set(f.control, numberText(v)); break;
        // Two decimals, as for an amount; a null stays an empty box and is not shown as 0.00.
        case FieldKind::Money: e.set(f.control, v.isNull() ? QString() : Money::fromVariant(v).toString(2)); break;
        case FieldKind::Date: {
            // A box that cannot be empty keeps its cleared date for a row without one.
            if (v.isNull() && !f.emptyAllowed) break;
            // A date-and-time column (a hire date) shows its date.
            const QDate d = v.isNull() ? QDate() : v.toDate();
            // A value that toDate cannot read is tried once more as date and time. A null reaches
            // this line only where an empty box is allowed, and then sets an empty date.
            e.set(f.control, d.isValid() || v.isNull() ? d : v.toDateTime().date());
            break;
        }
        case FieldKind::TickBox: e.set(f.control, v.toInt() != 0); break;
        case FieldKind::Choice: e.set(f.control, v.isNull() ? 0 : v.toInt()); break;
        case FieldKind::DataList:
            // A list that takes typed text holds the text itself, any other list the key;
            // storedValue makes the same distinction on the way back.
            e.set(f.control, f.lookup.takesTypedText ? QVariant(textOf(v)) : v);
            break;
        case FieldKind::GeneratedCode: e.set(f.control, codeText(v)); break;
        }
    }
    return e;
}

QString MasterDataRecords::shownTitle() const
{
    return hasRecord() ? shownEntry().text(m_variant.titleControl).trimmed() : QString();
}

void MasterDataRecords::load()
{
    m_mode = EditorMode::Browse;
    navigate(NavigationMode::Newest);
}

void MasterDataRecords::beginNew()
{
    // The navigation state is left alone: newRecordStatus counts from its ListCount, and cancel
    // finds in its CurrentKey the record to return to.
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
    const bool hadRecord = hasRecord();
    // Read before any navigate, because navigate replaces the state this key comes from.
    const qint64 shown = m_state.CurrentKey;
    m_mode = EditorMode::Browse;
    if (m_variant.cancelShowsPrevious && hadRecord) {
        navigate(shown);
        // If the earlier record is no longer in the list, cancel goes on to the newest one.
        if (hasRecord()) return;
    }
    navigate(NavigationMode::Newest);
}

std::optional<Refusal> MasterDataRecords::editRefusal() const
{
    // Without a guard, or with no record shown, nothing is refused.
    if (m_variant.editGuard && hasRecord()) return m_variant.editGuard(m_state.CurrentKey, shownEntry());
    return std::nullopt;
}

qint64 MasterDataRecords::nextCode() const
{
    for (const MasterDataField &f : m_variant.fields) {
        // The first generated field with a column decides; a variant without one gets 0.
        if (f.kind != FieldKind::GeneratedCode || f.column.isEmpty()) continue;
        return NumberSeries{m_variant.table, f.column, {}, {}}.next(books());
    }
    return 0;
}

QString MasterDataRecords::proposedCode(const MasterDataEntry &entry) const
{
    if (m_variant.proposeCode) return m_variant.proposeCode(books(), entry);
    return QString::number(nextCode());
}

// Runs the checks in the variant's order and reports only the first failure, with the control
// concerned. It looks at the entry alone and needs no database, so insert and update call it
// before opening a transaction.
std::optional<Refusal> MasterDataRecords::ValidateRequiredFields(const MasterDataEntry &entry) const
{
    for (const RequiredCheck &c : m_variant.required) {
        bool missing = false;
        switch (c.rule) {
        // Blanks alone count as missing.
        case RequiredCheck::Rule::TextNotBlank: missing = entry.text(c.control).trimmed().isEmpty(); break;
        // Zero is refused as well as a negative number.
        case RequiredCheck::Rule::NumberAboveZero: missing = numberOf(c.control, entry) <= Money(); break;
        case RequiredCheck::Rule::Chosen: missing = !isChosen(entry.value(c.control)); break;
        }
        if (missing) return Refusal{c.text, c.caption, Refusal::Icon::Information, c.control};
    }
    return std::nullopt;
}

Money MasterDataRecords::numberOf(const QString &control, const MasterDataEntry &entry) const
{
    const MasterDataField *f = m_variant.field(control);
    // A control without a field, or a field without a role, is read as a quantity.
    return NumberRule::read(f && f->role ? *f->role : NumberRole::Quantity, entry.text(control));
}

// Turns one input into the value its column receives, the counterpart of shownEntry.
// checkDuplicates uses it too, so that a title is compared in the form in which it would be saved.
QVariant MasterDataRecords::storedValue(const MasterDataField &f, const MasterDataEntry &e, bool inserting) const
{
    // A fixed insert value wins over whatever the entry holds, but only for a new row; an update
    // goes on to read the input.
    if (inserting && f.insertValue.isValid()) return f.insertValue;
    // With RemoveOnInsert a new row loses its line breaks, while a later edit of the same row may
    // store them.
    const bool removeBreaks =
        f.lineBreaks == LineBreaks::Remove || (f.lineBreaks == LineBreaks::RemoveOnInsert && inserting);
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Notes:
    case FieldKind::UrduText: return stored(e.text(f.control), removeBreaks);
    case FieldKind::Number: return numberOf(f.control, e).toVariant();
    case FieldKind::Money: {
        // An amount is taken only when the box holds nothing else.
        bool whole = false;
        const Money m = NumberRule::read(f.role.value_or(NumberRole::Money), e.text(f.control), &whole);
        // Text besides the amount leaves whole false, and zero is stored instead of the part that
        // could be read.
        return (whole ? m : Money()).toVariant();
    }
    case FieldKind::Date: {
        const QDate d = e.value(f.control).toDate();
        // An empty box is stored as a null that still carries the date type.
        return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    case FieldKind::TickBox: return e.ticked(f.control) ? 1 : 0;
    // A negative index, such as the -1 of a list without a selection, is stored as 0.
    case FieldKind::Choice: return std::max(0, e.value(f.control).toInt());
    case FieldKind::DataList: {
        if (f.lookup.takesTypedText) return stored(e.text(f.control), true);
        const QVariant key = e.value(f.control);
        // A list without a choice stores no value rather than a key of 0.
        return isChosen(key) ? key : QVariant();
    }
    case FieldKind::GeneratedCode:
        // A code the variant proposes is a text of its own; a plain code is
        // a number, taken again when the row is inserted (another workstation
        // may have taken the one proposed at New).
        if (m_variant.proposeCode) return stored(e.text(f.control), true);
        // During insert this runs after the table's lock is taken, so two editors saving at once
        // through this path do not read the same highest code.
        if (inserting) return nextCode();
        return leadingNumber(e.text(f.control)).toLongLong();
    }
    return {};
}

// Looks for another row with the same value under each rule that applies. An exceptKey of 0 stands
// for a row not yet saved and selects the onInsert rules; any other key selects the onUpdate rules
// and leaves that row out of the search.
std::optional<Refusal> MasterDataRecords::checkDuplicates(const MasterDataEntry &entry, qint64 exceptKey) const
{
    const MasterDataVariant &v = m_variant;
    const DbConnection &db = books();
    const bool inserting = exceptKey == 0;
    for (const DuplicateRule &rule : v.duplicates) {
        if (inserting ? !rule.onInsert : !rule.onUpdate) continue;
        const MasterDataField *f = v.field(rule.control);
        if (!f || f->column.isEmpty()) continue;
        // A plain generated code is compared as typed: the insert takes a fresh one anyway.
        const QVariant value = f->kind == FieldKind::GeneratedCode && !v.proposeCode
                                   ? QVariant(leadingNumber(entry.text(f->control)).toLongLong())
                                   : storedValue(*f, entry, inserting);
        // Texts are compared as they will be stored, and without regard to
        // case: "Tea", " TEA " and "tea" are one title to the shop.
        const QString same = isText(value) ? db.dialect().sameFolded(f->column) : f->column + QStringLiteral(" = ?");
        // The placeholder for the value comes first and the one for the excepted key after it;
        // params is filled in that order. A scope adds no value and so must have no placeholder.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(v.table, same);
        QVariantList params{value};
        // The parentheses keep an OR inside the scope from loosening the comparison before it.
        if (!rule.scope.isEmpty()) sql += QStringLiteral(" AND (") + rule.scope + QLatin1Char(')');
        if (!inserting) {
            sql += QStringLiteral(" AND %1 <> ?").arg(v.keyColumn);
            // Without this, saving a record with its title unchanged would find the record itself
            // and be refused.
            params << exceptKey;
        }
        if (db.scalar(sql, params).toLongLong() > 0)
            return Refusal{rule.text, rule.caption, Refusal::Icon::Information, rule.control};
    }
    return std::nullopt;
}

// Takes no lock, so its answer can be out of date by the time of the save; insert makes the same
// checks again under the lock.
std::optional<Refusal> MasterDataRecords::ValidateNewRecord(const MasterDataEntry &entry) const
{
    if (auto refused = ValidateRequiredFields(entry)) return refused;
    return checkDuplicates(entry, 0);
}

std::optional<Refusal> MasterDataRecords::ValidateRecordUpdate(const MasterDataEntry &entry) const
{
    if (auto refused = ValidateRequiredFields(entry)) return refused;
    return checkDuplicates(entry, m_state.CurrentKey);
}

QString MasterDataRecords::seriesKey() const
{
    // One lock name for each table: variants that write the same table wait for one another, those
    // of different tables do not.
    return QStringLiteral("masterdata.") + m_variant.table;
}

QString MasterDataRecords::recordGoneText()
{
    return QStringLiteral("This Record No Longer Exists: Another User Has Deleted It. What You Typed is Kept; "
                          "Cancel to Leave the Entry.");
}

namespace {

// Pairs each stored field with its value, in the order of the fields. The caller's valueOf and the
// inserting flag here must speak of the same operation.
QList<Written> writtenColumns(const MasterDataVariant &v, bool inserting,
                              const std::function<QVariant(const MasterDataField &)> &valueOf)
{
    QList<Written> w;
    for (const MasterDataField &f : v.fields) {
        // A field written only on insert is left out of an update, so the row keeps what it has.
        if (!f.stores() || (f.writes == FieldWrites::OnInsert && !inserting)) continue;
        w << Written{f.column, valueOf(f)};
    }
    return w;
}

} // namespace

std::optional<Refusal> MasterDataRecords::insert(const MasterDataEntry &entry)
{
    if (auto refused = ValidateRequiredFields(entry)) return refused;
    if (m_variant.saveNew) {
        // The variant's own save replaces everything below: the lock, the duplicate check,
        // checkSave and afterInsert do not run on this path.
        const SaveOutcome saved = m_variant.saveNew(entry);
        if (saved.refusal) return saved.refusal;
        m_mode = EditorMode::Browse;
        navigate(saved.key);
        if (!hasRecord()) navigate(NavigationMode::Newest);
        return std::nullopt;
    }
    DbConnection &db = books();
    qint64 key = 0;
    {
        TransactionGuard tx(db);
        // One workstation at a time saves into this table, so that the title
        // check and the code below see every row saved before this one.
        db.lockSeries(seriesKey());
        if (auto refused = checkDuplicates(entry, 0)) return refused;
        if (m_variant.checkSave)
            if (auto refused = m_variant.checkSave(db, entry, 0)) return refused;
        const QList<Written> columns = writtenColumns(
            m_variant, true, [&](const MasterDataField &f) { return storedValue(f, entry, true); });
        // names, marks and values grow together, so each placeholder meets the value of its own
        // column.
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
        // Runs before the commit and with the new key, so it can add dependent rows; if it
        // refuses, the new row is not committed either.
        if (m_variant.afterInsert)
            if (auto refused = m_variant.afterInsert(db, key, entry)) return refused;
        tx.commit();
    }
    m_mode = EditorMode::Browse;
    // The row just saved, not whatever another workstation saved after it.
    navigate(key);
    // The saved row may lie outside the current list, for instance under a parent that is not
    // chosen; the newest listed record is shown then.
    if (!hasRecord()) navigate(NavigationMode::Newest);
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::update(const MasterDataEntry &entry)
{
    if (auto refused = ValidateRequiredFields(entry)) return refused;
    // Copied now, because navigate at the end replaces the state while the key is still needed.
    const qint64 key = m_state.CurrentKey;
    if (m_variant.saveChanges) {
        // As in insert, the variant's own save bypasses the lock, the checks and the hooks below.
        if (auto refused = m_variant.saveChanges(key, entry)) return refused;
        m_mode = EditorMode::Browse;
        navigate(key);
        return std::nullopt;
    }
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        db.lockSeries(seriesKey());
        // Another workstation may have deleted the row since it was shown:
        // the entry stays on screen rather than vanish into an empty record.
        if (!db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_variant.table, m_variant.keyColumn), {key}))
            return Refusal{recordGoneText(), QStringLiteral("Save Validation"), Refusal::Icon::Information, QString()};
        if (auto refused = checkDuplicates(entry, key)) return refused;
        if (m_variant.checkSave)
            if (auto refused = m_variant.checkSave(db, entry, key)) return refused;
        const QList<Written> columns = writtenColumns(
            m_variant, false, [&](const MasterDataField &f) { return storedValue(f, entry, false); });
        QStringList sets;
        QVariantList values;
        for (const Written &c : columns) {
            sets << c.column + QStringLiteral(" = ?");
            values << c.value;
        }
        // The key comes last because its placeholder stands in the WHERE clause, after those of
        // the SET list.
        values << key;
        // An UPDATE with an empty SET list is not valid SQL, so a variant with nothing to write
        // skips it; afterUpdate still runs.
        if (!sets.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(m_variant.table, sets.join(QStringLiteral(", ")), m_variant.keyColumn),
                    values);
        if (m_variant.afterUpdate)
            if (auto refused = m_variant.afterUpdate(db, key, entry)) return refused;
        tx.commit();
    }
    m_mode = EditorMode::Browse;
    // Unlike insert, there is no step to the newest record: if the edit moved the row out of the
    // list, nothing is shown.
    navigate(key);
    return std::nullopt;
}

// Asks the guards in the variant's order and stops at the first refusal. deleteRefusal calls it
// before the question to the operator, removeShown once more inside the transaction.
std::optional<Refusal> MasterDataRecords::deleteGuards(DbConnection &db, qint64 key, const MasterDataEntry &shown) const
{
    for (const DeleteGuard &g : m_variant.deleteGuards) {
        switch (g.kind) {
        case DeleteGuard::Kind::Relationships: {
            const QString listed = TableRelationshipMessages(m_variant.table, m_variant.keyColumn, key);
            // The message lists what still refers to the row; an empty text means that nothing
            // stands in the way.
            if (!listed.isEmpty()) return Refusal{listed, QString(), Refusal::Icon::Critical, QString()};
            break;
        }
        case DeleteGuard::Kind::RowExists:
            // The guard's statement takes the key as its single parameter, and finding a row means
            // refusal.
            if (db.exists(g.existsSql, {key}))
                return Refusal{g.text, QStringLiteral("Delete Confirmation"), Refusal::Icon::Critical, QString()};
            break;
        case DeleteGuard::Kind::Custom:
            if (g.check)
                if (auto refused = g.check(db, key, shown)) return refused;
            break;
        }
    }
    return std::nullopt;
}

std::optional<Refusal> MasterDataRecords::deleteRefusal() const
{
    if (!hasRecord()) return std::nullopt;
    return deleteGuards(books(), m_state.CurrentKey, shownEntry());
}

// The state is not refreshed between the delete and the navigate, so MinKey and MaxKey still
// describe the old list. With keys 1, 2 and 7, deleting 7 or 2 moves to the previous record, and
// deleting 1 moves to the next, 2.
std::optional<Refusal> MasterDataRecords::removeShown()
{
    if (!hasRecord()) return std::nullopt;
    const qint64 key = m_state.CurrentKey;
    const MasterDataEntry shown = shownEntry();
    DbConnection &db = books();
    {
        TransactionGuard tx(db);
        // Asked again here: another workstation may have named the row since
        // the question was asked.
        db.lockSeries(seriesKey());
        if (auto refused = deleteGuards(db, key, shown)) return refused;
        // A removeRow replaces both beforeDelete and the plain DELETE, and it can refuse.
        if (m_variant.removeRow) {
            if (auto refused = m_variant.removeRow(db, key)) return refused;
        } else {
            // Comes before the DELETE, so that rows depending on this one can go first. Its result
            // is not looked at, so a refusal belongs in a delete guard.
            if (m_variant.beforeDelete) m_variant.beforeDelete(db, key);
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_variant.table, m_variant.keyColumn), {key});
        }
        tx.commit();
    }
    // The neighbour, judged by the list as it stood before the delete.
    if (key > m_state.MinKey) navigate(NavigationMode::Previous);
    else if (key < m_state.MaxKey) navigate(NavigationMode::Next);
    else navigate(NavigationMode::Newest);
    m_mode = EditorMode::Browse;
    return std::nullopt;
}

// Line breaks are removed without a blank in their place: "Tea", a line break and "Bags" are
// stored as "TeaBags".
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
    const QString number = NumberRule::of(NumberRole::Quantity).leadingNumber(text);
    // An empty result becomes "0", so callers can convert the text without testing for it.
    return number.isEmpty() ? QStringLiteral("0") : number;
}

QString MasterDataRecords::numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return QString();
    // Formats with four decimals and then cuts the tail: 12.5000 becomes 12.5, and 24.0000 becomes
    // 24. with its point and then 24.
    QString text = Money::fromVariant(value).toString(4);
    // Zeros are cut only behind a decimal point; otherwise 100 would shrink to 1.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}
