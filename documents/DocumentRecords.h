#pragma once
// The books side of a document screen: everything a document window asks of
// the database for its kind, and the save, update and delete road. No widget
// and no message box here: a refusal comes back in the screen's own words,
// and the window shows it once the transaction is over.
//
//   DocumentRecords books(DocumentKind::counterSaleBoard());
//   books.NextDocumentNo(1)                    -> 13   (a preview; the save takes its own)
//   books.GetAvailableStock(1, panadol, 0, 4)  -> opening 10 less the 4 already on the screen: 6
//   if (auto r = books.ValidateDocument(draft)) show(*r);
//   DocumentRecords::Outcome o = books.InsertDocument(draft, employeeCode);

#include "DocumentDraft.h"
#include "DocumentKind.h"
#include "DocumentRules.h"
#include "LineArithmetic.h"
#include "shell/LookupRow.h"
#include "shell/Refusal.h"
#include "shell/RecordNavigator.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class DbConnection;

// A pending bill as a sale pulls it in: the header's values it brings (a
// NULL column stays a null value) and its lines at their stored rates.
struct PendingBill
{
    qint64 SalesID = 0;
    QVariant BusinessUnitID;
    QVariant PartyID;
    QString Remarks;
    QString ArmyNo;
    QString CustomerName;
    QVariant Expense;
    QVariant GrossAmount;
    QVariant SpecialDiscount;
    QVariant CashReceived;
    QList<ShownLine> lines;
};

// A document brought onto the screen as the template of the one being
// entered (the sale a customer returns goods from): its header as stored, by
// column name, and its lines. It is only read.
struct TemplateDocument
{
    QHash<QString, QVariant> header;
    QList<ShownLine> lines;
};

class DocumentRecords
{
public:
    explicit DocumentRecords(DocumentKind kind);
    const DocumentKind &kind() const { return m_kind; }

    // The first table or view found empty when the screen first opens, with
    // the screen's message; nothing when every one holds a row.
    std::optional<QString> missingPrerequisite() const;

    // The next number of the kind's series in the session (any session and
    // any type when none is chosen). A preview only: the save takes the
    // number afresh under the series lock.
    qint64 NextDocumentNo(const QVariant &sessionID) const;

    // The quantity a new line of the product may take: the stock of the
    // session over all its dates, with the stored lines of the document being
    // edited added back (its stock rows are still in the ledger) and every
    // line of the product already on the screen taken off.
    Money GetAvailableStock(int sessionID, qint64 productID, qint64 editedSalesID, const Money &onScreen) const;

    // The list the navigator walks: the kind's documents of the session (any
    // session when none is chosen), the board's only from 30 days before the
    // working date up to it.
    BoundStatement listStatement(const QVariant &sessionID) const;
    // Whether a document is in that list.
    bool isListed(const BoundStatement &list, qint64 salesID) const;
    // Find by number: the key of the kind's document with that number in the
    // session (always asked: no session matches none); 0 when none.
    qint64 findByNumber(qint64 number, const QVariant &sessionID) const;

    // The document of the kind's template type with that number in the
    // session; none when there is no such document (or the kind takes none).
    std::optional<TemplateDocument> templateDocument(qint64 number, const QVariant &sessionID) const;

    // The stored lines of a document, in the order they were stored (the
    // board's and the batch purchase's by product title; the latter with its
    // products' sale prices of today as the lines' sale rates).
    QList<ShownLine> storedLines(qint64 salesID) const;
    // The stored lines of the kind's sale of that number in the session, to
    // start a new sale from (the newest, should two share it); none when the
    // session has no such sale or it has no line.
    std::optional<QList<ShownLine>> invoiceLines(qint64 number, const QVariant &sessionID) const;
    // The products of the group (and of the category, when one is given)
    // that have stock in the current session up to the working date, by
    // code: one line each that takes its stock to nothing (the quantity the
    // stock negated, at the purchase price, the amount the stock's value
    // rounded and then negated), for a count that clears the shelf.
    QList<ShownLine> stockedProducts(qint64 groupID, const QVariant &categoryID) const;
    // The rate the product stands at on the newest document line of any
    // kind (the highest line key, not the latest date); 0 when it is on none.
    Money lastLineRate(qint64 productID) const;
    // The rate of a kilogram on the party's newest line of the product in
    // the session, on a document of the kind's own type (a supplier's
    // purchase, a customer's sale); 0 when there is none.
    Money lastRateKg(int sessionID, qint64 productID, qint64 partyID) const;
    // The rate of the product's newest purchase line, of any session; 0 when it was never bought.
    // From one supplier's purchases when one is named (partyID above 0), else from any.
    Money lastPurchaseRate(qint64 productID, qint64 partyID = 0) const;
    // The join of a document (its alias) to the employee who entered it:
    // documents keep the employee's code in EmployeeID, never the key, so
    // every reader (the finder's salesman, the slips' cashier) joins on the code.
    static QString employeeJoin(const QString &documentAlias, const QString &employeeAlias);
    // A product's four prices; none when the product view lacks it.
    std::optional<DocumentRules::ProductPrices> productPrices(qint64 productID) const;
    // What the entry line shows for a typed product code, asked in one
    // statement: the product (0 when no product has the code, compared as
    // text), its prices as productPrices gives them, and its stock of every
    // date of the session as GetStockQty counts it.
    struct TypedProduct
    {
        qint64 productID = 0;
        std::optional<DocumentRules::ProductPrices> prices;
        // As GetStockQty(session, product, date, true, packText) answers.
        QVariant stock(bool packText) const;

        QVariant onHand;   // the quantity (a Money), no value when unknown
        Money scale;
        bool inView = false;
    };
    // A code of a length no product's code has is no product, and is not
    // asked: a code typed key by key at the counter reaches the books once
    // it is as long as the shop's codes are.
    TypedProduct typedProduct(const QString &code, int sessionID) const;
    // The customer name of the newest document with that reference, of any
    // kind; none when there is no such document (a stored NULL gives an empty text).
    std::optional<QString> lastCustomerName(const QString &reference) const;

    // The pending bill of that number in the session; none when the session
    // has no such bill (another session's bill of the same number is not it).
    std::optional<PendingBill> pendingBill(qint64 number, const QVariant &sessionID) const;
    // The pending bills still open beside the screen, the patients' ids in
    // falling order, bills without one last (any session when none is chosen).
    struct PendingListRow
    {
        qint64 salesID = 0;
        qint64 number = 0;
        QString patientID;
        QString patientName;
    };
    QList<PendingListRow> pendingBills(const QVariant &sessionID) const;
    // The columns asked for of the newest document of the kind (the highest
    // key) whose columns hold the given values, a NULL matching nothing; none
    // when there is no such document. What a panel bill recalls by its KV.No.
    std::optional<QVariantList> newestWith(const QList<QPair<QString, QVariant>> &matches,
                                           const QStringList &columns) const;

    // Why the screen may not edit a listed document; nothing when it may.
    std::optional<Refusal> editRefusal(qint64 salesID) const;

    // The checks before a save or an update, in order; the first that fails.
    std::optional<Refusal> ValidateDocument(const DocumentDraft &draft) const;
    // Whether the day has been closed: a later working day is the current one.
    bool dayClosed(const QDate &day) const;

    // The stored form of the draft.
    InventoryDocument toDocument(const DocumentDraft &draft, qint64 salesID, int employeeCode, bool insert) const;

    struct Outcome
    {
        bool ok = false;
        qint64 salesID = 0;
        qint64 number = 0;
        QStringList messages;   // shown one after another, each in an error box
        QString reason;         // what the posting or the database said, for the details
    };
    // Each runs in one transaction, or leaves the books untouched.
    Outcome InsertDocument(const DocumentDraft &draft, int employeeCode);
    Outcome UpdateDocument(qint64 salesID, const DocumentDraft &draft, int employeeCode);
    // Refused (nothing written) while other rows refer to the document.
    Outcome DeleteDocument(qint64 salesID);
    // A pending bill settled into a counter sale (PendingTransfer); the
    // outcome names the sale.
    Outcome TransferDocument(qint64 salesID, int employeeCode);

    // What the other roads write on the documents, each inside the caller's
    // transaction: the documents' tables have no other writer.
    //
    // The document lock: every document not yet read-only becomes so, but
    // those dated on `openDay`. The settings' load keeps the working date's
    // documents open; the day's closing gives no day and locks them too.
    // Nothing here unlocks a document: only the back-date utility does.
    static void lockDocuments(DbConnection &db, const std::optional<QDate> &openDay);
    // The back-date utility: the documents dated from..to, of every type,
    // session and business unit, open again. The rows it changed.
    static int unlockDays(DbConnection &db, const QDate &from, const QDate &to);
    // A reverted closing: the documents no longer point at its vouchers.
    static void dropVouchers(DbConnection &db, const QList<qint64> &voucherIDs);
    // The bills-paid marking: the document's settlement flag.
    static void setPaid(DbConnection &db, qint64 salesID, bool paid);
    // A posting: the keys of the vouchers it wrote for the documents (one
    // document, or a day's cash sales posted together); a missing key is
    // stored empty.
    static void storeVoucherKeys(DbConnection &db, const QList<qint64> &salesIDs, std::optional<qint64> accountVoucherID,
                                 std::optional<qint64> cashVoucherID);
    // A day's documents moved to another date. The rows it changed.
    static int moveDay(DbConnection &db, const QDate &from, const QDate &to);
    // One document billed to another party.
    static void moveToParty(DbConnection &db, qint64 salesID, const QVariant &partyID);
    // The party's documents among `documents` (a statement of their keys)
    // billed to another party; the lines of a product among them carried
    // onto another product. The rows each changed.
    static int movePartyDocuments(DbConnection &db, const QVariant &fromParty, const QVariant &toParty,
                                  const BoundStatement &documents);
    static int moveProductLines(DbConnection &db, qint64 fromProduct, qint64 toProduct, const BoundStatement &documents);

private:
    // The lines a save stores: those the grid set to nothing stay out.
    QList<ShownLine> linesToStore(const DocumentDraft &draft) const;
    // A return that names the sale (or purchase) it takes goods back from
    // gives back no product beyond what that document sold of it.
    std::optional<Refusal> beyondTheTemplate(const DocumentDraft &draft) const;
    // `done` says what was being done ("saved", "deleted"), for a save cut off
    // at its commit.
    Outcome outcome(const DocumentSaver::Result &r, const QString &done = QStringLiteral("saved")) const;
    // A save or update by the kind's road, or, with a pending bill pulled
    // in, in that bill's place (`write` is handed the bill's road).
    Outcome written(qint64 pendingSalesID, const std::function<DocumentSaver::Result(DocumentSaver *)> &write) const;

    // The lengths the shop's product codes come in, read by the index of
    // code lengths the first time a code is typed; they hold while the
    // screen keeps the products it read.
    const QList<int> &codeLengths() const;

    DocumentKind m_kind;
    DocumentSaver m_saver;
    mutable std::optional<QList<int>> m_codeLengths;
    // The session and the number after the one the last insert took: the
    // next New's proposal, taken once.
    mutable std::optional<std::pair<int, qint64>> m_numberAfterSave;
};
