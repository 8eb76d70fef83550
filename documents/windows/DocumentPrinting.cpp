#include "DocumentPrinting.h"

#include "platform/db/DbConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/frm_ReportViewer.h"

#include <QDir>
#include <QSqlQuery>
#include <cmath>

namespace DocumentPrinting {

namespace {

QString g_pdfFolder;

} // namespace

Style styleFor(const DocumentKind &kind, const QString &style)
{
    return kind.printStyle(style);
}

namespace {

// A print style box left empty takes the screen's default style.
QString chosenStyle(const Request &r)
{
    return r.style.trimmed().isEmpty() ? r.kind->defaultStyle(AppConfig::values()) : r.style;
}

} // namespace

ReportPtr report(const Request &r, QWidget *parent)
{
    const SettingsRecord &s = AppConfig::values();
    const QString styleText = chosenStyle(r);
    const Style style = styleFor(*r.kind, styleText);
    if (style.templateName.isEmpty()) {
        QString text = QStringLiteral("No Report is Defined For The Print Style ") + styleText + QStringLiteral("...");
        // With no style anywhere, say where one is chosen.
        if (styleText.isEmpty())
            text += QStringLiteral("\nChoose one in the \"Print Style :\" box, or set the \"%1\" in Utilities,"
                                   " Application Configuration.")
                        .arg(r.kind->print.styleSettingLabel);
        MessageService::instance().inform(parent, text, QStringLiteral("Preview Report"));
        return nullptr;
    }
    // The patients' and the returns' slips name the party as the screen shows it.
    const BoundStatement q = style.statement({r.salesID, r.partyTitle, style.chargedRate});
    QSqlQuery rows = DbConnection::require().exec(q.sql, q.params);
    auto table = ReportTable::fromQuery(rows);
    if (ReportRun::noData(table->rowCount(), parent)) return nullptr;
    Cls_Business::Method method = nullptr;
    for (const Cls_Business::ReportMethodEntry &m : Cls_Business::methods())
        if (QLatin1String(m.name) == style.templateName) method = m.method;
    if (!method) {
        MessageService::instance().critical(
            parent, QStringLiteral("The report %1 of the print style \"%2\" is missing from the report library.")
                        .arg(style.templateName, styleText));
        return nullptr;
    }
    ReportPtr rpt = ReportRun::create(method, parent);
    if (!rpt) return nullptr;
    rpt->setDataSource(table);
    rpt->discardSavedData();
    // A ledger is no bill: it carries the ledger's title, its opening and decimals plain.
    const bool ledger = style.statement == &PrintStatements::partyLedgerSlip;
    rpt->setTitle(ledger ? QStringLiteral("Party Wise Detail Ledger Report") : r.kind->print.title);
    QString company = s.ShowBUTitleAsCompanyName && !r.businessUnitTitle.isEmpty() ? r.businessUnitTitle : s.CompanyName;
    // A bill sent on to the organisation carries the company name only when asked.
    if (r.companyNameShown && !*r.companyNameShown) company.clear();
    rpt->setFormula(1, company);
    rpt->setFormula(2, QStringLiteral(" As On Date : ") + r.date.toString(QStringLiteral("dd-MMM-yyyy")));
    QString footer = s.LetterHeadFooter;
    if (!r.cashierName.trimmed().isEmpty()) footer += QStringLiteral(", ") + r.cashierName.trimmed();
    if (style.contactFooter && !r.companyNameShown.value_or(true)) footer = s.ContactName;
    rpt->setFormula(3, footer);
    // A ledger's fourth formula is its opening: left empty, it is the balance
    // its rows carry. Its fifth is the places its amounts print at: a
    // customer's ledger is kept to the paisa (8,499.99, never 8,500).
    if (style.zeroFormula4 && !ledger) rpt->setFormula(4, 0);
    if (ledger) rpt->setFormula(5, 2);
    if (r.kind->print.setMargins) {
        // The pre-printed bill forms: the margins of the settings, where set, replace the template's.
        if (s.LabReportTopMargin > 0) rpt->setTopMargin(int(std::lround(s.LabReportTopMargin)));
        if (s.LabReportBotttomMargin > 0) rpt->setBottomMargin(int(std::lround(s.LabReportBotttomMargin)));
    }
    return rpt;
}

QString print(const Request &r, QWidget *parent)
{
    ReportPtr rpt = report(r, parent);
    if (!rpt) return {};
    if (!g_pdfFolder.isEmpty()) {
        QDir().mkpath(g_pdfFolder);
        const QString path = QDir(g_pdfFolder).filePath(
            QStringLiteral("%1-%2-%3.pdf").arg(r.kind->windowName, chosenStyle(r).remove(QLatin1Char('-'))).arg(r.salesID));
        QString error;
        if (!ReportRun::exportPdf(rpt, path, &error)) return {};
        return path;
    }
    if (r.printAtOnce)
        for (int copy = 0; copy < qMax(1, r.copies); ++copy) ReportRun::printOut(rpt, parent);
    else frm_ReportViewer::preview(rpt, parent, r.kind->print.previewZoom);
    return {};
}

void setPdfFolder(const QString &folder) { g_pdfFolder = folder; }

} // namespace DocumentPrinting
