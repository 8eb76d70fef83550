#pragma once
// Small books for the report tests: the report library of this build, and
// rows that read like a shop's day.

#include "platform/report/ReportObject.h"
#include "platform/report/ReportTable.h"

#include <QString>
#include <QVariantList>

namespace ReportFixtures {

// Points the report factory at this build's Folioset.
void useBuildLibrary();
QString buildLibraryFolder();

// A report object of the named template, straight from the library.
ReportPtr report(const QString &methodName);

std::shared_ptr<ReportTable> table(const QList<QVariantList> &rows, int columns = -1);

// Filled forms used by several tests and for looking at the printed result.
ReportPtr saleSlip();
ReportPtr cashPaymentVoucher();
ReportPtr purchaseInvoiceStyle1();
ReportPtr trialBalance();
ReportPtr barCodeSheet();

} // namespace ReportFixtures
