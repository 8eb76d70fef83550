// A long statement of a period read a part of the period at a time inside
// one moment of the books (PeriodRows): its rows are the whole statement's,
// in the same order, on books generated from a seed (printed), and the parts
// it asks are the first day, then twice the days each time until a page's
// worth of lines came or three parts were read, then the rest of the
// period at once. SQLite, and any
// read outside a moment, ask the period as one statement.

#include "TestDb.h"
#include "platform/db/PeriodRows.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

const QDate kStart{2026, 7, 1};

SchemaPart dayLines()
{
    SchemaPart p;
    p.name = QStringLiteral("daylines");
    p.steps.append({1, {QStringLiteral("CREATE TABLE DayLines (LineID {ID}, LineDate DATE NOT NULL, Amount NUMERIC(19,4) NOT NULL,"
                                        " Remarks VARCHAR(40))")}, {}});
    return p;
}

// The day book of the lines: by day, then as they were written.
BoundStatement dayBook(const QDate &from, const QDate &to)
{
    return {QStringLiteral("SELECT LineID, LineDate, Amount, Remarks FROM DayLines WHERE LineDate BETWEEN ? AND ?"
                           " ORDER BY LineDate, LineID"),
            {from, to}};
}

BoundStatement dayBookInParts(const QDate &from, const QDate &to)
{
    BoundStatement s = dayBook(from, to);
    s.period = std::make_shared<PeriodParts>(PeriodParts{from, to, dayBook});
    return s;
}

// Half a year of lines, written in no order of their days: busy days, quiet
// days, days without a line, and a week of 1,500 lines a day.
void writeLines(DbConnection &db, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<QVariantList> rows;
    for (int day = 0; day < 184; ++day) {
        const int kind = random.bounded(10);
        int lines = kind < 3 ? 0 : kind < 8 ? random.bounded(1, 12) : random.bounded(20, 60);
        if (day >= 90 && day < 97) lines = 1500;
        for (int i = 0; i < lines; ++i)
            rows.append({kStart.addDays(day), QStringLiteral("%1.%2").arg(random.bounded(100000)).arg(random.bounded(100), 2, 10, QLatin1Char('0')),
                         i % 5 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("line %1").arg(i))});
    }
    for (qsizetype i = rows.size() - 1; i > 0; --i) rows.swapItemsAt(i, random.bounded(i + 1));
    db.exec(QStringLiteral("DELETE FROM DayLines"));
    for (qsizetype at = 0; at < rows.size(); at += 100) {
        QString sql = QStringLiteral("INSERT INTO DayLines (LineDate, Amount, Remarks) VALUES ");
        QVariantList values;
        for (qsizetype i = at; i < std::min(rows.size(), at + 100); ++i) {
            sql += (i == at ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)"));
            values << rows.at(i);
        }
        db.exec(sql, values);
    }
}

QList<QStringList> readAll(QSqlQuery q, int stopAfter = -1, const std::function<void()> &meanwhile = {})
{
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 4; ++i) row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << row;
        if (int(rows.size()) == stopAfter && meanwhile) meanwhile();
    }
    if (q.lastError().isValid()) rows << QStringList{QStringLiteral("refused: ") + q.lastError().databaseText()};
    return rows;
}

// The day book read key by key, a day its key: every line of the days
// given, or of every other day, in the day book's order; `broken`, a key
// whose part is refused.
BoundStatement dayBookByKeys(const QDate &from, const QDate &to, const QDate &broken = {})
{
    BoundStatement s = dayBook(from, to);
    const BoundStatement days{QStringLiteral("SELECT DISTINCT LineDate, LineDate FROM DayLines WHERE LineDate BETWEEN ? AND ? ORDER BY LineDate"),
                              {from, to}};
    s.keys = std::make_shared<KeyParts>(KeyParts{days, [=](const QVariantList &keys, bool others) {
                                                     QStringList marks;
                                                     for (qsizetype i = 0; i < keys.size(); ++i) marks << QStringLiteral("?");
                                                     QString of = marks.isEmpty() ? QStringLiteral("1 = 1")
                                                                                  : QStringLiteral("LineDate %1 (%2)").arg(others ? QStringLiteral("NOT IN") : QStringLiteral("IN"), marks.join(u','));
                                                     if (!others && keys.contains(QVariant(broken))) of += QStringLiteral(" AND ABS(-9223372036854775807 - 1) > 0");
                                                     return BoundStatement{QStringLiteral("SELECT LineID, LineDate, Amount, Remarks FROM DayLines WHERE LineDate BETWEEN ? AND ?"
                                                                                          " AND ") + of + QStringLiteral(" ORDER BY LineDate, LineID"),
                                                                           QVariantList{from, to} + keys};
                                                 }});
    return s;
}

// The periods of the statements asked, as "from..to".
struct Asked
{
    QStringList periods;
    Asked()
    {
        StatementObserver::set([this](const QString &sql, const QVariantList &params) {
            if (sql.contains(QLatin1String("FROM DayLines")) && params.size() == 2)
                periods << params.at(0).toDate().toString(Qt::ISODate) + QStringLiteral("..") + params.at(1).toDate().toString(Qt::ISODate);
        });
    }
    ~Asked() { StatementObserver::set({}); }
};

} // namespace

class tst_PeriodRows : public QObject
{
    Q_OBJECT
private slots:
    void thePartsGiveTheWholeStatementsRows();
    void theFirstDayFirstThenTheRest_data();
    void theFirstDayFirstThenTheRest();
    void outsideAMomentThePeriodIsOneStatement();
    void aStatementRunMeanwhileLosesNoLine();
    void aLaterPartsRefusalIsNoEnd();
    void dayByDayKeysGiveTheWholeStatementsRows();
};

void tst_PeriodRows::thePartsGiveTheWholeStatementsRows()
{
    auto db = TestDb::fresh({dayLines()});
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    writeLines(*db, seed);
    QRandomGenerator random(seed ^ 0x5eedu);
    for (int round = 0; round < 12; ++round) {
        const QDate from = kStart.addDays(random.bounded(-3, 150));
        const QDate to = round == 0 ? kStart.addDays(183) : from.addDays(random.bounded(1, 120));
        ReadSnapshot moment(*db);
        const QList<QStringList> whole = readAll(db->execStreaming(dayBook(from, to).sql, dayBook(from, to).params));
        const QList<QStringList> parts = readAll(db->execStreaming(dayBookInParts(from, to)));
        QVERIFY2(parts == whole, qPrintable(QStringLiteral("seed %1, %2..%3: %4 lines in parts, %5 whole")
                                                .arg(seed).arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                                .arg(parts.size()).arg(whole.size())));
    }
}

void tst_PeriodRows::theFirstDayFirstThenTheRest_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QStringList>("parts");
    // 29 Sep begins the week of 1,500 lines a day: a page's worth at once.
    QTest::newRow("a busy first day") << QDate(2026, 9, 29)
                                      << QStringList{QStringLiteral("2026-09-29..2026-09-29"), QStringLiteral("2026-09-30..2026-12-31")};
    // July's days hold at most 60 lines: a day, two, four, then the rest.
    QTest::newRow("a quiet first week") << kStart
                                        << QStringList{QStringLiteral("2026-07-01..2026-07-01"), QStringLiteral("2026-07-02..2026-07-03"),
                                                       QStringLiteral("2026-07-04..2026-07-07"), QStringLiteral("2026-07-08..2026-12-31")};
}

void tst_PeriodRows::theFirstDayFirstThenTheRest()
{
    QFETCH(QDate, from);
    QFETCH(QStringList, parts);
    auto db = TestDb::fresh({dayLines()});
    writeLines(*db, 71);
    Asked asked;
    {
        ReadSnapshot moment(*db);
        readAll(db->execStreaming(dayBookInParts(from, QDate(2026, 12, 31))));
    }
    if (!TestDb::isPostgres()) parts = QStringList{from.toString(Qt::ISODate) + QStringLiteral("..2026-12-31")};
    QCOMPARE(asked.periods, parts);
}

void tst_PeriodRows::outsideAMomentThePeriodIsOneStatement()
{
    auto db = TestDb::fresh({dayLines()});
    writeLines(*db, 5);
    const QStringList whole{QStringLiteral("2026-07-01..2026-12-31")};
    {
        Asked asked;
        QVERIFY(readAll(db->execStreaming(dayBookInParts(kStart, kStart.addDays(183)))).size() > 1000);
        QCOMPARE(asked.periods, whole);
    }
    // A save's transaction reads each statement at its own moment on the
    // server: a report read inside it asks the period whole, snapshot or not.
    TransactionGuard save(*db);
    ReadSnapshot moment(*db);
    Asked asked;
    QVERIFY(readAll(db->execStreaming(dayBookInParts(kStart, kStart.addDays(183)))).size() > 1000);
    QCOMPARE(asked.periods, whole);
}

void tst_PeriodRows::aStatementRunMeanwhileLosesNoLine()
{
    auto db = TestDb::fresh({dayLines()});
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    writeLines(*db, seed);
    const QDate from = kStart, to = kStart.addDays(183);
    ReadSnapshot moment(*db);
    const QList<QStringList> whole = readAll(db->execStreaming(dayBook(from, to).sql, dayBook(from, to).params));
    // A look-up between the lines (a page's caption, a sub-report) reads the
    // parts left before it runs, in the same moment.
    for (const int after : {1, 3, 700}) {
        int seen = -1;
        const QList<QStringList> parts = readAll(db->execStreaming(dayBookInParts(from, to)), after, [&] {
            seen = db->scalar(QStringLiteral("SELECT COUNT(*) FROM DayLines")).toInt();
        });
        QCOMPARE(seen, int(whole.size()));
        QVERIFY2(parts == whole, qPrintable(QStringLiteral("seed %1, a statement after line %2").arg(seed).arg(after)));
    }
}

void tst_PeriodRows::aLaterPartsRefusalIsNoEnd()
{
    if (!TestDb::isPostgres()) QSKIP("SQLite reads the period as one statement");
    auto db = TestDb::fresh({dayLines()});
    writeLines(*db, 9);
    const QDate from = kStart, to = kStart.addDays(183);
    BoundStatement s = dayBookInParts(from, to);
    s.period = std::make_shared<PeriodParts>(PeriodParts{from, to, [from](const QDate &a, const QDate &b) {
                                                             if (a == from) return dayBook(a, b);
                                                             return BoundStatement{QStringLiteral("SELECT LineID, LineDate, Amount, Remarks FROM DayLines"
                                                                                                  " WHERE LineDate BETWEEN ? AND ? AND 1 / 0 = 1"),
                                                                                   {a, b}};
                                                         }});
    ReadSnapshot moment(*db);
    const QList<QStringList> rows = readAll(db->execStreaming(s));
    QVERIFY(!rows.isEmpty());
    QVERIFY2(rows.last().first().startsWith(QLatin1String("refused: ")), qPrintable(rows.last().join(u' ')));
}

// Rows key by key (KeyRows) are read so on both databases inside a moment:
// the first keys' rows, then every other key's, the whole statement's rows
// in its order; a refusal of a later part ends them as a refusal.
void tst_PeriodRows::dayByDayKeysGiveTheWholeStatementsRows()
{
    auto db = TestDb::fresh({dayLines()});
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    writeLines(*db, seed);
    QRandomGenerator random(seed ^ 0x6b6579u);
    for (int round = 0; round < 8; ++round) {
        const QDate from = kStart.addDays(random.bounded(-3, 150));
        const QDate to = from.addDays(random.bounded(0, 60));
        ReadSnapshot moment(*db);
        const QList<QStringList> whole = readAll(db->execStreaming(dayBook(from, to).sql, dayBook(from, to).params));
        int parts = 0;
        StatementObserver::set([&parts](const QString &sql, const QVariantList &) { parts += sql.contains(QLatin1String("LineDate IN (")); });
        const QList<QStringList> byKeys = readAll(db->execStreaming(dayBookByKeys(from, to)));
        StatementObserver::set({});
        QVERIFY2(byKeys == whole, qPrintable(QStringLiteral("seed %1, %2..%3: %4 lines by keys, %5 whole")
                                                 .arg(seed).arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                                 .arg(byKeys.size()).arg(whole.size())));
        if (!whole.isEmpty()) QVERIFY(parts > 0);
    }
    // The third day's part is refused after the first days' lines came (on
    // SQLite the connection's reader passes a refused step for the end).
    if (!TestDb::isPostgres()) return;
    ReadSnapshot moment(*db);
    QSqlQuery days = db->exec(QStringLiteral("SELECT DISTINCT LineDate FROM DayLines ORDER BY LineDate"));
    QList<QDate> first;
    while (first.size() < 3 && days.next()) first << days.value(0).toDate();
    days.finish();
    const QList<QStringList> rows = readAll(db->execStreaming(dayBookByKeys(first.first(), kStart.addDays(183), first.last())));
    QVERIFY(rows.size() > 1);
    QVERIFY2(rows.last().first().startsWith(QLatin1String("refused: ")), qPrintable(rows.last().join(u' ')));
}

QTEST_GUILESS_MAIN(tst_PeriodRows)
#include "tst_PeriodRows.moc"
