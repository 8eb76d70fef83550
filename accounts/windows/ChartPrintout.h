#pragma once
// The printed chart of accounts: every account, discontinued ones included,
// by number, with the company's name and the letter-head footer. The chart
// window previews it in a viewer window of its own each time; the report
// window of the reports menu shows it on itself.

#include "platform/report/ReportObject.h"

class QWidget;

namespace ChartPrintout {

// The report ready to show, or null when there is nothing to print ("No
// Data Found To Preview Report....") or the report library could not be
// had; the user has been told.
ReportPtr PrintVoucherCOA(QWidget *parent);

} // namespace ChartPrintout
