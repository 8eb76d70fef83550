#pragma once
// The cash payment: money paid out of the till, balanced on the cash account.

#include "VoucherForm.h"

class frm_CashPaymentVoucher : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_CashPaymentVoucher(QWidget *parent = nullptr);
};
