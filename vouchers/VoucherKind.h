#pragma once
// The six kinds of voucher the bookkeeper types, told as data. One engine
// (VoucherBook for the books, VoucherForm for the window) does the rest the
// same way for each of them.
//
//   Cash payment CP-7, rent 100.00 and tea 50.00 paid out of the till:
//     Dr RENT        100.00   typed
//     Dr TEA          50.00   typed
//     Cr CASH        150.00   the balancing line the voucher writes itself
//
//   Journal voucher JV-3, depreciation of the van:
//     Dr DEPRECIATION 2500.00 typed, side chosen on the line
//     Cr VAN          2500.00 typed; no balancing line, the sides must agree
//
// Single-sided kinds (CP, CR, BP, BR) take their lines on one side and
// balance on the cash account or on the voucher's bank account; double-entry
// kinds (JV, BJ) take the side on every line.

#include "shell/EntryMode.h"

#include <QString>
#include <QVariantList>

enum class VoucherKindCode { CP, CR, BP, BR, JV, BJ };

// The modes of a voucher window: the entry screens' own.
using VoucherMode = EntryMode;

struct VoucherKind
{
    // Where a single-sided voucher balances.
    enum class Contra { None, Cash, Bank };

    VoucherKindCode code = VoucherKindCode::CP;
    QString windowName;          // frm_CashPaymentVoucher
    QString caption;             // " Cash Payment Voucher"
    QString heading;             // "Cash Payment Voucher"
    QString menuKey;             // the command's key, also its rights key
    QString prefix;              // "CP-"
    QString remarkLabel;         // "CP.V.No. ": new remarks and blank line remarks
    QString lineSide;            // "Dr" or "Cr" for single-sided kinds; empty: chosen per line
    Contra contra = Contra::None;
    QString contraRemark;        // remark of the one balancing line when the voucher has none
    int finderKind = 0;          // the voucher finder's list (VoucherSearchKind)
    QString background;          // key of the main window's picture

    // The tables that must hold a row before the window opens, beyond the
    // sessions and the chart: working days and business units.
    bool needsWorkingDay = false;
    bool needsBusinessUnit = false;
    // Save checks beyond the common ones.
    bool requiresBusinessUnit = false;
    bool hasBankAccount = false;
    // The master remark loses its line breaks before it is stored.
    bool stripsLineBreaks = false;
    // Auto Print prints again after an update.
    bool printsAfterUpdate = true;
    // The cash windows offer two print layouts; the others one.
    bool hasPrintStyle = false;
    // The title list of the entry line leaves the Cash account out.
    bool titleListWithoutCash = false;
    // Typing the master remark copies it into the line remark.
    bool remarkCopiesToLine = true;
    // The bank windows (and the bank journal) may head the print with the
    // business unit's title instead of the company's name.
    bool headsWithBusinessUnit = false;

    // Texts of the window.
    QString accountLabel;        // "Acc. No." or "Account No"
    QString masterRemarkLabel;   // "Remrarks :", "Remarks :", "Description :"
    QString reportTitle;         // "Cash Payment Voucher", "JOURNAL VOUCHER"
    int previewZoom = 100;       // viewer zoom on a wide screen

    // Size of the client area and the grid, in twips.
    int clientWidthTwips = 0;
    int clientHeightTwips = 0;
    QVariantList gridColumns;    // caption, twips, alignment per column
    double headerHeightFactor = 1.3;
    int gridTopBrowse = 0, gridHeightBrowse = 0;
    int gridTopEntry = 0, gridHeightEntry = 0;
    // Scrolling: with more than `after` rows (header included) the top row
    // becomes rows - `back`; 0 leaves the grid where it is.
    int browseScrollAfter = 0, browseScrollBack = 0;
    int entryScrollAfter = 0, entryScrollBack = 0;
    // The pull-back scrolls as an Add does.
    bool pullBackScrolls = true;
    // Text boxes' background (0xRRGGBB); 0 keeps the system's.
    unsigned boxColour = 0;

    bool doubleEntry() const { return lineSide.isEmpty(); }
    // The side of the balancing line: opposite the typed lines.
    QString contraSide() const
    {
        return lineSide == QLatin1String("Dr") ? QStringLiteral("Cr") : QStringLiteral("Dr");
    }

    static const VoucherKind &cashPayment();
    static const VoucherKind &cashReceipt();
    static const VoucherKind &bankPayment();
    static const VoucherKind &bankReceipt();
    static const VoucherKind &journal();
    static const VoucherKind &bankJournal();
    static const VoucherKind &of(VoucherKindCode code);
};
