/*
 * Searches data_SalesInfo for documents of one kind and returns the key of the row picked. The
 * caller sets gSelectedSearchWindow and gCallingObject before the first show, because showEvent
 * and the deferred firstActivation read them for the caption, prefix, dates and the disabling of
 * the caller. RunDocumentSearch turns the filter boxes into one bound statement and fills Grid
 * from it. ReturnDocumentSelection reads the key from column 0, stores and emits it, and closes;
 * closeEvent then gives the caller back its focus.
 */
#include "frm_SearchWindowSystem.h"

#include "DocumentHeaderLists.h"
#include "documents/DocumentRecords.h"
#include "documents/DocumentRules.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EscapeKey.h"
#include "shell/FormToolkit.h"
#include "shell/ScalarLookups.h"
#include "shell/frm_Main.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

DbConnection &db() { return DbConnection::require(); }
// A list filters the search only with a choice whose key is not null, so a row without a key adds
// no condition.
bool chosenIn(const DataBoundList *b) { return b->hasChoice() && !b->boundKey().isNull(); }

} // namespace

// Kinds without a case of their own, such as the preset 2, are captioned as sales vouchers, in
// step with the default branch of BuildDocumentSearchQuery.
QString frm_SearchWindowSystem::captionOf(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Search Window - Purchase Vouchers");
    case 1: return QStringLiteral("Search Window - Purchase Return Vouchers");
    case 3: return QStringLiteral("Search Window - Sales Return Vouchers");
    case 4: return QStringLiteral("Search Window - Stock Issue Vouchers");
    case 5: return QStringLiteral("Search Window - Stock Receive Vouchers");
    case 7: return QStringLiteral("Search Window - Net Cash Sales");
    case 8: return QStringLiteral("Search Window - Panel Invoices");
    default: return QStringLiteral("Search Window - Sales Vouchers");
    }
}

// Kinds 7 and 8 have captions of their own but share SV- with the ordinary sales. The prefix is
// for show and takes no part in the query.
QString frm_SearchWindowSystem::prefixOf(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("PV-");
    case 1: return QStringLiteral("PRV-");
    case 3: return QStringLiteral("SRV-");
    case 4: return QStringLiteral("SIS-");
    case 5: return QStringLiteral("SRC-");
    default: return QStringLiteral("SV-");
    }
}

frm_SearchWindowSystem::frm_SearchWindowSystem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_SearchWindowSystem"));
    // Qt deletes the finder after it closes, so the caller has to take the key before then, for
    // instance in a slot on chosen.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    lbl_Caption = new QLabel(this);
    QFont f = lbl_Caption->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lbl_Caption->setFont(f);
    lbl_Caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(lbl_Caption);

    auto *g = new QGridLayout;
    auto named = [this](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };
    txt_VNo = new QLineEdit(this);
    named(txt_VNo, "txt_VNo");
    // This box shows the kind's prefix; the number to look for is typed in txt_refNo beside it.
    txt_VNo->setEnabled(false);
    txt_VNo->setMaximumWidth(60);
    txt_refNo = new QLineEdit(this);
    named(txt_refNo, "txt_refNo");
    dbc_Session = new DataBoundList(this);
    named(dbc_Session, "dbc_Session");
    dbc_BusinessUnit = new DataBoundList(this);
    named(dbc_BusinessUnit, "dbc_BusinessUnit");
    txt_PartyCode = new QLineEdit(this);
    named(txt_PartyCode, "txt_PartyCode");
    txt_PartyCode->setMaximumWidth(90);
    dbc_Party = new DataBoundList(this);
    named(dbc_Party, "dbc_Party");
    dbc_Party->setMatchesTypedText(true);
    txt_EmployeeCode = new QLineEdit(this);
    named(txt_EmployeeCode, "txt_EmployeeCode");
    txt_EmployeeCode->setMaximumWidth(90);
    dbc_Employee = new DataBoundList(this);
    named(dbc_Employee, "dbc_Employee");
    dbc_Employee->setMatchesTypedText(true);
    dtp_From = new DateBox(this);
    named(dtp_From, "dtp_From");
    dtp_From->setEmptyAllowed(true);
    dtp_To = new DateBox(this);
    named(dtp_To, "dtp_To");
    dtp_To->setEmptyAllowed(true);
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), this);
    named(cmd_Show, "cmd_Show");
    cmd_Clear = new QPushButton(QStringLiteral("C&lear"), this);
    named(cmd_Clear, "cmd_Clear");
    Cmd_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    named(Cmd_Cancel, "Cmd_Cancel");
    for (QPushButton *b : {cmd_Show, cmd_Clear, Cmd_Cancel}) b->setAutoDefault(false);

    g->addWidget(new QLabel(QStringLiteral("V, No :"), this), 0, 0);
    auto *no = new QHBoxLayout;
    no->addWidget(txt_VNo);
    no->addWidget(txt_refNo);
    g->addLayout(no, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Session :"), this), 0, 2);
    g->addWidget(dbc_Session, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("BS.Unit :"), this), 1, 0);
    g->addWidget(dbc_BusinessUnit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Party Name :"), this), 1, 2);
    auto *party = new QHBoxLayout;
    party->addWidget(txt_PartyCode);
    party->addWidget(dbc_Party, 1);
    g->addLayout(party, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Salesman :"), this), 2, 2);
    auto *salesman = new QHBoxLayout;
    salesman->addWidget(txt_EmployeeCode);
    salesman->addWidget(dbc_Employee, 1);
    g->addLayout(salesman, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("From :"), this), 2, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(dtp_From);
    dates->addWidget(new QLabel(QStringLiteral("To :"), this));
    dates->addWidget(dtp_To);
    g->addLayout(dates, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_Show);
    buttons->addWidget(cmd_Clear);
    buttons->addWidget(Cmd_Cancel);
    g->addLayout(buttons, 3, 0, 1, 4);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 3);
    outer->addLayout(g);

    Grid = new QTableWidget(this);
    named(Grid, "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->setVisible(false);
    Grid->setWordWrap(true);
    // RunDocumentSearch fills its cells in this column order, and ReturnDocumentSelection expects
    // the document's key in column 0. Moving a column means changing both, as well as the fixed
    // index 5 of the party name used below.
    SetGridColumns(Grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Session"), 1200, 1, QStringLiteral("V.No"), 900, 4,
                          QStringLiteral("V.Date"), 1300, 4, QStringLiteral("Amount"), 1200, 4,
                          QStringLiteral("Party Name"), 3000, 1, QStringLiteral("Business Unit"), 2500, 1});
    Grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    Grid->verticalHeader()->setMinimumSectionSize(TwipsToPixels(250, this));
    Grid->horizontalHeader()->setMinimumHeight(TwipsToPixels(500, this));
    outer->addWidget(Grid, 1);
    stb_Message = new QStatusBar(this);
    stb_Message->setSizeGripEnabled(false);
    outer->addWidget(stb_Message);

    setTabOrder(txt_refNo, dbc_Session);
    setTabOrder(dbc_Session, dbc_BusinessUnit);
    setTabOrder(dbc_BusinessUnit, txt_PartyCode);
    setTabOrder(txt_PartyCode, dbc_Party);
    setTabOrder(dbc_Party, txt_EmployeeCode);
    setTabOrder(txt_EmployeeCode, dbc_Employee);
    setTabOrder(dbc_Employee, dtp_From);
    setTabOrder(dtp_From, dtp_To);
    setTabOrder(dtp_To, cmd_Show);
    setTabOrder(cmd_Show, cmd_Clear);
    setTabOrder(cmd_Clear, Cmd_Cancel);
    setTabOrder(Cmd_Cancel, Grid);

    connect(cmd_Show, &QPushButton::clicked, this, &frm_SearchWindowSystem::RunDocumentSearch);
    connect(cmd_Clear, &QPushButton::clicked, this, &frm_SearchWindowSystem::clearClicked);
    connect(Cmd_Cancel, &QPushButton::clicked, this, &frm_SearchWindowSystem::closeWindow);
    // A single click on a row already picks the document and closes the finder.
    connect(Grid, &QTableWidget::cellClicked, this, [this] { ReturnDocumentSelection(); });
    // Rows found under the earlier number would no longer fit what is typed, so they go at the
    // first change. The two date boxes do the same.
    connect(txt_refNo, &QLineEdit::textChanged, this, &frm_SearchWindowSystem::ClearSearchResults);
    // Emptying From empties To as well, since the query uses To only together with From.
    connect(dtp_From, &DateBox::valueEdited, this, [this](const QDate &d) {
        ClearSearchResults();
        if (!d.isValid()) dtp_To->setValue(QDate());
    });
    connect(dtp_To, &DateBox::valueEdited, this, &frm_SearchWindowSystem::ClearSearchResults);
    // textEdited fires for the user's typing and not for setText, so the code written back by the
    // list's handler below does not start another lookup here. An empty code sets a null key.
    connect(txt_PartyCode, &QLineEdit::textEdited, this, [this](const QString &t) {
        dbc_Party->setBoundKey(t.trimmed().isEmpty() ? QVariant() : QVariant(GetPartyID(t.trimmed())));
    });
    connect(dbc_Party, &DataBoundList::choiceChanged, this, [this] {
        txt_PartyCode->setText(dbc_Party->hasChoice() ? GetPartyCode(dbc_Party->boundKey().toInt()) : QString());
    });
    connect(txt_EmployeeCode, &QLineEdit::textEdited, this, [this](const QString &t) {
        dbc_Employee->setBoundKey(t.trimmed().isEmpty() ? QVariant() : QVariant(GetEmployeeID(t.trimmed())));
    });
    connect(dbc_Employee, &DataBoundList::choiceChanged, this, [this] {
        txt_EmployeeCode->setText(dbc_Employee->hasChoice() ? GetEmployeeCode(dbc_Employee->boundKey().toInt()) : QString());
    });
    // The buttons are left out, so Enter on them does not pass through this filter.
    for (QWidget *w : QList<QWidget *>{txt_refNo, dbc_Session, dbc_BusinessUnit, txt_PartyCode, dbc_Party, txt_EmployeeCode,
                                       dbc_Employee, dtp_From, dtp_To, Grid})
        w->installEventFilter(this);
    // Escape goes through the Cancel button, so both leave by the same path.
    EscapeKey::install(this, [this] { Cmd_Cancel->click(); });
    // A six-digit code and a forty-letter name fit their boxes and the list's
    // column, whatever the font; the window grows for them rather than cut them.
    const QFontMetrics metrics(font());
    const int code = metrics.horizontalAdvance(QStringLiteral("000000")) + 16;
    const int name = metrics.horizontalAdvance(QStringLiteral("MEHRAN MEDICAL STORE AND GENERAL TRADERS")) + 16;
    for (QLineEdit *box : {txt_PartyCode, txt_EmployeeCode}) box->setMinimumWidth(code);
    for (QComboBox *list : {static_cast<QComboBox *>(dbc_Party), static_cast<QComboBox *>(dbc_Employee)})
        list->setMinimumWidth(name + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    int columns = 2 * Grid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + name;
    // Column 5 stretches, so its present width says nothing; the sample name's width already added
    // to the sum stands for it.
    for (int c = 0; c < Grid->columnCount(); ++c)
        if (c != 5 && !Grid->isColumnHidden(c)) columns += Grid->columnWidth(c);
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // The widest of three wins: the nominal 11400 twips (1440 to the inch, so about 7.9 inches),
    // what the layout asks for, and what the grid's columns need.
    resize(std::max({TwipsToPixels(11400, this), sizeHint().width(), columns + margins}), TwipsToPixels(7400, this));
}

void frm_SearchWindowSystem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for instance after being hidden. Without this flag
    // each further show would disable the caller again and reset the dates the user had set.
    if (m_activated) return;
    m_activated = true;
    setWindowTitle(captionOf(gSelectedSearchWindow));
    lbl_Caption->setText(windowTitle());
    if (gCallingObject) gCallingObject->setEnabled(false);
    CenterInMdi(this, frm_Main::instance());
    // The zero timer lets the show event finish first; the lists are then filled from the event
    // loop.
    QTimer::singleShot(0, this, &frm_SearchWindowSystem::firstActivation);
}

void frm_SearchWindowSystem::firstActivation()
{
    const SettingsRecord &s = AppConfig::values();
    // Kind 7 opens on the working date alone, as From and To are then equal. The other kinds reach
    // back to the first daily date.
    dtp_From->setValue(gSelectedSearchWindow == 7 ? s.WorkingDate : s.FirstDailyDate);
    dtp_To->setValue(s.WorkingDate);
    try {
        // A failed fill is reported and the finder stays open, so the steps below still run. Lists
        // that come after the failing one stay unfilled.
        FillCombo();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    txt_VNo->setText(prefixOf(gSelectedSearchWindow));
    stb_Message->showMessage(QStringLiteral("Ready"));
    txt_refNo->setFocus();
}

// Discontinued parties and employees are not offered for choice, nor are employees who are not
// salesmen. The query has no such test on the party, so leaving the party open does not shut out a
// discontinued one.
void frm_SearchWindowSystem::FillCombo()
{
    FillSessionAndBusinessUnitLists(dbc_Session, dbc_BusinessUnit);
    dbc_Party->fill(QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0 ORDER BY PartyTitle"));
    dbc_Employee->fill(QStringLiteral("SELECT EmployeeID, EmployeeName FROM Employees WHERE Salesman = 1 AND Discontinue = 0"
                                      " ORDER BY EmployeeName"));
}

// Each condition appends its text and its values in the same step, which keeps the order of params
// equal to that of the question marks. A new filter must do the same.
BoundStatement frm_SearchWindowSystem::BuildDocumentSearchQuery() const
{
    // The condition on SalesID gives WHERE its first term, so each later one can begin with AND.
    // RunDocumentSearch reads the columns by position, so their order must not change alone. The
    // left joins keep a document whose session, unit or party has no matching row.
    QString sql = QStringLiteral(
        "SELECT DISTINCT s.SalesID, s.SalesVNo, s.SalesDate, s.GrossAmount, s.Remarks, si.SessionTitle,"
        " bu.BusinessUnitTitle, p.PartyTitle, e.EmployeeName FROM data_SalesInfo s")
        + DocumentRecords::employeeJoin(QStringLiteral("s"), QStringLiteral("e")) + QStringLiteral(
        " LEFT JOIN SessionInfo si ON si.SessionID = s.SessionID"
        " LEFT JOIN gen_BusinessUnitsInfo bu ON bu.BusinessUnitID = s.BusinessUnitID"
        " LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID WHERE s.SalesID > 0");
    QVariantList params;
    switch (gSelectedSearchWindow) {
    case 0: sql += QStringLiteral(" AND s.Type = 'PURCHASE'"); break;
    case 1: sql += QStringLiteral(" AND s.Type = 'PRETURN'"); break;
    case 3: sql += QStringLiteral(" AND s.Type = 'SRETURN'"); break;
    case 4: sql += QStringLiteral(" AND s.Type = 'ISSUE'"); break;
    case 5: sql += QStringLiteral(" AND s.Type = 'RECEIVE'"); break;
    case 7: sql += QStringLiteral(" AND s.Type = 'SALES' AND s.DSRID IS NULL"); break;
    case 8: sql += QStringLiteral(" AND s.Type = 'PANEL'"); break;
    default:
        // Unlike kind 7, this leaves out sales to the cash party. In SQL a null PartyID also fails
        // the <> test, so a sale without a party is not listed here.
        sql += QStringLiteral(" AND s.Type = 'SALES' AND s.PartyID <> ? AND s.DSRID IS NULL");
        params << AppConfig::values().CashPartyID;
        break;
    }
    if (!txt_refNo->text().trimmed().isEmpty()) {
        // The number is compared as a number; a text that is none matches nothing.
        const DocumentRules::DocumentNumber n = DocumentRules::documentNumber(txt_refNo->text());
        sql += QStringLiteral(" AND s.SalesVNo = ?");
        params << (n.whole ? QVariant(qlonglong(n.number)) : QVariant(-1));
    }
    if (chosenIn(dbc_Session)) {
        sql += QStringLiteral(" AND s.SessionID = ?");
        params << dbc_Session->boundKey();
    }
    if (chosenIn(dbc_Party)) {
        sql += QStringLiteral(" AND s.PartyID = ?");
        params << dbc_Party->boundKey();
    }
    if (chosenIn(dbc_Employee)) {
        // The salesman is chosen by key; the documents name him by his code.
        sql += QStringLiteral(" AND e.EmployeeID = ?");
        params << dbc_Employee->boundKey();
    }
    if (chosenIn(dbc_BusinessUnit)) {
        sql += QStringLiteral(" AND s.BusinessUnitID = ?");
        params << dbc_BusinessUnit->boundKey();
    }
    // From decides whether dates count at all. From the 3rd to the 5th finds all three days, as
    // BETWEEN takes in both ends; the 3rd with To empty finds that day alone; with From empty no
    // date condition is added.
    if (!dtp_From->isEmpty()) {
        if (!dtp_To->isEmpty()) {
            sql += QStringLiteral(" AND s.SalesDate BETWEEN ? AND ?");
            params << dtp_From->value() << dtp_To->value();
        } else {
            sql += QStringLiteral(" AND s.SalesDate = ?");
            params << dtp_From->value();
        }
    }
    sql += QStringLiteral(" ORDER BY s.SalesVNo");
    return BoundStatement(sql, params);
}

void frm_SearchWindowSystem::RunDocumentSearch()
{
    try {
        const BoundStatement q = BuildDocumentSearchQuery();
        QSqlQuery rows = db().exec(q.sql, q.params);
        // The old rows go only after the new query has run, so a DbError from it leaves the
        // earlier results standing.
        ClearSearchResults();
        int n = 0;
        while (rows.next()) {
            Grid->insertRow(n);
            // The values are put in the grid's order, not the statement's: session is column 5 of
            // the result, party 7 and business unit 6. Remarks and the employee's name are fetched
            // but not shown.
            const QStringList cells{rows.value(0).toString(),
                                    rows.value(5).toString(),
                                    rows.value(1).toString(),
                                    rows.value(2).toDate().toString(QStringLiteral("dd-MMM-yyyy")),
                                    DocumentRules::plainNumber(Money::fromVariant(rows.value(3))),
                                    rows.value(7).toString(),
                                    rows.value(6).toString()};
            for (int c = 0; c < cells.size(); ++c) {
                auto *item = new QTableWidgetItem(cells.at(c));
                if (c == 2 || c == 3 || c == 4) item->setTextAlignment(Qt::AlignCenter);
                // The grid takes ownership of the item and deletes it when its row is removed.
                Grid->setItem(n, c, item);
            }
            ++n;
        }
        stb_Message->showMessage(QString::number(n) + QStringLiteral(" Items Found."));
        // A current row is set at once, so Enter in the grid picks the first document without a
        // move. Column 1 is used because column 0 holds the key at width 0.
        if (n > 0) Grid->setCurrentCell(0, 1);
        // Taking the focus also reaches eventFilter, which from then on stops treating Enter in
        // the filter boxes as Show. This happens even when nothing was found.
        Grid->setFocus();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
}

void frm_SearchWindowSystem::ClearSearchResults()
{
    Grid->setRowCount(0);
}

void frm_SearchWindowSystem::ReturnDocumentSelection()
{
    const int row = Grid->currentRow();
    // With an empty grid the current row is -1, so Enter or Space there does nothing and the
    // finder stays open.
    if (row < 0 || row >= Grid->rowCount() || !Grid->item(row, 0)) return;
    gSelectedId = Grid->item(row, 0)->text().toLongLong();
    // The key is stored before the signal and the close comes after it, so a slot can read either
    // one. The caller is still disabled at that moment, until closeEvent runs.
    emit chosen(gSelectedId);
    closeWindow();
}

// The session's choice is left as it stands, so the next search is still limited to it. With both
// dates empty no date condition applies.
void frm_SearchWindowSystem::clearClicked()
{
    ClearSearchResults();
    dbc_BusinessUnit->clearChoice();
    // clear() does not fire textEdited, so the code's lookup does not run and the list has to be
    // cleared by its own call.
    txt_PartyCode->clear();
    dbc_Party->clearChoice();
    txt_EmployeeCode->clear();
    dbc_Employee->clearChoice();
    txt_refNo->clear();
    dtp_From->setValue(QDate());
    dtp_To->setValue(QDate());
    stb_Message->showMessage(QStringLiteral("Ready..."));
}

void frm_SearchWindowSystem::closeWindow()
{
    // Inside the MDI area the frame around the finder is closed, and the finder closes with it.
    // Standing alone, it closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

void frm_SearchWindowSystem::closeEvent(QCloseEvent *event)
{
    // Cancel, Escape, a picked row and the window's own close box all end here, so this is the one
    // place that enables the caller again. The QPointer is null if the caller was destroyed
    // meanwhile.
    if (gCallingObject) {
        // The caller is enabled first, since a disabled widget cannot take the focus.
        gCallingObject->setEnabled(true);
        gCallingObject->activateWindow();
        // activateWindow works on the top-level window, so a caller inside the MDI area must also
        // be made the active subwindow there.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(gCallingObject->parentWidget())) {
            if (auto *area = sub->mdiArea()) area->setActiveSubWindow(sub);
        }
    }
    QWidget::closeEvent(event);
}

bool frm_SearchWindowSystem::eventFilter(QObject *watched, QEvent *event)
{
    // The flag drops when the grid first gets the focus and is not raised again. Before that,
    // Enter in a filter box runs the search; afterwards it moves through the boxes.
    if (event->type() == QEvent::FocusIn && watched == Grid) m_showIsDefault = false;
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == Grid) {
        if (enter || k->key() == Qt::Key_Space) {
            ReturnDocumentSelection();
            return true;
        }
        // Other keys, such as the arrows, go on to the grid itself.
        return false;
    }
    if (!enter) return false;
    // This comes before the tests by box, so while it holds, Enter searches at once even from a
    // code box with no match.
    if (m_showIsDefault) {
        RunDocumentSearch();
        return true;
    }
    // A code that found its party leads straight to Show; without a match the focus goes to the
    // list, where the party can be picked by name. The salesman's code works alike.
    if (watched == txt_PartyCode) {
        if (!dbc_Party->hasChoice()) dbc_Party->setFocus();
        else cmd_Show->setFocus();
    } else if (watched == txt_EmployeeCode) {
        if (!dbc_Employee->hasChoice()) dbc_Employee->setFocus();
        else cmd_Show->setFocus();
    } else {
        MoveToNextControl(this, static_cast<QWidget *>(watched), 0);
    }
    return true;
}
