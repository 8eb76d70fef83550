#pragma once
// What the voucher finder lists, without its window: by the kind its caller
// gives (the voucher windows 0 to 5, the staff vouchers 6 to 8), the vouchers
// that meet its filters, one row per voucher with the voucher's own total.
//
//   kind 0, number "CP-1", no reference   ->  CP-1, CP-10, CP-11, CP-100 ...
//   kind 0, number "CP-",  reference "1"  ->  CP-1 alone
//   a bank payment of 1000.00             ->  Amount 1000 (its debit side)
//
// Every value typed reaches the database as a bound value; numbers are
// compared without regard to letter case, as the shop's server did.

#include "shell/LookupRow.h"
#include "shell/Refusal.h"
#include "shell/RecordNavigator.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

struct VoucherSearchFilter
{
    QString number;        // txt_VNo: the voucher number contains it
    QString reference;     // txt_refNo: the rest of an exact number (staff: their own number)
    QVariant sessionID;    // null: any session
    QVariant businessUnitID;
    QDate from;            // null: no date filter
    QDate to;              // null with a from date: that one day
};

class VoucherFinder
{
public:
    explicit VoucherFinder(int kind) : m_kind(kind) {}

    int kind() const { return m_kind; }
    bool knowsKind() const { return m_kind >= 0 && m_kind <= 8; }
    // "Search Window - Cash Payment Vouchers"; " Search Window -" for a kind it does not know.
    QString caption() const;
    // The number box's preset: "CP-" ... "BJ-"; empty for a kind it does not know.
    QString prefix() const;
    // ID, Session, V.No, V.Date, Amount, Business Unit, Remarks (caption, twips, alignment).
    QVariantList gridColumns() const;

    QList<LookupRow> sessions() const;
    QList<LookupRow> businessUnits() const;

    BoundStatement BuildVoucherSearchQuery(const VoucherSearchFilter &filter) const;
    // The rows as the grid shows them: seven texts each, Null as empty.
    QList<QStringList> search(const VoucherSearchFilter &filter) const;

private:
    int m_kind;
};
