/*
 * Describes the log-in tables as a named schema part of two numbered steps: the password hashes,
 * one row per employee, then the rights groups, whose names are kept unique without regard to case
 * by the index on lower(GroupName).
 */
#include "LoginSchema.h"

SchemaPart loginSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("login");
    // The primary key allows one hash per employee; the ON CONFLICT (EmployeeCode) in
    // LoginStore::setPassword relies on it.
    part.steps.append({1,
        {QStringLiteral("CREATE TABLE sec_LoginPasswords ("
                        " EmployeeCode INTEGER NOT NULL PRIMARY KEY,"
                        " PasswordHash VARCHAR(200) NOT NULL,"
                        " ChangedAt TIMESTAMP DEFAULT CURRENT_TIMESTAMP)")},
        {}});
    // Named sets of rights letters (kept like LoginInfo's), handed to users in one step.
    part.steps.append({2,
        {QStringLiteral("CREATE TABLE sec_LoginGroups ("
                        " GroupID {ID},"
                        " GroupName VARCHAR(50) NOT NULL,"
                        " RightsString TEXT)"),
         QStringLiteral("CREATE UNIQUE INDEX ux_LoginGroups_Name ON sec_LoginGroups (lower(GroupName))")},
        {}});
    return part;
}
