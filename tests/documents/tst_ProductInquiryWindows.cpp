// The last-sale and last-purchase inquiries driven as the counter clerk
// drives them: a code typed as it stands (letters and all), the figures of
// the product, the order "Sort Ascending" asks for, and a print that names
// the product whose lines it lists.

#include "InquiryBooks.h"
#include "PostingBooks.h"

#include "app/AppWindows.h"
#include "documents/stock/windows/frm_ProductLastPurchase.h"
#include "documents/stock/windows/frm_ProductLastSales.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_ReportViewer.h"
#include "tests/reportlib/ReportFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

template <typename Window> std::unique_ptr<Window> open(const QString &name)
{
    std::unique_ptr<Window> w(qobject_cast<Window *>(WindowRegistry::instance().create(name)));
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1300, 700);
    w->show();
    w->activateWindow();
    if (!Waits::active(w.get())) return nullptr;
    Waits::settled();   // the first activation runs once the window is on the screen
    return w;
}

void typeCode(QLineEdit *box, const char *code)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromLatin1(code));
}

QStringList numbers(const QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 2)->text();
    return out;
}

void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class tst_ProductInquiryWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lastSaleByCode();
    void lastPurchaseShowsAndPrints();
    void longListOpensOnItsLastRows_data();
    void longListOpensOnItsLastRows();

private:
    std::unique_ptr<DbConnection> m_db;
    InquiryBooks m_books;
    ScriptedMessages m_messages;
};

void tst_ProductInquiryWindows::initTestCase()
{
    AppWindows::registerAll();
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
}

void tst_ProductInquiryWindows::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_books = InquiryBooks();
        m_books.fill();
        // Panadol opens the session with 20 worth 250, takes 5 in and, on a
        // day still to come, 4 out: 21 on hand, every date counted. Its
        // average: the opening's 12.50 and the mean of the session's five
        // line rates, 71.25 / 5 = 14.25, halved: 13.375, shown 13.38.
        DbConnection &db = *m_db;
        db.exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, 20, 250)"),
                {m_books.panadol});
        const QDate today = AppConfig::values().WorkingDate;
        const char *row = "INSERT INTO data_StockInfo (StockDate, SessionID, ProductID, StockIn, StockOut, VoucherID, Type)"
                          " VALUES (?, 1, ?, ?, ?, 0, ?)";
        db.exec(QString::fromLatin1(row), {today, m_books.panadol, 5, 0, QStringLiteral("RECEIVE")});
        db.exec(QString::fromLatin1(row), {today.addDays(5), m_books.panadol, 0, 4, QStringLiteral("SALES")});
    });
}

void tst_ProductInquiryWindows::lastSaleByCode()
{
    auto w = open<frm_ProductLastSales>(QStringLiteral("frm_ProductLastSales"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Product Last Sales Rate And Stock Verification"));
    QTRY_COMPARE(w->Cbo_Type->currentText(), QStringLiteral("SALES"));
    QVERIFY(!w->Grid->isVisible());
    QCOMPARE(w->lbl_LastPurchaseFrom->text(), QStringLiteral("Last Sales To"));

    // The code is looked up as typed: "12AB" is PANADOL, not the product coded "12".
    typeCode(w->txt_PCode, "12AB");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QVERIFY(w->Grid->isVisible());
    QCOMPARE(numbers(w->Grid), (QStringList{QStringLiteral("SV-2"), QStringLiteral("SV-1")}));
    QCOMPARE(w->lbl_LastPurchaseFrom->text(), QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(w->lbl_LastPurchaseRate->text(), QStringLiteral("16.25"));
    QCOMPARE(w->lbl_AvgRate->text(), QStringLiteral("13.38"));
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("21"));
    QCOMPARE(w->Grid->item(0, 10)->text(), QStringLiteral("32.5"));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Total Records Found....2"));
    screenshot(w.get(), QStringLiteral("frm_ProductLastSales"));

    // "Sort Ascending" puts the oldest document first, "All" adds the purchase.
    w->Chk_OrderBy->setChecked(true);
    w->Cbo_Type->setCurrentText(QStringLiteral("All"));
    w->cmd_ShowReport->click();
    QCOMPARE(numbers(w->Grid), (QStringList{QStringLiteral("PV-1"), QStringLiteral("SV-1"), QStringLiteral("SV-2")}));

    typeCode(w->txt_PCode, "12");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("ASPIRIN 75MG"));
    QVERIFY(w->Grid->rowCount() == 0);
    // Never sold: no last party or rate.
    QCOMPARE(w->lbl_LastPurchaseFrom->text(), QString());
    QCOMPARE(w->lbl_LastPurchaseRate->text(), QString());

    // A party's code chooses it; the list keeps to that party.
    typeCode(w->txt_PCode, "12AB");
    typeCode(w->txt_PartyCode, "200001");
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("MEDIPHARM"));
    w->cmd_ShowReport->click();
    QCOMPARE(numbers(w->Grid), QStringList{QStringLiteral("PV-1")});
    QVERIFY(m_messages.texts().isEmpty());
}

void tst_ProductInquiryWindows::lastPurchaseShowsAndPrints()
{
    auto w = open<frm_ProductLastPurchase>(QStringLiteral("frm_ProductLastPurchase"));
    QVERIFY(w);
    QTRY_COMPARE(w->Cbo_Type->currentText(), QStringLiteral("PURCHASE"));
    // Print before any Show does nothing.
    w->Cmd_Print->click();
    QVERIFY(m_messages.texts().isEmpty());
    // Show asks for a product first.
    w->cmd_ShowReport->click();
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Please Select A Valid Product To View its Ledger...")});
    m_messages.clear();

    // Choosing by code shows nothing yet; Enter goes on to Show.
    typeCode(w->txt_PCode, "12AB");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QVERIFY(!w->Grid->isVisible());
    QTest::keyClick(w->txt_PCode, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->cmd_ShowReport);
    QTest::keyClick(w->cmd_ShowReport, Qt::Key_Space);
    QVERIFY(w->Grid->isVisible());
    // The last purchase is the other session's; the list keeps to this one.
    QCOMPARE(w->lbl_LastPurchaseFrom->text(), QStringLiteral("ZAFAR TRADERS"));
    QCOMPARE(w->lbl_LastPurchaseRate->text(), QStringLiteral("13"));
    QCOMPARE(w->lbl_AvgRate->text(), QStringLiteral("13.38"));
    QCOMPARE(w->lbl_StockQty->text(), QStringLiteral("21"));
    QCOMPARE(numbers(w->Grid), QStringList{QStringLiteral("PV-1")});
    QCOMPARE(w->Grid->item(0, 7)->text(), QStringLiteral("125"));
    screenshot(w.get(), QStringLiteral("frm_ProductLastPurchase"));

    // Another product chosen without Show: the print lists the rows shown,
    // under their own product's name.
    typeCode(w->txt_PCode, "100000000024");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("BRUFEN SYRUP"));
    w->Cmd_Print->click();
    frm_ReportViewer *viewer = nullptr;
    for (QWidget *t : QApplication::allWidgets())
        if (auto *v = qobject_cast<frm_ReportViewer *>(t)) viewer = v;
    QVERIFY2(viewer, qPrintable(m_messages.texts().join(" | ")));
    QCOMPARE(viewer->Temp->rowCount(), 1);
    QCOMPARE(viewer->Temp->title(), QStringLiteral("Product Purchase Sale Verification Report"));
    QCOMPARE(viewer->Temp->formula(2).toString(),
             QStringLiteral("Product Name : PANADOL 500MG,  As On Date : ")
                 + QLocale::c().toString(AppConfig::values().WorkingDate, QStringLiteral("dd-MMM-yyyy")));
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(ReportRun::exportPdf(viewer->Temp, dir + "/rpt_ProductlLedgerReport3.pdf"));
    delete viewer;
}

void tst_ProductInquiryWindows::longListOpensOnItsLastRows_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("topRow");
    QTest::newRow("20 lines stay at the top") << 20 << 0;
    QTest::newRow("21 lines show the last 20") << 21 << 1;
}

void tst_ProductInquiryWindows::longListOpensOnItsLastRows()
{
    QFETCH(int, lines);
    QFETCH(int, topRow);
    // BRUFEN already has one sale.
    RB_VERIFY_NO_THROW({
        for (int i = 1; i < lines; ++i) InquiryBooks::document("SALES", 10 + i, 1, m_books.customer, {{m_books.brufen, "1", "11"}});
    });
    auto w = open<frm_ProductLastSales>(QStringLiteral("frm_ProductLastSales"));
    QVERIFY(w);
    QTRY_COMPARE(w->Cbo_Type->currentText(), QStringLiteral("SALES"));
    typeCode(w->txt_PCode, "100000000024");
    QCOMPARE(w->Grid->rowCount(), lines);
    QTRY_COMPARE(w->Grid->rowAt(0), topRow);
}

QTEST_MAIN(tst_ProductInquiryWindows)
#include "tst_ProductInquiryWindows.moc"
