#pragma once
// The products of one group and category as a product editor works on them,
// without a window: which products the navigator walks (the active ones of
// the chosen group and category), which one is shown, the code a new product
// is offered, what a save must pass, and the save or delete itself, each in
// one transaction.
//
//   load                 -> the newest active product of the group and category
//   beginNew(kept)       -> "New Record:8/8", code 120008 offered (style A: short
//                           code 120008 and bar-code number 000001200085)
//   insert(entry)        -> refused in the window's words, or saved with its zero
//                           opening stock of the current session and shown
//   deleteRefusal()      -> why the shown product must stay, if it must
//
// The three styles differ only in the columns they keep and in how they
// clean what was typed; the window shows the refusals and asks the questions.

#include "ProductStyle.h"

#include "core/Money.h"
#include "masterdata/EditorMode.h"
#include "shell/NavigationState.h"
#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class DbConnection;

// The inputs of a product editor, as a refusal names the one to go back to.
enum class ProductField {
    Group,
    Category,
    Code,
    CodeOld,
    Discontinue,
    Title,
    Brand,
    Unit,
    ReOrder,
    Weight,
    UnitPrice,
    UnitPrice2,
    SalePrice,
    SalePrice2,
    Remarks,
    None,
};

// What the operator has typed or chosen for one product, as the boxes hold it.
struct ProductEntry
{
    QString code;
    QString codeOld;
    QString title;
    QString brand;
    QString remarks;
    QString reOrder;
    QString weight;
    QString unitPrice;
    QString unitPrice2;
    QString salePrice;
    QString salePrice2;
    QVariant groupId;      // null when no group is chosen
    QVariant categoryId;
    QVariant unitId;
    bool discontinue = false;
};

// Why a save or a delete cannot go on, in the words the operator reads.
struct ProductRefusal
{
    enum class Icon { Information, Critical };
    QString text;
    QString caption;       // empty: the program's title
    Icon icon = Icon::Information;
    ProductField focus = ProductField::None;
};

// What a save of a new product answers: the key stored, or why not.
struct ProductSave
{
    qint64 key = 0;
    std::optional<ProductRefusal> refusal;
};

struct ProductLookupRow
{
    QVariant key;
    QString title;
};

class ProductRecords
{
public:
    explicit ProductRecords(ProductStyle style);

    // The series every write of a product's codes, title or prices takes
    // inside its transaction, so that two workstations never store the same
    // code or title, nor overwrite each other between check and write.
    static QString saveSeries();

    ProductStyle style() const { return m_style; }
    EditorMode mode() const { return m_mode; }
    const NavigationState &state() const { return m_state; }

    // ProductDefaultCode: codes are running numbers (and not typed), else
    // group-form codes that the operator may type over. Read from the
    // settings when the records are made.
    bool runningNumber() const { return m_runningNumber; }
    void setRunningNumber(bool on) { m_runningNumber = on; }

    // The first table the editor stands on that has no row at all.
    std::optional<ProductRefusal> missingPrecondition() const;

    // The selection boxes. Groups, categories (of the group, all without one)
    // and units offered are the active ones; brands are those in use.
    QList<ProductLookupRow> groupRows() const;
    QList<ProductLookupRow> categoryRows(const QVariant &groupId) const;
    QList<ProductLookupRow> unitRows() const;
    QStringList brands() const;
    // The unit's loose pieces in a pack, as its box beside the unit shows it; "1" without a unit.
    static QString unitScaleText(const QVariant &unitId);

    // The group and category chosen in Browse: the filter of the list and
    // the classification of a new product.
    void setFilter(const QVariant &groupId, const QVariant &categoryId);
    QVariant groupId() const { return m_group; }
    QVariant categoryId() const { return m_category; }

    BoundStatement BuildListQuery() const;
    // The list grid: key, code, title; discontinued products too.
    BoundStatement gridQuery() const;
    QList<QStringList> gridRows() const;

    // Moves to the newest listed product, to a key, or as NavigateRecord's
    // modes; at either end of the list the product stays and the result says so.
    NavigationResult navigate(qint64 mode);
    // Moves to the product the finder chose, which the list may not hold
    // (a discontinued product): false when the list does not.
    bool navigateToKey(qint64 key);

    // "Record(s) : 3/7" for the third of seven listed products.
    QString statusText() const;
    QString newRecordStatus() const;
    bool hasRecord() const { return m_state.hasRecord(); }
    // The product shown, read into the editor's boxes (empty when none).
    ProductEntry shownEntry() const;

    void load();
    // Opens a new entry: the boxes emptied but for the brand and unit kept
    // from the product shown before, the codes offered.
    ProductEntry beginNew(const ProductEntry &kept);
    bool beginEdit();
    void cancel();

    // The code a new product is offered now: the product code (standard
    // style) or the short code (styles A and B).
    QString proposeCode() const;
    // The product code of a short code: the last 12 digits of its EAN-13
    // number; empty when the short code reads as no number above 0.
    static QString barcodeNumber(const QString &shortCode);

    std::optional<ProductRefusal> ValidateRequiredFields(const ProductEntry &entry) const;
    std::optional<ProductRefusal> ValidateNewRecord(const ProductEntry &entry) const;
    std::optional<ProductRefusal> ValidateRecordUpdate(const ProductEntry &entry) const;

    // Saves the entry in one transaction. Inside it, serialised against every
    // other workstation saving a product, the codes offered at New are taken
    // again (another workstation may have saved them meanwhile) and the
    // duplicate checks are made once more. A refusal changes nothing and
    // leaves the mode as it was; success shows the saved product in Browse.
    std::optional<ProductRefusal> insert(const ProductEntry &entry);
    std::optional<ProductRefusal> update(const ProductEntry &entry);
    // The saves alone, for an editor that moves its list itself: the same
    // checks and transaction, the records' own list and mode untouched. An
    // update of a product another workstation has deleted is refused.
    ProductSave InsertProduct(const ProductEntry &entry);
    std::optional<ProductRefusal> UpdateProduct(qint64 key, const ProductEntry &entry);
    // The key and codes the last insert stored.
    qint64 lastInsertedKey() const { return m_lastInserted; }

    // The product's own reasons to stay: an opening stock in any session, a document line.
    std::optional<ProductRefusal> deleteRefusal(const ProductEntry &shown) const;
    static std::optional<ProductRefusal> CheckRecordUsage(const DbConnection &db, qint64 key, const ProductEntry &shown);
    // The delete itself, inside the caller's transaction: the product and
    // its opening-stock rows of every session.
    static void remove(DbConnection &db, qint64 key);

    // What the other roads write of a product, each inside the caller's
    // transaction. A purchase's prices: what the shop pays for the product
    // and, where the document gives them, what it sells at from now on;
    // bought, it leaves the order list.
    struct BoughtPrices
    {
        Money unitPrice;
        Money unitPrice2;
        std::optional<Money> salePrice;
        std::optional<Money> salePrice2;
    };
    static void writeBoughtPrices(DbConnection &db, qint64 key, const BoughtPrices &prices);
    // Off the order list, prices as they stand (a stock received).
    static void leaveOrderList(DbConnection &db, qint64 key);
    // The stock adjustment's codes, prices and reorder level; false when the
    // product is no longer in the books.
    struct AdjustedValues
    {
        QString code;
        QVariant codeOld;   // null: none
        Money unitPrice;
        Money unitPrice2;
        Money salePrice;
        Money salePrice2;
        Money reOrder;
    };
    static bool writeAdjusted(DbConnection &db, qint64 key, const AdjustedValues &values);
    // The rates grid's code, title and four prices of one row.
    struct RatesValues
    {
        QString code;
        QString title;
        Money unitPrice;
        Money unitPrice2;
        Money salePrice;
        Money salePrice2;
    };
    static void writeRates(DbConnection &db, qint64 key, const RatesValues &values);
    // The product under another group, category and brand; false when the
    // product is no longer in the books.
    static bool moveToGroup(DbConnection &db, qint64 key, qint64 groupId, qint64 categoryId, const QString &brand);
    // The order plan's two marks, written only over the marks as they were
    // shown: false, and nothing written, when they stand otherwise now.
    static bool writeOrderMarks(DbConnection &db, qint64 key, bool discontinue, bool displayInOrder, bool shownDiscontinue,
                                bool shownDisplayInOrder);
    // Deletes the shown product with its opening-stock rows of every session
    // and shows its neighbour (the one before it, after it, or the newest).
    void removeShown();

    // A text as the style stores it: trimmed; standard style also without line breaks.
    QString storedText(const QString &typed, bool removeBreaks) const;
    // The number a box reads as (its longest leading number, 0 when none), for the books.
    static QVariant storedNumber(const QString &typed);
    // A stored number as a box shows it: 12.5, 0, 24.
    static QString numberText(const QVariant &value);

private:
    QStringList conditions(QVariantList *params, bool activeOnly) const;
    std::optional<ProductRefusal> checkDuplicates(const QString &code, const QString &title, qint64 exceptKey) const;
    struct Columns;
    Columns columnsFor(const ProductEntry &entry, bool inserting) const;

    ProductStyle m_style;
    bool m_runningNumber = false;
    EditorMode m_mode = EditorMode::Browse;
    NavigationState m_state;
    QVariant m_group;
    QVariant m_category;
    // What New offered, so that the save can tell an offered code from a typed one.
    QString m_offeredCode;
    QString m_offeredShortCode;
    qint64 m_lastInserted = 0;
};
