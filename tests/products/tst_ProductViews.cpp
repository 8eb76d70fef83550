// The product views: every product once, whatever it lacks, and every
// document line on the side of the product's ledger its stock moved.

#include "TestBooks.h"
#include "core/Money.h"

#include <QSqlQuery>
#include <QTest>

// The tests share one set of books, filled in initTestCase and added to later, so their order
// matters: Qt Test runs the slots as declared, and the last one counts the lines ledgerSides
// wrote. Two products span the cases, one with group, category, unit and opening balance, the
// other with none of these.
class tst_ProductViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyProductOnceWhateverItLacks();
    void ledgerSides_data();
    void ledgerSides();
    void stockDetailHasEveryLine();

private:
    qint64 product(const QString &code, const QVariant &group, const QVariant &category, const QVariant &unit);
    qint64 document(const QString &type, int number, const QList<std::pair<const char *, const char *>> &lines);
    void stockRow(qint64 salesID, qint64 productID, bool in, const char *quantity, const QString &type);

    std::unique_ptr<DbConnection> m_db;
    qint64 m_full = 0;
    qint64 m_bare = 0;
};

void tst_ProductViews::initTestCase()
{
    m_db = TestBooks::fresh();
    DbConnection &db = *m_db;
    // m_full goes in ahead of m_bare, and everyProductOnceWhateverItLacks, which orders by
    // ProductID, expects them that way round. The opening of 40 belongs to session 1, the one
    // marked current; m_bare gets no balance row at all.
    RB_VERIFY_NO_THROW({
        const qint64 unit = db.insertReturning(
            QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('DOZEN', 1, 12)"), {},
            QStringLiteral("UnitId"));
        const qint64 group = db.insertReturning(
            QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle) VALUES (11, 'TABLETS')"), {},
            QStringLiteral("GroupID"));
        const qint64 category = db.insertReturning(
            QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID) VALUES (3, 'PAIN', ?)"),
            {group}, QStringLiteral("CategoryID"));
        m_full = product(QStringLiteral("100000000017"), group, category, unit);
        m_bare = product(QStringLiteral("100000000024"), QVariant(), QVariant(), QVariant());
        db.exec(QStringLiteral("INSERT INTO SessionInfo (SessionID, SessionTitle, CurrentSession) VALUES (1, '2026', 1)"));
        db.exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (1, ?, 40)"), {m_full});
    });
}

qint64 tst_ProductViews::product(const QString &code, const QVariant &group, const QVariant &category,
                                 const QVariant &unit)
{
    // A default QVariant passed as group, category or unit is bound as NULL, which is how the bare
    // product comes to lack them.
    return m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, CategoryID, UnitID, UnitPrice2)"
                       " VALUES (?, ?, ?, ?, ?, 4.5)"),
        {code, QStringLiteral("PRODUCT ") + code, group, category, unit}, QStringLiteral("ProductID"));
}

// Lines are (quantity, amount) of the full product.
qint64 tst_ProductViews::document(const QString &type, int number,
                                  const QList<std::pair<const char *, const char *>> &lines)
{
    const qint64 id = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID)"
                       " VALUES (?, ?, ?, 1, 1, 1)"),
        {type, number, QDate(2026, 3, 10)}, QStringLiteral("SalesID"));
    // The rate is fixed at 10, so the caller must pass an amount of ten times the quantity: 3 goes
    // with 30.
    for (const auto &l : lines)
        m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                                  " VALUES (?, ?, ?, 10, ?)"),
                   {id, m_full, QString::fromLatin1(l.first), QString::fromLatin1(l.second)});
    return id;
}

void tst_ProductViews::stockRow(qint64 salesID, qint64 productID, bool in, const char *quantity, const QString &type)
{
    // VoucherID takes the SalesID, which ties the movement to its document. The quantity is
    // expected without a sign and lands on one side, with 0 on the other: 2 going out is StockIn
    // 0, StockOut 2.
    m_db->exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, ProductID, StockIn, StockOut, VoucherID, Type)"
                              " VALUES (?, 1, ?, ?, ?, ?, ?)"),
               {QDate(2026, 3, 10), productID, in ? quantity : "0", in ? "0" : quantity, salesID, type});
}

void tst_ProductViews::everyProductOnceWhateverItLacks()
{
    QSqlQuery q;
    RB_VERIFY_NO_THROW(q = m_db->exec(QStringLiteral(
                           "SELECT ProductID, GroupTitle, CategoryCode, UnitTitle, Scale, Opening, UnitPrice2"
                           " FROM vw_ProductsInfo ORDER BY ProductID")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), m_full);
    QCOMPARE(q.value(1).toString(), QStringLiteral("TABLETS"));
    QCOMPARE(q.value(2).toInt(), 3);
    QCOMPARE(q.value(3).toString(), QStringLiteral("DOZEN"));
    QCOMPARE(Money::fromVariant(q.value(4)), Money::fromWhole(12));
    QCOMPARE(Money::fromVariant(q.value(5)), Money::fromWhole(40));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), m_bare);
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.value(3).isNull());
    // The missing opening must read as an amount equal to a default Money, where the missing group
    // and unit titles above must be null.
    QCOMPARE(Money::fromVariant(q.value(5)), Money());
    QCOMPARE(Money::fromVariant(q.value(6)), Money::parse(QStringLiteral("4.5")));
    // A third row would mean a product listed twice, or one that initTestCase did not insert.
    QVERIFY(!q.next());
}

void tst_ProductViews::ledgerSides_data()
{
    // The quantity is what the document line holds, stockWentIn picks the side of the stock row,
    // and in and out are what the ledger must show. RECEIVE has two rows because its sign decides:
    // a line of -2 takes stock out and must read as 2 under out.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("stockWentIn");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("purchase") << "PURCHASE" << "24" << true << "24" << "0";
    QTest::newRow("sales return") << "SRETURN" << "2" << true << "2" << "0";
    QTest::newRow("sale") << "SALES" << "3" << false << "0" << "3";
    QTest::newRow("pending bill") << "PENDING" << "1" << false << "0" << "1";
    QTest::newRow("panel invoice") << "PANEL" << "1" << false << "0" << "1";
    QTest::newRow("purchase return") << "PRETURN" << "5" << false << "0" << "5";
    QTest::newRow("stock issue window") << "ISSUE" << "6" << false << "0" << "6";
    QTest::newRow("stock journal, in") << "RECEIVE" << "4" << true << "4" << "0";
    QTest::newRow("stock journal, out") << "RECEIVE" << "-2" << false << "0" << "2";
}

void tst_ProductViews::ledgerSides()
{
    QFETCH(QString, type);
    QFETCH(QString, quantity);
    QFETCH(bool, stockWentIn);
    QFETCH(QString, in);
    QFETCH(QString, out);
    // Counts on across the data rows, so that each document gets its own SalesVNo.
    static int number = 0;
    // The document helper takes bare char pointers, so the arrays behind them are named locals
    // that outlive the call. For -2 the amount is -20, signed like the quantity.
    const QByteArray q8 = quantity.toLatin1();
    const QByteArray amount = Money::parse(quantity).timesWhole(10).toSqlText().toLatin1();
    qint64 id = 0;
    // The stock row holds the movement without its sign. For a RECEIVE line that went in, it is
    // written with the type ISSUE, so there the document and its stock row differ in type; in the
    // other cases they agree.
    RB_VERIFY_NO_THROW({
        id = document(type, ++number, {{q8.constData(), amount.constData()}});
        const QByteArray moved = Money::parse(quantity).abs().toSqlText().toLatin1();
        stockRow(id, m_full, stockWentIn, moved.constData(), type == QLatin1String("RECEIVE") && stockWentIn ? QStringLiteral("ISSUE") : type);
    });
    QSqlQuery q;
    RB_VERIFY_NO_THROW(q = m_db->exec(QStringLiteral(
                           "SELECT InQuantity, OutQuantity, InAmount, OutAmount, PartyTitle, ProductTitle"
                           " FROM vw_ProductPurchaseSalesLedger WHERE SalesID = ?"), {id}));
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)), Money::parse(in));
    QCOMPARE(Money::fromVariant(q.value(1)), Money::parse(out));
    // The amount must follow the quantity to its side: the line of -2 and -20 has to show 20 as
    // OutAmount and 0 as InAmount.
    QCOMPARE(Money::fromVariant(q.value(2)), Money::parse(in).timesWhole(10));
    QCOMPARE(Money::fromVariant(q.value(3)), Money::parse(out).timesWhole(10));
    QCOMPARE(q.value(4).toString(), QStringLiteral("NET CASH SALE"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("PRODUCT 100000000017"));
    QVERIFY(!q.next());
}

void tst_ProductViews::stockDetailHasEveryLine()
{
    QVariant lines, rows;
    RB_VERIFY_NO_THROW(lines = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesDetail")));
    RB_VERIFY_NO_THROW(rows = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM vw_StockDetail")));
    // Without lines the comparisons below would pass as 0 against 0. A full run of ledgerSides
    // leaves nine, one for each data row.
    QVERIFY(lines.toInt() > 0);
    QCOMPARE(rows.toInt(), lines.toInt());
    RB_VERIFY_NO_THROW(rows = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM vw_ProductPurchaseSalesLedger")));
    // Fewer rows than lines would mean a line lost for want of a match, more rows a line repeated
    // by a join.
    QCOMPARE(rows.toInt(), lines.toInt());
}

QTEST_GUILESS_MAIN(tst_ProductViews)
#include "tst_ProductViews.moc"
