// The sales posting and the stock documents' posting: the vouchers a sale
// and a stock issue or receipt write, how re-posting keeps their numbers,
// and that a posting that cannot be right is refused and leaves nothing.

#include "PostingBooks.h"
#include "ledger/Cls_Issue.h"
#include "ledger/Cls_Sales.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QTest>

using namespace PostingBooks;

namespace {
// The expected texts spell this day out as 05-Mar-2011, and repostingKeepsNumbers() looks for
// '2011-03-04', the day before it, so another date here means changing those literals too.
const QDate kDay(2011, 3, 5);
// The remark a first posting gives the sales voucher when none was typed. The expected lines
// repeat these words as literals, so both must change together.
const char *kAuto = "Auto Sales Voucher";
}

// Each test writes a document row, runs a posting call inside save() and reads the resulting
// vouchers back from the database. Qt Test runs init() before each test function and again before
// each data row, so no row sees vouchers of an earlier one. The amounts of a document are listed
// as total, expense, gross, discount and cash.
class tst_SalesPosting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void saleOf125();
    void costOfGoodsSold_data();
    void costOfGoodsSold();
    void remarks_data();
    void remarks();
    void repostingKeepsNumbers_data();
    void repostingKeepsNumbers();
    void cashOfAnOlderSessionInItsOwnSeries();
    void refusedPostingsLeaveNothing_data();
    void refusedPostingsLeaveNothing();
    void repostingRefusedBeforeAnyChange();
    void removal();
    void stockIssueAndReceipt();
    void stockPostingRefusals();

private:
    // Opened once and shared by the tests. What keeps them apart is init() emptying the tables,
    // not a new database.
    std::unique_ptr<DbConnection> m_db;
    // Cleared by init(), so saleOf125() can check that a posting that goes through shows no
    // message.
    ScriptedMessages m_messages;
};

// Runs once, before the first init(), which already needs the open connection to clear the tables.
void tst_SalesPosting::initTestCase()
{
    m_db = fresh();
}

// Detail rows go before their headers, so no delete leaves a line without its voucher or sale.
// Parties and products are not cleared. The two vouchers written at the end fix the numbers the
// tests expect: after CR-41 the next receipt of session 1 is CR-42, and after CR-3 that of session
// 2 is CR-4. They are also why a test that posted nothing still counts two vouchers.
void tst_SalesPosting::init()
{
    // Tests set accounts to 0 or switch on AutoPostCGSVoucher in the shared settings; without this
    // reset the change would carry over into the next test.
    resetSettings();
    m_messages.clear();
    RB_VERIFY_NO_THROW({
        m_db->exec(QStringLiteral("DELETE FROM VoucherDetails"));
        m_db->exec(QStringLiteral("DELETE FROM Voucher"));
        m_db->exec(QStringLiteral("DELETE FROM data_SalesDetail"));
        m_db->exec(QStringLiteral("DELETE FROM data_SalesInfo"));
        // The cash receipts of the current session so far.
        m_db->exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID) VALUES"
                                  " ('2011-03-01', 'CR-41', 1, 1), ('2011-03-01', 'CR-3', 2, 1)"));
    });
}

// A sale with every amount filled in. The credits are 1000 and 50, the debits 30 of discount and
// 1020 for the party, which is 1050 - 30, so both sides come to 1050. The 500 paid in cash goes to
// a voucher of its own that credits the same party account, which leaves 520 owing.
void tst_SalesPosting::saleOf125()
{
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 125, kDay, {"1000", "50", "1050", "30", "500"});
    QVERIFY2(save([&] { return sales.Add_SalesAccountVoucher(sale); }), qPrintable(sales.failureReason()));
    // Both helpers give 0 when the sale has no such voucher; later tests use that to show that
    // none was written or that it was removed.
    const qint64 sv = accountVoucher(sale), cr = cashVoucher(sale);
    QCOMPARE(voucherNo(sv), QStringLiteral("SV-125"));
    QCOMPARE(voucherRemark(sv), QString::fromLatin1(kAuto));
    QCOMPARE(lines(sv), (QStringList{"400001 Cr 1000.0000 Auto Sales Voucher", "400002 Cr 50.0000 Auto Sales Voucher",
                                     "500005 Dr 30.0000 Auto Sales Voucher", "120001 Dr 1020.0000 Auto Sales Voucher"}));
    QCOMPARE(voucherNo(cr), QStringLiteral("CR-42"));
    // The receipt's remark names the day from the first posting on, while the sales voucher's does
    // so only once it is re-posted.
    QCOMPARE(voucherRemark(cr), QStringLiteral("Auto Sales Voucher On 05-Mar-2011"));
    QCOMPARE(lines(cr), (QStringList{"120001 Cr 500.0000 Auto Sales Voucher", "110001 Dr 500.0000 Auto Sales Voucher"}));
    // The vouchers from init() set neither column, so the count of 2 stands for the sales voucher
    // and its receipt.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE ReadOnly = 1 AND DailyBalancesID = 1")), 2);
    QCOMPARE(m_messages.shown().size(), 0);
}

// The first row costs 7 x 100 = 700. In the second both factors are 0, so the cost comes to
// nothing and the sale's total of 1000 is posted in its place.
void tst_SalesPosting::costOfGoodsSold_data()
{
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::newRow("goods at their unit cost") << "7" << "100" << "700.0000";
    QTest::newRow("goods that cost nothing move at the sale value") << "0" << "0" << "1000.0000";
}

// With AutoPostCGSVoucher on, two lines follow the sales line: 500001 is credited and 500006
// debited with the same cost, so the voucher stays balanced. The six lines are the four kinds seen
// in saleOf125() plus these two.
void tst_SalesPosting::costOfGoodsSold()
{
    QFETCH(QString, unitCost);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    AppConfig::mutableValues().AutoPostCGSVoucher = true;
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 125, kDay, {"1000", "50", "1050", "30", "0"});
    const QByteArray c = unitCost.toLatin1(), q = quantity.toLatin1();
    // The code is built from both data values, giving 100000007100 and 1000000000, because init()
    // leaves products in place and the two rows need products of different cost.
    line(sale, product(QStringLiteral("10000000") + unitCost + quantity, c.constData()), q.constData(), "10");
    QVERIFY2(save([&] { return sales.Add_SalesAccountVoucher(sale); }), qPrintable(sales.failureReason()));
    const QStringList l = lines(accountVoucher(sale));
    QCOMPARE(l.size(), 6);
    QCOMPARE(l.at(1), QStringLiteral("500001 Cr %1 Auto Sales Voucher").arg(cost));
    QCOMPARE(l.at(2), QStringLiteral("500006 Dr %1 Auto Sales Voucher").arg(cost));
    // The sale's cash amount is 0, so no receipt is written.
    QCOMPARE(cashVoucher(sale), qint64(0));
}

// A null remark takes the default and a typed one loses the blanks at its ends, but an empty text
// that is not null counts as typed and stays empty.
void tst_SalesPosting::remarks_data()
{
    QTest::addColumn<QVariant>("remarks");
    QTest::addColumn<QString>("voucherRemark");
    QTest::addColumn<QString>("lineRemark");
    QTest::newRow("none typed") << QVariant() << "Auto Sales Voucher" << "Auto Sales Voucher";
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  Paid by card ")) << "Paid by card" << "Paid by card";
    QTest::newRow("an empty text") << QVariant(QString(QLatin1String(""))) << "" << "";
}

// The document's remark reaches the sales voucher's header and the lines of both vouchers. The
// receipt's header does not take it and keeps its own dated text.
void tst_SalesPosting::remarks()
{
    QFETCH(QVariant, remarks);
    QFETCH(QString, voucherRemark);
    QFETCH(QString, lineRemark);
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 9, kDay, {"100", "0", "100", "0", "100"}, 1, 1, remarks);
    QVERIFY(save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    // The PostingBooks:: prefix is needed because the local variable voucherRemark hides the
    // helper of the same name.
    QCOMPARE(PostingBooks::voucherRemark(accountVoucher(sale)), voucherRemark);
    // With an empty remark the pattern would end in a blank; trimmed() cuts the expected text to
    // "400001 Cr 100.0000".
    QCOMPARE(lines(accountVoucher(sale)).first(), QStringLiteral("400001 Cr 100.0000 %1").arg(lineRemark).trimmed());
    QCOMPARE(PostingBooks::voucherRemark(cashVoucher(sale)), QStringLiteral("Auto Sales Voucher On 05-Mar-2011"));
    QCOMPARE(lines(cashVoucher(sale)).last(), QStringLiteral("110001 Dr 100.0000 %1").arg(lineRemark).trimmed());
    // Re-posted, the voucher says when; its lines keep the document's words.
    QVERIFY(save([&] { return sales.Update_SalesAccountVoucher(sale); }));
    QCOMPARE(PostingBooks::voucherRemark(accountVoucher(sale)), QStringLiteral("Auto Sales Voucher On 05-Mar-2011"));
    QCOMPARE(lines(accountVoucher(sale)).first(), QStringLiteral("400001 Cr 100.0000 %1").arg(lineRemark).trimmed());
}

// The cash before and after decides what happens to the receipt. Positive to positive keeps it,
// positive to zero or below removes it, and zero to positive takes the next free number. A
// negative amount is treated like no cash, not as a receipt with its sides swapped.
void tst_SalesPosting::repostingKeepsNumbers_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("cashVoucher");   // "same", "none" or the new number
    QTest::newRow("500 to 300 keeps the receipt") << "500" << "300" << "same";
    QTest::newRow("500 to 0 removes it") << "500" << "0" << "none";
    QTest::newRow("0 to 300 takes a new number") << "0" << "300" << "CR-42";
    QTest::newRow("500 to a negative amount removes it") << "500" << "-20" << "none";
    QTest::newRow("0 to a negative amount writes nothing") << "0" << "-20" << "none";
}

// The sales voucher must keep its key and number while its lines and date are replaced. With no
// expense and no discount only two lines are left, 800 on each side.
void tst_SalesPosting::repostingKeepsNumbers()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, cashVoucher);
    Cls_Sales sales;
    const QByteArray b = before.toLatin1(), a = after.toLatin1();
    const qint64 sale = document(QStringLiteral("SALES"), 125, kDay, {"1000", "0", "1000", "0", b.constData()});
    QVERIFY(save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    // Here cr is 0 in the rows that start without cash; only the "same" case compares with it.
    const qint64 sv = accountVoucher(sale), cr = PostingBooks::cashVoucher(sale);
    // The sale is edited: another total, another day, another cash amount.
    setAmounts(sale, {"800", "0", "800", "0", a.constData()});
    // The document's number becomes 126, yet the voucher must stay SV-125: its number is set by
    // the first posting and not worked out again. The date, in contrast, follows the document.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET SalesDate = ?, SalesVNo = 126 WHERE SalesID = ?"),
               {kDay.addDays(-1), sale});
    QVERIFY2(save([&] { return sales.Update_SalesAccountVoucher(sale); }), qPrintable(sales.failureReason()));
    QCOMPARE(accountVoucher(sale), sv);
    QCOMPARE(voucherNo(sv), QStringLiteral("SV-125"));
    QCOMPARE(lines(sv), (QStringList{"400001 Cr 800.0000 Auto Sales Voucher", "120001 Dr 800.0000 Auto Sales Voucher"}));
    // Both vouchers move to the new day, so there are two with a receipt and one without. The
    // vouchers from init() are dated 2011-03-01 and do not count.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherDate = '2011-03-04'")),
             cashVoucher == QLatin1String("none") ? 1 : 2);
    const qint64 now = PostingBooks::cashVoucher(sale);
    if (cashVoucher == QLatin1String("none")) {
        QCOMPARE(now, qint64(0));
        // The one receipt left in session 1 is CR-41 from init().
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'CR-%' AND SessionID = 1")), 1);
        // Removing the receipt's header alone would leave its two lines behind, so lines without a
        // voucher are counted as well.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails d WHERE NOT EXISTS"
                                      " (SELECT 1 FROM Voucher v WHERE v.VoucherID = d.VoucherID)")), 0);
    } else {
        if (cashVoucher == QLatin1String("same")) {
            // The key is compared as well as the number, so a receipt deleted and written again
            // under a new key would fail here even if it got CR-42 back.
            QCOMPARE(now, cr);
            QCOMPARE(voucherNo(now), QStringLiteral("CR-42"));
        } else {
            QCOMPARE(voucherNo(now), cashVoucher);
        }
        QCOMPARE(lines(now), (QStringList{"120001 Cr 300.0000 Auto Sales Voucher", "110001 Dr 300.0000 Auto Sales Voucher"}));
        QCOMPARE(voucherRemark(now), QStringLiteral("Auto Sales Voucher On 04-Mar-2011"));
    }
}

void tst_SalesPosting::cashOfAnOlderSessionInItsOwnSeries()
{
    // Session 1 is current; a sale of session 2 is posted. Its receipt is
    // numbered after session 2's CR-3, where no number of session 1 can collide.
    Cls_Sales sales;
    // The last two arguments are party 1 and session 2.
    const qint64 sale = document(QStringLiteral("SALES"), 7, kDay, {"100", "0", "100", "0", "100"}, 1, 2);
    QVERIFY(save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    // A number taken over all sessions would come out as CR-42 instead.
    QCOMPARE(voucherNo(cashVoucher(sale)), QStringLiteral("CR-4"));
    QCOMPARE(count(QStringLiteral("SELECT SessionID FROM Voucher WHERE VoucherID = ?"), {cashVoucher(sale)}), 2);
}

// The rows for a missing account have amounts that balance, and the amount meant for that account
// is not zero (25 of expense, 5 of discount), so the missing account is the only ground for
// refusal.
void tst_SalesPosting::refusedPostingsLeaveNothing_data()
{
    QTest::addColumn<QList<const char *>>("amounts");
    QTest::addColumn<QString>("clearSetting");
    QTest::addColumn<bool>("partyWithoutAccount");
    QTest::addColumn<QString>("reason");
    using L = QList<const char *>;
    // The credit would be 1000 and the debit only 990.
    QTest::newRow("gross below total and expense") << L{"1000", "0", "990", "0", "0"} << "" << false << "SALES 5 of 05-Mar-2011: the voucher would not balance";
    // Total and gross agree here, but 100 - 150 would leave the party with a debit of -50.
    QTest::newRow("discount above the bill") << L{"100", "0", "100", "150", "0"} << "" << false << "SALES 5 of 05-Mar-2011: the voucher would not balance";
    QTest::newRow("an amount of more than two decimals") << L{"100.005", "0", "100.005", "0", "0"} << "" << false
                                                        << "SALES 5 of 05-Mar-2011: the voucher would not balance";
    QTest::newRow("no sales account") << L{"100", "0", "100", "0", "0"} << "SalesAccount" << false
                                      << "Sales Account is missing in Configuration...";
    QTest::newRow("no expense account") << L{"100", "25", "125", "0", "0"} << "SalesExpenseAccount" << false
                                        << "Sales Expense Account is missing in Configuration...";
    QTest::newRow("no discount account") << L{"100", "0", "100", "5", "0"} << "SalesDiscountAccount" << false
                                         << "Sales Discount Account is missing in Configuration...";
    QTest::newRow("a party without a ledger account") << L{"100", "0", "100", "0", "50"} << "" << true
                                                      << "no ledger account";
}

// A refusal must show in the result and the reason, and the books must be as init() left them: two
// vouchers, no lines and no voucher found for the sale.
void tst_SalesPosting::refusedPostingsLeaveNothing()
{
    QFETCH(QList<const char *>, amounts);
    QFETCH(QString, clearSetting);
    QFETCH(bool, partyWithoutAccount);
    QFETCH(QString, reason);
    SettingsRecord &s = AppConfig::mutableValues();
    if (clearSetting == QLatin1String("SalesAccount")) s.SalesAccount = 0;
    if (clearSetting == QLatin1String("SalesExpenseAccount")) s.SalesExpenseAccount = 0;
    if (clearSetting == QLatin1String("SalesDiscountAccount")) s.SalesDiscountAccount = 0;
    qint64 party = 1;
    // The new party is given only a title and a type, so it has no ledger account to post to.
    if (partyWithoutAccount)
        party = m_db->insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyTitle, PartyTypeID) VALUES ('WALK IN', 1)"),
                                      {}, QStringLiteral("PartyID"));
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 5, kDay, amounts, party);
    QVERIFY(!save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    QVERIFY2(sales.failureReason().contains(reason), qPrintable(sales.failureReason()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
    QCOMPARE(accountVoucher(sale), qint64(0));

    // A key that names no document is no posting either.
    for (auto call : {&Cls_Sales::Add_SalesAccountVoucher, &Cls_Sales::Update_SalesAccountVoucher,
                      &Cls_Sales::Delete_SalesAccountVoucher}) {
        // First posting, re-posting and removal must each refuse an unknown key. That differs from
        // removing a known document that was not posted, which succeeds in removal().
        QVERIFY(!save([&] { return (sales.*call)(sale + 1000); }));
        QVERIFY(sales.failureReason().contains(QLatin1String("No document")));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
}

void tst_SalesPosting::repostingRefusedBeforeAnyChange()
{
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 5, kDay, {"0", "0", "0", "0", "0"});
    AppConfig::mutableValues().SalesAccount = 0;
    // With nothing sold no sales account is needed for the first posting...
    QVERIFY(save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    // The voucher itself is written even when there is nothing to put on it.
    QCOMPARE(lines(accountVoucher(sale)), QStringList{});
    // ...but a re-posting, which first removes the lines, asks for it.
    QVERIFY(!save([&] { return sales.Update_SalesAccountVoucher(sale); }));
    QCOMPARE(sales.failureReason(), QStringLiteral("Sales Account is missing in Configuration..."));
    // A finished re-posting would have changed this remark to "Auto Sales Voucher On 05-Mar-2011",
    // so the old text shows that the header was left alone.
    QCOMPARE(voucherRemark(accountVoucher(sale)), QString::fromLatin1(kAuto));
}

// Removing the posting takes the sales voucher, its receipt and the lines of both.
void tst_SalesPosting::removal()
{
    Cls_Sales sales;
    const qint64 sale = document(QStringLiteral("SALES"), 125, kDay, {"1000", "0", "1000", "0", "500"});
    const qint64 unposted = document(QStringLiteral("SALES"), 126, kDay, {"10", "0", "10", "0", "0"});
    QVERIFY(save([&] { return sales.Add_SalesAccountVoucher(sale); }));
    QVERIFY(save([&] { return sales.Delete_SalesAccountVoucher(sale); }));
    // Removing a posting that was not made counts as success, so a caller need not ask first
    // whether the document was posted.
    QVERIFY(save([&] { return sales.Delete_SalesAccountVoucher(unposted); }));
    QCOMPARE(accountVoucher(sale), qint64(0));
    QCOMPARE(cashVoucher(sale), qint64(0));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
}

// Both documents use account 500008, on opposite sides: the issue debits it against 500001, the
// receipt credits it against 500007. The prefixes SO and SI keep their vouchers apart although
// both documents have number 7.
void tst_SalesPosting::stockIssueAndReceipt()
{
    Cls_Issue stock;
    const qint64 issue = document(QStringLiteral("ISSUE"), 7, kDay, {"2500", "0", "2500", "0", "0"});
    QVERIFY(save([&] { return stock.Add_IssueAccountVoucher(issue); }));
    const qint64 so = accountVoucher(issue);
    QCOMPARE(voucherNo(so), QStringLiteral("SO-7"));
    QCOMPARE(voucherRemark(so), QStringLiteral("Auto S.Issue Voucher"));
    // The double blank is intended: the line's remark itself begins with a blank.
    QCOMPARE(lines(so), (QStringList{"500001 Cr 2500.0000  Auto SO-7 On 05-Mar-2011",
                                     "500008 Dr 2500.0000  Auto SO-7 On 05-Mar-2011"}));
    // Only the amount changes, so the voucher must keep its key and number and still have two
    // lines, not four.
    setAmounts(issue, {"2000", "0", "2000", "0", "0"});
    QVERIFY(save([&] { return stock.Update_IssueAccountVoucher(issue); }));
    QCOMPARE(accountVoucher(issue), so);
    QCOMPARE(voucherNo(so), QStringLiteral("SO-7"));
    QCOMPARE(voucherRemark(so), QStringLiteral("Auto Purchase Voucher On 05-Mar-2011"));
    QCOMPARE(lines(so), (QStringList{"500001 Cr 2000.0000  Auto SO-7 On 05-Mar-2011",
                                     "500008 Dr 2000.0000  Auto SO-7 On 05-Mar-2011"}));

    const qint64 receipt = document(QStringLiteral("RECEIVE"), 7, kDay, {"2500", "0", "2500", "0", "0"}, 1, 1,
                                    QStringLiteral("  Damaged goods "));
    QVERIFY(save([&] { return stock.Add_ReceiveAccountVoucher(receipt); }));
    const qint64 si = accountVoucher(receipt);
    QCOMPARE(voucherNo(si), QStringLiteral("SI-7"));
    QCOMPARE(voucherRemark(si), QStringLiteral("Damaged goods"));
    QCOMPARE(lines(si), (QStringList{"500007 Dr 2500.0000 Damaged goods", "500008 Cr 2500.0000 Damaged goods"}));

    const qint64 empty = document(QStringLiteral("ISSUE"), 8, kDay, {"0", "0", "0", "0", "0"});
    // An update also serves a document that was not posted before: it writes the voucher, here
    // without lines because the amount is 0.
    QVERIFY(save([&] { return stock.Update_IssueAccountVoucher(empty); }));
    QCOMPARE(voucherNo(accountVoucher(empty)), QStringLiteral("SO-8"));
    QCOMPARE(lines(accountVoucher(empty)), QStringList{});

    QVERIFY(save([&] { return stock.Delete_StockAccountVoucher(issue); }));
    QCOMPARE(accountVoucher(issue), qint64(0));
    // The voucher row is looked up by its old key too, as clearing only the document's link to it
    // would satisfy the check above.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {so}), 0);
}

void tst_SalesPosting::stockPostingRefusals()
{
    Cls_Issue stock;
    // All amounts are 0 and the missing accounts are still refused, unlike the first posting of a
    // sale with nothing sold.
    const qint64 receipt = document(QStringLiteral("RECEIVE"), 3, kDay, {"0", "0", "0", "0", "0"});
    SettingsRecord &s = AppConfig::mutableValues();
    s.StockOutAccount = 0;
    s.StockInAccount = 0;
    // With both accounts missing, the reason names the stock out account.
    QVERIFY(!save([&] { return stock.Add_ReceiveAccountVoucher(receipt); }));
    QCOMPARE(stock.failureReason(), QStringLiteral("Stock Out Account is missing in Configuration..."));
    resetSettings();
    // The reference s still reaches the live settings after the reset, so the purchase account is
    // now the only one missing.
    s.PurchaseAccount = 0;
    QVERIFY(!save([&] { return stock.Update_IssueAccountVoucher(receipt); }));
    QCOMPARE(stock.failureReason(), QStringLiteral("Purchase Account is missing in Configuration..."));
    QVERIFY(!save([&] { return stock.Add_IssueAccountVoucher(receipt + 1000); }));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
}

// Supplies main() without a GUI application. The .moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_SalesPosting)
#include "tst_SalesPosting.moc"
