#include "DocumentKind.h"

namespace {

QStringList styles(int count)
{
    QStringList s;
    for (int i = 1; i <= count; ++i) s << QStringLiteral("Style-%1").arg(i);
    return s;
}

} // namespace

DocumentKind DocumentKind::counterSaleBoard()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_SalesBoard");
    k.caption = QStringLiteral(" NET CASH SALE");
    k.heading = QStringLiteral("NET CASH SALE");
    k.rightsKey = QStringLiteral("mnuNetCashSale");
    k.saving = DocumentSaver::counterSale();
    k.parties = PartyScope::CashPartyOnly;
    k.partyShowIn = QStringLiteral("0,2");
    // Thirty days back and the working date itself: 31 calendar days.
    k.listDays = 30;
    k.lines = DocumentLineLayout::PriceLevel;
    k.productsFromView = true;
    k.searchKind = DocumentSearchKind::NetCashSales;
    // A counter sale is paid across the counter; the bills-paid window may
    // mark it otherwise later, and an edit leaves that alone.
    k.paidWhenCashCoversNet = false;
    k.keepsReceived = true;
    k.printsAfterUpdate = true;
    k.escapeFocus = QStringLiteral("txt_Received");
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    k.defaultPrintStyle = QStringLiteral("Style-7");
    k.printStyles = styles(9);
    return k;
}

DocumentKind DocumentKind::creditSalesInvoice()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_SalesStyle1");
    k.caption = QStringLiteral(" Sales Invoice");
    k.heading = QStringLiteral("Sales Invoice");
    k.rightsKey = QStringLiteral("mnuInvSales");
    k.saving = DocumentSaver::salesInvoice();
    k.parties = PartyScope::AllButCashParty;
    k.partyShowIn = QStringLiteral("0,2");
    k.lines = DocumentLineLayout::QtyRate;
    k.searchKind = DocumentSearchKind::SalesInvoice;
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    k.printStyles = styles(9);
    return k;
}

DocumentKind DocumentKind::purchaseInvoice()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_PurchaseStyle1");
    k.caption = QStringLiteral(" Purchase Invoice (1)");
    k.heading = QStringLiteral("Purchase Invoice");
    k.rightsKey = QStringLiteral("mnuInvPurchase");
    k.saving = DocumentSaver::purchase();
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,1");
    k.lines = DocumentLineLayout::BatchExpiry;
    k.taxes = true;
    k.escapeFocus = QStringLiteral("txt_SaleTax");
    k.searchKind = DocumentSearchKind::Purchase;
    k.numberPrefix = QStringLiteral("PV-");
    k.remarksPrefix = QStringLiteral("PV.No. ");
    k.printStyleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.printStyleSettingLabel = QStringLiteral("Default Purchase Print Style");
    k.printStyles = styles(3);
    k.printTitle = QStringLiteral("Purchase Bill Invoice");
    k.previewZoom = 100;
    k.customerNameCaption = QStringLiteral("Contact Person");
    k.expenseCaption = QStringLiteral("Further Tax / Expense");
    k.cashCaption = QStringLiteral("Cash Paid");
    return k;
}

QString DocumentKind::defaultStyle(const SettingsRecord &settings) const
{
    return defaultPrintStyle.isEmpty() ? (settings.*printStyleSetting).trimmed() : defaultPrintStyle;
}

DocumentKind DocumentKind::purchaseByWeight()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_PurchaseStyle2");
    k.caption = QStringLiteral(" Purchase Invoice (2)");
    k.heading = QStringLiteral("Purchase Invoice");
    k.rightsKey = QStringLiteral("mnuInvPurchase");
    k.saving = DocumentSaver::purchaseByWeight();
    // Every supplier's purchases, the cash party's too, over the whole session.
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,1");
    k.lines = DocumentLineLayout::WeightQtyRate;
    k.searchKind = DocumentSearchKind::Purchase;
    k.customerName = false;
    k.remarksLength = 150;
    k.backDateLocksEdit = true;
    k.heightTwips = 9660;
    k.numberPrefix = QStringLiteral("PV-");
    k.remarksPrefix = QStringLiteral("PV.No. ");
    k.printStyleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.printStyleSettingLabel = QStringLiteral("Default Purchase Print Style");
    k.printStyles = styles(5);
    k.printTitle = QStringLiteral("PURCHASE INVOICE");
    k.previewZoom = 100;
    k.cashCaption = QStringLiteral("Cash Paid");
    return k;
}
