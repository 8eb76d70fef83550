#pragma once
// The bank payment: a cheque or transfer out, balanced on the bank account chosen.

#include "VoucherForm.h"

class frm_BankPaymentVoucher : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_BankPaymentVoucher(QWidget *parent = nullptr);
};
