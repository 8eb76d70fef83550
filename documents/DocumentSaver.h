#pragma once
// The saving road of every inventory document: header, lines, one stock row
// per line and the document's vouchers, in one transaction, or nothing at all.
//
//   DocumentSaver saver(DocumentSaver::counterSale());
//   const DocumentSaver::Result r = saver.save(doc);
//   if (!r.ok) messages.critical(this, r.messages());   // after the rollback
//
// How a kind moves stock and posts:
//   sales invoice, counter sale   out, "SALES"      Cls_Sales (a counter sale
//                                                  posts nothing while the day's
//                                                  cash sales wait for the closing)
//   pending bill, panel invoice   out, "SALES"      no voucher
//   purchase                      in, "PURCHASE"    Cls_Purchase; every line's
//                                                  rates become its product's prices
//   purchase by weight            in, "PURCHASE"    Cls_Purchase; the stock row
//                                                  counts kilograms (quantity x
//                                                  weight)
//   purchase in packs             in, "PURCHASE"    Cls_Purchase; the stock row
//                                                  counts pieces, and a pack's
//                                                  and a piece's rates become
//                                                  the product's four prices
//   sales return                  in, "SRETURN"     Cls_SReturn, always at save; the
//                                                  stock row at the line's cost rate
//   purchase return               out, "PRETURN"    Cls_PReturn
//   stock issue window            out, "ISSUE"      no voucher
//   stock journal                 above 0 in as "RECEIVE", else out as "ISSUE",
//                                 quantity and amount negated; no voucher
//
// Numbers are the highest of the series in the document's session plus one,
// taken inside the saving transaction (both stock windows number issues and
// receipts in one series). Nothing is shown here: a refusal comes back with
// the posting class's own messages ("Sales Account is missing in
// Configuration..."), the screen's own message and the posting's reason, the
// books untouched.

#include "InventoryDocument.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class DocumentPosting;

class DocumentSaver
{
public:
    enum class Stock { In, Out, BySign };
    enum class StockValue {
        AtRate,       // the line's rate: what was paid for the goods or moved at
        // Goods taken back are valued at what they cost the shop, where the
        // line carries that cost; a line without one at its rate.
        AtLineCost,
        // A sale's goods leave the shelf at what they stood at: the line's
        // cost rate, never the rate they were sold at; a line that carries
        // no cost (the invoice's) at what one unit of the product costs.
        AtCost,
    };
    enum class Posting { None, Sales, CounterSales, Purchase, SalesReturn, PurchaseReturn };
    // What a saved line writes back to its product.
    enum class ProductWrite {
        None,
        LeavesOrderList,   // a new document takes the product off the purchase planning list
        PurchasePrices,    // the list as well, and the line's rates become the product's prices
        PackPrices,        // the list as well; a pack's and a piece's rates, bought and sold, become its prices
    };

    struct Kind
    {
        QString type;               // the header's Type; the journal's is chosen per document
        QString stockType;          // the stock rows' Type ("SALES" for pending and panel bills)
        Stock stock = Stock::Out;
        bool stockByWeight = false; // the stock row counts Quantity x Weight
        ProductWrite productWrite = ProductWrite::None;
        Posting posting = Posting::None;
        QStringList series;         // the types numbered together
        QString updateStockType;    // what an update passes to DeleteStockEntries
        QString deleteStockType;    // what a delete passes
        // The unit cost a stock row carries (its amount stays the line's).
        StockValue stockValue = StockValue::AtRate;
        // A box left blank is kept as it stands, an empty text or a figure of
        // nought, never as nothing: a bill sent to an organisation prints a
        // blank where the clerk typed none, not the party's code or name.
        bool keepsBlanks = false;
    };
    static Kind salesInvoice();
    static Kind counterSale();
    static Kind pendingBill();
    static Kind panelInvoice();
    static Kind purchase();
    static Kind purchaseByWeight();
    static Kind purchaseInPacks();
    static Kind salesReturn();
    static Kind purchaseReturn();
    static Kind stockIssue();
    static Kind stockJournal(const QString &type);   // "ISSUE" or "RECEIVE"

    struct Result
    {
        bool ok = false;
        QString message;            // the screen's words when refused
        QString reason;             // what the posting or the database said
        QStringList refusals;       // why the posting refused, in its own words (a missing account,
                                    // a voucher that does not balance), shown before the screen's
        // The line to the server went dead at the commit: the document (its
        // number given) may be in the books or not.
        bool outcomeUnknown = false;
        qint64 number = 0;

        // What the window shows once the save has rolled back, one error box
        // each: the posting class's messages, then the screen's.
        QStringList messages() const { return refusals + QStringList{message}; }
    };

    explicit DocumentSaver(Kind kind);
    ~DocumentSaver();

    // A new document: takes its number (unless given), writes everything and
    // fills in SalesID and SalesVNo.
    Result save(InventoryDocument &doc);
    // A saved document as edited: header, lines and stock rows again, re-posted.
    Result update(const InventoryDocument &doc);
    // The vouchers, stock rows, lines and header of a saved document.
    Result remove(qint64 salesID);
    // A saved document's vouchers posted again from the document as it now
    // stands (a repair moved it to another party, the settings name other
    // accounts), inside the caller's transaction, which rolls back on a refusal.
    Result repost(qint64 salesID);

    // A document that takes the place of another (a pending bill brought
    // into a sale): the other removed by its own kind's road, this one saved
    // by this kind's, in one transaction; on any refusal neither is touched
    // and the refusal is the one that stopped it. The other is claimed
    // first: one gone meanwhile is refused, never replaced twice.
    // With `asPulled`, the other must still hold those lines (product and
    // quantity) once claimed: a bill another workstation sold from
    // since it was pulled in is refused, never sold twice.
    Result saveInPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID, InventoryDocument &doc,
                         const QList<DocumentLine> *asPulled = nullptr);
    // The same for a saved document edited to take the other's place.
    Result updateInPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID, const InventoryDocument &doc,
                           const QList<DocumentLine> *asPulled = nullptr);
    // A sale that takes only some of a pending bill's goods, the bill kept
    // open with what the sale did not take: `replaced` keeps those lines and
    // stock rows alone (none left: it ends), this one is saved, in one
    // transaction, the other claimed first as above.
    Result saveBesideRestOf(DocumentSaver &replaced, qint64 replacedSalesID, InventoryDocument &doc,
                            const QList<DocumentLine> *asPulled = nullptr);
    Result updateBesideRestOf(DocumentSaver &replaced, qint64 replacedSalesID, const InventoryDocument &doc,
                              const QList<DocumentLine> *asPulled = nullptr);
    // What a save in place of a bill says when the bill changed since it was pulled in.
    static QString changedSincePulled();

    // A saved document of the kind left with only what the given lines did
    // not take of its goods, product by product in its lines' order; its
    // stock rows follow its lines, and its expense, discount and cash went
    // with what was taken. Nothing left: it is removed. Inside the caller's
    // transaction.
    Result keepRestAfter(qint64 salesID, const QList<DocumentLine> &taken);

    // Holds a saved document of the kind against every other workstation
    // until the caller's transaction ends; false when the books no longer
    // hold it as the kind's (another workstation removed or settled it).
    bool claim(qint64 salesID);

    // The next number of the kind's series in a session, read and not reserved.
    qint64 nextNumber(int sessionID) const;

private:
    void writeHeader(const InventoryDocument &doc, bool insert, InventoryDocument *saved);
    // `keptCosts`: the cost each product's goods left the shelf at on the
    // lines being rewritten, by product, which a rewrite keeps (an edit
    // after a purchase wrote a new price back costs nothing anew).
    void writeLines(const InventoryDocument &doc, bool insert, const QHash<qint64, Money> &keptCosts = {});
    // The costs the document's stored lines went out at, read before they are rewritten.
    static QHash<qint64, Money> storedCosts(qint64 salesID);
    void writeBackToProduct(const DocumentLine &line, bool insert);
    bool postsVouchers() const;
    static Result failed(const DbError &e, qint64 number);
    // The other document removed, then `write`, in one transaction.
    // With `taken`, the other keeps what those lines did not take instead.
    Result inPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID, qint64 number, const std::function<Result()> &write,
                     const QList<DocumentLine> *taken, const QList<DocumentLine> *asPulled);
    // Whether the document's lines are these, product and quantity.
    bool holdsLines(qint64 salesID, const QList<DocumentLine> &lines);

    Kind m_kind;
    std::unique_ptr<DocumentPosting> m_posting;
};
