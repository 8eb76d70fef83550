/*
 * Shows the opening quantity, rate and amount of products by session, group and category, and lets
 * the current session's figures be edited in the grid. The first show leads to openingChecks,
 * which fills the session, group and category boxes in that order; the category then loads the
 * list. EditRecord switches from Browse to Edit mode and locks the three boxes; saving or
 * cancelling returns to Browse and reads the stored rows again. During an edit the cells hold the
 * new figures and m_loaded the rows they came from, and gridRows joins the two for totals and
 * saving.
 */
#include "frm_StockOpening.h"

#include "accounts/windows/AccountsWindowKit.h"
#include "platform/db/DbConnection.h"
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
#include "shell/NumberRule.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The columns the cell editor may open on. Amount is left out because cellStored works it out from
// these two.
const QList<int> Editable{frm_StockOpening::QuantityColumn, frm_StockOpening::RateColumn};

// Gives the key of the chosen row, or 0 when no row is chosen. It goes by the box's index, not by
// the text typed into it.
qint64 keyOf(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData().toLongLong() : 0;
}

// A cell without an item reads as empty text, so callers need no null test of their own.
QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

frm_StockOpening::frm_StockOpening(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_StockOpening"));
    setWindowTitle(QStringLiteral(" Stock Opening Balances"));
    auto *layout = new QVBoxLayout(this);
    lbl_Caption = new QLabel(QStringLiteral("Stock Opening Balances"), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont f = lbl_Caption->font();
    f.setPointSize(15);
    f.setBold(true);
    lbl_Caption->setFont(f);
    layout->addWidget(lbl_Caption);

    auto *criteria = new QHBoxLayout;
    // Makes one criteria box with its label and stores it through the reference in the member it
    // is given. NoInsert keeps a typed text from becoming a new row of the list.
    const auto combo = [&](QComboBox *&box, const char *name, const char *label) {
        box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(TwipsToPixels(2400, this));
        criteria->addWidget(new QLabel(QLatin1String(label), this));
        criteria->addWidget(box);
    };
    combo(dbc_Session, "dbc_Session", "Session :");
    combo(dbc_Group, "dbc_Group", "Group :");
    combo(dbc_Category, "dbc_Category", "Category :");
    Chk_OrderBy = new QCheckBox(QStringLiteral("Order By Product Name"), this);
    Chk_OrderBy->setObjectName(QStringLiteral("Chk_OrderBy"));
    criteria->addWidget(Chk_OrderBy);
    criteria->addStretch();
    layout->addLayout(criteria);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->setVisible(false);
    SetGridColumns(Grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1800, 4, QStringLiteral("Product Title"), 3000, 1,
                          QStringLiteral("Quantity"), 1200, 4, QStringLiteral("Rate"), 1000, 4, QStringLiteral("Amount"), 1400, 4});
    Grid->horizontalHeader()->setMinimumHeight(int(Grid->horizontalHeader()->sizeHint().height() * 1.3));
    Grid->setWordWrap(true);
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 1);
    txt_Grid = new GridCellEditor(Grid);
    txt_Grid->setEditableColumns(Editable);
    txt_Grid->setLimit(12);
    txt_Grid->installEventFilter(this);
    // Applies the edit-mode test to the editor's own requests to open, and reports whether it
    // really is open afterwards.
    txt_Grid->setOpener([this] {
        if (editable()) PlaceGridEditor();
        return txt_Grid->isEditing();
    });

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    const auto total = [&](QLineEdit *&box, const char *name, const char *label) {
        box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(TwipsToPixels(1400, this));
        totals->addWidget(new QLabel(QLatin1String(label), this));
        totals->addWidget(box);
    };
    // These two boxes show the total quantity and the total amount, as their labels say and
    // CalculateOpeningTotals fills them; do not go by the member names.
    total(txt_NetStockIn, "txt_NetStockIn", "Total Qty :");
    total(txt_NetStockOut, "txt_NetStockOut", "Total Amount :");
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
    // Enter moves on like Tab in this window, except in the grid and its cell editor. There it has
    // its own work: eventFilter opens the cell, and the editor reports its moves to
    // MoveGridEditor.
    EnterAsTab *enter = EnterAsTab::install(this);
    enter->exempt(Grid);
    enter->exempt(txt_Grid);

    connect(cmd_Edit, &QPushButton::clicked, this, &frm_StockOpening::EditRecord);
    // This button saves in Edit mode only, when SetButtonsForMode has captioned it Update; a click
    // in Browse does nothing.
    connect(cmd_New, &QPushButton::clicked, this, [this] { if (m_mode == Mode::Edit) SaveStockOpening(); });
    connect(cmd_Print, &QPushButton::clicked, this, [this] {
        cmd_Print->setEnabled(false);
        PrintStockOpening();
        // The button comes back only in Browse mode, in keeping with SetButtonsForMode, which
        // turns it off during an edit.
        cmd_Print->setEnabled(m_mode == Mode::Browse);
    });
    connect(cmd_Close, &QPushButton::clicked, this, &frm_StockOpening::closeClicked);
    AccountsWindowKit::escapePresses(this, cmd_Close);
    connect(Chk_OrderBy, &QCheckBox::toggled, this, &frm_StockOpening::LoadStockOpening);
    // A new group refills the categories, and that in turn loads the list. The mode test keeps
    // this from replacing rows that are being edited.
    connect(dbc_Group, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mode == Mode::Browse) FillCategoryCombo();
    });
    connect(dbc_Category, &QComboBox::currentIndexChanged, this, &frm_StockOpening::categoryChanged);
    // A typed text that names no row of its list is not kept.
    for (QComboBox *box : {dbc_Session, dbc_Group, dbc_Category}) box->installEventFilter(this);
    connect(Grid, &QTableWidget::cellClicked, this, [this] {
        txt_Grid->dismiss();
        if (editable()) PlaceGridEditor();
    });
    connect(txt_Grid, &GridCellEditor::stored, this, [this](int row, int column) { cellStored(row, column); });
    // Esc in a cell is the window's Esc: it asks to cancel the whole entry.
    connect(txt_Grid, &GridCellEditor::cancelled, this, [this] { closeClicked(); });
    connect(txt_Grid, &GridCellEditor::moved, this,
            [this](GridCellEditor::Move m, int row, int column) { MoveGridEditor(int(m), row, column); });
    // A text that reads as a negative number is replaced by 0 while it is typed. textEdited is
    // sent for the user's changes only, so the setText here does not call this handler again.
    connect(txt_Grid, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (StockOpening::cellNumber(text).isNegative()) txt_Grid->setText(QStringLiteral("0"));
    });
    resize(TwipsToPixels(10400, this), 560);
}

QString frm_StockOpening::statusText() const
{
    return m_status->text();
}

StockOpening::Filter frm_StockOpening::filter() const
{
    return {int(keyOf(dbc_Session)), keyOf(dbc_Group), keyOf(dbc_Category), Chk_OrderBy->isChecked()};
}

// Cells can be opened only in Edit mode and with at least one row. The click, the Enter key and
// the editor's opener ask here before PlaceGridEditor, which itself tests only the column.
bool frm_StockOpening::editable() const
{
    return m_mode == Mode::Edit && Grid->rowCount() > 0;
}

void frm_StockOpening::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, but centring and the opening checks belong to the
    // first time. The zero timer lets the show finish before the checks run, as they may put up a
    // message or close the window.
    if (m_shown) return;
    m_shown = true;
    CenterInMdi(this, frm_Main::instance());
    QTimer::singleShot(0, this, &frm_StockOpening::openingChecks);
}

bool frm_StockOpening::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Coming back to the window puts the focus on Edit. m_activated holds this off until the lists
    // are filled, and during an edit the button is disabled, so the focus stays where the user was
    // working.
    if (event->type() == QEvent::WindowActivate && m_activated && cmd_Edit->isEnabled()) cmd_Edit->setFocus();
    return handled;
}

// Checks for a session first and then for a product, and names only the first one missing. If
// either is missing the window closes without filling its boxes.
void frm_StockOpening::openingChecks()
{
    QString missing;
    if (!StockOpening::anySession()) missing = QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    else if (!StockOpening::anyProduct()) missing = QStringLiteral("No Products is  Defined. Please First Make At least One Product.");
    if (!missing.isEmpty()) {
        MessageService::instance().inform(this, missing);
        // m_closing lets closeEvent pass whatever the mode, and the timer puts the close off until
        // this method has returned.
        m_closing = true;
        QTimer::singleShot(0, this, [this] { AccountsWindowKit::closeWindow(this); });
        return;
    }
    try {
        // A session started before some of its products were made still
        // gets its rows; one that has rows keeps them as they are.
        StockOpening::seedSession(AppConfig::values().CurrentSessionID);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The opening stock rows could not be made: %1").arg(e.message()));
    }
    m_status->setText(QStringLiteral("Please wait while loading Products Information"));
    // Painted at once, because the reads that follow keep the event loop from drawing the text.
    m_status->repaint();
    // The session must be filled before the groups: FillGroupCombo runs on through the categories
    // to the first load, and filter() then already needs the session's key.
    FillCombo();
    FillGroupCombo();
    m_activated = true;
    if (cmd_Edit->isEnabled()) cmd_Edit->setFocus();
}

void frm_StockOpening::FillCombo()
{
    const QSignalBlocker quiet(dbc_Session);
    dbc_Session->clear();
    for (const auto &[key, title] : StockOpening::currentSessions()) dbc_Session->addItem(title, key);
    if (dbc_Session->count() > 0) dbc_Session->setCurrentIndex(0);
    else dbc_Session->setEditText(QString());
}

void frm_StockOpening::FillGroupCombo()
{
    {
        // The blocker ends with this block. Without it clearing and refilling would send index
        // changes and read the categories several times; the call below reads them once.
        const QSignalBlocker quiet(dbc_Group);
        dbc_Group->clear();
        for (const auto &[key, title] : StockOpening::groups()) dbc_Group->addItem(title, key);
        if (dbc_Group->count() == 0) dbc_Group->setEditText(QString());
        else dbc_Group->setCurrentIndex(0);
    }
    FillCategoryCombo();
}

// Lists the categories of the chosen group, chooses the first and loads it by calling
// categoryChanged directly, since the box's signals are blocked during the fill.
void frm_StockOpening::FillCategoryCombo()
{
    {
        const QSignalBlocker quiet(dbc_Category);
        dbc_Category->clear();
        dbc_Category->setEditText(QString());
        for (const auto &[key, title] : StockOpening::categories(keyOf(dbc_Group))) dbc_Category->addItem(title, key);
        if (dbc_Category->count() > 0) dbc_Category->setCurrentIndex(0);
    }
    categoryChanged();
}

void frm_StockOpening::categoryChanged()
{
    if (m_mode != Mode::Browse || dbc_Category->currentIndex() < 0) return;
    m_loaded.clear();
    // This read only finds out whether the choice has rows at all; LoadStockOpening reads them
    // again for the grid. m_listRow must be set before the next calls, as the buttons and the
    // refresh both go by it.
    m_listRow = !StockOpening::rows(filter()).isEmpty();
    // The order counts: this enables Edit for a list with rows, and RefreshStockOpening then turns
    // it off again if the session is not the current one.
    SetButtonsForMode(Mode::Browse);
    SetCriteriaState(1);
    RefreshStockOpening();
}

// Empties the grid and totals, then loads the list again if m_listRow says there are rows. It does
// not set m_listRow itself, so after a save or a cancel the value from the last category choice
// still holds.
void frm_StockOpening::RefreshStockOpening()
{
    SetCriteriaState(2);
    m_status->setText(QStringLiteral("Stock Opening Balance of Current ") + dbc_Session->currentText());
    if (!m_listRow) return;
    const bool current = keyOf(dbc_Session) > 0 && keyOf(dbc_Session) == AppConfig::values().CurrentSessionID;
    // In Browse mode the button may be hidden while it is enabled here. EditRecord later only
    // makes it visible, so this is where Update becomes usable.
    cmd_New->setEnabled(current);
    if (m_mode == Mode::Browse) cmd_Edit->setEnabled(current);
    LoadStockOpening();
}

// Fills the grid in the order of m_loaded, one grid row for each loaded row, and gridRows depends
// on that match.
void frm_StockOpening::LoadStockOpening()
{
    txt_Grid->dismiss();
    m_loaded = StockOpening::rows(filter());
    Grid->setRowCount(0);
    Grid->setRowCount(int(m_loaded.size()));
    for (int i = 0; i < m_loaded.size(); ++i) {
        const StockOpening::Row &r = m_loaded.at(i);
        // Shown as stored, sign and all: a short opening reads negative.
        const QStringList texts{QString::number(r.productID), r.code, r.title, StockOpening::cellText(r.quantity),
                                StockOpening::cellText(r.rate), StockOpening::cellText(r.amount)};
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts.at(c));
            item->setTextAlignment(c == TitleColumn ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : Qt::Alignment(Qt::AlignCenter));
            Grid->setItem(i, c, item);
        }
    }
    if (m_loaded.isEmpty()) return;
    // From 21 rows on, the list opens near its end: with 21 rows the item at index 1 goes to the
    // top, with 50 rows the one at index 30.
    if (Grid->rowCount() + 1 > 21)
        Grid->scrollToItem(Grid->item(Grid->rowCount() - 20, CodeColumn), QAbstractItemView::PositionAtTop);
    CalculateOpeningTotals();
}

QList<StockOpening::Row> frm_StockOpening::gridRows() const
{
    QList<StockOpening::Row> out;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        // The grid and the loaded rows go together, row for row.
        StockOpening::Row row = r < m_loaded.size() ? m_loaded.at(r) : StockOpening::Row{};
        row.quantity = StockOpening::cellNumber(cell(Grid, r, QuantityColumn));
        row.rate = StockOpening::cellNumber(cell(Grid, r, RateColumn));
        row.amount = StockOpening::cellNumber(cell(Grid, r, AmountColumn));
        out.append(row);
    }
    return out;
}

void frm_StockOpening::CalculateOpeningTotals()
{
    const auto [quantity, amount] = StockOpening::totals(gridRows());
    txt_NetStockIn->setText(StockOpening::cellText(quantity));
    txt_NetStockOut->setText(StockOpening::cellText(amount));
}

// Sets the mode and the buttons that go with it. With rows in Browse mode New is hidden; Edit mode
// gives it the caption Update but does not show it, so EditRecord has to do that.
void frm_StockOpening::SetButtonsForMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Browse) {
        if (m_listRow) {
            cmd_New->setVisible(false);
            cmd_Edit->setEnabled(true);
            cmd_Print->setEnabled(true);
        } else {
            cmd_New->setEnabled(false);
            cmd_Edit->setEnabled(false);
        }
        cmd_Close->setText(QStringLiteral("&Close"));
    } else {
        cmd_New->setText(QStringLiteral("&Update"));
        cmd_Edit->setEnabled(false);
        cmd_Print->setEnabled(false);
        cmd_Close->setText(QStringLiteral("&Cancel"));
    }
}

// Code 0 locks the three criteria boxes and 1 frees them, touching nothing else. Another code, in
// practice 2, empties the totals and the grid and leaves the boxes as they are.
void frm_StockOpening::SetCriteriaState(int code)
{
    if (code == 0 || code == 1) {
        for (QComboBox *box : {dbc_Session, dbc_Group, dbc_Category}) box->setEnabled(code == 1);
        return;
    }
    txt_NetStockIn->clear();
    txt_NetStockOut->clear();
    txt_Grid->dismiss();
    Grid->setRowCount(0);
}

// Starts an edit of the listed rows after a yes from the user. Locking the boxes keeps session,
// group and category as they were when the rows were loaded, and SaveStockOpening relies on that
// for its session key.
void frm_StockOpening::EditRecord()
{
    MessageService &m = MessageService::instance();
    if (!m_listRow) {
        m.show(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"),
               MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!m.askYesNo(this, QStringLiteral("Are you sure you want to Edit this Record..."))) return;
    SetButtonsForMode(Mode::Edit);
    SetCriteriaState(0);
    cmd_New->setVisible(true);
    if (Grid->isEnabled()) Grid->setFocus();
    // A cell chosen while browsing stays current; only without one does the edit start at the
    // first row's quantity.
    if (Grid->currentRow() < 0 && Grid->rowCount() > 0) Grid->setCurrentCell(0, QuantityColumn);
}

void frm_StockOpening::PlaceGridEditor()
{
    if (!Editable.contains(Grid->currentColumn())) return;
    txt_Grid->place();
}

// Works out the row's amount from both cells whichever of the two was stored, so the column does
// not matter, and then brings the totals up to date.
void frm_StockOpening::cellStored(int row, int column)
{
    Q_UNUSED(column);
    const Money quantity = StockOpening::cellNumber(cell(Grid, row, QuantityColumn));
    const Money rate = StockOpening::cellNumber(cell(Grid, row, RateColumn));
    if (QTableWidgetItem *amount = Grid->item(row, AmountColumn))
        amount->setText(StockOpening::cellText(StockOpening::amountOf(quantity, rate)));
    CalculateOpeningTotals();
}

// Finds the next cell for the editor and opens it there. Forward goes from a quantity to the rate
// beside it and from a rate to the quantity of the row below; Back runs the other way. Down and Up
// keep the column.
void frm_StockOpening::MoveGridEditor(int move, int row, int column)
{
    const int last = Grid->rowCount() - 1;
    int toRow = row, toColumn = column;
    bool leave = false;
    switch (GridCellEditor::Move(move)) {
    case GridCellEditor::Move::Forward:
        if (column == QuantityColumn) toColumn = RateColumn;
        else if (row < last) toRow = row + 1, toColumn = QuantityColumn;
        else leave = true;
        break;
    case GridCellEditor::Move::Back:
        if (column == RateColumn) toColumn = QuantityColumn;
        else if (row > 0) toRow = row - 1, toColumn = RateColumn;
        else leave = true;
        break;
    case GridCellEditor::Move::Down:
        if (row < last) toRow = row + 1;
        else leave = true;
        break;
    case GridCellEditor::Move::Up:
        if (row > 0) toRow = row - 1;
        else leave = true;
        break;
    }
    // A move past either end of the list leaves the grid for the Update button instead of wrapping
    // round.
    if (leave) {
        if (cmd_New->isEnabled()) cmd_New->setFocus();
        return;
    }
    Grid->setCurrentCell(toRow, toColumn);
    Grid->scrollToItem(Grid->item(toRow, toColumn));
    PlaceGridEditor();
}

// Answers whether a key must be kept from the cell editor, by building the text it would give and
// putting that to the number rule. Keys without printable text, such as Backspace, are let
// through.
bool frm_StockOpening::typedKeyRefused(const QKeyEvent *key) const
{
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    // What the box would hold: the selection gives way to the key.
    QString text = txt_Grid->text();
    // With 12.5 in the box and all of it selected, the key 7 is judged as 7; with nothing selected
    // and the cursor at the end it is judged as 12.57.
    if (txt_Grid->hasSelectedText()) text.remove(txt_Grid->selectionStart(), txt_Grid->selectedText().size());
    text.insert(txt_Grid->hasSelectedText() ? txt_Grid->selectionStart() : txt_Grid->cursorPosition(), typed);
    // A quantity and a rate alike keep the four places of the books.
    const NumberRole holds = Grid->currentColumn() == RateColumn ? NumberRole::Rate : NumberRole::Quantity;
    return !NumberRule::of(holds).textAccepted(text);
}

// Searches with the group and category now chosen and compares the key picked with the text of the
// ID column. With no pick, or a product that is not in the grid, it scrolls near the end of a long
// list instead.
void frm_StockOpening::findProduct()
{
    const QVariant picked = SearchProductByTitle(QString::number(keyOf(dbc_Group)), QString::number(keyOf(dbc_Category)));
    const QString key = picked.toString();
    for (int r = 0; !key.isEmpty() && r < Grid->rowCount(); ++r) {
        if (cell(Grid, r, IdColumn) == key) {
            Grid->setCurrentCell(r, CodeColumn);
            Grid->selectRow(r);
            Grid->scrollToItem(Grid->item(r, CodeColumn), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    if (Grid->rowCount() + 1 > 21)
        Grid->scrollToItem(Grid->item(Grid->rowCount() - 20, CodeColumn), QAbstractItemView::PositionAtTop);
}

bool frm_StockOpening::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (auto *box = qobject_cast<QComboBox *>(watched); box && box->findText(box->currentText()) < 0)
            box->setEditText(QString());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // True swallows the refused key before the editor sees it; false lets the editor handle it as
    // usual.
    if (watched == txt_Grid) return typedKeyRefused(key);
    if (watched == Grid && m_mode == Mode::Edit) {
        if (key->key() == Qt::Key_F1) {
            findProduct();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (editable()) PlaceGridEditor();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Stores the grid under the chosen session. After a refusal or a database error the window stays
// in Edit mode with the figures still in the grid, so the user can correct them and try again.
void frm_StockOpening::SaveStockOpening()
{
    txt_Grid->dismiss();
    MessageService &m = MessageService::instance();
    std::optional<StockOpening::Refusal> refused;
    try {
        // The lock lives only as long as the try block, so it is released before any of the
        // messages below is shown, also when the update throws.
        AccountsWindowKit::MainWindowLock lock;
        refused = StockOpening::update(int(keyOf(dbc_Session)), gridRows());
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The opening stock could not be updated, nothing was stored: %1").arg(e.message()));
        return;
    }
    if (refused) {
        m.inform(this, refused->message);
        if (refused->row >= 0) {
            // The refusal's row counts in the list from gridRows, which has one entry for each
            // grid row, so it can be used as the grid's row directly.
            Grid->setCurrentCell(refused->row, QuantityColumn);
            Grid->scrollToItem(Grid->item(refused->row, QuantityColumn));
        }
        return;
    }
    // Browse mode comes first, because RefreshStockOpening sets the Edit button only in that mode.
    // The refresh then shows the figures as they were stored.
    SetButtonsForMode(Mode::Browse);
    SetCriteriaState(1);
    RefreshStockOpening();
}

void frm_StockOpening::PrintStockOpening()
{
    QVariantList params;
    // printStatement also fills params, so it has to run before exec. The rows come from the
    // database by the current filter, not from the grid.
    const QString sql = StockOpening::printStatement(filter(), &params);
    const SettingsRecord &s = AppConfig::values();
    const QString caption = QStringLiteral("Stock Opening of Session : ") + dbc_Session->currentText()
                            + QStringLiteral(", As On Date : ") + QLocale().toString(s.WorkingDate, QLocale::ShortFormat);
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    frm_ReportViewer::previewListing(&Cls_Business::rpt_ProductsInfo3, q,
                                     QStringLiteral("Stock Opening Balances of Current ") + s.CurrentSessionTitle, caption, this);
}

// In Browse mode this closes the window; in Edit mode it only offers to cancel the entry, with No
// as the default. The Close button, Esc and a cancelled cell all lead here.
void frm_StockOpening::closeClicked()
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
    // Reading the stored rows again is what drops the cancelled figures, as they were held in the
    // grid alone.
    RefreshStockOpening();
    SetCriteriaState(1);
    if (cmd_Close->isEnabled()) cmd_Close->setFocus();
}

void frm_StockOpening::closeEvent(QCloseEvent *event)
{
    // An edit in progress refuses the close, whichever way it was asked for, until it is saved or
    // cancelled. m_closing is the exception for a window whose opening checks failed.
    if (m_mode != Mode::Browse && !m_closing) {
        MessageService::instance().inform(this, QStringLiteral("Current Entry Must be Save or Cancel ? "));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
