// A report bound to a real query, on both databases: the query's columns feed
// the template's record fields by position, whatever they are named; amounts
// keep every decimal, dates come through from either database, and a column
// the form cannot read leaves its field empty.

#include "ReportFixtures.h"
#include "TestDb.h"

#include "core/Money.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

namespace {

// The table covers the kinds of value a report has to read: whole numbers, text, money with four
// decimals and a date. Every column but AcNo may be null, and Note holds text that is used where a
// form expects a number.
SchemaPart accountsPart()
{
    SchemaPart p;
    p.name = QStringLiteral("binding");
    p.steps.append({1, {QStringLiteral("CREATE TABLE tb_Accounts (AcNo INTEGER NOT NULL, Title VARCHAR(150), Opening NUMERIC(19,4), "
                                        "Cr NUMERIC(19,4), Dr NUMERIC(19,4), Closed INTEGER, LastDay DATE, Note VARCHAR(20))")},
                    {}});
    return p;
}

// The amounts come in as text and go through Money, so 99999999.9999 reaches the database without
// passing through a double. A missing date is bound as a null that still has the date type. Closed
// is 0 and Note is "not a number" for every account.
void addAccount(DbConnection &db, int no, const QString &title, const char *opening, const char *cr, const char *dr,
                const QDate &last = {})
{
    db.exec(QStringLiteral("INSERT INTO tb_Accounts (AcNo, Title, Opening, Cr, Dr, Closed, LastDay, Note) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
            {no, title, Money::parse(QString::fromLatin1(opening)).toVariant(), Money::parse(QString::fromLatin1(cr)).toVariant(),
             Money::parse(QString::fromLatin1(dr)).toVariant(), last.isValid() ? QVariant(last) : QVariant(QMetaType::fromType<QDate>()),
             QStringLiteral("not a number")});
}

QSqlQuery run(DbConnection &db, const QString &sql)
{
    QSqlQuery q = db.exec(sql);
    return q;
}

} // namespace

// Each test that needs a database makes its own table and adds its own accounts, so the tests do
// not depend on each other's rows or on their order.
class tst_ReportBinding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsFeedFieldsByPosition();
    void swappedColumnsSwapTheFields();
    void extraColumnsAreNotReadAndMissingOnesStayEmpty();
    void datesAndNullsFromTheDatabase();
    void emptyQueryShowsNoData();
    void rowsOfAnyLengthKeepTheirOwnCells();
};

void tst_ReportBinding::initTestCase()
{
    ReportFixtures::useBuildLibrary();
}

void tst_ReportBinding::columnsFeedFieldsByPosition()
{
    auto db = TestDb::fresh({accountsPart()});
    // The amounts use the fourth decimal and a large figure on purpose. 250.0001 and 99999999.9999
    // would show a loss of decimals at once, both in the single values and in their total.
    RB_VERIFY_NO_THROW(addAccount(*db, 110001, QStringLiteral("CASH IN HAND"), "1000.1250", "250.0001", "0.5"));
    RB_VERIFY_NO_THROW(addAccount(*db, 410001, QStringLiteral("SALES"), "0", "99999999.9999", "0"));
    ReportPtr tb = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    QVERIFY(tb);
    // None of the names is the template's: AccountNo, AccountTitle, OpeningBalance, VoucherCredit, VouchersDebit.
    QSqlQuery q = run(*db, QStringLiteral("SELECT AcNo, Title, Opening, Cr, Dr FROM tb_Accounts ORDER BY AcNo"));
    tb->setDataSource(q);
    q.finish(); // the report keeps its own copy of the rows
    QCOMPARE(tb->rowCount(), 2);
    QCOMPARE(tb->value(0, 0).toLongLong(), 110001LL);
    QCOMPARE(tb->value(0, 1).toString(), QStringLiteral("CASH IN HAND"));
    // Money compares by amount, so 1000.1250 from the database equals 1000.125 here.
    QCOMPARE(tb->value(0, 2).value<Money>(), Money::parse(QStringLiteral("1000.125")));
    QCOMPARE(tb->value(0, 3).value<Money>(), Money::parse(QStringLiteral("250.0001")));
    QCOMPARE(tb->value(1, 3).value<Money>(), Money::parse(QStringLiteral("99999999.9999")));
    // Has to come before the layout is made. The figures expected below carry four decimals, while
    // a report laid out without this call in a later test prints its total as 0.00.
    tb->setFormula(4, 4);
    ReportLayout layout(tb);
    const LaidOutPage p = layout.page(0);
    QCOMPARE(p.column(QStringLiteral("AccountTitle")), (QStringList{QStringLiteral("CASH IN HAND"), QStringLiteral("SALES")}));
    QCOMPARE(p.column(QStringLiteral("OpeningBalance")).first(), QStringLiteral("1,000.1250 Dr"));
    // 250.0001 + 99999999.9999 = 100,000,250.0000. The fourth decimals add up to a full unit, so a
    // total made from figures rounded to two decimals could not be told apart here; the single
    // values above cover that.
    QCOMPARE(p.column(QStringLiteral("total:VoucherCredit")), QStringList{QStringLiteral("100,000,250.0000")});
}

void tst_ReportBinding::swappedColumnsSwapTheFields()
{
    auto db = TestDb::fresh({accountsPart()});
    RB_VERIFY_NO_THROW(addAccount(*db, 110001, QStringLiteral("CASH IN HAND"), "0", "10", "20"));
    ReportPtr a = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    ReportPtr b = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    QSqlQuery q1 = run(*db, QStringLiteral("SELECT AcNo, Title, Opening, Cr, Dr FROM tb_Accounts"));
    a->setDataSource(q1);
    // The headings stay Cr and Dr in the same places, but each now takes its figures from the
    // other column. Field 3 of the second report therefore reads 20 where the first reads 10.
    QSqlQuery q2 = run(*db, QStringLiteral("SELECT AcNo, Title, Opening, Dr AS Cr, Cr AS Dr FROM tb_Accounts"));
    b->setDataSource(q2);
    QCOMPARE(a->value(0, 3).value<Money>(), Money::fromWhole(10));
    QCOMPARE(a->value(0, 4).value<Money>(), Money::fromWhole(20));
    QCOMPARE(b->value(0, 3).value<Money>(), Money::fromWhole(20));
    QCOMPARE(b->value(0, 4).value<Money>(), Money::fromWhole(10));
}

void tst_ReportBinding::extraColumnsAreNotReadAndMissingOnesStayEmpty()
{
    auto db = TestDb::fresh({accountsPart()});
    RB_VERIFY_NO_THROW(addAccount(*db, 110001, QStringLiteral("CASH IN HAND"), "5", "10", "20"));
    ReportPtr wide = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    QSqlQuery q = run(*db, QStringLiteral("SELECT AcNo, Title, Opening, Cr, Dr, Note, Closed FROM tb_Accounts"));
    wide->setDataSource(q);
    // The table keeps all seven columns of the query. The template reads the first five, so Note,
    // the sixth, must not turn up on the page.
    QCOMPARE(wide->dataSource()->columnCount(), 7);
    ReportLayout layout(wide);
    QVERIFY(!layout.page(0).texts().contains(QStringLiteral("not a number")));

    ReportPtr narrow = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    QSqlQuery q2 = run(*db, QStringLiteral("SELECT AcNo, Title FROM tb_Accounts"));
    narrow->setDataSource(q2);
    // Fields beyond the query's two columns give an invalid value and not zero, so a form can tell
    // "not given" from an amount of nothing.
    QVERIFY(!narrow->value(0, 2).isValid());
    QVERIFY(!narrow->value(0, 4).isValid());
    ReportLayout narrowLayout(narrow);
    QVERIFY2(narrowLayout.isValid(), qPrintable(narrowLayout.errorString()));
    QCOMPARE(narrowLayout.page(0).column(QStringLiteral("AccountTitle")), QStringList{QStringLiteral("CASH IN HAND")});
    // The empty cells add nothing to the total, which still prints as 0.00. The form stays usable
    // although three of its fields got no column.
    QCOMPARE(narrowLayout.page(0).column(QStringLiteral("total:VouchersDebit")), QStringList{QStringLiteral("0.00")});

    // A text where the form wants a number leaves that field empty.
    ReportPtr odd = ReportFixtures::report(QStringLiteral("rpt_TrialBalanceReport2"));
    // Note stands third, where the template has its opening balance. Only that field is lost: the
    // next one still reads 10, so a bad cell does not shift those after it.
    QSqlQuery q3 = run(*db, QStringLiteral("SELECT AcNo, Title, Note, Cr, Dr FROM tb_Accounts"));
    odd->setDataSource(q3);
    QVERIFY(!odd->value(0, 2).isValid());
    QCOMPARE(odd->value(0, 3).value<Money>(), Money::fromWhole(10));
}

void tst_ReportBinding::datesAndNullsFromTheDatabase()
{
    auto db = TestDb::fresh({accountsPart()});
    RB_VERIFY_NO_THROW(addAccount(*db, 120014, QStringLiteral("SHIFA"), "45600", "0", "0", QDate(2026, 12, 15)));
    RB_VERIFY_NO_THROW(addAccount(*db, 120015, QStringLiteral("NOOR"), "0", "0", "0"));
    // PartyID, PartyCode, AccountNo, PartyTitle, OpeningBalance, VoucherCredit, VouchersDebit, VouchersDate
    ReportPtr r = ReportFixtures::report(QStringLiteral("rpt_PartyWiseEndingBalanceReport"));
    // The order of the columns is what matters here. Closed merely fills the first place, and AcNo
    // is used twice, for the party's code and its account, so that LastDay lands on the eighth
    // field, the date. Sorting by AcNo makes SHIFA row 0 and NOOR row 1.
    QSqlQuery q = run(*db, QStringLiteral("SELECT Closed, AcNo, AcNo, Title, Opening, Cr, Dr, LastDay FROM tb_Accounts ORDER BY AcNo"));
    r->setDataSource(q);
    // Only the day is compared, as the column holds no time.
    QCOMPARE(r->value(0, 7).toDateTime().date(), QDate(2026, 12, 15));
    QVERIFY(!r->value(1, 7).isValid());
    ReportLayout layout(r);
    // Two rows but one text: the null date of the second account prints nothing, not some default
    // day.
    QCOMPARE(layout.page(0).column(QStringLiteral("VouchersDate")), QStringList{QStringLiteral("15-Dec-2026")});
}

void tst_ReportBinding::emptyQueryShowsNoData()
{
    auto db = TestDb::fresh({accountsPart()});
    QSqlQuery q = run(*db, QStringLiteral("SELECT AcNo, Title, Opening, Cr, Dr FROM tb_Accounts"));
    auto rows = ReportTable::fromQuery(q);
    // Must exist before noData is called, as the message is read back from it afterwards. noData
    // returns true for a count of zero, and the test also fixes the text, caption and icon the
    // user sees.
    ScriptedMessages messages;
    QVERIFY(ReportRun::noData(rows->rowCount()));
    QCOMPARE(messages.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    QCOMPARE(messages.shown().last().caption, QStringLiteral("Preview Report"));
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Information);
}

QTEST_MAIN(tst_ReportBinding)
// A window that fills its table row by row may give rows of different
// lengths: each row keeps its own cells, and a cell it lacks is empty.
void tst_ReportBinding::rowsOfAnyLengthKeepTheirOwnCells()
{
    // Lengths 2, 1, 4 and 0 show that rows are not kept as one run of cells cut at a fixed width.
    // In such a run, with two cells a row, row 1 column 1 would read 110003, which belongs to the
    // next row.
    ReportTable t;
    t.addRow({110001, QStringLiteral("CASH")});
    t.addRow({110002});
    t.addRow({110003, QStringLiteral("BANK"), QStringLiteral("12.50"), QDate(2026, 12, 15)});
    t.addRow({});
    QCOMPARE(t.rowCount(), 4);
    // The count stays at 2, the width of the first row, though the third row holds four cells.
    // Those extra cells can still be read by their index, so the count is no upper limit for
    // value().
    QCOMPARE(t.columnCount(), 2);
    QCOMPARE(t.value(0, 1).toString(), QStringLiteral("CASH"));
    QVERIFY(!t.value(0, 3).isValid());
    QCOMPARE(t.value(1, 0).toInt(), 110002);
    QVERIFY(!t.value(1, 1).isValid());
    QCOMPARE(t.value(2, 3).toDate(), QDate(2026, 12, 15));
    QVERIFY(!t.value(3, 0).isValid());
    // Row 4 is one past the last row and column -1 lies before the first. Both give an invalid
    // value, the same answer as for a cell that a short row lacks.
    QVERIFY(!t.value(4, 0).isValid());
    QVERIFY(!t.value(0, -1).isValid());
}

#include "tst_ReportBinding.moc"
