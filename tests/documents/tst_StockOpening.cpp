// The opening stock of a session as the store-keeper corrects it: figures
// kept with their signs, only the retyped rows written, a row changed at
// another workstation refused by name, the session's rows made whenever it
// has none, and the grid typed by keys alone.

#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "app/AppWindows.h"
#include "documents/stock/StockOpening.h"
#include "documents/stock/windows/frm_StockOpening.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/GridCellEditor.h"
#include "shell/frm_ReportViewer.h"
#include "tests/reportlib/ReportFixtures.h"

#include <QApplication>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

// "OpeningBal StockIn StockRate StockAmount" of a product's row in session 1.
QString stored(qint64 product, int session = 1)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT OpeningBal, StockIn, StockRate, StockAmount FROM StockBalances"
                                           " WHERE ProductID = ? AND SessionID = ?"),
                            {product, session});
    if (!q.next()) return QStringLiteral("none");
    QStringList out;
    for (int i = 0; i < 4; ++i) out << StockOpening::cellText(Money::fromVariant(q.value(i)));
    return out.join(QLatin1Char(' '));
}

void setRow(qint64 product, const char *opening, const char *in, const char *rate, const char *amount)
{
    db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate,"
                             " StockAmount) VALUES (1, ?, ?, ?, 0, ?, ?)"),
              {product, QString::fromLatin1(opening), QString::fromLatin1(in), QString::fromLatin1(rate),
               QString::fromLatin1(amount)});
}

} // namespace

class tst_StockOpening : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cellRules_data();
    void cellRules();
    void updateKeepsSignsAndUntouchedRows();
    void rowChangedElsewhereIsRefusedByName();
    void seedingForTheCurrentSession_data();
    void seedingForTheCurrentSession();
    void printoutCarriesTheProductCode();
    void gridTypedByKeys();
    void printPreviewsTheChosenProducts();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_group = 0, m_category = 0;
    qint64 m_panadol = 0, m_brufen = 0, m_disprin = 0;
};

void tst_StockOpening::initTestCase()
{
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
}

void tst_StockOpening::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_group = db().insertReturning(QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue)"
                                                      " VALUES (1, 'MEDICINES', 0)"),
                                       {}, QStringLiteral("GroupID"));
        m_category = db().insertReturning(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID,"
                                                         " Discontinue) VALUES (1, 'TABLETS', ?, 0)"),
                                          {m_group}, QStringLiteral("CategoryID"));
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"12.50", "12.50", "15", "15"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"8.25", "8.25", "11", "11"});
        m_disprin = SaleBooks::product("100000000031", "DISPRIN 300MG", {"1.10", "1.10", "1.50", "1.50"});
        db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ?"), {m_group, m_category});
    });
}

void tst_StockOpening::cellRules_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::newRow("plain") << "4" << "2.5" << "10";
    QTest::newRow("paisa, half to even") << "0.5" << "0.0299" << "0.01";
    QTest::newRow("empty reads 0") << "" << "12.5" << "0";
    QTest::newRow("leading number only") << "3kg" << "1.25" << "3.75";
    QTest::newRow("no number") << "abc" << "7" << "0";
    QTest::newRow("stored negative kept") << "-5" << "12.5" << "-62.5";
}

void tst_StockOpening::cellRules()
{
    QFETCH(QString, quantity);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    const Money a = StockOpening::amountOf(StockOpening::cellNumber(quantity), StockOpening::cellNumber(rate));
    QCOMPARE(StockOpening::cellText(a), amount);
}

void tst_StockOpening::updateKeepsSignsAndUntouchedRows()
{
    RB_VERIFY_NO_THROW({
        setRow(m_panadol, "-5", "-5", "12.5", "-62.5");     // opened the session short
        setRow(m_brufen, "7", "3", "8.25", "24.75");        // adjusted since: the opening is not the grid's quantity
        setRow(m_disprin, "0", "0", "0", "0");
    });
    const StockOpening::Filter f{1, m_group, m_category, false};
    QList<StockOpening::Row> rows = StockOpening::rows(f);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).quantity, m("-5"));
    QCOMPARE(rows.at(0).amount, m("-62.5"));
    const auto [qty, amount] = StockOpening::totals(rows);
    QCOMPARE(qty, m("-2"));
    QCOMPARE(amount, m("-37.75"));

    rows[2].quantity = m("40");
    rows[2].rate = m("1.10");
    rows[2].amount = StockOpening::amountOf(rows[2].quantity, rows[2].rate);
    int written = -1;
    std::optional<StockOpening::Refusal> refused;
    RB_VERIFY_NO_THROW(refused = StockOpening::update(1, rows, &written));
    QVERIFY(!refused);
    QCOMPARE(written, 1);
    QCOMPARE(stored(m_panadol), QStringLiteral("-5 -5 12.5 -62.5"));
    QCOMPARE(stored(m_brufen), QStringLiteral("7 3 8.25 24.75"));
    QCOMPARE(stored(m_disprin), QStringLiteral("40 40 1.1 44"));

    // Reloaded, the negative row reads as it did and a second update writes nothing.
    rows = StockOpening::rows(f);
    QCOMPARE(rows.at(0).quantity, m("-5"));
    RB_VERIFY_NO_THROW(refused = StockOpening::update(1, rows, &written));
    QVERIFY(!refused);
    QCOMPARE(written, 0);

    // Another session than the current one takes no update.
    rows[1].quantity = m("1");
    RB_VERIFY_NO_THROW(refused = StockOpening::update(2, rows, &written));
    QVERIFY(refused);
    QCOMPARE(stored(m_brufen), QStringLiteral("7 3 8.25 24.75"));
}

void tst_StockOpening::rowChangedElsewhereIsRefusedByName()
{
    RB_VERIFY_NO_THROW({
        setRow(m_panadol, "10", "10", "12.5", "125");
        setRow(m_brufen, "2", "2", "8.25", "16.5");
        setRow(m_disprin, "0", "0", "0", "0");
    });
    QList<StockOpening::Row> rows = StockOpening::rows({1, m_group, m_category, false});
    // Meanwhile the product editor adjusts Brufen's opening at another desk.
    RB_VERIFY_NO_THROW(db().exec(QStringLiteral("UPDATE StockBalances SET OpeningBal = 3 WHERE ProductID = ?"), {m_brufen}));
    rows[0].quantity = m("11");
    rows[0].amount = m("137.5");
    rows[1].quantity = m("6");
    rows[1].amount = m("49.5");
    std::optional<StockOpening::Refusal> refused;
    RB_VERIFY_NO_THROW(refused = StockOpening::update(1, rows));
    QVERIFY(refused);
    QCOMPARE(refused->row, 1);
    QVERIFY2(refused->message.contains(QStringLiteral("Row 2, 100000000024 - BRUFEN SYRUP 120ML")), qPrintable(refused->message));
    // Nothing of the update stays, not even the row before the refused one.
    QCOMPARE(stored(m_panadol), QStringLiteral("10 10 12.5 125"));
    QCOMPARE(stored(m_brufen), QStringLiteral("3 2 8.25 16.5"));
}

void tst_StockOpening::seedingForTheCurrentSession_data()
{
    QTest::addColumn<bool>("otherSessionRows");
    QTest::addColumn<bool>("ownRow");
    QTest::addColumn<bool>("seeded");
    QTest::newRow("empty table") << false << false << true;
    QTest::newRow("only another session's rows") << true << false << true;
    QTest::newRow("the session has rows") << false << true << false;
}

void tst_StockOpening::seedingForTheCurrentSession()
{
    QFETCH(bool, otherSessionRows);
    QFETCH(bool, ownRow);
    QFETCH(bool, seeded);
    RB_VERIFY_NO_THROW({
        if (otherSessionRows)
            db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate,"
                                     " StockAmount) VALUES (9, ?, 4, 4, 0, 1, 4)"),
                      {m_panadol});
        if (ownRow) setRow(m_panadol, "4", "4", "1", "4");
    });
    bool made = false;
    RB_VERIFY_NO_THROW(made = StockOpening::seedSession(1));
    QCOMPARE(made, seeded);
    const int rows = db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockBalances WHERE SessionID = 1")).toInt();
    QCOMPARE(rows, seeded ? 3 : 1);
    QCOMPARE(stored(m_panadol), ownRow ? QStringLiteral("4 4 1 4") : QStringLiteral("0 0 0 0"));
}

void tst_StockOpening::printoutCarriesTheProductCode()
{
    RB_VERIFY_NO_THROW({
        setRow(m_panadol, "10", "10", "12.5", "125");
        setRow(m_brufen, "-2", "-2", "8.25", "-16.5");
    });
    QVariantList params;
    const QString sql = StockOpening::printStatement({1, m_group, m_category, false}, &params);
    QStringList lines;
    RB_VERIFY_NO_THROW({
        QSqlQuery q = db().exec(sql, params);
        while (q.next())
            lines << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ')
                         + StockOpening::cellText(Money::fromVariant(q.value(2)));
    });
    QCOMPARE(lines, QStringList({QStringLiteral("100000000017 PANADOL 500MG 10"),
                                 QStringLiteral("100000000024 BRUFEN SYRUP 120ML -2")}));
}

void tst_StockOpening::gridTypedByKeys()
{
    RB_VERIFY_NO_THROW({
        setRow(m_panadol, "-5", "-5", "12.5", "-62.5");
        setRow(m_brufen, "2", "2", "8.25", "16.5");
        setRow(m_disprin, "0", "0", "0", "0");
    });
    auto w = open<frm_StockOpening>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Stock Opening Balances"));
    QCOMPARE(w->dbc_Category->currentText(), QStringLiteral("TABLETS"));
    QCOMPARE(w->Grid->rowCount(), 3);
    QCOMPARE(w->Grid->item(0, frm_StockOpening::QuantityColumn)->text(), QStringLiteral("-5"));
    QCOMPARE(w->txt_NetStockIn->text(), QStringLiteral("-3"));
    QVERIFY(w->cmd_Edit->isEnabled());

    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    QCOMPARE(w->mode(), frm_StockOpening::Mode::Edit);
    QCOMPARE(w->cmd_New->text(), QStringLiteral("&Update"));

    // Disprin: quantity 4, Enter, "-" refused, rate 2.5, Enter.
    w->Grid->setCurrentCell(2, frm_StockOpening::QuantityColumn);
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {},
                      w->Grid->visualItemRect(w->Grid->item(2, frm_StockOpening::QuantityColumn)).center());
    QTRY_VERIFY(w->txt_Grid->isVisible());
    type(QStringLiteral("4"));
    enter();
    QCOMPARE(w->txt_Grid->column(), int(frm_StockOpening::RateColumn));
    type(QStringLiteral("-2.5"));
    QCOMPARE(w->txt_Grid->text(), QStringLiteral("2.5"));
    enter();
    QCOMPARE(w->Grid->item(2, frm_StockOpening::AmountColumn)->text(), QStringLiteral("10"));
    QCOMPARE(w->txt_NetStockIn->text(), QStringLiteral("1"));
    // The last row's Rate hands over to Update.
    QCOMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), frm_StockOpening::Mode::Browse);
    QCOMPARE(stored(m_disprin), QStringLiteral("4 4 2.5 10"));
    QCOMPARE(stored(m_panadol), QStringLiteral("-5 -5 12.5 -62.5"));
    QCOMPARE(stored(m_brufen), QStringLiteral("2 2 8.25 16.5"));
    screenshot(w.get(), QStringLiteral("frm_StockOpening"));

    // Esc in a cell asks to cancel; Yes brings the stored values back.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    w->Grid->setCurrentCell(1, frm_StockOpening::QuantityColumn);
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {},
                      w->Grid->visualItemRect(w->Grid->item(1, frm_StockOpening::QuantityColumn)).center());
    QTRY_VERIFY(w->txt_Grid->isVisible());
    type(QStringLiteral("9"));
    enter();
    QCOMPARE(w->Grid->item(1, frm_StockOpening::QuantityColumn)->text(), QStringLiteral("9"));
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QTRY_COMPARE(w->mode(), frm_StockOpening::Mode::Browse);
    QCOMPARE(w->Grid->item(1, frm_StockOpening::QuantityColumn)->text(), QStringLiteral("2"));
    QVERIFY(m_messages.texts().contains(QStringLiteral("Cancel the Current Voucher???")));
    QCOMPARE(stored(m_brufen), QStringLiteral("2 2 8.25 16.5"));
}

void tst_StockOpening::printPreviewsTheChosenProducts()
{
    RB_VERIFY_NO_THROW({
        setRow(m_panadol, "10.5", "10.5", "12.5", "131.25");
        setRow(m_brufen, "-2", "-2", "8.25", "-16.5");
        // Another session's row is not printed.
        db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockIn, StockOut, StockRate,"
                                 " StockAmount) VALUES (9, ?, 4, 4, 0, 1, 4)"),
                  {m_disprin});
    });
    auto w = open<frm_StockOpening>();
    QVERIFY(w);
    w->cmd_Print->click();
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *t : QApplication::allWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(t)) viewer = v;
    QVERIFY2(viewer, qPrintable(m_messages.texts().join(" | ")));
    QCOMPARE(viewer->Temp->rowCount(), 2);
    QCOMPARE(viewer->Temp->title(), QStringLiteral("Stock Opening Balances of Current ") + AppConfig::values().CurrentSessionTitle);
    QVERIFY(viewer->Temp->formula(2).toString().startsWith(QStringLiteral("Stock Opening of Session : ")));
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        ReportRun::exportPdf(viewer->Temp, dir + "/rpt_StockOpening.pdf");
    delete viewer;
}

QTEST_MAIN(tst_StockOpening)
#include "tst_StockOpening.moc"
