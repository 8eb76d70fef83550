/*
 * Posts staff advances, loans, refunds and payrolls to the ledger and removes those postings
 * again. A posting reads the document with its lines, makes a voucher or empties the one it
 * already had, writes the employees' lines, sets one cash line against them and stores the voucher
 * key on the document. Later updates and deletes find the voucher through that stored key. Amounts
 * passed to addLine are signed, credit positive, and the bodies return false as soon as a check
 * fails.
 */
#include "Cls_PayRoll.h"

#include "VoucherLines.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

// A null, empty or all-blank value gives the fallback; other text comes back trimmed.
QString trimmedOr(const QVariant &v, const QString &fallback)
{
    const QString s = v.toString().trimmed();
    return (v.isNull() || s.isEmpty()) ? fallback : s;
}

} // namespace

// Case and outer blanks don't matter: " loan " gives "LP-". The empty result for an unknown kind
// is what postAdvance tests to refuse the document.
QString Cls_PayRoll::advancePrefix(const QString &kind)
{
    const QString k = kind.trimmed().toUpper();
    if (k.isEmpty() || k == QLatin1String("ADVANCE")) return QStringLiteral("AP-");
    if (k == QLatin1String("LOAN")) return QStringLiteral("LP-");
    if (k == QLatin1String("REFUND")) return QStringLiteral("AR-");
    return QString();
}

// Returns 0 after recording the failure, for a null account as for a stored 0. Callers must test
// for 0 and return false themselves, or the line would be written to account 0.
qint64 Cls_PayRoll::account(const QVariant &employeeAccount, const QString &employee)
{
    const qint64 no = employeeAccount.isNull() ? 0 : employeeAccount.toLongLong();
    if (no == 0) fail(QStringLiteral("Employee %1 has no ledger account.").arg(employee));
    return no;
}

void Cls_PayRoll::clearLines(qint64 voucherID)
{
    clearVoucherLines(voucherID);
}

// Writes one voucher per document: a line for each employee amount above zero, then the cash line
// for their sum. Reposting keeps the voucher and its number and replaces the lines.
bool Cls_PayRoll::postAdvance(qint64 advanceID, bool reposting)
{
    return runPosting([&] {
        // The left join keeps a line whose employee is missing; its account then reads as null and
        // account() refuses it, where an inner join would drop the line silently. The header
        // columns repeat on every row.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT a.AdvanceDate, a.SessionID, a.BusinessUnitID, a.Remarks, a.Type, a.AccountVoucherID,"
                           " e.AccountNo, d.Amount, d.Remarks, d.EmployeeID"
                           " FROM data_EmpAdvanceInfo a"
                           " INNER JOIN data_EmpAdvanceDetail d ON d.AdvanceID = a.AdvanceID"
                           " LEFT JOIN Employees e ON e.EmployeeID = d.EmployeeID"
                           " WHERE a.AdvanceID = ? ORDER BY d.AdvanceDetailID"),
            {advanceID});
        struct Line { QVariant account; QString employee; Money amount; QVariant remarks; };
        QList<Line> lines;
        QDate date;
        int session = 0, unit = 0;
        QVariant remarks;
        QString kind;
        std::optional<qint64> voucher;
        while (q.next()) {
            // The document's own columns are the same on all rows, so the first row is enough.
            if (lines.isEmpty()) {
                date = q.value(0).toDate();
                session = q.value(1).toInt();
                unit = q.value(2).toInt();
                remarks = q.value(3);
                kind = q.value(4).toString();
                voucher = optionalKey(q.value(5));
            }
            lines.append({q.value(6), q.value(9).toString(), Money::fromVariant(q.value(7)), q.value(8)});
        }
        if (lines.isEmpty()) {
            // The query gives no rows both for an unknown key and for a document without lines, so
            // a second look-up tells them apart.
            if (!db().exists(QStringLiteral("SELECT 1 FROM data_EmpAdvanceInfo WHERE AdvanceID = ?"), {advanceID}))
                return fail(QStringLiteral("No advance document has the key %1.").arg(advanceID));
            return true;   // a document without lines has nothing to post
        }
        // The kind is checked before a number is taken or old lines are cleared.
        const QString prefix = advancePrefix(kind);
        if (prefix.isEmpty())
            return fail(QStringLiteral("\"%1\" is no kind of staff advance: ADVANCE, LOAN or REFUND.").arg(kind));
        const int sign = prefix == QLatin1String("AR-") ? +1 : -1;   // employees' side: a refund credits them

        qint64 v = 0;
        QString number;
        // An update of a document that has no voucher yet falls through to the new-voucher branch.
        if (reposting && voucher) {
            // The voucher keeps its header; its lines follow the document.
            v = *voucher;
            number = db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {v}).toString();
            clearLines(v);
        } else {
            number = prefix + QString::number(takeVoucherNumber(prefix, session));
            SystemVoucher h;
            h.VoucherDate = date;
            h.VoucherNo = number;
            h.SessionID = session;
            h.BusinessUnitID = unit;
            h.Remarks = trimmedOr(remarks, QStringLiteral("Auto APV Voucher"));
            v = insertSystemVoucher(h);
        }
        const QString fallback = QStringLiteral(" Auto %1 On %2").arg(number, dateText(date));
        Money total;
        for (const Line &l : std::as_const(lines)) {
            // Lines of zero or less are skipped before the account check, so an employee without
            // an account matters only when there is an amount to post.
            if (l.amount <= Money()) continue;
            const qint64 acc = account(l.account, l.employee);
            if (acc == 0) return false;
            addLine(v, acc, l.amount.timesWhole(sign), trimmedOr(l.remarks, fallback));
            // Summing just the lines written keeps the cash line equal to them.
            total += l.amount;
        }
        // The cash line takes the opposite sign. For an advance of 5000.00 and 3000.00 the sign is
        // -1: the employees get -5000.00 and -3000.00, debits, and cash gets +8000.00, a credit.
        addLine(v, AppConfig::values().Cash, -total.timesWhole(sign),
                remarks.isNull() || remarks.toString().isEmpty() ? QStringLiteral("Auto Account Voucher") : remarks.toString());
        db().exec(QStringLiteral("UPDATE data_EmpAdvanceInfo SET AccountVoucherID = ? WHERE AdvanceID = ?"), {v, advanceID});
        return true;
    });
}

// A document without a voucher also succeeds, so the call can be repeated. The key is cleared so
// that a later update posts afresh instead of looking for the removed voucher.
bool Cls_PayRoll::Delete_AdvancRefundLoanVoucher(qint64 advanceID)
{
    return runPosting([&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT AccountVoucherID FROM data_EmpAdvanceInfo WHERE AdvanceID = ?"),
                                {advanceID});
        if (!q.next()) return fail(QStringLiteral("No advance document has the key %1.").arg(advanceID));
        if (const auto v = optionalKey(q.value(0))) removeVoucher(*v);
        db().exec(QStringLiteral("UPDATE data_EmpAdvanceInfo SET AccountVoucherID = NULL WHERE AdvanceID = ?"), {advanceID});
        return true;
    });
}

// Writes up to two vouchers, salaries paid and salary items, which are kept, created or removed
// independently of each other.
bool Cls_PayRoll::postPayRoll(qint64 payRollID, bool reposting)
{
    return runPosting([&] {
        QSqlQuery h = db().exec(QStringLiteral("SELECT PayRollDate, SessionID, BusinessUnitID, Remarks, TotalPayable, TotalLoan,"
                                               " TotalSecurity, TotalOverTime, AccountVoucherID, CashVoucherID"
                                               " FROM data_EmpPayRollInfo WHERE PayRollID = ?"),
                                {payRollID});
        if (!h.next()) return fail(QStringLiteral("No payroll has the key %1.").arg(payRollID));
        const QDate date = h.value(0).toDate();
        const int session = h.value(1).toInt(), unit = h.value(2).toInt();
        const QVariant remarks = h.value(3);
        const Money totalPayable = Money::fromVariant(h.value(4));
        const bool salaryItems = Money::fromVariant(h.value(5)) > Money() || Money::fromVariant(h.value(6)) > Money() ||
                                 Money::fromVariant(h.value(7)) > Money();
        // Despite the column names, AccountVoucherID holds the "CP-" payment voucher and
        // CashVoucherID the "SP-" salary voucher; the update at the end and the delete use the
        // same pairing.
        std::optional<qint64> payment = reposting ? optionalKey(h.value(8)) : std::nullopt;
        std::optional<qint64> salary = reposting ? optionalKey(h.value(9)) : std::nullopt;

        QSqlQuery q = db().exec(QStringLiteral("SELECT e.AccountNo, d.Payable, d.Loan, d.Security, d.OverTime, d.EmployeeID"
                                               " FROM data_EmpPayRollDetail d"
                                               " INNER JOIN Employees e ON e.EmployeeID = d.EmployeeID"
                                               " WHERE d.PayRollID = ? ORDER BY d.PayRollDetailID"),
                                {payRollID});
        struct Line { QVariant account; QString employee; Money payable, loan, security, overTime; };
        QList<Line> lines;
        while (q.next())
            lines.append({q.value(0), q.value(5).toString(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                          Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4))});
        if (lines.isEmpty()) return true;   // nobody on the payroll yet

        // Takes the next number of the series and inserts a header. It is called just when there
        // is no voucher to keep, so reposting uses up no number.
        const auto header = [&](const QString &prefix, const QString &fallback) {
            SystemVoucher v;
            v.VoucherDate = date;
            v.VoucherNo = prefix + QString::number(takeVoucherNumber(prefix, session));
            v.SessionID = session;
            v.BusinessUnitID = unit;
            v.Remarks = trimmedOr(remarks, fallback);
            return insertSystemVoucher(v);
        };
        const qint64 cash = AppConfig::values().Cash;

        // Salaries paid out. A payroll with nothing to pay keeps no payment
        // voucher: one it had goes, rather than stand without its lines.
        if (totalPayable > Money()) {
            if (payment) clearLines(*payment);
            else payment = header(QStringLiteral("CP-"), QStringLiteral("Auto Pay Roll Voucher"));
            // Cash is credited with the payroll's stored total while the employees are debited
            // from their own lines. With a total of 900.00 and lines of 500.00 and 400.00 both
            // sides are 900.00; a total that differs leaves the voucher out of balance.
            addLine(*payment, cash, totalPayable, QStringLiteral("Employee Salary Paid"));
            for (const Line &l : std::as_const(lines)) {
                if (l.payable <= Money()) continue;
                const qint64 acc = account(l.account, l.employee);
                if (acc == 0) return false;
                addLine(*payment, acc, -l.payable, QStringLiteral("Employee Salary Paid"));
            }
        } else if (payment) {
            removeVoucher(*payment);
            payment.reset();
        }

        // Loans and security taken back, overtime paid, short time taken back.
        if (salaryItems) {
            if (salary) clearLines(*salary);
            else salary = header(QStringLiteral("SP-"), QStringLiteral("Auto Account Voucher"));
            Money total;
            for (const Line &l : std::as_const(lines)) {
                // Overtime counts when it is not zero, since a negative figure stands for short
                // time; loan and security count only above zero.
                const bool any = l.loan > Money() || l.security > Money() || !l.overTime.isZero();
                if (!any) continue;
                const qint64 acc = account(l.account, l.employee);
                if (acc == 0) return false;
                if (l.loan > Money()) {
                    addLine(*salary, acc, l.loan, QStringLiteral("Employee Loan Receipt"));
                    total += l.loan;
                }
                if (l.security > Money()) {
                    addLine(*salary, acc, l.security, QStringLiteral("Employee Security Receipt"));
                    total += l.security;
                }
                // Both branches pass the negated figure: overtime of 200.00 becomes -200.00, a
                // debit to the employee, and short time of -200.00 becomes +200.00, a credit. The
                // branches differ in the remark.
                if (l.overTime > Money())
                    addLine(*salary, acc, -l.overTime, QStringLiteral("Employee Over Time Payment"));
                else if (l.overTime < Money())
                    addLine(*salary, acc, -l.overTime, QStringLiteral("Employee Short Time Receipt"));
                // The total is the net credit to employees, so overtime reduces it. Loan 500.00,
                // security 100.00 and overtime 200.00 leave 400.00, and the cash line of -400.00
                // debits cash.
                total -= l.overTime;
            }
            addLine(*salary, cash, -total, QStringLiteral("Employee Salary Voucher"));
        } else if (salary) {
            removeVoucher(*salary);
            salary.reset();
        }
        // A voucher that was removed or never made is stored as null, so the payroll never points
        // at a deleted one.
        db().exec(QStringLiteral("UPDATE data_EmpPayRollInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE PayRollID = ?"),
                  {keyOrNull(payment), keyOrNull(salary), payRollID});
        return true;
    });
}

// Removes whichever of the two vouchers exist, then clears both keys; a payroll never posted
// succeeds too.
bool Cls_PayRoll::Delete_PayRollVoucher(qint64 payRollID)
{
    return runPosting([&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT AccountVoucherID, CashVoucherID FROM data_EmpPayRollInfo WHERE PayRollID = ?"),
                                {payRollID});
        if (!q.next()) return fail(QStringLiteral("No payroll has the key %1.").arg(payRollID));
        if (const auto v = optionalKey(q.value(0))) removeVoucher(*v);
        if (const auto v = optionalKey(q.value(1))) removeVoucher(*v);
        db().exec(QStringLiteral("UPDATE data_EmpPayRollInfo SET AccountVoucherID = NULL, CashVoucherID = NULL WHERE PayRollID = ?"),
                  {payRollID});
        return true;
    });
}
