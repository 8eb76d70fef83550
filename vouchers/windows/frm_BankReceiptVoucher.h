#pragma once
// The bank receipt: money paid into a bank account, balanced on it.

#include "VoucherForm.h"

class frm_BankReceiptVoucher : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_BankReceiptVoucher(QWidget *parent = nullptr);
};
