#include "KeptTotals.h"
// Writes: AccountDayTotals AccountMonthTotals AccountDayTotalsPending (by their names below).

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace KeptTotals {

namespace {

const QString kColumns = QStringLiteral("SessionID, TotalDate, AccountNo, BusinessUnitID, DebitUnits, CreditUnits, Lines");
const QString kKey = QStringLiteral("SessionID, TotalDate, AccountNo, BusinessUnitID");

// A line's amount on one side, in ten-thousandths: the amounts are kept to
// four decimals, so the rounding only takes off what floating point added.
QString units(const QString &line, const char *side)
{
    return QStringLiteral("CASE WHEN %1.DrOrCr = '%2' THEN CAST(ROUND(%1.Amount * 10000) AS BIGINT) ELSE 0 END")
        .arg(line, QLatin1String(side));
}

// The totals of some lines, grouped by their voucher's day, session and unit.
// sign is "" to add them, "-" to take them off.
// day is the date a total is kept under, given the voucher's date: the day
// itself, or the first of its month.
using DayOf = QString (*)(const QString &date);
QString sameDay(const QString &date) { return date; }

QString linesOfVouchers(const QString &lines, const QString &sign, DayOf day = sameDay)
{
    const QString date = day(QStringLiteral("v.VoucherDate"));
    return QStringLiteral("SELECT v.SessionID, %5, l.AccountNo, COALESCE(v.BusinessUnitID, 0),"
                          " %2SUM(%3), %2SUM(%4), %2COUNT(*)"
                          " FROM %1 l INNER JOIN Voucher v ON v.VoucherID = l.VoucherID"
                          " WHERE 1 = 1 GROUP BY v.SessionID, %5, l.AccountNo, COALESCE(v.BusinessUnitID, 0)")
        .arg(lines, sign, units(QStringLiteral("l"), "Dr"), units(QStringLiteral("l"), "Cr"), date);
}

// The lines of one voucher, at the day, session and unit its header (OLD or
// NEW in a trigger) names.
QString linesOfHeader(const QString &header, const QString &sign, DayOf day = sameDay)
{
    return QStringLiteral("SELECT %1.SessionID, %5, d.AccountNo, COALESCE(%1.BusinessUnitID, 0),"
                          " %2SUM(%3), %2SUM(%4), %2COUNT(*)"
                          " FROM VoucherDetails d WHERE d.VoucherID = %1.VoucherID GROUP BY d.AccountNo")
        .arg(header, sign, units(QStringLiteral("d"), "Dr"), units(QStringLiteral("d"), "Cr"), day(header + QStringLiteral(".VoucherDate")));
}

QString sqliteMonth(const QString &date) { return QStringLiteral("DATE(%1, 'start of month')").arg(date); }
QString postgresMonth(const QString &date) { return QStringLiteral("CAST(DATE_TRUNC('month', %1) AS DATE)").arg(date); }

const QString kDays = QStringLiteral("AccountDayTotals");
const QString kMonths = QStringLiteral("AccountMonthTotals");

QString addTo(const QString &table, const QString &select)
{
    return QStringLiteral("INSERT INTO %1 (%2) %3 ON CONFLICT (%4) DO UPDATE SET"
                          " DebitUnits = %1.DebitUnits + excluded.DebitUnits,"
                          " CreditUnits = %1.CreditUnits + excluded.CreditUnits,"
                          " Lines = %1.Lines + excluded.Lines")
        .arg(table, kColumns, select, kKey);
}

void createTables(DbConnection &db)
{
    const bool sqlite = db.dialect().isSqlite();
    // The key leads with the session and the date: a period's sums are one
    // range of it. On SQLite the table is its key, so that range covers the
    // amounts too. The months hold the same sums by the first of the month,
    // so that a year is read in a dozen rows an account.
    for (const QString &table : {kDays, kMonths})
        db.exec(QStringLiteral("CREATE TABLE %1 ("
                               " SessionID INTEGER NOT NULL,"
                               " TotalDate DATE NOT NULL,"
                               " AccountNo INTEGER NOT NULL,"
                               " BusinessUnitID INTEGER NOT NULL,"
                               " DebitUnits BIGINT NOT NULL DEFAULT 0,"
                               " CreditUnits BIGINT NOT NULL DEFAULT 0,"
                               " Lines INTEGER NOT NULL DEFAULT 0,"
                               " PRIMARY KEY (SessionID, TotalDate, AccountNo, BusinessUnitID))")
                    .arg(table)
                + (sqlite ? QStringLiteral(" WITHOUT ROWID") : QString()));
    // One account's days, for the opening of its ledger.
    db.exec(QStringLiteral("CREATE INDEX ix_AccountDayTotals_Account ON AccountDayTotals (AccountNo, SessionID, TotalDate)"));
    if (!sqlite)
        db.exec(QStringLiteral("CREATE TABLE AccountDayTotalsPending ("
                               " SessionID INTEGER NOT NULL,"
                               " TotalDate DATE NOT NULL,"
                               " AccountNo INTEGER NOT NULL,"
                               " BusinessUnitID INTEGER NOT NULL,"
                               " DebitUnits BIGINT NOT NULL,"
                               " CreditUnits BIGINT NOT NULL,"
                               " Lines INTEGER NOT NULL)"
                               // Every commit empties it: cleaned often, it stays a page or two.
                               " WITH (autovacuum_vacuum_threshold = 1000, autovacuum_vacuum_scale_factor = 0)"));
    if (!sqlite)
        // One row while a transaction has notes to fold: its commit folds them once.
        db.exec(QStringLiteral("CREATE TABLE AccountDayTotalsFold (Requested INTEGER NOT NULL)"));
}

void createSqliteTriggers(DbConnection &db)
{
    // Each statement twice: once for the day, once for its month.
    const auto both = [](const std::function<QString(const QString &, DayOf)> &statement) {
        return statement(kDays, sameDay) + QStringLiteral("; ") + statement(kMonths, sqliteMonth) + QStringLiteral(";");
    };
    const auto line = [&](const QString &row, const QString &sign) {
        return both([=](const QString &table, DayOf day) {
            return addTo(table, QStringLiteral("SELECT v.SessionID, %5, %1.AccountNo, COALESCE(v.BusinessUnitID, 0),"
                                               " %2(%3), %2(%4), %2 1 FROM Voucher v WHERE v.VoucherID = %1.VoucherID")
                                    .arg(row, sign, units(row, "Dr"), units(row, "Cr"), day(QStringLiteral("v.VoucherDate"))));
        });
    };
    const auto header = [&](const QString &row, const QString &sign) {
        return both([=](const QString &table, DayOf day) { return addTo(table, linesOfHeader(row, sign, day)); });
    };
    const QString oldRow = QStringLiteral("OLD");
    const QString newRow = QStringLiteral("NEW");
    const QString plus;
    const QString minus = QStringLiteral("-");
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsInsert AFTER INSERT ON VoucherDetails BEGIN %1 END")
                .arg(line(newRow, plus)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsDelete AFTER DELETE ON VoucherDetails BEGIN %1 END")
                .arg(line(oldRow, minus)));
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsUpdate AFTER UPDATE OF VoucherID, AccountNo, Amount, DrOrCr"
                           " ON VoucherDetails BEGIN %1 %2 END")
                .arg(line(oldRow, minus), line(newRow, plus)));
    // A voucher moved to another day, session or unit takes its lines along.
    db.exec(QStringLiteral("CREATE TRIGGER tr_Voucher_TotalsMove AFTER UPDATE OF VoucherDate, SessionID, BusinessUnitID ON Voucher"
                           " WHEN OLD.VoucherDate IS NOT NEW.VoucherDate OR OLD.SessionID IS NOT NEW.SessionID"
                           " OR COALESCE(OLD.BusinessUnitID, 0) <> COALESCE(NEW.BusinessUnitID, 0)"
                           " BEGIN %1 %2 END")
                .arg(header(oldRow, minus), header(newRow, plus)));
    // Lines still there when their voucher goes stop counting with it.
    db.exec(QStringLiteral("CREATE TRIGGER tr_Voucher_TotalsDelete AFTER DELETE ON Voucher BEGIN %1 END").arg(header(oldRow, minus)));
    db.exec(QStringLiteral("CREATE VIEW vw_AccountDayTotals AS SELECT %1 FROM AccountDayTotals").arg(kColumns));
    // No notes wait on SQLite: the triggers keep the totals themselves.
    db.exec(QStringLiteral("CREATE VIEW vw_AccountTotalsPending AS SELECT %1 FROM AccountDayTotals WHERE 1 = 0").arg(kColumns));
}

void createPostgresTriggers(DbConnection &db)
{
    const QString pending = QStringLiteral("AccountDayTotalsPending");
    // The first note of a transaction asks once for the fold at its commit;
    // the mark is the transaction's own setting, taken back with it.
    const auto note = [&](const QString &select) {
        return QStringLiteral("INSERT INTO %1 (%2) %3;"
                              " IF current_setting('ravenbook.kept_totals_noted', true) IS DISTINCT FROM 'yes' THEN"
                              " INSERT INTO AccountDayTotalsFold (Requested) VALUES (1);"
                              " PERFORM set_config('ravenbook.kept_totals_noted', 'yes', true);"
                              " END IF;")
            .arg(pending, kColumns, select);
    };
    // Once per statement: a voucher's lines go in as one statement and are
    // noted as one row per account and day.
    db.exec(QStringLiteral("CREATE FUNCTION rb_KeptTotalsLines() RETURNS trigger AS $$ BEGIN"
                           " IF TG_OP <> 'INSERT' THEN %1 END IF;"
                           " IF TG_OP <> 'DELETE' THEN %2 END IF;"
                           " RETURN NULL; END $$ LANGUAGE plpgsql")
                .arg(note(linesOfVouchers(QStringLiteral("old_lines"), QStringLiteral("-"))),
                     note(linesOfVouchers(QStringLiteral("new_lines"), QString()))));
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsInsert AFTER INSERT ON VoucherDetails"
                           " REFERENCING NEW TABLE AS new_lines FOR EACH STATEMENT EXECUTE FUNCTION rb_KeptTotalsLines()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsDelete AFTER DELETE ON VoucherDetails"
                           " REFERENCING OLD TABLE AS old_lines FOR EACH STATEMENT EXECUTE FUNCTION rb_KeptTotalsLines()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_TotalsUpdate AFTER UPDATE ON VoucherDetails"
                           " REFERENCING OLD TABLE AS old_lines NEW TABLE AS new_lines"
                           " FOR EACH STATEMENT EXECUTE FUNCTION rb_KeptTotalsLines()"));
    db.exec(QStringLiteral("CREATE FUNCTION rb_KeptTotalsVoucher() RETURNS trigger AS $$ BEGIN"
                           " IF TG_OP = 'UPDATE' THEN"
                           " IF OLD.VoucherDate IS NOT DISTINCT FROM NEW.VoucherDate"
                           " AND OLD.SessionID IS NOT DISTINCT FROM NEW.SessionID"
                           " AND COALESCE(OLD.BusinessUnitID, 0) = COALESCE(NEW.BusinessUnitID, 0) THEN RETURN NULL; END IF;"
                           " END IF;"
                           " %1"
                           " IF TG_OP = 'UPDATE' THEN %2 END IF;"
                           " RETURN NULL; END $$ LANGUAGE plpgsql")
                .arg(note(linesOfHeader(QStringLiteral("OLD"), QStringLiteral("-"))),
                     note(linesOfHeader(QStringLiteral("NEW"), QString()))));
    db.exec(QStringLiteral("CREATE TRIGGER tr_Voucher_TotalsMove AFTER UPDATE OF VoucherDate, SessionID, BusinessUnitID ON Voucher"
                           " FOR EACH ROW EXECUTE FUNCTION rb_KeptTotalsVoucher()"));
    db.exec(QStringLiteral("CREATE TRIGGER tr_Voucher_TotalsDelete AFTER DELETE ON Voucher"
                           " FOR EACH ROW EXECUTE FUNCTION rb_KeptTotalsVoucher()"));
    // At the commit, one transaction at a time: the notes of this one are
    // folded into the totals in the order of their key. Only a transaction
    // that has written all it will write holds a total, and it waits for
    // nothing else before it commits, so no two savings wait on each other.
    db.exec(QStringLiteral("CREATE FUNCTION rb_KeptTotalsFold() RETURNS trigger AS $$ BEGIN"
                           " PERFORM pg_advisory_xact_lock(hashtext('ravenbook.kept-totals'));"
                           " %1;"
                           " DELETE FROM AccountDayTotalsFold;"
                           " RETURN NULL; END $$ LANGUAGE plpgsql")
                .arg(QStringLiteral("WITH moved AS (DELETE FROM %1 RETURNING *), days AS (").arg(pending)
                         + addTo(kDays, QStringLiteral("SELECT %1, SUM(DebitUnits), SUM(CreditUnits), SUM(Lines) FROM moved"
                                                       " GROUP BY %1 ORDER BY %1")
                                            .arg(kKey))
                         + QStringLiteral(") ")
                         + addTo(kMonths, QStringLiteral("SELECT SessionID, %1, AccountNo, BusinessUnitID,"
                                                         " SUM(DebitUnits), SUM(CreditUnits), SUM(Lines) FROM moved"
                                                         " GROUP BY SessionID, %1, AccountNo, BusinessUnitID ORDER BY 1, 2, 3, 4")
                                              .arg(postgresMonth(QStringLiteral("TotalDate"))))));
    db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER tr_AccountDayTotalsFold_AtCommit AFTER INSERT ON AccountDayTotalsFold"
                           " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION rb_KeptTotalsFold()"));
    db.exec(QStringLiteral("CREATE VIEW vw_AccountDayTotals AS SELECT %1 FROM AccountDayTotals"
                           " UNION ALL SELECT %1 FROM %2")
                .arg(kColumns, pending));
    db.exec(QStringLiteral("CREATE VIEW vw_AccountTotalsPending AS SELECT %1 FROM %2").arg(kColumns, pending));
}

} // namespace

QString view() { return QStringLiteral("vw_AccountDayTotals"); }

QString sumOf(const QString &unitsColumn)
{
    return QStringLiteral("SUM(%1) / 10000.0").arg(unitsColumn);
}

QString periodSource(const Period &period, const SqlDialect &dialect, QVariantList *params)
{
    // A month that a boundary cuts is read by its days; every other month by
    // its one row.
    QList<QDate> cut;
    for (const QDate &b : period.boundaries)
        if (b.isValid() && b.day() != 1 && !cut.contains(QDate(b.year(), b.month(), 1))) cut << QDate(b.year(), b.month(), 1);
    // The session, the unit and the last day bound every arm, so that each
    // reads its own range of the key.
    QString bounds = QStringLiteral(" WHERE 1 = 1");
    QVariantList boundParams;
    if (period.session) {
        bounds += QStringLiteral(" AND SessionID = ?");
        boundParams << *period.session;
    }
    if (period.last.isValid()) {
        bounds += QStringLiteral(" AND TotalDate <= ?");
        boundParams << period.last;
    }
    if (period.unit) {
        bounds += QStringLiteral(" AND BusinessUnitID = ?");
        boundParams << *period.unit;
    }
    QStringList whole, days;
    QVariantList wholeParams, dayParams;
    for (const QDate &m : std::as_const(cut)) {
        whole << QStringLiteral(" AND TotalDate <> ?");
        wholeParams << m;
        days << QStringLiteral("(TotalDate >= ? AND TotalDate < ?)");
        dayParams << m << m.addMonths(1);
    }
    // An arm that can hold no row is left out: a source of the months alone
    // is read by SQLite straight into the sums, not copied through a union.
    *params << boundParams << wholeParams;
    QString sql = QStringLiteral("(SELECT %1 FROM AccountMonthTotals").arg(kColumns) + bounds + whole.join(QString());
    if (!days.isEmpty()) {
        sql += QStringLiteral(" UNION ALL SELECT %1 FROM AccountDayTotals").arg(kColumns) + bounds + QStringLiteral(" AND (")
               + days.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        *params << boundParams << dayParams;
    }
    if (dialect.isPostgres()) {
        sql += QStringLiteral(" UNION ALL SELECT %1 FROM vw_AccountTotalsPending").arg(kColumns) + bounds;
        *params << boundParams;
    }
    return sql + QStringLiteral(")");
}

void install(DbConnection &db)
{
    createTables(db);
    if (db.dialect().isSqlite()) createSqliteTriggers(db);
    else createPostgresTriggers(db);
    rebuild(db);
}

void rebuild(DbConnection &db)
{
    if (db.dialect().isPostgres()) {
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('ravenbook.kept-totals'))"));
        db.exec(QStringLiteral("DELETE FROM AccountDayTotalsPending"));
    }
    db.exec(QStringLiteral("DELETE FROM AccountDayTotals"));
    db.exec(QStringLiteral("DELETE FROM AccountMonthTotals"));
    db.exec(QStringLiteral("INSERT INTO AccountDayTotals (%1) %2")
                .arg(kColumns, linesOfVouchers(QStringLiteral("VoucherDetails"), QString())));
    db.exec(QStringLiteral("INSERT INTO AccountMonthTotals (%1) %2")
                .arg(kColumns, linesOfVouchers(QStringLiteral("VoucherDetails"), QString(),
                                               db.dialect().isSqlite() ? sqliteMonth : postgresMonth)));
}

} // namespace KeptTotals
