// The pending invoice windows, driven as the pharmacy counter drives them:
// a patient's bill saved at one visit and added to at the next, settled into
// a counter sale by "&Transfer", on SQLite and on PostgreSQL.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "ScreenPrints.h"
#include "tests/reportlib/ReportFixtures.h"
#include "app/AppWindows.h"
#include "documents/PendingTransfer.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentPrinting.h"
#include "documents/windows/frm_SalesBoard2_P.h"
#include "documents/windows/frm_SalesBoard2_PO.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/UserRights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the two pending-bill windows through real key presses and clicks, then reads the tables
// back to see what was stored. init() gives every test function and data row fresh books, two
// products, one customer and full rights, so no test depends on another's bills. A bill is either
// typed into a window or put in the books by bill(), which goes straight to the saver. The helpers
// here work on whichever connection is current, so a test that swaps connections must put its own
// back before using them. Answers to message boxes are scripted ahead of the click that raises
// them.
DbConnection &db() { return *DbConnection::current(); }
// Amounts in the checks are parsed from text, so 85.50 is compared as money and not as a binary
// fraction.
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }
int rows(const char *sql, const QVariantList &p = {}) { return db().scalar(QString::fromLatin1(sql), p).toInt(); }
Money money(const char *sql, const QVariantList &p = {}) { return Money::fromVariant(db().scalar(QString::fromLatin1(sql), p)); }

// The rights letter of the user on the two pending commands: "Q" everything, "N" nothing.
void giveRights(QChar outPatients, QChar inDoor)
{
    // Both tables are cleared first, which lets a test call this again after init() and replace
    // the rights instead of adding a second set for the same user.
    db().exec("DELETE FROM sec_RightsObjects");
    db().exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    // The ids follow the order of the keys, 1 for the out-patients' command and 2 for the in-door
    // one. The rights string below has its letters in the same order, so the two orders must be
    // changed together.
    int id = 1;
    for (const char *key : {"mnuPendingInvoice", "mnuPendingInvoiceOT"})
        db().exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                  {id++, ScrambleText(QString::fromLatin1(key), 40), ScrambleText("Form", 15),
                   ScrambleText(QString::fromLatin1(key), 40), ScrambleText("NQ", 20)});
    db().exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)",
              {ScrambleText(QString(outPatients) + inDoor, 10)});
}

} // namespace

using namespace ScreenKeys;

// Each window test works on its own books. What lives across tests is the message script, which
// init() clears, and the directory for the printed files, which is set once.
class tst_PendingWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void billOverTwoVisitsThenSettled();
    void settledAtAnotherWorkstationIsRefused();
    void postingFailureKeepsTheBill();
    void deferredPostingFollowsTheParty_data();
    void deferredPostingFollowsTheParty();
    void variantsKeepTheirBillsApart();
    void numberTakenAtTheSave();
    void refusedSaveAndPrintKeepsTheEntry();
    void eachVariantReadsItsOwnRights_data();
    void eachVariantReadsItsOwnRights();
    void everyPrintStyleToPdf_data();
    void everyPrintStyleToPdf();

private:
    // A pending bill of the out-patients (or in-door patients) as the window stores it.
    qint64 bill(int opd, qint64 partyID, const QDate &date, const QList<QPair<qint64, const char *>> &lines,
                const QString &patient = QStringLiteral("P-77"));

    // Owned here and rebuilt by init(). Windows are locals of the test functions, so they are gone
    // before the connection they read from is replaced.
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0, m_brufen = 0, m_customer = 0;
    QString m_pdfDir;
};

void tst_PendingWindows::initTestCase()
{
    AppWindows::registerAll();
    m_pdfDir = ScreenPrints::printToFiles();
}

void tst_PendingWindows::init()
{
    // Messages left from the row before would otherwise show up in checks that expect no text at
    // all.
    m_messages.clear();
    // The old connection is dropped before fresh() runs, so the new books are not built while the
    // previous test's connection is still open.
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP 120ML", {"60", "55", "85.50", "80"});
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::opening(m_brufen, "10");
        m_customer = SaleBooks::customer();
        giveRights(QLatin1Char('Q'), QLatin1Char('Q'));
    });
}

// Stores a bill without a window, so a test can have any date, variant or patient id in the books.
// It returns the key that the save writes into the document. A failed save only logs a warning
// here, so the caller's own checks have to catch it.
qint64 tst_PendingWindows::bill(int opd, qint64 partyID, const QDate &date, const QList<QPair<qint64, const char *>> &lines,
                                const QString &patient)
{
    InventoryDocument d;
    d.SalesDate = date;
    d.SessionID = 1;
    d.BusinessUnitID = 1;
    d.StoreID = 1;
    d.PartyID = partyID;
    d.CustomerName = QStringLiteral("ZAHID KHAN");
    d.Remarks = QStringLiteral("ward 3");
    d.Paid = true;
    // OPD tells the variants apart: 0 for the out-patients' window, 1 for the in-door one. A null
    // patient string is passed as a null value, while a string of blanks is not null and goes to
    // the saver as it stands.
    d.headerColumns = {{QStringLiteral("OPD"), opd},
                       {QStringLiteral("ArmyNo"), patient.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(patient)}};
    // Every line is priced at 10 whatever the product's own prices are, so totals follow from the
    // quantities: 4 pieces give 40, and 2 and 1 pieces give 20 + 10 = 30.
    for (const auto &l : lines) {
        DocumentLine line;
        line.ProductID = l.first;
        line.Quantity = m(l.second);
        line.UnitRate = m("10");
        line.Amount = line.Quantity.times(line.UnitRate);
        line.CostRate = m("6");
        line.DiscRate = m("10");
        line.RateChoice = QStringLiteral("A");
        d.lines << line;
        d.TotalAmount += line.Amount;
    }
    // No expense or tax is added, so the gross equals the sum of the lines, and the document as
    // built has no discount.
    d.GrossAmount = d.TotalAmount;
    DocumentSaver saver(DocumentSaver::pendingBill());
    const DocumentSaver::Result r = saver.save(d);
    if (!r.ok) qWarning() << r.message << r.reason;
    return d.SalesID;
}

// Follows one bill through its whole life in a single window. The steps build on each other: the
// key read after the first save is used to check the update and then the bill's disappearance at
// the transfer. Amounts run 3 x 120 = 360 at the first visit and 360 + 2 x 85.50 = 531 at the
// second.
void tst_PendingWindows::billOverTwoVisitsThenSettled()
{
    const QDate today = AppConfig::values().WorkingDate;
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Pending Sales Invoice (2)"));
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Pending Sales Invoice"));
    QCOMPARE(w->cmd_Delete->text(), QStringLiteral("&Transfer"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    // With no record in the books there is nothing to transfer, so the command is disabled
    // although the user holds every right.
    QVERIFY(!w->cmd_Delete->isEnabled());

    // The first visit: two strips of Panadol for a patient of the customer.
    QTRY_COMPARE(focus(), w->cmd_New);
    // Focus may settle only once the event loop has run, hence the retrying comparison before this
    // first key. Enter on the wrong widget would send all later keys astray.
    enter();
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txt_Remarks->text(), QStringLiteral("SV.No. 1"));
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Save + &Print"));
    // No bill shown yet: New waits in the party list on its first party.
    QCOMPARE(focus(), w->dbc_Party);
    QCOMPARE(w->dbc_Party->currentText(), QStringLiteral("CITY HOSPITAL"));
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->txt_PartyCode);
    // The party is chosen by its code here, not from the list. After the save the list's bound key
    // is compared with m_customer, which proves that the code led to the right party.
    type("120002");
    enter();
    QCOMPARE(focus(), w->txt_ArmyNo);
    type("P-77");
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    QCOMPARE(w->txt_CustomerName->text(), QStringLiteral("Dear Customer"));
    retype("ZAHID KHAN");
    enter();
    enter();   // the remarks as proposed
    QCOMPARE(focus(), w->txt_ProductCode);
    // The line is built box by box: Enter on the code goes to the quantity, Enter there to the
    // rate, and Enter on the rate puts the line in the list.
    type("100000000017");
    enter();
    type("3");
    enter();
    // The rate proposed is the sale price; the clerk may change it.
    QCOMPARE(focus(), w->lineBox(QStringLiteral("txt_rate")));
    QCOMPARE(w->lineBox(QStringLiteral("txt_rate"))->text(), QStringLiteral("120"));
    enter();
    QCOMPARE(w->lines()->rowCount(), 1);
    // Any other patient id than the two set ones: level A, charged the sale price.
    QCOMPARE(w->lines()->line(0).line.RateChoice, QStringLiteral("A"));
    QCOMPARE(w->txt_TotalAmount->text(), QStringLiteral("360"));
    // The bill's discount is the one typed, not the lines' differences.
    QCOMPARE(w->txt_SpecicalDisc->text(), QString());
    // Escape ends the entry of lines and takes the focus to the discount, from where the bill is
    // finished.
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    type("10");
    // 360 for the lines less the typed discount of 10.
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("350"));
    // Balance is what the bill still owes: nothing is paid yet.
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("350"));
    // Cash is as typed, an advance above the bill too, and the balance follows it.
    w->txt_CashPaid->setFocus();
    type("400");
    QCOMPARE(w->txt_CashPaid->text(), QStringLiteral("400"));
    // 350 owed less 400 paid gives -50: the balance may go below zero and is not cut off at
    // nothing.
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("-50"));
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_Backspace);
    // Emptying the box counts as no cash, so the whole 350 is owed again. This also takes the
    // advance off the bill before it is saved.
    QCOMPARE(w->lbl_Balance->text(), QStringLiteral("350"));
    w->txt_SpecicalDisc->setFocus();
    enter();
    QCOMPARE(focus(), w->cmd_Print);
    // In New mode cmd_New is the saving button. Going back from Print to New reaches the plain
    // save, which would otherwise be passed over for Save + Print.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->cmd_New);
    enter();   // Save
    // The texts are joined into one string so that a failing comparison prints the unexpected
    // messages themselves and not just their number.
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    // Ready for the next patient, the bill in the list beside; the party
    // of the bill just kept stays, and New waits in its list.
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("2"));
    // The bill being entered counts as a record too, so one stored bill shows as 2/2. Once the new
    // entry is closed below, the same books show 1/1.
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    QCOMPARE(focus(), w->dbc_Party);
    QCOMPARE(w->dbc_Party->boundKey().toLongLong(), m_customer);
    QCOMPARE(w->txt_PartyCode->text(), QStringLiteral("120002"));
    QCOMPARE(w->Grid1->rowCount(), 1);
    QCOMPARE(w->Grid1->item(0, 0)->text(), QStringLiteral("P-77"));
    QCOMPARE(w->Grid1->item(0, 3)->text(), QStringLiteral("ZAHID KHAN"));

    // Type alone is enough to find the bill, as it is the one pending bill in these fresh books.
    const qint64 pending = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'PENDING'").toLongLong();
    QSqlQuery h = db().exec("SELECT OPD, Paid, ArmyNo, PartyID, SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?", {pending});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toInt(), 0);
    QCOMPARE(h.value(1).toInt(), 0);   // nothing paid yet
    QCOMPARE(h.value(2).toString(), QStringLiteral("P-77"));
    QCOMPARE(h.value(3).toLongLong(), m_customer);
    QCOMPARE(Money::fromVariant(h.value(4)), m("10"));
    // Out of stock at once, valued at a piece's cost (of a pack of 10); nothing in the ledger.
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QCOMPARE(money("SELECT UnitCost FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {pending}), m("90"));
    // A pending bill moves stock but posts no voucher; that comes with the transfer.
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher"), 0);

    // The second visit: the bill is opened again and a syrup added.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Close->click();
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QVERIFY(w->cmd_Delete->isEnabled());
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Edit->setFocus();
    enter();
    QCOMPARE(w->mode(), DocumentMode::Edit);
    QCOMPARE(focus(), w->txt_ProductCode);
    // The same path as for the first line, with the last Enter taking the proposed rate of 85.50
    // for the two bottles.
    type("100000000024");
    enter();
    type("2");
    enter();
    enter();
    QCOMPARE(w->lines()->rowCount(), 2);
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCOMPARE(focus(), w->txt_SpecicalDisc);
    enter();
    QCOMPARE(w->cmd_Print->text(), QStringLiteral("Update + &Print"));
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focus(), w->cmd_New);
    enter();   // Update
    // The questions answered on the way are recorded among the texts as well, so only those with
    // the word Error are looked for, not an empty list.
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {pending}), 2);
    // Two rows, one for each line. Had the update added its rows beside those of the first save,
    // there would be three here and the Panadol would stand at 34 in place of 37.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES'", {pending}), 2);
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("8"));
    screenshot(w.get(), QStringLiteral("frm_SalesBoard2_P-browse"));

    // Settled: the patient pays, the bill becomes the day's counter sale.
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->setFocus();
    QTest::keyClick(focus(), Qt::Key_Space);
    // Both the question and the closing report contain this word, so the filter proves that they
    // came in this order and that no other transfer message came between.
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Transfer")),
             QStringList({QStringLiteral("Are you sure you want to Transfer this Record To Sales Invoice..."),
                          QStringLiteral("Pending Invoice Successfully Transferd To Sale Invoice")}));
    // The bill must leave all three tables. A stock row left behind would take the goods off the
    // shelf twice once the sale has rows of its own.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?", {pending}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {pending}), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {pending}), 0);
    const qint64 sale = db().scalar("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SALES'").toLongLong();
    QSqlQuery s = db().exec("SELECT SalesVNo, SalesDate, OPD, ArmyNo, CustomerName, PartyID, GrossAmount, SpecialDiscount,"
                            " Paid, EmployeeID FROM data_SalesInfo WHERE SalesID = ?",
                            {sale});
    QVERIFY(s.next());
    // The sale takes a number of its own kind, and as the first sale in the books it gets 1.
    QCOMPARE(s.value(0).toInt(), 1);
    QCOMPARE(s.value(1).toDate(), today);
    QCOMPARE(s.value(2).toInt(), 0);
    QCOMPARE(s.value(3).toString(), QStringLiteral("P-77"));
    QCOMPARE(s.value(4).toString(), QStringLiteral("ZAHID KHAN"));
    QCOMPARE(s.value(5).toLongLong(), m_customer);
    // 360 for the Panadol and 171 for the syrup. The discount of 10 is kept in its own column and
    // not taken off the gross.
    QCOMPARE(Money::fromVariant(s.value(6)), m("531"));
    QCOMPARE(Money::fromVariant(s.value(7)), m("10"));
    QCOMPARE(s.value(8).toInt(), 0);   // owed on the customer's account
    // The goods left the shelf once; the sale's rows are dated with the sale.
    QCOMPARE(SaleBooks::stock(m_panadol), m("37"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("8"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ? AND Type = 'SALES' AND StockDate = ?", {sale, today}), 2);
    // A piece of the pack of 10 at 90, the syrup at 60.
    QCOMPARE(money("SELECT SUM(UnitCost) FROM data_StockInfo WHERE VoucherID = ?", {sale}), m("150"));
    // The customer is one of account, so the transfer posts the account voucher at once, and it is
    // the first in the SV series.
    QCOMPARE(PostingBooks::voucherNo(PostingBooks::accountVoucher(sale)), QStringLiteral("SV-1"));
    // Nothing left to settle.
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QCOMPARE(w->Grid1->rowCount(), 0);
    // With the last bill gone the window is back in the state it had when opened on empty books.
    for (QPushButton *b : {w->cmd_First, w->cmd_Edit, w->cmd_Delete, w->cmd_Print}) QVERIFY(!b->isEnabled());
}

// The window has loaded a bill that another connection then turns into a sale. Its own transfer
// must notice this inside the save and refuse, or the goods would be sold twice.
void tst_PendingWindows::settledAtAnotherWorkstationIsRefused()
{
    const qint64 pending = bill(0, m_customer, AppConfig::values().WorkingDate.addDays(-3), {{m_panadol, "4"}});
    QVERIFY(pending > 0);
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    // A bill of an earlier visit is settled all the same.
    QVERIFY(w->cmd_Delete->isEnabled());

    // The other counter settles it first, on a connection of its own.
    DbConnection other;
    QString error;
    QVERIFY2(other.open(m_db->settings(), &error), qPrintable(error));
    // transfer() takes no connection, so the current one is switched for the length of the call to
    // make it act as the other counter.
    DbConnection::setCurrent(&other);
    const DocumentSaver::Result there = PendingTransfer::transfer(pending, 0);
    // Switched back before the result is checked: a failed check returns from the function, and
    // the current connection would then point at a local that has been destroyed.
    DbConnection::setCurrent(m_db.get());
    QVERIFY2(there.ok, qPrintable(there.message));
    other.close();

    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->setFocus();
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(m_messages.lastText(), PendingTransfer::goneMessage());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), 1);
    // 40 less the 4 pieces, taken once by the other counter's sale. A second sale would have left
    // 32.
    QCOMPARE(SaleBooks::stock(m_panadol), m("36"));
    // The bill has left this window's list as well.
    QCOMPARE(w->statusText(), QStringLiteral("Record:0/0"));
    QCOMPARE(w->Grid1->rowCount(), 0);
}

// The transfer removes the bill and saves the sale in one transaction. The posting is made to
// fail, and every table must then read as before, with no part of either step kept.
void tst_PendingWindows::postingFailureKeepsTheBill()
{
    const qint64 pending = bill(0, m_customer, AppConfig::values().WorkingDate, {{m_panadol, "2"}, {m_brufen, "1"}});
    // Without a sales account the posting has nowhere to book the sale. The setting belongs to the
    // whole process, so it is put back right after the click and ahead of the comparisons.
    AppConfig::mutableValues().SalesAccount = 0;
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    m_messages.answer(QMessageBox::Yes);
    w->cmd_Delete->setFocus();
    QTest::keyClick(focus(), Qt::Key_Space);
    PostingBooks::resetSettings();
    // The first text is the question that was answered with Yes; the two after it are the reason
    // from the posting and then the window's own message.
    QCOMPARE(m_messages.texts().mid(1), QStringList({QStringLiteral("Sales Account is missing in Configuration..."),
                                                     QStringLiteral("Error Found Posting Sales Account Voucher Transaction....")}));
    QVERIFY(!db().inTransaction());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Type = 'PENDING'", {pending}), 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?", {pending}), 2);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_StockInfo WHERE VoucherID = ?", {pending}), 2);
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES'"), 0);
    QCOMPARE(rows("SELECT COUNT(*) FROM Voucher"), 0);
    // 40 less the 2 pieces still held by the pending bill: neither given back nor taken a second
    // time.
    QCOMPARE(SaleBooks::stock(m_panadol), m("38"));
    QCOMPARE(w->statusText(), QStringLiteral("Record:1/1"));
    QCOMPARE(w->lines()->rowCount(), 2);
}

void tst_PendingWindows::deferredPostingFollowsTheParty_data()
{
    QTest::addColumn<bool>("cashParty");
    QTest::addColumn<bool>("posted");
    QTest::newRow("walk-in customer: waits for the day's closing") << true << false;
    QTest::newRow("a customer of account: posted at once") << false << true;
}

// Calls the transfer without a window. With posting put off to the day's closing, a walk-in sale
// must come out without an account voucher, while a sale to an account customer must have one.
void tst_PendingWindows::deferredPostingFollowsTheParty()
{
    QFETCH(bool, cashParty);
    QFETCH(bool, posted);
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = true;
    const qint64 party = cashParty ? AppConfig::values().CashPartyID : m_customer;
    // A string of blanks is not a null string, so bill() passes it on, and the check for NULL
    // below tests the transfer and not the helper.
    const qint64 pending = bill(1, party, AppConfig::values().WorkingDate, {{m_brufen, "3"}}, QStringLiteral("   "));
    InventoryDocument sale;
    // The second argument is stored as the sale's EmployeeID, checked below as 7. The third
    // receives the saved sale, from which its new key is read.
    const DocumentSaver::Result r = PendingTransfer::transfer(pending, 7, &sale);
    // Turned off before the first check, so that a failing row does not leave the setting on for
    // the rows and tests after it.
    AppConfig::mutableValues().PostNetCashSaleVoucherOnDateClosing = false;
    QVERIFY2(r.ok, qPrintable(r.message + QLatin1Char(' ') + r.reason));
    QCOMPARE(PostingBooks::accountVoucher(sale.SalesID) != 0, posted);
    // The in-door bill stays in-door as a sale; a blank patient id is none.
    QSqlQuery s = db().exec("SELECT OPD, ArmyNo, EmployeeID, Remarks FROM data_SalesInfo WHERE SalesID = ?", {sale.SalesID});
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toInt(), 1);
    QVERIFY(s.value(1).isNull());
    QCOMPARE(s.value(2).toInt(), 7);
    QCOMPARE(s.value(3).toString(), QStringLiteral("ward 3"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("7"));
}

// Three bills share one number series: 1 is an out-patient's, 2 and 3 are in-door, and 3 is dated
// 31 days back. The in-door window must list 2 and 3 and keep 1 out of every way of reaching a
// bill.
void tst_PendingWindows::variantsKeepTheirBillsApart()
{
    const QDate today = AppConfig::values().WorkingDate;
    bill(0, m_customer, today, {{m_panadol, "1"}}, QStringLiteral("9"));
    const qint64 ward = bill(1, m_customer, today, {{m_brufen, "1"}}, QStringLiteral("10"));
    bill(1, m_customer, today.addDays(-31), {{m_brufen, "1"}}, QString());
    auto w = open<frm_SalesBoard2_PO>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Pending Sales Invoice Operative (2)"));
    // Only the in-door bills, of any date, the last made shown; the list by
    // patient id, the bill without one last.
    QCOMPARE(w->statusText(), QStringLiteral("Record:2/2"));
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    QCOMPARE(w->Grid1->rowCount(), 2);
    QCOMPARE(w->Grid1->item(0, 0)->text(), QStringLiteral("10"));
    QCOMPARE(w->Grid1->item(1, 0)->text(), QString());
    // Found by number within thirty days only, and only among the variant's bills.
    w->txt_VNo->setFocus();
    // Number 1 exists but belongs to the other variant. Number 3 is in-door but one day past the
    // thirty, and number 2 meets both conditions.
    retype("1");
    w->cmd_GO->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    retype("3");
    w->cmd_GO->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry.. Voucher No Not Found..."));
    retype("2");
    w->cmd_GO->click();
    QCOMPARE(w->navigator().CurrentKey, ward);
    // A click on the list shows the bill; the older one is reached there.
    QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, w->Grid1->visualItemRect(w->Grid1->item(1, 0)).center());
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("3"));
    // A new in-door bill is numbered on in the one series and stamped in-door.
    w->cmd_New->click();
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("4"));
    w->txt_PartyCode->setFocus();
    type("120002");
    w->txt_ProductCode->setFocus();
    type("100000000024");
    // The three Enters take the product, the proposed quantity and the proposed rate; the next
    // click on New then saves.
    enter();
    enter();
    enter();
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    QCOMPARE(rows("SELECT OPD FROM data_SalesInfo WHERE SalesVNo = 4 AND Type = 'PENDING'"), 1);
}

// The number shown on a new bill is a proposal. When another save takes it first, the bill must
// get the next one, and the remark built from the number must change with it.
void tst_PendingWindows::numberTakenAtTheSave()
{
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    w->cmd_New->click();
    QCOMPARE(w->txt_VNo->text(), QStringLiteral("1"));
    w->txt_PartyCode->setFocus();
    type("120002");
    w->txt_ProductCode->setFocus();
    type("100000000017");
    enter();
    enter();
    enter();
    // Another counter stores bill 1 meanwhile.
    bill(1, m_customer, AppConfig::values().WorkingDate, {{m_brufen, "1"}});
    w->cmd_New->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    QSqlQuery q = db().exec("SELECT SalesVNo, Remarks FROM data_SalesInfo WHERE OPD = 0");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toString(), QStringLiteral("SV.No. 2"));
}

// Save + Print must stop at a refused save: no print, no new entry, and the typed patient id still
// there. The same entry is then completed and printed, so the refusal did not spoil it.
void tst_PendingWindows::refusedSaveAndPrintKeepsTheEntry()
{
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    w->cmd_New->click();
    w->txt_PartyCode->setFocus();
    type("120002");
    w->txt_ArmyNo->setFocus();
    type("P-12");
    w->cmd_Print->click();   // Save + Print on a bill without lines
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."));
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_ArmyNo->text(), QStringLiteral("P-12"));
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    // Stored, it prints, and the next patient's bill is ready.
    w->txt_ProductCode->setFocus();
    type("100000000017");
    enter();
    enter();
    enter();
    w->cmd_Print->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE ArmyNo = 'P-12'"), 1);
    QVERIFY(QFileInfo(w->lastPrintFile()).size() > 0);
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(w->txt_ArmyNo->text(), QString());
}

// Each row gives one letter for each variant. The last two differ in a single right, to show that
// the buttons follow the separate rights and not just all or nothing.
void tst_PendingWindows::eachVariantReadsItsOwnRights_data()
{
    QTest::addColumn<QChar>("outPatients");
    QTest::addColumn<QChar>("inDoor");
    QTest::newRow("out-patients only") << QChar('Q') << QChar('N');
    QTest::newRow("in-door only") << QChar('N') << QChar('Q');
    // EDIT, PRINT and DELETE without ADD NEW on the in-door bills; then without PRINT.
    QTest::newRow("in-door, no new bills") << QChar('N') << QChar('P');
    QTest::newRow("in-door, no printing") << QChar('N') << QChar('L');
}

void tst_PendingWindows::eachVariantReadsItsOwnRights()
{
    QFETCH(QChar, outPatients);
    QFETCH(QChar, inDoor);
    giveRights(outPatients, inDoor);
    // The expected state of the buttons is read from the rights strings themselves, so the test
    // compares the windows with what the rights function grants rather than with a fixed list.
    const QString rightsO = GetRightsString(QStringLiteral("mnuPendingInvoice"), 0);
    const QString rightsI = GetRightsString(QStringLiteral("mnuPendingInvoiceOT"), 0);
    // Each window needs a bill of its own. On an empty window Delete is disabled whatever the
    // rights are, and the comparison would say nothing about them.
    bill(0, m_customer, AppConfig::values().WorkingDate, {{m_panadol, "1"}});
    bill(1, m_customer, AppConfig::values().WorkingDate, {{m_panadol, "1"}});
    auto out = open<frm_SalesBoard2_P>();
    QVERIFY(out);
    QCOMPARE(out->cmd_New->isEnabled(), rightsO.contains(QStringLiteral("ADD NEW")));
    QCOMPARE(out->cmd_Delete->isEnabled(), rightsO.contains(QStringLiteral("DELETE")));
    out.reset();
    auto ward = open<frm_SalesBoard2_PO>();
    QVERIFY(ward);
    QCOMPARE(ward->cmd_New->isEnabled(), rightsI.contains(QStringLiteral("ADD NEW")));
    QCOMPARE(ward->cmd_Delete->isEnabled(), rightsI.contains(QStringLiteral("DELETE")));
    QCOMPARE(ward->cmd_Print->isEnabled(), rightsI.contains(QStringLiteral("PRINT")));
    // The rest needs a bill that can be opened for editing, so a row whose in-door rights lack
    // EDIT ends here.
    if (!rightsI.contains(QStringLiteral("EDIT"))) return;
    // Update + Print is the PRINT right's.
    m_messages.answer(QMessageBox::Yes);
    ward->cmd_Edit->click();
    // Decides which button ends the edit: Update + Print where printing is allowed, the plain
    // update otherwise. With PRINT but no ADD NEW the window has to fall back to browsing.
    const bool print = rightsI.contains(QStringLiteral("PRINT"));
    QCOMPARE(ward->cmd_Print->isEnabled(), print);
    (print ? ward->cmd_Print : ward->cmd_New)->click();
    QCOMPARE(m_messages.texts().filter(QStringLiteral("Error")), QStringList());
    // Update shows the bill updated; Update + Print goes on to a new one, for a user who may make one.
    QCOMPARE(ward->mode(), print && rightsI.contains(QStringLiteral("ADD NEW")) ? DocumentMode::New : DocumentMode::Browse);
    // One row modified: the in-door bill was updated, and the out-patient's bill beside it was
    // left alone.
    QCOMPARE(rows("SELECT COUNT(*) FROM data_SalesInfo WHERE ModifyDateTime IS NOT NULL"), 1);
}

void tst_PendingWindows::everyPrintStyleToPdf_data()
{
    QTest::addColumn<QString>("style");
    for (int i = 1; i <= 9; ++i) QTest::newRow(qPrintable(QStringLiteral("Style-%1").arg(i))) << QStringLiteral("Style-%1").arg(i);
}

void tst_PendingWindows::everyPrintStyleToPdf()
{
    QFETCH(QString, style);
    // The same product stands on two lines, so a style has to cope with repeats. At 10 a piece the
    // three lines give 30 + 20 + 10 = 60.
    bill(0, AppConfig::values().CashPartyID, AppConfig::values().WorkingDate.addDays(-2),
         {{m_panadol, "3"}, {m_brufen, "2"}, {m_panadol, "1"}});
    // Written before the window opens, so the window loads them with the bill. With a discount of
    // 5 and cash of 20 the bill still owes 35, which gives the styles figures for these fields.
    db().exec("UPDATE data_SalesInfo SET SpecialDiscount = 5, CashReceived = 20");
    auto w = open<frm_SalesBoard2_P>();
    QVERIFY(w);
    w->cbo_PrintStyle->setCurrentText(style);
    w->chk_AutoPrint->setChecked(true);
    w->cmd_Print->click();
    QCOMPARE(m_messages.texts().join(QLatin1Char('|')), QString());
    const QFileInfo pdf(w->lastPrintFile());
    QVERIFY2(pdf.size() > 0, qPrintable(pdf.filePath()));
    const QString kept = m_pdfDir + QStringLiteral("/pending-%1-%2.pdf").arg(style, TestDb::backend());
    // QFile::copy() does not overwrite, so a copy from an earlier run has to go first. The backend
    // in the name keeps the SQLite and PostgreSQL prints side by side.
    QFile::remove(kept);
    QFile::copy(pdf.filePath(), kept);
}

// The windows need a GUI application object, which this form of the main function creates.
QTEST_MAIN(tst_PendingWindows)
#include "tst_PendingWindows.moc"
