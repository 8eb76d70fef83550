#include "AppRules.h"

#include "accounts/AccountRules.h"
#include "accounts/WorkingDays.h"
#include "documents/DocumentRecords.h"
#include "ledger/PostingClass.h"
#include "parties/BillsPaid.h"
#include "parties/EmployeeRecords.h"
#include "parties/PartyLedgerAccount.h"
#include "platform/login/LoginStore.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfigFollowers.h"

namespace AppRules {

void wire()
{
    // The inventory documents of other days than the working date are
    // read-only: locked whenever the settings load; only the back-date
    // utility lifts the lock of a day.
    AppConfig::follow(QStringLiteral("back-dated documents"), [](const SettingsRecord &loaded) {
        DocumentRecords::lockDocuments(DbConnection::require(), loaded.WorkingDate);
    });
    WorkingDays::setDayDocuments({
        [] { DocumentRecords::lockDocuments(DbConnection::require(), std::nullopt); },
        [](const QList<qint64> &vouchers) { DocumentRecords::dropVouchers(DbConnection::require(), vouchers); },
        [](const QDate &day) { DocumentRecords::unlockDays(DbConnection::require(), day, day); },
    });
    PostingClass::setVoucherKeysWriter(&DocumentRecords::storeVoucherKeys);
    AccountRules::setLaterReferences(&PartyLedgerAccount::followRenumbered);
    LoginStore::setAdministratorEmployee(&EmployeeRecords::administratorEmployee);
    BillsPaid::setPaidWriter(
        [](qint64 salesID, bool paid) { DocumentRecords::setPaid(DbConnection::require(), salesID, paid); });
}

} // namespace AppRules
