#include "DocumentScreenWiring.h"

#include "DocumentEntryScreen.h"
#include "DocumentLinesModel.h"
#include "DocumentScreenHandlers.h"
#include "EntryLineBoxes.h"
#include "PulledLine.h"
#include "DocumentDraftBoxes.h"
#include "DocumentFinderLink.h"
#include "behaviours/ScreenBehaviour.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/MessageService.h"
#include "shell/ActivationWatch.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EntryBoxes.h"
#include "shell/EnterAsTab.h"
#include "shell/EscapeKey.h"
#include "shell/FirstActivation.h"
#include "shell/GridCellEditor.h"
#include "shell/NumberKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <memory>
#include <utility>

void DocumentScreenWiring::wire(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    // The entry line's boxes tell the draft what they hold before anything they lead to is figured.
    h->entryLine().wire(screen, screen->txt_ProductCode);
    wireNumberKeys(screen, h);
    wireButtons(screen, h);
    wireTyping(screen, h);
    wireGrid(screen, h);
    wireKeys(screen, h);
    // Emptied by the first load: the window has loaded even when it finds no document.
    if (screen->kind().lines.stockLabelIsCaption) screen->lbl_StockQty->setText(QStringLiteral("Stock Available"));
    for (const auto &b : h->behaviours()) b->wire();
    new FirstActivation(screen, [h] { h->activateFirstTime(); }, [screen, h] {
        // The finder's choice is shown when the clerk is back. The focus stays on
        // the control it last had: on Save it would let the next Enter store the
        // bill half typed.
        if (screen->isLoaded()) h->finderLink().cameBack();
    }, ActivationWatch::WorkAreaToo);
}

// The number boxes take the number keys alone; a paste passes the same rule.
void DocumentScreenWiring::wireNumberKeys(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    const LineLayout &layout = screen->kind().lines;
    // Each box as it was declared: money in paisa, a document's number, a code of digits.
    for (const auto &[box, role] : std::as_const(h->numberBoxes())) NumberKeys::forRole(box, role);
    // The line's boxes as they were declared: money in paisa, a rate to four
    // places, a quantity to as many as typed. A point or a minus the box
    // lets through of its own comes on top.
    for (const LineField &f : layout.fields) {
        QLineEdit *b = screen->lineBox(f.control);
        if (!b || f.hidden || f.kind != LineFieldKind::Number) continue;
        NumberKeys *keys = f.role ? NumberKeys::forRole(b, *f.role) : new NumberKeys(b, numberRule(f));
        if (f.minusPasses || f.pointAlwaysPasses) keys->setRule(numberRule(f));
    }
}

void DocumentScreenWiring::wireButtons(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    QObject::connect(screen->cmd_First, &QPushButton::clicked, screen, [h] { h->navigate(NavigationMode::First); });
    QObject::connect(screen->cmd_Previous, &QPushButton::clicked, screen, [h] { h->navigate(NavigationMode::Previous); });
    QObject::connect(screen->cmd_Next, &QPushButton::clicked, screen, [h] { h->navigate(NavigationMode::Next); });
    QObject::connect(screen->cmd_Last, &QPushButton::clicked, screen, [h] { h->navigate(NavigationMode::Last); });
    QObject::connect(screen->cmd_GO, &QPushButton::clicked, screen, [h] { h->findByNumber(); });
    QObject::connect(screen->cmd_Search, &QPushButton::clicked, screen, [h] { h->finderLink().open(); });
    QObject::connect(screen->cmd_New, &QPushButton::clicked, screen, [h] { h->newClicked(); });
    QObject::connect(screen->cmd_Edit, &QPushButton::clicked, screen, [h] { h->EditDocument(); });
    QObject::connect(screen->cmd_Delete, &QPushButton::clicked, screen, [h] {
        for (const auto &b : h->behaviours())
            if (b->deleteClicked()) return;
        h->DeleteDocument();
    });
    QObject::connect(screen->cmd_Print, &QPushButton::clicked, screen, [h] { h->printClicked(); });
    QObject::connect(screen->cmd_Close, &QPushButton::clicked, screen, [h] { h->closeClicked(false); });
    QObject::connect(screen->cmd_AddEntry, &QPushButton::clicked, screen, [h] { h->addLine(); });
    QObject::connect(screen->cmd_ClearEntry, &QPushButton::clicked, screen, [h] { h->ClearLineEntry(); });
}

// What the clerk types is figured as it is typed: the line, the party, the bill.
void DocumentScreenWiring::wireTyping(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    const LineLayout &layout = screen->kind().lines;
    wireChoices(screen, h);
    // What the clerk types into the totals and the header reaches the draft
    // first, before anything it leads to is figured. A header box set by
    // other means (a pick list's code) reaches it too.
    // A handler before this one may have written the box afresh (a percent
    // cut back to a hundred): the text the signal still carries is stale,
    // and the box's own is the one the draft takes.
    const auto takeInto = [screen, h](QLineEdit *box, const QString &control) {
        const auto take = [h, box, control](const QString &text) {
            if (text == box->text()) h->typedIntoDraft(control, text);
        };
        QObject::connect(box, &QLineEdit::textEdited, screen, take);
        QObject::connect(box, &QLineEdit::textChanged, screen, take);
    };
    for (const auto &[control, box] : h->draftBoxes().textBoxes()) takeInto(box, control);
    for (const auto &[control, box] : h->draftBoxes().figureBoxes()) {
        if (!box) continue;
        const QString shared = control;
        QObject::connect(box, &QLineEdit::textEdited, screen, [h, box, shared](const QString &text) {
            if (text == box->text()) h->typedIntoDraft(shared, text);
        });
    }
    for (const HeaderField &f : screen->kind().headerFields) {
        auto *box = qobject_cast<QLineEdit *>(screen->headerControl(f.control));
        if (!box || DocumentDraft::figure(f.control)) continue;
        takeInto(box, f.control);
    }
    for (QLineEdit *box : h->draftBoxes().declaredTexts()) takeInto(box, box->objectName());
    for (const LineField &f : layout.fields) {
        QLineEdit *b = screen->lineBox(f.control);
        if (!b || f.hidden) continue;
        const QString control = f.control;
        QObject::connect(b, &QLineEdit::textEdited, screen, [h, control] { h->lineTyped(control); });
    }
    if (layout.remarksFollowDocument) {
        // What the clerk types as the document's remarks is the next line's remark too.
        QObject::connect(screen->txt_Remarks, &QLineEdit::textEdited, screen,
                [h](const QString &text) { h->entryLine().setText(QStringLiteral("txt_DetailRemarks"), text.trimmed()); });
    }
    QObject::connect(screen->txt_PartyCode, &QLineEdit::textEdited, screen, [screen](const QString &text) { static_cast<EntryScreen *>(screen)->partyCodeTyped(text); });
    QObject::connect(screen->dbc_Party, &DataBoundList::choiceChanged, screen, &DocumentEntryScreen::ShowPartyBalance);
    QObject::connect(screen->txt_ProductCode, &QLineEdit::textEdited, screen, [screen](const QString &text) { static_cast<EntryScreen *>(screen)->productCodeTyped(text); });
    QObject::connect(screen->dbc_Product, &DataBoundList::choiceChanged, screen, [h] { h->FillLineFromProduct(); });
    QObject::connect(screen->txt_Expense, &QLineEdit::textEdited, screen, [h] { h->expenseTyped(); });
    for (QLineEdit *tax : {screen->txt_SaleTax, screen->txt_AdvTax})
        if (tax) QObject::connect(tax, &QLineEdit::textEdited, screen, [h] { h->expenseTyped(); });
    QObject::connect(screen->txt_SpecicalDisc, &QLineEdit::textEdited, screen, [h] { h->discountTyped(); });
    QObject::connect(screen->txt_CashPaid, &QLineEdit::textEdited, screen, [h] { h->cashTyped(); });
    QObject::connect(screen->txt_NetAmount, &QLineEdit::textChanged, screen, &DocumentEntryScreen::netChanged);
    if (screen->txt_Received) QObject::connect(screen->txt_Received, &QLineEdit::textEdited, screen, [h] { h->receivedTyped(); });
    for (const HeaderField &f : screen->kind().headerFields) {
        auto *from = qobject_cast<QLineEdit *>(screen->headerControl(f.control));
        if (f.copiesTo.isEmpty() || !from) continue;
        const QString to = f.copiesTo;
        QObject::connect(from, &QLineEdit::textEdited, screen, [screen, h, to](const QString &text) {
            if (screen->mode() != DocumentMode::New) return;
            auto *target = qobject_cast<QLineEdit *>(screen->control(to));
            if (target && target == screen->txt_CustomerName) screen->changeDraft([&text](DocumentDraft &d) { d.customerName = text; });
            else if (const HeaderField *into = h->headerFieldOf(target)) screen->setHeaderValue(*into, text);
            else if (target) target->setText(text);
        });
    }
    // Another group chosen: its categories, none of them chosen yet.
    for (const HeaderField &f : screen->kind().headerFields) {
        auto *followed = qobject_cast<DataBoundList *>(screen->headerControl(f.follows));
        if (!followed) continue;
        const HeaderField *follower = &f;
        QObject::connect(followed, &DataBoundList::choiceChanged, screen, [screen, h, follower] {
            screen->setHeaderValue(*follower, QVariant());
            screen->guarded([h, follower] { h->fillHeaderList(*follower); });
        });
    }
}

// What the clerk chooses in the header's lists, ticks and the date reaches
// the draft before anything the choice leads to (the party's balance, the
// categories of a group) is worked out.
void DocumentScreenWiring::wireChoices(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    const auto take = [screen, h](QWidget *box, const QString &control) {
        const auto chosen = [h, box, control] { h->chosenIntoDraft(control, EntryBoxes::value(box)); };
        if (auto *list = qobject_cast<DataBoundList *>(box)) QObject::connect(list, &DataBoundList::choiceChanged, screen, chosen);
        else if (auto *choice = qobject_cast<QComboBox *>(box)) QObject::connect(choice, &QComboBox::currentIndexChanged, screen, chosen);
        else if (auto *tick = qobject_cast<QCheckBox *>(box)) QObject::connect(tick, &QCheckBox::toggled, screen, chosen);
    };
    take(screen->dbc_Session, QStringLiteral("dbc_Session"));
    take(screen->dbc_BusinessUnit, QStringLiteral("dbc_BusinessUnit"));
    take(screen->dbc_Party, QStringLiteral("dbc_Party"));
    if (QComboBox *type = screen->Cbo_Type)
        QObject::connect(type, &QComboBox::currentIndexChanged, screen,
                         [h, type] { h->chosenIntoDraft(QStringLiteral("Cbo_Type"), type->currentText()); });
    QObject::connect(screen->dtp_Date, &DateBox::valueEdited, screen,
                     [h](const QDate &date) { h->chosenIntoDraft(QStringLiteral("dtp_Date"), date); });
    for (const HeaderField &f : screen->kind().headerFields)
        if (QWidget *box = screen->headerControl(f.control); !qobject_cast<QLineEdit *>(box)) take(box, f.control);
}

// The grid's clicks and its cell editor.
void DocumentScreenWiring::wireGrid(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    wireCellEditor(screen, h);
    if (screen->kind().lines.pullsBackOnClick) {
        QObject::connect(screen->Grid, &QTableView::clicked, screen, [h](const QModelIndex &i) { h->pulled().pull(i.row()); });
    } else {
        // A click on a cell open to change puts the editor there; a double
        // click elsewhere on the line brings the line back.
        if (h->cellEditor())
            QObject::connect(screen->Grid, &QTableView::clicked, screen, [screen, h](const QModelIndex &i) {
                if (screen->lines()->isEditable(i.column())) h->editCell();
            });
        QObject::connect(screen->Grid, &QTableView::doubleClicked, screen, [h](const QModelIndex &i) {
            if (h->cellEditor() && h->cellEditor()->isEditing()) return;
            h->pulled().pull(i.row());
        });
    }
}

// Enter, F1 and Esc: the boxes that answer them by a rule of their own.
void DocumentScreenWiring::wireKeys(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    const LineLayout &layout = screen->kind().lines;
    // F2 on a line being entered is the grid's; elsewhere it stays the menu's.
    MenuKit::leaveKeyTo(screen->Grid, QKeySequence(Qt::Key_F2));
    EnterAsTab *enter = EnterAsTab::install(screen);
    QList<QWidget *> ownKeys{screen->txt_PartyCode, screen->dbc_Party, screen->txt_ProductCode, screen->dbc_Product, screen->Grid};
    if (screen->txt_Received) ownKeys << screen->txt_Received;
    for (const auto &b : h->behaviours()) ownKeys << b->ownKeys();
    if (screen->kind().cashLeadsToSave) ownKeys << screen->txt_CashPaid;
    for (const HeaderField &f : screen->kind().headerFields)
        if (!f.pickRegions.isEmpty()) ownKeys << screen->headerControl(f.control);
    for (const LineField &f : layout.fields)
        if (f.enter != LineEnter::Next && !f.hidden) ownKeys << screen->lineControl(f.control);
    for (const QString &name : screen->kind().printAfter)
        if (auto *w = qobject_cast<QLineEdit *>(screen->control(name))) ownKeys << w;
    // The cell editor carries its own keys.
    if (h->cellEditor()) enter->exempt(h->cellEditor());
    for (QWidget *w : ownKeys) {
        enter->exempt(w);
        w->installEventFilter(screen);
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit()) {
            enter->exempt(c->lineEdit());
            c->lineEdit()->installEventFilter(screen);
        }
    }
    // Entering a text box selects what it holds, so that typing replaces it.
    for (QLineEdit *b : screen->findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(b->parentWidget()) || b == h->cellEditor()) continue;
        b->installEventFilter(screen);
    }

    EscapeKey::install(screen, [screen, h] {
        if (screen->cmd_Close->isEnabled()) h->closeClicked(true);
    });
}

void DocumentScreenWiring::wireCellEditor(DocumentEntryScreen *screen, DocumentScreenHandlers *h)
{
    if (!h->cellEditor()) return;
    // A refused figure is typed again in its own cell: the refusal is shown before the editor moves on.
    const auto refused = std::make_shared<bool>(false);
    QObject::connect(screen->lines(), &DocumentLinesModel::lineEdited, screen, [screen] { screen->CalculateTotals(); });
    QObject::connect(screen->lines(), &DocumentLinesModel::refused, screen, [screen, refused](const LineRefusal &r) {
        *refused = true;
        MessageService::instance().show(screen, r.refusal.text, r.refusal.caption,
                        r.refusal.icon == Refusal::Icon::Critical ? MessageService::Icon::Critical
                                                                  : MessageService::Icon::Information,
                        QMessageBox::Ok, QMessageBox::Ok);
    });
    QObject::connect(h->cellEditor(), &GridCellEditor::moved, screen, [screen, h, refused](GridCellEditor::Move move, int row, int column) {
        if (std::exchange(*refused, false)) {
            screen->Grid->setCurrentIndex(screen->lines()->index(row, column));
            h->cellEditor()->place();
            return;
        }
        int r = row, c = column;
        const auto step = [&](int by) {
            for (c += by; c >= 0 && c < screen->lines()->columnCount(); c += by)
                if (screen->lines()->isEditable(c) && !screen->Grid->isColumnHidden(c)) return true;
            return false;
        };
        bool inside = true;
        switch (move) {
        case GridCellEditor::Move::Forward:
            // Past the row's last open cell: the next line's first, down a column of quantities.
            inside = step(1);
            if (!inside && r + 1 < screen->lines()->rowCount()) {
                ++r;
                c = -1;
                inside = step(1);
            }
            break;
        case GridCellEditor::Move::Back:
            inside = step(-1);
            if (!inside && r > 0) {
                --r;
                c = screen->lines()->columnCount();
                inside = step(-1);
            }
            break;
        case GridCellEditor::Move::Down: inside = ++r < screen->lines()->rowCount(); break;
        case GridCellEditor::Move::Up: inside = --r >= 0; break;
        }
        if (!inside) {
            h->cellEditor()->dismiss();
            screen->Grid->setCurrentIndex(screen->lines()->index(row, column));
            if (screen->kind().lines.cellsLeadToSave && screen->cmd_New->isEnabled()) screen->cmd_New->setFocus();
            else screen->Grid->setFocus();
            return;
        }
        screen->Grid->setCurrentIndex(screen->lines()->index(r, c));
        h->cellEditor()->place();
    });
}