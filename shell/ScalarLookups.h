#pragma once
// One value of one master row, by key or by code: a code box and the
// selection box beside it stay in step through these (typing a party code
// selects the party; choosing a product shows its code). Each runs one query
// and gives a fixed answer when nothing is found.

#include "core/Quantity.h"

#include <QString>

int GetPartyID(const QString &partyCode);           // 0 when none; codes compared as numbers
QString GetPartyCode(int partyId);                  // empty when none
int GetPartyIDByAccount(int accountNo);             // 0 when none
int GetEmployeeID(const QString &employeeCode);     // 0 when none; codes compared as numbers
QString GetEmployeeCode(int employeeId);            // empty when none
QString GetEmployeeName(int employeeCode);          // empty when none
int GetProductID(const QString &productCode);       // 0 when none; codes compared as text
QString GetProductCode(int productId);              // empty when none
QString GetCategoryCode(int categoryId);            // empty when none
QString GetGroupCode(int groupId);                  // empty when none
QString GetProductBrand(int productId);             // "My Company" when none
Quantity GetUnitScale(const QString &unitId);       // 1 when none
