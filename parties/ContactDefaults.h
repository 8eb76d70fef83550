#pragma once
// The texts a new party's or employee's contact boxes start with, so that the
// operator types only what differs from the usual: the town the shop is in,
// its country, the leading digits of the local identity numbers, the mobile
// prefix, the e-mail domain and the telephone area code. They belong to the
// installation; each can be set in the options store (keys below) and has
// the shop's own value by default.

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
