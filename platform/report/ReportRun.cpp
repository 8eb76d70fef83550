/*
 * Takes a report from the factory to paper, or to a PDF file when no printer is found. printOut()
 * tries its roads in a fixed order: an installed capture, then the printer picked from the user's
 * option and the system default, then a file in the print folder. It reports its own failures
 * through the message service, while exportPdf() only hands the reason back. File names for both
 * saved and proposed copies pass through the same clean-up.
 */
#include "ReportRun.h"

#include "ReportFactory.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPrintCapture.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/UserOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

namespace {

// While false, printOut() looks up no printer and goes straight to the PDF file.
bool g_printersInUse = true;

// A file name made of the report's title and the moment of printing; only
// letters, digits and a few marks, so no title can steer the path elsewhere.
// A text as a file's name: no folder, no character a file system refuses.
QString safeBase(QString base, int length)
{
    // Slashes, colons and percent signs all become underscores, so "Sales 01/02" turns into "Sales
    // 01_02".
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
    base = base.simplified();
    while (base.startsWith(QLatin1Char('.'))) base.remove(0, 1);
    if (base.isEmpty()) base = QStringLiteral("Report");
    // The cut can fall just after a space, hence the second trim.
    return base.left(length).trimmed();
}

QString pdfFileName(const ReportObject &report)
{
    QString base = report.title().trimmed();
    if (base.isEmpty()) base = report.name();
    // The limit of 60 applies to the title alone, so the time is never cut off. Its parts are
    // joined by dots because Windows refuses colons in file names.
    return safeBase(base, 60) + QLatin1Char(' ')
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

// Two prints of one title within the same second would share a name; the second gets " (2)" before
// the extension, the next " (3)". The base must hold no percent sign, which safeBase() sees to, or
// the second arg() could fill the wrong place.
QString uniquePath(const QString &folder, const QString &base)
{
    QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

} // namespace

namespace ReportRun {

bool noData(int rowCount, QWidget *parent)
{
    if (rowCount > 0) return false;
    MessageService::instance().inform(parent, QStringLiteral("No Data Found To Preview Report...."),
                                      QStringLiteral("Preview Report"));
    return true;
}

ReportPtr create(Cls_Business::Method method, QWidget *parent)
{
    Cls_Business *factory = ReportFactory::instance(parent);
    if (!factory || !method) return nullptr;
    ReportPtr report = (factory->*method)();
    if (!report) {
        // The name serves the message only, and is found by comparing member pointers with the
        // factory's table; it stays empty if the table lacks the method.
        QString name;
        for (const auto &m : Cls_Business::methods())
            if (m.method == method) name = QString::fromLatin1(m.name);
        MessageService::instance().critical(
            parent, QStringLiteral("The report library Folioset could not make the report %1, so nothing was printed.").arg(name),
            QStringLiteral("Folioset"));
    }
    return report;
}

// Shows the user nothing, unlike printOut(). A report that cannot be laid out is caught inside
// writePdf(), which fills in the reason.
bool exportPdf(const ReportPtr &report, const QString &path, QString *error)
{
    if (!report) {
        if (error) *error = QStringLiteral("no report");
        return false;
    }
    ReportLayout layout(report);
    return ReportPainter::writePdf(layout, path, error);
}

bool printOut(const ReportPtr &report, QWidget *parent)
{
    if (!report) return false;
    // Comes before the layout is made, so a captured report is recorded without its formulas being
    // checked.
    if (ReportPrintCapture *capture = ReportPrintCapture::active()) {
        capture->record(report);
        return true;
    }
    MessageService &messages = MessageService::instance();
    ReportLayout layout(report);
    if (!layout.isValid()) {
        messages.critical(parent, QStringLiteral("The report %1 cannot be printed: %2").arg(report->name(), layout.errorString()),
                          QStringLiteral("Print"));
        return false;
    }
    // A null info stands for every case without a printer: printers switched off, or a name the
    // system does not know. Both lead to the PDF file below.
    const QPrinterInfo printerInfo = g_printersInUse ? QPrinterInfo::printerInfo(printOutPrinterName()) : QPrinterInfo();
    QString error;
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        // Once a printer is found, a failure ends here with a warning; the report is not saved as
        // a file instead.
        if (ReportPainter::print(layout, printer, &error)) return true;
        messages.warn(parent, QStringLiteral("The report was not printed: %1").arg(error), QStringLiteral("Print"));
        return false;
    }
    const QString folder = printFolder();
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        messages.warn(parent, QStringLiteral("No printer is set up on this computer, and the print folder %1 cannot be made.")
                                  .arg(QDir::toNativeSeparators(folder)),
                      QStringLiteral("Print"));
        return false;
    }
    const QString path = uniquePath(folder, pdfFileName(*report));
    if (!ReportPainter::writePdf(layout, path, &error)) {
        messages.warn(parent, QStringLiteral("No printer is set up on this computer, and the report could not be saved: %1").arg(error),
                      QStringLiteral("Print"));
        return false;
    }
    messages.inform(parent, QStringLiteral("No printer is set up on this computer. The report was saved as\n%1")
                                .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("Print"));
    return true;
}

QString proposedFileName(const ReportObject &report)
{
    QString base = report.exportName().trimmed();
    if (base.isEmpty()) base = report.title().trimmed();
    if (base.isEmpty()) base = report.name();
    // The extension is added after the cut to 120 characters, so a long name cannot lose it. No
    // time is added, as this name is only a proposal.
    return safeBase(base, 120) + QStringLiteral(".pdf");
}

// A screen 1000 pixels wide makes exactly 15000 twips and still gets 1; one of 1366 makes 20490
// and gets the window's percentage.
int previewZoom(int widePercent, int screenWidthPixels)
{
    // Fifteen twips to the pixel.
    return screenWidthPixels * 15 <= 15000 ? 1 : widePercent;
}

int previewZoom(int widePercent)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the width counts as 0, which gives zoom 1.
    return previewZoom(widePercent, screen ? screen->geometry().width() : 0);
}

QString printFolder()
{
    // An option holding only blanks counts as unset.
    const QString chosen = UserOptions::value(QStringLiteral("PrintFolder"));
    if (!chosen.trimmed().isEmpty()) return chosen.trimmed();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    return QDir(docs).filePath(QStringLiteral("Ravenbook Prints"));
}

// Names must match exactly, including case. The stored choice is not erased when its printer is
// missing, so it serves again once that printer is back.
QString chosenPrinterName(const QStringList &available, const QString &systemDefault)
{
    const QString chosen = UserOptions::value(QStringLiteral("DefaultPrinter")).trimmed();
    // A printer chosen earlier and taken off the computer since: the system's default serves.
    return !chosen.isEmpty() && available.contains(chosen) ? chosen : systemDefault;
}

// The list is read anew at each call, so a printer added or removed since the last print is
// noticed.
QString printOutPrinterName()
{
    return chosenPrinterName(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

// Storing an empty name returns print-outs to the system's default.
void setChosenPrinter(const QString &printerName)
{
    UserOptions::setValue(QStringLiteral("DefaultPrinter"), printerName);
}

void setPrintersInUse(bool inUse)
{
    g_printersInUse = inUse;
}

} // namespace ReportRun
