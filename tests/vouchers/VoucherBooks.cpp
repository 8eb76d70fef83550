/*
 * Prepares the books that voucher tests start from and gives them short ways to write and read
 * vouchers. fresh() builds a database, pins today's date, adds accounts, starts a session and
 * loads the settings; the other functions work on the current connection, so fresh() has to come
 * first. voucher() writes header and lines directly with SQL, without the checks a save makes,
 * while lines(), voucherNo() and count() read back what is stored in a form a test can compare.
 */
#include "VoucherBooks.h"

#include "TestBooks.h"
#include "accounts/SessionStart.h"
#include "core/SystemDates.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "shell/AppConfig.h"
#include "vouchers/VoucherNumbers.h"

#include <QSqlQuery>
#include <QTest>

namespace VoucherBooks {

namespace {
DbConnection &db() { return *DbConnection::current(); }

// AccountType is the same for banks and expenses, so tests can tell accounts apart by number,
// nature and parent but not by type.
void account(qint64 no, const char *title, const char *nature, qint64 parent, int level)
{
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, ?, ?, ?, ?, ?)"),
              {no, QString::fromLatin1(title), QStringLiteral("ASSESTS"), QString::fromLatin1(nature), parent, level});
}
} // namespace

std::unique_ptr<DbConnection> fresh()
{
    auto books = TestBooks::fresh();
    SystemDates::pinToday(workingDate);
    // Parents go in before the accounts that name them, as BANKS does before HBL CURRENT.
    account(Banks, "BANKS", "General", 100000, 2);
    account(Hbl, "HBL CURRENT", "Detail", Banks, 3);
    account(Mcb, "MCB SAVING", "Detail", Banks, 3);
    account(510000, "OPERATING EXPENSES", "General", 500000, 2);
    account(Rent, "RENT", "Detail", 510000, 3);
    account(Tea, "TEA AND REFRESHMENT", "Detail", 510000, 3);
    account(Depreciation, "DEPRECIATION", "Detail", 510000, 3);
    AppConfig::resetToUnloaded();
    const auto started = SessionStart::startFirstSession(
        {QStringLiteral("2026"), QDate(2026, 1, 1), QDate(2026, 12, 31), firstDay});
    if (!started.ok()) qFatal("the test session could not be started");
    // Adds 15 December as the current day of session 1; a save dated that day finds its
    // DailyBalancesID here.
    db().exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, 1)"), {workingDate});
    AppConfig::LoadAppConfig();
    // The settings record stays empty (every setting at its default) but for
    // the parent of the bank accounts.
    AppConfig::mutableValues().BanksAccount = Banks;
    return books;
}

// ObjectId runs from 1 in the order of keys, the order the letters are given in. The old objects
// are deleted first, so a second call replaces them.
void grant(const QString &letters)
{
    const QStringList keys{QStringLiteral("mnuAccCPV"), QStringLiteral("mnuAccCRV"), QStringLiteral("mnuBPVoucher"),
                           QStringLiteral("mnuBRVoucher"), QStringLiteral("mnuAccJV"), QStringLiteral("mnuBankJV")};
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    for (int i = 0; i < keys.size(); ++i)
        db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {i + 1, ScrambleText(keys.at(i), 40), ScrambleText(QStringLiteral("Form"), 15), ScrambleText(keys.at(i), 40),
                   ScrambleText(QStringLiteral("NA"), 20)});
    RightsStore::setUserLetters(db(), 0, letters);
}

// Neither balance nor date is checked, so a test can store a voucher without lines or in another
// session. DailyBalancesID stays 0, and the header's remark is the voucher number itself.
qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int sessionID, int readOnly,
               const QVariant &bankAccount)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly,"
                       " BankAccountID) VALUES (?, ?, ?, 1, 0, ?, ?, ?)"),
        {date, voucherNo, sessionID, voucherNo, readOnly, bankAccount}, QStringLiteral("VoucherID"));
    for (const QString &l : lines) {
        // "510001 Dr 5" splits into account 510001, side Dr and amount 5. Single spaces are
        // required, since a double one would shift the parts.
        const QStringList p = l.split(u' ');
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)"),
                  {id, p.at(0).toLongLong(), Money::parse(p.at(2)).toVariant(), p.at(1), QStringLiteral("line")});
    }
    return id;
}

QStringList lines(qint64 voucherID)
{
    QStringList out;
    QSqlQuery q = db().exec(QStringLiteral("SELECT AccountNo, DrOrCr, Amount, Remarks FROM VoucherDetails WHERE VoucherID = ?"
                                           " ORDER BY VoucherDetailID"),
                            {voucherID});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                 VoucherNumbers::plain(Money::fromVariant(q.value(2))), q.value(3).toString());
    return out;
}

QString voucherNo(qint64 voucherID)
{
    return db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucherID}).toString();
}

int count(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toInt();
}

} // namespace VoucherBooks
