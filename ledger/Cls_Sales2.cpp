#include "Cls_Sales2.h"

#include "CostOfGoodsSold.h"
#include "LedgerConnection.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <algorithm>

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
    // The day's vouchers book on the walk-in customer's account, whoever else
    // a sale of the day may name.
    g.partyAccount = db().scalar(QStringLiteral("SELECT AccountNo FROM vw_PartiesInfo WHERE PartyID = ?"),
                                 {AppConfig::values().CashPartyID})
                         .toLongLong();
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT SessionID, BusinessUnitID, TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived,"
                       " SalesVNo FROM data_SalesInfo WHERE SalesID IN (") + marks(documents.size()) + QStringLiteral(") ORDER BY SalesID"),
        keys(documents));
    bool first = true;
    while (q.next()) {
        if (first || q.value(0).toInt() < g.sessionID) g.sessionID = q.value(0).toInt();
        if (first || q.value(1).toInt() < g.businessUnitID) g.businessUnitID = q.value(1).toInt();
        first = false;
        // Each sale's expense and discount as its own gross and net took them,
        // so that paisa rounded on every sale add up to the day's.
        const Money total = Money::fromVariant(q.value(2));
        g.amounts.total += total;
        g.amounts.expense += expenseAsGrossTookIt(total, Money::fromVariant(q.value(3)));
        g.amounts.gross += Money::fromVariant(q.value(4));
        g.amounts.discount += Money::fromVariant(q.value(5)).rounded(2);
        g.cash += Money::fromVariant(q.value(6));
        g.lastNumber = std::max(g.lastNumber, q.value(7).toLongLong());
    }
    return g;
}

bool Cls_Sales2::postGroup(const Group &g, std::optional<qint64> voucherID, std::optional<qint64> cash)
{
    const QString remark = dayRemark(g.day);
    SystemVoucher header;
    header.VoucherDate = g.day;
    header.SessionID = g.sessionID;
    header.BusinessUnitID = g.businessUnitID;
    header.Remarks = remark;
    // The number of the last sale it posts, which has no voucher of its own
    // to carry it: no sale posted on its own can come to the same number, and
    // a sale that leaves the day (moved to a customer, re-dated, deleted)
    // takes the day's voucher off its number before its own voucher is written.
    header.VoucherNo = QStringLiteral("SV-") + QString::number(g.lastNumber);
    qint64 v = 0;
    if (voucherID) {
        v = *voucherID;
        rewriteSystemVoucher(v, header);
        renumberVoucher(v, header.VoucherNo);
    } else {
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
    storeVoucherKeys(g.documents, v, cash);
    return true;
}

bool Cls_Sales2::postUnposted(const QString &where, const QVariantList &params)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID, SalesDate, SessionID, BusinessUnitID FROM data_SalesInfo"
                                           " WHERE PartyID = ? AND Type = 'SALES' AND AccountVoucherID IS NULL")
                                + where + QStringLiteral(" ORDER BY SalesDate, SessionID, BusinessUnitID, SalesID"),
                            QVariantList{AppConfig::values().CashPartyID} + params);
    struct Day
    {
        QDate date;
        int session = 0, unit = 0;
        QList<qint64> documents;
    };
    QList<Day> days;
    while (q.next()) {
        const QDate date = q.value(1).toDate();
        const int session = q.value(2).toInt(), unit = q.value(3).toInt();
        if (days.isEmpty() || days.last().date != date || days.last().session != session || days.last().unit != unit)
            days.append({date, session, unit, {}});
        days.last().documents.append(q.value(0).toLongLong());
    }
    for (const Day &d : std::as_const(days))
        if (!postGroup(sumOf(d.documents, d.date), std::nullopt, std::nullopt)) return false;
    return true;
}

bool Cls_Sales2::Add_SalesAccountVoucher(const QDate &day)
{
    return runPosting([&] {
        // Whatever of the session is still unposted up to the day closed:
        // earlier days that were never closed, or were closed and reverted,
        // and sales typed on a day after its own closing.
        return postUnposted(QStringLiteral(" AND SalesDate <= ? AND SessionID = ?"),
                            {day, AppConfig::values().CurrentSessionID});
    });
}

bool Cls_Sales2::postHeldBackSales(int sessionID)
{
    return runPosting([&] { return postUnposted(QStringLiteral(" AND SessionID = ?"), {sessionID}); });
}

QString Cls_Sales2::dayRemark(const QDate &day)
{
    return QStringLiteral("Auto Net Cash Sales Voucher as on ") + dateText(day);
}

bool Cls_Sales2::isDayVoucher(qint64 voucherID)
{
    return ledgerConnection().exists(
        QStringLiteral("SELECT 1 FROM Voucher WHERE VoucherID = ? AND Remarks LIKE 'Auto Net Cash Sales Voucher as on %'"),
        {voucherID});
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
        if (!d->AccountVoucherID)
            return postUnposted(QStringLiteral(" AND SalesDate = ? AND SessionID = ? AND BusinessUnitID = ?"),
                                {d->SalesDate, d->SessionID, d->BusinessUnitID});
        if (!requireAccount(AppConfig::values().SalesAccount, QStringLiteral("Sales Account is missing in Configuration...")))
            return false;
        const qint64 posted = *d->AccountVoucherID;
        QSqlQuery v = db().exec(QStringLiteral("SELECT VoucherDate, SessionID, BusinessUnitID FROM Voucher WHERE VoucherID = ?"),
                                {posted});
        const bool sameDay = !v.next()
                             || (v.value(0).toDate() == d->SalesDate && v.value(1).toInt() == d->SessionID
                                 && v.value(2).toInt() == d->BusinessUnitID);
        if (sameDay) return repostSharing(posted, d->CashVoucherID);

        // Re-dated (or moved to another unit): the old day's vouchers go on
        // without it, so that its revenue is not counted on a day it was not made.
        storeVoucherKeys(salesID, std::nullopt, std::nullopt);
        if (!repostSharing(posted, d->CashVoucherID)) return false;
        // It joins the vouchers of its new day; a day not posted yet takes it at its closing.
        QSqlQuery t = db().exec(
            QStringLiteral("SELECT s.AccountVoucherID, s.CashVoucherID FROM data_SalesInfo s"
                           " INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID"
                           " WHERE s.PartyID = ? AND s.SalesDate = ? AND s.SessionID = ? AND s.BusinessUnitID = ?"
                           " AND s.SalesID <> ? AND v.VoucherDate = ? AND v.Remarks LIKE 'Auto Net Cash Sales Voucher as on %'"
                           " ORDER BY s.SalesID"),
            {AppConfig::values().CashPartyID, d->SalesDate, d->SessionID, d->BusinessUnitID, salesID, d->SalesDate});
        if (!t.next()) return true;
        const qint64 joined = t.value(0).toLongLong();
        const std::optional<qint64> joinedCash = optionalKey(t.value(1));
        storeVoucherKeys(salesID, joined, joinedCash);
        return repostSharing(joined, joinedCash);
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
