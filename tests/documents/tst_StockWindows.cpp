// The stock journal and the stock issue driven as the store-keeper drives
// them: a journal typed by keys alone, whose stock the sale board then
// shows; the issue's question before stock goes below zero; the rights on
// the buttons; a document of the other window refused for editing; every
// print style of both windows to PDF.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "app/AppWindows.h"
#include "documents/stock/windows/frm_StockIssueStyle1.h"
#include "documents/stock/windows/frm_StockReceiveStyle1.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard.h"
#include "ledger/StockQueries.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "tests/reportlib/ReportFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }

// A line from the code box: code, Enter, quantity, Enter, rate, Enter adds it.
void typeLine(const char *code, const char *qty, const char *rate)
{
    type(QString::fromLatin1(code));
    enter();
    type(QString::fromLatin1(qty));
    enter();
    retype(QString::fromLatin1(rate));
    enter();
}

// A stock document of one line at 12.50, saved as its window saves it.
bool saved(const DocumentKind &kind, const char *type, qint64 product, const char *qty)
{
    DocumentDraft e(kind);
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.type = QString::fromLatin1(type);
    e.date = AppConfig::values().WorkingDate;
    e.number = DocumentRules::DocumentNumber::of(1);
    ShownLine l;
    l.line.ProductID = product;
    l.line.Quantity = m(qty);
    l.line.UnitRate = m("12.50");
    l.line.Amount = LineArithmetic::lineAmount(l.line.Quantity, l.line.UnitRate);
    e.lines = {l};
    return DocumentRecords(kind).InsertDocument(e, 7).ok;
}

// From the empty code box, Tab along the line and the totals to Save, and
// Enter on it (Enter in the empty code box would open the product list).
bool tabToSave(DocumentEntryScreen *w)
{
    if (!tabTo(w->cmd_New, 30)) return false;
    enter();
    return true;
}

} // namespace

class tst_StockWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void journalByKeyboard();
    void loadTakesTheShelfToNothing();
    void issueAsksBeforeGoingBelowStock();
    void rightsOnTheButtons_data();
    void rightsOnTheButtons();
    void theOtherWindowsDocumentIsNotEdited();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();
    void stockLabelReadsItsCaptionUntilLoaded_data();
    void stockLabelReadsItsCaptionUntilLoaded();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0;
};

void tst_StockWindows::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
}

void tst_StockWindows::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        AppConfig::mutableValues().DefaultReceivePrintStyle = QStringLiteral("Style-1");
        AppConfig::mutableValues().DefaultIssuePrintStyle = QStringLiteral("Style-2");
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"12.50", "12.50", "15", "15"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"8.25", "8.25", "11", "11"});
        SaleBooks::opening(m_panadol, "10");
        SaleBooks::opening(m_brufen, "2");
        SaleBooks::customer();
        giveRights(QLatin1Char('Q'));
    });
}

void tst_StockWindows::journalByKeyboard()
{
    auto w = open<frm_StockReceiveStyle1>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Stock In / Stock Out Voucher"));
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Stock In / Stock Out Voucher"));
    QVERIFY(w->Cbo_Type && !w->dbc_Party->isVisible());
    QCOMPARE(w->cbo_PrintStyle->currentText(), QStringLiteral("Style-1"));
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SJ.V.No. 1"));
    // New waits at the group, for a shelf count; the stock type stands before it.
    QCOMPARE(focus(), w->headerControl(QStringLiteral("dbc_Group")));
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->Cbo_Type);
    QCOMPARE(w->Cbo_Type->currentText(), QStringLiteral("ISSUE"));
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(w->Cbo_Type->currentText(), QStringLiteral("RECEIVE"));
    // Past the group, the category and Load, by Tab: Enter on Load would load.
    for (int i = 0; i < 4; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), w->txt_Remarks);
    enter();
    QCOMPARE(focus(), w->txt_ProductCode);
    type("100000000017");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    enter();
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_Quantity")));
    type("5");
    // Valued at what the shop pays for it.
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("12.5"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("62.5"));
    enter();
    retype("12.50");
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->txt_ProductCode);
    // The count found three bottles fewer than the books: a minus, in front only.
    type("100000000024");
    enter();
    type("3-");
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("3"));
    QTest::keyClick(focus(), Qt::Key_Home);
    type("-");
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("-3"));
    QTest::keyClick(focus(), Qt::Key_End);
    enter();
    retype("8");
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    // "Net Qty" counts the lines.
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("38.5"));
    screenshot(w.get(), QStringLiteral("frm_StockReceiveStyle1-new"));
    QVERIFY(tabToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(w->Cbo_Type->currentText(), QStringLiteral("RECEIVE"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("15"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("-1"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'RECEIVE' AND StockIn = 5"), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'ISSUE' AND StockOut = 3"), 1);
    screenshot(w.get(), QStringLiteral("frm_StockReceiveStyle1-browse"));
    w->close();

    // The sale board counts the new stock.
    auto board = open<frm_SalesBoard>();
    QVERIFY(board);
    QTRY_COMPARE(focus(), board->cmd_New);
    enter();
    QCOMPARE(focus(), board->txt_ProductCode);
    type("100000000017");
    QCOMPARE(board->lbl_StockQty->text(), QStringLiteral("15"));
    board->txt_ProductCode->clear();
    type("100000000024");
    QCOMPARE(board->lbl_StockQty->text(), QStringLiteral("-1"));
}

void tst_StockWindows::loadTakesTheShelfToNothing()
{
    // Two groups, the first by title holding nothing; the medicines in two categories.
    const auto id = [](const char *sql, const QVariantList &p, const char *key) {
        return db().insertReturning(QString::fromLatin1(sql), p, QString::fromLatin1(key));
    };
    const qint64 cosmetics = id("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'COSMETICS', 0)",
                                  {}, "GroupID");
    const qint64 medicine = id("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (2, 'MEDICINE', 1)",
                                 {}, "GroupID");
    id("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (1, 'CREAMS', ?, 0)",
       {cosmetics}, "CategoryID");
    const qint64 tablets =
        id("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (2, 'TABLETS', ?, 0)",
           {medicine}, "CategoryID");
    const qint64 syrups =
        id("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (3, 'SYRUPS', ?, 1)",
           {medicine}, "CategoryID");
    db().exec("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ? WHERE ProductID = ?", {medicine, tablets, m_panadol});
    db().exec("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ? WHERE ProductID = ?", {medicine, syrups, m_brufen});

    auto w = open<frm_StockReceiveStyle1>();
    QVERIFY(w);
    auto *group = qobject_cast<DataBoundList *>(w->headerControl(QStringLiteral("dbc_Group")));
    auto *category = qobject_cast<DataBoundList *>(w->headerControl(QStringLiteral("dbc_Category")));
    QVERIFY(group && category);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    // The first group is chosen, its categories offered, none chosen.
    QCOMPARE(focus(), group);
    QCOMPARE(group->currentText(), QStringLiteral("COSMETICS"));
    QCOMPARE(category->rows().size(), 1);
    QVERIFY(!category->hasChoice());
    // A line typed by hand first: a refused Load leaves it, and the stock type, as they were.
    for (int i = 0; i < 3; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    enter();
    typeLine("100000000024", "1", "8.25");
    QCOMPARE(w->lines()->rowCount(), 1);
    for (int i = 0; i < 10 && focus() != group; ++i) QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), group);
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_Delete);
    enter();
    QCOMPARE(focus(), category);
    // No group: the categories of every group.
    QCOMPARE(category->rows().size(), 3);
    enter();
    QCOMPARE(focus()->objectName(), QStringLiteral("Cmd_Load"));
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QStringLiteral("Please Select A Valid Group to load its Products..."));
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->Cbo_Type->currentText(), QStringLiteral("ISSUE"));
    QCOMPARE(focus(), group);

    // The medicines, a discontinued group: both stocked products, by code,
    // each taking its stock out; the hand-typed line gives way.
    type("MEDICINE");
    enter();
    QCOMPARE(category->rows().size(), 2);
    QVERIFY(!category->hasChoice());
    enter();
    m_messages.clear();
    enter();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->lines()->rowCount(), 2);
    const QList<ShownLine> loaded = w->lines()->lines();
    QCOMPARE(loaded.at(0).ProductCode, QStringLiteral("100000000017"));
    QCOMPARE(loaded.at(0).line.Quantity, m("-10"));
    QCOMPARE(loaded.at(0).line.UnitRate, m("12.50"));
    QCOMPARE(loaded.at(0).line.Amount, m("-125"));
    QCOMPARE(loaded.at(1).ProductCode, QStringLiteral("100000000024"));
    QCOMPARE(loaded.at(1).line.Quantity, m("-2"));
    QCOMPARE(loaded.at(1).line.Amount, m("-16.5"));
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("2"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("-141.5"));
    QCOMPARE(w->Cbo_Type->currentText(), QStringLiteral("RECEIVE"));
    screenshot(w.get(), QStringLiteral("frm_StockReceiveStyle1-load"));
    // Saved, the shelf stands at nothing, and the group is there for the next count.
    for (int i = 0; i < 10 && focus() != w->txt_ProductCode; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    QVERIFY(tabToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(SaleBooks::stock(m_panadol), m("0"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("0"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'ISSUE' AND StockIn = 0"), 2);
    QCOMPARE(group->currentText(), QStringLiteral("MEDICINE"));
}

void tst_StockWindows::issueAsksBeforeGoingBelowStock()
{
    // Whatever the sale screens' setting says, the issue asks.
    AppConfig::mutableValues().CheckStockQtyInSales = false;
    auto w = open<frm_StockIssueStyle1>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Stock Out Voucher"));
    QVERIFY(!w->Cbo_Type);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("S.I.V.No. 1"));
    QCOMPARE(focus(), w->txt_ProductCode);
    // Brufen was last bought at 12, and a sale of it came later at 11.
    const qint64 bought = PostingBooks::document("PURCHASE", 5, {2026, 3, 9}, {"12", "0", "12", "0", "0"}, 1, 1);
    PostingBooks::line(bought, m_brufen, "1", "12");
    const qint64 sold = PostingBooks::document("SALES", 5, {2026, 3, 9}, {"11", "0", "11", "0", "0"}, 1, 1);
    PostingBooks::line(sold, m_brufen, "1", "11");
    // Chosen from the list, a product is offered at its average rate.
    w->dbc_Product->setFocus();
    for (int i = 0; i < w->dbc_Product->rows().size(); ++i)
        if (w->dbc_Product->rows().at(i).key.toLongLong() == m_brufen) w->dbc_Product->choose(i);
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(),
             DocumentRules::plainNumber(Money::fromVariant(GetAverageRate(1, m_brufen))));
    w->cmd_ClearEntry->click();
    w->txt_ProductCode->setFocus();
    // Its code typed, at what it was last bought for.
    type("100000000024");
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("12"));
    enter();
    type("-5");   // no minus here
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("5"));
    enter();
    // Unanswered, the question takes its preset button: No.
    retype("8.25");
    enter();
    QCOMPARE(m_messages.lastText(),
             QStringLiteral("There is InSufficent Stock Qty For This Product [ BRUFEN SYRUP 120ML ] \r\n"
                            " Do You Want To Issue This Product in Negative Stock..."));
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(focus(), w->dbc_Product);
    m_messages.answer(QMessageBox::Yes);
    w->cmd_AddEntry->click();
    QCOMPARE(w->lines()->rowCount(), 1);
    typeLine("100000000017", "2.5", "12.50");
    // "Net Qty" adds the quantities.
    QCOMPARE(w->txt_NetQty->text(), QStringLiteral("7.5"));
    screenshot(w.get(), QStringLiteral("frm_StockIssueStyle1-new"));
    m_messages.clear();
    QVERIFY(tabToSave(w.get()));
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(SaleBooks::stock(m_brufen), m("-3"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("7.5"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE Type = 'ISSUE' AND StockIn = 0"), 2);
    screenshot(w.get(), QStringLiteral("frm_StockIssueStyle1-browse"));
}

void tst_StockWindows::rightsOnTheButtons_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("addNew");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("print");
    QTest::newRow("everything") << QChar('Q') << true << true << true;
    QTest::newRow("EDIT without ADD NEW") << QChar('J') << false << true << true;
    QTest::newRow("ADD NEW without PRINT") << QChar('F') << true << true << false;
}

void tst_StockWindows::rightsOnTheButtons()
{
    QFETCH(QChar, letter);
    QFETCH(bool, addNew);
    QFETCH(bool, edit);
    QFETCH(bool, print);
    giveRights(letter);
    QVERIFY(saved(DocumentKind::stockJournal(), "RECEIVE", m_panadol, "1"));
    for (bool issueWindow : {false, true}) {
        std::unique_ptr<DocumentEntryScreen> w;
        if (issueWindow) w = open<frm_StockIssueStyle1>();
        else w = open<frm_StockReceiveStyle1>();
        QVERIFY(w);
        QCOMPARE(w->cmd_New->isEnabled(), addNew);
        if (!issueWindow) {
            QCOMPARE(w->cmd_Edit->isEnabled(), edit);
            QCOMPARE(w->cmd_Print->isEnabled(), print);
        }
        // Asked again at the button itself.
        w->cmd_New->setEnabled(true);
        m_messages.clear();
        w->cmd_New->click();
        QCOMPARE(w->mode(), addNew ? DocumentMode::New : DocumentMode::Browse);
        if (!addNew) QVERIFY(!m_messages.texts().isEmpty());
        if (addNew) {
            m_messages.answer(QMessageBox::Yes);
            w->cmd_Close->setFocus();
            w->cmd_Close->click();
        }
    }
}

void tst_StockWindows::theOtherWindowsDocumentIsNotEdited()
{
    QVERIFY(saved(DocumentKind::stockIssue(), "", m_panadol, "2"));
    auto w = open<frm_StockReceiveStyle1>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    w->cmd_Edit->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("This Voucher was Entered in the Stock Out Voucher. Please Edit it There..."));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    // Its own window edits it.
    auto own = open<frm_StockIssueStyle1>();
    QVERIFY(own);
    m_messages.answer(QMessageBox::Yes);
    own->cmd_Edit->click();
    QCOMPARE(own->mode(), DocumentMode::Edit);
}

void tst_StockWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<bool>("issueWindow");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("journal Style-1") << false << "Style-1" << "rpt_PV_Style1A_Report";
    QTest::newRow("journal Style-2") << false << "Style-2" << "rpt_PV_Style2A_Report";
    QTest::newRow("issue Style-1") << true << "Style-1" << "rpt_PV_Style1A_Report";
    QTest::newRow("issue Style-2") << true << "Style-2" << "rpt_PV_Style2A_Report";
}

void tst_StockWindows::everyPrintStyleToPdf()
{
    QFETCH(bool, issueWindow);
    QFETCH(QString, style);
    QFETCH(QString, templateName);
    // A document of real shape: twelve-digit products, paisa, a long remark.
    // The journal's second line takes 7.5 out: 1900.50 - 455.62.
    const char *total = issueWindow ? "2356.12" : "1444.88";
    const qint64 doc = PostingBooks::document(issueWindow ? "ISSUE" : "RECEIVE", 1057, AppConfig::values().WorkingDate,
                                              {total, "0", total, "0", total}, 1, 1);
    db().exec("UPDATE data_SalesInfo SET PartyID = NULL, CustomerName = ?, Remarks = 'SJ.V.No. 1057 count of shelf 4'"
              " WHERE SalesID = ?",
              {issueWindow ? QStringLiteral("Net Stock Issue") : QStringLiteral("NET STOCKRECEIVE"), doc});
    PostingBooks::line(doc, m_panadol, "2", "950.25");
    PostingBooks::line(doc, m_brufen, issueWindow ? "7.5" : "-7.5", "60.75");
    std::unique_ptr<DocumentEntryScreen> w;
    if (issueWindow) w = open<frm_StockIssueStyle1>();
    else w = open<frm_StockReceiveStyle1>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    DocumentPrinting::Request req;
    req.kind = &w->kind();
    req.style = style;
    req.salesID = doc;
    req.date = w->dtp_Date->value();
    const ReportPtr rpt = DocumentPrinting::report(req, w.get());
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), templateName);
    QCOMPARE(rpt->title(), issueWindow ? QStringLiteral("Stock Issue Voucher") : QStringLiteral("Stock Journal Voucher"));
    QCOMPARE(rpt->rowCount(), 2);
    const QStringList fields = rpt->fieldNames();
    QCOMPARE(rpt->value(1, int(fields.indexOf(QStringLiteral("ProductCode")))).toString(), QStringLiteral("100000000024"));
    w->PrintDocument();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 1000);
}

void tst_StockWindows::stockLabelReadsItsCaptionUntilLoaded_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("stored");   // a document to show, else an empty list
    QTest::addColumn<QString>("opening");   // what the label reads before the first load
    QTest::addColumn<bool>("captionBeside");
    QTest::newRow("journal, nothing to show") << "frm_StockReceiveStyle1" << false << "Stock Available" << false;
    QTest::newRow("issue, a document shown") << "frm_StockIssueStyle1" << true << "Stock Available" << false;
    QTest::newRow("the sale board keeps its caption") << "frm_SalesBoard" << false << "" << true;
}

void tst_StockWindows::stockLabelReadsItsCaptionUntilLoaded()
{
    QFETCH(QString, window);
    QFETCH(bool, stored);
    QFETCH(QString, opening);
    QFETCH(bool, captionBeside);
    if (stored) QVERIFY(saved(DocumentKind::stockIssue(), "", m_panadol, "2"));
    std::unique_ptr<DocumentEntryScreen> w(qobject_cast<DocumentEntryScreen *>(WindowRegistry::instance().create(window)));
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(w->lbl_StockQty->text(), opening);
    bool beside = false;
    for (QLabel *l : w->findChildren<QLabel *>()) beside = beside || l->text() == QLatin1String("Stock Available :");
    QCOMPARE(beside, captionBeside);
    // Loaded, whether it found a document or none: the label waits for a product.
    w->show();
    w->activateWindow();
    QVERIFY(Waits::active(w.get()));
    QVERIFY(Waits::until([&w] { return w->isLoaded(); }, "the stock opening to load"));
    QCOMPARE(w->navigator().ListCount, stored ? 1 : 0);
    QCOMPARE(w->lbl_StockQty->text(), QString());
    w->cmd_New->click();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lbl_StockQty->text(), QString());
    w->txt_ProductCode->setFocus();
    type("100000000017");
    QCOMPARE(w->lbl_StockQty->text(), stored ? QStringLiteral("8") : QStringLiteral("10"));
    w->cmd_ClearEntry->click();
    QCOMPARE(w->lbl_StockQty->text(), QString());
}

QTEST_MAIN(tst_StockWindows)
#include "tst_StockWindows.moc"
