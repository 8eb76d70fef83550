#pragma once
// The print road: how every window prints or previews a report.
//
//   auto rows = ReportTable::fromQuery(query);
//   if (ReportRun::noData(rows->rowCount(), this)) return;   // "No Data Found ..."
//   ReportPtr rpt = ReportRun::create(&Cls_Business::rpt_SaleSlip, this);
//   if (!rpt) return;                                        // the user was told why
//   rpt->setDataSource(rows);
//   rpt->setTitle("SALES INVOICE");
//   rpt->setFormula(1, companyName); ...
//   if (autoPrint) ReportRun::printOut(rpt, this);
//   else frm_ReportViewer::preview(rpt, this, 125);           // the shell's viewer window
//
// Print-out asks nothing: the chosen default printer, all pages, one copy. Where the
// computer has no printer the report is written as a PDF file into the user's
// print folder, and the user is told where it went.

#include "Cls_Business.h"

#include <QString>

class QWidget;

namespace ReportRun {

// Step 2 of every print: with no rows, shows "No Data Found To Preview
// Report...." (caption "Preview Report") and answers true: stop there.
bool noData(int rowCount, QWidget *parent = nullptr);

// A new report object from the factory (loaded on the first print). Null when
// the library or the template could not be had; the user has been told.
ReportPtr create(Cls_Business::Method method, QWidget *parent = nullptr);

// Prints at once; false (after a message) when nothing could be printed.
bool printOut(const ReportPtr &report, QWidget *parent = nullptr);
// Writes the report as a PDF file.
bool exportPdf(const ReportPtr &report, const QString &path, QString *error = nullptr);
// The file name Export proposes: the report's export name (else its title,
// else its template's name) made safe for a file name, with ".pdf".
QString proposedFileName(const ReportObject &report);

// The viewer's zoom: 1 (page width) on a screen of at most 15000 twips
// (1000 pixels) across, else the window's own percentage.
int previewZoom(int widePercent, int screenWidthPixels);
int previewZoom(int widePercent); // for the primary screen

// Where print-outs go when there is no printer: the per-user option
// "PrintFolder", else "Ravenbook Prints" in the user's documents.
QString printFolder();
// The printer print-out uses: the one the user chose with "Select Default
// Printer" (the per-user option "DefaultPrinter") while it is still among the
// computer's printers, else the system's default.
QString chosenPrinterName(const QStringList &available, const QString &systemDefault);
QString printOutPrinterName();
void setChosenPrinter(const QString &printerName);
// Tests keep real printers out of it: with printers off, print-out always writes the PDF.
void setPrintersInUse(bool inUse);

} // namespace ReportRun
