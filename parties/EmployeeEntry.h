#pragma once
// What the operator has typed and chosen for one employee.

#include <QDateTime>
#include <QString>
#include <QVariant>

struct EmployeeEntry
{
    QString code;              // proposed by New, never typed
    QString accountNoText;     // shown, never typed; 0 or empty for none
    QString name;
    QVariant staffGroupID;     // null when none is chosen
    QVariant businessUnitID;   // null when none is chosen
    QDateTime hireDate;        // invalid: no date
    QString address;
    QString city;
    QString country;
    QString nicNo;
    QString mobile;
    QString email;
    QString homePhone;
    QString remarks;
    QString monthlySalary;     // as typed
    bool discontinue = false;
    bool salesman = false;
    bool salaried = false;
};
