/*
 * Moves the transactions of one day to another inside a single transaction. It first collects the
 * sessions of the rows in scope, then refuses a target day known to belong to another session, and
 * only then moves stock rows, documents and vouchers in that order. The scope decides whether
 * documents take part and which vouchers are picked.
 */
#include "TransactionDateChange.h"

#include "documents/DocumentRecords.h"
#include "ledger/StockLedger.h"
#include "ledger/VoucherWriter.h"
#include "platform/db/BoundStatement.h"
#include "ledger/AccountLookups.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

#include <QSet>
#include <QSqlQuery>

namespace TransactionDateChange {

namespace {

// The session a day belongs to: the session whose dates hold it, else the
// session its working day was opened in; 0 when neither says.
int sessionOfDay(DbConnection &db, const QDate &day)
{
    // A session without an end date counts as still open. Where several sessions hold the day, the
    // highest SessionID wins.
    const QVariant s = db.scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE SessionFrom <= ?"
                                                " AND (SessionTo IS NULL OR SessionTo >= ?) ORDER BY SessionID DESC"),
                                 {day, day});
    if (s.isValid() && !s.isNull()) return s.toInt();
    const QVariant d = db.scalar(QStringLiteral("SELECT SessionId FROM DailyBalances WHERE DailyDate = ?"), {day});
    return d.isValid() && !d.isNull() ? d.toInt() : 0;
}

// The text is appended to a WHERE clause that already has a condition, hence the leading AND;
// Scope::Both adds nothing and so takes both kinds of voucher.
QString voucherCondition(Scope scope)
{
    switch (scope) {
    case Scope::Accounts: return QStringLiteral(" AND ReadOnly = 0");
    case Scope::Inventory: return QStringLiteral(" AND ReadOnly = 1");
    case Scope::Both: break;
    }
    return {};
}

} // namespace

RepairOutcome ChangeTransactionsDate(DbConnection &db, const QDate &from, const QDate &to, Scope scope)
{
    const bool documents = scope != Scope::Accounts;
    const QString vouchers = voucherCondition(scope);
    try {
        TransactionGuard tx(db);
        QSet<int> sessions;
        if (documents) {
            QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT SessionID FROM data_SalesInfo WHERE SalesDate = ?"), {from});
            while (q.next()) sessions.insert(q.value(0).toInt());
        }
        {
            QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT SessionID FROM Voucher WHERE VoucherDate = ?") + vouchers, {from});
            while (q.next()) sessions.insert(q.value(0).toInt());
        }
        // No row on the day means nothing to move, and the answer is a success with 0 changed.
        if (sessions.isEmpty()) return RepairOutcome::done(0);
        const int target = sessionOfDay(db, to);
        // A target of 0 means the session is unknown, and the move is let through. Rows of two
        // sessions, say 3 and 4, cannot both match a target of 4, so they are refused together.
        if (target != 0 && (sessions.size() > 1 || *sessions.cbegin() != target))
            return RepairOutcome::refused({QStringLiteral(
                "Changed To Date Lies In Another Accounting Session. So! Please Enter a Valid Date.")});

        const qint64 day = GetDailyBalancesID(to);
        int changed = 0;
        if (documents) {
            // The stock rows first, found by their documents while these still carry the old date.
            moveDocumentRowsToDay(db, from, to, day);
            changed += DocumentRecords::moveDay(db, from, to);
        }
        // Stock rows are not added to the count: one sale with one voucher gives 2, however many
        // stock rows moved with them.
        changed += VoucherWriter::moveVouchersToDay(db, from, to, day, vouchers);
        tx.commit();
        return RepairOutcome::done(changed);
    } catch (const DbError &e) {
        return RepairOutcome::refused({QStringLiteral("The transactions date could not be changed: %1\n\nThe books were not changed.")
                                           .arg(e.message())},
                                      e.message());
    }
}

} // namespace TransactionDateChange
