/*
 * Builds the six voucher descriptions that the form, the book and the finder read as data. Three
 * builders make them in pairs from one flag, and bankFrame lays the settings that the bank windows
 * and the bank journal share over a description still being filled. The accessors build a
 * description on the first call and hand out a const reference to that one object afterwards. A
 * field that no builder sets keeps the default written in the struct, so a missing line here means
 * that default and not an error.
 */
#include "VoucherKind.h"

namespace {

// The grid's alignment codes: 1 left, 4 centred.
QVariantList singleSidedColumns(const char *first, const char *number, int numberW, int titleW, int amountW, int remarksW)
{
    // Each column is a triple of caption, twips and alignment, so column c has its width at 3c + 1
    // and its alignment at 3c + 2. The first column is 0 twips wide but must stay: the form counts
    // its cells from it, with the number at 1, the title at 2, the amount at 3 and the remark at
    // 4.
    return {QString::fromLatin1(first), 0, 4, QString::fromLatin1(number), numberW, 4, QStringLiteral("Account Title"), titleW, 1,
            QStringLiteral("Amount"), amountW, 4, QStringLiteral("Remarks"), remarksW, 1};
}

// The flag chooses names, prefix, side, finder list and box colour; the measurements are common to
// both windows. A filled lineSide is what makes a kind single-sided, since doubleEntry() only
// tests it for being empty.
VoucherKind cashKind(bool payment)
{
    VoucherKind k;
    k.code = payment ? VoucherKindCode::CP : VoucherKindCode::CR;
    k.windowName = payment ? QStringLiteral("frm_CashPaymentVoucher") : QStringLiteral("frm_CashReceiptVoucher");
    k.heading = payment ? QStringLiteral("Cash Payment Voucher") : QStringLiteral("Cash Receipt Voucher");
    // Copied from the heading, so the heading has to be set first. The same holds for contraRemark
    // and reportTitle further down.
    k.caption = QLatin1Char(' ') + k.heading;
    k.menuKey = payment ? QStringLiteral("mnuAccCPV") : QStringLiteral("mnuAccCRV");
    k.prefix = payment ? QStringLiteral("CP-") : QStringLiteral("CR-");
    k.remarkLabel = payment ? QStringLiteral("CP.V.No. ") : QStringLiteral("CR.V.No. ");
    k.lineSide = payment ? QStringLiteral("Dr") : QStringLiteral("Cr");
    k.contra = VoucherKind::Contra::Cash;
    k.contraRemark = k.heading;
    k.finderKind = payment ? 0 : 1;
    k.background = QStringLiteral("reportGraphics");
    k.hasPrintStyle = true;
    k.titleListWithoutCash = true;
    k.accountLabel = QStringLiteral("Acc. No.");
    k.masterRemarkLabel = QStringLiteral("Remrarks :");
    k.reportTitle = k.heading;
    k.previewZoom = 110;
    k.clientWidthTwips = 14670;
    k.clientHeightTwips = 8625;
    k.gridColumns = singleSidedColumns("Account", "Acc. No.", 1080, 5310, 1215, 6210);
    k.gridTopBrowse = 150;
    k.gridHeightBrowse = 5865;
    k.gridTopEntry = 780;
    k.gridHeightEntry = 5175;
    // Rows are counted with the heading. At 17 rows, 17 > 16 holds and the form sets the scroll
    // bar to 17 - 15 - 1 = 1.
    k.browseScrollAfter = 16;
    k.browseScrollBack = 15;
    k.entryScrollAfter = 14;
    k.entryScrollBack = 13;
    // Light yellow for payments, light green for receipts.
    k.boxColour = payment ? 0xFFFFC0 : 0xC0FFC0;
    return k;
}

// The bank windows and the bank journal share the smaller frame.
void bankFrame(VoucherKind &k)
{
    // These assignments replace what the builder set before the call, so a kind that needs another
    // value for one of these fields must set it after bankFrame returns.
    k.background = QStringLiteral("formGraphicsMedium2");
    k.needsWorkingDay = true;
    k.needsBusinessUnit = true;
    k.requiresBusinessUnit = true;
    k.stripsLineBreaks = true;
    k.headsWithBusinessUnit = true;
    k.accountLabel = QStringLiteral("Account No");
    k.previewZoom = 100;
    // Below 12000 twips the form takes its small layout: a header of three rows, and Auto Print
    // beside the totals instead of among the buttons.
    k.clientWidthTwips = 9825;
    k.clientHeightTwips = 6795;
    k.gridTopBrowse = 150;
    k.gridHeightBrowse = 2985;
    k.gridTopEntry = 720;
    k.gridHeightEntry = 2415;
    k.browseScrollAfter = 11;
    k.browseScrollBack = 10;
    k.entryScrollAfter = 7;
    k.entryScrollBack = 6;
    k.pullBackScrolls = false;
}

VoucherKind bankKind(bool payment)
{
    VoucherKind k;
    k.code = payment ? VoucherKindCode::BP : VoucherKindCode::BR;
    k.windowName = payment ? QStringLiteral("frm_BankPaymentVoucher") : QStringLiteral("frm_BankReceiptVoucher");
    k.heading = payment ? QStringLiteral("Bank Payment Voucher") : QStringLiteral("Bank Receipt Voucher");
    k.caption = QLatin1Char(' ') + k.heading;
    k.menuKey = payment ? QStringLiteral("mnuBPVoucher") : QStringLiteral("mnuBRVoucher");
    k.prefix = payment ? QStringLiteral("BP-") : QStringLiteral("BR-");
    k.remarkLabel = payment ? QStringLiteral("BP.V.No. ") : QStringLiteral("BR.V.No. ");
    k.lineSide = payment ? QStringLiteral("Dr") : QStringLiteral("Cr");
    k.contra = VoucherKind::Contra::Bank;
    k.contraRemark = k.heading;
    k.finderKind = payment ? 2 : 3;
    bankFrame(k);
    // Goes together with Contra::Bank. The flag makes the form create the bank account list, whose
    // key then travels with the line check and the save.
    k.hasBankAccount = true;
    k.printsAfterUpdate = false;
    k.masterRemarkLabel = QStringLiteral("Remrarks :");
    k.reportTitle = k.heading;
    k.gridColumns = singleSidedColumns("Account", "Account No", 1300, 2700, 1500, 3800);
    return k;
}

// Neither lineSide nor contra is set here, which leaves them empty and None: the side is typed on
// each line and no balancing account applies. Both column lists therefore carry a Dr/Cr column at
// 4, which moves the remark to 5.
VoucherKind journalKind(bool bank)
{
    VoucherKind k;
    k.code = bank ? VoucherKindCode::BJ : VoucherKindCode::JV;
    k.windowName = bank ? QStringLiteral("frm_JournalVoucherBank") : QStringLiteral("frm_JournalVoucher");
    k.heading = bank ? QStringLiteral("Bank Journal Voucher") : QStringLiteral("Journal Voucher");
    k.caption = QLatin1Char(' ') + k.heading;
    k.menuKey = bank ? QStringLiteral("mnuBankJV") : QStringLiteral("mnuAccJV");
    k.prefix = bank ? QStringLiteral("BJ-") : QStringLiteral("JV-");
    k.remarkLabel = bank ? QStringLiteral("BJ.V.No. ") : QStringLiteral("JV.No. ");
    k.finderKind = bank ? 5 : 4;
    k.stripsLineBreaks = true;
    k.reportTitle = bank ? QStringLiteral("Bank Journal Voucher") : QStringLiteral("JOURNAL VOUCHER");
    if (bank) {
        bankFrame(k);
        k.masterRemarkLabel = QStringLiteral("Description :");
        k.gridColumns = {QStringLiteral("Account"), 0, 1, QStringLiteral("Account No"), 1150, 4,
                         QStringLiteral("Account Title"), 2700, 1, QStringLiteral("Amount"), 1500, 4,
                         QStringLiteral("Dr/Cr"), 500, 4, QStringLiteral("Remarks"), 3500, 1};
        k.headerHeightFactor = 1.5;
    } else {
        k.background = QStringLiteral("reportGraphics");
        k.remarkCopiesToLine = false;
        k.accountLabel = QStringLiteral("Acc. No.");
        k.masterRemarkLabel = QStringLiteral("Remarks :");
        k.previewZoom = 110;
        k.clientWidthTwips = 14670;
        k.clientHeightTwips = 8625;
        k.gridColumns = {QStringLiteral("ID"), 0, 1, QStringLiteral("Acc. No."), 1155, 4,
                         QStringLiteral("Account Title"), 4860, 1, QStringLiteral("Amount"), 1320, 4,
                         QStringLiteral("Dr/Cr"), 780, 4, QStringLiteral("Remarks"), 6000, 1};
        k.gridTopBrowse = 120;
        k.gridHeightBrowse = 6000;
        k.gridTopEntry = 720;
        k.gridHeightEntry = 5400;
        k.browseScrollAfter = 17;
        k.browseScrollBack = 16;
        k.entryScrollAfter = 14;
        k.entryScrollBack = 13;
    }
    return k;
}

} // namespace

// A function-local static is initialised once, at the first call, and lives until the program
// ends, so callers may keep the reference.
const VoucherKind &VoucherKind::cashPayment() { static const VoucherKind k = cashKind(true); return k; }
const VoucherKind &VoucherKind::cashReceipt() { static const VoucherKind k = cashKind(false); return k; }
const VoucherKind &VoucherKind::bankPayment() { static const VoucherKind k = bankKind(true); return k; }
const VoucherKind &VoucherKind::bankReceipt() { static const VoucherKind k = bankKind(false); return k; }
const VoucherKind &VoucherKind::journal() { static const VoucherKind k = journalKind(false); return k; }
const VoucherKind &VoucherKind::bankJournal() { static const VoucherKind k = journalKind(true); return k; }

const VoucherKind &VoucherKind::of(VoucherKindCode code)
{
    switch (code) {
    case VoucherKindCode::CP: return cashPayment();
    case VoucherKindCode::CR: return cashReceipt();
    case VoucherKindCode::BP: return bankPayment();
    case VoucherKindCode::BR: return bankReceipt();
    case VoucherKindCode::JV: return journal();
    case VoucherKindCode::BJ: return bankJournal();
    }
    // Reached only by a value outside the enumeration, such as a cast integer, because each of the
    // six codes returns above.
    return cashPayment();
}
