/*
 * Builds a VoucherForm of the bank payment kind, adding nothing else.
 */
#include "frm_BankPaymentVoucher.h"

frm_BankPaymentVoucher::frm_BankPaymentVoucher(QWidget *parent) : VoucherForm(VoucherKind::bankPayment(), parent) {}
