/*
 * Builds the whole window of a document-entry screen from what its kind declares, stacked from the
 * heading down to the status bar. The steps of build() hand results on: the header step makes the
 * kind's own boxes, later steps move some of them among the totals or into the status bar, and the
 * totals step returns the cells it shows for the tint and the Enter order. Boxes common to the
 * screens are stored in the screen's members, while those a kind declares are kept in Built under
 * their control names. A common box that a kind does not use is mostly made all the same and
 * hidden, so code that reads or fills it needs no special case; a few members stay unset and are
 * tested before use.
 */
#include "DocumentScreenLayout.h"

#include "DocumentEntryScreen.h"
#include "DocumentLinesModel.h"
#include "behaviours/ScreenBehaviour.h"
#include "shell/AccessKeysFollowBoxes.h"
#include "shell/CaptionedRowLayout.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EntryBoxes.h"
#include "shell/FormToolkit.h"
#include "shell/GridCellEditor.h"
#include "shell/GridWidths.h"
#include "shell/NumberKeys.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// A box every screen has, under the name the kind's screen calls it by.
QLineEdit *box(const DocumentEntryScreen *screen, QWidget *parent, const char *name, int maxLength = 0)
{
    // The object name is the one the kind gives the box, not the name passed in. A lookup by the
    // common name has to go through boxName() as well, as buildTotals does. A maxLength of 0
    // leaves Qt's own limit.
    auto *b = new QLineEdit(parent);
    b->setObjectName(screen->kind().captions.boxName(QString::fromLatin1(name)));
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

// Qt makes a push button inside a dialog auto-default, so Enter could press it from another box;
// that is turned off, since on these screens Enter walks from box to box. The caption's ampersand
// marks the access key.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

QLabel *label(QWidget *parent, const char *text) { return label(parent, QString::fromLatin1(text)); }

} // namespace

DocumentScreenLayout::Built DocumentScreenLayout::build(DocumentEntryScreen *screen, const Behaviours &behaviours)
{
    Built parts;
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(6, 6, 6, 0);
    outer->setSpacing(4);

    screen->lbl_Caption = new QLabel(screen->kind().heading, screen);
    screen->lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont heading = screen->lbl_Caption->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    screen->lbl_Caption->setFont(heading);
    screen->lbl_Caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(screen->lbl_Caption);

    // The header goes first because it also makes the declared boxes that end up among the totals
    // or in the status bar; buildTotals and buildButtons look them up in parts and move them. The
    // tint comes after the buttons because it may colour the print style list, which buildButtons
    // makes.
    buildHeader(screen, parts, outer);
    buildEntryLine(screen, parts, outer);
    buildGrid(screen, parts, behaviours, outer);
    const TotalsStrip cells = buildTotals(screen, parts, outer);
    buildButtons(screen, parts, behaviours, outer);
    tint(screen, parts, cells);

    // The computed boxes are shown, never typed; so is the cash the strip leaves off.
    const bool cashShown = std::any_of(cells.cbegin(), cells.cend(), [screen](const auto &c) { return c.second == screen->txt_CashPaid; });
    for (QLineEdit *computed : {screen->txt_NetQty, screen->txt_TotalAmount, screen->txt_GrossAmount, screen->txt_NetAmount}) ShowAsFigure(computed);
    // The cells are the strip as it ended up, after buildTotals has dropped what the kind does not
    // show. Cash that was dropped there therefore counts as left off too, and becomes a plain
    // figure.
    if (!cashShown) ShowAsFigure(screen->txt_CashPaid);
    screen->txt_PartyCode->setMaximumWidth(90);
    if (screen->kind().partyCodeAlignment != Qt::AlignLeft) screen->txt_PartyCode->setAlignment(screen->kind().partyCodeAlignment);
    screen->txt_ProductCode->setMinimumWidth(130);

    // The boxes must all exist by now, since the order is partly given as control names that are
    // looked up on the screen.
    setEnterOrder(screen, parts, cells);
    // "V.N&o :" in Browse and "C&ode" while a document is typed share their letter.
    AccessKeysFollowBoxes::install(screen);

    // Sizes are declared in twips, 1440 to the inch: at 96 dots to the inch 15 twips make a pixel,
    // so 15195 comes to 1013 pixels.
    const int w = TwipsToPixels(15195, screen), ht = TwipsToPixels(screen->kind().heightTwips, screen);
    screen->resize(w, ht);
    // A product box wider than its share asks for its room.
    if (screen->kind().lines.productTwips > 0) screen->resize(screen->size().expandedTo(screen->sizeHint()));
    // The smallest size is never above the designed one. A kind designed 500 pixels high may not
    // shrink below 500 rather than 560, while one designed 700 high may shrink to 560.
    screen->setMinimumSize(qMin(w, 900), qMin(ht, 560));
    screen->stb_Message->showMessage(QString());
    // Until here a title-strip box has a parent but no place: buildDeclaredHeader made it inside
    // the header group, and no layout holds it yet.
    for (const HeaderField &f : screen->kind().headerFields)
        if (f.place == HeaderPlace::TitleStrip) placeInTitleStrip(screen, parts, outer, f);
    return parts;
}

// The box stands at the right of the heading, its caption over it; two equal
// sides keep the heading in the middle of the window.
void DocumentScreenLayout::placeInTitleStrip(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer, const HeaderField &f)
{
    QWidget *box = parts.headerBoxes.value(f.control);
    // The heading's position in the outer layout is where the strip goes. Once a strip holds the
    // heading the outer layout no longer knows it and indexOf() gives -1, so a screen has room for
    // one title-strip box.
    const int at = outer->indexOf(screen->lbl_Caption);
    if (!box || at < 0) return;
    auto *strip = new QWidget(screen);
    strip->setObjectName(QStringLiteral("TitleStrip"));
    auto *g = new QGridLayout(strip);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    auto *caption = new QLabel(f.caption, strip);
    caption->setBuddy(box);
    // The strip is inserted at the heading's own position first; adding the heading to the strip's
    // grid then takes it out of the outer layout, so the strip ends up exactly where the heading
    // stood.
    outer->insertWidget(at, strip);
    g->addWidget(screen->lbl_Caption, 0, 1, 2, 1, Qt::AlignCenter);
    // As wide as the few characters it takes, at the window's right edge.
    box->setSizePolicy(QSizePolicy::Fixed, box->sizePolicy().verticalPolicy());
    auto *right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(caption);
    right->addWidget(box);
    g->addLayout(right, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    // The empty left column reserves the same width as the box on the right: for a box 80 pixels
    // wide both sides keep at least 80, and their equal stretch shares the rest evenly.
    g->setColumnMinimumWidth(0, box->sizeHint().width());
    g->setColumnMinimumWidth(2, box->sizeHint().width());
}

// The boxes a bill is typed from stand out in the kind's colour, as far as
// its tint reaches; a closed box keeps it, so the screen reads alike in Browse.
void DocumentScreenLayout::tint(DocumentEntryScreen *screen, Built &parts, const TotalsStrip &cells)
{
    const BoxTint &t = screen->kind().tint;
    // A colour of 0 means the kind has no tint, and the palettes stay as they are.
    if (t.colour == 0) return;
    QList<QWidget *> tinted{screen->txt_ProductCode};
    for (const LineField &f : screen->kind().lines.fields)
        if (auto *b = qobject_cast<QLineEdit *>(parts.lineBoxes.value(f.control)); b && !f.hidden) tinted << b;
    for (const auto &cell : cells)
        if (auto *b = qobject_cast<QLineEdit *>(cell.second)) tinted << b;
    // This reaches the line edits anywhere on the screen, not just those of the header. A box
    // already in the list is simply painted twice. The edit inside a combo box or a date box is a
    // line edit too, with that box as its parent, and is passed over so that a list is not half
    // coloured.
    if (t.reach & BoxTint::HeaderBoxes)
        for (QLineEdit *b : screen->findChildren<QLineEdit *>())
            if (!qobject_cast<QComboBox *>(b->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(b->parentWidget())) tinted << b;
    // The print style list is left out here because it has a flag of its own below; a kind can
    // tint its lists and still leave that one plain.
    if (t.reach & BoxTint::Lists)
        for (QComboBox *b : screen->findChildren<QComboBox *>())
            if (b != screen->cbo_PrintStyle) tinted << b;
    if (t.reach & BoxTint::Grid) tinted << screen->Grid;
    if (t.reach & BoxTint::PrintStyle) tinted << screen->cbo_PrintStyle;
    const QColor colour{QRgb(t.colour)};
    for (QWidget *b : tinted) {
        if (!b) continue;
        QPalette p = b->palette();
        // Base is the ground behind the text. The disabled group has to be set as well, since a
        // disabled box paints from it and would otherwise lose the tint.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, QPalette::Base, colour);
        b->setPalette(p);
    }
}

// The header: session, unit, date and number, the party and the remarks.
void DocumentScreenLayout::buildHeader(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer)
{
    const bool changeDue = screen->kind().balanceIsChangeDue();
    auto *header = new QGroupBox(screen);
    auto *h = new QGridLayout(header);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(3);
    screen->dbc_Session = new DataBoundList(header);
    screen->dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    screen->dbc_Session->setMinimumContentsLength(11);
    screen->dbc_Session->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    screen->dbc_BusinessUnit = new DataBoundList(header);
    screen->dbc_BusinessUnit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
    screen->dtp_Date = new DateBox(header);
    screen->dtp_Date->setObjectName(QStringLiteral("dtp_Date"));
    screen->txt_VNo = box(screen, header, "txt_VNo", 9);
    screen->declareNumber(screen->txt_VNo, NumberRole::DocumentNumber);
    screen->cmd_GO = button(header, "cmd_GO", "&?");
    // Thirty pixels, or more where the style needs more room for the caption, so that the question
    // mark is not cut off.
    screen->cmd_GO->setFixedWidth(qMax(30, screen->cmd_GO->minimumSizeHint().width()));
    screen->txt_PartyCode = box(screen, header, "txt_PartyCode", 6);
    // The party's code is the number of its ledger account.
    screen->declareNumber(screen->txt_PartyCode, NumberRole::DigitsCode);
    screen->dbc_Party = new DataBoundList(header);
    screen->dbc_Party->setObjectName(QStringLiteral("dbc_Party"));
    screen->dbc_Party->setMatchesTypedText(true);
    screen->txt_CustomerName = box(screen, header, "txt_CustomerName", 100);
    screen->txt_Remarks = box(screen, header, "txt_Remarks", screen->kind().remarksLength);
    // The label starts as a child of the screen because its place depends on the kind: the party
    // row or the totals strip. Adding it to a layout there gives it its new parent. Where it shows
    // the change due it starts without text.
    screen->lbl_Balance = new QLabel(changeDue ? QString() : QStringLiteral("Balance"), screen);
    screen->lbl_Balance->setObjectName(QStringLiteral("lbl_Balance"));
    // With a balance after the bill there are two balances to show: lbl_BalanceP takes the place
    // in the party row, which leaves lbl_Balance free for the totals. On other kinds lbl_BalanceP
    // is not made, and the code below tests for it.
    if (screen->kind().balance == BalanceBox::AfterBill) {
        screen->lbl_BalanceP = new QLabel(QStringLiteral("Balance"), header);
        screen->lbl_BalanceP->setObjectName(QStringLiteral("lbl_BalanceP"));
    }
    h->addWidget(label(header, screen->kind().captions.session), 0, 0);
    h->addWidget(screen->dbc_Session, 0, 1);
    QLabel *unitLabel = label(header, screen->kind().captions.businessUnit);
    h->addWidget(unitLabel, 0, 2);
    h->addWidget(screen->dbc_BusinessUnit, 0, 3);
    // The list is hidden, not left out, so the screen still has a unit to read and set.
    if (screen->kind().businessUnitHidden) {
        unitLabel->setVisible(false);
        screen->dbc_BusinessUnit->setVisible(false);
    }
    h->addWidget(label(header, "Date :"), 0, 4);
    h->addWidget(screen->dtp_Date, 0, 5);
    auto *vno = new QHBoxLayout;
    vno->addWidget(screen->txt_VNo);
    vno->addWidget(screen->cmd_GO);
    auto *vnoLabel = label(header, "V.N&o :");
    vnoLabel->setBuddy(screen->txt_VNo);
    h->addWidget(vnoLabel, 0, 6);
    h->addLayout(vno, 0, 7);
    const bool noParty = screen->kind().parties == PartyScope::None;
    if (noParty) {
        // Stock moved within the shop names no party; the row holds its type, if it chooses one.
        for (QWidget *w : {static_cast<QWidget *>(screen->txt_PartyCode), static_cast<QWidget *>(screen->dbc_Party),
                           static_cast<QWidget *>(screen->lbl_Balance)}) {
            // The party boxes are made even so, because common code uses them without asking:
            // build() sets the width of txt_PartyCode whatever the kind. Disabling them as well
            // keeps the keyboard out.
            w->setVisible(false);
            w->setEnabled(false);
        }
        // Cbo_Type is made here and nowhere else in the layout, so it exists just for a kind
        // without parties that offers choices; setEnterOrder tests it before use.
        if (!screen->kind().typeChoices.isEmpty()) {
            screen->Cbo_Type = new QComboBox(header);
            screen->Cbo_Type->setObjectName(QStringLiteral("Cbo_Type"));
            screen->Cbo_Type->addItems(screen->kind().typeChoices);
            auto *typeLabel = label(header, "Stock Type :");
            typeLabel->setBuddy(screen->Cbo_Type);
            h->addWidget(typeLabel, 1, 0);
            h->addWidget(screen->Cbo_Type, 1, 1);
        }
    } else {
        // The party list itself is not placed yet. Its width depends on how many declared boxes
        // share the row, which buildDeclaredHeader finds out.
        h->addWidget(label(header, "Code"), 1, 0);
        h->addWidget(screen->txt_PartyCode, 1, 1);
        h->addWidget(label(header, "Party Name"), 1, 2);
    }
    buildDeclaredHeader(screen, parts, header, h, noParty);
    // The grid has eight columns, captions in the even ones and boxes in the odd ones. The
    // captions keep their own size, and the boxes share the width at roughly 2 : 3 : 2 : 1, the
    // business unit's column getting the most.
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 3);
    h->setColumnStretch(5, 2);
    h->setColumnStretch(7, 1);
    outer->addWidget(header);
}

// The kind's own boxes: beside the party, on rows under the remarks,
// among the totals or in the status bar.
void DocumentScreenLayout::buildDeclaredHeader(DocumentEntryScreen *screen, Built &parts, QGroupBox *header, QGridLayout *h, bool noParty)
{
    const bool changeDue = screen->kind().balanceIsChangeDue();
    for (const HeaderField &f : screen->kind().headerFields) {
        // The totals group does not exist yet, so a box meant for it is parented to the screen and
        // moved by buildTotals. A status bar box starts in the header and is moved by
        // buildButtons.
        QWidget *parent = f.place == HeaderPlace::Totals ? nullptr : header;
        parts.headerBoxes.insert(f.control, EntryBoxes::build(f, parent ? parent : screen));
        // A number field is expected to be built as a line edit; the cast would hand on null for
        // anything else.
        if (f.kind == HeaderFieldKind::Number)
            screen->declareNumber(qobject_cast<QLineEdit *>(parts.headerBoxes.value(f.control)), f.role);
        if (!f.button.isEmpty()) {
            auto *b = new QPushButton(f.buttonCaption, parent ? parent : screen);
            b->setObjectName(f.button);
            b->setAutoDefault(false);
            b->setFixedWidth(qMax(30, b->minimumSizeHint().width()));
            // The button is filed under its box's control name, so that whoever places the box
            // finds the button with the same key. Its own name, f.button, is the object name,
            // which the Enter order compares.
            parts.headerButtons.insert(f.control, b);
        }
    }
    // A control the kind does not declare is missing from the map, which gives null, and the cast
    // keeps it null. These three members are therefore null on screens without such a box and must
    // be tested before use.
    screen->txt_ArmyNo = qobject_cast<QLineEdit *>(parts.headerBoxes.value(QStringLiteral("txt_ArmyNo")));
    screen->txt_Received = qobject_cast<QLineEdit *>(parts.headerBoxes.value(QStringLiteral("txt_Received")));
    screen->txt_CashierName = qobject_cast<QLineEdit *>(parts.headerBoxes.value(QStringLiteral("txt_CashierName")));
    // Places one declared box with its caption in the given column and the box in the next. A
    // check box gets no label, so its caption column stays empty. Where the field has a button,
    // box and button share the box's cell.
    const auto placeHeader = [&](const HeaderField &f, int row, int column, int span) {
        QWidget *w = parts.headerBoxes.value(f.control);
        if (f.kind != HeaderFieldKind::Check) {
            auto *l = new QLabel(f.caption, header);
            l->setBuddy(w);
            h->addWidget(l, row, column);
        }
        if (QPushButton *b = parts.headerButtons.value(f.control)) {
            auto *pair = new QHBoxLayout;
            pair->addWidget(w);
            pair->addWidget(b);
            h->addLayout(pair, row, column + 1, 1, span);
            return;
        }
        h->addWidget(w, row, column + 1, 1, span);
    };
    // Without a party the row's boxes follow the stock type.
    int partyColumn = noParty ? 2 : 4;
    for (const HeaderField &f : screen->kind().headerFields)
        if (f.place == HeaderPlace::PartyRow) {
            // A box uses two columns, one for the caption and one for itself. Beside a party the
            // first takes columns 4 and 5; without one it takes 2 and 3, and the next 4 and 5.
            placeHeader(f, 1, partyColumn, 1);
            partyColumn += 2;
        }
    if (!noParty) {
        // A partyColumn still at 4 means no declared box joined the row, so the party list spreads
        // over columns 3 to 5; otherwise it keeps to column 3. This is why the loop above has to
        // run first.
        h->addWidget(screen->dbc_Party, 1, 3, 1, partyColumn == 4 ? 3 : 1);
        // Columns 6 and 7 hold the party's balance. A kind that shows change due puts nothing
        // here, as its lbl_Balance belongs to the totals.
        if (screen->lbl_BalanceP) h->addWidget(screen->lbl_BalanceP, 1, 6, 1, 2);
        else if (!changeDue) h->addWidget(screen->lbl_Balance, 1, 6, 1, 2);
    }
    if (screen->kind().customerName) {
        h->addWidget(new QLabel(screen->kind().captions.customerName, header), 2, 0);
        h->addWidget(screen->txt_CustomerName, 2, 1, 1, 3);
        h->addWidget(label(header, screen->kind().captions.remarks), 2, 4);
        h->addWidget(screen->txt_Remarks, 2, 5, 1, 3);
    } else {
        // A purchase by weight names no contact: the remarks take the row.
        screen->txt_CustomerName->setVisible(false);
        // The box stays in existence for code that fills or clears it, and being disabled it takes
        // no focus.
        screen->txt_CustomerName->setEnabled(false);
        h->addWidget(label(header, screen->kind().captions.remarks), 2, 0);
        h->addWidget(screen->txt_Remarks, 2, 1, 1, 7);
    }
    int own = 0;
    for (const HeaderField &f : screen->kind().headerFields)
        if (f.place == HeaderPlace::OwnRow) {
            // Four boxes to a row, two columns each, starting at row 3. The third box (own = 2)
            // lands in row 3, column 4; the fifth (own = 4) opens row 4 at column 0.
            placeHeader(f, 3 + own / 4, (own % 4) * 2, 1);
            ++own;
        }
}

// The entry line a product is typed on before it joins the grid.
void DocumentScreenLayout::buildEntryLine(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer)
{
    const LineLayout &layout = screen->kind().lines;
    parts.entryFrame = new QFrame(screen);
    parts.entryFrame->setFrameShape(QFrame::StyledPanel);
    // A line too wide for the window goes on in a second row; the keys keep their order.
    auto *e = new CaptionedRowLayout(parts.entryFrame);
    e->setContentsMargins(6, 3, 6, 3);
    e->setCaptionSpacing(1);
    screen->txt_ProductCode = box(screen, parts.entryFrame, "txt_ProductCode", 20);
    // Without this rule the code box takes letters as well as digits, up to its 20 characters.
    if (layout.numericProductCode) screen->declareNumber(screen->txt_ProductCode, NumberRole::DigitsCode);
    if (layout.codeAlignment != Qt::AlignLeft) screen->txt_ProductCode->setAlignment(layout.codeAlignment);
    screen->dbc_Product = new DataBoundList(parts.entryFrame);
    screen->dbc_Product->setObjectName(QStringLiteral("dbc_Product"));
    screen->dbc_Product->setMatchesTypedText(true);
    if (layout.productTwips > 0) screen->dbc_Product->setMinimumWidth(TwipsToPixels(layout.productTwips, screen));
    screen->lbl_StockQty = new QLabel(parts.entryFrame);
    screen->lbl_StockQty->setObjectName(QStringLiteral("lbl_StockQty"));
    screen->cmd_AddEntry = button(parts.entryFrame, "cmd_AddEntry", "&Add ");
    screen->cmd_ClearEntry = button(parts.entryFrame, "cmd_ClearEntry", "Clea&r ");
    auto *titleLabel = label(parts.entryFrame, "Product &Title");
    titleLabel->setBuddy(screen->dbc_Product);
    auto *codeLabel = new QLabel(layout.codeCaption, parts.entryFrame);
    codeLabel->setBuddy(screen->txt_ProductCode);
    e->addCell(codeLabel, screen->txt_ProductCode, 2);
    // The product's caption and its stock share the cell above the product, side by side.
    auto *stock = new QHBoxLayout;
    stock->addWidget(titleLabel);
    stock->addStretch();
    // Where the stock label carries its caption in its own text, a fixed caption beside it would
    // say it twice.
    if (!layout.stockLabelIsCaption) {
        QLabel *stockCaption = label(parts.entryFrame, "Stock Available :");
        stockCaption->setObjectName(QStringLiteral("lbl_StockCaption"));
        stock->addWidget(stockCaption);
    }
    stock->addWidget(screen->lbl_StockQty);
    e->addCell(stock, screen->dbc_Product, layout.productStretch);
    for (const LineField &f : layout.fields) {
        QWidget *w = buildLineBox(parts, f);
        // The box is filed before the test for hidden fields, so a hidden one can still be found
        // by its control name when a line is loaded or stored.
        parts.lineBoxes.insert(f.control, w);
        if (f.hidden) {
            // A value loaded with a stored line still travels with it.
            w->setVisible(false);
            w->setEnabled(false);
            continue;
        }
        e->addCell(new QLabel(f.caption, parts.entryFrame), w, f.stretch);
        // A declared width is an upper limit, not a fixed size; 0 leaves the box free to grow by
        // its stretch.
        if (f.widthTwips > 0) w->setMaximumWidth(TwipsToPixels(f.widthTwips, screen));
    }
    // The buttons have no caption above them. A caption may be a widget or a layout, as with the
    // stock row, so a bare nullptr would not say which of the two is meant; the cast does.
    e->addCell(static_cast<QWidget *>(nullptr), screen->cmd_AddEntry);
    e->addCell(static_cast<QWidget *>(nullptr), screen->cmd_ClearEntry);
    if (layout.buttonTwips > 0)
        for (QWidget *b : {screen->cmd_AddEntry, screen->cmd_ClearEntry}) b->setMaximumWidth(TwipsToPixels(layout.buttonTwips, screen));
    outer->addWidget(parts.entryFrame);
}

// The grid of the bill's lines, and the open bills beside it where the kind keeps them.
void DocumentScreenLayout::buildGrid(DocumentEntryScreen *screen, Built &parts, const Behaviours &behaviours, QVBoxLayout *outer)
{
    const LineLayout &layout = screen->kind().lines;
    screen->Grid = new QTableView(screen);
    screen->Grid->setObjectName(QStringLiteral("Grid"));
    // The model must already exist and know its columns, since the widths and the editable columns
    // below are read from it.
    screen->Grid->setModel(screen->lines());
    screen->Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    screen->Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own cell editing is switched off; corrections go through the GridCellEditor made below,
    // which knows the columns open to change.
    screen->Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    screen->Grid->setWordWrap(true);
    screen->Grid->verticalHeader()->setVisible(false);
    // The factor scales the height the header asks for by itself: a hint of 24 pixels with a
    // factor of 1.5 gives at least 36, room for captions of more than one line.
    screen->Grid->horizontalHeader()->setMinimumHeight(int(screen->Grid->horizontalHeader()->sizeHint().height() * layout.headerHeight));
    const QList<LineColumn> &cols = screen->lines()->columns();
    SetColumnWidths(screen->Grid, QList<GridColumn>(cols.cbegin(), cols.cend()));
    // The column captioned "Item Title" takes whatever width the others leave. It is found by its
    // caption, so a kind that words it differently, or hides it with a width of 0, keeps -1 here
    // and its columns stay at their declared widths.
    int stretchColumn = -1;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).twips > 0 && cols.at(i).caption == QLatin1String("Item Title")) stretchColumn = i;
    if (stretchColumn >= 0) screen->Grid->horizontalHeader()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
    QWidget *beside = nullptr;
    // Each behaviour is asked, and one with nothing to add returns null. There is room for one
    // widget beside the grid.
    for (const auto &b : behaviours)
        if (QWidget *w = b->buildBesideGrid()) beside = w;
    // Tab leaves a grid for the totals and the buttons; the arrows walk its cells.
    screen->Grid->setTabKeyNavigation(false);
    if (screen->Grid1) screen->Grid1->setTabKeyNavigation(false);
    // A column can be corrected in place when it names the line value it edits and is visible; a
    // width of 0 marks a hidden column, which the cursor must not open.
    QList<int> editable;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).edits != LineValue::None && cols.at(i).twips > 0) editable << i;
    // With no such column no editor is made, so users of parts.cellEditor have to allow for a grid
    // that cannot be typed in.
    if (!editable.isEmpty()) {
        parts.cellEditor = new GridCellEditor(screen->Grid);
        parts.cellEditor->setObjectName(QStringLiteral("txt_Grid"));
        // The figure being corrected reads in the middle of its cell, in bold.
        parts.cellEditor->setAlignment(Qt::AlignCenter);
        QFont bold = parts.cellEditor->font();
        bold.setBold(true);
        parts.cellEditor->setFont(bold);
        parts.cellEditor->setEditableColumns(editable);
        for (int i : std::as_const(editable))
            if (cols.at(i).editChars > 0) parts.cellEditor->setLimit(cols.at(i).editChars);
        // A cell of figures takes the keys its box of the entry line takes.
        bool figures = true;
        std::optional<NumberRule> rule;
        for (int i : std::as_const(editable)) {
            // The column is matched to the entry line's box by the value both stand for, and
            // hidden boxes do not count, as nobody types in them.
            const LineField *typedIn = nullptr;
            for (const LineField &f : layout.fields)
                if (f.value == cols.at(i).edits && !f.hidden) typedIn = &f;
            if (!typedIn || typedIn->kind != LineFieldKind::Number) {
                // One editor serves all the editable columns, so a single column without a number
                // box on the entry line leaves it open to any text; a number rule would block
                // typing there.
                figures = false;
                continue;
            }
            // Cells that hold different figures share the plain number's rule.
            const NumberRule r = numberRule(*typedIn);
            // The first column's rule holds as long as the others have the same number of
            // decimals. Two columns of 2 decimals keep that rule; one of 3 and one of 2 fall back
            // to the plain amount, since the one editor cannot follow both.
            if (!rule) rule = r;
            else if (rule->decimals != r.decimals) rule = NumberRule::amount();
        }
        if (figures && rule) new NumberKeys(parts.cellEditor, *rule);
    }
    if (beside) {
        auto *side = new QHBoxLayout;
        // The grid takes the spare width and its neighbour keeps its own. The row's stretch of 1
        // in the outer layout gives it the height left over when the window grows.
        side->addWidget(screen->Grid, 1);
        side->addWidget(beside);
        outer->addLayout(side, 1);
    } else {
        outer->addWidget(screen->Grid, 1);
    }
}

// The totals strip, in the kind's cells; the cells shown are returned for the Enter order.
DocumentScreenLayout::TotalsStrip DocumentScreenLayout::buildTotals(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer)
{
    const bool changeDue = screen->kind().balanceIsChangeDue();
    auto *totals = new QGroupBox(screen);
    auto *t = new QGridLayout(totals);
    t->setContentsMargins(6, 3, 6, 3);
    t->setVerticalSpacing(2);
    screen->txt_NetQty = box(screen, totals, "txt_NetQty");
    screen->txt_TotalAmount = box(screen, totals, "txt_TotalAmount");
    screen->txt_Expense = box(screen, totals, "txt_Expense", 12);
    screen->declareNumber(screen->txt_Expense, NumberRole::Money);
    // The two tax boxes exist just for kinds with taxes; elsewhere they are null, which is why the
    // loops below test each box.
    if (screen->kind().taxes) {
        screen->txt_SaleTax = box(screen, totals, "txt_SaleTax", 12);
        screen->txt_AdvTax = box(screen, totals, "txt_AdvTax", 12);
        screen->declareNumber(screen->txt_SaleTax, NumberRole::Money);
        screen->declareNumber(screen->txt_AdvTax, NumberRole::Money);
    }
    screen->txt_GrossAmount = box(screen, totals, "txt_GrossAmount");
    screen->txt_SpecicalDisc = box(screen, totals, "txt_SpecicalDisc", 6);
    // A discount the lines give is no box to type in.
    screen->declareNumber(screen->txt_SpecicalDisc,
                          screen->kind().lines.discountFromLines ? NumberRole::Figure : NumberRole::Money);
    screen->txt_NetAmount = box(screen, totals, "txt_NetAmount");
    screen->txt_CashPaid = box(screen, totals, "txt_CashPaid", 9);
    screen->declareNumber(screen->txt_CashPaid, NumberRole::Money);
    for (QLineEdit *n : {screen->txt_NetQty, screen->txt_TotalAmount, screen->txt_Expense, screen->txt_GrossAmount, screen->txt_SpecicalDisc, screen->txt_NetAmount,
                         screen->txt_CashPaid, screen->txt_SaleTax, screen->txt_AdvTax})
        if (n) n->setAlignment(screen->kind().totalsAlignment);
    // The boxes are keyed by object name, that is by the name this kind gives them. The lookup for
    // a cell below therefore translates the cell's control through boxName() before searching.
    QHash<QString, QWidget *> totalsBoxes;
    for (QWidget *w : std::initializer_list<QWidget *>{screen->txt_NetQty, screen->txt_TotalAmount, screen->txt_SaleTax, screen->txt_AdvTax,
                                                        screen->txt_Expense, screen->txt_GrossAmount, screen->txt_SpecicalDisc,
                                                        screen->txt_NetAmount, screen->txt_CashPaid, screen->lbl_Balance})
        if (w) totalsBoxes.insert(w->objectName(), w);
    TotalsStrip cells;
    QFont big = screen->txt_NetAmount->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    for (const TotalsCell &cell : screen->kind().totalsCells()) {
        // A cell may name a common box or one the kind declared itself; the common ones are looked
        // for first. A name found in neither place gives null, and the cell is skipped without a
        // gap in the strip.
        QWidget *w = totalsBoxes.value(screen->kind().captions.boxName(cell.control), parts.headerBoxes.value(cell.control));
        if (!w) continue;
        // Moves in what was made elsewhere, such as the balance label or a declared totals box.
        // The check further down for boxes left off the strip goes by this parent.
        w->setParent(totals);
        if (cell.large) w->setFont(big);
        cells << qMakePair(cell.caption, w);
    }
    // A box the kind keeps among the totals that the strip leaves out is kept, never shown.
    for (const HeaderField &f : screen->kind().headerFields)
        if (f.place == HeaderPlace::Totals &&
            std::none_of(cells.cbegin(), cells.cend(), [&](const auto &c) { return c.second == parts.headerBoxes.value(f.control); }))
            parts.headerBoxes.value(f.control)->setVisible(false);
    // In these two cases the balance stands among the figures of the strip, so it is lined up like
    // one and keeps 90 pixels even while it is empty.
    if (changeDue || screen->lbl_BalanceP) {
        screen->lbl_Balance->setMinimumWidth(90);
        screen->lbl_Balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The cash left off the strip is the bill itself, paid across the counter.
    if (!screen->kind().billTotals) {
        // Nothing is charged or paid: the lines' count and total are the whole bill.
        for (int i = int(cells.size()) - 1; i >= 2; --i) {
            // Walks from the last cell down to the third, because removing a cell shifts those
            // behind it: with five cells it drops 4, 3 and 2 and keeps 0 and 1. The box is hidden
            // before its cell goes, as it will have no place in the strip.
            cells.at(i).second->setVisible(false);
            cells.removeAt(i);
        }
    }
    // A box the strip leaves off still carries its figure (the cash left off
    // is the bill itself, paid across the counter), out of sight: left
    // visible it would stand over the strip's first caption.
    for (QWidget *w : std::as_const(totalsBoxes))
        if (w->parentWidget() == totals && std::none_of(cells.cbegin(), cells.cend(), [w](const auto &c) { return c.second == w; }))
            w->setVisible(false);
    // Each cell is one column, its caption in the first row and its box below. Making the box the
    // buddy lets an access key in the caption lead to it.
    for (int i = 0; i < cells.size(); ++i) {
        auto *l = new QLabel(cells.at(i).first, totals);
        l->setBuddy(cells.at(i).second);
        t->addWidget(l, 0, i);
        t->addWidget(cells.at(i).second, 1, i);
    }

    outer->addWidget(totals);
    // The returned cells are those really shown, after the removal above, so the tint and the
    // Enter order do not reach for boxes that were dropped.
    return cells;
}

// The buttons, and the status bar with the print presets.
void DocumentScreenLayout::buildButtons(DocumentEntryScreen *screen, Built &parts, const Behaviours &behaviours, QVBoxLayout *outer)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(3);
    screen->cmd_First = button(screen, "cmd_First", "&First");
    screen->cmd_Previous = button(screen, "cmd_Previous", "Pre&vious");
    screen->cmd_Next = button(screen, "cmd_Next", "Ne&xt");
    screen->cmd_Last = button(screen, "cmd_Last", "&Last");
    screen->cmd_New = button(screen, "cmd_New", "&New");
    screen->cmd_Edit = button(screen, "cmd_Edit", "&Edit");
    screen->cmd_Delete = button(screen, "cmd_Delete", "&Delete");
    screen->cmd_Search = button(screen, "cmd_Search", "Searc&h");
    screen->cmd_Print = button(screen, "cmd_Print", "&Print");
    screen->cmd_Close = button(screen, "cmd_Close", "&Close");
    screen->chk_AutoPrint = new QCheckBox(QStringLiteral("Auto Print"), screen);
    screen->chk_AutoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    screen->cbo_PrintStyle = new QComboBox(screen);
    screen->cbo_PrintStyle->setObjectName(QStringLiteral("cbo_PrintStyle"));
    // The order of this list is the order on the bar from left to right.
    for (QPushButton *b : {screen->cmd_First, screen->cmd_Previous, screen->cmd_Next, screen->cmd_Last, screen->cmd_New, screen->cmd_Edit, screen->cmd_Delete, screen->cmd_Search, screen->cmd_Print,
                           screen->cmd_Close})
        bar->addWidget(b);
    outer->addLayout(bar);
    // The print presets and the cashier sit beside the status text.
    screen->stb_Message = new QStatusBar(screen);
    screen->stb_Message->setObjectName(QStringLiteral("stb_Message"));
    screen->stb_Message->setSizeGripEnabled(false);
    // The presets are gathered in one widget, so the status bar treats them as a single item and
    // the behaviours have one row to add to.
    auto *presets = new QWidget(screen->stb_Message);
    auto *p = new QHBoxLayout(presets);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(screen->chk_AutoPrint);
    p->addSpacing(12);
    p->addWidget(label(presets, "Print Style :"));
    p->addWidget(screen->cbo_PrintStyle);
    for (const HeaderField &f : screen->kind().headerFields) {
        // A box of the title strip leaves the bar the room it has at the counters.
        if (f.place == HeaderPlace::TitleStrip) p->addSpacing(12);
        if (f.place != HeaderPlace::StatusBar) continue;
        QWidget *w = parts.headerBoxes.value(f.control);
        // The box was made inside the header group and must leave it, or it would still belong to
        // the header.
        w->setParent(presets);
        p->addSpacing(12);
        if (f.kind != HeaderFieldKind::Check) p->addWidget(new QLabel(f.caption, presets));
        p->addWidget(w);
    }
    // Behaviours add their own controls after the declared boxes, while the row is still being
    // filled.
    for (const auto &b : behaviours) b->buildStatusBar(presets, p);
    // A permanent widget stands at the right end of the bar, and messages shown in the bar do not
    // cover it.
    screen->stb_Message->addPermanentWidget(presets);
    outer->addWidget(screen->stb_Message);
}

// Gathers the stops into one list, from the header through the entry line and the grid to the
// boxes named after it, then chains them as Qt's tab order. A box is entered in the list once, at
// the place where the clerk should meet it: Qt keeps a single position for each widget.
void DocumentScreenLayout::setEnterOrder(DocumentEntryScreen *screen, Built &parts, const TotalsStrip &cells)
{
    const LineLayout &layout = screen->kind().lines;
    // Enter follows this order; a header box the kind puts after the grid stops there only.
    const QStringList afterGrid = screen->kind().keysAfterGrid();
    QList<QWidget *> order{screen->dbc_Session, screen->dbc_BusinessUnit, screen->dtp_Date, screen->txt_VNo, screen->cmd_GO};
    if (screen->kind().parties != PartyScope::None) order << screen->txt_PartyCode << screen->dbc_Party;
    if (screen->Cbo_Type) order << screen->Cbo_Type;
    for (const HeaderField &f : screen->kind().headerFields)
        if (f.place == HeaderPlace::PartyRow && !afterGrid.contains(f.control)) {
            // Box and button are tested apart, each by its own name, so a kind can leave the box
            // in the header's order and move just its button behind the grid.
            order << parts.headerBoxes.value(f.control);
            // Its button comes next (Load, after the category).
            if (QPushButton *b = parts.headerButtons.value(f.control); b && !afterGrid.contains(b->objectName())) order << b;
        }
    // A kind that names its path replaces the customer, the remarks and the own-row boxes with its
    // list, in that order; a box it does not name is no stop here. A name the screen does not know
    // gives null and is passed over.
    if (const QStringList &named = screen->kind().enterPath.boxes; !named.isEmpty()) {
        for (const QString &name : named)
            if (QWidget *w = screen->control(name)) order << w;
    } else {
        if (screen->kind().customerName) order << screen->txt_CustomerName;
        order << screen->txt_Remarks;
        for (const HeaderField &f : screen->kind().headerFields)
            if (f.place == HeaderPlace::OwnRow) order << parts.headerBoxes.value(f.control);
    }
    order << screen->txt_ProductCode << screen->dbc_Product;
    // Labels show a looked-up figure and take no typing, and hidden boxes cannot be reached, so
    // neither is a stop.
    for (const LineField &f : layout.fields)
        if (!f.hidden && f.kind != LineFieldKind::Label) order << parts.lineBoxes.value(f.control);
    order << screen->cmd_AddEntry << screen->cmd_ClearEntry << screen->Grid;
    // These names come last and may be boxes or buttons. The same list decides below which boxes
    // of the totals stay stops: the others can still be clicked into, but Tab passes them by.
    for (const QString &name : afterGrid)
        if (QWidget *w = screen->control(name)) order << w;
    // A box of the totals the order leaves out is no stop (the counter's: Esc leads to Received).
    for (const auto &cell : cells)
        if (qobject_cast<QLineEdit *>(cell.second) &&
            std::none_of(afterGrid.cbegin(), afterGrid.cend(), [&](const QString &n) { return screen->control(n) == cell.second; }))
            cell.second->setFocusPolicy(Qt::ClickFocus);
    // The pairs are linked from front to back, since Qt places the second widget right behind the
    // first. For A, B, C that is A-B and then B-C; linked the other way round, B would move away
    // from C again.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// Makes the box for one field of the entry line as a child of the entry frame, which must
// therefore exist already. Caption, width and place are left to buildEntryLine. A new kind of
// field needs its own case here, because the widget is used right after the switch.
QWidget *DocumentScreenLayout::buildLineBox(const Built &parts, const LineField &f)
{
    QWidget *w = nullptr;
    switch (f.kind) {
    case LineFieldKind::Date: {
        auto *d = new DateBox(parts.entryFrame);
        // An empty format keeps the one the date box has by itself.
        if (!f.displayFormat.isEmpty()) d->setDisplayFormat(f.displayFormat);
        w = d;
        break;
    }
    case LineFieldKind::Choice: {
        auto *c = new QComboBox(parts.entryFrame);
        c->addItems(f.entries);
        // The list cannot be typed in, so this picks the entry whose text matches the cleared
        // value; if none matches, the first entry stays chosen.
        c->setCurrentText(f.cleared);
        w = c;
        break;
    }
    case LineFieldKind::Label: {
        // A figure the line looks up for the clerk to read, in blue.
        auto *l = new QLabel(parts.entryFrame);
        // The field declares how the figure stands from left to right; centring it vertically
        // keeps it level with the boxes beside it.
        l->setAlignment(f.alignment | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(p);
        w = l;
        break;
    }
    case LineFieldKind::Text:
    case LineFieldKind::Number: {
        auto *b = new QLineEdit(parts.entryFrame);
        // A length of 0 means that the field declares no limit.
        if (f.maxLength > 0) b->setMaxLength(f.maxLength);
        if (f.alignment != Qt::AlignLeft) b->setAlignment(f.alignment);
        w = b;
        break;
    }
    }
    // The name is the field's control name as declared, without the kind's renaming that box()
    // applies, and it is the same key parts.lineBoxes uses.
    w->setObjectName(f.control);
    return w;
}
