/*
 * Keeps one database for the whole test process, sets it back before a case, and gives the tests
 * short helpers to fill it and read from it. The first use builds the database and notes the
 * accounts, areas and sectors it began with; reset() then deletes what was added beyond them.
 * reset() also makes the connection current and sets the shared settings, so a test class calls it
 * from init(), ahead of the other helpers. Parties are saved through PartyRecords, while areas,
 * sectors, vouchers and bills are written with plain SQL.
 */
#include "PartyBooks.h"

#include "TestBooks.h"

#include "parties/PartyRecords.h"
#include "shell/AppConfig.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

namespace PartyBooks {

namespace {

// What a new database held before any case wrote to it. reset() measures against these values, so
// they must not change later.
struct Start
{
    std::unique_ptr<DbConnection> db;
    QSet<qint64> accounts;
    qint64 lastArea = 0;
    qint64 lastSector = 0;
};

// The lambda runs once, on the first call. reset() leaves SessionInfo and DailyBalances alone, so
// the rows inserted here serve all later cases.
Start &start()
{
    static Start s = [] {
        Start st;
        st.db = TestBooks::fresh();
        QSqlQuery q = st.db->exec(QStringLiteral("SELECT AccountNo FROM Accounts"));
        while (q.next()) st.accounts.insert(q.value(0).toLongLong());
        st.lastArea = st.db->scalar(QStringLiteral("SELECT MAX(AreaID) FROM gen_AreaInfo")).toLongLong();
        st.lastSector = st.db->scalar(QStringLiteral("SELECT MAX(SectorID) FROM gen_SectorInfo")).toLongLong();
        st.db->exec(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                   " VALUES ('2026', ?, ?, 1)"),
                    {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        // SessionId 1 stands for the session inserted just above; reset() and post() count on the
        // same key.
        st.db->exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, 1)"),
                    {workingDate()});
        return st;
    }();
    return s;
}

} // namespace

const QDate &workingDate()
{
    static const QDate d(2026, 12, 15);
    return d;
}

DbConnection &db()
{
    return *start().db;
}

DbConnection &reset()
{
    DbConnection &d = db();
    DbConnection::setCurrent(&d);
    // Detail rows go before their headers, and parties before the sectors and areas they point to,
    // so no row is left naming a deleted one on the way.
    for (const char *sql : {"DELETE FROM data_SalesDetail", "DELETE FROM data_SalesInfo", "DELETE FROM VoucherDetails",
                            "DELETE FROM Voucher", "DELETE FROM SessionBalancesPaid", "DELETE FROM Employees",
                            "DELETE FROM data_PurchaseInfo", "DELETE FROM data_PurchaseReturnInfo",
                            "DELETE FROM gen_PartiesInfo WHERE PartyID <> 1",
                            "DELETE FROM gen_PartyTypesInfo WHERE PartyTypeID > 2"})
        d.exec(QString::fromLatin1(sql));
    d.exec(QStringLiteral("DELETE FROM gen_SectorInfo WHERE SectorID > ?"), {start().lastSector});
    d.exec(QStringLiteral("DELETE FROM gen_AreaInfo WHERE AreaID > ?"), {start().lastArea});
    d.exec(QStringLiteral("UPDATE gen_PartiesInfo SET PartyTitle = 'NET CASH SALE', Discontinue = 0 WHERE PartyID = 1"));
    // No WHERE is needed: types above 2 are deleted by now, so ELSE can only meet type 2.
    d.exec(QStringLiteral("UPDATE gen_PartyTypesInfo SET PartyTypeTitle = CASE PartyTypeID WHEN 1 THEN 'CUSTOMERS'"
                          " ELSE 'SUPPLIERS' END, Discontinue = 0"));
    d.exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'CUSTOMERS' WHERE AccountNo = 120000"));
    d.exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'SUPPLIERS' WHERE AccountNo = 210000"));
    d.exec(QStringLiteral("UPDATE gen_StaffGroups SET Discontinue = 0"));
    // The kept numbers are integers read from the database, so they can stand in the SQL text;
    // their count is not fixed, which a fixed row of placeholders could not follow.
    QStringList keep;
    for (qint64 a : start().accounts) keep << QString::number(a);
    const QString kept = keep.join(QLatin1Char(','));
    d.exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo NOT IN (%1)").arg(kept));
    d.exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 0"));
    d.exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo NOT IN (%1)").arg(kept));
    // The settings outlive a case just as the database does, so they are set again each time.
    SettingsRecord &config = AppConfig::mutableValues();
    config.CurrentSessionID = 1;
    config.WorkingDate = workingDate();
    config.CashPartyID = 1;
    return d;
}

Place addPlace(const QString &areaTitle, const QString &sectorTitle)
{
    Place p;
    p.areaID = db().insertReturning(
        QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, 1, 0, 0)"),
        {areaTitle}, QStringLiteral("AreaID"));
    p.sectorID = addSector(p.areaID, sectorTitle);
    return p;
}

qint64 addSector(qint64 areaID, const QString &title)
{
    return db().insertReturning(
        QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES (?, ?, 0)"),
        {title, areaID}, QStringLiteral("SectorID"));
}

PartyEntry entry(int partyType, const Place &place, const QString &title)
{
    PartyEntry e;
    e.partyTypeID = partyType;
    e.areaID = place.areaID;
    e.sectorID = place.sectorID;
    e.accountNo = PartyRecords::nextAccountNo(partyType);
    e.code = QString::number(e.accountNo);
    e.title = title;
    e.joinDate = workingDate();
    return e;
}

qint64 addParty(int partyType, const Place &place, const QString &title)
{
    // qFail() records the failure but does not leave the calling test, so a refused party gives 0
    // and the test runs on with that key.
    const PartyRecords::Result r = PartyRecords::InsertParty(entry(partyType, place, title));
    if (r.status != PartyRecords::Status::Saved) {
        QTest::qFail(qPrintable(QStringLiteral("party %1 not saved").arg(title)), __FILE__, __LINE__);
        return 0;
    }
    return r.partyID;
}

qint64 accountOf(qint64 partyID)
{
    return db().scalar(QStringLiteral("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?"), {partyID}).toLongLong();
}

void post(qint64 accountNo, const Money &amount, const QString &drOrCr, const QDate &date)
{
    // Each posting a journal of its own number, as the books number them.
    static int journals = 0;
    // The counter is not set back by reset(), so the numbers run on from case to case: JV-1, JV-2
    // and so on.
    const qint64 v = db().insertReturning(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, 1)"),
        {date, QStringLiteral("JV-%1").arg(++journals)}, QStringLiteral("VoucherID"));
    db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)"),
              {v, accountNo, amount.toVariant(), drOrCr});
}

qint64 addBill(qint64 partyID, const QString &type, int number, int paid, int sessionID, const Money &gross)
{
    // The discount is fixed at 10 and the cash received at 0; with the default gross of 100 the
    // row holds 100, 10 and 0.
    return db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                       " GrossAmount, SpecialDiscount, CashReceived, Paid) VALUES (?, ?, ?, ?, 1, ?, ?, 10, 0, ?)"),
        {type, number, workingDate(), sessionID, partyID, gross.toVariant(), paid}, QStringLiteral("SalesID"));
}

qint64 count(const QString &sql, const QVariantList &params)
{
    // A null result reads as 0.
    return db().scalar(sql, params).toLongLong();
}

} // namespace PartyBooks
