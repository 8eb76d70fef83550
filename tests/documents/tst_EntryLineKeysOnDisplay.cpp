// The entry line of every document screen walked by the clerk's keys on a
// real X display with a window manager: Enter along a line typed out adds
// it to the grid, Esc on a line typed out to its quantity never drops it
// (it joins the grid, or the screen asks first), and a line comes out of
// the grid by Enter on it and Clear.

#include "DisplayKeys.h"
#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/frm_PurchaseReturnStyle1.h"
#include "documents/windows/frm_PurchaseReturnStyleB.h"
#include "documents/windows/frm_PurchaseStyle1.h"
#include "documents/windows/frm_PurchaseStyle2.h"
#include "documents/windows/frm_PurchaseStyle3.h"
#include "documents/windows/frm_PurchaseStyle4.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesBoard2.h"
#include "documents/windows/frm_SalesBoard2_P.h"
#include "documents/windows/frm_SalesBoard2_PN.h"
#include "documents/windows/frm_SalesBoard2_PO.h"
#include "documents/windows/frm_SalesBoard3.h"
#include "documents/windows/frm_SalesBoard4.h"
#include "documents/windows/frm_SalesBoard5.h"
#include "documents/windows/frm_SalesBoard6.h"
#include "documents/windows/frm_SalesReturnStyle1.h"
#include "documents/windows/frm_SalesReturnStyleB.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "documents/stock/windows/frm_StockIssueStyle1.h"
#include "documents/stock/windows/frm_StockReceiveStyle1.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/UserOptions.h"
#include "shell/DataBoundList.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace DisplayKeys;
using namespace ScreenKeys;

namespace {

using Opener = std::function<std::unique_ptr<DocumentEntryScreen>()>;

template <typename W>
Opener opener()
{
    return []() -> std::unique_ptr<DocumentEntryScreen> { return open<W>(); };
}

QWidget *owner(QWidget *w)
{
    if (!w) return nullptr;
    if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

// What the clerk types in a box of the line when Enter brings him there.
const QHash<QString, QString> &figures()
{
    static const QHash<QString, QString> f{
        {QStringLiteral("txt_Weight"), QStringLiteral("2")},      {QStringLiteral("txt_PackQty"), QStringLiteral("2")},
        {QStringLiteral("txt_LoseQty"), QStringLiteral("5")},     {QStringLiteral("txt_Quantity"), QStringLiteral("3")},
        {QStringLiteral("txt_rate"), QStringLiteral("100")},      {QStringLiteral("txt_PackRate"), QStringLiteral("250")},
        {QStringLiteral("txt_PurRate"), QStringLiteral("100")},   {QStringLiteral("txt_SaleRate"), QStringLiteral("120")},
        {QStringLiteral("txt_RateKg"), QStringLiteral("50")},
    };
    return f;
}

void alt(Qt::Key key) { QTest::keyClick(focus(), key, Qt::AltModifier); }

// The product's code typed and a line typed out by Enter alone, a figure
// typed wherever Enter leads into a box of figures, until the grid grows
// or `enters` presses are spent. Answers: none expected.
bool typeLineByEnter(DocumentEntryScreen *w, const QString &code, int enters, QStringList *trail)
{
    const int before = w->lines()->rowCount();
    w->txt_ProductCode->setFocus();
    type(code);
    QSet<QString> typed;
    for (int i = 0; i < enters; ++i) {
        enter();
        if (w->lines()->rowCount() > before) return true;
        QWidget *now = owner(focus());
        *trail << nameOf(now);
        const QString name = nameOf(now);
        if (figures().contains(name) && !typed.contains(name)) {
            auto *box = qobject_cast<QLineEdit *>(focus());
            if (box && !box->isReadOnly()) {
                retype(figures().value(name));
                typed.insert(name);
            }
        }
    }
    return w->lines()->rowCount() > before;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class tst_EntryLineKeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void enterAddsAndEscapeKeepsAFilledLine_data();
    void enterAddsAndEscapeKeepsAFilledLine();
    void packBoardEscapeOnAddKeepsTheLine();

private:
    std::unique_ptr<DbConnection> m_db;
};

void tst_EntryLineKeysOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ReportRun::setPrintersInUse(false);
    UserOptions::setValue(QStringLiteral("PrintFolder"), TestDb::scratchDir() + QStringLiteral("/prints"));
}

void tst_EntryLineKeysOnDisplay::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"240", "20", "300", "25"}, "12");
        const qint64 brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"600", "50", "720", "60"}, "12");
        for (qint64 p : {panadol, brufen}) SaleBooks::opening(p, "500");
        SaleBooks::customer();
        PostingBooks::supplier();
        giveRightsOnKeys({QStringLiteral("mnuNetCashSale"), QStringLiteral("mnuInvSales"), QStringLiteral("mnuInvPurchase"),
                          QStringLiteral("mnuStockInVoucher"), QStringLiteral("mnuStockOutVoucher"),
                          QStringLiteral("mnuPanelInvoice"), QStringLiteral("mnuPendingInvoice"),
                          QStringLiteral("mnuPendingInvoiceOT"), QStringLiteral("mnuInv_SRVoucher"),
                          QStringLiteral("mnuInv_PReturnVoucher")},
                         QLatin1Char('Q'));
    });
}

void tst_EntryLineKeysOnDisplay::enterAddsAndEscapeKeepsAFilledLine_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("party");   // typed after New; empty: the walk-in customer
    QTest::newRow("counter board") << opener<frm_SalesBoard>() << QString();
    QTest::newRow("patient board") << opener<frm_SalesBoard2>() << QString();
    QTest::newRow("working-day board") << opener<frm_SalesBoard3>() << QString();
    QTest::newRow("employee board") << opener<frm_SalesBoard4>() << QString();
    QTest::newRow("pack-and-loose board") << opener<frm_SalesBoard5>() << QString();
    QTest::newRow("wholesale board") << opener<frm_SalesBoard6>() << QString();
    QTest::newRow("credit invoice") << opener<frm_SalesStyle1>() << QStringLiteral("120002");
    QTest::newRow("pending bill") << opener<frm_SalesBoard2_P>() << QString();
    QTest::newRow("in-door pending bill") << opener<frm_SalesBoard2_PO>() << QString();
    QTest::newRow("panel invoice") << opener<frm_SalesBoard2_PN>() << QStringLiteral("120002");
    QTest::newRow("purchase with expiry") << opener<frm_PurchaseStyle1>() << QStringLiteral("210001");
    QTest::newRow("purchase by weight") << opener<frm_PurchaseStyle2>() << QStringLiteral("210001");
    QTest::newRow("pack purchase") << opener<frm_PurchaseStyle3>() << QStringLiteral("210001");
    QTest::newRow("pack purchase by weight") << opener<frm_PurchaseStyle4>() << QStringLiteral("210001");
    QTest::newRow("sales return") << opener<frm_SalesReturnStyle1>() << QStringLiteral("120002");
    QTest::newRow("counter-style return") << opener<frm_SalesReturnStyleB>() << QString();
    QTest::newRow("purchase return") << opener<frm_PurchaseReturnStyle1>() << QStringLiteral("210001");
    QTest::newRow("pack purchase return") << opener<frm_PurchaseReturnStyleB>() << QStringLiteral("210001");
    QTest::newRow("stock journal") << opener<frm_StockReceiveStyle1>() << QString();
    QTest::newRow("stock issue") << opener<frm_StockIssueStyle1>() << QString();
}

void tst_EntryLineKeysOnDisplay::enterAddsAndEscapeKeepsAFilledLine()
{
    QFETCH(Opener, open);
    QFETCH(QString, party);
    std::unique_ptr<DocumentEntryScreen> w = open();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    if (!party.isEmpty()) {
        w->txt_PartyCode->setFocus();
        retype(party);
        QVERIFY(w->dbc_Party->hasChoice());
    }
    BoxAnswers answers;

    // Enter along the line adds it.
    QStringList trail;
    QVERIFY2(typeLineByEnter(w.get(), QStringLiteral("100000000017"), 14, &trail),
             qPrintable(QStringLiteral("Enter never added the line: ") + trail.join(QLatin1Char('>')) + QLatin1Char(' ') +
                        answers.joined()));
    QCOMPARE(answers.joined(), QString());
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_ProductCode"));

    // A second line typed out to its quantity, and Esc: the line is not lost.
    w->txt_ProductCode->setFocus();
    type(QStringLiteral("100000000024"));
    enter();
    QVERIFY(w->dbc_Product->hasChoice());
    for (const char *box : {"txt_Weight", "txt_PackQty", "txt_Quantity", "txt_rate", "txt_PurRate", "txt_SaleRate"}) {
        QLineEdit *b = w->lineBox(QString::fromLatin1(box));
        if (!b || !b->isVisible() || !b->isEnabled() || b->isReadOnly()) continue;
        b->setFocus();
        retype(figures().value(QString::fromLatin1(box)));
    }
    if (w->kind().escapeFocus.isEmpty()) {
        // Where Esc asks to cancel the bill, No keeps the bill and the line as typed.
        answers.clear();
        QTest::keyClick(focus(), Qt::Key_Escape);
        QTRY_COMPARE(answers.joined(), QStringLiteral("Cancel the Current Voucher???"));
        QVERIFY(backInFront(w.get()));
        QCOMPARE(w->mode(), DocumentMode::New);
        QCOMPARE(w->lines()->rowCount(), 1);
        QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("BRUFEN SYRUP 120ML"));
        answers.clear();
        alt(Qt::Key_A);
        QTRY_COMPARE(w->lines()->rowCount(), 2);
    } else {
        // Esc takes the line into the bill and leads on where the screen sends it.
        QTest::keyClick(focus(), Qt::Key_Escape);
        QTRY_COMPARE(w->lines()->rowCount(), 2);
        QCOMPARE(w->lines()->line(1).ProductTitle, QStringLiteral("BRUFEN SYRUP 120ML"));
        QVERIFY(!w->lines()->line(1).line.Quantity.isZero());
        QVERIFY(!w->dbc_Product->hasChoice());
        QCOMPARE(nameOf(owner(focus())), w->kind().escapeFocus);
        QCOMPARE(answers.joined(), QString());
    }

    // A code typed or scanned and no more is a slip: Esc clears it, where Esc leads on.
    if (!w->kind().escapeFocus.isEmpty()) {
        const int rows = w->lines()->rowCount();
        w->txt_ProductCode->setFocus();
        type(QStringLiteral("100000000017"));
        QVERIFY(w->dbc_Product->hasChoice());
        QTest::keyClick(focus(), Qt::Key_Escape);
        QVERIFY(w->txt_ProductCode->text().isEmpty());
        QVERIFY(!w->dbc_Product->hasChoice());
        QCOMPARE(w->lines()->rowCount(), rows);
        QCOMPARE(answers.joined(), QString());
    }

    // A line comes out of the grid by Enter on it and Clear (Alt+R).
    const int rows = w->lines()->rowCount();
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, 1));
    enter();
    QCOMPARE(w->lines()->rowCount(), rows - 1);
    alt(Qt::Key_R);
    QTRY_VERIFY(!w->dbc_Product->hasChoice());
    QVERIFY(w->txt_ProductCode->text().isEmpty());
    QCOMPARE(w->lines()->rowCount(), rows - 1);
    QCOMPARE(answers.joined(), QString());
    screenshot(w.get(), w->objectName() + QStringLiteral("-line-keys"));
}

// The pack-and-loose board as the clerk met it: code, Enter, 2 packs,
// Enter, 5 pieces, Enter, Enter rests on Add with the line filled; Esc, to
// reach the cash, takes the line into the bill and leads to Cash Received,
// and the cash typed there is cash, not a product code.
void tst_EntryLineKeysOnDisplay::packBoardEscapeOnAddKeepsTheLine()
{
    auto w = open<frm_SalesBoard5>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    w->txt_ProductCode->setFocus();
    BoxAnswers answers;
    type(QStringLiteral("100000000017"));
    enter();
    type(QStringLiteral("2"));
    enter();
    type(QStringLiteral("5"));
    enter();
    enter();
    QCOMPARE(focus(), static_cast<QWidget *>(w->cmd_AddEntry));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Quantity"))->text(), QStringLiteral("29"));
    QCOMPARE(w->lineBox(QStringLiteral("txt_Amount"))->text(), QStringLiteral("725"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->lines()->line(0).line.Quantity, Money::fromWhole(29));
    QCOMPARE(w->lines()->line(0).line.Amount, Money::fromWhole(725));
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_CashPaid"));
    type(QStringLiteral("800"));
    QVERIFY(w->txt_ProductCode->text().isEmpty());
    QCOMPARE(answers.joined(), QString());
    screenshot(w.get(), QStringLiteral("frm_SalesBoard5-escape-on-add"));
}

QTEST_MAIN(tst_EntryLineKeysOnDisplay)
#include "tst_EntryLineKeysOnDisplay.moc"
