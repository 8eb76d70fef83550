/*
 * Writes a stock document's value as a two-line voucher between two accounts from the settings. A
 * Kind holds what tells an issue from a receipt: number prefix, accounts, messages and sign, so
 * one post() serves both directions and both the add and the update calls. post() reads the
 * document, checks the accounts, inserts or rewrites the header, adds the two lines and stores the
 * voucher's key on the document.
 */
#include "Cls_Issue.h"

#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

namespace {

const QString kStockOutMissing = QStringLiteral("Stock Out Account is missing in Configuration...");

} // namespace

Cls_Issue::Kind Cls_Issue::issue()
{
    const SettingsRecord &s = AppConfig::values();
    return {QStringLiteral("SO-"), QStringLiteral("Auto S.Issue Voucher"), s.PurchaseAccount,
            QStringLiteral("Purchase Account is missing in Configuration..."), s.StockOutAccount, kStockOutMissing,
            s.PurchaseAccount, s.StockOutAccount, +1};
}

// The stock out account is checked first here although it takes the second line; the order of
// checks and the order of lines are separate fields of Kind.
Cls_Issue::Kind Cls_Issue::receipt()
{
    const SettingsRecord &s = AppConfig::values();
    return {QStringLiteral("SI-"), QStringLiteral("Auto S.Receive Voucher"), s.StockOutAccount, kStockOutMissing,
            s.StockInAccount, QStringLiteral("Stock In Account is missing in Configuration..."), s.StockInAccount,
            s.StockOutAccount, -1};
}

bool Cls_Issue::post(qint64 salesID, const Kind &kind, bool reposting)
{
    return runPosting([&] {
        const auto d = readDocument(salesID);
        if (!d) return fail(missingDocument(salesID));
        // A document that was never posted has no voucher to rewrite, so it is posted as new;
        // passing false keeps this from recursing again.
        if (reposting && !d->AccountVoucherID) return post(salesID, kind, false);
        if (!requireAccount(kind.first, kind.firstMissing)) return false;
        if (!requireAccount(kind.second, kind.secondMissing)) return false;

        const QString number = kind.prefix + QString::number(d->SalesVNo);
        SystemVoucher header;
        header.VoucherDate = d->SalesDate;
        header.SessionID = d->SessionID;
        header.BusinessUnitID = d->BusinessUnitID;
        qint64 v = 0;
        QString lineNumber = number;
        if (reposting) {
            v = *d->AccountVoucherID;
            // The voucher keeps the number it was first posted under.
            lineNumber = db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {v}).toString();
            header.Remarks = QStringLiteral("Auto Purchase Voucher On ") + dateText(d->SalesDate);
            rewriteSystemVoucher(v, header);
        } else {
            header.VoucherNo = number;
            header.Remarks = d->RemarksNull ? kind.nullRemark : d->Remarks.trimmed();
            v = insertSystemVoucher(header);
        }
        // A value of zero or less leaves the voucher with its header and no lines.
        if (d->GrossAmount > Money()) {
            const QString remark = d->RemarksNull
                                       ? QStringLiteral(" Auto %1 On %2").arg(lineNumber, dateText(d->SalesDate))
                                       : d->Remarks.trimmed();
            addLine(v, kind.credited, d->GrossAmount.timesWhole(kind.firstSign), remark);
            addLine(v, kind.debited, -d->GrossAmount.timesWhole(kind.firstSign), remark);
        }
        storeVoucherKeys(salesID, v, d->CashVoucherID);
        return true;
    });
}

