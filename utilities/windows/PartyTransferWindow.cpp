/*
 * Builds the form that moves a party's invoices to another party and hands the run to
 * PartyInvoiceTransfer. Two code boxes and title lists, tied by CodeTitleBinding, name the
 * parties; two number boxes and a type list narrow down the invoices. prepare() fills the lists
 * and the default type, and criteria() turns the controls into the one structure that both
 * validate() and work() pass on. The invoice types are filled once in the constructor, before
 * prepare() selects one of them.
 */
#include "PartyTransferWindow.h"

#include "CodeTitleBinding.h"
#include "platform/db/DbConnection.h"
#include "shell/DataBoundList.h"
#include "shell/EnterAsTab.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/NumberKeys.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// A free function, because the Look must be complete before the base class constructor runs, when
// no member of this window exists yet.
MaintenanceWindow::Look look()
{
    MaintenanceWindow::Look l;
    l.name = QStringLiteral("frm_PartyTransferData");
    l.caption = QStringLiteral(" Transfer Party Invoices");
    l.heading = QStringLiteral("Transfer Party Invoices");
    l.action = QStringLiteral("&Transfer Data");
    l.status = QStringLiteral("Parties Data Shift...");
    l.rightsKey = QStringLiteral("mnuTransferPartyInvoices");
    l.checks = {MaintenanceWindow::Check::Sessions, MaintenanceWindow::Check::WorkingDays,
                MaintenanceWindow::Check::AccountsOfParties};
    l.sessions = MaintenanceWindow::Sessions::Current;
    // work() passes progress() to the transfer, so this window asks its frame for the progress
    // display.
    l.progress = true;
    return l;
}

// The parent passed in owns the box, so nothing here deletes it.
QLineEdit *box(const QString &name, int chars, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(chars);
    return b;
}

} // namespace

PartyTransferWindow::PartyTransferWindow(QWidget *parent) : MaintenanceWindow(look(), parent)
{
    txt_PartyID = box(QStringLiteral("txt_PartyID"), 10, panel());
    // Party code boxes are given the digits-only key role; the two invoice number boxes get just
    // the length limit and are read through leadingNumber().
    NumberKeys::forRole(txt_PartyID, NumberRole::DigitsCode);
    dbc_PartyTitle = new DataBoundList(panel());
    dbc_PartyTitle->setObjectName(QStringLiteral("dbc_PartyTitle"));
    dbc_PartyTitle->setMatchesTypedText(true);
    txt_PartyIDTo = box(QStringLiteral("txt_PartyIDTo"), 10, panel());
    NumberKeys::forRole(txt_PartyIDTo, NumberRole::DigitsCode);
    dbc_PartyTitleTo = new DataBoundList(panel());
    dbc_PartyTitleTo->setObjectName(QStringLiteral("dbc_PartyTitleTo"));
    dbc_PartyTitleTo->setMatchesTypedText(true);
    txt_VNo = box(QStringLiteral("txt_VNo"), 10, panel());
    txt_VNoTo = box(QStringLiteral("txt_VNoTo"), 10, panel());
    Cbo_Type = new QComboBox(panel());
    Cbo_Type->setObjectName(QStringLiteral("Cbo_Type"));
    // The combo box must exist by now, and the entries must be in place before prepare() selects
    // the default type.
    FillInvoiceTypes();
    txt_PartyID->setMaximumWidth(110);
    txt_PartyIDTo->setMaximumWidth(110);
    addRow(QStringLiteral("Party From :"), QStringLiteral("Label6"), {txt_PartyID, dbc_PartyTitle});
    addRow(QStringLiteral("Party To :"), QStringLiteral("Label2"), {txt_PartyIDTo, dbc_PartyTitleTo});
    addRow(QStringLiteral("Invoice No :"), QStringLiteral("Label3"), {txt_VNo});
    addRow(QStringLiteral("Invoice No To :"), QStringLiteral("Label4"), {txt_VNoTo});
    addRow(QStringLiteral("Invoice Type :"), QStringLiteral("Label5"), {Cbo_Type});

    // The title lists are keyed by PartyID while the user types a party code, so the bindings
    // translate both ways. Both sides share this direction, from ID to code.
    const auto codeOf = [](const QVariant &key) { return GetPartyCode(key.toInt()); };
    auto *from = new CodeTitleBinding(txt_PartyID, dbc_PartyTitle,
                                      [](const QString &code) { return QVariant(GetPartyID(code.trimmed())); }, codeOf,
                                      [] { return SearchPartyByTitle(QStringLiteral("0"), QString()); });
    // The To code is reduced to its number and written back as text before the lookup; the From
    // code is only trimmed.
    auto *to = new CodeTitleBinding(txt_PartyIDTo, dbc_PartyTitleTo,
                                    [](const QString &code) { return QVariant(GetPartyID(QString::number(leadingNumber(code)))); },
                                    codeOf, [] { return SearchPartyByTitle(QStringLiteral("0,1,2"), QString()); });
    // A code whose party is found goes on to the next code (the invoice
    // numbers after the party to); one not found, to its title list.
    from->setEnterJumps(txt_PartyIDTo);
    to->setEnterJumps(txt_VNo);
    // Enter in a title list that names no party opens the pick list first,
    // then moves on as everywhere in this window.
    from->setEnterMovesOn(this);
    to->setEnterMovesOn(this);
    EnterAsTab *enter = EnterAsTab::install(this);
    // The two bindings decide where Enter goes from these controls, so the window-wide rule is
    // kept away from them. The number boxes and the type list stay under it.
    for (QWidget *w : std::initializer_list<QWidget *>{txt_PartyID, dbc_PartyTitle, txt_PartyIDTo, dbc_PartyTitleTo}) enter->exempt(w);
}

void PartyTransferWindow::FillInvoiceTypes()
{
    // The four kinds of invoice that carry a party and a voucher on its account.
    Cbo_Type->clear();
    // These words are data as well as labels: criteria() passes the chosen text on as the invoice
    // type, so rewording an entry changes what the transfer is asked for. clear() keeps a second
    // call from doubling the entries.
    Cbo_Type->addItems({QStringLiteral("PURCHASE"), QStringLiteral("PRETURN"), QStringLiteral("SALES"), QStringLiteral("SRETURN")});
}

void PartyTransferWindow::PopulateParties()
{
    // The ID is first and the title second; criteria() reads the bound key as an int PartyID.
    // Discontinued parties are in neither list.
    const QString sql = QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0 ORDER BY PartyTitle");
    dbc_PartyTitle->fill(sql);
    dbc_PartyTitleTo->fill(sql);
}

void PartyTransferWindow::prepare()
{
    PopulateParties();
    // On a combo box that is not editable, setCurrentText() selects only an entry that matches, so
    // this word must stay one of those in FillInvoiceTypes().
    Cbo_Type->setCurrentText(QStringLiteral("SALES"));
}

QWidget *PartyTransferWindow::firstFocus() const
{
    return dbc_PartyTitle;
}

// The parties come from the chosen list rows, not from the typed codes, and a side without a
// choice gives 0. The numbers are taken from the text as it stands: 12 and 20 typed give firstNo
// 12 and lastNo 20.
PartyInvoiceTransfer::Criteria PartyTransferWindow::criteria() const
{
    PartyInvoiceTransfer::Criteria c;
    c.sessionID = chosenSession();
    c.fromParty = dbc_PartyTitle->hasChoice() ? dbc_PartyTitle->boundKey().toInt() : 0;
    c.toParty = dbc_PartyTitleTo->hasChoice() ? dbc_PartyTitleTo->boundKey().toInt() : 0;
    c.type = Cbo_Type->currentText().trimmed();
    c.firstNo = leadingNumber(txt_VNo->text());
    c.lastNo = leadingNumber(txt_VNoTo->text());
    return c;
}

// The check is given a database connection besides the criteria, so it can look at stored data
// before the run.
std::optional<RepairRefusal> PartyTransferWindow::validate()
{
    return PartyInvoiceTransfer::validate(DbConnection::require(), criteria());
}

// Shared by question() and success(), so both name the target alike, for example " [ 7  -  City
// Store ] ". The title goes in last and is not searched for placeholders.
QString PartyTransferWindow::toParty() const
{
    return QStringLiteral(" [ %1  -  %2 ] ").arg(leadingNumber(txt_PartyIDTo->text())).arg(dbc_PartyTitleTo->currentText().trimmed());
}

QString PartyTransferWindow::question() const
{
    return QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria \n \n To Party  ") + toParty() +
           QLatin1Char(' ');
}

// Builds the criteria anew from the controls, so they must still hold what validate() accepted.
RepairOutcome PartyTransferWindow::work()
{
    return PartyInvoiceTransfer::TransferPartyInvoices(DbConnection::require(), criteria(), progress());
}

QString PartyTransferWindow::nothingDone() const
{
    return QStringLiteral(" No Invoice of The Party From Found In Given Criteria.....\n \n Nothing Has Been Transfered.");
}

QString PartyTransferWindow::success(const RepairOutcome &) const
{
    return QStringLiteral(" All The Invoice Transactions In Given Criteria.....\n \n Have Been Successfully Transfered........  \n \n To Party ") +
           toParty() + QStringLiteral("   ");
}
