#pragma once
// The business units a list may offer: those not discontinued, by key and
// title. One statement for every window's list of them.

#include "LookupRow.h"

#include <QList>
#include <QString>

class BusinessUnitRecords
{
public:
    // AsStored asks the books for no order: for a list that orders its rows itself.
    enum class Order { ByTitle, ByKey, AsStored };

    // The statement of the list, for a list box that runs it itself.
    static QString listStatement(Order order = Order::ByTitle);
    // The rows of the list, read now.
    static QList<LookupRow> rows(Order order = Order::ByTitle);
};
