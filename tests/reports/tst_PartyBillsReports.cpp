// The party-wise bills windows on the party reports' books, with a day of
// bills of every kind on the working date (15-Dec-2026): which documents
// each document type and party criterion lists, the stored amounts of the
// summary, the detail's net amount, line amount, remarks and customer name,
// and the criteria line.

#include "PartyBooks.h"

#include "ReportFixtures.h"

#include "platform/db/ReadSnapshot.h"
#include "platform/db/StatementObserver.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportView.h"
#include "reports/PartyBillsReports.h"
#include "reports/ReportRunner.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace PartyBooks;

namespace {

DbConnection &db() { return *DbConnection::current(); }

struct BillLine
{
    QVariant product;    // a title, or a key that is no product
    QString quantity;
    QString rate;
    QVariant remarks = {};
};

// A bill of the working date with its amounts as the screens store them
// (any of them may be empty).
qint64 bill(const QString &type, int number, const QVariant &party, const QVariantList &amounts, const QVariant &customer,
            const QVariant &remarks, const QList<BillLine> &lines, const QDate &date = CashBooks::workingDate)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, TotalAmount, Expense,"
                       " GrossAmount, SpecialDiscount, CashReceived, CustomerName, Remarks, Paid) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {date, number, party, type, amounts.value(0), amounts.value(1), amounts.value(2), amounts.value(3),
         amounts.value(4), customer, remarks},
        QStringLiteral("SalesID"));
    for (const BillLine &l : lines) {
        QVariant product = l.product;
        if (product.typeId() == QMetaType::QString) {
            product = db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = ?"), {l.product});
            if (product.isNull() || !product.isValid())
                product = db().insertReturning(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, Discontinue)"
                                                              " VALUES (?, ?, 0)"),
                                               {QStringLiteral("8964%1").arg(l.product.toString().size(), 8, 10, QLatin1Char('0')), l.product},
                                               QStringLiteral("ProductID"));
        }
        const Money q = Money::parse(l.quantity), r = Money::parse(l.rate);
        db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, Remarks) VALUES (?, ?, ?, ?, ?, ?)"),
                  {id, product, q.toVariant(), r.toVariant(), q.times(r).toVariant(), l.remarks});
    }
    return id;
}

QVariant money(const char *text) { return Money::parse(QString::fromLatin1(text)).toVariant(); }
const QVariant kEmpty = QVariant(QMetaType(QMetaType::Double));

ReportCriteria workingDay(const QString &type = QStringLiteral("All"))
{
    ReportCriteria c = PartyBooks::criteria(0, CashBooks::workingDate, CashBooks::workingDate);
    c.values.insert(QStringLiteral("Cbo_Type"), type);
    return c;
}

void choose(ReportCriteria &c, const QString &name, const QVariant &key, const QString &shown)
{
    c.values.insert(name, key);
    c.shown.insert(name, shown);
}

ReportRows run(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    return ReportRunner::runStatements(db(), d.styles.first(), c);
}

// The summary's rows as "type number party".
QStringList bills(const ReportCriteria &c)
{
    const ReportRows rows = run(PartyBillsReports::billsSummary(), c);
    QStringList out;
    for (int r = 0; r < rows.main->rowCount(); ++r) {
        const QString type = db().scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {rows.main->value(r, 0)}).toString();
        out << QStringLiteral("%1 %2 %3").arg(type, rows.main->value(r, 1).toString(), rows.main->value(r, 4).toString()).trimmed();
    }
    return out;
}

QString figure(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : Money::fromVariant(v).toString(2); }

// The detail of the days from..to laid out as the window shows it.
ReportPtr detailReport(const QDate &from, const QDate &to)
{
    ReportCriteria c = workingDay();
    c.from = from;
    c.to = to;
    const ReportRead read = ReportRunner::read(db(), PartyBillsReports::billsDetail(), c);
    ReportPtr r = (ReportFactory::instance()->*read.plan.style->method)();
    ReportRunner::fill(*r, read.plan, read.rows);
    return r;
}

int count(const QStringList &texts, const QString &start)
{
    return int(std::count_if(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(start); }));
}

QStringList allTexts(ReportLayout &&layout)
{
    QStringList texts;
    for (int p = 0; p < layout.pageCount(); ++p) texts << layout.page(p).texts();
    return texts;
}

// The seed of generated books, printed: RB_TEST_SEED runs one again.
quint32 seedOfTheRun()
{
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("seed %u (RB_TEST_SEED)", seed);
    return seed;
}

// A party code of one of the shapes the books can hold: the ledger account's
// number (six digits mostly, shorter and longer), one with leading zeros,
// one of letters (in either case), or none at all.
QString generatedCode(QRandomGenerator &g)
{
    const int kind = int(g.bounded(20));
    if (kind < 9) return QString::number(100000 + g.bounded(900000));
    if (kind < 11) return QString::number(1 + g.bounded(99999));
    if (kind < 13) return QString::number(1000000 + g.bounded(99000000));
    if (kind < 15) return QStringLiteral("0") + QString::number(g.bounded(100000));
    if (kind < 18) {
        const char *letters[] = {"A", "ab", "AB", "Zx", "k", "-", "#"};
        return QString::fromLatin1(letters[g.bounded(7)]) + QString::number(g.bounded(1000));
    }
    return kind == 18 ? QString() : QStringLiteral("  ");
}

} // namespace

class tst_PartyBillsReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        m_books = PartyBooks::fresh();
        const int ahmed = partyID(Ahmed), chaudhry = partyID(Chaudhry), zafar = partyID(Zafar);
        bill(QStringLiteral("SALES"), 7, ahmed, {money("990.50"), money("10"), money("1000.50"), money("50.25"), money("500")},
             QStringLiteral("MR ASLAM"), QStringLiteral("DELIVERED"),
             {{QStringLiteral("PANADOL 500MG"), QStringLiteral("2"), QStringLiteral("125.50")},
              {QStringLiteral("ARINAC FORTE"), QStringLiteral("1"), QStringLiteral("739.50"), QStringLiteral("BONUS")}});
        // A pending bill with nothing stored in its money columns, no name and no remarks.
        bill(QStringLiteral("PENDING"), 3, chaudhry, {}, QVariant(), QVariant(),
             {{QStringLiteral("FLAGYL 400MG"), QStringLiteral("1"), QStringLiteral("100")}});
        bill(QStringLiteral("PANEL"), 4, chaudhry, {money("80"), money("0"), money("80"), kEmpty, money("0")}, QStringLiteral("BEGUM"),
             QStringLiteral("  "), {{QStringLiteral("BRUFEN SYRUP"), QStringLiteral("1"), QStringLiteral("80"), QStringLiteral("")}});
        bill(QStringLiteral("PURCHASE"), 2, zafar, {money("2000"), money("0"), money("2000"), kEmpty, money("0")}, QVariant(),
             QStringLiteral("INV 7781"), {{QStringLiteral("PANADOL 500MG"), QStringLiteral("800"), QStringLiteral("2.50")}});
        bill(QStringLiteral("SRETURN"), 1, ahmed, {money("125.50"), money("0"), money("125.50"), money("0"), money("0")}, QVariant(),
             QVariant(), {{QStringLiteral("PANADOL 500MG"), QStringLiteral("1"), QStringLiteral("125.50")}});
        // Stock documents are no bills.
        bill(QStringLiteral("ISSUE"), 1, ahmed, {}, QVariant(), QVariant(), {{QStringLiteral("PANADOL 500MG"), QStringLiteral("5"), QStringLiteral("1")}});
        bill(QStringLiteral("RECEIVE"), 1, ahmed, {}, QVariant(), QVariant(), {{QStringLiteral("PANADOL 500MG"), QStringLiteral("5"), QStringLiteral("1")}});
        // A bill without lines is listed in the summary, never in the detail.
        bill(QStringLiteral("SALES"), 9, ahmed, {money("0"), money("0"), money("0"), money("0"), money("0")}, QVariant(), QVariant(), {});
    }
    void cleanupTestCase() { m_books.reset(); }

    void documentsOfEachTypeAndParty_data();
    void documentsOfEachTypeAndParty();
    void summaryDeliversTheStoredAmounts();
    void detailLines();
    void aPackLineShowsWhatThePacksWereSoldFor();
    void captions_data();
    void captions();
    void aSaleAndItsReturnOfOneNumberAreTwoBills();
    void linesComeInTheOrderTheyPrint();
    void readPartyByPartyTheFirstPageComesFirst();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_PartyBillsReports::documentsOfEachTypeAndParty_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("bills");
    // Party by name; a party's bills by key.
    QTest::newRow("All") << "All" << QString()
                         << QStringList{"SALES 7 AHMED TRADERS", "SRETURN 1 AHMED TRADERS", "SALES 9 AHMED TRADERS",
                                        "PENDING 3 CHAUDHRY MEDICOS", "PANEL 4 CHAUDHRY MEDICOS", "PURCHASE 2 ZAFAR PHARMA"};
    QTest::newRow("SALES") << "SALES" << QString() << QStringList{"SALES 7 AHMED TRADERS", "SALES 9 AHMED TRADERS"};
    QTest::newRow("PURCHASE") << "PURCHASE" << QString() << QStringList{"PURCHASE 2 ZAFAR PHARMA"};
    QTest::newRow("SRETURN") << "SRETURN" << QString() << QStringList{"SRETURN 1 AHMED TRADERS"};
    QTest::newRow("PRETURN") << "PRETURN" << QString() << QStringList{};
    QTest::newRow("region NORTH") << "All" << "region"
                                  << QStringList{"PENDING 3 CHAUDHRY MEDICOS", "PANEL 4 CHAUDHRY MEDICOS", "PURCHASE 2 ZAFAR PHARMA"};
    QTest::newRow("sector SADDAR") << "All" << "sector"
                                   << QStringList{"SALES 7 AHMED TRADERS", "SRETURN 1 AHMED TRADERS", "SALES 9 AHMED TRADERS"};
    QTest::newRow("party ZAFAR") << "All" << "party" << QStringList{"PURCHASE 2 ZAFAR PHARMA"};
    QTest::newRow("suppliers") << "All" << "partyType" << QStringList{"PURCHASE 2 ZAFAR PHARMA"};
}

void tst_PartyBillsReports::documentsOfEachTypeAndParty()
{
    QFETCH(QString, type);
    QFETCH(QString, criterion);
    QFETCH(QStringList, bills);
    ReportCriteria c = workingDay(type);
    if (criterion == QLatin1String("region")) choose(c, QStringLiteral("dbc_Region"), region(QStringLiteral("NORTH")), QStringLiteral("NORTH"));
    if (criterion == QLatin1String("sector")) choose(c, QStringLiteral("dbc_Sector"), sector(QStringLiteral("SADDAR")), QStringLiteral("SADDAR"));
    if (criterion == QLatin1String("party")) choose(c, QStringLiteral("dbc_Party"), partyID(Zafar), QStringLiteral("ZAFAR PHARMA"));
    if (criterion == QLatin1String("partyType")) choose(c, QStringLiteral("dbc_PartyType"), 2, QStringLiteral("SUPPLIERS"));
    QCOMPARE(::bills(c), bills);

    // The detail lists the lines of the same bills, less the one without lines.
    const ReportRows lines = run(PartyBillsReports::billsDetail(), c);
    QSet<QString> detailBills;
    for (int r = 0; r < lines.main->rowCount(); ++r) detailBills << lines.main->value(r, 3).toString() + lines.main->value(r, 1).toString();
    QSet<QString> summaryBills;
    for (const QString &b : bills)
        if (b != QLatin1String("SALES 9 AHMED TRADERS")) summaryBills << b.section(u' ', 1, 1) + b.section(u' ', 2);
    QCOMPARE(detailBills, summaryBills);
}

void tst_PartyBillsReports::summaryDeliversTheStoredAmounts()
{
    const ReportRows rows = run(PartyBillsReports::billsSummary(), workingDay(QStringLiteral("All")));
    QStringList amounts;
    for (int r = 0; r < rows.main->rowCount(); ++r) {
        QStringList cells;
        for (int col = 5; col < 10; ++col) cells << figure(rows.main->value(r, col));
        amounts << cells.join(u' ');
    }
    QCOMPARE(amounts.at(0), QStringLiteral("990.50 10.00 1000.50 50.25 500.00"));
    // Nothing stored stays nothing: the template shows it blank.
    QCOMPARE(amounts.at(3), QStringLiteral("- - - - -"));
    QCOMPARE(rows.main->columnCount(), 10);
}

void tst_PartyBillsReports::detailLines()
{
    const ReportRows rows = run(PartyBillsReports::billsDetail(), workingDay(QStringLiteral("All")));
    QStringList lines;
    for (int r = 0; r < rows.main->rowCount(); ++r) {
        const auto v = [&](int column) { return rows.main->value(r, column); };
        QVERIFY2(!v(2).isNull(), "a customer name is never missing");
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(v(0).toString(), v(2).toString(), v(3).toString(), figure(v(5)), v(7).toString(), figure(v(10)), v(11).toString());
    }
    const QStringList expected{
        // Party by party, each party's bills by number, as the form prints
        // them. Net is gross less the discount on every line; a line without
        // remarks carries the bill's. A return (sale return 1) counts
        // against the party's sales.
        "120002||1|-125.50|PANADOL 500MG|-125.50|",
        "120002|MR ASLAM|7|950.25|PANADOL 500MG|251.00|DELIVERED",
        "120002|MR ASLAM|7|950.25|ARINAC FORTE|739.50|BONUS",
        // Empty money columns count as nothing.
        "120004||3|0.00|FLAGYL 400MG|100.00|",
        "120004|BEGUM|4|80.00|BRUFEN SYRUP|80.00|  ",
        "210001||2|2000.00|PANADOL 500MG|2000.00|INV 7781",
    };
    QCOMPARE(lines, expected);
    QCOMPARE(rows.main->columnCount(), 13);
}

// A line of packs and pieces, 2 bags of 12 and 5 pieces at 120.00 a bag and
// 10.50 a piece, came to 292.50: the detail prints that, not 29 x 10.50.
void tst_PartyBillsReports::aPackLineShowsWhatThePacksWereSoldFor()
{
    db().exec(QStringLiteral("UPDATE data_SalesDetail SET Quantity = 29, UnitRate = 10.5, Amount = 292.5, PackQty = 2, LoseQty = 5,"
                             " PackRate = 120 WHERE ProductID = (SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = 'FLAGYL 400MG')"));
    const ReportRows rows = run(PartyBillsReports::billsDetail(), workingDay(QStringLiteral("All")));
    int found = 0;
    for (int r = 0; r < rows.main->rowCount(); ++r)
        if (rows.main->value(r, 7).toString() == QLatin1String("FLAGYL 400MG")) {
            ++found;
            QCOMPARE(figure(rows.main->value(r, 10)), QStringLiteral("292.50"));
        }
    QCOMPARE(found, 1);
}

void tst_PartyBillsReports::captions_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("caption");
    QTest::newRow("summary, one day") << false << CashBooks::workingDate << "Region : GENERAL, P.Type : CUSTOMERS, Party : AHMED TRADERS,  Date :15-Dec-2026";
    QTest::newRow("summary, a range") << false << QDate(2026, 12, 31)
                                      << "Region : GENERAL, P.Type : CUSTOMERS, Party : AHMED TRADERS,  From :15-Dec-2026 To 31-Dec-2026";
    QTest::newRow("detail names no party type") << true << CashBooks::workingDate << "Region : GENERAL, Party : AHMED TRADERS,  Date :15-Dec-2026";
}

void tst_PartyBillsReports::captions()
{
    QFETCH(bool, detail);
    QFETCH(QDate, to);
    QFETCH(QString, caption);
    const ReportWindowDeclaration &d = detail ? PartyBillsReports::billsDetail() : PartyBillsReports::billsSummary();
    ReportCriteria c = workingDay();
    c.to = to;
    // Nothing chosen: the dates alone, after their own blank.
    QCOMPARE(ReportRunner::prepare(d, c).caption, caption.mid(caption.indexOf(QLatin1String(",  ")) + 2));
    choose(c, QStringLiteral("dbc_Party"), partyID(Ahmed), QStringLiteral("AHMED TRADERS"));
    choose(c, QStringLiteral("dbc_PartyType"), 1, QStringLiteral("CUSTOMERS"));
    choose(c, QStringLiteral("dbc_Region"), region(QStringLiteral("GENERAL")), QStringLiteral("GENERAL"));
    const ReportPlan plan = ReportRunner::prepare(d, c);
    QCOMPARE(plan.caption, caption);
    QCOMPARE(plan.title, detail ? QStringLiteral("Party Wise Bills Detail Report") : QStringLiteral("Party Wise Bills Summraize Report"));
}

// A party's sale 5 and its sale return 5 of one day are two bills, each
// under its own head with its own total.
void tst_PartyBillsReports::aSaleAndItsReturnOfOneNumberAreTwoBills()
{
    const QDate day(2026, 10, 5);
    TransactionGuard t(db());
    for (const char *type : {"SALES", "SRETURN"})
        bill(QString::fromLatin1(type), 5, partyID(Bilal), {money("251"), money("0"), money("251"), money("0"), money("0")}, QVariant(),
             QVariant(), {{QStringLiteral("PANADOL 500MG"), QStringLiteral("2"), QStringLiteral("125.50")}}, day);
    t.commit();
    const QStringList texts = allTexts(ReportLayout(detailReport(day, day)));
    QCOMPARE(count(texts, QStringLiteral("Bill No 5 ")), 2);
    QCOMPARE(count(texts, QStringLiteral("Bill Total")), 2);
    QCOMPARE(count(texts, QStringLiteral("Total BILAL")), 1);
}

// The form puts its parties in the order it compares their codes and each
// party's lines in the order of their bills' numbers; the statement hands
// them over in that order already, over parties of every shape of code,
// parties of one code, bills of one number in several types, and bills
// whose party is gone. So the first page is laid out from the first rows,
// and it is the whole report's.
void tst_PartyBillsReports::linesComeInTheOrderTheyPrint()
{
    const quint32 seed = seedOfTheRun();
    QRandomGenerator g(seed);
    const QDate from(2026, 11, 1), to(2026, 11, 30);
    const char *titles[] = {"AL NOOR STORE", "BISMILLAH TRADERS", "CITY MEDICOS", "AL NOOR STORE", "ZAM ZAM PHARMACY", "MADINA"};
    const char *types[] = {"SALES", "SRETURN", "PURCHASE", "PRETURN", "PENDING"};
    const char *products[] = {"PANADOL 500MG", "ARINAC FORTE", "FLAGYL 400MG", "BRUFEN SYRUP"};
    TransactionGuard t(db());
    QList<QVariant> parties{QVariant(999999), QVariant()};
    for (int i = 0; i < 60; ++i) {
        const QString code = i % 10 == 9 ? db().scalar(QStringLiteral("SELECT MAX(PartyCode) FROM gen_PartiesInfo")).toString()
                                         : generatedCode(g);
        parties << db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, Discontinue, ShowIn)"
                                                       " VALUES (?, ?, 1, 0, 0)"),
                                        {code, QString::fromLatin1(titles[g.bounded(6)]) + QString::number(g.bounded(3))}, QStringLiteral("PartyID"));
    }
    // A number is taken once in each type of a session: a sale 105, a sale
    // return 105 and a purchase 105 (the fixed bills keep the numbers below).
    QSet<QString> taken;
    for (int b = 0; b < 400; ++b) {
        const QString type = QString::fromLatin1(types[g.bounded(5)]);
        int number = 100 + int(g.bounded(200));
        while (taken.contains(type + QString::number(number))) number = 100 + int(g.bounded(200));
        taken << type + QString::number(number);
        QList<BillLine> lines;
        for (int l = 0, n = 1 + int(g.bounded(3)); l < n; ++l)
            lines.append({QString::fromLatin1(products[g.bounded(4)]), QString::number(1 + g.bounded(12)), QStringLiteral("12.50")});
        bill(type, number, parties.at(g.bounded(qsizetype(parties.size()))),
             {money("100"), money("0"), money("100"), money("0"), money("0")}, QVariant(), QVariant(), lines,
             from.addDays(g.bounded(30)));
    }
    t.commit();

    ReportPtr r = detailReport(from, to);
    QVERIFY(r->rowCount() > 400);
    // The rows as the form compares them: a stable sort by party code and
    // bill number leaves every row where it is.
    ReportExpression::Scope scope;
    scope.reportTemplate = &r->reportTemplate();
    QString why;
    const ReportExpression code = ReportExpression::compile(QStringLiteral("PartyCode"), scope, &why);
    const ReportExpression number = ReportExpression::compile(QStringLiteral("SalesVNo"), scope, &why);
    ReportEvalContext ctx;
    ctx.report = r.get();
    QVariantList prev;
    QSet<QString> codesSeen;
    for (int row = 0; row < r->rowCount(); ++row) {
        ctx.row = row;
        const QVariantList keys{code.evaluate(ctx), number.evaluate(ctx)};
        if (!prev.isEmpty()) {
            const int byCode = ReportExpression::compare(prev.at(0), keys.at(0));
            QVERIFY2(byCode < 0 || (byCode == 0 && ReportExpression::compare(prev.at(1), keys.at(1)) <= 0),
                     qPrintable(QStringLiteral("seed %1: row %2 (%3 / %4) after (%5 / %6)")
                                    .arg(seed).arg(row).arg(keys.at(0).toString(), keys.at(1).toString(), prev.at(0).toString(),
                                         prev.at(1).toString())));
        }
        codesSeen << keys.at(0).toString().toLower();
        prev = keys;
    }
    QVERIFY(codesSeen.size() > 20);

    // Every bill has its own head, and the first page shown ahead of the
    // rest is the whole report's.
    ReportLayout whole(r);
    QSet<qint64> bills;
    for (int row = 0; row < r->rowCount(); ++row) bills << r->value(row, 12).toLongLong();
    QCOMPARE(count(allTexts(ReportLayout(r)), QStringLiteral("Bill No ")), int(bills.size()));
    ReportCriteria c = workingDay();
    c.from = from;
    c.to = to;
    ReportView view;
    RB_VERIFY_NO_THROW(ReportRunner::read(db(), PartyBillsReports::billsDetail(), c, nullptr, {},
                                          [&](const ReportPlan &plan, const std::shared_ptr<ReportTable> &firstRows) {
                                              // As the report window does with the rows that came ahead.
                                              ReportPtr ahead = (ReportFactory::instance()->*plan.style->method)();
                                              ReportRows rows;
                                              rows.main = std::make_shared<ReportTable>(*firstRows);
                                              ReportRunner::fill(*ahead, plan, rows);
                                              view.showFirstPageAhead(ahead);
                                          }));
    QVERIFY(view.showsFirstPageAhead());
    QCOMPARE(view.reportLayout()->page(0).texts(), whole.page(0).texts());
}

// The detail is read party by party in the order the form prints them, the
// first parties' lines first, so its first page is laid out before the last
// party's lines are read; its lines are those of the one statement, in the
// same order, over generated books: a busy first place (parties without a
// code and bills of no party or of a party gone), parties of every shape of
// code, parties of one code.
void tst_PartyBillsReports::readPartyByPartyTheFirstPageComesFirst()
{
    const quint32 seed = seedOfTheRun();
    QRandomGenerator g(seed);
    const QDate from(2026, 10, 1), to(2026, 10, 31);
    const char *types[] = {"SALES", "SRETURN", "PURCHASE", "PENDING"};
    TransactionGuard t(db());
    const QVariant uncoded = db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, Discontinue, ShowIn)"
                                                                 " VALUES ('', 'COUNTER', 1, 0, 0)"),
                                                  {}, QStringLiteral("PartyID"));
    QList<QVariant> parties{QVariant(888888), QVariant()};
    QString code;
    for (int i = 0; i < 30; ++i) {
        // Every seventh party takes the code of the one before.
        if (i % 7 != 6) code = generatedCode(g);
        parties << db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, Discontinue, ShowIn)"
                                                       " VALUES (?, ?, 1, 0, 0)"),
                                        {code, QStringLiteral("PARTY %1").arg(g.bounded(20))}, QStringLiteral("PartyID"));
    }
    for (int b = 0; b < 500; ++b) {
        // Two bills in five are the first place's, more than a page of lines;
        // a number is taken once (in no order of the bills).
        const QVariant party = b % 5 < 2 ? (b % 3 == 0 ? parties.at(b % 2) : uncoded) : parties.at(g.bounded(qsizetype(parties.size())));
        QList<BillLine> lines;
        for (int l = 0, n = (b % 5 < 2 ? 3 : 1) + int(g.bounded(3)); l < n; ++l)
            lines.append({QStringLiteral("PANADOL 500MG"), QString::number(1 + g.bounded(12)), QStringLiteral("12.50")});
        const qint64 id = bill(QString::fromLatin1(types[g.bounded(4)]), 1000 + b * 37 % 500, party,
                               {money("100"), money("0"), money("100"), money("0"), money("0")}, QVariant(), QVariant(), lines,
                               from.addDays(g.bounded(31)));
        // A bill now and then without a number: it prints before its party's numbered ones.
        if (g.bounded(25) == 0) db().exec(QStringLiteral("UPDATE data_SalesInfo SET SalesVNo = NULL WHERE SalesID = ?"), {id});
    }
    t.commit();

    ReportCriteria c = workingDay();
    c.from = from;
    c.to = to;
    c.databaseKind = db().dialect().kind();
    const BoundStatement whole = PartyBillsReports::billsDetail().styles.first().statement(c);
    QList<QVariantList> single;
    {
        ReadSnapshot moment(db());
        QSqlQuery q = db().execStreaming(whole.sql, whole.params);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
            single << row;
        }
    }
    QVERIFY(single.size() > 1000);

    // The parts asked, and how many were asked when the first page was laid out.
    QStringList asked;
    qsizetype askedAhead = -1;
    StatementObserver::set([&](const QString &sql, const QVariantList &) {
        if (sql.contains(QLatin1String("FROM data_SalesDetail d"))) asked << sql;
    });
    const auto stop = qScopeGuard([] { StatementObserver::set({}); });
    ReportRead read;
    RB_VERIFY_NO_THROW(read = ReportRunner::read(db(), PartyBillsReports::billsDetail(), c, nullptr, {},
                                                 [&](const ReportPlan &, const std::shared_ptr<ReportTable> &) { askedAhead = asked.size(); }));
    QVERIFY2(askedAhead > 0, "the first page came ahead of the rest");
    // The rest: the bills of every party but those read first.
    const auto others = [](const QString &sql) { return sql.contains(QLatin1String("m.PartyID IS NULL OR m.PartyID NOT IN (?")); };
    QVERIFY2(std::none_of(asked.begin(), asked.begin() + askedAhead, others), "the first page waited for the last party");
    QVERIFY2(std::any_of(asked.begin(), asked.end(), others), "the rest of the parties came in one part");
    const ReportTable &lines = *read.rows.main;
    QCOMPARE(lines.rowCount(), int(single.size()));
    for (int r = 0; r < lines.rowCount(); ++r)
        for (int col = 0; col < int(single.at(r).size()); ++col)
            QVERIFY2(lines.value(r, col) == single.at(r).at(col),
                     qPrintable(QStringLiteral("seed %1: line %2, column %3: %4, the statement's %5")
                                    .arg(seed).arg(r).arg(col).arg(lines.value(r, col).toString(), single.at(r).at(col).toString())));
}

QTEST_MAIN(tst_PartyBillsReports)
#include "tst_PartyBillsReports.moc"
