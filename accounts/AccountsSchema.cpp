#include "AccountsSchema.h"

#include "platform/db/DbConnection.h"

namespace {

struct StartingAccount
{
    int no;
    const char *title;
    const char *type;
    const char *nature;
    int parent;
    int level;
    int readOnly;
    int throughSystemOnly;
    const char *remarks;
};

// The chart a new set of books opens with. Nothing in the program creates a
// first-level account, so the five classes come with the database; the cash
// account is the one the settings post cash to until someone chooses another;
// CUSTOMERS and SUPPLIERS are the control accounts of party types 1 and 2, and
// NET CASH SALE is the ledger account of the walk-in customer, party 1.
const StartingAccount kStartingChart[] = {
    {100000, "ASSESTS", "ASSESTS", "General", 0, 1, 1, 0, nullptr},
    {200000, "LIABILITIES", "LIABILITIES", "General", 0, 1, 1, 0, nullptr},
    {300000, "EQUITY", "EQUITY", "General", 0, 1, 1, 0, nullptr},
    {400000, "REVENUES", "REVENUES", "General", 0, 1, 1, 0, nullptr},
    {500000, "EXPENSES", "EXPENSES", "General", 0, 1, 1, 0, nullptr},
    {110000, "CASH AND BANK", "ASSESTS", "General", 100000, 2, 1, 0, nullptr},
    {110001, "CASH IN HAND", "ASSESTS", "Detail", 110000, 3, 0, 0, nullptr},
    {120000, "CUSTOMERS", "ASSESTS", "General", 100000, 2, 1, 1, "Auto Generate Party Type Account"},
    {120001, "NET CASH SALE", "ASSESTS", "Detail", 120000, 3, 1, 1, nullptr},
    {210000, "SUPPLIERS", "LIABILITIES", "General", 200000, 2, 1, 1, "Auto Generate Party Type Account"},
};

void seedStartingChart(DbConnection &db)
{
    for (const StartingAccount &a : kStartingChart) {
        db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                               " AccountLevel, Remarks, Discontinue, ReadOnly, ThroughSystemOnly)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                {a.no, QString::fromLatin1(a.title), QString::fromLatin1(a.type), QString::fromLatin1(a.nature),
                 a.parent, a.level, a.remarks ? QVariant(QString::fromLatin1(a.remarks)) : QVariant(QMetaType::fromType<QString>()),
                 a.readOnly, a.throughSystemOnly});
    }
}

} // namespace

SchemaPart accountsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("accounts");
    part.steps.append({1,
        {
            // The chart of accounts: a tree of three levels. General accounts
            // group, Detail accounts take voucher lines.
            QStringLiteral(
                "CREATE TABLE Accounts ("
                " AccountNo INTEGER NOT NULL PRIMARY KEY,"
                " AccountTitle VARCHAR(100) NOT NULL,"
                " AccountType VARCHAR(20),"
                " AccountNature VARCHAR(20),"
                " ParentAccount INTEGER DEFAULT 0,"
                " AccountLevel SMALLINT,"
                " Remarks VARCHAR(100),"
                " Discontinue INTEGER NOT NULL DEFAULT 0,"
                " ReadOnly INTEGER NOT NULL DEFAULT 0,"
                " ThroughSystemOnly INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_Accounts_Parent ON Accounts (ParentAccount, AccountNo)"),

            // Accounting sessions (as a rule a year each); one is current.
            QStringLiteral(
                "CREATE TABLE SessionInfo ("
                " SessionID {ID},"
                " SessionTitle VARCHAR(50),"
                " SessionFrom DATE,"
                " SessionTo DATE,"
                " CurrentSession INTEGER NOT NULL DEFAULT 0)"),

            // Opening balance of each account in each session, debit positive.
            // CrAmount holds a credit opening as the negative number itself.
            QStringLiteral(
                "CREATE TABLE SessionBalances ("
                " SessionBalancesID {ID},"
                " SessionID INTEGER NOT NULL,"
                " AccountNo INTEGER NOT NULL,"
                " OpeningBal NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " DrAmount NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " CrAmount NUMERIC(19,4) NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_SessionBalances_Account ON SessionBalances (AccountNo, SessionID)"),
            QStringLiteral("CREATE INDEX ix_SessionBalances_Session ON SessionBalances (SessionID)"),

            // Closing balances of the income and expense accounts of a closed session.
            QStringLiteral(
                "CREATE TABLE SessionBalancesInc ("
                " SessionBalancesIncID {ID},"
                " SessionID INTEGER NOT NULL,"
                " AccountNo INTEGER NOT NULL,"
                " Amount NUMERIC(19,4) NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE INDEX ix_SessionBalancesInc_Session ON SessionBalancesInc (SessionID, AccountNo)"),

            // Opening stock of each product in each session.
            QStringLiteral(
                "CREATE TABLE StockBalances ("
                " StockBalancesID {ID},"
                " SessionID INTEGER NOT NULL,"
                " ProductID INTEGER NOT NULL,"
                " OpeningBal NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " StockIn NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " StockOut NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " StockRate NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " StockAmount NUMERIC(19,4) NOT NULL DEFAULT 0,"
                " ExpDate DATE)"),
            QStringLiteral("CREATE INDEX ix_StockBalances_Product ON StockBalances (ProductID, SessionID)"),
            QStringLiteral("CREATE INDEX ix_StockBalances_Session ON StockBalances (SessionID)"),

            // Working days: one row per registered date; CurrentDate marks today's.
            QStringLiteral(
                "CREATE TABLE DailyBalances ("
                " DailyBalancesID {ID},"
                " DailyDate DATE NOT NULL,"
                " CurrentDate INTEGER NOT NULL DEFAULT 0,"
                " SessionId INTEGER)"),
            QStringLiteral("CREATE INDEX ix_DailyBalances_Date ON DailyBalances (DailyDate)"),
        },
        seedStartingChart});
    return part;
}
