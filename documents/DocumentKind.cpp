#include "DocumentKind.h"

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

// The sales styles: the invoices, the slips and the short invoice.
QList<PrintStyle> salesStyles(bool counter)
{
    const PrintStatement invoice = PrintStatements::invoice;
    return {style(1, "rpt_PV_Style1_Report", invoice),
            style(2, "rpt_PV_Style2_Report", invoice, true),
            style(3, "rpt_PV_Style1A_Report", invoice),
            style(4, "rpt_PV_Style2A_Report", invoice),
            style(5, "rpt_SaleSlip", PrintStatements::slip, counter),
            // The counter's slip of the level price charged; the invoice's short form.
            counter ? style(6, "rpt_SaleSlipA", PrintStatements::listPriceSlip)
                    : style(6, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
            style(7, "rpt_SaleSlipB", PrintStatements::groupedSlip),
            style(8, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
            counter ? style(9, "rpt_PV_Style2_Report", invoice) : style(9, "rpt_PV_Style1_Report", invoice)};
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
    k.lines = LineLayout::PriceLevel();
    k.productsFromView = true;
    k.searchKind = DocumentSearchKind::NetCashSales;
    // A counter sale is paid across the counter: the walk-in customer's cash
    // is the bill, and the bill is paid as the cash covers it, on an edit too.
    k.paidWhenCashCoversNet = true;
    k.keepsReceived = true;
    // The customer reference prices the bill ("P", "U" for the two set
    // references); what was handed over is kept with the bill, the cashier
    // signs the slip.
    k.headerFields = HeaderFields::counterBoxes(QStringLiteral("Recei&ved :"), 6);
    k.behaviours << Behaviour::CustomerReference{};
    k.customerNameCleared = QStringLiteral("Dear Customer");
    k.totals = {{QStringLiteral("Total Items :"), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amount :"), QStringLiteral("txt_TotalAmount")},
                {QStringLiteral("Expense :"), QStringLiteral("txt_Expense")},
                {QStringLiteral("Gross Amount :"), QStringLiteral("txt_GrossAmount")},
                {QStringLiteral("Disc&ount :"), QStringLiteral("txt_SpecicalDisc")},
                {QStringLiteral("Net Bill :"), QStringLiteral("txt_NetAmount"), true},
                {QStringLiteral("Recei&ved :"), QStringLiteral("txt_Received"), true},
                {QStringLiteral("Balance"), QStringLiteral("lbl_Balance"), true}};
    // The totals are no stops on the counter: Esc leads to Received.
    k.afterGrid = {QStringLiteral("chk_AutoPrint"), QStringLiteral("cmd_First"), QStringLiteral("cmd_Previous"),
                   QStringLiteral("cmd_Next"),      QStringLiteral("cmd_Last"),  QStringLiteral("cmd_New"),
                   QStringLiteral("cmd_Edit"),      QStringLiteral("cmd_Delete"), QStringLiteral("cmd_Search"),
                   QStringLiteral("cmd_Print"),     QStringLiteral("cmd_Close"), QStringLiteral("cbo_PrintStyle"),
                   QStringLiteral("txt_CashierName")};
    k.savesAndPrints = true;
    k.afterSave = AfterSave::New;
    k.newParty = NewParty::CashParty;
    k.printsAfterUpdate = true;
    k.escapeFocus = QStringLiteral("txt_Received");
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    k.print.ownStyle = QStringLiteral("Style-7");
    k.printStyles = salesStyles(true);
    k.otherStyle = k.printStyles.last();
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
    k.lines = LineLayout::QtyRate();
    k.searchKind = DocumentSearchKind::SalesInvoice;
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    k.printStyles = salesStyles(false);
    k.otherStyle = k.printStyles.last();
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
    k.lines = LineLayout::BatchExpiry();
    k.taxes = true;
    k.escapeFocus = QStringLiteral("txt_SaleTax");
    k.searchKind = DocumentSearchKind::Purchase;
    k.numberPrefix = QStringLiteral("PV-");
    k.remarksPrefix = QStringLiteral("PV.No. ");
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    k.printStyles = {style(1, "rpt_PV_Style1_Report", PrintStatements::purchaseInvoice),
                     style(2, "rpt_PV_Style2_Report", PrintStatements::purchaseInvoice, true),
                     style(3, "rpt_SV_Style1_Report", PrintStatements::shortInvoice)};
    k.otherStyle = style(0, "", PrintStatements::purchaseInvoice);
    k.print.title = QStringLiteral("Purchase Bill Invoice");
    k.print.previewZoom = 100;
    k.captions.customerName = QStringLiteral("Contact Person");
    k.captions.expense = QStringLiteral("Further Tax / Expense");
    k.captions.cash = QStringLiteral("Cash Paid");
    // The boxes the clerk types a bill into stand out in light yellow.
    k.tint = {0xFFFFC0, BoxTint::EntryLine};
    k.totalsAlignment = Qt::AlignCenter;
    return k;
}

QString DocumentKind::defaultStyle(const SettingsRecord &settings) const
{
    return print.ownStyle.isEmpty() ? (settings.*print.styleSetting).trimmed() : print.ownStyle;
}

QStringList DocumentKind::printStyleNames() const
{
    QStringList names;
    for (const PrintStyle &s : printStyles) names << s.name;
    return names;
}

PrintStyle DocumentKind::printStyle(const QString &name) const
{
    for (const PrintStyle &s : printStyles)
        if (s.name == name) return s;
    PrintStyle other = otherStyle;
    other.name = name;
    return other;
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
    k.lines = LineLayout::WeightQtyRate();
    k.searchKind = DocumentSearchKind::Purchase;
    k.customerName = false;
    k.remarksLength = 150;
    k.backDateLocksEdit = true;
    k.heightTwips = 9660;
    k.numberPrefix = QStringLiteral("PV-");
    k.remarksPrefix = QStringLiteral("PV.No. ");
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    // A line's quantity prints in kilograms.
    const PrintStatement invoice = PrintStatements::weightPurchaseInvoice;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", invoice), style(2, "rpt_PV_Style2_Report", invoice, true),
                     style(3, "rpt_PV_Style1A_Report", invoice), style(4, "rpt_PV_Style2A_Report", invoice),
                     style(5, "rpt_SV_Style1_Report", PrintStatements::weightShortInvoice)};
    k.otherStyle = style(0, "", invoice);
    k.print.title = QStringLiteral("PURCHASE INVOICE");
    k.print.previewZoom = 100;
    k.captions.cash = QStringLiteral("Cash Paid");
    // By weight the codes stand centred, as the counts do.
    k.partyCodeAlignment = Qt::AlignHCenter;
    return k;
}

QList<TotalsCell> DocumentKind::totalsCells() const
{
    if (!totals.isEmpty()) return totals;
    QList<TotalsCell> cells{{QStringLiteral("Net Qty"), QStringLiteral("txt_NetQty")},
                            {QStringLiteral("Total Amount"), QStringLiteral("txt_TotalAmount")}};
    if (taxes)
        cells << TotalsCell{QStringLiteral("Sales Tax"), QStringLiteral("txt_SaleTax")}
              << TotalsCell{QStringLiteral("Advance Tax"), QStringLiteral("txt_AdvTax")};
    cells << TotalsCell{captions.expense, QStringLiteral("txt_Expense")}
          << TotalsCell{QStringLiteral("Gross Amount"), QStringLiteral("txt_GrossAmount")}
          << TotalsCell{QStringLiteral("D&iscount"), QStringLiteral("txt_SpecicalDisc")}
          << TotalsCell{QStringLiteral("Net Amount"), QStringLiteral("txt_NetAmount")}
          << TotalsCell{captions.cash, QStringLiteral("txt_CashPaid")};
    return cells;
}

QStringList DocumentKind::keysAfterGrid() const
{
    if (!afterGrid.isEmpty()) return afterGrid;
    QStringList order;
    for (const TotalsCell &c : totalsCells()) order << c.control;
    order << QStringLiteral("cmd_First") << QStringLiteral("cmd_Previous") << QStringLiteral("cmd_Next")
          << QStringLiteral("cmd_Last") << QStringLiteral("cmd_New") << QStringLiteral("cmd_Edit")
          << QStringLiteral("cmd_Delete") << QStringLiteral("cmd_Search") << QStringLiteral("cmd_Print")
          << QStringLiteral("chk_AutoPrint") << QStringLiteral("cbo_PrintStyle") << QStringLiteral("cmd_Close");
    return order;
}

void DocumentKind::takesTemplateOf(const QString &type, const QString &caption)
{
    HeaderField number = ::headerField(QStringLiteral("txt_SVNo"), caption, HeaderFieldKind::Number, QString(),
                                       HeaderPlace::PartyRow);
    number.maxLength = 9;
    number.role = NumberRole::DocumentNumber;
    headerFields = {number};
    behaviours << Behaviour::TemplateOf{type, number.control};
    lines.keep = LineLayout::keepsRateChoice;
}

const HeaderField *DocumentKind::headerField(const QString &control) const
{
    for (const HeaderField &f : headerFields)
        if (f.control == control) return &f;
    return nullptr;
}

bool DocumentKind::balanceIsChangeDue() const
{
    if (balance == BalanceBox::AfterBill) return false;
    for (const TotalsCell &c : totalsCells())
        if (c.control == QLatin1String("lbl_Balance")) return true;
    return false;
}

namespace {

// What the two stock windows share: no party, no voucher, the lines' total
// alone, the dates of the document's own session, and the stock voucher prints.
DocumentKind stockDocument()
{
    DocumentKind k;
    k.parties = PartyScope::None;
    k.customerName = false;
    k.billTotals = false;
    k.backDateLocksEdit = true;
    k.laterDateMessage = QStringLiteral("Entry Date Must Be Equal To Current Sales Date. So! Please Enter a Valid Date.");
    k.datesWithinSession = true;
    k.printStyles = {style(1, "rpt_PV_Style1A_Report", PrintStatements::stockVoucher),
                     style(2, "rpt_PV_Style2A_Report", PrintStatements::stockVoucher)};
    // Any other text prints the second layout.
    k.otherStyle = k.printStyles.last();
    k.print.previewZoom = 100;
    // The stock windows' own labels, as the storekeepers have always read them.
    k.captions.session = QStringLiteral("Session :");
    k.captions.businessUnit = QStringLiteral("Bs.Unit :");
    k.captions.remarks = QStringLiteral("Remarks :");
    k.totals = {{QStringLiteral("Net Qty"), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amtount"), QStringLiteral("txt_TotalAmount")}};
    return k;
}

// The stock issue window writes this name on every document it makes; it is
// how either window knows the other's documents.
const char *const kIssueWindowName = "Net Stock Issue";

} // namespace

DocumentKind DocumentKind::stockJournal()
{
    DocumentKind k = stockDocument();
    k.windowName = QStringLiteral("frm_StockReceiveStyle1");
    k.caption = QStringLiteral(" Stock In / Stock Out Voucher");
    k.heading = QStringLiteral("Stock In / Stock Out Voucher");
    k.rightsKey = QStringLiteral("mnuStockInVoucher");
    k.saving = DocumentSaver::stockJournal(QStringLiteral("ISSUE"));
    k.typeChoices = {QStringLiteral("ISSUE"), QStringLiteral("RECEIVE")};
    k.listTypes = k.typeChoices;
    k.fixedCustomerName = QStringLiteral("NET STOCK%1");
    k.lines = LineLayout::StockJournal();
    k.searchKind = DocumentSearchKind::StockReceive;
    k.remarksPrefix = QStringLiteral("SJ.V.No. ");
    // Esc clears a line being typed and otherwise leads back to the code of
    // the next line; only the Cancel button itself asks to drop the voucher.
    k.escapeFocus = QStringLiteral("txt_ProductCode");
    k.print.styleSetting = &SettingsRecord::DefaultReceivePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Receive Print Style");
    k.print.title = QStringLiteral("Stock Journal Voucher");
    // An issue entered on the issue window took every line out; read here by
    // its signs, its lines would come back in.
    k.edits.condition = QStringLiteral("CustomerName IS NULL OR CustomerName <> ?");
    k.edits.values = {QString::fromLatin1(kIssueWindowName)};
    k.edits.refusal = QStringLiteral("This Voucher was Entered in the Stock Out Voucher. Please Edit it There...");
    // A shelf count starts from a group: Load brings its stocked products,
    // each line taking the stock as the books have it out to nothing, and
    // the count then enters what was found. Old groups and categories are
    // offered too: goods of a discontinued line still lie on the shelves.
    HeaderField group = ::headerField(QStringLiteral("dbc_Group"), QStringLiteral("Group :"), HeaderFieldKind::List,
                                    QString(), HeaderPlace::PartyRow);
    group.listQuery = QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle, GroupID");
    group.choosesFirst = true;
    group.keptOnClear = true;
    group.minimumWidth = 150;
    HeaderField category = ::headerField(QStringLiteral("dbc_Category"), QStringLiteral("Category :"),
                                       HeaderFieldKind::List, QString(), HeaderPlace::PartyRow);
    category.listQuery =
        QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle, CategoryID");
    category.follows = group.control;
    category.followingQuery = QStringLiteral(
        "SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE GroupID = ? ORDER BY CategoryTitle, CategoryID");
    category.keptOnClear = true;
    category.minimumWidth = 150;
    category.button = QStringLiteral("Cmd_Load");
    category.buttonCaption = QStringLiteral("Load");
    k.headerFields = {group, category};
    k.behaviours << Behaviour::ShelfLoad{category.control, QStringLiteral("RECEIVE")};
    k.newFocus = group.control;
    return k;
}

DocumentKind DocumentKind::stockIssue()
{
    DocumentKind k = stockDocument();
    k.windowName = QStringLiteral("frm_StockIssueStyle1");
    k.caption = QStringLiteral(" Stock Out Voucher");
    k.heading = QStringLiteral("Stock Out Voucher");
    k.rightsKey = QStringLiteral("mnuStockOutVoucher");
    k.saving = DocumentSaver::stockIssue();
    k.fixedCustomerName = QString::fromLatin1(kIssueWindowName);
    k.lines = LineLayout::StockIssue();
    k.searchKind = DocumentSearchKind::StockIssue;
    k.remarksPrefix = QStringLiteral("S.I.V.No. ");
    k.print.styleSetting = &SettingsRecord::DefaultIssuePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Issue Print Style");
    k.print.title = QStringLiteral("Stock Issue Voucher");
    // A journal's issue moves its lines by their signs; here every line would go out.
    k.edits.condition = QStringLiteral("CustomerName = ?");
    k.edits.values = {QString::fromLatin1(kIssueWindowName)};
    k.edits.refusal =
        QStringLiteral("This Voucher was Entered in the Stock In / Stock Out Voucher. Please Edit it There...");
    return k;
}
