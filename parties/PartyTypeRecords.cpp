/*
 * Checks and writes party types, each tied to a control account in the chart of accounts. A save
 * checks the entry, opens a transaction and repeats the title check there; a delete runs its check
 * inside the transaction. Each then writes the type's row and its account together and commits
 * last, so a return before the commit leaves the books as they were. The account side is left to
 * PartyLedgerAccount and AccountRules. Refusals go back as values, so no function here talks to a
 * window.
 */
#include "PartyTypeRecords.h"

#include "PartyLedgerAccount.h"
#include "StoredText.h"
#include "accounts/AccountRules.h"

#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>

namespace {

// Reads a box as a whole number, with 0 for empty text, letters, a thousands comma or a negative.
// A fraction is cut, so "130000.9" gives 130000 and "0.5" gives 0; callers therefore test the
// result, not the text.
qint64 numberIn(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? qint64(value) : 0;
}

EntryRefusal refusal(const QString &text, const QString &caption, const QString &focus)
{
    return EntryRefusal{text, caption, EntryRefusal::Icon::Information, focus};
}

// The title is compared as it would be stored, without line breaks, so a pasted break cannot slip
// a second copy past the check. A new type passes 0 as exceptType; an update passes its own key,
// or keeping its title would count as a duplicate.
std::optional<EntryRefusal> duplicate(const PartyTypeEntry &entry, qint64 exceptType)
{
    // As the books always compared titles: without regard to letter case,
    // discontinued types included.
    const DbConnection &db = ledgerConnection();
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_PartyTypesInfo WHERE %1 AND PartyTypeID <> ?")
                      .arg(db.dialect().sameFolded(QStringLiteral("PartyTypeTitle"))),
                  {StoredText::withoutBreaks(entry.title), exceptType}))
        return refusal(QStringLiteral("Party Type Title Already Exists"), QStringLiteral("Repetation Discouraged"),
                       QStringLiteral("txt_Name"));
    return std::nullopt;
}

// COALESCE turns an account that was not set into 0, so an invalid answer stands for a type whose
// row is gone. The two need telling apart: a type without an account can still be changed, a
// vanished one cannot.
qint64 controlAccountOf(qint64 partyTypeID, bool *found)
{
    const QVariant v = ledgerConnection().scalar(
        QStringLiteral("SELECT COALESCE(AssociatedAccouunt, 0) FROM gen_PartyTypesInfo WHERE PartyTypeID = ?"),
        {partyTypeID});
    *found = v.isValid();
    return v.toLongLong();
}

EntryRefusal notThere()
{
    return refusal(QStringLiteral("Please Select The Proper Record."), QStringLiteral("Out of Bound"), {});
}

} // namespace

BoundStatement PartyTypeRecords::BuildListQuery()
{
    return BoundStatement(QStringLiteral("SELECT * FROM gen_PartyTypesInfo WHERE gen_PartyTypesInfo.Discontinue = 0"));
}

ListRows PartyTypeRecords::topLevelAccounts()
{
    return listRowsOf(QStringLiteral(
        "SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND lower(AccountNature) = 'general'"
        " AND COALESCE(ParentAccount, 0) = 0 ORDER BY AccountTitle"));
}

qint64 PartyTypeRecords::proposedAccountNo(qint64 parentAccount)
{
    return GetNextChildAccount(parentAccount);
}

// Checks the boxes in a fixed order and reports the first that fails. The parent is needed twice,
// as a number and as a chosen title, because insert uses both.
std::optional<EntryRefusal> PartyTypeRecords::ValidateRequiredFields(const PartyTypeEntry &e)
{
    const QString parentText = QStringLiteral("Please Select a Proper Parent Account for This Party Type....");
    if (numberIn(e.parentAccountText) <= 0)
        return refusal(parentText, QStringLiteral("Saving Validation"), QStringLiteral("txt_ParentAccountNo"));
    if (!isChosen(e.chosenParent))
        return refusal(parentText, QStringLiteral("Saving Validation"), QStringLiteral("dbc_AccountTitle"));
    if (e.title.trimmed().isEmpty())
        return refusal(QStringLiteral(" Please Enter The Party Type Title "), QStringLiteral("Save Validation"),
                       QStringLiteral("txt_Name"));
    if (numberIn(e.accountNoText) <= 0)
        return refusal(QStringLiteral("Please Select a Proper Account No for This Party Type...."),
                       QStringLiteral("Saving Validation"), QStringLiteral("txt_ParentAccountNo"));
    return std::nullopt;
}

std::optional<EntryRefusal> PartyTypeRecords::ValidateNewRecord(const PartyTypeEntry &entry)
{
    if (auto r = ValidateRequiredFields(entry)) return r;
    return duplicate(entry, 0);
}

std::optional<EntryRefusal> PartyTypeRecords::ValidateRecordUpdate(qint64 partyTypeID, const PartyTypeEntry &entry)
{
    if (auto r = ValidateRequiredFields(entry)) return r;
    return duplicate(entry, partyTypeID);
}

PartyTypeRecords::Result PartyTypeRecords::insert(const PartyTypeEntry &entry, bool linkExistingAccount)
{
    if (auto r = ValidateNewRecord(entry)) return {Status::Refused, r, 0};
    DbConnection &db = ledgerConnection();
    const QString title = StoredText::withoutBreaks(entry.title);
    const qint64 accountNo = numberIn(entry.accountNoText);
    const qint64 parentBox = numberIn(entry.parentAccountText);
    TransactionGuard tx(db);
    // The title is checked again inside the transaction, since another workstation may have saved
    // it after the first check.
    if (auto r = duplicate(entry, 0)) return {Status::Refused, r, 0};
    const bool taken = PartyLedgerAccount::numberTaken(accountNo);
    // Returned before anything is written, so the window can ask and call again with
    // linkExistingAccount set.
    if (taken && !linkExistingAccount) return {Status::AccountNumberTaken, std::nullopt, 0};
    const qint64 id = db.insertReturning(
        QStringLiteral("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, Remarks, Discontinue, AssociatedAccouunt,"
                       " ParentAccount) VALUES (?, ?, ?, ?, ?)"),
        {title, StoredText::withoutBreaks(entry.remarks), entry.discontinue ? 1 : 0, accountNo, parentBox},
        QStringLiteral("PartyTypeID"));
    // The account stands under the account chosen by title; its type is
    // that of the number in the parent box (the two agree, since typing a
    // number chooses its title).
    if (!taken) {
        const qint64 parent = entry.chosenParent.toLongLong();
        // The type's row is already inserted here; leaving without the commit drops it too, so no
        // type is left without its account.
        if (!PartyLedgerAccount::CreatePartyTypeAccount(accountNo, title, parent))
            return {Status::AccountNumberTaken, std::nullopt, 0};
        if (parent != parentBox)
            AccountRules::setAccountType(accountNo, GetAccountType(parentBox));
    }
    tx.commit();
    return {Status::Saved, std::nullopt, id};
}

PartyTypeRecords::Result PartyTypeRecords::update(qint64 partyTypeID, const PartyTypeEntry &entry)
{
    if (auto r = ValidateRecordUpdate(partyTypeID, entry)) return {Status::Refused, r, partyTypeID};
    DbConnection &db = ledgerConnection();
    const QString title = StoredText::withoutBreaks(entry.title);
    TransactionGuard tx(db);
    if (auto r = duplicate(entry, partyTypeID)) return {Status::Refused, r, partyTypeID};
    bool found = false;
    const qint64 control = controlAccountOf(partyTypeID, &found);
    // Without this test an update of a type deleted elsewhere would change no row and still report
    // Saved.
    if (!found) return {Status::Refused, notThere(), partyTypeID};
    // The control account and parent are fixed once the type is made.
    db.exec(QStringLiteral("UPDATE gen_PartyTypesInfo SET PartyTypeTitle = ?, Remarks = ?, Discontinue = ?"
                           " WHERE PartyTypeID = ?"),
            {title, StoredText::withoutBreaks(entry.remarks), entry.discontinue ? 1 : 0, partyTypeID});
    // Part of the same transaction, so a failure here also takes back the type's new title.
    PartyLedgerAccount::followPartyType(control, title);
    tx.commit();
    return {Status::Saved, std::nullopt, partyTypeID};
}

std::optional<EntryRefusal> PartyTypeRecords::CheckRecordUsage(qint64 partyTypeID)
{
    DbConnection &db = ledgerConnection();
    bool found = false;
    const qint64 control = controlAccountOf(partyTypeID, &found);
    if (!found) return notThere();
    const QString caption = QStringLiteral("Delete Confirmation");
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE PartyTypeID = ?"), {partyTypeID}))
        return EntryRefusal{QStringLiteral("This Party Type is Used in Parties Information..."), caption,
                            EntryRefusal::Icon::Critical, {}};
    if (db.exists(QStringLiteral("SELECT 1 FROM Accounts WHERE ParentAccount = ?"), {control}))
        return EntryRefusal{QStringLiteral("Sorry... This Account No Has Detail Accounts, So it Can't Be Deleted..."),
                            caption, EntryRefusal::Icon::Critical, {}};
    // A control account that carries postings or an opening (one that
    // existed before the type was linked to it) is kept, and so is the type.
    if (control != 0 && !PartyLedgerAccount::isShared(control, 0, partyTypeID))
        return PartyLedgerAccount::usageRefusal(control, GetAccountTitle(control), {});
    return std::nullopt;
}

std::optional<EntryRefusal> PartyTypeRecords::remove(qint64 partyTypeID)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    // The editor has its own call to CheckRecordUsage, but a party may be added after it, so the
    // check is made again here. It also refuses a type that is gone, which is why found is not
    // read below.
    if (auto r = CheckRecordUsage(partyTypeID)) return r;
    bool found = false;
    const qint64 control = controlAccountOf(partyTypeID, &found);
    // The type's key goes along so that its own link does not count as sharing the account. A type
    // with no account, 0, has only its row to delete.
    if (control != 0) PartyLedgerAccount::removeUnlessShared(control, 0, partyTypeID);
    db.exec(QStringLiteral("DELETE FROM gen_PartyTypesInfo WHERE PartyTypeID = ?"), {partyTypeID});
    tx.commit();
    return std::nullopt;
}
