#pragma once
// One inventory document as a screen hands it to the saving road: its
// header (data_SalesInfo) and its lines (data_SalesDetail).
//
//   counter sale 1057, cash party, 15-Dec-2026, store 1
//     100000000017  PANADOL 500MG     3 x 12.50 = 37.50
//     100000000024  BRUFEN SYRUP      1 x 85.00 = 85.00
//   TotalAmount 122.50, GrossAmount 122.50, CashReceived 122.50
//
// Quantities are loose units; a stock journal line may be negative (stock
// taken out). Amounts are exact decimals.

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

struct DocumentLine
{
    qint64 ProductID = 0;
    Money Quantity;
    Money UnitRate;
    Money Amount;
    Money DiscRate;
    Money DiscAmount;
    Money CostRate;
    QString Remarks;              // null: none typed
    QString RateChoice;           // price level "C", "A", "P", "U"; null when the screen has none
    std::optional<Money> PackQty;
    std::optional<Money> LoseQty;
    std::optional<Money> PackRate;
    std::optional<Money> Weight;
    std::optional<Money> RateKg;
    QDate ExpDate;
    QString Batch;
    // Not kept on the line: the sale rate a purchase line gives its product.
    std::optional<Money> SaleRate;
    // Not kept either: a pack purchase's sale rate of one loose piece, and the
    // pieces in a pack the line was figured with (the product's, shown again).
    std::optional<Money> LooseSaleRate;
    std::optional<Money> PackSize;
};

struct InventoryDocument
{
    qint64 SalesID = 0;           // 0 until saved
    QString Type;                 // "SALES", "PURCHASE", "SRETURN", "PRETURN", "PENDING", "PANEL", "ISSUE", "RECEIVE"
    qint64 SalesVNo = 0;          // 0: the next number of the series, taken at save time
    QDate SalesDate;
    int SessionID = 0;
    int BusinessUnitID = 0;
    int StoreID = 0;
    qint64 PartyID = 0;
    Money TotalAmount;
    Money Expense;
    Money SaleTax;
    Money AdvTax;
    Money GrossAmount;
    Money SpecialDiscount;
    Money CashReceived;
    QString Remarks;              // null: none typed (the posting then writes its own words)
    QString CustomerName;
    // The counter's own two: the cash the customer handed over and the
    // customer reference (null: none). Written only when Received is set.
    std::optional<Money> Received;
    QString ArmyNo;
    // Settled: written on insert (0 when unset) and, when set, on update.
    std::optional<bool> Paid;
    qint64 EmployeeID = 0;        // the user who entered it (or, on update, changed it)
    // The columns a kind's own header boxes are kept in (a patient's OPD, a
    // panel's designation), each with its value, written on insert and update.
    QList<QPair<QString, QVariant>> headerColumns;
    QList<DocumentLine> lines;
    // The remarks are still the ones proposed with the number shown, this
    // prefix and that number: the save writes them with the number it takes.
    QString remarksNumberPrefix;
};
