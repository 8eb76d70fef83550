#pragma once
// The buyer's re-order list: which products are to be bought again and which
// are no longer stocked, marked on a grid of the products with their stock,
// and the list printed with each marked product's last supplier, its last,
// smallest and largest purchase this session and its stock. A purchase of a
// product takes its mark off again (the purchase saving does that).
//
// Always the current session, from the first working day to the working
// date. Only the marks the buyer changed are written, each only as it was
// shown: a product marked or unmarked at another workstation since then
// refuses the update, naming the product, and nothing is written.

#include "core/Money.h"
#include "platform/db/BoundStatement.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class ProductOrderPlan
{
public:
    // The category and product boxes: a key when a row is chosen, else
    // invalid; the shown text for the printed criteria.
    struct Choice
    {
        QVariant category;
        QVariant product;
        QString categoryTitle;
        QString productTitle;
    };

    struct Row
    {
        qint64 productID = 0;
        QString title;
        bool discontinue = false;
        bool displayInOrder = false;
        Money availableStock;
        // As the books held them when the grid was shown.
        bool storedDiscontinue = false;
        bool storedDisplayInOrder = false;

        bool changed() const { return discontinue != storedDiscontinue || displayInOrder != storedDisplayInOrder; }
    };

    // Every category, and the products of one (or of all): discontinued
    // ones included, the buyer may mark them back.
    static QList<QPair<qint64, QString>> categories();
    static QList<QPair<qint64, QString>> products(const QVariant &category);

    // The products with stock figures in the current session, by title.
    static QList<Row> stockFlags(const Choice &choice);

    struct Refusal
    {
        QString message;
        int row = -1;
    };
    // Writes the changed rows in one transaction; nothing on a refusal.
    static std::optional<Refusal> update(const QList<Row> &rows, int *written = nullptr);

    // The printed list: every product marked for re-ordering within the
    // choice, in the order of the purchase analysis template's fields.
    static BoundStatement LoadPurchaseOrderPlan(const Choice &choice);
};
