#include "PartyBillsStatements.h"

#include "PartyCriteria.h"
#include "ReportConditions.h"

namespace PartyBillsStatements {

namespace {

// Texts compared character by character, whatever the server's collation.
QString byCharacter(const SqlDialect &d)
{
    return d.isSqlite() ? QString() : QStringLiteral(" COLLATE \"C\"");
}

// " WHERE ..." over the bill `m` and its party `p`: the documents the
// criteria choose; the values go to `params`.
QString billConditions(const ReportCriteria &c, QVariantList &params)
{
    ReportConditions w(c);
    w.add(QStringLiteral("m.SalesID > 0")).add(QStringLiteral("m.Type NOT IN ('ISSUE', 'RECEIVE')"));
    const QString type = c.text(QStringLiteral("Cbo_Type"));
    if (!type.isEmpty() && type != QLatin1String("All")) w.add(QStringLiteral("m.Type = ?"), {type});
    w.dates(QStringLiteral("m.SalesDate"));
    params = w.params();
    return w.whereText() + PartyCriteria::partyConditions(c, QStringLiteral("p"), true, params);
}

// Each party's place among the parties as the bills form orders their codes
// (platform/report's comparison of two keys): no code first, then the codes
// as the form compares texts, letter case aside, except that two codes of
// digits alone, no leading zero, of different lengths order as numbers
// (99999 before 110001). CodeRank holds that as a whole number, for the
// sort to compare numbers on nearly every line:
//   0                 no code
//   1                 a code that sorts before every number ("0123", "-5")
//   4 + 2 x the code  a code of digits alone, no leading zero (up to 18)
//   9 x 10^18         a code that sorts after every number ("AB12")
// and CodeKey, where the rank leaves codes alike, the code with its case
// folded: codes equal but for their case share a place, as they share a
// head on the form. A code that starts with a digit and holds a letter has
// no one place among numbers of other lengths ("12A" stands before "120001"
// and "9" as texts, "9" before "120001" as numbers); it is placed just before
// the numbers of its length (3 + 2 x 10^(length - 1)). Codes are the party's
// ledger account, so the books hold none of those.
//
// DISTINCT keeps the few parties' keys worked out once, party by party:
// SQLite would otherwise work them out again on every line.
QString partyCodeOrder(const SqlDialect &d)
{
    const QString code = QStringLiteral("COALESCE(TRIM(PartyCode), '')");
    const QString first = QStringLiteral("SUBSTR(") + code + QStringLiteral(", 1, 1)") + byCharacter(d);
    // What is left of the code with its digits taken out.
    QString rest = code;
    for (char digit = '0'; digit <= '9'; ++digit) rest = QStringLiteral("REPLACE(%1, '%2', '')").arg(rest, QString(QChar::fromLatin1(digit)));
    const QString startsWithDigit = QStringLiteral("%1 >= '1' AND %1 <= '9'").arg(first);
    const QString number = QStringLiteral("%1 AND LENGTH(%2) <= 18 AND %3 = ''").arg(startsWithDigit, code, rest);
    return QStringLiteral("SELECT DISTINCT PartyID,"
                          " CASE WHEN %1 = '' THEN 0 WHEN %2 < '1' THEN 1"
                          " WHEN %3 THEN 4 + 2 * CAST(%1 AS BIGINT)"
                          " WHEN %4 THEN 3 + 2 * CAST('1' || SUBSTR('00000000000000000', 1, LENGTH(%1) - 1) AS BIGINT)"
                          " ELSE 9000000000000000000 END AS CodeRank,"
                          " CASE WHEN %3 THEN '' ELSE %5 END AS CodeKey FROM gen_PartiesInfo")
        .arg(code, first, number, startsWithDigit, d.folded(code));
}

// A return takes back what its sale or purchase gave: listed beside the
// party's other bills, its figures count against them, so that the party's
// totals are what its bills leave owing.
QString billFigure(const QString &figure)
{
    return QStringLiteral("CASE WHEN m.Type IN ('SRETURN', 'PRETURN') THEN -(%1) ELSE %1 END").arg(figure);
}

} // namespace

BoundStatement summary(const ReportCriteria &c)
{
    QVariantList params;
    const QString where = billConditions(c, params);
    return {QStringLiteral("SELECT m.SalesID, m.SalesVNo, m.SalesDate, p.PartyID, p.PartyTitle, ") + billFigure(QStringLiteral("m.TotalAmount"))
                + QStringLiteral(" AS TotalAmount, ") + billFigure(QStringLiteral("m.Expense")) + QStringLiteral(" AS Expense, ")
                + billFigure(QStringLiteral("m.GrossAmount")) + QStringLiteral(" AS GrossAmount, ") + billFigure(QStringLiteral("m.SpecialDiscount"))
                + QStringLiteral(" AS SpecialDiscount, ") + billFigure(QStringLiteral("m.CashReceived"))
                + QStringLiteral(" AS CashReceived FROM data_SalesInfo m LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID")
                // The form totals party by party, by the party's key (a bill
                // whose party is gone first).
                + where + QStringLiteral(" ORDER BY ") + groupKeyOrder(QStringLiteral("p.PartyID"))
                + QStringLiteral(", m.SalesDate, m.SalesID"),
            params};
}

namespace {

// The detail's lines, of the bills whose party `whose` chooses (with its
// values), in the order the form prints them; `oneParty` where they are the
// bills of one party on the books, whose code and title are then the same
// on every line: its bills by number come in the order of their index.
BoundStatement detailOf(const ReportCriteria &c, const QString &whose, const QVariantList &whoseParams, bool oneParty = false)
{
    QVariantList params;
    QString where = billConditions(c, params);
    if (!whose.isEmpty()) {
        where += QStringLiteral(" AND ") + whose;
        params << whoseParams;
    }
    const SqlDialect dialect = dialectOf(c);
    // An empty discount or gross amount is nothing, not an unknown net; a
    // line without remarks carries the bill's. A line's amount is its own,
    // before the bill's discount: on the screens of packs and pieces a
    // piece's rate times the pieces is not what the packs were sold for.
    // The bill's key comes last, for the form to give each bill its head: a
    // sale 5 and a sale return 5 of one party are two bills.
    //
    // The lines come party by party in the order the form prints its parties
    // (k), then bill number by bill number, so that the form lays
    // its first page out while the rest are still read.
    return {QStringLiteral("SELECT p.PartyCode, p.PartyTitle, COALESCE(m.CustomerName, '') AS CustomerName, m.SalesVNo, m.SalesDate,"
                           " ")
                + billFigure(QStringLiteral("COALESCE(m.GrossAmount, 0) - COALESCE(m.SpecialDiscount, 0)"))
                + QStringLiteral(" AS NetAmount, g.ProductCode, g.ProductTitle, ") + billFigure(QStringLiteral("d.Quantity"))
                + QStringLiteral(" AS Quantity, d.UnitRate, ") + billFigure(QStringLiteral("COALESCE(d.Amount, 0)")) + QStringLiteral(" AS InvoiceAmount,"
                           " CASE WHEN d.Remarks IS NULL OR TRIM(d.Remarks) = '' THEN m.Remarks ELSE d.Remarks END AS DetailRemarks,"
                           " m.SalesID"
                           " FROM data_SalesDetail d INNER JOIN data_SalesInfo m ON m.SalesID = d.SalesID"
                           " LEFT JOIN vw_PartiesInfo p ON p.PartyID = m.PartyID"
                           " LEFT JOIN gen_ProductsInfo g ON g.ProductID = d.ProductID"
                           " LEFT JOIN (")
                + partyCodeOrder(dialect) + QStringLiteral(") k ON k.PartyID = m.PartyID") + where
                + (oneParty ? QStringLiteral(" ORDER BY m.SalesVNo NULLS FIRST, m.SalesDate, m.SalesID, d.SalesDetailID")
                            : QStringLiteral(" ORDER BY COALESCE(k.CodeRank, 0), COALESCE(k.CodeKey, '')") + byCharacter(dialect)
                                  + QStringLiteral(", ") + groupKeyOrder(QStringLiteral("m.SalesVNo"))
                                  // Within one code and number, the order the lines always came in.
                                  + QStringLiteral(", CASE WHEN p.PartyTitle IS NULL THEN 0 ELSE 1 END, p.PartyTitle, p.PartyID,"
                                                   " m.SalesDate, m.SalesID, d.SalesDetailID")),
            params};
}

// The bills of the parties given (a NULL key: the bills of no party on the
// books, placed first as no code), or with `others` of every other party.
// A party's bills are found by its key; "no party on the books" is asked of
// the parties once, not bill by bill.
QString billsOf(const QVariantList &parties, bool others, QVariantList &params)
{
    QStringList marks;
    bool none = false;
    for (const QVariant &p : parties) {
        if (p.isNull()) {
            none = true;
            continue;
        }
        marks << QStringLiteral("?");
        params << p;
    }
    const QString list = marks.join(QStringLiteral(", "));
    const QString onTheBooks = QStringLiteral("SELECT PartyID FROM gen_PartiesInfo");
    QStringList of;
    if (others) {
        if (!marks.isEmpty()) of << QStringLiteral("(m.PartyID IS NULL OR m.PartyID NOT IN (%1))").arg(list);
        if (none) of << QStringLiteral("m.PartyID IN (%1)").arg(onTheBooks);
        return of.join(QStringLiteral(" AND "));
    }
    if (!marks.isEmpty()) of << QStringLiteral("m.PartyID IN (%1)").arg(list);
    if (none) of << QStringLiteral("m.PartyID IS NULL OR m.PartyID NOT IN (%1)").arg(onTheBooks);
    if (of.isEmpty()) return QStringLiteral("1 = 0");
    return u'(' + of.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

BoundStatement detail(const ReportCriteria &c)
{
    BoundStatement s = detailOf(c, QString(), {});
    // Read party by party, the first parties' lines first: the whole
    // statement hands over its first line only once it sorted every line.
    const SqlDialect dialect = dialectOf(c);
    const BoundStatement parties{QStringLiteral("SELECT u.PartyID, u.CodeRank, u.CodeKey FROM (SELECT NULL AS PartyID, 0 AS CodeRank,"
                                                " '' AS CodeKey UNION ALL SELECT PartyID, CodeRank, CodeKey FROM (")
                                     + partyCodeOrder(dialect) + QStringLiteral(") k) u ORDER BY u.CodeRank, u.CodeKey")
                                     + byCharacter(dialect),
                                 {}};
    s.keys = std::make_shared<KeyParts>(KeyParts{parties, [c](const QVariantList &keys, bool others) {
                                                     QVariantList params;
                                                     const QString whose = billsOf(keys, others, params);
                                                     const bool oneParty = !others && keys.size() == 1 && !keys.first().isNull();
                                                     return detailOf(c, whose, params, oneParty);
                                                 }});
    return s;
}

} // namespace PartyBillsStatements
