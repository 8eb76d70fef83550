/*
 * Differs from the plain journal window only in the kind passed.
 */
#include "frm_JournalVoucherBank.h"

frm_JournalVoucherBank::frm_JournalVoucherBank(QWidget *parent) : VoucherForm(VoucherKind::bankJournal(), parent) {}
