// What the rate inquiries read from the books: which lines of the session a
// choice of type, party and product lists and in which order, their display
// numbers and amounts, and the last rate of a product from any session; on
// both databases.

#include "InquiryBooks.h"
#include "PostingBooks.h"

#include "documents/stock/ProductInquiry.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The listed lines as "number party product qty amount".
QStringList listed(const InquiryCriteria &c)
{
    const InquiryStatement st = ProductInquiry::transactions(c);
    QSqlQuery q = DbConnection::current()->exec(st.sql, st.params);
    const int amount = c.withRateKg ? 11 : 10;
    QStringList out;
    while (q.next())
        out << QStringList{q.value(2).toString(), q.value(4).toString(), q.value(7).toString(),
                           DocumentRules::plainNumber(Money::fromVariant(q.value(8))),
                           DocumentRules::plainNumber(Money::fromVariant(q.value(amount)))}
                   .join(QLatin1Char(' '));
    return out;
}

} // namespace

class tst_ProductInquiry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void listedLines_data();
    void listedLines();
    void aPackLineListsWhatThePacksWereSoldFor();
    void lastRateFromAnySession();

private:
    std::unique_ptr<DbConnection> m_db;
    InquiryBooks m_books;
};

void tst_ProductInquiry::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_books = InquiryBooks();
        m_books.fill();
    });
}

void tst_ProductInquiry::listedLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("byParty");
    QTest::addColumn<bool>("panadolOnly");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("withRateKg");
    QTest::addColumn<QStringList>("expected");
    const QString pv = QStringLiteral("PV-1 MEDIPHARM PANADOL 500MG 10 125");
    const QString sv1 = QStringLiteral("SV-1 CITY HOSPITAL PANADOL 500MG 4 60");
    const QString sv2 = QStringLiteral("SV-2 CITY HOSPITAL PANADOL 500MG 2 32.5");
    const QString sv2b = QStringLiteral("SV-2 CITY HOSPITAL BRUFEN SYRUP 1 11");
    // Returns, stock documents and the other session's purchase never show.
    QTest::newRow("all, newest first") << "All" << false << true << false << true << QStringList{sv2, sv1, pv};
    QTest::newRow("all, sorted ascending") << "All" << false << true << true << true << QStringList{pv, sv1, sv2};
    QTest::newRow("every product, lines in entered order") << "SALES" << false << false << true << true
                                                           << QStringList{sv1, sv2, sv2b};
    QTest::newRow("purchases only") << "PURCHASE" << false << true << false << false << QStringList{pv};
    QTest::newRow("one party") << "All" << true << false << false << true << QStringList{sv2, sv2b, sv1};
    // The type is compared as chosen: a lower-case "all" is no type at all.
    QTest::newRow("type compared exactly") << "all" << false << true << false << true << QStringList{};
}

void tst_ProductInquiry::listedLines()
{
    QFETCH(QString, type);
    QFETCH(bool, byParty);
    QFETCH(bool, panadolOnly);
    QFETCH(bool, ascending);
    QFETCH(bool, withRateKg);
    QFETCH(QStringList, expected);
    InquiryCriteria c;
    c.sessionID = 1;
    c.type = type;
    if (byParty) c.party = m_books.customer;
    if (panadolOnly) c.product = m_books.panadol;
    c.ascending = ascending;
    c.withRateKg = withRateKg;
    QStringList got;
    RB_VERIFY_NO_THROW(got = listed(c));
    QCOMPARE(got, expected);
}

// A line of the pack-and-weight board: 2 bags of 12 and 5 pieces are 29
// pieces, at 120.00 a bag and 10.50 a piece 292.50. The inquiry lists what
// the line came to, not 29 pieces at a piece's rate (304.50).
void tst_ProductInquiry::aPackLineListsWhatThePacksWereSoldFor()
{
    const qint64 sale = InquiryBooks::document("SALES", 3, 1, m_books.customer, {});
    m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, PackQty, LoseQty,"
                              " PackRate) VALUES (?, ?, 29, 10.5, 292.5, 2, 5, 120)"),
               {sale, m_books.brufen});
    InquiryCriteria c;
    c.sessionID = 1;
    c.type = QStringLiteral("SALES");
    c.product = m_books.brufen;
    c.ascending = true;
    QStringList got;
    RB_VERIFY_NO_THROW(got = listed(c));
    QCOMPARE(got.last(), QStringLiteral("SV-3 CITY HOSPITAL BRUFEN SYRUP 29 292.5"));
}

void tst_ProductInquiry::lastRateFromAnySession()
{
    // The last purchase is the other session's, the last sale the newest sale.
    const std::optional<LastRate> bought = ProductInquiry::lastRate(m_books.panadol, QStringLiteral("PURCHASE"));
    QVERIFY(bought);
    QCOMPARE(bought->partyTitle, QStringLiteral("ZAFAR TRADERS"));
    QCOMPARE(bought->rate, Money::parse(QStringLiteral("13")));
    const std::optional<LastRate> sold = ProductInquiry::lastRate(m_books.panadol, QStringLiteral("SALES"));
    QVERIFY(sold);
    QCOMPARE(sold->partyTitle, QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(sold->rate, Money::parse(QStringLiteral("16.25")));
    // A product never sold has no last sale.
    QVERIFY(!ProductInquiry::lastRate(m_books.digitsOnly, QStringLiteral("SALES")));
}

QTEST_GUILESS_MAIN(tst_ProductInquiry)
#include "tst_ProductInquiry.moc"
