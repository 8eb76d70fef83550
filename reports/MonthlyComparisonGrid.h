#pragma once
// The month-by-month comparison of a list of entities (accounts, or parties
// through their accounts): one row per entity and month, and per side where
// debits and credits stand apart, from one grouped pass over the month
// totals the books keep of the months covered.
//
//   MonthlyComparisonGrid g;
//   g.entities = {"SELECT AccountNo, AccountNo AS EntityKey, AccountTitle AS EntityTitle"
//                 " FROM Accounts WHERE ParentAccount = ?", {510000}};
//   g.first = QDate(2027, 1, 1); g.last = QDate(2027, 3, 1);   // January to March
//   g.measure = MonthlyComparisonGrid::DebitAndCredit;
//   BoundStatement s = g.statement(db.dialect());
//     -> AccountNo, AccountTitle, MonthNo (1, 2, 3), MonthName ("Jan-2027"), DrorCr, Amount
//
// An entity may stand on several rows of its list (a party with two
// accounts): its amounts add up in each month. Month names are the
// program's own English words, whatever language the database server
// speaks. MonthNo counts from January of the first month's year, so a grid
// running into the next year goes on with 13, 14, ... and stays in date order.

#include "platform/db/BoundStatement.h"

#include <QDate>
#include <QString>

class SqlDialect;

class MonthlyComparisonGrid
{
public:
    enum Measure { Amount, Debit, Credit, DebitAndCredit };
    enum Labels { Short, Numbered };          // "Feb-2027" / "02. February"
    enum Join { EveryEntity, EntitiesWithLines };

    // AccountNo, EntityKey, EntityTitle, with its own bound values.
    BoundStatement entities;
    QString keyName = QStringLiteral("AccountNo");
    QString titleName = QStringLiteral("AccountTitle");
    Measure measure = Amount;
    Labels labels = Short;
    Join join = EveryEntity;
    // The first and the last month covered (any day of each).
    QDate first;
    QDate last;

    BoundStatement statement(const SqlDialect &dialect) const;

    // The twelve names, in English: 1 "January" ... 12 "December".
    static QString monthName(int month);
    static QString label(const QDate &month, Labels labels);
};
