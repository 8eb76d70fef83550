#pragma once
// Books for the party and employee tests: one new database per test run, set
// back before each case to what a new database holds (the two party types,
// the cash party, the starting chart), with session 1 current and a working
// day, so that new accounts get their balance rows.

#include "parties/PartyEntry.h"

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

class DbConnection;

namespace PartyBooks {

DbConnection &reset();
DbConnection &db();

const QDate &workingDate();

// An area and a sector of it (active, ordinary); their keys.
struct Place
{
    qint64 areaID = 0;
    qint64 sectorID = 0;
};
Place addPlace(const QString &areaTitle, const QString &sectorTitle);
qint64 addSector(qint64 areaID, const QString &title);

// A customer or supplier as the editor would save it under the place, with
// the next account number of its type.
PartyEntry entry(int partyType, const Place &place, const QString &title);
// Saves one; fails the test when it is refused. Its PartyID.
qint64 addParty(int partyType, const Place &place, const QString &title);
qint64 accountOf(qint64 partyID);

// A voucher of the session on the date with one line on the account.
void post(qint64 accountNo, const Money &amount, const QString &drOrCr, const QDate &date);
// A document header of the party.
qint64 addBill(qint64 partyID, const QString &type, int number, int paid, int sessionID = 1,
               const Money &gross = Money::fromWhole(100));

qint64 count(const QString &sql, const QVariantList &params = {});

} // namespace PartyBooks
