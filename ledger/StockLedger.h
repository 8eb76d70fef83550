#pragma once
// The stock ledger: one data_StockInfo row for each product movement of one
// document line, written and removed inside the document's own save.
//
//   sale 1057, 5 x 12.50        ->  StockOut 5   OutAmount 62.50   "SALES"
//   purchase 57, 24 x 4.50      ->  StockIn 24   InAmount 108.00   "PURCHASE"
//   stock journal line of -3    ->  StockOut 3                     "ISSUE"
//
// A product's stock on hand is its opening stock of the session
// (StockBalances) plus its in-rows less its out-rows there. The amount on a
// row is the line's own amount at the document's rate, so a sale's out-row
// carries the sale value, not the cost.
//
// The call order of a document screen: a new document writes its header, then
// its lines and their stock rows; an update removes the document's stock
// rows and lines and writes both again; a delete removes the vouchers, the
// stock rows, the lines and the header. All of it in one transaction.

#include "core/Money.h"

#include <QDate>
#include <QString>

// Inserts one row: an in-row (StockOut and OutAmount 0) when stockIn is true,
// an out-row (StockIn and InAmount 0) otherwise. Values are written as given;
// runs in the caller's transaction and database errors reach the caller.
void AddStockEntry(const QDate &stockDate, int sessionID, qint64 dailyBalancesID, qint64 productID, bool stockIn,
                   const Money &quantity, const Money &unitCost, const Money &amount, qint64 documentID,
                   const QString &type);

// One row as AddStockEntry takes it.
struct StockEntry
{
    QDate stockDate;
    int sessionID = 0;
    qint64 dailyBalancesID = 0;
    qint64 productID = 0;
    bool stockIn = false;
    Money quantity;
    Money unitCost;
    Money amount;
    qint64 documentID = 0;
    QString type;
};

// The rows of a document's lines, in their order, each as AddStockEntry
// writes it: a sale of 20 lines is one statement, not 20.
void AddStockEntries(const QList<StockEntry> &rows);

// Removes every row of one document in the session, found by the document's
// key and movement type, whether or not its lines still exist:
//   "SALES", "PURCHASE", "SRETURN", "PRETURN" and the manufacturing types
//   "MFG", "MFC", "MFW"   rows of that type only;
//   "ISSUE", "RECEIVE", "RECEIVE,ISSUE"   the stock document's rows of both
//   stock types (a stock document's in-rows are "RECEIVE", its out-rows
//   "ISSUE"; rows stored before that rule may carry either);
//   any other text (a pending or panel bill's own type)   nothing: their
//   rows carry "SALES".
void DeleteStockEntries(qint64 documentID, int sessionID, const QString &type);

class DbConnection;
struct BoundStatement;

// The repairs of the utilities, inside the caller's transaction; each gives
// the rows it moved.
//   A product's rows move to another product: the rows of the documents
//   `documents` selects (their SalesID), and the manufacturing rows of the
//   product that meet `ownRows` (" AND ..." over the stock rows, with its
//   values).
int moveProductRows(DbConnection &db, qint64 fromProduct, qint64 toProduct, const BoundStatement &documents,
                    const BoundStatement &ownRows);
//   The rows of the documents dated `from` move to the day `to` (its
//   working-day row `dailyBalancesID`); manufacturing rows keep their day.
int moveDocumentRowsToDay(DbConnection &db, const QDate &from, const QDate &to, qint64 dailyBalancesID);
