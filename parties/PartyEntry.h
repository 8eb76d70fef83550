#pragma once
// What the operator has typed and chosen for one customer or supplier.

#include <QDate>
#include <QString>
#include <QVariant>

struct PartyEntry
{
    QVariant partyTypeID;     // null when the box holds no type
    QVariant areaID;          // null when no area is chosen
    QVariant sectorID;        // null when no sector is chosen
    int showIn = 0;           // 0 BOTH, 1 PURCHASE, 2 SALES
    QString code;             // the account number as text
    qint64 accountNo = 0;     // 0: none proposed
    QString title;
    QString urduTitle;        // kept in Address
    QDate joinDate;           // invalid: no date
    QString businessType;
    QString mobile;
    QString city;
    QString homePhone;
    QString country;
    QString nicNo;
    QString email;
    QString remarks;
    bool discontinue = false;
};
