#pragma once
// The code a new product is offered, by the setting ProductDefaultCode:
//
//   running number (True):  one above the highest numeric code      2500 -> 2501
//   group form (False):     group code, category code, 4-digit serial 12 + 0007 -> 120008
//   first product:          group code, category code and "0001"     120001
//
// Codes that are no numbers (a maker's bar code typed by hand, an old code
// with letters) take no part and never make the rule fail. The rule always
// offers a code that no product has: a running number that has grown past
// six digits carries on (1000000, 1000001 ...), and a group whose serials
// have passed 9999 carries on with five digits after its group and category
// codes, whatever the length of those codes.

#include <QString>
#include <QVariant>
#include <functional>

class DbConnection;

class ProductCodes
{
public:
    struct Request
    {
        bool runningNumber = false;              // ProductDefaultCode
        QString column = QStringLiteral("ProductCode");   // or ProductCodeOld, the short code
        QVariant groupId;                        // null when no group is chosen
        QVariant categoryId;
        // Whether a code may be offered; by default, when no product has it in the column.
        std::function<bool(const QString &)> isFree;
    };

    static QString GenerateProductCode(const DbConnection &db, const Request &request);

    // The group's and the category's codes as they lead a product code; empty when none.
    static QString groupCode(const DbConnection &db, const QVariant &groupId);
    static QString categoryCode(const DbConnection &db, const QVariant &categoryId);

    // Whether some product has exactly this text in the column.
    static bool isTaken(const DbConnection &db, const QString &column, const QString &code);

private:
    static QString nextRunningNumber(const DbConnection &db, const Request &request, const QString &firstCode);
    static QString nextSerial(const DbConnection &db, const Request &request, const QString &prefix);
};
