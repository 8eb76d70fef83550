/*
 * Lists the vouchers that match a search window's filter, for nine kinds of window told apart by
 * the number m_kind. The kind picks the caption and prefix from one table and one of three query
 * shapes: vouchers alone, vouchers reached through staff advances, or vouchers reached through
 * salaries. search() has the statement built, runs it on the ledger connection and turns each
 * record into a row of texts in the order of gridColumns(). The query shapes share one column
 * order, because search() reads the results by position.
 */
#include "VoucherFinder.h"

#include "VoucherNumbers.h"

#include "core/Money.h"
#include "core/SystemDates.h"
#include "ledger/LedgerConnection.h"
#include "shell/SessionRecords.h"
#include "shell/BusinessUnitRecords.h"

#include <QSqlQuery>

namespace {

struct KindText
{
    const char *caption;
    const char *prefix;
};

// The position in this table is the kind: 0 to 5 search vouchers directly, 6 and 7 go through
// advances, 8 through salaries. BuildVoucherSearchQuery branches on the same numbers, so a new
// entry or a changed order has to be matched there.
const KindText kinds[] = {
    {"Search Window - Cash Payment Vouchers", "CP-"},     {"Search Window - Cash Receipt Vouchers", "CR-"},
    {"Search Window - Bank Payment Vouchers", "BP-"},     {"Search Window - Bank Receipt Vouchers", "BR-"},
    {"Search Window - Journal Vouchers", "JV-"},          {"Search Window - Bank Journal Vouchers", "BJ-"},
    {"Search Window - Staff Advance Voucher", "CP-"},     {"Search Window - Staff Adv. Return Voucher", "CR-"},
    {"Search Window - Staff Salary Voucher", "CP-"},
};

bool chosen(const QVariant &v) { return v.isValid() && !v.isNull(); }

// A voucher's own total: the side that carries it, counted once. A balanced
// voucher's two sides agree; a one-sided remnant shows what it holds.
const QString totals = QStringLiteral(
    "(SELECT COALESCE(SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END), 0) FROM VoucherDetails d"
    " WHERE d.VoucherID = v.VoucherID) AS Debit,"
    " (SELECT COALESCE(SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END), 0) FROM VoucherDetails d"
    " WHERE d.VoucherID = v.VoucherID) AS Credit");

// The session and unit filters, each on the columns of the rows listed.
void addKeys(QString &sql, QVariantList &params, const QString &sessionColumn, const QString &unitColumn,
             const VoucherSearchFilter &f)
{
    // The condition starts with AND, so the statement must already have its WHERE. Each value is
    // appended together with its placeholder, since the parameters are bound by position.
    if (chosen(f.sessionID)) {
        sql += QStringLiteral(" AND %1 = ?").arg(sessionColumn);
        params << f.sessionID.toLongLong();
    }
    if (chosen(f.businessUnitID)) {
        sql += QStringLiteral(" AND %1 = ?").arg(unitColumn);
        params << f.businessUnitID.toLongLong();
    }
}

void addDates(QString &sql, QVariantList &params, const QString &column, const VoucherSearchFilter &f)
{
    // Without a valid start date no date condition is added, even when an end date is given. A
    // start date alone means that one day; with both, the two end days are included.
    if (!f.from.isValid()) return;
    if (f.to.isValid()) {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << f.from << f.to;
    } else {
        sql += QStringLiteral(" AND %1 = ?").arg(column);
        params << f.from;
    }
}

} // namespace

QString VoucherFinder::caption() const
{
    return knowsKind() ? QString::fromLatin1(kinds[m_kind].caption) : QStringLiteral(" Search Window -");
}

QString VoucherFinder::prefix() const
{
    return knowsKind() ? QString::fromLatin1(kinds[m_kind].prefix) : QString();
}

QVariantList VoucherFinder::gridColumns() const
{
    // For a known kind, seven groups of a title and two numbers, in the order in which search()
    // fills its rows.
    if (!knowsKind()) return {};
    return {QStringLiteral("ID"), 0, 1, QStringLiteral("Session"), 1850, 1, QStringLiteral("V.No"), 1200, 4,
            QStringLiteral("V.Date"), 1300, 4, QStringLiteral("Amount"), 1100, 4, QStringLiteral("Business Unit"), 2250, 1,
            QStringLiteral("Remarks"), 2600, 1};
}

QList<LookupRow> VoucherFinder::sessions() const
{
    return SessionRecords::rows(SessionRecords::Which::Current);
}

QList<LookupRow> VoucherFinder::businessUnits() const
{
    return BusinessUnitRecords::rows(BusinessUnitRecords::Order::ByKey);
}

BoundStatement VoucherFinder::BuildVoucherSearchQuery(const VoucherSearchFilter &f) const
{
    // search() reads these columns by position: 4 and 5 are the debit and credit sums, 11 is the
    // RowKey that each branch adds last. A column inserted earlier would shift them.
    QString sql = QStringLiteral("SELECT v.VoucherID, s.SessionTitle, v.VoucherNo, v.VoucherDate, ") + totals
                  + QStringLiteral(", b.BusinessUnitTitle, v.Remarks AS MasterRemarks, v.DailyBalancesID, v.SessionID,"
                                   " v.BusinessUnitID");
    QVariantList params;
    // Left joins keep a voucher in the list when its session or business unit has no matching
    // record; its title is then null.
    const QString titles = QStringLiteral(" LEFT JOIN SessionInfo s ON s.SessionID = v.SessionID"
                                          " LEFT JOIN gen_BusinessUnitsInfo b ON b.BusinessUnitID = v.BusinessUnitID");
    if (m_kind <= 5) {
        // Every voucher of the series is listed, also one whose lines are all
        // on the cash account, and each with its own total.
        sql += QStringLiteral(", v.VoucherID AS RowKey FROM Voucher v") + titles + QStringLiteral(" WHERE 1 = 1");
        if (!f.number.isEmpty()) {
            sql += QStringLiteral(" AND LOWER(v.VoucherNo) LIKE LOWER(?)");
            params << QLatin1Char('%') + f.number + QLatin1Char('%');
        }
        // The reference completes the number to one exact voucher number, ignoring case: number
        // "CP-" with reference "7" finds "CP-7" but not "CP-70".
        if (!f.reference.isEmpty()) {
            sql += QStringLiteral(" AND LOWER(v.VoucherNo) = LOWER(?)");
            params << f.number + f.reference;
        }
        addKeys(sql, params, QStringLiteral("v.SessionID"), QStringLiteral("v.BusinessUnitID"), f);
        addDates(sql, params, QStringLiteral("v.VoucherDate"), f);
        sql += QStringLiteral(" ORDER BY v.VoucherDate, v.VoucherNo");
        return BoundStatement(sql, params);
    }
    const qint64 reference = VoucherNumbers::leadingWhole(f.reference);
    if (m_kind <= 7) {
        // The statement is started afresh because DISTINCT must follow SELECT directly. AdvanceID
        // is among the columns, so a voucher tied to two advances still gives two rows, each with
        // its own key.
        sql = QStringLiteral("SELECT DISTINCT v.VoucherID, s.SessionTitle, v.VoucherNo, v.VoucherDate, ") + totals
              + QStringLiteral(", b.BusinessUnitTitle, v.Remarks AS MasterRemarks, v.DailyBalancesID, v.SessionID,"
                               " v.BusinessUnitID, e.AdvanceID AS RowKey FROM data_EmpAdvanceInfo e"
                               " INNER JOIN Voucher v ON v.VoucherID = e.AccountVoucherID")
              + titles + QStringLiteral(" WHERE v.VoucherID > 0 AND e.AdvanceType = ?");
        params << (m_kind == 6 ? QStringLiteral("ADVANCE") : QStringLiteral("REPAY"));
        if (!f.reference.isEmpty()) {
            sql += QStringLiteral(" AND e.AdvanceVNo = ?");
            params << reference;
        }
        addKeys(sql, params, QStringLiteral("v.SessionID"), QStringLiteral("v.BusinessUnitID"), f);
        addDates(sql, params, QStringLiteral("v.VoucherDate"), f);
        if (m_kind == 7) sql += QStringLiteral(" ORDER BY v.VoucherDate, v.VoucherNo");
        return BoundStatement(sql, params);
    }
    sql += QStringLiteral(", e.SalaryID AS RowKey FROM data_EmpSalaryInfo e INNER JOIN Voucher v ON v.VoucherID = e.AccountVoucherID")
           + titles + QStringLiteral(" WHERE e.SalaryID > 0");
    if (!f.reference.isEmpty()) {
        sql += QStringLiteral(" AND e.SalaryVNo = ?");
        params << reference;
    }
    // Session, unit and date are filtered on the salary record, while the columns shown and the
    // sort order come from its voucher.
    addKeys(sql, params, QStringLiteral("e.SessionID"), QStringLiteral("e.BusinessUnitID"), f);
    addDates(sql, params, QStringLiteral("e.SalaryDate"), f);
    sql += QStringLiteral(" ORDER BY v.VoucherDate, v.VoucherNo");
    return BoundStatement(sql, params);
}

QList<QStringList> VoucherFinder::search(const VoucherSearchFilter &filter) const
{
    QList<QStringList> rows;
    if (!knowsKind()) return rows;
    const BoundStatement s = BuildVoucherSearchQuery(filter);
    QSqlQuery q = ledgerConnection().exec(s.sql, s.params);
    // Reads from the record the query currently stands on and gives an empty text for null, as for
    // a title the left joins did not find.
    auto text = [&q](int column) { return q.value(column).isNull() ? QString() : q.value(column).toString(); };
    while (q.next()) {
        const Money debit = Money::fromVariant(q.value(4));
        const Money credit = Money::fromVariant(q.value(5));
        const QDate date = q.value(3).toDate();
        // The larger side is the amount shown: 150 against 150 gives 150, and a voucher holding
        // only a credit of 40 gives 40 rather than 0.
        rows.append({q.value(11).toString(), text(1), text(2), date.isValid() ? SystemDates::listText(date) : QString(),
                     VoucherNumbers::plain(debit >= credit ? debit : credit), text(6), text(7)});
    }
    return rows;
}
