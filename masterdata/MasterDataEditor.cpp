/*
 * Runs a list-and-detail window for one master table, laid out and steered by a MasterDataVariant.
 * m_records holds the mode, the parent choices and the shown record; the window copies that record
 * into its boxes and sends the typed entry back for insert or update. Optional boxes the variant
 * leaves out are null, so the code tests them before use. Work on the records runs inside
 * guarded(), which turns a DbError into a message. m_filling marks changes the window makes
 * itself, so that the signals they cause are not taken for the operator's.
 */
#include "MasterDataEditor.h"

#include "EditorButtons.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/TableRelationships.h"
#include "shell/UrduInput.h"
#include "shell/frm_Main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The light green of the entry boxes.
const QColor EntryGreen(0xC0, 0xFF, 0xC0);

QFont urduFont()
{
    QFont f;
    // The first installed family of the list wins; with none installed the default font is used,
    // also at 18 points.
    for (const char *family : {"Noto Nastaliq Urdu", "Jameel Noori Nastaleeq", "Urdu Typesetting", "Noto Naskh Arabic"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            f.setFamily(QLatin1String(family));
            break;
        }
    }
    f.setPointSize(18);
    return f;
}

QFont headingFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(15);
    f.setBold(true);
    return f;
}

// Green boxes whose text stays readable while they are locked in Browse.
void paintEntryBox(QWidget *box)
{
    QPalette p = box->palette();
    // Base is the background of text boxes, Button that of combo boxes in styles that draw them
    // like buttons. Both are set for the disabled group too, or a locked box would fall back to
    // the style's grey.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, EntryGreen);
        p.setColor(g, QPalette::Button, EntryGreen);
    }
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x40, 0x40, 0x40));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

bool isEnter(const QKeyEvent *key)
{
    // Both Enter keys count, but not with Ctrl, Alt or Shift held. The keypad modifier is not
    // tested, because Qt sets it on the keypad's own Enter.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

void selectWholeText(QWidget *w)
{
    // Other widgets, such as a combo box, are left as they are.
    if (auto *line = qobject_cast<QLineEdit *>(w)) line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) plain->selectAll();
}

MessageService::Icon iconOf(Refusal::Icon icon)
{
    return icon == Refusal::Icon::Critical ? MessageService::Icon::Critical : MessageService::Icon::Information;
}

} // namespace

MasterDataEditor::MasterDataEditor(MasterDataVariant variant, QWidget *parent)
    : QWidget(parent), m_records(std::move(variant))
{
    setObjectName(m_records.variant().windowName);
    setWindowTitle(m_records.variant().caption);
    // The widgets must exist before the two calls that follow, which use them. No record is read
    // here; that waits until the window is first shown.
    buildWindow();
    wireKeyboard();
    FormatListGrid();
}

// ---------------------------------------------------------------- building

void MasterDataEditor::buildWindow()
{
    const MasterDataVariant &v = m_records.variant();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 0);
    page->setSpacing(6);

    lbl_Caption = new QLabel(v.heading, this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    lbl_Caption->setFont(headingFont());
    page->addWidget(lbl_Caption);

    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // A twip is 1/1440 inch, so 4815 of them make 321 pixels at 96 dpi.
    Frame1->setFixedWidth(TwipsToPixels(4815, this));
    auto *inputs = new QGridLayout(Frame1);
    inputs->setContentsMargins(8, 8, 8, 8);
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(6);
    inputs->setColumnStretch(1, 1);
    int row = 0;
    // The variant's order decides the order of the rows. A slot that yields no control uses up no
    // row.
    for (EntrySlot slot : v.order) {
        QLabel *label = nullptr;
        QWidget *control = buildInput(slot, &label);
        if (!control) continue;
        if (label) inputs->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
        inputs->addWidget(control, row, 1);
        ++row;
    }
    // The empty row after the last box takes the spare height, so the boxes stay together at the
    // top.
    inputs->setRowStretch(row, 1);
    left->addWidget(Frame1, 1);

    Frame2 = new EditorButtons(this);
    Frame2->setFixedWidth(Frame1->width());
    cmd_New = Frame2->cmd_New;
    cmd_Edit = Frame2->cmd_Edit;
    cmd_Delete = Frame2->cmd_Delete;
    cmd_Close = Frame2->cmd_Close;
    left->addWidget(Frame2);
    body->addLayout(left);

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto *list = new QVBoxLayout(Frame3);
    list->setContentsMargins(6, 6, 6, 6);
    Grid = new QTableWidget(Frame3);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(true);
    Grid->setAlternatingRowColors(true);
    list->addWidget(Grid);
    // The frame is made wide enough for all columns, the vertical scroll bar, the grid's border on
    // both sides, the layout's margins of 6 + 6 and 4 pixels to spare, so that the list needs no
    // sideways scrolling. It does not go below 4155 twips, 277 pixels at 96 dpi.
    int gridWidth = 0;
    for (const GridColumn &c : v.grid) gridWidth += TwipsToPixels(c.twips, this);
    gridWidth += Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * Grid->frameWidth() + 12 + 4;
    Frame3->setFixedWidth(std::max(TwipsToPixels(4155, this), gridWidth));
    body->addWidget(Frame3);
    page->addLayout(body, 1);

    stb_Message = new QStatusBar(this);
    stb_Message->setObjectName(QStringLiteral("stb_Message"));
    stb_Message->setSizeGripEnabled(false);
    m_status = new QLabel(stb_Message);
    stb_Message->addWidget(m_status, 1);
    page->addWidget(stb_Message);

    connect(cmd_New, &QPushButton::clicked, this, &MasterDataEditor::newClicked);
    // EditRecord() and DeleteRecord() are wrapped here; newClicked() and closeClicked() call
    // guarded() themselves.
    connect(cmd_Edit, &QPushButton::clicked, this, [this] { guarded([this] { EditRecord(); }); });
    connect(cmd_Delete, &QPushButton::clicked, this, [this] { guarded([this] { DeleteRecord(); }); });
    connect(cmd_Close, &QPushButton::clicked, this, &MasterDataEditor::closeClicked);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { gridRowChosen(r); });
    // With this set, moving through the list by keyboard shows the records too. A mouse click on
    // another row then reaches gridRowChosen() through both signals.
    if (v.gridFollowsRowChange) {
        connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous, int) {
            // A move along the same row changes only the column and loads nothing.
            if (r != previous) gridRowChosen(r);
        });
    }

    // The window's size: the arrangement of the regions window, as tall as
    // this editor's boxes need.
    QSize size = sizeHint();
    // A width of 0 means that the variant asks for no size. Otherwise the larger value is taken in
    // each direction, so the boxes still fit.
    if (v.clientWidthTwips > 0)
        size = size.expandedTo(QSize(TwipsToPixels(v.clientWidthTwips, this), TwipsToPixels(v.clientHeightTwips, this)));
    // The frames keep their widths: a smaller frame around the window would crowd them.
    setMinimumSize(size);
    resize(size);
}

QWidget *MasterDataEditor::buildInput(EntrySlot slot, QLabel **label)
{
    const MasterDataVariant &v = m_records.variant();
    // Hands the label back through the caller's pointer: buildInput() returns the control, and
    // buildWindow() places both in one row.
    auto makeLabel = [&](const QString &text, const QString &name) {
        auto *l = new QLabel(text, Frame1);
        if (!name.isEmpty()) l->setObjectName(name);
        l->setMinimumHeight(24);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *label = l;
    };
    auto lineBox = [&](const EntryBox &box) {
        auto *e = new QLineEdit(Frame1);
        e->setObjectName(box.control);
        e->setMaxLength(box.maxLength);
        paintEntryBox(e);
        makeLabel(box.label, box.labelName);
        return e;
    };

    switch (slot) {
    case EntrySlot::Parent0:
    case EntrySlot::Parent1: {
        const int index = slot == EntrySlot::Parent0 ? 0 : 1;
        // A variant with one parent has nothing to build for Parent1.
        if (index >= v.parents.size()) return nullptr;
        const ParentBox &p = v.parents.at(index);
        auto *box = new QComboBox(Frame1);
        box->setObjectName(p.control);
        paintEntryBox(box);
        makeLabel(p.label, p.labelName);
        while (m_parents.size() <= index) m_parents << nullptr;
        // The position is the parent's number, not the order of building. The nulls added above
        // hold the place when Parent1 is built before Parent0.
        m_parents[index] = box;
        connect(box, &QComboBox::currentIndexChanged, this, [this, index, box](int i) {
            // fillParent() stores the choice itself once the box is full.
            if (m_filling) return;
            // The choice is stored before parentChosen(), which reads it back from m_records.
            // Index -1, an empty box, becomes an invalid QVariant, and that stands for no choice
            // everywhere in this window.
            m_records.setChoice(index, i >= 0 ? box->itemData(i) : QVariant());
            guarded([this, index] { parentChosen(index); });
        });
        return box;
    }
    case EntrySlot::Code:
        if (!v.code.present()) return nullptr;
        m_code = lineBox(v.code);
        m_code->setEnabled(false);   // codes are given, never typed
        m_code->setFixedWidth(TwipsToPixels(1200, this));
        return m_code;
    case EntrySlot::Title:
        m_title = lineBox(v.title);
        return m_title;
    case EntrySlot::Type: {
        if (!v.type.present()) return nullptr;
        m_type = new QComboBox(Frame1);
        m_type->setObjectName(v.type.control);
        paintEntryBox(m_type);
        makeLabel(v.type.label, v.type.labelName);
        return m_type;
    }
    case EntrySlot::Remarks: {
        if (!v.remarks.present()) return nullptr;
        m_remarks = new QPlainTextEdit(Frame1);
        m_remarks->setObjectName(v.remarks.control);
        // Tab leaves the box instead of typing a tab into the remark.
        m_remarks->setTabChangesFocus(true);
        m_remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        paintEntryBox(m_remarks);
        makeLabel(v.remarks.label, v.remarks.labelName);
        int lines = 3;
        if (v.remarks.urdu) {
            m_remarks->setFont(urduFont());
            QTextOption option = m_remarks->document()->defaultTextOption();
            option.setAlignment(Qt::AlignRight);
            option.setTextDirection(Qt::RightToLeft);
            m_remarks->document()->setDefaultTextOption(option);
            lines = 2;
        }
        // Measured after the Urdu font is set, so that the height of two or three lines fits the
        // font in use.
        const QFontMetrics fm(m_remarks->font());
        m_remarks->setFixedHeight(fm.lineSpacing() * lines + 2 * m_remarks->frameWidth() + 8);
        const int limit = v.remarks.maxLength;
        connect(m_remarks, &QPlainTextEdit::textChanged, this, [this, limit] {
            const QString text = m_remarks->toPlainText();
            // QPlainTextEdit has no length limit of its own, so the excess is cut after each
            // change: with a limit of 100, a paste that makes 120 characters keeps the first 100.
            // Signals are blocked meanwhile, or setPlainText() would call this slot again.
            if (text.size() <= limit) return;
            const QSignalBlocker block(m_remarks);
            m_remarks->setPlainText(text.left(limit));
            m_remarks->moveCursor(QTextCursor::End);
        });
        return m_remarks;
    }
    case EntrySlot::Scale:
        if (!v.scale.present()) return nullptr;
        m_scale = lineBox(v.scale);
        m_scale->setFixedWidth(TwipsToPixels(1200, this));
        return m_scale;
    case EntrySlot::Discontinue:
        // The check box carries its own text, so its row gets no label. A variant may hide it; it
        // is still filled and read, so an update sends back the value the record had.
        m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), Frame1);
        m_discontinue->setObjectName(v.discontinue.control);
        m_discontinue->setVisible(v.discontinue.visible);
        m_discontinue->setEnabled(false);
        *label = nullptr;
        return m_discontinue;
    // This slot only names cmd_New as a target for the focus; buildWindow() makes the button.
    case EntrySlot::NewButton:
        break;
    }
    return nullptr;
}

void MasterDataEditor::wireKeyboard()
{
    const MasterDataVariant &v = m_records.variant();

    // Tab order: the boxes from the top, the buttons, the list.
    QList<QWidget *> chain;
    for (EntrySlot slot : v.order)
        if (QWidget *w = input(slot)) chain << w;
    chain << cmd_New << cmd_Edit << cmd_Delete << cmd_Close << Grid;
    // setTabOrder() links two widgets at a time, so the chain is laid pair by pair, starting with
    // its second member.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));

    EnterAsTab *enter = EnterAsTab::install(this);
    if (m_remarks && v.remarks.urdu) UrduInput::attach(m_remarks, UrduInput::Enter::TypesNothing);
    // Fixed Enter targets are handled here; the filter is installed after the
    // Urdu keyboard's so that it sees Enter first.
    for (const auto &target : v.enterTargets) {
        if (QWidget *from = input(target.first)) {
            // A box with an Enter target of its own is left out of the general handling;
            // eventFilter() moves the focus instead.
            enter->exempt(from);
            from->installEventFilter(this);
        }
    }
    // These boxes need the filter for selecting their text and for checking the scale. A box that
    // already has it from the loop above still gets each event once, because Qt moves a filter
    // installed again instead of adding it twice.
    for (QWidget *box : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_remarks), static_cast<QWidget *>(m_scale)})
        if (box) box->installEventFilter(this);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works only while the focus is inside this window, so that other open windows keep their own
    // Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // click() does nothing on a disabled button, so Escape follows the same rule as the mouse.
    connect(escape, &QShortcut::activated, cmd_Close, &QPushButton::click);
}

QWidget *MasterDataEditor::input(EntrySlot slot) const
{
    // A null result means that the variant has no such box; callers have to allow for it.
    switch (slot) {
    case EntrySlot::Parent0: return parentBox(0);
    case EntrySlot::Parent1: return parentBox(1);
    case EntrySlot::Code: return m_code;
    case EntrySlot::Title: return m_title;
    case EntrySlot::Type: return m_type;
    case EntrySlot::Remarks: return m_remarks;
    case EntrySlot::Scale: return m_scale;
    case EntrySlot::Discontinue: return m_discontinue;
    case EntrySlot::NewButton: return cmd_New;
    }
    return nullptr;
}

QComboBox *MasterDataEditor::parentBox(int index) const
{
    // The range check makes parentBox(0) null for a variant without parents, which fillParent()
    // and CancelEntry() rely on.
    return index >= 0 && index < m_parents.size() ? m_parents.at(index) : nullptr;
}

QString MasterDataEditor::statusText() const
{
    return m_status->text();
}

// ---------------------------------------------------------------- events

void MasterDataEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window is shown again after being hidden or restored; sizing, centring and loading are
    // done the first time only.
    if (m_activationQueued) return;
    m_activationQueued = true;
    // Inside the work area the frame around the window grows to hold it whole.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(sub->sizeHint().expandedTo(sub->minimumSizeHint()));
    CenterInMdi(this, frm_Main::instance());
    // After the window is on the screen, so that a refusal shows over it
    // and the window can close again at once.
    QTimer::singleShot(0, this, &MasterDataEditor::activateFirstTime);
}

void MasterDataEditor::activateFirstTime()
{
    if (m_loaded) return;
    // Set before the load, so a load that fails is not started again. event() also waits for it
    // before it moves the focus.
    m_loaded = true;
    guarded([this] {
        if (const std::optional<Refusal> missing = m_records.missingPrecondition()) {
            showRefusal(*missing);
            closeWindow();
            return;
        }
        LoadRecords();
    });
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

bool MasterDataEditor::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Coming back to the window puts the focus on New while browsing. During an entry it stays in
    // the box being typed in.
    if (event->type() == QEvent::WindowActivate && m_loaded && cmd_New->isEnabled()
        && m_records.mode() == EditorMode::Browse)
        cmd_New->setFocus();
    return handled;
}

void MasterDataEditor::closeEvent(QCloseEvent *event)
{
    // An open entry is not dropped by closing the window: it has to be saved or cancelled first.
    // Closing the surrounding sub-window asks this widget too, so the rule holds for the frame's
    // own close button.
    if (m_records.mode() != EditorMode::Browse) {
        EditorButtons::refuseClose(this, m_records.variant().closeRefusalCaption);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool MasterDataEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control) return QWidget::eventFilter(watched, event);

    // The selection waits for the next turn of the event loop. The box handles the focus, and the
    // mouse click that may have given it, after this filter, and either could undo a selection
    // made now.
    if (event->type() == QEvent::FocusIn && (control == m_title || control == m_remarks || control == m_scale)) {
        // Entering a box selects what it holds, so that typing replaces it.
        QTimer::singleShot(0, control, [control] { selectWholeText(control); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);

    if (isEnter(key)) {
        for (const auto &target : m_records.variant().enterTargets) {
            if (input(target.first) != control) continue;
            QWidget *to = input(target.second);
            // A target that cannot take the focus, such as a locked box, gives way to the next
            // control in turn. Either way the key is used up, or Enter would also add a line to
            // the remark.
            if (to && CanTakeFocus(to)) {
                selectWholeText(to);
                to->setFocus(Qt::TabFocusReason);
            } else {
                MoveToNextControl(this, control, 0);
            }
            return true;
        }
        return false;
    }

    if (control == m_scale) {
        // The scale takes digits and one decimal point: a key is kept when
        // the text with it added at the end still reads as a number.
        const QString text = key->text();
        // Keys that give no single printable character, such as arrows, Delete or Ctrl
        // combinations, pass through, so editing and shortcuts keep working.
        if (text.size() != 1 || !text.at(0).isPrint() || key->key() == Qt::Key_Backspace) return false;
        // Accepts "12", "12.", "12.5" and ".5", but not a point alone. A point typed into an empty
        // box is therefore refused, and one half is typed as 0.5.
        static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
        const QChar c = text.at(0);
        const bool refused = QStringLiteral(" +,-$").contains(c) || !number.match(m_scale->text() + c).hasMatch();
        return refused;
    }
    return false;
}

// ---------------------------------------------------------------- procedures

void MasterDataEditor::FormatListGrid()
{
    // SetGridColumns() gets one flat list with three values for each column: caption, width in
    // twips, alignment.
    QVariantList columns;
    for (const GridColumn &c : m_records.variant().grid) columns << c.caption << c.twips << c.alignment;
    SetGridColumns(Grid, columns);
    QHeaderView *header = Grid->horizontalHeader();
    header->setFixedHeight(int(std::lround(header->sizeHint().height() * 1.2)));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The columns keep the variant's widths, from which buildWindow() worked out the frame.
    header->setStretchLastSection(false);
}

void MasterDataEditor::LoadRecords()
{
    const MasterDataVariant &v = m_records.variant();
    m_status->setText(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    // Painted at once, because the loading below keeps the event loop from doing it.
    stb_Message->repaint();

    if (m_type) {
        m_type->clear();
        m_type->addItems(v.type.entries);
        m_type->setCurrentIndex(0);
    }
    if (!m_parents.isEmpty()) {
        // Every box gets its first entry, each narrowed by the one above it;
        // the last choice loads the list, as a choice by the operator would.
        fillParent(0, false);
        const int last = int(m_parents.size()) - 1;
        // The last box alone decides, since its choice is the one that loads the list.
        // fillParent() has stored that choice, invalid when the box has no entries.
        if (m_records.choice(last).isValid() || v.parents.at(last).reloadsWithoutChoice) {
            reloadList();
        } else {
            // No active parent: nothing is listed until one is made active.
            SetButtonsForMode(EditorMode::Browse);
            SetEntryControls(1);
            Grid->setRowCount(0);
            ShowRecord();
        }
        return;
    }
    m_records.load();
    SetButtonsForMode(EditorMode::Browse);
    SetEntryControls(1);
    FillGrid();
    ShowRecord();
    if (v.selectLastRowOnLoad) selectLastRow();
}

void MasterDataEditor::SetButtonsForMode(EditorMode mode)
{
    Frame2->SetButtonsForMode(mode, m_records.state().ListCount);
}

// Code 0 opens the boxes for typing, 1 locks them and 2 empties them without touching the locks.
// Parent boxes and list go the opposite way to the entry boxes, so neither the parent nor the row
// can be changed by the operator under an open entry.
void MasterDataEditor::SetEntryControls(int code)
{
    const MasterDataVariant &v = m_records.variant();
    if (code == 0 || code == 1) {
        const bool open = code == 0;
        for (QWidget *w : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_type),
                           static_cast<QWidget *>(m_remarks), static_cast<QWidget *>(m_scale)})
            if (w) w->setEnabled(open);
        if (m_discontinue) m_discontinue->setEnabled(open && v.discontinue.editable);
        for (QComboBox *box : m_parents)
            if (box) box->setEnabled(!open);
        Grid->setEnabled(!open);
    } else if (code == 2) {
        // The type box is not reset with the others, so a new entry starts with the type shown
        // last.
        for (QLineEdit *e : {m_title, m_scale, m_code})
            if (e) e->clear();
        if (m_remarks) m_remarks->clear();
        if (m_discontinue) m_discontinue->setChecked(false);
    }
}

void MasterDataEditor::ShowRecord()
{
    // Emptied first, so that without a record the boxes are blank and do not keep the previous
    // one.
    SetEntryControls(2);
    m_status->setText(m_records.statusText());
    if (!m_records.hasRecord()) return;
    const MasterDataEntry e = m_records.shownEntry();
    m_title->setText(e.title);
    if (m_remarks) m_remarks->setPlainText(e.remarks);
    // A stored type the box does not have shows as the first entry: with three entries, type 5
    // selects index 0.
    if (m_type) m_type->setCurrentIndex(e.type >= 0 && e.type < m_type->count() ? e.type : 0);
    if (m_scale) m_scale->setText(e.scale);
    if (m_code) m_code->setText(e.code);
    if (m_discontinue) m_discontinue->setChecked(e.discontinue);
}

void MasterDataEditor::FillGrid()
{
    // Removing rows can move the current cell; while m_filling is set, gridRowChosen() takes no
    // notice of that.
    m_filling = true;
    Grid->setRowCount(0);
    const QList<QStringList> rows = m_records.gridRows();
    for (const QStringList &r : rows) AddGridRow(r);
    if (m_records.variant().gridShowsEndAfterFill && !rows.isEmpty()) Grid->scrollToBottom();
    m_filling = false;
}

void MasterDataEditor::AddGridRow(const QStringList &texts)
{
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    // Texts beyond the last column are dropped. A short row leaves cells without an item, which is
    // why gridRowChosen() tests for one.
    for (int c = 0; c < texts.size() && c < Grid->columnCount(); ++c) Grid->setItem(row, c, new QTableWidgetItem(texts.at(c)));
}

void MasterDataEditor::NewRecord()
{
    m_records.beginNew();
    SetButtonsForMode(EditorMode::New);
    SetEntryControls(0);
    SetEntryControls(2);
    // Set after the clearing above, which empties the code box as well.
    if (m_code) m_code->setText(QString::number(m_records.nextCode()));
    m_status->setText(m_records.newRecordStatus());
    focusInput(EntrySlot::Title);
}

void MasterDataEditor::InsertRecord()
{
    // An insert always selects the last row afterwards; for an update the variant decides.
    afterSave(m_records.insert(entryFromInputs()), true);
}

void MasterDataEditor::EditRecord()
{
    if (!EditorButtons::ConfirmEdit(this, m_records.hasRecord(), m_records.variant().noRecordCaption)) return;
    // When this gives false, the buttons and locks stay as they are for browsing.
    if (!m_records.beginEdit()) return;
    SetButtonsForMode(EditorMode::Edit);
    SetEntryControls(0);
    focusInput(EntrySlot::Title);
}

void MasterDataEditor::UpdateRecord()
{
    afterSave(m_records.update(entryFromInputs()), m_records.variant().selectLastRowAfterUpdate);
}

void MasterDataEditor::afterSave(const std::optional<Refusal> &refused, bool selectLast)
{
    if (refused) {
        // The entry stays open with what was typed.
        showRefusal(*refused);
        return;
    }
    // Reached only after a successful save. The list is filled before a row is selected in it, and
    // the boxes are then filled from m_records, not left with the typed text.
    SetButtonsForMode(EditorMode::Browse);
    FillGrid();
    if (selectLast) selectLastRow();
    ShowRecord();
    SetEntryControls(1);
}

void MasterDataEditor::DeleteRecord()
{
    const MasterDataVariant &v = m_records.variant();
    if (!m_records.hasRecord()) return;
    if (v.deleteNeedsTitle && m_title->text().trimmed().isEmpty()) return;
    const qint64 key = m_records.state().CurrentKey;
    // Kept as a function so that the variant can place the check before the usage check or after
    // it; with neither value it does not run. When it gives true, the deletion stops there.
    auto referred = [&] { return CheckTableRelationships(v.table, v.keyColumn, key, nullptr, this); };
    if (v.relationships == RelationshipGuard::BeforeUsage && referred()) return;
    if (const std::optional<Refusal> used = m_records.usageRefusal()) {
        showRefusal(*used);
        return;
    }
    if (v.relationships == RelationshipGuard::AfterUsage && referred()) return;
    // Asked last, so that the operator confirms only a deletion that the checks have let through.
    if (!EditorButtons::ConfirmDelete(this)) return;
    m_records.removeShown();
    SetButtonsForMode(EditorMode::Browse);
    FillGrid();
    ShowRecord();
}

void MasterDataEditor::CancelEntry()
{
    const MasterDataVariant &v = m_records.variant();
    // Called with false, fillParent() resets the boxes and the choices in m_records but loads no
    // list; the rest of this method refreshes the window.
    if (v.cancelReloadsLookups) {
        // As on opening: the boxes go back to their first entries.
        fillParent(0, false);
    }
    m_records.cancel();
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    FillGrid();
    // Unlocks the parent boxes, and so has to come before the focus is set: the first parent box
    // takes it only when enabled.
    SetEntryControls(1);
    if (QComboBox *first = parentBox(0); first && first->isEnabled()) first->setFocus();
    else cmd_New->setFocus();
}

// ---------------------------------------------------------------- buttons, boxes, list

void MasterDataEditor::newClicked()
{
    guarded([this] {
        // One button serves the whole entry: it starts a new one while browsing and saves the one
        // that is open, by insert or update according to the mode.
        switch (m_records.mode()) {
        case EditorMode::Browse: NewRecord(); break;
        case EditorMode::New: InsertRecord(); break;
        case EditorMode::Edit: UpdateRecord(); break;
        }
    });
}

void MasterDataEditor::closeClicked()
{
    // The same button closes the window while browsing and cancels an open entry otherwise. Escape
    // arrives here too, through cmd_Close.
    if (m_records.mode() == EditorMode::Browse) {
        closeWindow();
        return;
    }
    if (!EditorButtons::ConfirmCancel(this)) return;
    guarded([this] { CancelEntry(); });
}

// Fills one box and chooses its first entry. With asChange, parentChosen() carries the change to
// the boxes below and loads the list after the last one. Without it, the boxes below are filled in
// the same way and loading is left to the caller.
void MasterDataEditor::fillParent(int box, bool asChange)
{
    QComboBox *combo = parentBox(box);
    if (!combo) return;
    const QList<LookupRow> rows = m_records.lookupRows(box);
    // Clearing the box and adding its first entry both change the index. Without the flag each
    // change would store a choice and could load a list half-way.
    m_filling = true;
    combo->clear();
    for (const LookupRow &r : rows) combo->addItem(r.title, r.key);
    combo->setCurrentIndex(rows.isEmpty() ? -1 : 0);
    m_filling = false;
    // Stored before going on, because the next box is narrowed by the choice in this one.
    m_records.setChoice(box, rows.isEmpty() ? QVariant() : rows.first().key);
    if (asChange) parentChosen(box);
    else if (box + 1 < m_parents.size()) fillParent(box + 1, false);
}

void MasterDataEditor::parentChosen(int box)
{
    // A reload calls ShowRecord(), which would wipe what is typed in an open entry.
    if (m_records.mode() != EditorMode::Browse) return;
    const bool chosen = m_records.choice(box).isValid();
    if (box + 1 < m_parents.size()) {
        // The boxes below follow: the areas of the chosen region.
        if (chosen) fillParent(box + 1, true);
        return;
    }
    // Only the last box loads the list. A variant with reloadsWithoutChoice loads it even when
    // that box is empty.
    if (chosen || m_records.variant().parents.at(box).reloadsWithoutChoice) reloadList();
}

void MasterDataEditor::reloadList()
{
    m_records.load();
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    FillGrid();
    SetEntryControls(1);
}

void MasterDataEditor::gridRowChosen(int row)
{
    // Ignores selections the window makes itself, a second call while the first is still at work
    // (an error message runs its own event loop) and rows touched during an entry.
    if (m_filling || m_rowChangeGuard || m_records.mode() != EditorMode::Browse) return;
    if (row < 0 || Grid->rowCount() == 0 || !Grid->item(row, 0)) return;
    m_rowChangeGuard = true;
    // The first column must hold the record's key, even when it is hidden. The text is read as a
    // number and rounded, so "12" and "12.00" both give 12.
    const qint64 key = std::llround(Grid->item(row, 0)->text().toDouble());
    guarded([this, key] {
        m_records.navigate(key);
        ShowRecord();
    });
    // Reached after a DbError as well, since guarded() does not pass it on; otherwise the list
    // would stop answering.
    m_rowChangeGuard = false;
}

void MasterDataEditor::selectLastRow()
{
    const int last = Grid->rowCount() - 1;
    if (last < 0) return;
    // Looks for the first visible column, because the table does not scroll to a cell in a hidden
    // one. With column 0 hidden and 1 shown it stops at 1; when all are hidden it ends at the
    // column count, and column 0 is used for the current cell.
    int column = 0;
    while (column < Grid->columnCount() && Grid->isColumnHidden(column)) ++column;
    // The window's own selection, not a move by the operator: the record
    // shown stays the one just saved or loaded.
    m_filling = true;
    Grid->setCurrentCell(last, column < Grid->columnCount() ? column : 0);
    Grid->selectRow(last);
    if (QTableWidgetItem *item = Grid->item(last, column)) Grid->scrollToItem(item, QAbstractItemView::PositionAtBottom);
    m_filling = false;
}

void MasterDataEditor::closeWindow()
{
    // Either way closeEvent() has the last word, so an open entry keeps the window on the screen.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- helpers

MasterDataEntry MasterDataEditor::entryFromInputs() const
{
    // A box the variant lacks leaves its field at the default of MasterDataEntry.
    MasterDataEntry e;
    e.title = m_title->text();
    if (m_remarks) e.remarks = m_remarks->toPlainText();
    // A combo box without a selection has index -1, which is sent as 0.
    if (m_type) e.type = std::max(0, m_type->currentIndex());
    if (m_scale) e.scale = m_scale->text();
    if (m_code) e.code = m_code->text();
    if (m_discontinue) e.discontinue = m_discontinue->isChecked();
    // Taken from the stored choices and not from the boxes. A parent without a choice still adds
    // an invalid value, so each position stays the parent's number.
    for (int i = 0; i < m_parents.size(); ++i) e.parents << m_records.choice(i);
    return e;
}

void MasterDataEditor::showRefusal(const Refusal &refusal)
{
    MessageService::instance().show(this, refusal.text, refusal.caption, iconOf(refusal.icon), QMessageBox::Ok,
                                    QMessageBox::Ok);
    // The focus moves after the message, to the box the refusal names, and only when the refusal
    // asks for it.
    if (refusal.moveFocus) focusInput(refusal.focus);
}

void MasterDataEditor::focusInput(EntrySlot slot)
{
    QWidget *w = input(slot);
    // A locked or hidden box is passed over without notice, so callers that open an entry must
    // unlock the boxes before they ask for the focus.
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

bool MasterDataEditor::guarded(const std::function<void()> &work)
{
    // An exception must not travel through Qt's event loop, so slots run their work in here. Only
    // DbError is caught; the result is false when the work broke off.
    try {
        work();
        return true;
    } catch (const DbError &e) {
        // The save's transaction has been rolled back; the entry stays as typed.
        MessageService::instance().critical(this, e.message());
        return false;
    }
}
