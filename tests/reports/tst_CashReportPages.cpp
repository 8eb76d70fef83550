// Every style of the four cash reports printed on a month of a shop's
// books: counter sales posted with their cash receipts, suppliers paid from
// the till by their 6-digit accounts, the day's expenses in paisa, a sales
// return paid back, the takings banked by journal. Each report is written
// as a PDF (RB_PAGES_DIR) and its pages read back: a known payment and
// a known receipt stand under the headings that name their side, and the
// cash book's closing balance is the opening plus what came in less what
// went out.

#include "CashBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "ledger/AccountLookups.h"
#include "reports/CashReports.h"
#include "reports/ReportRunner.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QTest>

using namespace CashBooks;

namespace {

const QDate kMonth(2026, 12, 1);
constexpr qint64 kFirstSupplier = 210001;

void shopMonth()
{
    DbConnection &db = *DbConnection::current();
    for (int s = 0; s < 4; ++s)
        db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                               " VALUES (?, ?, 'LIABILITIES', 'Detail', 210000, 3)"),
                {kFirstSupplier + s, QStringLiteral("SUPPLIER %1 PHARMA").arg(QChar(u'A' + s))});
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                           " VALUES (410001, 'SALES', 'REVENUES', 'Detail', 400000, 2)"));
    opening(Cash, 1, QStringLiteral("25000"));
    int sale = 0, cp = 0, cr = 0, jv = 0, sv = 0, sr = 0;
    for (int day = 0; day < 31; ++day) {
        const QDate d = kMonth.addDays(day);
        for (int k = 0; k < 3; ++k) {
            const QString amount = QStringLiteral("%1.%2").arg(1800 + day * 37 + k * 11).arg((day * 7 + k * 13) % 100, 2, 10, QLatin1Char('0'));
            voucher(QStringLiteral("SV-%1").arg(++sv), d, {QStringLiteral("120001 Dr ") + amount, QStringLiteral("410001 Cr ") + amount}, 1, 1);
            const qint64 cash = voucher(QStringLiteral("CR-%1").arg(++cr), d,
                                        {QStringLiteral("110001 Dr ") + amount, QStringLiteral("120001 Cr ") + amount}, 1, 1);
            document(QStringLiteral("SALES"), ++sale, cash, d);
        }
        voucher(QStringLiteral("CP-%1").arg(++cp), d, {QStringLiteral("510002 Dr 125.50"), QStringLiteral("110001 Cr 125.50")});
        if (day % 3 == 0)
            voucher(QStringLiteral("CP-%1").arg(++cp), d,
                    {QStringLiteral("%1 Dr 4350.25").arg(kFirstSupplier + day % 4), QStringLiteral("110001 Cr 4350.25")});
        if (day % 7 == 2) {
            const qint64 back = voucher(QStringLiteral("CP-%1").arg(++cp), d, {QStringLiteral("120001 Dr 240.75"), QStringLiteral("110001 Cr 240.75")}, 1, 1);
            document(QStringLiteral("SRETURN"), ++sr, back, d);
        }
        if (day % 5 == 4) voucher(QStringLiteral("JV-%1").arg(++jv), d, {QStringLiteral("130001 Dr 5000"), QStringLiteral("110001 Cr 5000")});
    }
    // The rent of the month, and a customer paying an old bill into the till.
    voucher(QStringLiteral("CP-%1").arg(++cp), QDate(2026, 12, 1), {QStringLiteral("510001 Dr 1250.75"), QStringLiteral("110001 Cr 1250.75")});
    voucher(QStringLiteral("CR-%1").arg(++cr), QDate(2026, 12, 1), {QStringLiteral("110001 Dr 3333.33"), QStringLiteral("120002 Cr 3333.33")});
}

// The text in the column tagged `tag` on the row whose title is `title`, on
// whichever page the row stands.
QString cell(ReportLayout &layout, const QString &titleTag, const QString &title, const QString &tag, int section)
{
    for (int p = 0; layout.hasPage(p); ++p) {
        const LaidOutPage page = layout.page(p);
        for (const LaidOutItem &i : page.items)
            if (i.column == titleTag && i.text == title && i.section == section) {
                const LaidOutItem *v = page.find(tag, i.row, section);
                return v ? v->text : QString();
            }
    }
    return QStringLiteral("(none)");
}

QString heading(const LaidOutPage &page, const QString &tag, int section = -1)
{
    const LaidOutItem *h = page.find(QStringLiteral("head:") + tag, -1, section);
    return h ? h->text : QStringLiteral("(none)");
}

} // namespace

class tst_CashReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = CashBooks::fresh();
        shopMonth();
    }
    void cleanup() { m_books.reset(); }

    void everyStylePrintsEachSideUnderItsHeading_data();
    void everyStylePrintsEachSideUnderItsHeading();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_CashReportPages::everyStylePrintsEachSideUnderItsHeading_data()
{
    QTest::addColumn<int>("window");        // 0 cash book, 1 cash in hand, 2 daily vouchers, 3 transactions
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("paidUnder");  // the column the rent paid out prints in
    QTest::addColumn<QString>("inUnder");    // the column the customer's payment prints in
    QTest::addColumn<bool>("hasClosing");
    QTest::newRow("cash book A") << 0 << "Style A" << "Credit" << "Debit" << false;
    QTest::newRow("cash book B") << 0 << "Style B" << "Credit" << "Debit" << true;
    QTest::newRow("cash book C") << 0 << "Style C" << "Credit" << "Debit" << true;
    QTest::newRow("cash book D") << 0 << "Style D" << "Credit" << "Debit" << true;
    QTest::newRow("cash in hand") << 1 << "" << "Credit" << "Debit" << true;
    // The voucher listings print each line's own side.
    QTest::newRow("daily vouchers A") << 2 << "Style A" << "Debit" << "Credit" << false;
    QTest::newRow("daily vouchers B") << 2 << "Style B" << "Debit" << "Credit" << false;
    QTest::newRow("daily vouchers C") << 2 << "Style C" << "Debit" << "Credit" << false;
    QTest::newRow("daily vouchers D") << 2 << "Style D" << "Debit" << "Credit" << false;
    QTest::newRow("transactions") << 3 << "" << "Credit" << "Debit" << false;
}

void tst_CashReportPages::everyStylePrintsEachSideUnderItsHeading()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    QFETCH(QString, paidUnder);
    QFETCH(QString, inUnder);
    QFETCH(bool, hasClosing);
    const ReportWindowDeclaration *windows[] = {&CashReports::dayBook(), &CashReports::cashInHandLedger(),
                                                &CashReports::dailyVouchers(), &CashReports::dailyTransactions()};
    ReportCriteria c = criteria(style, kMonth, QDate(2026, 12, 31));
    c.decimals = 2;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), *windows[window], c);
    QVERIFY(r);
    QVERIFY(r->rowCount() > 100);

    const QString dir = QStringLiteral(RB_PAGES_DIR);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/%1%2%3-%4.pdf")
                                   .arg(windows[window]->windowName, style.isEmpty() ? QString() : QStringLiteral("-"),
                                        QString(style).remove(u' '), TestDb::backend());
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, file, &error), qPrintable(error));

    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage first = layout.page(0);
    QCOMPARE(heading(first, paidUnder), paidUnder);
    QCOMPARE(heading(first, inUnder), inUnder);
    const QString titleTag = window == 1 ? QStringLiteral("Description") : QStringLiteral("AccountTitle");
    auto title = [&](qint64 account, const QString &name) {
        // The ledger names each line by its remark, the voucher's number.
        if (window != 1) return name;
        return m_books->scalar(QStringLiteral("SELECT VoucherNo FROM VW_Vouchers WHERE AccountNo = ?"), {account}).toString()
               + QStringLiteral(" line");
    };
    const QString rent = title(Rent, QStringLiteral("RENT")), ahmed = title(Ahmed, QStringLiteral("AHMED TRADERS"));
    QCOMPARE(cell(layout, titleTag, rent, paidUnder, 0), QStringLiteral("1,250.75"));
    QCOMPARE(cell(layout, titleTag, ahmed, inUnder, 0), QStringLiteral("3,333.33"));
    const QString otherSide = cell(layout, titleTag, rent, inUnder, 0);
    QVERIFY2(otherSide.isEmpty() || otherSide == QLatin1String("0.00"), qPrintable(otherSide));
    // The cash book's sub-reports, each figure under Debit: the expense as
    // the rent took it, the receipt as the till took it in.
    if (r->subreportCount() == 2) {
        QCOMPARE(cell(layout, QStringLiteral("AccountTitle"), QStringLiteral("RENT"), QStringLiteral("Debit"), 2), QStringLiteral("1,250.75"));
        QCOMPARE(cell(layout, QStringLiteral("AccountTitle"), QStringLiteral("AHMED TRADERS"), QStringLiteral("Debit"), 1),
                 QStringLiteral("3,333.33"));
        QCOMPARE(cell(layout, QStringLiteral("AccountTitle"), QStringLiteral("AHMED TRADERS"), QStringLiteral("Credit"), 1), QString());
    }
    const int pages = layout.pageCount();
    if (hasClosing) {
        // Opening plus what came in less what went out, by the books.
        const Money in = Money::fromVariant(m_books->scalar(
            QStringLiteral("SELECT SUM(Credit) FROM VW_Vouchers WHERE AccountNo <> 110001 AND SUBSTR(VoucherNo, 1, 3) IN ('CP-', 'CR-')")));
        const Money out = Money::fromVariant(m_books->scalar(
            QStringLiteral("SELECT SUM(Debit) FROM VW_Vouchers WHERE AccountNo <> 110001 AND SUBSTR(VoucherNo, 1, 3) IN ('CP-', 'CR-')")));
        Money closing = Money::parse(QStringLiteral("25000")) + in - out;
        // The cash-in-hand ledger runs over every line of the cash account,
        // journals included: its closing is the account's balance on the day.
        if (window == 1) closing = GetAccountBalanceBefore(Cash, QDate(2027, 1, 1), 1);
        QString printed;
        for (int p = pages - 1; p >= 0 && printed.isEmpty(); --p) {
            const QStringList texts = layout.page(p).column(QStringLiteral("closing"), 0);
            if (!texts.isEmpty()) printed = texts.first();
        }
        QCOMPARE(printed, closing.toString(2, true) + QStringLiteral(" Dr"));
    }
}

QTEST_MAIN(tst_CashReportPages)
#include "tst_CashReportPages.moc"
