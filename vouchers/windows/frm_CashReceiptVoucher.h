#pragma once
// The cash receipt: money taken into the till, balanced on the cash account.

#include "VoucherForm.h"

class frm_CashReceiptVoucher : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_CashReceiptVoucher(QWidget *parent = nullptr);
};
