#pragma once
// Moving one party, customer or supplier, to another area and sector. Only
// the party's own row changes: its documents and its account name the party,
// not the place.

#include "ListRow.h"

#include <QString>
#include <QVariant>

class PartyShifting
{
public:
    // What the window needs before it can be used, in the order it checks:
    // a session, a working day, a party. The message of the first one missing.
    static QString missingPrecondition();

    // Every area and every sector (of the chosen area when there is one),
    // discontinued ones included, by title; the active parties of both types.
    static ListRows areas();
    static ListRows sectors(const QVariant &areaID);
    static ListRows parties();

    // Sets the party's area and sector in one transaction. False when the
    // party is no longer there (deleted at another workstation).
    static bool ShiftPartyAreaSector(qint64 partyID, qint64 areaID, qint64 sectorID);

    // " All The Party Transactions In Given Criteria....." ... " Have Been Successfully Shifted..."
    static QString confirmation(const QString &codeText, const QString &partyTitle);
};
