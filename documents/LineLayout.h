#pragma once
// How a document's entry line and grid are laid out, told as data: the boxes
// after the product (code and title come first on every line), the grid's
// columns, and what the line does when a product is chosen, a figure typed
// or the line offered to the grid. No widget here: the screen builds the
// boxes from the fields, each box read into the line by its role, and the
// three rules below work on the line's figures.
//
//   quantity and rate      Remarks | Qty | Rate | Amount             qty x rate
//   counter, price level   Qty | Rate | Amount (+ the hidden level, discount and cost)
//   by weight              Remarks | Weight | Qty | Rate | Amount    qty x kg x rate/kg
//   batch and expiry       Exp. Date | Batch # | QTY | Pur. Rate | Amount | Sale Rate
//   packs and loose        Pack Size | Pack Qty | Lose Qty | Total Qty | Pack Rate | Loose Rate | Amount
//   bought in packs        Pack Size | Pack Qty | Lose Qty | Total Qty | Pack Rate | Lose Rate | Amount
//                          | S.Rate A | S.Rate C (by weight: Weight and Rate/Kg after the size)
//   stock journal          Quantity (signed: below 0 takes stock out) | Rate | Amount
//   stock issue            Quantity | Rate | Amount, at the product's average rate
//
//   LineLayout l = LineLayout::QtyRate();  LineEntry e;
//   l.type(e, "txt_Quantity", "2");  l.type(e, "txt_rate", "12.5");
//   l.figure(e, "txt_Quantity");   // e.figure("txt_Amount") == 25, shown "25"

#include "DocumentRules.h"
#include "InventoryDocument.h"
#include "LineFigure.h"
#include "shell/GridColumn.h"
#include "shell/NumberRule.h"
#include "shell/Refusal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A document line as the screen shows it: the stored line with its product's code and title.
struct ShownLine
{
    DocumentLine line;
    QString ProductCode;
    QString ProductTitle;
};

// Which part of the document line the box shows and takes.
enum class LineValue {
    None, Remarks, Quantity, UnitRate, Amount, RateChoice, DiscRate, DiscAmount, CostRate,
    Weight, PackQty, LoseQty, PackRate, ExpiryMonth, Batch, SaleRate,
    RateKg, LooseSaleRate, PackSize,
};

// One column of the line grid: the grid's column with the text a line shows there.
struct LineColumn : GridColumn
{
    std::function<QString(const ShownLine &)> text;
    // The line's value the clerk may change in the cell itself, in New and
    // Edit (the box of the entry line that takes it names the rule); None:
    // the cell is only shown.
    LineValue edits = LineValue::None;
    // The most characters typed into such a cell; 0: no limit of its own.
    int editChars = 0;

    // A shown-only column: caption, width in twips, alignment code, its text.
    static LineColumn of(const char *caption, int twips, int alignment, std::function<QString(const ShownLine &)> text)
    {
        return LineColumn{{QString::fromLatin1(caption), twips, alignment}, std::move(text)};
    }
    // The product's code, centred, wide enough for a 13-digit bar code whatever its twips.
    static LineColumn productCode(const char *caption, int twips)
    {
        LineColumn c = of(caption, twips, 4, [](const ShownLine &s) { return s.ProductCode; });
        c.wholeDigits = 13;
        return c;
    }
};

// The entry line as it stands: the product, each number box's figure and
// each box of words' text, by control name. A box is read once, by the role
// its field declares, as the clerk types in it (LineLayout::type); the rules
// read and write figures.
struct LineEntry
{
    bool productChosen = false;
    qint64 ProductID = 0;
    QString ProductCode;
    QString ProductTitle;
    QHash<QString, LineFigure> figures;
    // The boxes of words: a remark, a batch, the rate choice.
    QHash<QString, QString> texts;
    QHash<QString, QDate> dates;

    // What the line counts of a number box: 0 where it is blank.
    Money figure(const QString &control) const { return figures.value(control).value(); }
    LineFigure figureOf(const QString &control) const { return figures.value(control); }
    QString text(const QString &control) const { return texts.value(control); }
    QDate date(const QString &control) const { return dates.value(control); }
    void setFigure(const QString &control, const Money &value) { figures.insert(control, LineFigure(value)); }
    void setFigure(const QString &control, const LineFigure &figure) { figures.insert(control, figure); }
    void setText(const QString &control, const QString &text) { texts.insert(control, text); }
    void setDate(const QString &control, const QDate &date) { dates.insert(control, date); }
};

// What a line knows of the chosen product when it prices it. The prices are
// read only when a rule asks for them.
struct LineContext
{
    std::function<std::optional<DocumentRules::ProductPrices>()> prices;
    std::function<Money()> lastLineRate;   // the rate on the product's newest document line
    std::function<Money()> lastRateKg;     // the chosen supplier's newest rate of a kilogram for the product
    std::function<Money()> averageRate;    // what the product stands at in the session's stock
    std::function<Money()> lastPurchaseRate;   // the rate of the product's newest purchase line
    // ... bought from the supplier chosen (from any supplier while none is):
    // what goods sent back to the supplier are worth.
    std::function<Money()> supplierPurchaseRate;
    bool codeTyped = false;                // the product came from its code typed, not from the list
    QString priceLevel = QStringLiteral("C");   // the customer reference's level
    bool entering = true;                  // New or Edit; false in Browse
};

// A line the grid does not take: the refusal (its focus names the box) and
// whether that box is emptied first.
struct LineRefusal
{
    Refusal refusal;
    bool emptiesBox = false;
};

// A Label is written by the line's rules and read by the clerk only.
enum class LineFieldKind { Text, Number, Date, Choice, Label };

// When the box can be typed in.
enum class LineAccess {
    Typed,           // in New and Edit
    Computed,        // never: the line works it out
    AmountSetting,   // in New and Edit while the setting lets an amount be changed
};


// What Enter does in the box.
enum class LineEnter {
    Next,          // the next box
    AddLine,       // the line joins the grid
    AddWhenLast,   // joins the grid when no later box of the line is open, else the next box
    NextThenAdd,   // the next box, then the line joins the grid
};

struct LineField
{
    QString control;
    QString caption;
    LineFieldKind kind = LineFieldKind::Number;
    LineValue value = LineValue::None;
    bool hidden = false;            // never shown nor typed; it still carries its value
    LineAccess access = LineAccess::Typed;
    int maxLength = 0;
    int widthTwips = 0;             // the widest it grows; 0: as the strip gives
    int stretch = 0;
    Qt::Alignment alignment = Qt::AlignRight;
    bool pointAlwaysPasses = false; // the counter's quantity takes a point wherever typed
    bool minusPasses = false;       // a leading minus: the stock journal's line that takes stock out
    // What a number box holds, said where the box is declared: money (the
    // line's amount, its discount) in paisa, a rate to four places, a
    // quantity, a weight or a pack's size to as many places as typed.
    std::optional<NumberRole> role;
    bool trimmed = true;            // the line keeps the text without surrounding blanks
    bool holdsLine = false;         // a text here means a line is being typed
    bool keptBetweenLines = false;  // a run of lines of one expiry is typed once
    QString cleared;                // the text of an empty line
    std::function<QDate(const QDate &workingDate)> clearedDate;
    QString displayFormat;          // a date's
    QStringList entries;            // a choice's
    LineEnter enter = LineEnter::Next;
};

// The keys a number box of the entry line takes: those of what it holds
// (its role), with the point and the minus the box lets through of its own.
NumberRule numberRule(const LineField &f);
// What a number box of the line holds, read by its rule.
Money readField(const LineField &f, const QString &text);
// Whether the box holds a figure of the line: a number box, or a label of
// one declared with its role; the rest hold words.
bool holdsFigure(const LineField &f);
// The box, said to hold what the role says.
LineField holding(LineField f, NumberRole role);

// A box of the entry line; the rest of its description as the defaults say.
LineField lineField(const QString &control, const QString &caption, LineValue value,
                    LineFieldKind kind = LineFieldKind::Number, int maxLength = 0);

enum class DuplicateProduct {
    RefusedUnlessAllowed,   // told, unless the settings allow a product twice
    Asked,                  // the counter asks whether to add it again
    AskedUnlessAllowed,     // asked, unless the settings allow a product twice
};

struct LineLayout
{
    QList<LineField> fields;
    QList<LineColumn> columns;
    // A screen that shares another's columns at widths of its own: the
    // widths in twips, from the product code on (its key stays hidden).
    void setColumnWidths(std::initializer_list<int> twips);

    int productStretch = 5;
    double headerHeight = 1.5;           // the grid's caption row, in rows of text: room for captions that wrap
    QString afterProduct;                // where Enter in a found product's code leads; empty: the first box shown
    // The product box is never narrower than this, and the window opens wide
    // enough for it: a line of many narrow boxes still leaves room for a
    // title read whole and, over it, "Product Title" and the stock side by
    // side. 0: the box takes its share of the line.
    int productTwips = 0;
    // The stock label is its own caption: it reads "Stock Available" until
    // the window has loaded, then the chosen product's stock or nothing; no
    // caption stands beside it.
    bool stockLabelIsCaption = false;
    int buttonTwips = 0;                 // the Add and Clear buttons' widest; 0: their own
    Qt::Alignment codeAlignment = Qt::AlignLeft;
    // The code box's caption; an access key in it ("C&ode") leads to the box.
    QString codeCaption = QStringLiteral("Code");
    bool discountFromLines = false;      // the bill's discount is its lines' (the box takes no key)
    bool pullsBackOnClick = false;       // one click brings a line back, else a double click
    bool storedByTitle = false;          // a stored document's lines come in the order of their titles
    bool saleRateFromProduct = false;    // a stored line shows its product's sale price of today
    bool stockInPacks = false;           // the stock label reads in packs and loose pieces
    DuplicateProduct duplicates = DuplicateProduct::RefusedUnlessAllowed;
    bool checksStock = false;            // a sale asks before taking stock below what is there
    // The question's words after the product when the line's own (asked
    // whatever the settings say, No preset); empty: the sale's.
    QString ownStockQuestion;
    bool netQtySumsQuantities = false;   // "Net Qty" adds the quantities, else counts the lines
    // The product code takes the keys of a number alone: the shop's codes are numbers.
    bool numericProductCode = false;
    // A quantity set to 0 in its cell is taken: the line stays on the
    // screen and is left out when the document is stored.
    bool zeroQuantityInGrid = false;
    // Off the grid's last (or, going back, first) open cell the focus goes
    // to Save, a column of quantities corrected in one pass; false: the grid.
    bool cellsLeadToSave = false;
    // What is typed as the document's remarks becomes the next line's remark.
    bool remarksFollowDocument = false;
    // The document's remarks once a line has joined the grid; none: left alone.
    std::function<QString(const LineEntry &)> describesDocument;

    // A product was chosen (or none is): the boxes it prices.
    std::function<void(LineEntry &, const LineContext &)> propose;
    // The clerk typed in the box named: the boxes worked out from it.
    std::function<void(LineEntry &, const QString &typed)> figure;
    // Whether the line may join the grid (the duplicate and the stock
    // questions follow, asked by the screen).
    std::function<std::optional<LineRefusal>(const LineEntry &)> check;
    // The line as it is kept, from the entry or from the books.
    std::function<void(DocumentLine &)> keep;
    // A keep for the returns' lines: a line of the other screen keeps its
    // packs, level and cost, a line typed here carries none, and the rate
    // choice read back from its fixed-width column loses the padding.
    static void keepsRateChoice(DocumentLine &d);
    // A keep for the sales returns' lines, a line taken over from the sale
    // and a typed one alike: goods taken back carry no discount of the
    // sale's. A cost stays where the counter's return stored one (the cost
    // of a piece its stock rows are valued at); the level letter stays.
    static void keepsNoDiscount(DocumentLine &d);
    // A keep for the lines of a bill whose discount is typed on the bill:
    // the line charges its amount, whatever level priced it or rate was
    // typed over it, so its discount rate is what a piece was charged (the
    // day's sale reports count its pieces at it) and no discount is off it.
    static void keepsTheRateCharged(DocumentLine &d);
    // A keep for the counter's lines, whose discounts are the bill's: the
    // line charges its amount less its discount, and its discount rate is
    // what a piece was charged: the level's price, or, where an amount typed
    // over the line gave its rate and left the discount as it stood, the
    // rest over the pieces (7,500 typed for 360 at the list price, no
    // discount: 20.8333).
    static void keepsTheRateChargedOffTheLine(DocumentLine &d);
    // What the entry adds to the bound boxes' values before it is kept.
    std::function<void(const LineEntry &, DocumentLine &)> settle;

    const LineField *field(const QString &control) const;
    // What the clerk typed in a box, read once: a number box by its role (a
    // blank box holds no figure), a box of words as typed.
    void type(LineEntry &entry, const QString &control, const QString &text) const;
    // What a box shows of the line: a figure in its role's form, words as held.
    QString shown(const LineEntry &entry, const QString &control) const;
    // Why the line may not join the grid: its own check, then what holds
    // for every line of its kind; nothing when it may.
    std::optional<LineRefusal> refusal(const LineEntry &entry) const;
    // The document line the boxes stand for.
    DocumentLine line(const LineEntry &entry) const;
    // The document's remarks once the entry has joined the grid as a line,
    // where the board's remarks describe the line added; none: left as they
    // stand. A line put back as it was pulled out (`pulled`) describes
    // nothing: the remarks the clerk kept or typed stay, as the bill does.
    std::optional<QString> describedOnAdding(const LineEntry &entry, const DocumentLine *pulled) const;
    // A line brought back into the boxes (the product already chosen).
    void show(const DocumentLine &line, LineEntry &entry) const;
    // Every box emptied; dates from the working date.
    void clear(LineEntry &entry, const QDate &workingDate, bool wholeDocument) const;
    // The box Enter in the product code leads to: the first one shown.
    QString firstShown() const;
    // A line changed in its grid cell: the value typed goes into the box
    // that takes it, the line is figured anew and checked as the entry line
    // is; a refusal leaves the line as it was.
    std::optional<LineRefusal> edit(ShownLine &line, LineValue value, const QString &typed) const;

    static LineLayout QtyRate();
    static LineLayout PriceLevel();
    static LineLayout WeightQtyRate();
    static LineLayout BatchExpiry();
    static LineLayout PackLoose();
    // The counter's return in packs and loose pieces: the same entry, its
    // grid with the price level of each line.
    static LineLayout PackLooseReturn();
    // A supplier's bill in packs and loose pieces with the sale prices to
    // write back; by weight, the pack priced from its kilograms.
    static LineLayout PackLoosePurchase();
    static LineLayout PackLooseWeight();
    // Goods sent back to the supplier in packs and loose pieces, at the
    // rates bought at, the sale rates shown beside them and never stored.
    static LineLayout PackLoosePurchaseReturn();
    // The wholesale counter's sale in packs, loose pieces and by weight, at
    // the customer's price level.
    static LineLayout PackWeightSale();
    static LineLayout StockJournal();
    static LineLayout StockIssue();
};

namespace PackLine {
// Packs and loose pieces: the total in pieces, the rate of a piece from the
// pack rate, and the amount.
void calculate(LineEntry &e, const QString &total = QStringLiteral("txt_Quantity"));
// The total and the amount alone, at the rates the boxes hold.
void figureTotals(LineEntry &e, const QString &total = QStringLiteral("txt_Quantity"));
// By weight: a pack's rate from its kilograms at the rate of a kilogram
// (2.5 kg at 180.40 is 451.00 a pack).
void packRateFromRateKg(LineEntry &e);
// An amount typed for the whole line: the pack's rate and a piece's worked
// back from it (100.00 for 3 pieces of a dozen-pack is 400.00 a pack,
// 33.3333 a piece); the total and the amount stay as they stand. An amount
// the line's packs and pieces came to at the rates they stood at before the
// amount was typed (the figure typed back as it was) gives those rates
// back: a pack of one weighed at 30.62 keeps its piece's own 80.
void ratesFromAmount(LineEntry &e, const QString &total = QStringLiteral("txt_Quantity"));
// The rates stand as the line now has them: a box other than the amount
// was typed in, or a product was chosen.
void ratesStand(LineEntry &e);
// The unseen box that keeps the rates a line stood at while its amount is
// typed over, emptied with the line.
LineField ratesStoodField();
} // namespace PackLine

namespace LineChecks {
// The checks the layouts share, in their words.
std::optional<LineRefusal> product(const LineEntry &e);
std::optional<LineRefusal> quantity(const LineEntry &e, const QString &control, bool emptiesBox);
std::optional<LineRefusal> rate(const LineEntry &e, const QString &control,
                                const QString &text = QStringLiteral("Product Rate is Missing"));
} // namespace LineChecks
