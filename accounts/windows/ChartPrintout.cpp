/*
 * Reads the accounts into a table, binds that table to a report object and fills in its title and
 * two company texts, leaving the caller to show it.
 */
#include "ChartPrintout.h"

#include "ledger/LedgerConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace ChartPrintout {

ReportPtr PrintVoucherCOA(QWidget *parent)
{
    QSqlQuery q = ledgerConnection().exec(QStringLiteral(
        "SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks, Discontinue, ReadOnly"
        " FROM Accounts ORDER BY AccountNo"));
    auto rows = ReportTable::fromQuery(q);
    if (ReportRun::noData(rows->rowCount(), parent)) return nullptr;
    // Created after the row check, so an empty chart returns null before a report object is made;
    // a failed creation returns null too.
    ReportPtr rpt = ReportRun::create(&Cls_Business::rpt_COA_Report, parent);
    if (!rpt) return nullptr;
    rpt->setDataSource(rows);
    rpt->discardSavedData();
    rpt->setTitle(QStringLiteral("Chart Of Accounts"));
    rpt->setFormula(1, AppConfig::values().CompanyName);
    rpt->setFormula(2, AppConfig::values().LetterHeadFooter);
    return rpt;
}

} // namespace ChartPrintout
