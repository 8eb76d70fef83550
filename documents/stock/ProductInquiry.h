#pragma once
// What the counter asks before quoting a price: at what rate a product last
// went out (or came in) and to whom, its average rate and stock this session,
// and the purchase and sale lines it appears on. Nothing here writes.
//
//   Type "All", no product, ascending:
//     ... WHERE h.SalesID > 0 AND h.SessionID = ? AND h.Type IN ('PURCHASE','SALES')
//     ORDER BY h.SalesID, d.SalesDetailID
//
// Every criterion enters the statement as a bound value.

#include "core/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// One entry of a criteria list: the key bound, the title shown.
struct InquiryListRow
{
    QVariant key;
    QString title;
};

struct InquiryCriteria
{
    int sessionID = 0;
    QString type;        // "All", "PURCHASE" or "SALES"
    QVariant sector;     // invalid when not chosen
    QVariant party;
    QVariant product;
    bool ascending = false;
    bool withRateKg = true;   // the sale list shows the rate per kilogram, the purchase list does not
};

struct InquiryStatement
{
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};

struct LastRate
{
    QString partyTitle;
    Money rate;
};

class ProductInquiry
{
public:
    static QList<InquiryListRow> sectors();
    static QList<InquiryListRow> parties(const QVariant &sector);
    static QList<InquiryListRow> products();

    // The newest document of the type ("SALES" or "PURCHASE") holding the
    // product, in any session and to any party; none when there is none.
    static std::optional<LastRate> lastRate(qint64 productID, const QString &documentType);

    // The average rate as the label shows it: two decimals, halves to even.
    static QString averageRateText(int sessionID, qint64 productID);

    // The purchase and sale lines of the session that the criteria name.
    // Columns: SalesID, SalesDate, SalesVNo (as "PV-12", "SV-7" ...),
    // PartyID, PartyTitle, Remarks, ProductID, ProductTitle, Quantity,
    // UnitRate, [RateKg,] Amount.
    static InquiryStatement transactions(const InquiryCriteria &c);
};
