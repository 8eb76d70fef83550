#pragma once
// The opening stock the books keep, product by product and session by
// session (StockBalances): every statement that writes it from outside the
// session routines. A new product opens the current session with nothing; an
// opening typed or adjusted is the quantity at the loose purchase rate:
//
//   PANADOL 500MG   opening 0                           (a new product)
//   set to 120 at 1.2500         ->  opening 120, in 120, value 150.0000
//   adjusted by -20 at 1.2500    ->  opening 100, out -20, value 125.0000
//
// Each runs in the caller's transaction; the caller locks what it must.

#include "core/Money.h"

#include <QDate>
#include <QVariant>

class DbConnection;

class StockBalanceRecords
{
public:
    // The product's row of the session, with no stock.
    static void addEmptyRow(DbConnection &db, int sessionID, qint64 productID);
    // The product's rows of every session, as the product goes.
    static void removeProduct(DbConnection &db, qint64 productID);

    // The session's opening becomes `quantity` at `rate`, entered as stock in.
    static void setOpening(DbConnection &db, int sessionID, qint64 productID, const Money &quantity, const Money &rate);
    // The same for one row as it was shown (its key and stored figures):
    // false, and nothing written, when the row stands otherwise now.
    struct ShownRow
    {
        qint64 stockBalancesID = 0;
        qint64 productID = 0;
        Money opening;
        Money in;
        Money rate;
        Money amount;
    };
    static bool setOpeningAsShown(DbConnection &db, int sessionID, const ShownRow &shown, const Money &quantity,
                                  const Money &rate, const Money &amount);
    // An adjustment of the opening by `quantity` (out when negative) at
    // `rate`: its value joins the opening value, and the quantity in or out
    // is kept as the last entry. `expiry` is written too (a null date clears it).
    static void adjustOpening(DbConnection &db, int sessionID, qint64 productID, const Money &quantity, const Money &rate,
                              const QVariant &expiry);
    // The expiry date alone (a null date clears it).
    static void setExpiry(DbConnection &db, int sessionID, qint64 productID, const QVariant &expiry);
};
