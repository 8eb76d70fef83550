/*
 * Describes the last-sale inquiry as data: lastSales fills a RateInquiryDeclaration with texts,
 * switches and columns, and the constructor hands it to ProductRateInquiry, with no behaviour
 * added here.
 */
#include "frm_ProductLastSales.h"

namespace {

RateInquiryDeclaration lastSales()
{
    RateInquiryDeclaration d;
    d.windowName = QStringLiteral("frm_ProductLastSales");
    d.caption = QStringLiteral(" Product Last Sales Rate And Stock Verification");
    d.heading = QStringLiteral("Product Last Sales Rate Verification");
    d.documentType = QStringLiteral("SALES");
    d.loadingStatus = QStringLiteral("Products Data Loading...");
    d.lastFromCaption = QStringLiteral("Last Party :");
    d.lastRateCaption = QStringLiteral("Last Rate :");
    d.avgCaption = QStringLiteral("Avg Rate :");
    d.stockCaption = QStringLiteral("Stock Available");
    d.lastFromInitial = QStringLiteral("Last Sales To");
    d.lastRateInitial = QStringLiteral("Last Sales Rate");
    d.partyCriteria = true;
    d.showsOnChoice = true;
    // The list runs in groups of three, a heading and two numbers, so a column must be added or
    // removed as a whole group.
    d.gridColumns = {"ID", 0, 1, "Date", 1200, 4, "V.No", 975, 4, "PartyID", 0, 1,
                     "Party Name", 2725, 1, "ProductID", 0, 1, "Product Name", 2200, 1, "Qty", 645, 4,
                     "Rate Kg", 800, 7, "Rate", 700, 4, "Amount", 800, 7};
    return d;
}

} // namespace

frm_ProductLastSales::frm_ProductLastSales(QWidget *parent) : ProductRateInquiry(lastSales(), parent) {}
