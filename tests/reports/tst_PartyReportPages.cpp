// Every style of every party report printed on a shop's books: three hundred
// customers and forty suppliers on six-digit accounts in four sectors,
// their openings, sales, receipts, purchases and payments in paisa. Each
// report is written as a PDF (RB_PAGES_DIR) and laid out again: it has
// pages, and the rows it prints are those of its statement; and the closing
// balance every party report prints for a party, or for a sector, is the
// one the ledger's balance routine gives for the same criteria.

#include "PartyBooks.h"
#include "PrintedFigures.h"
#include "ReportFixtures.h"
#include "TestDb.h"

#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "ledger/AccountLookups.h"
#include "reports/PartyReports.h"
#include "reports/ReportRunner.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

using namespace PartyBooks;

namespace {

DbConnection &db() { return *DbConnection::current(); }

void shopBooks()
{
    const QStringList sectors{QStringLiteral("SADDAR"), QStringLiteral("GULBERG"), QStringLiteral("MODEL TOWN"), QStringLiteral("ANARKALI")};
    db().exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('MODEL TOWN', 1, 0)"));
    db().exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('ANARKALI', ?, 0)"), {area(QStringLiteral("CANTT"))});
    TransactionGuard t(db());
    for (int i = 0; i < 340; ++i) {
        const bool supplier = i >= 300;
        const qint64 account = supplier ? 210100 + (i - 300) : 120100 + i;
        const QString title = (supplier ? QStringLiteral("SUPPLIER %1 PHARMA (PVT) LTD") : QStringLiteral("CUSTOMER %1 MEDICAL STORE")).arg(i + 1, 3, 10, QLatin1Char('0'));
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, 'ASSESTS', 'Detail', ?, 3)"),
                  {account, title, supplier ? 210000 : 120000});
        const QString sector = sectors.at(i % 4);
        db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, AccountNo, Discontinue, ShowIn,"
                                 " Country, MobilePhone, HomePhone, Address, City, BusinessType, NICNO)"
                                 " SELECT ?, ?, AreaID, SectorID, ?, ?, 0, 0, 'PAKISTAN', '0300-4445566', '042-35761234',"
                                 " 'Shop 12, Main Bazar', 'LAHORE', 'PHARMACY', '35202-1234567-1' FROM gen_SectorInfo WHERE SectorTitle = ?"),
                  {QString::number(account), title, supplier ? 2 : 1, account, sector});
        CashBooks::opening(account, 1, QStringLiteral("%1.%2").arg(supplier ? -(15000 + i * 13) : 2000 + i * 7).arg(i % 100, 2, 10, QLatin1Char('0')));
        for (int k = 0; k < 3; ++k) {
            const QDate d(2026, 12, 1 + (i + k * 5) % 15);
            const QString amount = QStringLiteral("%1.%2").arg(800 + i * 3 + k * 111).arg((i * 7 + k) % 100, 2, 10, QLatin1Char('0'));
            if (supplier) {
                CashBooks::voucher(QStringLiteral("PV-%1").arg(100 + i * 3 + k), d,
                                   {QStringLiteral("510001 Dr ") + amount, QString::number(account) + QStringLiteral(" Cr ") + amount});
            } else {
                CashBooks::voucher(QStringLiteral("SV-%1").arg(100 + i * 3 + k), d,
                                   {QString::number(account) + QStringLiteral(" Dr ") + amount, QStringLiteral("110001 Cr ") + amount});
            }
        }
        const QString paid = QStringLiteral("%1.%2").arg(500 + i).arg(i % 100, 2, 10, QLatin1Char('0'));
        CashBooks::voucher(supplier ? QStringLiteral("CP-%1").arg(100 + i) : QStringLiteral("CR-%1").arg(100 + i), QDate(2026, 12, 1 + i % 15),
                           supplier ? QStringList{QString::number(account) + QStringLiteral(" Dr ") + paid, QStringLiteral("110001 Cr ") + paid}
                                    : QStringList{QStringLiteral("110001 Dr ") + paid, QString::number(account) + QStringLiteral(" Cr ") + paid});
    }
    // The walk-in customer's counter sales, posted day by day at the closing.
    netCashSaleDay({2026, 12, 4}, 9000, {QStringLiteral("26.50"), QStringLiteral("30.00"), QStringLiteral("23.00")});
    netCashSaleDay({2026, 12, 9}, 9010, {QStringLiteral("1250.75"), QStringLiteral("99.99")});
    t.commit();
    db().exec(QStringLiteral("ANALYZE"));
}

// The criteria of a party window over the first half of December 2026,
// with its ticks ("chk_Activity") and choices ("Frame3=Area Wise Report").
ReportCriteria shopCriteria(const QString &ticks, const QString &style)
{
    ReportCriteria c = criteria(1, {2026, 12, 1}, {2026, 12, 15});
    c.style = style;
    c.decimals = 2;
    c.currentSessionID = 1;
    c.cashPartyID = partyID(CashParty);
    for (const QString &t : ticks.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype is = t.indexOf(u'=');
        if (is < 0) c.values.insert(t, true);
        else c.values.insert(t.left(is), t.mid(is + 1));
    }
    return c;
}

} // namespace

class tst_PartyReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    // Every case reads the same shop, written once and copied for each.
    void init()
    {
        m_books = TestDb::filledOnce(QStringLiteral("party report pages"), [] {
            auto books = PartyBooks::fresh();
            shopBooks();
            return books;
        });
    }
    void cleanup() { m_books.reset(); }

    void everyStyleLaysOutItsRows_data();
    void everyStyleLaysOutItsRows();
    void closingFiguresAreTheLedgers_data();
    void closingFiguresAreTheLedgers();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_PartyReportPages::everyStyleLaysOutItsRows_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("option");
    QTest::newRow("current balances") << 0 << "" << "" << "Order By Code";
    QTest::newRow("current balances, style B") << 0 << "Chk_StyleB" << "" << "Order By Name";
    QTest::newRow("sector summary") << 1 << "" << "" << "";
    QTest::newRow("sector detail") << 1 << "chk_ShowDetail" << "" << "";
    QTest::newRow("parties ledger") << 2 << "" << "" << "Only Recoverable";
    QTest::newRow("parties bills") << 2 << "Chk_ShowUnPaid" << "" << "All Parties";
    QTest::newRow("party ledger A") << 3 << "" << "Style A" << "";
    QTest::newRow("party ledger B") << 3 << "" << "Style B" << "";
    QTest::newRow("summarize") << 4 << "" << "" << "Order By Code";
    QTest::newRow("activity") << 4 << "chk_Activity" << "" << "";
    QTest::newRow("area summary") << 4 << "Frame3=Area Wise Report" << "" << "";
    QTest::newRow("area activity") << 4 << "chk_Activity,Frame3=Area Wise Report" << "" << "";
    QTest::newRow("parties list") << 5 << "" << "" << "";
    QTest::newRow("parties list, summarized") << 5 << "chk_Summarize" << "" << "";
    QTest::newRow("regions") << 6 << "" << "" << "Region / Area Wise Report";
    QTest::newRow("sectors") << 6 << "" << "" << "Area / Sector Wise Report";
    QTest::newRow("sector months") << 7 << "" << "" << "";
    QTest::newRow("party months, credits") << 7 << "chk_ShowDetail" << "Credit Amount" << "";
}

void tst_PartyReportPages::everyStyleLaysOutItsRows()
{
    QFETCH(int, window);
    QFETCH(QString, ticks);
    QFETCH(QString, style);
    QFETCH(QString, option);
    const ReportWindowDeclaration &d = *PartyReports::all().at(window);
    ReportCriteria c = shopCriteria(ticks, style);
    if (window == 7 && !style.isEmpty()) c.values.insert(QStringLiteral("Cbo_Style"), style);
    if (!option.isEmpty()) c.values.insert(QStringLiteral("Frame2"), option);
    if (window == 3) {
        c.values.insert(QStringLiteral("dbc_Party"), partyID(Ahmed));
        c.shown.insert(QStringLiteral("dbc_Party"), QStringLiteral("AHMED TRADERS"));
    }
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    QVERIFY(r->rowCount() > 0);

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/%1-%2-%3.pdf").arg(d.windowName, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u','),
                                                                      TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QVERIFY(layout.pageCount() >= 1);
    if (window != 1 && window != 5 && window != 6 && window != 7) QVERIFY2(r->rowCount() < 30 || layout.pageCount() > 1, qPrintable(file));
    if (ticks.contains(QLatin1String("Area Wise"))) {
        // The parties stand under their area and sector, each with its total.
        QCOMPARE(r->title(), QStringLiteral("Area Wise Parties Summarize Ledger Report"));
        const QStringList texts = layout.page(0).texts();
        QVERIFY2(texts.contains(QStringLiteral("Area : GENERAL")) || texts.filter(QStringLiteral("Area : ")).size() > 0,
                 qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.filter(QStringLiteral("Sector : ")).isEmpty(), qPrintable(texts.join(u'|')));
        for (const LaidOutItem &i : layout.page(0).items) QVERIFY2(!i.cut, qPrintable(i.text));
    }
}

void tst_PartyReportPages::closingFiguresAreTheLedgers_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("sectors");     // the sector's figure, else each party's
    QTest::addColumn<QString>("keyTag");   // the column that names the row; none: the party or sector chosen, its last figure
    QTest::addColumn<QString>("tag");      // the column the figure prints in
    QTest::addColumn<bool>("movement");    // the year's movement (debits less credits), not the closing
    QTest::newRow("current balances A") << 0 << "" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("current balances B") << 0 << "Chk_StyleB" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("sector summary") << 1 << "" << "" << true << "SectorTitle" << "Closing" << false;
    QTest::newRow("sector detail") << 1 << "chk_ShowDetail" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("parties ledger") << 2 << "" << "" << false << "" << "Balance" << false;
    QTest::newRow("party ledger A") << 3 << "" << "Style A" << false << "" << "closing" << false;
    QTest::newRow("party ledger B") << 3 << "" << "Style B" << false << "" << "Balance" << false;
    QTest::newRow("summarize") << 4 << "" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("activity") << 4 << "chk_Activity" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("area summary") << 4 << "Frame3=Area Wise Report" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("area activity") << 4 << "chk_Activity,Frame3=Area Wise Report" << "" << false << "PartyTitle" << "Closing" << false;
    QTest::newRow("sector comparison") << 7 << "Cbo_Style=Debit - Credit" << "" << true << "" << "total:Amount" << true;
    QTest::newRow("party comparison") << 7 << "chk_ShowDetail,Cbo_Style=Debit - Credit" << "" << true << "" << "total:Amount" << true;
}

// A customer who bought at both units and paid after To, a supplier who is
// owed and was paid by a journal, the walk-in customer whose counter sales
// of a day are one voucher, and the customers' sector (less its
// discontinued party), each held to the ledger's balances for the range.
void tst_PartyReportPages::closingFiguresAreTheLedgers()
{
    QFETCH(int, window);
    QFETCH(QString, ticks);
    QFETCH(QString, style);
    QFETCH(bool, sectors);
    QFETCH(QString, keyTag);
    QFETCH(QString, tag);
    QFETCH(bool, movement);
    const ReportWindowDeclaration &d = *PartyReports::all().at(window);
    struct Row { QString key; QString accounts; };
    // A sector's balances are its listed parties'; its monthly comparison
    // counts every party of the sector, a discontinued one too.
    const QString sectorAccounts = QStringLiteral("SELECT p.AccountNo FROM gen_PartiesInfo p INNER JOIN gen_SectorInfo s ON s.SectorID = p.SectorID"
                                                  " WHERE s.SectorTitle = 'SADDAR'")
                                   + (movement ? QString() : QStringLiteral(" AND p.Discontinue = 0"));
    const QList<Row> rows = sectors
        ? QList<Row>{{QStringLiteral("SADDAR"), sectorAccounts}}
        : QList<Row>{{QStringLiteral("AHMED TRADERS"), QString::number(Ahmed)}, {QStringLiteral("ZAFAR PHARMA"), QString::number(Zafar)}}
              // The walk-in customer, whose days of sales are one voucher each, where a party is chosen.
              + (keyTag.isEmpty() ? QList<Row>{{QStringLiteral("NET CASH SALE"), QString::number(CashParty)}} : QList<Row>{});
    for (const Row &row : rows) {
        ReportCriteria c = shopCriteria(ticks, style);
        // Past the first working day: on that day an account ledger opens
        // with the session's opening as the books keep it, and these books
        // hold a sale dated before it (which entry refuses).
        c.from = QDate(2026, 12, 2);
        if (keyTag.isEmpty() && sectors) {
            c.values.insert(QStringLiteral("dbc_Sector"), sector(row.key));
            c.shown.insert(QStringLiteral("dbc_Sector"), row.key);
        } else if (keyTag.isEmpty()) {
            c.values.insert(QStringLiteral("dbc_Party"), partyID(row.accounts.toLongLong()));
            c.shown.insert(QStringLiteral("dbc_Party"), row.key);
        }
        ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
        QVERIFY(r);
        ReportLayout layout(r);
        QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
        const QString printed = keyTag.isEmpty() ? PrintedFigures::last(layout, tag) : PrintedFigures::beside(layout, keyTag, row.key, tag);
        QVERIFY2(PrintedFigures::figure(printed), qPrintable(row.key + QStringLiteral(": ") + printed));
        Money books;
        QList<qint64> accounts;
        for (QSqlQuery q = m_books->exec(QStringLiteral("SELECT AccountNo FROM Accounts WHERE AccountNo IN (%1)").arg(row.accounts)); q.next();)
            accounts << q.value(0).toLongLong();
        // A comparison shows the months of From's year, whatever the range.
        const QDate end = movement ? QDate(c.from.year(), 12, 31) : c.to;
        for (qint64 account : accounts) {
            books = books + GetAccountBalanceBefore(account, end.addDays(1), 1);
            if (movement) books = books - GetAccountBalanceBefore(account, QDate(c.from.year(), 1, 1), 1);
        }
        QVERIFY2(*PrintedFigures::figure(printed) == books, qPrintable(row.key + QStringLiteral(": printed ") + printed
                                                                        + QStringLiteral(", the ledger ") + books.toString(2, true)));
    }
}

QTEST_MAIN(tst_PartyReportPages)
#include "tst_PartyReportPages.moc"
