#pragma once
// The rules of a document that need no database: how the screen's texts
// become stored values, the price level of a counter sale line, the dates a
// document may carry, when a shown document may be deleted, and when it
// counts as paid.
//
//   ArmyNo "  "            -> NULL            (only blanks: none typed)
//   Remarks "SV.No. 15\r\nsecond line" -> "SV.No. 15second line"
//   reference "123456" (DefaultArmyNo) -> level "P": the customer pays UnitPrice
//
// A box's text is read as the number it begins with ("1.2." is 1.2, an empty
// box 0) and numbers are written back plainly ("2.5", "150", "-75.5").

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <QVariant>

namespace DocumentRules {

// A number in its plain form: no grouping, no trailing zeros.
QString plainNumber(const Money &value);

// A document's number as its box names it (the voucher's, a pending bill's,
// the sale a return is taken from). Documents are numbered 1, 2, 3 …: the
// whole part of what the box reads is the number looked up or kept.
//   "12" -> 12, whole     "12.5" -> 12, not whole     "0.5" -> 0, named
//   "" or "abc" -> 0, not named
struct DocumentNumber
{
    qint64 number = 0;
    bool named = false;   // the box reads a number above nothing
    bool whole = false;   // and that number has no fraction
    // The number the books gave a document (1, 2, 3 …); 0 names none.
    static DocumentNumber of(qint64 number) { return {number, number > 0, true}; }
    bool operator==(const DocumentNumber &) const = default;
};
DocumentNumber documentNumber(const QString &text);

// The number rule of the program (NumberRule) for a document's boxes: what a
// typed key leaves in a number box. A key that types nothing (Enter,
// Backspace) always passes; another key only when the text with it appended
// still reads as a number (digits, at most one point); a blank, "+", ",", "-"
// and "$" never. The counter's quantity box lets a point through wherever it
// is typed.
bool numericKeyAccepted(const QString &currentText, QChar key, bool pointAlwaysPasses = false);

// Whether a number box may hold a text as a whole, however it got there (a
// paste, a drop, typing): digits and one point (any number of points where
// the point always passes, read up to the second), and no number beyond what
// the books keep. An empty box, or one point alone, holds 0.
bool numberTextAccepted(const QString &text, bool pointAlwaysPasses = false);

// The customer reference and the customer name: NULL when empty or blank,
// else as typed with every line break removed.
QVariant storedOptionalText(const QString &typed);
// The document's remarks: line breaks removed, an empty text rather than NULL.
QString storedRemarks(const QString &typed);

// The price level a counter sale line takes from the customer reference, as
// typed (blanks and letter case count): "C" none, "P" DefaultArmyNo,
// "U" DefaultArmyNo1 (DefaultArmyNo wins when both are the same), "A" any other.
QString priceLevel(const QString &reference, const QString &defaultArmyNo, const QString &defaultArmyNo1);

// The four prices of a product.
struct ProductPrices
{
    Money UnitPrice;
    Money UnitPrice2;
    Money SalePrice;
    Money SalePrice2;
    Money Scale;   // pieces in a pack
    Money Weight;  // kilograms in a pack
};

// A counter line always shows the list price as its rate; the price of the
// customer's level is what is charged (DiscRate), and what the goods cost
// the shop at that level (CostRate).
struct LevelPrice
{
    QString RateChoice;
    Money UnitRate;
    Money DiscRate;
    Money CostRate;
};
// The line counts pieces of stock, and so does its cost: a pack's purchase
// price (UnitPrice) is kept as the piece's that goes with it (UnitPrice2) or,
// for a product that prices no piece, as the pack's shared among its pieces.
// A pack of one is its own piece. A box of 12 bought at 250 costs 20.8333 a
// piece, and 3 pieces sold cost 62.50, never 750.
LevelPrice priceAtLevel(const ProductPrices &prices, const QString &level);
Money pieceOf(const ProductPrices &prices, const Money &ofAPack, const Money &ofAPiece);

// A return taken over from a sale gives back the sale's discount in the
// share of the returned lines' amount in the sale's lines' amount, to the
// paisa: never more than the whole discount, nothing for nothing returned.
//   discount 60 on lines of 2000, 180 of them returned -> 5.40
Money returnedDiscount(const Money &saleDiscount, const Money &saleLinesAmount, const Money &returnedAmount);

// Entry-date bounds: no document after the working date, none before the first working day.
enum class DateCheck { Inside, AfterWorkingDate, BeforeFirstDay };
DateCheck checkEntryDate(const QDate &date, const QDate &workingDate, const QDate &firstDailyDate);

// Whether a shown document keeps the Delete button: a document of another
// date than the working date only while ModifyBackDateVouchers is set and
// the document is not locked. Edit follows the rights alone.
bool deleteAllowed(bool rightsAllowDelete, const QDate &salesDate, const QDate &workingDate, bool readOnly,
                   bool modifyBackDateVouchers);

// A bill is paid when the cash received (or paid) covers its net amount.
bool paidInFull(const Money &netAmount, const Money &cashReceived);

// The invoice discount typed as a percent of the gross or as an amount, and
// what the other box then shows. Neither gives away more than the gross
// (100 %); a percent of 0 or less, or an amount of 0, leaves the other box
// empty; a gross of 0 has no percent. `typed` is rewritten only where it was
// cut down, so "0." may still become 0.5.
//
//   byPercent("6.5", 1234)  -> amount 80.21          byPercent("150", 1234) -> percent 100, amount 1234
//   byAmount("100", 1234)   -> percent 8.1           byAmount("50", 0)      -> amount 0, percent empty
struct InvoiceDiscount
{
    std::optional<QString> typed;   // the typed box's new text, when it was cut down or emptied
    QString other;                  // the other box's text
};
InvoiceDiscount discountByPercent(const QString &percentText, const Money &gross);
InvoiceDiscount discountByAmount(const QString &amountText, const Money &gross);

} // namespace DocumentRules
