#include "PartyBalance.h"

#include "PartyCriteria.h"
#include "ReportConditions.h"

#include "ledger/KeptTotals.h"

namespace PartyBalance {

namespace {

const QString kBasic = QStringLiteral("p.PartyID, p.PartyCode, p.AccountNo, p.PartyTitle");
const QString kContacts = QStringLiteral(", p.Country, p.MobilePhone, p.HomePhone, p.Address");
const QString kClassification =
    QStringLiteral(", p.RegionID, p.RegionTitle, p.AreaID, p.AreaTitle, p.SectorID, p.SectorTitle");

QString balance()
{
    // Amounts are kept to four places; a sum of paisa that cancels out is
    // zero, however the database adds up its fractions.
    return QStringLiteral("ROUND(") + opening() + QStringLiteral(" + ") + debits() + QStringLiteral(" - ") + credits()
           + QStringLiteral(", 4)");
}

// The day of the last voucher in the range, read for each party from its
// account's day rows by the index, newest first: a GROUP BY over the
// range's day rows of every account would read a year of 1,000 accounts
// (366,000 rows) for the 400 parties on them.
QString lastVoucherDay(const ReportCriteria &c, const Shape &shape, QVariantList &params)
{
    QString sql = QStringLiteral("(SELECT MAX(t.TotalDate) FROM ") + KeptTotals::view()
                  + QStringLiteral(" t WHERE t.AccountNo = p.AccountNo AND t.TotalDate >= ? AND t.TotalDate <= ? AND t.Lines > 0");
    params << c.from << c.to;
    if (!shape.ignoresSession && c.sessionID) {
        sql += QStringLiteral(" AND t.SessionID = ?");
        params << *c.sessionID;
    }
    return sql + QLatin1Char(')');
}

QString defaultSelect(const ReportCriteria &c, const Shape &shape, QVariantList &params)
{
    QString s = kBasic;
    if (shape.columns == Columns::Contacts) s += kContacts;
    s += QStringLiteral(", ") + opening() + QStringLiteral(" AS OpeningBalance");
    if (shape.debitCreditNames)
        s += QStringLiteral(", ") + debits() + QStringLiteral(" AS Debit, ") + credits() + QStringLiteral(" AS Credit");
    else
        s += QStringLiteral(", ") + credits() + QStringLiteral(" AS VoucherCredit, ") + debits() + QStringLiteral(" AS VouchersDebit");
    if (shape.lastVoucherDate) s += QStringLiteral(", ") + lastVoucherDay(c, shape, params) + QStringLiteral(" AS VouchersDate");
    if (shape.columns == Columns::Classification) s += kClassification;
    return s;
}

// FROM and WHERE of every shape: the party rows, each with its account's
// session opening (sb) and one pass over its kept totals up to To (m):
// those before From make the rest of the opening, those from From on the
// debits and the credits.
BoundStatement source(const ReportCriteria &c, const Shape &shape)
{
    const std::optional<int> session = shape.ignoresSession ? std::nullopt : c.sessionID;
    QVariantList params;
    // " AND alias.SessionID = ?" of the session counted, when one is.
    auto ofSession = [&](const QString &alias) {
        if (!session) return QString();
        params << *session;
        return QStringLiteral(" AND ") + alias + QStringLiteral(".SessionID = ?");
    };
    QString sql = QStringLiteral(" FROM vw_PartiesInfo p LEFT JOIN (") + PartyCriteria::sessionOpenings(session, params)
                  + QStringLiteral(") sb ON sb.AccountNo = p.AccountNo LEFT JOIN (");
    // Read from the kept totals, by the month wherever From and To cut no
    // month: a party's year before From is twelve rows at most, whatever
    // its number of lines.
    sql += QStringLiteral("SELECT t.AccountNo, ")
           + KeptTotals::sumOf(QStringLiteral("CASE WHEN t.TotalDate < ? THEN t.DebitUnits - t.CreditUnits ELSE 0 END"))
           + QStringLiteral(" AS Earlier, ") + KeptTotals::sumOf(QStringLiteral("CASE WHEN t.TotalDate >= ? THEN t.DebitUnits ELSE 0 END"))
           + QStringLiteral(" AS Debits, ") + KeptTotals::sumOf(QStringLiteral("CASE WHEN t.TotalDate >= ? THEN t.CreditUnits ELSE 0 END"))
           + QStringLiteral(" AS Credits FROM ");
    params << c.from << c.from << c.from;
    KeptTotals::Period period;
    period.boundaries = {c.from, c.to.isValid() ? c.to.addDays(1) : QDate()};
    period.last = c.to;
    period.session = session;
    sql += KeptTotals::periodSource(period, dialectOf(c), &params) + QStringLiteral(" t WHERE t.TotalDate <= ?");
    params << c.to;
    sql += ofSession(QStringLiteral("t")) + QStringLiteral(" GROUP BY t.AccountNo) m ON m.AccountNo = p.AccountNo");
    if (shape.documents) {
        // A voucher a document posted, told by its document's kind.
        sql += QStringLiteral(
            " LEFT JOIN (SELECT d.AccountNo,"
            " SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END) AS DocDebits,"
            " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END) AS DocCredits,"
            " SUM(CASE WHEN s.Type = 'SALES' THEN CASE d.DrOrCr WHEN 'Dr' THEN d.Amount WHEN 'Cr' THEN -d.Amount ELSE 0 END ELSE 0 END) AS Sales,"
            " SUM(CASE WHEN s.Type = 'SRETURN' THEN CASE d.DrOrCr WHEN 'Cr' THEN d.Amount WHEN 'Dr' THEN -d.Amount ELSE 0 END ELSE 0 END) AS SReturn,"
            " SUM(CASE WHEN s.Type = 'PURCHASE' THEN CASE d.DrOrCr WHEN 'Cr' THEN d.Amount WHEN 'Dr' THEN -d.Amount ELSE 0 END ELSE 0 END) AS Purchase,"
            " SUM(CASE WHEN s.Type = 'PRETURN' THEN CASE d.DrOrCr WHEN 'Dr' THEN d.Amount WHEN 'Cr' THEN -d.Amount ELSE 0 END ELSE 0 END) AS PReturn"
            " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
            " INNER JOIN (SELECT AccountVoucherID, MIN(Type) AS Type FROM data_SalesInfo WHERE SalesID > 0"
            " AND Type IN ('SALES', 'SRETURN', 'PURCHASE', 'PRETURN') GROUP BY AccountVoucherID) s ON s.AccountVoucherID = d.VoucherID"
            " WHERE v.VoucherDate BETWEEN ? AND ?");
        params << c.from << c.to;
        sql += ofSession(QStringLiteral("v"));
        sql += QStringLiteral(" GROUP BY d.AccountNo) dm ON dm.AccountNo = p.AccountNo");
    }
    sql += QStringLiteral(" WHERE p.Discontinue = 0");
    sql += PartyCriteria::partyConditions(c, QStringLiteral("p"), !shape.ignoresParty, params);
    if (shape.exceptPartyID) {
        sql += QStringLiteral(" AND p.PartyID <> ?");
        params << *shape.exceptPartyID;
    }
    if (shape.filter == Filter::NonZero) sql += QStringLiteral(" AND ") + balance() + QStringLiteral(" <> 0");
    if (shape.filter == Filter::Zero) sql += QStringLiteral(" AND ") + balance() + QStringLiteral(" = 0");
    return {sql, params};
}

} // namespace

QString opening() { return QStringLiteral("(COALESCE(sb.OpeningBal, 0) + COALESCE(m.Earlier, 0))"); }
QString debits() { return QStringLiteral("COALESCE(m.Debits, 0)"); }
QString credits() { return QStringLiteral("COALESCE(m.Credits, 0)"); }
QString ownDebits() { return QStringLiteral("(COALESCE(m.Debits, 0) - COALESCE(dm.DocDebits, 0))"); }
QString ownCredits() { return QStringLiteral("(COALESCE(m.Credits, 0) - COALESCE(dm.DocCredits, 0))"); }
QString documents(const QString &kind) { return QStringLiteral("COALESCE(dm.%1, 0)").arg(kind); }

BoundStatement statement(const ReportCriteria &c, const Shape &shape)
{
    const BoundStatement from = source(c, shape);
    // The select list's values come first, as its marks stand first.
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + (shape.selectList.isEmpty() ? defaultSelect(c, shape, params) : shape.selectList) + from.sql;
    // Two parties of one name or one account keep a fixed order.
    if (shape.order == Order::ByCode) sql += QStringLiteral(" ORDER BY p.AccountNo, p.PartyID");
    if (shape.order == Order::ByName) sql += QStringLiteral(" ORDER BY p.PartyTitle, p.PartyID");
    return {sql, params + from.params};
}

BoundStatement accounts(const ReportCriteria &c, const Shape &shape)
{
    const BoundStatement from = source(c, shape);
    return {QStringLiteral("SELECT p.AccountNo") + from.sql, from.params};
}

} // namespace PartyBalance
