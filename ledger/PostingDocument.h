#pragma once
// The header of an inventory document as a posting class reads it: its
// number, date, session, party (with the party's ledger account), its amounts,
// and the keys of the vouchers already posted for it.

#include "core/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

struct PostingDocument
{
    qint64 SalesID = 0;
    qint64 SalesVNo = 0;
    QDate SalesDate;
    int SessionID = 0;
    int BusinessUnitID = 0;
    qint64 PartyID = 0;
    QString Remarks;
    bool RemarksNull = true;                  // no remark typed at all, as opposed to an empty one
    Money TotalAmount;
    Money Expense;
    Money GrossAmount;
    Money SpecialDiscount;
    Money CashReceived;
    std::optional<qint64> AccountVoucherID;   // the document's posted voucher
    std::optional<qint64> CashVoucherID;      // its cash voucher
    qint64 PartyAccountNo = 0;                // the party's ledger account; 0 when the party has none

    // Columns a class reads besides these (the purchase taxes, say), by name.
    QHash<QString, QVariant> own;
    Money ownAmount(const QString &column) const { return Money::fromVariant(own.value(column.toLower())); }
};
