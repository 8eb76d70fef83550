/*
 * Hands the cash receipt kind to VoucherForm and adds no behaviour.
 */
#include "frm_CashReceiptVoucher.h"

frm_CashReceiptVoucher::frm_CashReceiptVoucher(QWidget *parent) : VoucherForm(VoucherKind::cashReceipt(), parent) {}
