/*
 * Fills a ContactDefaults by asking the options store for six keys, passing the shop's own text
 * with each as the fallback. Nothing is kept between calls, so every load asks the store again.
 */
#include "ContactDefaults.h"

#include "platform/ui/UserOptions.h"

ContactDefaults ContactDefaults::load()
{
    ContactDefaults d;
    d.city = UserOptions::value(QStringLiteral("DefaultCity"), QStringLiteral("Lahore"));
    d.country = UserOptions::value(QStringLiteral("DefaultCountry"), QStringLiteral("Pakistan"));
    d.nicNo = UserOptions::value(QStringLiteral("DefaultNICPrefix"), QStringLiteral("35202-"));
    d.mobile = UserOptions::value(QStringLiteral("DefaultMobilePrefix"), QStringLiteral("03"));
    d.email = UserOptions::value(QStringLiteral("DefaultEmailDomain"), QStringLiteral("@gmail.com"));
    d.phone = UserOptions::value(QStringLiteral("DefaultPhoneAreaCode"), QStringLiteral("042-"));
    return d;
}
