#pragma once
// Reading a laid-out report back as a clerk reads the paper: a figure as it
// is printed, and the figure printed in one column on a named row, so a test
// can hold what goes to paper to what the books say.

#include "core/Money.h"
#include "platform/report/ReportLayout.h"

#include <QString>
#include <optional>

namespace PrintedFigures {

// "1,554.17", "-3.50", "(14.17)", "526.00 Dr"; a credit ("12.50 Cr") and a
// figure in brackets stand below nil. No value for a text that is no figure.
std::optional<Money> figure(QString text);

// The text printed in column `tag` on the row whose column `keyTag` reads
// `key` (the last such row of the report); "" when there is none. A section
// of -1 looks in the report and every sub-report.
QString beside(ReportLayout &layout, const QString &keyTag, const QString &key, const QString &tag, int section = -1);

// The last text printed in column `tag`; "" when the column prints nothing.
QString last(ReportLayout &layout, const QString &tag, int section = -1);

// Whether some rate of four places or fewer takes `quantity` to `amount` in
// paisa: where none does (360 pieces for 7,500.00), a print gives the line's
// own rate of four places beside its stored amount.
bool aRateOfFourPlacesGivesIt(const Money &quantity, const Money &amount);

// The text of a PDF file as pdftotext (poppler-utils) lays it out; "" when
// the file cannot be read.
QString paperText(const QString &pdfFile);

} // namespace PrintedFigures
