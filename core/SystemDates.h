#pragma once
// Dates as the shop reads them, and the workstation's clock.
//
// Lists and statement texts show "15-Dec-2026"; the main window's status bar
// shows "Tuesday, 15 December, 2026". The working date is the computer's date
// at the moment the settings load, so the clock can be set by tests to stand
// on a chosen day.

#include <QDate>
#include <QString>

namespace SystemDates {

// "dd-MMM-yyyy" with English month names, whatever the workstation's locale.
QString listText(const QDate &date);
// "dddd, dd MMMM, yyyy" with English names.
QString statusBarText(const QDate &date);

// The computer's date, time of day dropped; a test may pin it.
QDate today();
void pinToday(const QDate &date);   // an invalid date releases the pin

} // namespace SystemDates
