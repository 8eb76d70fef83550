// The four document screens on a real X display with a window manager, where
// closing a message box or a pick list activates the screen again as a
// desktop does. The clerk works by keyboard alone: a pick leads on to the
// next box of the line, a message to the box it names, a line comes back
// from the grid by Enter or F2, Alt keys keep working after a save, and the
// Cancel button's Alt key asks with No as the answer Enter gives. Every
// box of every screen is reached by Tab and by Shift+Tab; Esc never drops a
// line pulled back into the strip; the employee board's quantity cell takes
// the figure typed on it; the stock journal's Alt+O and Esc; the panel
// invoice's Enter order and its recall.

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
#include "documents/windows/frm_PurchaseStyle3.h"
#include "documents/windows/frm_PurchaseStyle4.h"
#include "documents/windows/frm_SalesBoard2_P.h"
#include "documents/windows/frm_SalesBoard2_PN.h"
#include "documents/stock/windows/frm_StockIssueStyle1.h"
#include "documents/stock/windows/frm_StockReceiveStyle1.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/UserOptions.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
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

// Every document screen, for what each of them must do alike.
const QList<Screen> &everyScreen()
{
    static const QList<Screen> all = [] {
        QList<Screen> l = screens();
        l << Screen{"pack purchase", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_PurchaseStyle3>(); },
                    "210001", "txt_PackQty"}
          << Screen{"pack purchase by weight",
                    []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_PurchaseStyle4>(); }, "210001",
                    "txt_RateKg"}
          << Screen{"panel invoice", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard2_PN>(); },
                    "120002", "txt_Quantity"}
          << Screen{"pending bill", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_SalesBoard2_P>(); }, "",
                    "txt_Quantity"}
          << Screen{"stock journal", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_StockReceiveStyle1>(); },
                    "", "txt_Quantity"}
          << Screen{"stock issue", []() -> std::unique_ptr<DocumentEntryScreen> { return open<frm_StockIssueStyle1>(); }, "",
                    "txt_Quantity"};
        return l;
    }();
    return all;
}

// The control the keyboard is in: a list box or a date box for the line
// edit inside it.
QWidget *owner(QWidget *w)
{
    if (!w) return nullptr;
    if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

// What Tab should stop on: every control open to the keyboard that takes Tab.
QSet<QWidget *> tabStops(QWidget *window)
{
    QSet<QWidget *> stops;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // A control that hands its focus to another is stopped on there.
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
            w->window() != window)
            continue;
        if (QWidget *o = owner(w); o->isVisible() && o->isEnabled()) stops.insert(o);
    }
    return stops;
}

QStringList names(const QSet<QWidget *> &widgets)
{
    QStringList l;
    for (QWidget *w : widgets) l << nameOf(w);
    l.sort();
    return l;
}

// The controls one key reaches, pressed from `start` until the focus is back there.
QSet<QWidget *> walk(QWidget *start, Qt::KeyboardModifiers modifiers, QStringList *trail)
{
    QSet<QWidget *> reached{start};
    for (int i = 0; i < 150; ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab, modifiers);
        QWidget *now = owner(focus());
        *trail << nameOf(now);
        if (!now || now == start) break;
        reached.insert(now);
    }
    return reached;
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

// Two of PANADOL typed into the strip of whichever screen, and added by Alt+A.
bool addLine(DocumentEntryScreen *w)
{
    w->txt_ProductCode->setFocus();
    type(QStringLiteral("100000000017"));
    for (const auto &[box, text] : {std::pair{"txt_Weight", "1"}, {"txt_PackQty", "1"}, {"txt_Quantity", "2"},
                                    {"txt_rate", "100"}, {"txt_PackRate", "100"}, {"txt_PurRate", "100"},
                                    {"txt_SaleRate", "120"}})
        fill(w, box, text);
    alt(w, Qt::Key_A);
    return Waits::until([w] { return w->lines()->rowCount() == 1; }, "the line added by Alt+A");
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
    void everyBoxByTabAndShiftTab_data();
    void everyBoxByTabAndShiftTab();
    void escapePutsAPulledLineBack_data();
    void escapePutsAPulledLineBack();
    void employeeQuantityCellByKeys();
    void theStockJournalsAltOReachesWhicheverBoxIsOpen();
    void panelEnterTakesTheEmployeeFirstAndTheRecallKeepsWhatWasTyped();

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
        giveRightsOnKeys({QStringLiteral("mnuNetCashSale"), QStringLiteral("mnuInvSales"), QStringLiteral("mnuInvPurchase"),
                          QStringLiteral("mnuStockInVoucher"), QStringLiteral("mnuStockOutVoucher"),
                          QStringLiteral("mnuPanelInvoice"), QStringLiteral("mnuPendingInvoice")},
                         QLatin1Char('Q'));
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

void tst_DocumentKeysOnDisplay::everyBoxByTabAndShiftTab_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("reached");   // boxes of the bill Tab must reach past the grid
    const QList<Screen> &all = everyScreen();
    for (int i = 0; i < all.size(); ++i) {
        const QString name = QString::fromLatin1(all.at(i).name);
        QStringList reached;
        if (name == QLatin1String("credit invoice")) reached << QStringLiteral("txt_Expense");
        if (name.startsWith(QLatin1String("purchase")) || name.startsWith(QLatin1String("pack purchase")))
            reached << QStringLiteral("txt_CashPaid");
        QTest::newRow(all.at(i).name) << i << reached;
    }
}

void tst_DocumentKeysOnDisplay::everyBoxByTabAndShiftTab()
{
    QFETCH(int, screen);
    QFETCH(QStringList, reached);
    std::unique_ptr<DocumentEntryScreen> w = everyScreen().at(screen).open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    // A line in the grid, so that the grid is a stop with a line to stand on.
    BoxAnswers answers;
    QVERIFY(addLine(w.get()));
    QCOMPARE(answers.joined(), QString());
    w->txt_ProductCode->setFocus();
    const QSet<QWidget *> stops = tabStops(w.get());
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QStringList trail;
        const QSet<QWidget *> walked = walk(w->txt_ProductCode, modifiers, &trail);
        const QString by = modifiers == Qt::NoModifier ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        QVERIFY2(owner(focus()) == w->txt_ProductCode, qPrintable(by + QStringLiteral(" went round: ") + trail.join(QLatin1Char('>'))));
        QVERIFY2(walked.contains(stops), qPrintable(by + QStringLiteral(" never reached ") +
                                                    names(stops - walked).join(QLatin1Char(',')) + QStringLiteral(" by ") +
                                                    trail.join(QLatin1Char('>'))));
        for (const QString &name : std::as_const(reached))
            QVERIFY2(walked.contains(w->findChild<QWidget *>(name)), qPrintable(by + QStringLiteral(" never reached ") + name));
        // The cash the bill is paid by, where the clerk types it, is a stop
        // of its own or where Esc leads from the lines: else a sale on
        // account is kept as paid with the cash the box proposed.
        for (const char *cash : {"txt_CashPaid", "txt_Cash"}) {
            auto *box = w->findChild<QLineEdit *>(QLatin1String(cash));
            if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            QVERIFY2(walked.contains(box) || w->kind().escapeFocus == QLatin1String(cash),
                     qPrintable(by + QStringLiteral(" never reached ") + QLatin1String(cash) + QStringLiteral(" by ") +
                                trail.join(QLatin1Char('>'))));
        }
    }
    QCOMPARE(answers.joined(), QString());
    QCOMPARE(w->lines()->rowCount(), 1);
}

void tst_DocumentKeysOnDisplay::escapePutsAPulledLineBack_data()
{
    QTest::addColumn<int>("screen");
    for (int i = 0; i < everyScreen().size(); ++i) QTest::newRow(everyScreen().at(i).name) << i;
}

void tst_DocumentKeysOnDisplay::escapePutsAPulledLineBack()
{
    QFETCH(int, screen);
    std::unique_ptr<DocumentEntryScreen> w = everyScreen().at(screen).open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QVERIFY(addLine(w.get()));
    const DocumentLine stood = w->lines()->line(0).line;
    // Enter on the line brings it back into the strip.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    enter();
    QCOMPARE(w->lines()->rowCount(), 0);
    QVERIFY(!w->txt_ProductCode->text().isEmpty());
    if (w->kind().escapeFocus.isEmpty()) {
        // Where Esc cancels, it asks first, and No keeps everything as it was.
        Answered question;
        answerNextBox(Qt::Key_Return, &question);
        QTest::keyClick(focus(), Qt::Key_Escape);
        QTRY_COMPARE(question.text, QStringLiteral("Cancel the Current Voucher???"));
        QVERIFY(backInFront(w.get()));
        QCOMPARE(w->mode(), DocumentMode::New);
        QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
        return;
    }
    // Esc empties the strip and the line stands in the grid again, as it was.
    BoxAnswers answers;
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(answers.joined(), QString());
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.ProductID, stood.ProductID);
    QCOMPARE(w->lines()->line(0).line.Quantity, stood.Quantity);
    QCOMPARE(w->lines()->line(0).line.Amount, stood.Amount);
    QVERIFY(w->txt_ProductCode->text().isEmpty());
    QCOMPARE(focus(), w->txt_ProductCode);
    // The next Esc leads on where the screen sends it, still asking nothing.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(nameOf(owner(focus())), w->kind().escapeFocus);
    QCOMPARE(answers.joined(), QString());
    QCOMPARE(w->lines()->rowCount(), 1);
}

void tst_DocumentKeysOnDisplay::employeeQuantityCellByKeys()
{
    auto w = open<frm_SalesBoard4>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    w->txt_ProductCode->setFocus();
    type(QStringLiteral("100000000017"));
    enter();
    retype(QStringLiteral("2"));
    alt(w.get(), Qt::Key_A);
    QTRY_COMPARE(w->lines()->rowCount(), 1);
    int qty = -1;
    for (int c = 0; c < w->lines()->columnCount(); ++c)
        if (w->lines()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QLatin1String("Qty")) qty = c;
    QVERIFY(qty >= 0);
    // F2 on another cell of the line does nothing: the line stays, no cell opens.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    QTest::keyClick(w->Grid, Qt::Key_F2);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(focus(), w->Grid);
    QVERIFY(w->txt_ProductCode->text().isEmpty());
    // A figure typed on the quantity opens the cell with that figure in it,
    // which takes eight characters at most.
    w->Grid->setCurrentIndex(w->lines()->index(0, qty));
    QTest::keyClick(w->Grid, Qt::Key_3);
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_Grid"));
    auto *cell = qobject_cast<QLineEdit *>(focus());
    QVERIFY(cell);
    QCOMPARE(cell->text(), QStringLiteral("3"));
    // Over the quantity's cell exactly, its figure bold in the middle; the grid's own lines stay plain.
    QCOMPARE(cell->geometry(), w->Grid->visualRect(w->lines()->index(0, qty)));
    QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    QVERIFY(cell->font().bold());
    QVERIFY(!w->Grid->font().bold());
    type(QStringLiteral("12345678"));
    QCOMPARE(cell->text(), QStringLiteral("31234567"));
    // Esc leaves the quantity as it stood.
    QTest::keyClick(cell, Qt::Key_Escape);
    QCOMPARE(w->lines()->line(0).line.Quantity, Money::fromWhole(2));
    QCOMPARE(focus(), w->Grid);
    // F2 on the quantity opens it at what it holds; Enter there stores what is typed.
    QTest::keyClick(w->Grid, Qt::Key_F2);
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_Grid"));
    QCOMPARE(qobject_cast<QLineEdit *>(focus())->text(), QStringLiteral("2"));
    type(QStringLiteral("5"));
    enter();
    QCOMPARE(w->lines()->line(0).line.Quantity, Money::fromWhole(5));
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("600"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard4-cell"));
}

// The stock journal: "V.N&o :" and "C&ode" share Alt+O, the number's in
// Browse and the code's while a voucher is typed, at every press; Esc clears
// the line being typed, then leads back to the code; only the Cancel button
// itself asks to drop the voucher.
void tst_DocumentKeysOnDisplay::theStockJournalsAltOReachesWhicheverBoxIsOpen()
{
    auto w = open<frm_StockReceiveStyle1>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    const QKeySequence altO(Qt::ALT | Qt::Key_O);
    for (int press = 0; press < 2; ++press) {
        w->cmd_New->setFocus();
        alt(w.get(), Qt::Key_O);
        QCOMPARE(focus(), w->txt_VNo);
    }
    w->cmd_New->setFocus();
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QVERIFY(!w->txt_VNo->isEnabled());
    for (int press = 0; press < 2; ++press) {
        w->txt_Remarks->setFocus();
        alt(w.get(), Qt::Key_O);
        QCOMPARE(focus(), w->txt_ProductCode);
    }
    // The window answers the key itself: the menu steps aside for it.
    QVERIFY(MenuKit::windowAnswers(w.get(), focus(), altO));
    BoxAnswers answers;
    QVERIFY(addLine(w.get()));
    w->txt_ProductCode->setFocus();
    type(QStringLiteral("100000000017"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QVERIFY(w->txt_ProductCode->text().isEmpty());
    QCOMPARE(focus(), w->txt_ProductCode);
    w->lineBox(QStringLiteral("txt_rate"))->setFocus();
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_ProductCode);
    QCOMPARE(answers.joined(), QString());
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->mode(), DocumentMode::New);
    screenshot(w.get(), QStringLiteral("frm_StockReceiveStyle1-new"));
    // Alt+C presses Cancel itself: it asks, and No keeps the voucher.
    answers.clear();
    alt(w.get(), Qt::Key_C);
    QTRY_VERIFY(!answers.texts().isEmpty());
    QCOMPARE(answers.joined(), QStringLiteral("Cancel the Current Voucher???"));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->lines()->rowCount(), 1);
}

// The panel invoice's Enter order: the employee before the patient, and the
// organisation number's recall never overwrites what the clerk typed.
void tst_DocumentKeysOnDisplay::panelEnterTakesTheEmployeeFirstAndTheRecallKeepsWhatWasTyped()
{
    const auto area = [](const char *title, int region) {
        return DbConnection::current()->insertReturning(
            "INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, 1, 0)",
            {QString::fromLatin1(title), region}, "AreaID");
    };
    const qint64 clerk = area("CLERK", 2), son = area("SON", 3), lahore = area("LAHORE", 4), serving = area("SERVING", 5);
    const qint64 earlier = PostingBooks::document("PANEL", 1, AppConfig::values().WorkingDate, {"0"}, 1, 1);
    m_db->exec("UPDATE data_SalesInfo SET BillNo = '4471', CardNo = 'C-88', EmpName = 'MR. TARIQ', CustomerName = 'MASTER ALI',"
               " DesgID = ?, RelatID = ?, StatID = ?, RetID = ? WHERE SalesID = ?",
               {clerk, son, lahore, serving, earlier});
    auto w = open<frm_SalesBoard2_PN>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_SNo"));
    enter();
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_KVNo"));
    type(QStringLiteral("4471"));
    enter();
    // The last bill of the number names the employee and his patient.
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_EmpName"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txt_CardNo"))->text(), QStringLiteral("C-88"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MASTER ALI"));
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    retype(QStringLiteral("MRS. TARIQ"));
    QStringList trail;
    for (const char *next : {"dbc_Desg", "dbc_Relation", "dbc_Station", "dbc_Retire", "txt_Remarks", "txt_ProductCode"}) {
        enter();
        trail << nameOf(owner(focus()));
        QCOMPARE(trail.last(), QString::fromLatin1(next));
    }
    // The number looked up again: the patient the clerk named stays.
    auto *number = w->findChild<QLineEdit *>(QStringLiteral("txt_KVNo"));
    number->setFocus();
    enter();
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_EmpName"));
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("MRS. TARIQ"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txt_CardNo"))->text(), QStringLiteral("C-88"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2_PN-recalled"));
}

QTEST_MAIN(tst_DocumentKeysOnDisplay)
#include "tst_DocumentKeysOnDisplay.moc"
