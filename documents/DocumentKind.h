#pragma once
// What one kind of inventory document is, told once for its saving road and
// its screen: its type and number series, how it moves stock and posts, the
// documents its list shows, how its lines are laid out, and which template
// each print style prints.
//
//   counter sale board     "SALES", cash party only, last 30 days, posts unless
//                          the day's closing does, lines with a price level
//   working-day board      the same on the working date alone, the date fixed,
//                          the bill's discount typed; stock out at cost
//   credit sales invoice   "SALES", every other party, the whole session,
//                          always posts, quantity-and-rate lines
//
//   purchase invoice       "PURCHASE", suppliers (and parties of both sides),
//                          the whole session, posts, sets its products' prices,
//                          lines with batch and expiry, sales and advance tax
//   purchase by weight     "PURCHASE", the same parties, stock in kilograms,
//                          lines of units x kilograms x the rate of a kilogram
//   purchase in packs      "PURCHASE", the same parties, stock in pieces, lines
//                          of packs and loose pieces; a pack's and a piece's
//                          rates, bought and sold, become the product's prices
//   ... by weight          the same, the pack priced by its kilograms
//
//   employee sale board    "SALES", every party, the whole session, posts unless
//                          the day's closing does, quantities edited in the grid
//
//   stock journal          "ISSUE" or "RECEIVE" as the clerk chooses, no party,
//                          each line in or out by its sign, no voucher
//   stock issue            "ISSUE", no party, every line out, no voucher
//
//   pending invoice        "PENDING", a patient's bill kept open while the
//                          medicine is handed out, goods out at once, no
//                          voucher; out-patients' (OPD 0) and in-door
//                          patients' (OPD 1) apart; settled by "&Transfer"
//                          into a counter sale
//
//   sales return           "SRETURN", every customer (the walk-in one too), the
//                          whole session, always posts, stock back in; a sale
//                          may be taken as its template
//   ... at the counter     the same, in packs and loose pieces, with the
//                          counter's reference, Received and Save + Print
//
//   purchase return        "PRETURN", every supplier, the whole session, always
//                          posts, stock out (asked before the shelf runs short);
//                          a purchase may be taken as its template
//   purchase return        "PRETURN", suppliers (and parties of both sides),
//     in packs             the whole session, posts, stock out; the sale
//                          rates shown and never stored

#include "DocumentBehaviour.h"
#include "DocumentSaver.h"
#include "HeaderField.h"
#include "LineLayout.h"
#include "PrintStatements.h"
#include "shell/AppConfig.h"
#include "shell/EntryMode.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The modes of a document screen: the entry screens' own.
using DocumentMode = EntryMode;

// The kind the document finder opens with: its list's type and number prefix.
enum class DocumentSearchKind {
    Purchase = 0,
    PurchaseReturn = 1,
    SalesInvoice = 2,
    SalesReturn = 3,
    StockIssue = 4,
    StockReceive = 5,
    NetCashSales = 7,
    PanelInvoices = 8,   // the panel organisations' bills ("PANEL")
};

// The two pending invoice windows: the out-patients' bills and the in-door patients'.
enum class PendingVariant { OutPatient, InDoor };

// Which parties a kind's documents name.
enum class PartyScope {
    CashPartyOnly,   // the walk-in customer of the settings, preset and locked
    AllButCashParty, // named customers; the walk-in customer is not offered
    Any,
    None,            // stock moved within the shop: the header names no party
};

// Whom a new document names before the clerk chooses.
enum class NewParty {
    None,             // nobody: the clerk names the party
    CashParty,        // the walk-in customer of the settings; the keyboard goes straight to the first product
    LastShown,        // the party of the document shown last
    LastShownOrFirst, // ... or, with none shown yet, the list's first, so that the first bill
                      // of the books is not refused for a party its keys never reach
};

// Where a screen goes once a save has stored its document.
enum class AfterSave {
    Stay,              // the stored document stays shown
    New,               // a new document, ready for the next customer
    NewUnlessUpdate,   // ... except after a plain "&Update", which leaves the updated document shown
};

// What the Balance among the totals shows (balanceIsChangeDue: where the strip has one).
enum class BalanceBox {
    ChangeDue,   // the change due from what the customer handed over
    Owed,        // what the bill still owes: net less the cash received
    // The party's balance stands beside the party (lbl_BalanceP) and, among
    // the totals, what it comes to with this bill: no change due.
    AfterBill,
};

// How the cash received follows the bill as its net moves.
enum class CashTaken {
    // The walk-in customer pays the bill across the counter; another party's
    // cash is as typed, never above the bill.
    WalkInPaysBill,
    // Every party pays the bill as it stands, and never below nothing (the
    // staff's sales, the patients' bills).
    EveryBill,
    // As typed for every party, the walk-in customer too, never above the bill.
    Typed,
    // As typed for every party and kept as typed: cash taken above the bill
    // leaves a balance below nothing (a pending bill's advance).
    TypedUnlimited,
};

// One print style: the template it prints with and the rows it reads, its
// statement (PrintStatements.h), which feeds the template's fields by place.
struct PrintStyle
{
    QString name;           // "Style-1"
    QString templateName;   // the report method of the library; empty: none for the style
    PrintStatement statement = &PrintStatements::invoice;
    bool zeroFormula4 = false;
    // A piece's rate prints as the line charged it (its amount over its
    // pieces), so that quantity times rate is the amount whatever packs and
    // loose pieces it was sold in.
    bool chargedRate = false;
    // Formula 3 carries the contact name while the company name is not shown.
    bool contactFooter = false;
};

// How a kind's documents print, whatever the style: the title over the
// preview, its zoom, the margins, and the style taken when the box is empty.
struct DocumentPrintSetup
{
    QString title = QStringLiteral("SALES INVOICE");
    int previewZoom = 125;               // per cent, on a screen wider than 15000 twips
    // The report margins of the settings (LabReportTopMargin ...), where set, replace the template's.
    bool setMargins = false;
    QString ownStyle;                    // the kind's own default style; empty: the setting below
    QString SettingsRecord::*styleSetting = &SettingsRecord::DefaultSalesPrintStyle;
    // That setting's box in the settings window, named when a print has no style at all.
    QString styleSettingLabel = QStringLiteral("Default Sales Print Style");
};

// Which listed documents a screen may edit: a condition on the document, its
// values bound, and the words for one it may not; empty: every listed document.
struct DocumentEditRule
{
    QString condition;
    QVariantList values;
    QString refusal;
};

// Captions that differ between sales and purchases.
struct DocumentCaptions
{
    QString customerName = QStringLiteral("Customer Name");   // a purchase's "Contact Person"
    QString expense = QStringLiteral("Expense");
    QString cash = QStringLiteral("Cash Rec.");               // a purchase's "Cash Paid"
    QString dateRefused = QStringLiteral("Date Missing");     // over a date past the working day or before the first
    QString session = QStringLiteral("Session");              // the header's labels; the stock windows' "Session :"
    QString businessUnit = QStringLiteral("Business Unit");
    QString remarks = QStringLiteral("Remarks");
    // The kind's own names for boxes every screen has, where its screen has
    // always called them otherwise: "txt_CashPaid" is the pharmacy's "txt_Cash".
    QHash<QString, QString> boxNames;

    // The name the box goes by on this kind's screen.
    QString boxName(const QString &shared) const { return boxNames.value(shared, shared); }
};

// The colour the boxes a bill is typed from stand out in, and how far it
// reaches: the entry line and the totals always, some screens their header
// boxes, lists, grid and print-style box too.
struct BoxTint
{
    enum Reach : unsigned {
        EntryLine = 0,        // the entry line's boxes and the totals
        HeaderBoxes = 1,      // the header's text boxes
        Lists = 2,            // every list box, the header's and the entry line's
        Grid = 4,             // the lines' grid
        PrintStyle = 8,       // the print-style box
    };
    unsigned colour = 0;      // 0xRRGGBB; 0: as the desktop draws them
    unsigned reach = EntryLine;
};

// Where Enter leads in the header of a kind whose clerk takes another way
// than the boxes stand in.
struct HeaderEnterPath
{
    // Where Enter in the party box leads once a party is chosen (the next
    // patient's medicine); empty: the next box.
    QString afterParty;
    // The header boxes Enter goes through after those beside the party, by
    // control name (the panel's employee before his patient); empty: the
    // customer name, the remarks, then the kind's own rows.
    QStringList boxes;
};

// One box of the totals strip: its caption over it and the control, one of
// the screen's totals (txt_NetQty, txt_TotalAmount, txt_SaleTax, txt_AdvTax,
// txt_Expense, txt_GrossAmount, txt_SpecicalDisc, txt_NetAmount, txt_CashPaid,
// lbl_Balance) or a header box the kind places there.
struct TotalsCell
{
    QString caption;
    QString control;
    bool large = false;   // the bill and the change, read across the counter
};

struct DocumentKind
{
    QString windowName;          // "frm_SalesBoard"
    QString caption;             // the window's title, " NET CASH SALE"
    QString heading;             // the label over the header
    QString rightsKey;           // the menu key the rights are read for
    DocumentSaver::Kind saving;  // type, series, stock, posting
    PartyScope parties = PartyScope::Any;
    QString partyShowIn;         // the pick lists' party filter: "0,2" for sales
    int listDays = -1;           // the list reaches back this many days before the working date; -1: no limit
    // A condition of the kind's own on its list, its values bound: the
    // out-patients' bills ("OPD = ?", 0) apart from the in-door patients' (1).
    QString listCondition;
    QVariantList listValues;
    // The types the header's "Stock Type :" box offers; the document takes the
    // one chosen. Empty: the saving road's own type, and no box.
    QStringList typeChoices;
    // The types the list shows; empty: the saving road's own type.
    QStringList listTypes;
    // The customer name every document of the kind keeps, "%1" its type; empty: the typed one.
    QString fixedCustomerName;
    // The totals hold the bill's charges, discount, net and cash; false: the
    // lines' total alone, which the header keeps as its gross and its cash too.
    bool billTotals = true;
    // The words for a date after the working date; empty: the invoices' own.
    QString laterDateMessage;
    // A date outside the document's accounting session is refused.
    bool datesWithinSession = false;
    // The documents of the list this screen may edit; empty: every listed document.
    DocumentEditRule edits;
    LineLayout lines = LineLayout::QtyRate();   // the entry line and the grid
    bool productsFromView = false;       // the product list and the check read the product view, not the table
    DocumentSearchKind searchKind = DocumentSearchKind::SalesInvoice;
    bool paidWhenCashCoversNet = true;   // Paid by the cash on every save; false: 1 on insert, left on update
    bool keepsReceived = false;          // Received and ArmyNo are the screen's (the boards)
    bool printsAfterUpdate = false;      // Auto Print prints an updated document too
    bool customerName = true;            // the header has the walk-in customer's name box
    int remarksLength = 100;             // characters the document's remarks box takes
    // An older document loses Edit as well as Delete under the back-date rule.
    bool backDateLocksEdit = false;
    int heightTwips = 9810;              // the window's inner height
    bool taxes = false;                  // a purchase's sales tax and advance tax boxes, added to the gross
    QString escapeFocus;                 // Esc outside Close in New and Edit leads here; empty: Esc cancels
    QString numberPrefix;                // "SV-" on the finder
    // "SV.No. " of a new document's remarks; left as proposed with the number
    // shown, they name the number the save takes when another workstation
    // took the one shown.
    QString remarksPrefix;
    DocumentPrintSetup print;            // the title, the preview and the style a print takes unchosen
    QList<PrintStyle> printStyles;       // the print style box's list, "Style-1" ... "Style-9"
    PrintStyle otherStyle;               // what a style the list lacks prints
    DocumentCaptions captions;
    BoxTint tint;
    Qt::Alignment totalsAlignment = Qt::AlignRight;
    Qt::Alignment partyCodeAlignment = Qt::AlignLeft;

    // What only some kinds do, each a behaviour of its own (DocumentBehaviour.h).
    QList<DocumentBehaviour> behaviours;
    // The kind's declaration of that behaviour; null: the kind has none.
    template <class B> const B *declared() const
    {
        for (const DocumentBehaviour &b : behaviours)
            if (const B *d = std::get_if<B>(&b)) return d;
        return nullptr;
    }
    // The header boxes of the kind's own, in the order Enter goes through them.
    QList<HeaderField> headerFields;
    // What an empty document's customer name box shows.
    QString customerNameCleared;
    // The totals strip, left to right; empty: an invoice's (totalsCells()).
    // A total the strip leaves out is not shown; txt_CashPaid left out is
    // the bill itself, paid across the counter.
    QList<TotalsCell> totals;
    // Where Tab goes after the grid, by control name; empty: an invoice's
    // (keysAfterGrid()). A box of the totals left out takes no Tab stop.
    QStringList afterGrid;
    // Save and Update also print ("Save + &Print"), and Auto Print is the
    // save's alone: every save unticks it.
    bool savesAndPrints = false;
    AfterSave afterSave = AfterSave::Stay;
    // The patients' pharmacy and the staff serve one party after the other;
    // the counter starts on the walk-in customer.
    NewParty newParty = NewParty::None;
    BalanceBox balance = BalanceBox::ChangeDue;
    // The business unit is kept with every document but not shown: a shop of one unit.
    bool businessUnitHidden = false;
    // Where New leads; empty: the party code (the product code on the counter).
    QString newFocus;
    // Enter's way through the header where the kind's differs from the boxes' order.
    HeaderEnterPath enterPath;
    // Enter in the cash received, which takes no Tab stop, goes on to Save.
    bool cashLeadsToSave = false;
    // Every document is dated on the working date: the date box never opens.
    bool dateFixed = false;
    // Columns every new document of the kind is stamped with, whatever the
    // screen holds: the out-patients' bills OPD 0, the in-door patients' 1.
    QList<QPair<QString, QVariant>> insertColumns;
    // Find by number reaches back this many days before the working date,
    // even where the list has no limit; -1: as far as the list.
    int findDays = -1;
    // The totals boxes Enter leaves for Print ("Save + &Print"): the bill is
    // settled there (a pending bill's discount and cash received).
    QStringList printAfter;
    // The chosen party's ledger balance is read whenever the party changes,
    // however it was chosen, and a new document keeps it as PrvBalance.
    bool keepsPartyBalance = false;

    // The header box whose text picks each product's price level; empty: txt_ArmyNo.
    QString priceReference;
    // How the cash received follows the bill.
    CashTaken cashTaken = CashTaken::WalkInPaysBill;
    // The returns' template: the number of a document of `type` typed in a
    // box of `caption` beside the party; the lines keep what the other
    // screen of the kind stored on them (LineLayout::keepsRateChoice).
    void takesTemplateOf(const QString &type, const QString &caption);

    // The style a print takes when its box is empty: the screen's own, else the setting.
    QString defaultStyle(const SettingsRecord &settings) const;
    QStringList printStyleNames() const;
    PrintStyle printStyle(const QString &name) const;
    QList<TotalsCell> totalsCells() const;
    QStringList keysAfterGrid() const;
    const HeaderField *headerField(const QString &control) const;
    // The balance label stands among the totals: it is the change due from
    // what the customer handed over, not the party's balance.
    bool balanceIsChangeDue() const;

    static DocumentKind counterSaleBoard();
    // The counter sale of the working day alone, its discount typed by the cashier.
    static DocumentKind workingDaySaleBoard();
    static DocumentKind creditSalesInvoice();
    static DocumentKind purchaseInvoice();
    static DocumentKind purchaseByWeight();
    // The supplier's bill in packs and loose pieces, and the same by weight.
    static DocumentKind purchaseInPacks();
    static DocumentKind purchaseInPacksByWeight();
    // The wholesale counter in packs, loose pieces and by weight.
    static DocumentKind packWeightSaleBoard();
    static DocumentKind stockJournal();
    static DocumentKind stockIssue();
    // The hospital pharmacy's counter: the patient's number, name and treatment.
    static DocumentKind patientSaleBoard();
    // The counter sale in packs and loose pieces, to any party, its balance on screen.
    static DocumentKind packLooseSaleBoard();
    static DocumentKind pendingInvoice(PendingVariant variant);
    // The panel organisation's bill for one of its employees or dependants.
    static DocumentKind panelInvoice();
    // The sale to the shop's own staff: the employee's number prices it, an
    // earlier sale's lines can be copied, quantities change in the grid.
    static DocumentKind employeeSaleBoard();
    // Goods a customer brings back: by quantity and rate, a sale taken as
    // the template; and at the counter, in packs and loose pieces.
    static DocumentKind salesReturn();
    static DocumentKind salesReturnAtCounter();
    // Goods sent back to a supplier, by quantity and rate at what they were
    // bought for; a purchase may be taken as the template.
    static DocumentKind purchaseReturn();
    // Goods sent back to a supplier in packs and loose pieces.
    static DocumentKind purchaseReturnInPacks();

    // The types the list shows.
    QStringList listedTypes() const { return listTypes.isEmpty() ? QStringList{saving.type} : listTypes; }
};
