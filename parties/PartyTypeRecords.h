#pragma once
// Party types as their editor keeps them, without a window. Every new type
// gets its own control account, a General account directly under the
// top-level account the operator picks, numbered one step above that
// account's highest child:
//
//   under 100000 ASSESTS (children 110000, 120000)  ->  control account 130000
//
// The type's parties then take their accounts under that control account.
// Types 1 (customers) and 2 (suppliers) come with the books and are kept here
// like any other.

#include "EntryRefusal.h"
#include "ListRow.h"

#include "shell/RecordNavigator.h"

#include <QString>
#include <QVariant>
#include <optional>

struct PartyTypeEntry
{
    QString parentAccountText;   // the parent box as typed
    QVariant chosenParent;       // the account chosen in the title box; null when none
    QString accountNoText;       // the proposed control account
    QString title;
    QString remarks;
    bool discontinue = false;
};

class PartyTypeRecords
{
public:
    enum class Status { Saved, Refused, AccountNumberTaken };
    struct Result
    {
        Status status = Status::Saved;
        std::optional<EntryRefusal> refusal;
        qint64 partyTypeID = 0;
    };

    // The active types: the navigator's list and the grid's rows.
    static BoundStatement BuildListQuery();
    // The active top-level General accounts a control account may stand under, by title.
    static ListRows topLevelAccounts();
    // The control account proposed under a parent: its highest child plus the
    // parent's step; 0 when the parent has no child yet.
    static qint64 proposedAccountNo(qint64 parentAccount);

    static std::optional<EntryRefusal> ValidateRequiredFields(const PartyTypeEntry &entry);
    static std::optional<EntryRefusal> ValidateNewRecord(const PartyTypeEntry &entry);
    static std::optional<EntryRefusal> ValidateRecordUpdate(qint64 partyTypeID, const PartyTypeEntry &entry);

    // Saves the type with its control account in one transaction; when the
    // number is in the chart already nothing is written unless the operator
    // links the type to that account.
    static Result insert(const PartyTypeEntry &entry, bool linkExistingAccount = false);
    // Saves title and remarks; the control account takes the new title.
    static Result update(qint64 partyTypeID, const PartyTypeEntry &entry);

    // Why the type cannot be deleted: its parties, the control account's
    // children, voucher lines or an opening balance on the control account.
    static std::optional<EntryRefusal> CheckRecordUsage(qint64 partyTypeID);
    // Deletes the type with its control account and that account's balance
    // rows (the account only when no other type or party refers to it).
    static std::optional<EntryRefusal> remove(qint64 partyTypeID);
};
