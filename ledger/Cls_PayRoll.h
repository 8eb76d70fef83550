#pragma once
// Staff money posted between the employees' own ledger accounts and cash:
//
//   an advance, a loan or a refund (data_EmpAdvanceInfo, its lines in
//   data_EmpAdvanceDetail): one voucher of its kind's series, "AP-", "LP-"
//   or "AR-"; advances and loans debit the employees and credit cash, a
//   refund the reverse
//     AP-4   ASLAM (employee)   Dr 5000.00
//            BILAL (employee)   Dr 3000.00
//            cash in hand       Cr 8000.00
//
//   a month's payroll (data_EmpPayRollInfo, one line per employee in
//   data_EmpPayRollDetail): the salaries paid out as a cash payment "CP-",
//   and the loan and security taken back and the overtime as a salary
//   voucher "SP-" against cash
//
// Each call runs in the caller's transaction and answers false (the caller
// rolls back) for an unknown record, a kind other than the three, an
// employee without an account, a voucher that would not balance (a payroll
// total that differs from its lines, say) or a refused statement.

#include "PostingClass.h"

class Cls_PayRoll : public PostingClass
{
public:
    bool Delete_AdvancRefundLoanVoucher(qint64 advanceID);
    bool Add_AdvancRefundLoanVoucher(qint64 advanceID) { return postAdvance(advanceID, false); }
    bool Update_AdvancRefundLoanVoucher(qint64 advanceID) { return postAdvance(advanceID, true); }
    bool Delete_PayRollVoucher(qint64 payRollID);
    bool Add_PayRollVoucher(qint64 payRollID) { return postPayRoll(payRollID, false); }
    bool Update_PayRollVoucher(qint64 payRollID) { return postPayRoll(payRollID, true); }

    // The voucher series of an advance kind ("ADVANCE" "AP-", "LOAN" "LP-",
    // "REFUND" "AR-", an empty kind counting as "ADVANCE"); empty for any other.
    static QString advancePrefix(const QString &kind);

private:
    bool postAdvance(qint64 advanceID, bool reposting);
    bool postPayRoll(qint64 payRollID, bool reposting);
    qint64 account(const QVariant &employeeAccount, const QString &employee);
    // Lines of a voucher kept under its header: they go before new ones come.
    void clearLines(qint64 voucherID);
};
