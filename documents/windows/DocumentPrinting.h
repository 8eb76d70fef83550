#pragma once
// Printing the document a screen shows: the print style chosen picks a
// template and the statement its kind declares for it (PrintStatements.h),
// the rows feed the template's fields by position, and the formula slots carry the company, the date caption and
// the letter-head footer (with the cashier's name on the counter).
//
//   style     counter board     sales invoice        rows
//   Style-1   rpt_PV_Style1     rpt_PV_Style1        one per line, header repeated
//   Style-5   rpt_SaleSlip      rpt_SaleSlip         lines of one product and rate summed
//   Style-6   rpt_SaleSlipA     rpt_SV_Style1        the level price charged / the short invoice
//   Style-7   rpt_SaleSlipB     rpt_SaleSlipB        by product group, with the change returned
//
// The patient board's Style-5 (rpt_SaleSlipF) names the patient ("PT-ID *
// name * party") and who entered and who last changed the sale; its Style-7
// shows what the bill still owes in place of the change. The panel invoice
// prints both so ("S.No * patient * organisation"), its slip unsigned.
//
// A slip prints the prices the sale was made at, as stored on its lines,
// never a product's price of today.
//
//   purchases  batch and expiry       by weight             rows
//   Style-1    rpt_PV_Style1          rpt_PV_Style1         one per line, header repeated
//   Style-2    rpt_PV_Style2          rpt_PV_Style2         the same, with amount and scale
//   Style-3    rpt_SV_Style1          rpt_PV_Style1A        the item list / one per line
//   Style-4    -                      rpt_PV_Style2A
//   Style-5    -                      rpt_SV_Style1         the item list
//
// A purchase's expense prints with both its taxes; by weight, a line's
// quantity prints in kilograms, and the item list counts units at the price
// of one unit (its kilograms at the rate of a kilogram), so that every line
// comes to its amount. A purchase style with no template is refused with a
// message.

#include "documents/DocumentKind.h"
#include "platform/report/ReportObject.h"
#include "shell/RecordNavigator.h"

#include <QDate>
#include <optional>

class QWidget;

namespace DocumentPrinting {

using Style = PrintStyle;

// The template and rows of a print style on a kind's screen, as the kind
// declares them; on a sale screen any style the list lacks prints as "Style-9".
Style styleFor(const DocumentKind &kind, const QString &style);

struct Request
{
    const DocumentKind *kind = nullptr;
    QString style;
    qint64 salesID = 0;
    QDate date;
    QString businessUnitTitle;
    qint64 partyID = 0;
    QString armyNo;
    QString cashierName;
    QString partyTitle;   // the party as the screen shows it
    bool printAtOnce = false;
    int copies = 1;   // printed at once this many times (Double Print); a preview is never doubled
    // Where the screen has a "Show Company Name in Report" tick: whether it is ticked.
    std::optional<bool> companyNameShown;
};

// The report ready to print, or null when the style has no report, there are
// no rows ("No Data Found To Preview Report....") or the library could not be
// had; the user was told.
ReportPtr report(const Request &request, QWidget *parent);

// Prints at once or opens the viewer. While a print folder is set (tests,
// a workstation without a printer) every print is written there as a PDF
// file, whose path is returned; otherwise an empty text.
QString print(const Request &request, QWidget *parent);
void setPdfFolder(const QString &folder);

} // namespace DocumentPrinting
