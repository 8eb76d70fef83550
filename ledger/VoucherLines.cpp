#include "VoucherLines.h"

#include "LedgerConnection.h"

void AddVoucherDetail(qint64 voucherID, qint64 accountNo, const Money &amount, const QString &remarks)
{
    const bool credit = amount > Money();
    ledgerConnection().exec(
        QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)"),
        {voucherID, accountNo, (credit ? amount : amount.abs()).toVariant(),
         credit ? QStringLiteral("Cr") : QStringLiteral("Dr"), remarks});
}

void DeleteVoucher(qint64 voucherID, bool alsoHeader)
{
    DbConnection &db = ledgerConnection();
    db.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherID});
    if (alsoHeader)
        db.exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {voucherID});
}
