// Steps a clerk takes back, on every board that bills, by the board's own
// boxes: a line pulled back into the strip and put back, a quantity changed
// and changed back, a line added and taken out again. The bill is then as it
// was: its net, the cash, the Balance and whether it is paid; so is what
// Update stores of the document shown unchanged. The cash another party
// handed over is the clerk's figure: a net that drops for a moment never
// lowers it. The walk-in customer's cash is the bill, up and down, a
// return's too, whatever lines it holds and in whatever order they came,
// but never more than a sale he paid only in part took.
// A document is shown with its stored figures on every board that lists
// it, whichever board made it.
//
//   PANADOL 500MG (10)  3 at 120.00   = 360.00
//   BRUFEN SYRUP        2 at  85.50   = 171.00
//   DISPRIN 300MG       1 at  10.25   (added and taken out)
//   a customer on account hands over 500.00 of 531.00

#include "EveryKind.h"
#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/DocumentBehaviour.h"
#include "documents/DocumentSaver.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentWindowEntry.h"
#include "documents/windows/DocumentsWindows.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace ScreenKeys;

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
using DocumentRules::plainNumber;

const char *const Panadol = "100000000017";
const char *const Brufen = "100000000024";
const char *const Disprin = "100000000031";

// The boards that bill a party: every document window but the stock's.
QList<DocumentKind> billingKinds()
{
    QList<DocumentKind> out;
    for (const DocumentKind &k : EveryKind::kinds())
        if (k.billTotals && k.parties != PartyScope::None) out << k;
    return out;
}

std::unique_ptr<DocumentEntryScreen> openWindow(const QString &name)
{
    for (const DocumentWindowEntry &e : documentWindows())
        if (e.name == name) return shown(std::unique_ptr<DocumentEntryScreen>(qobject_cast<DocumentEntryScreen *>(e.build(nullptr))));
    return nullptr;
}

// The cash box stands among the totals (on some boards the bill itself is the cash).
bool cashBoxShown(const DocumentKind &k)
{
    const QList<TotalsCell> cells = k.totalsCells();
    return std::any_of(cells.cbegin(), cells.cend(),
                       [&k](const TotalsCell &c) { return c.control == k.captions.boxName(QStringLiteral("txt_CashPaid")); });
}

bool purchaseSide(const DocumentKind &k)
{
    return k.saving.type == QLatin1String("PURCHASE") || k.saving.type == QLatin1String("PRETURN");
}

// What the clerk reads of the bill, and what the save makes of it.
QString bill(DocumentEntryScreen *w)
{
    const DocumentDraft d = w->draft();
    return QStringLiteral("lines %1 net %2 cash %3 balance %4 paid %5")
        .arg(d.lines.size())
        .arg(plainNumber(d.shownNet), plainNumber(d.cash), d.balance,
             DocumentRules::paidInFull(d.shownNet, d.cash) ? QStringLiteral("1") : QStringLiteral("0"));
}

// The document as the books hold it: its figures, its remarks, its lines (in any order)
// and its vouchers' lines.
QString stored(qint64 salesID)
{
    QSqlQuery h = db().exec("SELECT TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived, Paid, Remarks FROM data_SalesInfo"
                            " WHERE SalesID = ?",
                            {salesID});
    if (!h.next()) return QStringLiteral("no document %1").arg(salesID);
    QStringList out;
    for (int i = 0; i < 5; ++i) out << plainNumber(Money::fromVariant(h.value(i)));
    out << h.value(5).toString();
    // The bill's remarks: a weighed purchase describes its lines there, and
    // a line put back as it was must leave them.
    out << h.value(6).toString();
    QStringList lines;
    for (QSqlQuery q = db().exec("SELECT ProductID, Quantity, UnitRate, Amount, DiscAmount FROM data_SalesDetail WHERE SalesID = ?",
                                 {salesID});
         q.next();)
        lines << QStringLiteral("%1 x%2 @%3 =%4 -%5")
                     .arg(q.value(0).toString(), plainNumber(Money::fromVariant(q.value(1))),
                          plainNumber(Money::fromVariant(q.value(2))), plainNumber(Money::fromVariant(q.value(3))),
                          plainNumber(Money::fromVariant(q.value(4))));
    lines.sort();
    out << lines;
    for (const qint64 v : {PostingBooks::accountVoucher(salesID), PostingBooks::cashVoucher(salesID)}) {
        QStringList voucher = v ? PostingBooks::lines(v) : QStringList();
        voucher.sort();
        out << voucher;
    }
    return out.join(QLatin1Char('\n'));
}

// The box of the line that counts the goods: the quantity, or the packs.
QLineEdit *countBox(DocumentEntryScreen *w)
{
    for (const LineField &f : w->kind().lines.fields)
        if (!f.hidden && (f.value == LineValue::Quantity || f.value == LineValue::PackQty) && f.access == LineAccess::Typed)
            if (QLineEdit *b = w->lineBox(f.control); b && b->isEnabled() && !b->isReadOnly()) return b;
    return nullptr;
}

// A line typed as the clerk types it on this board: the code, then what
// each open figure box of the line takes (a rate left as proposed).
void typeLine(DocumentEntryScreen *w, const char *code, const char *count)
{
    w->txt_ProductCode->setFocus();
    retype(QString::fromLatin1(code));
    for (const LineField &f : w->kind().lines.fields) {
        if (f.hidden || f.kind != LineFieldKind::Number || f.access != LineAccess::Typed) continue;
        QLineEdit *b = w->lineBox(f.control);
        if (!b || !b->isEnabled() || b->isReadOnly()) continue;
        QString text;
        switch (f.value) {
        case LineValue::Quantity:
        case LineValue::PackQty: text = QString::fromLatin1(count); break;
        case LineValue::LoseQty: text = QStringLiteral("0"); break;
        case LineValue::Weight: text = QStringLiteral("2.5"); break;
        case LineValue::UnitRate:
        case LineValue::PackRate:
        case LineValue::RateKg:
        case LineValue::SaleRate:
            if (Money::parse(b->text()).isZero()) text = QStringLiteral("12.25");
            break;
        default: break;
        }
        if (text.isEmpty()) continue;
        b->setFocus();
        retype(text);
    }
    w->cmd_AddEntry->click();
}

// The walk-in customer's sale (or purchase) on the working day of these
// lines (product, quantity, rate) less a discount, paying the cash given
// (none: the whole net), as the counter keeps it, not yet saved.
InventoryDocument walkInSale(const QList<std::tuple<qint64, const char *, const char *>> &lines, const char *discount,
                             const char *cash)
{
    InventoryDocument sale;
    sale.SalesDate = AppConfig::values().WorkingDate;
    sale.SessionID = 1;
    sale.BusinessUnitID = 1;
    sale.StoreID = 1;
    sale.PartyID = AppConfig::values().CashPartyID;
    for (const auto &[product, qty, rate] : lines) {
        DocumentLine l;
        l.ProductID = product;
        l.Quantity = m(qty);
        l.UnitRate = m(rate);
        l.Amount = LineArithmetic::lineAmount(l.Quantity, l.UnitRate);
        l.CostRate = l.UnitRate;
        sale.lines << l;
        sale.TotalAmount = sale.TotalAmount + l.Amount;
    }
    sale.GrossAmount = sale.TotalAmount;
    sale.SpecialDiscount = m(discount);
    sale.CashReceived = cash ? m(cash) : sale.GrossAmount - sale.SpecialDiscount;
    return sale;
}

// The sale (or purchase) a return of this kind takes over, saved on the counter's road.
DocumentSaver::Result savedToReturn(const DocumentKind &ret, InventoryDocument &sale)
{
    DocumentSaver saver(purchaseSide(ret) ? DocumentSaver::purchase() : DocumentSaver::counterSale());
    return saver.save(sale);
}

// The line of the row taken back into the strip by Enter on a cell that
// only shows (on a grid of cells to change, Enter there would open the cell).
bool pullBack(DocumentEntryScreen *w, int row)
{
    int column = 0;
    while (column < w->lines()->columnCount() && (w->lines()->isEditable(column) || w->Grid->isColumnHidden(column))) ++column;
    const int before = w->lines()->rowCount();
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(row, column));
    QTest::keyClick(w->Grid, Qt::Key_Return);
    return w->lines()->rowCount() == before - 1;
}

} // namespace

class tst_BoardRoundTrips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void aStepTakenBackLeavesTheBillAsItWas_data();
    void aStepTakenBackLeavesTheBillAsItWas();
    void cashTypedBeforeAnyLineStands_data();
    void cashTypedBeforeAnyLineStands();
    void aWalkInReturnPaysBackTheWholeRefund_data();
    void aWalkInReturnPaysBackTheWholeRefund();
    void aPartPaidWalkInSaleIsPaidBackNoMoreThanItTook_data();
    void aPartPaidWalkInSaleIsPaidBackNoMoreThanItTook();
    void everyBoardShowsADocumentAsStored_data();
    void everyBoardShowsADocumentAsStored();
    void everyBoardEditsABillAsStoredOrRefusesIt_data();
    void everyBoardEditsABillAsStoredOrRefusesIt();

private:
    // New on the board for the party by its code ("" leaves the one New proposes).
    bool startNew(DocumentEntryScreen *w, const QString &partyCode);
    // The three round trips on the bill as it stands.
    void roundTrips(DocumentEntryScreen *w, const QString &where);
    // The document saved last, brought up in Edit.
    bool editSaved(DocumentEntryScreen *w, qint64 salesID);
    // New on a return, and the sale (or purchase) of that number taken over by Enter in its box.
    bool takeOver(DocumentEntryScreen *w, qint64 number);
    // The return on the screen saved: what was said, else its net, cash and Paid as stored.
    QString savedReturn(DocumentEntryScreen *w);
    // One bill of its own lines stored by every board, with an expense of
    // 10, a discount of 25 and cash of 500: the board's window and the key.
    QList<std::pair<QString, qint64>> aBillOfEveryBoard();

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_disprin = 0;
};

void tst_BoardRoundTrips::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product(Panadol, "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        m_brufen = SaleBooks::product(Brufen, "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"}, "1");
        m_disprin = SaleBooks::product(Disprin, "DISPRIN 300MG", {"8", "7.5", "10.25", "9"}, "10");
        for (qint64 p : {m_panadol, m_brufen, m_disprin}) SaleBooks::opening(p, "900");
        m_db->exec("UPDATE gen_ProductsInfo SET Weight = 2.5");
        SaleBooks::customer();
        PostingBooks::supplier();
        // The walk-in party is offered on both sides, as in a shop that buys from passers-by too.
        m_db->exec("UPDATE gen_PartiesInfo SET ShowIn = 0 WHERE PartyID = ?", {AppConfig::values().CashPartyID});
        QStringList keys;
        for (const DocumentKind &k : EveryKind::kinds())
            if (!keys.contains(k.rightsKey)) keys << k.rightsKey;
        giveRightsOnKeys(keys, QLatin1Char('Q'));
    });
}

bool tst_BoardRoundTrips::takeOver(DocumentEntryScreen *w, qint64 number)
{
    const Behaviour::TemplateOf *of = w->kind().declared<Behaviour::TemplateOf>();
    auto *box = of ? qobject_cast<QLineEdit *>(w->headerControl(of->numberBox)) : nullptr;
    if (!box || !startNew(w, QString())) return false;
    box->setFocus();
    retype(QString::number(number));
    m_messages.answer(QMessageBox::Yes);   // the lines and the party entered so far give way
    QTest::keyClick(box, Qt::Key_Return);
    return w->lines()->rowCount() > 0;
}

QString tst_BoardRoundTrips::savedReturn(DocumentEntryScreen *w)
{
    m_messages.clear();
    w->cmd_New->click();
    if (!m_messages.texts().isEmpty()) return m_messages.texts().join(u'|');
    QSqlQuery q = m_db->exec("SELECT GrossAmount - SpecialDiscount, CashReceived, Paid FROM data_SalesInfo WHERE Type = ?",
                             {w->kind().saving.type});
    if (!q.next()) return QStringLiteral("no return stored");
    return QStringLiteral("net %1 cash %2 paid %3")
        .arg(plainNumber(Money::fromVariant(q.value(0))), plainNumber(Money::fromVariant(q.value(1))), q.value(2).toString());
}

bool tst_BoardRoundTrips::startNew(DocumentEntryScreen *w, const QString &partyCode)
{
    if (w->mode() != DocumentMode::New) w->cmd_New->click();
    if (w->mode() != DocumentMode::New) return false;
    if (!partyCode.isEmpty() && w->txt_PartyCode->isEnabled()) {
        w->txt_PartyCode->setFocus();
        retype(partyCode);
    }
    return partyCode.isEmpty() || w->txt_PartyCode->text() == partyCode || !w->txt_PartyCode->isEnabled();
}

void tst_BoardRoundTrips::roundTrips(DocumentEntryScreen *w, const QString &where)
{
    const QString before = bill(w);
    const QString net = w->txt_NetAmount->text();
    // The first line pulled back, its figures untouched, and added again.
    QVERIFY2(pullBack(w, 0), qPrintable(where));
    QVERIFY2(w->txt_NetAmount->text() != net, qPrintable(where + QStringLiteral(": the net did not move")));
    w->cmd_AddEntry->click();
    QVERIFY2(bill(w) == before, qPrintable(where + QStringLiteral(", pulled back and put back: ") + bill(w) + QStringLiteral(" / ") + before));
    // Its quantity changed, then changed back (it is the last line now);
    // where the setting opens the amount, its amount instead.
    QLineEdit *amount = w->lineBox(QStringLiteral("txt_Amount"));
    QLineEdit *changed = amount && amount->isEnabled() ? amount : countBox(w);
    QVERIFY(pullBack(w, w->lines()->rowCount() - 1));
    const QString figure = changed->text();
    changed->setFocus();
    retype(QStringLiteral("1"));
    w->cmd_AddEntry->click();
    QVERIFY(pullBack(w, w->lines()->rowCount() - 1));
    changed->setFocus();
    retype(figure);
    w->cmd_AddEntry->click();
    QVERIFY2(bill(w) == before, qPrintable(where + QStringLiteral(", ") + changed->objectName() + QStringLiteral(" changed back: ") + bill(w) +
                                           QStringLiteral(" / ") + before));
    // A line added, then pulled back and cleared away.
    typeLine(w, Disprin, "1");
    QVERIFY2(w->lines()->rowCount() == 3, qPrintable(where + QStringLiteral(": ") + m_messages.texts().join(u'|')));
    QVERIFY(pullBack(w, 2));
    w->cmd_ClearEntry->click();
    QVERIFY2(bill(w) == before, qPrintable(where + QStringLiteral(", a line added and taken out: ") + bill(w) + QStringLiteral(" / ") + before));
}

bool tst_BoardRoundTrips::editSaved(DocumentEntryScreen *w, qint64 salesID)
{
    // A board that goes on to the next customer is cancelled back to Browse first.
    if (w->mode() != DocumentMode::Browse) {
        m_messages.answer(QMessageBox::Yes);
        w->cmd_Close->click();
    }
    if (w->mode() != DocumentMode::Browse || !w->showKey(salesID)) return false;
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->click();
    return w->mode() == DocumentMode::Edit;
}

void tst_BoardRoundTrips::aStepTakenBackLeavesTheBillAsItWas_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("walkIn");
    QTest::addColumn<bool>("amountOpen");   // "Allow Amount Change in Net Cash Voucher"
    for (const DocumentKind &k : billingKinds()) {
        const QString w = k.windowName;
        if (k.parties != PartyScope::AllButCashParty) QTest::newRow(qPrintable(w + QStringLiteral(" walk-in"))) << w << true << false;
        if (k.parties != PartyScope::CashPartyOnly) QTest::newRow(qPrintable(w + QStringLiteral(" on account"))) << w << false << false;
        // Where the setting opens the line's amount, the amount is changed and changed back.
        for (const LineField &f : k.lines.fields)
            if (f.access == LineAccess::AmountSetting && !f.hidden)
                QTest::newRow(qPrintable(w + QStringLiteral(" amount open"))) << w << (k.parties == PartyScope::CashPartyOnly) << true;
    }
}

// Two lines, the cash handed over typed where the party types it, then the
// steps taken back, in New and again in Edit of the stored document; the
// update of it unchanged stores what the save stored.
void tst_BoardRoundTrips::aStepTakenBackLeavesTheBillAsItWas()
{
    QFETCH(QString, window);
    QFETCH(bool, walkIn);
    QFETCH(bool, amountOpen);
    AppConfig::mutableValues().AllowAmountChangeInNetSale = amountOpen;
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    const QString party = walkIn ? QStringLiteral("120001") : purchaseSide(w->kind()) ? QStringLiteral("210001") : QStringLiteral("120002");
    QVERIFY2(startNew(w.get(), party), qPrintable(window));
    typeLine(w.get(), Panadol, "3");
    typeLine(w.get(), Brufen, "2");
    QVERIFY2(w->lines()->rowCount() == 2, qPrintable(m_messages.texts().join(u'|')));
    const DocumentDraft d = w->draft();
    if (d.cashFollowsNet()) QCOMPARE(w->draft().cash, d.shownNet);
    // Less than the bill, handed over by a customer who owes the rest; on
    // the staff's and the patients' boards, where the cash follows every
    // bill, by an employee or a patient who pays part of it.
    if ((!d.cashFollowsNet() || w->kind().cashTaken == CashTaken::EveryBill) && w->txt_CashPaid->isVisibleTo(w.get())) {
        QVERIFY(w->txt_CashPaid->isEnabled());
        w->txt_CashPaid->setFocus();
        retype(plainNumber(d.shownNet - m("31")));
        QCOMPARE(w->draft().cash, d.shownNet - m("31"));
    }
    roundTrips(w.get(), window + QStringLiteral(" (New)"));
    const Money cash = w->draft().cash;

    m_messages.clear();
    const int documents = m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(u'|'), QString());
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt(), documents + 1);
    const qint64 id = m_db->scalar("SELECT MAX(SalesID) FROM data_SalesInfo").toLongLong();
    const QString books = stored(id);
    QCOMPARE(Money::fromVariant(m_db->scalar("SELECT CashReceived FROM data_SalesInfo WHERE SalesID = ?", {id})), cash);

    QVERIFY2(editSaved(w.get(), id), qPrintable(m_messages.texts().join(u'|')));
    QCOMPARE(w->draft().cash, cash);
    roundTrips(w.get(), window + QStringLiteral(" (Edit)"));
    screenshot(w.get(), window + (walkIn ? QStringLiteral("-walk-in") : QStringLiteral("-on-account")) + QStringLiteral("-edit"));
    m_messages.clear();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(u'|'), QString());
    // A pack of one priced by its weight (2.5 kg at 12.25: 30.62) keeps the
    // product's piece rate of 80 when added, and when its amount is typed
    // again as it stood.
    QCOMPARE(stored(id), books);
}

void tst_BoardRoundTrips::cashTypedBeforeAnyLineStands_data()
{
    QTest::addColumn<QString>("window");
    for (const DocumentKind &k : billingKinds())
        if (DocumentDraft(k).cashCapped() && k.cashTaken != CashTaken::EveryBill && k.parties != PartyScope::CashPartyOnly &&
            cashBoxShown(k))
            QTest::newRow(qPrintable(k.windowName)) << k.windowName;
}

// A customer on account hands over 500 before the goods are rung up: the
// box keeps 500 (no bill to hold it to), the lines that follow leave it,
// and once there is a bill a figure typed above it is cut back to it.
void tst_BoardRoundTrips::cashTypedBeforeAnyLineStands()
{
    QFETCH(QString, window);
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    QVERIFY(startNew(w.get(), purchaseSide(w->kind()) ? QStringLiteral("210001") : QStringLiteral("120002")));
    w->txt_CashPaid->setFocus();
    retype(QStringLiteral("500"));
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("500"));
    typeLine(w.get(), Brufen, "2");
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->draft().cash, m("500"));
    w->txt_CashPaid->setFocus();
    retype(QStringLiteral("9000"));
    QCOMPARE(w->draft().cash, w->draft().shownNet);
}

void tst_BoardRoundTrips::aWalkInReturnPaysBackTheWholeRefund_data()
{
    QTest::addColumn<QString>("window");
    for (const DocumentKind &k : billingKinds())
        if (k.declared<Behaviour::TemplateOf>()) QTest::newRow(qPrintable(k.windowName)) << k.windowName;
}

// The walk-in customer's sale of 119.48 (a discount of 6.50 off two lines)
// taken over, a line typed beside it, a taken line pulled back and put back
// at the bottom: the cash paid back is the return's net at every step, and
// the walk-in account is left as it was.
void tst_BoardRoundTrips::aWalkInReturnPaysBackTheWholeRefund()
{
    QFETCH(QString, window);
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    InventoryDocument sale = walkInSale({{m_brufen, "1", "85.50"}, {m_disprin, "4", "10.12"}}, "6.5", nullptr);
    QCOMPARE(plainNumber(sale.CashReceived), QStringLiteral("119.48"));
    const DocumentSaver::Result r = savedToReturn(w->kind(), sale);
    QVERIFY2(r.ok, qPrintable(r.message + r.reason));

    QVERIFY(takeOver(w.get(), sale.SalesVNo));
    QCOMPARE(w->lines()->rowCount(), 2);
    QVERIFY(w->draft().cashParty);
    QCOMPARE(w->draft().cash, w->draft().shownNet);
    typeLine(w.get(), Panadol, "1");
    QCOMPARE(w->lines()->rowCount(), 3);
    QCOMPARE(w->draft().cash, w->draft().shownNet);
    QVERIFY(pullBack(w.get(), 0));
    QCOMPARE(w->draft().cash, w->draft().shownNet);
    w->cmd_AddEntry->click();
    const Money net = w->draft().shownNet;
    QCOMPARE(w->draft().cash, net);
    QCOMPARE(savedReturn(w.get()), QStringLiteral("net %1 cash %1 paid 1").arg(plainNumber(net)));
}

void tst_BoardRoundTrips::aPartPaidWalkInSaleIsPaidBackNoMoreThanItTook_data()
{
    aWalkInReturnPaysBackTheWholeRefund_data();
}

// The walk-in customer's sale of 524.65 (531.00 of strips and syrup, 6.35
// off) of which he paid 400.00, the rest on the walk-in account, taken over
// whole: the cash paid back is the 400.00 the sale took, through the syrup
// cut to one (a refund of 440.17) and put back at two; saved, the cash book
// and the walk-in account stand as before the sale, and the next return
// pays back its whole refund again.
void tst_BoardRoundTrips::aPartPaidWalkInSaleIsPaidBackNoMoreThanItTook()
{
    QFETCH(QString, window);
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    const bool purchase = purchaseSide(w->kind());
    const auto balance = [this](qint64 account) {
        return Money::fromVariant(m_db->scalar("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0)"
                                               " FROM VoucherDetails WHERE AccountNo = ?",
                                               {account}));
    };
    const Money cashBefore = balance(PostingBooks::Cash), walkInBefore = balance(PostingBooks::Customer);
    InventoryDocument sale = walkInSale({{m_panadol, "3", "120"}, {m_brufen, "2", "85.50"}}, "6.35", "400");
    const DocumentSaver::Result r = savedToReturn(w->kind(), sale);
    QVERIFY2(r.ok, qPrintable(r.message + r.reason));
    QCOMPARE(plainNumber(balance(PostingBooks::Customer) - walkInBefore), purchase ? QStringLiteral("-124.65") : QStringLiteral("124.65"));

    QVERIFY(takeOver(w.get(), sale.SalesVNo));
    QCOMPARE(w->lines()->rowCount(), 2);
    QVERIFY(w->draft().cashParty);
    QCOMPARE(plainNumber(w->draft().shownNet), QStringLiteral("524.65"));
    QCOMPARE(plainNumber(w->draft().cash), QStringLiteral("400"));
    // The syrup pulled back and cut to one, then pulled back and put back at two.
    for (const char *count : {"1", "2"}) {
        const QList<ShownLine> lines = w->draft().lines;
        const auto syrup = std::find_if(lines.cbegin(), lines.cend(), [this](const ShownLine &l) { return l.line.ProductID == m_brufen; });
        QVERIFY(pullBack(w.get(), int(syrup - lines.cbegin())));
        QLineEdit *box = countBox(w.get());
        QVERIFY(box);
        box->setFocus();
        retype(QString::fromLatin1(count));
        w->cmd_AddEntry->click();
        QCOMPARE(w->lines()->rowCount(), 2);
        QCOMPARE(plainNumber(w->draft().shownNet), QString::fromLatin1(*count == '1' ? "440.17" : "524.65"));
        QCOMPARE(plainNumber(w->draft().cash), QStringLiteral("400"));
    }
    QCOMPARE(savedReturn(w.get()), QStringLiteral("net 524.65 cash 400 paid 0"));
    QCOMPARE(balance(PostingBooks::Cash).toString(4), cashBefore.toString(4));
    QCOMPARE(balance(PostingBooks::Customer).toString(4), walkInBefore.toString(4));
    // The next return, of goods typed with no sale behind it, pays back its whole refund.
    QVERIFY(startNew(w.get(), QStringLiteral("120001")));
    QVERIFY(w->draft().cashParty);
    typeLine(w.get(), Panadol, "5");
    QCOMPARE(plainNumber(w->draft().shownNet), QStringLiteral("600"));
    QCOMPARE(plainNumber(w->draft().cash), QStringLiteral("600"));
}

void tst_BoardRoundTrips::everyBoardShowsADocumentAsStored_data()
{
    QTest::addColumn<QString>("window");
    for (const DocumentKind &k : billingKinds()) QTest::newRow(qPrintable(k.windowName)) << k.windowName;
}

QList<std::pair<QString, qint64>> tst_BoardRoundTrips::aBillOfEveryBoard()
{
    QList<std::pair<QString, qint64>> made;
    for (const DocumentKind &k : billingKinds()) {
        const QVariant party = k.parties == PartyScope::AllButCashParty ? QVariant(m_db->scalar("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = '120002'"))
                                                                        : QVariant(AppConfig::values().CashPartyID);
        QList<ShownLine> lines;
        for (const qint64 product : {m_panadol, m_brufen}) {
            LineEntry entry = SaleBooks::proposedLine(k, product);
            for (const LineField &f : k.lines.fields) {
                if (f.hidden || f.kind != LineFieldKind::Number || f.access != LineAccess::Typed) continue;
                const bool rate = f.value == LineValue::UnitRate || f.value == LineValue::PackRate || f.value == LineValue::RateKg;
                if (f.value == LineValue::Quantity || f.value == LineValue::PackQty) k.lines.type(entry, f.control, QStringLiteral("3"));
                else if (f.value == LineValue::Weight) k.lines.type(entry, f.control, QStringLiteral("2.5"));
                else if (rate && entry.figure(f.control).isZero()) k.lines.type(entry, f.control, QStringLiteral("12.25"));
                else continue;
                if (k.lines.figure) k.lines.figure(entry, f.control);
            }
            ShownLine s;
            s.line = k.lines.line(entry);
            lines << s;
        }
        DocumentDraft d = SaleBooks::entry(k, party, lines);
        d.expense = m("10");
        d.discount = m("25");
        d.cash = m("500");
        DocumentRecords records(k);
        const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
        if (!o.ok) qWarning("%s", qPrintable(k.windowName + u' ' + o.messages.join(u'|')));
        if (!o.ok) return {};
        made << std::pair{k.windowName, o.salesID};
    }
    return made;
}

// Every board stores one bill of its own lines with an expense of 10, a
// discount of 25 and cash of 500; each board then shows every one of them it
// lists with the figures stored: total, expense, gross, discount, net, cash.
void tst_BoardRoundTrips::everyBoardShowsADocumentAsStored()
{
    QFETCH(QString, window);
    const QList<std::pair<QString, qint64>> made = aBillOfEveryBoard();
    QVERIFY(!made.isEmpty());
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    int shown = 0;
    for (const auto &[board, id] : std::as_const(made)) {
        if (!w->isListed(id)) continue;
        QVERIFY(w->showKey(id));
        ++shown;
        QSqlQuery q = m_db->exec("SELECT TotalAmount, Expense, GrossAmount, SpecialDiscount, GrossAmount - SpecialDiscount, CashReceived"
                                 " FROM data_SalesInfo WHERE SalesID = ?",
                                 {id});
        QVERIFY(q.next());
        QStringList books, boxes;
        int i = 0;
        for (QLineEdit *box : {w->txt_TotalAmount, w->txt_Expense, w->txt_GrossAmount, w->txt_SpecicalDisc, w->txt_NetAmount, w->txt_CashPaid}) {
            books << plainNumber(Money::fromVariant(q.value(i++)));
            boxes << (box ? plainNumber(Money::parse(box->text())) : books.last());
        }
        if (board == QLatin1String("frm_SalesBoard5")) screenshot(w.get(), board + QStringLiteral("-on-") + window);
        QVERIFY2(boxes == books, qPrintable(board + QStringLiteral("'s bill on ") + window + QStringLiteral(": ") + boxes.join(u' ') +
                                            QStringLiteral(" / stored ") + books.join(u' ')));
    }
    QVERIFY2(shown > 0, qPrintable(window));
    QCOMPARE(m_messages.texts().join(u'|'), QString());
}

void tst_BoardRoundTrips::everyBoardEditsABillAsStoredOrRefusesIt_data()
{
    everyBoardShowsADocumentAsStored_data();
}

// Edit on every bill a board lists, whichever board made it: the edit opens
// with the bill's own expense, discount, net and cash, which Update stores,
// or the board refuses it and the bill stays shown as stored. The counter
// board adds its discount up from its lines and so refuses the 25 other
// boards gave a bill as a whole.
void tst_BoardRoundTrips::everyBoardEditsABillAsStoredOrRefusesIt()
{
    QFETCH(QString, window);
    const QList<std::pair<QString, qint64>> made = aBillOfEveryBoard();
    QVERIFY(!made.isEmpty());
    std::unique_ptr<DocumentEntryScreen> w = openWindow(window);
    QVERIFY(w);
    const QString refusal = QStringLiteral("This Bill has a Discount of its Own, Given on Another Board. Please Edit it There...");
    int edited = 0, refused = 0;
    for (const auto &[board, id] : std::as_const(made)) {
        if (!w->isListed(id)) continue;
        QVERIFY(w->showKey(id));
        QSqlQuery q = m_db->exec("SELECT Expense, SpecialDiscount, GrossAmount - SpecialDiscount, CashReceived FROM data_SalesInfo"
                                 " WHERE SalesID = ?",
                                 {id});
        QVERIFY(q.next());
        const QString books = QStringList{plainNumber(Money::fromVariant(q.value(0))), plainNumber(Money::fromVariant(q.value(1))),
                                          plainNumber(Money::fromVariant(q.value(2))), plainNumber(Money::fromVariant(q.value(3)))}
                                      .join(u' ');
        const auto figures = [&w] {
            const DocumentDraft d = w->draft();
            return QStringList{plainNumber(d.expense), plainNumber(d.discount), plainNumber(d.shownNet), plainNumber(d.cash)}.join(u' ');
        };
        const QString where = board + QStringLiteral("'s bill on ") + window;
        m_messages.clear();
        m_messages.answer(QMessageBox::Yes);
        w->cmd_Edit->click();
        if (w->mode() == DocumentMode::Edit) {
            ++edited;
            QVERIFY2(figures() == books, qPrintable(where + QStringLiteral(": ") + figures() + QStringLiteral(" / stored ") + books));
            m_messages.answer(QMessageBox::Yes);
            w->cmd_Close->click();
            QVERIFY2(w->mode() == DocumentMode::Browse, qPrintable(where));
        } else {
            ++refused;
            QVERIFY2(m_messages.texts().contains(refusal), qPrintable(where + QStringLiteral(": ") + m_messages.texts().join(u'|')));
            QCOMPARE(w->mode(), DocumentMode::Browse);
            QVERIFY2(figures() == books, qPrintable(where + QStringLiteral(", refused: ") + figures() + QStringLiteral(" / stored ") + books));
        }
    }
    QVERIFY2(edited + refused > 0, qPrintable(window));
    if (window == QLatin1String("frm_SalesBoard")) QVERIFY(refused > 0);
}

QTEST_MAIN(tst_BoardRoundTrips)
#include "tst_BoardRoundTrips.moc"
