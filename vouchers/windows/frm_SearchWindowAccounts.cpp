/*
 * Lets the clerk narrow a voucher list and hands the key of one row back to the window that opened
 * it. The constructor builds the controls and disables the caller; the first show fills in the
 * starting filters. Show then passes the filter boxes to m_finder and puts the rows in the grid,
 * where a pick stores the key and closes the window. However the window ends, done() enables the
 * caller again and sends the result once.
 */
#include "frm_SearchWindowAccounts.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/FormToolkit.h"
#include "shell/frm_ReportViewer.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

frm_SearchWindowAccounts::frm_SearchWindowAccounts(int kind, QWidget *caller, QWidget *parent)
    : QWidget(parent), gCallingObject(caller), gSelectedSearchWindow(kind), m_finder(kind)
{
    setObjectName(QStringLiteral("frm_SearchWindowAccounts"));
    // Closing also deletes the finder, so a caller should take the key from the finished signal
    // rather than read gSelectedId later.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_finder.caption());
    buildWindow();
    // The caller waits, disabled, until the finder has closed.
    if (gCallingObject) gCallingObject->setEnabled(false);
    gExists = true;
}

frm_SearchWindowAccounts::~frm_SearchWindowAccounts()
{
    // Covers a finder destroyed without being closed, for instance along with its parent;
    // otherwise the caller would stay disabled. After a normal close this call does nothing.
    done();
}

void frm_SearchWindowAccounts::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    lbl_Caption = new QLabel(m_finder.caption(), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    lbl_Caption->setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
    outer->addWidget(lbl_Caption);

    auto *filters = new QFrame(this);
    filters->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(filters);
    txt_VNo = new QLineEdit(filters);
    txt_VNo->setObjectName(QStringLiteral("txt_VNo"));
    txt_refNo = new QLineEdit(filters);
    txt_refNo->setObjectName(QStringLiteral("txt_refNo"));
    dtp_From = new DateBox(filters);
    dtp_From->setObjectName(QStringLiteral("dtp_From"));
    dtp_To = new DateBox(filters);
    dtp_To->setObjectName(QStringLiteral("dtp_To"));
    for (DateBox *d : {dtp_From, dtp_To}) d->setEmptyAllowed(true);
    dbc_Session = new DataBoundList(filters);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    dbc_BusinessUnit = new DataBoundList(filters);
    dbc_BusinessUnit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
    for (DataBoundList *b : {dbc_Session, dbc_BusinessUnit}) {
        b->setMatchesTypedText(true);
        b->setMinimumWidth(160);
    }
    // The label goes in the given column and its box in the next: "From :" at column 4 puts
    // dtp_From in column 5.
    auto add = [&](const char *caption, QWidget *w, int row, int col) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), filters), row, col);
        g->addWidget(w, row, col + 1);
    };
    add("V, No :", txt_VNo, 0, 0);
    add("Ref. No :", txt_refNo, 0, 2);
    add("From :", dtp_From, 0, 4);
    add("To:", dtp_To, 0, 6);
    add("Session :", dbc_Session, 1, 0);
    add("BS.Unit :", dbc_BusinessUnit, 1, 2);
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), filters);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    cmd_Clear = new QPushButton(QStringLiteral("C&lear"), filters);
    cmd_Clear->setObjectName(QStringLiteral("cmd_Clear"));
    Cmd_Cancel = new QPushButton(QStringLiteral("&Cancel"), filters);
    Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    // Enter on a button is turned into a click by eventFilter, so the buttons need no Enter
    // handling of their own.
    for (QPushButton *b : {cmd_Show, cmd_Clear, Cmd_Cancel}) b->setAutoDefault(false);
    g->addWidget(cmd_Show, 1, 5);
    g->addWidget(cmd_Clear, 1, 6);
    g->addWidget(Cmd_Cancel, 1, 7);
    outer->addWidget(filters);

    Grid = RowPickGrid(this, m_finder.gridColumns());
    Grid->verticalHeader()->setMinimumSectionSize(TwipsToPixels(250, Grid));
    Grid->horizontalHeader()->setFixedHeight(TwipsToPixels(500, Grid));
    Grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(Grid, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);
    resize(TwipsToPixels(11500, this), TwipsToPixels(6600, this));

    // This one list sets both the Tab order and which controls eventFilter watches. An input left
    // out of it gets no Enter handling.
    const QList<QWidget *> chain{txt_VNo, txt_refNo, dtp_From, dtp_To, dbc_Session, dbc_BusinessUnit,
                                 cmd_Show, cmd_Clear, Cmd_Cancel, Grid};
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));
    for (QWidget *w : chain) w->installEventFilter(this);

    // Changing the reference or a date empties the grid, so rows found under the old value can't
    // be picked.
    connect(txt_refNo, &QLineEdit::textChanged, this, &frm_SearchWindowAccounts::ClearVoucherResults);
    connect(dtp_To, &DateBox::valueEdited, this, &frm_SearchWindowAccounts::ClearVoucherResults);
    connect(dtp_From, &DateBox::valueEdited, this, [this](const QDate &d) {
        ClearVoucherResults();
        // Emptying From empties To as well; emptying To leaves From alone.
        if (!d.isValid()) dtp_To->setValue(QDate());
    });
    connect(cmd_Show, &QPushButton::clicked, this, [this] {
        RunVoucherSearch();
        // The grid takes the focus even when nothing was found, and through eventFilter that ends
        // Enter's role as Show.
        Grid->setFocus();
    });
    connect(cmd_Clear, &QPushButton::clicked, this, [this] {
        ClearVoucherResults();
        dbc_BusinessUnit->clearChoice();
        txt_refNo->clear();
        dtp_To->setValue(QDate());
        dtp_From->setValue(QDate());
        StatusBar1->showMessage(QStringLiteral("Ready..."));
    });
    connect(Cmd_Cancel, &QPushButton::clicked, this, &frm_SearchWindowAccounts::closeWindow);
    // The clicked position can be ignored because the mouse press has already made that cell
    // current, and the pick reads the current row.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int, int) { ReturnVoucherSelection(); });
}

void frm_SearchWindowAccounts::showInWorkArea()
{
    ShowInWorkArea(this, gCallingObject ? frm_ReportViewer::findWorkArea(gCallingObject) : nullptr, gCallingObject);
}

void frm_SearchWindowAccounts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once; the defaults are loaded the first time only, so later
    // shows keep what the clerk entered.
    if (m_loaded) return;
    m_loaded = true;
    // Nothing is listed until Show: the clerk narrows the list first.
    const SettingsRecord &s = AppConfig::values();
    dtp_From->setValue(s.FirstDailyDate);
    dtp_To->setValue(s.WorkingDate);
    // A database error is reported but doesn't stop the window from opening. Sessions are filled
    // first, so a failure on business units leaves the session list in place.
    try {
        FillCombo();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    StatusBar1->showMessage(QStringLiteral("Ready"));
    txt_VNo->setText(m_finder.prefix());
    // The focus is set once control is back in the event loop, after the show has finished. With
    // txt_VNo as context, the call is dropped if the box is gone by then.
    QTimer::singleShot(0, txt_VNo, qOverload<>(&QWidget::setFocus));
}

void frm_SearchWindowAccounts::FillCombo()
{
    auto fill = [](DataBoundList *box, const QList<LookupRow> &rows) {
        QList<DataBoundList::Row> r;
        for (const LookupRow &l : rows) r.append({l.key, l.title});
        box->setRows(r);
        // The first row is preselected, so a search run straight away already carries a session
        // and a unit. An empty list selects nothing.
        if (!r.isEmpty()) box->setBoundKey(r.first().key);
    };
    fill(dbc_Session, m_finder.sessions());
    fill(dbc_BusinessUnit, m_finder.businessUnits());
}

VoucherSearchFilter frm_SearchWindowAccounts::filter() const
{
    VoucherSearchFilter f;
    f.number = txt_VNo->text();
    f.reference = txt_refNo->text();
    f.sessionID = dbc_Session->boundKey();
    f.businessUnitID = dbc_BusinessUnit->boundKey();
    f.from = dtp_From->value();
    f.to = dtp_To->value();
    return f;
}

void frm_SearchWindowAccounts::ClearVoucherResults()
{
    Grid->setRowCount(0);
}

// Searches before touching the grid: on a database error, or for a kind the finder doesn't know,
// the earlier rows and status text stay as they were.
void frm_SearchWindowAccounts::RunVoucherSearch()
{
    if (!m_finder.knowsKind()) return;
    QList<QStringList> rows;
    try {
        rows = m_finder.search(filter());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
        return;
    }
    ClearVoucherResults();
    StatusBar1->showMessage(QString::number(rows.size()) + QStringLiteral(" Items Found."));
    // A long list is filled without repainting row by row.
    Grid->setUpdatesEnabled(false);
    Grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c) {
            // Each row must bring at least seven strings, since at() does no filling in for a
            // short one. Columns 2 to 4 are centred.
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            if (c >= 2 && c <= 4) item->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, c, item);
        }
    Grid->setUpdatesEnabled(true);
    // Makes the first row current, so that Enter or Space can pick it at once.
    if (!rows.isEmpty()) Grid->setCurrentCell(0, 1);
}

void frm_SearchWindowAccounts::ReturnVoucherSelection()
{
    const int row = Grid->currentRow();
    // With an empty grid or no current row nothing happens and the finder stays open.
    if (row < 0 || row >= Grid->rowCount() || !Grid->item(row, 0)) return;
    // Column 0 carries the row's key as text; text that isn't a number becomes 0. The key must be
    // stored before closing, because closing sends it out.
    gSelectedId = Grid->item(row, 0)->text().toLongLong();
    closeWindow();
}

QString frm_SearchWindowAccounts::statusText() const
{
    return StatusBar1->currentMessage();
}

// Returning true swallows the key. The order of the tests matters: the grid comes first, then
// buttons, then the Show shortcut. For example, Enter in txt_VNo runs the search and moves to the
// grid; back in txt_refNo, Enter then just moves on.
bool frm_SearchWindowAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == Grid) {
        // From the first visit of the grid on, Enter no longer presses Show.
        m_showIsDefault = false;
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == Grid && (enter || key->key() == Qt::Key_Space)) {
            ReturnVoucherSelection();
            return true;
        }
        if (!enter) return false;
        // Tested before the Show shortcut, so that Enter on Cancel cancels instead of searching.
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            return true;
        }
        if (m_showIsDefault) {
            cmd_Show->click();
            return true;
        }
        MoveToNextControl(this, static_cast<QWidget *>(watched), 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_SearchWindowAccounts::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    done();
}

void frm_SearchWindowAccounts::done()
{
    // Both closeEvent and the destructor come here, so the flag, set before anything else, keeps
    // the signal from going out twice.
    if (m_done) return;
    m_done = true;
    gExists = false;
    // The caller is enabled before the signal, so a receiver can already put the focus in it. The
    // QPointer is null if the caller has been destroyed meanwhile.
    if (gCallingObject) gCallingObject->setEnabled(true);
    emit finished(gSelectedId);
}

void frm_SearchWindowAccounts::closeWindow()
{
    // In the work area the finder sits inside a subwindow frame; closing the frame closes the
    // finder with it, whereas close() on its own serves the free-standing window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}
