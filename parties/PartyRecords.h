#pragma once
// Customers (party type 1) and suppliers (party type 2) as their editor keeps
// them, without a window: the lists the editor offers, what a new or changed
// party must pass, and the saves and the delete, each in one transaction with
// the party's ledger account.
//
//   New customer under CUSTOMERS (control account 120000, last child 120017):
//     account 120018, code "120018"; saved with its Detail account 120018
//     and that account's zero balance row, or not at all.
//
// The window shows the refusals and asks the questions; every rule that
// decides what reaches the books is here.

#include "EntryRefusal.h"
#include "ListRow.h"
#include "PartyEntry.h"

#include "shell/RecordNavigator.h"

#include <QStringList>
#include <optional>

class PartyRecords
{
public:
    enum class Status { Saved, Refused, AccountNumberTaken };
    struct Result
    {
        Status status = Status::Saved;
        std::optional<EntryRefusal> refusal;
        qint64 partyID = 0;
    };

    explicit PartyRecords(int partyTypeID) : m_partyTypeID(partyTypeID) {}
    int partyTypeID() const { return m_partyTypeID; }

    // The selection boxes: the window's own type while it is active, the
    // active ordinary areas, the active sectors of an area (of all areas when
    // none is chosen), the business types already used by any party.
    ListRows partyTypes() const;
    static ListRows areas();
    static ListRows sectors(const QVariant &areaID);
    static QStringList businessTypes();

    // The list the navigator walks and the grid's rows, both narrowed to the
    // chosen type, area and sector (each only when chosen), active parties only.
    static BoundStatement BuildListQuery(const QVariant &partyTypeID, const QVariant &areaID, const QVariant &sectorID);
    static BoundStatement gridQuery(const QVariant &partyTypeID, const QVariant &areaID, const QVariant &sectorID);

    // The account a new party of the type would get (0 without a type).
    static qint64 nextAccountNo(const QVariant &partyTypeID);

    // The walk-in cash party, which the customers' window neither edits nor deletes.
    static bool isCashParty(qint64 partyID, const QString &title);
    std::optional<EntryRefusal> editGuard(qint64 partyID, const QString &title) const;
    std::optional<EntryRefusal> deleteGuard(qint64 partyID, const QString &title) const;

    static std::optional<EntryRefusal> ValidateRequiredFields(const PartyEntry &entry);
    static std::optional<EntryRefusal> ValidateNewRecord(const PartyEntry &entry);
    static std::optional<EntryRefusal> ValidateRecordUpdate(qint64 partyID, const PartyEntry &entry);

    // Saves a new party with its account. When the account number is in the
    // chart already, nothing is written and the answer says so; the operator
    // may then link the party to that account (`linkExistingAccount`), which
    // writes the party alone.
    static Result InsertParty(const PartyEntry &entry, bool linkExistingAccount = false);
    // Saves the changes; the account takes the new title and Urdu title
    // unless another party or a party type shares it.
    static Result UpdateParty(qint64 partyID, const PartyEntry &entry);

    // A party renamed outside its editor (the contact grid), on the caller's
    // transaction: why the name cannot be taken (empty, or another party's,
    // letter case aside), and the new name and Urdu name onto the party's own
    // account, as the editor's update does.
    static std::optional<EntryRefusal> nameRefusal(qint64 partyID, const QString &title);
    static void followName(qint64 partyID, const QString &title, const QString &urduTitle);

    // The account's reason why the party cannot be deleted.
    static std::optional<EntryRefusal> CheckRecordUsage(qint64 partyID);
    // Deletes the party with its bill-tracking opening and its account (the
    // account only when nothing else refers to it). A refusal changes nothing.
    static std::optional<EntryRefusal> DeleteParty(qint64 partyID);

private:
    int m_partyTypeID;
};
