#pragma once
// The opening stock of the products in a session, as the store-keeper
// corrects it after the count: a quantity and a rate per product, the value
// following from the two.
//
// The figures are shown as stored, sign and all: a product that opened the
// session short (a negative opening) still reads negative and, unless the
// operator retypes it, is stored back untouched. An update writes only the
// rows the operator changed, in one transaction, and refuses the lot when one
// of them was changed at another workstation (a stock adjustment from the
// product editor, say) since the grid was shown.

#include "core/Money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <optional>

class StockOpening
{
public:
    // Which rows the grid shows; 0 for a box without a choice.
    struct Filter
    {
        int sessionID = 0;
        qint64 groupID = 0;
        qint64 categoryID = 0;
        bool orderByTitle = false;
    };

    struct Row
    {
        qint64 stockBalancesID = 0;
        qint64 productID = 0;
        QString code;
        QString title;
        // As typed (loaded as stored).
        Money quantity;
        Money rate;
        Money amount;
        // As the books held them when the grid was shown.
        Money storedOpening;
        Money storedIn;
        Money storedRate;
        Money storedAmount;

        bool changed() const { return quantity != storedIn || rate != storedRate || amount != storedAmount; }
    };

    static bool anySession();
    static bool anyProduct();
    // The current session gets a zero row for every product whenever it has
    // none yet (a session started before its products were made, say);
    // true when rows were made.
    static bool seedSession(int currentSessionID);

    static QList<QPair<int, QString>> currentSessions();
    static QList<QPair<qint64, QString>> groups();
    static QList<QPair<qint64, QString>> categories(qint64 groupID);

    // The session's rows of the chosen group and category.
    static QList<Row> rows(const Filter &filter);

    // A cell's number: its leading decimal number, a minus in front read so
    // that the window sees a pasted negative (NumberRole::SignedAmount); 0 for none.
    static Money cellNumber(const QString &text);
    // The plainest text of a number: no grouping, no trailing zeros.
    static QString cellText(const Money &value);
    // Quantity times rate, to the paisa.
    static Money amountOf(const Money &quantity, const Money &rate);
    // Total quantity and total amount, rounded to the paisa at every step.
    static QPair<Money, Money> totals(const QList<Row> &rows);

    struct Refusal
    {
        QString message;
        int row = -1;   // the grid row refused, -1 for the whole update
    };
    // Writes the changed rows of the current session; nothing on a refusal.
    static std::optional<Refusal> update(int sessionID, const QList<Row> &rows, int *written = nullptr);

    // The printout's rows: product code, title, opening quantity.
    static QString printStatement(const Filter &filter, QVariantList *params);
};
