/*
 * Builds the list on the first call and hands out the same read-only list by reference afterwards,
 * so that loops in different tests meet the kinds in the same order.
 */
#pragma once
// Every document screen's kind, in one order, for the tests that hold a rule
// on each of them.

#include "documents/DocumentKind.h"

#include <QList>

namespace EveryKind {

inline const QList<DocumentKind> &kinds()
{
    // The entries are written out by hand, so a new kind is covered only once it is added here.
    // pendingInvoice stands twice, once with each of the variants OutPatient and InDoor.
    static const QList<DocumentKind> all = {
        DocumentKind::counterSaleBoard(),        DocumentKind::workingDaySaleBoard(),
        DocumentKind::creditSalesInvoice(),      DocumentKind::purchaseInvoice(),
        DocumentKind::purchaseByWeight(),        DocumentKind::purchaseInPacks(),
        DocumentKind::purchaseInPacksByWeight(), DocumentKind::packWeightSaleBoard(),
        DocumentKind::stockJournal(),            DocumentKind::stockIssue(),
        DocumentKind::patientSaleBoard(),        DocumentKind::packLooseSaleBoard(),
        DocumentKind::pendingInvoice(PendingVariant::OutPatient),
        DocumentKind::pendingInvoice(PendingVariant::InDoor),
        DocumentKind::panelInvoice(),            DocumentKind::employeeSaleBoard(),
        DocumentKind::salesReturn(),             DocumentKind::salesReturnAtCounter(),
        DocumentKind::purchaseReturn(),          DocumentKind::purchaseReturnInPacks(),
    };
    return all;
}

} // namespace EveryKind
