/*
 * Builds and runs a list-and-detail window from a declaration: entry boxes and buttons on the
 * left, the list on the right. m_records holds the declaration, the mode and the current record;
 * the boxes are filled from it and read back through entryFromInputs for a save. Loading, saving
 * and navigation run inside guarded, change m_records first, and then refresh buttons, boxes and
 * list from it. While m_filling is set, signals raised by the window's own filling are ignored.
 * Building comes before the keyboard wiring, and loading waits for the first activation.
 */
#include "MasterDataEditor.h"

#include "EditorButtons.h"

#include "core/PlainText.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/AmountBox.h"
#include "shell/FirstActivation.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EntryBoxes.h"
#include "shell/EnterAsTab.h"
#include "shell/EscapeKey.h"
#include "shell/FormToolkit.h"
#include "shell/GridWidths.h"
#include "shell/GuardedWork.h"
#include "shell/RightsGate.h"
#include "shell/TextBoxRules.h"
#include "shell/UrduInput.h"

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
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The first family installed on the machine wins, so the order of the list is the order of
// preference. With none of them present, the application's default font is used at the same 18
// points.
QFont urduFont()
{
    QFont f;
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

// The entry boxes in the editor's colour while they can be typed in. A
// locked box takes the window's own grey, so that in Browse nothing looks
// as if it could be typed in; its text stays dark enough to read.
void paintEntryBox(QWidget *box, unsigned rgb)
{
    // This QColor constructor ignores the alpha byte, so a plain 0xRRGGBB value from the
    // declaration gives an opaque colour.
    const QColor entry{QRgb(rgb)};
    QPalette p = box->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, entry);
        p.setColor(g, QPalette::Button, entry);
    }
    const QColor locked = p.color(QPalette::Active, QPalette::Window);
    p.setColor(QPalette::Disabled, QPalette::Base, locked);
    p.setColor(QPalette::Disabled, QPalette::Button, locked);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x40, 0x40, 0x40));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

// The keypad's Enter counts as well: its keypad modifier is not among those tested. With Ctrl, Alt
// or Shift held the key is left to the box.
bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

void selectWholeText(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w)) line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) plain->selectAll();
}

// The kinds whose widget is a line edit or a plain text edit, the two that selectWholeText can act
// on. A new kind with such a widget has to be added here to select its text on focus.
bool isTextKind(FieldKind k)
{
    return k == FieldKind::Text || k == FieldKind::Notes || k == FieldKind::UrduText || k == FieldKind::Number
           || k == FieldKind::Money || k == FieldKind::GeneratedCode;
}

// Whether the box can be typed in: open for an entry (New, Edit) or in Browse.
bool openFor(FieldAccess access, bool entry, EditorMode mode)
{
    // entry is true in both New and Edit, so NewOnly needs the mode as well: such a box opens for
    // a new record, and stays shut in Edit and in Browse. Browse access is the reverse of Entry,
    // for boxes that steer the list.
    switch (access) {
    case FieldAccess::Entry: return entry;
    case FieldAccess::Never: return false;
    case FieldAccess::Browse: return !entry;
    case FieldAccess::Always: return true;
    case FieldAccess::NewOnly: return entry && mode == EditorMode::New;
    }
    return false;
}

MessageService::Icon messageIcon(Refusal::Icon icon)
{
    switch (icon) {
    case Refusal::Icon::Critical: return MessageService::Icon::Critical;
    case Refusal::Icon::Question: return MessageService::Icon::Question;
    case Refusal::Icon::Information: break;
    }
    return MessageService::Icon::Information;
}

} // namespace

// The variant is moved into m_records, so from here on the declaration is read through
// m_records.variant(). buildWindow has to run before wireKeyboard, which walks the boxes it put
// into m_inputs, and before FormatListGrid, which needs the Grid.
MasterDataEditor::MasterDataEditor(MasterDataVariant variant, QWidget *parent)
    : QWidget(parent), m_records(std::move(variant))
{
    setObjectName(m_records.variant().windowName);
    setWindowTitle(m_records.variant().caption);
    buildWindow();
    wireKeyboard();
    FormatListGrid();
    // Back at the window in Browse the clerk is on New; a message answered
    // over it leaves the focus where the message sent it.
    new FirstActivation(this, [this] { activateFirstTime(); }, [this] {
        // Until activateFirstTime has run, there are no records to refresh and no mode worth
        // acting on.
        if (!m_loaded) return;
        activated();
        if (cmd_New->isEnabled() && m_records.mode() == EditorMode::Browse) cmd_New->setFocus();
    });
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
    m_headingRow = new QHBoxLayout;
    m_headingRow->addWidget(lbl_Caption, 1, Qt::AlignLeft | Qt::AlignVCenter);
    page->addLayout(m_headingRow);

    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // The usual frame holds a title of forty letters whole beside its caption.
    Frame1->setFixedWidth(TwipsToPixels(v.entryWidthTwips > 0 ? v.entryWidthTwips : 6300, this));
    m_inputLayout = new QGridLayout(Frame1);
    m_inputLayout->setContentsMargins(8, 8, 8, 8);
    m_inputLayout->setHorizontalSpacing(8);
    m_inputLayout->setVerticalSpacing(6);
    m_inputLayout->setColumnStretch(1, 1);
    // A wide form holds two boxes to a row where the declaration pairs them;
    // a box without a neighbour then takes the whole row.
    const bool paired = std::any_of(v.fields.cbegin(), v.fields.cend(),
                                    [](const MasterDataField &f) { return f.besidePrevious; });
    // Columns 0 and 2 hold the captions, 1 and 3 the boxes. Column 3 gets a share of the width
    // just where some field is paired; otherwise column 1 has it all.
    if (paired) m_inputLayout->setColumnStretch(3, 1);
    // A box of a fixed width with no caption of its own (the pack size beside
    // the unit) keeps to the end of its neighbour's row, so that the
    // neighbour keeps the row's width for a title.
    const auto tucked = [&v, paired](qsizetype i) {
        // Called with the index after the current field, which may be one past the end, hence the
        // upper bound. The first field has no neighbour to be tucked beside.
        if (!paired || i <= 0 || i >= v.fields.size()) return false;
        const MasterDataField &f = v.fields.at(i);
        return f.besidePrevious && f.label.isEmpty() && f.kind != FieldKind::TickBox && f.widthTwips > 0;
    };
    // Starts at -1 because each field that opens a row raises it first. shared is non-null just
    // between a box and the tucked one that follows it.
    int row = -1;
    QHBoxLayout *shared = nullptr;
    // Take three fields A, B and C, where B stands beside A. A opens row 0 with its box in column
    // 1, spanning one column since B follows. B stays in row 0 with its caption in column 2 and
    // its box in column 3. C opens row 1 and, being alone, spans columns 1 to 3. Where B is
    // tucked, A and B share one layout across those three columns instead.
    for (qsizetype i = 0; i < v.fields.size(); ++i) {
        const MasterDataField &f = v.fields.at(i);
        QLabel *label = nullptr;
        QWidget *control = buildInput(f, &label);
        m_inputs.insert(f.control, control);
        const bool second = paired && f.besidePrevious && row >= 0;
        if (second && shared) {
            // A tucked field has an empty caption by definition, so its label would be a stray
            // widget at the corner of the frame: it was created with a parent but is in no layout.
            delete label;
            shared->addWidget(control);
            shared = nullptr;
            continue;
        }
        if (!second) ++row;
        const bool alone = paired && !second && !(i + 1 < v.fields.size() && v.fields.at(i + 1).besidePrevious);
        const int column = second ? 2 : 0;
        if (label) m_inputLayout->addWidget(label, row, column, Qt::AlignRight | Qt::AlignTop);
        if (!second && tucked(i + 1)) {
            shared = new QHBoxLayout;
            shared->setSpacing(m_inputLayout->horizontalSpacing());
            shared->addWidget(control, 1);
            m_inputLayout->addLayout(shared, row, column + 1, 1, 3);
            continue;
        }
        m_inputLayout->addWidget(control, row, column + 1, 1, alone ? 3 : 1);
    }
    // The empty row below the last field takes the spare height, so that the boxes stay together
    // at the top.
    m_inputLayout->setRowStretch(row + 1, 1);
    left->addWidget(Frame1, 1);

    Frame2 = new EditorButtons(this, v.searchButton, v.navigatorButtons);
    Frame2->setFixedWidth(Frame1->width());
    // The rights are read once, as the window is built. Without a rights function the text stays
    // null, and allows() then lets every action through.
    if (v.rightsText) Frame2->setRights(v.rightsText());
    // The window's own button members point at the row's buttons. Search and the four navigator
    // buttons stay null where the declaration does not ask for them, so their uses are tested.
    cmd_New = Frame2->cmd_New;
    cmd_Edit = Frame2->cmd_Edit;
    cmd_Delete = Frame2->cmd_Delete;
    cmd_Close = Frame2->cmd_Close;
    cmd_First = Frame2->cmd_First;
    cmd_Previous = Frame2->cmd_Previous;
    cmd_Next = Frame2->cmd_Next;
    cmd_Last = Frame2->cmd_Last;
    cmd_Search = Frame2->cmd_Search;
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
    // The frame is made wide enough for the columns to show without a horizontal scroll bar: their
    // widths, a vertical scroll bar, the grid's border on both sides, 12 for the layout's left and
    // right margins of 6, and 4 to spare.
    int gridWidth = ColumnsWidth(v.grid, this);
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

    // New and Close are connected to methods that look at the mode first, since each button has
    // another meaning while an entry is open.
    connect(cmd_New, &QPushButton::clicked, this, &MasterDataEditor::newClicked);
    connect(cmd_Edit, &QPushButton::clicked, this, [this] { guarded([this] { EditRecord(); }); });
    connect(cmd_Delete, &QPushButton::clicked, this, [this] { guarded([this] { DeleteRecord(); }); });
    connect(cmd_Close, &QPushButton::clicked, this, &MasterDataEditor::closeClicked);
    const std::pair<QPushButton *, qint64> moves[] = {
        {cmd_First, NavigationMode::First}, {cmd_Previous, NavigationMode::Previous},
        {cmd_Next, NavigationMode::Next}, {cmd_Last, NavigationMode::Last}};
    // The mode is copied into the lambda, which outlives the loop variable. Buttons the
    // declaration left out are null and are passed over.
    for (const auto &[button, mode] : moves)
        if (button) connect(button, &QPushButton::clicked, this, [this, m = mode] { navigateBy(m); });
    if (cmd_Search) connect(cmd_Search, &QPushButton::clicked, this, [this] { searchClicked(); });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { gridRowChosen(r); });
    // A click is handled in any case; this adds moves by the keyboard, which raise no cellClicked.
    // Moves within the same row are dropped, since the record stays the same.
    if (v.gridFollowsRowChange) {
        connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous, int) {
            if (r != previous) gridRowChosen(r);
        });
    }

    // The window's size: the arrangement of the regions window, as tall as
    // this editor's boxes need.
    QSize size = sizeHint();
    if (v.clientWidthTwips > 0)
        size = size.expandedTo(QSize(TwipsToPixels(v.clientWidthTwips, this), TwipsToPixels(v.clientHeightTwips, this)));
    // The frames keep their widths: a smaller frame around the window would crowd them.
    setMinimumSize(size);
    resize(size);
}

// Makes the box for one field, connects its change signal, and hands it back disabled; placing it
// and entering it in m_inputs is the caller's part. The label is written through the pointer for
// kinds other than TickBox, which carries its own caption, so the caller must start with a null
// pointer.
QWidget *MasterDataEditor::buildInput(const MasterDataField &f, QLabel **label)
{
    const unsigned colour = m_records.variant().entryColour;
    if (f.kind != FieldKind::TickBox) {
        auto *l = new QLabel(f.label, Frame1);
        if (!f.labelName.isEmpty()) l->setObjectName(f.labelName);
        l->setMinimumHeight(24);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setVisible(f.visible);
        *label = l;
    }
    const QString control = f.control;
    QWidget *w = nullptr;
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::GeneratedCode: {
        // A code that is a number takes only a number's keys, and stays a text.
        QLineEdit *e = f.role ? new AmountBox(*f.role, Frame1) : new QLineEdit(Frame1);
        // The limit is for typing: a stored value is never cut by the box.
        TextBoxRules::setLimit(e, f.maxLength);
        if (!f.placeholder.isEmpty()) e->setPlaceholderText(f.placeholder);
        // textEdited is raised by typing and not by setText, so filling the box from a record does
        // not count as a change.
        connect(e, &QLineEdit::textEdited, this, [this, control] { userChanged(control); });
        w = e;
        break;
    }
    case FieldKind::Number:
    case FieldKind::Money: {
        // A number field that names no role is treated as a quantity.
        auto *e = new AmountBox(f.role.value_or(NumberRole::Quantity), Frame1);
        TextBoxRules::setLimit(e, f.maxLength);
        connect(e, &QLineEdit::textEdited, this, [this, control] { userChanged(control); });
        w = e;
        break;
    }
    case FieldKind::Notes:
    case FieldKind::UrduText: {
        auto *e = new QPlainTextEdit(Frame1);
        // Tab moves on to the next box instead of typing a tab character into the text.
        e->setTabChangesFocus(true);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Where the declaration gives no line count, a Notes box gets three lines and an Urdu box
        // two.
        int lines = f.lines > 0 ? f.lines : 3;
        if (f.kind == FieldKind::UrduText) {
            e->setFont(urduFont());
            QTextOption option = e->document()->defaultTextOption();
            option.setAlignment(Qt::AlignRight);
            option.setTextDirection(Qt::RightToLeft);
            e->document()->setDefaultTextOption(option);
            if (f.lines <= 0) lines = 2;
        }
        // Tall enough for the lines and the document's own margin, so that a
        // box of one line of Nastaliq shows it whole, without a scroll bar.
        const QFontMetrics fm(e->font());
        // With a line spacing of 16, three lines, a frame of 1 and a document margin of 4, the
        // height is 48 + 2 + 8 + 4 = 62 pixels.
        e->setFixedHeight(fm.lineSpacing() * lines + 2 * e->frameWidth()
                          + 2 * int(std::ceil(e->document()->documentMargin())) + 4);
        const int limit = f.maxLength;
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, limit, control] {
            // textChanged is raised by setPlainText too, unlike textEdited on a line edit. That is
            // why the end of this handler asks both that no fill is under way and that the box has
            // the focus.
            const QString text = e->toPlainText();
            // The limit counts characters; an emoji is never cut in two.
            if (PlainText::length(text) > limit) {
                // Setting the cut text would raise textChanged again and re-enter this handler;
                // the blocker holds it back. The cursor is then put at the end, because
                // setPlainText sends it to the start.
                const QSignalBlocker block(e);
                e->setPlainText(PlainText::left(text, limit));
                e->moveCursor(QTextCursor::End);
            }
            if (!m_filling && e->hasFocus()) userChanged(control);
        });
        w = e;
        break;
    }
    case FieldKind::Date: {
        auto *d = new DateBox(Frame1);
        d->setEmptyAllowed(f.emptyAllowed);
        if (!f.displayFormat.isEmpty()) d->setDisplayFormat(f.displayFormat);
        connect(d, &DateBox::valueEdited, this, [this, control] {
            if (!m_filling) userChanged(control);
        });
        w = d;
        break;
    }
    case FieldKind::TickBox: {
        // The cast is unchecked: EntryBoxes::build must return a QCheckBox for this kind, as it
        // must return a QComboBox for Choice below.
        auto *c = static_cast<QCheckBox *>(EntryBoxes::build(f.entryField(), Frame1));
        // toggled also follows a setChecked from code, so the filling flag has to be tested here.
        connect(c, &QCheckBox::toggled, this, [this, control] {
            if (!m_filling) userChanged(control);
        });
        w = c;
        break;
    }
    case FieldKind::Choice: {
        auto *c = static_cast<QComboBox *>(EntryBoxes::build(f.entryField(), Frame1));
        // activated is raised by the operator's choice and not by setCurrentIndex.
        connect(c, &QComboBox::activated, this, [this, control] { userChanged(control); });
        w = c;
        break;
    }
    case FieldKind::DataList: {
        auto *box = new DataBoundList(Frame1);
        box->setMatchesTypedText(f.lookup.matchesTypedText);
        box->setTakesTypedText(f.lookup.takesTypedText);
        // Parent boxes are numbered in the order the fields are declared. The same index is used
        // for choice, parentControl and lookupRows in m_records, so the order of the fields is
        // also the order of narrowing.
        if (f.isParentBox()) {
            const int index = int(m_parents.size());
            m_parents << box;
            connect(box, &DataBoundList::choiceChanged, this, [this, index](const QVariant &key) {
                if (m_filling) return;
                // The choice is stored before parentChosen runs, because that method reads it back
                // from m_records rather than from the box.
                m_records.setChoice(index, key);
                guarded([this, index] { parentChosen(index); });
            });
        } else {
            connect(box, &DataBoundList::choiceChanged, this, [this, control] {
                if (!m_filling) userChanged(control);
            });
        }
        w = box;
        break;
    }
    }
    // eventFilter finds the field of a box by this name, so it has to equal the control name in
    // the declaration.
    w->setObjectName(f.control);
    // A label's mnemonic ("Ci&ty :") takes the operator to its box.
    if (*label) (*label)->setBuddy(w);
    if (f.kind != FieldKind::TickBox) paintEntryBox(w, colour);
    if (f.widthTwips > 0) w->setFixedWidth(TwipsToPixels(f.widthTwips, this));
    w->setVisible(f.visible);
    // The boxes start locked; SetEntryControls opens those that the mode allows.
    w->setEnabled(false);
    return w;
}

void MasterDataEditor::wireKeyboard()
{
    const MasterDataVariant &v = m_records.variant();

    // Tab order: the boxes from the top (or as the variant orders them), the buttons, the list.
    QList<QWidget *> chain;
    // Names in the declared order are resolved through input(), and those it does not know are
    // skipped.
    if (!v.tabOrder.isEmpty()) {
        for (const QString &control : v.tabOrder)
            if (QWidget *w = input(control)) chain << w;
    } else {
        for (const MasterDataField &f : v.fields) chain << input(f.control);
    }
    for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last})
        if (b) chain << b;
    chain << cmd_New << cmd_Edit << cmd_Delete;
    if (cmd_Search) chain << cmd_Search;
    chain << cmd_Close << Grid;
    // Each call links one pair, so the chain has to be walked from its start: for A, B, C the
    // calls are (A, B) and then (B, C).
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));

    EnterAsTab *enter = EnterAsTab::install(this);
    for (const MasterDataField &f : v.fields)
        if (f.kind == FieldKind::UrduText && f.mapsUrduKeys)
            UrduInput::attach(input(f.control), UrduInput::Enter::TypesNothing);
    // Fixed Enter targets and pick lists are handled here; the filter is
    // installed after the Urdu keyboard's so that it sees Enter first.
    for (const MasterDataField &f : v.fields) {
        QWidget *w = input(f.control);
        // The general Enter-as-Tab handling must leave these boxes alone, or Enter would move the
        // focus on before eventFilter could open the pick list or go to the fixed target.
        if (!f.enterTo.isEmpty() || f.pick) enter->exempt(w);
        if (!f.enterTo.isEmpty() || f.pick || (f.selectsAllOnFocus && isTextKind(f.kind)) || !f.copiesTo.isEmpty())
            w->installEventFilter(this);
    }

    // Escape goes by way of the Close button, so in Browse it closes the window and in an open
    // entry it asks whether to cancel.
    EscapeKey::install(this, [this] { cmd_Close->click(); });
}

// Resolves the names the declaration uses for focus, Enter targets and tab order. A field's box is
// looked for first, then the buttons. The result is null for an empty or unknown name, and for
// Search where the window has no such button, so callers have to test it.
QWidget *MasterDataEditor::input(const QString &control) const
{
    if (QWidget *w = m_inputs.value(control)) return w;
    if (control == QLatin1String("cmd_New")) return cmd_New;
    if (control == QLatin1String("cmd_Edit")) return cmd_Edit;
    if (control == QLatin1String("cmd_Delete")) return cmd_Delete;
    if (control == QLatin1String("cmd_Close")) return cmd_Close;
    if (control == QLatin1String("cmd_Search")) return cmd_Search;
    return nullptr;
}

// Null outside the range; fillParent relies on that to do nothing in an editor without parent
// boxes.
DataBoundList *MasterDataEditor::parentBox(int index) const
{
    return index >= 0 && index < m_parents.size() ? m_parents.at(index) : nullptr;
}

QString MasterDataEditor::statusText() const
{
    return m_status->text();
}

// ---------------------------------------------------------------- events

void MasterDataEditor::activateFirstTime()
{
    if (m_loaded) return;
    // Set before the work starts, so that another activation during loading, for instance after a
    // message, does not load a second time.
    m_loaded = true;
    guarded([this] {
        // With a precondition missing, the reason is shown and the window closes without reading
        // the records.
        if (const std::optional<Refusal> missing = m_records.missingPrecondition()) {
            showRefusal(*missing);
            closeWindow();
            return;
        }
        LoadRecords();
    });
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}


void MasterDataEditor::closeEvent(QCloseEvent *event)
{
    // An open entry keeps the window from closing by whatever road the request came. closeClicked
    // therefore treats the button as Cancel until the mode is Browse again.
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
    const MasterDataField *field = control ? m_records.variant().field(control->objectName()) : nullptr;
    // The name alone is not enough: the watched widget must be the very box registered for that
    // field. Anything else goes on to the base class.
    if (!field || input(field->control) != control) return QWidget::eventFilter(watched, event);

    // The selection is put off to the next turn of the event loop, because a mouse press that
    // gives the focus also places the cursor and would undo it at once. With the box as the
    // timer's context, nothing runs if the box is gone by then.
    if (event->type() == QEvent::FocusIn && field->selectsAllOnFocus && isTextKind(field->kind)) {
        // Entering a box selects what it holds, so that typing replaces it.
        QTimer::singleShot(0, control, [control] { selectWholeText(control); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);

    if (field->pick && control->isEnabled()) {
        const bool empty = !valueOf(*field).isValid() || valueOf(*field).isNull()
                           || valueOf(*field).toString().trimmed().isEmpty();
        // F1 opens the pick list whatever the box holds. Enter opens it just while the box is
        // empty; once filled, Enter goes on to the next control below.
        if (key->key() == Qt::Key_F1 || (isEnter(key) && empty)) {
            guarded([this, field] { pick(*field); });
            return true;
        }
    }
    if (isEnter(key)) {
        // An empty enterTo, an unknown name or a target that cannot take the focus falls back to
        // the next control in order, so that Enter does not get stuck.
        QWidget *to = input(field->enterTo);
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

bool MasterDataEditor::pick(const MasterDataField &field)
{
    const QVariant chosen = field.pick(this);
    // Leaving the pick list without a choice keeps the box as it was.
    if (!chosen.isValid() || chosen.isNull()) return false;
    setValue(field, chosen);
    // setValue works with m_filling set, so the box's own signals are ignored and the change has
    // to be reported by hand.
    userChanged(field.control);
    return true;
}

void MasterDataEditor::userChanged(const QString &control)
{
    // Changes made by the window's own filling stop here, before they can be copied to another box
    // or reach fieldChanged.
    if (m_filling) return;
    const MasterDataField *f = m_records.variant().field(control);
    if (f && !f->copiesTo.isEmpty()) {
        // The second box follows the first while the first is being typed in.
        if (auto *from = qobject_cast<QLineEdit *>(input(control)); from && from->hasFocus())
            if (auto *to = qobject_cast<QLineEdit *>(input(f->copiesTo))) to->setText(from->text());
    }
    // Called after the copy, so that code reacting to the change finds both boxes up to date.
    fieldChanged(control);
}

// ---------------------------------------------------------------- values

QVariant MasterDataEditor::valueOf(const MasterDataField &f) const
{
    // The casts carry no check; they rest on the widget classes that buildInput creates for each
    // kind. Number and Money come back as the text typed, not as numbers.
    QWidget *w = input(f.control);
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Money:
    case FieldKind::GeneratedCode: return static_cast<QLineEdit *>(w)->text();
    case FieldKind::Notes:
    case FieldKind::UrduText: return static_cast<QPlainTextEdit *>(w)->toPlainText();
    case FieldKind::Date: return static_cast<DateBox *>(w)->value();
    case FieldKind::TickBox: return static_cast<QCheckBox *>(w)->isChecked();
    // A combo box with nothing chosen reports -1, which is read as the first entry.
    case FieldKind::Choice: return std::max(0, static_cast<QComboBox *>(w)->currentIndex());
    case FieldKind::DataList: return static_cast<DataBoundList *>(w)->boundKey();
    }
    return {};
}

void MasterDataEditor::setValue(const MasterDataField &f, const QVariant &value)
{
    QWidget *w = input(f.control);
    // The earlier state of the flag is put back at the end rather than false, so that a call made
    // during a larger fill does not switch that fill's protection off.
    const bool filling = m_filling;
    m_filling = true;
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Money:
    case FieldKind::GeneratedCode: static_cast<QLineEdit *>(w)->setText(value.toString()); break;
    case FieldKind::Notes:
    case FieldKind::UrduText: static_cast<QPlainTextEdit *>(w)->setPlainText(value.toString()); break;
    case FieldKind::Date: static_cast<DateBox *>(w)->setValue(value.toDate()); break;
    case FieldKind::TickBox: static_cast<QCheckBox *>(w)->setChecked(value.toBool()); break;
    case FieldKind::Choice: {
        auto *c = static_cast<QComboBox *>(w);
        const int i = value.toInt();
        // An index outside the list falls back to the first entry: with three entries, a stored 2
        // is kept, while 3 or -1 becomes 0.
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : 0);
        break;
    }
    case FieldKind::DataList: static_cast<DataBoundList *>(w)->setBoundKey(value); break;
    }
    m_filling = filling;
}

// Writes just the controls the entry names; the other boxes keep what they hold. ShowRecord clears
// the boxes first for that reason.
void MasterDataEditor::applyEntry(const MasterDataEntry &entry)
{
    for (const MasterDataField &f : m_records.variant().fields)
        if (entry.has(f.control)) setValue(f, entry.value(f.control));
}

MasterDataEntry MasterDataEditor::entryFromInputs() const
{
    MasterDataEntry e;
    for (const MasterDataField &f : m_records.variant().fields) e.set(f.control, valueOf(f));
    // The parents are written last, so the choice held in m_records replaces whatever was read
    // from the parent boxes.
    for (int i = 0; i < m_records.parentCount(); ++i) e.set(m_records.parentControl(i), m_records.choice(i));
    return e;
}

// ---------------------------------------------------------------- procedures

void MasterDataEditor::FormatListGrid()
{
    SetGridColumns(Grid, m_records.variant().grid);
    QHeaderView *header = Grid->horizontalHeader();
    // The header is made a fifth taller than it asks for: 25 pixels become 30.
    header->setFixedHeight(int(std::lround(header->sizeHint().height() * 1.2)));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The last column keeps its declared width, on which the width of the surrounding frame was
    // calculated.
    header->setStretchLastSection(false);
}

void MasterDataEditor::fillLookups()
{
    // The fixed lists start at their first entry; the other lists get their rows.
    m_filling = true;
    // Parent boxes are passed over here: their rows depend on the choice above them, and
    // fillParent fills them in order.
    for (const MasterDataField &f : m_records.variant().fields) {
        if (f.kind == FieldKind::Choice) {
            auto *c = box<QComboBox>(f.control);
            c->clear();
            c->addItems(f.entries);
            c->setCurrentIndex(0);
        } else if (f.kind == FieldKind::DataList && !f.isParentBox()) {
            QList<DataBoundList::Row> rows;
            for (const LookupRow &r : m_records.lookupRows(f)) rows.append({r.key, r.title});
            auto *list = box<DataBoundList>(f.control);
            list->setRows(rows);
            // Without firstChosen, the list is filled but no row is chosen by this method.
            if (f.lookup.firstChosen && !rows.isEmpty()) list->setBoundKey(rows.first().key);
        }
    }
    m_filling = false;
}

void MasterDataEditor::LoadRecords()
{
    const MasterDataVariant &v = m_records.variant();
    m_status->setText(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    // Painted at once, because the loading that follows holds up the event loop and the text would
    // otherwise not appear until it was over.
    stb_Message->repaint();

    fillLookups();
    if (!m_parents.isEmpty()) {
        // Every box gets its first entry, each narrowed by the one above it;
        // the last choice loads the list, as a choice by the operator would.
        fillParent(0, false);
        // fillParent was called without reporting a change, so nothing has been loaded yet. The
        // list is read once, when the last box has a choice or is declared to load without one.
        const int last = int(m_parents.size()) - 1;
        if (m_records.choice(last).isValid()
            || v.field(m_records.parentControl(last))->lookup.reloadsWithoutChoice) {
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
    // The records have to be loaded first: the buttons depend on the number listed, and the grid
    // and the boxes are filled from the result.
    m_records.load();
    SetButtonsForMode(EditorMode::Browse);
    SetEntryControls(1);
    FillGrid();
    ShowRecord();
    highlightShownRecord();
}

void MasterDataEditor::SetButtonsForMode(EditorMode mode)
{
    Frame2->SetButtonsForMode(mode, m_records.state().ListCount);
}

// Code 0 opens the boxes for an entry, 1 sets them for Browse, and 2 puts in the cleared values
// without touching the locks; another code does nothing. For code 0 the mode in m_records must
// already be New or Edit, since NewOnly boxes are decided by it.
void MasterDataEditor::SetEntryControls(int code)
{
    if (code == 0 || code == 1) {
        const bool entry = code == 0;
        for (const MasterDataField &f : m_records.variant().fields)
            input(f.control)->setEnabled(openFor(f.access, entry, m_records.mode()));
        // The list is shut during an entry, so that a click cannot bring up another record over
        // what is being typed.
        Grid->setEnabled(!entry);
        entryControlsSet(entry);
    } else if (code == 2) {
        applyEntry(m_records.clearedEntry());
    }
}

void MasterDataEditor::ShowRecord()
{
    // The boxes are cleared even when a record follows, because applyEntry skips controls the
    // record does not name and they would show the previous record's values. With no record the
    // boxes stay cleared.
    SetEntryControls(2);
    m_status->setText(m_records.statusText());
    if (m_records.hasRecord()) applyEntry(m_records.shownEntry());
    recordShown();
}

void MasterDataEditor::FillGrid()
{
    // Taking rows out and putting them in can move the grid's current cell, which would otherwise
    // be taken for a choice by the operator.
    m_filling = true;
    Grid->setRowCount(0);
    const QList<QStringList> rows = m_records.gridRows();
    // A long list is laid out once, not row by row.
    Grid->setUpdatesEnabled(false);
    Grid->setRowCount(int(rows.size()));
    // Cells beyond the grid's columns are dropped, and a short row leaves cells without an item.
    // Column 0 must carry the record's key as a number, since gridRowChosen and
    // highlightShownRecord read it from there.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size() && c < Grid->columnCount(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    Grid->setUpdatesEnabled(true);
    if (m_records.variant().gridShowsEndAfterFill && !rows.isEmpty()) Grid->scrollToBottom();
    m_filling = false;
}

void MasterDataEditor::NewRecord()
{
    if (!rightsAllow(RightsGate::AddNew)) return;
    const MasterDataVariant &v = m_records.variant();
    // The mode changes before the boxes are opened, and the boxes are cleared before the codes are
    // proposed, so that nothing of the record shown before enters the new one.
    m_records.beginNew();
    SetButtonsForMode(EditorMode::New);
    SetEntryControls(0);
    SetEntryControls(2);
    // The code is worked out from the boxes as they stand, cleared and with the chosen parents. It
    // is in its box before offerNew runs, which can therefore see it.
    for (const MasterDataField &f : v.fields)
        if (f.kind == FieldKind::GeneratedCode) setValue(f, m_records.proposedCode(entryFromInputs()));
    if (v.offerNew) {
        MasterDataEntry offered = entryFromInputs();
        v.offerNew(offered);
        applyEntry(offered);
    }
    m_status->setText(m_records.newRecordStatus());
    newRecordOffered();
    focusEntry(v.newFocus);
}

void MasterDataEditor::focusEntry(const QString &control)
{
    // The box the entry starts at, where it can take the focus; else the title.
    QWidget *w = input(control);
    // A box that is hidden or locked in this mode cannot start the entry, for example a NewOnly
    // box while editing.
    if (w && w->isEnabled() && w->isVisible()) focusInput(control);
    else focusInput(m_records.variant().titleControl);
}

bool MasterDataEditor::rightsAllow(const QString &word)
{
    // Asked again as the action runs, whatever road led to it.
    if (Frame2->allows(word)) return true;
    MessageService::instance().show(this, RightsGate::refusalText(word), RightsGate::refusalCaption(),
                                    MessageService::Icon::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

void MasterDataEditor::InsertRecord()
{
    if (!rightsAllow(RightsGate::AddNew)) return;
    saveAsking([this](const MasterDataEntry &e) { return m_records.insert(e); }, EditorMode::New);
}

// Saves until the answer is final. A missing answer means saved and a plain refusal ends the
// attempt; both go to afterSave. A question answered with Yes is ticked in the entry under its
// askedAs name and the save runs again, so two questions in a row mean three saves. If a question
// already ticked comes back, the loop stops instead of asking for ever.
void MasterDataEditor::saveAsking(const std::function<std::optional<Refusal>(const MasterDataEntry &)> &save,
                                  EditorMode savedFrom)
{
    // Read from the boxes once. The answers are added to this copy alone, so a later attempt
    // starts without them and asks again.
    MasterDataEntry entry = entryFromInputs();
    for (;;) {
        const std::optional<Refusal> answer = save(entry);
        if (!answer || !answer->isQuestion()) {
            afterSave(answer, savedFrom);
            return;
        }
        // Asked once the save's transaction is over; Yes saves again with
        // the answer, No keeps the entry open as it was typed.
        if (entry.ticked(answer->askedAs)) return;
        const QMessageBox::StandardButton reply = MessageService::instance().show(
            this, answer->text, answer->caption, messageIcon(answer->icon), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Yes);
        if (reply != QMessageBox::Yes) {
            focusInput(answer->focus);
            return;
        }
        entry.set(answer->askedAs, true);
    }
}

void MasterDataEditor::EditRecord()
{
    if (!rightsAllow(RightsGate::Edit)) return;
    // A record that may not be edited is refused before the operator is asked to confirm.
    if (const std::optional<Refusal> refused = m_records.editRefusal()) {
        showRefusal(*refused);
        return;
    }
    if (!EditorButtons::ConfirmEdit(this, m_records.hasRecord(), m_records.variant().noRecordCaption)) return;
    // If the edit cannot begin, the window stays in Browse with its boxes locked.
    if (!m_records.beginEdit()) return;
    SetButtonsForMode(EditorMode::Edit);
    SetEntryControls(0);
    focusEntry(m_records.variant().editFocus);
}

void MasterDataEditor::UpdateRecord()
{
    if (!rightsAllow(RightsGate::Edit)) return;
    saveAsking([this](const MasterDataEntry &e) { return m_records.update(e); }, EditorMode::Edit);
}

void MasterDataEditor::afterSave(const std::optional<Refusal> &refused, EditorMode savedFrom)
{
    if (refused) {
        // The entry stays open with what was typed.
        showRefusal(*refused);
        return;
    }
    // The list is filled again before the row is looked for, since the saved record may be new or
    // have moved.
    SetButtonsForMode(EditorMode::Browse);
    FillGrid();
    ShowRecord();
    // The row of the record just saved, wherever the grid's order puts it.
    highlightShownRecord();
    SetEntryControls(1);
    // Comes last, with the window back in Browse. savedFrom tells an insert from an update, which
    // the current mode no longer can.
    entrySaved(savedFrom);
}

void MasterDataEditor::DeleteRecord()
{
    const MasterDataVariant &v = m_records.variant();
    // Ends without a message where the declaration has no delete or no record is shown.
    if (!v.deletes || !m_records.hasRecord()) return;
    if (!rightsAllow(RightsGate::Delete)) return;
    // Some editors also need a title in the box; one that is blank or all spaces ends the delete
    // quietly.
    if (v.deleteNeedsTitle) {
        const MasterDataField *title = v.titleField();
        if (title && valueOf(*title).toString().trimmed().isEmpty()) return;
    }
    if (const std::optional<Refusal> refused = m_records.deleteRefusal()) {
        showRefusal(*refused);
        return;
    }
    if (!EditorButtons::ConfirmDelete(this, m_records.shownTitle())) return;
    // Asked again inside the delete: another workstation may have named the
    // record since the question was put.
    if (const std::optional<Refusal> refused = m_records.removeShown()) {
        showRefusal(*refused);
        return;
    }
    // The number of records has changed, so the buttons are set anew: with none left, Edit and
    // Delete go grey and ShowRecord leaves the boxes cleared.
    SetButtonsForMode(EditorMode::Browse);
    FillGrid();
    ShowRecord();
    highlightShownRecord();
}

void MasterDataEditor::CancelEntry()
{
    const MasterDataVariant &v = m_records.variant();
    if (v.cancelReloadsLookups) {
        // As on opening: the boxes go back to their first entries.
        fillParent(0, false);
    }
    m_records.cancel();
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    FillGrid();
    highlightShownRecord();
    // Unlocks the list and the Browse boxes. It has to come before the focus is placed below,
    // because a disabled control is passed over there.
    SetEntryControls(1);
    // The focus goes to the control the declaration names, else to the first parent box unless New
    // is preferred, else to New. Each is taken just when it is enabled.
    DataBoundList *first = parentBox(0);
    QWidget *chosen = input(v.cancelFocus);
    if (chosen && chosen->isEnabled()) chosen->setFocus();
    else if (!v.cancelFocusesNew && first && first->isEnabled()) first->setFocus();
    else if (cmd_New->isEnabled()) cmd_New->setFocus();
}

// ---------------------------------------------------------------- buttons, boxes, list

void MasterDataEditor::newClicked()
{
    guarded([this] {
        // The mode decides what the button does, not its caption: it opens an entry, saves a new
        // one or updates the one being edited.
        switch (m_records.mode()) {
        case EditorMode::Browse: NewRecord(); break;
        case EditorMode::New: InsertRecord(); break;
        case EditorMode::Edit: UpdateRecord(); break;
        }
    });
}

void MasterDataEditor::closeClicked()
{
    if (m_records.mode() == EditorMode::Browse) {
        closeWindow();
        return;
    }
    const MasterDataVariant &v = m_records.variant();
    // Anything but Yes returns to the open entry with the text as typed.
    if (!EditorButtons::ConfirmCancel(this, v.cancelQuestion, v.cancelCaption, v.cancelAsksAsQuestion)) return;
    guarded([this] { CancelEntry(); });
}

// Fills one parent box and chooses its first row, then goes on to the box below. With asChange the
// step goes through parentChosen, so the chain ends in a reload of the list; without it the boxes
// are filled to the last one and the caller decides about loading. For regions over areas,
// fillParent(0, false) fills both, while a region picked by the operator leads to fillParent(1,
// true).
void MasterDataEditor::fillParent(int box, bool asChange)
{
    DataBoundList *list = parentBox(box);
    if (!list) return;
    QList<DataBoundList::Row> rows;
    for (const LookupRow &r : m_records.lookupRows(box)) rows.append({r.key, r.title});
    m_filling = true;
    list->setRows(rows);
    if (!rows.isEmpty()) list->choose(0);
    m_filling = false;
    // The signal of choose was ignored because of m_filling, so the choice is recorded by hand. It
    // must be there before the next box is filled, whose rows depend on it. An empty box records
    // an invalid value.
    m_records.setChoice(box, rows.isEmpty() ? QVariant() : rows.first().key);
    if (asChange) parentChosen(box);
    else if (box + 1 < m_parents.size()) fillParent(box + 1, false);
}

void MasterDataEditor::parentChosen(int box)
{
    // During an entry the choice has been stored by the caller, but the boxes below and the list
    // do not follow it.
    if (m_records.mode() != EditorMode::Browse) return;
    const bool chosen = m_records.choice(box).isValid() && !m_records.choice(box).isNull();
    if (box + 1 < m_parents.size()) {
        // The boxes below follow: the areas of the chosen region.
        if (chosen) fillParent(box + 1, true);
        return;
    }
    // At the last box an empty choice leaves the list as it is, unless the declaration lets it
    // load without one.
    if (chosen || m_records.variant().field(m_records.parentControl(box))->lookup.reloadsWithoutChoice) reloadList();
}

void MasterDataEditor::reloadList()
{
    // Loading comes first because everything after it reads the new state: the count for the
    // buttons, the record for the boxes, the rows for the grid and the key for the highlight.
    m_records.load();
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    FillGrid();
    highlightShownRecord();
    SetEntryControls(1);
}

void MasterDataEditor::gridRowChosen(int row)
{
    // Both flags stop a second pass: m_filling covers rows lit by the window itself,
    // m_rowChangeGuard covers row changes raised while a record is being shown.
    if (m_filling || m_rowChangeGuard || m_records.mode() != EditorMode::Browse) return;
    if (row < 0 || Grid->rowCount() == 0 || !Grid->item(row, 0)) return;
    m_rowChangeGuard = true;
    // The key is read from the cell's text, so "12" becomes 12.0 and then 12. Column 0 is read
    // even where it is hidden.
    const qint64 key = std::llround(Grid->item(row, 0)->text().toDouble());
    guarded([this, key] {
        m_records.showKey(key);
        ShowRecord();
    });
    m_rowChangeGuard = false;
}

void MasterDataEditor::highlightShownRecord()
{
    // The window's own selection, not a move by the operator: the record
    // shown stays the one the navigator chose, and its row is the one lit.
    m_filling = true;
    // The search stops at the first row whose key matches. It stays at -1 with no record, or with
    // one that is not in the list, and then no row is left lit.
    int found = -1;
    if (m_records.hasRecord()) {
        const qint64 key = m_records.state().CurrentKey;
        for (int r = 0; r < Grid->rowCount() && found < 0; ++r)
            if (QTableWidgetItem *item = Grid->item(r, 0); item && std::llround(item->text().toDouble()) == key) found = r;
    }
    if (found < 0) {
        Grid->clearSelection();
        Grid->setCurrentItem(nullptr);
    } else {
        // The key column may be hidden, and a hidden cell is no use as the current one. With
        // columns 0 and 1 hidden the result is 2; with every column hidden it falls back to 0.
        int column = 0;
        while (column < Grid->columnCount() && Grid->isColumnHidden(column)) ++column;
        Grid->setCurrentCell(found, column < Grid->columnCount() ? column : 0);
        Grid->selectRow(found);
        if (QTableWidgetItem *item = Grid->item(found, column < Grid->columnCount() ? column : 0))
            Grid->scrollToItem(item, QAbstractItemView::EnsureVisible);
    }
    m_filling = false;
}

void MasterDataEditor::navigateBy(qint64 mode)
{
    if (m_records.mode() != EditorMode::Browse) return;
    guarded([this, mode] {
        const NavigationResult moved = m_records.navigate(mode);
        // At either end of the list the message is shown and the record stays.
        if (moved.atEnd()) {
            MessageService::instance().inform(this, moved.message());
            return;
        }
        ShowRecord();
        highlightShownRecord();
    });
}

void MasterDataEditor::chooseParent(int box, const QVariant &key)
{
    DataBoundList *list = parentBox(box);
    if (!list || m_records.mode() != EditorMode::Browse) return;
    // The row is then chosen without m_filling, so that choiceChanged runs its handler: it stores
    // the key and calls parentChosen. A row already chosen is left alone, which saves a reload.
    int row = -1;
    const QList<DataBoundList::Row> rows = list->rows();
    for (int i = 0; i < rows.size() && row < 0; ++i)
        if (rows.at(i).key == key) row = i;
    // A key the box does not offer (a discontinued group) leaves it as it is.
    if (row < 0 || row == list->chosenRow()) return;
    // As the operator's choice: the boxes below follow, the list reloads.
    list->choose(row);
}

// Goes through setValue, so the box changes without being reported as the operator's typing. An
// unknown name is ignored.
void MasterDataEditor::setInput(const QString &control, const QVariant &value)
{
    if (const MasterDataField *f = m_records.variant().field(control)) setValue(*f, value);
}

void MasterDataEditor::showKey(qint64 key)
{
    // Ignored while an entry is open, since it would overwrite what is being typed, and for a key
    // of zero or below.
    if (m_records.mode() != EditorMode::Browse || key <= 0) return;
    guarded([this, key] {
        m_records.showKey(key);
        ShowRecord();
        highlightShownRecord();
    });
}

void MasterDataEditor::closeWindow()
{
    // Inside an MDI area the surrounding sub window is closed, so that its frame goes too. It
    // closes this widget in turn, so closeEvent can still refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- helpers

void MasterDataEditor::showRefusal(const Refusal &refusal)
{
    MessageService::instance().show(this, refusal.text, refusal.caption, messageIcon(refusal.icon), QMessageBox::Ok,
                                    QMessageBox::Ok);
    // After the message, so that the operator lands in the box the refusal is about.
    if (!refusal.focus.isEmpty()) focusInput(refusal.focus);
}

void MasterDataEditor::focusInput(const QString &control)
{
    QWidget *w = input(control);
    // A hidden or locked box leaves the focus where it is.
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// Callers here ignore the result, and code after a guarded call also runs when the work ended
// early. Steps that depend on its success belong inside the lambda.
bool MasterDataEditor::guarded(const std::function<void()> &work)
{
    // A save's transaction has been rolled back by then; the entry stays as typed.
    return GuardedWork(this, work);
}
