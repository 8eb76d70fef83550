#include "ScalarLookups.h"

#include "platform/db/DbConnection.h"

#include <QRegularExpression>

namespace {

QVariant firstValue(const QString &sql, const QVariant &arg)
{
    return DbConnection::require().scalar(sql, {arg});
}

int wholeOr(const QVariant &v, int fallback)
{
    return v.isValid() && !v.isNull() ? v.toInt() : fallback;
}

QString textOr(const QVariant &v, const QString &fallback)
{
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

// A code typed as a number ("0123" is 123). Anything else is no number.
bool asNumber(const QString &code, qint64 *value)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,15}\\s*$"));
    if (!digits.match(code).hasMatch()) return false;
    *value = code.trimmed().toLongLong();
    return true;
}

} // namespace

int GetPartyID(const QString &partyCode)
{
    qint64 n = 0;
    if (!asNumber(partyCode, &n)) return 0;
    // Party codes are account numbers kept as text: match them as numbers, so
    // that leading zeros on either side do not matter; a stored code that is
    // no number never matches.
    const QString canonical = QString::number(n);
    const QVariant v = DbConnection::require().scalar(
        QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE "
                       "CASE WHEN ltrim(trim(PartyCode), '0') = '' AND trim(PartyCode) <> '' THEN '0' "
                       "ELSE ltrim(trim(PartyCode), '0') END = ?"),
        {canonical});
    return wholeOr(v, 0);
}

QString GetPartyCode(int partyId)
{
    return textOr(firstValue(QStringLiteral("SELECT PartyCode FROM gen_PartiesInfo WHERE PartyID = ?"), partyId), {});
}

int GetPartyIDByAccount(int accountNo)
{
    return wholeOr(firstValue(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), accountNo), 0);
}

int GetEmployeeID(const QString &employeeCode)
{
    qint64 n = 0;
    if (!asNumber(employeeCode, &n)) return 0;
    return wholeOr(firstValue(QStringLiteral("SELECT EmployeeID FROM Employees WHERE EmployeeCode = ?"), n), 0);
}

QString GetEmployeeCode(int employeeId)
{
    return textOr(firstValue(QStringLiteral("SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?"), employeeId), {});
}

QString GetEmployeeName(int employeeCode)
{
    return textOr(firstValue(QStringLiteral("SELECT EmployeeName FROM Employees WHERE EmployeeCode = ?"), employeeCode), {});
}

int GetProductID(const QString &productCode)
{
    return wholeOr(firstValue(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?"), productCode), 0);
}

QString GetProductCode(int productId)
{
    return textOr(firstValue(QStringLiteral("SELECT ProductCode FROM gen_ProductsInfo WHERE ProductID = ?"), productId), {});
}

QString GetCategoryCode(int categoryId)
{
    return textOr(firstValue(QStringLiteral("SELECT CategoryCode FROM gen_CategoryInfo WHERE CategoryID = ?"), categoryId), {});
}

QString GetGroupCode(int groupId)
{
    return textOr(firstValue(QStringLiteral("SELECT GroupCode FROM gen_GroupInfo WHERE GroupID = ?"), groupId), {});
}

QString GetProductBrand(int productId)
{
    return textOr(firstValue(QStringLiteral("SELECT Brand FROM gen_ProductsInfo WHERE ProductID = ?"), productId),
                  QStringLiteral("My Company"));
}

Quantity GetUnitScale(const QString &unitId)
{
    bool ok = false;
    int key = unitId.trimmed().toInt(&ok);
    if (!ok) key = 0;
    const QVariant v = firstValue(QStringLiteral("SELECT Scale FROM gen_Units WHERE UnitID = ?"), key);
    return v.isValid() && !v.isNull() ? Quantity::fromVariant(v) : Quantity::fromWhole(1);
}
