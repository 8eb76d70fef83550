/*
 * Builds a VoucherForm whose only specialty is the bank receipt kind.
 */
#include "frm_BankReceiptVoucher.h"

frm_BankReceiptVoucher::frm_BankReceiptVoucher(QWidget *parent) : VoucherForm(VoucherKind::bankReceipt(), parent) {}
