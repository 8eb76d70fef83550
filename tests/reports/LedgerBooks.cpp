/*
 * Builds two sessions of books by running the real session code: the first is started, given
 * openings and vouchers, and closed into the second, which then gets vouchers before, inside and
 * after the report period. The order in fresh() matters, because the closing works from what has
 * been posted by then. Openings are signed, debit positive and credit negative, while voucher
 * lines hold a plain amount and a side. criteria() takes its accounts and headings from the
 * settings that fresh() leaves behind.
 */
#include "LedgerBooks.h"

#include "TestBooks.h"

#include "accounts/SessionStart.h"
#include "core/Money.h"
#include "core/SystemDates.h"
#include "shell/AppConfig.h"

namespace LedgerBooks {

namespace {

DbConnection &db() { return *DbConnection::current(); }

void account(qint64 no, const char *title, const char *type, const char *nature, qint64 parent, int level)
{
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, ?, ?, ?, ?, ?)"),
              {no, QString::fromLatin1(title), QString::fromLatin1(type), QString::fromLatin1(nature), parent, level});
}

// Run after each LoadAppConfig in fresh(), so that these values are the ones in force: first for
// closing the session, then for criteria().
void useSettings()
{
    SettingsRecord &s = AppConfig::mutableValues();
    s.EquityAccount = Capital;
    s.Cash = Cash;
    s.CompanyName = QStringLiteral("AL-NOOR PHARMACY");
    s.LetterHeadFooter = QStringLiteral("Main Boulevard, Lahore");
}

} // namespace

// The session is taken as given and not worked out from the date, so the two have to agree.
qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int businessUnitID, int sessionID)
{
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly)"
                       " VALUES (?, ?, ?, ?, 1, ?, 0)"),
        {date, voucherNo, sessionID, businessUnitID, voucherNo}, QStringLiteral("VoucherID"));
    for (const QString &l : lines) {
        const QStringList p = l.split(u' ');
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)"),
                  {id, p.at(0).toLongLong(), Money::parse(p.at(2)).toVariant(), p.at(1), voucherNo});
    }
    return id;
}

std::unique_ptr<DbConnection> fresh()
{
    auto books = TestBooks::fresh();
    // Pins the date the program takes as today, five days after the last voucher, so results don't
    // depend on the day the tests run.
    SystemDates::pinToday(QDate(2027, 3, 10));
    db().exec(QStringLiteral("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('CITY BRANCH', 0)"));
    // Each group is added before the detail accounts under it. The top levels, such as 100000 and
    // 400000, are not added here and must come from TestBooks.
    account(130000, "BANKS", "ASSESTS", "General", 100000, 2);
    account(Hbl, "HBL CURRENT", "ASSESTS", "Detail", 130000, 3);
    account(220000, "LOANS", "LIABILITIES", "General", 200000, 2);
    account(Loan, "BANK LOAN", "LIABILITIES", "Detail", 220000, 3);
    account(310000, "CAPITAL", "EQUITY", "General", 300000, 2);
    account(Capital, "OWNER CAPITAL", "EQUITY", "Detail", 310000, 3);
    account(410000, "SALES", "REVENUES", "General", 400000, 2);
    account(Sales, "SALES", "REVENUES", "Detail", 410000, 3);
    account(510000, "OPERATING EXPENSES", "EXPENSES", "General", 500000, 2);
    account(Rent, "RENT", "EXPENSES", "Detail", 510000, 3);
    account(Salaries, "SALARIES", "EXPENSES", "Detail", 510000, 3);
    account(Printing, "PRINTING", "EXPENSES", "Detail", 510000, 3);
    // Its parent 590000 is left out on purpose, to give the reports an account that hangs under no
    // group.
    account(Misc, "MISC EXPENSE", "EXPENSES", "Detail", 590000, 3);
    AppConfig::resetToUnloaded();
    // A failure ends the test program at once, since later steps would only give misleading
    // figures.
    if (!SessionStart::startFirstSession({QStringLiteral("2026"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1)}).ok())
        qFatal("the first session could not be started");
    db().exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, 1)"), {QDate(2026, 1, 1)});
    // These are updates, so the balance rows must exist by now; without them nothing would change
    // and no error would show. The 1000 here and the -1000 below cancel out, which keeps the
    // opening in balance.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ? WHERE SessionID = 1 AND AccountNo = ?"),
              {Money::parse(QStringLiteral("1000")).toVariant(), qint64(Cash)});
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ? WHERE SessionID = 1 AND AccountNo = ?"),
              {Money::parse(QStringLiteral("-1000")).toVariant(), qint64(Capital)});
    // Sales of 5000 less rent of 1200 leave the profit of 3800. Cash ends at 1000 + 5000 - 1200 =
    // 4800, and capital at 1000 + 3800 = 4800 on the credit side.
    voucher(QStringLiteral("JV-1"), QDate(2026, 3, 10), {QStringLiteral("110001 Dr 5000"), QStringLiteral("410001 Cr 5000")}, 1, 1);
    voucher(QStringLiteral("CP-1"), QDate(2026, 4, 20), {QStringLiteral("510001 Dr 1200"), QStringLiteral("110001 Cr 1200")}, 2, 1);
    voucher(QStringLiteral("JV-2"), QDate(2026, 5, 15), {QStringLiteral("130001 Dr 2000"), QStringLiteral("220001 Cr 2000")}, 1, 1);
    AppConfig::LoadAppConfig();
    // The equity account must be set before the closing, which carries the profit into it.
    useSettings();
    if (!SessionStart::closeCurrentSession({QStringLiteral("2027"), QDate(2027, 1, 1), QDate(2027, 12, 31), QDate(2027, 1, 1)}).ok())
        qFatal("the first session could not be closed");
    db().exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, 2)"), {QDate(2027, 3, 10)});
    // Voucher numbers start again in the new session, so JV-1 alone names two vouchers. These
    // first two fall before the period and take cash from 4800 to 4800 + 700 - 300 = 5200, the
    // balance it opens with.
    voucher(QStringLiteral("JV-1"), QDate(2027, 1, 15), {QStringLiteral("110001 Dr 700"), QStringLiteral("410001 Cr 700")}, 1, 2);
    voucher(QStringLiteral("CP-1"), QDate(2027, 1, 20), {QStringLiteral("510002 Dr 300"), QStringLiteral("110001 Cr 300")}, 2, 2);
    // Dated on the first day of the period, as CP-2 is on the last, so a report that leaves out
    // either end goes wrong. With both counted, cash closes at 5200 + 1000 - 50 = 6150.
    voucher(QStringLiteral("JV-2"), QDate(2027, 2, 1), {QStringLiteral("110001 Dr 1000"), QStringLiteral("410001 Cr 1000")}, 1, 2);
    voucher(QStringLiteral("BP-1"), QDate(2027, 2, 10), {QStringLiteral("510001 Dr 400"), QStringLiteral("130001 Cr 400")}, 2, 2);
    voucher(QStringLiteral("JV-3"), QDate(2027, 2, 10), {QStringLiteral("130001 Dr 500"), QStringLiteral("220001 Cr 500")}, 2, 2);
    voucher(QStringLiteral("CP-2"), QDate(2027, 2, 28), {QStringLiteral("520001 Dr 50"), QStringLiteral("110001 Cr 50")}, 1, 2);
    // Lies after the period; if it were counted, cash would show 7149 instead of 6150.
    voucher(QStringLiteral("JV-4"), QDate(2027, 3, 5), {QStringLiteral("110001 Dr 999"), QStringLiteral("410001 Cr 999")}, 1, 2);
    AppConfig::LoadAppConfig();
    useSettings();
    return books;
}

ReportCriteria criteria(const QString &style)
{
    // Read at the call, so fresh() must have run, or the accounts and headings would not be those
    // of these books.
    const SettingsRecord &s = AppConfig::values();
    ReportCriteria c;
    c.sessionID = kSecondSession;
    c.sessionTitle = QStringLiteral("2027");
    c.from = periodFrom;
    c.to = periodTo;
    c.style = style;
    c.cashAccount = s.Cash;
    c.equityAccount = s.EquityAccount;
    c.firstDailyDate = s.FirstDailyDate;
    c.companyName = s.CompanyName;
    c.letterHeadFooter = s.LetterHeadFooter;
    return c;
}

} // namespace LedgerBooks
