#pragma once
// A patient's pending bill settled: it becomes a counter sale dated on the
// working date, numbered in the sales series, in one transaction with the
// bill's removal. The goods left the shelf when the bill was saved; the
// sale's stock rows take the place of the bill's, so they leave it once.
//
// The bill is read again inside the transaction and held there against
// every other workstation: one settled at another counter meanwhile is
// refused, never sold twice. The sale passes the checks of any sale (its
// session, business unit, party and date) and is posted as any sale to its
// party is: the walk-in customer's waits for the day's closing while the
// settings keep cash sales for it, any other party's posts at once. It is
// paid when the cash taken on the bill covers its net.
//
//   InventoryDocument sale;
//   const DocumentSaver::Result r = PendingTransfer::transfer(billID, employeeCode, &sale);
//   if (r.ok) ... sale.SalesID, sale.SalesVNo

#include "DocumentSaver.h"

class PendingTransfer
{
public:
    // The refusal when the bill is no longer in the books.
    static QString goneMessage();

    static DocumentSaver::Result transfer(qint64 pendingID, int employeeCode, InventoryDocument *sale = nullptr);
};
