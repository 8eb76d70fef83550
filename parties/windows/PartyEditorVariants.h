#pragma once
// The editors of the parties and the staff, each as a declaration for the
// master-data editor: customers and suppliers (one design, configured for
// party type 1 and party type 2), the party types with their control
// accounts, and the employees. Their saves and deletes are the parties'
// own logic (PartyRecords, PartyTypeRecords, EmployeeRecords), which writes
// the ledger account with the party in one transaction.
//
//   customers():  frm_PartiesInfo,  type 1, light green,  NIC No after Country
//   suppliers():  frm_PayablesInfo, type 2, light yellow, NIC No last

#include "parties/EntryRefusal.h"
#include "parties/EmployeeEntry.h"
#include "parties/PartyEntry.h"
#include "parties/PartyTypeRecords.h"

#include "masterdata/MasterDataVariant.h"

namespace PartyEditorVariants {

MasterDataVariant customers();     // frm_PartiesInfo
MasterDataVariant suppliers();     // frm_PayablesInfo
MasterDataVariant partyTypes();    // frm_PartyTypeInfo
MasterDataVariant employees();     // frm_EmployeesInfo

// What the boxes of the editors hold, as the parties' logic takes it.
PartyEntry partyEntry(const MasterDataEntry &entry);
PartyTypeEntry partyTypeEntry(const MasterDataEntry &entry);
EmployeeEntry employeeEntry(const MasterDataEntry &entry);

// The logic's refusal in the editor's terms.
Refusal refusalOf(const EntryRefusal &refusal);
std::optional<Refusal> refusalOf(const std::optional<EntryRefusal> &refusal);

// The question a save asks when the account number it would give is in the
// chart already; Yes links the party (or type) to that account.
Refusal linkAccountQuestion();
extern const QString LinkExistingAccount;

} // namespace PartyEditorVariants
