#pragma once
// Who may log in. A user is an employee (Employees) with a rights row in
// LoginInfo and a password hash in sec_LoginPasswords; the administrator is
// the employee named "ADMINISTRATOR". No user or password comes with the
// program: the first start on empty books creates the administrator with the
// password the operator chooses.

#include "platform/db/DbError.h"

#include <QList>
#include <QString>
#include <functional>

class DbConnection;

namespace LoginStore {

struct User
{
    int employeeCode = 0;
    QString name;
};

// The refusal of createAdministrator on books that have a user by now.
class AdministratorExists : public DbError
{
public:
    AdministratorExists();
};

// Throws DbError when the books can't be asked: that is never "no user".
bool hasUsers(DbConnection &db);
// Creates (or adopts) the employee "ADMINISTRATOR" with its LoginInfo row and
// password, in one transaction that first makes sure the books still have no
// user; throws AdministratorExists, and changes nothing, when they have one.
// Gives the administrator's employee code.
int createAdministrator(DbConnection &db, const QString &password);
// The employee the administrator logs in as belongs to the staff records,
// which are built after the log-in component: the program's wiring hands
// over how that employee is found or made (inside the caller's transaction,
// giving its employee code). Without it createAdministrator refuses.
using AdministratorEmployee = std::function<int(DbConnection &)>;
void setAdministratorEmployee(AdministratorEmployee employee);
// True when the code belongs to a user and the password is that user's.
bool checkPassword(DbConnection &db, int employeeCode, const QString &password);
// Sets a user's password (the administrator's users window, or a change of
// one's own password after checkPassword).
void setPassword(DbConnection &db, int employeeCode, const QString &password);
// The employee code of a user name typed at the log-in: a number is taken as
// the code, a name is looked up (without regard to case). 0 when nobody.
int findUser(DbConnection &db, const QString &typed);

// The administrator's employee code; 0 when the books have none.
int administratorCode(DbConnection &db);
// The users, and the employees who are not users yet, by code.
QList<User> users(DbConnection &db);
QList<User> employeesWithoutLogin(DbConnection &db);
// Makes an employee a user: a LoginInfo row without rights and the
// password's hash, in one transaction. Throws DbError for an employee who is
// not on the books or is a user already.
void addUser(DbConnection &db, int employeeCode, const QString &password);
// Takes the log-in and the rights of a user away (never the administrator's).
void removeUser(DbConnection &db, int employeeCode);

} // namespace LoginStore
