/*
 * Lists bills, or parties whose balance is zero, in a grid, lets the operator flip their status by
 * a click, and writes the result back. Chk_ShowZero switches between these two modes, each with
 * its own columns, row list and query in BillsPaid. showData checks the selection and loads the
 * rows; a click changes both the cell and the list entry with the same row number; the update then
 * writes from the list, not from the grid, and loads again. The grid's rows and the list in use
 * therefore have to stay in the same order.
 */
#include "frm_PartyBillPaid.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "ledger/LedgerConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Asks for one row at most in effect, since only existence matters, not a count. The table name
// goes into the SQL text itself because a name cannot be bound as a parameter; the callers here
// pass literals.
bool isEmpty(const char *table)
{
    return !ledgerConnection().exists(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(table)));
}

// The flags leave out ItemIsEditable, so a cell cannot be typed into and a status changes only
// through toggleStatus. The item is new and unowned until setItem hands it to the table.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

frm_PartyBillPaid::frm_PartyBillPaid(QWidget *parent)
    : PartyToolWindow(QStringLiteral("frm_PartyBillPaid"), QStringLiteral(" Parties Bill Paid Information"),
                      QStringLiteral("Parties Bill Paid Information"), parent)
{
    auto *layout = new QGridLayout(body());
    dbc_Sector = addSelectionBox(QStringLiteral("dbc_Sector"));
    dbc_Party = addSelectionBox(QStringLiteral("dbc_Party"));
    dbc_Party->setMinimumWidth(360);
    Chk_PaidBills = new QCheckBox(QStringLiteral("Load Paid Bills Only"), body());
    Chk_PaidBills->setObjectName(QStringLiteral("Chk_PaidBills"));
    Chk_ShowZero = new QCheckBox(QStringLiteral("Show Zero Balance Parties"), body());
    Chk_ShowZero->setObjectName(QStringLiteral("Chk_ShowZero"));
    Chk_ChangeBillStatus = new QCheckBox(QStringLiteral("Change Bill Status Column in Grid"), body());
    Chk_ChangeBillStatus->setObjectName(QStringLiteral("Chk_ChangeBillStatus"));
    cmd_ShowReport = new QPushButton(QStringLiteral("Sho&w Data"), body());
    cmd_ShowReport->setObjectName(QStringLiteral("cmd_ShowReport"));
    cmd_ShowReport->setDefault(true);
    cmd_ShowReport->setAutoDefault(true);
    Cmd_Update = new QPushButton(QStringLiteral("&Update Bills"), body());
    Cmd_Update->setObjectName(QStringLiteral("Cmd_Update"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), body());
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    Grid = new QTableWidget(body());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->verticalHeader()->hide();
    // The grid stays hidden until showData has passed its sector check.
    Grid->setVisible(false);
    Grid->setMinimumSize(900, 380);

    layout->addWidget(new QLabel(QStringLiteral("Sector :"), body()), 0, 0);
    layout->addWidget(dbc_Sector, 0, 1);
    layout->addWidget(Chk_ShowZero, 0, 2);
    layout->addWidget(Chk_PaidBills, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Party Name :"), body()), 1, 0);
    layout->addWidget(dbc_Party, 1, 1);
    layout->addWidget(Chk_ChangeBillStatus, 1, 2, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_ShowReport);
    buttons->addWidget(Cmd_Update);
    buttons->addWidget(cmd_Close);
    layout->addLayout(buttons, 2, 0, 1, 4);
    layout->addWidget(Grid, 3, 0, 1, 4);
    // The order of the original form: the party first, the filters last.
    setTabOrder(dbc_Party, Chk_ChangeBillStatus);
    setTabOrder(Chk_ChangeBillStatus, cmd_ShowReport);
    setTabOrder(cmd_ShowReport, Cmd_Update);
    setTabOrder(Cmd_Update, cmd_Close);
    setTabOrder(cmd_Close, Grid);
    setTabOrder(Grid, dbc_Sector);
    setTabOrder(dbc_Sector, Chk_ShowZero);
    setTabOrder(Chk_ShowZero, Chk_PaidBills);

    // The check boxes are made here and not by addSelectionBox, so they need the filter installed
    // by hand for Enter on them to show the data.
    for (QCheckBox *c : {Chk_PaidBills, Chk_ShowZero, Chk_ChangeBillStatus}) c->installEventFilter(this);
    // The party list depends on the sector, so it is read again whenever the sector's text
    // changes, by typing or by picking.
    connect(dbc_Sector->lineEdit(), &QLineEdit::textChanged, this, [this] { PopulateParties(); });
    // The clicked signal comes from the operator's use of the box, not from setChecked; code that
    // sets the box has to call SetupBillGrid itself.
    connect(Chk_ShowZero, &QCheckBox::clicked, this, &frm_PartyBillPaid::SetupBillGrid);
    connect(cmd_ShowReport, &QPushButton::clicked, this, &frm_PartyBillPaid::showData);
    connect(Cmd_Update, &QPushButton::clicked, this, &frm_PartyBillPaid::UpdateBillsPaid);
    connect(cmd_Close, &QPushButton::clicked, this, &PartyToolWindow::closeWindow);
    connect(Grid, &QTableWidget::cellClicked, this, &frm_PartyBillPaid::toggleStatus);
    // Chk_ShowZero is still unchecked here, so the grid starts with the nine bill columns.
    SetupBillGrid();
    resize(980, 600);
}

void frm_PartyBillPaid::activated(bool first)
{
    const char *missing = nullptr;
    // The checks stop at the first thing missing, so the operator is told of the session before
    // the date, and of the date before the parties.
    if (isEmpty("SessionInfo")) missing = "No Accounting Session is Strarted. Please First Strart A New Session.";
    else if (isEmpty("DailyBalances")) missing = "No Accounting Date is Strarted. Please First Strart A New Date.";
    else if (isEmpty("vw_PartiesInfo")) missing = "No Partys is  Defined. Please First Make At least One Party.";
    if (missing) {
        MessageService::instance().inform(this, QString::fromLatin1(missing));
        closeWindow();
        return;
    }
    // The lists are read once and then kept, so a later activation does not disturb the sector and
    // party chosen. The sectors come first because PopulateParties reads the sector chosen.
    if (first && !SelectionsLoaded) {
        PopulateSectors();
        PopulateParties();
        setStatus(QStringLiteral("Partys Bills Paid Information..."));
        SelectionsLoaded = true;
    }
    if (dbc_Party->isEnabled()) dbc_Party->setFocus();
}

void frm_PartyBillPaid::PopulateSectors()
{
    fillBox(dbc_Sector, BillsPaid::sectors());
    // An empty list has no first entry to choose; the sector key then stays null.
    if (dbc_Sector->count() > 0) dbc_Sector->setCurrentIndex(0);
}

void frm_PartyBillPaid::PopulateParties()
{
    fillBox(dbc_Party, BillsPaid::parties(chosenKey(dbc_Sector)));
}

// Gathers the choices as they stand at the moment of the call. Either key may be null: showData
// insists on a sector only in the bill mode, and never on a party. Chk_ShowZero is not part of the
// filter, since it decides which query receives it.
BillFilter frm_PartyBillPaid::filter() const
{
    BillFilter f;
    f.sectorID = chosenKey(dbc_Sector);
    f.partyID = chosenKey(dbc_Party);
    f.paidOnly = Chk_PaidBills->isChecked();
    f.changeStatus = Chk_ChangeBillStatus->isChecked();
    return f;
}

// The index of "Bill Status" in the layouts of SetupBillGrid: sixth of six columns, so 5, with
// zero balance parties, and ninth of nine, so 8, with bills. A column added or moved there has to
// be followed here.
int frm_PartyBillPaid::statusColumn() const
{
    return Chk_ShowZero->isChecked() ? 5 : 8;
}

void frm_PartyBillPaid::SetupBillGrid()
{
    // Rows loaded for the other mode do not fit the new columns, so both lists are dropped and the
    // data has to be shown again before anything can be marked.
    m_bills.clear();
    m_parties.clear();
    // The order of the columns must match the texts that LoadPartyBills builds for each mode, as
    // the cells are filled by position.
    if (Chk_ShowZero->isChecked())
        SetGridColumns(Grid, {"ID", 0, 1, "Sector", 3000, 1, "PartyID", 0, 1, "Party Name", 5000, 1, "No Of Bills", 1000, 4,
                              "Bill Status", 1000, 4});
    else
        SetGridColumns(Grid, {"ID", 0, 1, "Date", 1200, 4, "V.No", 1100, 4, "PartyID", 0, 1, "Party Name", 4000, 1,
                              "Remarks", 2000, 1, "Net Bill", 800, 7, "Cash Rec", 0, 1, "Bill Status", 1000, 4});
}

void frm_PartyBillPaid::showData()
{
    // The zero balance list may be asked for without a sector; the bill list may not.
    if (!Chk_ShowZero->isChecked() && !chosenKey(dbc_Sector).isValid()) {
        MessageService::instance().inform(this,
                                          QStringLiteral("Please Select A Valid Sector To View its Parties Bills Status..."));
        if (dbc_Sector->isEnabled()) dbc_Sector->setFocus();
        return;
    }
    Grid->setVisible(true);
    LoadPartyBills();
    // The grid was hidden when the window took its size: it gets its room now.
    GrowForGrid(this, Grid);
}

void frm_PartyBillPaid::LoadPartyBills()
{
    // Setting the row count to 0 removes the rows but keeps the columns and their headings. Both
    // lists are cleared with it, so if the query throws, no old entries are left behind an empty
    // grid.
    Grid->setRowCount(0);
    m_bills.clear();
    m_parties.clear();
    int found = 0;
    try {
        if (Chk_ShowZero->isChecked()) {
            m_parties = BillsPaid::zeroBalanceParties(filter());
            for (const ZeroBalancePartyRow &p : m_parties) {
                // Each row is appended at the end, so grid row r belongs to entry r of the list;
                // toggleStatus relies on this.
                const int r = Grid->rowCount();
                Grid->insertRow(r);
                // The party's key fills both the ID and the PartyID column, and the count is that
                // of the bills held in the entry. The status comes last, at index 5.
                const QStringList texts{QString::number(p.partyID), p.sectorTitle, QString::number(p.partyID),
                                        p.partyTitle, QString::number(p.bills.size()), p.status};
                for (int c = 0; c < texts.size(); ++c) Grid->setItem(r, c, cell(texts[c]));
            }
            found = m_parties.size();
        } else {
            m_bills = BillsPaid::bills(filter());
            for (const BillRow &b : m_bills) {
                const int r = Grid->rowCount();
                Grid->insertRow(r);
                // A bill may have no party: a null key is shown as empty text. The status comes
                // last, at index 8.
                const QStringList texts{QString::number(b.salesID), b.date.toString(QStringLiteral("dd-MMM-yyyy")),
                                        b.number, b.partyID.isNull() ? QString() : b.partyID.toString(), b.partyTitle,
                                        b.remarks, b.netBill.toString(2), b.cashReceived.toString(2), b.status};
                for (int c = 0; c < texts.size(); ++c) Grid->setItem(r, c, cell(texts[c]));
            }
            found = m_bills.size();
        }
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The bills could not be read.\n") + e.message());
        return;
    }
    // A long list opens on its last rows.
    if (Grid->rowCount() > 26) Grid->scrollToItem(Grid->item(Grid->rowCount() - 1, 0));
    if (found > 0) setStatus(QStringLiteral("Total Records Found....%1").arg(found));
}

void frm_PartyBillPaid::toggleStatus(int row, int column)
{
    // Clicks outside the status column do nothing. Column 5, for example, is the status of a zero
    // balance party but the remarks of a bill, so only the first mode reacts to it.
    if (Grid->rowCount() == 0 || column != statusColumn() || row < 0) return;
    QTableWidgetItem *item = Grid->item(row, column);
    if (!item) return;
    const QString next = BillsPaid::toggled(item->text());
    item->setText(next);
    // The new status must reach the list too, because UpdateBillsPaid writes from there; changing
    // the cell alone would be lost. A click on row 2 in the bill mode changes m_bills[2].
    if (Chk_ShowZero->isChecked() && row < m_parties.size()) m_parties[row].status = next;
    if (!Chk_ShowZero->isChecked() && row < m_bills.size()) m_bills[row].status = next;
}

void frm_PartyBillPaid::UpdateBillsPaid()
{
    MessageService &m = MessageService::instance();
    if (Grid->rowCount() == 0) {
        m.inform(this, QStringLiteral("Sorry, No Data Found to update..."));
        if (dbc_Party->isEnabled()) dbc_Party->setFocus();
        return;
    }
    // No is the default button, so a stray Enter writes nothing.
    if (m.show(this, QStringLiteral("Are you sure you want to update selected Bills information..."), {},
               MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes) {
        if (dbc_Party->isEnabled()) dbc_Party->setFocus();
        return;
    }
    try {
        // The box as it stands now decides which rows are written.
        if (Chk_ShowZero->isChecked()) BillsPaid::update(m_parties, Chk_PaidBills->isChecked());
        else BillsPaid::update(m_bills, Chk_PaidBills->isChecked());
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The bills could not be updated; none was changed.\n") + e.message());
        // Returning before the reload keeps the marks in the grid and in the list, so the operator
        // can try again without setting them anew.
        return;
    }
    m.inform(this, QStringLiteral("Parties Selected Bills Infomration has been successfully updated...."));
    // The rows are read again with the boxes as they stand now, which replaces the list just
    // written by what the books hold.
    LoadPartyBills();
}

void frm_PartyBillPaid::pickParty()
{
    const QVariant sector = chosenKey(dbc_Sector);
    // The chosen sector is handed to the pick list; with none chosen an empty text goes in its
    // place.
    const QVariant picked = SearchPartyByTitle(QStringLiteral("0,1,2"), sector.isValid() ? sector.toString() : QString());
    if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Party, picked.toInt());
    // Choosing a party loads nothing by itself, so the data is shown from here. This also happens
    // when nothing was picked, with the party box as it was.
    showData();
}

bool frm_PartyBillPaid::eventFilter(QObject *watched, QEvent *event)
{
    // Enter does not move between the filters: it presses the default button.
    const bool filter = watched == dbc_Sector || watched == dbc_Sector->lineEdit() || watched == Chk_ShowZero ||
                        watched == Chk_PaidBills || watched == Chk_ChangeBillStatus;
    // The event type is tested before the cast, as only a key press may be treated as a QKeyEvent.
    // Returning true keeps the key from the base class and from the box.
    if (event->type() == QEvent::KeyPress && filter && isEnter(static_cast<QKeyEvent *>(event))) {
        showData();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == dbc_Party || watched == dbc_Party->lineEdit())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F1 opens the pick list even when a party is chosen, Enter only when none is. pickParty
        // shows the data itself, so this branch does not call showData again.
        if (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Party).isValid())) {
            pickParty();
            return true;
        }
        // Enter with a party chosen presses the default button.
        if (isEnter(key)) {
            showData();
            return true;
        }
    }
    return PartyToolWindow::eventFilter(watched, event);
}
