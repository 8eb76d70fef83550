// A day at the shop from the opening stock to the day's closing, by keys
// alone, through the real windows, on books built once: the store-keeper's
// opening stock, a purchase in each purchase style, a sale on each sale
// board, a pending bill settled as a sale, a panel invoice, the returns, a
// stock journal and a stock issue, each kind of voucher and the closing.
// Each stage notes what it moves in a small ledger of its own, worked out by
// hand beside the typing; at the end the trial balance, the balance sheet,
// the cash book, the stock report and the party balances must agree with
// each other and with that ledger, and the books checker must find the
// books clean.
//
// The stages run in the order they are declared and build on each other:
// a stage that fails leaves the later ones to fail on its account, so read
// the first failure.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "accounts/windows/FrmDailyClosing.h"
#include "accounts/windows/frmDateClosingMulti.h"
#include "app/AppWindows.h"
#include "core/SystemDates.h"
#include "documents/stock/windows/frm_StockIssueStyle1.h"
#include "documents/stock/windows/frm_StockOpening.h"
#include "documents/stock/windows/frm_StockReceiveStyle1.h"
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
#include "documents/windows/frm_SalesBoard3.h"
#include "documents/windows/frm_SalesBoard4.h"
#include "documents/windows/frm_SalesBoard5.h"
#include "documents/windows/frm_SalesBoard6.h"
#include "documents/windows/frm_SalesReturnStyle1.h"
#include "documents/windows/frm_SalesReturnStyleB.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/CashReportStatements.h"
#include "reports/LedgerStatements.h"
#include "reports/PartyBalance.h"
#include "reports/StockReportStatements.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/CommandTable.h"
#include "shell/DataBoundList.h"
#include "shell/GridCellEditor.h"
#include "vouchers/windows/VoucherForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QSet>
#include <functional>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int count(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }

// The shop's chart beyond the posting books: a bank with two accounts and
// the rent, for the vouchers.
enum Account : qint64 {
    Cash = PostingBooks::Cash,
    CashParty = PostingBooks::Customer,
    Customer = SaleBooks::Customer,
    Supplier = PostingBooks::Supplier,
    Banks = 130000,
    Hbl = 130001,
    Mcb = 130002,
    Rent = 510001,
    Sales = PostingBooks::Sales,
    Purchase = PostingBooks::Purchase,
};

// What the day moves, written down by hand as each document is typed: the
// stock of each product in pieces, and the balance of each account that a
// clerk can work out from the bill (debit positive). The stages add to it;
// the reports are held against the sums.
class DayLedger
{
public:
    void stock(qint64 product, const Money &quantity) { m_stock[product] += quantity; }
    // Debit positive, credit negative.
    void post(qint64 account, const Money &amount) { m_accounts[account] += amount; }
    // One amount from one account to another: the first is debited.
    void transfer(qint64 debit, qint64 credit, const Money &amount)
    {
        post(debit, amount);
        post(credit, Money() - amount);
    }
    Money stockOf(qint64 product) const { return m_stock.value(product); }
    Money balanceOf(qint64 account) const { return m_accounts.value(account); }
    QList<qint64> products() const { return m_stock.keys(); }
    QList<qint64> accounts() const { return m_accounts.keys(); }

private:
    QMap<qint64, Money> m_stock;
    QMap<qint64, Money> m_accounts;
};

// The boxes a clerk types into on the way, by control name, in the order
// they come; a box not named is passed as it stands.
using Boxes = QList<QPair<QString, QString>>;

struct Line
{
    QString productCode;
    Boxes boxes;
};

struct Typed
{
    Boxes header;       // from New to the product code
    QList<Line> lines;
    Boxes footer;       // from Esc after the last line to Save
    Qt::Key headerKey = Qt::Key_Return;   // Tab where the header's boxes are passed by Tab
};

// A window that comes up modal in the middle of the typing (a pick list
// opened by an Enter that should have gone on) would hold the test until its
// time runs out: it is noted, and Esc closes it.
class ModalGuard
{
public:
    ModalGuard()
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) return;
            m_seen << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
            QTest::keyClick(modal, Qt::Key_Escape);
            if (QApplication::activeModalWidget() == modal) modal->close();
        });
        m_poll.start(100);
    }
    QStringList seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    QTimer m_poll;
    QStringList m_seen;
};

ModalGuard *g_modals = nullptr;

// Puts the text into the focused control as the clerk does: a box's text is
// replaced, a list is stepped with the arrow keys to the entry of that text.
void typeInto(QWidget *f, const QString &text)
{
    if (auto *list = qobject_cast<QComboBox *>(f); list && !list->isEditable()) {
        for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Down);
        for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Up);
        return;
    }
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    if (!text.isEmpty()) QTest::keyClicks(f, text);
}

// Enter along the screen from the focus, typing each named box on the way,
// until `there` holds. Where Enter leaves the focus where it was, the clerk
// tabs on. False, with where the keys were stuck, when they never get there.
bool along(const Boxes &boxes, const std::function<bool()> &there, QString *stuck, int keys = 24,
           Qt::Key key = Qt::Key_Return)
{
    QSet<QString> typed;
    QStringList trail;
    for (int i = 0; i < keys; ++i) {
        if (there()) return true;
        QWidget *f = focus();
        if (!f) break;
        trail << f->objectName();
        if (g_modals && !g_modals->seen().isEmpty()) break;
        // A text ending in a line break is confirmed with Enter, whatever key leads on.
        Qt::Key next = key;
        for (const auto &[control, text] : boxes)
            if (control == f->objectName() && !typed.contains(control)) {
                typed.insert(control);
                typeInto(f, text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text);
                if (text.endsWith(QLatin1Char('\n'))) next = Qt::Key_Return;
                break;
            }
        if (there()) return true;
        QTest::keyClick(f, next);
        if (focus() == f && !there() && key != Qt::Key_Tab) QTest::keyClick(f, Qt::Key_Tab);
    }
    if (there()) return true;
    for (const auto &[control, text] : boxes)
        if (!typed.contains(control)) *stuck += QStringLiteral(" (never reached %1)").arg(control);
    if (g_modals && !g_modals->seen().isEmpty()) *stuck += QStringLiteral(" opened ") + g_modals->seen().join(QLatin1Char(','));
    *stuck = QStringLiteral("the keys stopped on %1%2, by %3").arg(nameOf(focus()), *stuck, trail.join(QLatin1Char('>')));
    return false;
}

// A document typed on its screen from New (or from the next document the
// board stands ready for) to Save. Empty when it was saved; otherwise where
// the keys went wrong and what the screen said.
QString keyIn(DocumentEntryScreen *w, const Typed &t, ScriptedMessages &messages)
{
    messages.clear();
    if (g_modals) g_modals->clear();
    QString stuck;
    if (w->mode() != DocumentMode::New) {
        if (!Waits::until([w] { return focus() == w->cmd_New; }, "New to take the keyboard"))
            return QStringLiteral("New does not have the keyboard but %1 %2").arg(nameOf(focus()), messages.texts().join(QLatin1Char('|')));
        enter();
        if (w->mode() != DocumentMode::New) return QStringLiteral("Enter on New left the screen browsing");
    }
    // A party to name that the Enter road from the first box passes by is
    // reached back along the tab order.
    const bool namesParty = std::any_of(t.header.cbegin(), t.header.cend(),
                                        [](const auto &b) { return b.first == QLatin1String("txt_PartyCode"); });
    for (int i = 0; namesParty && i < 4 && focus() != w->txt_PartyCode && focus() != w->txt_ProductCode; ++i)
        QTest::keyClick(focus(), Qt::Key_Backtab);
    const auto atSave = [w] { return focus() == w->cmd_New || focus() == w->cmd_Print; };
    const auto headerDone = [w, &t, atSave] { return focus() == w->txt_ProductCode || (t.lines.isEmpty() && atSave()); };
    if (!along(t.header, headerDone, &stuck, 24, t.headerKey))
        return QStringLiteral("header: ") + stuck;
    for (const Line &l : t.lines) {
        const int before = w->lines()->rowCount();
        typeInto(focus(), l.productCode);
        if (!w->dbc_Product->hasChoice()) return QStringLiteral("product %1 is not chosen by its code").arg(l.productCode);
        enter();
        if (!along(l.boxes, [w, before] { return w->lines()->rowCount() > before; }, &stuck))
            return QStringLiteral("line of %1: %2 %3").arg(l.productCode, stuck, messages.texts().join(QLatin1Char('|')));
        if (!Waits::until([w] { return focus() == w->txt_ProductCode; }, "the product code box to take the keyboard"))
            return QStringLiteral("after the line of %1 the keyboard is on %2").arg(l.productCode, nameOf(focus()));
    }
    // From the lines to the bill's boxes: Esc where the screen leads it there
    // and Enter on to Save; otherwise (Esc would cancel the bill, or leads
    // back to the code of the next line, as on the stock journal) Tab leads
    // along the grid and the totals to Save.
    const bool escapes = !w->kind().escapeFocus.isEmpty() && w->kind().escapeFocus != QLatin1String("txt_ProductCode");
    if (escapes && !atSave()) QTest::keyClick(focus(), Qt::Key_Escape);
    if (!along(t.footer, atSave, &stuck, 40, escapes ? Qt::Key_Return : Qt::Key_Tab))
        return QStringLiteral("footer: ") + stuck;
    const int lines = w->lines()->rowCount();
    const int documents = count("SELECT COUNT(*) FROM data_SalesInfo");
    enter();
    if (!messages.texts().isEmpty()) return QStringLiteral("on saving: ") + messages.texts().join(QLatin1Char('|'));
    if (count("SELECT COUNT(*) FROM data_SalesInfo") != documents + 1) return QStringLiteral("Save stored no document");
    // Saved: the screen shows the document saved, or stands ready for the next.
    if (w->mode() == DocumentMode::New && w->lines()->rowCount() == lines && lines > 0)
        return QStringLiteral("Save left the document on the screen");
    return QString();
}

// Every command of the menus allowed to the test's user (employee 0), as
// the administrator holds them: one rights object per command key.
void giveEveryRight()
{
    db().exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    QSet<QString> keys;
    int id = 0;
    for (const CommandTable::MenuRow &row : CommandTable::menu()) {
        const QString key = QString::fromLatin1(row.key);
        if (row.kind != CommandTable::Kind::Command || key.isEmpty() || keys.contains(key)) continue;
        keys.insert(key);
        db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {++id, ScrambleText(key, 40), ScrambleText(QStringLiteral("Form"), 15), ScrambleText(key, 40),
                   ScrambleText(QStringLiteral("NQ"), 20)});
    }
    // The stock issue answers to a key of its own that no menu item carries.
    db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                             " VALUES (?, ?, ?, ?, ?)"),
              {++id, ScrambleText(QStringLiteral("mnuStockOutVoucher"), 40), ScrambleText(QStringLiteral("Form"), 15),
               ScrambleText(QStringLiteral("mnuStockOutVoucher"), 40), ScrambleText(QStringLiteral("NQ"), 20)});
    RightsStore::setUserLetters(db(), 0, QString(id, QLatin1Char('Q')));
}

void account(qint64 no, const char *title, const char *type, const char *nature, qint64 parent, int level)
{
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                             " AccountLevel, ReadOnly, Discontinue) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
              {no, QString::fromLatin1(title), QString::fromLatin1(type), QString::fromLatin1(nature), parent, level});
}

// The rows of a statement, each column by its name.
QList<QVariantMap> rowsOf(const BoundStatement &s)
{
    QList<QVariantMap> out;
    QSqlQuery q = db().exec(s.sql, s.params);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i).toLower(), q.value(i));
        out << row;
    }
    return out;
}
Money figure(const QVariantMap &row, const char *column) { return Money::fromVariant(row.value(QString::fromLatin1(column).toLower())); }

} // namespace

struct OneLine;

namespace {

// The keys the clerk pressed for a task, each once however far up the window
// its event travelled, and how many of them typed a character.
class KeyCount : public QObject
{
public:
    int keys = 0, typed = 0;
    void reset() { keys = typed = 0; }
    void report(const char *task) const { qInfo("keys for %s: %d, %d of them typed characters", task, keys, typed); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            m_last = nullptr;
        } else if (e->type() == QEvent::KeyRelease && e != m_last && o->isWidgetType()) {
            m_last = e;
            ++keys;
            const auto *k = static_cast<const QKeyEvent *>(e);
            if (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
                ++typed;
        }
        return false;
    }

private:
    const QEvent *m_last = nullptr;
};

KeyCount g_keys;

} // namespace

class tst_DaysWork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void openingStock();
    void purchaseInEachStyle_data();
    void purchaseInEachStyle();
    void purchaseReturnInEachStyle_data();
    void purchaseReturnInEachStyle();
    void saleOnEachBoard_data();
    void saleOnEachBoard();
    void creditInvoice();
    void pendingBillSettledAsSale();
    void panelInvoice();
    void returnOfASale();
    void counterReturn();
    void stockJournal();
    void stockIssue();
    void vouchers_data();
    void vouchers();
    void daysClosing();

    void reportsAgree();
    void booksAreClean();

private:
    template <typename W>
    std::unique_ptr<W> screen();
    void oneLineRows(const QList<OneLine> &table);
    // The bill is debited to one account and credited to another; what is
    // paid passes between the party's account and the cash.
    void keyInOneLine(const OneLine &d, qint64 debit, qint64 credit, qint64 party);
    VoucherForm *voucherWindow(const QString &name);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    DayLedger m_day;
    QList<QPointer<QWidget>> m_windows;
    qint64 m_panadol = 0, m_brufen = 0, m_biscuit = 0, m_customer = 0, m_supplier = 0;
    QDate m_date;
    QString m_creditInvoiceNo;   // the sale City Hospital sends back
};

void tst_DaysWork::initTestCase()
{
    AppWindows::registerAll();
    ScreenPrints::printToFiles();
    static ModalGuard modals;
    g_modals = &modals;
    qApp->installEventFilter(&g_keys);
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_date = AppConfig::values().WorkingDate;
        SystemDates::pinToday(m_date);
        // Cost and sale price the same at every level, so that any board's
        // price level charges the one price: a strip 80 / 100, a syrup 40 / 50,
        // a carton of ten biscuits 200 / 250, a biscuit 20 / 25.
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"80", "80", "100", "100"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"40", "40", "50", "50"});
        m_biscuit = SaleBooks::product("300000000017", "BISCUIT CARTON", {"200", "20", "250", "25"}, "10");
        const qint64 group = db().insertReturning(
            QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (1, 'MEDICINES', 0)"), {},
            QStringLiteral("GroupID"));
        const qint64 category = db().insertReturning(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle,"
                                                                    " GroupID, Discontinue) VALUES (1, 'TABLETS', ?, 0)"),
                                                     {group}, QStringLiteral("CategoryID"));
        db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ?"), {group, category});
        m_customer = SaleBooks::customer();
        // The panel's employee: his designation, relation and station (the
        // serving standing comes with the books).
        for (const auto &[title, region] : {std::pair{"CLERK", 2}, std::pair{"SELF", 3}, std::pair{"LAHORE", 4}})
            db().exec(QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, 1, 0)"),
                      {QString::fromLatin1(title), region});
        m_supplier = PostingBooks::supplier();
        account(Banks, "BANKS", "ASSESTS", "General", 100000, 2);
        account(Hbl, "HBL CURRENT", "ASSESTS", "Detail", Banks, 3);
        account(Mcb, "MCB SAVING", "ASSESTS", "Detail", Banks, 3);
        account(510000, "OPERATING EXPENSES", "EXPENSES", "General", 500000, 2);
        account(Rent, "RENT", "EXPENSES", "Detail", 510000, 3);
        // The settings kept in the books, as the settings window writes them:
        // the closing reads them again from there. The walk-in customer's
        // sales of the day wait for the closing, which posts them as one.
        const SettingsRecord &set = AppConfig::values();
        db().exec(QStringLiteral("INSERT INTO gen_AppConfig (Cash, PurchaseAccount, PurchaseExpenseAccount, PurchaseSTAxAccount,"
                                 " PurchaseAdvTaxAccount, PurchaseDiscountAccount, SalesAccount, SalesExpenseAccount,"
                                 " SalesDiscountAccount, CGSAccount, StockInAccount, StockOutAccount, CashPartyID,"
                                 " CashBusinessUnitID, BanksAccount, DefaultArmyNo, DefaultArmyNo1, DefaultSalesPrintStyle, Warranty,"
                                 " PostNetCashSaleVoucherOnDateClosing)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                  {set.Cash, set.PurchaseAccount, set.PurchaseExpenseAccount, set.PurchaseSTAxAccount, set.PurchaseAdvTaxAccount,
                   set.PurchaseDiscountAccount, set.SalesAccount, set.SalesExpenseAccount, set.SalesDiscountAccount,
                   set.CGSAccount, set.StockInAccount, set.StockOutAccount, set.CashPartyID, set.CashBusinessUnitID,
                   qint64(Banks), set.DefaultArmyNo, set.DefaultArmyNo1,
                   set.DefaultSalesPrintStyle, set.Warranty});
        AppConfig::LoadAppConfig();
        QCOMPARE(AppConfig::values().WorkingDate, m_date);
        QCOMPARE(AppConfig::values().BanksAccount, qint64(Banks));
        giveEveryRight();
    });
}

void tst_DaysWork::cleanup()
{
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        if (w) delete w.data();
    m_windows.clear();
}

template <typename W>
std::unique_ptr<W> tst_DaysWork::screen()
{
    m_messages.clear();
    return ScreenKeys::open<W>();
}

void tst_DaysWork::openingStock()
{
    auto w = screen<frm_StockOpening>();
    QVERIFY2(w, "the opening stock window did not open");
    QTRY_COMPARE(w->Grid->rowCount(), 3);
    // Enter on Edit, which has the keyboard, and Yes to its question.
    m_messages.answer(QMessageBox::Yes);
    QTRY_COMPARE(nameOf(focus()), QStringLiteral("cmd_Edit"));
    enter();
    QVERIFY2(w->mode() == frm_StockOpening::Mode::Edit, qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    // Fifty strips at 80 (4,000), thirty syrups at 40 (1,200), four cartons
    // of biscuits, forty pieces, at 20 a piece (800).
    const QMap<QString, QPair<QString, QString>> opening{{QStringLiteral("100000000017"), {"50", "80"}},
                                                         {QStringLiteral("100000000024"), {"30", "40"}},
                                                         {QStringLiteral("300000000017"), {"40", "20"}}};
    // Edit leaves the keyboard on the grid's first row; at its quantity Enter
    // opens the cell, Enter goes on to the rate and from there to the next
    // row's quantity, and from the last rate to Update.
    QCOMPARE(nameOf(focus()), nameOf(w->Grid));
    QCOMPARE(w->Grid->currentRow(), 0);
    while (w->Grid->currentColumn() < frm_StockOpening::QuantityColumn) QTest::keyClick(w->Grid, Qt::Key_Right);
    for (int row = 0; row < w->Grid->rowCount(); ++row) {
        const QString code = w->Grid->item(row, frm_StockOpening::CodeColumn)->text();
        QVERIFY2(opening.contains(code), qPrintable(code));
        const QString quantity = opening.value(code).first;
        if (row == 0) {
            enter();
            QVERIFY2(focus() == static_cast<QWidget *>(w->txt_Grid), qPrintable("Enter on the grid opened no cell: " + nameOf(focus())));
        }
        typeInto(focus(), quantity);
        enter();
        typeInto(focus(), opening.value(code).second);
        enter();
    }
    for (int i = 0; i < 6 && focus() != w->cmd_New; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(nameOf(focus()), QStringLiteral("cmd_New"));
    enter();
    QVERIFY2(w->mode() == frm_StockOpening::Mode::Browse, qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    m_day.stock(m_panadol, m("50"));
    m_day.stock(m_brufen, m("30"));
    m_day.stock(m_biscuit, m("40"));
    QCOMPARE(SaleBooks::stock(m_panadol), m("50"));
    QCOMPARE(SaleBooks::stock(m_biscuit), m("40"));
}

// A document of one line on a screen of its own: what the clerk types, and
// what it moves by hand.
struct OneLine
{
    const char *name;
    std::function<std::unique_ptr<DocumentEntryScreen>()> open;
    Typed typed;
    const char *productCode;
    const char *quantity;   // pieces into the shelf (out of it, negative)
    const char *amount;     // the bill
    const char *cash;       // paid out of the cash (into it, negative)
};

template <typename W>
std::function<std::unique_ptr<DocumentEntryScreen>()> opener()
{
    return [] { return std::unique_ptr<DocumentEntryScreen>(ScreenKeys::open<W>().release()); };
}

const QList<OneLine> &purchases()
{
    static const QList<OneLine> all{
        // Ten strips at 80 = 800 from City Traders, 300 paid in cash.
        {"with expiry", opener<frm_PurchaseStyle1>(),
         {{{"txt_PartyCode", "210001"}},
          {{"100000000017", {{"txt_Batch", "B-1"}, {"txt_Quantity", "10"}, {"txt_PurRate", "80"}}}},
          {{"txt_CashPaid", "300"}}},
         "100000000017", "10", "800", "300"},
        // Ten syrups of one weight at 40 = 400 on account.
        {"by weight", opener<frm_PurchaseStyle2>(),
         {{{"txt_PartyCode", "210001"}},
          {{"100000000024", {{"txt_Weight", "1"}, {"txt_Quantity", "10"}, {"txt_rate", "40"}}}},
          {{"txt_CashPaid", "0"}}},
         "100000000024", "10", "400", "0"},
        // Two cartons at 200 = 400 on account: twenty biscuits.
        {"in packs", opener<frm_PurchaseStyle3>(),
         {{{"txt_PartyCode", "210001"}},
          {{"300000000017", {{"txt_PackQty", "2"}, {"txt_LoseQty", "0"}, {"txt_PackRate", "200"}}}},
          {{"txt_CashPaid", "0"}}},
         "300000000017", "20", "400", "0"},
        // One carton at 200 on account: ten biscuits.
        {"in packs by weight", opener<frm_PurchaseStyle4>(),
         {{{"txt_PartyCode", "210001"}},
          {{"300000000017", {{"txt_PackQty", "1"}, {"txt_LoseQty", "0"}, {"txt_PackRate", "200"}}}},
          {{"txt_CashPaid", "0"}}},
         "300000000017", "10", "200", "0"},
    };
    return all;
}

// Goods sent back to City Traders on each return screen: the bill is
// debited to the supplier, and the cash it pays back is a negative payment.
const QList<OneLine> &purchaseReturns()
{
    static const QList<OneLine> all{
        // Two strips at the 80 they were bought for = 160, all paid back in cash.
        {"simple", opener<frm_PurchaseReturnStyle1>(),
         {{{"txt_PartyCode", "210001"}},
          {{"100000000017", {{"txt_Quantity", "2"}, {"txt_rate", "80"}}}},
          {{"txt_CashPaid", "160"}},
          // Enter through an empty purchase number asks for one: the typed
          // return is passed along by Tab.
          Qt::Key_Tab},
         "100000000017", "-2", "160", "-160"},
        // A carton at the 200 it was bought for, on account: ten biscuits.
        {"in packs", opener<frm_PurchaseReturnStyleB>(),
         {{{"txt_PartyCode", "210001"}},
          {{"300000000017", {{"txt_PackQty", "1"}, {"txt_LoseQty", "0"}, {"txt_PackRate", "200"}}}},
          {{"txt_CashPaid", "0"}}},
         "300000000017", "-10", "200", "0"},
    };
    return all;
}

// The walk-in customer at each sale board, paying across the counter.
const QList<OneLine> &counterSales()
{
    static const QList<OneLine> all{
        // Three strips at 100.
        {"counter", opener<frm_SalesBoard>(), {{}, {{"100000000017", {{"txt_Quantity", "3"}}}}, {}},
         "100000000017", "-3", "300", "-300"},
        // Two strips for an out-patient.
        {"patient", opener<frm_SalesBoard2>(), {{}, {{"100000000017", {{"txt_Quantity", "2"}}}}, {}},
         "100000000017", "-2", "200", "-200"},
        // Two syrups at 50.
        {"working day", opener<frm_SalesBoard3>(), {{}, {{"100000000024", {{"txt_Quantity", "2"}}}}, {}},
         "100000000024", "-2", "100", "-100"},
        // One syrup.
        {"employee", opener<frm_SalesBoard4>(), {{}, {{"100000000024", {{"txt_Quantity", "1"}}}}, {}},
         "100000000024", "-1", "50", "-50"},
        // A carton at 250: ten biscuits.
        {"packs", opener<frm_SalesBoard5>(), {{}, {{"300000000017", {{"txt_PackQty", "1"}, {"txt_LoseQty", "0"}}}}, {}},
         "300000000017", "-10", "250", "-250"},
        // A carton and five biscuits, 250 + 5 x 25 = 375.
        {"packs by weight", opener<frm_SalesBoard6>(),
         {{}, {{"300000000017", {{"txt_PackQty", "1"}, {"txt_LoseQty", "5"}}}}, {}}, "300000000017", "-15", "375", "-375"},
    };
    return all;
}

void tst_DaysWork::oneLineRows(const QList<OneLine> &table)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < table.size(); ++i) QTest::newRow(table.at(i).name) << i;
}

void tst_DaysWork::keyInOneLine(const OneLine &d, qint64 debit, qint64 credit, qint64 party)
{
    m_messages.clear();
    std::unique_ptr<DocumentEntryScreen> w = d.open();
    QVERIFY2(w, "the screen did not open");
    const QString failed = keyIn(w.get(), d.typed, m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const qint64 product =
        db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?"), {QString::fromLatin1(d.productCode)})
            .toLongLong();
    m_day.stock(product, m(d.quantity));
    m_day.transfer(debit, credit, m(d.amount));
    // What is paid goes through the party's account, as the posting writes it.
    m_day.transfer(party, Cash, m(d.cash));
}

void tst_DaysWork::purchaseInEachStyle_data() { oneLineRows(purchases()); }
void tst_DaysWork::purchaseInEachStyle()
{
    QFETCH(int, row);
    keyInOneLine(purchases().at(row), Purchase, Supplier, Supplier);
}

void tst_DaysWork::purchaseReturnInEachStyle_data() { oneLineRows(purchaseReturns()); }
void tst_DaysWork::purchaseReturnInEachStyle()
{
    QFETCH(int, row);
    keyInOneLine(purchaseReturns().at(row), Supplier, Sales, Supplier);
}

void tst_DaysWork::saleOnEachBoard_data() { oneLineRows(counterSales()); }
void tst_DaysWork::saleOnEachBoard()
{
    g_keys.reset();
    QFETCH(int, row);
    keyInOneLine(counterSales().at(row), CashParty, Sales, CashParty);
    g_keys.report(QTest::currentDataTag());
}

void tst_DaysWork::creditInvoice()
{
    g_keys.reset();
    auto w = screen<frm_SalesStyle1>();
    QVERIFY(w);
    // Five strips at 100 to City Hospital on account: it owes 500.
    const QString failed = keyIn(w.get(),
                                 {{{"txt_PartyCode", "120002"}},
                                  {{"100000000017", {{"txt_Quantity", "5"}, {"txt_rate", "100"}}}},
                                  {{"txt_CashPaid", "0"}}},
                                 m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_creditInvoiceNo = w->txt_VNo->text();
    m_day.stock(m_panadol, m("-5"));
    m_day.transfer(Customer, Sales, m("500"));
    g_keys.report("a one-line credit invoice");
}

void tst_DaysWork::pendingBillSettledAsSale()
{
    g_keys.reset();
    auto w = screen<frm_SalesBoard2_P>();
    QVERIFY(w);
    // A strip for a patient of City Hospital, left pending: 100.
    QString failed = keyIn(w.get(),
                           {{{"txt_PartyCode", "120002"}, {"txt_ArmyNo", "P-77"}},
                            {{"100000000017", {{"txt_Quantity", "1"}}}},
                            {}},
                           m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PENDING'"), 1);
    // Back to the bill saved (Alt+C, Yes), and Alt+T turns it into the day's sale.
    m_messages.clear();
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(focus(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY2(w->mode() == DocumentMode::Browse, qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    m_messages.answer(QMessageBox::Yes);
    QTest::keyClick(focus() ? focus() : w.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY2(m_messages.texts().contains(QStringLiteral("Pending Invoice Successfully Transferd To Sale Invoice")),
                 qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PENDING'"), 0);
    m_day.stock(m_panadol, m("-1"));
    m_day.transfer(Customer, Sales, m("100"));
    g_keys.report("a pending bill kept, then settled as the day's sale");
}

void tst_DaysWork::panelInvoice()
{
    auto w = screen<frm_SalesBoard2_PN>();
    QVERIFY(w);
    // The books' first panel bill starts on the list's first organisation,
    // which the clerk changes from the party code.
    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QVERIFY(w->dbc_Party->hasChoice());
    QCOMPARE(nameOf(focus()), QStringLiteral("txt_SNo"));
    // A strip for an employee on City Hospital's panel: it leaves the shelf,
    // and the ledger waits for the organisation's bill of its panel invoices.
    const QString failed = keyIn(w.get(),
                                 {{{"txt_PartyCode", "120002"}, {"txt_KVNo", "4471"}, {"txt_EmpName", "MR. TARIQ"}, {"dbc_Desg", "CLERK"},
                                   {"dbc_Relation", "SELF"}, {"dbc_Station", "LAHORE"}, {"dbc_Retire", "SERVING"}},
                                  {{"100000000017", {{"txt_Quantity", "1"}}}},
                                  {{"txt_CashPaid", "0"}}},
                                 m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_day.stock(m_panadol, m("-1"));
}

void tst_DaysWork::returnOfASale()
{
    g_keys.reset();
    auto w = screen<frm_SalesReturnStyle1>();
    QVERIFY(w);
    // City Hospital sends back the whole of the credit invoice, named by its
    // number: five strips, 500 off what it owes.
    Typed t{{{"txt_SVNo", m_creditInvoiceNo + QLatin1Char('\n')}}, {}, {}};
    t.headerKey = Qt::Key_Tab;
    const QString failed = keyIn(w.get(), t, m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SRETURN' AND PartyID = ?", {m_customer}), 1);
    m_day.stock(m_panadol, m("5"));
    m_day.transfer(Sales, Customer, m("500"));
    g_keys.report("a sale sent back whole by its number");
}

void tst_DaysWork::counterReturn()
{
    g_keys.reset();
    auto w = screen<frm_SalesReturnStyleB>();
    QVERIFY(w);
    // A walk-in customer brings back five biscuits, 5 x 25 = 125, paid back from the cash.
    const QString failed =
        keyIn(w.get(), {{}, {{"300000000017", {{"txt_PackQty", "0"}, {"txt_LoseQty", "5"}}}}, {}}, m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_day.stock(m_biscuit, m("5"));
    m_day.transfer(Sales, Cash, m("125"));
    g_keys.report("a counter return of loose pieces");
}

void tst_DaysWork::stockJournal()
{
    auto w = screen<frm_StockReceiveStyle1>();
    QVERIFY(w);
    // Four strips found on the shelf, received at 80. New waits at the
    // group for a shelf count and Enter on Load would load it: the typed
    // line's header is passed by Tab.
    Typed t{{{"Cbo_Type", "RECEIVE"}}, {{"100000000017", {{"txt_Quantity", "4"}, {"txt_rate", "80"}}}}, {}};
    t.headerKey = Qt::Key_Tab;
    const QString failed = keyIn(w.get(), t, m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_day.stock(m_panadol, m("4"));
}

void tst_DaysWork::stockIssue()
{
    auto w = screen<frm_StockIssueStyle1>();
    QVERIFY(w);
    // Two syrups issued to the ward.
    const QString failed =
        keyIn(w.get(), {{}, {{"100000000024", {{"txt_Quantity", "2"}, {"txt_rate", "40"}}}}, {}}, m_messages);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_day.stock(m_brufen, m("-2"));
}

VoucherForm *tst_DaysWork::voucherWindow(const QString &name)
{
    m_messages.clear();
    auto *w = qobject_cast<VoucherForm *>(WindowRegistry::instance().create(name));
    if (!w) return nullptr;
    m_windows << w;
    w->show();
    w->activateWindow();
    if (!Waits::until([w] { return w->cmd_New->hasFocus(); }, "New to take the keyboard")) return nullptr;
    return w;
}

void tst_DaysWork::vouchers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("typed");   // account, amount, side ("" on a single-sided voucher) per line
    QTest::newRow("cash receipt") << "frm_CashReceiptVoucher" << "" << QStringList{"120002", "300", ""};
    QTest::newRow("cash payment") << "frm_CashPaymentVoucher" << "" << QStringList{"510001", "100", ""};
    QTest::newRow("bank payment") << "frm_BankPaymentVoucher" << "HBL CURRENT" << QStringList{"210001", "500", ""};
    QTest::newRow("bank receipt") << "frm_BankReceiptVoucher" << "HBL CURRENT" << QStringList{"120002", "100", ""};
    QTest::newRow("journal") << "frm_JournalVoucher" << "" << QStringList{"510001", "50", "D", "210001", "50", "C"};
    QTest::newRow("bank journal") << "frm_JournalVoucherBank" << ""
                                  << QStringList{"130002", "200", "D", "130001", "200", "C"};
}

void tst_DaysWork::vouchers()
{
    QFETCH(QString, window);
    QFETCH(QString, bank);
    QFETCH(QStringList, typed);
    VoucherForm *w = voucherWindow(window);
    QVERIFY2(w, qPrintable(window + " did not open with New in hand"));
    const int before = count("SELECT COUNT(*) FROM Voucher");
    enter();
    QCOMPARE(w->mode(), VoucherMode::New);
    QString stuck;
    if (w->dbc_BankAccount) {
        QVERIFY2(along({}, [w] { return w->dbc_BankAccount->hasFocus(); }, &stuck, 6), qPrintable(stuck));
        QTest::keyClicks(w->dbc_BankAccount, bank);
        enter();
    }
    QVERIFY2(along({}, [w] { return w->txt_AccountNo->hasFocus(); }, &stuck, 8), qPrintable(stuck));
    for (int i = 0; i + 2 < typed.size(); i += 3) {
        Boxes boxes{{"txt_AccountNo", typed.at(i)}, {"txt_Amount", typed.at(i + 1)}};
        if (w->Cbo_DrorCr) boxes << qMakePair(QStringLiteral("Cbo_DrorCr"), typed.at(i + 2) + QLatin1Char('r'));
        const int rows = w->Grid->rowCount();
        QVERIFY2(along(boxes, [w, rows] { return w->Grid->rowCount() > rows; }, &stuck, 10),
                 qPrintable(stuck + ' ' + m_messages.texts().join(QLatin1Char('|'))));
        QVERIFY2(along({}, [w] { return w->txt_AccountNo->hasFocus(); }, &stuck, 4), qPrintable(stuck));
    }
    QTest::keyClick(focus(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY2(w->mode() == VoucherMode::Browse, qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    QCOMPARE(count("SELECT COUNT(*) FROM Voucher"), before + 1);

    // The day's ledger, line by line of the vouchers: the cash or bank side balances each.
    const Money amount = Money::parse(typed.at(1));
    const qint64 on = typed.at(0).toLongLong();
    if (window == QLatin1String("frm_CashReceiptVoucher")) m_day.transfer(Cash, on, amount);           // 300 received from the hospital
    else if (window == QLatin1String("frm_CashPaymentVoucher")) m_day.transfer(on, Cash, amount);      // 100 rent paid
    else if (window == QLatin1String("frm_BankPaymentVoucher")) m_day.transfer(on, Hbl, amount);       // 500 to City Traders by cheque
    else if (window == QLatin1String("frm_BankReceiptVoucher")) m_day.transfer(Hbl, on, amount);       // 100 from the hospital
    else m_day.transfer(on, typed.at(3).toLongLong(), amount);                                          // rent owed 50; 200 moved to MCB
}

void tst_DaysWork::daysClosing()
{
    // The walk-in customer's sales of the day are not in the ledger yet.
    const char *waiting = "SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = 1"
                          " AND (AccountVoucherID IS NULL OR AccountVoucherID = 0)";
    const int vouchers = count("SELECT COUNT(*) FROM Voucher");
    QCOMPARE(count(waiting), counterSales().size());
    m_messages.clear();
    auto *range = qobject_cast<frmDateClosingMulti *>(WindowRegistry::instance().create(QStringLiteral("frmDateClosingMulti")));
    QVERIFY(range);
    m_windows << range;
    range->show();
    range->activateWindow();
    QVERIFY(Waits::active(range));
    // "Daily Date Closing" leads on, by Tab and Enter, to the closing of the working date.
    QTRY_VERIFY(focus() && range->isAncestorOf(focus()));
    for (int i = 0; i < 8 && focus() != range->cmd_DailyClosing; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(nameOf(focus()), QStringLiteral("cmd_DailyClosing"));
    enter();
    FrmDailyClosing *day = nullptr;
    QTRY_VERIFY2([&day] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<FrmDailyClosing *>(top); d && d->isVisible()) day = d;
        return day != nullptr;
    }(), "Enter on the daily closing button opened no window");
    m_windows << day;
    day->activateWindow();
    QVERIFY(Waits::active(day));
    QCOMPARE(day->DTPDateFrom->date(), m_date);
    QTRY_COMPARE(focus(), day->CmdOk);
    m_messages.answer(QMessageBox::Yes);
    enter();
    QVERIFY2(m_messages.lastText() == QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."),
             qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    QCOMPARE(count("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1 AND DailyDate = ?", {m_date.addDays(1)}), 1);
    // Posted now, as one.
    QCOMPARE(count(waiting), 0);
    QVERIFY(count("SELECT COUNT(*) FROM Voucher") > vouchers);
}

// The criteria every report is asked with: the session, from its first day to the day closed.
ReportCriteria dayCriteria(const QDate &to)
{
    const SettingsRecord &s = AppConfig::values();
    ReportCriteria c;
    c.sessionID = 1;
    c.sessionTitle = QStringLiteral("2026 - 2027");
    c.from = QDate(2026, 1, 1);
    c.to = to;
    c.cashAccount = s.Cash;
    c.equityAccount = s.EquityAccount;
    c.salesAccount = s.SalesAccount;
    c.currentSessionID = 1;
    c.cashPartyID = s.CashPartyID;
    c.firstDailyDate = s.FirstDailyDate;
    c.companyName = s.CompanyName;
    c.values.insert(QLatin1String(LedgerStatements::kWithOpening), true);
    c.values.insert(QLatin1String(LedgerStatements::kShowAll), true);
    return c;
}

void tst_DaysWork::reportsAgree()
{
    const ReportCriteria c = dayCriteria(m_date);
    QString wrong;
    const auto differ = [&wrong](const QString &what, const Money &got, const Money &want) {
        if (got != want) wrong += QStringLiteral("\n%1 is %2, not %3").arg(what, got.toString(2), want.toString(2));
    };

    // The trial balance: every account's closing, the whole netting to nothing.
    QMap<qint64, Money> trial;
    Money debits, credits, net;
    RB_VERIFY_NO_THROW({
        for (const QVariantMap &row : rowsOf(LedgerStatements::TrialBalanceQuery(c))) {
            const Money closing = figure(row, "OpeningBalance") + figure(row, "VouchersDebit") - figure(row, "VoucherCredit");
            trial[row.value(QStringLiteral("accountno")).toLongLong()] = closing;
            debits += figure(row, "VouchersDebit");
            credits += figure(row, "VoucherCredit");
            net += closing;
        }
    });
    differ(QStringLiteral("the trial balance's net"), net, Money());
    differ(QStringLiteral("the trial balance's credits"), credits, debits);
    for (const qint64 account : m_day.accounts())
        differ(QStringLiteral("account %1 in the trial balance").arg(account), trial.value(account), m_day.balanceOf(account));
    // Nothing moved that the day's ledger does not know of.
    for (auto it = trial.cbegin(); it != trial.cend(); ++it)
        if (!m_day.accounts().contains(it.key())) differ(QStringLiteral("account %1, moved by no one,").arg(it.key()), it.value(), Money());

    // The balance sheet: each of its accounts as the trial balance has it, the
    // current result line carrying the revenues and expenses, the whole netting to nothing.
    Money sheet;
    int sheetRows = 0;
    RB_VERIFY_NO_THROW({
        for (const QVariantMap &row : rowsOf(LedgerStatements::BuildPositionQuery(c))) {
            const qint64 account = row.value(QStringLiteral("accountno")).toLongLong();
            const Money closing = figure(row, "OpeningBalance") + figure(row, "VouchersDebit") - figure(row, "VoucherCredit");
            sheet += closing;
            ++sheetRows;
            if (account != LedgerStatements::kCurrentResultAccount)
                differ(QStringLiteral("account %1 in the balance sheet").arg(account), closing, trial.value(account));
        }
    });
    QVERIFY(sheetRows > 0);
    differ(QStringLiteral("the balance sheet's net"), sheet, Money());

    // The cash book: what came in less what went out is the cash account's balance.
    Money cashIn, cashOut;
    RB_VERIFY_NO_THROW({
        for (const QVariantMap &row : rowsOf(CashReportStatements::cashBook(c))) {
            // Seen from the cash: Credit is what came into it, Debit what left it.
            cashIn += figure(row, "Credit");
            cashOut += figure(row, "Debit");
        }
    });
    differ(QStringLiteral("the cash book's balance"), cashIn - cashOut, m_day.balanceOf(Cash));
    differ(QStringLiteral("the cash book against the trial balance"), cashIn - cashOut, trial.value(Cash));

    // The stock report: opening, in and out of each product, closing as counted by hand.
    QHash<QString, Money> closingStock;
    RB_VERIFY_NO_THROW({
        for (const QVariantMap &row : rowsOf(StockReportStatements::BuildStockMovementQuery(c)))
            closingStock.insert(row.value(QStringLiteral("productcode")).toString(),
                                figure(row, "Opening") + figure(row, "Purchase") - figure(row, "Sales"));
    });
    for (const qint64 product : m_day.products()) {
        const QString code = db().scalar(QStringLiteral("SELECT ProductCode FROM gen_ProductsInfo WHERE ProductID = ?"), {product}).toString();
        differ(QStringLiteral("the stock of %1 in the stock report").arg(code), closingStock.value(code), m_day.stockOf(product));
        differ(QStringLiteral("the stock of %1 on the boards").arg(code), SaleBooks::stock(product), m_day.stockOf(product));
    }

    // The party balances: each party as its account stands in the trial balance.
    int parties = 0;
    RB_VERIFY_NO_THROW({
        for (const QVariantMap &row : rowsOf(PartyBalance::statement(c, PartyBalance::Shape{}))) {
            const qint64 account = row.value(QStringLiteral("accountno")).toLongLong();
            const Money balance = figure(row, "OpeningBalance") + figure(row, "VouchersDebit") - figure(row, "VoucherCredit");
            differ(QStringLiteral("party %1's balance").arg(row.value(QStringLiteral("partycode")).toString()), balance,
                   trial.value(account));
            ++parties;
        }
    });
    QCOMPARE(parties, 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_DaysWork::booksAreClean()
{
    const ConnectionSettings &s = db().settings();
    const QStringList args = s.kind == ConnectionSettings::Kind::Sqlite
                                 ? QStringList{s.sqlitePath}
                                 : QStringList{QStringLiteral("--postgres"), s.host, QString::number(s.port), s.database, s.user};
    QProcess check;
    check.start(QStringLiteral(RB_CHECK_TOOL), args);
    QVERIFY(check.waitForFinished(Waits::ceilingMs));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
}

QTEST_MAIN(tst_DaysWork)
#include "tst_DaysWork.moc"
