/*
 * Adds a signed line to a voucher, or deletes its lines and on request its header, by statements
 * run directly on ledgerConnection().
 */
#include "VoucherLines.h"

#include "LedgerConnection.h"
#include "VoucherWriter.h"

void AddVoucherDetail(qint64 voucherID, qint64 accountNo, const Money &amount, const QString &remarks)
{
    VoucherWriter::insertLines(ledgerConnection(), voucherID, {VoucherWriter::signedLine(accountNo, amount, remarks)});
}

void DeleteVoucher(qint64 voucherID, bool alsoHeader)
{
    DbConnection &db = ledgerConnection();
    // Lines go first, as they refer to the header's VoucherID.
    db.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherID});
    if (alsoHeader)
        db.exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {voucherID});
}
