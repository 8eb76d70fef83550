/*
 * Turns dates into fixed texts and answers today's date from one process-wide pin or the clock.
 */
#include "SystemDates.h"

#include <QLocale>

namespace {
// A default QDate is invalid, so the clock counts until a pin.
QDate g_pinned;
}

namespace SystemDates {

QString listText(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString statusBarText(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dddd, dd MMMM, yyyy"));
}

QDate today()
{
    return g_pinned.isValid() ? g_pinned : QDate::currentDate();
}

void pinToday(const QDate &date)
{
    g_pinned = date;
}

} // namespace SystemDates
