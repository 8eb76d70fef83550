/*
 * Unlocks the inventory documents of a range of days in one transaction, and turns a database
 * error into a refused outcome instead of letting it reach the caller.
 */
#include "BackDateUnlock.h"

#include "documents/DocumentRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

namespace BackDateUnlock {

RepairOutcome UnlockInventoryDates(DbConnection &db, const QDate &from, const QDate &to)
{
    try {
        // Declared inside the try, so it is destroyed before the handler below runs.
        TransactionGuard tx(db);
        // Every type, session and business unit: the lock is the document's own.
        const int changed = DocumentRecords::unlockDays(db, from, to);
        // The count is reported only once this returns; a DbError thrown here ends as a refusal
        // too.
        tx.commit();
        return RepairOutcome::done(changed);
    } catch (const DbError &e) {
        return RepairOutcome::refused({QStringLiteral("The documents could not be unlocked: %1\n\nThe books were not changed.")
                                           .arg(e.message())},
                                      e.message());
    }
}

} // namespace BackDateUnlock
