#pragma once
// What one kind of inventory document is, told once for its saving road and
// its screen: its type and number series, how it moves stock and posts, the
// documents its list shows, how its lines are laid out, and which template
// each print style prints.
//
//   counter sale board     "SALES", cash party only, last 30 days, posts unless
//                          the day's closing does, lines with a price level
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
//   stock journal          "ISSUE" or "RECEIVE" as the clerk chooses, no party,
//                          each line in or out by its sign, no voucher
//   stock issue            "ISSUE", no party, every line out, no voucher
//
//   sales return           "SRETURN", every customer (the walk-in one too), the
//                          whole session, always posts, stock back in; a sale
//                          may be taken as its template
//   ... at the counter     the same, in packs and loose pieces, with the
//                          counter's reference, Received and Save + Print

#include "DocumentSaver.h"
#include "HeaderField.h"
#include "LineLayout.h"
#include "shell/AppConfig.h"
#include "shell/EntryMode.h"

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
};

// Which parties a kind's documents name.
enum class PartyScope {
    CashPartyOnly,   // the walk-in customer of the settings, preset and locked
    AllButCashParty, // named customers; the walk-in customer is not offered
    Any,
    None,            // stock moved within the shop: the header names no party
};

// The rows a print style reads, one statement each.
enum class PrintQuery {
    Invoice, Slip, ListPriceSlip, GroupedSlip, ShortInvoice, PurchaseInvoice, WeightPurchaseInvoice, WeightShortInvoice,
    PackLooseInvoice,   // the short invoice's rows with packs and loose pieces ("3.5") at the pack rate
    StockVoucher,
    // A return's: the list-price slip's rows at the rate charged, and the
    // short invoice in packs with each line's packs and pieces told apart
    // ("2 - 3", "2 - 30") beside its pieces at what one was charged.
    ChargedSlip, PackLooseCount
};

// One print style: the template it prints with and the rows it reads.
struct PrintStyle
{
    QString name;           // "Style-1"
    QString templateName;   // the report method of the library; empty: none for the style
    PrintQuery query = PrintQuery::Invoice;
    bool zeroFormula4 = false;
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
    // The documents of the list this screen may edit, its values bound, and
    // the words for one it may not; empty: every listed document.
    QString editCondition;
    QVariantList editValues;
    QString editRefusal;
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
    QString remarksPrefix;               // "SV.No. " of a new document's remarks
    QString defaultPrintStyle;           // empty: the setting below
    QString SettingsRecord::*printStyleSetting = &SettingsRecord::DefaultSalesPrintStyle;
    // That setting's box in the settings window, named when a print has no style at all.
    QString printStyleSettingLabel = QStringLiteral("Default Sales Print Style");
    QList<PrintStyle> printStyles;       // the print style box's list, "Style-1" ... "Style-9"
    PrintStyle otherStyle;               // what a style the list lacks prints
    QString printTitle = QStringLiteral("SALES INVOICE");
    int previewZoom = 125;               // per cent, on a screen wider than 15000 twips
    // Captions that differ between sales and purchases.
    QString customerNameCaption = QStringLiteral("Customer Name");   // a purchase's "Contact Person"
    QString expenseCaption = QStringLiteral("Expense");
    QString cashCaption = QStringLiteral("Cash Rec.");               // a purchase's "Cash Paid"
    // The boxes a bill is typed from stand out in this colour (0xRRGGBB); 0: as the desktop draws them.
    unsigned entryColour = 0;
    Qt::Alignment totalsAlignment = Qt::AlignRight;
    Qt::Alignment partyCodeAlignment = Qt::AlignLeft;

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
    // A save ends on a new document, ready for the next customer.
    bool newAfterSave = false;
    // A new document starts on the walk-in customer, whom the clerk may change.
    bool presetsCashParty = false;
    // In New and Edit "&?" brings a document of this type, its number typed
    // in the header box named below, onto the screen as the template of the
    // one being entered (a sale being returned); empty: "&?" only finds.
    QString templateType;
    QString templateBox;
    // A new document's remarks, left as proposed with its number, name the
    // number the save takes when another workstation took the one shown.
    bool remarksFollowNumber = false;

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
    static DocumentKind creditSalesInvoice();
    static DocumentKind purchaseInvoice();
    static DocumentKind purchaseByWeight();
    // The supplier's bill in packs and loose pieces, and the same by weight.
    static DocumentKind purchaseInPacks();
    static DocumentKind purchaseInPacksByWeight();
    static DocumentKind stockJournal();
    static DocumentKind stockIssue();
    // Goods a customer brings back: by quantity and rate, a sale taken as
    // the template; and at the counter, in packs and loose pieces.
    static DocumentKind salesReturn();
    static DocumentKind salesReturnAtCounter();

    // The types the list shows.
    QStringList listedTypes() const { return listTypes.isEmpty() ? QStringList{saving.type} : listTypes; }
};
