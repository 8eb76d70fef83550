// The buyer's re-order marks and order list on the stock reports' books
// (working date 15 December 2026, a purchase of two PANADOL lines on 3
// December): which products the marks grid lists with their stock, an update
// that writes only what the buyer changed and refuses a product another
// workstation marked meanwhile, the printed list of every marked product
// (bought or not, last bought in another session), and the window by keyboard.

#include "StockBooks.h"
#include "ReportFixtures.h"

#include "app/AppWindows.h"
#include "core/Money.h"
#include "documents/stock/ProductOrderPlan.h"
#include "documents/stock/windows/frm_ProductOrderInfo.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

using namespace StockBooks;

namespace {

DbConnection &db() { return *DbConnection::current(); }

void mark(qint64 product, int discontinue, int displayInOrder)
{
    db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET Discontinue = ?, DisplayInOrder = ? WHERE ProductID = ?"),
              {discontinue, displayInOrder, product});
}

QString marksOf(qint64 product)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT Discontinue, DisplayInOrder FROM gen_ProductsInfo WHERE ProductID = ?"), {product});
    q.next();
    return q.value(0).toString() + q.value(1).toString();
}

QStringList grid(const QList<ProductOrderPlan::Row> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.title).arg(int(r.discontinue)).arg(int(r.displayInOrder)).arg(r.availableStock.toString(2));
    return out;
}

// title|supplier|quantity|rate|min qty|min rate|max qty|max rate|in|out|available
QStringList orderRows(const ProductOrderPlan::Choice &choice)
{
    const BoundStatement s = ProductOrderPlan::LoadPurchaseOrderPlan(choice);
    QSqlQuery q = db().exec(s.sql, s.params);
    QStringList out;
    while (q.next()) {
        QStringList row{q.value(2).toString(), q.value(3).isNull() ? QStringLiteral("-") : q.value(3).toString()};
        for (int i = 4; i <= 12; ++i) row << (q.value(i).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(i)).toString(2));
        out << row.join(u'|');
    }
    return out;
}

// A button pressed from the keyboard: tabbed to, then the space bar.
void press(QPushButton *button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

QString supplier() { return db().scalar(QStringLiteral("SELECT PartyTitle FROM vw_PartiesInfo WHERE PartyID = 1")).toString(); }

} // namespace

class tst_ProductOrderPlan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppWindows::registerAll();
        ReportFixtures::useBuildLibrary();
        ReportRun::setPrintersInUse(false);
    }
    void init()
    {
        m_messages.clear();
        m_books = StockBooks::fresh();
        document(QStringLiteral("PURCHASE"), {2026, 12, 3},
                 {{Panadol, QStringLiteral("20"), QStringLiteral("2.40")}, {Panadol, QStringLiteral("5"), QStringLiteral("2.80")}});
    }
    void cleanup() { m_books.reset(); }

    void gridListsTheSessionsProducts();
    void updateWritesOnlyWhatChanged();
    void orderListOfEveryMarkedProduct();
    void windowByKeyboard();

private:
    std::unique_ptr<DbConnection> m_books;
    ScriptedMessages m_messages;
};

void tst_ProductOrderPlan::gridListsTheSessionsProducts()
{
    mark(Surbex, 1, 1);
    // ZERODOL has no figure in the session; the stock of 20 December is
    // after the working date and not counted.
    QCOMPARE(grid(ProductOrderPlan::stockFlags({})),
             (QStringList{"BRUFEN|0|0|18.00", "PANADOL|0|0|147.00", "SURBEX|1|1|-5.00"}));
    ProductOrderPlan::Choice one;
    one.product = qint64(Panadol);
    QCOMPARE(grid(ProductOrderPlan::stockFlags(one)), QStringList{"PANADOL|0|0|147.00"});
}

void tst_ProductOrderPlan::updateWritesOnlyWhatChanged()
{
    QList<ProductOrderPlan::Row> rows = ProductOrderPlan::stockFlags({});
    QCOMPARE(rows.size(), 3);
    // Another workstation marks BRUFEN after the grid was shown; this buyer
    // changes PANADOL only, so BRUFEN's mark stands.
    mark(Brufen, 0, 1);
    rows[1].displayInOrder = true;
    int written = -1;
    QVERIFY(!ProductOrderPlan::update(rows, &written));
    QCOMPARE(written, 1);
    QCOMPARE(marksOf(Panadol), QStringLiteral("01"));
    QCOMPARE(marksOf(Brufen), QStringLiteral("01"));

    // A product changed elsewhere since it was shown refuses the lot.
    rows = ProductOrderPlan::stockFlags({});
    rows[2].discontinue = true;    // SURBEX
    rows[1].displayInOrder = false;   // PANADOL
    mark(Panadol, 1, 1);
    const auto refused = ProductOrderPlan::update(rows, &written);
    QVERIFY(refused);
    QCOMPARE(refused->row, 1);
    QVERIFY(refused->message.startsWith(QStringLiteral("PANADOL: ")));
    QCOMPARE(written, 0);
    QCOMPARE(marksOf(Surbex), QStringLiteral("00"));
    QCOMPARE(marksOf(Panadol), QStringLiteral("11"));
}

void tst_ProductOrderPlan::orderListOfEveryMarkedProduct()
{
    QVERIFY(orderRows({}).isEmpty());
    for (qint64 p : {qint64(Panadol), qint64(Brufen), qint64(Surbex), qint64(Zerodol)}) mark(p, 0, 1);
    // SURBEX was bought again later, in the next session: no last purchase
    // this session, its smallest and largest still this session's.
    document(QStringLiteral("PURCHASE"), {2027, 1, 5}, {{Surbex, QStringLiteral("40"), QStringLiteral("1.50")}}, 2);
    const QString s = supplier();
    QCOMPARE(orderRows({}), (QStringList{"BRUFEN|-|-|-|0.00|0.00|0.00|0.00|23.00|5.00|18.00",
                                         "PANADOL|" + s + "|5.00|2.80|5.00|2.40|50.00|2.80|177.00|30.00|147.00",
                                         "SURBEX|-|-|-|10.00|1.30|10.00|1.30|10.00|15.00|-5.00",
                                         "ZERODOL|-|-|-|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}));
    ProductOrderPlan::Choice one;
    one.product = qint64(Panadol);
    QCOMPARE(orderRows(one).size(), 1);
}

void tst_ProductOrderPlan::windowByKeyboard()
{
    std::unique_ptr<frm_ProductOrderInfo> w(
        qobject_cast<frm_ProductOrderInfo *>(WindowRegistry::instance().create(QStringLiteral("frm_ProductOrderInfo"))));
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1000, 650);
    w->show();
    w->activateWindow();
    QVERIFY(Waits::active(w.get()));
    QTRY_VERIFY(w->dbc_Product->hasFocus());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Product Purchase Order Information"));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Products Purchase Order Information..."));
    QVERIFY(!w->Grid->isVisible());

    // Nothing shown yet: nothing to update, and nothing marked to print.
    press(w->Cmd_Update);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Sorry, No Data Found to update...")});
    m_messages.clear();
    press(w->Cmd_Print);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("No Data Found To Preview Report....")});
    m_messages.clear();

    press(w->cmd_ShowReport);
    QVERIFY(w->Grid->isVisible());
    QCOMPARE(w->Grid->rowCount(), 3);
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Total Records Found....3"));
    QVERIFY(w->Grid->isColumnHidden(0) || w->Grid->columnWidth(0) == 0);

    // To the grid, PANADOL's "Display In Order", turned over by the space bar.
    w->Grid->setFocus();
    w->Grid->setCurrentCell(0, 1);
    QTest::keyClick(w->Grid, Qt::Key_Down);
    QTest::keyClick(w->Grid, Qt::Key_Right);
    QTest::keyClick(w->Grid, Qt::Key_Right);
    QCOMPARE(w->Grid->currentColumn(), 3);
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QCOMPARE(w->Grid->item(1, 3)->text(), QStringLiteral("True"));
    QCOMPARE(marksOf(Panadol), QStringLiteral("00"));   // nothing written before Update Status
    // A click on the product's name turns nothing.
    w->Grid->setCurrentCell(1, 1);
    QTest::keyClick(w->Grid, Qt::Key_Space);
    QCOMPARE(w->Grid->item(1, 2)->text(), QStringLiteral("False"));

    press(w->Cmd_Update);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Products Infomration has been successfully updated....")});
    m_messages.clear();
    QCOMPARE(marksOf(Panadol), QStringLiteral("01"));
    QCOMPARE(w->Grid->item(1, 3)->text(), QStringLiteral("True"));

    press(w->Cmd_Print);
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *t : QApplication::allWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(t)) viewer = v;
    QVERIFY2(viewer, qPrintable(m_messages.texts().join(" | ")));
    QCOMPARE(viewer->Temp->rowCount(), 1);
    QCOMPARE(viewer->Temp->title(), QStringLiteral("Product Purchase Order Report"));
    QCOMPARE(viewer->Temp->formula(2).toString(),
             QStringLiteral(" As On Date : ") + QLocale::c().toString(AppConfig::values().WorkingDate, QStringLiteral("dd-MMM-yyyy")));
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w->grab().save(dir + QStringLiteral("/frm_ProductOrderInfo.png"));
        QVERIFY(ReportRun::exportPdf(viewer->Temp, dir + "/product-order-list.pdf"));
    }
    delete viewer;
}

QTEST_MAIN(tst_ProductOrderPlan)
#include "tst_ProductOrderPlan.moc"
