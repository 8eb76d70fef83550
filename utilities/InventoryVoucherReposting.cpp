/*
 * Puts the stored sales and sales returns of one session through the document savers again, all
 * inside one transaction. The matching documents are first read into a list, then reposted one
 * after another, each by the saver for its type. The commit comes after the last of them has
 * succeeded, so a posting that is refused on the way ends the run with a refusal instead of a
 * count.
 */
#include "InventoryVoucherReposting.h"

#include "RepairDates.h"
#include "documents/DocumentSaver.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace InventoryVoucherReposting {

RepairOutcome RepostInventoryVouchers(DbConnection &db, const Criteria &c, const RepairProgress &progress)
{
    if (c.sessionID <= 0) return RepairOutcome::refused({QStringLiteral("Pleases Select A Valid Session to Post its Transactions.")});
    struct Document
    {
        qint64 id;
        qint64 number;
        QDate date;
        bool sale;
    };
    try {
        TransactionGuard tx(db);
        QString sql = QStringLiteral("SELECT SalesID, SalesVNo, SalesDate, Type FROM data_SalesInfo"
                                     " WHERE Type IN ('SALES', 'SRETURN') AND SessionID = ?");
        QVariantList params{c.sessionID};
        // The condition and its parameter are added together, so the placeholders and the bound
        // values stay in step; a null date adds neither.
        if (c.from.isValid()) {
            sql += QStringLiteral(" AND SalesDate >= ?");
            params << c.from;
        }
        // SalesID settles the order of documents that share a date.
        sql += QStringLiteral(" ORDER BY SalesDate, SalesID");
        QList<Document> documents;
        QSqlQuery q = db.exec(sql, params);
        while (q.next())
            documents.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDate(),
                              q.value(3).toString() == QLatin1String("SALES")});
        if (documents.isEmpty()) return RepairOutcome::done(0);
        // The saving roads post them: a counter sale posted with its day's
        // cash sales is posted again with them, never on a voucher of its own.
        DocumentSaver sales(DocumentSaver::counterSale());
        DocumentSaver returns(DocumentSaver::salesReturn());
        const int total = int(documents.size());
        // The progress value is the number of documents already finished: with three documents it
        // reports 0, 1 and 2 of 3 here, and 3 of 3 after the loop.
        for (int i = 0; i < total; ++i) {
            const Document &d = documents.at(i);
            if (progress)
                progress(i, total,
                         QStringLiteral("Posting %1 Accounts Vouchers of V.No %2 of Date %3")
                             .arg(d.sale ? QStringLiteral("Sales") : QStringLiteral("Sales Return"))
                             .arg(d.number)
                             .arg(RepairDates::written(d.date)));
            const DocumentSaver::Result r = d.sale ? sales.repost(d.id) : returns.repost(d.id);
            if (!r.ok) {
                // Takes back the documents reposted earlier in this loop as well, not just the one
                // refused. The saver's own refusals come first in the outcome, the general message
                // last.
                tx.rollback();
                const QString ours = d.sale
                    ? QStringLiteral("Sales Vouchers Can't be Re-Posted Due to Sale Voucher Posting Error...")
                    : QStringLiteral("Sales Vouchers Can't be Re-Posted Due to Sale Return Voucher Posting Error...");
                return RepairOutcome::refused(r.refusals + QStringList{ours}, r.reason);
            }
        }
        if (progress) progress(total, total, QString());
        tx.commit();
        return RepairOutcome::done(total);
    } catch (const DbError &e) {
        return RepairOutcome::refused(
            {QStringLiteral("The vouchers could not be posted again: %1\n\nThe books were not changed.").arg(e.message())},
            e.message());
    }
}

} // namespace InventoryVoucherReposting
