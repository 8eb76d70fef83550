#pragma once
// The staff (Employees) as their editor keeps them, without a window. An
// employee's code is the user code of the log-in and what documents keep as
// the user who saved them; salesmen are employees with Salesman 1.
//
//   codes 1, 2 and 7 on file  ->  a new employee gets 8
//
// The administrator is the employee named ADMINISTRATOR, in any letter case:
// the log-in finds it by that name, so it is neither edited nor deleted here
// and no other employee may take the name.

#include "EntryRefusal.h"
#include "EmployeeEntry.h"
#include "ListRow.h"

#include "shell/RecordNavigator.h"

#include <optional>

class DbConnection;

class EmployeeRecords
{
public:
    // The message when the books have no staff group at all, else empty.
    static QString missingPrecondition();
    static ListRows staffGroups();
    static ListRows businessUnits();

    static BoundStatement BuildListQuery();
    static qint64 nextEmployeeCode();

    // Documents keep the employee's code, not its key, in EmployeeID: the
    // join every reader of that column uses.
    static QString documentEmployeeJoin(const QString &documentAlias, const QString &employeeAlias);

    static bool isAdministratorName(const QString &name);
    // The employee "ADMINISTRATOR" the first user logs in as: the one the
    // books hold, or a new one with the next code, in the first staff group
    // and business unit. Inside the caller's transaction; gives its code.
    static int administratorEmployee(DbConnection &db);
    static std::optional<EntryRefusal> editGuard(qint64 employeeID, const QString &shownName);
    static std::optional<EntryRefusal> deleteGuard(qint64 employeeID, const QString &shownName);

    static std::optional<EntryRefusal> ValidateRequiredFields(const EmployeeEntry &entry);
    static std::optional<EntryRefusal> ValidateNewRecord(const EmployeeEntry &entry);
    static std::optional<EntryRefusal> ValidateRecordUpdate(qint64 employeeID, const EmployeeEntry &entry);

    // Each in one transaction; a refusal writes nothing. The key of the new row.
    static std::optional<EntryRefusal> InsertEmployee(const EmployeeEntry &entry, qint64 *employeeID = nullptr);
    static std::optional<EntryRefusal> UpdateEmployee(qint64 employeeID, const EmployeeEntry &entry);

    // Why the employee cannot be deleted: its account in use, or a document naming it.
    static std::optional<EntryRefusal> CheckRecordUsage(qint64 employeeID);
    // Deletes the employee's row alone (its account, if any, stays).
    static std::optional<EntryRefusal> DeleteEmployee(qint64 employeeID);

    // The monthly salary as stored: the typed number, 0 when empty or unreadable.
    static QVariant salaryValue(const QString &typed);
};
