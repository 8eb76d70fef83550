#include "PostingClass.h"

#include <QHash>

#include "LedgerConnection.h"
#include "VoucherLines.h"
#include "VoucherSeries.h"
#include "platform/db/TransactionGuard.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

QVariant PostingClass::keyOrNull(std::optional<qint64> key)
{
    return key ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<qint64> PostingClass::optionalKey(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

DbConnection &PostingClass::db() const
{
    return ledgerConnection();
}

bool PostingClass::runPosting(const std::function<bool()> &post)
{
    if (m_depth > 0)
        return post();

    m_written.clear();
    m_failure.clear();
    m_refusals.clear();
    struct Depth {
        int &d;
        explicit Depth(int &x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(m_depth);

    try {
        // Joins the caller's transaction; left uncommitted it abandons the
        // whole save, so a failed posting can never be committed by mistake.
        TransactionGuard tx(db());
        if (!post()) {
            if (m_failure.isEmpty()) m_failure = QStringLiteral("The posting was stopped.");
            return false;
        }
        if (!vouchersBalance()) return false;
        tx.commit();
        return true;
    } catch (const DbError &e) {
        m_failure = e.message();
        return false;
    }
}

std::optional<PostingDocument> PostingClass::readDocument(qint64 salesID, const QStringList &ownColumns)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString own;
    for (const QString &c : ownColumns) {
        if (!identifier.match(c).hasMatch())
            throw DbError(QStringLiteral("Not a column name: \"%1\".").arg(c));
        own += QStringLiteral(", s.") + c;
    }
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.SessionID, s.BusinessUnitID, s.PartyID, s.Remarks,"
                       " s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived,"
                       " s.AccountVoucherID, s.CashVoucherID, p.AccountNo AS PartyAccountNo") + own +
            QStringLiteral(", CASE WHEN s.Remarks IS NULL THEN 1 ELSE 0 END") +
            QStringLiteral(" FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID"
                           " WHERE s.SalesID = ?"),
        {salesID});
    if (!q.next()) return std::nullopt;
    PostingDocument d;
    d.SalesID = q.value(0).toLongLong();
    d.SalesVNo = q.value(1).toLongLong();
    d.SalesDate = q.value(2).toDate();
    d.SessionID = q.value(3).toInt();
    d.BusinessUnitID = q.value(4).toInt();
    d.PartyID = q.value(5).toLongLong();
    d.Remarks = q.value(6).toString();
    d.TotalAmount = Money::fromVariant(q.value(7));
    d.Expense = Money::fromVariant(q.value(8));
    d.GrossAmount = Money::fromVariant(q.value(9));
    d.SpecialDiscount = Money::fromVariant(q.value(10));
    d.CashReceived = Money::fromVariant(q.value(11));
    d.AccountVoucherID = optionalKey(q.value(12));
    d.CashVoucherID = optionalKey(q.value(13));
    d.PartyAccountNo = q.value(14).toLongLong();
    for (int i = 0; i < ownColumns.size(); ++i)
        d.own.insert(ownColumns.at(i).toLower(), q.value(15 + i));
    d.RemarksNull = q.value(15 + ownColumns.size()).toInt() == 1;
    return d;
}

qint64 PostingClass::insertSystemVoucher(const SystemVoucher &v)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {v.VoucherDate, v.VoucherNo, v.SessionID, v.BusinessUnitID, v.Remarks, v.DailyBalancesID, v.ReadOnly},
        QStringLiteral("VoucherID"));
    rememberVoucher(id);
    return id;
}

void PostingClass::rewriteSystemVoucher(qint64 voucherID, const SystemVoucher &v)
{
    DeleteVoucher(voucherID, false);
    db().exec(QStringLiteral("UPDATE Voucher SET VoucherDate = ?, SessionID = ?, BusinessUnitID = ?, Remarks = ?,"
                             " DailyBalancesID = ?, ReadOnly = ? WHERE VoucherID = ?"),
              {v.VoucherDate, v.SessionID, v.BusinessUnitID, v.Remarks, v.DailyBalancesID, v.ReadOnly, voucherID});
    rememberVoucher(voucherID);
}

void PostingClass::addLine(qint64 voucherID, qint64 accountNo, const Money &signedAmount, const QString &remarks)
{
    AddVoucherDetail(voucherID, accountNo, signedAmount, remarks);
    rememberVoucher(voucherID);
}

void PostingClass::removeVoucher(qint64 voucherID)
{
    DeleteVoucher(voucherID, true);
    m_written.removeAll(voucherID);
}

void PostingClass::rememberVoucher(qint64 voucherID)
{
    if (!m_written.contains(voucherID)) m_written.append(voucherID);
}

qint64 PostingClass::takeVoucherNumber(const QString &prefix, int sessionID)
{
    return TakeNextVoucherNumber(prefix, sessionID);
}

bool PostingClass::requireAccount(qint64 accountNo, const QString &missingMessage)
{
    if (accountNo != 0) return true;
    m_refusals.append(missingMessage);
    return fail(missingMessage);
}

void PostingClass::storeVoucherKeys(qint64 salesID, std::optional<qint64> accountVoucherID, std::optional<qint64> cashVoucherID)
{
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID = ?"),
              {keyOrNull(accountVoucherID), keyOrNull(cashVoucherID), salesID});
}

QString PostingClass::missingDocument(qint64 salesID)
{
    return QStringLiteral("No document has the key %1.").arg(salesID);
}

QString PostingClass::dateText(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

bool PostingClass::removeDocumentVouchers(qint64 salesID)
{
    return runPosting([&] {
        const auto d = readDocument(salesID);
        if (!d) return fail(missingDocument(salesID));
        if (d->AccountVoucherID) removeVoucher(*d->AccountVoucherID);
        if (d->CashVoucherID) removeVoucher(*d->CashVoucherID);
        storeVoucherKeys(salesID, std::nullopt, std::nullopt);
        return true;
    });
}

bool PostingClass::fail(const QString &reason)
{
    m_failure = reason;
    return false;
}

bool PostingClass::vouchersBalance()
{
    if (m_written.isEmpty()) return true;
    QStringList marks;
    QVariantList keys;
    for (qint64 id : std::as_const(m_written)) {
        marks << QStringLiteral("?");
        keys << id;
    }
    // The lines are added up here, as money: a server that keeps the amounts
    // as floating point (SQLite) would sum a large voucher a fraction off.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT v.VoucherID, v.VoucherNo, d.DrOrCr, d.Amount"
                       " FROM Voucher v INNER JOIN VoucherDetails d ON d.VoucherID = v.VoucherID"
                       " WHERE v.VoucherID IN (") + marks.join(QStringLiteral(", ")) +
            QStringLiteral(") ORDER BY v.VoucherID"),
        keys);
    struct Sides
    {
        QString number;
        Money debits;
        Money credits;
    };
    QList<qint64> order;
    QHash<qint64, Sides> sums;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (!sums.contains(id)) order << id;
        Sides &sides = sums[id];
        sides.number = q.value(1).toString();
        const Money amount = Money::fromVariant(q.value(3));
        if (q.value(2).toString() == QLatin1String("Dr")) sides.debits += amount;
        else if (q.value(2).toString() == QLatin1String("Cr")) sides.credits += amount;
    }
    for (qint64 id : std::as_const(order)) {
        const Sides &sides = sums.value(id);
        if (sides.debits != sides.credits) {
            m_failure = QStringLiteral("Voucher %1 does not balance: debits %2, credits %3.")
                            .arg(sides.number, sides.debits.toString(4, true), sides.credits.toString(4, true));
            return false;
        }
    }
    return true;
}
