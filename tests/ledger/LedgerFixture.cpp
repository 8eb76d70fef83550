/*
 * Builds a new ledger database and fills it with the accounts, sessions, opening balances and
 * vouchers that a test names. fresh() has to run first, because the other helpers write to the
 * current connection without checking that there is one. The caller owns the connection it returns
 * and must hold it for as long as the books are in use. Rows are inserted by plain SQL, except
 * voucher lines, which go through the ledger's own AddVoucherDetail. Nothing here compares debits
 * with credits, so a test that needs balanced books must state balanced lines.
 */
#include "LedgerFixture.h"

#include "accounts/AccountsSchema.h"
#include "accounts/LedgerViewsSchema.h"
#include "documents/DocumentRecords.h"
#include "ledger/PostingClass.h"
#include "ledger/LedgerSchema.h"
#include "ledger/VoucherLines.h"

namespace {

// Stand-ins for the tables of the master data, parties, products and
// documents, with the columns the ledger reads and writes.
SchemaPart neighbours()
{
    SchemaPart p;
    p.name = QStringLiteral("ledger-test-neighbours");
    // Party types 1 and 2 lead to accounts 120000 and 210000 and type 3 to none, so a lookup by
    // type can meet a null account. Products and documents start empty. A document's amounts
    // default to 0, but its two voucher keys start as null.
    p.steps.append({1,
        {
            QStringLiteral("CREATE TABLE gen_BusinessUnitsInfo (BusinessUnitID INTEGER PRIMARY KEY, BusinessUnitTitle VARCHAR(50))"),
            QStringLiteral("INSERT INTO gen_BusinessUnitsInfo VALUES (1, 'MAIN STORE'), (2, 'CITY BRANCH')"),
            QStringLiteral("CREATE TABLE gen_PartyTypesInfo (PartyTypeID INTEGER PRIMARY KEY, AssociatedAccouunt INTEGER)"),
            QStringLiteral("INSERT INTO gen_PartyTypesInfo VALUES (1, 120000), (2, 210000), (3, NULL)"),
            QStringLiteral("CREATE TABLE gen_PartiesInfo (PartyID INTEGER PRIMARY KEY, AccountNo INTEGER)"),
            QStringLiteral("INSERT INTO gen_PartiesInfo VALUES (1, 120001)"),
            QStringLiteral("CREATE VIEW vw_PartiesInfo AS SELECT PartyID, AccountNo FROM gen_PartiesInfo"),
            QStringLiteral("CREATE TABLE gen_ProductsInfo (ProductID INTEGER PRIMARY KEY, UnitPrice2 NUMERIC(19,4))"),
            // The settings' accounts, with no row: every setting at its default.
            QStringLiteral("CREATE TABLE gen_AppConfig (Cash INTEGER, SalesAccount INTEGER, SalesDiscountAccount INTEGER,"
                           " PurchaseAccount INTEGER, EquityAccount INTEGER)"),
            QStringLiteral("CREATE TABLE data_SalesInfo (SalesID {ID}, SalesVNo INTEGER, SalesDate DATE, SessionID INTEGER,"
                           " BusinessUnitID INTEGER, PartyID INTEGER, Remarks TEXT, Type VARCHAR(20),"
                           " TotalAmount NUMERIC(19,4) DEFAULT 0, Expense NUMERIC(19,4) DEFAULT 0,"
                           " GrossAmount NUMERIC(19,4) DEFAULT 0, SpecialDiscount NUMERIC(19,4) DEFAULT 0,"
                           " CashReceived NUMERIC(19,4) DEFAULT 0, AccountVoucherID INTEGER, CashVoucherID INTEGER)"),
            QStringLiteral("CREATE TABLE data_SalesDetail (SalesDetailID {ID}, SalesID INTEGER, ProductID INTEGER,"
                           " Quantity NUMERIC(19,4), UnitRate NUMERIC(19,4), CostRate NUMERIC(19,4))"),
        },
        {}});
    return p;
}

} // namespace

namespace LedgerFixture {

std::unique_ptr<DbConnection> fresh()
{
    // The postings keep their voucher keys on the documents through the
    // documents' own writer, as the program hands it to them.
    PostingClass::setVoucherKeysWriter(&DocumentRecords::storeVoucherKeys);
    return TestDb::fresh({ledgerSchema(), accountsSchema(), neighbours(), ledgerViewsSchema()});
}

// The level is stored as given, not worked out from the parent, so the two must be made to agree
// by the caller.
void account(qint64 no, const QString &title, const QString &type, const QString &nature, qint64 parent, int level)
{
    DbConnection::current()->exec(
        QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
        {no, title, type, nature, parent, level});
}

void opening(int sessionID, qint64 accountNo, const char *amount)
{
    // The sign runs the other way from a voucher line: here a positive amount is a debit. The
    // credit column keeps its minus sign, so "500" stores 500, 500, 0 and "-200" stores -200, 0,
    // -200.
    const Money m = Money::parse(QString::fromLatin1(amount));
    DbConnection::current()->exec(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) VALUES (?, ?, ?, ?, ?)"),
        {sessionID, accountNo, m.toVariant(), (m > Money() ? m : Money()).toVariant(),
         (m < Money() ? m : Money()).toVariant()});
}

qint64 voucher(const QString &voucherNo, const QDate &date, int sessionID, const QList<Line> &lines,
               int businessUnitID, int readOnly)
{
    DbConnection &db = *DbConnection::current();
    // The voucher number doubles as the remark of the header and of each line.
    const qint64 id = db.insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks, DailyBalancesID, ReadOnly)"
                       " VALUES (?, ?, ?, ?, ?, 1, ?)"),
        {date, voucherNo, sessionID, businessUnitID, voucherNo, readOnly}, QStringLiteral("VoucherID"));
    // The header's key must exist before the lines can refer to it. An empty list leaves a voucher
    // with a header alone.
    for (const Line &l : lines)
        AddVoucherDetail(id, l.first, Money::parse(QString::fromLatin1(l.second)), voucherNo);
    return id;
}

void session(int sessionID, const QString &title, const QDate &from, const QDate &to, bool current)
{
    // Only inserts: a session already marked current keeps its mark, so a test that wants a single
    // current session must see to that itself.
    DbConnection::current()->exec(
        QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, SessionTo, CurrentSession) VALUES (?, ?, ?, ?, ?)"),
        {sessionID, title, from, to, current ? 1 : 0});
}

} // namespace LedgerFixture
