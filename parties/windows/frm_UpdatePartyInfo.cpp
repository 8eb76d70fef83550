/*
 * Lets the names and contact data of a sector's parties be edited as a grid of text and hands all
 * the rows over in one save. loadRows and save are mirror images that match fields to columns by
 * position, so a column added to the constructor's list has to be added to both, and the typed
 * range checked with it. Lengths are limited while typing and checked once more over the whole
 * list before saving. Printing reads the database, not the grid.
 */
#include "frm_UpdatePartyInfo.h"

#include "parties/PartyContacts.h"

#include "ledger/LedgerConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "shell/AppConfig.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_ReportViewer.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// These two bounds have to match the columns marked true in the constructor's list; nextCell walks
// between them, and save sends a refused row back to the first.
constexpr int FirstTyped = 2;   // Party Title
constexpr int LastTyped = 6;    // Email Address

} // namespace

frm_UpdatePartyInfo::frm_UpdatePartyInfo(QWidget *parent)
    : SectorGridWindow(QStringLiteral("frm_UpdatePartyInfo"), QString(60, QLatin1Char(' ')) + QStringLiteral("Update Parties Information"),
                       QStringLiteral("Update Parties Information"),
                       {{QStringLiteral("PID"), 0, 1, false},
                        {QStringLiteral("P.Code"), 1000, 4, false},
                        {QStringLiteral("Party Title"), 3500, 1, true},
                        {QStringLiteral("Contact Person"), 1800, 1, true},
                        {QStringLiteral("Mobile Phone"), 1800, 1, true},
                        {QStringLiteral("Ptcl Phone"), 1800, 1, true},
                        {QStringLiteral("Email Address"), 2800, 1, true},
                        {QStringLiteral("Party Address"), 0, 1, false}},
                       29, parent)
{
}

QString frm_UpdatePartyInfo::missingPrecondition()
{
    if (!ledgerConnection().exists(QStringLiteral("SELECT 1 FROM SessionInfo")))
        return QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    return {};
}

ListRows frm_UpdatePartyInfo::sectors()
{
    return PartyContacts::sectors();
}

// Counts over the list's own statement, so the number follows the same sector filter; the wrapper
// adds no placeholder, and the values keep their order.
qint64 frm_UpdatePartyInfo::listCount(const QVariant &sectorID)
{
    const BoundStatement list = PartyContacts::listQuery(sectorID);
    return ledgerConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) listed").arg(list.sql), list.params)
        .toLongLong();
}

// One string per column, in the constructor's order. The last column, titled "Party Address",
// carries urduName; it is not typed into, but has to be filled because save reads it back from
// there.
QList<QStringList> frm_UpdatePartyInfo::loadRows(const QVariant &sectorID)
{
    QList<QStringList> rows;
    for (const PartyContactRow &r : PartyContacts::rows(sectorID))
        rows << QStringList{QString::number(r.partyID), r.partyCode, r.partyTitle, r.contactPerson,
                            r.mobile, r.homePhone, r.email, r.urduName};
    return rows;
}

QString frm_UpdatePartyInfo::loadingText() const
{
    return QStringLiteral("Please wait while loading Parties Information...");
}

QString frm_UpdatePartyInfo::sectorStatus(const QString &sectorText) const
{
    return QStringLiteral("Update Parties Information of Sector : ") + sectorText;
}

// The limit is looked up by grid column number, so moving a column here means changing
// PartyContacts::maxLength as well.
bool frm_UpdatePartyInfo::accepts(int column, const QString &textAfter, QChar) const
{
    // No longer than the party's column keeps.
    return textAfter.size() <= PartyContacts::maxLength(column);
}

QString frm_UpdatePartyInfo::guarded(int, const QString &text) const
{
    return PartyContacts::guardedText(text);
}

// Goes through the typed cells left to right and then down: column 3 leads to 4, and column 6 of
// row 0 to column 2 of row 1. After column 6 of the last row, or from a column outside the range,
// there is no next cell.
std::optional<QPair<int, int>> frm_UpdatePartyInfo::nextCell(int row, int column, int) const
{
    if (column >= FirstTyped && column < LastTyped) return QPair<int, int>(row, column + 1);
    if (column == LastTyped && row + 1 < Grid->rowCount()) return QPair<int, int>(row + 1, FirstTyped);
    return std::nullopt;
}

bool frm_UpdatePartyInfo::storesAndMoves(int key) const
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// With no sector chosen an empty string is passed in place of the sector's number.
QVariant frm_UpdatePartyInfo::pickParty()
{
    const QVariant sector = chosenSector();
    return SearchPartyByTitle(QStringLiteral("0,1,2"), sector.isValid() ? QString::number(sector.toLongLong()) : QString());
}

// The contacts are built one for each row and in the same order, so a row number reported by
// PartyContacts::save is also the row in the list given here.
std::optional<SectorGridWindow::Refusal> frm_UpdatePartyInfo::save(const QList<QStringList> &rows)
{
    QList<PartyContactRow> contacts;
    for (const QStringList &r : rows) {
        PartyContactRow c;
        c.partyID = r.value(0).toLongLong();
        c.partyCode = r.value(1);
        c.partyTitle = r.value(2);
        c.contactPerson = r.value(3);
        c.mobile = r.value(4);
        c.homePhone = r.value(5);
        c.email = r.value(6);
        c.urduName = r.value(7);
        contacts << c;
    }
    // Tested before PartyContacts::save is called, so one text that is too long keeps the whole
    // list from being written. This refusal names no cell, unlike the one below.
    if (const auto tooLong = PartyContacts::tooLong(contacts))
        return Refusal{EntryRefusal{*tooLong, {}, EntryRefusal::Icon::Critical, {}}};
    // A refused name takes the operator back to its cell.
    if (const auto refused = PartyContacts::save(contacts, chosenSector()))
        return Refusal{refused->what, refused->row, FirstTyped};
    return std::nullopt;
}

// Follows the chosen sector, though the title does not name it. An empty result ends before a
// report is created.
void frm_UpdatePartyInfo::print()
{
    const BoundStatement list = PartyContacts::printQuery(chosenSector());
    QSqlQuery q = ledgerConnection().exec(list.sql, list.params);
    auto rows = ReportTable::fromQuery(q);
    if (ReportRun::noData(rows->rowCount(), this)) return;
    ReportPtr rpt = ReportRun::create(&Cls_Business::rpt_Parties_Report, this);
    if (!rpt) return;
    rpt->setDataSource(rows);
    rpt->discardSavedData();
    rpt->setTitle(QStringLiteral("Parties Information List Report"));
    // The formula numbers belong to this report's layout: the letterhead footer is number 2 here,
    // but number 3 in the opening balances report.
    rpt->setFormula(1, AppConfig::values().CompanyName);
    rpt->setFormula(2, AppConfig::values().LetterHeadFooter);
    rpt->setFormula(3, QStringLiteral("False"));
    frm_ReportViewer::preview(rpt, this);
}
