#include "ProductInquiry.h"

#include "documents/DocumentRules.h"
#include "ledger/StockQueries.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace {

QList<InquiryListRow> listOf(const QString &sql, const QVariantList &params = {})
{
    QList<InquiryListRow> rows;
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    while (q.next()) rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

} // namespace

QList<InquiryListRow> ProductInquiry::sectors()
{
    return listOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0 ORDER BY SectorTitle"));
}

QList<InquiryListRow> ProductInquiry::parties(const QVariant &sector)
{
    QString sql = QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0");
    QVariantList params;
    if (sector.isValid()) {
        sql += QStringLiteral(" AND SectorID = ?");
        params << sector.toLongLong();
    }
    return listOf(sql + QStringLiteral(" ORDER BY PartyTitle"), params);
}

QList<InquiryListRow> ProductInquiry::products()
{
    return listOf(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0 ORDER BY ProductTitle"));
}

std::optional<LastRate> ProductInquiry::lastRate(qint64 productID, const QString &documentType)
{
    // The newest document first; of its lines the first one entered.
    QSqlQuery q = DbConnection::current()->exec(
        QStringLiteral("SELECT d.UnitRate, p.PartyTitle FROM data_SalesDetail d"
                       " INNER JOIN data_SalesInfo h ON h.SalesID = d.SalesID"
                       " INNER JOIN gen_PartiesInfo p ON p.PartyID = h.PartyID"
                       " WHERE d.ProductID = ? AND h.Type = ?"
                       " ORDER BY h.SalesID DESC, d.SalesDetailID LIMIT 1"),
        {productID, documentType});
    if (!q.next()) return std::nullopt;
    return LastRate{q.value(1).toString(), Money::fromVariant(q.value(0))};
}

QString ProductInquiry::averageRateText(int sessionID, qint64 productID)
{
    const QVariant v = GetAverageRate(sessionID, productID);
    return DocumentRules::plainNumber(v.isValid() ? Money::fromVariant(v).rounded(2) : Money());
}

InquiryStatement ProductInquiry::transactions(const InquiryCriteria &c)
{
    InquiryStatement st;
    st.sql = QStringLiteral(
        "SELECT h.SalesID, h.SalesDate,"
        " CASE h.Type WHEN 'PURCHASE' THEN 'PV-' WHEN 'PRETURN' THEN 'PR-' WHEN 'SALES' THEN 'SV-' ELSE 'SR-' END"
        " || CAST(h.SalesVNo AS VARCHAR(20)) AS SalesVNo,"
        " h.PartyID, pa.PartyTitle, h.Remarks, d.ProductID, pr.ProductTitle, d.Quantity, d.UnitRate,");
    if (c.withRateKg) st.sql += QStringLiteral(" d.RateKg,");
    // The line's own amount: its quantity times its rate where it counts the
    // product's own unit, and what packs, loose pieces or kilograms came to
    // where the rate is a piece's or a kilogram's.
    st.sql += QStringLiteral(
        " d.Amount AS Amount"
        " FROM data_SalesInfo h INNER JOIN data_SalesDetail d ON d.SalesID = h.SalesID"
        " LEFT OUTER JOIN vw_PartiesInfo pa ON pa.PartyID = h.PartyID"
        " LEFT OUTER JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID"
        " WHERE h.SalesID > 0 AND h.SessionID = ?");
    st.params << c.sessionID;
    if (c.sector.isValid()) {
        st.sql += QStringLiteral(" AND pa.SectorID = ?");
        st.params << c.sector.toLongLong();
    }
    if (c.party.isValid()) {
        st.sql += QStringLiteral(" AND h.PartyID = ?");
        st.params << c.party.toLongLong();
    }
    if (c.product.isValid()) {
        st.sql += QStringLiteral(" AND d.ProductID = ?");
        st.params << c.product.toLongLong();
    }
    // Returns and stock documents never belong to a rate inquiry.
    if (c.type == QLatin1String("All")) {
        st.sql += QStringLiteral(" AND h.Type IN ('PURCHASE','SALES')");
    } else {
        st.sql += QStringLiteral(" AND h.Type = ?");
        st.params << c.type;
    }
    // "Sort Ascending" means what it says: the oldest document first; clear,
    // the newest first. The lines of one document keep the order entered.
    st.sql += c.ascending ? QStringLiteral(" ORDER BY h.SalesID, d.SalesDetailID")
                          : QStringLiteral(" ORDER BY h.SalesID DESC, d.SalesDetailID");
    return st;
}
