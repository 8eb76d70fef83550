/*
 * Shows one sector's rows in a grid, edits the typed columns through a floating line edit and
 * saves the whole grid at once. A sector choice takes the count, sets the buttons and refills the
 * grid. In Browse the sector can change and the window can close; in Edit neither happens until
 * the rows are saved or the edit is cancelled, which reloads them. Typed text reaches the grid
 * item only when a key stores it, and the save reads the items. m_listCount decides loading and
 * editing, so it must be set before SetButtonsForMode and ShowSectorRows run.
 */
#include "SectorGridWindow.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/EnterAsTab.h"
#include "shell/GridCellKeys.h"
#include "shell/FormToolkit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// An alignment of 4 centres the text and every other value sets it left. The flags leave out
// ItemIsEditable, so a cell changes only when the code sets its text.
QTableWidgetItem *cell(const QString &text, int alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((alignment == 4 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

// Holds the main window off while the rows are written.
struct MainWindowOff
{
    QWidget *main;
    explicit MainWindowOff(QWidget *w) : main(w) { main->setEnabled(false); }
    // Runs on a throw as well, so a DbError out of save finds the main window enabled again before
    // Update shows its message.
    ~MainWindowOff() { main->setEnabled(true); }
};

} // namespace

SectorGridWindow::SectorGridWindow(const QString &windowName, const QString &caption, const QString &heading,
                                   const QList<Column> &columns, int rowsInView, QWidget *parent)
    : PartyToolWindow(windowName, caption, heading, parent), m_columns(columns), m_rowsInView(rowsInView)
{
    auto *layout = new QVBoxLayout(body());
    m_top = new QHBoxLayout;
    dbc_Sector = addSelectionBox(QStringLiteral("dbc_Sector"));
    dbc_Sector->setMinimumWidth(TwipsToPixels(3600, this));
    m_top->addWidget(new QLabel(QStringLiteral("Sector :"), body()));
    m_top->addWidget(dbc_Sector);
    m_top->addStretch();
    layout->addLayout(m_top);

    Grid = new QTableWidget(body());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 8);
    Grid->setWordWrap(true);
    QVariantList set;
    int width = 0;
    for (const Column &c : m_columns) {
        set << c.caption << c.twips << c.alignment;
        width += TwipsToPixels(c.twips, this);
    }
    SetGridColumns(Grid, set);
    QHeaderView *header = Grid->horizontalHeader();
    header->setFixedHeight(int(std::lround(header->sizeHint().height() * 1.3)));
    header->setStretchLastSection(false);
    Grid->setMinimumSize(width + Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * Grid->frameWidth() + 4,
                         TwipsToPixels(5400, this));
    layout->addWidget(Grid, 1);

    // A child of the viewport, so the rectangle visualItemRect gives in openEditor can be used as
    // its geometry without conversion.
    txt_Grid = new QLineEdit(Grid->viewport());
    txt_Grid->setObjectName(QStringLiteral("txt_Grid"));
    txt_Grid->setFrame(false);
    txt_Grid->hide();

    m_bottom = new QVBoxLayout;
    layout->addLayout(m_bottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, body());
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    cmd_New = button(QStringLiteral("cmd_New"), QStringLiteral("Ne&w"));
    cmd_Edit = button(QStringLiteral("cmd_Edit"), QStringLiteral("&Edit"));
    cmd_Print = button(QStringLiteral("cmd_Print"), QStringLiteral("&Print"));
    cmd_Close = button(QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    layout->addLayout(buttons);

    connect(dbc_Sector->lineEdit(), &QLineEdit::textChanged, this, &SectorGridWindow::sectorChanged);
    connect(cmd_New, &QPushButton::clicked, this, &SectorGridWindow::Update);
    connect(cmd_Edit, &QPushButton::clicked, this, &SectorGridWindow::EditRecord);
    connect(cmd_Print, &QPushButton::clicked, this, [this] {
        cmd_Print->setEnabled(false);
        try {
            print();
        } catch (const DbError &e) {
            MessageService::instance().critical(this, e.message());
        }
        cmd_Print->setEnabled(true);
    });
    connect(cmd_Close, &QPushButton::clicked, this, &SectorGridWindow::closeClicked);
    connect(Grid, &QTableWidget::cellClicked, this, [this] {
        hideEditor();
        if (m_mode == Mode::Edit) openEditor();
    });
    // A scroll closes the editor and drops its unstored text; openEditor therefore scrolls before
    // it shows the editor.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &SectorGridWindow::hideEditor);
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SectorGridWindow::hideEditor);
    // setText fires textChanged again, so guarded must return its own result unchanged when given
    // it, or this would not come to rest.
    connect(txt_Grid, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString kept = guarded(Grid->currentColumn(), text);
        if (kept != text) txt_Grid->setText(kept);
    });
    Grid->installEventFilter(this);
    txt_Grid->installEventFilter(this);
    GridCellKeys::install(Grid, [this]() -> QWidget * {
        if (txt_Grid->isVisible()) return nullptr;
        openEditor();
        return txt_Grid->isVisible() ? txt_Grid : nullptr;
    });
    EnterAsTab *enter = EnterAsTab::install(this);
    enter->exempt(txt_Grid);
    enter->exempt(Grid);
    SetButtonsForMode(Mode::Browse);
}

void SectorGridWindow::addBeside(QWidget *widget)
{
    widget->setParent(body());
    // The last item is the stretch, so new widgets go in just before it: with label, box and
    // stretch the count is 3 and the index 2.
    m_top->insertWidget(m_top->count() - 1, widget);
}

void SectorGridWindow::addBelow(QWidget *widget)
{
    widget->setParent(body());
    m_bottom->addWidget(widget);
}

QVariant SectorGridWindow::chosenSector() const
{
    return chosenKey(dbc_Sector);
}

QList<QStringList> SectorGridWindow::gridRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < Grid->columnCount(); ++c) texts << (Grid->item(r, c) ? Grid->item(r, c)->text() : QString());
        rows << texts;
    }
    return rows;
}

// ---------------------------------------------------------------- opening and the sector

void SectorGridWindow::activated(bool first)
{
    if (!first || m_loaded) {
        if (cmd_Edit->isEnabled()) cmd_Edit->setFocus();
        return;
    }
    try {
        if (const QString missing = missingPrecondition(); !missing.isEmpty()) {
            MessageService::instance().inform(this, missing);
            closeWindow();
            return;
        }
        firstOpening();
        setStatus(loadingText());
        // An invalid QVariant asks for the count without a sector. It is taken before FillCombo,
        // because choosing a sector there replaces it with that sector's count.
        m_listCount = listCount(QVariant());
        SetButtonsForMode(Mode::Browse);
        FillCombo();
        ShowSectorRows();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    // Set after a DbError too, so a failed opening is not tried again at the next activation.
    m_loaded = true;
    if (cmd_Edit->isEnabled()) cmd_Edit->setFocus();
}

void SectorGridWindow::FillCombo()
{
    const ListRows rows = sectors();
    // The flag makes sectorChanged ignore the text changes of filling; it must be down again
    // before setCurrentIndex, or the first sector's choice would be ignored as well.
    m_filling = true;
    fillBox(dbc_Sector, rows);
    m_filling = false;
    // Choosing the first sector loads its rows, as the operator's choice would.
    if (!rows.isEmpty()) dbc_Sector->setCurrentIndex(0);
}

void SectorGridWindow::sectorChanged()
{
    if (m_filling || m_mode != Mode::Browse) return;
    const QVariant sector = chosenSector();
    // Text that gives no valid key leaves the count and the shown rows as they are.
    if (!sector.isValid()) return;
    try {
        m_listCount = listCount(sector);
        SetButtonsForMode(Mode::Browse);
        ShowSectorRows();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
}

void SectorGridWindow::ShowSectorRows()
{
    hideEditor();
    // Emptied before loading, so the old sector's rows do not stay under the new name when the
    // count is 0 or the load throws.
    Grid->setRowCount(0);
    rowsChanged();
    setStatus(sectorStatus(dbc_Sector->currentText()));
    if (m_listCount > 0) LoadGrid();
}

void SectorGridWindow::LoadGrid()
{
    hideEditor();
    const QList<QStringList> rows = loadRows(chosenSector());
    Grid->setRowCount(0);
    Grid->setRowCount(int(rows.size()));
    // Texts beyond the columns are ignored. A row with too few texts leaves cells without an item,
    // which gridRows reads as empty and openEditor will not open.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < m_columns.size() && c < rows.at(r).size(); ++c)
            Grid->setItem(r, c, cell(rows.at(r).at(c), m_columns.at(c).alignment));
    showLastRows();
    rowsChanged();
}

// When the grid scrolls by rows, the bar's value is the top row: 40 rows with m_rowsInView at 15
// give 25, so rows 25 to 39 are in view. A list that fits is not scrolled.
void SectorGridWindow::showLastRows()
{
    // A long list opens on its last rows.
    if (Grid->rowCount() > m_rowsInView)
        Grid->verticalScrollBar()->setValue(Grid->rowCount() - m_rowsInView);
}

// Sets m_mode together with the captions and enabled states, so that they cannot disagree. Calling
// it again in Browse refreshes the buttons for a new m_listCount.
void SectorGridWindow::SetButtonsForMode(Mode mode)
{
    m_mode = mode;
    const bool listed = m_listCount > 0;
    if (mode == Mode::Browse) {
        if (listed) cmd_New->hide();
        else cmd_New->setEnabled(false);
        cmd_New->setText(QStringLiteral("Ne&w"));
        cmd_Edit->setEnabled(listed);
        if (listed) cmd_Print->setEnabled(true);
        cmd_Close->setText(QStringLiteral("&Close"));
        cmd_Close->setEnabled(true);
        dbc_Sector->setEnabled(true);
    } else {
        cmd_New->setText(QStringLiteral("&Update"));
        cmd_New->show();
        cmd_New->setEnabled(true);
        cmd_Edit->setEnabled(false);
        cmd_Print->setEnabled(false);
        cmd_Close->setText(QStringLiteral("&Cancel"));
        // Locked so that the rows being edited and the sector they are saved for cannot drift
        // apart.
        dbc_Sector->setEnabled(false);
    }
}

// ---------------------------------------------------------------- the modes

void SectorGridWindow::EditRecord()
{
    MessageService &m = MessageService::instance();
    if (m_listCount <= 0) {
        m.inform(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"));
        return;
    }
    if (m.show(this, QStringLiteral("Are you sure you want to Edit this Record..."), QString(),
               MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    SetButtonsForMode(Mode::Edit);
    hideEditor();
    Grid->setFocus();
    if (Grid->rowCount() > 0 && Grid->currentRow() < 0) Grid->setCurrentCell(0, 0);
}

void SectorGridWindow::Update()
{
    if (m_mode != Mode::Edit) return;
    std::optional<Refusal> refused;
    try {
        MainWindowOff off(mainWindow());
        refused = save(gridRows());
    } catch (const DbError &e) {
        refused = Refusal{EntryRefusal{e.message(), {}, EntryRefusal::Icon::Critical, {}}};
    }
    if (refused) {
        // Rolled back: the typed values stay on screen for another try.
        const EntryRefusal &r = refused->what;
        MessageService::instance().show(this, r.text, r.caption,
                                        r.icon == EntryRefusal::Icon::Critical ? MessageService::Icon::Critical
                                                                               : MessageService::Icon::Information,
                                        QMessageBox::Ok, QMessageBox::Ok);
        // A refusal with no row in the grid ends with the message. A negative column falls back to
        // the first one: row 3, column -1 puts the cursor on (3, 0).
        if (refused->row >= 0 && refused->row < Grid->rowCount()) {
            Grid->setCurrentCell(refused->row, std::max(refused->column, 0));
            Grid->scrollToItem(Grid->item(refused->row, std::max(refused->column, 0)));
            Grid->setFocus();
        }
        return;
    }
    // Back in Browse first, which enables cmd_Edit and the sector box; the rows are then loaded
    // anew, so the grid shows what was stored instead of what was typed.
    SetButtonsForMode(Mode::Browse);
    ShowSectorRows();
    if (cmd_Edit->isEnabled()) cmd_Edit->setFocus();
}

void SectorGridWindow::closeClicked()
{
    if (m_mode == Mode::Browse) {
        closeWindow();
        return;
    }
    if (MessageService::instance().show(this, QStringLiteral("Cancel the Current Voucher???"),
                                        QStringLiteral("Voucher Cancellation"), MessageService::Icon::Question,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    // Loading the rows again is what discards the typed values; until Update they exist only in
    // the grid. The window stays open.
    SetButtonsForMode(Mode::Browse);
    ShowSectorRows();
    cmd_Close->setFocus();
}

void SectorGridWindow::closeEvent(QCloseEvent *event)
{
    // Reached by other ways of closing the window too, not just cmd_Close, so an edit has to end
    // with Update or Cancel first.
    if (m_mode == Mode::Edit) {
        MessageService::instance().inform(this, QStringLiteral("Current Entry Must be Save or Cancel ? "));
        event->ignore();
        return;
    }
    PartyToolWindow::closeEvent(event);
}

// ---------------------------------------------------------------- the cell editor

bool SectorGridWindow::accepts(int column, const QString &textAfter, QChar typed) const
{
    Q_UNUSED(column);
    Q_UNUSED(textAfter);
    Q_UNUSED(typed);
    return true;
}

QString SectorGridWindow::guarded(int column, const QString &text) const
{
    // Changes nothing. It sees every change of the editor's text, pasted text and the one set by
    // openEditor included, whereas accepts sees only typed keys.
    Q_UNUSED(column);
    return text;
}

void SectorGridWindow::openEditor()
{
    const int r = Grid->currentRow();
    const int c = Grid->currentColumn();
    // Opens only in Edit and on a column marked typed; otherwise it returns silently, and the
    // GridCellKeys callback checks isVisible to learn the outcome.
    if (m_mode != Mode::Edit || Grid->rowCount() == 0 || r < 0 || c < 0 || c >= m_columns.size() || !m_columns.at(c).typed)
        return;
    QTableWidgetItem *item = Grid->item(r, c);
    if (!item) return;
    // Scroll first: the cell's rectangle is right only after it, and a scroll later on would hide
    // the editor.
    Grid->scrollToItem(item);
    txt_Grid->setGeometry(Grid->visualItemRect(item));
    txt_Grid->setAlignment((m_columns.at(c).alignment == 4 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    txt_Grid->setText(item->text());
    txt_Grid->show();
    txt_Grid->setFocus();
    txt_Grid->selectAll();
}

void SectorGridWindow::escapePressed()
{
    // Esc is the Close button, as on every window: it closes in Browse and
    // cancels in Edit. In the cell editor it only drops what was typed there.
    if (!txt_Grid->isVisible()) return ToolWindow::escapePressed();
    hideEditor();
    Grid->setFocus();
}

void SectorGridWindow::hideEditor()
{
    // The text is not copied to the item, so hiding without storeAndMove drops it.
    if (!txt_Grid->isVisible()) return;
    txt_Grid->hide();
}

void SectorGridWindow::storeAndMove(int key)
{
    const int r = Grid->currentRow();
    const int c = Grid->currentColumn();
    // Stored before rowsChanged, so that the grid already holds the new text, and before
    // openEditor loads the next cell's text over it.
    if (QTableWidgetItem *item = Grid->item(r, c)) item->setText(txt_Grid->text());
    rowsChanged();
    hideEditor();
    if (const auto next = nextCell(r, c, key)) {
        Grid->setCurrentCell(next->first, next->second);
        openEditor();
    } else if (cmd_New->isEnabled() && cmd_New->isVisible()) {
        cmd_New->setFocus();
    } else {
        Grid->setFocus();
    }
}

void SectorGridWindow::findPicked()
{
    if (!m_picked.isValid() || m_picked.isNull()) return;
    bool ok = false;
    const double wanted = m_picked.toString().toDouble(&ok);
    if (!ok) return;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        QTableWidgetItem *key = Grid->item(r, 0);
        // Compared as numbers, so a key of 12 finds a cell reading 0012. Column 0 has to hold the
        // key.
        if (key && key->text().toDouble() == wanted) {
            Grid->setCurrentCell(r, 0);
            Grid->setRangeSelected(QTableWidgetSelectionRange(r, 0, r, Grid->columnCount() - 1), true);
            Grid->verticalScrollBar()->setValue(r);
            return;
        }
    }
    showLastRows();
}

bool SectorGridWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_Grid) {
        if (event->type() == QEvent::FocusOut) {
            // What was not stored with a key is dropped.
            hideEditor();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                hideEditor();
                Grid->setFocus();
                // Consumed, because with the editor now hidden the same Esc in escapePressed would
                // ask to cancel the whole edit.
                return true;
            }
            // Tab stores and moves on as Enter does; it does not leave the cell half typed.
            const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (Grid->rowCount() > 0 && (tab || storesAndMoves(key->key()))) {
                // Tab is passed on as Key_Return so that nextCell treats both alike.
                storeAndMove(tab ? int(Qt::Key_Return) : key->key());
                return true;
            }
            const QString typed = key->text();
            if (key->key() != Qt::Key_Backspace && typed.size() == 1 && typed.at(0).isPrint()) {
                // Builds the text as it would be after the key: with 25 selected in 1250, typing 9
                // removes it to 10 and inserts at 1, giving 190. Returning true swallows a refused
                // character.
                QString after = txt_Grid->text();
                if (txt_Grid->hasSelectedText()) after.remove(txt_Grid->selectionStart(), txt_Grid->selectedText().size());
                after.insert(txt_Grid->hasSelectedText() ? txt_Grid->selectionStart() : txt_Grid->cursorPosition(), typed);
                if (!accepts(Grid->currentColumn(), after, typed.at(0))) return true;
            }
        }
        return PartyToolWindow::eventFilter(watched, event);
    }
    if (watched == Grid && event->type() == QEvent::KeyPress && m_mode == Mode::Edit) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            m_picked = pickParty();
            findPicked();
            return true;
        }
    }
    return PartyToolWindow::eventFilter(watched, event);
}
