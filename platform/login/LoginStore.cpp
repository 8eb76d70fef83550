/*
 * Keeps the log-ins in the database: a row in sec_LoginPasswords is what makes an employee a user,
 * while the name comes from Employees and the rights from LoginInfo. The one piece of shared state
 * is the function that finds or makes the administrator's employee; it has to be set before
 * createAdministrator is called. New passwords are hashed before a transaction opens, and changes
 * to several tables are committed together. Refusals are thrown as DbError, while a log-in that
 * doesn't match is answered with false or 0.
 */
#include "LoginStore.h"

#include "PasswordHash.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace LoginStore {

AdministratorExists::AdministratorExists()
    : DbError(QStringLiteral("These books have a user already: the administrator was made meanwhile, "
                             "maybe at another workstation. Log in with the password chosen there."))
{
}

namespace {
AdministratorEmployee &administratorEmployee()
{
    // Held inside the function, so it is built at first use and can be set from other start-up
    // code whatever the order of static initialisation.
    static AdministratorEmployee employee;
    return employee;
}
} // namespace

void setAdministratorEmployee(AdministratorEmployee employee)
{
    administratorEmployee() = std::move(employee);
}

bool hasUsers(DbConnection &db)
{
    return db.exists(QStringLiteral("SELECT 1 FROM sec_LoginPasswords"));
}

int createAdministrator(DbConnection &db, const QString &password)
{
    // Hashing is slow on purpose. Done here, it holds up nobody who waits for the lock below.
    const QString hashed = PasswordHash::hash(password);
    if (hashed.isEmpty()) throw DbError(QStringLiteral("The password could not be hashed."));
    TransactionGuard tx(db);
    // Two workstations at the first-start prompt of one set of books: the
    // second waits here until the first has committed, then finds its user.
    db.lockSeries(QStringLiteral("sec_LoginPasswords.administrator"));
    // Has to be asked after the lock is held: asked before, two workstations could both see no
    // user and both go on.
    if (hasUsers(db)) throw AdministratorExists();
    if (!administratorEmployee())
        throw DbError(QStringLiteral("The staff records are not at hand: the administrator can't be made."));
    // Runs inside this transaction, so an employee made here belongs to the same commit as the
    // rights row and the password. An adopted employee may have a LoginInfo row already, and that
    // row is kept as it is.
    const int employeeCode = administratorEmployee()(db);
    if (!db.exists(QStringLiteral("SELECT 1 FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode}))
        db.exec(QStringLiteral("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (?, '')"), {employeeCode});
    // A plain insert: a hash that is there already is never replaced from here.
    db.exec(QStringLiteral("INSERT INTO sec_LoginPasswords (EmployeeCode, PasswordHash) VALUES (?, ?)"),
            {employeeCode, hashed});
    tx.commit();
    return employeeCode;
}

bool checkPassword(DbConnection &db, int employeeCode, const QString &password)
{
    const QVariant stored = db.scalar(QStringLiteral("SELECT PasswordHash FROM sec_LoginPasswords WHERE EmployeeCode = ?"),
                                      {employeeCode});
    // No row means the employee is not a user, so there is no hash to compare with.
    if (!stored.isValid() || stored.isNull()) return false;
    return PasswordHash::verify(stored.toString(), password);
}

void setPassword(DbConnection &db, int employeeCode, const QString &password)
{
    const QString hashed = PasswordHash::hash(password);
    if (hashed.isEmpty()) throw DbError(QStringLiteral("The password could not be hashed."));
    // One statement, so that two people setting one user's password at once
    // simply follow each other: the later one is kept.
    db.exec(QStringLiteral("INSERT INTO sec_LoginPasswords (EmployeeCode, PasswordHash, ChangedAt) "
                           "VALUES (?, ?, CURRENT_TIMESTAMP) ON CONFLICT (EmployeeCode) DO UPDATE SET "
                           "PasswordHash = excluded.PasswordHash, ChangedAt = excluded.ChangedAt"),
            {employeeCode, hashed});
}

// At most nine digits count as a code, so the largest, 999999999, still fits an int. " 12 " is
// trimmed and looked up as code 12, while "1234567890" has ten digits and is looked up as a name.
// Both queries go through sec_LoginPasswords, so an employee without a log-in gives 0 as well.
int findUser(DbConnection &db, const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0;
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    QVariant code;
    if (digits.match(t).hasMatch())
        code = db.scalar(QStringLiteral("SELECT EmployeeCode FROM sec_LoginPasswords WHERE EmployeeCode = ?"), {t.toInt()});
    else
        code = db.scalar(QStringLiteral("SELECT e.EmployeeCode FROM Employees e JOIN sec_LoginPasswords p "
                                        "ON p.EmployeeCode = e.EmployeeCode WHERE upper(e.EmployeeName) = upper(?)"),
                         {t});
    return code.isValid() && !code.isNull() ? code.toInt() : 0;
}

int administratorCode(DbConnection &db)
{
    // MIN gives a row even when nobody matches, holding NULL, hence the isNull test below. If
    // several users bear the name, the lowest code counts.
    const QVariant code = db.scalar(QStringLiteral("SELECT MIN(e.EmployeeCode) FROM Employees e JOIN sec_LoginPasswords p "
                                                   "ON p.EmployeeCode = e.EmployeeCode WHERE upper(e.EmployeeName) = 'ADMINISTRATOR'"));
    return code.isValid() && !code.isNull() ? code.toInt() : 0;
}

namespace {
// Reads the code from column 0 and the name from column 1, so a query passed in must select them
// in that order.
QList<User> usersOf(DbConnection &db, const QString &sql)
{
    QList<User> out;
    QSqlQuery q = db.exec(sql);
    while (q.next()) out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}
} // namespace

QList<User> users(DbConnection &db)
{
    return usersOf(db, QStringLiteral("SELECT e.EmployeeCode, e.EmployeeName FROM Employees e JOIN sec_LoginPasswords p "
                                      "ON p.EmployeeCode = e.EmployeeCode ORDER BY e.EmployeeCode"));
}

QList<User> employeesWithoutLogin(DbConnection &db)
{
    return usersOf(db, QStringLiteral("SELECT e.EmployeeCode, e.EmployeeName FROM Employees e WHERE NOT EXISTS "
                                      "(SELECT 1 FROM sec_LoginPasswords p WHERE p.EmployeeCode = e.EmployeeCode) "
                                      "ORDER BY e.EmployeeCode"));
}

void addUser(DbConnection &db, int employeeCode, const QString &password)
{
    if (password.isEmpty()) throw DbError(QStringLiteral("A user's password can't be empty."));
    const QString hashed = PasswordHash::hash(password);
    if (hashed.isEmpty()) throw DbError(QStringLiteral("The password could not be hashed."));
    TransactionGuard tx(db);
    if (!db.exists(QStringLiteral("SELECT 1 FROM Employees WHERE EmployeeCode = ?"), {employeeCode}))
        throw DbError(QStringLiteral("No employee has the code %1.").arg(employeeCode));
    // The primary key would refuse a second row anyway; asking first gives a message that names
    // the employee.
    if (db.exists(QStringLiteral("SELECT 1 FROM sec_LoginPasswords WHERE EmployeeCode = ?"), {employeeCode}))
        throw DbError(QStringLiteral("The employee %1 is a user already.").arg(employeeCode));
    if (!db.exists(QStringLiteral("SELECT 1 FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode}))
        db.exec(QStringLiteral("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (?, '')"), {employeeCode});
    db.exec(QStringLiteral("INSERT INTO sec_LoginPasswords (EmployeeCode, PasswordHash) VALUES (?, ?)"),
            {employeeCode, hashed});
    tx.commit();
}

// Both rows go in one transaction, so the rights can't outlast the log-in. The Employees row
// stays, and employeesWithoutLogin lists the person again.
void removeUser(DbConnection &db, int employeeCode)
{
    if (employeeCode == administratorCode(db)) throw DbError(QStringLiteral("The administrator can't be removed."));
    TransactionGuard tx(db);
    db.exec(QStringLiteral("DELETE FROM sec_LoginPasswords WHERE EmployeeCode = ?"), {employeeCode});
    db.exec(QStringLiteral("DELETE FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    tx.commit();
}

} // namespace LoginStore
