/*
 * Gives the next numbers of the staff series in the current session; a kind without a prefix
 * yields 0 before any number is read.
 */
#include "PayRollSeries.h"

#include "Cls_PayRoll.h"
#include "VoucherSeries.h"
#include "shell/AppConfig.h"

qint64 NextAdvanceVoucherNo(const QString &kind)
{
    const QString prefix = Cls_PayRoll::advancePrefix(kind);
    if (prefix.isEmpty()) return 0;
    return NextVoucherNumber(prefix, AppConfig::values().CurrentSessionID);
}

qint64 NextSalaryVoucherNo()
{
    return NextVoucherNumber(QStringLiteral("SP-"), AppConfig::values().CurrentSessionID);
}
