/*
 * Adds a second unit, a sector and a customer to the voucher tests' books, then offers helpers
 * that insert vouchers, documents, openings and a session with plain SQL. fresh() has to run
 * first: the helpers reach the books through the current connection, and criteria() copies
 * settings that fresh() puts into AppConfig. The caller owns the returned connection and must keep
 * it while it uses the books.
 */
#include "CashBooks.h"

#include "VoucherBooks.h"

#include "core/Money.h"
#include "shell/AppConfig.h"

namespace CashBooks {

namespace {
// Dereferences the current connection directly, so the books must be open before a helper is
// called.
DbConnection &db() { return *DbConnection::current(); }
} // namespace

std::unique_ptr<DbConnection> fresh()
{
    auto books = VoucherBooks::fresh();
    db().exec(QStringLiteral("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, Discontinue) VALUES ('CITY BRANCH', 0)"));
    const QVariant area = db().scalar(QStringLiteral("SELECT MIN(AreaID) FROM gen_AreaInfo"));
    db().exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES ('SADDAR', ?, 0)"), {area});
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (?, 'AHMED TRADERS', 'ASSESTS', 'Detail', 120000, 3)"),
              {qint64(Ahmed)});
    // The insert above went through exec, so the new sector's key is read back by title for the
    // party row.
    const QVariant sector = db().scalar(QStringLiteral("SELECT SectorID FROM gen_SectorInfo WHERE SectorTitle = 'SADDAR'"));
    db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, SectorID, PartyTypeID, AccountNo, Discontinue)"
                             " VALUES ('120002', 'AHMED TRADERS', ?, 1, ?, 0)"),
              {sector, qint64(Ahmed)});
    // These values are set in memory only and are shared by the whole test program; criteria()
    // reads them from there.
    AppConfig::mutableValues().Cash = Cash;
    AppConfig::mutableValues().CompanyName = QStringLiteral("AL-NOOR PHARMACY");
    AppConfig::mutableValues().LetterHeadFooter = QStringLiteral("Main Boulevard, Lahore");
    return books;
}

int saddar()
{
    return db().scalar(QStringLiteral("SELECT SectorID FROM gen_SectorInfo WHERE SectorTitle = 'SADDAR'")).toInt();
}

qint64 voucher(const QString &voucherNo, const QDate &date, const QStringList &lines, int businessUnitID, int readOnly,
               int sessionID)
{
    // The voucher number doubles as the remark, and the lines add " line" to it, so a test can see
    // which of the two remarks a report shows.
    const qint64 id = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, DailyBalancesID, Remarks, ReadOnly)"
                       " VALUES (?, ?, ?, ?, 1, ?, ?)"),
        {date, voucherNo, sessionID, businessUnitID, voucherNo, readOnly}, QStringLiteral("VoucherID"));
    for (const QString &l : lines) {
        // One space parts the fields: "510001 Dr 300" gives account 510001, side Dr, amount 300. A
        // second space would shift the amount out of place 2.
        const QStringList p = l.split(u' ');
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks) VALUES (?, ?, ?, ?, ?)"),
                  {id, p.at(0).toLongLong(), Money::parse(p.at(2)).toVariant(), p.at(1), voucherNo + QStringLiteral(" line")});
    }
    return id;
}

qint64 document(const QString &type, int number, qint64 cashVoucherID, const QDate &date)
{
    return db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (SalesDate, SalesVNo, SessionID, BusinessUnitID, PartyID, Type, CashVoucherID)"
                       " VALUES (?, ?, 1, 1, 1, ?, ?)"),
        {date, number, type, cashVoucherID}, QStringLiteral("SalesID"));
}

void opening(qint64 accountNo, int sessionID, const QString &amount)
{
    db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?)"),
              {sessionID, accountNo, Money::parse(amount).toVariant()});
}

int nextSession()
{
    return int(db().insertReturning(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                                   " VALUES ('2027', ?, ?, 0)"),
                                    {QDate(2027, 1, 1), QDate(2027, 12, 31)}, QStringLiteral("SessionID")));
}

ReportCriteria criteria(const QString &style, const QDate &from, const QDate &to)
{
    // Settings are read at the call, so a test that changes one must do so before asking for
    // criteria.
    const SettingsRecord &s = AppConfig::values();
    ReportCriteria c;
    c.sessionID = 1;
    c.sessionTitle = QStringLiteral("2026");
    c.from = from;
    c.to = to;
    c.style = style;
    c.cashAccount = s.Cash;
    c.firstDailyDate = s.FirstDailyDate;
    c.companyName = s.CompanyName;
    c.letterHeadFooter = s.LetterHeadFooter;
    return c;
}

} // namespace CashBooks
