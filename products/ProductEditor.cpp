/*
 * Lets an operator browse, add, change and delete products in a window built in one of three
 * styles. Choosing a group fills the categories, choosing a category loads the list, and the
 * record layer m_records holds the list, the shown product and the open entry, while the window
 * copies texts between it and the boxes. m_filling mutes the grid, group and category handlers
 * while the window itself fills widgets. Work on the records mostly runs through guarded, which
 * reports failure as false. The list is first loaded just after the first show, and an open entry
 * must be saved or cancelled before the window closes.
 */
#include "ProductEditor.h"

#include "Ean13.h"
#include "ProductFieldRules.h"
#include "frm_SearchWindowProducts.h"

#include "masterdata/EditorButtons.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/GuardedWork.h"
#include "shell/PickListLaunchers.h"
#include "shell/DeleteGuard.h"
#include "shell/UrduInput.h"
#include "shell/frm_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Takes the first of the three families that is installed, in order of preference. With none
// installed the default font stays, still at 18 points.
QFont nastaliq()
{
    QFont f;
    for (const char *family : {"Noto Nastaliq Urdu", "Jameel Noori Nastaleeq", "Noto Naskh Arabic"})
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            f.setFamily(QLatin1String(family));
            break;
        }
    f.setPointSize(18);
    return f;
}

// Two icons are told apart: Critical stays Critical, and whatever else a refusal carries is shown
// as Information.
MessageService::Icon iconOf(ProductRefusal::Icon icon)
{
    return icon == ProductRefusal::Icon::Critical ? MessageService::Icon::Critical : MessageService::Icon::Information;
}

// An invalid, null or zero key counts as no choice, so a box with no current row and a stored 0
// are treated alike.
bool isChosen(const QVariant &key) { return key.isValid() && !key.isNull() && key.toLongLong() != 0; }

// With no current row the answer is an invalid QVariant, which isChosen reads as no choice.
// Otherwise it is the 64-bit key that the fill methods stored with the item.
QVariant chosenKey(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData() : QVariant();
}

// The key is converted to a 64-bit number before the search because the items were added with such
// numbers. A key that the list does not hold gives -1 from findData, so the box ends up with
// nothing chosen instead of keeping its old row.
void chooseKey(QComboBox *box, const QVariant &key)
{
    box->setCurrentIndex(isChosen(key) ? box->findData(key.toLongLong()) : -1);
}

// Standard leaves the switch by break and takes the return below it, which also gives any value
// outside the enumeration a caption.
QString captionOf(ProductStyle style)
{
    switch (style) {
    case ProductStyle::A: return QStringLiteral("* Products Information * A");
    case ProductStyle::B: return QStringLiteral("* Products Information * B");
    case ProductStyle::Standard: break;
    }
    return QStringLiteral("* Products Information *");
}

} // namespace

// The object name is picked by the style's numeric value, so the order of the names has to follow
// the order of the enumerators. The window must be built before the keyboard is wired and the
// modes are set, since both use its widgets. It starts locked in Browse with no list loaded; that
// waits for the first show.
ProductEditor::ProductEditor(ProductStyle style, QWidget *parent)
    : QWidget(parent), m_records(style), m_rights(QStringLiteral("mnuProductsInfo"))
{
    const char *names[] = {"frm_Product", "frm_ProductA", "frm_ProductB"};
    setObjectName(QLatin1String(names[int(style)]));
    setWindowTitle(captionOf(style));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    wireKeyboard();
    SetButtonsForMode(EditorMode::Browse);
    SetEntryControls(1);
}

// The box becomes a child of Frame1, so Frame1 must exist before the first call. Placing it in the
// form is left to the caller.
QLineEdit *ProductEditor::lineBox(const char *name, int maxLength)
{
    auto *box = new QLineEdit(Frame1);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

// Creates the widgets from top to bottom and then connects them. Boxes that a style does not have
// are not created, so the methods that serve all styles test those pointers before use. The rows
// of the form are laid out in code order, and the style decides which of them exist.
void ProductEditor::buildWindow()
{
    const ProductStyle s = style();
    // Decides the second code box, the bar code picture, the scale box and the right-to-left
    // remarks together. Style B places txt_Scale without a further test, so it has to be a style
    // for which this is true.
    const bool packs = keepsShortCode(s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 0);

    auto *top = new QHBoxLayout;
    lbl_Caption = new QLabel(QStringLiteral("Products Information"), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont heading(QStringLiteral("Arial"), 15, QFont::Bold);
    heading.setStyleHint(QFont::SansSerif);
    lbl_Caption->setFont(heading);
    top->addWidget(lbl_Caption, 1, Qt::AlignLeft | Qt::AlignVCenter);
    if (packs) {
        picBarcode = new QLabel(this);
        picBarcode->setObjectName(QStringLiteral("picBarcode"));
        // The size of the drawn symbol: 1995 by 650 twips at 15 twips a pixel is 133 by 43 whole
        // pixels.
        picBarcode->setFixedSize(133, 43);
        picBarcode->setStyleSheet(QStringLiteral("background: white; border: 1px solid #888;"));
        top->addWidget(picBarcode, 0, Qt::AlignRight);
    }
    outer->addLayout(top);

    auto *body = new QHBoxLayout;
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *form = new QGridLayout(Frame1);
    // The last widget placed on a line advances row, so a widget added to a line must go before
    // the one that carries row++.
    int row = 0;
    auto label = [this](const QString &text) { return new QLabel(text, Frame1); };

    dbc_Group = new QComboBox(Frame1);
    dbc_Group->setObjectName(QStringLiteral("dbc_Group"));
    chk_discontinue = new QCheckBox(QStringLiteral("Discontinue"), Frame1);
    chk_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    form->addWidget(label(QStringLiteral("Group :")), row, 0);
    form->addWidget(dbc_Group, row, 1, 1, 2);
    form->addWidget(chk_discontinue, row++, 3, Qt::AlignRight);

    dbc_Category = new QComboBox(Frame1);
    dbc_Category->setObjectName(QStringLiteral("dbc_Category"));
    form->addWidget(label(QStringLiteral("Category :")), row, 0);
    form->addWidget(dbc_Category, row++, 1, 1, 3);

    txt_ProductCode = lineBox(packs ? "txt_ProductCode" : "txt_code", 20);
    form->addWidget(label(QStringLiteral("P.Code :")), row, 0);
    if (packs) {
        txt_ProductCodeOld = lineBox("txt_ProductCodeOld", 20);
        form->addWidget(txt_ProductCode, row, 1, 1, 2);
        form->addWidget(txt_ProductCodeOld, row++, 3);
    } else {
        form->addWidget(txt_ProductCode, row++, 1, 1, 2);
    }

    txt_Title = new QPlainTextEdit(Frame1);
    txt_Title->setObjectName(QStringLiteral("txt_Title"));
    // Without this, Tab would type a tab character into the title instead of moving to the next
    // box.
    txt_Title->setTabChangesFocus(true);
    // Room for two lines of text at the box's font, with 12 pixels added for frame and margins.
    txt_Title->setFixedHeight(txt_Title->fontMetrics().lineSpacing() * 2 + 12);
    txt_Title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addWidget(label(QStringLiteral("Product Title :")), row, 0);
    form->addWidget(txt_Title, row++, 1, 1, 3);

    dbc_Brand = new QComboBox(Frame1);
    dbc_Brand->setObjectName(QStringLiteral("dbc_Brand"));
    dbc_Brand->setEditable(true);
    // Enter must not add the typed text to the list by itself; saveEntry inserts a new brand, in
    // its sorted place, once the product has been saved.
    dbc_Brand->setInsertPolicy(QComboBox::NoInsert);
    form->addWidget(label(QStringLiteral("Brand Name :")), row, 0);
    dbc_Unit = new QComboBox(Frame1);
    dbc_Unit->setObjectName(QStringLiteral("dbc_Unit"));
    // Created ahead of the layout branches because its place differs: style B puts it beside the
    // brand, the other style that has it beside the unit.
    if (packs) txt_Scale = lineBox("txt_Scale", 9);
    if (s == ProductStyle::B) {
        form->addWidget(dbc_Brand, row, 1, 1, 2);
        form->addWidget(txt_Scale, row++, 3);
        form->addWidget(label(QStringLiteral("Unit Name :")), row, 0);
        form->addWidget(dbc_Unit, row++, 1, 1, 2);
    } else {
        form->addWidget(dbc_Brand, row++, 1, 1, 3);
        form->addWidget(label(QStringLiteral("Unit Name :")), row, 0);
        if (packs) {
            form->addWidget(dbc_Unit, row, 1, 1, 2);
            form->addWidget(txt_Scale, row++, 3);
        } else {
            form->addWidget(dbc_Unit, row++, 1, 1, 3);
        }
    }

    if (s == ProductStyle::Standard) {
        txt_ReOrder = lineBox("txt_ReOrder", 9);
        form->addWidget(label(QStringLiteral("ReOrder QTY:")), row, 0);
        form->addWidget(txt_ReOrder, row++, 1);
    }
    if (s == ProductStyle::B) {
        txt_Weight = lineBox("txt_Weight", 9);
        form->addWidget(label(QStringLiteral("Weight in Kg :")), row, 0);
        form->addWidget(txt_Weight, row++, 1);
    }
    txt_Unitprice = lineBox("txt_Unitprice", 9);
    txt_Unitprice2 = lineBox("txt_Unitprice2", 9);
    txt_SPrice = lineBox("txt_SPrice", 9);
    txt_SPrice2 = lineBox("txt_SPrice2", 9);
    form->addWidget(label(packs ? QStringLiteral("Puch. Price P :") : QStringLiteral("Puch. Price :")), row, 0);
    form->addWidget(txt_Unitprice, row, 1);
    form->addWidget(label(packs ? QStringLiteral("Puch Price L :") : QStringLiteral("Puch Price2 :")), row, 2);
    form->addWidget(txt_Unitprice2, row++, 3);
    form->addWidget(label(packs ? QStringLiteral("Sale Price P :") : QStringLiteral("Sale Price :")), row, 0);
    form->addWidget(txt_SPrice, row, 1);
    form->addWidget(label(packs ? QStringLiteral("Sale Price L :") : QStringLiteral("Sale Price 2 :")), row, 2);
    form->addWidget(txt_SPrice2, row++, 3);

    txt_Remarks = new QPlainTextEdit(Frame1);
    txt_Remarks->setObjectName(QStringLiteral("txt_Remarks"));
    txt_Remarks->setTabChangesFocus(true);
    txt_Remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (packs) {
        // The font has to be set before the height is worked out, since the two-line height below
        // is measured from it.
        txt_Remarks->setFont(nastaliq());
        txt_Remarks->setLayoutDirection(Qt::RightToLeft);
        txt_Remarks->setFixedHeight(QFontMetrics(txt_Remarks->font()).lineSpacing() * 2 + 12);
    } else {
        txt_Remarks->setFixedHeight(txt_Remarks->fontMetrics().lineSpacing() * 2 + 12);
    }
    form->addWidget(label(QStringLiteral("Title In Urdu :")), row, 0);
    form->addWidget(txt_Remarks, row++, 1, 1, 3);
    form->setColumnMinimumWidth(1, 120);
    form->setColumnMinimumWidth(3, 120);
    body->addWidget(Frame1);

    FrameBrowse = new QFrame(this);
    FrameBrowse->setObjectName(QStringLiteral("FrameBrowse"));
    FrameBrowse->setFrameShape(QFrame::StyledPanel);
    auto *list = new QVBoxLayout(FrameBrowse);
    Grid = new QTableWidget(FrameBrowse);
    Grid->setObjectName(QStringLiteral("Grid"));
    SetUpListGrid(Grid);
    Grid->setAlternatingRowColors(true);
    // Each column is given by three values, the first two being its title and its width in twips.
    // The id column has width 0 but is still filled: gridRowChosen and followShownRecord read the
    // product's key from it.
    SetGridColumns(Grid, {QStringLiteral("id"), 0, 1, QStringLiteral("Code"), 1560, 4,
                          QStringLiteral("Product Title"), 2925, 1});
    Grid->horizontalHeader()->setFixedHeight(int(Grid->horizontalHeader()->sizeHint().height() * 1.2));
    // The two visible columns together take 4485 twips, which at 15 twips a pixel would be 299
    // pixels; 30 more are allowed beside them.
    Grid->setMinimumWidth(TwipsToPixels(1560 + 2925, Grid) + 30);
    list->addWidget(Grid);
    body->addWidget(FrameBrowse, 1);
    outer->addLayout(body, 1);

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *row3 = new QHBoxLayout(Frame3);
    row3->setContentsMargins(0, 0, 0, 0);
    // Adds the button to the row as it makes it, so the order of the calls below is the order on
    // screen.
    auto navButton = [this, row3](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, Frame3);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setToolTip(tip);
        row3->addWidget(b);
        return b;
    };
    cmd_First = navButton("cmd_First", QStringLiteral("&First"), QStringLiteral("Go to First Record"));
    cmd_Previous = navButton("cmd_Previous", QStringLiteral("Pre&vious"), QStringLiteral("Go To Previous Record"));
    cmd_Next = navButton("cmd_Next", QStringLiteral("Ne&xt"), QStringLiteral("Go To Next Record"));
    cmd_Last = navButton("cmd_Last", QStringLiteral("&Last"), QStringLiteral("Go To Last Record"));
    buttons = new EditorButtons(Frame3, true);
    row3->addWidget(buttons);
    // These are further pointers to the buttons inside the EditorButtons strip, not new buttons,
    // so enabling or connecting one here acts on the strip itself.
    cmd_New = buttons->cmd_New;
    cmd_Edit = buttons->cmd_Edit;
    cmd_Delete = buttons->cmd_Delete;
    cmd_Search = buttons->cmd_Search;
    cmd_Close = buttons->cmd_Close;
    outer->addWidget(Frame3);

    stb_Message = new QStatusBar(this);
    stb_Message->setObjectName(QStringLiteral("stb_Message"));
    stb_Message->setSizeGripEnabled(false);
    outer->addWidget(stb_Message);

    // One button serves two purposes: in Browse it starts a new product, in New and Edit it saves
    // the entry.
    connect(cmd_New, &QPushButton::clicked, this, [this] {
        if (editorMode() == EditorMode::Browse) NewRecord();
        else saveEntry();
    });
    connect(cmd_Edit, &QPushButton::clicked, this, &ProductEditor::EditRecord);
    connect(cmd_Delete, &QPushButton::clicked, this, &ProductEditor::DeleteProduct);
    connect(cmd_Close, &QPushButton::clicked, this, &ProductEditor::cancelOrClose);
    connect(cmd_Search, &QPushButton::clicked, this, &ProductEditor::openFinder);
    connect(cmd_First, &QPushButton::clicked, this, [this] { navigate(NavigationMode::First); });
    connect(cmd_Previous, &QPushButton::clicked, this, [this] { navigate(NavigationMode::Previous); });
    connect(cmd_Next, &QPushButton::clicked, this, [this] { navigate(NavigationMode::Next); });
    connect(cmd_Last, &QPushButton::clicked, this, [this] { navigate(NavigationMode::Last); });
    // Both signals are needed. A click on the row that is already current does not change the row,
    // so only cellClicked reports it; moving with the arrow keys is reported by
    // currentCellChanged, where a move between columns of one row is ignored.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { gridRowChosen(r); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous, int) {
        if (r != previous) gridRowChosen(r);
    });
    // Two cases are passed over: changes made while the boxes are being filled, and index -1,
    // which names no group whose categories could be read.
    connect(dbc_Group, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling && dbc_Group->currentIndex() >= 0) guarded([this] { FillCategoryCombo(); });
    });
    connect(dbc_Category, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) categoryChosen();
    });
    // Not muted by m_filling, unlike the group and category handlers: the scale has to follow the
    // unit even when the window sets the unit itself.
    connect(dbc_Unit, &QComboBox::currentIndexChanged, this, &ProductEditor::unitChosen);
    // While a pack price is typed the loose price follows it; what the
    // window itself puts into the box derives nothing.
    auto follow = [this](QLineEdit *pack, QLineEdit *loose) {
        connect(pack, &QLineEdit::textEdited, this, [this, pack, loose](const QString &text) {
            // The standard style copies the text unchanged. The others ask loosePrice with the
            // scale shown, and an answer of nothing leaves the loose price alone. A loose price
            // typed by hand stands until the pack price is next edited, because the loose boxes
            // have no handler of their own.
            if (style() == ProductStyle::Standard) {
                loose->setText(text);
            } else if (const std::optional<QString> price =
                           ProductFieldRules::loosePrice(text, txt_Scale->text())) {
                loose->setText(*price);
            }
            Q_UNUSED(pack);
        });
    };
    follow(txt_Unitprice, txt_Unitprice2);
    follow(txt_SPrice, txt_SPrice2);
}

// Builds one chain of widgets and uses it twice, for the tab order and for choosing which boxes
// get the event filter. The chain may hold no null pointer, which is why the boxes that depend on
// the style are added by condition.
void ProductEditor::wireKeyboard()
{
    QList<QWidget *> chain{dbc_Group, dbc_Category, txt_ProductCode};
    if (txt_ProductCodeOld) chain << txt_ProductCodeOld;
    chain << chk_discontinue << txt_Title << dbc_Brand;
    // The order follows the layout: style B has the scale beside the brand and so before the unit,
    // style A has it after the unit.
    if (style() == ProductStyle::B) chain << txt_Scale << dbc_Unit << txt_Weight;
    else if (style() == ProductStyle::A) chain << dbc_Unit << txt_Scale;
    else chain << dbc_Unit << txt_ReOrder;
    chain << txt_Unitprice << txt_Unitprice2 << txt_SPrice << txt_SPrice2 << txt_Remarks << cmd_First << cmd_Previous
          << cmd_Next << cmd_Last << cmd_New << cmd_Edit << cmd_Delete << cmd_Search << cmd_Close << Grid;
    // setTabOrder takes pairs, so the chain is linked neighbour by neighbour.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));

    EnterAsTab *enter = EnterAsTab::install(this);
    // The brand and unit boxes open their pick list on Enter while empty.
    enter->exempt(dbc_Brand);
    enter->exempt(dbc_Unit);
    if (style() == ProductStyle::B) UrduInput::attach(txt_Remarks, UrduInput::Enter::TypesNothing);
    // The text boxes are watched for two reasons: their text is selected on entry, and the number
    // boxes among them drop unwanted keys.
    for (QWidget *w : chain)
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) w->installEventFilter(this);
    dbc_Brand->installEventFilter(this);
    // In an editable combo box the typing goes to the inner line edit, so the filter is needed
    // there as well as on the box.
    dbc_Brand->lineEdit()->installEventFilter(this);
    dbc_Unit->installEventFilter(this);
    dbc_Category->installEventFilter(this);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape acts only while the focus is inside this editor, so another window in the same main
    // window does not set it off.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Going through the button gives Escape the button's two meanings: cancel during an entry,
    // close in Browse.
    connect(escape, &QShortcut::activated, cmd_Close, &QPushButton::click);
}

// Returning true swallows the event, returning false lets the watched widget handle it. Focus
// events fall through to the base class after their work; key presses are decided by the brand box
// first, then the unit box, then the number boxes. The selection on entry is put on a zero timer
// so that it comes after the widget's own focus handling.
bool ProductEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its text, so the first key typed replaces it.
        if (auto *line = qobject_cast<QLineEdit *>(w); line && line != dbc_Brand->lineEdit())
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            QTimer::singleShot(0, text, &QPlainTextEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // A category or unit left with no entry of its list chosen is emptied.
        if ((w == dbc_Unit || w == dbc_Category) && static_cast<QComboBox *>(w)->currentIndex() < 0)
            static_cast<QComboBox *>(w)->setCurrentIndex(-1);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The pick lists of the brand and the unit.
        if (w == dbc_Brand || w == dbc_Brand->lineEdit()) {
            // F1 opens the list whatever the box holds, Enter only while it is empty or blank. A
            // filled box takes the next branch.
            if (key->key() == Qt::Key_F1 || (enter && dbc_Brand->currentText().trimmed().isEmpty())) {
                pickBrand();
                return true;
            }
            // The box was exempted from Enter-as-Tab, so moving on from a filled box has to be
            // done here.
            if (enter) {
                MoveToNextControl(this, dbc_Brand, 0);
                return true;
            }
            return false;
        }
        if (w == dbc_Unit) {
            // The unit can only be chosen, not typed, so its emptiness is judged by the index and
            // not by the text as for the brand.
            if (key->key() == Qt::Key_F1 || (enter && dbc_Unit->currentIndex() < 0)) {
                pickUnit();
                return true;
            }
            if (enter) {
                MoveToNextControl(this, dbc_Unit, 0);
                return true;
            }
            return false;
        }
        if (enter) return false;   // Enter-as-Tab has it
        // Digits and one decimal point in the price, weight and quantity
        // boxes (the standard style's code box too); other keys are dropped silently.
        const bool numeric = w == txt_Unitprice || w == txt_Unitprice2 || w == txt_SPrice || w == txt_SPrice2
                             || (txt_Weight && w == txt_Weight) || (txt_ReOrder && w == txt_ReOrder)
                             || (style() == ProductStyle::Standard && w == txt_ProductCode);
        // Keys without text, such as the arrows and Home, go through untouched. Those that carry
        // text are judged by acceptsNumberKey against what the box already holds, which is how a
        // second decimal point can be told from the first.
        if (numeric && !key->text().isEmpty()) {
            const QChar typed = key->text().at(0);
            return !ProductFieldRules::acceptsNumberKey(static_cast<QLineEdit *>(w)->text(), typed);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The sizing, centring and loading belong to the first show. Later shows, as after hiding or
// minimising, return early, so a window that the operator has moved stays where it is.
void ProductEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activationQueued) return;
    m_activationQueued = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(sub->sizeHint().expandedTo(sub->minimumSizeHint()));
    CenterInMdi(this, frm_Main::instance());
    // The loading waits for the event loop, so that the show is finished before the records are
    // read.
    QTimer::singleShot(0, this, &ProductEditor::activateFirstTime);
}

// Loads the window once. When a precondition is not met, the refusal is shown and the window
// closed without loading. The return inside the work leaves only the lambda, so the focus line
// below still runs; that works because Qt deletes a window closed with WA_DeleteOnClose later,
// from the event loop.
void ProductEditor::activateFirstTime()
{
    if (m_loaded) return;
    m_loaded = true;
    guarded([this] {
        if (const std::optional<ProductRefusal> missing = m_records.missingPrecondition()) {
            showRefusal(*missing);
            closeWindow();
            return;
        }
        LoadRecords();
    });
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

// An open entry blocks every way of closing the window, the frame's own close button included. In
// Browse the finder is closed along with the editor it reports to.
void ProductEditor::closeEvent(QCloseEvent *event)
{
    if (editorMode() != EditorMode::Browse) {
        EditorButtons::refuseClose(this, QStringLiteral("Save Validation"));
        event->ignore();
        return;
    }
    if (m_finder) m_finder->close();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- loading

void ProductEditor::LoadRecords()
{
    stb_Message->showMessage(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    // Units and brands come first: filling the groups shows a product at once, and its unit can
    // only be selected in a box that is already filled.
    FillUnitAndBrandCombos();
    // Choosing the first group chooses its first category, which loads the
    // list at its newest product.
    FillGroupCombo();
}

// The brand box starts with no row and no text, the unit box at its first unit. The closing
// unitChosen brings the scale in line even when no index change was signalled, as with an empty
// unit list.
void ProductEditor::FillUnitAndBrandCombos()
{
    m_filling = true;
    dbc_Unit->clear();
    for (const ProductLookupRow &r : m_records.unitRows()) dbc_Unit->addItem(r.title, r.key.toLongLong());
    dbc_Unit->setCurrentIndex(dbc_Unit->count() ? 0 : -1);
    dbc_Brand->clear();
    dbc_Brand->addItems(m_records.brands());
    dbc_Brand->setCurrentIndex(-1);
    dbc_Brand->setEditText(QString());
    m_filling = false;
    unitChosen();
}

// Filling is muted and ends at index -1, so that the final move to 0 is a real change and raises
// the signal that loads the categories. With no groups at all nothing further is loaded.
void ProductEditor::FillGroupCombo()
{
    m_filling = true;
    dbc_Group->clear();
    for (const ProductLookupRow &r : m_records.groupRows()) dbc_Group->addItem(r.title, r.key.toLongLong());
    dbc_Group->setCurrentIndex(-1);
    m_filling = false;
    if (dbc_Group->count()) dbc_Group->setCurrentIndex(0);   // loads its categories
}

void ProductEditor::FillCategoryCombo()
{
    // Read before the box is touched: if reading fails, the old categories are still there and
    // m_filling has not been set.
    const QList<ProductLookupRow> rows = m_records.categoryRows(chosenKey(dbc_Group));
    m_filling = true;
    dbc_Category->clear();
    for (const ProductLookupRow &r : rows) dbc_Category->addItem(r.title, r.key.toLongLong());
    // As with the groups, the step through -1 makes sure that choosing row 0 below is signalled
    // and so loads the list.
    dbc_Category->setCurrentIndex(-1);
    m_filling = false;
    // A group without categories leaves the list as it was.
    if (dbc_Category->count()) dbc_Category->setCurrentIndex(0);
}

// Reloads in Browse only, since a reload would replace the contents of an open entry.
void ProductEditor::categoryChosen()
{
    if (editorMode() != EditorMode::Browse || dbc_Category->currentIndex() < 0) return;
    guarded([this] { reloadList(); });
}

// The filter must be set before the load, and the load must come before the buttons, which depend
// on the number of products listed. The grid is filled after the record is shown and then marks
// that record's row itself.
void ProductEditor::reloadList()
{
    m_records.setFilter(chosenKey(dbc_Group), chosenKey(dbc_Category));
    m_records.load();
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    FillGrid();
    SetEntryControls(1);
}

// The standard style has no scale box, so there the call does nothing.
void ProductEditor::unitChosen()
{
    if (txt_Scale) txt_Scale->setText(ProductRecords::unitScaleText(chosenKey(dbc_Unit)));
}

// ---------------------------------------------------------------- modes

void ProductEditor::SetButtonsForMode(EditorMode mode)
{
    // Taken from the loaded list, so callers change the records first and call this afterwards.
    const qint64 listed = m_records.state().ListCount;
    const bool browse = mode == EditorMode::Browse;
    const bool newAllowed = m_rights.allows(RightsGate::AddNew);
    if (browse) buttons->SetButtonsForMode(mode, listed);
    else buttons->SetButtonsForMode(mode, listed);
    // These lines come after the strip has set its own buttons, so the rights and the list count
    // have the last word. Moving, searching, editing and deleting need Browse and at least one
    // listed product.
    for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last, cmd_Search})
        b->setEnabled(browse && listed > 0);
    cmd_Edit->setEnabled(browse && listed > 0 && m_rights.allows(RightsGate::Edit));
    cmd_Delete->setEnabled(browse && listed > 0 && m_rights.allows(RightsGate::Delete));
    // Save and Update keep what the rights gave New in Browse.
    cmd_New->setEnabled(newAllowed);
    // Stays enabled in every mode because the same button cancels an entry.
    cmd_Close->setEnabled(true);
}

// Code 0 opens the boxes for entry, 1 locks them for browsing, 2 empties them without changing
// what is enabled; other codes do nothing. Group, category and grid run opposite to the entry
// boxes, so the list cannot be changed under an open entry.
void ProductEditor::SetEntryControls(int code)
{
    const bool runningNumber = m_records.runningNumber();
    switch (code) {
    case 0:
    case 1: {
        const bool open = code == 0;
        dbc_Group->setEnabled(!open);
        dbc_Category->setEnabled(!open);
        Grid->setEnabled(!open);
        // With running numbers the code is worked out and cannot be typed, even during an entry.
        txt_ProductCode->setEnabled(open && !runningNumber);
        // The short code and the scale are shown but not typed in either mode: one is offered by
        // the records, the other follows the unit.
        if (txt_ProductCodeOld) txt_ProductCodeOld->setEnabled(false);
        if (txt_Scale) txt_Scale->setEnabled(false);
        // The casts give the list one common type. ReOrder and Weight can be null, depending on
        // the style, and are skipped.
        for (QWidget *w : {static_cast<QWidget *>(chk_discontinue), static_cast<QWidget *>(txt_Title),
                           static_cast<QWidget *>(dbc_Brand), static_cast<QWidget *>(dbc_Unit),
                           static_cast<QWidget *>(txt_Unitprice), static_cast<QWidget *>(txt_Unitprice2),
                           static_cast<QWidget *>(txt_SPrice), static_cast<QWidget *>(txt_SPrice2),
                           static_cast<QWidget *>(txt_Remarks), static_cast<QWidget *>(txt_ReOrder),
                           static_cast<QWidget *>(txt_Weight)})
            if (w) w->setEnabled(open);
        break;
    }
    case 2:
        // Brand, unit and scale are not emptied here, so a new product starts with those of the
        // product shown before it.
        m_filling = true;
        for (QLineEdit *box : {txt_ProductCode, txt_ProductCodeOld, txt_ReOrder, txt_Weight, txt_Unitprice,
                               txt_Unitprice2, txt_SPrice, txt_SPrice2})
            if (box) box->clear();
        txt_Title->clear();
        txt_Remarks->clear();
        chk_discontinue->setChecked(false);
        m_filling = false;
        break;
    default:
        break;
    }
}

// Copies an entry into the boxes, the two codes only when asked. Setting the texts does not raise
// textEdited, so the loose prices appear as given in the entry and are not derived again from the
// pack prices.
void ProductEditor::showEntry(const ProductEntry &e, bool withCodes)
{
    m_filling = true;
    if (withCodes) {
        txt_ProductCode->setText(e.code);
        if (txt_ProductCodeOld) txt_ProductCodeOld->setText(e.codeOld);
    }
    txt_Title->setPlainText(e.title);
    dbc_Brand->setEditText(e.brand);
    chooseKey(dbc_Unit, e.unitId);
    if (txt_ReOrder) txt_ReOrder->setText(e.reOrder);
    if (txt_Weight) txt_Weight->setText(e.weight);
    txt_Unitprice->setText(e.unitPrice);
    txt_Unitprice2->setText(e.unitPrice2);
    txt_SPrice->setText(e.salePrice);
    txt_SPrice2->setText(e.salePrice2);
    chk_discontinue->setChecked(e.discontinue);
    txt_Remarks->setPlainText(e.remarks);
    m_filling = false;
    // Needed when the unit is the same as before: the index then does not change and no signal
    // refreshes the scale.
    unitChosen();
}

// The boxes are emptied before the test for a record, so after the last product is deleted, or
// with an empty list, no old code, title or price stays on screen.
void ProductEditor::ShowRecord()
{
    SetEntryControls(2);
    stb_Message->showMessage(m_records.statusText());
    if (!m_records.hasRecord()) return;
    const ProductEntry e = m_records.shownEntry();
    if (txt_ProductCodeOld) drawBarcode(e.codeOld);
    showEntry(e, true);
    followShownRecord();
}

void ProductEditor::drawBarcode(const QString &shortCode)
{
    // A code such as "ABC" has no EAN-13 and brings the message. An empty code or "0" is passed
    // over silently.
    if (!picBarcode || ProductRecords::barcodeNumber(shortCode).isEmpty()) {
        // No symbol for a short code that is no number above 0: the last one stays.
        if (picBarcode && !shortCode.trimmed().isEmpty() && Ean13::MakeEAN13(shortCode).isEmpty()
            && shortCode.trimmed() != QLatin1String("0"))
            MessageService::instance().inform(this, Ean13::InvalidNumber);
        return;
    }
    QImage symbol;
    QString fileError;
    // One call makes the symbol and also writes the picture file, so showing another product
    // replaces the file as well. Short code "123" is drawn as 0000000001236.
    Ean13::MakeEAN13(shortCode, &symbol, &fileError);
    picBarcode->setPixmap(QPixmap::fromImage(symbol));
}

// Null while no finder is open, so callers have to test the result.
frm_SearchWindowProducts *ProductEditor::finder() const
{
    return m_finder.data();
}

QString ProductEditor::statusText() const
{
    return stb_Message->currentMessage();
}

// Rebuilds the whole grid from the list, muted because removing and adding rows can move the
// current cell, which would otherwise show another product. Each row must supply three texts: key,
// code and title.
void ProductEditor::FillGrid()
{
    m_filling = true;
    Grid->setRowCount(0);
    const QList<QStringList> rows = m_records.gridRows();
    Grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            if (c == 1) item->setTextAlignment(Qt::AlignCenter);
            // The grid takes ownership of the item and deletes it when the rows are cleared.
            Grid->setItem(r, c, item);
        }
    m_filling = false;
    followShownRecord();
}

// Finds the row by comparing the key as text with the id column, so it works in whatever order the
// grid stands. A product that the grid does not hold leaves no row selected. Muting keeps the
// selection from coming back through gridRowChosen.
void ProductEditor::followShownRecord()
{
    // The highlighted row is the product shown, wherever the list has it.
    const QString key = QString::number(m_records.state().CurrentKey);
    m_filling = true;
    Grid->clearSelection();
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0) && Grid->item(r, 0)->text() == key) {
            // Column 1 is used because column 0 has no width.
            Grid->setCurrentCell(r, 1);
            Grid->selectRow(r);
            Grid->scrollToItem(Grid->item(r, 1));
            break;
        }
    m_filling = false;
}

// Moves the records to the clicked product and shows it. A negative row is what the grid reports
// when it has no current cell, and it is ignored.
void ProductEditor::gridRowChosen(int row)
{
    if (m_filling || editorMode() != EditorMode::Browse) return;
    if (row < 0 || !Grid->item(row, 0)) return;
    const qint64 key = Grid->item(row, 0)->text().toLongLong();
    guarded([this, key] {
        // A discontinued product of the list is not one the navigator walks.
        if (!m_records.navigateToKey(key)) m_records.navigate(NavigationMode::Newest);
        ShowRecord();
    });
}

// Asks the records to move and redraws only when they did. At either end of the list their message
// is shown and the boxes are left untouched.
void ProductEditor::navigate(qint64 mode)
{
    if (editorMode() != EditorMode::Browse) return;
    guarded([this, mode] {
        const NavigationResult moved = m_records.navigate(mode);
        if (moved.atEnd()) {
            // "You are at the First Record...": the product shown stays.
            MessageService::instance().inform(this, moved.message());
            return;
        }
        ShowRecord();
    });
}

// ---------------------------------------------------------------- entry

ProductEntry ProductEditor::entryFromInputs() const
{
    // The texts are taken as typed, without trimming or conversion. Group and category are read
    // although their boxes are locked during an entry. Fields without a box in this style keep the
    // defaults of ProductEntry.
    ProductEntry e;
    e.code = txt_ProductCode->text();
    if (txt_ProductCodeOld) e.codeOld = txt_ProductCodeOld->text();
    e.title = txt_Title->toPlainText();
    e.brand = dbc_Brand->currentText();
    e.remarks = txt_Remarks->toPlainText();
    if (txt_ReOrder) e.reOrder = txt_ReOrder->text();
    if (txt_Weight) e.weight = txt_Weight->text();
    e.unitPrice = txt_Unitprice->text();
    e.unitPrice2 = txt_Unitprice2->text();
    e.salePrice = txt_SPrice->text();
    e.salePrice2 = txt_SPrice2->text();
    e.groupId = chosenKey(dbc_Group);
    e.categoryId = chosenKey(dbc_Category);
    e.unitId = chosenKey(dbc_Unit);
    e.discontinue = chk_discontinue->isChecked();
    return e;
}

void ProductEditor::NewRecord()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    // Must be read before the boxes are emptied below, because beginNew is given what the shown
    // product had.
    const ProductEntry kept = entryFromInputs();
    guarded([this, &kept] {
        m_records.setFilter(chosenKey(dbc_Group), chosenKey(dbc_Category));
        // Done before any button or box changes, so a failure here leaves the shown product on
        // screen.
        const ProductEntry offered = m_records.beginNew(kept);
        SetButtonsForMode(EditorMode::New);
        // First opened, then emptied. The offered codes are written after this, since emptying
        // clears the code boxes too.
        SetEntryControls(0);
        SetEntryControls(2);
        stb_Message->showMessage(m_records.newRecordStatus());
        m_filling = true;
        txt_ProductCode->setText(offered.code);
        if (txt_ProductCodeOld) txt_ProductCodeOld->setText(offered.codeOld);
        m_filling = false;
        if (txt_ProductCodeOld) drawBarcode(offered.codeOld);
        // Styles A and B start at the title; the standard style at the code
        // when the code may be typed.
        QWidget *first = style() == ProductStyle::Standard && txt_ProductCode->isEnabled()
                             ? static_cast<QWidget *>(txt_ProductCode)
                             : static_cast<QWidget *>(txt_Title);
        if (first->isEnabled()) first->setFocus();
    });
}

// The boxes are not emptied, as they already hold the product to be changed. Right, confirmation
// and beginEdit are passed in that order, and a stop at any of them leaves the window in Browse.
void ProductEditor::EditRecord()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    if (!EditorButtons::ConfirmEdit(this, m_records.hasRecord(), QStringLiteral("Out of Bound"))) return;
    if (!m_records.beginEdit()) return;
    SetButtonsForMode(EditorMode::Edit);
    SetEntryControls(0);
    // Styles A and B with a locked code box get no first box here, so the focus is not moved for
    // them.
    QWidget *first = txt_ProductCode->isEnabled() ? static_cast<QWidget *>(txt_ProductCode)
                     : style() == ProductStyle::Standard ? static_cast<QWidget *>(txt_Title)
                                                          : nullptr;
    if (first) first->setFocus();
}

// Works in two guarded steps, the save and then the redrawing, so that a failure while redrawing
// is not taken for a failed save. A refusal or a failed save returns before the mode is changed,
// and the typed entry stays open.
void ProductEditor::saveEntry()
{
    if (!m_rights.guard(this, editorMode() == EditorMode::New ? RightsGate::AddNew : RightsGate::Edit)) return;
    const ProductEntry e = entryFromInputs();
    // Noted before the save, so that the choice between insert and update rests on the mode the
    // operator was in.
    const bool inserting = editorMode() == EditorMode::New;
    std::optional<ProductRefusal> refused;
    const bool done = guarded([&] { refused = inserting ? m_records.insert(e) : m_records.update(e); });
    if (!done) return;   // told already; the entry stays as typed
    if (refused) {
        showRefusal(*refused);
        return;
    }
    guarded([this] {
        SetButtonsForMode(EditorMode::Browse);
        // The grid comes first so that it already holds a new product when ShowRecord looks for
        // the row to highlight.
        FillGrid();
        ShowRecord();
        SetEntryControls(1);
        // A brand typed new is offered from now on, in its place by name;
        // the brands already offered need no second reading of the books.
        const QString brand = dbc_Brand->currentText().trimmed();
        // The whole text is compared with regard to case, so "alpha" is added even when "Alpha" is
        // already offered.
        if (!brand.isEmpty() && dbc_Brand->findText(brand, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            m_filling = true;
            // Stops at the first brand that is not less than the new one: between "Alpha" and
            // "Gamma", "Beta" goes in at position 1. This relies on the list being sorted.
            int at = 0;
            while (at < dbc_Brand->count() && dbc_Brand->itemText(at) < brand) ++at;
            dbc_Brand->insertItem(at, brand);
            // Dropping the current row can change the text in the box, so the brand is written
            // back afterwards. Both happen muted.
            dbc_Brand->setCurrentIndex(-1);
            dbc_Brand->setEditText(dbc_Brand->itemText(at));
            m_filling = false;
        }
    });
}

// The checks for use elsewhere come before the question, so the operator is asked to confirm only
// a deletion that can go ahead. A refusal, a "no" or a failure in removing leaves the shown
// product and the list as they are.
void ProductEditor::DeleteProduct()
{
    if (!m_rights.guard(this, RightsGate::Delete)) return;
    if (!m_records.hasRecord()) return;
    guarded([this] {
        if (CheckTableRelationships(QStringLiteral("gen_ProductsInfo"), QStringLiteral("ProductID"),
                                    m_records.state().CurrentKey, nullptr, this))
            return;
        if (const std::optional<ProductRefusal> used = m_records.deleteRefusal(entryFromInputs())) {
            showRefusal(*used);
            return;
        }
        if (!EditorButtons::ConfirmDelete(this)) return;
        m_records.removeShown();
        // Redraws from whatever record is current after the removal. The boxes need no locking,
        // since deleting does not open an entry.
        SetButtonsForMode(EditorMode::Browse);
        FillGrid();
        ShowRecord();
    });
}

// In Browse it closes the window. During an entry it asks first, then drops the typed texts by
// showing the records' current product again and locks the boxes.
void ProductEditor::cancelOrClose()
{
    if (editorMode() == EditorMode::Browse) {
        closeWindow();
        return;
    }
    if (!EditorButtons::ConfirmCancel(this)) return;
    guarded([this] {
        m_records.setFilter(chosenKey(dbc_Group), chosenKey(dbc_Category));
        m_records.cancel();
        SetButtonsForMode(EditorMode::Browse);
        ShowRecord();
        FillGrid();
        SetEntryControls(1);
    });
    // The category box is enabled again only when the work above ran to its end; otherwise the
    // focus stays where it is.
    if (dbc_Category->isEnabled()) dbc_Category->setFocus();
}

// ---------------------------------------------------------------- finder and pick lists

void ProductEditor::openFinder()
{
    // The button is also disabled while the list is empty, so the finder does not open then
    // either.
    if (editorMode() != EditorMode::Browse || !cmd_Search->isEnabled()) return;
    auto *finder = new frm_SearchWindowProducts(ProductSearchKind::Products, this);
    m_finder = finder;
    // Allows one selection for each opening; takeFinderSelection takes it back, so a second
    // finished signal has no effect.
    m_searchPending = true;
    connect(finder, &frm_SearchWindowProducts::classificationPicked, this,
            [this](const QVariant &group, const QVariant &category) { takeFinderClassification(group, category); });
    connect(finder, &frm_SearchWindowProducts::finished, this, [this](const QVariant &chosen) {
        if (m_searchPending && isChosen(chosen)) takeFinderSelection(chosen);
    });
    finder->showInWorkArea();
}

// Sets the boxes and lets their signals do the loading. The group has to go first, because the
// category box holds only the categories of the current group. An id that is not in a box is
// ignored, and one already chosen causes no reload.
void ProductEditor::takeFinderClassification(const QVariant &groupId, const QVariant &categoryId)
{
    if (editorMode() != EditorMode::Browse) return;
    // As the operator would: the group loads its categories, the category the list.
    const int group = dbc_Group->findData(groupId.toLongLong());
    if (group >= 0 && group != dbc_Group->currentIndex()) dbc_Group->setCurrentIndex(group);
    const int category = dbc_Category->findData(categoryId.toLongLong());
    if (category >= 0 && category != dbc_Category->currentIndex()) dbc_Category->setCurrentIndex(category);
}

// The pending mark is cleared before the mode is tested, so a choice that arrives during an entry
// is dropped and not kept for later.
void ProductEditor::takeFinderSelection(const QVariant &productId)
{
    m_searchPending = false;
    if (editorMode() != EditorMode::Browse) return;
    guarded([this, &productId] {
        // A discontinued product is not one the navigator walks: the newest
        // of its group and category stays shown.
        if (!m_records.navigateToKey(productId.toLongLong())) m_records.navigate(NavigationMode::Newest);
        ShowRecord();
    });
}

// The brand is set as text, so it need not be in the box's list. A cancelled or empty choice
// leaves the box as it was.
void ProductEditor::pickBrand()
{
    if (!dbc_Brand->isEnabled()) return;
    const QVariant brand = SearchBrand();
    if (brand.isValid() && !brand.toString().isEmpty()) dbc_Brand->setEditText(brand.toString());
}

// The unit is chosen by key. A key that the box does not list leaves it with no unit, as chooseKey
// explains.
void ProductEditor::pickUnit()
{
    if (!dbc_Unit->isEnabled()) return;
    const QVariant unit = SearchUnit();
    if (unit.isValid() && !unit.isNull()) chooseKey(dbc_Unit, unit);
}

// ---------------------------------------------------------------- helpers

QWidget *ProductEditor::fieldWidget(ProductField field) const
{
    // The answer is null for None and for a box that the window's style does not have, so callers
    // must test it.
    switch (field) {
    case ProductField::Group: return dbc_Group;
    case ProductField::Category: return dbc_Category;
    case ProductField::Code: return txt_ProductCode;
    case ProductField::CodeOld: return txt_ProductCodeOld;
    case ProductField::Discontinue: return chk_discontinue;
    case ProductField::Title: return txt_Title;
    case ProductField::Brand: return dbc_Brand;
    case ProductField::Unit: return dbc_Unit;
    case ProductField::ReOrder: return txt_ReOrder;
    case ProductField::Weight: return txt_Weight;
    case ProductField::UnitPrice: return txt_Unitprice;
    case ProductField::UnitPrice2: return txt_Unitprice2;
    case ProductField::SalePrice: return txt_SPrice;
    case ProductField::SalePrice2: return txt_SPrice2;
    case ProductField::Remarks: return txt_Remarks;
    case ProductField::None: break;
    }
    return nullptr;
}

// The message comes first and the focus after it, so that the operator returns to the box
// concerned. A box that is locked or absent leaves the focus alone.
void ProductEditor::showRefusal(const ProductRefusal &refusal)
{
    MessageService::instance().show(this, refusal.text, refusal.caption, iconOf(refusal.icon), QMessageBox::Ok,
                                    QMessageBox::Ok);
    if (QWidget *w = fieldWidget(refusal.focus); w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// True means the work ran to its end. Callers count on it having been run by the time this
// returns: saveEntry reads its refusal right afterwards, and NewRecord passes a local by
// reference.
bool ProductEditor::guarded(const std::function<void()> &work)
{
    // A save's transaction has been rolled back by then; the entry stays as typed.
    return GuardedWork(this, work);
}

// Inside the main window the frame around the editor has to be closed, or it would be left behind
// empty. Either way closeEvent is still asked and can refuse.
void ProductEditor::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}
