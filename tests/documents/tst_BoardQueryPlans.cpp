// What the counter board asks the books after each keystroke of a product
// code and after each save, read through each database's own plan: every
// table that grows with the years (documents, their lines, the stock ledger,
// the products, the vouchers) is reached through an index on what the
// statement filters by (the list's window of days, the series, the code),
// never read through from its first row.

#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/DocumentKind.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_SalesBoard.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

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
        if (type == QStringLiteral("Seq Scan"))
            faults->append(QStringLiteral("reads %1 through").arg(relation));
        else if ((type == QStringLiteral("Index Scan") || type == QStringLiteral("Index Only Scan"))
                 && (cond.isEmpty() || cond.contains(QStringLiteral("IS NOT NULL"))))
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

// The statement with its values written in (the server prepares no EXPLAIN),
// each as the driver writes a literal of its type.
QString withValues(const Statement &st)
{
    QString out;
    int next = 0;
    QChar quote;
    for (const QChar c : st.sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        if (c != u'?') {
            out += c;
            continue;
        }
        const QVariant v = st.params.value(next++);
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        out += db().database().driver()->formatValue(field);
    }
    return out;
}

QStringList planFaults(const Statement &st, QString *plan)
{
    QStringList faults;
    if (TestDb::isPostgres()) {
        QSqlQuery q = db().exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + withValues(st));
        QString text;
        while (q.next()) text += q.value(0).toString();
        *plan = text;
        const QJsonArray top = QJsonDocument::fromJson(text.toUtf8()).array();
        for (const QJsonValue &p : top) postgresScans(p.toObject().value(QStringLiteral("Plan")).toObject(), &faults);
        return faults;
    }
    QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, st.params);
    const QStringList names = growingNames(st.sql);
    while (q.next()) {
        const QString detail = q.value(3).toString();
        *plan += detail + QLatin1Char('\n');
        static const QRegularExpression scan(QStringLiteral("^SCAN (?:TABLE )?(\\w+)"));
        const QRegularExpressionMatch m = scan.match(detail);
        if (m.hasMatch() && names.contains(m.captured(1).toLower())) faults << QStringLiteral("reads %1 through").arg(m.captured(1));
    }
    return faults;
}

} // namespace

using namespace ScreenKeys;

class tst_BoardQueryPlans : public QObject
{
    Q_OBJECT
private slots:
    void everyStatementAfterAKeystrokeOrASaveIsBounded();
    void afterASaveTheBoardStandsOnTheSaleItSaved();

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

    // Tiny books would be read through for speed; the plans are asked as
    // the planner makes them for big ones.
    if (TestDb::isPostgres()) db().exec(QStringLiteral("SET enable_seqscan = off"));
    QStringList seen, faults;
    const bool verbose = qEnvironmentVariableIsSet("RB_PLAN_VERBOSE");
    for (const Statement &st : std::as_const(asked)) {
        if (!readsTables(st.sql) || seen.contains(st.sql)) continue;
        seen << st.sql;
        QString plan;
        QStringList f;
        RB_VERIFY_NO_THROW(f = planFaults(st, &plan));
        if (verbose) qInfo().noquote() << st.sql << "\n" << plan;
        for (const QString &one : std::as_const(f)) faults << one + QStringLiteral(": ") + st.sql;
    }
    if (TestDb::isPostgres()) db().exec(QStringLiteral("RESET enable_seqscan"));
    QVERIFY2(seen.size() > 5, qPrintable(seen.join(QLatin1Char('\n'))));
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

QTEST_MAIN(tst_BoardQueryPlans)
#include "tst_BoardQueryPlans.moc"
