// A long read's values handed straight into a report's block of values
// (RowTaker) are the values the same read gives row by row, and those of the
// connection's ordinary read, value for value and type for type (an empty
// cell is empty whatever type it is given): amounts of four places, negative paisa, amounts
// of fourteen digits, dates of every kind of day, texts of other scripts,
// and empty cells, on lines generated from a seed (printed), read as one
// statement and in a period's parts, and with another statement run on the
// connection halfway through.
//
// Texts met again (the same remark line after line, "Dr" and "Cr" by turns,
// a thousand account titles) are shared from row to row: still every text,
// empty or missing, of whatever script, is the one the database driver's own
// read gives, type for type, on both databases.
//
// The table keeps each cell as its value (an amount's text as its count, a
// date as its day number, a text shared): every field of every type a
// template declares takes a cell of the table as it takes the same value of
// the read itself, to the printed text.

#include "TestDb.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/BoundStatement.h"
#include "platform/db/PeriodRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/ReadSnapshot.h"
#include "core/Money.h"
#include "platform/report/ReportField.h"
#include "platform/report/ReportTable.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

const QDate kStart{2024, 1, 1};

// The one table a case reads, made by a part of its own.
SchemaPart tableOf(const QString &name, const QString &create)
{
    SchemaPart p;
    p.name = name;
    p.steps.append({1, {create}, {}});
    return p;
}

SchemaPart valueLines()
{
    return tableOf(QStringLiteral("valuelines"), QStringLiteral("CREATE TABLE ValueLines (LineID {ID}, LineDate DATE, Amount NUMERIC(19,4),"
                                                                " Qty INTEGER, Remarks VARCHAR(40))"));
}

SchemaPart textLines()
{
    return tableOf(QStringLiteral("textlines"), QStringLiteral("CREATE TABLE TextLines (LineID {ID}, Remarks VARCHAR(60), Amount NUMERIC(19,4),"
                                                               " Rate REAL, Qty INTEGER, Picture {BLOB})"));
}

// A text of a case's list; kNull stands for a missing one.
const QString kNull = QStringLiteral("<null>");

QVariant textOf(const QString &text)
{
    return text == kNull ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Each cell exactly: its type even when empty (on SQLite, where the driver's
// own read is the measure of every type), an empty text apart from a missing one.
QString exactly(const QVariant &cell, bool nullTyped)
{
    const QString type = cell.isNull() && !nullTyped ? QString() : QString::fromLatin1(cell.metaType().name());
    if (cell.isNull()) return type + QStringLiteral(":<null>");
    if (cell.typeId() == QMetaType::QString) {
        const QString text = cell.toString();
        return type + (text.isNull() ? QStringLiteral(":<null text>") : QStringLiteral(":\"%1\"").arg(text));
    }
    if (cell.typeId() == QMetaType::QByteArray) return type + u':' + QString::fromLatin1(cell.toByteArray().toHex());
    return type + u':' + cell.toString();
}

// A field's value exactly: an amount as its count of ten-thousandths.
QString asTheFieldHolds(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Money>()) return QStringLiteral("Money:%1").arg(v.value<Money>().units());
    return exactly(v, true);
}

// A field of every type a template declares, a code and a cut text among them.
QList<ReportField> everyField()
{
    QList<ReportField> fields;
    for (const char *declaration : {"Remarks text", "Remarks text 5", "VoucherNo int4", "PartyCode int4", "ProductCode text", "Qty int2",
                                    "Debit double", "Amount currency", "VoucherDate date-time", "Discontinue yes/no", "Picture picture"}) {
        ReportField f;
        if (!ReportField::parse(QString::fromLatin1(declaration), &f)) qFatal("%s is no field", declaration);
        fields << f;
    }
    return fields;
}

// The lines of a period; `undated`, the lines of no day besides (read as
// one statement only: the databases put an empty day apart at either end).
BoundStatement lines(const QDate &from, const QDate &to, bool undated = false)
{
    return {QStringLiteral("SELECT LineID, LineDate, Amount, Qty, Remarks FROM ValueLines WHERE LineDate BETWEEN ? AND ?"
                           " OR (LineDate IS NULL AND ? = 1) ORDER BY LineDate, LineID"),
            {from, to, undated ? 1 : 0}};
}

// An amount as a clerk may write one: paisa, rates of four places, the
// negative ones of returns and credit notes, and fourteen-digit totals.
QString amountOf(QRandomGenerator &random)
{
    const int kind = random.bounded(6);
    const QString sign = random.bounded(3) == 0 ? QStringLiteral("-") : QString();
    switch (kind) {
    case 0: return sign + QStringLiteral("0.%1").arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    case 1: return sign + QStringLiteral("%1.%2").arg(random.bounded(100000)).arg(random.bounded(10000), 4, 10, QLatin1Char('0'));
    case 2: return sign + QStringLiteral("%1%2.%3").arg(random.bounded(1, 99999)).arg(random.bounded(1000000000), 9, 10, QLatin1Char('0'))
                              .arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    case 3: return QStringLiteral("0");
    default: return sign + QString::number(random.bounded(1000000));
    }
}

void writeLines(DbConnection &db, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList texts{QStringLiteral("cash sale"), QStringLiteral("قیمت"), QStringLiteral("dal 1 kg × 12"), QString()};
    db.exec(QStringLiteral("DELETE FROM ValueLines"));
    for (int i = 0; i < 3000; ++i) {
        // Every day of three years, a leap day among them; now and then no day at all.
        const QVariant day = random.bounded(40) == 0 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(kStart.addDays(random.bounded(3 * 366)));
        const QVariant amount = random.bounded(25) == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(amountOf(random));
        const QVariant qty = random.bounded(25) == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(random.bounded(-500, 5000));
        const QString text = texts.at(random.bounded(texts.size()));
        db.exec(QStringLiteral("INSERT INTO ValueLines (LineDate, Amount, Qty, Remarks) VALUES (?, ?, ?, ?)"),
                {day, amount, qty, text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text)});
    }
}

// Each cell as its type and its value, so that "12.5000" and 12.5 differ.
QStringList cellsOf(const QVariant *cells, int columns)
{
    QStringList out;
    for (int c = 0; c < columns; ++c)
        out << QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(cells[c].isNull() ? "" : cells[c].metaType().name()))
                   .arg(cells[c].isNull() ? QStringLiteral("<null>") : cells[c].toString())
                   .arg(cells[c].typeId() == QMetaType::QDate ? cells[c].toDate().toString(Qt::ISODate) : QString());
    return out;
}

// Row by row through the query, as every read but a report's is.
QList<QStringList> rowByRow(QSqlQuery q)
{
    QList<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) row << q.value(c);
        rows << cellsOf(row.constData(), columns);
    }
    if (q.lastError().isValid()) rows << QStringList{QStringLiteral("refused: ") + q.lastError().databaseText()};
    return rows;
}

// Into a report's table as the report reader fills it: handed over where
// the result can, row by row where it cannot.
// With `midway`, another statement runs on the connection after the first
// thousand lines, as a sub-report's would: the rest are read out first.
QList<QStringList> intoTheTable(QSqlQuery q, bool *handed, const std::function<void()> &midway = {})
{
    const int columns = q.record().count();
    ReportTable table;
    RowTaker *taker = dynamic_cast<RowTaker *>(const_cast<QSqlResult *>(q.result()));
    *handed = taker != nullptr;
    if (taker) {
        while (table.addRowBy(columns, [&](QVariant *cells) { return taker->takeNext(cells, columns); }))
            if (midway && table.rowCount() == 1000) midway();
    } else {
        while (q.next()) table.addRowOf(q, columns);
    }
    QList<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) row << table.value(r, c);
        rows << cellsOf(row.constData(), columns);
    }
    if (q.lastError().isValid()) rows << QStringList{QStringLiteral("refused: ") + q.lastError().databaseText()};
    return rows;
}

} // namespace

class tst_RowValues : public QObject
{
    Q_OBJECT
private slots:
    void handedOverValuesAreTheReadsOwn_data();
    void handedOverValuesAreTheReadsOwn();
    void textsMetAgainAreTheReadsOwn_data();
    void textsMetAgainAreTheReadsOwn();
    void everyFieldTakesACellAsTheReadsValue();
    void textsThatLookLikeAmountsReadBackAsTheyCame();
};

void tst_RowValues::handedOverValuesAreTheReadsOwn_data()
{
    QTest::addColumn<bool>("inParts");
    QTest::addColumn<bool>("readOutMidway");
    QTest::newRow("one statement") << false << false;
    QTest::newRow("a period's parts") << true << false;
    QTest::newRow("one statement, another run midway") << false << true;
    QTest::newRow("a period's parts, another run midway") << true << true;
}

void tst_RowValues::handedOverValuesAreTheReadsOwn()
{
    QFETCH(bool, inParts);
    QFETCH(bool, readOutMidway);
    auto db = TestDb::fresh({valueLines()});
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    writeLines(*db, seed);
    QRandomGenerator random(seed ^ 0x70115u);
    for (int round = 0; round < 6; ++round) {
        const QDate from = round == 0 ? kStart : kStart.addDays(random.bounded(0, 800));
        const QDate to = round == 0 ? kStart.addDays(3 * 366) : from.addDays(random.bounded(1, 300));
        const BoundStatement whole = lines(from, to, !inParts);
        BoundStatement s = whole;
        if (inParts) s.period = std::make_shared<PeriodParts>(PeriodParts{from, to, [](const QDate &a, const QDate &b) { return lines(a, b); }});
        ReadSnapshot moment(*db);
        // The connection's ordinary read of the same statement is the measure.
        const QList<QStringList> ordinary = rowByRow(db->exec(whole.sql, whole.params));
        bool handed = false;
        const auto another = [&] { db->scalar(QStringLiteral("SELECT COUNT(*) FROM ValueLines")); };
        const QList<QStringList> table = intoTheTable(db->execStreaming(s), &handed,
                                                      readOutMidway ? std::function<void()>(another) : std::function<void()>());
        const QList<QStringList> streamed = rowByRow(db->execStreaming(s));
        // The long reads of both databases hand their values over.
        QVERIFY(handed);
        QVERIFY2(!ordinary.isEmpty(), qPrintable(QStringLiteral("seed %1: no line read").arg(seed)));
        for (qsizetype i = 0; i < qMax(ordinary.size(), table.size()); ++i) {
            const QString where = QStringLiteral("seed %1, %2..%3, line %4").arg(seed).arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).arg(i);
            QVERIFY2(table.value(i) == ordinary.value(i),
                     qPrintable(where + QStringLiteral(": ") + table.value(i).join(u' ') + QStringLiteral(" against ") + ordinary.value(i).join(u' ')));
            QVERIFY2(streamed.value(i) == ordinary.value(i), qPrintable(where));
        }
    }
}

void tst_RowValues::textsMetAgainAreTheReadsOwn_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("midway");
    QStringList titles;
    for (int i = 0; i < 1000; ++i) titles << QStringLiteral("%1 %2").arg(i % 3 ? "Sundry Debtors" : "Cash in Hand").arg(i * 7919 % 1000);
    const QList<std::pair<const char *, QStringList>> cases{
        {"one remark on every line", {QStringLiteral("cash sale")}},
        {"Dr and Cr by turns", {QStringLiteral("Dr"), QStringLiteral("Cr")}},
        {"a thousand account titles", titles},
        {"empty texts and missing ones", {QString(""), kNull, QString(""), QStringLiteral("x"), kNull, kNull, QString(""), QStringLiteral(" ")}},
        {"texts alike up to their last letters",
         {QStringLiteral("SI-2024-000101"), QStringLiteral("SI-2024-000102"), QStringLiteral("SI-2024-000102 "), QStringLiteral("SI-2024-00010"),
          QStringLiteral("SI-2024-000102"), QStringLiteral("sI-2024-000102")}},
        {"other scripts", {QStringLiteral("قیمت"), QStringLiteral("قیمت کم"), QStringLiteral("dal 1 kg × 12"), QStringLiteral("café"),
                           QStringLiteral("cafe\u0301"), QStringLiteral("\U0001F600 sale"), QStringLiteral("ab\uFEFFc")}},
        // A text that opens with a byte-order mark loses it on the way in or
        // out of the databases; it is read afresh, never matched.
        {"byte-order marks", {QStringLiteral("abc"), QStringLiteral("\uFEFFabc"), QStringLiteral("\uFEFF\uFEFFabc"), QStringLiteral("\uFEFFabc")}},
    };
    // Straight through, and with another statement run on the connection
    // after the rows read at once (the rest are read out first).
    for (const auto &[name, texts] : cases) {
        QTest::newRow(name) << texts << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1, another statement half-way").arg(QLatin1String(name)))) << texts << 750;
    }
}

void tst_RowValues::textsMetAgainAreTheReadsOwn()
{
    QFETCH(QStringList, texts);
    QFETCH(int, midway);
    auto db = TestDb::fresh({textLines()});
    const bool sqlite = !db->dialect().isPostgres();
    const QStringList amounts{QStringLiteral("0"), QStringLiteral("12.5000"), kNull, QStringLiteral("0"), QStringLiteral("-0.0100")};
    {
        TransactionGuard save(*db);
        for (int i = 0; i < 1500; ++i) {
            const QVariant rate = i % 4 == 3 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(0.1 * (i % 3));
            const QVariant qty = i % 5 == 4 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(i % 7);
            const QVariant picture = i % 3 == 0 ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(QByteArray(i % 3 - 1, char(i)));
            db->exec(QStringLiteral("INSERT INTO TextLines (Remarks, Amount, Rate, Qty, Picture) VALUES (?, ?, ?, ?, ?)"),
                     {textOf(texts.at(i % texts.size())), textOf(amounts.at(i % amounts.size())), rate, qty, picture});
        }
        save.commit();
    }
    // Declared columns, and columns of no declared type.
    const QString sql = QStringLiteral("SELECT LineID, Remarks, Amount, Rate, Qty, Picture, Remarks || '' AS Again, NULL AS NoValue"
                                       " FROM TextLines ORDER BY LineID");
    const auto rowOf = [sqlite](const QVariant *cells, int columns) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << exactly(cells[c], sqlite);
        return row;
    };
    // The driver's own read, past the connection, is the measure.
    QList<QStringList> driver;
    {
        QSqlQuery q(db->database());
        q.setForwardOnly(true);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < columns; ++c) row << q.value(c);
            driver << rowOf(row.constData(), columns);
        }
    }
    QCOMPARE(driver.size(), 1500);
    const auto another = [&] { db->scalar(QStringLiteral("SELECT COUNT(*) FROM TextLines")); };
    for (const bool streaming : {false, true}) {
        QSqlQuery q = streaming ? db->execStreaming(sql) : db->exec(sql);
        RowTaker *taker = dynamic_cast<RowTaker *>(const_cast<QSqlResult *>(q.result()));
        QVERIFY(taker);
        const int columns = q.record().count();
        ReportTable table;
        while (table.addRowBy(columns, [&](QVariant *cells) { return taker->takeNext(cells, columns); }))
            if (midway && table.rowCount() == midway) another();
        // Row by row too, as every read but a report's is.
        QList<QStringList> rows;
        QSqlQuery again = streaming ? db->execStreaming(sql) : db->exec(sql);
        while (again.next()) {
            QVariantList row;
            for (int c = 0; c < columns; ++c) row << again.value(c);
            rows << rowOf(row.constData(), columns);
            if (midway && rows.size() == midway) another();
        }
        QCOMPARE(table.rowCount(), driver.size());
        QCOMPARE(rows.size(), driver.size());
        for (int r = 0; r < table.rowCount(); ++r) {
            QVariantList row;
            for (int c = 0; c < columns; ++c) row << table.value(r, c);
            const QStringList cells = rowOf(row.constData(), columns);
            QVERIFY2(cells == driver.at(r), qPrintable(QStringLiteral("line %1: %2 against %3").arg(r).arg(cells.join(u' '), driver.at(r).join(u' '))));
            QVERIFY2(rows.at(r) == driver.at(r), qPrintable(QStringLiteral("line %1: %2 against %3").arg(r).arg(rows.at(r).join(u' '), driver.at(r).join(u' '))));
        }
        // Past the rows read at once, a remark met again is the string met before.
        QSet<const QChar *> strings;
        QSet<QString> distinct;
        for (int r = 600; r < table.rowCount(); ++r) {
            const QVariant remark = table.value(r, 1);
            if (remark.isNull() || remark.toString().isEmpty()) continue;
            strings.insert(static_cast<const QString *>(remark.constData())->constData());
            distinct.insert(remark.toString());
        }
        if (std::none_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith(QChar(0xFEFF)); }))
            QVERIFY2(strings.size() <= distinct.size(), qPrintable(QStringLiteral("%1 strings of %2 texts").arg(strings.size()).arg(distinct.size())));
    }
}

// Seeded lines (amounts of every shape, dates, quantities, remarks, empty
// cells) read into a report's table as the report reader reads them: each
// field of each type takes every cell as it takes the connection's own
// value of that cell, to the type and the last ten-thousandth.
void tst_RowValues::everyFieldTakesACellAsTheReadsValue()
{
    auto db = TestDb::fresh({valueLines()});
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("seed %u (RB_TEST_SEED repeats it)", seed);
    writeLines(*db, seed);
    const BoundStatement s = lines(kStart, kStart.addDays(3 * 366), true);
    ReadSnapshot moment(*db);
    QSqlQuery ordinary = db->exec(s.sql, s.params);
    const int columns = ordinary.record().count();
    QList<QVariantList> read;
    while (ordinary.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) row << ordinary.value(c);
        read << row;
    }
    QSqlQuery q = db->execStreaming(s);
    RowTaker *taker = dynamic_cast<RowTaker *>(const_cast<QSqlResult *>(q.result()));
    QVERIFY(taker);
    ReportTable table;
    while (table.addRowBy(columns, [&](QVariant *cells) { return taker->takeNext(cells, columns); })) {}
    QCOMPARE(table.rowCount(), int(read.size()));
    const QList<ReportField> fields = everyField();
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            for (const ReportField &f : fields) {
                const QString kept = asTheFieldHolds(table.coerced(r, c, f));
                const QString measure = asTheFieldHolds(f.coerce(read.at(r).at(c)));
                QVERIFY2(kept == measure, qPrintable(QStringLiteral("seed %1, line %2, column %3 as %4: %5 against %6")
                                                         .arg(seed).arg(r).arg(c).arg(f.declaration(), kept, measure)));
            }
}

// A text kept as an amount's count reads back as the very text it came as,
// and one that only looks like an amount ("007", "-0", "5.") stays a text:
// in a text column, and as the text of an amount (Remarks || '').
void tst_RowValues::textsThatLookLikeAmountsReadBackAsTheyCame()
{
    const QStringList texts{QStringLiteral("007"), QStringLiteral("-0"), QStringLiteral("+5"), QStringLiteral("5."), QStringLiteral(".5"),
                            QStringLiteral("1e5"), QStringLiteral("123456789012345678"), QStringLiteral("1234567890123456789"),
                            QStringLiteral("-0.0000"), QStringLiteral("12.50000"), QStringLiteral("0.0"), QStringLiteral("-99999999999999.9999"),
                            QStringLiteral(" 5"), QStringLiteral("5 "), QStringLiteral("120002"), QStringLiteral("-9223372036854775808"),
                            QStringLiteral("0.000000000000000001"), QStringLiteral("1.5.5"), QStringLiteral("١٢٣"), QStringLiteral("0"),
                            QStringLiteral("-0.0100"), QStringLiteral("999999999999999999"), kNull, QString("")};
    auto db = TestDb::fresh({textLines()});
    {
        TransactionGuard save(*db);
        for (int i = 0; i < 3 * texts.size(); ++i)
            db->exec(QStringLiteral("INSERT INTO TextLines (Remarks) VALUES (?)"), {textOf(texts.at(i % texts.size()))});
        save.commit();
    }
    const QString sql = QStringLiteral("SELECT Remarks, Remarks || '' AS Again FROM TextLines ORDER BY LineID");
    QList<QVariantList> driver;
    {
        QSqlQuery q(db->database());
        q.setForwardOnly(true);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        while (q.next()) driver << QVariantList{q.value(0), q.value(1)};
    }
    const bool sqlite = !db->dialect().isPostgres();
    const QList<ReportField> fields = everyField();
    for (const bool streaming : {false, true}) {
        QSqlQuery q = streaming ? db->execStreaming(sql) : db->exec(sql);
        RowTaker *taker = dynamic_cast<RowTaker *>(const_cast<QSqlResult *>(q.result()));
        QVERIFY(taker);
        ReportTable table;
        while (table.addRowBy(2, [&](QVariant *cells) { return taker->takeNext(cells, 2); })) {}
        QCOMPARE(table.rowCount(), int(driver.size()));
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < 2; ++c) {
                const QString where = QStringLiteral("line %1, column %2 (%3)").arg(r).arg(c).arg(texts.at(r % texts.size()));
                QVERIFY2(exactly(table.value(r, c), sqlite) == exactly(driver.at(r).at(c), sqlite),
                         qPrintable(where + u' ' + exactly(table.value(r, c), sqlite) + QStringLiteral(" against ") + exactly(driver.at(r).at(c), sqlite)));
                for (const ReportField &f : fields)
                    QVERIFY2(asTheFieldHolds(table.coerced(r, c, f)) == asTheFieldHolds(f.coerce(driver.at(r).at(c))),
                             qPrintable(where + QStringLiteral(" as ") + f.declaration()));
            }
    }
}

QTEST_GUILESS_MAIN(tst_RowValues)
#include "tst_RowValues.moc"
