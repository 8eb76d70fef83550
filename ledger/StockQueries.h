#pragma once
// What the screens ask of the stock ledger: a product's quantity and value on
// hand, its average rate, the last rate per kilogram a party paid, and a
// document's key from its number. Nothing here writes.
//
//   opening 10; +5 and -3 before 15-Dec, +2 on 15-Dec
//     GetStockQty(session, product, 15-Dec, false, false)  -> 12  (the start of that day)
//     GetStockQty(session, product, 15-Dec, true,  false)  -> 14  (every date)
//   29 loose units, 12 to a pack: FormatPacks(29, 12) -> "2 - 5"
//
// A numeric answer is a Money in the QVariant (quantities, values and rates
// are exact decimals); an invalid QVariant is "no value", which a label shows
// blank and a check counts as 0.

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The product's stock at the start of `date` in the session (every movement
// of the session when allDates is set): its opening quantity plus the
// session's in-rows less its out-rows. As a number, or as pack text by the
// product's unit scale when packText is set. For a product the product view
// does not know, its opening quantity alone, or no value without an opening row.
QVariant GetStockQty(int sessionID, qint64 productID, const QDate &date, bool allDates, bool packText);

// The quantity GetStockQty counts, as an expression over a product column
// of the caller's statement (a product the view does not know counts too);
// its values, in order: the session, the session again, and the date unless
// allDates is set.
QString StockQtyOf(const QString &productColumn, bool allDates);

// Packs and loose units of a quantity: "2 - 5" for 29 at 12 to a pack. Below
// zero the packs go down and the loose part stays positive (-5 at 12 gives
// "-1 - 7"); the loose part keeps its places (47.5 kg at 1 to a pack gives
// "47 - 0.5"). With no scale (0) there are no packs: the loose quantity alone.
QString FormatPacks(const Money &quantity, const Money &scale);

// The value on hand, as GetStockQty counts the quantity, from the opening
// value and the in- and out-amounts at the documents' own rates.
QVariant GetStockValue(int sessionID, qint64 productID, const QDate &date, bool allDates);

// The mean of the opening rate (opening value over opening quantity, to two
// decimals) and the plain mean of the session's line rates, each counted once
// where it exists; 0 when neither does. Without an opening row and a line in
// the session, the rate of a line of any session; no value without any line.
QVariant GetAverageRate(int sessionID, qint64 productID);

// RateKg of the party's latest document of the type with the product in the
// session; 0 when there is none or it has no rate.
Money GetLastRateKg(int sessionID, qint64 productID, const QString &documentType, qint64 partyID);

// The key of the document with that number, session and type; 0 when none.
qint64 GetSalesID(qint64 documentNo, int sessionID, const QString &documentType);
