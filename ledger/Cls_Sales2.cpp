#include "Cls_Sales2.h"

#include "CostOfGoodsSold.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QVariantList keys(const QList<qint64> &ids)
{
    QVariantList v;
    for (qint64 id : ids) v << id;
    return v;
}

} // namespace

Cls_Sales2::Cls_Sales2()
    : TradePosting({QStringLiteral("SV-"), QStringLiteral("CR-"), QString(), QString(), QString(),
                    QStringLiteral("Auto Sales Voucher On %1"), true, {}})
{
}

Cls_Sales2::Group Cls_Sales2::sumOf(const QList<qint64> &documents, const QDate &day)
{
    Group g;
    g.documents = documents;
    g.day = day;
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT MIN(s.SessionID), MIN(s.BusinessUnitID), MIN(p.AccountNo),"
                       " SUM(s.TotalAmount), SUM(s.Expense), SUM(s.GrossAmount), SUM(s.SpecialDiscount), SUM(s.CashReceived)"
                       " FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID"
                       " WHERE s.SalesID IN (") + marks(documents.size()) + QLatin1Char(')'),
        keys(documents));
    q.next();
    g.sessionID = q.value(0).toInt();
    g.businessUnitID = q.value(1).toInt();
    g.partyAccount = q.value(2).toLongLong();
    g.amounts = {Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4)), Money::fromVariant(q.value(5)),
                 Money::fromVariant(q.value(6))};
    g.cash = Money::fromVariant(q.value(7));
    return g;
}

bool Cls_Sales2::postGroup(const Group &g, std::optional<qint64> voucherID, std::optional<qint64> cash)
{
    const QString remark = QStringLiteral("Auto Net Cash Sales Voucher as on ") + dateText(g.day);
    SystemVoucher header;
    header.VoucherDate = g.day;
    header.SessionID = g.sessionID;
    header.BusinessUnitID = g.businessUnitID;
    header.Remarks = remark;
    qint64 v = 0;
    if (voucherID) {
        v = *voucherID;
        rewriteSystemVoucher(v, header);
    } else {
        header.VoucherNo = QStringLiteral("SV-") + QString::number(takeVoucherNumber(QStringLiteral("SV-"), g.sessionID));
        v = insertSystemVoucher(header);
    }
    const auto postCost = [&](const QString &kind) { return PostCostOfGoodsSold(g.documents, v, remark, kind); };
    if (!writeSaleLines(v, g.amounts, g.partyAccount, remark, +1, QStringLiteral("SV"), postCost)) return false;

    header.Remarks = QStringLiteral("Auto Sales Voucher On ") + dateText(g.day);
    if (g.cash > Money()) {
        if (cash) {
            rewriteSystemVoucher(*cash, header);
        } else {
            header.VoucherNo = QStringLiteral("CR-") + QString::number(takeVoucherNumber(QStringLiteral("CR-"), g.sessionID));
            cash = insertSystemVoucher(header);
        }
        if (!partyLine(*cash, g.partyAccount, g.cash, remark)) return false;
        addLine(*cash, AppConfig::values().Cash, -g.cash, remark);
    } else if (cash) {
        removeVoucher(*cash);
        cash.reset();
    }
    QVariantList params{v, keyOrNull(cash)};
    params += keys(g.documents);
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID IN (") +
                  marks(g.documents.size()) + QLatin1Char(')'),
              params);
    return true;
}

bool Cls_Sales2::Add_SalesAccountVoucher(const QDate &day)
{
    return runPosting([&] {
        // The walk-in customer's sales of the day not posted yet, by session
        // and business unit: one voucher pair for each.
        QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID, SessionID, BusinessUnitID FROM data_SalesInfo"
                                               " WHERE SalesDate = ? AND PartyID = ? AND Type = 'SALES'"
                                               " AND AccountVoucherID IS NULL ORDER BY SessionID, BusinessUnitID, SalesID"),
                                {day, AppConfig::values().CashPartyID});
        QList<QList<qint64>> groups;
        std::pair<int, int> current{-1, -1};
        while (q.next()) {
            const std::pair<int, int> g{q.value(1).toInt(), q.value(2).toInt()};
            if (groups.isEmpty() || g != current) groups.append(QList<qint64>());
            current = g;
            groups.last().append(q.value(0).toLongLong());
        }
        for (const QList<qint64> &docs : std::as_const(groups))
            if (!postGroup(sumOf(docs, day), std::nullopt, std::nullopt)) return false;
        return true;
    });
}

bool Cls_Sales2::repostSharing(qint64 voucherID, std::optional<qint64> cash)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE AccountVoucherID = ? ORDER BY SalesID"),
                            {voucherID});
    QList<qint64> docs;
    while (q.next()) docs << q.value(0).toLongLong();
    if (docs.isEmpty()) {
        // The last sale of the vouchers is gone: so are they.
        removeVoucher(voucherID);
        if (cash) removeVoucher(*cash);
        return true;
    }
    const QDate day = db().scalar(QStringLiteral("SELECT VoucherDate FROM Voucher WHERE VoucherID = ?"), {voucherID}).toDate();
    return postGroup(sumOf(docs, day), voucherID, cash);
}

bool Cls_Sales2::Update_SalesAccountVoucher(qint64 salesID)
{
    return runPosting([&] {
        const auto d = readDocument(salesID);
        if (!d) return fail(missingDocument(salesID));
        if (!d->AccountVoucherID) return Add_SalesAccountVoucher(d->SalesDate);
        if (!requireAccount(AppConfig::values().SalesAccount, QStringLiteral("Sales Account is missing in Configuration...")))
            return false;
        return repostSharing(*d->AccountVoucherID, d->CashVoucherID);
    });
}

bool Cls_Sales2::Delete_SalesAccountVoucher(qint64 salesID)
{
    return runPosting([&] {
        const auto d = readDocument(salesID);
        if (!d) return fail(missingDocument(salesID));
        storeVoucherKeys(salesID, std::nullopt, std::nullopt);
        if (d->AccountVoucherID) return repostSharing(*d->AccountVoucherID, d->CashVoucherID);
        if (d->CashVoucherID) removeVoucher(*d->CashVoucherID);
        return true;
    });
}
