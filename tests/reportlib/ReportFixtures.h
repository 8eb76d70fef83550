#pragma once
// Small books for the report tests: the report library of this build, and
// rows that read like a shop's day.

#include "platform/report/ReportObject.h"
#include "platform/report/ReportTable.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace ReportFixtures {

// Points the report factory at this build's Folioset.
void useBuildLibrary();
QString buildLibraryFolder();

// A report object of the named template, straight from the library.
ReportPtr report(const QString &methodName);

std::shared_ptr<ReportTable> table(const QList<QVariantList> &rows, int columns = -1);

// A value a field of this type can take, different for every field and row.
QVariant sampleValue(const ReportField &f, int field, int row, bool sub);
// Rows for every field of the template; `given` sets fields by name (any case)
// to the same value on every row, or to one value a row when it holds a list.
std::shared_ptr<ReportTable> sampleRows(const ReportTemplate &t, int rows, bool sub, const QVariantMap &given = {});

// Filled forms used by several tests and for looking at the printed result.
ReportPtr saleSlip();
ReportPtr cashPaymentVoucher();
ReportPtr purchaseInvoiceStyle1();
ReportPtr trialBalance();
ReportPtr saleSlipB();
ReportPtr invoiceStyle1A();
ReportPtr accountLedger();
ReportPtr barCodeSheet();

} // namespace ReportFixtures
