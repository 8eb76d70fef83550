/*
 * Gives VoucherForm the cash payment kind; the base does the rest.
 */
#include "frm_CashPaymentVoucher.h"

frm_CashPaymentVoucher::frm_CashPaymentVoucher(QWidget *parent) : VoucherForm(VoucherKind::cashPayment(), parent) {}
