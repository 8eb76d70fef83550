// The books side of the stock journal and the stock issue: how each line
// reaches the stock ledger and under which label, the one number series of
// both windows (also while another workstation is saving), the checks before
// a save, which window may edit which document, an edit and a delete that
// leave exactly the lines' stock rows, and the stock voucher's print rows;
// on both databases.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "documents/DocumentRecords.h"
#include "documents/windows/DocumentPrinting.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Dereferences the current connection without a check, so it may be called only once init has set
// up the books.
DbConnection &db() { return *DbConnection::current(); }
// Amounts are written as text and parsed, so a figure such as 20.8333 reaches Money without
// passing through a binary double.
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

ShownLine line(qint64 product, const char *qty, const char *rate)
{
    ShownLine s;
    s.line.ProductID = product;
    s.line.Quantity = m(qty);
    s.line.UnitRate = m(rate);
    s.line.Amount = LineArithmetic::lineAmount(s.line.Quantity, s.line.UnitRate);
    return s;
}

// A draft that passes the checks before a save when it has lines: session 1, unit 1, the working
// date. The number is 1 in every draft, also when 1 is taken, because an insert gives out its own
// number; a test that needs the number reads it from the Outcome.
DocumentDraft entry(const DocumentKind &kind, const char *type, QList<ShownLine> lines)
{
    DocumentDraft e(kind);
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.type = QString::fromLatin1(type);
    e.date = AppConfig::values().WorkingDate;
    e.number = DocumentRules::DocumentNumber::of(1);
    e.remarks = QStringLiteral("SJ.V.No. 1");
    e.lines = std::move(lines);
    return e;
}

// A document's stock rows as "code type in out inAmount outAmount", in line order.
QStringList stockRows(qint64 salesID)
{
    // VoucherID holds the document's SalesID here. Ordering by StockInfoID gives the order in
    // which the rows were written, which is what lets the tests compare them line by line.
    QStringList out;
    QSqlQuery q = db().exec(QStringLiteral("SELECT p.ProductCode, s.Type, s.StockIn, s.StockOut, s.InAmount, s.OutAmount"
                                           " FROM data_StockInfo s INNER JOIN gen_ProductsInfo p ON p.ProductID = s.ProductID"
                                           " WHERE s.VoucherID = ? ORDER BY s.StockInfoID"),
                            {salesID});
    while (q.next()) {
        QStringList r{q.value(0).toString(), q.value(1).toString()};
        // Columns 2 to 5 are the four figures. plainNumber drops trailing zeros, so both
        // databases' decimals read alike and 62.50 is compared as 62.5.
        for (int i = 2; i < 6; ++i) r << DocumentRules::plainNumber(Money::fromVariant(q.value(i)));
        out << r.join(QLatin1Char(' '));
    }
    return out;
}

// A document's lines as the product ledger lists them: "type in out", in line order.
QStringList ledgerLabels(qint64 salesID)
{
    // Reads the view rather than data_StockInfo, so a label that is right in the stock rows but
    // wrong in the product's ledger still fails a test.
    QStringList out;
    QSqlQuery q = db().exec(QStringLiteral("SELECT Type, InQuantity, OutQuantity FROM vw_ProductPurchaseSalesLedger"
                                           " WHERE SalesID = ? ORDER BY SalesDetailID"),
                            {salesID});
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(' ') + DocumentRules::plainNumber(Money::fromVariant(q.value(1))) + QLatin1Char(' ')
                   + DocumentRules::plainNumber(Money::fromVariant(q.value(2)));
    return out;
}

// Joins the messages of a failed save, for QVERIFY2 to print and for the busy text to be searched
// in.
QString outcomeText(const DocumentRecords::Outcome &o) { return o.messages.join(QLatin1Char('\n')); }

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of a _data
// table. Every test therefore starts from fresh books, and document numbers start again at 1.
class tst_StockDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void journalMovesEachLineBySign();
    void issueTakesEveryLineOut();
    void editAndDeleteLeaveTheLinesRows();
    void bothWindowsNumberOneSeries();
    void aSaveWaitsForAnotherWorkstationsNumber();
    void checksBeforeASave_data();
    void checksBeforeASave();
    void eachWindowEditsItsOwnDocuments();
    void stockedProductsOfAShelf_data();
    void stockedProductsOfAShelf();
    void aShelfCountTakesPiecesAtAPiecesPrice();
    void stockVoucherPrintRows();

private:
    std::unique_ptr<DbConnection> m_db;
    qint64 m_panadol = 0, m_brufen = 0;
    // Set back to true by init; a test that leaves incomplete books on purpose turns it off for
    // itself.
    bool m_checkBooks = true;
};

void tst_StockDocuments::init()
{
    // Lets go of the previous test's connection before fresh makes the next. Assignment alone
    // would keep the old one alive until fresh had returned.
    m_db.reset();
    m_checkBooks = true;
    // The stock figures in the tests start from these openings, 10 of Panadol and 2 of Brufen:
    // receiving 5 gives 15, and issuing 3 of Brufen gives -1.
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"12.50", "12.50", "15", "15"});
        m_brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP", {"8", "8", "11", "11"});
        SaleBooks::opening(m_panadol, "10");
        SaleBooks::opening(m_brufen, "2");
    });
}

// A violation found here fails the test that has just run, even if its own checks passed. An empty
// m_db, as after an init that got no connection, skips the check.
void tst_StockDocuments::cleanup()
{
    // Whatever the stock windows wrote keeps the books whole.
    if (!m_checkBooks || !m_db) return;
    const QList<BooksChecker::Violation> v = BooksChecker::check(*m_db);
    QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
}

// One document with a line of each sign, so the direction must come from the line and not from the
// document's type.
void tst_StockDocuments::journalMovesEachLineBySign()
{
    DocumentRecords journal(DocumentKind::stockJournal());
    const DocumentRecords::Outcome o =
        journal.InsertDocument(entry(journal.kind(), "RECEIVE", {line(m_panadol, "5", "12.50"), line(m_brufen, "-3", "8")}), 7);
    QVERIFY2(o.ok, qPrintable(outcomeText(o)));
    // Stock coming in is received, stock going out issued, with the positive quantity and value.
    QCOMPARE(stockRows(o.salesID), (QStringList{QStringLiteral("100000000017 RECEIVE 5 0 62.5 0"),
                                                QStringLiteral("100000000024 ISSUE 0 3 0 24")}));
    QCOMPARE(SaleBooks::stock(m_panadol), m("15"));
    // 2 in stock less 3 issued: the journal saves a line that takes the product below zero.
    QCOMPARE(SaleBooks::stock(m_brufen), m("-1"));
    // The product's ledger labels each line so too, whatever the document's type.
    QCOMPARE(ledgerLabels(o.salesID), (QStringList{QStringLiteral("RECEIVE 5 0"), QStringLiteral("ISSUE 0 3")}));
    QSqlQuery h = db().exec(QStringLiteral("SELECT Type, CustomerName, PartyID, TotalAmount, GrossAmount, CashReceived,"
                                           " AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"),
                            {o.salesID});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toString(), QStringLiteral("RECEIVE"));
    // The journal's name is NET STOCK with the type joined on without a space, so RECEIVE gives
    // NET STOCKRECEIVE. The issue window writes Net Stock Issue instead.
    QCOMPARE(h.value(1).toString(), QStringLiteral("NET STOCKRECEIVE"));
    QCOMPARE(h.value(2).toLongLong(), qint64(0));   // no party
    // All three totals hold the net of the signed lines: 62.5 in less 24 out is 38.5.
    for (int i = 3; i < 6; ++i) QCOMPARE(Money::fromVariant(h.value(i)), m("38.5"));
    QVERIFY(h.value(6).isNull());
    // The stored line keeps its sign.
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT Quantity FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?"),
                                            {o.salesID, m_brufen})),
             m("-3"));
    // Moving stock posts nothing to the accounts: no voucher exists after the save, just as the
    // header above names none.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), 0);
}

// Here positive quantities leave the stock, where the journal would bring them in. The draft says
// RECEIVE on purpose: header, stock rows and ledger labels must come out as ISSUE all the same.
void tst_StockDocuments::issueTakesEveryLineOut()
{
    DocumentRecords issue(DocumentKind::stockIssue());
    DocumentDraft e = entry(issue.kind(), "", {line(m_panadol, "4", "12.50"), line(m_brufen, "2", "8")});
    e.type = QStringLiteral("RECEIVE");   // the issue window has no type of its own to choose
    const DocumentRecords::Outcome o = issue.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(outcomeText(o)));
    QCOMPARE(stockRows(o.salesID), (QStringList{QStringLiteral("100000000017 ISSUE 0 4 0 50"),
                                                QStringLiteral("100000000024 ISSUE 0 2 0 16")}));
    QCOMPARE(db().scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toString(),
             QStringLiteral("ISSUE"));
    QCOMPARE(db().scalar(QStringLiteral("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toString(),
             QStringLiteral("Net Stock Issue"));
    QCOMPARE(ledgerLabels(o.salesID), (QStringList{QStringLiteral("ISSUE 0 4"), QStringLiteral("ISSUE 0 2")}));
    QCOMPARE(SaleBooks::stock(m_panadol), m("6"));
    QCOMPARE(SaleBooks::stock(m_brufen), Money());
    // Beyond the stock: what the window asks about before it adds the line.
    QCOMPARE(issue.GetAvailableStock(1, m_panadol, 0, Money()), m("6"));
    // Given the document's own id, its 4 pieces are counted back in, 6 + 4 = 10. Without that,
    // editing an issue would measure its new quantity against stock the same document had already
    // taken.
    QCOMPARE(issue.GetAvailableStock(1, m_panadol, o.salesID, Money()), m("10"));
}

// An update has to replace the old stock rows, not add to them, and a delete has to take away one
// document's rows and no other's. Both are checked on the rows themselves and on the resulting
// stock.
void tst_StockDocuments::editAndDeleteLeaveTheLinesRows()
{
    DocumentRecords journal(DocumentKind::stockJournal());
    const DocumentRecords::Outcome o =
        journal.InsertDocument(entry(journal.kind(), "ISSUE", {line(m_panadol, "5", "12.50"), line(m_brufen, "-3", "8")}), 7);
    QVERIFY2(o.ok, qPrintable(outcomeText(o)));
    // The count is redone: Panadol goes out, Brufen is dropped.
    DocumentDraft edited = entry(journal.kind(), "RECEIVE", {line(m_panadol, "-2", "12.50")});
    // An update is given the number the insert returned, so the document keeps its place in the
    // series.
    edited.number = DocumentRules::DocumentNumber::of(o.number);
    const DocumentRecords::Outcome u = journal.UpdateDocument(o.salesID, edited, 7);
    QVERIFY2(u.ok, qPrintable(outcomeText(u)));
    // One row is left of the two: 2 out at 12.50 is 25. The sign has turned Panadol's earlier
    // receipt of 5 into an issue.
    QCOMPARE(stockRows(o.salesID), QStringList{QStringLiteral("100000000017 ISSUE 0 2 0 25")});
    QCOMPARE(db().scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toString(),
             QStringLiteral("RECEIVE"));
    // The name written at its making stays, whatever stock type the edit chose.
    QCOMPARE(db().scalar(QStringLiteral("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toString(),
             QStringLiteral("NET STOCKISSUE"));
    // Both products are counted from the opening again, not from the first save: 10 - 2 = 8, and
    // Brufen, no longer on the document, is back at 2.
    QCOMPARE(SaleBooks::stock(m_panadol), m("8"));
    QCOMPARE(SaleBooks::stock(m_brufen), m("2"));

    // A second document is saved before the delete, so that a delete reaching beyond its own
    // SalesID would show.
    DocumentRecords issue(DocumentKind::stockIssue());
    const DocumentRecords::Outcome i = issue.InsertDocument(entry(issue.kind(), "", {line(m_brufen, "1", "8")}), 7);
    QVERIFY(i.ok);
    // The delete has to clear three tables, stock rows, detail lines and header; the checks below
    // look at each.
    QVERIFY(journal.DeleteDocument(o.salesID).ok);
    QCOMPARE(stockRows(o.salesID), QStringList());
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesDetail WHERE SalesID = ?"), {o.salesID}).toInt(), 0);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toInt(), 0);
    // The other document keeps its row.
    QCOMPARE(stockRows(i.salesID), QStringList{QStringLiteral("100000000024 ISSUE 0 1 0 8")});
    // With the edited document gone, Panadol is back at its opening of 10.
    QCOMPARE(SaleBooks::stock(m_panadol), m("10"));
}

// Journal and issue window share one series, so saves from either window, of either type, must
// come out as 1, 2, 3 without a gap or a repeat.
void tst_StockDocuments::bothWindowsNumberOneSeries()
{
    DocumentRecords journal(DocumentKind::stockJournal());
    DocumentRecords issue(DocumentKind::stockIssue());
    // Asking for the next number reserves nothing: the issue window is told 1 here, yet the
    // journal's save below gets 1.
    QCOMPARE(issue.NextDocumentNo(1), qint64(1));
    // A sale's numbers are a series of their own.
    PostingBooks::document("SALES", 40, {2026, 3, 9}, {"0"}, 1, 1);
    const DocumentRecords::Outcome receipt = journal.InsertDocument(entry(journal.kind(), "RECEIVE", {line(m_panadol, "1", "12.50")}), 7);
    QCOMPARE(receipt.number, qint64(1));
    QCOMPARE(issue.NextDocumentNo(1), qint64(2));
    const DocumentRecords::Outcome issued = issue.InsertDocument(entry(issue.kind(), "", {line(m_panadol, "1", "12.50")}), 7);
    QCOMPARE(issued.number, qint64(2));
    // The draft still carries number 1; the save gives it 3, after one document from each window.
    const DocumentRecords::Outcome journalIssue = journal.InsertDocument(entry(journal.kind(), "ISSUE", {line(m_panadol, "-1", "12.50")}), 7);
    QCOMPARE(journalIssue.number, qint64(3));
    // The journal lists and finds both types; the issue window only issues.
    QCOMPARE(journal.findByNumber(1, 1), receipt.salesID);
    // Number 1 exists, but it is a receipt, so the issue window gets 0, the answer for not found.
    // Number 3 was made in the journal and is found, because its type is ISSUE.
    QCOMPARE(issue.findByNumber(1, 1), qint64(0));
    QCOMPARE(issue.findByNumber(3, 1), journalIssue.salesID);
    QVERIFY(journal.isListed(journal.listStatement(1), issued.salesID));
    QVERIFY(!issue.isListed(issue.listStatement(1), receipt.salesID));
}

// Two connections on one thread play the two workstations. The first save cannot wait the lock
// out, since nothing can release it meanwhile; it must give up with the busy text, leave nothing
// behind, and succeed once the other has committed.
void tst_StockDocuments::aSaveWaitsForAnotherWorkstationsNumber()
{
    m_checkBooks = false;   // the other workstation writes a bare header
    DbConnection other;
    QVERIFY(other.open(m_db->settings()));
    // Set after the second connection is opened, so that db() works on the test's own connection
    // while the other one holds the locks.
    DbConnection::setCurrent(m_db.get());
    // The blocked save below is certain to run into this limit, so a short one keeps the test
    // quick.
    m_db->setCommandTimeout(2);
    DocumentRecords issue(DocumentKind::stockIssue());
    {
        // The other workstation is saving a receipt of the journal under its number.
        TransactionGuard held(other);
        // Issues and receipts draw on the same numbers, so the other workstation holds the locks
        // of both series while it writes its receipt.
        other.lockSeries(QStringLiteral("DOC-ISSUE-1"));
        other.lockSeries(QStringLiteral("DOC-RECEIVE-1"));
        other.exec(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID)"
                                  " VALUES ('RECEIVE', 1, ?, 1, 1)"),
                   {AppConfig::values().WorkingDate});
        const DocumentRecords::Outcome o = issue.InsertDocument(entry(issue.kind(), "", {line(m_panadol, "1", "12.50")}), 7);
        QVERIFY(!o.ok);
        QVERIFY2(outcomeText(o).contains(DbConnection::busyText()), qPrintable(outcomeText(o)));
        // The commit makes receipt 1 visible and ends the lock; the second save can then read the
        // series.
        held.commit();
    }
    // The refused save was undone whole. Opening stock is not kept in this table, so the count
    // over all documents is zero.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM data_StockInfo")).toInt(), 0);
    const DocumentRecords::Outcome o = issue.InsertDocument(entry(issue.kind(), "", {line(m_panadol, "1", "12.50")}), 7);
    QVERIFY2(o.ok, qPrintable(outcomeText(o)));
    // The number is 2 because the other workstation's receipt holds 1. A number settled before the
    // wait would have come out as 1 again.
    QCOMPARE(o.number, qint64(2));
    m_db->setCommandTimeout(30);
}

void tst_StockDocuments::checksBeforeASave_data()
{
    // A QVariant, so that a row can give no session at all and not just a wrong one.
    QTest::addColumn<QVariant>("session");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("refusal");   // empty: saved
    // Has to agree with AppConfig's WorkingDate: the rows lie on it, a day after it, or before it.
    // Were they to differ, the row one day after could stop being refused.
    const QDate working(2026, 3, 10);   // the books' working date
    QTest::newRow("no party asked") << QVariant(1) << working << true << QString();
    QTest::newRow("an earlier day of the session") << QVariant(1) << QDate(2026, 3, 1) << true << QString();
    QTest::newRow("no session") << QVariant() << working << true << "Please Select The Session";
    QTest::newRow("after the working date") << QVariant(1) << working.addDays(1) << true
                                            << "Entry Date Must Be Equal To Current Sales Date. So! Please Enter a Valid Date.";
    // Just outside the limit: 28 February is refused, while 1 March in the second row passes.
    QTest::newRow("before the first working day") << QVariant(1) << QDate(2026, 2, 28) << true
                                                   << "Entry Date Can't Less Than Current Session Start Date...";
    QTest::newRow("outside its session") << QVariant(2) << working << true
                                         << "Entry Date Must Be Within The Accounting Session. So! Please Enter a Valid Date.";
    QTest::newRow("no lines") << QVariant(1) << working << false << "Sorry, Empty Detail Of Voucher Not Allowed....";
}

void tst_StockDocuments::checksBeforeASave()
{
    QFETCH(QVariant, session);
    QFETCH(QDate, date);
    QFETCH(bool, lines);
    QFETCH(QString, refusal);
    // Both windows must give the same answer to every row. The issue window gets the type RECEIVE
    // too, which must make no difference to its checks.
    for (const DocumentKind &k : {DocumentKind::stockJournal(), DocumentKind::stockIssue()}) {
        DocumentRecords books(k);
        DocumentDraft e = entry(books.kind(), "RECEIVE", lines ? QList<ShownLine>{line(m_panadol, "1", "12.50")} : QList<ShownLine>{});
        e.sessionID = session;
        e.date = date;
        const std::optional<Refusal> r = books.ValidateDocument(e);
        // No refusal is compared as an empty string, which matches the empty text of the passing
        // rows.
        QCOMPARE(r ? r->text : QString(), refusal);
    }
    // A journal that takes out more than it brings in totals below nothing, and is saved.
    if (refusal.isEmpty()) {
        // Runs for the passing rows alone, since it reuses their session and date; otherwise their
        // refusal would hide the answer about the total, here -3 x 12.50 = -37.50.
        const DocumentRecords journal(DocumentKind::stockJournal());
        DocumentDraft out = entry(journal.kind(), "ISSUE", {line(m_panadol, "-3", "12.50")});
        out.sessionID = session;
        out.date = date;
        const std::optional<Refusal> r = journal.ValidateDocument(out);
        QVERIFY2(!r, qPrintable(r ? r->text : QString()));
    }
    // The stock windows ask for no store, party or salesman to be defined.
    db().exec(QStringLiteral("DELETE FROM Employees"));
    QCOMPARE(DocumentRecords(DocumentKind::stockIssue()).missingPrerequisite(), std::optional<QString>());
}

// The stored type cannot tell whose document it is, as both are ISSUE. Saving the issue window's
// line of 2 again in the journal would turn it from stock going out into stock coming in, so each
// window must refuse the other's.
void tst_StockDocuments::eachWindowEditsItsOwnDocuments()
{
    DocumentRecords journal(DocumentKind::stockJournal());
    DocumentRecords issue(DocumentKind::stockIssue());
    const qint64 journalIssue = journal.InsertDocument(entry(journal.kind(), "ISSUE", {line(m_panadol, "2", "12.50")}), 7).salesID;
    const qint64 issued = issue.InsertDocument(entry(issue.kind(), "", {line(m_panadol, "2", "12.50")}), 7).salesID;
    // Both are "ISSUE" documents of both lists, but their lines of 2 went opposite ways.
    QCOMPARE(stockRows(journalIssue), QStringList{QStringLiteral("100000000017 RECEIVE 2 0 25 0")});
    QCOMPARE(stockRows(issued), QStringList{QStringLiteral("100000000017 ISSUE 0 2 0 25")});
    QVERIFY(!journal.editRefusal(journalIssue));
    QVERIFY(!issue.editRefusal(issued));
    const std::optional<Refusal> notJournals = journal.editRefusal(issued);
    QVERIFY(notJournals);
    QCOMPARE(notJournals->text, QStringLiteral("This Voucher was Entered in the Stock Out Voucher. Please Edit it There..."));
    QVERIFY(issue.editRefusal(journalIssue));
}

void tst_StockDocuments::stockedProductsOfAShelf_data()
{
    QTest::addColumn<bool>("byCategory");
    // Each line as "code quantity rate amount", in the order the shelf is loaded.
    QTest::addColumn<QStringList>("expected");
    // Stock 10 and 2 out to nothing; 3 short brought back in, its 0.375 of
    // value rounded to the even paisa; the emptied shelf and the other
    // group's goods have no line.
    QTest::newRow("the group") << false
                               << QStringList{QStringLiteral("100000000017 -10 12.5 -125"),
                                              QStringLiteral("100000000024 -2 8 -16"),
                                              QStringLiteral("100000000031 3 0.125 0.38")};
    QTest::newRow("one of its categories") << true
                                           << QStringList{QStringLiteral("100000000017 -10 12.5 -125"),
                                                          QStringLiteral("100000000031 3 0.125 0.38")};
}

void tst_StockDocuments::stockedProductsOfAShelf()
{
    QFETCH(bool, byCategory);
    QFETCH(QStringList, expected);
    // Runs an insert and returns the new row's key, which the later inserts and updates need for
    // their references.
    const auto id = [](const char *sql, const QVariantList &p, const char *key) {
        return db().insertReturning(QString::fromLatin1(sql), p, QString::fromLatin1(key));
    };
    const qint64 medicine = id("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle) VALUES (1, 'MEDICINE')", {}, "GroupID");
    const qint64 surgical = id("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle) VALUES (2, 'SURGICAL')", {}, "GroupID");
    const qint64 tablets =
        id("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID) VALUES (1, 'TABLETS', ?)", {medicine}, "CategoryID");
    const qint64 syrups =
        id("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID) VALUES (2, 'SYRUPS', ?)", {medicine}, "CategoryID");
    const qint64 flagyl = SaleBooks::product("100000000031", "FLAGYL 400MG", {"0.125", "0.125", "0.2", "0.2"});
    const qint64 calpol = SaleBooks::product("100000000048", "CALPOL 120ML", {"55", "55", "60", "60"});
    const qint64 gauze = SaleBooks::product("100000000055", "GAUZE ROLL", {"20", "20", "25", "25"});
    SaleBooks::opening(calpol, "4");
    SaleBooks::opening(gauze, "6");
    // Puts a product on a shelf. The category may be null, as for the gauze, which has a group
    // only.
    const auto place = [](qint64 product, qint64 group, const QVariant &category) {
        db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ?, CategoryID = ? WHERE ProductID = ?"),
                  {group, category, product});
    };
    place(m_panadol, medicine, tablets);
    place(m_brufen, medicine, syrups);
    place(flagyl, medicine, tablets);
    place(calpol, medicine, tablets);
    place(gauze, surgical, QVariant());
    DocumentRecords journal(DocumentKind::stockJournal());
    // Prepares the two special cases: Flagyl has no opening, so 3 out leaves it at -3, and
    // Calpol's 4 go out in full, leaving zero and therefore no line to load.
    DocumentDraft moved = entry(journal.kind(), "ISSUE", {line(flagyl, "-3", "0.125"), line(calpol, "-4", "55")});
    QVERIFY(journal.InsertDocument(moved, 7).ok);

    // Loads the shelf anew at each call, so the second call sees the stock after the count is
    // saved.
    const auto shown = [&] {
        QStringList out;
        // A null category asks for the whole group.
        for (const ShownLine &l : journal.stockedProducts(medicine, byCategory ? QVariant(tablets) : QVariant()))
            out << QStringList{l.ProductCode, DocumentRules::plainNumber(l.line.Quantity), DocumentRules::plainNumber(l.line.UnitRate),
                               DocumentRules::plainNumber(l.line.Amount)}
                       .join(QLatin1Char(' '));
        return out;
    };
    QCOMPARE(shown(), expected);
    // Saved as loaded, the count leaves each product it names at nothing.
    DocumentDraft count = entry(journal.kind(), "RECEIVE", journal.stockedProducts(medicine, byCategory ? QVariant(tablets) : QVariant()));
    count.number = DocumentRules::DocumentNumber::of(2);
    QVERIFY(journal.InsertDocument(count, 7).ok);
    QCOMPARE(shown(), QStringList());
    QCOMPARE(SaleBooks::stock(m_panadol), Money());
    QCOMPARE(SaleBooks::stock(flagyl), Money());
    // Brufen is a syrup, so the count of the tablets leaves its 2 in place; the count of the whole
    // group takes them out.
    QCOMPARE(SaleBooks::stock(m_brufen), byCategory ? m("2") : Money());
    QCOMPARE(SaleBooks::stock(gauze), m("6"));
}

// The shelf's products from a printed seed, kept in pieces (packs of 6, 12
// or 24, a piece priced or not) and in packs of one: the stock is counted in
// pieces, and Load takes each out at a piece's purchase price, as a line
// typed for the product proposes it: a carton of 12 at 250 with 120 pieces
// on the shelf is -120 x 20.8333 = -2,500.00, never -120 x 250.
void tst_StockDocuments::aShelfCountTakesPiecesAtAPiecesPrice()
{
    // Set RB_TEST_SEED to the printed seed to repeat a failing run. A value that is not a number
    // reads as seed 0.
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("the shelf's products from seed %u (RB_TEST_SEED)", seed);
    QRandomGenerator random(seed);
    const qint64 shelf = db().insertReturning(QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle) VALUES (9, 'BISCUITS')"), {},
                                              QStringLiteral("GroupID"));
    // What the test expects of one product, worked out here and not read back from the books.
    struct Kept
    {
        qint64 id;
        Money piece;   // a piece's purchase price
        Money onHand;  // pieces
    };
    QList<Kept> kept;
    // Makes a product, puts it on the shelf and writes its opening balance in pieces, valued at
    // the piece's price. An ofAPiece of zero stands for a piece without a price of its own.
    const auto keep = [&](const QString &code, const char *pack, const Money &ofAPack, const Money &ofAPiece, const Money &piece,
                          const Money &onHand) {
        // The two byte arrays are named because constData points into them; as temporaries they
        // would be gone before the product call reads the text.
        const QByteArray a = ofAPack.toString(4).toLatin1(), b = ofAPiece.toString(4).toLatin1();
        const qint64 p = SaleBooks::product(code, QStringLiteral("BISCUIT ") + code.right(3), {a.constData(), b.constData(), "300", "25"}, pack);
        db().exec(QStringLiteral("UPDATE gen_ProductsInfo SET GroupID = ? WHERE ProductID = ?"), {shelf, p});
        db().exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, StockAmount) VALUES (1, ?, ?, ?)"),
                  {p, onHand.toVariant(), LineArithmetic::lineAmount(onHand, piece).toVariant()});
        kept << Kept{p, piece, onHand};
    };
    // The worked case, outside the random draws: 120 x 20.8333 = 2499.996, which rounds to
    // 2,500.00. Its code is the lowest, and the check on the first loaded line relies on that.
    keep(QStringLiteral("200000000001"), "12", m("250"), m("20.8333"), m("20.8333"), m("120"));
    static const char *const packs[] = {"1", "6", "12", "24"};
    for (int i = 2; i < 14; ++i) {
        // The products of a seed depend on the order of the draws in this loop. Adding or moving
        // one makes an old seed give different products.
        const char *pack = packs[random.bounded(4)];
        const Money size = m(pack);
        const Money ofAPack = Money::fromUnits(std::int64_t(random.bounded(1, 5'000'000)) * 100);
        // A piece priced on its own now and then; else the pack's price shared among its pieces.
        const Money ofAPiece = size > Money::fromWhole(1) && random.bounded(2) ? ofAPack.dividedBy(size).rounded(4) + m("0.0001") : Money();
        // The order matters: a pack of one costs the pack's price, then a piece's own price counts
        // if it has one, and only then is the pack's price divided, as 250 / 12 = 20.8333.
        const Money piece = size <= Money::fromWhole(1) ? ofAPack : ofAPiece > Money() ? ofAPiece : ofAPack.dividedBy(size);
        // About two products in three get a multiple of 10000 units, the others a multiple of
        // 2500, a quarter of that, so that broken quantities come up too.
        const Money onHand = Money::fromUnits(std::int64_t(random.bounded(1, 2000)) * (random.bounded(3) ? 10000 : 2500));
        keep(QStringLiteral("2000000000%1").arg(i, 2, 10, QLatin1Char('0')), pack, ofAPack, ofAPiece, piece, onHand);
    }
    DocumentRecords journal(DocumentKind::stockJournal());
    const QList<ShownLine> loaded = journal.stockedProducts(shelf, QVariant());
    // With equal sizes, and each loaded line found among the kept products below, a product left
    // out or a stranger on the shelf would fail.
    QCOMPARE(loaded.size(), kept.size());
    for (const ShownLine &l : loaded) {
        // Matched by product id, so the comparison does not depend on the order of loading.
        const auto k = std::find_if(kept.cbegin(), kept.cend(), [&l](const Kept &x) { return x.id == l.line.ProductID; });
        QVERIFY(k != kept.cend());
        const QString what = QStringLiteral("seed %1, %2: %3 x %4 = %5, a piece %6")
                                 .arg(seed).arg(l.ProductCode)
                                 .arg(l.line.Quantity.toString(4), l.line.UnitRate.toString(4), l.line.Amount.toString(), k->piece.toString(4));
        QVERIFY2(l.line.Quantity == -k->onHand && l.line.UnitRate == k->piece, qPrintable(what));
        // The expected amount is rounded as a positive value and then negated, so taking stock out
        // must round exactly as bringing it in does.
        QVERIFY2(l.line.Amount == -LineArithmetic::lineAmount(k->onHand, k->piece), qPrintable(what));
        // A line typed for the product proposes the same price.
        QCOMPARE(SaleBooks::proposedLine(journal.kind(), l.line.ProductID).figure(QStringLiteral("txt_rate")), k->piece);
    }
    QCOMPARE(DocumentRules::plainNumber(loaded.first().line.Amount), QStringLiteral("-2500"));
    // Saved as loaded, the count empties the shelf at what its pieces cost.
    const DocumentRecords::Outcome o = journal.InsertDocument(entry(journal.kind(), "RECEIVE", loaded), 7);
    QVERIFY2(o.ok, qPrintable(outcomeText(o)));
    // Each product must end at exactly zero, including those with broken quantities. as_const
    // keeps the loop from detaching the list.
    for (const Kept &k : std::as_const(kept)) QCOMPARE(SaleBooks::stock(k.id), Money());
}

void tst_StockDocuments::stockVoucherPrintRows()
{
    DocumentRecords journal(DocumentKind::stockJournal());
    const qint64 id =
        journal.InsertDocument(entry(journal.kind(), "RECEIVE", {line(m_panadol, "5", "12.50"), line(m_brufen, "-3", "8")}), 7).salesID;
    const DocumentKind k = DocumentKind::stockJournal();
    // The style chosen in the settings picks the template: Style-1 and Style-7 lead to different
    // ones for the journal.
    QCOMPARE(k.printStyle(QStringLiteral("Style-1")).templateName, QStringLiteral("rpt_PV_Style1A_Report"));
    QCOMPARE(k.printStyle(QStringLiteral("Style-7")).templateName, QStringLiteral("rpt_PV_Style2A_Report"));
    const BoundStatement q = k.printStyle(QStringLiteral("Style-1")).statement({id});
    QSqlQuery rows = db().exec(q.sql, q.params);
    // The form's twenty fields, then each line's remarks, scale and the amount it stored.
    QCOMPARE(rows.record().count(), 23);
    // Compared in lower case, so it does not matter in which case a database returns the column's
    // name.
    QCOMPARE(rows.record().fieldName(22).toLower(), QStringLiteral("amount"));
    QStringList got;
    while (rows.next())
        got << QStringList{rows.value(3).toString(), rows.value(5).toString(), rows.value(15).toString(),
                           DocumentRules::plainNumber(Money::fromVariant(rows.value(18)))}
                   .join(QLatin1Char(' '));
    // One row per line, with the name and the number of the header repeated in each. The voucher
    // prints the signed quantity, -3, where the stock rows would show 3 issued.
    QCOMPARE(got, (QStringList{QStringLiteral("NET STOCKRECEIVE 1 100000000017 5"),
                               QStringLiteral("NET STOCKRECEIVE 1 100000000024 -3")}));
}

// Starts a QCoreApplication, so the tests run without a display. The moc file has to be included
// after it because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_StockDocuments)
#include "tst_StockDocuments.moc"
