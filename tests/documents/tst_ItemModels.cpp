// The program's item models kept honest by Qt's own model tester while they
// are filled, changed and emptied as their windows do it: a document's lines,
// the rates grid, a pick list, a title list and its completer's order. A
// model that announces rows it doesn't have, or changes rows without saying
// so, leaves a grid showing lines that are not the document's.

#include "SaleBooks.h"
#include "TestBooks.h"
#include "TestDb.h"
#include "documents/DocumentKind.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/db/DbConnection.h"
#include "platform/picklist/PickListModel.h"
#include "platform/picklist/PickListRows.h"
#include "products/RatesGridModel.h"
#include "shell/TitleListModel.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// Figures are given as decimal text, so a rate such as 0.125 never starts out as a floating-point
// number.
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

// The code and title follow from the product number: product 3 gets "100003" and "PRODUCT 3". The
// amount is stored as given, not worked out, so the caller passes 5 x 0.125 = 0.625 already
// rounded as 0.63.
ShownLine shownLine(qint64 product, const char *qty, const char *rate, const char *amount)
{
    ShownLine s;
    s.line.ProductID = product;
    s.line.Quantity = m(qty);
    s.line.UnitRate = m(rate);
    s.line.Amount = m(amount);
    s.ProductCode = QString::number(100000 + product);
    s.ProductTitle = QStringLiteral("PRODUCT %1").arg(product);
    return s;
}

} // namespace

// The tests on document lines and rates build their rows by hand. The pick list and title tests
// read Accounts through m_db, which is opened once and shared by them all. A tester stays attached
// to each model while the test runs and turns a broken model rule into a test failure, so many
// steps need no check of their own.
class tst_ItemModels : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbConnection> m_db;

private slots:
    void initTestCase()
    {
        m_db = TestBooks::fresh();
        // A failure here makes Qt Test skip the remaining tests, so they use m_db without checking
        // it.
        QVERIFY(m_db);
    }

    void documentLinesAddedEditedAndTakenOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("counter sale board") << 0;
        QTest::newRow("employee board, quantities edited in the grid") << 1;
        QTest::newRow("purchase in packs") << 2;
    }
    void documentLinesAddedEditedAndTakenOut()
    {
        QFETCH(int, kind);
        // Any number but 0 and 1 gives the purchase layout. The model is handed the address of
        // k.lines below, so k is declared first and outlives it.
        const DocumentKind k = kind == 0   ? DocumentKind::counterSaleBoard()
                               : kind == 1 ? DocumentKind::employeeSaleBoard()
                                           : DocumentKind::purchaseInPacks();
        DocumentLinesModel model(k.lines.columns);
        // Attached before the layout and the first line, so that the tester hears every later
        // change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLayout(&k.lines);
        model.setEditable(true);

        model.append(shownLine(1, "3", "68.26", "204.78"));
        model.append(shownLine(2, "1", "999.90", "999.90"));
        // Replaces the two appended lines: the count below is 3, not 5.
        model.setLines({shownLine(3, "2", "10.00", "20.00"), shownLine(4, "5", "0.125", "0.63"),
                        shownLine(5, "1", "1.00", "1.00")});
        QCOMPARE(model.rowCount(), 3);
        for (int column = 0; column < model.columnCount(); ++column) {
            if (!model.isEditable(column)) continue;
            // The result is not checked, so a column may refuse "4". What counts is that the
            // tester finds no fault with the change.
            model.setData(model.index(1, column), QStringLiteral("4"));
        }
        model.removeLine(0);
        QCOMPARE(model.rowCount(), 2);
        // With product 3 taken out of the first row, product 4 moves up into it.
        QCOMPARE(model.line(0).line.ProductID, qint64(4));
        model.clear();
        QVERIFY(model.isEmpty());
    }

    void ratesGridFilledEditedAndEmptied()
    {
        RatesGridModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<RatesRow> rows;
        for (int i = 0; i < 3; ++i) {
            RatesRow r;
            r.productId = i + 1;
            r.code = QString::number(100001 + i);
            r.title = QStringLiteral("PRODUCT %1").arg(i + 1);
            r.unitPrice = QStringLiteral("20.8333");
            r.salePrice = QStringLiteral("25.00");
            rows << r;
        }
        model.setRows(rows);
        QCOMPARE(model.rowCount(), 3);
        // Writes to every column of the last row without asking whether it can be edited.
        for (int column = 0; column < model.columnCount(); ++column)
            model.setData(model.index(2, column), QStringLiteral("30.50"));
        // Goes from three rows straight to one, with no clear between.
        model.setRows(rows.mid(0, 1));
        QCOMPARE(model.rowCount(), 1);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void pickListNarrowedAndWidened()
    {
        QSqlQuery q = m_db->exec(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts ORDER BY AccountNo"));
        PickListRows rows;
        rows.load(q, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), PickListRows::Anywhere);
        // With a single account there would be nothing to narrow.
        QVERIFY(rows.rowCount() > 1);
        PickListModel model(rows, {{QStringLiteral("AccountNo"), QStringLiteral("A/c No"), 1200},
                                   {QStringLiteral("AccountTitle"), QStringLiteral("Account Title"), 3000}});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char *typed : {"C", "CA", "CASH", "CASHX", "", "A"}) {
            // The filter works on rows, outside the model, so refresh must follow before the model
            // is read again. The expected count comes from rows too, so the test needs no
            // knowledge of the account titles.
            rows.filter(QString::fromLatin1(typed));
            model.refresh();
            QCOMPARE(model.rowCount(), int(rows.visibleRows().size()));
        }
    }

    void titleListRead()
    {
        std::shared_ptr<TitleListModel> list;
        RB_VERIFY_NO_THROW(list = TitleListModel::read(
                               *m_db, QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts ORDER BY AccountNo")));
        // The list is already filled here, so the tester checks it as it stands, from its own
        // constructor.
        QAbstractItemModelTester tester(list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(list->rowCount() > 1);
    }

    // The completer's view of the same list: every title once, in the order
    // of the titles letter case aside, each place leading to its own row and
    // back, so the product a completer finds is the one the box chooses.
    void titleCompletionInTitleOrder()
    {
        std::shared_ptr<TitleListModel> list;
        RB_VERIFY_NO_THROW(list = TitleListModel::read(
                               *m_db, QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts ORDER BY AccountNo")));
        QAbstractProxyModel *completion = list->completionModel();
        QVERIFY(completion);
        QAbstractItemModelTester tester(completion, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(completion->rowCount(), list->rowCount());
        QVERIFY(completion->rowCount() > 1);
        // Null at first, which sorts before or level with any title, so the first place passes.
        QString before;
        for (int place = 0; place < completion->rowCount(); ++place) {
            const QModelIndex shown = completion->index(place, 0);
            const QModelIndex row = completion->mapToSource(shown);
            QVERIFY2(row.isValid(), qPrintable(QStringLiteral("place %1 leads to no row").arg(place)));
            // Coming back to the same place means no two places share a row. With the equal counts
            // above, every row is then reached.
            QCOMPARE(completion->mapFromSource(row).row(), place);
            const QString title = list->text(row.row());
            // Level is allowed, so titles that differ only in letter case may stand in either
            // order.
            QVERIFY2(before.compare(title, Qt::CaseInsensitive) <= 0,
                     qPrintable(QStringLiteral("\"%1\" before \"%2\"").arg(before, title)));
            before = title;
        }
        // One past the last place must give no index.
        QVERIFY(!completion->index(completion->rowCount(), 0).isValid());
    }
};

// Runs the private slots in the order declared, after initTestCase. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ItemModels)
#include "tst_ItemModels.moc"
