// The postings of purchases, returns, the day's cash sales and staff money:
// the vouchers each writes, how a re-posting follows the cash, and that a
// posting that cannot be right is refused and leaves nothing.

#include "PostingBooks.h"
#include "ledger/Cls_PReturn.h"
#include "ledger/Cls_PayRoll.h"
#include "ledger/Cls_Purchase.h"
#include "ledger/Cls_SReturn.h"
#include "ledger/Cls_Sales.h"
#include "ledger/Cls_Sales2.h"
#include "ledger/PayRollSeries.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QTest>

using namespace PostingBooks;

namespace {
// The date is fixed because the tests spell it out in voucher remarks, such as "10-Mar-2026" and,
// for the day after, "11-Mar-2026". It also falls after the 1 March vouchers that init seeds.
// Moving it means changing those texts too.
const QDate kDay(2026, 3, 10);
}

// The tests put a document into the tables, have a posting class write its vouchers inside save(),
// and read the result back as text. A voucher line reads "account side amount remark", with the
// amount to four places, and lines are compared in the order they come back, so a reordered
// posting fails as surely as a wrong sum. Qt Test runs the private slots as tests, feeds a slot
// from the one of the same name ending in _data, and calls init again before each data row.
class tst_TradePosting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void purchaseOf500();
    void purchaseRepostedAndTheCash_data();
    void purchaseRepostedAndTheCash();
    void purchaseRefusals_data();
    void purchaseRefusals();
    void purchaseReturnOf100();
    void salesReturn();
    void salesReturnRepostingAsksForPurchaseAccount();
    void aReturnOfGoodsWithoutCostCarriesTheVouchersRemark();
    void returnsFollowTheCash_data();
    void returnsFollowTheCash();
    void dayOfCashSales();
    void dayOfTwoBusinessUnits();
    void dayPostedTwiceChangesNothing();
    void saleOfAPostedDayEditedOrRemoved();
    void aRedatedSaleLeavesItsOldDaysVouchersForItsNewDays();
    void thirdPlaceOfPaisaStillBalances_data();
    void thirdPlaceOfPaisaStillBalances();
    void unbalancedPostingNamesTheDocument();
    void staffAdvances_data();
    void staffAdvances();
    void staffAdvanceRepostedAndRefused();
    void payroll();
    void payrollRefusedWhenItsTotalDiffersFromItsLines();
    void payrollRepostedWithoutSalaryItems();

private:
    qint64 employee(const QString &name, qint64 account);
    // One set of books serves the whole run. The PostingBooks helpers are not handed this
    // connection, yet they work on the same data, so it has to be open before the first of them is
    // called.
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    // Created once in initTestCase and still valid in later tests, because init does not delete
    // what supplier() made. Documents given this id belong to a credit party and not to the
    // walk-in customer.
    qint64 m_supplier = 0;
};

void tst_TradePosting::initTestCase()
{
    // The books must exist before supplier() can add a party to them, so these two steps cannot
    // change places.
    m_db = fresh();
    RB_VERIFY_NO_THROW(m_supplier = supplier());
}

void tst_TradePosting::init()
{
    // Tests switch accounts off and turn cost posting on in the shared configuration. Without this
    // reset, a purchase account set to 0 in one test would have postings refused in the next.
    resetSettings();
    m_messages.clear();
    // The detail tables come before their headers in the list, so no detail row is left without
    // its parent on the way. Three bare vouchers are then seeded: CP-11 and CR-87 make the next
    // numbers CP-12 and CR-88, and SV-30 shows whether a day's sales voucher draws on its series.
    // They are also why a test with nothing posted counts 3 vouchers.
    RB_VERIFY_NO_THROW({
        for (const char *t : {"VoucherDetails", "Voucher", "data_SalesDetail", "data_SalesInfo", "data_EmpAdvanceDetail",
                              "data_EmpAdvanceInfo", "data_EmpPayRollDetail", "data_EmpPayRollInfo"})
            m_db->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        m_db->exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID) VALUES"
                                  " ('2026-03-01', 'CP-11', 1, 1), ('2026-03-01', 'CR-87', 1, 1), ('2026-03-01', 'SV-30', 1, 1)"));
    });
}

// Returns the new EmployeeID, while the account is what appears on the voucher lines. init leaves
// the Employees table alone, so the same names and accounts pile up over the run; tests must go by
// the returned id and not look an employee up by name.
qint64 tst_TradePosting::employee(const QString &name, qint64 account)
{
    return m_db->insertReturning(QStringLiteral("INSERT INTO Employees (EmployeeName, AccountNo) VALUES (?, ?)"),
                                 {name, account}, QStringLiteral("EmployeeID"));
}

void tst_TradePosting::purchaseOf500()
{
    Cls_Purchase purchase;
    // The five amounts are total, expense, gross, discount and cash. With the taxes set just
    // below, the gross of 610 is 500 + 20 + 85 + 5.
    const qint64 bill = document(QStringLiteral("PURCHASE"), 57, kDay, {"500", "20", "610", "10", "100"}, m_supplier);
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET SaleTax = 85, AdvTax = 5 WHERE SalesID = ?"), {bill});
    QVERIFY2(save([&] { return purchase.Add_PurchaseAccountVoucher(bill); }), qPrintable(purchase.failureReason()));
    // A document holds links to two vouchers, one for the account posting and one for the cash.
    // Both helpers give 0 where the link is empty, which later tests use as the sign that nothing
    // is posted.
    const qint64 pv = accountVoucher(bill), cp = cashVoucher(bill);
    QCOMPARE(voucherNo(pv), QStringLiteral("PV-57"));
    QCOMPARE(voucherRemark(pv), QStringLiteral("Auto Purchase Voucher"));
    // Debits are 500 + 20 + 85 + 5 = 610. Credits are the discount of 10 and the supplier's 600,
    // which is the gross less the discount, so both sides come to 610.
    QCOMPARE(lines(pv), (QStringList{"500001 Dr 500.0000 Auto Purchase Voucher", "500002 Dr 20.0000 Auto Purchase Voucher",
                                     "500003 Dr 85.0000 Auto Purchase Voucher", "500004 Dr 5.0000 Auto Purchase Voucher",
                                     "400005 Cr 10.0000 Auto Purchase Voucher", "210001 Cr 600.0000 Auto Purchase Voucher"}));
    // The payment takes the next number after the seeded CP-11, unlike the purchase voucher, which
    // carries the bill's own number 57.
    QCOMPARE(voucherNo(cp), QStringLiteral("CP-12"));
    QCOMPARE(voucherRemark(cp), QStringLiteral("Auto Purchase Voucher On 10-Mar-2026"));
    // The cash voucher debits the supplier for the 100 paid, so of the 600 credited by the
    // purchase voucher 500 stays owing.
    QCOMPARE(lines(cp), (QStringList{"210001 Dr 100.0000 Auto Purchase Voucher", "110001 Cr 100.0000 Auto Purchase Voucher"}));
}

void tst_TradePosting::purchaseRepostedAndTheCash_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("cash");   // the cash voucher after: "same", "none" or its new number
    // The rows cover the ways paid cash can move: it appears, disappears, changes, or turns
    // negative. A negative amount is treated like no cash, so the voucher goes and no line with a
    // minus sign is written.
    QTest::newRow("0 to 100") << "0" << "100" << "CP-12";
    QTest::newRow("100 to 0") << "100" << "0" << "none";
    QTest::newRow("100 to 80") << "100" << "80" << "same";
    QTest::newRow("100 to a negative amount") << "100" << "-5" << "none";
}

void tst_TradePosting::purchaseRepostedAndTheCash()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, cash);
    Cls_Purchase purchase;
    // The amounts are passed on as bare character pointers, so the byte arrays behind them need
    // names and must outlive the calls. A pointer into a temporary would dangle.
    const QByteArray b = before.toLatin1(), a = after.toLatin1();
    // The bill's remark has a space at either end. The lines compared below show "bill 4471"
    // without them, so the posting trims the text, and it puts it on the lines while the voucher's
    // own remark stays the automatic one.
    const qint64 bill = document(QStringLiteral("PURCHASE"), 57, kDay, {"500", "0", "500", "10", b.constData()}, m_supplier,
                                 1, QStringLiteral(" bill 4471 "));
    QVERIFY(save([&] { return purchase.Add_PurchaseAccountVoucher(bill); }));
    const qint64 pv = accountVoucher(bill), cp = cashVoucher(bill);
    setAmounts(bill, {"400", "0", "400", "0", a.constData()});
    // The bill is renumbered from 57 to 58 between the two postings. The voucher must still be
    // PV-57 afterwards, as a re-posting rewrites the lines of the voucher it finds and does not
    // give it a new number.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET SalesVNo = 58 WHERE SalesID = ?"), {bill});
    QVERIFY2(save([&] { return purchase.Update_PurchaseAccountVoucher(bill); }), qPrintable(purchase.failureReason()));
    // The same voucher id shows that the header was kept and not deleted and written again, so
    // whatever refers to it stays good.
    QCOMPARE(accountVoucher(bill), pv);
    QCOMPARE(voucherNo(pv), QStringLiteral("PV-57"));
    QCOMPARE(voucherRemark(pv), QStringLiteral("Auto Purchase Voucher"));
    // The discount taken off on the edit is gone from the voucher.
    QCOMPARE(lines(pv), (QStringList{"500001 Dr 400.0000 bill 4471", "210001 Cr 400.0000 bill 4471"}));
    const qint64 now = cashVoucher(bill);
    if (cash == QLatin1String("none")) {
        QCOMPARE(now, qint64(0));
        if (cp) QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {cp}), 0);
    } else {
        // For "same", the number must match the first cash voucher and the next line checks the id
        // as well, because a voucher deleted and made afresh could be given the same number again.
        QCOMPARE(voucherNo(now), cash == QLatin1String("same") ? voucherNo(cp) : cash);
        if (cash == QLatin1String("same")) QCOMPARE(now, cp);
        QCOMPARE(lines(now), (QStringList{QStringLiteral("210001 Dr %1 bill 4471").arg(Money::parse(after).toSqlText()),
                                          QStringLiteral("110001 Cr %1 bill 4471").arg(Money::parse(after).toSqlText())}));
    }
    // Re-posting must not leave an automatic voucher with no lines. The three seeded vouchers have
    // no lines either, so the ReadOnly condition has to keep them out for the count to be zero.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher v WHERE v.ReadOnly = 1 AND NOT EXISTS"
                                  " (SELECT 1 FROM VoucherDetails d WHERE d.VoucherID = v.VoucherID)")), 0);
}

void tst_TradePosting::purchaseRefusals_data()
{
    QTest::addColumn<QList<const char *>>("amounts");
    QTest::addColumn<QString>("advTax");
    QTest::addColumn<bool>("noAdvTaxAccount");
    QTest::addColumn<QString>("reason");
    using L = QList<const char *>;
    // The voucher's number goes with the rollback: the bill is named.
    QTest::newRow("discount above the bill") << L{"100", "0", "100", "120", "0"} << "0" << false
                                             << "PURCHASE 60 of 10-Mar-2026: the voucher would not balance";
    // The total of 100.005 has three places. Once a line is rounded to the paisa while the party's
    // line is not, the two sides differ by half a paisa, and even that is enough for a refusal.
    QTest::newRow("a rounded line beside an unrounded party line")
        << L{"100.005", "0", "100.005", "0", "0"} << "0" << false << "PURCHASE 60 of 10-Mar-2026: the voucher would not balance";
    QTest::newRow("advance tax without its account") << L{"100", "0", "105", "0", "0"} << "5" << true
                                                     << "Purchase AdvTax Account is missing in Configuration...";
}

void tst_TradePosting::purchaseRefusals()
{
    QFETCH(QList<const char *>, amounts);
    QFETCH(QString, advTax);
    QFETCH(bool, noAdvTaxAccount);
    QFETCH(QString, reason);
    // An account number of 0 counts as not configured. The setting lasts until init runs before
    // the next row, so it still holds for the second posting at the end of this test.
    if (noAdvTaxAccount) AppConfig::mutableValues().PurchaseAdvTaxAccount = 0;
    Cls_Purchase purchase;
    const qint64 bill = document(QStringLiteral("PURCHASE"), 60, kDay, amounts, m_supplier);
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET AdvTax = ? WHERE SalesID = ?"), {advTax, bill});
    QVERIFY(!save([&] { return purchase.Add_PurchaseAccountVoucher(bill); }));
    // Only part of the text is compared, because the refusal for an unbalanced voucher goes on to
    // give the debits and credits.
    QVERIFY2(purchase.failureReason().contains(reason), qPrintable(purchase.failureReason()));
    // The count of 3 is the seeded vouchers alone: a header written before the refusal must be
    // gone, and the bill must not point to it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 3);
    QCOMPARE(accountVoucher(bill), qint64(0));
    // Without advance tax the missing account is no matter.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET AdvTax = 0, TotalAmount = 100, GrossAmount = 100,"
                              " SpecialDiscount = 0 WHERE SalesID = ?"), {bill});
    // The same posting object is used again after its refusal, so a failure must not linger in it.
    // In the row without an advance tax account that account is still 0 here, which shows it is
    // asked for only when there is tax to post.
    QVERIFY2(save([&] { return purchase.Add_PurchaseAccountVoucher(bill); }), qPrintable(purchase.failureReason()));
}

void tst_TradePosting::purchaseReturnOf100()
{
    Cls_PReturn preturn;
    // Gross 110 is 100 + 10, and less the discount of 5 that leaves 105, all of it received in
    // cash. A return turns the purchase round: goods and expense are credited, discount and
    // supplier debited, 110 on either side.
    const qint64 ret = document(QStringLiteral("PRETURN"), 4, kDay, {"100", "10", "110", "5", "105"}, m_supplier);
    QVERIFY2(save([&] { return preturn.Add_PReturnAccountVoucher(ret); }), qPrintable(preturn.failureReason()));
    const qint64 pr = accountVoucher(ret);
    QCOMPARE(voucherNo(pr), QStringLiteral("PR-4"));
    QCOMPARE(voucherRemark(pr), QStringLiteral("Auto PReturn Voucher"));
    QCOMPARE(lines(pr), (QStringList{"400001 Cr 100.0000 Auto PReturn Voucher", "400002 Cr 10.0000 Auto PReturn Voucher",
                                     "500005 Dr 5.0000 Auto PReturn Voucher", "210001 Dr 105.0000 Auto PReturn Voucher"}));
    const qint64 cr = cashVoucher(ret);
    // The supplier pays the money back, so this is a receipt after the seeded CR-87 and not a
    // payment.
    QCOMPARE(voucherNo(cr), QStringLiteral("CR-88"));
    QCOMPARE(voucherRemark(cr), QStringLiteral("Auto PReturn Voucher On 10-Mar-2026"));
    QCOMPARE(lines(cr), (QStringList{"210001 Cr 105.0000 Auto PReturn Voucher", "110001 Dr 105.0000 Auto PReturn Voucher"}));
    QVERIFY(save([&] { return preturn.Update_PReturnAccountVoucher(ret); }));
    // Re-posting rewrites the voucher's own remark, and the wording differs from the first
    // posting: "P.Return" with a dot in place of "PReturn". The number stays.
    QCOMPARE(voucherRemark(pr), QStringLiteral("Auto P.Return Voucher"));
    QCOMPARE(voucherNo(pr), QStringLiteral("PR-4"));
}

void tst_TradePosting::salesReturn()
{
    // The cost lines are wanted here, so the posting of cost is turned on for this test; init puts
    // the settings back for the next one.
    AppConfig::mutableValues().AutoPostCGSVoucher = true;
    Cls_SReturn sreturn;
    const qint64 ret = document(QStringLiteral("SRETURN"), 9, QDate(2024, 3, 5), {"200", "10", "210", "5", "100"});
    // Two pieces go back at a sale price of 100 each and a cost of 60 each. The sale price gives
    // the 200 of the return, and the cost gives 2 x 60 = 120 for the two cost lines.
    line(ret, product(QStringLiteral("100000000109"), "60"), "2", "100");
    QVERIFY2(save([&] { return sreturn.Add_SReturnAccountVoucher(ret); }), qPrintable(sreturn.failureReason()));
    const qint64 sr = accountVoucher(ret);
    QCOMPARE(voucherNo(sr), QStringLiteral("SR-9"));
    QCOMPARE(voucherRemark(sr), QStringLiteral("Auto S.Return Voucher"));
    // The debits are 200 + 120 + 10 = 330 and the credits 120 + 5 + 205 = 330. The cost pair
    // balances in itself and carries the voucher's remark "Auto S.Return Voucher", while the other
    // lines say "SReturn" without the dot; the difference is part of what is checked.
    QCOMPARE(lines(sr), (QStringList{"400001 Dr 200.0000 Auto SReturn Voucher", "500001 Dr 120.0000 Auto S.Return Voucher",
                                     "500006 Cr 120.0000 Auto S.Return Voucher", "400002 Dr 10.0000 Auto SReturn Voucher",
                                     "500005 Cr 5.0000 Auto SReturn Voucher", "120001 Cr 205.0000 Auto SReturn Voucher"}));
    const qint64 cp = cashVoucher(ret);
    // Money handed back to a customer leaves the cash account, so a sales return draws from the CP
    // series, where the purchase return above draws from CR.
    QCOMPARE(voucherNo(cp), QStringLiteral("CP-12"));
    QCOMPARE(voucherRemark(cp), QStringLiteral("Auto SReturn Voucher On 05-Mar-2024"));
    QCOMPARE(lines(cp), (QStringList{"120001 Dr 100.0000 Auto SReturn Voucher", "110001 Cr 100.0000 Auto SReturn Voucher"}));
}

void tst_TradePosting::salesReturnRepostingAsksForPurchaseAccount()
{
    Cls_SReturn sreturn;
    const qint64 ret = document(QStringLiteral("SRETURN"), 9, kDay, {"200", "0", "200", "0", "0"});
    QVERIFY(save([&] { return sreturn.Add_SReturnAccountVoucher(ret); }));
    // The account is cleared only after the first posting has gone through, so the refusal that
    // follows belongs to the re-posting. This return has no goods lines, yet the purchase account
    // is still required.
    AppConfig::mutableValues().PurchaseAccount = 0;
    QVERIFY(!save([&] { return sreturn.Update_SReturnAccountVoucher(ret); }));
    QCOMPARE(sreturn.failureReason(), QStringLiteral("Purchase Account is missing in Configuration..."));
    // Both lines of the first posting must survive the refused one: had the old lines been cleared
    // without a rollback, the voucher would stand empty.
    QCOMPARE(lines(accountVoucher(ret)).size(), 2);
}

// Cash 0 -> 100, 100 -> 0 and 100 -> 80 on the two returns.
void tst_TradePosting::aReturnOfGoodsWithoutCostCarriesTheVouchersRemark()
{
    // Goods that cost nothing go back at their sale value, under the voucher's own remark.
    AppConfig::mutableValues().AutoPostCGSVoucher = true;
    Cls_SReturn sreturn;
    const qint64 ret = document(QStringLiteral("SRETURN"), 9, kDay, {"200", "0", "200", "0", "0"});
    // The product's cost is 0, so the cost pair falls back on 2 x 100 = 200. With a cost of 60 the
    // same goods would give 120, as in the sales return test.
    line(ret, product(QStringLiteral("100000000116"), "0"), "2", "100");
    QVERIFY2(save([&] { return sreturn.Add_SReturnAccountVoucher(ret); }), qPrintable(sreturn.failureReason()));
    QCOMPARE(lines(accountVoucher(ret)),
             (QStringList{"400001 Dr 200.0000 Auto SReturn Voucher", "500001 Dr 200.0000 Auto S.Return Voucher",
                          "500006 Cr 200.0000 Auto S.Return Voucher", "120001 Cr 200.0000 Auto SReturn Voucher"}));
}

void tst_TradePosting::returnsFollowTheCash_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("cash");
    for (const char *t : {"SRETURN", "PRETURN"}) {
        // Cash on a sales return is paid out and on a purchase return received, so the number
        // expected for a new cash voucher depends on the kind of return: CP-12 or CR-88.
        const QString series = QLatin1String(t) == QLatin1String("SRETURN") ? QStringLiteral("CP-12") : QStringLiteral("CR-88");
        const QByteArray kind(t);
        QTest::newRow((kind + " 0 to 100").constData()) << QString::fromLatin1(kind) << "0" << "100" << series;
        QTest::newRow((kind + " 100 to 0").constData()) << QString::fromLatin1(kind) << "100" << "0" << "none";
        QTest::newRow((kind + " 100 to 80").constData()) << QString::fromLatin1(kind) << "100" << "80" << "same";
        QTest::newRow((kind + " 0 to a negative amount").constData()) << QString::fromLatin1(kind) << "0" << "-3" << "none";
    }
}

void tst_TradePosting::returnsFollowTheCash()
{
    QFETCH(QString, type);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, cash);
    Cls_SReturn sreturn;
    Cls_PReturn preturn;
    const bool sales = type == QLatin1String("SRETURN");
    // Sales and purchase returns are posted by separate classes with methods of the same shape.
    // These two lambdas pick the class by the row's type, so that one test body serves both.
    const auto add = [&](qint64 id) { return sales ? sreturn.Add_SReturnAccountVoucher(id) : preturn.Add_PReturnAccountVoucher(id); };
    const auto update = [&](qint64 id) {
        return sales ? sreturn.Update_SReturnAccountVoucher(id) : preturn.Update_PReturnAccountVoucher(id);
    };
    const QByteArray b = before.toLatin1(), a = after.toLatin1();
    const qint64 ret = document(type, 3, kDay, {"150", "0", "150", "0", b.constData()}, sales ? 1 : m_supplier);
    QVERIFY(save([&] { return add(ret); }));
    // Kept before the amounts change, so that the "same" row can tell an updated voucher from a
    // replaced one. It is 0 in the rows that start without cash.
    const qint64 first = cashVoucher(ret);
    setAmounts(ret, {"150", "0", "150", "0", a.constData()});
    QVERIFY(save([&] { return update(ret); }));
    const qint64 now = cashVoucher(ret);
    if (cash == QLatin1String("none")) {
        QCOMPARE(now, qint64(0));
    } else if (cash == QLatin1String("same")) {
        QCOMPARE(now, first);
        QCOMPARE(lines(now).size(), 2);
        // The first line must hold the new 80. The leading space makes the match cover the whole
        // amount, so 180.0000 would not pass.
        QVERIFY(lines(now).first().contains(QLatin1String(" 80.0000")));
    } else {
        QCOMPARE(voucherNo(now), cash);
    }
    // The next number and the one after it are looked for in both series. One voucher may exist if
    // there is cash and none otherwise, which catches a second voucher beside the first as well as
    // one left behind after the cash went.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo IN ('CP-12', 'CR-88', 'CP-13', 'CR-89')")),
             now ? 1 : 0);
}

void tst_TradePosting::dayOfCashSales()
{
    // The day's cash sales share one pair of vouchers. Sales are 600 + 400 = 1000, less a discount
    // of 20, so the walk-in customer is debited 980, and the cash of 600 + 380 = 980 clears that
    // again.
    Cls_Sales2 day;
    const qint64 a = document(QStringLiteral("SALES"), 1, kDay, {"600", "0", "600", "0", "600"});
    const qint64 b = document(QStringLiteral("SALES"), 2, kDay, {"400", "0", "400", "20", "380"});
    // Not a sale, not the walk-in customer, not that day: none of these.
    const qint64 pending = document(QStringLiteral("PENDING"), 1, kDay, {"50", "0", "50", "0", "0"});
    const qint64 credit = document(QStringLiteral("SALES"), 3, kDay, {"70", "0", "70", "0", "0"}, m_supplier);
    const qint64 other = document(QStringLiteral("SALES"), 4, kDay.addDays(1), {"90", "0", "90", "0", "0"});
    QVERIFY2(save([&] { return day.Add_SalesAccountVoucher(kDay); }), qPrintable(day.failureReason()));
    const qint64 sv = accountVoucher(a), cr = cashVoucher(a);
    QCOMPARE(accountVoucher(b), sv);
    QCOMPARE(cashVoucher(b), cr);
    // The number of the last sale it posts, whatever the series has reached.
    QCOMPARE(voucherNo(sv), QStringLiteral("SV-2"));
    QCOMPARE(voucherRemark(sv), QStringLiteral("Auto Net Cash Sales Voucher as on 10-Mar-2026"));
    const QString r = QStringLiteral(" Auto Net Cash Sales Voucher as on 10-Mar-2026");
    QCOMPARE(lines(sv), (QStringList{"400001 Cr 1000.0000" + r, "500005 Dr 20.0000" + r, "120001 Dr 980.0000" + r}));
    QCOMPARE(voucherNo(cr), QStringLiteral("CR-88"));
    QCOMPARE(voucherRemark(cr), QStringLiteral("Auto Sales Voucher On 10-Mar-2026"));
    QCOMPARE(lines(cr), (QStringList{"120001 Cr 980.0000" + r, "110001 Dr 980.0000" + r}));
    for (qint64 untouched : {pending, credit, other}) QCOMPARE(accountVoucher(untouched), qint64(0));
    // A day without sales of the walk-in customer posts nothing.
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay.addDays(-5)); }));
    // The three seeded vouchers, the day's sales voucher and its receipt make five. The empty day
    // reported success and added none.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 5);
}

void tst_TradePosting::dayOfTwoBusinessUnits()
{
    Cls_Sales2 day;
    const qint64 a = document(QStringLiteral("SALES"), 1, kDay, {"600", "0", "600", "0", "0"});
    const qint64 b = document(QStringLiteral("SALES"), 2, kDay, {"400", "0", "400", "0", "400"});
    // The second sale is moved to another business unit before the day is posted. One call then
    // has to write a separate sales voucher for each unit, with the receipt kept to the unit that
    // took cash.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET BusinessUnitID = 2 WHERE SalesID = ?"), {b});
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    QVERIFY(accountVoucher(a) != accountVoucher(b));
    // Twenty characters reach just past the amount, to the first letter of the remark, so the
    // comparison covers account, side and sum and leaves the long remark out.
    QCOMPARE(lines(accountVoucher(a)).first().left(20), QStringLiteral("400001 Cr 600.0000 A"));
    QCOMPARE(lines(accountVoucher(b)).first().left(20), QStringLiteral("400001 Cr 400.0000 A"));
    QCOMPARE(cashVoucher(a), qint64(0));
    // The helper returns the first value of the query, so what is compared here is the business
    // unit itself, 2, and not a number of rows.
    QCOMPARE(count(QStringLiteral("SELECT BusinessUnitID FROM Voucher WHERE VoucherID = ?"), {cashVoucher(b)}), 2);
    // Each unit's voucher is numbered from the last sale in that unit, so sales 1 and 2 give SV-1
    // and SV-2 although they share a day.
    QCOMPARE(voucherNo(accountVoucher(a)), QStringLiteral("SV-1"));
    QCOMPARE(voucherNo(accountVoucher(b)), QStringLiteral("SV-2"));
}

void tst_TradePosting::dayPostedTwiceChangesNothing()
{
    Cls_Sales2 day;
    const qint64 a = document(QStringLiteral("SALES"), 1, kDay, {"600", "0", "600", "0", "600"});
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    const qint64 sv = accountVoucher(a);
    const int vouchers = count(QStringLiteral("SELECT COUNT(*) FROM Voucher"));
    const int details = count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails"));
    // The day's sale already has its vouchers, so a second closing finds nothing to post. It must
    // succeed and not refuse, since counts and links alike stay as they were.
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), vouchers);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), details);
    QCOMPARE(accountVoucher(a), sv);
}

void tst_TradePosting::saleOfAPostedDayEditedOrRemoved()
{
    Cls_Sales2 day;
    const qint64 a = document(QStringLiteral("SALES"), 1, kDay, {"600", "0", "600", "0", "600"});
    const qint64 b = document(QStringLiteral("SALES"), 2, kDay, {"400", "0", "400", "0", "0"});
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    const qint64 sv = accountVoucher(a), cr = cashVoucher(a);
    const QString r = QStringLiteral(" Auto Net Cash Sales Voucher as on 10-Mar-2026");
    // One sale edited: the day's vouchers carry both sales still.
    setAmounts(b, {"500", "0", "500", "0", "100"});
    QVERIFY2(save([&] { return day.Update_SalesAccountVoucher(b); }), qPrintable(day.failureReason()));
    QCOMPARE(accountVoucher(b), sv);
    QCOMPARE(lines(sv), (QStringList{"400001 Cr 1100.0000" + r, "120001 Dr 1100.0000" + r}));
    QCOMPARE(lines(cr), (QStringList{"120001 Cr 700.0000" + r, "110001 Dr 700.0000" + r}));
    // One removed: the other stays posted on its own.
    QVERIFY(save([&] { return day.Delete_SalesAccountVoucher(a); }));
    QCOMPARE(accountVoucher(a), qint64(0));
    QCOMPARE(lines(sv), (QStringList{"400001 Cr 500.0000" + r, "120001 Dr 500.0000" + r}));
    QCOMPARE(lines(cr), (QStringList{"120001 Cr 100.0000" + r, "110001 Dr 100.0000" + r}));
    // The last removed: the vouchers go with it.
    QVERIFY(save([&] { return day.Delete_SalesAccountVoucher(b); }));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID IN (?, ?)"), {sv, cr}), 0);
}

void tst_TradePosting::aRedatedSaleLeavesItsOldDaysVouchersForItsNewDays()
{
    Cls_Sales2 day;
    const QDate next = kDay.addDays(1), later = kDay.addDays(2);
    const qint64 a = document(QStringLiteral("SALES"), 1, kDay, {"600", "0", "600", "0", "600"});
    const qint64 b = document(QStringLiteral("SALES"), 2, kDay, {"400", "0", "400", "0", "400"});
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    const qint64 c = document(QStringLiteral("SALES"), 3, next, {"50", "0", "50", "0", "50"});
    // The 11th has to be posted before the second sale moves there, so that the update meets a day
    // which already has vouchers to join.
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(next); }));
    const qint64 tenth = accountVoucher(a), eleventh = accountVoucher(c);
    QVERIFY(tenth != eleventh);
    const QString r10 = QStringLiteral(" Auto Net Cash Sales Voucher as on 10-Mar-2026");
    const QString r11 = QStringLiteral(" Auto Net Cash Sales Voucher as on 11-Mar-2026");

    // Re-dated to a posted day: its revenue and cash leave the 10th and join the 11th.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesID = ?"), {next, b});
    QVERIFY2(save([&] { return day.Update_SalesAccountVoucher(b); }), qPrintable(day.failureReason()));
    QCOMPARE(lines(tenth), (QStringList{"400001 Cr 600.0000" + r10, "120001 Dr 600.0000" + r10}));
    QCOMPARE(lines(cashVoucher(a)), (QStringList{"120001 Cr 600.0000" + r10, "110001 Dr 600.0000" + r10}));
    QCOMPARE(accountVoucher(b), eleventh);
    QCOMPARE(cashVoucher(b), cashVoucher(c));
    QCOMPARE(lines(eleventh), (QStringList{"400001 Cr 450.0000" + r11, "120001 Dr 450.0000" + r11}));
    QCOMPARE(lines(cashVoucher(c)), (QStringList{"120001 Cr 450.0000" + r11, "110001 Dr 450.0000" + r11}));

    // Re-dated to a day not posted yet: it waits for that day's closing.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesID = ?"), {later, b});
    // The 11th falls back to its own 50. No voucher is started for the new day, as that is left to
    // Add_SalesAccountVoucher; until then both of the sale's links are empty.
    QVERIFY(save([&] { return day.Update_SalesAccountVoucher(b); }));
    QCOMPARE(accountVoucher(b), qint64(0));
    QCOMPARE(cashVoucher(b), qint64(0));
    QCOMPARE(lines(eleventh), (QStringList{"400001 Cr 50.0000" + r11, "120001 Dr 50.0000" + r11}));
    QVERIFY(save([&] { return day.Add_SalesAccountVoucher(later); }));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ? AND VoucherDate = ?"), {accountVoucher(b), later}),
             1);
    // The four are the seeded SV-30 and one sales voucher for each of the three days, so moving
    // the sale twice left no stray voucher behind.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), 4);
}

void tst_TradePosting::thirdPlaceOfPaisaStillBalances_data()
{
    QTest::addColumn<bool>("withItsDay");
    QTest::addColumn<QStringList>("amounts");   // of each of two sales: total, expense, gross, discount, cash
    QTest::addColumn<QString>("expense");       // the expense line
    QTest::addColumn<QString>("party");         // the party's line
    // Exactly, 100.01 + 10.125 is 110.135, but the gross is held as 110.14. The expense is
    // therefore booked as 110.14 - 100.01 = 10.13.
    QTest::newRow("an expense of 10.125, posted on its own") << false << QStringList{"100.01", "10.125", "110.14", "0", "0"}
                                                              << "10.1300" << "110.1400";
    // Two such sales give 2 x 10.13 = 20.26 against a gross of 220.28. Adding the raw expenses
    // first would give 20.25 and leave the voucher a paisa short, so the rounding has to be done
    // sale by sale.
    QTest::newRow("two such sales posted with their day") << true << QStringList{"100.01", "10.125", "110.14", "0", "0"}
                                                          << "20.2600" << "220.2800";
    // Here the party owes 94.88 a sale, so a discount of 5.125 is booked as 5.12 and two sales
    // come to 189.76. Summing the raw discounts to 10.25 would give 189.75. The empty expense
    // means that no expense line is looked for.
    QTest::newRow("a discount of 5.125, with its day") << true << QStringList{"100", "0", "100", "5.125", "94.88"}
                                                       << "" << "189.7600";
}

// Books of an earlier version kept an expense or a discount to three places.
// The sale's own posting, and its day's at the closing, still balance: the
// expense books the paisa its gross holds, the party owes the gross less the
// discount as booked.
void tst_TradePosting::thirdPlaceOfPaisaStillBalances()
{
    QFETCH(bool, withItsDay);
    QFETCH(QStringList, amounts);
    QFETCH(QString, expense);
    QFETCH(QString, party);
    // These byte arrays own the text that the list of pointers below refers to, and have to live
    // until the last document is written. Pointers taken from temporaries inside the loop would be
    // dangling by then.
    QList<QByteArray> held;
    for (const QString &a : amounts) held << a.toLatin1();
    QList<const char *> figures;
    for (const QByteArray &a : held) figures << a.constData();
    const qint64 first = document(QStringLiteral("SALES"), 1, kDay, figures);
    Cls_Sales sale;
    Cls_Sales2 day;
    qint64 v = 0;
    // A sale can be posted on its own through Cls_Sales or together with its day through
    // Cls_Sales2. The same figures go through either way, and in the second both sales must end on
    // one voucher.
    if (withItsDay) {
        const qint64 second = document(QStringLiteral("SALES"), 2, kDay, figures);
        QVERIFY2(save([&] { return day.Add_SalesAccountVoucher(kDay); }), qPrintable(day.failureReason()));
        v = accountVoucher(first);
        QCOMPARE(accountVoucher(second), v);
    } else {
        QVERIFY2(save([&] { return sale.Add_SalesAccountVoucher(first); }), qPrintable(sale.failureReason()));
        v = accountVoucher(first);
    }
    QVERIFY(v > 0);
    const QStringList l = lines(v);
    QVERIFY2(balanced(l), qPrintable(l.join('\n')));
    if (!expense.isEmpty()) {
        const QStringList e = l.filter(QStringLiteral("400002 Cr "));
        QCOMPARE(e.size(), 1);
        // The third field of a line, counted from 0 and split at spaces, is its amount. The remark
        // after it is left out, because the two ways of posting are not held to one wording here.
        QCOMPARE(e.first().section(' ', 2, 2), expense);
    }
    const QStringList p = l.filter(QStringLiteral("120001 Dr "));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first().section(' ', 2, 2), party);
    if (withItsDay) {
        // Changed once more, its day re-posts as soundly.
        QVERIFY2(save([&] { return day.Update_SalesAccountVoucher(first); }), qPrintable(day.failureReason()));
        QVERIFY(balanced(v));
    }
}

// Where a posting cannot balance, the clerk is told which documents to look
// at: the voucher's number went with the rollback.
void tst_TradePosting::unbalancedPostingNamesTheDocument()
{
    Cls_Sales2 day;
    // Sale 12 has a total of 100 but a gross of 150 with no expense to explain it. Sale 13 is
    // sound, but it goes into the same voucher, so the sums are 150 + 20 = 170 against 100 + 20 =
    // 120 and the message names both.
    document(QStringLiteral("SALES"), 12, kDay, {"100", "0", "150", "0", "0"});
    document(QStringLiteral("SALES"), 13, kDay, {"20", "0", "20", "0", "0"});
    QVERIFY(!save([&] { return day.Add_SalesAccountVoucher(kDay); }));
    QCOMPARE(day.failureReason(), QStringLiteral("SALES 12 of 10-Mar-2026, SALES 13 of 10-Mar-2026: the voucher would not"
                                                 " balance: debits 170.0000, credits 120.0000."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 3);
    // The sound sale must not stay linked either: the day is posted whole or not at all.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE AccountVoucherID IS NOT NULL")), 0);
}

void tst_TradePosting::staffAdvances_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("employeeSide");
    QTest::addColumn<QString>("cashSide");
    QTest::newRow("advance") << QVariant(QStringLiteral("ADVANCE")) << "AP-1" << "Dr" << "Cr";
    // A missing kind is stored as NULL and posted as an advance, with the same series and sides as
    // the row above.
    QTest::newRow("no kind is an advance") << QVariant() << "AP-1" << "Dr" << "Cr";
    QTest::newRow("loan") << QVariant(QStringLiteral("LOAN")) << "LP-1" << "Dr" << "Cr";
    // A refund brings money in, so the sides turn round: the employee is credited and cash
    // debited. It also has a series of its own, AR.
    QTest::newRow("refund") << QVariant(QStringLiteral("REFUND")) << "AR-1" << "Cr" << "Dr";
}

void tst_TradePosting::staffAdvances()
{
    QFETCH(QVariant, type);
    QFETCH(QString, number);
    QFETCH(QString, employeeSide);
    QFETCH(QString, cashSide);
    // The two employees have separate accounts, so the voucher shows a line for each of them
    // against a single cash line.
    const qint64 aslam = employee(QStringLiteral("ASLAM"), 130001), bilal = employee(QStringLiteral("BILAL"), 130002);
    const qint64 doc = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_EmpAdvanceInfo (AdvanceDate, AdvanceVNo, SessionID, BusinessUnitID, Type)"
                       " VALUES ('2010-03-05', 1, 1, 1, ?)"),
        {type.isValid() ? type : QVariant(QMetaType::fromType<QString>())}, QStringLiteral("AdvanceID"));
    // The three details try three cases: no remark, which gets an automatic text with the
    // voucher's number and date; a remark with spaces round it, which is trimmed; and an amount of
    // 0, which writes no line. Cash is 5000 + 3000 = 8000.
    m_db->exec(QStringLiteral("INSERT INTO data_EmpAdvanceDetail (AdvanceID, EmployeeID, Amount, Remarks) VALUES"
                              " (?, ?, 5000, NULL), (?, ?, 3000, ' March '), (?, ?, 0, NULL)"),
               {doc, aslam, doc, bilal, doc, bilal});
    // The document is already stored with number 1, and the next number is still 1. It moves to 2
    // only once the voucher has been posted, so it follows the vouchers and not the documents.
    QCOMPARE(NextAdvanceVoucherNo(type.toString().isEmpty() ? QStringLiteral("ADVANCE") : type.toString()), qint64(1));
    Cls_PayRoll staff;
    QVERIFY2(save([&] { return staff.Add_AdvancRefundLoanVoucher(doc); }), qPrintable(staff.failureReason()));
    const qint64 v = m_db->scalar(QStringLiteral("SELECT AccountVoucherID FROM data_EmpAdvanceInfo WHERE AdvanceID = ?"), {doc}).toLongLong();
    QCOMPARE(voucherNo(v), number);
    QCOMPARE(voucherRemark(v), QStringLiteral("Auto APV Voucher"));
    QCOMPARE(lines(v), (QStringList{QStringLiteral("130001 %1 5000.0000  Auto %2 On 05-Mar-2010").arg(employeeSide, number),
                                    QStringLiteral("130002 %1 3000.0000 March").arg(employeeSide),
                                    QStringLiteral("110001 %1 8000.0000 Auto Account Voucher").arg(cashSide)}));
    QCOMPARE(NextAdvanceVoucherNo(type.toString().isEmpty() ? QStringLiteral("ADVANCE") : type.toString()), qint64(2));
}

void tst_TradePosting::staffAdvanceRepostedAndRefused()
{
    const qint64 aslam = employee(QStringLiteral("ASLAM"), 130001);
    const qint64 doc = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_EmpAdvanceInfo (AdvanceDate, AdvanceVNo, SessionID, BusinessUnitID, Type)"
                       " VALUES ('2010-03-05', 1, 1, 1, 'ADVANCE')"), {}, QStringLiteral("AdvanceID"));
    m_db->exec(QStringLiteral("INSERT INTO data_EmpAdvanceDetail (AdvanceID, EmployeeID, Amount) VALUES (?, ?, 700)"), {doc, aslam});
    Cls_PayRoll staff;
    QVERIFY(save([&] { return staff.Add_AdvancRefundLoanVoucher(doc); }));
    const auto voucher = [&] {
        return m_db->scalar(QStringLiteral("SELECT AccountVoucherID FROM data_EmpAdvanceInfo WHERE AdvanceID = ?"), {doc}).toLongLong();
    };
    const qint64 v = voucher();
    // The kind changes to a refund: the voucher keeps its number, its lines turn round.
    m_db->exec(QStringLiteral("UPDATE data_EmpAdvanceInfo SET Type = 'REFUND' WHERE AdvanceID = ?"), {doc});
    QVERIFY(save([&] { return staff.Update_AdvancRefundLoanVoucher(doc); }));
    QCOMPARE(voucher(), v);
    QCOMPARE(voucherNo(v), QStringLiteral("AP-1"));
    // The automatic remark goes on naming AP-1, as it is built from the number the voucher kept
    // and not from the series that refunds have.
    QCOMPARE(lines(v), (QStringList{"130001 Cr 700.0000  Auto AP-1 On 05-Mar-2010", "110001 Dr 700.0000 Auto Account Voucher"}));
    // A kind the books do not know is refused; nothing changes.
    m_db->exec(QStringLiteral("UPDATE data_EmpAdvanceInfo SET Type = 'BONUS' WHERE AdvanceID = ?"), {doc});
    QVERIFY(!save([&] { return staff.Update_AdvancRefundLoanVoucher(doc); }));
    QVERIFY(staff.failureReason().contains(QLatin1String("BONUS")));
    // The refused kind was stored outside save() and stays in the table, but the voucher keeps the
    // two lines it had as a refund.
    QCOMPARE(lines(v).size(), 2);
    // An id that matches no document is a refusal too, not a posting of nothing that counts as
    // success.
    QVERIFY(!save([&] { return staff.Add_AdvancRefundLoanVoucher(doc + 100); }));
    // The document still has the unknown kind at this point, so removing a voucher must not depend
    // on the kind being one that can be posted.
    QVERIFY(save([&] { return staff.Delete_AdvancRefundLoanVoucher(doc); }));
    QCOMPARE(voucher(), qint64(0));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {v}), 0);
}

void tst_TradePosting::payroll()
{
    const qint64 aslam = employee(QStringLiteral("ASLAM"), 130001), bilal = employee(QStringLiteral("BILAL"), 130002);
    const qint64 pay = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_EmpPayRollInfo (PayRollDate, PayRollVNo, SessionID, BusinessUnitID, TotalPayable,"
                       " TotalLoan, TotalSecurity, TotalOverTime) VALUES ('2026-03-31', 1, 1, 1, 45000, 2000, 500, 1200)"),
        {}, QStringLiteral("PayRollID"));
    // The details add up to the header: 25000 + 20000 = 45000 payable, and 1500 - 300 = 1200
    // overtime. A negative overtime stands for short time, which the employee owes.
    m_db->exec(QStringLiteral("INSERT INTO data_EmpPayRollDetail (PayRollID, EmployeeID, Payable, Loan, Security, OverTime)"
                              " VALUES (?, ?, 25000, 2000, 500, 1500), (?, ?, 20000, 0, 0, -300)"),
               {pay, aslam, pay, bilal});
    Cls_PayRoll staff;
    QVERIFY2(save([&] { return staff.Add_PayRollVoucher(pay); }), qPrintable(staff.failureReason()));
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT AccountVoucherID, CashVoucherID FROM data_EmpPayRollInfo WHERE PayRollID = ?"), {pay});
    QVERIFY(q.next());
    // Mind the columns: AccountVoucherID holds the CP voucher that pays the salaries, and
    // CashVoucherID holds the SP voucher with loans, security and overtime.
    const qint64 cp = q.value(0).toLongLong(), sp = q.value(1).toLongLong();
    QCOMPARE(voucherNo(cp), QStringLiteral("CP-12"));
    QCOMPARE(voucherRemark(cp), QStringLiteral("Auto Pay Roll Voucher"));
    QCOMPARE(lines(cp), (QStringList{"110001 Cr 45000.0000 Employee Salary Paid", "130001 Dr 25000.0000 Employee Salary Paid",
                                     "130002 Dr 20000.0000 Employee Salary Paid"}));
    QCOMPARE(voucherNo(sp), QStringLiteral("SP-1"));
    QCOMPARE(voucherRemark(sp), QStringLiteral("Auto Account Voucher"));
    // Loan 2000 + security 500 - overtime 1500 + short time 300 = 1300 from cash.
    QCOMPARE(lines(sp), (QStringList{"130001 Cr 2000.0000 Employee Loan Receipt", "130001 Cr 500.0000 Employee Security Receipt",
                                     "130001 Dr 1500.0000 Employee Over Time Payment",
                                     "130002 Cr 300.0000 Employee Short Time Receipt",
                                     "110001 Dr 1300.0000 Employee Salary Voucher"}));
    QCOMPARE(NextSalaryVoucherNo(), qint64(2));
}

void tst_TradePosting::payrollRefusedWhenItsTotalDiffersFromItsLines()
{
    const qint64 aslam = employee(QStringLiteral("ASLAM"), 130001);
    const qint64 pay = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_EmpPayRollInfo (PayRollDate, PayRollVNo, SessionID, BusinessUnitID, TotalPayable)"
                       " VALUES ('2026-03-31', 1, 1, 1, 30000)"), {}, QStringLiteral("PayRollID"));
    // The one line pays 25000 while the header says 30000. Cash is posted from one figure and
    // employees from the other, so the gap of 5000 has to stop the posting.
    m_db->exec(QStringLiteral("INSERT INTO data_EmpPayRollDetail (PayRollID, EmployeeID, Payable) VALUES (?, ?, 25000)"), {pay, aslam});
    Cls_PayRoll staff;
    QVERIFY(!save([&] { return staff.Add_PayRollVoucher(pay); }));
    QVERIFY2(staff.failureReason().contains(QLatin1String("does not balance")), qPrintable(staff.failureReason()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 3);
    QVERIFY(!save([&] { return staff.Delete_PayRollVoucher(pay + 100); }));
}

void tst_TradePosting::payrollRepostedWithoutSalaryItems()
{
    const qint64 aslam = employee(QStringLiteral("ASLAM"), 130001);
    const qint64 pay = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_EmpPayRollInfo (PayRollDate, PayRollVNo, SessionID, BusinessUnitID, TotalPayable, TotalLoan)"
                       " VALUES ('2026-03-31', 1, 1, 1, 0, 800)"), {}, QStringLiteral("PayRollID"));
    m_db->exec(QStringLiteral("INSERT INTO data_EmpPayRollDetail (PayRollID, EmployeeID, Payable, Loan) VALUES (?, ?, 0, 800)"),
               {pay, aslam});
    Cls_PayRoll staff;
    QVERIFY(save([&] { return staff.Add_PayRollVoucher(pay); }));
    // The links are read again at every call, so each check sees the state after the last posting.
    // An empty link reads as 0, which lets both be compared as plain numbers.
    const auto keys = [&] {
        QSqlQuery q = m_db->exec(QStringLiteral("SELECT COALESCE(AccountVoucherID, 0), COALESCE(CashVoucherID, 0)"
                                                " FROM data_EmpPayRollInfo WHERE PayRollID = ?"), {pay});
        q.next();
        return std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
    };
    QCOMPARE(keys().first, qint64(0));   // nothing paid out: no payment voucher
    // The first id is kept in a variable because the link is cleared by the update, and the test
    // must still be able to ask whether that voucher is gone.
    const qint64 sp = keys().second;
    QVERIFY(sp != 0);
    // The loan is taken off and the salaries paid: the salary voucher goes,
    // a payment voucher comes with the next number.
    m_db->exec(QStringLiteral("UPDATE data_EmpPayRollInfo SET TotalLoan = 0, TotalPayable = 900 WHERE PayRollID = ?"), {pay});
    m_db->exec(QStringLiteral("UPDATE data_EmpPayRollDetail SET Loan = 0, Payable = 900 WHERE PayRollID = ?"), {pay});
    QVERIFY2(save([&] { return staff.Update_PayRollVoucher(pay); }), qPrintable(staff.failureReason()));
    QCOMPARE(keys().second, qint64(0));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {sp}), 0);
    QCOMPARE(voucherNo(keys().first), QStringLiteral("CP-12"));
    QVERIFY(save([&] { return staff.Delete_PayRollVoucher(pay); }));
    QCOMPARE(keys(), (std::pair<qint64, qint64>{0, 0}));
}

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc output
// has to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_TradePosting)
#include "tst_TradePosting.moc"
