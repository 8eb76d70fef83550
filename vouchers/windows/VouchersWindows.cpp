/*
 * Fills the given registry with a text key and a small factory lambda for each voucher window. The
 * lambdas capture nothing, so a form comes into being when its lambda is called, with the parent
 * passed at that moment.
 */
#include "VouchersWindows.h"

#include "frm_BankPaymentVoucher.h"
#include "frm_BankReceiptVoucher.h"
#include "frm_CashPaymentVoucher.h"
#include "frm_CashReceiptVoucher.h"
#include "frm_JournalVoucher.h"
#include "frm_JournalVoucherBank.h"

#include "platform/ui/WindowRegistry.h"

void registerVouchersWindows(WindowRegistry &registry)
{
    // The keys are plain strings: the compiler won't notice when a class is renamed and its key is
    // not.
    registry.add(QStringLiteral("frm_CashPaymentVoucher"), [](QWidget *p) { return new frm_CashPaymentVoucher(p); });
    registry.add(QStringLiteral("frm_CashReceiptVoucher"), [](QWidget *p) { return new frm_CashReceiptVoucher(p); });
    registry.add(QStringLiteral("frm_BankPaymentVoucher"), [](QWidget *p) { return new frm_BankPaymentVoucher(p); });
    registry.add(QStringLiteral("frm_BankReceiptVoucher"), [](QWidget *p) { return new frm_BankReceiptVoucher(p); });
    registry.add(QStringLiteral("frm_JournalVoucher"), [](QWidget *p) { return new frm_JournalVoucher(p); });
    registry.add(QStringLiteral("frm_JournalVoucherBank"), [](QWidget *p) { return new frm_JournalVoucherBank(p); });
}
