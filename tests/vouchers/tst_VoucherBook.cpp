// The books' side of the six voucher windows: what they list and show, the
// checks of a line and of a voucher, and what a save, update and delete
// leave in the books.

#include "VoucherBooks.h"
#include "ledger/AccountLookups.h"
#include "ledger/VoucherSeries.h"
#include "platform/db/DbError.h"
#include "shell/AppConfig.h"
#include "vouchers/VoucherBook.h"
#include "vouchers/VoucherFinder.h"
#include "vouchers/VoucherNumbers.h"

#include <QTest>

using namespace VoucherBooks;

namespace {

Money m(const char *text) { return Money::parse(QString::fromLatin1(text)); }

// The side stays empty unless given: on cash and bank vouchers the kind decides it, while journal
// lines must name Dr or Cr.
VoucherLine line(qint64 account, const char *amount, const char *remarks, const char *side = "")
{
    return {account, QString(), m(amount), QString::fromLatin1(side), QString::fromLatin1(remarks)};
}

// An entry dated on the working date, in session 1 and unit 1. It has no bank account, so tests of
// bank payments and receipts must add one. The number text "1" only has to pass the check for a
// valid number; the number stored is worked out at the save.
VoucherEntry entry(const QList<VoucherLine> &lines, const QString &remarks = QStringLiteral("Office expenses"))
{
    VoucherEntry e;
    e.date = workingDate;
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.remarks = remarks;
    e.numberText = QStringLiteral("1");
    e.lines = lines;
    return e;
}

// Looks a kind up by its prefix, dash included, so that data rows can name kinds as text. An
// unknown prefix falls back to cash payment, so a mistyped one in a row would test the wrong kind
// without a message.
const VoucherKind &kindNamed(const QString &prefix)
{
    for (VoucherKindCode c : {VoucherKindCode::CP, VoucherKindCode::CR, VoucherKindCode::BP, VoucherKindCode::BR,
                              VoucherKindCode::JV, VoucherKindCode::BJ})
        if (VoucherKind::of(c).prefix == prefix) return VoucherKind::of(c);
    return VoucherKind::cashPayment();
}

} // namespace

// Each test function, and each row of a _data function, starts from new books made in init(), so
// voucher numbers begin at 1 and counts at 0. Tests save through VoucherBook or write rows with
// voucher(), then compare the stored rows and not just the returned result. Expected message texts
// are compared letter for letter, odd spellings included, so a changed message has to be changed
// here as well.
class tst_VoucherBook : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void numbersAreReadAndWrittenPlainly_data();
    void numbersAreReadAndWrittenPlainly();
    void cashPaymentBalancesOnCash_data();
    void cashPaymentBalancesOnCash();
    void eachKindTakesItsSides_data();
    void eachKindTakesItsSides();
    void totalsRoundAfterEveryLine_data();
    void totalsRoundAfterEveryLine();
    void journalStoresWhatItShows();
    void saveChecks_data();
    void saveChecks();
    void lineChecks_data();
    void lineChecks();
    void numberIsTakenAtSave();
    void updateRewritesLinesAndKeepsNumber();
    void updateOfAVoucherDeletedElsewhereIsRefused();
    void deleteRemovesLinesAndHeader();
    void browsingAndFindingByNumber();
    void shownLinesLeaveTheBalancingLinesOut();
    void editAndDeleteFollowLockDateAndRights_data();
    void editAndDeleteFollowLockDateAndRights();
    void balancesShowASavedVoucherAtOnce();
    void openingNeedsItsTables();
    void finderListsByNumberAndReference_data();
    void finderListsByNumberAndReference();
    void finderShowsEachVouchersOwnTotal();
    void finderDates();
    void finderListsStaffVouchers();

private:
    // Holds the connection for the length of a test; the helpers in VoucherBooks reach the
    // database through the current connection, not through this member.
    std::unique_ptr<DbConnection> m_db;
};

// Runs before every test function and data row. fresh() also resets the settings, so a test may
// change AppConfig::mutableValues() without putting it back. The new books are complete before the
// assignment lets the previous connection go.
void tst_VoucherBook::init()
{
    m_db = VoucherBooks::fresh();
}

// Reading stops at the first character that can't continue a number, and text without a leading
// number counts as 0. An amount too large for the books also gives 0 instead of a cut-off value.
// The whole number rounds halves to the even neighbour, so 2.5 gives 2 and 1500.50 gives 1500.
void tst_VoucherBook::numbersAreReadAndWrittenPlainly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("leading zeros") << "007" << "7" << qint64(7);
    QTest::newRow("letters after") << "12abc" << "12" << qint64(12);
    QTest::newRow("empty") << "" << "0" << qint64(0);
    QTest::newRow("no number") << "abc" << "0" << qint64(0);
    QTest::newRow("decimals") << "1500.50" << "1500.5" << qint64(1500);
    QTest::newRow("half to even") << "2.5" << "2.5" << qint64(2);
    QTest::newRow("second point stops") << "12.5.3" << "12.5" << qint64(12);
    QTest::newRow("beyond the amounts kept") << "123456789012345" << "0" << qint64(0);
}

void tst_VoucherBook::numbersAreReadAndWrittenPlainly()
{
    QFETCH(QString, plain);
    QFETCH(qint64, whole);
    QFETCH(QString, text);
    QCOMPARE(VoucherNumbers::plain(VoucherNumbers::leading(text)), plain);
    QCOMPARE(VoucherNumbers::leadingWhole(text), whole);
}

// The entry has Rent 100 and Tea 50. With eachLine off, a single Cr line on cash carries the sum,
// 150, and the master remark. With it on, each line is followed at once by its own cash line with
// the same amount and remark, and the master remark reaches no line.
void tst_VoucherBook::cashPaymentBalancesOnCash_data()
{
    QTest::addColumn<bool>("eachLine");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("one balancing line, master remark trimmed")
        << false << "  Office expenses  "
        << QStringList{"510001 Dr 100 Dec rent", "510002 Dr 50 CP.V.No. 1", "110001 Cr 150 Office expenses"};
    QTest::newRow("blank master remark gives the kind's")
        << false << "   " << QStringList{"510001 Dr 100 Dec rent", "510002 Dr 50 CP.V.No. 1", "110001 Cr 150 Cash Payment Voucher"};
    QTest::newRow("one balancing line per line")
        << true << "Office expenses"
        << QStringList{"510001 Dr 100 Dec rent", "110001 Cr 100 Dec rent", "510002 Dr 50 CP.V.No. 1", "110001 Cr 50 CP.V.No. 1"};
}

void tst_VoucherBook::cashPaymentBalancesOnCash()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, eachLine);
    QFETCH(QString, remarks);
    // Set before the insert because the setting decides how many balancing lines the save writes.
    AppConfig::mutableValues().AddEachDetailEntryInAccountVouchers = eachLine;
    const VoucherBook book(VoucherKind::cashPayment());
    VoucherBook::Saved s;
    RB_VERIFY_NO_THROW(s = book.insert(entry({line(Rent, "100", "Dec rent"), line(Tea, "50", "CP.V.No. 1")}, remarks)));
    QVERIFY(s.ok());
    QCOMPARE(voucherNo(s.voucherID), QStringLiteral("CP-1"));
    QCOMPARE(lines(s.voucherID), stored);
    // The header keeps the remark as typed; the day's working-day row is found.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {s.voucherID}).toString(), remarks);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT DailyBalancesID FROM Voucher WHERE VoucherID = ?"), {s.voucherID}).toLongLong(),
             GetDailyBalancesID(workingDate));
    // A voucher saved by hand is not locked; the value 1 is what later bars editing and deleting.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ReadOnly FROM Voucher WHERE VoucherID = ?"), {s.voucherID}).toInt(), 0);
}

// Receipts credit the entered line and debit cash or bank; payments do the reverse. The bank
// account stands both on the balancing line and in the header, while a cash voucher's header has
// none.
void tst_VoucherBook::eachKindTakesItsSides_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QVariant>("bankAccountID");
    QTest::newRow("cash receipt") << "CR-" << QStringList{"510001 Cr 80 r", "110001 Dr 80 Note"} << QVariant();
    QTest::newRow("bank payment") << "BP-" << QStringList{"510001 Dr 80 r", "130001 Cr 80 Note"} << QVariant(130001);
    QTest::newRow("bank receipt") << "BR-" << QStringList{"510001 Cr 80 r", "130001 Dr 80 Note"} << QVariant(130001);
}

void tst_VoucherBook::eachKindTakesItsSides()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, prefix);
    const VoucherBook book(kindNamed(prefix));
    // The line is given no side, so the sides compared below can come only from the kind.
    VoucherEntry e = entry({line(Rent, "80", "r")}, QStringLiteral("Note"));
    if (book.kind().hasBankAccount) e.bankAccount = qint64(Hbl);
    const VoucherBook::Saved s = book.insert(e);
    QVERIFY(s.ok());
    QCOMPARE(voucherNo(s.voucherID), prefix + QLatin1Char('1'));
    QCOMPARE(lines(s.voucherID), stored);
    const QVariant bank = m_db->scalar(QStringLiteral("SELECT BankAccountID FROM Voucher WHERE VoucherID = ?"), {s.voucherID});
    QFETCH(QVariant, bankAccountID);
    // Turned into an int or an empty QVariant first, so that the comparison doesn't depend on the
    // type the database driver returns or on how it marks a NULL.
    QCOMPARE(bank.isNull() ? QVariant() : QVariant(bank.toInt()), bankAccountID);
}

// Totals are kept to two decimals, halves going to the even digit, and are rounded after each
// addition. Two lines of 0.125 make 0.12 first, then 0.12 + 0.125 = 0.245, which gives 0.24;
// rounding once at the end would give 0.25.
void tst_VoucherBook::totalsRoundAfterEveryLine_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::newRow("0.125 gives 0.12") << QStringList{"0.125"} << "0.12";
    QTest::newRow("0.375 gives 0.38") << QStringList{"0.375"} << "0.38";
    QTest::newRow("rounded after each step") << QStringList{"0.125", "0.125"} << "0.24";
    QTest::newRow("plain sum") << QStringList{"100", "50.5"} << "150.5";
}

void tst_VoucherBook::totalsRoundAfterEveryLine()
{
    QFETCH(QString, total);
    QFETCH(QStringList, amounts);
    QList<VoucherLine> ls;
    for (const QString &a : amounts) ls << VoucherLine{Rent, {}, Money::parse(a), {}, {}};
    QCOMPARE(VoucherNumbers::plain(VoucherBook(VoucherKind::cashPayment()).totals(ls).debit), total);
}

// Journal amounts are rounded to two decimals before they are compared and stored. Otherwise
// 100.004 against 100 would be refused as unequal, or would leave books that don't balance.
void tst_VoucherBook::journalStoresWhatItShows()
{
    const VoucherBook book(VoucherKind::journal());
    // Dr 100.004 against Cr 100: the grid shows 100 and 100, and so do the books.
    const VoucherBook::Saved s = book.insert(entry({line(Depreciation, "100.004", "dep", "Dr"), line(Hbl, "100", "van", "Cr")}));
    QVERIFY(s.ok());
    QCOMPARE(lines(s.voucherID), (QStringList{"510003 Dr 100 dep", "130001 Cr 100 van"}));
    // A line that rounds to nothing is no line.
    QCOMPARE(book.ValidateVoucherLine({}, line(Rent, "0.004", "x", "Dr"), true, {})->text, QStringLiteral("Account Amount is Missing..."));
    // Both sides are equal here, so the balance check has nothing to object to; the save must
    // refuse the lines because 0.004 rounds to 0. The count below finds just the first voucher.
    const VoucherBook::Saved tiny = book.insert(entry({line(Rent, "0.004", "x", "Dr"), line(Tea, "0.004", "y", "Cr")}));
    QVERIFY(!tiny.ok());
    QCOMPARE(tiny.refusal->text, QStringLiteral("Account Amount is Missing..."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 1);
}

// The word in change names the one thing saveChecks() spoils in an entry that is otherwise valid.
// A word it doesn't know would spoil nothing, and the row would fail because the save goes
// through. Captions differ too: date refusals use "Date Missing", the missing bank account has an
// empty caption, and the others use "Saving Validation".
void tst_VoucherBook::saveChecks_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no session") << "CP-" << "session" << "Please Select The Session" << "Saving Validation";
    QTest::newRow("cash without lines") << "CP-" << "nolines" << "Sorry, Empty Detail Of Voucher Not Allowed...." << "Saving Validation";
    QTest::newRow("bank without lines") << "BP-" << "nolines" << "Sorry, Empty Detail Of Voucher Not Allowed...." << "Saving Validation";
    QTest::newRow("bank without unit") << "BR-" << "unit" << "Please Select The Business Unit" << "Saving Validation";
    QTest::newRow("bank without bank account") << "BP-" << "bank" << "Bank Account is Missing..." << "";
    QTest::newRow("bank account on a line") << "BP-" << "bankline"
                                            << "The Bank Account of the Voucher Can't be Entered as its Detail Entry..." << "Saving Validation";
    QTest::newRow("cash account on a cash line") << "CR-" << "cashline"
                                                 << "The Cash Account Can't be Entered as a Detail Entry of a Cash Voucher..."
                                                 << "Saving Validation";
    QTest::newRow("a day after the working date") << "CP-" << "late" << "Entry Date Can't Greater then Current Date..." << "Date Missing";
    QTest::newRow("a day before the first day") << "JV-" << "early"
                                                << "Entry Date Can't Less Than Current Session Start Date..." << "Date Missing";
    QTest::newRow("no number") << "CR-" << "number" << "Invalid or Missing V.No." << "Saving Validation";
    QTest::newRow("journal of one line") << "JV-" << "oneside" << "Total Debit And Total Credit Amount Must Be Equal..."
                                         << "Saving Validation";
    QTest::newRow("journal a paisa out") << "BJ-" << "paisa" << "Total Debit And Total Credit Amount Must Be Equal..."
                                         << "Saving Validation";
    QTest::newRow("bank journal without unit") << "BJ-" << "unit" << "Please Select The Business Unit" << "Saving Validation";
}

void tst_VoucherBook::saveChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, prefix);
    QFETCH(QString, change);
    const VoucherBook book(kindNamed(prefix));
    // Starts from an entry that would be saved: double-entry kinds need 100 on both sides, the
    // other kinds one line of 100. A refusal can then come only from the change made below.
    VoucherEntry e = entry(book.kind().doubleEntry()
                               ? QList<VoucherLine>{line(Rent, "100", "a", "Dr"), line(Hbl, "100", "b", "Cr")}
                               : QList<VoucherLine>{line(Rent, "100", "a")});
    if (book.kind().hasBankAccount) e.bankAccount = qint64(Hbl);
    if (change == QLatin1String("session")) e.sessionID = QVariant();
    if (change == QLatin1String("nolines")) e.lines.clear();
    if (change == QLatin1String("unit")) e.businessUnitID = QVariant();
    if (change == QLatin1String("bank")) e.bankAccount = QVariant();
    if (change == QLatin1String("bankline")) e.lines << line(Hbl, "5", "c");
    if (change == QLatin1String("cashline")) e.lines << line(Cash, "5", "c");
    if (change == QLatin1String("late")) e.date = workingDate.addDays(1);
    if (change == QLatin1String("early")) e.date = firstDay.addDays(-1);
    if (change == QLatin1String("number")) e.numberText = QStringLiteral("0");
    // Taking the last line away leaves a debit of 100 against a credit of 0.
    if (change == QLatin1String("oneside")) e.lines.removeLast();
    // The smallest difference two decimals can show, 100 against 100.01, must already be refused.
    if (change == QLatin1String("paisa")) e.lines.last().amount = m("100.01");
    const VoucherBook::Saved s = book.insert(e);
    QVERIFY(!s.ok());
    QCOMPARE(s.refusal->text, text);
    QCOMPARE(s.refusal->caption, caption);
    // Nothing is written and no number is used up.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
    // The first working day and the working date themselves are fine.
    if (change == QLatin1String("early") || change == QLatin1String("late")) {
        // The same entry moved by one day onto the limit, from 30 November to the 1st or from 16
        // December to the 15th, must be saved. This shows that both limits are inclusive.
        e.date = change == QLatin1String("early") ? firstDay : workingDate;
        QVERIFY(book.insert(e).ok());
    }
}

// Each candidate is checked against a grid that already holds Rent 25. On a cash payment all lines
// count towards one total: 25 + 99,999,999,999.99 = 100,000,000,024.99 is over the limit. A
// journal totals each side by itself, so the same amount on the credit side fits, as the 25 is a
// debit. Duplicates are judged by account alone, whatever the side. Here the missing account and
// amount messages have no dots, while the journal's amount message ends in three.
void tst_VoucherBook::lineChecks_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("allowDuplicates");
    QTest::addColumn<QString>("text");
    QTest::newRow("no account") << "CP-" << qint64(0) << "10" << false << "Account Title is Missing";
    QTest::newRow("amount 0") << "CP-" << qint64(Tea) << "0" << false << "Account Amount is Missing";
    QTest::newRow("amount 0.01 is fine") << "CP-" << qint64(Tea) << "0.01" << false << "";
    QTest::newRow("second line on an account") << "CR-" << qint64(Rent) << "10" << false
                                               << "This Account Name Transiction has Been Already Entered...";
    QTest::newRow("duplicates allowed") << "CR-" << qint64(Rent) << "10" << true << "";
    QTest::newRow("the voucher's own bank account") << "BR-" << qint64(Hbl) << "10" << false
                                                    << "The Bank Account of the Voucher Can't be Entered as its Detail Entry...";
    QTest::newRow("another bank account is fine") << "BR-" << qint64(Mcb) << "10" << false << "";
    QTest::newRow("cash on a bank voucher is fine") << "BP-" << qint64(Cash) << "10" << false << "";
    QTest::newRow("journal: one account on both sides") << "JV-" << qint64(Rent) << "10" << false
                                                        << "This Account Name Transiction has Been Already Entered...";
    // With the 25 already on the grid the total would leave what the books keep.
    QTest::newRow("a line that would carry the total beyond the books") << "CP-" << qint64(Tea) << "99999999999.99" << false
                                              << "This amount would carry the voucher's total beyond 99,999,999,999.9999, "
                                                 "the largest these books keep exactly; the line was not added.";
    QTest::newRow("the largest amount on its own side") << "JV-" << qint64(Tea) << "99999999999.99" << false << "";
}

void tst_VoucherBook::lineChecks()
{
    QFETCH(bool, allowDuplicates);
    QFETCH(QString, amount);
    QFETCH(QString, prefix);
    QFETCH(qint64, account);
    QFETCH(QString, text);
    // AllowDuplicateInAccountsVouchers must be set before the check, which depends on it for the
    // second Rent line.
    AppConfig::mutableValues().AllowDuplicateInAccountsVouchers = allowDuplicates;
    const VoucherBook book(kindNamed(prefix));
    const QList<VoucherLine> grid{line(Rent, "25", "a", "Dr")};
    const VoucherLine candidate{account, {}, Money::parse(amount), QStringLiteral("Cr"), {}};
    // The third argument says whether an account is chosen, and is false just for the row with
    // account 0. HBL CURRENT is passed as the voucher's bank account for every kind, yet it is
    // refused as a line only where it is the candidate.
    const std::optional<Refusal> r = book.ValidateVoucherLine(grid, candidate, account != 0, qint64(Hbl));
    QCOMPARE(r ? r->text : QString(), text);
}

// The number offered in the window is a forecast. insert() works out the next one itself, as the
// highest in the session plus one, so two workstations can't both store JV-12; the caller must
// show Saved::number and not the number it typed.
void tst_VoucherBook::numberIsTakenAtSave()
{
    const VoucherBook book(VoucherKind::journal());
    voucher(QStringLiteral("JV-11"), workingDate, {"510001 Dr 5", "510002 Cr 5"});
    // The window showed 12 at New; meanwhile another workstation stored JV-12.
    VoucherEntry e = entry({line(Rent, "10", "JV.No. 12", "Dr"), line(Tea, "10", "JV.No. 12", "Cr")}, QStringLiteral("JV.No. 12"));
    e.numberText = QString::number(GetNextJVNo());
    QCOMPARE(e.numberText, QStringLiteral("12"));
    voucher(QStringLiteral("JV-12"), workingDate, {"510001 Dr 5", "510002 Cr 5"});
    const VoucherBook::Saved s = book.insert(e);
    QVERIFY(s.ok());
    QCOMPARE(s.number, qint64(13));
    QCOMPARE(voucherNo(s.voucherID), QStringLiteral("JV-13"));
    // Another session's numbers are its own.
    voucher(QStringLiteral("JV-40"), workingDate, {}, 2);
    // The entry still says 12, yet it gets 14: the number after JV-13 in session 1, unmoved by
    // JV-40 in session 2.
    QCOMPARE(book.insert(e).number, qint64(14));
    // A day without a working-day row gives the key 0.
    e.date = workingDate.addDays(-3);
    // 12 December has no row in DailyBalances, and the save still goes through; a missing working
    // day is not a reason to refuse.
    const VoucherBook::Saved older = book.insert(e);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT DailyBalancesID FROM Voucher WHERE VoucherID = ?"), {older.voucherID}).toInt(), 0);
}

// Changes the date, bank account, remark, lines and number text together, to tell what an update
// takes over from what it leaves. The number text is the part it ignores: BP-1 stays although the
// entry says 99.
void tst_VoucherBook::updateRewritesLinesAndKeepsNumber()
{
    const VoucherBook book(VoucherKind::bankPayment());
    VoucherEntry e = entry({line(Rent, "100", "a")});
    e.bankAccount = qint64(Hbl);
    const VoucherBook::Saved s = book.insert(e);
    // The lowest line key before the update. If it is higher afterwards, the old lines were
    // deleted and new ones inserted, not changed in place.
    const QList<qint64> before{m_db->scalar(QStringLiteral("SELECT MIN(VoucherDetailID) FROM VoucherDetails")).toLongLong()};
    e.date = firstDay;
    e.bankAccount = qint64(Mcb);
    // Line breaks are taken out without a space in their place, so the two words are joined both
    // in the header and on the balancing line.
    e.remarks = QStringLiteral("Changed\r\nremark");
    e.lines = {line(Tea, "70", "b"), line(Rent, "30", "c")};
    e.numberText = QStringLiteral("99");
    // update() returns a refusal or nothing, so an empty result means success.
    QVERIFY(!book.update(s.voucherID, e));
    QCOMPARE(voucherNo(s.voucherID), QStringLiteral("BP-1"));
    // The balancing line is worked out again from the new lines, 70 + 30 = 100, and moves to the
    // new bank account, MCB SAVING.
    QCOMPARE(lines(s.voucherID), (QStringList{"510002 Dr 70 b", "510001 Dr 30 c", "130002 Cr 100 Changedremark"}));
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT VoucherDate, BankAccountID, DailyBalancesID, Remarks, SessionID FROM Voucher"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), firstDay);
    QCOMPARE(q.value(1).toLongLong(), qint64(Mcb));
    QCOMPARE(q.value(2).toLongLong(), GetDailyBalancesID(firstDay));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Changedremark"));
    QCOMPARE(q.value(4).toInt(), 1);
    QVERIFY(m_db->scalar(QStringLiteral("SELECT MIN(VoucherDetailID) FROM VoucherDetails")).toLongLong() > before.first());
}

// Stands for two users on one voucher: one deletes it while the other still has it open and then
// saves.
void tst_VoucherBook::updateOfAVoucherDeletedElsewhereIsRefused()
{
    const VoucherBook book(VoucherKind::cashReceipt());
    const VoucherEntry e = entry({line(Rent, "10", "a")});
    const VoucherBook::Saved s = book.insert(e);
    book.remove(s.voucherID);
    const std::optional<Refusal> r = book.update(s.voucherID, e);
    QVERIFY(r);
    QCOMPARE(r->text, QStringLiteral("Sorry.. Voucher No Not Found..."));
    // The refusal must come without leaving lines behind, as they would belong to no header.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
}

void tst_VoucherBook::deleteRemovesLinesAndHeader()
{
    const VoucherBook book(VoucherKind::journal());
    // A second voucher is kept beside the deleted one, to show that the delete is limited to the
    // key it is given.
    const qint64 kept = voucher(QStringLiteral("JV-1"), workingDate, {"510001 Dr 5", "510002 Cr 5"});
    const qint64 gone = voucher(QStringLiteral("JV-2"), workingDate, {"510001 Dr 7", "510002 Cr 7"});
    book.remove(gone);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {gone}), 0);
    QCOMPARE(lines(kept).size(), 2);
}

// Twelve vouchers are needed to show that the list follows the numbers and not their text: sorted
// as text, CP-9 would come last, not CP-12. CR-1 and the CP-30 of session 2 must stay out of the
// list for session 1.
void tst_VoucherBook::browsingAndFindingByNumber()
{
    const VoucherBook book(VoucherKind::cashPayment());
    for (int i = 1; i <= 12; ++i) voucher(QStringLiteral("CP-%1").arg(i), workingDate, {"510001 Dr 1", "110001 Cr 1"});
    voucher(QStringLiteral("CR-1"), workingDate, {});
    voucher(QStringLiteral("CP-30"), workingDate, {}, 2);
    NavigationState state;
    book.navigate(state, 1, Newest);
    QCOMPARE(state.Position, qint64(12));
    QCOMPARE(state.ListCount, qint64(12));
    QCOMPARE(state.value(QStringLiteral("VoucherNo")).toString(), QStringLiteral("CP-12"));
    QVERIFY(book.navigate(state, 1, Next).atEnd());

    Refusal why;
    // The typed text is read as a number, so "007" finds CP-7. What comes back is the voucher's
    // key, not its place in the list, and navigate() accepts that key directly.
    const std::optional<qint64> seven = book.findByNumber(QStringLiteral("007"), 1, &why);
    QVERIFY(seven);
    book.navigate(state, 1, *seven);
    QCOMPARE(state.value(QStringLiteral("VoucherNo")).toString(), QStringLiteral("CP-7"));
    QCOMPARE(state.Position, qint64(7));
    QVERIFY(!book.findByNumber(QStringLiteral("0"), 1, &why));
    QCOMPARE(why.text, QStringLiteral("Invalid Voucher No..."));
    // CP-30 exists, but in session 2, so the search in session 1 doesn't find it. An unusable
    // number such as 0 gets a different message.
    QVERIFY(!book.findByNumber(QStringLiteral("30"), 1, &why));
    QCOMPARE(why.text, QStringLiteral("Sorry.. Voucher No Not Found..."));
    // Without a session chosen the list runs over every session, and Go finds nothing.
    book.navigate(state, QVariant(), Newest);
    QCOMPARE(state.ListCount, qint64(13));
    QVERIFY(!book.findByNumber(QStringLiteral("7"), QVariant(), &why));
}

// A window shows the lines the user entered and hides those on the voucher's own cash or bank
// account, which the save adds.
void tst_VoucherBook::shownLinesLeaveTheBalancingLinesOut()
{
    const qint64 cp = voucher(QStringLiteral("CP-1"), workingDate, {"510001 Dr 100", "510002 Dr 50", "110001 Cr 150"});
    QCOMPARE(VoucherBook(VoucherKind::cashPayment()).shownLines(cp, {}).size(), 2);
    // On a bank voucher cash is an ordinary line: the Dr 5 on CASH IN HAND is shown and just the
    // Cr 105 on the bank is hidden, leaving two.
    const qint64 bp = voucher(QStringLiteral("BP-1"), workingDate, {"510001 Dr 100", "110001 Dr 5", "130001 Cr 105"}, 1, 0, 130001);
    const VoucherBook bank(VoucherKind::bankPayment());
    QCOMPARE(bank.shownLines(bp, 130001).size(), 2);
    // A bank voucher without its bank account shows every line.
    QCOMPARE(bank.shownLines(bp, {}).size(), 3);
    // The same cash payment read as a journal shows all three lines, because a journal has no
    // balancing account to leave out.
    QCOMPARE(VoucherBook(VoucherKind::journal()).shownLines(cp, {}).size(), 3);
    const QList<VoucherLine> shown = bank.shownLines(bp, 130001);
    QCOMPARE(shown.first().accountTitle, QStringLiteral("RENT"));
    QCOMPARE(VoucherNumbers::plain(shown.first().amount), QStringLiteral("100"));
}

// Today is pinned to 15 December. Without the back-date setting a voucher can be changed only on
// its own day, so tomorrow's is barred like yesterday's. The setting lifts the date rule but not
// the rights: yesterday's voucher can then be deleted but not edited when EDIT is missing. A
// ReadOnly voucher stays barred even with the setting and both rights.
void tst_VoucherBook::editAndDeleteFollowLockDateAndRights_data()
{
    QTest::addColumn<int>("readOnly");
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("backDateSetting");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("today, all rights") << 0 << 0 << false << "ALLOWED, ADD NEW, EDIT, DELETE, PRINT" << true << true;
    QTest::newRow("today, edit only") << 0 << 0 << false << "ALLOWED, EDIT" << true << false;
    QTest::newRow("yesterday") << 0 << 1 << false << "ALLOWED, EDIT, DELETE" << false << false;
    QTest::newRow("tomorrow") << 0 << -1 << false << "ALLOWED, EDIT, DELETE" << false << false;
    QTest::newRow("yesterday, back dates allowed") << 0 << 1 << true << "ALLOWED, DELETE" << false << true;
    QTest::newRow("posted from a document") << 1 << 0 << true << "ALLOWED, EDIT, DELETE" << false << false;
}

void tst_VoucherBook::editAndDeleteFollowLockDateAndRights()
{
    QFETCH(bool, backDateSetting);
    QFETCH(int, daysBack);
    QFETCH(int, readOnly);
    QFETCH(QString, rights);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    AppConfig::mutableValues().ModifyBackDateVouchers = backDateSetting;
    // A negative daysBack gives a later date: -1 stores the voucher on 16 December.
    voucher(QStringLiteral("CP-1"), workingDate.addDays(-daysBack), {}, 1, readOnly);
    NavigationState state;
    VoucherBook(VoucherKind::cashPayment()).navigate(state, 1, Newest);
    // The permission is read from the record that navigate() has loaded into state, so the
    // browsing step has to come first.
    const VoucherBook::Permission p = VoucherBook::permission(state, rights);
    QCOMPARE(p.edit, edit);
    QCOMPARE(p.remove, remove);
}

void tst_VoucherBook::balancesShowASavedVoucherAtOnce()
{
    const VoucherBook book(VoucherKind::bankReceipt());
    VoucherEntry e = entry({line(Rent, "1250.75", "refund")});
    e.bankAccount = qint64(Hbl);
    QVERIFY(book.insert(e).ok());
    QCOMPARE(GetAccountBalance(Hbl, workingDate, 1, true).value_or(Money()), m("1250.75"));
    // A balance is debit less credit, so the credited expense comes out negative by the amount the
    // bank gains.
    QCOMPARE(GetAccountBalance(Rent, workingDate, 1, true).value_or(Money()), m("-1250.75"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM vw_VouchersDetail WHERE AccountNo = ?"), {qint64(Hbl)}), 1);
}

// Tables are emptied step by step to show which kinds need them. Bank payments need an accounting
// day, while cash payments and journals open without one.
void tst_VoucherBook::openingNeedsItsTables()
{
    QVERIFY(!VoucherBook(VoucherKind::bankJournal()).missingPrecondition());
    m_db->exec(QStringLiteral("DELETE FROM DailyBalances"));
    QCOMPARE(VoucherBook(VoucherKind::bankPayment()).missingPrecondition()->text,
             QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date."));
    QVERIFY(!VoucherBook(VoucherKind::cashPayment()).missingPrecondition());
    QVERIFY(!VoucherBook(VoucherKind::journal()).missingPrecondition());
    m_db->exec(QStringLiteral("DELETE FROM SessionBalances"));
    m_db->exec(QStringLiteral("DELETE FROM StockBalances"));
    m_db->exec(QStringLiteral("DELETE FROM SessionInfo"));
    // Both the day and the session are gone by now, and the message is about the session, so that
    // check comes first.
    QCOMPARE(VoucherBook(VoucherKind::bankJournal()).missingPrecondition()->text,
             QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."));
    // The lists offer the current session, the units and the bank accounts.
    const VoucherBook cash(VoucherKind::cashReceipt());
    QVERIFY(cash.sessions().isEmpty());
    QCOMPARE(VoucherBook(VoucherKind::bankPayment()).bankAccounts().size(), 2);
    // One flag serves both loops: it must still be false after the cash receipt's accounts and
    // turn true with the bank payment's. Cash is kept from the lines of a cash voucher, but a bank
    // voucher may use it.
    bool offersCash = false;
    for (const LookupRow &r : cash.lineAccounts()) offersCash |= r.key.toLongLong() == Cash;
    QVERIFY(!offersCash);
    for (const LookupRow &r : VoucherBook(VoucherKind::bankPayment()).lineAccounts()) offersCash |= r.key.toLongLong() == Cash;
    QVERIFY(offersCash);
}

// Without a reference, number matches any part of a voucher number, so "CP-1" also lists CP-10 and
// CP-100. With a reference, the two are joined and must equal the whole number, ignoring letter
// case: "cp-1" and "0" give CP-10. Results are sorted as text, which puts CP-100 before CP-11 and
// CP-2 after both.
void tst_VoucherBook::finderListsByNumberAndReference_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("contains CP-1") << "CP-1" << "" << QStringList{"CP-1", "CP-10", "CP-100", "CP-11"};
    QTest::newRow("exact CP-1") << "CP-" << "1" << QStringList{"CP-1"};
    QTest::newRow("letter case aside") << "cp-1" << "0" << QStringList{"CP-10"};
    QTest::newRow("no prefix, whole number") << "" << "CR-1" << QStringList{"CR-1"};
    QTest::newRow("every series") << "" << "" << QStringList{"CP-1", "CP-10", "CP-100", "CP-11", "CP-2", "CR-1"};
}

void tst_VoucherBook::finderListsByNumberAndReference()
{
    QFETCH(QString, number);
    QFETCH(QString, reference);
    QFETCH(QStringList, listed);
    // Stored out of order on purpose, so that the listed order can't simply be the order of
    // writing.
    for (const char *no : {"CP-2", "CP-1", "CP-10", "CP-11", "CP-100", "CR-1"})
        voucher(QString::fromLatin1(no), workingDate, {"510001 Dr 10", "110001 Cr 10"});
    VoucherSearchFilter f;
    f.number = number;
    f.reference = reference;
    f.sessionID = 1;
    f.businessUnitID = 1;
    f.from = firstDay;
    f.to = workingDate;
    QStringList found;
    // Column 2 of a result row is the voucher number. Kind 0 doesn't limit the series by itself,
    // since CR-1 is listed when number is empty.
    for (const QStringList &row : VoucherFinder(0).search(f)) found << row.at(2);
    QCOMPARE(found, listed);
}

// The amount listed is one side of the voucher, not the sum of all its lines: BP-1 shows 600 + 400
// = 1000, not 2000.
void tst_VoucherBook::finderShowsEachVouchersOwnTotal()
{
    voucher(QStringLiteral("BP-1"), workingDate, {"510001 Dr 600", "510002 Dr 400", "130001 Cr 1000"}, 1, 0, 130001);
    voucher(QStringLiteral("CP-1"), workingDate, {"510001 Dr 1000", "110001 Cr 1000"});
    // Its lines are all on the cash account: listed all the same.
    voucher(QStringLiteral("CP-2"), workingDate, {"110001 Dr 30", "110001 Cr 30"});
    voucher(QStringLiteral("JV-1"), workingDate, {"510001 Dr 250", "110001 Cr 250"});
    // Session, unit and dates stay unset, which leaves the search unlimited by them.
    VoucherSearchFilter f;
    QHash<QString, QString> amount;
    for (int kind : {0, 2, 4}) {
        f.number = VoucherFinder(kind).prefix();
        for (const QStringList &row : VoucherFinder(kind).search(f)) amount.insert(row.at(2), row.at(4));
    }
    QCOMPARE(amount.value(QStringLiteral("BP-1")), QStringLiteral("1000"));
    QCOMPARE(amount.value(QStringLiteral("CP-1")), QStringLiteral("1000"));
    QCOMPARE(amount.value(QStringLiteral("CP-2")), QStringLiteral("30"));
    QCOMPARE(amount.value(QStringLiteral("JV-1")), QStringLiteral("250"));
    // f.number still holds the prefix from the loop's last round. The columns checked here,
    // session, date and unit, are the same for all vouchers stored above, so it doesn't matter
    // which one comes first.
    const QStringList row = VoucherFinder(2).search(f).first();
    QCOMPARE(row.at(1), QStringLiteral("2026"));
    QCOMPARE(row.at(3), QStringLiteral("15-Dec-2026"));
    QCOMPARE(row.at(5), QStringLiteral("MAIN BRANCH"));
}

// A range that runs backwards lists nothing. With from alone, the voucher of 15 December is listed
// and the one of 1 December is not.
void tst_VoucherBook::finderDates()
{
    voucher(QStringLiteral("CP-1"), firstDay, {"510001 Dr 1"});
    voucher(QStringLiteral("CP-2"), workingDate, {"510001 Dr 1"});
    VoucherFinder finder(0);
    VoucherSearchFilter f;
    f.number = QStringLiteral("CP-");
    f.from = workingDate;
    f.to = firstDay;
    QVERIFY(finder.search(f).isEmpty());
    f.to = QDate();
    QCOMPARE(finder.search(f).size(), 1);
    f.from = QDate();
    f.to = firstDay;
    // Without a from date the to date has no effect: CP-2 of 15 December is listed although to is
    // the 1st.
    QCOMPARE(finder.search(f).size(), 2);
    // A kind number the finder doesn't know gives a caption without a name and an empty list, not
    // an error.
    QCOMPARE(VoucherFinder(9).caption(), QStringLiteral(" Search Window -"));
    QVERIFY(VoucherFinder(9).search(f).isEmpty());
}

// Staff vouchers are found through the records that point to them by AccountVoucherID, not by
// their prefix. Both a CP and a CR voucher come from data_EmpAdvanceInfo, where AdvanceType
// separates them: kind 6 lists one of the two, and kind 7 the repayment CR-1.
void tst_VoucherBook::finderListsStaffVouchers()
{
    const qint64 advance = voucher(QStringLiteral("CP-1"), workingDate, {"510001 Dr 3000", "110001 Cr 3000"});
    const qint64 repay = voucher(QStringLiteral("CR-1"), workingDate, {"510001 Cr 500", "110001 Dr 500"});
    const qint64 salary = voucher(QStringLiteral("CP-2"), workingDate, {"510002 Dr 45000", "110001 Cr 45000"});
    m_db->exec(QStringLiteral("INSERT INTO data_EmpAdvanceInfo (AdvanceDate, AdvanceVNo, SessionID, BusinessUnitID, AdvanceType,"
                              " AccountVoucherID) VALUES (?, 7, 1, 1, 'ADVANCE', ?), (?, 8, 1, 1, 'REPAY', ?)"),
               {workingDate, advance, workingDate, repay});
    m_db->exec(QStringLiteral("INSERT INTO data_EmpSalaryInfo (SalaryVNo, SalaryDate, SessionID, BusinessUnitID, AccountVoucherID)"
                              " VALUES (3, ?, 1, 1, ?)"),
               {workingDate, salary});
    VoucherSearchFilter f;
    f.sessionID = 1;
    QCOMPARE(VoucherFinder(6).search(f).size(), 1);
    QCOMPARE(VoucherFinder(7).search(f).first().at(2), QStringLiteral("CR-1"));
    // For salaries the reference is compared with SalaryVNo, not with the voucher number: 3 finds
    // the salary stored as CP-2, and 4 finds nothing.
    f.reference = QStringLiteral("3");
    const QList<QStringList> salaries = VoucherFinder(8).search(f);
    QCOMPARE(salaries.size(), 1);
    QCOMPARE(salaries.first().at(4), QStringLiteral("45000"));
    f.reference = QStringLiteral("4");
    QVERIFY(VoucherFinder(8).search(f).isEmpty());
}

// Makes a main() without a graphical application, as no window is opened here. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_VoucherBook)
#include "tst_VoucherBook.moc"
