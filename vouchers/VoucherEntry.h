#pragma once
// A voucher as the bookkeeper has typed it on the voucher window, before it
// is stored: the header boxes and the lines of the grid.
//
//   CP-7  15-Dec-2026  "Office expenses"
//     RENT  100.00  Dr  "December rent"
//     TEA    50.00  Dr  "CP.V.No. 7"
//
// On a single-sided voucher every line takes the kind's side and the
// balancing line is added when it is stored; on a journal each line names
// its own side.

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct VoucherLine
{
    qint64 accountNo = 0;
    QString accountTitle;
    Money amount;
    QString side;       // "Dr" or "Cr"; a single-sided voucher fills in its own
    QString remarks;
};

struct VoucherEntry
{
    QDate date;
    QVariant sessionID;        // null: no session chosen
    QVariant businessUnitID;   // null: the box shows none
    QVariant bankAccount;      // bank windows: the account chosen, null for none
    QString remarks;           // the master remark as typed
    QString numberText;        // the number box, without the prefix
    QList<VoucherLine> lines;
};

// The totals a voucher window shows under its grid: single-sided vouchers
// show the debit total only (their lines' sum).
struct VoucherTotals
{
    Money debit;
    Money credit;
};
