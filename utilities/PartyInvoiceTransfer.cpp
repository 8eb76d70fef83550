/*
 * Moves a range of one party's invoices, of a single type and session, to another party and posts
 * each of them again. The criteria are validated first; then the matching documents are listed,
 * and each is given its new party and reposted through the saver its type calls for. A single
 * transaction spans the moves and the postings, so a refused posting undoes the invoices already
 * moved. The table of types serves both the validation and the transfer, so a type missing from it
 * is refused before any document is touched.
 */
#include "PartyInvoiceTransfer.h"

#include "documents/DocumentRecords.h"
#include "documents/DocumentSaver.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace PartyInvoiceTransfer {

namespace {

struct TypeRoad
{
    const char *type;
    // Holds the function, not its result: the Kind is made when a transfer calls it.
    DocumentSaver::Kind (*kind)();
    const char *failure;
};

// The saving road of each type posts the documents again: a counter sale
// posted with its day's cash sales stays with them while it stays the walk-in
// customer's, and one moved to another party leaves them for a voucher of its own.
const TypeRoad kRoads[] = {
    {"PURCHASE", &DocumentSaver::purchase, "Error Found Updating Purchase Account Voucher Transaction...."},
    {"PRETURN", &DocumentSaver::purchaseReturn, "Error Found Updating P.Return Account Voucher Transaction...."},
    {"SALES", &DocumentSaver::counterSale, "Error Found Updating Sales Account Voucher Transaction...."},
    {"SRETURN", &DocumentSaver::salesReturn, "Error Found Updating S.Return Account Voucher Transaction...."},
};

// The match is exact and case-sensitive, so "SALES" finds its row while "sales" gives null. The
// pointer returned leads into the static table and needs no freeing.
const TypeRoad *roadOf(const QString &type)
{
    for (const TypeRoad &r : kRoads)
        if (type == QLatin1String(r.type)) return &r;
    return nullptr;
}

bool partyExists(DbConnection &db, int party)
{
    // An id of zero or below is turned down without a query.
    return party > 0 && db.exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE PartyID = ?"), {party});
}

} // namespace

// Tests run in a fixed order and the first failure is returned, paired with the name of the field
// it concerns; nullopt means the criteria can be used. A session must exist and also be marked
// current. The last number is not tested here.
std::optional<RepairRefusal> validate(DbConnection &db, const Criteria &c)
{
    if (c.sessionID <= 0
        || !db.exists(QStringLiteral("SELECT 1 FROM SessionInfo WHERE SessionID = ? AND CurrentSession = 1"), {c.sessionID}))
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Session To Transfer Its Transactions."), QStringLiteral("dbc_Session")};
    if (!partyExists(db, c.fromParty))
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Party Title From To Transfer Transactions."),
                             QStringLiteral("dbc_PartyTitle")};
    if (!partyExists(db, c.toParty))
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Party Title To Transfer Transactions."),
                             QStringLiteral("dbc_PartyTitleTo")};
    if (!roadOf(c.type.trimmed()))
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Invoice Type To Transfer Its Transactions."),
                             QStringLiteral("Cbo_Type")};
    if (c.firstNo <= 0)
        return RepairRefusal{QStringLiteral("Pleases Select A Valid Invoice No To Transfer Its Transactions."), QStringLiteral("txt_VNo")};
    return std::nullopt;
}

RepairOutcome TransferPartyInvoices(DbConnection &db, const Criteria &c, const RepairProgress &progress)
{
    if (const auto refused = validate(db, c)) return RepairOutcome::refused({refused->text});
    const QString type = c.type.trimmed();
    // Cannot be null: validate has already looked up the same trimmed type.
    const TypeRoad *road = roadOf(type);
    // Without a last number the range is the first invoice alone: firstNo 12 and lastNo 0 select
    // 12 to 12. A last number below the first selects nothing, and the outcome is done with 0.
    const qint64 last = c.lastNo > 0 ? c.lastNo : c.firstNo;
    try {
        TransactionGuard tx(db);
        QList<std::pair<qint64, qint64>> documents;   // key, number
        // Numbers in the range that belong to another party are passed over, so the count returned
        // can be smaller than the range.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SalesID, SalesVNo FROM data_SalesInfo WHERE SessionID = ? AND Type = ?"
                                             " AND PartyID = ? AND SalesVNo BETWEEN ? AND ? ORDER BY SalesVNo"),
                              {c.sessionID, type, c.fromParty, c.firstNo, last});
        while (q.next()) documents.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
        if (documents.isEmpty()) return RepairOutcome::done(0);
        DocumentSaver saver(road->kind());
        int done = 0;
        for (const auto &[id, number] : std::as_const(documents)) {
            if (progress)
                progress(done, int(documents.size()), QStringLiteral("Posting %1 Invoice No %2...").arg(type).arg(number));
            // The move has to come before the repost, which is given only the document's id and so
            // can learn of the new party only from what is stored.
            DocumentRecords::moveToParty(db, id, c.toParty);
            const DocumentSaver::Result r = saver.repost(id);
            if (!r.ok) {
                // Undoes the party moves together with the postings, for the earlier invoices too.
                tx.rollback();
                return RepairOutcome::refused(r.refusals + QStringList{QString::fromLatin1(road->failure)}, r.reason);
            }
            ++done;
        }
        if (progress) progress(done, done, QString());
        tx.commit();
        return RepairOutcome::done(done);
    } catch (const DbError &e) {
        return RepairOutcome::refused({QStringLiteral("The invoices could not be transferred: %1\n\nThe books were not changed.")
                                           .arg(e.message())},
                                      e.message());
    }
}

} // namespace PartyInvoiceTransfer
