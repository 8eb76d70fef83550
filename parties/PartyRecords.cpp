/*
 * Lists, checks, saves and deletes parties, and keeps each party's ledger account and
 * bill-tracking opening in step with its row. A save first checks the required fields, then opens
 * a transaction, tests for duplicates, writes the row and deals with the account before
 * committing. A refusal returns before the commit, with the text to show and the box to focus. The
 * account changes with the party only while it is the party's own; a linked account is left alone.
 * The window's party type narrows the type list and decides whether the cash party is protected.
 */
#include "PartyRecords.h"

#include "PartyLedgerAccount.h"
#include "PartyOpeningBalances.h"
#include "StoredText.h"

#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>

namespace {

// An invalid date becomes a null that still carries the date type, so the column is stored as
// NULL.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// The conditions of the list and of the grid: type, area and sector, each
// only when its box has a choice.
QString narrowedBy(const QString &table, const QVariant &type, const QVariant &area, const QVariant &sector,
                   QVariantList *params)
{
    // The Discontinue condition is always there, so each choice can simply append its own AND.
    QString where = QStringLiteral(" WHERE %1.Discontinue = 0").arg(table);
    // The condition and its value are added together, which keeps the parameters in the order of
    // the question marks. With type 1, no area and sector 7 the text gains PartyTypeID = ? and
    // SectorID = ?, and the parameters are 1, 7.
    const auto add = [&](const QString &column, const QVariant &key) {
        if (!isChosen(key)) return;
        where += QStringLiteral(" AND %1.%2 = ?").arg(table, column);
        *params << key;
    };
    add(QStringLiteral("PartyTypeID"), type);
    add(QStringLiteral("AreaID"), area);
    add(QStringLiteral("SectorID"), sector);
    return where;
}

EntryRefusal saveValidation(const QString &text, const QString &focus)
{
    return EntryRefusal{text, QStringLiteral("Save Validation"), EntryRefusal::Icon::Information, focus};
}

EntryRefusal repetition(const QString &text, const QString &focus)
{
    return EntryRefusal{text, QStringLiteral("Repetation Discouraged"), EntryRefusal::Icon::Information, focus};
}

// The party's texts as an insert stores them (every line break a blank, the
// code without any), or as an update does (line breaks dropped but in the
// remarks, where they become blanks).
struct StoredParty
{
    QString code, title, urdu, business, city, country, nic, mobile, email, phone, remarks;

    // The flag must match the statement the texts are meant for, and the duplicate tests must use
    // the same form as the write. A title broken between two words is stored with a blank there by
    // an insert, and without one by an update.
    StoredParty(const PartyEntry &e, bool forUpdate)
    {
        const auto text = [forUpdate](const QString &t) {
            return forUpdate ? StoredText::withoutBreaks(t) : StoredText::breaksAsBlanks(t);
        };
        code = StoredText::withoutBreaks(e.code);
        title = text(e.title);
        urdu = text(e.urduTitle);
        business = text(e.businessType);
        city = text(e.city);
        country = text(e.country);
        nic = text(e.nicNo);
        mobile = text(e.mobile);
        email = text(e.email);
        phone = text(e.homePhone);
        remarks = StoredText::breaksAsBlanks(e.remarks);
    }
};

// A name is one party's only, whatever its letter case and its type.
bool titleTaken(const QString &title, qint64 exceptParty)
{
    const DbConnection &db = ledgerConnection();
    return db.exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE %1 AND PartyID <> ?")
                         .arg(db.dialect().sameFolded(QStringLiteral("PartyTitle"))),
                     {title, exceptParty});
}

// The code is tested before the name, and the first clash is the one reported. Both are compared
// in the form the insert will store.
std::optional<EntryRefusal> duplicateOnInsert(const PartyEntry &entry)
{
    const StoredParty p(entry, false);
    if (ledgerConnection().exists(QStringLiteral("SELECT 1 FROM gen_PartiesInfo WHERE PartyCode = ?"), {p.code}))
        return repetition(QStringLiteral("Party Code Already Exists"), QStringLiteral("txt_Code"));
    if (titleTaken(p.title, 0))
        return repetition(QStringLiteral("Party Name Already Exists"), QStringLiteral("txt_Title"));
    return std::nullopt;
}

std::optional<EntryRefusal> duplicateOnUpdate(qint64 partyID, const PartyEntry &entry)
{
    // The title is compared in its update form, the very text UpdateParty writes.
    if (titleTaken(StoredParty(entry, true).title, partyID))
        return repetition(QStringLiteral("Party Name Already Exists "), QStringLiteral("txt_Title"));
    return std::nullopt;
}

struct ShownParty
{
    // Tells a party that does not exist from one whose account number is 0.
    bool found = false;
    qint64 accountNo = 0;
    QString title;
};

ShownParty partyRow(qint64 partyID)
{
    ShownParty p;
    QSqlQuery q = ledgerConnection().exec(
        QStringLiteral("SELECT AccountNo, PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?"), {partyID});
    if (q.next()) {
        p.found = true;
        p.accountNo = q.value(0).toLongLong();
        p.title = q.value(1).toString();
    }
    return p;
}

EntryRefusal notThere()
{
    return EntryRefusal{QStringLiteral("Please Select The Proper Record."), QStringLiteral("Out of Bound"),
                        EntryRefusal::Icon::Information, {}};
}

} // namespace

// Offers the window's own type alone, and nothing when that type is discontinued.
ListRows PartyRecords::partyTypes() const
{
    return listRowsOf(QStringLiteral("SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo"
                                 " WHERE PartyTypeID = ? AND Discontinue = 0 ORDER BY PartyTypeTitle"),
                  {m_partyTypeID});
}

ListRows PartyRecords::areas()
{
    return listRowsOf(QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0 AND Type = 0"
                                 " ORDER BY AreaTitle"));
}

// With no area chosen, the active sectors of all areas are offered.
ListRows PartyRecords::sectors(const QVariant &areaID)
{
    if (!isChosen(areaID))
        return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0"
                                     " ORDER BY SectorTitle"));
    return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0"
                                 " AND AreaID = ? ORDER BY SectorTitle"),
                  {areaID});
}

// The list is drawn from the parties themselves, so a new business type appears once a party is
// saved with it and vanishes with the last party that uses it.
QStringList PartyRecords::businessTypes()
{
    QStringList types;
    QSqlQuery q = ledgerConnection().exec(QStringLiteral(
        "SELECT DISTINCT BusinessType FROM gen_PartiesInfo WHERE BusinessType IS NOT NULL AND BusinessType <> ''"
        " ORDER BY BusinessType"));
    while (q.next()) types << q.value(0).toString();
    return types;
}

BoundStatement PartyRecords::BuildListQuery(const QVariant &partyTypeID, const QVariant &areaID, const QVariant &sectorID)
{
    QVariantList params;
    const QString where = narrowedBy(QStringLiteral("gen_PartiesInfo"), partyTypeID, areaID, sectorID, &params);
    // The party's own columns: the editor shows the area and sector of its
    // filter boxes, not titles joined to the row, and the navigator counts
    // and bounds this list at every move.
    return BoundStatement(QStringLiteral("SELECT * FROM gen_PartiesInfo") + where, params);
}

// Uses the same conditions as BuildListQuery, so the grid and the navigator cover the same parties
// for the same boxes. A condition added to one of them alone would let the two drift apart.
BoundStatement PartyRecords::gridQuery(const QVariant &partyTypeID, const QVariant &areaID, const QVariant &sectorID)
{
    QVariantList params;
    const QString where = narrowedBy(QStringLiteral("gen_PartiesInfo"), partyTypeID, areaID, sectorID, &params);
    return BoundStatement(QStringLiteral("SELECT PartyID, PartyCode, PartyTitle FROM gen_PartiesInfo") + where
                              + QStringLiteral(" ORDER BY PartyTitle"),
                          params);
}

// Without a chosen type the answer is 0, which ValidateRequiredFields refuses as a missing
// account.
qint64 PartyRecords::nextAccountNo(const QVariant &partyTypeID)
{
    return isChosen(partyTypeID) ? NextPartyAccountNo(partyTypeID.toInt()) : 0;
}

bool PartyRecords::isCashParty(qint64 partyID, const QString &title)
{
    // Party 1 is the cash party a new database comes with; the settings may
    // name it, and its title marks it wherever it stands.
    const qint64 configured = AppConfig::values().CashPartyID;
    // The test for a configured key above 0 keeps an unset setting from matching a party key of 0.
    // The title is compared in capitals, so "Net Cash Sale" counts too.
    return partyID == 1 || (configured > 0 && partyID == configured)
        || title.toUpper() == QLatin1String("NET CASH SALE");
}

// The cash party is held back only when the window's type is 1; in a window of another type the
// same key or title passes.
std::optional<EntryRefusal> PartyRecords::editGuard(qint64 partyID, const QString &title) const
{
    if (m_partyTypeID == 1 && isCashParty(partyID, title))
        return EntryRefusal{QStringLiteral("Can Not Edit the NET CASH SALE PARTY."), QStringLiteral("Edit Validation"),
                            EntryRefusal::Icon::Information, {}};
    return std::nullopt;
}

std::optional<EntryRefusal> PartyRecords::deleteGuard(qint64 partyID, const QString &title) const
{
    if (m_partyTypeID == 1 && isCashParty(partyID, title))
        return EntryRefusal{QStringLiteral("Can Not Deltete the NET CASH SALE PARTY."),
                            QStringLiteral("Delete Validation"), EntryRefusal::Icon::Information, {}};
    return std::nullopt;
}

// Stops at the first missing field, so the order of the tests is the order in which the operator
// is asked.
std::optional<EntryRefusal> PartyRecords::ValidateRequiredFields(const PartyEntry &e)
{
    if (e.code.trimmed().isEmpty())
        return saveValidation(QStringLiteral(" Please Enter The Party Code "), QStringLiteral("txt_Code"));
    // The focus goes to the type box because the account number is proposed from the type: no type
    // gives number 0, so this message comes before the one about the type itself.
    if (e.accountNo == 0)
        return saveValidation(QStringLiteral(" Please Enter The Party Account "), QStringLiteral("dbc_PartyType"));
    if (e.title.trimmed().isEmpty())
        return saveValidation(QStringLiteral(" Please Enter The Party Name "), QStringLiteral("txt_Title"));
    if (!isChosen(e.areaID))
        return saveValidation(QStringLiteral(" Please Select a Valid Area  "), QStringLiteral("dbc_Area"));
    if (!isChosen(e.sectorID))
        return saveValidation(QStringLiteral(" Please Select a Valid Sector "), QStringLiteral("dbc_Sector"));
    if (!isChosen(e.partyTypeID))
        return saveValidation(QStringLiteral(" Please Select a Valid Party Type "), QStringLiteral("dbc_PartyType"));
    return std::nullopt;
}

// A check ahead of the save, outside any transaction of its own. Its answer can be out of date by
// the time of the save, which is why InsertParty runs the same tests again.
std::optional<EntryRefusal> PartyRecords::ValidateNewRecord(const PartyEntry &entry)
{
    if (auto r = ValidateRequiredFields(entry)) return r;
    return duplicateOnInsert(entry);
}

// As for a new record, UpdateParty repeats these tests within its transaction.
std::optional<EntryRefusal> PartyRecords::ValidateRecordUpdate(qint64 partyID, const PartyEntry &entry)
{
    if (auto r = ValidateRequiredFields(entry)) return r;
    return duplicateOnUpdate(partyID, entry);
}

// With linkExistingAccount false, an account number already in the chart ends in
// AccountNumberTaken, and the caller may try again with true once the operator agrees. With true,
// an existing account is linked as it stands; if it has gone meanwhile, a new one is created after
// all.
PartyRecords::Result PartyRecords::InsertParty(const PartyEntry &entry, bool linkExistingAccount)
{
    if (auto r = ValidateRequiredFields(entry)) return {Status::Refused, r, 0};
    DbConnection &db = ledgerConnection();
    const StoredParty p(entry, false);
    TransactionGuard tx(db);
    // Inside the transaction, so that another workstation saving the same
    // code or name at the same moment cannot slip in between.
    if (auto r = duplicateOnInsert(entry)) return {Status::Refused, r, 0};
    // Linking is asked for only once the number was found taken; a new
    // number is met by the account's own insert.
    const bool taken = linkExistingAccount && PartyLedgerAccount::numberTaken(entry.accountNo);

    // The values must stay in the order of the named columns. The Urdu title goes into Address.
    const qint64 id = db.insertReturning(
        QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, BusinessType,"
                       " HireDate, Address, City, Country, NICNO, MobilePhone, Email, HomePhone, Discontinue, Remarks,"
                       " AccountNo, ShowIn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.code, p.title, keyOrNull(entry.areaID), keyOrNull(entry.sectorID), keyOrNull(entry.partyTypeID),
         p.business, dateOrNull(entry.joinDate), p.urdu, p.city, p.country, p.nic, p.mobile, p.email, p.phone,
         entry.discontinue ? 1 : 0, p.remarks, entry.accountNo, entry.showIn},
        QStringLiteral("PartyID"));
    // The party row is already inserted here, so returning without the commit is what keeps a
    // party without its account from being stored.
    if (!taken && !PartyLedgerAccount::CreatePartyAccount(entry.accountNo, p.title, p.urdu, entry.partyTypeID.toInt()))
        return {Status::AccountNumberTaken, std::nullopt, 0};
    // Belongs before the commit, so that the party and its opening row are stored together. A
    // linked account that already has an opening row keeps its amounts.
    PartyOpeningBalances::addRowFor(entry.accountNo);
    tx.commit();
    return {Status::Saved, std::nullopt, id};
}

// The entry's account number must be non-zero to pass validation but is not used beyond that; the
// account to retitle is read from the stored row.
PartyRecords::Result PartyRecords::UpdateParty(qint64 partyID, const PartyEntry &entry)
{
    if (auto r = ValidateRequiredFields(entry)) return {Status::Refused, r, partyID};
    DbConnection &db = ledgerConnection();
    const StoredParty p(entry, true);
    TransactionGuard tx(db);
    if (auto r = duplicateOnUpdate(partyID, entry)) return {Status::Refused, r, partyID};
    // Read inside the transaction, because the party may have been deleted elsewhere since it was
    // shown. Without this test the UPDATE would match no row and still be reported as saved.
    const ShownParty shown = partyRow(partyID);
    if (!shown.found) return {Status::Refused, notThere(), partyID};
    // The account number was fixed when the party was made: it is not written.
    db.exec(QStringLiteral("UPDATE gen_PartiesInfo SET PartyCode = ?, PartyTitle = ?, AreaID = ?, SectorID = ?,"
                           " BusinessType = ?, PartyTypeID = ?, Address = ?, City = ?, Country = ?, NICNO = ?,"
                           " MobilePhone = ?, Email = ?, HomePhone = ?, Discontinue = ?, Remarks = ?, HireDate = ?,"
                           " ShowIn = ? WHERE PartyID = ?"),
            {p.code, p.title, keyOrNull(entry.areaID), keyOrNull(entry.sectorID), p.business,
             keyOrNull(entry.partyTypeID), p.urdu, p.city, p.country, p.nic, p.mobile, p.email, p.phone,
             entry.discontinue ? 1 : 0, p.remarks, dateOrNull(entry.joinDate), entry.showIn, partyID});
    // An account the party was linked to keeps the title it had: it is not
    // this party's alone.
    if (PartyLedgerAccount::isPartysOwn(shown.accountNo, partyID))
        PartyLedgerAccount::followParty(shown.accountNo, p.title, p.urdu);
    // The party's new title and its account's new title become visible together.
    tx.commit();
    return {Status::Saved, std::nullopt, partyID};
}

// Checks a title by itself, without the other required fields. The party's own key is exempted, so
// its present name passes.
std::optional<EntryRefusal> PartyRecords::nameRefusal(qint64 partyID, const QString &title)
{
    if (title.trimmed().isEmpty())
        return saveValidation(QStringLiteral(" Please Enter The Party Name "), QStringLiteral("txt_Title"));
    if (titleTaken(title.trimmed(), partyID))
        return repetition(QStringLiteral("Party Name Already Exists "), QStringLiteral("txt_Title"));
    return std::nullopt;
}

// Writes the account's titles only; the party row is not touched here. A missing party or a linked
// account is passed over silently.
void PartyRecords::followName(qint64 partyID, const QString &title, const QString &urduTitle)
{
    const ShownParty shown = partyRow(partyID);
    if (shown.found && PartyLedgerAccount::isPartysOwn(shown.accountNo, partyID))
        PartyLedgerAccount::followParty(shown.accountNo, title, urduTitle);
}

// No value means that nothing stands in the way of deletion. The account number and title come
// from the stored row, not from what the window shows.
std::optional<EntryRefusal> PartyRecords::CheckRecordUsage(qint64 partyID)
{
    const ShownParty shown = partyRow(partyID);
    if (!shown.found) return notThere();
    // An account the party was only linked to stays with the chart, so its
    // use does not hold this party back.
    if (!PartyLedgerAccount::isPartysOwn(shown.accountNo, partyID)) return std::nullopt;
    return PartyLedgerAccount::usageRefusal(shown.accountNo, shown.title, QStringLiteral("Party"));
}

// The usage check runs again inside the transaction, so a voucher entered since an earlier check
// still blocks the deletion. It also refuses a party that no longer exists, so the row read after
// it is expected to be there.
std::optional<EntryRefusal> PartyRecords::DeleteParty(qint64 partyID)
{
    DbConnection &db = ledgerConnection();
    TransactionGuard tx(db);
    if (auto r = CheckRecordUsage(partyID)) return r;
    const ShownParty shown = partyRow(partyID);
    // Ownership is judged first, while the account is still in the chart: isPartysOwn reads the
    // account's row and would answer false once it was deleted. For a linked account the whole
    // block is skipped, and both the account and its opening stay.
    if (PartyLedgerAccount::isPartysOwn(shown.accountNo, partyID)) {
        // The bill-tracking opening goes with the party, so that the next
        // party given the freed number does not inherit it.
        PartyOpeningBalances::removeRowsFor(shown.accountNo);
        // The party's own row still refers to the account at this point, so its key is passed as
        // the exception; otherwise the account would count as shared and stay behind.
        PartyLedgerAccount::removeUnlessShared(shown.accountNo, partyID, 0);
    }
    db.exec(QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {partyID});
    // Account, opening and party row go together; an earlier return leaves all three in place.
    tx.commit();
    return std::nullopt;
}
