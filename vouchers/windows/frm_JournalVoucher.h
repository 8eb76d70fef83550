#pragma once
// The journal voucher: debits and credits typed line by line, which must agree.

#include "VoucherForm.h"

class frm_JournalVoucher : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_JournalVoucher(QWidget *parent = nullptr);
};
