// The four document screens on a real X display with a window manager, where
// closing a message box or a pick list activates the screen again as a
// desktop does. The clerk works by keyboard alone: a pick leads on to the
// next box of the line, a message to the box it names, a line comes back
// from the grid by Enter or F2, Alt keys keep working after a save, and the
// Cancel button's Alt key asks with No as the answer Enter gives.

#include "DisplayKeys.h"
#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "tests/reportlib/ReportFixtures.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_PurchaseStyle1.h"
#include "documents/windows/frm_PurchaseStyle2.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesBoard2.h"
#include "documents/windows/frm_SalesBoard3.h"
#include "documents/windows/frm_SalesBoard4.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/UserOptions.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace DisplayKeys;
using namespace ScreenKeys;

namespace {

struct Screen
{
    const char *name;
    std::function<std::unique_ptr<DocumentEntryScreen>()> open;
    const char *partyCode;     // empty on the counter, which sells to the cash party
    const char *afterProduct;  // where the line goes on once the product is chosen
};

const QList<Screen> &screens()
{
    static const QList<Screen> all{
        {"counter board", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard>(); }, "", "txt_Quantity"},
        {"working-day board", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard3>(); }, "",
         "txt_Quantity"},
        {"patient board", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard2>(); }, "",
         "txt_Quantity"},
        {"employee board", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard4>(); }, "",
         "txt_Quantity"},
        {"credit invoice", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesStyle1>(); }, "120002",
         "txt_DetailRemarks"},
        {"purchase with expiry", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_PurchaseStyle1>(); }, "210001",
         "dtp_ExpDate"},
        {"purchase by weight", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_PurchaseStyle2>(); }, "210001",
         "txt_DetailRemarks"},
    };
    return all;
}

void alt(QWidget *w, Qt::Key key) { QTest::keyClick(focus() ? focus() : w, key, Qt::AltModifier); }

// Replaces what a box of the line holds, when the screen has that box.
void fill(DocumentEntryScreen *w, const char *name, const char *text)
{
    auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!box || !box->isVisible() || !box->isEnabled()) return;
    box->setFocus();
    retype(QString::fromLatin1(text));
}

} // namespace

class tst_DocumentKeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aLineByKeyboard_data();
    void aLineByKeyboard();
    void cancelByItsAltKeyAsksNoFirst_data();
    void cancelByItsAltKeyAsksNoFirst();
    void savedAsPdfKeepsTheNextSaleInTheCode();

private:
    void screenRows();
    std::unique_ptr<DbConnection> m_db;
};

void tst_DocumentKeysOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ReportFixtures::useBuildLibrary();
    // No printer: a print is saved as a PDF, and the clerk is told so.
    ReportRun::setPrintersInUse(false);
    UserOptions::setValue(QStringLiteral("PrintFolder"), TestDb::scratchDir() + QStringLiteral("/prints"));
}

void tst_DocumentKeysOnDisplay::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        SaleBooks::opening(panadol, "40");
        SaleBooks::customer();
        PostingBooks::supplier();
        giveRights(QLatin1Char('Q'));
    });
}

void tst_DocumentKeysOnDisplay::screenRows()
{
    QTest::addColumn<int>("screen");
    for (int i = 0; i < screens().size(); ++i) QTest::newRow(screens().at(i).name) << i;
}

void tst_DocumentKeysOnDisplay::aLineByKeyboard_data()
{
    screenRows();
}

void tst_DocumentKeysOnDisplay::aLineByKeyboard()
{
    QFETCH(int, screen);
    const Screen &s = screens().at(screen);
    std::unique_ptr<DocumentEntryScreen> w = s.open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    if (*s.partyCode) {
        QCOMPARE(focus(), w->txt_PartyCode);
        type(QString::fromLatin1(s.partyCode));
        QVERIFY(w->dbc_Party->hasChoice());
    }
    w->txt_ProductCode->setFocus();

    // F1 and the product chosen from its list: the line goes on, not to Save.
    pickNext(QStringLiteral("100000000017"));
    QTest::keyClick(w->txt_ProductCode, Qt::Key_F1);
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(nameOf(focus()), QString::fromLatin1(s.afterProduct));

    // A line without a quantity: the message sends the clerk to the quantity.
    fill(w.get(), "txt_Weight", "1");
    fill(w.get(), "txt_Quantity", "0");
    Answered refusal;
    answerNextBox(Qt::Key_Return, &refusal);
    alt(w.get(), Qt::Key_A);
    QTRY_COMPARE(refusal.text, QStringLiteral("Product Quantity is Missing"));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_Quantity"));

    fill(w.get(), "txt_Quantity", "2");
    fill(w.get(), "txt_rate", "100");
    fill(w.get(), "txt_PurRate", "100");
    fill(w.get(), "txt_SaleRate", "120");
    alt(w.get(), Qt::Key_A);
    QTRY_COMPARE(w->lines()->rowCount(), 1);

    // Enter, then F2, on the line bring it back for editing, at its quantity.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(w->lines()->index(0, 1));
        QTest::keyClick(w->Grid, key);
        // F2 on a grid whose cells take figures opens a cell, and leaves the line be.
        if (key == Qt::Key_F2 && w->findChild<QLineEdit *>(QStringLiteral("txt_Grid"))) {
            QCOMPARE(w->lines()->rowCount(), 1);
            continue;
        }
        QCOMPARE(w->lines()->rowCount(), 0);
        QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
        QCOMPARE(nameOf(focus()), QStringLiteral("txt_Quantity"));
        QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("2"));
        alt(w.get(), Qt::Key_A);
        QTRY_COMPARE(w->lines()->rowCount(), 1);
    }

    // Alt+S stores it, and the keyboard stays in the window: Alt+N starts the next.
    alt(w.get(), Qt::Key_S);
    QTRY_VERIFY(m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt() == 1);
    QVERIFY(backInFront(w.get()));
    QVERIFY2(focus() && w->isAncestorOf(focus()), qPrintable(nameOf(focus())));
    if (w->mode() == DocumentMode::Browse) {
        QCOMPARE(nameOf(focus()), QStringLiteral("cmd_New"));
        alt(w.get(), Qt::Key_N);
    }
    QTRY_COMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
}

void tst_DocumentKeysOnDisplay::cancelByItsAltKeyAsksNoFirst_data()
{
    screenRows();
}

void tst_DocumentKeysOnDisplay::cancelByItsAltKeyAsksNoFirst()
{
    QFETCH(int, screen);
    std::unique_ptr<DocumentEntryScreen> w = screens().at(screen).open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    w->txt_ProductCode->setFocus();
    // Alt+C is the Cancel button pressed: it asks, and Enter answers No.
    Answered question;
    answerNextBox(Qt::Key_Return, &question);
    alt(w.get(), Qt::Key_C);
    QTRY_COMPARE(question.text, QStringLiteral("Cancel the Current Voucher???"));
    QCOMPARE(question.defaultButton, QStringLiteral("&No"));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_ProductCode"));   // back where the clerk was
    QCOMPARE(w->mode(), DocumentMode::New);
    // Yes cancels.
    answerNextBox(Qt::Key_Y);
    alt(w.get(), Qt::Key_C);
    QTRY_COMPARE(w->mode(), DocumentMode::Browse);
}

void tst_DocumentKeysOnDisplay::savedAsPdfKeepsTheNextSaleInTheCode()
{
    auto w = open<frm_SalesBoard>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    type(QStringLiteral("100000000017"));
    enter();
    enter();   // quantity 1
    QCOMPARE(w->lines()->rowCount(), 1);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_Received);
    type(QStringLiteral("200"));
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    // Save + Print with no printer: the "saved as" message, answered.
    Answered told;
    answerNextBox(Qt::Key_Return, &told);
    enter();
    QTRY_VERIFY(!told.text.isEmpty());
    QVERIFY(backInFront(w.get()));
    QVERIFY2(told.text.startsWith(QStringLiteral("No printer is set up on this computer. The report was saved as")),
             qPrintable(told.text));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    // The scanner's next code and its Enter go into the next sale.
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_ProductCode"));
    type(QStringLiteral("100000000017"));
    enter();
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_Quantity"));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt(), 1);
}

QTEST_MAIN(tst_DocumentKeysOnDisplay)
#include "tst_DocumentKeysOnDisplay.moc"
