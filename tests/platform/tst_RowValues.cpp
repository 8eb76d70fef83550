// A long read's values handed straight into a report's block of values
// (RowTaker) are the values the same read gives row by row, and those of the
// connection's ordinary read, value for value and type for type (an empty
// cell is empty whatever type it is given): amounts of four places, negative paisa, amounts
// of fourteen digits, dates of every kind of day, texts of other scripts,
// and empty cells, on lines generated from a seed (printed), read as one
// statement and in a period's parts, and with another statement run on the
// connection halfway through.

#include "TestDb.h"
#include "platform/db/BoundStatement.h"
#include "platform/db/PeriodRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/report/ReportTable.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

const QDate kStart{2024, 1, 1};

SchemaPart valueLines()
{
    SchemaPart p;
    p.name = QStringLiteral("valuelines");
    p.steps.append({1, {QStringLiteral("CREATE TABLE ValueLines (LineID {ID}, LineDate DATE, Amount NUMERIC(19,4), Qty INTEGER,"
                                        " Remarks VARCHAR(40))")}, {}});
    return p;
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

QTEST_GUILESS_MAIN(tst_RowValues)
#include "tst_RowValues.moc"
