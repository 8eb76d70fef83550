#pragma once
// The rates grid of many products at once: their codes, titles, the two
// purchase and two sale prices, and the opening stock of the current
// session, edited in place and written back in one transaction.
//
//   load(group TABLETS)            -> one row per product of the group, by code
//   discount 10 on SalePrice 125   -> second sale price proposed as 113
//   save(cells)                    -> only the rows that differ from what was
//                                     loaded are written; a row that another
//                                     workstation changed since is refused
//
// The opening stock written here is the product's OpeningBal of the current
// session; stock on hand is that opening plus the session's movements, so the
// stock-ledger rows stay as they are.

#include "ProductRecords.h"

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// Which products the grid lists, as the window's boxes choose them.
struct RatesFilter
{
    QVariant groupId;        // null: every group
    QVariant categoryId;
    QVariant productId;
    bool orderByTitle = false;
    bool zeroOpeningOnly = false;
    QString discount;        // the discount box as typed; a percentage above 0 proposes SalePrice2
};

// One product's row of the grid, as it was read.
struct RatesRow
{
    qint64 productId = 0;
    // The cells of the editable and shown columns, as the grid shows them.
    QString code, title, unitPrice, unitPrice2, salePrice, salePrice2, stock;
    bool hasStockRow = false;
    // What the books held when the row was read: a save compares with it.
    QString storedCode, storedTitle;
    Money storedUnitPrice, storedUnitPrice2, storedSalePrice, storedSalePrice2, storedOpening;
};

// The grid's texts of one row at the moment of the save, in the order of the
// columns "Product Code" to "Stock".
struct RatesCells
{
    QString code, title, unitPrice, unitPrice2, salePrice, salePrice2, stock;
};

// A refused save or delete: what to tell the operator, and the grid row
// (0 for the first product) and cell column to take him back to, -1 for none.
struct RatesRefusal
{
    QString text;
    QString caption;         // empty: the program's title
    bool critical = false;
    int row = -1;
    int column = -1;
};

class ProductRates
{
public:
    // Grid columns: the key, the running number, then the cells.
    enum Column { IdColumn, SerialColumn, CodeColumn, TitleColumn, UnitPriceColumn, UnitPrice2Column,
                  SalePriceColumn, SalePrice2Column, StockColumn, ColumnCount };

    // Every group, the title last in alphabetical order first; the categories
    // of the group (all of them without one); the products of the group and
    // category, discontinued ones too.
    static QList<ProductLookupRow> groups();
    static QList<ProductLookupRow> categories(const QVariant &groupId);
    static QList<ProductLookupRow> products(const QVariant &groupId, const QVariant &categoryId);

    // The discount box's percentage, 0 when it reads as none.
    static Money discountOf(const QString &typed);
    // SalePrice less the percentage, to whole rupees, halves away from zero.
    static Money discounted(const Money &salePrice, const Money &percent);

    // Reads the products of the filter; the rows stay here for the save.
    const QList<RatesRow> &load(const RatesFilter &filter);
    const QList<RatesRow> &rows() const { return m_rows; }

    // Writes the rows whose cells differ from what was read, in one
    // transaction; cells[i] is the grid's row i. Nothing is written when any
    // row is refused. progress(done, total) follows the rows written.
    std::optional<RatesRefusal> save(const QList<RatesCells> &cells,
                                     const std::function<void(int, int)> &progress = {});
    // How many rows the last successful save wrote.
    int lastWritten() const { return m_written; }

    // Why the product must stay: a reference of the books, an opening stock
    // in some session, a document line. Asked again inside remove().
    static std::optional<RatesRefusal> deleteRefusal(qint64 productId);
    // Deletes the product and its opening rows of every session.
    static std::optional<RatesRefusal> remove(qint64 productId);

    // The printed price list: its rows (stored values, not the grid's) and
    // its criteria line, "Category : ..., Product Name : ...,  As On Date : 05-Mar-2024".
    static QString reportQuery(const RatesFilter &filter, QVariantList *params);
    static QString criteriaLine(const QString &category, const QString &product, const QDate &workingDate);

private:
    QList<RatesRow> m_rows;
    int m_written = 0;
};
