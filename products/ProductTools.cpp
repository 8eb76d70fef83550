/*
 * Tests the books with one query a table, stopping at the first empty one, and tidies the leading
 * number of a text by trimming its zeros. The two functions share no state and write nothing.
 */
#include "ProductTools.h"

#include "masterdata/MasterDataRecords.h"
#include "platform/db/DbConnection.h"

namespace ProductTools {

QString missingPrecondition()
{
    const DbConnection &db = *DbConnection::current();
    if (!db.exists(QStringLiteral("SELECT 1 FROM SessionInfo")))
        return QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    if (!db.exists(QStringLiteral("SELECT 1 FROM DailyBalances")))
        return QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
    if (!db.exists(QStringLiteral("SELECT 1 FROM gen_ProductsInfo")))
        return QStringLiteral("No Products is  Defined. Please First Make At least One Product.");
    return {};
}

QString plainNumber(const QString &text)
{
    QString number = MasterDataRecords::leadingNumber(text);
    if (number.isEmpty()) return QStringLiteral("0");
    // Only zeros behind a decimal point may go: "100" must stay 100, while "2.50" becomes "2.5"
    // and "2.00" passes through "2." to "2".
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0'))) number.chop(1);
        if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    }
    while (number.size() > 1 && number.startsWith(QLatin1Char('0')) && number.at(1) != QLatin1Char('.')) number.remove(0, 1);
    return number.isEmpty() ? QStringLiteral("0") : number;
}

} // namespace ProductTools
