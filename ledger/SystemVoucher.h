#pragma once
// A voucher that a posting class writes from a document, as opposed to one
// typed in a voucher window. It is read-only in the voucher windows and
// carries the working-day key 1 whatever its date.
//
//   purchase bill 57 of 15-Dec-2026   ->  PV-57   15-Dec-2026   ReadOnly 1
//   cash paid on it                   ->  CP-12   15-Dec-2026   ReadOnly 1

#include <QDate>
#include <QString>

struct SystemVoucher
{
    QDate VoucherDate;          // the document's date (a day's cash sales: the day posted)
    QString VoucherNo;          // prefix and number: "SV-" + the sale's number, or the next of a series
    int SessionID = 0;
    int BusinessUnitID = 0;
    QString Remarks;
    qint64 DailyBalancesID = 1; // every posted voucher carries 1, not its day's key
    int ReadOnly = 1;
};
