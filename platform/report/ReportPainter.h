#pragma once
// Paints laid-out pages: on the viewer's screen, into a PDF file, or on the
// printer. All three paint the very same pages, so what the viewer shows is
// what comes out of the printer.

#include "LaidOutPage.h"

#include <QString>

class QPainter;
class QPrinter;
class ReportLayout;

namespace ReportPainter {

// Paints one page with its top left corner at the painter's origin;
// pixelsPerPoint is the scale (device resolution / 72 for a printer).
void paintPage(QPainter &painter, const ReportLayout &layout, const LaidOutPage &page, qreal pixelsPerPoint);

// Writes every page of the report to a PDF file; false with the reason when it cannot.
bool writePdf(ReportLayout &layout, const QString &path, QString *error = nullptr);

// Prints every page, one copy, on the printer as it is set up.
bool print(ReportLayout &layout, QPrinter &printer, QString *error = nullptr);

} // namespace ReportPainter
