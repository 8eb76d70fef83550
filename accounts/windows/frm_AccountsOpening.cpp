/*
 * Shows the opening debit and credit of the accounts of one session in a grid and lets the current
 * session's figures be typed over and stored together. The first show queues LoadRecords, which
 * fills the session box and then the grid through ShowSessionBalances. The grid's texts are the
 * working copy: FillGrid writes them, the floating editor changes them, and gridRows turns them
 * back into rows for the totals and for the update. The mode held in m_mode decides whether the
 * editor may open, what the buttons do and whether the window may close. The mode has to be set
 * before ShowSessionBalances is called, because that method sets the buttons again from m_mode.
 */
#include "frm_AccountsOpening.h"

#include "AccountsWindowKit.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/GridCellEditor.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include "platform/db/DbConnection.h"
#include "shell/NumberKeys.h"

#include <QEvent>
#include <QCoreApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// These positions must agree with the column order in SetGridLayout and the order of texts in
// FillGrid, since gridRows and the cell moves go by number.
constexpr int kDebit = 3;
constexpr int kCredit = 4;

// Openings are kept to three decimals; the third shows only where it is used,
// so that an update writes back exactly what is stored. The totals, and a
// refusal that names them, read as the grid does.
QString amountText(const Money &m)
{
    // 12.5 equals its rounding to two places and is shown with two decimals; 12.125 does not, and
    // keeps its third.
    return m.rounded(2) == m ? m.toString(2) : m.toString(3);
}
} // namespace

frm_AccountsOpening::frm_AccountsOpening(QWidget *parent)
    : QWidget(parent), m_rights(QStringLiteral("mnuAccOpening"))
{
    setObjectName(QStringLiteral("frm_AccountsOpening"));
    setWindowTitle(QString(60, QLatin1Char(' ')) + QStringLiteral("Accounts Opening Balances"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    lbl_Caption = new QLabel(QStringLiteral("Accounts Opening Balances"), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont f = lbl_Caption->font();
    f.setPointSize(15);
    f.setBold(true);
    lbl_Caption->setFont(f);
    top->addWidget(lbl_Caption);
    top->addStretch();
    Chk_OrderBy = new QCheckBox(QStringLiteral("Order By Account No"), this);
    Chk_OrderBy->setObjectName(QStringLiteral("Chk_OrderBy"));
    top->addWidget(Chk_OrderBy);
    dbc_Session = new QComboBox(this);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    dbc_Session->setMinimumWidth(160);
    top->addWidget(dbc_Session);
    layout->addLayout(top);

    // SetGridLayout creates Grid, so it has to run before the filter is installed and the cell
    // editor is built on it.
    SetGridLayout();
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 1);
    // The cell editor floats over the cell being typed.
    txt_Grid = new GridCellEditor(Grid);
    txt_Grid->setEditableColumns({kDebit, kCredit});
    txt_Grid->setLimit(18);
    NumberKeys::forRole(txt_Grid, NumberRole::Amount);
    // The editor asks ShowCellEditor before it opens, which keeps cells closed outside Edit mode.
    txt_Grid->setOpener([this] { return ShowCellEditor(); });
    connect(txt_Grid, &GridCellEditor::stored, this, &frm_AccountsOpening::cellStored);
    // The editor reports the direction and the cell it left; where to go next is decided here,
    // because the path zigzags between the two amount columns.
    connect(txt_Grid, &GridCellEditor::moved, this, [this](GridCellEditor::Move move, int row, int column) {
        switch (move) {
        case GridCellEditor::Move::Forward: return MoveToNextCell(row, column);
        case GridCellEditor::Move::Back: return MoveToPreviousCell(row, column);
        case GridCellEditor::Move::Down: return MoveCellDown(row, column);
        case GridCellEditor::Move::Up: return MoveCellUp(row, column);
        }
    });

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total :"), this));
    txt_NetDebit = new QLineEdit(this);
    txt_NetDebit->setObjectName(QStringLiteral("txt_NetDebit"));
    txt_NetCredit = new QLineEdit(this);
    txt_NetCredit->setObjectName(QStringLiteral("txt_NetCredit"));
    for (QLineEdit *box : {txt_NetDebit, txt_NetCredit}) {
        // The totals are display only; CalculateTotals fills them from the grid.
        box->setEnabled(false);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(TwipsToPixels(1950, this));
        totals->addWidget(box);
    }
    layout->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    cmd_New = new QPushButton(QStringLiteral("Ne&w"), this);
    cmd_New->setObjectName(QStringLiteral("cmd_New"));
    cmd_Edit = new QPushButton(QStringLiteral("&Edit"), this);
    cmd_Edit->setObjectName(QStringLiteral("cmd_Edit"));
    cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    cmd_Print->setObjectName(QStringLiteral("cmd_Print"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), this);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    buttons->addStretch();
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Print, cmd_Close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    stb_Message = AccountsWindowKit::statusLine(this, &m_status);
    layout->addWidget(stb_Message);
    // The grid is left out because Enter there belongs to the cell editor and to eventFilter, not
    // to the tab order.
    EnterAsTab::install(this)->exempt(Grid);

    connect(cmd_Edit, &QPushButton::clicked, this, &frm_AccountsOpening::EditRecord);
    // The button is hidden while browsing and reads Update during an edit, so a press counts in
    // Edit mode alone.
    connect(cmd_New, &QPushButton::clicked, this, [this] { if (m_mode == Mode::Edit) UpdateOpeningBalances(); });
    connect(cmd_Print, &QPushButton::clicked, this, &frm_AccountsOpening::PrintOpeningBalances);
    connect(cmd_Close, &QPushButton::clicked, this, &frm_AccountsOpening::closeClicked);
    AccountsWindowKit::escapePresses(this, cmd_Close);
    connect(Chk_OrderBy, &QCheckBox::toggled, this, &frm_AccountsOpening::FillGrid);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so FillCombo
    // does not trigger a second load.
    connect(dbc_Session, &QComboBox::activated, this, [this] {
        if (m_mode == Mode::Browse && dbc_Session->currentIndex() >= 0) ShowSessionBalances();
    });
    // By the time of the click the current cell has already moved, so the editor is taken down and
    // placed afresh over the clicked one.
    connect(Grid, &QTableWidget::cellClicked, this, [this] {
        if (m_mode != Mode::Edit) return;
        txt_Grid->dismiss();
        ShowCellEditor();
    });
    resize(TwipsToPixels(11800, this), 520);
}

QString frm_AccountsOpening::statusText() const
{
    return m_status->text();
}

// Gives 0 when no session is chosen; SetButtonsForMode tests for a value above 0 so that this
// cannot pass for the current session.
int frm_AccountsOpening::chosenSession() const
{
    return dbc_Session->currentIndex() >= 0 ? dbc_Session->currentData().toInt() : 0;
}

bool frm_AccountsOpening::hasRows() const
{
    return Grid->rowCount() > 0;
}

// A widget can be shown many times, for instance after being minimised; m_loaded keeps the
// centring and the loading to the first.
void frm_AccountsOpening::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    CenterInMdi(this, frm_Main::instance());
    // The first activation, once the window is on the screen.
    QTimer::singleShot(0, this, &frm_AccountsOpening::LoadRecords);
}

// Edit is disabled during an entry, so coming back to the window then leaves the focus where the
// user was typing.
bool frm_AccountsOpening::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_loaded && cmd_Edit->isEnabled()) cmd_Edit->setFocus();
    return handled;
}

void frm_AccountsOpening::SetGridLayout()
{
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The table's own editing is off; amounts go in through txt_Grid, whose stored signal leads to
    // cellStored and the totals.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->setVisible(false);
    // Each column is a title followed by two numbers, the first being its width. The ID column has
    // width 0 and carries the account number that gridRows and findAccount read.
    SetGridColumns(Grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("A/c No"), 1400, 4, QStringLiteral("Account Title"), 6100, 1,
                          QStringLiteral("Debit"), 1950, 4, QStringLiteral("Credit"), 1950, 4});
    Grid->horizontalHeader()->setMinimumHeight(int(Grid->horizontalHeader()->sizeHint().height() * 1.3));
}

// Both a session and an account must exist before anything can be shown. Without them the user
// gets one message and the window closes itself.
void frm_AccountsOpening::LoadRecords()
{
    QString missing;
    if (!OpeningBalances::anySession()) missing = QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    else if (!OpeningBalances::anyAccount()) missing = QStringLiteral("No Accounts is  Defined. Please First Make At least One Account.");
    if (!missing.isEmpty()) {
        MessageService::instance().inform(this, missing);
        m_closing = true;
        // The close waits for the event loop, so that this method has returned before the window
        // goes.
        QTimer::singleShot(0, this, [this] { AccountsWindowKit::closeWindow(this); });
        return;
    }
    // Seeding comes before the first reading, so that rows it adds are already in the grid when it
    // appears.
    OpeningBalances::seedWhenEmpty(AppConfig::values().CurrentSessionID);
    m_status->setText(QStringLiteral("Please wait while loading Accounts Information"));
    // The loading below keeps the event loop waiting, so the line is painted at once or it would
    // not be seen.
    m_status->repaint();
    FillCombo();
    ShowSessionBalances();
    if (cmd_Edit->isEnabled()) cmd_Edit->setFocus();
}

void frm_AccountsOpening::FillCombo()
{
    dbc_Session->clear();
    // The session's key travels as item data, and chosenSession reads it from there.
    for (const auto &[key, title] : OpeningBalances::currentSessions()) dbc_Session->addItem(title, key);
    if (dbc_Session->count() > 0) dbc_Session->setCurrentIndex(0);
    else dbc_Session->setEditText(QString());
}

// The one place that changes m_mode. For Browse the grid must already be filled, because the
// rights to edit and print are combined with whether it has rows.
void frm_AccountsOpening::SetButtonsForMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Browse) {
        cmd_New->setVisible(false);
        const bool rows = hasRows();
        // Balances of a session other than the current one can be viewed and printed but not
        // edited.
        const bool current = chosenSession() > 0 && chosenSession() == AppConfig::values().CurrentSessionID;
        m_rights.enable(cmd_Edit, RightsGate::Edit, rows && current);
        m_rights.enable(cmd_Print, RightsGate::Print, rows);
        // Update is hidden at this point, yet its enabled state is settled here because the Edit
        // branch shows the button without touching that state.
        cmd_New->setEnabled(rows && current && m_rights.allows(RightsGate::Edit));
        cmd_Close->setText(QStringLiteral("&Close"));
    } else {
        cmd_Edit->setEnabled(false);
        cmd_Print->setEnabled(false);
        cmd_New->setText(QStringLiteral("&Update"));
        cmd_New->setVisible(true);
        cmd_Close->setText(QStringLiteral("&Cancel"));
    }
}

void frm_AccountsOpening::SetEntryControls(Mode mode)
{
    // The session stays fixed during an edit, so the typed rows and the session passed to the
    // update belong together.
    dbc_Session->setEnabled(mode == Mode::Browse);
    txt_Grid->dismiss();
}

// Empties the window first and then reads the chosen session again, which also discards amounts
// typed but not stored.
void frm_AccountsOpening::ShowSessionBalances()
{
    txt_NetDebit->clear();
    txt_NetCredit->clear();
    txt_Grid->clear();
    Grid->setRowCount(0);
    m_status->setText(QStringLiteral("Stock Opening Balance of Current ") + dbc_Session->currentText());
    FillGrid();
    // This comes after FillGrid because the buttons depend on the row count, which was 0 a moment
    // ago.
    SetButtonsForMode(m_mode);
}

void frm_AccountsOpening::FillGrid()
{
    // The editor stands over a cell that is about to be removed, so it goes first.
    txt_Grid->dismiss();
    const QList<OpeningBalances::Row> rows = OpeningBalances::rows(chosenSession(), Chk_OrderBy->isChecked());
    // Going through 0 rows drops the old items and leaves nothing of the previous list behind.
    Grid->setRowCount(0);
    Grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const OpeningBalances::Row &r = rows.at(i);
        // The account number is written twice, once for the hidden key column and once for the
        // visible one.
        const QStringList texts{QString::number(r.accountNo), QString::number(r.accountNo), r.title, amountText(r.debit),
                                amountText(r.credit)};
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts.at(c));
            item->setTextAlignment(c == 2 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            Grid->setItem(i, c, item);
        }
    }
    if (Grid->rowCount() > 20) Grid->scrollToBottom();
    CalculateTotals();
}

// Reads the rows back from the cell texts. A cell without an item counts as empty text, and both
// amounts are read by the same rule the editor uses.
QList<OpeningBalances::Row> frm_AccountsOpening::gridRows() const
{
    QList<OpeningBalances::Row> out;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        auto text = [&](int c) { return Grid->item(r, c) ? Grid->item(r, c)->text() : QString(); };
        out.append({text(0).toLongLong(), text(2), NumberRule::read(NumberRole::Amount, text(kDebit)),
                    NumberRule::read(NumberRole::Amount, text(kCredit))});
    }
    return out;
}

// Adds up what the grid shows, not what is stored, so the totals follow the typing before Update.
void frm_AccountsOpening::CalculateTotals()
{
    const auto [debit, credit] = OpeningBalances::totals(gridRows());
    txt_NetDebit->setText(amountText(debit));
    txt_NetCredit->setText(amountText(credit));
}

// Rights, rows and the user's consent are checked in turn, and the mode changes after the last of
// them; a refusal leaves the window browsing.
void frm_AccountsOpening::EditRecord()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    MessageService &m = MessageService::instance();
    if (!hasRows()) {
        m.show(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"),
               MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!m.askYesNo(this, QStringLiteral("Are you sure you want to Edit this Record..."))) return;
    SetButtonsForMode(Mode::Edit);
    SetEntryControls(Mode::Edit);
    Grid->setFocus();
    // ShowCellEditor refuses without a current row, so a grid with no cell chosen starts at the
    // first debit.
    if (Grid->currentRow() < 0) Grid->setCurrentCell(0, kDebit);
}

bool frm_AccountsOpening::ShowCellEditor()
{
    if (m_mode != Mode::Edit || Grid->currentRow() < 0) return false;
    return txt_Grid->place();
}

void frm_AccountsOpening::cellStored(int row, int column)
{
    // A pasted negative number counts as nothing.
    if (QTableWidgetItem *item = Grid->item(row, column)) {
        // The text is read and written back in the grid's own form, so 7.5 returns with two
        // decimals.
        const Money value = NumberRule::read(NumberRole::Amount, item->text());
        item->setText(amountText(value < Money() ? Money() : value));
    }
    CalculateTotals();
}

// With three rows the path runs debit 0, credit 0, debit 1, credit 1, debit 2, credit 2 and then
// to the Update button. Returning with setFocus skips ShowCellEditor, so no editor opens once the
// grid is left.
void frm_AccountsOpening::MoveToNextCell(int row, int column)
{
    if (column == kDebit) Grid->setCurrentCell(row, kCredit);
    else if (row + 1 < Grid->rowCount()) Grid->setCurrentCell(row + 1, kDebit);
    else return cmd_New->setFocus();
    ShowCellEditor();
}

// The same path backwards: from debit 1 to credit 0, then debit 0, and from there to the Update
// button.
void frm_AccountsOpening::MoveToPreviousCell(int row, int column)
{
    if (column == kCredit) Grid->setCurrentCell(row, kDebit);
    else if (row > 0) Grid->setCurrentCell(row - 1, kCredit);
    else return cmd_New->setFocus();
    ShowCellEditor();
}

// Keeps to the column, so a run of debits can be typed downwards; below the last row comes Update.
void frm_AccountsOpening::MoveCellDown(int row, int column)
{
    if (row + 1 >= Grid->rowCount()) return cmd_New->setFocus();
    Grid->setCurrentCell(row + 1, column);
    ShowCellEditor();
}

// The mirror of MoveCellDown: above row 0 the focus also goes to Update.
void frm_AccountsOpening::MoveCellUp(int row, int column)
{
    if (row <= 0) return cmd_New->setFocus();
    Grid->setCurrentCell(row - 1, column);
    ShowCellEditor();
}

// The picked value is compared as text with the hidden key column. An invalid or empty pick
// changes nothing.
void frm_AccountsOpening::findAccount()
{
    const QVariant picked = SearchAccountByTitle(2, QString(), false, QString());
    if (!picked.isValid() || picked.toString().isEmpty()) return;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        if (Grid->item(r, 0) && Grid->item(r, 0)->text() == picked.toString()) {
            // The debit cell becomes current, so that during an edit the amount of the account
            // found can be typed next.
            Grid->setCurrentCell(r, kDebit);
            Grid->selectRow(r);
            Grid->scrollToItem(Grid->item(r, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    if (Grid->rowCount() > 20) Grid->scrollToBottom();
}

// F1 searches in both modes and is used up here. In Edit mode the other keys pass on to the grid.
bool frm_AccountsOpening::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            findAccount();
            return true;
        }
        // Outside an entry Enter on the grid does nothing.
        if (m_mode != Mode::Edit) return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    return QWidget::eventFilter(watched, event);
}

// Stores the whole grid in one call. A refusal or a database error leaves the window in Edit mode
// with the typed amounts still there to correct.
void frm_AccountsOpening::UpdateOpeningBalances()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    // The cell still being typed has to reach the grid first, or gridRows would send its old
    // amount.
    txt_Grid->commit();
    MessageService &m = MessageService::instance();
    std::optional<OpeningBalances::Refusal> refused;
    try {
        // The lock lives as long as the try block, so it is gone before a message box opens, also
        // when DbError is thrown.
        AccountsWindowKit::MainWindowLock lock;
        refused = OpeningBalances::update(chosenSession(), gridRows());
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The opening balances could not be updated, nothing was stored: %1").arg(e.message()));
        return;
    }
    if (refused) {
        using K = OpeningBalances::Refusal::Kind;
        if (refused->kind == K::BothSides)
            m.inform(this, QStringLiteral("Account No %1 - %2 has both a Debit and a Credit opening balance. Please enter it on one "
                                          "side only.").arg(refused->accountNo).arg(refused->title.trimmed()));
        else if (refused->kind == K::TotalsDiffer)
            m.inform(this, QStringLiteral("Total Debit %1 and Total Credit %2 differ by %3. The opening balances must be equal "
                                          "on both sides before they can be updated.")
                               .arg(amountText(refused->debit), amountText(refused->credit),
                                    amountText(refused->debit - refused->credit)));
        else
            m.inform(this, QStringLiteral("Only the opening balances of the current session can be updated."));
        return;
    }
    // Browse is set first because ShowSessionBalances renews the buttons for m_mode; the other way
    // round they would be left as in Edit.
    SetButtonsForMode(Mode::Browse);
    SetEntryControls(Mode::Browse);
    ShowSessionBalances();
}

// Prints from a query on the stored balances in the order chosen on the screen, not from the
// grid's texts.
void frm_AccountsOpening::PrintOpeningBalances()
{
    if (!m_rights.guard(this, RightsGate::Print)) return;
    // Off while the report is prepared; the last line of the method gives the button back
    // according to rights and rows.
    cmd_Print->setEnabled(false);
    QVariantList params;
    const QString sql = OpeningBalances::printStatement(chosenSession(), Chk_OrderBy->isChecked(), &params);
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    auto rows = ReportTable::fromQuery(q);
    if (!ReportRun::noData(rows->rowCount(), this)) {
        if (ReportPtr rpt = ReportRun::create(&Cls_Business::rpt_TrialBalanceReport2, this)) {
            const SettingsRecord &s = AppConfig::values();
            rpt->setDataSource(rows);
            rpt->discardSavedData();
            rpt->setTitle(QStringLiteral("Opening Balances Of ") + dbc_Session->currentText());
            rpt->setFormula(1, s.CompanyName);
            rpt->setFormula(2, QStringLiteral("As On Date : ") + QLocale().toString(s.WorkingDate, QLocale::ShortFormat));
            rpt->setFormula(3, s.LetterHeadFooter);
            rpt->setFormula(4, 2);
            frm_ReportViewer::preview(rpt, this, 100);
        }
    }
    SetButtonsForMode(m_mode);
}

// The same button closes when browsing and cancels when editing. No is the default answer, so a
// stray Enter keeps the entry.
void frm_AccountsOpening::closeClicked()
{
    if (m_mode == Mode::Browse) {
        AccountsWindowKit::closeWindow(this);
        return;
    }
    if (MessageService::instance().show(this, QStringLiteral("Cancel the Current Voucher???"), QStringLiteral("Voucher Cancellation"),
                                        MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    SetButtonsForMode(Mode::Browse);
    SetEntryControls(Mode::Browse);
    // Reading the session again puts the stored amounts back over the typed ones.
    ShowSessionBalances();
    if (cmd_Close->isEnabled()) cmd_Close->setFocus();
}

// The title bar's close button also ends here, so an open entry cannot be lost that way; m_closing
// lets the window's own close from LoadRecords pass.
void frm_AccountsOpening::closeEvent(QCloseEvent *event)
{
    if (m_mode != Mode::Browse && !m_closing) {
        MessageService::instance().inform(this, QStringLiteral("Current Entry Must be Save or Cancel ? "));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
