// What the counter board asks the books after each keystroke of a product
// code and after each save, read through each database's own plan: every
// table that grows with the years (documents, their lines, the stock ledger,
// the products, the vouchers) is reached through an index on what the
// statement filters by (the list's window of days, the series, the code),
// never read through from its first row.

#include "QueryPlan.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_SalesBoard.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/RecordNavigator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

DbConnection &db() { return *DbConnection::current(); }

const QStringList kGrowing{QStringLiteral("data_salesinfo"), QStringLiteral("data_salesdetail"),
                           QStringLiteral("data_stockinfo"), QStringLiteral("gen_productsinfo"),
                           QStringLiteral("voucher"), QStringLiteral("voucherdetails")};

struct Statement
{
    QString sql;
    QVariantList params;
};

// Statements whose plan can read a table: not the inserts of new rows, nor
// the series locks and the transaction's own marks.
bool readsTables(const QString &sql)
{
    const QString s = sql.trimmed().toUpper();
    if (s.startsWith(QStringLiteral("UPDATE")) || s.startsWith(QStringLiteral("DELETE"))) return true;
    return s.startsWith(QStringLiteral("SELECT")) && s.contains(QStringLiteral(" FROM "));
}

// PostgreSQL: every scan of a growing table in the plan, with what bounds it.
void postgresScans(const QJsonObject &node, QStringList *faults)
{
    const QString relation = node.value(QStringLiteral("Relation Name")).toString().toLower();
    const QString type = node.value(QStringLiteral("Node Type")).toString();
    if (kGrowing.contains(relation)) {
        const QString cond = node.value(QStringLiteral("Index Cond")).toString();
        // A greatest or smallest key asked of an index adds "key IS NOT NULL"
        // to its bounds; that alone bounds nothing.
        static const QRegularExpression notNull(QStringLiteral("\\(\\w+ IS NOT NULL\\)"));
        QString bounds = cond;
        bounds.remove(notNull).remove(QStringLiteral(" AND ")).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        if (type == QStringLiteral("Seq Scan"))
            faults->append(QStringLiteral("reads %1 through").arg(relation));
        else if ((type == QStringLiteral("Index Scan") || type == QStringLiteral("Index Only Scan"))
                 && bounds.trimmed().isEmpty())
            faults->append(QStringLiteral("walks %1 by %2 without a bound").arg(relation,
                                                                             node.value(QStringLiteral("Index Name")).toString()));
    }
    for (const QJsonValue &child : node.value(QStringLiteral("Plans")).toArray()) postgresScans(child.toObject(), faults);
}

// The names a growing table goes by in a statement: its own and its aliases.
QStringList growingNames(const QString &sql)
{
    QStringList names;
    for (const QString &t : kGrowing) {
        const QRegularExpression named(QStringLiteral("\\b%1\\b(?:\\s+(?:AS\\s+)?(\\w+))?").arg(t),
                                       QRegularExpression::CaseInsensitiveOption);
        for (auto it = named.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            names << t;
            const QString alias = m.captured(1).toLower();
            static const QStringList words{"where", "inner", "left", "join", "on", "set", "order", "group", "limit", "cross", "values"};
            if (!alias.isEmpty() && !words.contains(alias)) names << alias;
        }
    }
    names.removeDuplicates();
    return names;
}

QStringList planFaults(const Statement &st, QString *plan)
{
    QStringList faults;
    *plan = QueryPlan::of(db(), st.sql, st.params);
    if (TestDb::isPostgres()) {
        const QJsonArray top = QJsonDocument::fromJson(plan->toUtf8()).array();
        for (const QJsonValue &p : top) postgresScans(p.toObject().value(QStringLiteral("Plan")).toObject(), &faults);
        return faults;
    }
    const QStringList names = growingNames(st.sql);
    for (const QString &detail : plan->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        static const QRegularExpression scan(QStringLiteral("^SCAN (?:TABLE )?(\\w+)"));
        const QRegularExpressionMatch m = scan.match(detail);
        if (m.hasMatch() && names.contains(m.captured(1).toLower())) faults << QStringLiteral("reads %1 through").arg(m.captured(1));
    }
    // The first few rows of a growing table come off an index in their
    // order, not sorted out of every row the search finds (a number series
    // read from the session's highest numbers down). PostgreSQL plans the
    // first rows of tiny books by a sort whatever index there is; of big
    // ones it takes them off the index (the sale board's bench plans them).
    static const QRegularExpression firstRows(QStringLiteral("\\bLIMIT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!names.isEmpty() && st.sql.contains(firstRows) && plan->contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")))
        faults << QStringLiteral("sorts what it reads of %1 for its first rows").arg(names.first());
    return faults;
}

// Where a plan reaches the documents over a range of their dates (a window
// of days read entry by entry), on either database.
QStringList dateRanges(const Statement &st, const QString &plan)
{
    QStringList faults;
    if (TestDb::isPostgres()) {
        const std::function<void(const QJsonObject &)> walk = [&](const QJsonObject &node) {
            // Tiny books are planned by whatever index: a range of days is
            // a fault wherever it is read, unless the key pins the one row.
            const QString cond = node.value(QStringLiteral("Index Cond")).toString() + QLatin1Char(' ')
                                 + node.value(QStringLiteral("Filter")).toString();
            static const QRegularExpression oneRow(QStringLiteral("\\bsalesid = \\$?\\d+\\)"));
            static const QRegularExpression range(QStringLiteral("salesdate\\s*[<>]"), QRegularExpression::CaseInsensitiveOption);
            // A bitmap's index scan names the index only.
            const QString index = node.value(QStringLiteral("Index Name")).toString().toLower();
            const bool documents = node.value(QStringLiteral("Relation Name")).toString().toLower() == QLatin1String("data_salesinfo")
                                   || index.startsWith(QLatin1String("ix_salesinfo")) || index.startsWith(QLatin1String("ux_salesinfo"));
            if (documents && range.match(cond).hasMatch() && !oneRow.match(cond).hasMatch())
                faults << QStringLiteral("reads a range of days of the documents: %1").arg(cond);
            for (const QJsonValue &child : node.value(QStringLiteral("Plans")).toArray()) walk(child.toObject());
        };
        for (const QJsonValue &p : QJsonDocument::fromJson(plan.toUtf8()).array())
            walk(p.toObject().value(QStringLiteral("Plan")).toObject());
        return faults;
    }
    QStringList names = growingNames(st.sql);
    names.removeAll(QStringLiteral("data_salesdetail"));
    static const QRegularExpression search(QStringLiteral("^SEARCH (\\w+) USING .*\\((.*)\\)"));
    for (const QString &detail : plan.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = search.match(detail);
        if (m.hasMatch() && names.contains(m.captured(1).toLower())
            && (m.captured(2).contains(QStringLiteral("SalesDate>")) || m.captured(2).contains(QStringLiteral("SalesDate<"))))
            faults << QStringLiteral("reads a range of days of the documents: %1").arg(detail);
    }
    return faults;
}

// The faults of the plans of every statement that reads tables, once each
// (seen: the statements asked), with every range of days read when asked.
QStringList faultsOfPlans(const QList<Statement> &asked, bool daysToo, QStringList *seen)
{
    // Tiny books would be read through for speed; the plans are asked as
    // the planner makes them for big ones.
    if (TestDb::isPostgres()) db().exec(QStringLiteral("SET enable_seqscan = off"));
    QStringList faults;
    for (const Statement &st : asked) {
        if (!readsTables(st.sql) || seen->contains(st.sql)) continue;
        *seen << st.sql;
        QString plan;
        QStringList f = planFaults(st, &plan);
        if (daysToo) f << dateRanges(st, plan);
        if (qEnvironmentVariableIsSet("RB_PLAN_VERBOSE")) qInfo().noquote() << st.sql << "\n" << plan;
        for (const QString &one : std::as_const(f)) faults << one + QStringLiteral(": ") + st.sql;
    }
    if (TestDb::isPostgres()) db().exec(QStringLiteral("RESET enable_seqscan"));
    return faults;
}

} // namespace

using namespace ScreenKeys;

class tst_BoardQueryPlans : public QObject
{
    Q_OBJECT
private slots:
    void everyStatementAfterAKeystrokeOrASaveIsBounded();
    void aCodeTypedKeyByKeyAsksNothingUntilItIsWhole();
    void afterASaveTheBoardStandsOnTheSaleItSaved();
    void theListIsCountedWithoutReadingItsDays();

private:
    ScriptedMessages m_messages;
};

void tst_BoardQueryPlans::everyStatementAfterAKeystrokeOrASaveIsBounded()
{
    auto conn = SaleBooks::fresh();
    RB_VERIFY_NO_THROW({
        const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(panadol, "40");
        giveRights(QLatin1Char('Q'));
    });
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    // The first sale, so that the next save has a list to move in.
    QList<Statement> asked;
    for (int sale = 0; sale < 2; ++sale) {
        // After a save the board stands ready for the next sale.
        if (w->mode() != DocumentMode::New) w->cmd_New->click();
        QCOMPARE(w->mode(), DocumentMode::New);
        if (sale == 1) StatementObserver::set([&asked](const QString &sql, const QVariantList &params) {
            asked.append({sql, params});
        });
        for (const char *code : {"100000000017", "100000000024"}) {
            w->txt_ProductCode->setFocus();
            QTest::keyClicks(w->txt_ProductCode, QString::fromLatin1(code));
            QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);
            QTest::keyClick(w->lineBox(QStringLiteral("txt_Quantity")), Qt::Key_Return);
        }
        QCOMPARE(w->lines()->rowCount(), 2);
        w->cmd_New->click();
        StatementObserver::set({});
        QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
        QCOMPARE(w->mode(), DocumentMode::New);
    }
    QVERIFY(!asked.isEmpty());

    QStringList seen, faults;
    RB_VERIFY_NO_THROW(faults = faultsOfPlans(asked, false, &seen));
    QVERIFY2(seen.size() > 5, qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The keys of a code ask the books nothing until the code is as long as the
// shop's codes are; the first code typed reads those lengths by their index.
void tst_BoardQueryPlans::aCodeTypedKeyByKeyAsksNothingUntilItIsWhole()
{
    auto conn = SaleBooks::fresh();
    RB_VERIFY_NO_THROW({
        SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::product("4711", "GAUZE ROLL", {"5", "5", "6", "6"});
        giveRights(QLatin1Char('Q'));
    });
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    if (w->mode() != DocumentMode::New) w->cmd_New->click();
    QList<Statement> asked;
    for (const char *typed : {"100000000017", "100000000024", "4711"}) {
        const QString code = QString::fromLatin1(typed);
        QList<Statement> keys;
        StatementObserver::set([&keys](const QString &sql, const QVariantList &params) { keys.append({sql, params}); });
        w->txt_ProductCode->setFocus();
        for (int i = 0; i < code.size(); ++i) {
            QTest::keyClicks(w->txt_ProductCode, code.mid(i, 1));
            // Keys at the lengths in use (4 and 12) ask for the product; the first key reads the lengths.
            const int expected = (i == 0 && asked.isEmpty() ? 1 : 0) + (i + 1 == 4 || i + 1 == 12 ? 1 : 0);
            QVERIFY2(keys.size() == expected, qPrintable(QStringLiteral("%1 at key %2: %3 statements")
                                                               .arg(code).arg(i + 1).arg(keys.size())));
            asked << keys;
            keys.clear();
        }
        StatementObserver::set({});
        QCOMPARE(w->dbc_Product->currentText().isEmpty(), false);
        QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);
        QTest::keyClick(w->lineBox(QStringLiteral("txt_Quantity")), Qt::Key_Return);
    }
    QCOMPARE(w->lines()->rowCount(), 3);
    QStringList seen, faults;
    RB_VERIFY_NO_THROW(faults = faultsOfPlans(asked, false, &seen));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_BoardQueryPlans::afterASaveTheBoardStandsOnTheSaleItSaved()
{
    // Another counter saves a sale of its own between this counter's commit
    // and its reading of the list: the board stays on its own sale (the one
    // Cancel comes back to and Auto Print prints), not on the newest.
    auto conn = SaleBooks::fresh();
    RB_VERIFY_NO_THROW({
        const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        SaleBooks::opening(panadol, "40");
        giveRights(QLatin1Char('Q'));
    });
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    if (w->mode() != DocumentMode::New) w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::New);
    w->txt_ProductCode->setFocus();
    QTest::keyClicks(w->txt_ProductCode, QStringLiteral("100000000017"));
    QTest::keyClick(w->txt_ProductCode, Qt::Key_Return);
    QTest::keyClick(w->lineBox(QStringLiteral("txt_Quantity")), Qt::Key_Return);
    QCOMPARE(w->lines()->rowCount(), 1);

    bool committed = false, otherSaved = false;
    StatementObserver::set([&](const QString &sql, const QVariantList &) {
        if (sql.trimmed().toUpper() == QStringLiteral("COMMIT")) committed = true;
        if (!committed || otherSaved || !sql.startsWith(QStringLiteral("SELECT"))) return;
        otherSaved = true;
        const SettingsRecord &s = AppConfig::values();
        db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                                 " TotalAmount, GrossAmount, CashReceived) VALUES (?, 9999, ?, 1, 1, ?, 5, 5, 5)"),
                  {DocumentKind::counterSaleBoard().saving.type, s.WorkingDate, s.CashPartyID});
    });
    w->cmd_New->click();
    StatementObserver::set({});
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(otherSaved);
    qint64 own = 0, other = 0;
    RB_VERIFY_NO_THROW({
        own = db().scalar(QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo <> 9999")).toLongLong();
        other = db().scalar(QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 9999")).toLongLong();
    });
    QVERIFY(other > own);
    QCOMPARE(w->navigator().CurrentKey, own);
}

// The counter's list of 31 days is counted, bounded and stepped through by
// the days the books count: every move costs the same whether the window
// holds a hundred sales or a hundred thousand. No statement of a move reads
// the documents over a range of days; each steps into them by one day.
void tst_BoardQueryPlans::theListIsCountedWithoutReadingItsDays()
{
    auto conn = SaleBooks::fresh();
    const DocumentKind kind = DocumentKind::counterSaleBoard();
    const QDate working = AppConfig::values().WorkingDate;
    RB_VERIFY_NO_THROW({
        for (int n = 1; n <= 6; ++n)
            db().exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                                     " TotalAmount, GrossAmount, CashReceived) VALUES (?, ?, ?, 1, 1, ?, 5, 5, 5)"),
                      {kind.saving.type, n, working.addDays(-(n % 3) * 7), AppConfig::values().CashPartyID});
    });
    DocumentRecords records(kind);
    const BoundStatement list = records.listStatement(1);
    QVERIFY(list.counts);
    QList<Statement> asked;
    NavigationState nav;
    qint64 middle = 0;
    StatementObserver::set([&asked](const QString &sql, const QVariantList &params) { asked.append({sql, params}); });
    RB_VERIFY_NO_THROW({
        for (const qint64 mode : {qint64(Newest), qint64(Previous), qint64(Previous), qint64(Next), qint64(First), qint64(Last)}) {
            NavigateRecord(list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, mode);
            if (mode == Previous) middle = nav.CurrentKey;
        }
        NavigateRecord(list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, middle);
    });
    StatementObserver::set({});
    QCOMPARE(nav.ListCount, qint64(6));
    QVERIFY(nav.Position > 1 && nav.Position < 6);

    QStringList seen, faults;
    RB_VERIFY_NO_THROW(faults = faultsOfPlans(asked, true, &seen));
    // The bounds, a neighbour each way, the record and a place in the list.
    QVERIFY2(seen.size() >= 5, qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // After a save the board moves onto the sale it saved by one statement,
    // the list's count and bounds, read from the days the books keep alone:
    // not one document is read, however many the days hold.
    QStringList afterSave;
    StatementObserver::set([&afterSave](const QString &sql, const QVariantList &) { afterSave << sql; });
    RB_VERIFY_NO_THROW(NavigateToKey(list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, nav.MaxKey));
    StatementObserver::set({});
    QCOMPARE(afterSave.size(), 1);
    QVERIFY2(!afterSave.first().contains(QLatin1String("data_SalesInfo"), Qt::CaseInsensitive), qPrintable(afterSave.first()));
    QCOMPARE(nav.Position, qint64(6));
}

QTEST_MAIN(tst_BoardQueryPlans)
#include "tst_BoardQueryPlans.moc"
