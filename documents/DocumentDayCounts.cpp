#include "DocumentDayCounts.h"

#include "platform/db/DbConnection.h"

namespace DocumentDayCounts {

namespace {

const QString kTable = QStringLiteral("DocumentDayCounts");
const QString kKey = QStringLiteral("Type, PartyID, SalesDate, SessionID");

QString keyOf(const QString &row)
{
    return QStringLiteral("%1.Type, %1.PartyID, %1.SalesDate, %1.SessionID").arg(row);
}

// A document without a kind, party, date or session is on no list.
QString listable(const QString &row)
{
    return QStringLiteral("%1.Type IS NOT NULL AND %1.PartyID IS NOT NULL AND %1.SalesDate IS NOT NULL"
                          " AND %1.SessionID IS NOT NULL")
        .arg(row);
}

QString addTo(const QString &select)
{
    return QStringLiteral("INSERT INTO %1 (%2, Documents) %3 ON CONFLICT (%2) DO UPDATE SET"
                          " Documents = %1.Documents + excluded.Documents")
        .arg(kTable, kKey, select);
}

// The documents of a set of rows (a table, or a trigger's old or new rows)
// counted by day; sign "-" takes them off.
QString countsOf(const QString &rows, const QString &sign)
{
    return QStringLiteral("SELECT %1, %2COUNT(*) FROM %3 d WHERE %4 GROUP BY %1 ORDER BY %1")
        .arg(keyOf(QStringLiteral("d")), sign, rows, listable(QStringLiteral("d")));
}

const QString kMoved = QStringLiteral("OLD.Type IS DISTINCT FROM NEW.Type OR OLD.PartyID IS DISTINCT FROM NEW.PartyID"
                                      " OR OLD.SalesDate IS DISTINCT FROM NEW.SalesDate"
                                      " OR OLD.SessionID IS DISTINCT FROM NEW.SessionID");

void createSqliteTriggers(DbConnection &db)
{
    // One document at a time: SQLite's triggers are row triggers.
    const auto one = [](const QString &row, int n) {
        return addTo(QStringLiteral("SELECT %1, %2 WHERE %3").arg(keyOf(row)).arg(n).arg(listable(row))) + QLatin1Char(';');
    };
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountInsert AFTER INSERT ON data_SalesInfo BEGIN %1 END")
                .arg(one(QStringLiteral("NEW"), 1)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountDelete AFTER DELETE ON data_SalesInfo BEGIN %1 END")
                .arg(one(QStringLiteral("OLD"), -1)));
    QString moved = kMoved;
    moved.replace(QStringLiteral("IS DISTINCT FROM"), QStringLiteral("IS NOT"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountMove AFTER UPDATE OF %1 ON data_SalesInfo WHEN %2 BEGIN %3 %4 END")
                .arg(kKey, moved, one(QStringLiteral("OLD"), -1), one(QStringLiteral("NEW"), 1)));
}

void createPostgresTriggers(DbConnection &db)
{
    // Inserts and deletes once per statement, counted by day in the order
    // of the key, so that two savings take the counts they share in the
    // same order; a document moved, once per row and only when it moves.
    db.exec(QStringLiteral("CREATE FUNCTION rb_DocumentDayCounts() RETURNS trigger AS $$ BEGIN"
                           " IF TG_OP = 'INSERT' THEN %1;"
                           " ELSIF TG_OP = 'DELETE' THEN %2;"
                           " ELSE %3; %4; END IF;"
                           " RETURN NULL; END $$ LANGUAGE plpgsql")
                .arg(addTo(countsOf(QStringLiteral("new_documents"), QString())),
                     addTo(countsOf(QStringLiteral("old_documents"), QStringLiteral("-"))),
                     addTo(QStringLiteral("SELECT %1, -1 WHERE %2").arg(keyOf(QStringLiteral("OLD")), listable(QStringLiteral("OLD")))),
                     addTo(QStringLiteral("SELECT %1, 1 WHERE %2").arg(keyOf(QStringLiteral("NEW")), listable(QStringLiteral("NEW"))))));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountInsert AFTER INSERT ON data_SalesInfo"
                           " REFERENCING NEW TABLE AS new_documents FOR EACH STATEMENT EXECUTE FUNCTION rb_DocumentDayCounts()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountDelete AFTER DELETE ON data_SalesInfo"
                           " REFERENCING OLD TABLE AS old_documents FOR EACH STATEMENT EXECUTE FUNCTION rb_DocumentDayCounts()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountMove AFTER UPDATE OF %1 ON data_SalesInfo"
                           " FOR EACH ROW WHEN (%2) EXECUTE FUNCTION rb_DocumentDayCounts()")
                .arg(kKey, kMoved));
}

} // namespace

std::shared_ptr<const KeptCounts> of(const Window &window)
{
    auto counts = std::make_shared<KeptCounts>();
    QStringList marks;
    for (const QString &t : window.types) {
        marks << QStringLiteral("?");
        counts->params << t;
    }
    counts->source = QStringLiteral("FROM %1 c WHERE c.Type IN (%2) AND c.PartyID %3 ? AND c.SalesDate BETWEEN ? AND ?"
                                    " AND c.SessionID = ?")
                         .arg(kTable, marks.join(QStringLiteral(", ")),
                              window.otherParties ? QStringLiteral("<>") : QStringLiteral("="));
    counts->params << window.party << window.from << window.to << window.session;
    counts->rows = QStringLiteral("c.Documents");
    counts->member = QStringLiteral("t.Type = c.Type AND t.PartyID = c.PartyID AND t.SalesDate = c.SalesDate"
                                    " AND t.SessionID = c.SessionID");
    return counts;
}

QString differences()
{
    return QStringLiteral("SELECT %1, SUM(Kept), SUM(Counted) FROM (SELECT %1, Documents AS Kept, 0 AS Counted FROM %2"
                          " UNION ALL SELECT %3, 0, COUNT(*) FROM data_SalesInfo d WHERE %4 GROUP BY %3) x"
                          " GROUP BY %1 HAVING SUM(Kept) <> SUM(Counted) ORDER BY %1")
        .arg(kKey, kTable, keyOf(QStringLiteral("d")), listable(QStringLiteral("d")));
}

void install(DbConnection &db)
{
    // In the order of the list's index, so that a window of days is one
    // range of it; on SQLite the table is its key.
    db.exec(QStringLiteral("CREATE TABLE %1 (Type VARCHAR(20) NOT NULL, PartyID INTEGER NOT NULL, SalesDate DATE NOT NULL,"
                           " SessionID INTEGER NOT NULL, Documents INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (%2))")
                .arg(kTable, kKey)
            + (db.dialect().isSqlite() ? QStringLiteral(" WITHOUT ROWID") : QString()));
    if (db.dialect().isSqlite()) createSqliteTriggers(db);
    else createPostgresTriggers(db);
    rebuild(db);
}

void rebuild(DbConnection &db)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kTable));
    db.exec(QStringLiteral("INSERT INTO %1 (%2, Documents) %3").arg(kTable, kKey, countsOf(QStringLiteral("data_SalesInfo"), QString())));
}

} // namespace DocumentDayCounts
