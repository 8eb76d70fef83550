/*
 * Checks the two dates a repair is given and writes dates for its messages. The checks run in a
 * fixed order, and the first that fails is returned with the control to focus. An empty optional
 * means both dates may be used.
 */
#include "RepairDates.h"

#include <QLocale>

namespace RepairDates {

std::optional<RepairRefusal> checkDays(const QDate &from, const QDate &to, const QDate &firstDay,
                                       const QDate &workingDate, Order order)
{
    const QString from_ = QStringLiteral("dtp_From"), to_ = QStringLiteral("dtp_To");
    if (!from.isValid() || from < firstDay)
        return RepairRefusal{QStringLiteral("From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date."), from_};
    if (from > workingDate)
        return RepairRefusal{QStringLiteral("From Date Must Be Equal To Current Date. So! Please Enter a Valid Date."), from_};
    if (!to.isValid() || to < firstDay)
        return RepairRefusal{QStringLiteral("Changed To Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date."), to_};
    if (to > workingDate)
        return RepairRefusal{QStringLiteral("Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date."), to_};
    // Both dates are valid and inside the allowed days by now, so only their relation is left to
    // judge; Order::Free passes both tests.
    if (order == Order::Distinct && from == to)
        return RepairRefusal{QStringLiteral("From Date And To Date are the same. So! Please Enter a Valid Date."), from_};
    // A range that ends before it begins names no day at all: it is refused
    // rather than run over nothing and reported done.
    if (order == Order::Ascending && from > to)
        return RepairRefusal{QStringLiteral("From Date Must Not Be After The To Date. So! Please Enter a Valid Date."), from_};
    return std::nullopt;
}

QString written(const QDate &date)
{
    // The C locale gives English month names whatever the workstation's language, so 9 March 2024
    // reads 09-Mar-2024.
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace RepairDates
