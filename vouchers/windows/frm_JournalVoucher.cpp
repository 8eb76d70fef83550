/*
 * Sets VoucherForm up with the journal kind and nothing more.
 */
#include "frm_JournalVoucher.h"

frm_JournalVoucher::frm_JournalVoucher(QWidget *parent) : VoucherForm(VoucherKind::journal(), parent) {}
