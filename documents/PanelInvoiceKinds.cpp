#include "DocumentKind.h"

// The panel invoice: a patient sent by a panel organisation (the party) is
// sold to on the organisation's account. The bill names the employee the
// organisation knows (S.No, KV.No, card, designation, station, retired or
// serving) and the patient (the employee or a dependant, by relation). It
// moves stock like a sale and posts nothing: the organisation is billed for
// its panel invoices later. Its invoice discount is typed as a percent of the
// gross or as an amount.

namespace {

PrintStyle style(int number, const char *templateName, PrintStatement statement, bool zeroFormula4 = false)
{
    return PrintStyle{QStringLiteral("Style-%1").arg(number), QString::fromLatin1(templateName), statement, zeroFormula4};
}

HeaderField text(const char *control, const char *caption, const char *column, HeaderPlace place = HeaderPlace::OwnRow)
{
    HeaderField f = headerField(QString::fromLatin1(control), QString::fromLatin1(caption), HeaderFieldKind::Text,
                                QString::fromLatin1(column), place);
    f.maxLength = 100;
    return f;
}

// One of the four panel lists: the panel areas of its region, discontinued
// ones too (an old bill still names them); the pick list offers the current ones.
HeaderField panelList(const char *control, const char *caption, const char *column, int region)
{
    HeaderField f = headerField(QString::fromLatin1(control), QString::fromLatin1(caption), HeaderFieldKind::List,
                                QString::fromLatin1(column));
    f.listQuery = QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Type = 1 AND RegionID = ? ORDER BY AreaTitle");
    f.listValues = {region};
    f.pickRegions = QString::number(region);
    // The employee's station and standing, and the relation, stay for the
    // next patient of the same employee; the designation is named afresh.
    f.keptOnNew = region != 2;
    return f;
}

HeaderField tick(const char *control, const char *caption)
{
    HeaderField f = headerField(QString::fromLatin1(control), QString::fromLatin1(caption), HeaderFieldKind::Check,
                                QString(), HeaderPlace::StatusBar);
    f.standing = true;
    return f;
}

} // namespace

DocumentKind DocumentKind::panelInvoice()
{
    DocumentKind k;
    k.windowName = QStringLiteral("frm_SalesBoard2_PN");
    k.caption = QStringLiteral(" Panel Sales Invoice (2)");
    k.heading = QStringLiteral("Panel Sales Invoice");
    k.rightsKey = QStringLiteral("mnuPanelInvoice");
    k.saving = DocumentSaver::panelInvoice();
    // Any sale party may be the organisation; the list is every panel bill of the session.
    k.parties = PartyScope::Any;
    k.partyShowIn = QStringLiteral("0,2");
    k.productsFromView = true;
    k.searchKind = DocumentSearchKind::PanelInvoices;
    // Billed on credit: Paid is set when the bill is made and left to the bills-paid window after.
    k.paidWhenCashCoversNet = false;

    // The counter's lines priced by the S.No, with a rate the clerk may type
    // and one discount for the whole bill instead of the lines' own.
    k.lines = LineLayout::PriceLevel();
    k.lines.discountFromLines = false;
    k.lines.keep = LineLayout::keepsTheRateCharged;
    for (LineField &f : k.lines.fields)
        if (f.control == QLatin1String("txt_rate")) {
            f.access = LineAccess::Typed;
            f.enter = LineEnter::AddWhenLast;
        }

    HeaderField sNo = text("txt_SNo", "S.No", "ArmyNo", HeaderPlace::PartyRow);
    sNo.maxLength = 20;
    HeaderField empName = text("txt_EmpName", "Employee Name", "EmpName");
    empName.cleared = QStringLiteral("Mr.");
    empName.copiesTo = QStringLiteral("txt_PatientName");
    HeaderField percent = ::headerField(QStringLiteral("txt_InvDiscPercent"), QStringLiteral("Disc. %"),
                                        HeaderFieldKind::Number, QStringLiteral("InvDiscPercent"), HeaderPlace::Totals);
    percent.maxLength = 6;
    percent.role = NumberRole::Percent;
    HeaderField doublePrint = tick("Chk_DoublePrint", "Double Print");
    doublePrint.doublesPrint = true;
    HeaderField companyName = tick("Chk_Hide", "Show Company Name in Report");
    companyName.showsCompanyName = true;
    k.headerFields = {sNo,
                      text("txt_KVNo", "KV.No", "BillNo"),
                      text("txt_CardNo", "Card.No", "CardNo"),
                      empName,
                      panelList("dbc_Desg", "Desgination", "DesgID", 2),
                      panelList("dbc_Relation", "Relation", "RelatID", 3),
                      panelList("dbc_Station", "Station", "StatID", 4),
                      panelList("dbc_Retire", "Retired / Serving Employee", "RetID", 5),
                      percent,
                      doublePrint,
                      companyName};
    k.captions.customerName = QStringLiteral("Patient Name");
    k.captions.boxNames = {{QStringLiteral("txt_CustomerName"), QStringLiteral("txt_PatientName")},
                           {QStringLiteral("txt_SpecicalDisc"), QStringLiteral("txt_InvDiscAmount")},
                           {QStringLiteral("txt_CashPaid"), QStringLiteral("txt_Cash")}};
    k.customerNameCleared = QStringLiteral("Mr.");
    k.priceReference = QStringLiteral("txt_SNo");
    k.behaviours << Behaviour::PercentDiscount{QStringLiteral("txt_InvDiscPercent")};
    k.balance = BalanceBox::Owed;
    // What the patient paid is typed, the walk-in party's too: the
    // organisation is billed the rest.
    k.cashTaken = CashTaken::Typed;
    k.newParty = NewParty::LastShownOrFirst;
    k.newFocus = QStringLiteral("txt_SNo");
    // Who the employee is comes first, then his patient: the organisation
    // number recalls both before the names are typed.
    k.enterPath.boxes = {QStringLiteral("txt_KVNo"),     QStringLiteral("txt_CardNo"),   QStringLiteral("txt_EmpName"),
                     QStringLiteral("txt_PatientName"), QStringLiteral("dbc_Desg"), QStringLiteral("dbc_Relation"),
                     QStringLiteral("dbc_Station"),  QStringLiteral("dbc_Retire"),   QStringLiteral("txt_Remarks")};
    // A returning employee is entered with one key: the organisation number
    // brings back the last bill's particulars, a relation its last patient.
    // Only panel bills are looked at: another document's bill number is a supplier's.
    k.behaviours << Behaviour::Recall{{QStringLiteral("txt_KVNo"),
                              {QStringLiteral("txt_KVNo")},
                              {QStringLiteral("txt_CardNo"), QStringLiteral("txt_EmpName"), QStringLiteral("dbc_Desg"),
                               QStringLiteral("dbc_Station"), QStringLiteral("dbc_Retire"), QStringLiteral("dbc_Relation"),
                               QStringLiteral("txt_PatientName")},
                              QStringLiteral("txt_EmpName")}}
                 << Behaviour::Recall{{QStringLiteral("dbc_Relation"),
                              {QStringLiteral("txt_KVNo"), QStringLiteral("dbc_Relation")},
                              {QStringLiteral("txt_PatientName")},
                              QString()}};
    k.totals = {{QStringLiteral("Total Items :"), QStringLiteral("txt_NetQty")},
                {QStringLiteral("Total Amount :"), QStringLiteral("txt_TotalAmount")},
                {QStringLiteral("Expense :"), QStringLiteral("txt_Expense")},
                {QStringLiteral("Gross Amount :"), QStringLiteral("txt_GrossAmount")},
                {QStringLiteral("Disc. %"), QStringLiteral("txt_InvDiscPercent")},
                {QStringLiteral("Disc&ount :"), QStringLiteral("txt_InvDiscAmount")},
                {QStringLiteral("Net Bill :"), QStringLiteral("txt_NetAmount"), true},
                {QStringLiteral("Cash Rec. :"), QStringLiteral("txt_Cash")},
                {QStringLiteral("Balance"), QStringLiteral("lbl_Balance"), true}};
    k.savesAndPrints = true;
    k.afterSave = AfterSave::NewUnlessUpdate;
    k.printsAfterUpdate = true;
    k.escapeFocus = QStringLiteral("txt_InvDiscAmount");
    k.numberPrefix = QStringLiteral("SV-");
    k.remarksPrefix = QStringLiteral("SV.No. ");
    k.print.styleSetting = &SettingsRecord::DefaultPurchasePrintStyle;
    k.print.styleSettingLabel = QStringLiteral("Default Purchase Print Style");
    const PrintStatement bill = PrintStatements::panelBill;
    PrintStyle withContact = style(2, "rpt_PV_Style3_Report", bill, true);
    withContact.contactFooter = true;
    k.printStyles = {style(1, "rpt_PV_Style1_Report", bill),
                     withContact,
                     style(3, "rpt_PV_Style1A_Report", bill),
                     style(4, "rpt_PV_Style2A_Report", bill),
                     // the patient as "S.No * name * organisation", when the bill was made
                     style(5, "rpt_SaleSlipF", PrintStatements::patientSlip, true),
                     // the rate charged, not the level price the line also carries
                     style(6, "rpt_SaleSlipA", PrintStatements::chargedSlip),
                     // nothing is handed over for a panel bill: the cash taken, and what the organisation owes
                     style(7, "rpt_SaleSlipB", PrintStatements::patientGroupedSlip),
                     style(8, "rpt_SV_Style1_Report", PrintStatements::shortInvoice),
                     style(9, "rpt_PV_Style2_Report", bill)};
    k.otherStyle = k.printStyles.last();
    k.print.previewZoom = 120;
    k.print.setMargins = true;
    return k;
}
