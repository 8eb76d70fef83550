/*
 * Writes vouchers and their lines within one transaction and refuses to commit while one of them
 * has debits and credits apart. The writing methods record the voucher's ID in m_vouchers;
 * commit() reads the stored lines of those IDs back and compares the two sides. Lines put in by
 * insertLines() alone are not recorded, so include() must name their voucher before the commit.
 * The static move and numbering routines stand apart: they run on the connection they are given
 * and check no balance.
 */
#include "VoucherWriter.h"

#include "core/SystemDates.h"
#include "platform/db/BoundStatement.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString Dr = QStringLiteral("Dr");
const QString Cr = QStringLiteral("Cr");
} // namespace

VoucherWriter::VoucherWriter(DbConnection &db) : m_db(db), m_tx(db) {}

VoucherWriter::Line VoucherWriter::signedLine(qint64 accountNo, const Money &signedAmount, const QString &remarks)
{
    const bool credit = signedAmount > Money();
    // The side carries the sign and the amount is stored without it: -50.00 becomes Dr 50.00, and
    // 50.00 becomes Cr 50.00.
    return Line{accountNo, credit ? signedAmount : signedAmount.abs(), credit ? Cr : Dr, remarks};
}

qint64 VoucherWriter::insert(const Header &h)
{
    QStringList columns{QStringLiteral("VoucherDate"), QStringLiteral("VoucherNo"), QStringLiteral("SessionID"),
                        QStringLiteral("BusinessUnitID")};
    // Columns and values must grow in step, so an optional column is added to both lists or to
    // neither. A session that is not set is stored as 0.
    QVariantList values{h.VoucherDate, h.VoucherNo, h.SessionID.value_or(0), h.BusinessUnitID};
    if (h.BankAccountID) {
        columns << QStringLiteral("BankAccountID");
        values << *h.BankAccountID;
    }
    columns << QStringLiteral("DailyBalancesID") << QStringLiteral("Remarks");
    values << h.DailyBalancesID << h.Remarks;
    if (h.ReadOnly) {
        columns << QStringLiteral("ReadOnly");
        values << *h.ReadOnly;
    }
    // One marker per value: with neither optional column there are six values, so "?, " is
    // repeated five times and a last "?" closes the list.
    const qint64 id = m_db.insertReturning(QStringLiteral("INSERT INTO Voucher (%1) VALUES (%2)")
                                               .arg(columns.join(QStringLiteral(", ")),
                                                    QStringLiteral("?, ").repeated(int(values.size()) - 1) + QLatin1Char('?')),
                                           values, QStringLiteral("VoucherID"));
    include(id);
    return id;
}

void VoucherWriter::renumber(qint64 voucherID, const QString &voucherNo)
{
    // The last condition skips the write when the number is already the same; the voucher is
    // checked at the commit either way.
    m_db.exec(QStringLiteral("UPDATE Voucher SET VoucherNo = ? WHERE VoucherID = ? AND VoucherNo <> ?"),
              {voucherNo, voucherID, voucherNo});
    include(voucherID);
}

void VoucherWriter::rewrite(qint64 voucherID, const Header &h)
{
    // This also records the voucher for the balance check, so the rewrite need not call include()
    // itself.
    clearLines(voucherID);
    QStringList columns{QStringLiteral("VoucherDate")};
    QVariantList values{h.VoucherDate};
    if (h.SessionID) {
        columns << QStringLiteral("SessionID");
        values << *h.SessionID;
    }
    columns << QStringLiteral("BusinessUnitID");
    values << h.BusinessUnitID;
    if (h.BankAccountID) {
        columns << QStringLiteral("BankAccountID");
        values << *h.BankAccountID;
    }
    columns << QStringLiteral("Remarks") << QStringLiteral("DailyBalancesID");
    values << h.Remarks << h.DailyBalancesID;
    if (h.ReadOnly) {
        columns << QStringLiteral("ReadOnly");
        values << *h.ReadOnly;
    }
    values << voucherID;
    // The join puts a marker after every column but the last, whose marker opens the closing text:
    // A and B give "A = ?, B = ? WHERE VoucherID = ?". The voucher's ID must therefore be the last
    // value.
    m_db.exec(QStringLiteral("UPDATE Voucher SET ") + columns.join(QStringLiteral(" = ?, ")) +
                  QStringLiteral(" = ? WHERE VoucherID = ?"),
              values);
}

void VoucherWriter::clearLines(qint64 voucherID)
{
    m_db.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherID});
    include(voucherID);
}

void VoucherWriter::remove(qint64 voucherID)
{
    m_db.exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherID});
    m_db.exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {voucherID});
    m_vouchers.removeAll(voucherID);
}

void VoucherWriter::addLine(qint64 voucherID, qint64 accountNo, const Money &signedAmount, const QString &remarks)
{
    addLines(voucherID, {signedLine(accountNo, signedAmount, remarks)});
}

void VoucherWriter::addLines(qint64 voucherID, const QList<Line> &lines)
{
    insertLines(m_db, voucherID, lines);
    include(voucherID);
}

void VoucherWriter::include(qint64 voucherID)
{
    if (!m_vouchers.contains(voucherID)) m_vouchers.append(voucherID);
}

void VoucherWriter::insertLines(DbConnection &db, qint64 voucherID, const QList<Line> &lines)
{
    // Without rows the statement would end at VALUES, which is not valid SQL.
    if (lines.isEmpty()) return;
    QStringList rows;
    QVariantList params;
    for (const Line &l : lines) {
        // Five markers a line, filled in the order of the column list below; two lines make ten
        // parameters.
        rows << QStringLiteral("(?, ?, ?, ?, ?)");
        params << voucherID << l.accountNo << l.amount.toVariant() << l.side << l.remarks;
    }
    db.exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES ") +
                rows.join(QStringLiteral(", ")),
            params);
}

std::optional<VoucherWriter::Unbalanced> VoucherWriter::commit()
{
    // The check reads through the same connection, so it sees lines written but not yet committed.
    // It has to come before m_tx.commit().
    if (std::optional<Unbalanced> u = firstUnbalanced()) return u;
    m_tx.commit();
    return std::nullopt;
}

std::optional<VoucherWriter::Unbalanced> VoucherWriter::firstUnbalanced() const
{
    // With no IDs the query would read "IN ()", and there is nothing to check.
    if (m_vouchers.isEmpty()) return std::nullopt;
    QStringList marks;
    QVariantList keys;
    for (qint64 id : m_vouchers) {
        marks << QStringLiteral("?");
        keys << id;
    }
    // The lines are added up here, as money: a server that keeps the amounts
    // as floating point (SQLite) would sum a large voucher a fraction off.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT v.VoucherID, v.VoucherNo, d.DrOrCr, d.Amount"
                                           " FROM Voucher v INNER JOIN VoucherDetails d ON d.VoucherID = v.VoucherID"
                                           " WHERE v.VoucherID IN (") +
                                marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY v.VoucherID"),
                            keys);
    // A QHash has no fixed order, so this list keeps the IDs as the query sorted them, and the
    // lowest unbalanced ID is the one reported. A voucher without lines gives no row in the inner
    // join and so passes.
    QList<qint64> order;
    QHash<qint64, QString> numbers;
    QHash<qint64, QList<Line>> lines;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // The numbers map also tells which IDs were seen, so it is asked before the insert below.
        if (!numbers.contains(id)) order << id;
        numbers.insert(id, q.value(1).toString());
        // The comparison needs only side and amount; account and remark stay blank.
        lines[id].append(Line{0, Money::fromVariant(q.value(3)), q.value(2).toString(), QString()});
    }
    for (qint64 id : std::as_const(order))
        if (std::optional<Unbalanced> u = unbalanced(numbers.value(id), lines.value(id))) {
            u->voucherID = id;
            return u;
        }
    return std::nullopt;
}

std::optional<VoucherWriter::Unbalanced> VoucherWriter::unbalanced(const QString &voucherNo, const QList<Line> &lines)
{
    Unbalanced sides{voucherNo, Money(), Money()};
    for (const Line &l : lines) {
        // Sides are matched exactly, "Dr" or "Cr".
        if (l.side == Dr) sides.debits += l.amount;
        else if (l.side == Cr) sides.credits += l.amount;
    }
    if (sides.debits == sides.credits) return std::nullopt;
    return sides;
}

int VoucherWriter::moveAccountLines(DbConnection &db, qint64 from, qint64 to, const BoundStatement &vouchers)
{
    // The values follow the markers in the text: new account, old account, then those of the
    // caller's subquery, which stands last.
    QVariantList params{to, from};
    params << vouchers.params;
    return db.changedRows(QStringLiteral("UPDATE VoucherDetails SET AccountNo = ? WHERE AccountNo = ? AND VoucherID IN (")
                              + vouchers.sql + QLatin1Char(')'),
                          params);
}

void VoucherWriter::moveAccountNumber(DbConnection &db, qint64 from, qint64 to)
{
    db.exec(QStringLiteral("UPDATE VoucherDetails SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
    db.exec(QStringLiteral("UPDATE Voucher SET BankAccountID = ? WHERE BankAccountID = ?"), {to, from});
}

int VoucherWriter::moveVouchersToDay(DbConnection &db, const QDate &from, const QDate &to, qint64 dailyBalancesID,
                                     const QString &condition)
{
    // A posted voucher whose remark names its day ("Auto Net Cash Sales
    // Voucher as on 15-Dec-2026", its cash receipt's "Auto Sales Voucher On
    // 15-Dec-2026") names the day it moves to, on its header and its lines:
    // the cash book and the day's vouchers read the remark beside the date.
    // Remarks of the operator's own are left as typed.
    const QString was = SystemDates::listText(from), now = SystemDates::listText(to);
    // Compares the end of the remark, including the space before the day. "15-Dec-2026" has 11
    // characters, so the last 12 are taken, from position LENGTH - 11 on, and must equal "
    // 15-Dec-2026".
    const QString named = QStringLiteral(" Remarks LIKE ? AND SUBSTR(Remarks, LENGTH(Remarks) - %1, %2) = ?").arg(was.size()).arg(was.size() + 1);
    // Cuts the old day off the end, keeping the space before it, and appends the new one.
    const QString renamed = QStringLiteral("Remarks = SUBSTR(Remarks, 1, LENGTH(Remarks) - %1) || ?").arg(was.size());
    const QVariantList pattern{QStringLiteral("Auto %"), QLatin1Char(' ') + was};
    const QString moved = QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherDate = ? AND ReadOnly = 1") + condition;
    // The lines go before the headers' date changes, because their vouchers are found by the old
    // date.
    db.exec(QStringLiteral("UPDATE VoucherDetails SET ") + renamed + QStringLiteral(" WHERE") + named +
                QStringLiteral(" AND VoucherID IN (") + moved + QLatin1Char(')'),
            QVariantList{now} + pattern + QVariantList{from});
    db.exec(QStringLiteral("UPDATE Voucher SET ") + renamed + QStringLiteral(" WHERE") + named +
                QStringLiteral(" AND VoucherDate = ? AND ReadOnly = 1") + condition,
            QVariantList{now} + pattern + QVariantList{from});
    // Comes last, since both updates above look for the old date. It has no ReadOnly test, so
    // other vouchers that meet the condition move too, with their remarks unchanged. Its row count
    // is the result.
    return db.changedRows(QStringLiteral("UPDATE Voucher SET VoucherDate = ?, DailyBalancesID = ? WHERE VoucherDate = ?")
                              + condition,
                          {to, dailyBalancesID, from});
}

void VoucherWriter::numberDayVouchersByTheirLastSale(DbConnection &db)
{
    // A day voucher whose sales are numbered 40, 41 and 45 becomes SV-45. The EXISTS test leaves
    // out a voucher without a numbered sale, for which MAX gives NULL and VoucherNo would be set
    // to NULL.
    db.exec(QStringLiteral("UPDATE Voucher SET VoucherNo = 'SV-' || CAST((SELECT MAX(s.SalesVNo) FROM data_SalesInfo s"
                           " WHERE s.AccountVoucherID = Voucher.VoucherID) AS VARCHAR(20))"
                           " WHERE SUBSTR(VoucherNo, 1, 3) = 'SV-' AND Remarks LIKE 'Auto Net Cash Sales Voucher as on %'"
                           " AND EXISTS (SELECT 1 FROM data_SalesInfo s WHERE s.AccountVoucherID = Voucher.VoucherID"
                           " AND s.SalesVNo IS NOT NULL)"));
}
