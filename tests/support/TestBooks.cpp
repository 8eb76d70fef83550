/*
 * Builds test databases from the application's own schema parts and fills them with vouchers. Both
 * ways of getting a schema, a fresh database or an upgrade of a given connection, wire the
 * application's rules first.
 */
#include "TestBooks.h"

#include "app/AppRules.h"
#include "app/AppSchema.h"
#include "core/Money.h"
#include "ledger/VoucherLines.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace TestBooks {
// The books' rules that follow the settings, as the program wires them.
std::unique_ptr<DbConnection> fresh()
{
    AppRules::wire();
    return TestDb::fresh(AppSchema::parts(), TestDb::Sharing::WholeRun);
}

void upgrade(DbConnection &db)
{
    AppRules::wire();
    SchemaRunner::upgrade(db, AppSchema::parts());
}

void journal(DbConnection &db, const QString &number, int lines)
{
    TransactionGuard guard(db);
    const qint64 id = db.insertReturning(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, DailyBalancesID)"
                                                        " VALUES (?, ?, 1, 1)"),
                                         {QDate(2026, 12, 15), number}, QStringLiteral("VoucherID"));
    const QString remark = QStringLiteral("Stock count adjustment of the pharmacy counter, shelf ") + QString(200, QLatin1Char('x'));
    // Each pass adds two rows of opposite sign, so the voucher sums to zero for any count: `lines`
    // = 3 gives 6 rows, 30.00 on either side.
    for (int i = 0; i < lines; ++i) {
        AddVoucherDetail(id, 110001, Money::fromUnits(100000), remark);
        AddVoucherDetail(id, 120001, Money::fromUnits(-100000), remark);
    }
    guard.commit();
}
} // namespace TestBooks
