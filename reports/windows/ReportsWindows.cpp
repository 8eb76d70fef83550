/*
 * Fills the window registry with one factory per report declaration, keyed by the declaration's
 * window name. No form is made here: a factory builds its ReportCriteriaForm when it is called
 * with a parent.
 */
#include "ReportsWindows.h"

#include "reports/CashReports.h"
#include "reports/LedgerReports.h"
#include "reports/StockReports.h"
#include "reports/PartyReports.h"
#include "reports/InvoiceReports.h"
#include "reports/ProductReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/DocumentLineReports.h"
#include "reports/PartyBillsReports.h"
#include "reports/DailySummaryReports.h"

#include "platform/ui/WindowRegistry.h"

// Each lambda copies the pointer d, not the declaration behind it, and reads *d whenever it runs.
// The declarations must therefore outlive the registry's use of the factories.
void registerReportsWindows(WindowRegistry &registry)
{
    // Each report window is the criteria form over its declaration.
    for (const ReportWindowDeclaration *d : {&CashReports::dayBook(), &CashReports::cashInHandLedger(),
                                             &CashReports::dailyVouchers(), &CashReports::dailyTransactions(),
                                             &LedgerReports::trialBalance(), &LedgerReports::balanceSheet(),
                                             &LedgerReports::profitLoss(), &LedgerReports::subsidiaryTrialBalance(),
                                             &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                             &LedgerReports::vouchersSummary(),
                                             &StockReports::productWiseStock(), &StockReports::productLedger()})
        registry.add(d->windowName, [d](QWidget *parent) { return new ReportCriteriaForm(*d, parent); });
    // A report added to the list all() returns gets its window without a change here, while one
    // for the first loop must be named there.
    for (const ReportWindowDeclaration *d : PartyReports::all())
        registry.add(d->windowName, [d](QWidget *parent) { return new ReportCriteriaForm(*d, parent); });
    // The single declaration is wrapped in a list so that it can be joined to the others.
    for (const ReportWindowDeclaration *d : InvoiceReports::all() + ProductReports::all() + DocumentLineReports::all() + PartyBillsReports::all()
                                                 + QList<const ReportWindowDeclaration *>{&DailySummaryReports::purchasesAndSales()})
        registry.add(d->windowName, [d](QWidget *parent) { return new ReportCriteriaForm(*d, parent); });
}
