#include "LoginSchema.h"

SchemaPart loginSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("login");
    part.steps.append({1,
        {QStringLiteral("CREATE TABLE sec_LoginPasswords ("
                        " EmployeeCode INTEGER NOT NULL PRIMARY KEY,"
                        " PasswordHash VARCHAR(200) NOT NULL,"
                        " ChangedAt TIMESTAMP DEFAULT CURRENT_TIMESTAMP)")},
        {}});
    return part;
}
