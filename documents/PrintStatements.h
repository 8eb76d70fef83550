#pragma once
// The rows each print style of a document reads, one statement a style, in
// its template's field order (the templates bind by place). A kind's print
// style names its statement where the kind declares its styles
// (DocumentKind::printStyles); a new style is a declaration there and, when
// no statement here reads its rows, one more function here.
//
//   k.printStyles = {style(1, "rpt_PV_Style1_Report", PrintStatements::invoice), ...
//                    style(5, "rpt_SaleSlip", PrintStatements::slip, true)};
//   const BoundStatement rows = k.printStyle("Style-5").statement({salesID});
// Every value is bound.

#include "platform/db/BoundStatement.h"

#include <QString>

// What a print's statement is asked for: the document, the party as the
// screen shows it (the patients' and the returns' slips name it so), and
// whether a line's pieces print at what one was charged (the style's own
// chargedRate) so that quantity times rate is the amount whatever packs and
// loose pieces it was sold in.
struct PrintRequest
{
    PrintRequest(qint64 salesID, QString partyTitle = QString(), bool chargedRate = false)
        : salesID(salesID), partyTitle(std::move(partyTitle)), chargedRate(chargedRate)
    {
    }

    qint64 salesID = 0;
    QString partyTitle;
    bool chargedRate = false;
};

using PrintStatement = BoundStatement (*)(const PrintRequest &);

namespace PrintStatements {

// One row a line with the bill's head repeated: the invoices (Style-1 to -4).
BoundStatement invoice(const PrintRequest &r);
// The invoice's rows with each line's pack rate and the party's balance kept with the sale.
BoundStatement packWeightInvoice(const PrintRequest &r);
// The invoice's rows with the panel particulars in its party and business-unit columns.
BoundStatement panelBill(const PrintRequest &r);
// The supplier's bill with its expense and both taxes; by weight, a line's
// quantity in kilograms.
BoundStatement purchaseInvoice(const PrintRequest &r);
BoundStatement weightPurchaseInvoice(const PrintRequest &r);
// The stock voucher: no party, the document's own name in its place.
BoundStatement stockVoucher(const PrintRequest &r);

// The slip: the lines of one product at one rate as one row.
BoundStatement slip(const PrintRequest &r);
// One row a line, in the order of the titles: a product sold twice prints twice.
BoundStatement lineSlip(const PrintRequest &r);
// The slip at the price of the customer's level, as the line stored it.
BoundStatement listPriceSlip(const PrintRequest &r);
// The list-price slip's rows at the rate each line charged for a piece
// (a return, a bill whose discount is typed, a sale in packs).
BoundStatement chargedSlip(const PrintRequest &r);
// The slip by product group, with what was tendered and the change given back.
BoundStatement groupedSlip(const PrintRequest &r);
// The patient's slip: "PT-ID * name * party" over the lines at the rate
// charged, who entered and who last changed it under the warranty.
BoundStatement patientSlip(const PrintRequest &r);
// The patient's slip by product group (a pending bill's too): the cash
// taken, and what is still owed as Returned.
BoundStatement patientGroupedSlip(const PrintRequest &r);

// The short invoice: one row a line, the party's code and name as the bill keeps them.
BoundStatement shortInvoice(const PrintRequest &r);
// By weight it counts units at the rate of one unit (its kilograms at the rate of a kilogram).
BoundStatement weightShortInvoice(const PrintRequest &r);
// The short invoice's rows with packs and loose pieces at a piece's charge,
// the packs and pieces ("2 + 5") by the product: a purchase in packs, and
// the same with the warranty under it (a sale in packs).
BoundStatement packLooseInvoice(const PrintRequest &r);
BoundStatement packsPlusLoose(const PrintRequest &r);
// The short invoice's rows in pieces at the style's rate, the packs and
// loose pieces read "2 + 5" in the unit's column.
BoundStatement packWeightShortInvoice(const PrintRequest &r);
// A return's short invoice in packs with each line's packs and pieces told
// apart ("2 - 3", "2 - 30") beside its pieces at what one was charged.
BoundStatement packLooseCount(const PrintRequest &r);
// The same with the packs and pieces written as the supplier's return note
// writes them, packs, a full stop and pieces ("30.0", "2.3").
BoundStatement packsDotLoose(const PrintRequest &r);

// The customer's ledger of the sale's day: the opening, then every bill and voucher.
BoundStatement partyLedgerSlip(const PrintRequest &r);

} // namespace PrintStatements
