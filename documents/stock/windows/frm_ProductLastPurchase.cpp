/*
 * Describes the purchase variant of the rate inquiry window and hands that description to the base
 * class, which holds the behaviour.
 */
#include "frm_ProductLastPurchase.h"

namespace {

RateInquiryDeclaration lastPurchase()
{
    RateInquiryDeclaration d;
    d.windowName = QStringLiteral("frm_ProductLastPurchase");
    d.caption = QStringLiteral(" Product Last Purchase Rate And Stock Verification");
    d.heading = QStringLiteral("Product Last Purchase Rate Verification");
    d.documentType = QStringLiteral("PURCHASE");
    d.loadingStatus = QStringLiteral("Products Data Shifting...");
    d.lastFromCaption = QStringLiteral("Last Purchase From :");
    d.lastRateCaption = QStringLiteral("Last Purchase Rate :");
    d.avgCaption = QStringLiteral("Avg Rate :");
    d.stockCaption = QStringLiteral("Stock Available :");
    d.lastFromInitial = QStringLiteral("Last Purchase From");
    d.lastRateInitial = QStringLiteral("Last Purchase Rate");
    d.prints = true;
    // Three entries make one column. The eight columns must stay in step with the eight fields
    // LoadProductTransactions() lists when partyCriteria is false, as it is left here: Qty, column
    // 5 counted from 0, gets field 8.
    d.gridColumns = {"ID", 0, 1, "Date", 1400, 4, "V.No", 1200, 4, "PartyID", 0, 1,
                     "Party Name", 4000, 1, "Qty", 900, 4, "Rate", 1000, 4, "Amount", 1400, 7};
    return d;
}

} // namespace

frm_ProductLastPurchase::frm_ProductLastPurchase(QWidget *parent) : ProductRateInquiry(lastPurchase(), parent) {}
