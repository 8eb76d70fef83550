/*
 * Moves recorded lines from one product or account to another, within an optional session and date
 * range. Both transfers run the same way: check the two keys, open a transaction, make sure the
 * target is in the books, build the query that picks the documents or vouchers, hand it to the
 * ledger and document modules that do the moving, and commit. The counts those modules return are
 * added up for the outcome, and a DbError turns into a refusal.
 */
#include "DataTransfer.h"

#include "documents/DocumentRecords.h"
#include "ledger/StockLedger.h"
#include "ledger/VoucherWriter.h"
#include "platform/db/BoundStatement.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

namespace DataTransfer {

namespace {

// The session and date conditions on a row's own columns, with their values.
QString rowConditions(const Criteria &c, const QString &session, const QString &date, QVariantList &params)
{
    // Each condition starts with AND, so the text must follow an existing WHERE; the full queries
    // below supply WHERE 1 = 1 for that. Values are appended in the order of their placeholders:
    // session 3 with 1 to 5 March gives AND SessionID = ? AND SalesDate BETWEEN ? AND ? with 3 and
    // the two dates. With no session and no From date the text is empty.
    QString sql;
    if (c.sessionID > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(session);
        params << c.sessionID;
    }
    if (c.from.isValid()) {
        if (c.to.isValid()) {
            // BETWEEN takes in both end days, so a To earlier than From matches no row.
            sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(date);
            params << c.from << c.to;
        } else {
            sql += QStringLiteral(" AND %1 = ?").arg(date);
            params << c.from;
        }
    }
    return sql;
}

const char *const kNoProductTo = "Pleases Select A Valid Product Title To Transfer Transactions.";
const char *const kNoAccountTo = "Pleases Select A Valid Account Title To Transfer Transactions.";

// Reports only the first test that fails: source, then target, then the two being equal. The
// control names are the same for products and accounts. An empty optional means the keys are
// usable, not yet that the target exists in the books.
std::optional<RepairRefusal> validate(const Criteria &c, const char *from, const char *to, const char *same)
{
    if (c.fromKey <= 0) return RepairRefusal{QString::fromLatin1(from), QStringLiteral("dbc_AccountTitle")};
    if (c.toKey <= 0) return RepairRefusal{QString::fromLatin1(to), QStringLiteral("dbc_AccountTitleTo")};
    if (c.fromKey == c.toKey) return RepairRefusal{QString::fromLatin1(same), QStringLiteral("dbc_AccountTitleTo")};
    return std::nullopt;
}

// The text says nothing was changed, which relies on commit() being the last database step in both
// transfers.
RepairOutcome failed(const DbError &e)
{
    return RepairOutcome::refused(
        {QStringLiteral("The transactions could not be transferred: %1\n\nThe books were not changed.").arg(e.message())},
        e.message());
}

} // namespace

std::optional<RepairRefusal> validateProducts(const Criteria &c)
{
    return validate(c, "Pleases Select A Valid Product Title From to Transfer its Transactions.",
                    kNoProductTo,
                    "Both Accounts are the same..., Pleases Select A Valid Product Title To Transfer Transactions.");
}

std::optional<RepairRefusal> validateAccounts(const Criteria &c)
{
    return validate(c, "Pleases Select A Valid Account Title From to Transfer its Transactions.",
                    kNoAccountTo,
                    "Both Accounts are the same..., Pleases Select A Valid Account Title To Transfer Transactions.");
}

RepairOutcome TransferProductData(DbConnection &db, const Criteria &c)
{
    if (const auto refused = validateProducts(c)) return RepairOutcome::refused({refused->text});
    try {
        TransactionGuard tx(db);
        // Lines and stock rows carried onto a product the books do not hold
        // would leave the stock of no product.
        if (!db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo WHERE ProductID = ?"), {c.toKey}))
            return RepairOutcome::refused({QString::fromLatin1(kNoProductTo)});
        QVariantList docParams;
        const QString documents = QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE 1 = 1") +
                                  rowConditions(c, QStringLiteral("SessionID"), QStringLiteral("SalesDate"), docParams);
        // The stock rows first: they are found beside the lines of the product.
        QVariantList ownParams;
        // The same limits put on the stock rows' own StockDate, for rows that belong to no
        // document. The values need a list of their own, as each BoundStatement is built from one
        // text and its matching values.
        const QString ownRows = rowConditions(c, QStringLiteral("SessionID"), QStringLiteral("StockDate"), ownParams);
        int changed = moveProductRows(db, c.fromKey, c.toKey, BoundStatement(documents, docParams),
                                      BoundStatement(ownRows, ownParams));
        // Uses the same document query as the stock rows above, so both moves cover the same
        // documents.
        changed += DocumentRecords::moveProductLines(db, c.fromKey, c.toKey, BoundStatement(documents, docParams));
        tx.commit();
        return RepairOutcome::done(changed);
    } catch (const DbError &e) {
        return failed(e);
    }
}

RepairOutcome TransferAccountData(DbConnection &db, const Criteria &c)
{
    if (const auto refused = validateAccounts(c)) return RepairOutcome::refused({refused->text});
    try {
        TransactionGuard tx(db);
        // Lines carried onto an account the chart does not hold, or onto a
        // group account, would drop out of every ledger and statement.
        if (!db.exists(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND lower(AccountNature) = 'detail'"), {c.toKey}))
            return RepairOutcome::refused({QString::fromLatin1(kNoAccountTo)});
        QVariantList params;
        const QString vouchers = QStringLiteral("SELECT VoucherID FROM Voucher WHERE 1 = 1") +
                                 rowConditions(c, QStringLiteral("SessionID"), QStringLiteral("VoucherDate"), params);
        int changed = VoucherWriter::moveAccountLines(db, c.fromKey, c.toKey, BoundStatement(vouchers, params));
        // Each party has a ledger account of its own: when both accounts are
        // parties', the documents follow their vouchers to the other party.
        const QVariant fromParty = db.scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {c.fromKey});
        const QVariant toParty = db.scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {c.toKey});
        // An invalid or null result means no party was found for that account. Unless both
        // accounts have one, only the voucher lines move.
        if (fromParty.isValid() && toParty.isValid() && !fromParty.isNull() && !toParty.isNull()) {
            QVariantList docParams;
            // Documents are picked by SalesDate, the voucher lines above by VoucherDate, each
            // query with its own list of values.
            const QString documents = QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE 1 = 1") +
                                      rowConditions(c, QStringLiteral("SessionID"), QStringLiteral("SalesDate"), docParams);
            changed += DocumentRecords::movePartyDocuments(db, fromParty, toParty, BoundStatement(documents, docParams));
        }
        tx.commit();
        return RepairOutcome::done(changed);
    } catch (const DbError &e) {
        return failed(e);
    }
}

} // namespace DataTransfer
