#include "AccountRules.h"

#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"
#include "ledger/VoucherWriter.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "shell/AppConfigRecords.h"

#include <QSqlQuery>

bool AccountRules::isDetail(const QString &nature)
{
    return nature.trimmed().compare(QLatin1String("Detail"), Qt::CaseInsensitive) == 0;
}

std::optional<AccountRules::Proposal> AccountRules::proposeChild(qint64 parentAccount)
{
    if (AccountExists(parentAccount).isEmpty()) return std::nullopt;
    const QVariant nature = ledgerConnection().scalar(
        QStringLiteral("SELECT AccountNature FROM Accounts WHERE AccountNo = ?"), {parentAccount});
    if (isDetail(nature.toString())) return std::nullopt;
    const QString level = GetAccountLevel(parentAccount);
    // The parent's number owns the block below it: 100000 the numbers up to
    // 199999, 110000 those up to 119999. A general child steps by a tenth of
    // the block (110000, 120000 ...), a detail child by one (110001, 110002 ...).
    qint64 block = 1;
    while (block < 100000 && parentAccount % (block * 10) == 0) block *= 10;
    const auto firstFree = [parentAccount, block](qint64 number, qint64 step) -> qint64 {
        if (step <= 0) return 0;
        // Past the highest child, any number some other account already holds
        // (a series that ran into this block) is stepped over.
        while (number < parentAccount + block && number <= 999999 && !AccountExists(number).isEmpty()) number += step;
        return number < parentAccount + block && number <= 999999 ? number : 0;
    };
    if (level == QLatin1String("1")) {
        // With no child yet the first one is the parent's number plus a step:
        // New under 100000 proposes 110000, never a number Save must refuse.
        const qint64 step = block >= 10 ? block / 10 : 0;
        const qint64 next = GetNextChildAccount(parentAccount);
        return Proposal{firstFree(next > 0 ? next : parentAccount + step, step), QStringLiteral("General")};
    }
    if (level == QLatin1String("2"))
        return Proposal{firstFree(GetMaxChildAccount(parentAccount), block >= 10 ? 1 : 0), QStringLiteral("Detail")};
    return std::nullopt;
}

int AccountRules::levelFor(const QString &nature, qint64 parentAccount)
{
    if (isDetail(nature)) return 3;
    const QVariant level = ledgerConnection().scalar(
        QStringLiteral("SELECT AccountLevel FROM Accounts WHERE AccountNo = ?"), {parentAccount});
    return (level.isValid() && !level.isNull() ? level.toInt() : 0) + 1;
}

int AccountRules::readOnlyFor(const QString &nature)
{
    return isDetail(nature) ? 0 : 1;
}

AccountRules::SaveResult AccountRules::createAccount(const ChartAccount &a)
{
    DbConnection &db = ledgerConnection();
    const QString title = a.AccountTitle.trimmed();
    TransactionGuard tx(db);
    // A refusal writes nothing; the guard still ends committed so that a
    // caller's own save is not abandoned by a question it may answer itself.
    if (!AccountExists(a.AccountNo).isEmpty()) {
        tx.commit();
        return SaveResult::NumberTaken;
    }
    if (!a.ThroughSystemOnly
        && db.exists(QStringLiteral("SELECT 1 FROM Accounts WHERE ") + db.dialect().sameFolded(QStringLiteral("AccountTitle")),
                     {title})) {
        tx.commit();
        return SaveResult::TitleTaken;
    }
    const QString nature = a.AccountNature.trimmed();
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                           " AccountLevel, Remarks, Discontinue, ReadOnly, ThroughSystemOnly)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
            {a.AccountNo, title, a.AccountType.trimmed(), nature, a.ParentAccount, levelFor(nature, a.ParentAccount),
             a.Remarks.trimmed(), a.ThroughSystemOnly ? 1 : readOnlyFor(nature), a.ThroughSystemOnly ? 1 : 0});
    db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                           " VALUES (?, ?, 0, 0, 0)"),
            {AppConfig::values().CurrentSessionID, a.AccountNo});
    tx.commit();
    return SaveResult::Saved;
}

AccountRules::Usage AccountRules::usage(qint64 accountNo)
{
    DbConnection &db = ledgerConnection();
    if (db.exists(QStringLiteral("SELECT 1 FROM VoucherDetails WHERE AccountNo = ?"), {accountNo}))
        return Usage::InVouchers;
    if (db.exists(QStringLiteral("SELECT 1 FROM SessionBalances WHERE AccountNo = ? AND OpeningBal <> 0"), {accountNo}))
        return Usage::HasOpeningBalance;
    if (db.exists(QStringLiteral("SELECT 1 FROM Accounts WHERE ParentAccount = ?"), {accountNo}))
        return Usage::HasChildren;
    if (!AppConfig::settingNamingAccount(accountNo).isEmpty()) return Usage::NamedBySetting;
    return Usage::Free;
}

AccountRules::Usage AccountRules::deleteAccount(qint64 accountNo)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    // Asked again inside: a line posted meanwhile on another workstation keeps the account.
    const Usage inUse = usage(accountNo);
    if (inUse != Usage::Free) return inUse;
    db.exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
    db.exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo = ?"), {accountNo});
    tx.commit();
    return Usage::Free;
}

QString AccountRules::namedBySettingText(qint64 accountNo, const QString &who)
{
    return QStringLiteral("This %1 is named by the setting \"%2\" of the Application Configuration. "
                          "Name another account there first, then delete it.")
        .arg(who, AppConfig::settingNamingAccount(accountNo));
}

bool AccountRules::isFirstLevel(qint64 accountNo)
{
    return ledgerConnection().exists(
        QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND lower(AccountNature) = 'general'"
                       " AND ParentAccount = 0 AND AccountLevel = 1"),
        {accountNo});
}

bool AccountRules::isSystemOnly(qint64 accountNo)
{
    return ledgerConnection().exists(
        QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND ThroughSystemOnly = 1"), {accountNo});
}

namespace {
AccountRules::ReferenceCarrier s_laterReferences;
} // namespace

void AccountRules::setLaterReferences(ReferenceCarrier carrier)
{
    s_laterReferences = std::move(carrier);
}

bool AccountRules::carryReferences(qint64 from, qint64 to)
{
    DbConnection &db = ledgerConnection();
    // Every record that files something under the account follows it, each
    // moved by the library whose records they are: the ledger's lines and
    // bank vouchers, the session balances here, the parties, party types,
    // employees and paid balances of the libraries built after this one
    // (handed here at start), and the posting accounts of the settings.
    VoucherWriter::moveAccountNumber(db, from, to);
    db.exec(QStringLiteral("UPDATE SessionBalances SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
    db.exec(QStringLiteral("UPDATE SessionBalancesInc SET AccountNo = ? WHERE AccountNo = ?"), {to, from});
    if (!s_laterReferences)
        throw DbError(QStringLiteral("The account's parties and employees have no records to follow it: the program did not"
                                     " wire them"));
    s_laterReferences(from, to);

    bool moved = false;
    const QStringList columns = AppConfig::accountColumns();
    if (db.exists(QStringLiteral("SELECT 1 FROM gen_AppConfig"))) {
        for (const QString &column : columns)
            moved = AppConfigRecords::moveAccountNumber(db, column, from, to) || moved;
        return moved;
    }
    // New books run on the defaults, which name the cash in hand: renumbered,
    // the defaults are written down with the new number in its place.
    const QHash<QString, QVariant> defaults = AppConfig::defaultColumns();
    for (const QString &column : columns)
        moved = moved || defaults.value(column).toLongLong() == from;
    if (!moved) return false;
    QStringList names;
    QVariantList values;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        names << it.key();
        values << (columns.contains(it.key()) && it.value().toLongLong() == from ? QVariant(to) : it.value());
    }
    AppConfigRecords::writeColumns(db, names, values);
    return true;
}

void AccountRules::followTitle(qint64 accountNo, const QString &title, const std::optional<QString> &remarks)
{
    DbConnection &db = ledgerConnection();
    if (remarks)
        db.exec(QStringLiteral("UPDATE Accounts SET AccountTitle = ?, Remarks = ? WHERE AccountNo = ?"),
                {title, *remarks, accountNo});
    else
        db.exec(QStringLiteral("UPDATE Accounts SET AccountTitle = ? WHERE AccountNo = ?"), {title, accountNo});
}

void AccountRules::setAccountType(qint64 accountNo, const QString &accountType)
{
    ledgerConnection().exec(QStringLiteral("UPDATE Accounts SET AccountType = ? WHERE AccountNo = ?"),
                            {accountType, accountNo});
}

AccountRules::SaveResult AccountRules::updateAccount(qint64 originalNo, const ChartAccount &a)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT AccountNature, ParentAccount FROM Accounts WHERE AccountNo = ?"), {originalNo});
    if (!q.next()) return SaveResult::Missing;
    const QString nature = q.value(0).toString().trimmed();
    const qint64 parent = q.value(1).toLongLong();
    if (isSystemOnly(originalNo)) return SaveResult::SystemAccount;
    if (isFirstLevel(originalNo)) return SaveResult::ReadOnlyAccount;
    // Only a Detail account's number can change.
    const qint64 number = isDetail(nature) ? a.AccountNo : originalNo;
    const QString title = a.AccountTitle.trimmed();
    if (number != originalNo && !AccountExists(number).isEmpty()) return SaveResult::NumberTaken;
    if (db.exists(QStringLiteral("SELECT 1 FROM Accounts WHERE %1 AND AccountNo <> ?")
                      .arg(db.dialect().sameFolded(QStringLiteral("AccountTitle"))),
                  {title, originalNo}))
        return SaveResult::TitleTaken;

    db.exec(QStringLiteral("UPDATE Accounts SET AccountNo = ?, AccountTitle = ?, Remarks = ?, AccountLevel = ?, ReadOnly = ?"
                           " WHERE AccountNo = ?"),
            {number, title, a.Remarks.trimmed(), levelFor(nature, parent), readOnlyFor(nature), originalNo});
    const bool settingsMoved = number != originalNo && carryReferences(originalNo, number);
    if (!db.exists(QStringLiteral("SELECT 1 FROM SessionBalances WHERE AccountNo = ?"), {number}))
        db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                               " VALUES (?, ?, 0, 0, 0)"),
                {AppConfig::values().CurrentSessionID, number});
    tx.commit();
    // The next voucher must post to the new number at once.
    if (settingsMoved) AppConfig::LoadAppConfig();
    return SaveResult::Saved;
}
