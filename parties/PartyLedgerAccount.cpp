/*
 * Creates, retitles, checks and deletes the ledger accounts that stand behind parties and party
 * types. The chart's own rules do the writing through AccountRules, while the queries here decide
 * who else refers to an account. Deletion and retitling hang on that question: isShared looks for
 * other owners, and isPartysOwn and removeUnlessShared build on it. No method opens a transaction,
 * so steps that belong together need one from the caller.
 */
#include "PartyLedgerAccount.h"

#include "accounts/AccountRules.h"
#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"

#include <QSqlQuery>

bool PartyLedgerAccount::numberTaken(qint64 accountNo)
{
    return !AccountExists(accountNo).isEmpty();
}

// The parent and the account type come from the party type's control account, not from the caller.
// With control account 120000 on the type, account 120002 is written as a Detail account under
// 120000 with the AccountType of 120000. The LEFT JOIN still returns the control number when the
// chart has no such account. The Urdu title is stored in Remarks.
bool PartyLedgerAccount::CreatePartyAccount(qint64 accountNo, const QString &title, const QString &urduTitle,
                                            int partyTypeID)
{
    // The type's control account and that account's type, in one look.
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT t.AssociatedAccouunt, a.AccountType FROM gen_PartyTypesInfo t"
                       " LEFT JOIN Accounts a ON a.AccountNo = t.AssociatedAccouunt WHERE t.PartyTypeID = ?"),
        {partyTypeID});
    const bool found = q.next();
    const qint64 control = found ? q.value(0).toLongLong() : 0;
    ChartAccount a;
    a.AccountNo = accountNo;
    a.AccountTitle = title;
    a.AccountType = found ? q.value(1).toString() : QString();
    a.AccountNature = QStringLiteral("Detail");
    a.ParentAccount = control;
    a.Remarks = urduTitle;
    a.ThroughSystemOnly = true;
    // Any result but Saved comes back as false, which InsertParty reports as a taken account
    // number.
    return AccountRules::createAccount(a) == AccountRules::SaveResult::Saved;
}

bool PartyLedgerAccount::CreatePartyTypeAccount(qint64 accountNo, const QString &title, qint64 parentAccount)
{
    ChartAccount a;
    a.AccountNo = accountNo;
    a.AccountTitle = title;
    a.AccountType = GetAccountType(parentAccount);
    a.AccountNature = QStringLiteral("General");
    a.ParentAccount = parentAccount;
    a.Remarks = QStringLiteral("Auto Generate Party Type Account");
    a.ThroughSystemOnly = true;
    return AccountRules::createAccount(a) == AccountRules::SaveResult::Saved;
}

void PartyLedgerAccount::followParty(qint64 accountNo, const QString &title, const QString &urduTitle)
{
    AccountRules::followTitle(accountNo, title.trimmed(), urduTitle.trimmed());
}

void PartyLedgerAccount::followPartyType(qint64 accountNo, const QString &title)
{
    AccountRules::followTitle(accountNo, title.trimmed());
}

// Returns the first refusal that applies, or nothing when none of the three usages holds.
std::optional<EntryRefusal> PartyLedgerAccount::usageRefusal(qint64 accountNo, const QString &title,
                                                             const QString &owner)
{
    const AccountRules::Usage usage = AccountRules::usage(accountNo);
    const QString caption = QStringLiteral("Delete Confirmation");
    // The chart's own words when the account itself is what goes.
    const QString who = owner.isEmpty() ? QStringLiteral("Account No") : owner + QStringLiteral(" Account");
    if (usage == AccountRules::Usage::InVouchers)
        return EntryRefusal{QStringLiteral("This %1 is Used in Accounts Vouchers...").arg(who), caption,
                            EntryRefusal::Icon::Critical, {}};
    // The first arg call fills %1 and %2 together, then the number and the title take %3 and %4 in
    // turn, so the order of the calls matters. Owner "Party" with 120002 gives "This Party Account
    // (120002 - ...".
    if (usage == AccountRules::Usage::HasOpeningBalance)
        return EntryRefusal{QStringLiteral("Information.....!  This %1 %2(%3 - %4)  Have Some Opening Balance. So! "
                                           "Please First Delete its Opening Balance from Accounts Opening Balances "
                                           "Form and Then Try Again Later..... ")
                                .arg(who, owner.isEmpty() ? QStringLiteral(" ") : QString())
                                .arg(accountNo)
                                .arg(title.trimmed()),
                            caption, EntryRefusal::Icon::Critical, {}};
    if (usage == AccountRules::Usage::NamedBySetting)
        return EntryRefusal{AccountRules::namedBySettingText(accountNo, who), caption, EntryRefusal::Icon::Critical, {}};
    return std::nullopt;
}

// The exceptions leave out the owner being worked on, whose own row still names the account.
// Passing 0 for a party or type that is not involved exempts no real row, provided keys start
// above 0.
bool PartyLedgerAccount::isShared(qint64 accountNo, qint64 exceptParty, qint64 exceptType)
{
    DbConnection &db = ledgerConnection();
    return db.exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE AccountNo = ? AND PartyID <> ?"),
                     {accountNo, exceptParty})
        || db.exists(QStringLiteral("SELECT 1 FROM gen_PartyTypesInfo WHERE AssociatedAccouunt = ? AND PartyTypeID <> ?"),
                     {accountNo, exceptType});
}

bool PartyLedgerAccount::removeUnlessShared(qint64 accountNo, qint64 exceptParty, qint64 exceptType)
{
    if (accountNo == 0 || isShared(accountNo, exceptParty, exceptType)) return false;
    AccountRules::deleteAccount(accountNo);
    return true;
}

// A missing account, or one that is not Detail, yields no row and so an invalid value, which
// counts as not the party's own. The party's row is exempted, but a reference from any party type
// is enough to make the answer false.
bool PartyLedgerAccount::isPartysOwn(qint64 accountNo, qint64 partyID)
{
    const QVariant owned = ledgerConnection().scalar(
        QStringLiteral("SELECT ThroughSystemOnly FROM Accounts WHERE AccountNo = ? AND lower(AccountNature) = 'detail'"),
        {accountNo});
    return owned.isValid() && owned.toInt() == 1 && !isShared(accountNo, partyID, 0);
}

// The balances must move together with the parties: the opening rows are joined to parties by
// AccountNo, so a row left on the old number would drop out of the sector lists.
void PartyLedgerAccount::followRenumbered(qint64 from, qint64 to)
{
    DbConnection &db = ledgerConnection();
    db.exec(QStringLiteral("UPDATE gen_PartiesInfo SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
    db.exec(QStringLiteral("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = ? WHERE AssociatedAccouunt = ?"), {to, from});
    db.exec(QStringLiteral("UPDATE Employees SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
    db.exec(QStringLiteral("UPDATE SessionBalancesPaid SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
}
