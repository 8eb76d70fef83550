/*
 * Reads party contact rows for a grid, checks them and writes them back through the ledger
 * connection. listQuery fixes the column order that rows reads by position, and a chosen sector
 * narrows reading, saving and printing alike. save does not call tooLong, so the length check is a
 * separate call to make before it. Names are judged by PartyRecords, which save calls inside its
 * own transaction.
 */
#include "PartyContacts.h"

#include "PartyRecords.h"

#include "ledger/LedgerConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

struct EditedColumn
{
    int gridColumn;
    const char *caption;
    int length;
};

// The grid's edited columns and the lengths gen_PartiesInfo keeps of them.
constexpr EditedColumn edited[] = {
    {2, "Party Title", 100}, {3, "Contact Person", 50}, {4, "Mobile Phone", 20},
    {5, "Ptcl Phone", 20},   {6, "Email Address", 30},
};

QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

int PartyContacts::maxLength(int gridColumn)
{
    for (const EditedColumn &c : edited)
        if (c.gridColumn == gridColumn) return c.length;
    return 0;
}

ListRows PartyContacts::sectors()
{
    return listRowsOf(QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo ORDER BY SectorTitle"));
}

BoundStatement PartyContacts::listQuery(const QVariant &sectorID)
{
    const QString sql = QStringLiteral("SELECT PartyID, PartyCode, PartyTitle, Country, MobilePhone, HomePhone, Email,"
                                       " Address FROM gen_PartiesInfo");
    if (!isChosen(sectorID)) return BoundStatement(sql);
    return BoundStatement(sql + QStringLiteral(" WHERE gen_PartiesInfo.SectorID = ?"), {sectorID});
}

QList<PartyContactRow> PartyContacts::rows(const QVariant &sectorID)
{
    const BoundStatement list = listQuery(sectorID);
    // The order is added here because listQuery ends at its FROM or WHERE clause.
    QSqlQuery q = ledgerConnection().exec(list.sql + QStringLiteral(" ORDER BY PartyTitle"), list.params);
    QList<PartyContactRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(2)), textOf(q.value(3)),
                     textOf(q.value(4)), textOf(q.value(5)), textOf(q.value(6)), textOf(q.value(7))});
    return rows;
}

std::optional<QString> PartyContacts::tooLong(const QList<PartyContactRow> &rows)
{
    for (const PartyContactRow &r : rows) {
        const QString values[] = {r.partyTitle, r.contactPerson, r.mobile, r.homePhone, r.email};
        // Entry i of edited measures values[i], so both must keep one order. Lengths are taken
        // trimmed, as save stores them: a 20-digit mobile number with a trailing space passes.
        for (int i = 0; i < 5; ++i)
            if (values[i].trimmed().size() > edited[i].length)
                return QStringLiteral("The %1 of party %2 is longer than %3 characters.\nPlease shorten it and update again.")
                    .arg(QLatin1String(edited[i].caption), r.partyCode.isEmpty() ? QString::number(r.partyID) : r.partyCode)
                    .arg(edited[i].length);
        if (r.urduName.trimmed().size() > 150)
            return QStringLiteral("The Party Address of party %1 is longer than 150 characters.").arg(r.partyCode);
    }
    return std::nullopt;
}

std::optional<PartyContacts::Refusal> PartyContacts::save(const QList<PartyContactRow> &rows, const QVariant &sectorID)
{
    DbConnection &db = ledgerConnection();
    // A refusal returns before the commit, so the rows already updated by then are not kept.
    TransactionGuard tx(db);
    QString sql = QStringLiteral("UPDATE gen_PartiesInfo SET PartyTitle = ?, Country = ?, MobilePhone = ?, HomePhone = ?,"
                                 " Email = ?, Address = ? WHERE PartyID = ?");
    QString stored = QStringLiteral("SELECT PartyTitle FROM gen_PartiesInfo WHERE PartyID = ?");
    if (isChosen(sectorID)) {
        sql += QStringLiteral(" AND SectorID = ?");
        stored += QStringLiteral(" AND SectorID = ?");
    }
    QList<int> renamed;
    for (int i = 0; i < rows.size(); ++i) {
        const PartyContactRow &r = rows.at(i);
        const QString title = r.partyTitle.trimmed();
        // These values close the parameter list of the UPDATE and are the whole list of the
        // SELECT, so their order must match the conditions: party, then sector.
        QVariantList key{r.partyID};
        if (isChosen(sectorID)) key << sectorID;
        QString before;
        {
            QSqlQuery was = db.exec(stored, key);
            // A party that has left the sector meanwhile is left alone.
            if (!was.next()) continue;
            before = textOf(was.value(0));
        }
        // The stored title is compared untrimmed and with letter case, so "Ali" to "ALI" counts as
        // a rename.
        if (title != before) {
            // An emptied title is refused at once, before anything of this row is written; the
            // dereference needs nameRefusal to refuse every empty title.
            if (title.isEmpty())
                return Refusal{*PartyRecords::nameRefusal(r.partyID, title), i};
            // Keeps the row's index for the check after the loop. Swapping ALI and BILAL leaves
            // two BILALs after the first UPDATE and one of each after the second.
            renamed << i;
        }
        db.exec(sql, QVariantList{title, r.contactPerson.trimmed(), r.mobile.trimmed(), r.homePhone.trimmed(),
                                  r.email.trimmed(), r.urduName.trimmed()} + key);
        if (title != before) PartyRecords::followName(r.partyID, title, r.urduName.trimmed());
    }
    // Checked once every row is written: a name handed from one row to another is free.
    for (int i : renamed)
        if (auto refused = PartyRecords::nameRefusal(rows.at(i).partyID, rows.at(i).partyTitle.trimmed()))
            return Refusal{*refused, i};
    tx.commit();
    return std::nullopt;
}

BoundStatement PartyContacts::printQuery(const QVariant &sectorID)
{
    QString sql = QStringLiteral(
        "SELECT t.PartyTypeID, t.PartyTypeTitle, t.Remarks AS Description, p.PartyID, p.PartyCode, p.PartyTitle,"
        " p.BusinessType, p.Address, p.City, p.HomePhone, p.MobilePhone, p.NICNO, p.HireDate, p.Remarks AS Description"
        " FROM gen_PartyTypesInfo t LEFT JOIN gen_PartiesInfo p ON p.PartyTypeID = t.PartyTypeID");
    QVariantList params;
    if (isChosen(sectorID)) {
        // The condition on p also drops the types without a party, whose joined columns are Null.
        sql += QStringLiteral(" WHERE p.SectorID = ?");
        params << sectorID;
    }
    // The list prints the parties under their type, by the type's key.
    return BoundStatement(sql + QStringLiteral(" ORDER BY t.PartyTypeID, p.PartyTitle"), params);
}

QString PartyContacts::guardedText(const QString &text)
{
    static const QRegularExpression negative(QStringLiteral("^\\s*-\\s*(\\d*\\.?\\d+)"));
    const QRegularExpressionMatch m = negative.match(text);
    // "-5 pcs" and " - .5" become "0"; "-0" captures 0 and stays, and "0300-1234567" stays because
    // its minus is not at the start.
    if (m.hasMatch() && m.captured(1).toDouble() > 0) return QStringLiteral("0");
    return text;
}
