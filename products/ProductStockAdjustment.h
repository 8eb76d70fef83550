#pragma once
// One product's rates, re-order level and an adjustment of its opening stock
// in the current session. The adjustment is a quantity in or out at a rate:
//
//   opening 100 at 300.00, +5 at 3   -> OpeningBal 105, StockIn 5,  StockAmount 315
//   opening 100 at 300.00, -5 at 3   -> OpeningBal 95,  StockOut -5, StockAmount 285
//   prices only (no quantity)        -> the stock row as it was
//
// The quantity is added in the statement itself, so an adjustment made at
// another workstation meanwhile is not lost. Stock on hand is the opening
// plus the session's movements, before and after.

#include "ProductRecords.h"

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The product as the window shows it.
struct AdjustmentShown
{
    qint64 productId = 0;
    QString code, codeOld, title, unitPrice, unitPrice2, salePrice, salePrice2, reOrder;
    QDate expDate;           // null: no expiry recorded in the session
    bool hasStockRow = false;
    Money currentStock;      // opening plus every movement of the session
};

// What the boxes hold at "&Stock Update".
struct AdjustmentEntry
{
    QString code, codeOld, unitPrice, unitPrice2, salePrice, salePrice2, reOrder;
    QString quantity;        // the stock box: a quantity in, or out with a minus sign
    QDate expDate;           // null: none given
    bool expDateGiven = false;
};

class ProductStockAdjustment
{
public:
    // Every product, discontinued ones too, by title.
    static QList<ProductLookupRow> products();
    // The product's values and its current stock; nothing when it is gone.
    static std::optional<AdjustmentShown> show(qint64 productId);
    static Money currentStock(qint64 productId);

    // The stock box read as stock put in or taken out (NumberRole::SignedQuantity):
    // its leading number, a minus sign in front taken along ("-5" is -5, "5-" is 5, "-" is 0).
    static Money quantityOf(const QString &typed);

    // Writes the product and the adjustment in one transaction, or refuses
    // and writes nothing.
    static std::optional<ProductRefusal> save(qint64 productId, const AdjustmentEntry &entry);
};
