#include "ReportTable.h"

#include "core/Money.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <bit>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// A report of this many cells (some ten thousand lines) is a long one.
constexpr qsizetype kLongReportCells = 100000;

// The values kept as their own bytes: numbers, yes/no, a date (its day
// number), a time of day. Each fits in a cell's eight bytes.
constexpr quint64 kPlainTypes = [] {
    quint64 mask = 0;
    for (const int t : {QMetaType::Bool, QMetaType::Int, QMetaType::UInt, QMetaType::LongLong, QMetaType::ULongLong, QMetaType::Double,
                        QMetaType::Float, QMetaType::Short, QMetaType::UShort, QMetaType::Char, QMetaType::SChar, QMetaType::UChar,
                        QMetaType::Long, QMetaType::ULong, QMetaType::QDate, QMetaType::QTime})
        mask |= quint64(1) << t;
    return mask;
}();

bool isPlain(int typeId)
{
    return typeId > 0 && typeId < 64 && (kPlainTypes >> typeId) & 1;
}

// An amount's text as PostgreSQL writes a NUMERIC ("-12.5000", "0", "0.0100"):
// its digits as a whole count, and its places. Any other text ("007", "+5",
// "5.", "-0", a code of more than eighteen digits) stays a text, so that
// every text reads back exactly as it came.
bool decimalOf(const QString &text, qint64 *count, int *places)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 20) return false;
    const QChar *c = text.constData();
    qsizetype i = 0;
    const bool negative = c[0] == u'-';
    if (negative) ++i;
    const auto digit = [&](qsizetype at) { return c[at].unicode() >= u'0' && c[at].unicode() <= u'9'; };
    quint64 v = 0;
    int digits = 0;
    const qsizetype wholeFrom = i;
    for (; i < n && digit(i); ++i, ++digits) v = v * 10 + (c[i].unicode() - u'0');
    const qsizetype whole = i - wholeFrom;
    if (whole == 0 || (whole > 1 && c[wholeFrom] == u'0')) return false;
    int p = 0;
    if (i < n) {
        if (c[i] != u'.') return false;
        for (++i; i < n && digit(i); ++i, ++p, ++digits) v = v * 10 + (c[i].unicode() - u'0');
        if (i != n || p == 0) return false;
    }
    if (digits > 18 || (negative && v == 0)) return false;
    *count = negative ? -qint64(v) : qint64(v);
    *places = p;
    return true;
}

QString decimalText(qint64 count, int places)
{
    char out[24];
    char *end = out + sizeof out;
    char *at = end;
    quint64 v = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    int written = 0;
    do {
        *--at = char('0' + v % 10);
        v /= 10;
        if (++written == places) *--at = '.';
    } while (v != 0 || written <= places);
    if (count < 0) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

constexpr qint64 kPowersOfTen[] = {1, 10, 100, 1000, 10000};
} // namespace

ReportTable::ReportTable(const QStringList &columnNames)
    : m_columns(columnNames)
{
}

ReportTable::ReportTable(const ReportTable &other)
    : ReportDataSource(other)
    , m_columns(other.m_columns)
{
    const int rows = other.rowCount();
    widen(other.m_width);
    for (int r = 0; r < rows; ++r) {
        QVariant *cells = rowToFill(other.m_width);
        for (int c = 0; c < other.m_width; ++c) cells[c] = other.valueAt(r, c);
        keepRow(other.m_width);
    }
    m_firstRowSize = other.m_firstRowSize;
}

ReportTable::~ReportTable()
{
    const bool long_ = qsizetype(m_rowCount) * m_width >= kLongReportCells;
    freeAll();
#ifdef __GLIBC__
    // A long report's texts are many small strings. Freed one by one they
    // would wait, piled up, until the next report's reading has to sort
    // them out before its first page; they are put together now, and what
    // the books' next report does not need goes back to the system.
    if (long_) malloc_trim(0);
#else
    Q_UNUSED(long_);
#endif
}

void ReportTable::freeAll()
{
    for (unsigned char *&block : m_blocks) {
        ::operator delete(static_cast<void *>(block));
        block = nullptr;
    }
    m_rowBytes = (size_t(m_width) * (sizeof(quint64) + 1) + 7) & ~size_t(7);
    m_texts.clear();
    m_others.clear();
    m_kinds = {};
    m_kinds[1].form = Form::Other;
    m_kindCount = 2;
    m_lastKind.assign(size_t(m_width) * 2, quint8(0));
    m_textSlots.clear();
    m_textSlots.resize(size_t(m_width));
    m_rowCount = 0;
    m_published.store(0, std::memory_order_release);
}

QVariant *ReportTable::rowToFill(int columns)
{
    if (m_rowCount == 0) m_firstRowSize = columns;
    widen(columns);
    if (m_filling.size() < size_t(m_width)) m_filling.resize(size_t(m_width));
    return m_filling.data();
}

void ReportTable::clearFilled(int columns)
{
    for (int c = 0; c < qMin(columns, int(m_filling.size())); ++c) m_filling[size_t(c)] = QVariant();
}

inline ReportTable::Place ReportTable::placeOf(int row)
{
    // Block b holds the rows from 64 * (2^b - 1) on: the row's place counted
    // from 64 has its highest bit at 6 + b.
    const unsigned x = unsigned(row) + (1u << kFirstBlockRowsLog);
    const int high = int(std::bit_width(x)) - 1;
    return {size_t(high - kFirstBlockRowsLog) % kBlocks, size_t(x - (1u << high)), size_t(1) << high};
}

inline const unsigned char *ReportTable::rowAt(int row) const
{
    const Place p = placeOf(row);
    return m_blocks[p.block] + p.within * m_rowBytes;
}

void ReportTable::keepRow(int columns)
{
    Q_UNUSED(columns);
    const Place p = placeOf(m_rowCount);
    unsigned char *&block = m_blocks[p.block];
    if (!block) block = static_cast<unsigned char *>(::operator new(qMax<size_t>(1, m_rowBytes * p.rows)));
    unsigned char *row = block + p.within * m_rowBytes;
    quint64 *values = reinterpret_cast<quint64 *>(row);
    quint8 *kinds = row + size_t(m_width) * sizeof(quint64);
    for (int c = 0; c < m_width; ++c) {
        QVariant &cell = m_filling[size_t(c)];
        keep(c, cell, values[c], kinds[c]);
        // Emptied where it stands, for the next row's fill.
        cell.~QVariant();
        new (&cell) QVariant();
    }
    ++m_rowCount;
    // The row's values are all in place before a reader may count it.
    m_published.store(m_rowCount, std::memory_order_release);
}

inline bool ReportTable::Kind::is(Form f, QMetaType t, int p) const
{
    return form == f && places == p && type == t;
}

inline quint8 ReportTable::kindOf(int column, Form form, QMetaType type, int places)
{
    const quint8 last = m_lastKind[size_t(column) * 2];
    if (m_kinds[last].is(form, type, places)) return last;
    return otherKindOf(column, form, type, places);
}

quint8 ReportTable::otherKindOf(int column, Form form, QMetaType type, int places)
{
    // A column's cells are mostly of one or two kinds (an amount a whole
    // number on one line, a real on the next): its last two are asked first.
    quint8 *last = &m_lastKind[size_t(column) * 2];
    if (m_kinds[last[1]].is(form, type, places)) {
        std::swap(last[0], last[1]);
        return last[0];
    }
    quint8 found = 0;
    for (int k = 2; k < m_kindCount && !found; ++k)
        if (m_kinds[size_t(k)].is(form, type, places)) found = quint8(k);
    if (!found) {
        // A table of more kinds than a byte numbers keeps the rest as they came.
        if (m_kindCount == kKinds) return 1;
        m_kinds[size_t(m_kindCount)] = {form, quint8(places), type};
        found = quint8(m_kindCount++);
    }
    last[1] = last[0];
    last[0] = found;
    return found;
}

inline quint32 ReportTable::textPlace(int column, QString &text)
{
    // Keyed by where its characters lie (none for a missing text), so that a
    // missing text and an empty one stay apart, and a text is matched only
    // by the very string kept: no characters are compared.
    const char16_t *characters = text.data_ptr().data();
    const qsizetype size = text.size();
    std::unique_ptr<TextSlot[]> &recent = m_textSlots[size_t(column)];
    if (!recent) recent = std::make_unique<TextSlot[]>(kTextSlots);
    const quintptr key = quintptr(characters) >> 4;
    TextSlot &slot = recent[size_t((key ^ (key >> 10) ^ quintptr(size)) & (kTextSlots - 1))];
    if (slot.size == size && slot.characters == reinterpret_cast<const QChar *>(characters)) return slot.place;
    const quint32 place = quint32(m_texts.size());
    m_texts.append(std::move(text));
    slot = {reinterpret_cast<const QChar *>(characters), size, place};
    return place;
}

void ReportTable::keep(int column, QVariant &value, quint64 &bits, quint8 &kind)
{
    bits = 0;
    kind = 0;
    const QMetaType metaType = value.metaType();
    const int type = metaType.id();
    // What QVariant::isNull() asks of a value that is no pointer; a pointer
    // is kept as it came.
    const bool missing = value.data_ptr().is_null;
    if (!metaType.isValid()) {
        kind = 0;
    } else if (missing) {
        kind = kindOf(column, Form::Null, metaType, 0);
    } else if (type == QMetaType::QString && !value.data_ptr().is_shared) {
        // The cell's own string, which the table takes over.
        QString &text = *const_cast<QString *>(static_cast<const QString *>(value.constData()));
        qint64 count = 0;
        int places = 0;
        if (decimalOf(text, &count, &places)) {
            kind = kindOf(column, Form::Decimal, QMetaType(), places);
            bits = quint64(count);
        } else {
            kind = kindOf(column, Form::Text, QMetaType(), 0);
            if (kind != 1) bits = textPlace(column, text);
        }
    } else if (isPlain(type)) {
        kind = kindOf(column, Form::Plain, metaType, 0);
        // Eight bytes of the variant's own inline store, of which the value's
        // first bytes are read back.
        std::memcpy(&bits, value.constData(), sizeof bits);
    } else {
        kind = 1;
    }
    if (kind == 1) {
        bits = quint64(m_others.size());
        m_others.append(std::move(value));
    }
}

inline QVariant ReportTable::valueAt(int row, int column) const
{
    const unsigned char *r = rowAt(row);
    return valueOf(reinterpret_cast<const quint64 *>(r)[column], r[size_t(m_width) * sizeof(quint64) + size_t(column)]);
}

QVariant ReportTable::valueOf(quint64 bits, quint8 kind) const
{
    const Kind &k = m_kinds[kind];
    switch (k.form) {
    case Form::Missing: return QVariant();
    case Form::Null: return QVariant(k.type);
    case Form::Plain:
        switch (k.type.id()) {
        case QMetaType::LongLong: return QVariant(qlonglong(bits));
        case QMetaType::Int: {
            int i;
            std::memcpy(&i, &bits, sizeof i);
            return QVariant(i);
        }
        case QMetaType::QDate: return QVariant(QDate::fromJulianDay(qint64(bits)));
        case QMetaType::Double: {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return QVariant(d);
        }
        default: return QVariant(k.type, &bits);
        }
    case Form::Text: return QVariant(m_texts[qsizetype(bits)]);
    case Form::Decimal: return QVariant(decimalText(qint64(bits), k.places));
    case Form::Other: return m_others[qsizetype(bits)];
    }
    return QVariant();
}

void ReportTable::widen(int width)
{
    if (width <= m_width) return;
    if (m_rowCount == 0) {
        m_width = width;
        freeAll();
        return;
    }
    // A row longer than those before it: every row gets the new width, its
    // cells beyond its own end empty, as a short row's always were. Rows
    // come this way only from a table filled at once (a model, a window's
    // own rows), never while a reader looks at them.
    std::vector<QVariant> cells;
    cells.reserve(size_t(m_rowCount) * size_t(m_width));
    const int rows = m_rowCount;
    const int old = m_width;
    const int firstRowSize = m_firstRowSize;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < old; ++c) cells.push_back(valueAt(r, c));
    m_width = width;
    freeAll();
    m_filling.resize(size_t(width));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < old; ++c) m_filling[size_t(c)] = std::move(cells[size_t(r) * size_t(old) + size_t(c)]);
        keepRow(width);
    }
    m_firstRowSize = firstRowSize;
}

std::shared_ptr<ReportTable> ReportTable::fromQuery(QSqlQuery &query)
{
    auto table = std::make_shared<ReportTable>();
    const QSqlRecord rec = query.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    table->setColumnNames(names);
    if (!query.isActive() || !query.isSelect()) return table;
    if (!query.isForwardOnly()) query.seek(QSql::BeforeFirstRow);
    const int columns = int(names.size());
    table->widen(columns);
    while (query.next()) table->addRowOf(query, columns);
    return table;
}

std::shared_ptr<ReportTable> ReportTable::fromModel(const QAbstractItemModel &model)
{
    auto table = std::make_shared<ReportTable>();
    const int columns = model.columnCount();
    QStringList names;
    for (int c = 0; c < columns; ++c) names << model.headerData(c, Qt::Horizontal).toString();
    table->setColumnNames(names);
    const int rows = model.rowCount();
    table->widen(columns);
    for (int r = 0; r < rows; ++r) {
        QVariant *cells = table->rowToFill(columns);
        for (int c = 0; c < columns; ++c) cells[c] = model.data(model.index(r, c), Qt::DisplayRole);
        table->keepRow(columns);
    }
    return table;
}

void ReportTable::addRow(const QVariantList &row)
{
    QVariant *cells = rowToFill(int(row.size()));
    for (int c = 0; c < row.size(); ++c) cells[c] = row.at(c);
    keepRow(int(row.size()));
}

void ReportTable::addRowOf(const QSqlQuery &query, int columns)
{
    QVariant *cells = rowToFill(columns);
    for (int c = 0; c < columns; ++c) cells[c] = query.value(c);
    keepRow(columns);
}

int ReportTable::columnCount() const
{
    if (!m_columns.isEmpty()) return int(m_columns.size());
    return rowCount() == 0 ? 0 : m_firstRowSize;
}

QVariant ReportTable::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_width) return QVariant();
    return valueAt(row, column);
}

QVariant ReportTable::coerced(int row, int column, const ReportField &field) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_width) return QVariant();
    const unsigned char *r = rowAt(row);
    const quint64 bits = reinterpret_cast<const quint64 *>(r)[column];
    const quint8 kind = r[size_t(m_width) * sizeof(quint64) + size_t(column)];
    const Kind &k = m_kinds[kind];
    // An amount's count is the amount: the field takes it without its text
    // being written out and read again (as Money::parse reads it).
    if (k.form == Form::Decimal && k.places <= 4
        && (field.type == ReportFieldType::Currency || field.type == ReportFieldType::Double)) {
        const __int128 units = __int128(qint64(bits)) * kPowersOfTen[4 - k.places];
        if (units >= -Money::MaxUnits && units <= Money::MaxUnits) return QVariant::fromValue(Money::fromUnits(qint64(units)));
    }
    // A text field takes a text that fits it as it stands.
    if (k.form == Form::Text && field.type == ReportFieldType::Text) {
        const QString &text = m_texts[qsizetype(bits)];
        if (field.width <= 0 || text.size() <= field.width) return QVariant(text);
    }
    return field.coerce(valueOf(bits, kind));
}

QString ReportTable::columnName(int column) const
{
    if (column >= 0 && column < m_columns.size() && !m_columns.at(column).isEmpty()) return m_columns.at(column);
    return ReportDataSource::columnName(column);
}
