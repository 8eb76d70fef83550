#pragma once
// The dates a repair of whole days may name: from the first working day on
// record to the working date, both included.

#include "RepairOutcome.h"

#include <QDate>
#include <optional>

namespace RepairDates {

enum class Order {
    Free,        // the two dates may come in either order and may be equal
    Ascending,   // the From date may not come after the To date (a range)
    Distinct,    // the two must differ (a day moved to another day)
};

std::optional<RepairRefusal> checkDays(const QDate &from, const QDate &to, const QDate &firstDay,
                                       const QDate &workingDate, Order order);

// "dd-MMM-yyyy", as the repair windows write dates in their messages.
QString written(const QDate &date);

} // namespace RepairDates
