/*
 * Builds and runs the SQL behind a search window for products or parties; the kind fixed at
 * construction picks tables, labels and columns. Callers pass the chosen keys as one list in the
 * order of the filter boxes: boxRows uses entries before a box to shorten its list, and
 * BuildSearchQuery uses all four. Both add conditions through narrow, which keeps SQL text and
 * bound values in step. No result is kept between calls, so a changed choice shows only when the
 * caller asks again.
 */
#include "ProductFinder.h"

#include "platform/db/DbConnection.h"
#include "shell/ScalarLookups.h"

#include <QSqlQuery>

namespace {

// A key of 0 counts as no choice, and so does text that is not a number, because toLongLong gives
// 0 for it.
bool isChosen(const QVariant &key) { return key.isValid() && !key.isNull() && key.toLongLong() != 0; }

// An index past the end gives an invalid value, which isChosen rejects, so a caller may pass just
// the choices made so far.
QVariant at(const QVariantList &list, int i) { return i < list.size() ? list.at(i) : QVariant(); }

// Adds "column = ?" for a chosen key.
void narrow(QString *sql, QVariantList *params, const QString &column, const QVariant &key)
{
    // Returning before either append keeps the question marks and the values equal in number. The
    // column name goes into the SQL as plain text, so it must come from the code and not from
    // input.
    if (!isChosen(key)) return;
    *sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
    *params << key.toLongLong();
}

QList<ProductLookupRow> rowsOf(const QString &sql, const QVariantList &params)
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).isNull() ? QString() : q.value(1).toString()};
    return rows;
}

} // namespace

QString ProductFinder::caption() const
{
    return searchesProducts() ? QStringLiteral("Search Window - Products") : QStringLiteral("Search Window - Parties");
}

QStringList ProductFinder::boxLabels() const
{
    if (searchesProducts())
        return {QStringLiteral("Group :"), QStringLiteral("Category :"), QStringLiteral("Unit :"), QStringLiteral("Product :")};
    return {QStringLiteral("Region :"), QStringLiteral("Area :"), QStringLiteral("Sector :"), QStringLiteral("Party :")};
}

QVariantList ProductFinder::gridColumns() const
{
    // Three entries make one column, and the seven columns follow the order of the SELECT in
    // BuildSearchQuery, so a column moved in one must move in the other. The columns of width 0
    // carry keys.
    if (searchesProducts())
        return {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1700, 4, QStringLiteral("Product Title"), 5000, 1,
                QStringLiteral("C.I.D"), 0, 1, QStringLiteral("Category"), 2600, 1, QStringLiteral("G.I.D"), 0, 1,
                QStringLiteral("Group"), 2600, 1};
    return {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1300, 4, QStringLiteral("Party Title"), 5000, 1,
            QStringLiteral("Sector"), 0, 1, QStringLiteral("Sector"), 2800, 1, QStringLiteral("AreaID"), 0, 1,
            QStringLiteral("Area"), 2800, 1};
}

QList<ProductLookupRow> ProductFinder::boxRows(int box, const QVariantList &c) const
{
    QString sql;
    QVariantList params;
    if (searchesProducts()) {
        switch (box) {
        case 0: return rowsOf(QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle"), {});
        case 1:
            // The condition that always holds gives narrow a WHERE to attach its AND to.
            sql = QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE 0 = 0");
            narrow(&sql, &params, QStringLiteral("GroupID"), at(c, 0));
            return rowsOf(sql + QStringLiteral(" ORDER BY CategoryTitle"), params);
        case 2: return rowsOf(QStringLiteral("SELECT UnitId, UnitTitle FROM gen_Units ORDER BY UnitTitle"), {});
        default:
            // The unit chosen narrows the search, not this list.
            sql = QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0");
            // With choices 5, none, 2 only "AND GroupID = ?" is added and 5 is bound.
            narrow(&sql, &params, QStringLiteral("GroupID"), at(c, 0));
            narrow(&sql, &params, QStringLiteral("CategoryID"), at(c, 1));
            return rowsOf(sql + QStringLiteral(" ORDER BY ProductTitle"), params);
        }
    }
    switch (box) {
    case 0: return rowsOf(QStringLiteral("SELECT RegionID, RegionTitle FROM gen_RegionInfo ORDER BY RegionTitle"), {});
    case 1:
        sql = QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE AreaID > 0");
        narrow(&sql, &params, QStringLiteral("RegionID"), at(c, 0));
        return rowsOf(sql + QStringLiteral(" ORDER BY AreaTitle"), params);
    case 2:
        sql = QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE SectorID > 0");
        // The region is matched through the area table. Region 3 with area 7 binds 3 and then 7,
        // the order of their question marks.
        if (isChosen(at(c, 0))) {
            sql += QStringLiteral(" AND AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)");
            params << at(c, 0).toLongLong();
        }
        narrow(&sql, &params, QStringLiteral("AreaID"), at(c, 1));
        return rowsOf(sql + QStringLiteral(" ORDER BY SectorTitle"), params);
    default:
        // Parties with ShowIn 0 are offered for both kinds. The value for the second place is
        // bound before narrow adds more, since its question mark comes first.
        sql = QStringLiteral("SELECT PartyID, PartyTitle FROM vw_PartiesInfo WHERE Discontinue = 0 AND ShowIn IN (0, ?)");
        params << (m_kind == ProductSearchKind::Customers ? 2 : 1);
        narrow(&sql, &params, QStringLiteral("RegionID"), at(c, 0));
        narrow(&sql, &params, QStringLiteral("AreaID"), at(c, 1));
        narrow(&sql, &params, QStringLiteral("SectorID"), at(c, 2));
        return rowsOf(sql + QStringLiteral(" ORDER BY PartyTitle"), params);
    }
}

BoundStatement ProductFinder::BuildSearchQuery(const QVariantList &c) const
{
    QString sql;
    QVariantList params;
    if (searchesProducts()) {
        // Every product, discontinued ones too, whatever it lacks.
        sql = QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.CategoryID, c.CategoryTitle,"
                             " p.GroupID, g.GroupTitle FROM gen_ProductsInfo p"
                             " LEFT JOIN gen_CategoryInfo c ON c.CategoryID = p.CategoryID"
                             " LEFT JOIN gen_GroupInfo g ON g.GroupID = p.GroupID WHERE p.ProductID > 0");
        // The prefix is needed because the joined tables have GroupID and CategoryID columns too.
        narrow(&sql, &params, QStringLiteral("p.GroupID"), at(c, 0));
        narrow(&sql, &params, QStringLiteral("p.CategoryID"), at(c, 1));
        // The product is entry 3 and the unit entry 2; these calls may stand in either order, as
        // each adds its mark and value together.
        narrow(&sql, &params, QStringLiteral("p.ProductID"), at(c, 3));
        narrow(&sql, &params, QStringLiteral("p.UnitID"), at(c, 2));
        // The key settles the order of products that share a title.
        sql += QStringLiteral(" ORDER BY p.ProductTitle, p.ProductID");
    } else {
        sql = QStringLiteral("SELECT PartyID, PartyCode, PartyTitle, SectorID, SectorTitle, AreaID, AreaTitle"
                             " FROM vw_PartiesInfo WHERE PartyTypeID = ?");
        params << (m_kind == ProductSearchKind::Customers ? 1 : 2);
        narrow(&sql, &params, QStringLiteral("RegionID"), at(c, 0));
        narrow(&sql, &params, QStringLiteral("AreaID"), at(c, 1));
        narrow(&sql, &params, QStringLiteral("SectorID"), at(c, 2));
        narrow(&sql, &params, QStringLiteral("PartyID"), at(c, 3));
        sql += QStringLiteral(" ORDER BY PartyTitle, PartyID");
    }
    return BoundStatement(sql, params);
}

QList<QStringList> ProductFinder::search(const QVariantList &chosen) const
{
    const BoundStatement s = BuildSearchQuery(chosen);
    QSqlQuery q = DbConnection::current()->exec(s.sql, s.params);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        // Seven is the number of columns in both SELECTs of BuildSearchQuery.
        for (int i = 0; i < 7; ++i) cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
        rows << cells;
    }
    return rows;
}

qint64 ProductFinder::keyOfCode(const QString &code) const
{
    return searchesProducts() ? GetProductID(code.trimmed()) : GetPartyID(code.trimmed());
}

QString ProductFinder::codeOfKey(const QVariant &key) const
{
    // Without a choice no lookup is made.
    if (!isChosen(key)) return QString();
    return searchesProducts() ? GetProductCode(int(key.toLongLong())) : GetPartyCode(int(key.toLongLong()));
}
