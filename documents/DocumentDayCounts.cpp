#include "DocumentDayCounts.h"
// Writes: DocumentDayCounts (by its name below).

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

// The smaller and the greater of two keys, a key of nothing giving way to the other.
QString lesser(const QString &a, const QString &b)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 WHEN %2 IS NULL OR %1 <= %2 THEN %1 ELSE %2 END").arg(a, b);
}
QString greater(const QString &a, const QString &b)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 WHEN %2 IS NULL OR %1 >= %2 THEN %1 ELSE %2 END").arg(a, b);
}

// Adds the counted documents of each day (key, count, first key, last key)
// to what is kept: documents taken off bring no keys, and the keys they
// leave are put right by keysAfterRemoval.
QString addTo(const QString &select)
{
    const QString first = kTable + QStringLiteral(".FirstSalesID"), last = kTable + QStringLiteral(".LastSalesID");
    return QStringLiteral("INSERT INTO %1 (%2, Documents, FirstSalesID, LastSalesID) %3 ON CONFLICT (%2) DO UPDATE SET"
                          " Documents = %1.Documents + excluded.Documents, FirstSalesID = %4, LastSalesID = %5")
        .arg(kTable, kKey, select, lesser(first, QStringLiteral("excluded.FirstSalesID")),
             greater(last, QStringLiteral("excluded.LastSalesID")));
}

// The documents of a set of rows (a table, or a trigger's old or new rows)
// counted by day with their first and last keys; sign "-" takes them off.
QString countsOf(const QString &rows, const QString &sign)
{
    const QString keys = sign.isEmpty() ? QStringLiteral("MIN(d.SalesID), MAX(d.SalesID)")
                                        : QStringLiteral("CAST(NULL AS INTEGER), CAST(NULL AS INTEGER)");
    return QStringLiteral("SELECT %1, %2COUNT(*), %5 FROM %3 d WHERE %4 GROUP BY %1 ORDER BY %1")
        .arg(keyOf(QStringLiteral("d")), sign, rows, listable(QStringLiteral("d")), keys);
}

// One document of a trigger's row added to its day (n = 1) or taken off (n = -1).
QString one(const QString &row, int n)
{
    const QString keys = n > 0 ? QStringLiteral("%1.SalesID, %1.SalesID").arg(row)
                               : QStringLiteral("CAST(NULL AS INTEGER), CAST(NULL AS INTEGER)");
    return addTo(QStringLiteral("SELECT %1, %2, %3 WHERE %4").arg(keyOf(row)).arg(n).arg(keys, listable(row)));
}

// The first and last keys of the days that lost their first or last
// documents (`removed`: rows of the documents gone, alias o, their days
// matched to the kept row c), found again by one step each into
// ix_SalesInfo_List; a day left empty keeps no key.
QString keysAfterRemoval(const QString &removed)
{
    const QString member = QStringLiteral("t.Type = %1.Type AND t.PartyID = %1.PartyID AND t.SalesDate = %1.SalesDate"
                                          " AND t.SessionID = %1.SessionID")
                               .arg(kTable);
    return QStringLiteral("UPDATE %1 SET FirstSalesID = (SELECT MIN(t.SalesID) FROM data_SalesInfo t WHERE %2),"
                          " LastSalesID = (SELECT MAX(t.SalesID) FROM data_SalesInfo t WHERE %2)"
                          " WHERE EXISTS (SELECT 1 FROM %3 WHERE o.Type = %1.Type AND o.PartyID = %1.PartyID"
                          " AND o.SalesDate = %1.SalesDate AND o.SessionID = %1.SessionID"
                          " AND (o.SalesID = %1.FirstSalesID OR o.SalesID = %1.LastSalesID))")
        .arg(kTable, member, removed);
}

const QString kMoved = QStringLiteral("OLD.Type IS DISTINCT FROM NEW.Type OR OLD.PartyID IS DISTINCT FROM NEW.PartyID"
                                      " OR OLD.SalesDate IS DISTINCT FROM NEW.SalesDate"
                                      " OR OLD.SessionID IS DISTINCT FROM NEW.SessionID");

// The row of a row trigger as a one-row set of the documents gone.
QString oldRow()
{
    return QStringLiteral("(SELECT OLD.Type AS Type, OLD.PartyID AS PartyID, OLD.SalesDate AS SalesDate,"
                          " OLD.SessionID AS SessionID, OLD.SalesID AS SalesID) o");
}

void createSqliteTriggers(DbConnection &db)
{
    // One document at a time: SQLite's triggers are row triggers.
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountInsert AFTER INSERT ON data_SalesInfo BEGIN %1; END")
                .arg(one(QStringLiteral("NEW"), 1)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountDelete AFTER DELETE ON data_SalesInfo BEGIN %1; %2; END")
                .arg(one(QStringLiteral("OLD"), -1), keysAfterRemoval(oldRow())));
    QString moved = kMoved;
    moved.replace(QStringLiteral("IS DISTINCT FROM"), QStringLiteral("IS NOT"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_SalesInfo_CountMove AFTER UPDATE OF %1 ON data_SalesInfo WHEN %2 BEGIN %3; %4; %5; END")
                .arg(kKey, moved, one(QStringLiteral("OLD"), -1), keysAfterRemoval(oldRow()), one(QStringLiteral("NEW"), 1)));
}

void createPostgresTriggers(DbConnection &db)
{
    // Inserts and deletes once per statement, counted by day in the order
    // of the key, so that two savings take the counts they share in the
    // same order; a document moved, once per row and only when it moves.
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION rb_DocumentDayCounts() RETURNS trigger AS $$ BEGIN"
                           " IF TG_OP = 'INSERT' THEN %1;"
                           " ELSIF TG_OP = 'DELETE' THEN %2; %3;"
                           " ELSE %4; %5; %6; END IF;"
                           " RETURN NULL; END $$ LANGUAGE plpgsql")
                .arg(addTo(countsOf(QStringLiteral("new_documents"), QString())),
                     addTo(countsOf(QStringLiteral("old_documents"), QStringLiteral("-"))),
                     keysAfterRemoval(QStringLiteral("old_documents o")), one(QStringLiteral("OLD"), -1),
                     keysAfterRemoval(oldRow()), one(QStringLiteral("NEW"), 1)));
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
    counts->firstKey = QStringLiteral("c.FirstSalesID");
    counts->lastKey = QStringLiteral("c.LastSalesID");
    return counts;
}

QString differences()
{
    // A day whose count agrees may still keep a first or last key that is not its documents'.
    return QStringLiteral("SELECT %1, SUM(Kept), SUM(Counted), MAX(KeptFirst), MAX(FirstKey), MAX(KeptLast), MAX(LastKey)"
                          " FROM (SELECT %1, Documents AS Kept, 0 AS Counted, FirstSalesID AS KeptFirst, LastSalesID AS KeptLast,"
                          " CAST(NULL AS INTEGER) AS FirstKey, CAST(NULL AS INTEGER) AS LastKey FROM %2"
                          " UNION ALL SELECT %3, 0, COUNT(*), NULL, NULL, MIN(d.SalesID), MAX(d.SalesID) FROM data_SalesInfo d"
                          " WHERE %4 GROUP BY %3) x"
                          " GROUP BY %1 HAVING SUM(Kept) <> SUM(Counted) OR COALESCE(MAX(KeptFirst), 0) <> COALESCE(MAX(FirstKey), 0)"
                          " OR COALESCE(MAX(KeptLast), 0) <> COALESCE(MAX(LastKey), 0) ORDER BY %1")
        .arg(kKey, kTable, keyOf(QStringLiteral("d")), listable(QStringLiteral("d")));
}

void install(DbConnection &db)
{
    // In the order of the list's index, so that a window of days is one
    // range of it; on SQLite the table is its key. The triggers that keep
    // it come with its first and last keys (keepKeys).
    db.exec(QStringLiteral("CREATE TABLE %1 (Type VARCHAR(20) NOT NULL, PartyID INTEGER NOT NULL, SalesDate DATE NOT NULL,"
                           " SessionID INTEGER NOT NULL, Documents INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (%2))")
                .arg(kTable, kKey)
            + (db.dialect().isSqlite() ? QStringLiteral(" WITHOUT ROWID") : QString()));
}

void keepKeys(DbConnection &db)
{
    for (const char *trigger : {"tr_SalesInfo_CountInsert", "tr_SalesInfo_CountDelete", "tr_SalesInfo_CountMove"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(QLatin1String(trigger),
                                                                 db.dialect().isSqlite() ? QString() : QStringLiteral(" ON data_SalesInfo")));
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN FirstSalesID INTEGER").arg(kTable));
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN LastSalesID INTEGER").arg(kTable));
    if (db.dialect().isSqlite()) createSqliteTriggers(db);
    else createPostgresTriggers(db);
    rebuild(db);
}

void rebuild(DbConnection &db)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(kTable));
    db.exec(QStringLiteral("INSERT INTO %1 (%2, Documents, FirstSalesID, LastSalesID) %3")
                .arg(kTable, kKey, countsOf(QStringLiteral("data_SalesInfo"), QString())));
}

} // namespace DocumentDayCounts
