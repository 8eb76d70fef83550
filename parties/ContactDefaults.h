#pragma once
// The usual contact texts of the shop's parties: the town the shop is in and
// its country, which a new party starts with, and the leading digits of the
// local identity numbers, the mobile prefix, the e-mail domain and the
// telephone area code, which its empty boxes show as examples (they are no
// contact of their own). They belong to the installation; each can be set in
// the options store (keys below) and has the shop's own value by default.

#include <QString>

struct ContactDefaults
{
    QString city;        // "DefaultCity"
    QString country;     // "DefaultCountry"
    QString nicNo;       // "DefaultNICPrefix"
    QString mobile;      // "DefaultMobilePrefix"
    QString email;       // "DefaultEmailDomain", with its at sign
    QString phone;       // "DefaultPhoneAreaCode"

    static ContactDefaults load();
};
