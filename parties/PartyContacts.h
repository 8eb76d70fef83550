#pragma once
// Correcting the names and contact data of one sector's parties in one grid:
// title, contact person (kept in Country), mobile, fixed-line phone, e-mail,
// and the Urdu name written back as loaded. A party renamed here is renamed
// as its editor renames it: its own ledger account takes the new name, and
// a name that is empty or another party's is refused, all rows with it.
//
//   AHMED TRADERS -> AHMED & SONS     party and account 120002 renamed
//   AHMED TRADERS -> BILAL STORE      refused: "Party Name Already Exists "
//
// Nothing else of the party changes.

#include "EntryRefusal.h"
#include "ListRow.h"

#include "shell/RecordNavigator.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

struct PartyContactRow
{
    qint64 partyID = 0;
    QString partyCode;
    QString partyTitle;
    QString contactPerson;    // Country
    QString mobile;
    QString homePhone;
    QString email;
    QString urduName;         // Address
};

class PartyContacts
{
public:
    // The longest text each edited column of gen_PartiesInfo keeps, by grid column (2 to 6).
    static int maxLength(int gridColumn);

    // Every sector, discontinued ones included, by title.
    static ListRows sectors();
    static BoundStatement listQuery(const QVariant &sectorID);
    // The sector's parties of both types, discontinued ones included, by title.
    static QList<PartyContactRow> rows(const QVariant &sectorID);

    // Why the rows cannot be written: a text longer than its column keeps.
    static std::optional<QString> tooLong(const QList<PartyContactRow> &rows);
    // Why the rows were not written, and the row (of those handed in) that
    // the operator is taken back to; -1 for none.
    struct Refusal
    {
        EntryRefusal what;
        int row = -1;
    };
    // Writes every row, trimmed, in one transaction, or nothing with the
    // refusal. A row whose party has meanwhile left `sectorID` is not
    // written; with no sector (the books have none) the rows are matched by
    // party alone. Names are checked as they stand once all rows are
    // written, so two parties may swap their names; a name left as it was
    // is not checked again (older books may repeat one).
    static std::optional<Refusal> save(const QList<PartyContactRow> &rows, const QVariant &sectorID);

    // The printed list of party types with their parties (a type without a
    // party once, with empty party columns, when no sector is chosen).
    static BoundStatement printQuery(const QVariant &sectorID);

    // The editor's rule for a contact text: one that begins with a number
    // below zero becomes "0"; every other text stays as typed.
    static QString guardedText(const QString &text);
};
