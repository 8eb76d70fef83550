// The party reports' figures on books of two sessions carried forward, two
// units and parties in two sectors: the party balance of every shape, the
// detailed ledger in both forms, each checked against hand-worked figures
// and against the ledger's own balance routine for the same criteria.

#include "PartyBooks.h"
#include "QueryPlan.h"

#include "core/Money.h"
#include "ledger/AccountLookups.h"
#include "reports/PartyBalance.h"
#include "reports/PartyCriteria.h"
#include "reports/PartyDetailLedgerQuery.h"
#include "reports/PartyReportStatements.h"
#include "reports/PartyReports.h"
#include "reports/ReportRunner.h"
#include "platform/report/ReportFactory.h"
#include "ReportFixtures.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace PartyBooks;
namespace PB = PartyBalance;
namespace PL = PartyDetailLedgerQuery;

namespace {

// The connection belongs to the running test's m_books. It is asked for at each use and not kept,
// since init() makes another one for the next test.
DbConnection &db() { return *DbConnection::current(); }

// A result copied out of its query, so that the tests can go through it by row and column name and
// compare several results side by side. Each row holds its values in the order of names.
struct Rows
{
    QStringList names;
    QList<QVariantList> rows;
    // PostgreSQL hands the names over in small letters.
    QVariant at(int row, const QString &name) const
    {
        // On a string list indexOf() wants the whole name to match, so "Debit" does not find
        // "VouchersDebit". An unknown name gives -1, for which value() returns an invalid
        // QVariant; a row out of range is not caught.
        return rows.at(row).value(names.indexOf(QRegularExpression(name, QRegularExpression::CaseInsensitiveOption)));
    }
    QStringList lowerNames() const
    {
        QStringList out;
        for (const QString &n : names) out << n.toLower();
        return out;
    }
    // Gives the first row whose column equals the value as a whole number, or -1. A null counts as
    // 0 here. The result has to be checked before at() is called with it.
    int find(const QString &name, const QVariant &value) const
    {
        for (int i = 0; i < rows.size(); ++i)
            if (at(i, name).toLongLong() == value.toLongLong()) return i;
        return -1;
    }
    QStringList column(const QString &name) const
    {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i) out << at(i, name).toString();
        return out;
    }
};

// Runs the statement on the current books and fetches it to the end.
Rows read(const BoundStatement &s)
{
    QSqlQuery q = db().exec(s.sql, s.params);
    Rows r;
    // The names come from the query's record and not from a row, so a result without rows still
    // tells its columns.
    for (int i = 0; i < q.record().count(); ++i) r.names << q.record().fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < r.names.size(); ++i) row << q.value(i);
        r.rows << row;
    }
    return r;
}

QStringList lower(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names) out << n.toLower();
    return out;
}

// Amounts are compared as text with two decimals, so a difference of one paisa shows and no
// rounding of a floating number can hide it.
QString money(const QVariant &v) { return Money::fromVariant(v).toString(2); }
QString money(const Money &m) { return m.toString(2); }

QString day(const QVariant &v)
{
    if (v.isNull()) return QString();
    // A value that does not convert to a date is cut to its first ten characters, which leaves
    // 2026-12-05 of a day with a time behind it. A null, like a text that is no date, gives an
    // empty string.
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.toString(Qt::ISODate);
}

// The shape of the current balances window, with the last voucher's day. Unless told otherwise it
// lists parties at zero too, so that a test finds the row of an account without movement.
PB::Shape currentBalances(PB::Filter filter = PB::Filter::All)
{
    PB::Shape s;
    s.lastVoucherDate = true;
    s.filter = filter;
    s.order = PB::Order::ByCode;
    return s;
}

// Goes through a whole number so that the text is the same whichever numeric type the driver
// delivers. The order of the rows is kept, and with it the sorting under test.
QStringList accountsOf(const Rows &r)
{
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i) out << QString::number(r.at(i, QStringLiteral("AccountNo")).toLongLong());
    return out;
}

} // namespace

// Every test gets its own books. Some post a day's sales, mark bills paid or add an opening, and
// none of that reaches the next test.
class tst_PartyReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init() { m_books = PartyBooks::fresh(); }
    void cleanup() { m_books.reset(); }

    void partyFigures_data();
    void partyFigures();
    void partiesListed_data();
    void partiesListed();
    void shapesNameTheirColumns();
    void lastVoucherDayReadPartyByParty();
    void ledgerCountsEachVoucherLineOnce();
    void everyLedgerEndsAtItsPartysClosing_data();
    void everyLedgerEndsAtItsPartysClosing();
    void aDaysNetCashSalesCountOnce();
    void ledgerOfAnAccountWithoutMovement();
    void ledgerOpeningFollowsTheUnit();
    void billsLedger();
    void emptyAccountListListsNothing();
    void everyWindowBuildsItsTemplate_data();
    void everyWindowBuildsItsTemplate();
    void summarizedLedgerSumsTheDocuments();
    void monthlyComparison_data();
    void monthlyComparison();
    void monthlyComparisonOfNoParty();

private:
    std::unique_ptr<DbConnection> m_books;
};

// Qt Test calls a data function before init(), so there are no books to ask here. The rows carry
// plain numbers and titles, and the test looks the keys up.
void tst_PartyReports::partyFigures_data()
{
    QTest::addColumn<int>("session");   // 1 = 2026, 2 = 2027, 0 none
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("account");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("debits");
    QTest::addColumn<QString>("credits");
    QTest::addColumn<QString>("lastDate");

    const QDate first(2026, 12, 1), working(2026, 12, 15), january(2027, 1, 31);
    // 1,000.50 opening + SV-1 500.10 before From; SV-2 1,500 once although
    // the sale has three lines; CR-1 on From in the range, CR-2 after To out.
    QTest::newRow("customer, one session") << 1 << first << working << qint64(Ahmed) << "1500.60" << "1500.00" << "300.20"
                                           << "2026-12-05";
    // What is owed to a supplier is negative: -2,000.25 + 700.05 - 2,500.75 closes at -3,800.95.
    QTest::newRow("supplier owed") << 1 << first << working << qint64(Zafar) << "-2000.25" << "700.05" << "2500.75" << "2026-12-15";
    // 0.10 + 699.95 - 700.05 is exactly zero. With floating sums a trace could remain and the
    // party would pass for one with a balance.
    QTest::newRow("paisa that cancel out") << 1 << first << working << qint64(Bilal) << "0.10" << "699.95" << "700.05"
                                           << "2026-12-15";
    // The party has no row among the session's openings. It must still be listed, with zero as its
    // opening.
    QTest::newRow("no opening row") << 1 << first << working << qint64(Chaudhry) << "0.00" << "250.35" << "0.00" << "2026-12-02";
    QTest::newRow("nothing at all") << 1 << first << working << qint64(Noor) << "0.00" << "0.00" << "0.00" << "";
    // What was in the range of the first row is now the opening: 1,500.60 + 1,500.00 - 300.20 =
    // 2,700.40. CR-2 of the 16th is still to come.
    QTest::newRow("last voucher before From") << 1 << QDate(2026, 12, 6) << QDate(2026, 12, 9) << qint64(Ahmed) << "2700.40"
                                              << "0.00" << "0.00" << "";
    // Both ends belong to the range: a single day shows the 100.00 of CR-2.
    QTest::newRow("From equal to To") << 1 << QDate(2026, 12, 16) << QDate(2026, 12, 16) << qint64(Ahmed) << "2700.40" << "0.00"
                                      << "100.00" << "2026-12-16";
    // The carried balance is 2027's opening, counted once with no session.
    QTest::newRow("second session") << 2 << QDate(2027, 1, 1) << january << qint64(Ahmed) << "2600.40" << "0.00" << "200.00"
                                    << "2027-01-05";
    // The credits run over the change of session: 300.20 + 100.00 + 200.00 = 600.20. The opening
    // stays 1,500.60, since the balance carried into 2027 is already made up of these lines.
    QTest::newRow("no session, across sessions") << 0 << first << january << qint64(Ahmed) << "1500.60" << "1500.00" << "600.20"
                                                 << "2027-01-05";
    // The 250.35 carried forward is neither a second debit nor a voucher: the last day stays 2
    // December.
    QTest::newRow("no session, carried line") << 0 << first << january << qint64(Chaudhry) << "0.00" << "250.35" << "0.00"
                                              << "2026-12-02";
    // With From inside the second session the opening is the carried 2,600.40 (2,700.40 less
    // CR-2). Adding the first session's lines to it would count them twice.
    QTest::newRow("no session, in the second") << 0 << QDate(2027, 1, 2) << january << qint64(Ahmed) << "2600.40" << "0.00"
                                               << "200.00" << "2027-01-05";
    QTest::newRow("no session, supplier") << 0 << first << january << qint64(Zafar) << "-2000.25" << "700.05" << "2500.75"
                                          << "2026-12-15";
}

void tst_PartyReports::partyFigures()
{
    QFETCH(int, session);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, account);
    QFETCH(QString, opening);
    QFETCH(QString, debits);
    QFETCH(QString, credits);
    QFETCH(QString, lastDate);

    // The first session's key is 1 and 0 asks for no session, so both pass as they are; the second
    // session's key is taken from the books.
    const int sessionID = session == 2 ? secondSession() : session;
    const ReportCriteria c = criteria(sessionID, from, to);
    const Rows r = read(PB::statement(c, currentBalances()));
    const int row = r.find(QStringLiteral("AccountNo"), account);
    // Stops here when the account is not listed, because at() must not be given row -1.
    QVERIFY(row >= 0);
    QCOMPARE(money(r.at(row, QStringLiteral("OpeningBalance"))), opening);
    QCOMPARE(money(r.at(row, QStringLiteral("VouchersDebit"))), debits);
    QCOMPARE(money(r.at(row, QStringLiteral("VoucherCredit"))), credits);
    QCOMPARE(day(r.at(row, QStringLiteral("VouchersDate"))), lastDate);

    // The ledger's own balance agrees, at From and after To, in the session
    // (with no session, in the session To falls in: the carried balance).
    const int ledgerSession = sessionID ? sessionID : (to.year() == 2027 ? secondSession() : 1);
    // Worked out from the expected texts and not from the rows read, so the ledger's routine is
    // held against the hand-worked figures: 1,500.60 + 1,500.00 - 300.20 = 2,700.40 for the first
    // row.
    const Money closing = Money::parse(opening) + Money::parse(debits) - Money::parse(credits);
    // The routine gives the balance before the day it is asked for, hence the day after To for a
    // closing and From itself for an opening. An account it has no balance for counts as zero.
    QCOMPARE(money(GetAccountBalance(account, to.addDays(1), ledgerSession, false).value_or(Money())), money(closing));
    if (sessionID) QCOMPARE(money(GetAccountBalance(account, from, sessionID, false).value_or(Money())), opening);

    // The sector shape of the same books gives the same figures.
    PB::Shape sector;
    sector.columns = PB::Columns::Classification;
    // Names the two sums Debit and Credit instead of VouchersDebit and VoucherCredit, so the
    // columns are read by those names below.
    sector.debitCreditNames = true;
    const Rows s = read(PB::statement(c, sector));
    const int srow = s.find(QStringLiteral("AccountNo"), account);
    QVERIFY(srow >= 0);
    QCOMPARE(money(s.at(srow, QStringLiteral("OpeningBalance"))), opening);
    QCOMPARE(money(s.at(srow, QStringLiteral("Debit"))), debits);
    QCOMPARE(money(s.at(srow, QStringLiteral("Credit"))), credits);
}

void tst_PartyReports::partiesListed_data()
{
    QTest::addColumn<int>("filter");        // PB::Filter
    QTest::addColumn<int>("order");         // PB::Order
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("chosen");    // a title, or a party's account
    QTest::addColumn<QStringList>("accounts");

    // The enum values travel through the table as int and are turned back in partiesListed().
    const int all = int(PB::Filter::All), nonZero = int(PB::Filter::NonZero), zero = int(PB::Filter::Zero);
    const int byCode = int(PB::Order::ByCode), byName = int(PB::Order::ByName);
    // The discontinued party is never listed; 120001 is the walk-in cash party.
    QTest::newRow("all by code") << all << byCode << "" << ""
                                 << QStringList{"120001", "120002", "120003", "120004", "120006", "210001"};
    // Judged by the closing on To: AHMED 2,700.40, CHAUDHRY 250.35 and ZAFAR -3,800.95. A balance
    // owed by us counts as non-zero too.
    QTest::newRow("non-zero") << nonZero << byCode << "" << "" << QStringList{"120002", "120004", "210001"};
    // BILAL (120003) belongs here because his opening and his two sums cancel, although none of
    // them is zero itself.
    QTest::newRow("zero, paisa cancelling") << zero << byCode << "" << "" << QStringList{"120001", "120003", "120006"};
    QTest::newRow("by name") << nonZero << byName << "" << "" << QStringList{"120002", "120004", "210001"};
    QTest::newRow("region") << all << byName << PartyCriteria::kRegion << "NORTH" << QStringList{"120004", "120006", "210001"};
    QTest::newRow("area") << all << byCode << PartyCriteria::kArea << "CANTT" << QStringList{"120004", "120006", "210001"};
    QTest::newRow("sector") << all << byCode << PartyCriteria::kSector << "SADDAR" << QStringList{"120002", "120003"};
    QTest::newRow("party type") << all << byCode << PartyCriteria::kPartyType << "2" << QStringList{"210001"};
    QTest::newRow("party") << all << byCode << PartyCriteria::kParty << "120004" << QStringList{"120004"};
    // Choosing a party does not lift the filter: BILAL closes at zero, so the non-zero list comes
    // back empty.
    QTest::newRow("party, balance zero") << nonZero << byCode << PartyCriteria::kParty << "120003" << QStringList{};
}

void tst_PartyReports::partiesListed()
{
    QFETCH(int, filter);
    QFETCH(int, order);
    QFETCH(QString, criterion);
    QFETCH(QString, chosen);
    QFETCH(QStringList, accounts);

    ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    // The criteria hold keys, not titles, so the title is looked up in the running test's books. A
    // row without a criterion inserts nothing, and an absent key leaves the list unnarrowed.
    if (criterion == PartyCriteria::kRegion) c.values.insert(criterion, region(chosen));
    if (criterion == PartyCriteria::kArea) c.values.insert(criterion, area(chosen));
    if (criterion == PartyCriteria::kSector) c.values.insert(criterion, sector(chosen));
    if (criterion == PartyCriteria::kPartyType) c.values.insert(criterion, chosen.toInt());
    if (criterion == PartyCriteria::kParty) c.values.insert(criterion, partyID(chosen.toLongLong()));
    PB::Shape shape = currentBalances(PB::Filter(filter));
    shape.order = PB::Order(order);
    // Lists are compared in order, so this checks who is listed and how they are sorted.
    QCOMPARE(accountsOf(read(PB::statement(c, shape))), accounts);
}

// The order of the columns is checked with their names. Mind the two sums: the plain shape puts
// the credit before the debit, the classification shape the debit before the credit.
void tst_PartyReports::shapesNameTheirColumns()
{
    const ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    PB::Shape s = currentBalances();
    QCOMPARE(read(PB::statement(c, s)).lowerNames(),
             lower(QStringList{"PartyID", "PartyCode", "AccountNo", "PartyTitle", "OpeningBalance", "VoucherCredit", "VouchersDebit",
                          "VouchersDate"}));
    // The contact columns go between the title and the figures; the figures keep their order.
    s.columns = PB::Columns::Contacts;
    QCOMPARE(read(PB::statement(c, s)).lowerNames(),
             lower(QStringList{"PartyID", "PartyCode", "AccountNo", "PartyTitle", "Country", "MobilePhone", "HomePhone", "Address",
                          "OpeningBalance", "VoucherCredit", "VouchersDebit", "VouchersDate"}));
    // This shape does not ask for the last voucher's day, so VouchersDate is absent.
    PB::Shape sector;
    sector.columns = PB::Columns::Classification;
    sector.debitCreditNames = true;
    QCOMPARE(read(PB::statement(c, sector)).lowerNames(),
             lower(QStringList{"PartyID", "PartyCode", "AccountNo", "PartyTitle", "OpeningBalance", "Debit", "Credit", "RegionID",
                          "RegionTitle", "AreaID", "AreaTitle", "SectorID", "SectorTitle"}));
}

// The last voucher's day of each party is read from its account's day rows
// by the index, newest first, never by grouping the range's day rows of
// every account (a year of 1,000 accounts: 366,000 rows for a few hundred
// parties).
void tst_PartyReports::lastVoucherDayReadPartyByParty()
{
    if (TestDb::isPostgres()) QSKIP("the server's plan of a few rows says nothing of its plan over years of books");
    const BoundStatement s = PB::statement(PartyBooks::criteria(1, {2026, 11, 1}, {2026, 12, 31}), currentBalances());
    QString plan;
    RB_VERIFY_NO_THROW(plan = QueryPlan::of(db(), s.sql, s.params));
    // A pass over the day totals would be a table of their groups, worked
    // out before the first party is listed; only the session openings (sb)
    // and the month totals (m) are.
    for (const QString &pass : plan.split(QLatin1Char('\n')).filter(QLatin1String("MATERIALIZE")))
        QVERIFY2(pass.endsWith(QLatin1String(" sb")) || pass.endsWith(QLatin1String(" m")), qPrintable(plan));
    // ANY(AccountNo) in a SQLite plan means that the index is walked without a fixed account,
    // trying one account after another. The day has to be sought for the one party being listed.
    QVERIFY2(!plan.contains(QLatin1String("ANY(AccountNo)")), qPrintable(plan));
}

// AHMED's range holds one receipt and one sale of three product lines. The ledger shows a row for
// each product line, and the test makes sure the sale's amount is not multiplied by them.
void tst_PartyReports::ledgerCountsEachVoucherLineOnce()
{
    const ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    PL::Scope scope;
    scope.partyID = partyID(Ahmed);
    const Rows r = read(PL::statement(c, scope, PL::Form::Plain));
    QCOMPARE(r.lowerNames(), lower(QStringList{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Opening", "Debit", "Credit",
                                   "DrOrCr", "Remarks", "ProductTitle", "Quantity", "UnitRate", "DetailRemarks", "Weight",
                                   "VoucherDetailID"}));
    // The receipt of 1 December stands first, then SV-2 of the 5th with a row for each of its
    // three products.
    QCOMPARE(r.column(QStringLiteral("VoucherNo")), (QStringList{"CR-1", "SV-2", "SV-2", "SV-2"}));
    QStringList debits, products;
    for (int i = 0; i < r.rows.size(); ++i) {
        debits << money(r.at(i, QStringLiteral("Debit")));
        products << r.at(i, QStringLiteral("ProductTitle")).toString();
        // The opening is repeated on every row. A total must take it from one row and must not add
        // it up.
        QCOMPARE(money(r.at(i, QStringLiteral("Opening"))), QStringLiteral("1500.60"));
    }
    // The sale's voucher line stands on its first product line only.
    QCOMPARE(debits, (QStringList{"0.00", "1500.00", "0.00", "0.00"}));
    QCOMPARE(products, (QStringList{"", "PANADOL 500MG", "BRUFEN SYRUP", "ARINAC FORTE"}));
    // The rows of a sale share the key of its voucher line, so VoucherDetailID does not tell the
    // rows of this result apart.
    QCOMPARE(r.at(1, QStringLiteral("VoucherDetailID")), r.at(3, QStringLiteral("VoucherDetailID")));
    // A document without a customer name: the line's remark and a dash.
    QCOMPARE(r.at(1, QStringLiteral("Remarks")).toString(), QStringLiteral("SV-2 line-"));
    QCOMPARE(r.at(1, QStringLiteral("DetailRemarks")).toString(), QStringLiteral("line 1"));
    // A receipt: no product, its remark in both remark columns.
    QVERIFY(r.at(0, QStringLiteral("ProductTitle")).isNull());
    QCOMPARE(r.at(0, QStringLiteral("Remarks")).toString(), QStringLiteral("CR-1 line"));
    QCOMPARE(r.at(0, QStringLiteral("DetailRemarks")).toString(), QStringLiteral("CR-1 line"));
}

void tst_PartyReports::everyLedgerEndsAtItsPartysClosing_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("one session") << 1 << QDate(2026, 12, 1) << QDate(2026, 12, 15);
    QTest::newRow("no session, across sessions") << 0 << QDate(2026, 12, 1) << QDate(2027, 1, 31);
    QTest::newRow("no session, second session only") << 0 << QDate(2027, 1, 1) << QDate(2027, 1, 31);
    QTest::newRow("whole first session") << 1 << QDate(2026, 1, 1) << QDate(2026, 12, 31);
}

// Adds up each party's ledger and holds the end against the balance statement for the same
// criteria. The two statements read the books in different shapes, so a line lost or doubled in
// one of them shows.
void tst_PartyReports::everyLedgerEndsAtItsPartysClosing()
{
    QFETCH(int, session);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const ReportCriteria c = criteria(session, from, to);
    const Rows balances = read(PB::statement(c, currentBalances()));
    // Every party's ledger at once, by the list of their accounts.
    PL::Scope scope;
    // A statement that selects the accounts, placed in the scope instead of a single party's key.
    // It takes the same criteria and shape as the balances above, so both sides speak of the same
    // parties.
    scope.accounts = PB::accounts(c, currentBalances());
    const Rows ledger = read(PL::statement(c, scope, PL::Form::Plain));
    QHash<qint64, Money> ends;
    QHash<qint64, Money> debits;
    for (int i = 0; i < ledger.rows.size(); ++i) {
        const qint64 account = ledger.at(i, QStringLiteral("AccountNo")).toLongLong();
        // The opening is taken from the account's first row alone, because it stands on the later
        // ones too. The movement of that first row is then added like any other.
        if (!ends.contains(account)) ends[account] = Money::fromVariant(ledger.at(i, QStringLiteral("Opening")));
        const Money dr = Money::fromVariant(ledger.at(i, QStringLiteral("Debit")));
        ends[account] += dr - Money::fromVariant(ledger.at(i, QStringLiteral("Credit")));
        debits[account] += dr;
    }
    // A party without movement still has a row in the ledger, so the two counts must agree.
    QCOMPARE(ends.size(), balances.rows.size());
    for (int i = 0; i < balances.rows.size(); ++i) {
        const qint64 account = balances.at(i, QStringLiteral("AccountNo")).toLongLong();
        const Money closing = Money::fromVariant(balances.at(i, QStringLiteral("OpeningBalance")))
                              + Money::fromVariant(balances.at(i, QStringLiteral("VouchersDebit")))
                              - Money::fromVariant(balances.at(i, QStringLiteral("VoucherCredit")));
        QVERIFY2(ends.contains(account), qPrintable(QString::number(account)));
        QCOMPARE(money(ends.value(account)), money(closing));
        // The debits are compared on their own as well: a debit and a credit of the same amount,
        // both doubled, would cancel in the closing and go unnoticed.
        QCOMPARE(money(debits.value(account)), money(balances.at(i, QStringLiteral("VouchersDebit"))));
    }
}

// With the counter's sales posted at the day's closing, a day's three sales
// name one voucher: its line counts once, on the day's first sale, and the
// walk-in customer's ledger ends at the account's balance, nothing; so do
// the unpaid bills of the day.
void tst_PartyReports::aDaysNetCashSalesCountOnce()
{
    // Three sales, numbered 31 to 33, of 26.50 + 30.00 + 23.00 = 79.50 on one voucher.
    PartyBooks::netCashSaleDay({2026, 12, 4}, 31, {QStringLiteral("26.50"), QStringLiteral("30.00"), QStringLiteral("23.00")});
    PL::Scope scope;
    scope.partyID = partyID(CashParty);
    const ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    // Adds up debits and credits and counts the rows that name a product. Rows without one, such
    // as a payment's, add to the sums but not to the count.
    const auto sums = [](const Rows &r) {
        Money debit, credit;
        int lines = 0;
        for (int i = 0; i < r.rows.size(); ++i) {
            debit += Money::fromVariant(r.at(i, QStringLiteral("Debit")));
            credit += Money::fromVariant(r.at(i, QStringLiteral("Credit")));
            if (!r.at(i, QStringLiteral("ProductTitle")).isNull()) ++lines;
        }
        return std::make_tuple(money(debit), money(credit), lines);
    };
    const Rows ledger = read(PL::statement(c, scope, PL::Form::Plain));
    // Every line of the three sales is listed; the day's 79.50 once.
    QCOMPARE(sums(ledger), std::make_tuple(QStringLiteral("79.50"), QStringLiteral("79.50"), 6));
    // It ends where the ledger's balance routine ends the account: the day's sales were all paid.
    QCOMPARE(money(ledger.at(0, QStringLiteral("Opening"))), money(GetAccountBalanceBefore(CashParty, c.from, 1)));
    // After To the balance is back at the opening, since 79.50 was debited and 79.50 credited.
    QCOMPARE(money(GetAccountBalanceBefore(CashParty, c.to.addDays(1), 1)), money(ledger.at(0, QStringLiteral("Opening"))));

    // Each bill of the day carries its own share of the day's voucher: the
    // two unpaid ones what they were charged, the paid one the rest.
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET Paid = 0 WHERE Type = 'SALES' AND SalesVNo IN (32, 33)"));
    // The last argument picks the bills: false for the unpaid ones, true for the paid ones.
    const Rows unpaid = read(PL::statement(c, scope, PL::Form::Bills, false));
    // 30.00 + 23.00 for the bills 32 and 33, with two product lines each. The bills' ledger shows
    // no receipts, so its credits are zero.
    QCOMPARE(sums(unpaid), std::make_tuple(QStringLiteral("53.00"), QStringLiteral("0.00"), 4));
    QStringList perBill;
    // A bill's amount stands on one of its rows and the others carry zero, so skipping the zeros
    // leaves one entry for each bill.
    for (int i = 0; i < unpaid.rows.size(); ++i)
        if (!Money::fromVariant(unpaid.at(i, QStringLiteral("Debit"))).isZero())
            perBill << unpaid.at(i, QStringLiteral("VoucherNo")).toString() + QLatin1Char(' ') + money(unpaid.at(i, QStringLiteral("Debit")));
    QCOMPARE(perBill, (QStringList{"SV-32 30.00", "SV-33 23.00"}));
    // The paid bill has the rest of the voucher: 79.50 - 53.00 = 26.50. The two ledgers together
    // make up the day's amount, nothing missing and nothing twice.
    const Rows paid = read(PL::statement(c, scope, PL::Form::Bills, true));
    QCOMPARE(sums(paid), std::make_tuple(QStringLiteral("26.50"), QStringLiteral("0.00"), 2));
}

// NOOR CLINIC has neither an opening nor a line. Its ledger is one row with the account's title
// and no voucher, so the party does not vanish from a report over many parties.
void tst_PartyReports::ledgerOfAnAccountWithoutMovement()
{
    const ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    PL::Scope scope;
    scope.partyID = partyID(Noor);
    const Rows r = read(PL::statement(c, scope, PL::Form::Plain));
    QCOMPARE(r.rows.size(), 1);
    QVERIFY(r.at(0, QStringLiteral("VoucherID")).isNull());
    QVERIFY(r.at(0, QStringLiteral("VoucherNo")).isNull());
    // The row without a voucher carries this fixed far-off day and the fixed detail key checked
    // next. Both are part of what the statement promises, so changing either there means changing
    // it here.
    QCOMPARE(day(r.at(0, QStringLiteral("VoucherDate"))), QStringLiteral("2099-04-11"));
    QCOMPARE(r.at(0, QStringLiteral("VoucherDetailID")).toLongLong(), 99999999);
    QCOMPARE(money(r.at(0, QStringLiteral("Debit"))), QStringLiteral("0.00"));
    QCOMPARE(r.at(0, QStringLiteral("AccountTitle")).toString(), QStringLiteral("NOOR CLINIC"));

    // No opening row and no earlier line, but a line in the range (of a
    // series no document stands for): the ledger lists it.
    scope.partyID = partyID(Chaudhry);
    const Rows ch = read(PL::statement(c, scope, PL::Form::Plain));
    // A single entry also shows that the row without a voucher is left out as soon as the account
    // has a line in the range.
    QCOMPARE(ch.column(QStringLiteral("VoucherNo")), QStringList{QStringLiteral("SI-1")});
    QCOMPARE(money(ch.at(0, QStringLiteral("Debit"))), QStringLiteral("250.35"));
}

void tst_PartyReports::ledgerOpeningFollowsTheUnit()
{
    // SV-1 (main branch) before From is not the city branch's; the session's
    // opening is kept for all units together.
    ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    c.businessUnitID = CashBooks::kCityBranch;
    PL::Scope scope;
    scope.partyID = partyID(Ahmed);
    const Rows r = read(PL::statement(c, scope, PL::Form::Plain));
    // The receipt CR-1 is missing because it is not the city branch's; the three rows are the
    // product lines of SV-2.
    QCOMPARE(r.column(QStringLiteral("VoucherNo")), (QStringList{"SV-2", "SV-2", "SV-2"}));
    // 1,000.50 is the session's opening by itself. For all units together it would be 1,500.60,
    // with the 500.10 of SV-1.
    QCOMPARE(money(r.at(0, QStringLiteral("Opening"))), QStringLiteral("1000.50"));
}

void tst_PartyReports::billsLedger()
{
    // The bills' ledger has openings of its own. The 400 differs from the account's 1,000.50, so
    // the check on Opening tells which of the two was read.
    db().exec(QStringLiteral("INSERT INTO SessionBalancesPaid (AccountNo, OpeningBal1st, OpeningBal) VALUES (?, 0, 400)"), {qint64(Ahmed)});
    PL::Scope scope;
    scope.partyID = partyID(Ahmed);
    const Rows unpaid = read(PL::statement(criteria(1, {2026, 12, 1}, {2026, 12, 15}), scope, PL::Form::Bills, false));
    // The bills' form is the plain form's sixteen columns with EndingBal put in after Opening.
    // Whoever reads by position must allow for the shift of one from there on.
    QCOMPARE(unpaid.lowerNames().at(6), QStringLiteral("endingbal"));
    QCOMPARE(unpaid.names.size(), 17);
    // The receipt CR-1 lies in the range too but is not a bill, so it is not listed.
    QCOMPARE(unpaid.column(QStringLiteral("VoucherNo")), (QStringList{"SV-2", "SV-2", "SV-2"}));
    QCOMPARE(money(unpaid.at(0, QStringLiteral("Opening"))), QStringLiteral("400.00"));
    // The whole session's balance, whatever the range.
    QCOMPARE(money(unpaid.at(0, QStringLiteral("EndingBal"))), QStringLiteral("2600.40"));
    // SV-2 is of the 5th, outside these two days, so one row without a bill remains. Its ending
    // balance is still the session's: 2,700.40 less the 100.00 of CR-2.
    const Rows narrow = read(PL::statement(criteria(1, {2026, 12, 2}, {2026, 12, 3}), scope, PL::Form::Bills, false));
    QCOMPARE(narrow.rows.size(), 1);
    QCOMPARE(money(narrow.at(0, QStringLiteral("EndingBal"))), QStringLiteral("2600.40"));

    // Paid, the bill moves to the paid ledger; its voucher is unchanged.
    const Rows none = read(PL::statement(criteria(1, {2026, 12, 1}, {2026, 12, 15}), scope, PL::Form::Bills, true));
    // No bill is paid yet, so the paid ledger has just the row without a voucher.
    QCOMPARE(none.rows.size(), 1);
    QVERIFY(none.at(0, QStringLiteral("VoucherNo")).isNull());
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET Paid = 1 WHERE Type = 'SALES'"));
    const Rows paid = read(PL::statement(criteria(1, {2026, 12, 1}, {2026, 12, 15}), scope, PL::Form::Bills, true));
    QCOMPARE(paid.column(QStringLiteral("VoucherNo")), (QStringList{"SV-2", "SV-2", "SV-2"}));
}

// A filter can leave no party at all. SADDAR has AHMED and BILAL: BILAL drops out because his
// balance is zero, AHMED because he is the excepted party.
void tst_PartyReports::emptyAccountListListsNothing()
{
    ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    c.values.insert(PartyCriteria::kSector, sector(QStringLiteral("SADDAR")));
    PB::Shape recoverable;
    recoverable.filter = PB::Filter::NonZero;
    recoverable.exceptPartyID = partyID(Ahmed);
    QCOMPARE(read(PB::accounts(c, recoverable)).rows.size(), 0);
    PL::Scope scope;
    scope.accounts = PB::accounts(c, recoverable);
    // An empty list of accounts must not be taken for "no restriction", which would list
    // everybody, and must not bring the row without a voucher either.
    for (PL::Form form : {PL::Form::Plain, PL::Form::Bills}) QCOMPARE(read(PL::statement(c, scope, form)).rows.size(), 0);
}

namespace {

// Criteria as a window hands them over: "dbc_Sector=SADDAR,Chk_StyleB" chooses
// by title (or a party by its account) and ticks by name.
ReportCriteria windowCriteria(const QString &chosen, const QString &style = {})
{
    // The range of the hand-worked figures. A test that needs other dates sets from and to on the
    // result, as monthlyComparison() does.
    ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    c.style = style;
    c.currentSessionID = 1;
    c.cashPartyID = partyID(CashParty);
    // The comma parts the entries, so a value cannot contain one. An empty text gives no entries,
    // and with them no choices.
    for (const QString &part : chosen.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0);
        // Takes all that follows the first equals sign, so captions with blanks and slashes come
        // through whole.
        const QString value = part.section(u'=', 1);
        // An entry without a value is a tick box and is stored as true. The rest are told apart by
        // name: titles and accounts become keys, BU sets the unit outside the values, and what is
        // left, such as Frame2, stays as text.
        if (value.isEmpty()) c.values.insert(name, true);
        else if (name == PartyCriteria::kSector) c.values.insert(name, sector(value));
        else if (name == PartyCriteria::kRegion) c.values.insert(name, region(value));
        else if (name == PartyCriteria::kParty) c.values.insert(name, partyID(value.toLongLong()));
        else if (name == QLatin1String("BU")) c.businessUnitID = value.toInt();
        else if (name == PartyCriteria::kPartyType) c.values.insert(name, value.toInt());
        else c.values.insert(name, value);
        // A box also hands over the text it shows, which the captions print, as in "Sector :
        // SADDAR". A party is given by its account, so its title is read from the books.
        if (name.startsWith(QLatin1String("dbc_")))
            c.shown.insert(name, name == PartyCriteria::kParty
                                     ? db().scalar(QStringLiteral("SELECT PartyTitle FROM gen_PartiesInfo WHERE AccountNo = ?"), {value}).toString()
                                     : value);
    }
    return c;
}

} // namespace

void tst_PartyReports::everyWindowBuildsItsTemplate_data()
{
    // The place of the window in PartyReports::all(). A declaration put in between would move the
    // later ones, and these numbers with them.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");   // formula 2 (style A of the party ledger: 4)

    // Begins with a blank. After a choice such as "Region : NORTH, " the caption therefore has two
    // blanks before From.
    const QString range = QStringLiteral(" From :01-Dec-2026 To 15-Dec-2026");
    QTest::newRow("current balances") << 0 << "Frame2=Order By Code" << "" << "rpt_PartyWiseEndingBalanceReport"
                                      << "Parties Current Balances Report" << 3 << range;
    // Three rows again, but other parties: CHAUDHRY, NOOR and ZAFAR of NORTH, where NOOR comes in
    // through the tick for zero balances.
    QTest::newRow("current balances, style B, zero too") << 0 << "Chk_StyleB,chk_ShowZeroBalance,dbc_Region=NORTH" << ""
                                                         << "rpt_PartyWiseEndingBalanceReportA" << "Parties Current Balances Report"
                                                         << 3 << "Region : NORTH, " + range;
    QTest::newRow("sector summary") << 1 << "" << "" << "rpt_SectorWiseSummarizeReport" << "Sector Wise Summarize Report" << 3 << range;
    QTest::newRow("sector detail") << 1 << "chk_ShowDetail,dbc_Sector=GULBERG" << "" << "rpt_SectorWiseDetailReport"
                                   << "Sector Wise Detail Report" << 2 << "Sector : GULBERG, " + range;
    // The recoverable of SADDAR is AHMED alone, with one receipt and three product lines of a
    // sale: four rows.
    QTest::newRow("ledger of the recoverable") << 2 << "dbc_Sector=SADDAR,Frame2=Only Recoverable" << "" << "rpt_PartyWiseDetailLedgerA"
                                               << "Parties Detail Ledger Report" << 4 << "Sector : SADDAR, " + range;
    // BILAL is the fully recovered one: his debit of 699.95 and his credit of 700.05 make two
    // rows.
    QTest::newRow("ledger of the fully recovered") << 2 << "dbc_Sector=SADDAR,Frame2=Only Fully Recovered" << ""
                                                   << "rpt_PartyWiseDetailLedgerA" << "Parties Detail Ledger Report" << 2
                                                   << "Sector : SADDAR, " + range;
    // With a unit chosen the caption says that the opening is of all units, because the session's
    // opening is not kept by unit.
    QTest::newRow("unpaid bills of a unit") << 2 << "Chk_ShowUnPaid,dbc_Sector=SADDAR,BU=2" << "" << "rpt_PartyWiseDetailLedgerB"
                                            << "Parties Detail Ledger Report" << 4
                                            << "Sector : SADDAR, " + range + ", Opening Balance of all B-Units";
    // Style A prints a row for each voucher line, CR-1 and SV-2. Style B below spreads the sale
    // over its three products and comes to four.
    QTest::newRow("party ledger, style A") << 3 << "dbc_Party=120002" << "Style A" << "rpt_AccountLedgerReport"
                                           << "Party Wise Detail Ledger Report" << 2 << "Party Name : AHMED TRADERS, " + range;
    QTest::newRow("party ledger, style B") << 3 << "dbc_Party=120002" << "Style B" << "rpt_PartyWiseDetailLedgerA"
                                           << "Party Wise Detail Ledger Report" << 4 << "Party Name : AHMED TRADERS, " + range;
    QTest::newRow("summarize ledger") << 4 << "Frame2=Order By Name" << "" << "rpt_PartyWiseSaleAndRecoveryReport"
                                      << "Parties Summarize Ledger Report" << 3 << range;
    // The activity lists all six parties without a tick for zero balances, where the summary above
    // has the three with a balance.
    QTest::newRow("activity") << 4 << "chk_Activity" << "" << "rpt_PartyWiseActivtyReport" << "Parties Summarize Ledger Report" << 6
                              << range;
    // The lists have no range of dates, so their formula 2 holds another heading line and not the
    // caption of the other reports.
    QTest::newRow("parties list") << 5 << "dbc_Sector=GULBERG" << "" << "rpt_Parties_Report" << "Party Types And Parties List." << 3
                                  << "Main Boulevard, Lahore";
    // One row, because NORTH has one area.
    QTest::newRow("regions and areas") << 6 << "Frame2=Region / Area Wise Report,dbc_Region=NORTH" << "" << "rpt_RegionVsArea_Report"
                                       << "Regions And Areas List." << 1 << "Main Boulevard, Lahore";
    QTest::newRow("sectors") << 6 << "Frame2=Area / Sector Wise Report" << "" << "rpt_RegionVsAreaVsTown_Report"
                             << "Regions And Areas List." << 3 << "Main Boulevard, Lahore";
}

void tst_PartyReports::everyWindowBuildsItsTemplate()
{
    QFETCH(int, window);
    QFETCH(QString, criteria);
    QFETCH(QString, style);
    QFETCH(QString, caption);
    const ReportWindowDeclaration &d = *PartyReports::all().at(window);
    Cls_Business *factory = ReportFactory::instance();
    QVERIFY(factory);
    ReportPtr r = ReportRunner::build(*factory, d, windowCriteria(criteria, style));
    QVERIFY(r);
    QTEST(r->name(), "report");
    QTEST(r->title(), "title");
    QTEST(r->rowCount(), "rows");
    // Style A keeps its caption in formula 4 and has the opening balance in formula 3; the other
    // templates under test have the caption in 2.
    QCOMPARE(r->formula(style == QLatin1String("Style A") ? 4 : 2).toString(), caption);
    // From is the first working day on record: the account ledger opens
    // with the session's opening balance as the books keep it.
    if (style == QLatin1String("Style A")) QCOMPARE(r->formula(3).toString(), QStringLiteral("1000.5"));
}

void tst_PartyReports::summarizedLedgerSumsTheDocuments()
{
    // Sales billed and recoveries of the range, each voucher line once.
    const Rows summary = read(PartyReportStatements::summarizeLedger(windowCriteria(QStringLiteral("Frame2=Order By Code"))));
    const int ahmed = summary.find(QStringLiteral("AccountNo"), qint64(Ahmed));
    // The sale of three product lines counts 1,500.00 once, and its billed amount agrees with the
    // voucher's debit below.
    QCOMPARE(money(summary.at(ahmed, QStringLiteral("TotalSales"))), QStringLiteral("1500.00"));
    QCOMPARE(money(summary.at(ahmed, QStringLiteral("SalesRecovery"))), QStringLiteral("300.20"));
    QCOMPARE(money(summary.at(ahmed, QStringLiteral("Debit"))), QStringLiteral("1500.00"));

    // The activity: purchases, sales and the lines no document posted; the
    // template's closing is the ledger's.
    const Rows activity = read(PartyReportStatements::activityLedger(windowCriteria(QString())));
    // A customer, a supplier and a party whose amounts cancel, so each sign of the closing sum
    // below is tried on real movement.
    for (qint64 account : {qint64(Ahmed), qint64(Zafar), qint64(Bilal)}) {
        const int row = activity.find(QStringLiteral("AccountNo"), account);
        QVERIFY(row >= 0);
        const auto m = [&](const char *name) { return Money::fromVariant(activity.at(row, QString::fromLatin1(name))); };
        // Sales and purchase returns raise a balance, purchases and sales returns lower it. ZAFAR:
        // -2,000.25 + 700.05 - 2,500.75 = -3,800.95. The voucher columns may hold just what no
        // document posted, or an amount would count twice.
        const Money closing = m("OpeningBalance") + m("Sales") - m("SReturn") - m("VoucherCredit") + m("VouchersDebit") - m("Purchase")
                              + m("PReturn");
        QCOMPARE(money(closing), money(GetAccountBalance(account, {2026, 12, 16}, 1, false).value_or(Money())));
    }
    const int zafar = activity.find(QStringLiteral("AccountNo"), qint64(Zafar));
    // The purchase stands in its own column, while the 700.05 stays with the vouchers because no
    // document posted it.
    QCOMPARE(money(activity.at(zafar, QStringLiteral("Purchase"))), QStringLiteral("2500.75"));
    QCOMPARE(money(activity.at(zafar, QStringLiteral("VouchersDebit"))), QStringLiteral("700.05"));

    // Area wise: the same parties with the same figures, under their area
    // and sector; the summary of every session, like the activity.
    const Rows areaActivity = read(PartyReportStatements::areaActivityLedger(windowCriteria(QString())));
    const Rows areaSummary = read(PartyReportStatements::areaSummarizeLedger(windowCriteria(QString())));
    const Rows allSessions = read(PartyReportStatements::summarizeLedger(windowCriteria(QStringLiteral("chk_ShowZeroBalance"))));
    QCOMPARE(areaActivity.rows.size(), activity.rows.size());
    for (qint64 account : {qint64(Ahmed), qint64(Zafar), qint64(Bilal)}) {
        const int row = activity.find(QStringLiteral("AccountNo"), account);
        const int area = areaActivity.find(QStringLiteral("AccountNo"), account);
        QVERIFY(area >= 0);
        QVERIFY(!areaActivity.at(area, QStringLiteral("AreaTitle")).toString().isEmpty());
        // Compared column by column, since two wrong columns could still add up to the right
        // closing.
        for (const char *name : {"OpeningBalance", "Purchase", "PReturn", "VouchersDebit", "Sales", "SReturn", "VoucherCredit"})
            QCOMPARE(money(areaActivity.at(area, QString::fromLatin1(name))), money(activity.at(row, QString::fromLatin1(name))));
        const int summed = areaSummary.find(QStringLiteral("AccountNo"), account);
        QVERIFY(summed >= 0);
        const Money closing = Money::fromVariant(areaSummary.at(summed, QStringLiteral("OpeningBalance")))
                              + Money::fromVariant(areaSummary.at(summed, QStringLiteral("Debit")))
                              - Money::fromVariant(areaSummary.at(summed, QStringLiteral("Credit")));
        QCOMPARE(money(closing), money(GetAccountBalance(account, {2026, 12, 16}, 1, false).value_or(Money())));
    }
    // Without any tick the area summary has to list as many parties as the party by party summary
    // does with chk_ShowZeroBalance ticked.
    QCOMPARE(areaSummary.rows.size(), allSessions.rows.size());
}

void tst_PartyReports::monthlyComparison_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<qint64>("key");        // a sector's key (summary) or a party's account (detail); 0: GULBERG
    QTest::addColumn<QString>("months");    // the twelve amounts, January first
    // A count of -1 means that the number of rows is not checked for that line of the table.
    QTest::addColumn<int>("rows");

    // A start in the middle of the year, so that the twelve months have to come from the year of
    // From and not from its month.
    const QDate july(2026, 7, 1);
    // GULBERG in December: CHAUDHRY Dr 250.35, ZAFAR Cr 2,500.75 and Dr 700.05.
    QTest::newRow("sector, net") << "" << july << qint64(0) << "0,0,0,0,0,0,0,0,0,0,0,-1550.35" << -1;
    // 250.35 + 700.05 = 950.40. Less the credit of 2,500.75 this is the net -1,550.35 of the row
    // above.
    QTest::newRow("sector, debits") << "Cbo_Style=Debit Amount" << july << qint64(0) << "0,0,0,0,0,0,0,0,0,0,0,950.40" << -1;
    QTest::newRow("sector, credits") << "Cbo_Style=Credit Amount" << july << qint64(0) << "0,0,0,0,0,0,0,0,0,0,0,2500.75" << -1;
    // The party type narrows each sector's sum to the suppliers.
    QTest::newRow("sector, suppliers") << "dbc_PartyType=2" << july << qint64(0) << "0,0,0,0,0,0,0,0,0,0,0,-1800.70" << 12;
    // SV-2 of three document lines counts 1,500 once; SV-1 in November.
    QTest::newRow("party, debits") << "chk_ShowDetail,Cbo_Style=Debit Amount" << july << qint64(Ahmed)
                                   << "0,0,0,0,0,0,0,0,0,0,500.10,1500.00" << -1;
    // A party without a posting still gets its twelve months, each with zero.
    QTest::newRow("party, nothing posted") << "chk_ShowDetail" << july << qint64(Noor) << "0,0,0,0,0,0,0,0,0,0,0,0" << -1;
    // Every session counts: 2027's receipt in January of 2027.
    QTest::newRow("party, next year") << "chk_ShowDetail,dbc_Sector=SADDAR" << QDate(2027, 3, 1) << qint64(Ahmed)
                                      << "-200.00,0,0,0,0,0,0,0,0,0,0,0" << -1;
}

void tst_PartyReports::monthlyComparison()
{
    QFETCH(QString, criteria);
    QFETCH(QDate, from);
    QFETCH(qint64, key);
    QFETCH(QString, months);
    QFETCH(int, rows);
    ReportCriteria c = windowCriteria(criteria);
    c.from = from;
    // From July this runs into June of the next year, yet the amounts expected are those of From's
    // year. To has no say in the months.
    c.to = from.addMonths(11);
    const bool detail = c.isTicked(QStringLiteral("chk_ShowDetail"));
    // The sector's key is known once the books are made, which is after the data function has run;
    // the 0 in the table is replaced here.
    if (key == 0) key = sector(QStringLiteral("GULBERG"));
    const Rows r = read(detail ? PartyReportStatements::partyMonths(c) : PartyReportStatements::sectorMonths(c));
    QCOMPARE(lower(r.names), lower({detail ? "AccountNo" : "SectorID", detail ? "PartyTitle" : "SectorTitle", "MonthNo", "MonthName",
                                    "Amount"}));
    if (rows >= 0) QCOMPARE(r.rows.size(), rows);
    // Whatever the number of sectors or parties, each brings twelve rows.
    QCOMPARE(r.rows.size() % 12, 0);
    // Twelve empty texts, one for each month. A place still empty means that its month has not
    // been met, which the check for doubles and the joined text both rely on.
    QStringList amounts(12);
    QStringList names(12);
    for (int i = 0; i < r.rows.size(); ++i) {
        if (r.at(i, detail ? "AccountNo" : "SectorID").toLongLong() != key) continue;
        const int month = r.at(i, QStringLiteral("MonthNo")).toInt();
        // Must hold before the month is used as an index into the two lists.
        QVERIFY(month >= 1 && month <= 12);
        QVERIFY2(amounts[month - 1].isEmpty(), "a month stands twice");
        const QString m = money(r.at(i, QStringLiteral("Amount")));
        // Zero is written as "0", short for the table and yet not empty, so a second row for the
        // same month is still caught.
        amounts[month - 1] = m == QLatin1String("0.00") ? QStringLiteral("0") : m;
        names[month - 1] = r.at(i, QStringLiteral("MonthName")).toString();
    }
    // A month that never came would leave an empty place between two commas and so differ from the
    // expected text.
    QCOMPARE(amounts.join(u','), months);
    // The names carry the year of From: -200.00 of January 2027 is read under Jan-2027.
    QCOMPARE(names.first(), QStringLiteral("Jan-%1").arg(from.year()));
    QCOMPARE(names.at(1), QStringLiteral("Feb-%1").arg(from.year()));
    // The keys stand in order, as the form prints them, each with its twelve months together.
    QList<qint64> keys;
    // One key for each row, repeats included. If this list equals its sorted copy, the rows of one
    // key also stand together.
    for (const QString &k : r.column(detail ? QStringLiteral("AccountNo") : QStringLiteral("SectorID"))) keys << k.toLongLong();
    QList<qint64> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(keys, sorted);
}

void tst_PartyReports::monthlyComparisonOfNoParty()
{
    // A sector whose parties none is of the chosen type: no rows, and the
    // window says there is nothing to preview.
    ReportCriteria c = windowCriteria(QStringLiteral("dbc_Sector=SADDAR,dbc_PartyType=2"));
    QCOMPARE(read(PartyReportStatements::sectorMonths(c)).rows.size(), 0);
    const ReportWindowDeclaration &d = PartyReports::sectorMonthlyComparison();
    // The statement just returns no rows. This flag in the declaration is what makes the window
    // answer with a message instead of an empty page.
    QVERIFY(d.refusesEmpty);

    // The caption and the title of the detail form, on the template both forms share.
    c = windowCriteria(QStringLiteral("chk_ShowDetail,dbc_Sector=GULBERG"));
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QCOMPARE(r->name(), QStringLiteral("rpt_AccountWiseComparisonReportA"));
    QCOMPARE(r->title(), QStringLiteral("Sector Wise Detail Monthly Comparison Report"));
    // GULBERG's three parties with twelve months each; NOOR, who has no posting, is among them.
    QCOMPARE(r->rowCount(), 36);
    QCOMPARE(r->formula(2).toString(), QStringLiteral("Sector : GULBERG,  From :01-Dec-2026 To 15-Dec-2026"));
}

// Makes main() run the private slots in the order they are declared. The moc file below is needed
// because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_PartyReports)
#include "tst_PartyReports.moc"
