#pragma once
// The bank journal voucher: a journal voucher of the business unit's bank work.

#include "VoucherForm.h"

class frm_JournalVoucherBank : public VoucherForm
{
    Q_OBJECT
public:
    explicit frm_JournalVoucherBank(QWidget *parent = nullptr);
};
