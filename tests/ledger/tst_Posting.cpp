// The posting protocol: a posting class writes in the caller's save, and a
// voucher that does not balance, or a document that does not exist, never
// reaches the books. And the cost-of-goods-sold lines.

#include "LedgerFixture.h"
#include "TestBooks.h"
#include "ledger/AccountLookups.h"
#include "ledger/CostOfGoodsSold.h"
#include "ledger/PostingClass.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QDate kDay(2026, 3, 10);
// The caller's own message, as a sales window would show it. The posting class does not produce
// it; it is handed to failureMessages() after the rollback.
const char *kPostingError = "Error Found Posting Sales Account Voucher Transaction....";

// A sale's posting as the sales classes do it: goods, expense and discount
// against the customer, and a cash-receipt voucher for the cash received.
class SalePosting : public PostingClass
{
public:
    // Writes the account voucher, then a cash voucher if cash was received, then stores both keys
    // in the document. It neither opens nor commits a transaction: the caller must hold one, so
    // that document and vouchers are kept or dropped together.
    bool Add_SalesAccountVoucher(qint64 salesID)
    {
        // The steps run as one lambda. A false from it, or a statement that throws inside it,
        // makes runPosting answer false, and the reason can be read from failureReason()
        // afterwards.
        return runPosting([&] {
            const auto doc = readDocument(salesID);
            if (!doc) return fail(QStringLiteral("no document %1").arg(salesID));
            const SettingsRecord &s = AppConfig::values();
            // The account voucher takes its number from the document, so sale 1057 becomes
            // SV-1057, with no look-up in the series.
            const qint64 v = insertSystemVoucher(header(*doc, QStringLiteral("SV-%1").arg(doc->SalesVNo)));
            if (!writeLines(v, *doc)) return false;
            std::optional<qint64> cash;
            if (doc->CashReceived > Money()) {
                // The cash voucher has no number of its own in the document and takes the next CR
                // number of the document's session, which needs the caller's transaction.
                cash = insertSystemVoucher(header(*doc, QStringLiteral("CR-%1").arg(takeVoucherNumber("CR-", doc->SessionID))));
                // A positive amount credits the customer, the negative one debits cash with the
                // same sum, so this voucher balances by itself.
                addLine(*cash, doc->PartyAccountNo, doc->CashReceived, QStringLiteral("cash"));
                addLine(*cash, s.Cash, -doc->CashReceived, QStringLiteral("cash"));
            }
            // Done last, when both keys are known. Without cash the second key has no value.
            storeVoucherKeys(salesID, v, cash);
            return true;
        });
    }

    // Writes the lines again under the voucher key the document already holds, so whatever refers
    // to that voucher stays valid.
    bool Update_SalesAccountVoucher(qint64 salesID)
    {
        return runPosting([&] {
            const auto doc = readDocument(salesID);
            if (!doc) return fail(QStringLiteral("no document %1").arg(salesID));
            // A document without a voucher is posted as new. Add_SalesAccountVoucher opens a
            // runPosting inside this one, so the two must be able to nest.
            if (!doc->AccountVoucherID) return Add_SalesAccountVoucher(salesID);
            // The number is left blank because an existing voucher keeps the one it has. The old
            // lines must go here, or writeLines would add the new ones to them.
            rewriteSystemVoucher(*doc->AccountVoucherID, header(*doc, QString()));
            if (!writeLines(*doc->AccountVoucherID, *doc)) return false;
            // The cash voucher's key is handed back as it was read; leaving it out would cut the
            // document off from its receipt.
            storeVoucherKeys(salesID, doc->AccountVoucherID, doc->CashVoucherID);
            return true;
        });
    }

    // Lets a test break a statement half-way through.
    QString extraStatement;

private:
    // Fills in only what the document knows. ReadOnly and DailyBalancesID are left to the base
    // class; the first test finds both stored as 1.
    static SystemVoucher header(const PostingDocument &d, const QString &no)
    {
        SystemVoucher v;
        v.VoucherDate = d.SalesDate;
        v.VoucherNo = no;
        v.SessionID = d.SessionID;
        v.BusinessUnitID = d.BusinessUnitID;
        v.Remarks = QStringLiteral("Auto Sales Voucher On ") + d.SalesDate.toString(Qt::ISODate);
        return v;
    }

    // Credits sales with the total and debits the discount and the customer. For a total and gross
    // of 1000 and a discount of 50 that is 1000 against 50 + 950. Total and gross must agree, as
    // no expense line is written here.
    bool writeLines(qint64 v, const PostingDocument &d)
    {
        const SettingsRecord &s = AppConfig::values();
        // A setting of 0 counts as a missing account. The check comes before the first line, and
        // its message is kept in refusals() for the caller to show later.
        if (!requireAccount(s.SalesAccount, QStringLiteral("Sales Account is missing in Configuration...")))
            return false;
        addLine(v, s.SalesAccount, d.TotalAmount, d.Remarks);
        // The discount account is asked for only when there is a discount, so books without that
        // setting can still post other sales.
        if (d.SpecialDiscount > Money()) {
            if (!requireAccount(s.SalesDiscountAccount, QStringLiteral("Sales Discount Account is missing in Configuration...")))
                return false;
            addLine(v, s.SalesDiscountAccount, -d.SpecialDiscount, d.Remarks);
        }
        // A discount above the gross leaves nothing due and no customer line. With 100 and 150 the
        // voucher then has 150 Dr against 100 Cr, which the balance check must catch.
        const Money due = d.GrossAmount - d.SpecialDiscount;
        if (due > Money()) addLine(v, d.PartyAccountNo, -due, d.Remarks);
        // Runs after the lines are written, so a statement that fails here leaves a half-finished
        // posting to be undone.
        if (!extraStatement.isEmpty()) db().exec(extraStatement);
        return true;
    }
};

// A large voucher that balances to the paisa: many big amounts with paisa
// against their one total, as a wholesaler's month can come to.
class BigVoucherPosting : public PostingClass
{
public:
    // Debits cash once for each line and credits sales with the sum. The total is built from the
    // very amounts written, so a difference could only come from the way the books add them up.
    bool post(const Money &line, int lines)
    {
        return runPosting([&] {
            SystemVoucher v;
            v.VoucherDate = kDay;
            v.VoucherNo = QStringLiteral("SV-9001");
            v.SessionID = 1;
            v.BusinessUnitID = 1;
            const qint64 id = insertSystemVoucher(v);
            Money total;
            for (int i = 0; i < lines; ++i) {
                addLine(id, AppConfig::values().Cash, -line, QStringLiteral("goods"));
                total += line;
            }
            addLine(id, AppConfig::values().SalesAccount, total, QStringLiteral("goods"));
            return true;
        });
    }
};

// Stores a sale for party 1 straight in the table, without posting it. The amounts are total,
// gross, discount and cash, in that order, and the new SalesID is returned.
qint64 sale(const char *total, const char *gross, const char *discount, const char *cash, qint64 vno = 1057)
{
    return DbConnection::current()->insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, Remarks,"
                       " TotalAmount, GrossAmount, SpecialDiscount, CashReceived, Type) VALUES (?, ?, 1, 1, 1, 'bill', ?, ?, ?, ?, 'SALES')"),
        {vno, kDay, Money::parse(total).toVariant(), Money::parse(gross).toVariant(), Money::parse(discount).toVariant(),
         Money::parse(cash).toVariant()},
        QStringLiteral("SalesID"));
}

// Lists the lines of all vouchers by voucher key and then by line key, not by time of writing
// across vouchers. The inner join leaves out vouchers without lines, so an empty list does not
// mean that there are no vouchers.
QStringList ledgerLines()
{
    QStringList out;
    QSqlQuery q = DbConnection::current()->exec(QStringLiteral(
        "SELECT v.VoucherNo, d.AccountNo, d.DrOrCr, d.Amount FROM Voucher v INNER JOIN VoucherDetails d ON d.VoucherID = v.VoucherID"
        " ORDER BY v.VoucherID, d.VoucherDetailID"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                               Money::fromVariant(q.value(3)).toString(2));
    return out;
}

int count(const QString &sql)
{
    return DbConnection::current()->scalar(sql).toInt();
}

} // namespace

// Plays the part of the window that saves a sale: it opens the transaction, stores the document,
// calls the posting and commits only on success. Each test and each data row starts from the books
// and settings that init() prepares.
class tst_Posting : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void balancedPostingIsSavedWithTheDocument();
    void postingFailureLeavesNothing_data();
    void postingFailureLeavesNothing();
    void unknownDocumentIsAFailure();
    void updateRepostsIntoTheSameVoucher();
    void largeBalancedVoucherIsAccepted();

    void costOfGoodsSold_data();
    void costOfGoodsSold();
    void costOfTheDay();
    void postingOnTheProgramsOwnBooks();

private:
    std::unique_ptr<DbConnection> m_db;
};

void tst_Posting::init()
{
    m_db = LedgerFixture::fresh();
    AppConfig::resetToUnloaded();
    // The accounts the postings below look up. The tests that expect a failure change one of these
    // settings, so they are set anew each time.
    SettingsRecord &s = AppConfig::mutableValues();
    s.CurrentSessionID = 1;
    s.Cash = 110001;
    s.SalesAccount = 400001;
    s.SalesDiscountAccount = 500001;
    s.PurchaseAccount = 500002;
    s.CGSAccount = 500003;
    // Party 1 is the walk-in customer, whose sales costOfTheDay() expects to be costed.
    s.CashPartyID = 1;
}

void tst_Posting::balancedPostingIsSavedWithTheDocument()
{
    // Gives the CR series a highest number of 87, so the cash voucher must become CR-88.
    LedgerFixture::voucher("CR-87", kDay, 1, {});
    qint64 id = 0;
    {
        TransactionGuard tx(*m_db);
        // The document is stored inside the same transaction, so the posting must read it on that
        // connection before it is committed.
        id = sale("1000", "1000", "50", "400");
        SalePosting posting;
        QVERIFY2(posting.Add_SalesAccountVoucher(id), qPrintable(posting.failureReason()));
        RB_VERIFY_NO_THROW(tx.commit());
    }
    // The bill balances as 1000 = 50 + 950. The cash of 400 stands in a voucher of its own and
    // lowers what the customer owes to 550.
    QCOMPARE(ledgerLines(), (QStringList{"SV-1057 400001 Cr 1000.00", "SV-1057 500001 Dr 50.00", "SV-1057 120001 Dr 950.00",
                                         "CR-88 120001 Cr 400.00", "CR-88 110001 Dr 400.00"}));
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT v.ReadOnly, v.DailyBalancesID, s.CashVoucherID FROM data_SalesInfo s"
                                            " INNER JOIN Voucher v ON v.VoucherID = s.AccountVoucherID WHERE s.SalesID = ?"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 1);
    QVERIFY(!q.value(2).isNull());
}

// Each failure is met the same way: the class answers false, the caller rolls
// back and shows its message, and neither the document nor a voucher remains.
void tst_Posting::postingFailureLeavesNothing_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<qint64>("salesAccount");
    QTest::addColumn<QString>("extraStatement");
    QTest::addColumn<QString>("reason");
    // The messages the class raised itself, in full. The other failures have only a reason, so
    // their lists are empty.
    QTest::addColumn<QStringList>("classMessages");
    // The bill's discount is larger than the bill: debits 150, credits 100.
    QTest::newRow("voucher does not balance") << "100" << "150" << qint64(400001) << QString()
                                              << "the voucher would not balance" << QStringList{};
    QTest::newRow("configured account missing") << "100" << "0" << qint64(0) << QString()
                                                << "Sales Account is missing" << QStringList{"Sales Account is missing in Configuration..."};
    // Sales and customer lines are already written when this statement fails, so the row shows
    // that finished steps are undone too.
    QTest::newRow("statement refused half-way") << "100" << "0" << qint64(400001)
                                                << "INSERT INTO no_such_table VALUES (1)" << "" << QStringList{};
}

void tst_Posting::postingFailureLeavesNothing()
{
    QFETCH(QString, gross);
    QFETCH(QString, discount);
    QFETCH(qint64, salesAccount);
    QFETCH(QString, extraStatement);
    QFETCH(QString, reason);
    QFETCH(QStringList, classMessages);
    AppConfig::mutableValues().SalesAccount = salesAccount;
    // Set up before the posting starts, so that a message shown too early would be recorded as
    // well.
    ScriptedMessages messages;
    SalePosting posting;
    {
        // The block ends without a successful commit, so the guard rolls back the document along
        // with whatever the posting wrote.
        TransactionGuard tx(*m_db);
        const qint64 id = sale("100", gross.toLatin1().constData(), discount.toLatin1().constData(), "0");
        posting.extraStatement = extraStatement;
        const bool posted = posting.Add_SalesAccountVoucher(id);
        QVERIFY(!posted);
        QVERIFY2(posting.failureReason().contains(reason), qPrintable(posting.failureReason()));
        // Only the class's own messages belong here; an unbalanced voucher or a refused statement
        // is reported through failureReason() alone.
        QCOMPARE(posting.refusals(), classMessages);
        // Even a caller that ignored the answer could not commit the save.
        QVERIFY_THROWS_EXCEPTION(DbError, tx.commit());
    }
    // No box while the save's transaction held the books; the window shows
    // why the posting stopped, then its own message, once it has rolled back.
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!m_db->inTransaction());
    // Both texts go out in one call after the rollback: first why the posting stopped, then the
    // caller's message.
    MessageService::instance().critical(nullptr, posting.failureMessages(QString::fromLatin1(kPostingError)));
    const QStringList shown = messages.texts();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().contains(reason), qPrintable(shown.first()));
    if (!classMessages.isEmpty()) QCOMPARE(shown.first(), classMessages.first());
    QCOMPARE(shown.last(), QString::fromLatin1(kPostingError));
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Critical);
    // Vouchers, lines and document are counted separately, as any of them left behind would be a
    // half-saved sale.
    QCOMPARE(count("SELECT COUNT(*) FROM Voucher"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM VoucherDetails"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo"), 0);
    QVERIFY(!m_db->inTransaction());
}

void tst_Posting::unknownDocumentIsAFailure()
{
    SalePosting posting;
    {
        TransactionGuard tx(*m_db);
        // 4242 is a key no document has. Both calls must answer false, the second one also after
        // the first has failed in the same transaction.
        QVERIFY(!posting.Add_SalesAccountVoucher(4242));
        QVERIFY(!posting.Update_SalesAccountVoucher(4242));
    }
    QCOMPARE(count("SELECT COUNT(*) FROM Voucher"), 0);
}

void tst_Posting::largeBalancedVoucherIsAccepted()
{
    {
        // Thirty lines adding up to 99,999,999,999.90, near the largest
        // amount the books keep exactly.
        TransactionGuard tx(*m_db);
        BigVoucherPosting posting;
        // 30 debits of 3,333,333,333.33 meet one credit of 99,999,999,999.90. The next posting
        // adds many small amounts instead: 250 x 12,345,678.01 = 3,086,419,502.50.
        QVERIFY2(posting.post(Money::parse("3333333333.33"), 30), qPrintable(posting.failureReason()));
        QVERIFY2(posting.post(Money::parse("12345678.01"), 250), qPrintable(posting.failureReason()));
        tx.commit();
    }
    // A total beyond that is not a voucher the books could keep: the posting
    // is abandoned whole, saying why.
    TransactionGuard tx(*m_db);
    BigVoucherPosting posting;
    // One line of 98,765,432,109.87 is still within the limit, but two already come to
    // 197,530,864,219.74. The reason must name the limit.
    QVERIFY(!posting.post(Money::parse("98765432109.87"), 30));
    QVERIFY2(posting.failureReason().contains(QLatin1String("99,999,999,999.9999")), qPrintable(posting.failureReason()));
}

void tst_Posting::updateRepostsIntoTheSameVoucher()
{
    // Stored outside a transaction and without a voucher, as a document that was saved but not yet
    // posted.
    const qint64 id = sale("1000", "1000", "0", "0");
    SalePosting posting;
    // A document without a voucher is posted afresh.
    {
        TransactionGuard tx(*m_db);
        QVERIFY(posting.Update_SalesAccountVoucher(id));
        tx.commit();
    }
    const qint64 voucherID = m_db->scalar(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo")).toLongLong();
    // Total and gross change together so that the reposted voucher still balances.
    m_db->exec(QStringLiteral("UPDATE data_SalesInfo SET TotalAmount = 800, GrossAmount = 800"));
    {
        TransactionGuard tx(*m_db);
        QVERIFY(posting.Update_SalesAccountVoucher(id));
        tx.commit();
    }
    // Only the lines of 800 remain, under the old number SV-1057 although the update passed a
    // blank one, and the key compared next is unchanged.
    QCOMPARE(ledgerLines(), (QStringList{"SV-1057 400001 Cr 800.00", "SV-1057 120001 Dr 800.00"}));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo")).toLongLong(), voucherID);
}

// Lines are "product:quantity:rate"; products 1 and 2 cost 4.50 and 10.125,
// product 3 has no cost.
void tst_Posting::costOfGoodsSold_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("written");
    // Product 1 goes at its cost, 2 x 4.50 = 9.00, and product 3 at its sale rate, 1 x 7.25,
    // together 16.25. For a sale, purchases are credited and cost of goods debited.
    QTest::newRow("costed, and at the sale rate without a cost")
        << QStringList{"1:2:6", "3:1:7.25"} << "SV" << true
        << QStringList{"JV-1 500002 Cr 16.25", "JV-1 500003 Dr 16.25"};
    // The same 16.25 with the sides exchanged, as the goods come back into stock.
    QTest::newRow("a sales return reverses the sides")
        << QStringList{"1:2:6", "3:1:7.25"} << "SR" << true
        << QStringList{"JV-1 500002 Dr 16.25", "JV-1 500003 Cr 16.25"};
    // Half a paisa goes to the even digit: 10.125 becomes 10.12, and 2 x 10.12 = 20.24. Rounded up
    // it would be 20.26. The sale rate of 11 plays no part.
    QTest::newRow("a cost of 10.125 is taken as 10.12")
        << QStringList{"2:2:11"} << "SV" << true << QStringList{"JV-1 500002 Cr 20.24", "JV-1 500003 Dr 20.24"};
    // 7.25 + 2 x 8 + 7.25 = 30.50. The two equal lines must both count; taken as one they would
    // give 23.25.
    QTest::newRow("one product at two rates without a cost")
        << QStringList{"3:1:7.25", "3:2:8", "3:1:7.25"} << "SV" << true
        << QStringList{"JV-1 500002 Cr 30.50", "JV-1 500003 Dr 30.50"};
    // 0.006 -> 0.01, then 0.01 + 0.0061 -> 0.02 (once at the end it would be 0.01).
    QTest::newRow("rounded after every group")
        << QStringList{"3:1:0.006", "3:1:0.0061"} << "SV" << true
        << QStringList{"JV-1 500002 Cr 0.02", "JV-1 500003 Dr 0.02"};
    // 0.5 x 0.0101 = 0.00505 is rounded once, to 0.01, not first to 0.0050 and then to 0.00.
    QTest::newRow("quantity times rate rounded once")
        << QStringList{"3:0.5:0.0101"} << "SV" << true
        << QStringList{"JV-1 500002 Cr 0.01", "JV-1 500003 Dr 0.01"};
    // Two lines that went out at 4.00 before a purchase set the product's
    // cost to 4.50, and one that kept no cost: the cost each line kept.
    QTest::newRow("at the cost the line kept")
        << QStringList{"1:2:6:4", "1:1:6:4.004", "1:1:6"} << "SV" << true
        << QStringList{"JV-1 500002 Cr 16.50", "JV-1 500003 Dr 16.50"};
    // The answer is false when the document has no lines, so a caller can tell this from a cost
    // that was posted.
    QTest::newRow("no lines, nothing to cost") << QStringList{} << "SV" << false << QStringList{};
    // The kind is compared with its letter case. "sv" matches neither side, yet the answer is true
    // because there were lines to cost.
    QTest::newRow("a kind in small letters writes nothing") << QStringList{"1:1:6"} << "sv" << true << QStringList{};
}

void tst_Posting::costOfGoodsSold()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, kind);
    QFETCH(bool, answer);
    QFETCH(QStringList, written);
    m_db->exec(QStringLiteral("INSERT INTO gen_ProductsInfo VALUES (1, 4.5), (2, 10.125), (3, NULL)"));
    // The document's amounts are all zero, as the cost comes from its lines alone.
    const qint64 id = sale("0", "0", "0", "0");
    for (const QString &l : lines) {
        // A fourth part is the cost kept with the line and goes before the product's cost. The
        // lines "1:2:6:4", "1:1:6:4.004" and "1:1:6" cost 8.00 + 4.004 + 4.50, which is 16.50 to
        // the paisa.
        const QStringList f = l.split(QLatin1Char(':'));
        // product:quantity:rate, and the cost the line kept where it kept one.
        m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, CostRate) VALUES (?, ?, ?, ?, ?)"),
                   {id, f.at(0).toInt(), Money::parse(f.at(1)).toVariant(), Money::parse(f.at(2)).toVariant(),
                    f.size() > 3 ? Money::parse(f.at(3)).toVariant() : QVariant()});
    }
    const qint64 v = LedgerFixture::voucher("JV-1", kDay, 1, {});
    bool got = false;
    // Adds its lines to an existing voucher and does not create one. The blanks around the remark
    // are there to be trimmed, as checked below.
    RB_VERIFY_NO_THROW(got = PostCostOfGoodsSold(id, v, QStringLiteral("  cost  "), kind));
    QCOMPARE(got, answer);
    QCOMPARE(ledgerLines(), written);
    if (!written.isEmpty())
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT MIN(Remarks) FROM VoucherDetails")).toString(), QStringLiteral("cost"));
}

void tst_Posting::costOfTheDay()
{
    m_db->exec(QStringLiteral("INSERT INTO gen_ProductsInfo VALUES (1, 4.5)"));
    m_db->exec(QStringLiteral("INSERT INTO gen_PartiesInfo VALUES (2, 120002)"));
    // Stores a sale with one line of product 1. The rate of 6 differs from the cost of 4.50, so
    // costing at the wrong one would show.
    auto document = [&](int party, const QDate &date, const char *qty) {
        const qint64 id = m_db->insertReturning(
            QStringLiteral("INSERT INTO data_SalesInfo (SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, Type)"
                           " VALUES (1, ?, 1, 1, ?, 'SALES')"), {date, party}, QStringLiteral("SalesID"));
        m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate) VALUES (?, 1, ?, 6)"),
                   {id, Money::parse(QString::fromLatin1(qty)).toVariant()});
    };
    document(1, kDay, "2");             // the walk-in customer on the day: costed
    document(1, kDay, "1");             // and again
    document(2, kDay, "10");            // another customer
    document(1, kDay.addDays(-1), "10"); // another day
    const qint64 v = LedgerFixture::voucher("SV-1", kDay, 1, {});
    // Given a date instead of a document key, the call gathers the walk-in customer's sales of
    // that day: (2 + 1) x 4.50 = 13.50. Either of the quantities of 10 would add 45.00.
    QVERIFY(PostCostOfGoodsSold(kDay, v, QStringLiteral("day"), QStringLiteral("SV")));
    QCOMPARE(ledgerLines(), (QStringList{"SV-1 500002 Cr 13.50", "SV-1 500003 Dr 13.50"}));
}

// The whole program's books, as a new database holds them: the posting reads
// the documents, parties and products of the other subsystems by the names
// they gave them, and the views see the business unit's title.
void tst_Posting::postingOnTheProgramsOwnBooks()
{
    // Replaces the books init() made with the full schema. The settings stay as init() left them,
    // so their accounts must exist in this chart too.
    m_db = TestBooks::fresh();
    const qint64 product = m_db->insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice2) VALUES ('1', 'SOAP', 4.5)"), {},
        QStringLiteral("ProductID"));
    // Total, gross and cash are all 100: paid in full, so the customer's account must come back to
    // zero.
    const qint64 id = m_db->insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID,"
                       " TotalAmount, GrossAmount, CashReceived) VALUES ('SALES', 5, ?, 1, 1, 1, 1, 100, 100, 100)"),
        {kDay}, QStringLiteral("SalesID"));
    m_db->exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate) VALUES (?, ?, 2, 50)"),
               {id, product});
    {
        TransactionGuard tx(*m_db);
        SalePosting posting;
        QVERIFY2(posting.Add_SalesAccountVoucher(id), qPrintable(posting.failureReason()));
        // The posting reports only success, so the voucher's key is read back from the document to
        // add the cost lines to it.
        const qint64 v = m_db->scalar(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong();
        QVERIFY(PostCostOfGoodsSold(id, v, QStringLiteral("cost"), QStringLiteral("SV")));
        tx.commit();
    }
    // The cost is 2 x 4.50 = 9.00. Its lines were written after the cash voucher's but come before
    // them here, because the list goes by voucher first.
    QCOMPARE(ledgerLines(), (QStringList{"SV-5 400001 Cr 100.00", "SV-5 120001 Dr 100.00", "SV-5 500002 Cr 9.00",
                                         "SV-5 500003 Dr 9.00", "CR-1 120001 Cr 100.00", "CR-1 110001 Dr 100.00"}));
    QCOMPARE(GetAccountBalance(110001, kDay, 1, true).value_or(Money()).toString(2), QStringLiteral("100.00"));
    // Asked for the day after, because the date itself is left out: 100 debited by the sale and
    // 100 credited by the receipt give 0.00.
    QCOMPARE(GetAccountBalanceBefore(120001, kDay.addDays(1), 1).toString(2), QStringLiteral("0.00"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT MIN(BusinessUnitTitle) FROM vw_VouchersDetail")).toString(),
             QStringLiteral("MAIN BRANCH"));
    // Nothing in this test adds parties or control accounts, so these answers rest on what a new
    // database already holds.
    QCOMPARE(GetPartyAccountNo(1), QStringLiteral("120001"));
    QCOMPARE(GetPartyTypeAccount(2), qint64(210000));
    QCOMPARE(NextPartyAccountNo(1), qint64(120002));
}

QTEST_GUILESS_MAIN(tst_Posting)
#include "tst_Posting.moc"
