/*
 * Checks, stores and deletes employees, and answers each attempt with an EntryRefusal to show, or
 * nullopt when it went through. An EmployeeEntry passes the validations first, is turned by
 * StoredEmployee into values in column order, and is then written inside a transaction that
 * repeats the checks. Deleting asks CheckRecordUsage whether the ledger account or a document
 * still needs the employee. The administrator's record is shielded from editing and deleting by
 * its name. An employee has both a key, EmployeeID, and a code, EmployeeCode, and documents refer
 * to the code.
 */
#include "EmployeeRecords.h"

#include "PartyLedgerAccount.h"
#include "StoredText.h"

#include "core/Money.h"
#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/BusinessUnitRecords.h"
#include "shell/NumberRule.h"

#include <QSqlQuery>

namespace {

// The text is read as a double and cut to its whole part, so "12.7" gives 12. Empty text, or text
// that is no number such as "1,200", gives 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? qint64(value) : 0;
}

EntryRefusal saveValidation(const QString &text, const QString &focus)
{
    return EntryRefusal{text, QStringLiteral("Save Validation"), EntryRefusal::Icon::Information, focus};
}

EntryRefusal repetition(const QString &text)
{
    return EntryRefusal{text, QStringLiteral("Repetation Discouraged"), EntryRefusal::Icon::Information,
                        QStringLiteral("txt_Title")};
}

// A name is one employee's only, whatever its letter case; the
// administrator's name is taken even before the first log-in makes it.
bool nameTaken(const QString &name, qint64 exceptEmployee)
{
    if (EmployeeRecords::isAdministratorName(name)) return true;
    // The excluded key lets an employee keep its own name on an update; an insert passes 0, as it
    // has no key yet. The name comes first in the values because the dialect's comparison holds
    // the first placeholder.
    const DbConnection &db = ledgerConnection();
    return db.exists(QStringLiteral("SELECT 1 FROM Employees WHERE %1 AND EmployeeID <> ?")
                         .arg(db.dialect().sameFolded(QStringLiteral("EmployeeName"))),
                     {name, exceptEmployee});
}

struct StoredEmployee
{
    // The values bind by position. A new column must take the same place in columns() and in the
    // constructor, needs one more placeholder in InsertEmployee, and must not shift AccountNo from
    // index 15, which InsertEmployee overwrites.
    QVariantList values;   // in the order of the columns below

    static QString columns()
    {
        // UpdateEmployee splits this text at its commas, so each item must be a bare column name.
        return QStringLiteral("EmployeeCode, EmployeeName, StaffGroupID, HireDate, Address, City, Country, NICNO,"
                              " MobilePhone, Email, HomePhone, Discontinue, Salesman, SalariedEmployee, MonthlySalary,"
                              " AccountNo, BusinessUnitID, Remarks");
    }

    // An insert turns line breaks into blanks; an update drops them, but in
    // the remarks, where they become blanks too.
    StoredEmployee(const EmployeeEntry &e, bool forUpdate)
    {
        const auto text = [forUpdate](const QString &t) {
            return forUpdate ? StoredText::withoutBreaks(t) : StoredText::breaksAsBlanks(t);
        };
        values << wholeNumber(StoredText::withoutBreaks(e.code)) << text(e.name) << keyOrNull(e.staffGroupID)
               << (e.hireDate.isValid() ? QVariant(e.hireDate) : QVariant(QMetaType::fromType<QDateTime>()))
               << text(e.address) << text(e.city) << text(e.country) << text(e.nicNo) << text(e.mobile)
               << text(e.email) << text(e.homePhone) << (e.discontinue ? 1 : 0) << (e.salesman ? 1 : 0)
               << (e.salaried ? 1 : 0) << EmployeeRecords::salaryValue(e.monthlySalary)
               << wholeNumber(e.accountNoText) << keyOrNull(e.businessUnitID)
               << StoredText::breaksAsBlanks(e.remarks);
    }
};

struct EmployeeRow
{
    // Tells a missing employee from one whose name is empty and whose numbers are 0.
    bool found = false;
    QString name;
    qint64 code = 0;
    qint64 accountNo = 0;
};

EmployeeRow employeeRow(qint64 employeeID)
{
    EmployeeRow r;
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT EmployeeName, EmployeeCode, COALESCE(AccountNo, 0) FROM Employees WHERE EmployeeID = ?"),
        {employeeID});
    if (q.next()) {
        r.found = true;
        r.name = q.value(0).toString();
        r.code = q.value(1).toLongLong();
        r.accountNo = q.value(2).toLongLong();
    }
    return r;
}

EntryRefusal notThere()
{
    return EntryRefusal{QStringLiteral("Please Select The Proper Record."), QStringLiteral("Out of Bound"),
                        EntryRefusal::Icon::Information, {}};
}

} // namespace

QString EmployeeRecords::missingPrecondition()
{
    if (ledgerConnection().exists(QStringLiteral("SELECT 1 FROM gen_StaffGroups"))) return {};
    return QStringLiteral("No Staff Group is Defined. Please First Make At least One Staff Group.");
}

ListRows EmployeeRecords::staffGroups()
{
    return listRowsOf(QStringLiteral("SELECT StaffGroupID, StaffGroupTitle FROM gen_StaffGroups WHERE Discontinue = 0"
                                 " ORDER BY StaffGroupTitle"));
}

ListRows EmployeeRecords::businessUnits()
{
    return listRowsOf(BusinessUnitRecords::listStatement());
}

BoundStatement EmployeeRecords::BuildListQuery()
{
    // The LEFT JOIN keeps employees whose staff group no longer exists; their group title is then
    // null.
    return BoundStatement(QStringLiteral(
        "SELECT Employees.EmployeeID, Employees.EmployeeCode, Employees.EmployeeName, Employees.StaffGroupID,"
        " Employees.NICNO, Employees.HireDate, Employees.Address, Employees.City, Employees.Country,"
        " Employees.HomePhone, Employees.MobilePhone, Employees.Email, Employees.Remarks, g.StaffGroupTitle,"
        " Employees.Discontinue, Employees.Salesman, Employees.BusinessUnitID, Employees.AccountNo,"
        " Employees.SalariedEmployee, Employees.MonthlySalary"
        " FROM Employees LEFT JOIN gen_StaffGroups g ON g.StaffGroupID = Employees.StaffGroupID"));
}

qint64 EmployeeRecords::nextEmployeeCode()
{
    // Gaps are not filled: codes 1, 2 and 5 give 6, and an empty table gives 1. The number is only
    // a proposal, so ValidateNewRecord checks it again when the employee is saved.
    return ledgerConnection().scalar(QStringLiteral("SELECT COALESCE(MAX(EmployeeCode), 0) + 1 FROM Employees")).toLongLong();
}

QString EmployeeRecords::documentEmployeeJoin(const QString &documentAlias, const QString &employeeAlias)
{
    // The document screens store the code of the user who saved the
    // document (the log-in's employee code, as LoginID does), not the
    // employee's key: salesman filters, printouts, reports and the delete
    // check below all match EmployeeID against EmployeeCode.
    return QStringLiteral("%1.EmployeeCode = %2.EmployeeID").arg(employeeAlias, documentAlias);
}

int EmployeeRecords::administratorEmployee(DbConnection &db)
{
    // The result is the administrator's code, not its key. If the row is absent and the highest
    // code is 4, a row with code 5 is inserted and 5 is returned. MIN over an empty table gives
    // null, so the new row may have no group or unit. No transaction is opened here; the work runs
    // in whatever the caller has open on this connection.
    const QVariant code = db.scalar(QStringLiteral("SELECT EmployeeCode FROM Employees WHERE upper(EmployeeName) = 'ADMINISTRATOR'"));
    if (code.isValid() && !code.isNull()) return code.toInt();
    const int next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(EmployeeCode), 0) + 1 FROM Employees")).toInt();
    const QVariant group = db.scalar(QStringLiteral("SELECT MIN(StaffGroupID) FROM gen_StaffGroups"));
    const QVariant unit = db.scalar(QStringLiteral("SELECT MIN(BusinessUnitID) FROM gen_BusinessUnitsInfo"));
    db.exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID, "
                           "Discontinue, Salesman, AccountNo, SalariedEmployee, MonthlySalary) "
                           "VALUES (?, 'ADMINISTRATOR', ?, ?, 0, 0, 0, 0, 0)"),
            {next, group, unit});
    return next;
}

bool EmployeeRecords::isAdministratorName(const QString &name)
{
    return name.trimmed().toUpper() == QLatin1String("ADMINISTRATOR");
}

std::optional<EntryRefusal> EmployeeRecords::editGuard(qint64 employeeID, const QString &shownName)
{
    // Either name is enough to refuse. UpdateEmployee passes an empty shown name, so there the
    // stored one decides. A missing employee reads as an empty name and passes; UpdateEmployee
    // reports it later.
    if (isAdministratorName(shownName) || isAdministratorName(employeeRow(employeeID).name))
        return EntryRefusal{QStringLiteral("Can Not Edit the Administrator Account."), QStringLiteral("Edit Validation"),
                            EntryRefusal::Icon::Information, {}};
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::deleteGuard(qint64 employeeID, const QString &shownName)
{
    if (isAdministratorName(shownName) || isAdministratorName(employeeRow(employeeID).name))
        return EntryRefusal{QStringLiteral("Can Not Delete the Administrator Account."),
                            QStringLiteral("Delete Validation"), EntryRefusal::Icon::Information, {}};
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::ValidateRequiredFields(const EmployeeEntry &e)
{
    // The first gap found ends the check, so the operator is told of one box at a time, and the
    // refusal carries the control that needs attention.
    if (e.code.trimmed().isEmpty())
        return saveValidation(QStringLiteral(" Please Enter The Employee Code "), QStringLiteral("txt_Code"));
    if (e.name.trimmed().isEmpty())
        return saveValidation(QStringLiteral(" Please Enter The Employee Name "), QStringLiteral("txt_Title"));
    if (!isChosen(e.staffGroupID))
        return saveValidation(QStringLiteral(" Please Select Staff Group "), QStringLiteral("dbc_StaffGroup"));
    if (!isChosen(e.businessUnitID))
        return saveValidation(QStringLiteral(" Please Select Business Unit "), QStringLiteral("dbc_BusinessUnit"));
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::ValidateNewRecord(const EmployeeEntry &e)
{
    if (auto r = ValidateRequiredFields(e)) return r;
    // Code and name are compared in the form StoredEmployee will write, not as typed. A typed code
    // "12.7" is looked up as 12, and a name with a line break between "Front" and "Desk" as "Front
    // Desk".
    if (ledgerConnection().exists(QStringLiteral("SELECT 1 FROM Employees WHERE EmployeeCode = ?"),
                                  {wholeNumber(StoredText::withoutBreaks(e.code))}))
        return EntryRefusal{QStringLiteral("Employee Code Already Exists"), QStringLiteral("Repetation Discouraged"),
                            EntryRefusal::Icon::Information, QStringLiteral("txt_Code")};
    if (nameTaken(StoredText::breaksAsBlanks(e.name), 0)) return repetition(QStringLiteral("Employee Name Already Exists"));
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::ValidateRecordUpdate(qint64 employeeID, const EmployeeEntry &e)
{
    if (auto r = ValidateRequiredFields(e)) return r;
    // An update drops line breaks instead, so the same name is looked up here as "FrontDesk". This
    // conversion must stay in line with the one StoredEmployee uses for updates.
    if (nameTaken(StoredText::withoutBreaks(e.name), employeeID))
        return repetition(QStringLiteral("Employee Name Already Exists "));
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::InsertEmployee(const EmployeeEntry &entry, qint64 *employeeID)
{
    // This first pass refuses bad input before a transaction is opened.
    if (auto r = ValidateNewRecord(entry)) return r;
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    // Again inside the transaction: another workstation may have taken the
    // code or the name since New was pressed.
    if (auto r = ValidateNewRecord(entry)) return r;
    // Index 15 is AccountNo in StoredEmployee::columns(); whatever account text the entry holds is
    // replaced.
    StoredEmployee stored(entry, false);
    // A new employee has no ledger account yet.
    stored.values[15] = 0;
    const qint64 id = db.insertReturning(
        QStringLiteral("INSERT INTO Employees (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(StoredEmployee::columns()),
        stored.values, QStringLiteral("EmployeeID"));
    tx.commit();
    // The key is handed out only after the commit, so a refused or failed insert leaves the
    // caller's variable alone. A null pointer is accepted.
    if (employeeID) *employeeID = id;
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::UpdateEmployee(qint64 employeeID, const EmployeeEntry &entry)
{
    if (auto r = editGuard(employeeID, {})) return r;
    if (auto r = ValidateRecordUpdate(employeeID, entry)) return r;
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    if (auto r = ValidateRecordUpdate(employeeID, entry)) return r;
    // Without this test, an employee deleted in the meantime would make the UPDATE touch no row
    // and still be reported as saved.
    if (!employeeRow(employeeID).found) return notThere();
    // AccountNo is written from the entry as well, so the entry must carry the number that was
    // loaded. Empty text stores 0, which CheckRecordUsage reads as having no ledger account.
    const StoredEmployee stored(entry, true);
    QStringList sets;
    // Builds "EmployeeCode = ?, EmployeeName = ?, ..." from the same list the values follow. The
    // key is appended last, for the placeholder in the WHERE clause.
    for (const QString &c : StoredEmployee::columns().split(QLatin1Char(',')))
        sets << c.trimmed() + QStringLiteral(" = ?");
    QVariantList values = stored.values;
    values << employeeID;
    db.exec(QStringLiteral("UPDATE Employees SET %1 WHERE EmployeeID = ?").arg(sets.join(QStringLiteral(", "))), values);
    tx.commit();
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::CheckRecordUsage(qint64 employeeID)
{
    const EmployeeRow row = employeeRow(employeeID);
    if (!row.found) return notThere();
    // The ledger account is asked first and its refusal is returned as it stands. Account 0 means
    // none, and goes straight on to the documents.
    if (row.accountNo != 0)
        if (auto r = PartyLedgerAccount::usageRefusal(row.accountNo, row.name, QStringLiteral("Employee"))) return r;
    DbConnection &db = ledgerConnection();
    for (const char *table : {"data_PurchaseInfo", "data_PurchaseReturnInfo", "data_SalesInfo"}) {
        const QString doc = QLatin1String(table);
        // The key given is turned into a code by the join: for an employee with key 7 and code 12,
        // documents holding 12 in EmployeeID block the delete, not those holding 7.
        if (db.exists(QStringLiteral("SELECT 1 FROM %1 d INNER JOIN Employees e ON %2 WHERE e.EmployeeID = ?")
                          .arg(doc, documentEmployeeJoin(QStringLiteral("d"), QStringLiteral("e"))),
                      {employeeID}))
            return EntryRefusal{QStringLiteral("This Employee is Used in System Vouchers..."),
                                QStringLiteral("Delete Confirmation"), EntryRefusal::Icon::Critical, {}};
    }
    return std::nullopt;
}

std::optional<EntryRefusal> EmployeeRecords::DeleteEmployee(qint64 employeeID)
{
    if (auto r = deleteGuard(employeeID, {})) return r;
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    // The usage check shares the transaction with the DELETE. It also reports an employee that is
    // already gone, which deleteGuard lets through.
    if (auto r = CheckRecordUsage(employeeID)) return r;
    db.exec(QStringLiteral("DELETE FROM Employees WHERE EmployeeID = ?"), {employeeID});
    tx.commit();
    return std::nullopt;
}

QVariant EmployeeRecords::salaryValue(const QString &typed)
{
    // The salary box holds money; anything else in it is no salary.
    bool whole = false;
    // The flag decides, not the returned value: unless it is set, a default Money is stored,
    // whatever part of the text could be read.
    const Money m = NumberRule::read(NumberRole::Money, typed, &whole);
    return (whole ? m : Money()).toVariant();
}
