#include "BoundStream.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QTime>

#include <libpq-fe.h>

namespace {

// The server's own type keys of the columns and values the books use.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700
};

// The type a column's values are handed over as, as Qt's own driver hands
// them (a NUMERIC as its text, every digit kept).
QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool: return QMetaType(QMetaType::Bool);
    case kInt8: return QMetaType(QMetaType::LongLong);
    case kInt2: case kInt4: case kOid: return QMetaType(QMetaType::Int);
    case kFloat4: case kFloat8: return QMetaType(QMetaType::Double);
    case kNumeric: return QMetaType(QMetaType::QString);
    case kDate: return QMetaType(QMetaType::QDate);
    case kTime: case kTimeTz: return QMetaType(QMetaType::QTime);
    case kTimestamp: case kTimestampTz: return QMetaType(QMetaType::QDateTime);
    case kBytea: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

// The server writes every date of the books as "2026-12-31"; its digits
// are read as they stand. Any other form is read as Qt's driver reads it.
QDate dateOf(const char *text, int length)
{
    const auto digits = [text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    if (length == 10 && text[4] == '-' && text[7] == '-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
}

QVariant valueOf(Oid type, const char *text, int length)
{
    switch (type) {
    case kBool: return QVariant(text[0] == 't');
    case kInt8: return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    case kInt2: case kInt4: case kOid: return QVariant(int(std::strtol(text, nullptr, 10)));
    case kFloat4: case kFloat8: return QVariant(std::strtod(text, nullptr));
    case kDate: return QVariant(dateOf(text, length));
    case kTime: case kTimeTz: return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case kTimestamp: case kTimestampTz: {
        QString at = QString::fromLatin1(text, length);
        if (at.size() < 10) return QVariant(QDateTime());
        const QChar sign = at.at(at.size() - 3);
        if (sign == u'-' || sign == u'+') at += QLatin1String(":00");
        return QVariant(QDateTime::fromString(at, Qt::ISODate).toLocalTime());
    }
    case kBytea: {
        size_t size = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        const QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(size));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    // A NUMERIC's text is digits, a sign and a point, or "NaN".
    case kNumeric: return QVariant(QString::fromLatin1(text, length));
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

struct Bound
{
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

// Each value as the text of its type (bytes travel as they are); its type
// is left to the statement, as a prepared statement's are, or with
// `typed` given with it.
Bound bind(const QVariantList &params, bool textsTyped)
{
    Bound b;
    const size_t n = size_t(params.size());
    b.texts.resize(n);
    b.values.resize(n);
    b.lengths.resize(n);
    b.formats.resize(n);
    b.types.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = params.at(qsizetype(i));
        Oid type = 0;
        QByteArray text;
        int format = 0;
        switch (v.typeId()) {
        case QMetaType::Bool: type = kBool; text = v.toBool() ? "t" : "f"; break;
        case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
        case QMetaType::UChar:
            type = kInt4; text = QByteArray::number(v.toInt()); break;
        case QMetaType::UInt: case QMetaType::Long: case QMetaType::LongLong:
            type = kInt8; text = QByteArray::number(v.toLongLong()); break;
        case QMetaType::ULong: case QMetaType::ULongLong:
            type = kNumeric; text = QByteArray::number(v.toULongLong()); break;
        case QMetaType::Double: case QMetaType::Float:
            type = kNumeric; text = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1(); break;
        case QMetaType::QDate: type = kDate; text = v.toDate().toString(Qt::ISODate).toLatin1(); break;
        case QMetaType::QTime: type = kTime; text = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(); break;
        case QMetaType::QDateTime:
            type = kTimestamp; text = v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1(); break;
        case QMetaType::QByteArray: type = kBytea; text = v.toByteArray(); format = 1; break;
        default: type = textsTyped ? Oid(kText) : Oid(0); text = v.toString().toUtf8(); break;
        }
        // Left to the statement, as a prepared statement's values are, unless
        // the statement gives a value no type of its own.
        b.types[i] = textsTyped || format == 1 ? type : Oid(0);
        b.formats[i] = format;
        if (v.isNull()) {
            b.values[i] = nullptr;
            b.lengths[i] = 0;
            continue;
        }
        b.texts[i] = text;
        b.values[i] = b.texts[i].constData();
        b.lengths[i] = int(b.texts[i].size());
    }
    return b;
}

QSqlError errorOf(const PGresult *result, PGconn *connection)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

} // namespace

BoundStream::BoundStream(const QSqlDriver *driver, PGconn *connection, const QString &numberedSql, const QVariantList &params,
                         const std::shared_ptr<LiveReads> &live, bool textsTyped)
    : QSqlResult(driver)
    , m_connection(connection)
{
    setQuery(numberedSql);
    setForwardOnly(true);
    const Bound b = bind(params, textsTyped);
    // What the driver's last statement left on the line (its end, read by
    // nobody yet) goes first: the line takes one statement at a time.
    while (PGresult *left = PQgetResult(m_connection)) PQclear(left);
    if (!PQsendQueryParams(m_connection, numberedSql.toUtf8().constData(), int(b.values.size()), b.types.data(),
                           b.values.data(), b.lengths.data(), b.formats.data(), 0)) {
        setLastError(errorOf(nullptr, m_connection));
        return;
    }
    // Each row as the server finds it.
    PQsetSingleRowMode(m_connection);
    m_onTheLine = true;
    PGresult *first = PQgetResult(m_connection);
    const ExecStatusType status = first ? PQresultStatus(first) : PGRES_FATAL_ERROR;
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        setLastError(errorOf(first, m_connection));
        PQclear(first);
        letGo(false);
        return;
    }
    m_texts.setColumns(PQnfields(first));
    for (int c = 0; c < PQnfields(first); ++c) {
        m_types.push_back(PQftype(first, c));
        m_record.append(QSqlField(QString::fromUtf8(PQfname(first, c)), metaTypeOf(PQftype(first, c))));
    }
    if (status == PGRES_SINGLE_TUPLE) {
        QVariantList row;
        rowOf(first, &row);
        m_ahead.push_back(std::move(row));
    }
    PQclear(first);
    if (status != PGRES_SINGLE_TUPLE) letGo(false);
    else if (live) {
        m_live = live;
        live->add(this);
    }
    setSelect(status != PGRES_COMMAND_OK);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

BoundStream::~BoundStream()
{
    letGo();
}

QString BoundStream::numbered(const QString &sql, int values)
{
    QString out;
    out.reserve(sql.size() + 2 * values);
    int next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c != u'?') {
            out += c;
            continue;
        }
        if (next >= values) throw DbError(QStringLiteral("The statement asks for more values than it was given."), sql);
        out += u'$' + QString::number(++next);
    }
    if (next != values) throw DbError(QStringLiteral("The statement was given more values than it asks for."), sql);
    return out;
}

void BoundStream::rowOf(const PGresult *result, QVariantList *row)
{
    // The list the row goes into is used again from row to row: half a
    // million lines are read without a list made and freed for each.
    row->resize(qsizetype(m_types.size()));
    valuesOf(result, row->data(), int(m_types.size()));
}

void BoundStream::valuesOf(const PGresult *result, QVariant *cells, int columns)
{
    const int n = qMin(columns, int(m_types.size()));
    for (int c = 0; c < n; ++c) {
        const Oid type = m_types[size_t(c)];
        if (PQgetisnull(result, 0, c)) {
            cells[c] = QVariant(metaTypeOf(type));
            continue;
        }
        const char *text = PQgetvalue(result, 0, c);
        const int length = PQgetlength(result, 0, c);
        // A text met lately, and an amount such as 0, is the string made
        // before: its bytes are compared before any string is made.
        if (type == kNumeric) cells[c] = QVariant(m_texts.fromLatin1(c, text, length));
        else if (metaTypeOf(type).id() == QMetaType::QString) cells[c] = QVariant(m_texts.fromUtf8(c, text, length));
        else cells[c] = valueOf(type, text, length);
    }
}

PGresult *BoundStream::resultFromTheLine()
{
    if (!m_onTheLine) return nullptr;
    PGresult *r = PQgetResult(m_connection);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_TUPLES_OK;
    if (status == PGRES_SINGLE_TUPLE) return r;
    // The end of the rows, or a refusal after the first ones.
    if (status != PGRES_TUPLES_OK) setLastError(errorOf(r, m_connection));
    PQclear(r);
    letGo(false);
    return nullptr;
}

bool BoundStream::rowFromTheLine(QVariantList *row)
{
    PGresult *r = resultFromTheLine();
    if (!r) return false;
    rowOf(r, row);
    PQclear(r);
    return true;
}

bool BoundStream::takeNext(QVariant *cells, int columns)
{
    if (m_ahead.empty()) {
        // Straight from the line into the caller's cells.
        PGresult *r = resultFromTheLine();
        if (!r) return false;
        valuesOf(r, cells, columns);
        PQclear(r);
    } else {
        QVariantList &row = m_ahead.front();
        const int n = qMin(columns, int(row.size()));
        for (int c = 0; c < n; ++c) cells[c] = std::move(row[c]);
        m_ahead.pop_front();
    }
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

void BoundStream::readOut()
{
    QVariantList row;
    while (rowFromTheLine(&row)) {
        m_ahead.push_back(std::move(row));
        row = QVariantList();
    }
}

void BoundStream::letGo(bool cancel)
{
    if (auto live = m_live.lock()) live->remove(this);
    m_live.reset();
    if (!m_onTheLine) return;
    m_onTheLine = false;
    if (cancel) {
        // Rows nobody reads are not worth the server's work nor the line's.
        if (PGcancel *c = PQgetCancel(m_connection)) {
            char why[256];
            PQcancel(c, why, int(sizeof why));
            PQfreeCancel(c);
        }
    }
    while (PGresult *r = PQgetResult(m_connection)) PQclear(r);
}

bool BoundStream::fetchNext()
{
    if (m_ahead.empty()) {
        // The next row straight from the line into the row the caller reads.
        if (!rowFromTheLine(&m_current)) return false;
    } else {
        m_current = std::move(m_ahead.front());
        m_ahead.pop_front();
    }
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool BoundStream::fetchFirst()
{
    return at() == QSql::BeforeFirstRow && fetchNext();
}

bool BoundStream::fetch(int row)
{
    if (row == at()) return true;
    if (row != (at() < 0 ? 0 : at() + 1)) return false;
    return fetchNext();
}

QVariant BoundStream::data(int column)
{
    return m_current.value(column);
}

bool BoundStream::isNull(int column)
{
    return m_current.value(column).isNull();
}
