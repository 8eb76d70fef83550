/*
 * One window for the declared reports: it builds its criteria boxes from a
 * ReportWindowDeclaration, fills them when first shown, and turns them into a ReportCriteria
 * snapshot when Show is pressed. BuildReport checks the snapshot and starts m_build, which answers
 * by signals: progress, perhaps rows ahead for an early first page, then finished or failed.
 * m_building is true from the start until endBuild and keeps a second build from starting; m_plan
 * holds the plan of the running or last build and also decides the zoom. Boxes are found by the
 * names in the declaration, through m_controls, m_codeBoxes, m_options or findChild, and those of
 * a kind the window does not declare stay null.
 */
#include "ReportCriteriaForm.h"

#include "core/SystemDates.h"
#include "ledger/AccountLookups.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportView.h"
#include "platform/ui/MessageService.h"
#include "reports/ReportReader.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EntryBoxes.h"
#include "shell/EscapeKey.h"
#include "shell/FormToolkit.h"
#include "shell/NumberKeys.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/TextBoxRules.h"
#include "shell/frm_Main.h"
#include "shell/SessionRecords.h"
#include "shell/BusinessUnitRecords.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>


namespace {

const QString kBuilding = QStringLiteral("Please Wait While loading Report...");
// How long the window counts pages at a time while a report's rows come.
constexpr int kCountingSliceMs = 20;
const QString kReady = QStringLiteral("Ready...");
const QString kCancelled = QStringLiteral("Report Cancelled...");
// The viewer's zoom that fits the page to its width.
constexpr int kFitPageWidth = 1;

// The picture band: the report's name stands on it.
QPixmap reportGraphics(const QSize &size)
{
    // An empty size would give a null pixmap, which cannot be painted on, so one pixel stands in
    // for it.
    QPixmap pixmap(size.isEmpty() ? QSize(1, 1) : size);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(28, 62, 112));
    g.setColorAt(1, QColor(150, 178, 214));
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

} // namespace

// The order matters: buildPanel creates prg_Build and cmd_Cancel, which are then handed to the
// viewer, and the search for line edits further down finds those that exist by then. The lists are
// not filled here but at the first show, so building the window reads no list from the database.
ReportCriteriaForm::ReportCriteriaForm(const ReportWindowDeclaration &declaration, QWidget *parent)
    : QWidget(parent), m_declaration(declaration)
{
    setObjectName(m_declaration.windowName);
    setWindowTitle(m_declaration.caption);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    Img1 = new QLabel(this);
    Img1->setObjectName(QStringLiteral("Img1"));
    Img1->setFixedHeight(47);
    Img1->setScaledContents(true);
    lbl_Caption = new QLabel(m_declaration.heading, Img1);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont font(QStringLiteral("Arial"), 15, QFont::Bold);
    lbl_Caption->setFont(font);
    lbl_Caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_Caption->move(27, 10);
    lbl_Caption->adjustSize();
    box->addWidget(Img1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    box->addWidget(Frame1);
    buildPanel();

    CRViewer = new ReportView(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    // How far the reading has come, and its Cancel, stand beside the
    // viewer's tools: the criteria above keep their places while it reads.
    CRViewer->addBesideTools(prg_Build);
    CRViewer->addBesideTools(cmd_Cancel);
    box->addWidget(CRViewer, 1);

    connect(&m_build, &ReportBuild::progress, this, [this](int rows) {
        prg_Build->setFormat(tr("%1 rows").arg(rows));
        prg_Build->setValue(0);
        // While the reader reads on, the pages of the rows already in are
        // counted, a little at a time, so the window still answers its keys.
        CRViewer->countPagesAhead(kCountingSliceMs);
    });
    // The build's answers all come back through these signals; both finished and failed lead to
    // endBuild, which frees the Show button again.
    connect(&m_build, &ReportBuild::finished, this, &ReportCriteriaForm::statementsDone);
    connect(&m_build, &ReportBuild::failed, this, &ReportCriteriaForm::statementsFailed);
    connect(&m_build, &ReportBuild::rowsAhead, this, &ReportCriteriaForm::rowsAheadCame);
    // Esc closes the window while its criteria hold nothing the clerk typed
    // since it opened or since the report was last shown; a half-typed
    // criterion is kept (Alt+C still closes). While a report is read, Esc
    // is its Cancel.
    for (QLineEdit *typed : Frame1->findChildren<QLineEdit *>())
        connect(typed, &QLineEdit::textEdited, this, [this] { m_criteriaTyped = true; });
    // Going through cmd_Close->click() keeps one way of closing, whichever key or button asks for
    // it.
    EscapeKey::install(this, [this] {
        if (m_building) cancelBuild();
        else if (!m_criteriaTyped && cmd_Close->isEnabled()) cmd_Close->click();
    });
    resize(848, 453);
    // The reader gets ready while the clerk picks the dates.
    if (const DbConnection *books = DbConnection::current()) ReportReader::shared().openBeside(*books);
}

ReportCriteriaForm::~ReportCriteriaForm() = default;

void ReportCriteriaForm::buildPanel()
{
    // Each panel row is a line of its own, as wide as what stands in it: a
    // row does not take the widths of the row above, so a window of many
    // criteria still fits a small screen, its captions whole.
    auto *panel = new QHBoxLayout(Frame1);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setSpacing(6);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(4);
    panel->addLayout(rows);
    panel->addStretch(1);
    QHBoxLayout *line[4] = {};
    for (QHBoxLayout *&l : line) {
        l = new QHBoxLayout;
        l->setSpacing(6);
        rows->addLayout(l);
    }
    // Rows outside 0 to 3 are brought to the nearest one. The label becomes the control's buddy,
    // so an Alt key in its text leads to the control. The event filter set here is what lets
    // eventFilter see the control's keys; a control added to the panel without place gets none of
    // the Enter and F1 rules.
    auto place = [&](int row, const QString &label, QWidget *control) {
        row = qBound(0, row, 3);
        if (!label.isEmpty()) {
            auto *l = new QLabel(label, Frame1);
            l->setBuddy(control);
            line[row]->addWidget(l);
        }
        line[row]->addWidget(control);
        control->installEventFilter(this);
    };

    // Each criterion's box as its declaration describes it; the form adds
    // what keeps the criteria consistent.
    const auto pickList = [this](const ReportCriterion &c) {
        // The cast is not checked at run time: it relies on c.field() describing a pick list for
        // the kinds that use this helper.
        return static_cast<DataBoundList *>(EntryBoxes::build(c.field(), Frame1));
    };
    for (const ReportCriterion &c : m_declaration.criteria) {
        switch (c.kind) {
        case ReportCriterion::Session:
            dbc_Session = pickList(c);
            connect(dbc_Session, &DataBoundList::choiceChanged, this, &ReportCriteriaForm::sessionChosen);
            place(c.row, c.label, dbc_Session);
            break;
        case ReportCriterion::BusinessUnit:
            dbc_BusinessUnit = pickList(c);
            place(c.row, c.label, dbc_BusinessUnit);
            break;
        case ReportCriterion::Dates:
            dtp_From = new DateBox(Frame1);
            dtp_From->setObjectName(QStringLiteral("dtp_From"));
            dtp_From->setEmptyAllowed(true);
            dtp_To = new DateBox(Frame1);
            dtp_To->setObjectName(QStringLiteral("dtp_To"));
            dtp_To->setEmptyAllowed(true);
            // A window of this kind works on a range with both ends, so neither date may be
            // emptied.
            if (m_declaration.rangeFromFirstDailyDate) {
                dtp_From->setEmptyAllowed(false);
                dtp_To->setEmptyAllowed(false);
            }
            connect(dtp_From, &DateBox::valueEdited, this, &ReportCriteriaForm::fromEdited);
            place(c.row, QStringLiteral("From :"), dtp_From);
            // To goes one row below From, except where From is in the last row: 3 + 1 is brought
            // back to 3 and both stand side by side.
            place(c.row + 1, QStringLiteral("To :"), dtp_To);
            break;
        case ReportCriterion::Decimals:
            cbo_Decimal = static_cast<QComboBox *>(EntryBoxes::build(c.field(), Frame1));
            place(c.row, c.label, cbo_Decimal);
            break;
        case ReportCriterion::Check: {
            auto *check = static_cast<QCheckBox *>(EntryBoxes::build(c.field(), Frame1));
            m_controls.insert(c.name, check);
            place(c.row, QString(), check);
            // The handler keeps its own copy of the criterion. It is connected where disables
            // names a box, and serves disablesWhenClear as well.
            if (!c.disables.isEmpty())
                connect(check, &QCheckBox::toggled, this, [this, c](bool on) { applyDisables(c, on); });
            break;
        }
        case ReportCriterion::LookUp: {
            DataBoundList *lookUp = pickList(c);
            m_controls.insert(c.name, lookUp);
            if (!c.codeBox.isEmpty()) {
                auto *code = new QLineEdit(Frame1);
                code->setObjectName(c.codeBox);
                code->setMaximumWidth(110);
                m_codeBoxes.insert(c.name, code);
                // Code and list follow each other without going round in circles: typing sends
                // textEdited and moves the list, while the list's answer comes by setText, which
                // does not send textEdited. A missing key or one not above 0 empties the code.
                connect(code, &QLineEdit::textEdited, this, [this, lookUp](const QString &text) { productCodeEdited(lookUp, text); });
                connect(lookUp, &DataBoundList::choiceChanged, this, [code](const QVariant &key) {
                    code->setText(key.isValid() && !key.isNull() && key.toInt() > 0 ? GetProductCode(key.toInt()) : QString());
                });
                place(c.row, c.label, code);
                place(c.row, QString(), lookUp);
            } else {
                place(c.row, c.label, lookUp);
            }
            break;
        }
        case ReportCriterion::Party:
            txt_PartyCode = new QLineEdit(Frame1);
            txt_PartyCode->setObjectName(c.codeBox);
            txt_PartyCode->setMaximumWidth(80);
            dbc_Party = pickList(c);
            // The party list is entered under its criterion name as well, so criteria() and
            // fillList treat it like any other list.
            m_controls.insert(c.name, dbc_Party);
            connect(txt_PartyCode, &QLineEdit::textEdited, this, &ReportCriteriaForm::partyCodeEdited);
            connect(dbc_Party, &DataBoundList::choiceChanged, this, &ReportCriteriaForm::partyChosen);
            place(c.row, c.label, dbc_Party);
            place(c.row, QString(), txt_PartyCode);
            break;
        case ReportCriterion::Options: {
            auto *frame = new QFrame(Frame1);
            frame->setObjectName(c.name);
            auto *line = new QHBoxLayout(frame);
            line->setContentsMargins(2, 0, 2, 0);
            auto *group = new QButtonGroup(frame);
            // The button's id is the item's index, and the same index selects its entries in
            // disablesByItem and emptiesByItem, so the three lists have to keep one order.
            for (int i = 0; i < c.items.size(); ++i) {
                auto *button = new QRadioButton(c.items.at(i), frame);
                if (i < c.itemNames.size()) button->setObjectName(c.itemNames.at(i));
                group->addButton(button, i);
                line->addWidget(button);
                // place puts the event filter on the frame alone; the keys go to the button that
                // has the focus, so each button needs its own.
                button->installEventFilter(this);
            }
            m_options.insert(c.name, group);
            place(c.row, QString(), frame);
            if (!c.disablesByItem.isEmpty() || !c.emptiesByItem.isEmpty())
                connect(group, &QButtonGroup::idToggled, this, [this, c](int id, bool on) {
                    // A change of option sends two signals, one for the button going off and one
                    // for the button coming on; the second alone carries the new choice.
                    if (!on) return;
                    // First what the choice empties (a tick cleared has its own
                    // effect on the boxes), then which boxes it leaves open.
                    const QStringList emptied = c.disablesByItem.value(id) + c.emptiesByItem.value(id);
                    for (const QString &name : emptied) {
                        QWidget *w = findChild<QWidget *>(name);
                        if (auto *list = qobject_cast<DataBoundList *>(w)) list->clearChoice();
                        if (auto *check = qobject_cast<QCheckBox *>(w)) check->setChecked(false);
                    }
                    // Goes through the boxes of every item so that those closed by the former
                    // choice open again. If item 0 disables box X and item 1 box Y, choosing 1
                    // enables X and disables Y; a box named by both stays disabled.
                    for (int i = 0; i < c.disablesByItem.size(); ++i)
                        for (const QString &name : c.disablesByItem.at(i))
                            if (QWidget *w = findChild<QWidget *>(name)) w->setEnabled(!c.disablesByItem.value(id).contains(name));
                });
            break;
        }
        case ReportCriterion::Choice:
        case ReportCriterion::TypedChoice: {
            auto *combo = static_cast<QComboBox *>(EntryBoxes::build(c.field(), Frame1));
            // A fixed list is as wide as its longest item ("PANEL Summary A").
            if (c.kind == ReportCriterion::Choice) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_controls.insert(c.name, combo);
            place(c.row, c.label, combo);
            break;
        }
        case ReportCriterion::Text: {
            auto *box = static_cast<QLineEdit *>(EntryBoxes::build(c.field(), Frame1));
            box->setMaximumWidth(c.numberRole ? 80 : 110);
            // A document number or a count: the keys of what it holds.
            if (c.numberRole) NumberKeys::forRole(box, *c.numberRole);
            if (c.maxLength > 0) TextBoxRules::setLimit(box, c.maxLength);
            m_controls.insert(c.name, box);
            place(c.row, c.label, box);
            break;
        }
        case ReportCriterion::Account:
            txt_AccountNo = new QLineEdit(Frame1);
            txt_AccountNo->setObjectName(QStringLiteral("txt_AccountNo"));
            txt_AccountNo->setMaximumWidth(80);
            dbc_AccountTitle = pickList(c);
            m_controls.insert(c.name, dbc_AccountTitle);
            // Listed as the account's code box, so refillList empties the number together with the
            // choice when the account list is narrowed anew.
            m_codeBoxes.insert(c.name, txt_AccountNo);
            connect(txt_AccountNo, &QLineEdit::textEdited, this, &ReportCriteriaForm::accountNoEdited);
            connect(dbc_AccountTitle, &DataBoundList::choiceChanged, this, &ReportCriteriaForm::accountChosen);
            place(c.row, c.label, txt_AccountNo);
            place(c.row, QString(), dbc_AccountTitle);
            break;
        }
    }
    // With one style, or with a style worked out by the declaration, there is nothing to choose;
    // Cbo_Style stays null and criteria() takes the first style's text.
    if (m_declaration.styles.size() > 1 && !m_declaration.styleOf) {
        Cbo_Style = new QComboBox(Frame1);
        Cbo_Style->setObjectName(QStringLiteral("Cbo_Style"));
        // The style reads whole ("Stock Report A"), however full its row is.
        Cbo_Style->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        Cbo_Style->setSizePolicy(QSizePolicy::Minimum, Cbo_Style->sizePolicy().verticalPolicy());
        place(m_declaration.styleRow, m_declaration.styleLabel, Cbo_Style);
        // activated is sent for the clerk's own choice and not for setCurrentIndex, so the style
        // set when the window opens moves no date.
        connect(Cbo_Style, &QComboBox::activated, this, [this] { styleChosen(); });
    }
    // The narrowing look-ups: a new group empties and refills the
    // categories and the products, a new category the products.
    for (const ReportCriterion &c : m_declaration.criteria)
        for (const QString &by : c.narrowedBy)
            if (auto *parentList = qobject_cast<DataBoundList *>(m_controls.value(by)))
                connect(parentList, &DataBoundList::choiceChanged, this, [this, name = c.name] { refillList(name); });

    // Has to come after the last place call. removeItem takes the line out of the layout without
    // deleting it, so it is deleted here; the lines in use get a stretch that keeps their boxes to
    // the left.
    for (QHBoxLayout *l : line) {
        if (l->isEmpty()) {
            rows->removeItem(l);
            delete l;
        } else {
            l->addStretch(1);
        }
    }
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), Frame1);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), Frame1);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    // Alt+N: A is the account number's, C the Close beside it.
    cmd_Cancel = new QPushButton(tr("Ca&ncel"), Frame1);
    cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    cmd_Cancel->hide();
    prg_Build = new QProgressBar(Frame1);
    prg_Build->setObjectName(QStringLiteral("prg_Build"));
    // An equal minimum and maximum make a busy bar, as the number of rows to come is not known.
    prg_Build->setRange(0, 0);
    prg_Build->setTextVisible(true);
    prg_Build->setMaximumWidth(140);
    prg_Build->hide();
    auto *buttons = new QGridLayout;
    buttons->setSpacing(4);
    // Show and Close stand level with the first two rows, however many there are.
    buttons->setRowStretch(2, 1);
    buttons->addWidget(cmd_Show, 0, 0);
    buttons->addWidget(cmd_Close, 1, 0);
    panel->addLayout(buttons);
    connect(cmd_Show, &QPushButton::clicked, this, &ReportCriteriaForm::BuildReport);
    connect(cmd_Close, &QPushButton::clicked, this, [this] {
        // Inside the main window the form sits in a sub-window frame; closing the form alone would
        // leave that frame standing, so the frame is closed and takes the form with it.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) frame->close();
        else close();
    });
    connect(cmd_Cancel, &QPushButton::clicked, this, &ReportCriteriaForm::cancelBuild);
    // Enter on a button presses it where Enter moves from box to box.
    if (m_declaration.enterMovesOn)
        for (QPushButton *b : {cmd_Show, cmd_Close}) b->installEventFilter(this);
}

// Goes through the criteria in declared order, and fillList reads the criteria as they stand at
// that moment. A list declared after the one that narrows it is therefore filled with that choice
// already made: the first group is chosen before its categories and products are read. A database
// error leaves the method at once, and the boxes not reached stay unfilled.
void ReportCriteriaForm::FillCombo()
{
    if (dbc_Session) {
        dbc_Session->fill(SessionRecords::listStatement(SessionRecords::Which::All));
        // The newest session stands chosen; choosing it moves no date.
        if (!dbc_Session->rows().isEmpty()) dbc_Session->setBoundKey(dbc_Session->rows().first().key);
    }
    if (dbc_BusinessUnit)
        dbc_BusinessUnit->fill(BusinessUnitRecords::listStatement());
    for (const ReportCriterion &c : m_declaration.criteria) {
        QWidget *w = m_controls.value(c.name);
        // An account list of its own (the group accounts, the accounts of the
        // group chosen) fills as a look-up does.
        const bool ownAccountList = c.kind == ReportCriterion::Account && (c.listStatement || !c.listSql.isEmpty());
        if (c.kind == ReportCriterion::LookUp || c.kind == ReportCriterion::Party || ownAccountList) {
            fillList(c);
            auto *list = static_cast<DataBoundList *>(w);
            if (c.choosesFirst && !list->rows().isEmpty()) list->choose(0);
        } else if (c.kind == ReportCriterion::Choice || c.kind == ReportCriterion::TypedChoice) {
            auto *combo = static_cast<QComboBox *>(w);
            combo->clear();
            combo->addItems(c.items);
            // A Choice opens on its initial item, held within the list: 5 over four items becomes
            // index 3. A TypedChoice, or an empty list, opens with nothing chosen.
            combo->setCurrentIndex(c.kind == ReportCriterion::Choice && !c.items.isEmpty() ? qBound(0, c.initial, int(c.items.size()) - 1) : -1);
            if (combo->isEditable()) combo->setEditText(QString());
        } else if (c.kind == ReportCriterion::Text) {
            static_cast<QLineEdit *>(w)->setText(c.text);
        } else if (c.kind == ReportCriterion::Account) {
            // An account criterion without a list of its own offers the detail accounts that are
            // not discontinued.
            dbc_AccountTitle->fill(QStringLiteral(
                "SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND AccountNature = 'Detail' ORDER BY AccountTitle"));
        }
    }
    if (Cbo_Style) {
        Cbo_Style->clear();
        for (const ReportStyle &s : m_declaration.styles) Cbo_Style->addItem(s.text);
    }
}

// Everything after the check runs at the first show alone; a window hidden and shown again keeps
// what the clerk entered.
void ReportCriteriaForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activated) return;
    m_activated = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QMdiArea *area = frame->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow *sub) {
                // The area reports each sub-window that becomes active, so the others are passed
                // over here.
                if (sub == frame) activated();
            });
    }
    firstActivation();
    activated();
}

// The dates are set after the lists are filled, so the session chosen by FillCombo does not decide
// them. An error while filling is shown and the rest still runs, which leaves a window with dates
// and buttons that can at least be closed in the usual way.
void ReportCriteriaForm::firstActivation()
{
    try {
        FillCombo();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message(), m_declaration.heading);
    }
    const SettingsRecord &s = AppConfig::values();
    if (dtp_From) {
        // From starts at the first daily date for the windows that ask for it and have a valid
        // one, otherwise at the working date; To starts at the working date.
        dtp_From->setValue((m_declaration.fromFirstDailyDate || m_declaration.rangeFromFirstDailyDate) && s.FirstDailyDate.isValid()
                               ? s.FirstDailyDate : s.WorkingDate);
        dtp_To->setValue(s.WorkingDate);
    }
    if (cbo_Decimal) cbo_Decimal->setCurrentIndex(0);
    for (const ReportCriterion &c : m_declaration.criteria) {
        if (auto *check = qobject_cast<QCheckBox *>(m_controls.value(c.name))) check->setChecked(c.ticked);
        // group->button gives null for an index without a button, and then no option stands
        // chosen.
        if (QButtonGroup *group = m_options.value(c.name))
            if (QAbstractButton *b = group->button(c.initial)) b->setChecked(true);
    }
    if (Cbo_Style) {
        // A setting that names none of the styles leaves the first chosen.
        const int wanted = m_declaration.defaultStyle ? Cbo_Style->findText(m_declaration.defaultStyle()) : -1;
        Cbo_Style->setCurrentIndex(qMax(0, wanted));
    }
}

// Runs at the first show and each time the window comes to the front again, so the clerk can start
// typing in the declared box. A disabled box does not take the focus.
void ReportCriteriaForm::activated()
{
    if (m_declaration.focusOnActivation.isEmpty()) return;
    auto *w = findChild<QWidget *>(m_declaration.focusOnActivation);
    if (w && w->isEnabled()) w->setFocus();
}

// A chosen session puts its first and last day into the dates; with the session cleared the range
// runs from the first daily date to the working date. A window without dates has nothing to do
// here.
void ReportCriteriaForm::sessionChosen(const QVariant &key)
{
    if (!dtp_From) return;
    const SettingsRecord &s = AppConfig::values();
    if (key.isValid() && !key.isNull()) {
        dtp_From->setValue(GetSessionDate(key.toInt(), false));
        dtp_To->setValue(GetSessionDate(key.toInt(), true));
    } else {
        dtp_From->setValue(s.FirstDailyDate);
        dtp_To->setValue(s.WorkingDate);
    }
}

// An emptied From empties To as well, since without From there is no range. After that the
// declaration decides: To follows From, keeps its date, or is adjusted.
void ReportCriteriaForm::fromEdited(const QDate &from)
{
    if (!from.isValid()) {
        dtp_To->setValue(QDate());
        return;
    }
    if (m_declaration.toFollowsFrom) {
        dtp_To->setEnabled(true);
        dtp_To->setValue(from);
        return;
    }
    dtp_To->setEnabled(true);
    if (m_declaration.toKeepsItsDate) return;
    const QDate to = dtp_To->value();
    // With To on 10 December, a From of 15 December moves To to the 15th; a From not after To
    // sends To to the working date.
    if (to.isValid() && from > to) dtp_To->setValue(from);
    else dtp_To->setValue(AppConfig::values().WorkingDate);
}

void ReportCriteriaForm::styleChosen()
{
    const ReportStyle *style = m_declaration.style(Cbo_Style->currentText());
    // A negative number of days means the style sets no date, and To stays as it is.
    if (style && style->toDaysAfterWorkingDate >= 0 && dtp_To)
        dtp_To->setValue(AppConfig::values().WorkingDate.addDays(style->toDaysAfterWorkingDate));
}

// Empties the choice before reading the new list, so a product of the old group cannot stay chosen
// and restrict the report. If the read fails, the message is shown and the choice stays empty.
// Lists with fixed SQL are passed over, as no other choice changes them.
void ReportCriteriaForm::refillList(const QString &name)
{
    auto *list = qobject_cast<DataBoundList *>(m_controls.value(name));
    if (!list) return;
    for (const ReportCriterion &c : m_declaration.criteria) {
        if (c.name != name || !c.listStatement) continue;
        list->clearChoice();
        list->setEditText(QString());
        if (QLineEdit *code = m_codeBoxes.value(name)) code->clear();
        try {
            fillList(c);
        } catch (const DbError &e) {
            MessageService::instance().critical(this, e.message(), m_declaration.heading);
        }
    }
}

void ReportCriteriaForm::productCodeEdited(DataBoundList *list, const QString &text)
{
    // The number the code begins with, written without leading zeros: "00123"
    // is the product "123"; a code that begins with a letter is none.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        list->clearChoice();
        return;
    }
    int digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit()) ++digits;
    // "0012AB" gives "0012" and then "12". The loop stops at one character, so "000" becomes "0"
    // and not an empty text.
    QString number = trimmed.left(digits);
    while (number.size() > 1 && number.startsWith(u'0')) number.remove(0, 1);
    // A result of 0 or less stands for no such product, and the list is then cleared, so a
    // half-typed code never leaves the former product chosen.
    const int product = number.isEmpty() ? 0 : GetProductID(number);
    if (product > 0) list->setBoundKey(product);
    else list->clearChoice();
}

// A search left without a pick changes nothing. The code box is looked up by the list's object
// name, so that name has to be the criterion's name.
void ReportCriteriaForm::pickProduct(DataBoundList *list)
{
    const QVariant picked = SearchProductByTitle(QString(), QString());
    if (!picked.isValid() || picked.toString().isEmpty()) return;
    list->setBoundKey(picked.toLongLong());
    // Written here directly, so the code is right whether or not setting the key sends a signal. A
    // picked product that the narrowed list does not hold leaves no choice, and the code is
    // emptied to match.
    if (QLineEdit *code = m_codeBoxes.value(list->objectName()))
        code->setText(list->hasChoice() ? GetProductCode(list->boundKey().toInt()) : QString());
}

// Unlike the product code, leading zeros stay: the digits go to FindAccountNo as they were typed.
void ReportCriteriaForm::accountNoEdited(const QString &text)
{
    // The number the text begins with ("220000x" is 220000); none, no account.
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit()) ++digits;
    if (digits == 0) dbc_AccountTitle->clearChoice();
    else dbc_AccountTitle->setBoundKey(FindAccountNo(trimmed.left(digits)));
}

// Keeps the number box in step with the list; setText sends no textEdited, so accountNoEdited is
// not started by it.
void ReportCriteriaForm::accountChosen(const QVariant &key)
{
    txt_AccountNo->setText(key.isValid() && !key.isNull() ? AccountExists(key.toLongLong()) : QString());
}

void ReportCriteriaForm::pickAccount()
{
    const QVariant picked = SearchAccountByTitle(2, QString(), false, QString());
    if (!picked.isValid() || picked.toString().isEmpty()) return;
    dbc_AccountTitle->setBoundKey(picked.toLongLong());
    // Called directly with the key the list now holds, not the one picked, so the number box shows
    // what is really chosen.
    accountChosen(dbc_AccountTitle->boundKey());
}

// The text goes to GetPartyID whole, letters included; party codes are not cut to their leading
// digits as product codes and account numbers are.
void ReportCriteriaForm::partyCodeEdited(const QString &text)
{
    if (text.trimmed().isEmpty()) dbc_Party->clearChoice();
    else dbc_Party->setBoundKey(GetPartyID(text));
}

void ReportCriteriaForm::partyChosen(const QVariant &key)
{
    txt_PartyCode->setText(key.isValid() && !key.isNull() ? GetPartyCode(key.toInt()) : QString());
}

void ReportCriteriaForm::pickParty()
{
    const QVariant picked = SearchPartyByTitle(QStringLiteral("0,1,2"), QString());
    if (!picked.isValid() || picked.toString().isEmpty()) return;
    dbc_Party->setBoundKey(picked.toInt());
    // As for accounts, the code box is written from the list's own key after the pick.
    partyChosen(dbc_Party->boundKey());
}

// A criterion's listStatement goes before its fixed SQL. It gets the criteria as the boxes stand
// now, so anything that narrows the list has to be set before this call.
void ReportCriteriaForm::fillList(const ReportCriterion &c)
{
    auto *list = static_cast<DataBoundList *>(m_controls.value(c.name));
    if (c.listStatement) {
        const BoundStatement statement = c.listStatement(criteria());
        list->fill(statement.sql, statement.params);
    } else {
        list->fill(c.listSql);
    }
    // A fresh fill can change what the party list holds as chosen, so its code box is written
    // again.
    if (list == dbc_Party) partyChosen(dbc_Party->boundKey());
}

// The choice in a list is cleared both when the tick is set and when it is taken away: criteria()
// does not ask whether a box is enabled, so a choice left in a disabled list would still restrict
// the report.
void ReportCriteriaForm::applyDisables(const ReportCriterion &criterion, bool ticked)
{
    for (const QString &name : criterion.disables) {
        QWidget *w = findChild<QWidget *>(name);
        if (!w) continue;
        if (auto *list = qobject_cast<DataBoundList *>(w)) list->clearChoice();
        w->setEnabled(!ticked);
    }
    if (ticked) return;
    for (const QString &name : criterion.disablesWhenClear) {
        QWidget *w = findChild<QWidget *>(name);
        if (!w) continue;
        if (auto *list = qobject_cast<DataBoundList *>(w)) list->clearChoice();
        w->setEnabled(false);
    }
}

// Enter on a button presses it, on a box that waits for a choice goes to Show once something is
// chosen, and elsewhere moves on to the next control.
void ReportCriteriaForm::enterMovesOn(QWidget *watched)
{
    // The text part of a list box answers for the box.
    QWidget *control = watched;
    if (qobject_cast<QLineEdit *>(watched) && qobject_cast<DataBoundList *>(watched->parentWidget())) control = watched->parentWidget();
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        if (button->isEnabled()) button->click();
        return;
    }
    if (const ReportCriterion *c = criterionNamed(control->objectName()); c && c->enterWaitsForChoice) {
        // Nothing chosen yet: the box keeps the focus until something is.
        auto *list = qobject_cast<DataBoundList *>(control);
        if (list && list->hasChoice() && cmd_Show->isEnabled()) cmd_Show->setFocus(Qt::TabFocusReason);
        return;
    }
    MoveToNextControl(this, control);
}

// The rules stand from the particular to the general, and the first that applies ends the search:
// account number, account list, F1 on product lists, party boxes, then Enter as the way to the
// next box or to Show. Returning true keeps the key from the box itself; a key no rule claims goes
// on to it.
bool ReportCriteriaForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txt_AccountNo && enter) {
            // With an account found the clerk goes straight to Show; otherwise to the list, to
            // choose by title.
            if (dbc_AccountTitle->hasChoice()) cmd_Show->setFocus();
            else dbc_AccountTitle->setFocus();
            return true;
        }
        const ReportCriterion *accountBox = dbc_AccountTitle ? criterionNamed(dbc_AccountTitle->objectName()) : nullptr;
        if (accountBox && accountBox->picksAccount && (watched == dbc_AccountTitle || watched == dbc_AccountTitle->lineEdit())) {
            if (key->key() == Qt::Key_F1 || (enter && !dbc_AccountTitle->hasChoice())) {
                pickAccount();
                return true;
            }
            // With an account chosen, Enter is used up here, so it neither moves the focus nor
            // starts the report by the rules further down.
            if (enter) return true;
        }
        if (key->key() == Qt::Key_F1)
            for (const ReportCriterion &c : m_declaration.criteria) {
                if (c.kind != ReportCriterion::LookUp) continue;
                // A product list beside a code box picks unless it says not to; one without only when it says so.
                if (!(m_codeBoxes.contains(c.name) ? c.picksOnF1 : c.picksProduct)) continue;
                auto *list = qobject_cast<DataBoundList *>(m_controls.value(c.name));
                if (list && (watched == list || watched == list->lineEdit())) {
                    pickProduct(list);
                    return true;
                }
            }
        // The party rules need both the box and its criterion; in a window without a party both
        // tests come out false.
        const ReportCriterion *partyBox = dbc_Party ? criterionNamed(dbc_Party->objectName()) : nullptr;
        const bool partyPicksOnEnter = partyBox && partyBox->picksOnEnter;
        if (txt_PartyCode && watched == txt_PartyCode && enter && partyPicksOnEnter) {
            if (dbc_Party->hasChoice()) cmd_Show->setFocus();
            else dbc_Party->setFocus();
            return true;
        }
        if (dbc_Party && (watched == dbc_Party || watched == dbc_Party->lineEdit())) {
            // F1 opens the search at any time, Enter when the window asks for it and no party is
            // chosen yet.
            if (key->key() == Qt::Key_F1 || (enter && partyPicksOnEnter && !dbc_Party->hasChoice())) {
                pickParty();
                return true;
            }
        }
        // Stands before the Show rule, so in a window that declares both, Enter moves on and does
        // not start the report.
        if (enter && m_declaration.enterMovesOn) {
            enterMovesOn(static_cast<QWidget *>(watched));
            return true;
        }
        if (enter && m_declaration.showIsDefault && cmd_Show->isEnabled() && watched != cmd_Close && watched != cmd_Cancel) {
            cmd_Show->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes a snapshot of settings and boxes; nothing in it is linked to the form afterwards. A box
// that is empty, unticked or without a choice leaves no entry in values, so a condition can tell
// "not chosen" from a chosen value. It also runs while the lists are being filled, so each box has
// to be readable in a half-filled window.
ReportCriteria ReportCriteriaForm::criteria() const
{
    const SettingsRecord &s = AppConfig::values();
    ReportCriteria c;
    // An account of 0 in the settings means none is set, and 110001 is used instead.
    c.cashAccount = s.Cash ? s.Cash : 110001;
    c.equityAccount = s.EquityAccount;
    c.salesAccount = s.SalesAccount;
    if (DbConnection *db = DbConnection::current()) c.databaseKind = db->dialect().kind();
    c.currentSessionID = s.CurrentSessionID;
    c.cashPartyID = s.CashPartyID;
    c.firstDailyDate = s.FirstDailyDate;
    c.companyName = s.CompanyName;
    c.letterHeadFooter = s.LetterHeadFooter;
    c.salesFromDocumentLines = s.SalesReportDefaultMethod;
    c.unitPriceReference = s.DefaultArmyNo1;
    if (dbc_Session && dbc_Session->hasChoice()) {
        c.sessionID = dbc_Session->boundKey().toInt();
        c.sessionTitle = dbc_Session->currentText();
    }
    if (dbc_BusinessUnit && dbc_BusinessUnit->hasChoice()) {
        c.businessUnitID = dbc_BusinessUnit->boundKey().toInt();
        c.businessUnitTitle = dbc_BusinessUnit->currentText();
    }
    // The two date boxes are created together, so testing one is enough. Either date may still be
    // invalid, which stands for an empty box.
    if (dtp_From) {
        c.from = dtp_From->value();
        c.to = dtp_To->value();
    }
    // The index in the list is the number of places; no choice, index -1, counts as 0.
    if (cbo_Decimal) c.decimals = qMax(0, cbo_Decimal->currentIndex());
    c.style = Cbo_Style ? Cbo_Style->currentText() : m_declaration.styles.value(0).text;
    // The kind of box decides what is stored: true for a tick, the key and the shown text for a
    // pick list, the text for the rest. Pick lists are tested before plain combo boxes so that
    // their key is stored and not their title.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (auto *check = qobject_cast<QCheckBox *>(it.value())) {
            if (check->isChecked()) c.values.insert(it.key(), true);
        } else if (auto *list = qobject_cast<DataBoundList *>(it.value())) {
            if (list->hasChoice()) {
                c.values.insert(it.key(), list->boundKey());
                c.shown.insert(it.key(), list->currentText());
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(it.value())) {
            if (!combo->currentText().trimmed().isEmpty()) c.values.insert(it.key(), combo->currentText());
        } else if (auto *box = qobject_cast<QLineEdit *>(it.value())) {
            if (!box->text().trimmed().isEmpty()) c.values.insert(it.key(), box->text());
        }
    }
    // An option is passed on by its button's text, so rewording a button changes the value the
    // statements see.
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it)
        if (QAbstractButton *b = it.value()->checkedButton()) c.values.insert(it.key(), b->text());
    // Stored under the box's object name, the name by which eventFilter also finds the account
    // criterion.
    if (dbc_AccountTitle && dbc_AccountTitle->hasChoice()) {
        c.values.insert(dbc_AccountTitle->objectName(), dbc_AccountTitle->boundKey());
        c.shown.insert(dbc_AccountTitle->objectName(), dbc_AccountTitle->currentText());
    }
    return c;
}

// The text is kept in m_status as well, since there may be no main window or no such panel to show
// it.
void ReportCriteriaForm::setStatus(const QString &text)
{
    m_status = text;
    if (frm_Main *main = frm_Main::instance())
        if (QLabel *panel = main->statusPanel(2)) panel->setText(text);
}

// The criteria are read once into m_running, and the checks, the statements and the report all use
// that copy, so a box changed during the read cannot mix two sets of criteria. The checks that can
// turn the report down come before any state is changed to building; a return after that point
// would leave Show disabled.
void ReportCriteriaForm::BuildReport()
{
    if (m_building) return;
    m_running = criteria();
    m_criteriaTyped = false;
    if (!m_declaration.required.isEmpty() && !m_running.has(m_declaration.required)) {
        MessageService::instance().inform(this, m_declaration.requiredMessage);
        if (auto *w = findChild<QWidget *>(m_declaration.required)) w->setFocus();
        return;
    }
    if (m_declaration.refusal) {
        const QString why = m_declaration.refusal(m_running);
        if (!why.isEmpty()) {
            MessageService::instance().inform(this, why, MessageService::appTitle());
            if (auto *w = findChild<QWidget *>(m_declaration.focusOnRefusal)) w->setFocus();
            return;
        }
    }
    // No style fits these criteria, so there is nothing to build.
    if (!ReportRunner::styleFor(m_declaration, m_running)) return;
    cmd_Show->setEnabled(false);
    // The opening and the lines are read on the reader, at one moment of the
    // books; the plan comes back with the rows.
    m_reading = std::make_shared<const ReportWindowDeclaration>(m_declaration);
    // Cleared so that the former report's plan cannot be taken for this one's; statementsDone ends
    // the build when no plan has come.
    m_plan = {};
    // Set before the start, since rowsAheadCame and cancelBuild do nothing while it is false.
    m_building = true;
    setStatus(kBuilding);
    prg_Build->setFormat(tr("Reading..."));
    prg_Build->show();
    cmd_Cancel->show();
    m_build.start(DbConnection::require(), m_reading, m_running);
}

// Asks the build to stop and leaves the window as it is. The buttons and the status change when
// the build reports back with its rows marked as cancelled.
void ReportCriteriaForm::cancelBuild()
{
    if (m_building) m_build.cancel();
}

// Shows the first page of a long report before the rest is read. The rows are taken before the
// checks, so they are fetched even when nothing can be shown. If the viewer does not accept the
// page, nothing is lost: statementsDone builds the report in full.
void ReportCriteriaForm::rowsAheadCame()
{
    const ReportRead ahead = m_build.takeRowsAhead();
    const ReportRows &rows = ahead.rows;
    if (!m_building || !rows.main || !ahead.plan.style) return;
    // Kept now because shownZoom reads the style's zoom from it.
    m_plan = ahead.plan;
    // A long report's first page, while the rest of its rows are read.
    ReportPtr report = ReportRun::create(m_plan.style->method, this);
    if (!report) return;
    ReportRunner::fill(*report, m_plan, rows);
    if (!CRViewer->showFirstPageAhead(report)) return;
    CRViewer->setOpeningZoom(shownZoom());
    emit firstPageShown();
}

// Used where a build ends without a report to show: cancelled, empty, failed or without a report
// object. When no page was shown ahead there is nothing to undo.
void ReportCriteriaForm::dropFirstPageAhead()
{
    // The report shown before comes back with its pages as they were counted.
    if (!CRViewer->dropReportAhead()) return;
    if (m_report) CRViewer->setOpeningZoom(shownZoom());
}

// Ends a build in one of four ways: cancelled or without a plan, empty where the window refuses
// that, a report shown ahead that is now completed, or a new report. Each way calls endBuild once,
// and the first two take back a page shown ahead.
void ReportCriteriaForm::statementsDone()
{
    const ReportRead read = m_build.takeRows();
    const ReportRows &rows = read.rows;
    // If this last answer brings no plan, the one that came with the rows ahead stays in use.
    if (read.plan.style) m_plan = read.plan;
    if (rows.cancelled || !m_plan.style) {
        dropFirstPageAhead();
        endBuild(rows.cancelled ? kCancelled : kReady);
        return;
    }
    if (m_declaration.refusesEmpty && (!rows.main || rows.main->rowCount() < 1)) {
        dropFirstPageAhead();
        // Comes before the message, so the window is ready again while the message stands.
        endBuild(kReady);
        ReportRun::noData(0, this);
        return;
    }
    const bool shownAhead = CRViewer->showsFirstPageAhead();
    // The report shown ahead was read into the very table now whole: it
    // takes its sub-reports' rows and goes on from the pages counted so far.
    const ReportPtr ahead = shownAhead ? CRViewer->reportSource() : ReportPtr();
    // Comparing the tables makes sure that the report on show belongs to this read; the pages
    // already counted are right for the same table alone.
    if (ahead && ahead->dataSource() == rows.main) {
        ReportRunner::fill(*ahead, m_plan, rows);
        m_report = ahead;
        CRViewer->rowsAllIn(ahead);
        CRViewer->setOpeningZoom(shownZoom());
        endBuild(kReady);
        return;
    }
    ReportPtr report = ReportRun::create(m_plan.style->method, this);
    if (!report) {
        dropFirstPageAhead();
        endBuild(kReady);
        return;
    }
    ReportRunner::fill(*report, m_plan, rows);
    m_report = report;
    CRViewer->setReportSource(report);
    CRViewer->viewReport();
    // Lets the viewer lay itself out before the zoom is set. Show is still disabled and m_building
    // still true here, so a click handled in this call cannot start a second build.
    QApplication::processEvents();
    CRViewer->setOpeningZoom(shownZoom());
    // Not sent again when rowsAheadCame has already sent it, so one build announces its first page
    // once.
    if (!shownAhead) emit firstPageShown();
    endBuild(kReady);
}

// The former report and the buttons come back first, then the message, so the window behind it is
// already in order.
void ReportCriteriaForm::statementsFailed(const QString &error)
{
    dropFirstPageAhead();
    endBuild(kReady);
    MessageService::instance().critical(this, tr("The report could not be read from the books:\n%1").arg(error),
                                        m_declaration.heading);
}

// The one place that undoes what BuildReport set up; a new way for a build to end has to come
// through here, or Show stays disabled. buildEnded is sent last, when the form is ready for the
// next report.
void ReportCriteriaForm::endBuild(const QString &status)
{
    m_building = false;
    prg_Build->hide();
    cmd_Cancel->hide();
    cmd_Show->setEnabled(true);
    setStatus(status);
    emit buildEnded();
}

// The band is painted anew at its new width, so the colours run from edge to edge without being
// stretched.
void ReportCriteriaForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Img1->setPixmap(reportGraphics(Img1->size()));
    // Every resize brings the viewer back to its own zoom.
    CRViewer->setOpeningZoom(m_declaration.fitsPageWidth ? kFitPageWidth : 120);
}

// Windows that neither fit the page width nor have a style with a zoom of its own use 120. For the
// others the screen decides: 1920 pixels at 96 to the inch are 28800 twips, which gives the
// style's zoom or 100; 1000 pixels are exactly 15000, not more, so the page is fitted to its
// width. An unknown screen counts as 0 and fits the width too.
int ReportCriteriaForm::shownZoom() const
{
    const int wideZoom = m_plan.style ? m_plan.style->wideScreenZoom : 0;
    if (!m_declaration.fitsPageWidth && wideZoom <= 0) return 120;
    // A screen of more than 15000 twips (1440 to the inch) has room for the page as printed.
    const QScreen *s = screen();
    const qreal twips = s ? s->geometry().width() * 1440.0 / s->logicalDotsPerInchX() : 0;
    return twips > 15000 ? (wideZoom > 0 ? wideZoom : 100) : kFitPageWidth;
}

// The pointer leads into the declaration's own list, so it holds as long as that list is not
// changed; a name that is not declared gives null, and callers have to test for it.
const ReportCriterion *ReportCriteriaForm::criterionNamed(const QString &name) const
{
    for (const ReportCriterion &c : m_declaration.criteria)
        if (c.name == name) return &c;
    return nullptr;
}

// A read still going on is told to stop, since its report would have no window to show it. The
// status panel then gets the date text back in place of the report's last message.
void ReportCriteriaForm::closeEvent(QCloseEvent *event)
{
    m_build.cancel();
    setStatus(SystemDates::statusBarText(SystemDates::today()));
    QWidget::closeEvent(event);
}
