/*
 * Runs the entry window for any of the six voucher kinds: it builds the widgets from the kind's
 * data, browses stored vouchers, and takes new or changed ones. The window is in Browse, New or
 * Edit mode; SetVoucherButtons changes the mode, SetVoucherControls locks, unlocks or clears the
 * boxes, and ArrangeVoucherGrid moves the grid to suit. Stored vouchers come in through
 * m_book.navigate, which fills m_nav, and ShowVoucher copies m_nav to the screen. Lines being
 * entered live in the grid alone and are read back from it for checks, totals and saving. Optional
 * widgets are null in kinds that lack them, so they are tested before use.
 */
#include "VoucherForm.h"

#include "vouchers/VoucherNumbers.h"
#include "frm_SearchWindowAccounts.h"

#include "core/SystemDates.h"
#include "ledger/AccountLookups.h"
#include "ledger/VoucherSeries.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/FirstActivation.h"
#include "shell/GuardedWork.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EnterAsTab.h"
#include "shell/EscapeKey.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Anything other than Critical is shown as Information, so a new icon in Refusal would need its
// own case here.
MessageService::Icon iconOf(Refusal::Icon icon)
{
    return icon == Refusal::Icon::Critical ? MessageService::Icon::Critical : MessageService::Icon::Information;
}

QList<DataBoundList::Row> rowsOf(const QList<LookupRow> &lookups)
{
    QList<DataBoundList::Row> rows;
    for (const LookupRow &r : lookups) rows.append({r.key, r.title});
    return rows;
}

// The name given here becomes the object name, which is what focusControl searches by. A null tip
// leaves the button without one.
QPushButton *button(QWidget *parent, const char *name, const char *caption, const char *tip = nullptr)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    return b;
}

QLabel *label(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return l;
}

} // namespace

// Only widgets are built here. Records are read at the first activation, so a window whose
// preconditions fail can still explain itself and close.
VoucherForm::VoucherForm(const VoucherKind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_book(kind), m_rights(kind.menuKey)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    // An accepted close destroys the form, so nothing may use it after closeWindow() has succeeded
    // and control is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    // Coming back to the window puts the clerk on New (Save, Update); a
    // message or a pick list answered over it leaves the focus where the
    // answer sends it.
    new FirstActivation(this, [this] { activateFirstTime(); }, [this] {
        // m_loaded stays false when opening was refused or failed, and the focus is then left
        // alone.
        if (m_loaded && cmd_New->isEnabled()) cmd_New->setFocus();
    });
}

VoucherForm::~VoucherForm() = default;

frm_SearchWindowAccounts *VoucherForm::openFinder() const
{
    return m_finder;
}

// ---------------------------------------------------------------- building

void VoucherForm::buildWindow()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 0);
    page->setSpacing(4);
    lbl_Caption = new QLabel(m_kind.heading, this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    lbl_Caption->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    lbl_Caption->setAlignment(Qt::AlignCenter);
    page->addWidget(lbl_Caption);
    // The order of these three calls matters: buildButtons looks at chk_AutoPrint to learn whether
    // buildEntry has already made it. The tab chain and the event filters below need all the
    // widgets in place.
    page->addWidget(buildHeader());
    page->addWidget(buildEntry(), 1);
    page->addWidget(buildButtons());
    stb_Message = new QStatusBar(this);
    stb_Message->setObjectName(QStringLiteral("stb_Message"));
    stb_Message->setSizeGripEnabled(false);
    m_status = new QLabel(stb_Message);
    stb_Message->addWidget(m_status, 1);
    page->addWidget(stb_Message);

    // The boxes the clerk types into carry the kind's colour.
    if (m_kind.boxColour) {
        // Six hexadecimal digits padded with zeros, so 0xFFFFC0 gives "#ffffc0" and a colour with
        // a small red part still gets its full length.
        const QString colour = QStringLiteral("#%1").arg(m_kind.boxColour, 6, 16, QLatin1Char('0'));
        for (QWidget *w : {static_cast<QWidget *>(txt_VNo), static_cast<QWidget *>(txt_RemarksMaster),
                           static_cast<QWidget *>(txt_AccountNo), static_cast<QWidget *>(txt_Amount),
                           static_cast<QWidget *>(txt_RemarksDetail), static_cast<QWidget *>(txt_NetAmount),
                           static_cast<QWidget *>(txt_Code)})
            w->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(colour));
    }

    setTabChain();
    EnterAsTab *enter = EnterAsTab::install(this);
    // These widgets give Enter a meaning of their own in eventFilter, such as opening a pick list
    // or adding the line, so the general Enter-as-Tab must leave them alone. The bank account list
    // is null in kinds without one.
    for (QWidget *w : {static_cast<QWidget *>(txt_AccountNo), static_cast<QWidget *>(dbc_AccountTitle),
                       static_cast<QWidget *>(txt_RemarksDetail), static_cast<QWidget *>(dbc_BankAccount),
                       static_cast<QWidget *>(dtp_Date)}) {
        if (!w) continue;
        enter->exempt(w);
        w->installEventFilter(this);
        // A list that takes typing has its keys in its line.
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit()) box->lineEdit()->installEventFilter(this);
    }
    // These three are watched so that eventFilter can select their text when they gain the focus.
    // They aren't exempted, so Enter still moves on from them like Tab.
    for (QWidget *w : {static_cast<QWidget *>(txt_VNo), static_cast<QWidget *>(txt_RemarksMaster),
                       static_cast<QWidget *>(txt_Amount)})
        w->installEventFilter(this);
    // Going through the button gives Escape the same meaning as a click: close in Browse, ask
    // about cancelling during an entry.
    EscapeKey::install(this, [this] { cmd_Close->click(); });

    resize(TwipsToPixels(m_kind.clientWidthTwips, this), TwipsToPixels(m_kind.clientHeightTwips, this));
}

// Creates the header's widgets first and then places them in one of two layouts, so the rest of
// the form can use them without knowing which layout was taken.
QWidget *VoucherForm::buildHeader()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(6, 4, 6, 4);

    dbc_Session = new DataBoundList(frame);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    dbc_Session->setMatchesTypedText(true);
    dbc_BusinessUnit = new DataBoundList(frame);
    dbc_BusinessUnit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
    dbc_BusinessUnit->setMatchesTypedText(true);
    dtp_Date = new DateBox(frame);
    dtp_Date->setObjectName(QStringLiteral("dtp_Date"));
    txt_Code = new QLineEdit(m_kind.prefix, frame);
    txt_Code->setObjectName(QStringLiteral("txt_Code"));
    txt_Code->setMaxLength(6);
    // The prefix is for display only. The number box next to it holds the digits alone, and
    // ShowVoucher cuts the prefix off a stored number before filling it.
    txt_Code->setEnabled(false);
    txt_Code->setMaximumWidth(TwipsToPixels(600, this));
    txt_Code->setAlignment(Qt::AlignCenter);
    txt_VNo = new AmountBox(NumberRole::DocumentNumber, frame);
    txt_VNo->setObjectName(QStringLiteral("txt_VNo"));
    txt_VNo->setMaxLength(8);
    txt_VNo->setEnabled(false);
    txt_VNo->setMaximumWidth(TwipsToPixels(1100, this));
    cmd_GO = button(frame, "cmd_GO", "&Go");
    cmd_GO->setMaximumWidth(TwipsToPixels(700, this));
    txt_RemarksMaster = new QLineEdit(frame);
    txt_RemarksMaster->setObjectName(QStringLiteral("txt_RemarksMaster"));
    txt_RemarksMaster->setMaxLength(200);
    // In the other kinds dbc_BankAccount stays null, and the form uses that pointer as its test
    // for whether a bank account applies.
    if (m_kind.hasBankAccount) {
        dbc_BankAccount = new DataBoundList(frame);
        dbc_BankAccount->setObjectName(QStringLiteral("dbc_BankAccount"));
        dbc_BankAccount->setMatchesTypedText(true);
    }
    auto *number = new QHBoxLayout;
    number->setSpacing(2);
    number->addWidget(txt_Code);
    number->addWidget(txt_VNo);
    number->addWidget(cmd_GO);
    number->addStretch();

    // The cash windows and the journal are 14670 twips wide and take the wide layout; the bank
    // windows and the bank journal, at 9825, take the small one.
    const bool smallFrame = m_kind.clientWidthTwips < 12000;
    if (!smallFrame) {
        // One row: session, business unit, remark, date, number, Go.
        g->addWidget(label(frame, QStringLiteral("Session :")), 0, 0);
        g->addWidget(dbc_Session, 0, 1);
        g->addWidget(label(frame, QStringLiteral("Business Unit :")), 0, 2);
        g->addWidget(dbc_BusinessUnit, 0, 3);
        g->addWidget(label(frame, QStringLiteral("Date :")), 0, 4);
        g->addWidget(dtp_Date, 0, 5);
        g->addWidget(label(frame, QStringLiteral("V.No :")), 0, 6);
        g->addLayout(number, 0, 7);
        g->addWidget(label(frame, m_kind.masterRemarkLabel), 1, 0);
        g->addWidget(txt_RemarksMaster, 1, 1, 1, 7);
        g->setColumnStretch(1, 2);
        g->setColumnStretch(3, 2);
    } else {
        // Three rows of two: session and date; unit and number; bank account and remark.
        g->addWidget(label(frame, QStringLiteral("Session :")), 0, 0);
        g->addWidget(dbc_Session, 0, 1);
        g->addWidget(label(frame, QStringLiteral("Date :")), 0, 2);
        g->addWidget(dtp_Date, 0, 3);
        g->addWidget(label(frame, QStringLiteral("Business Unit :")), 1, 0);
        g->addWidget(dbc_BusinessUnit, 1, 1);
        g->addWidget(label(frame, QStringLiteral("V.No :")), 1, 2);
        g->addLayout(number, 1, 3);
        // The bank journal uses the small frame without a bank account, so its remark then spans
        // the three columns left in the row.
        if (dbc_BankAccount) {
            g->addWidget(label(frame, QStringLiteral("Bank A/c :")), 2, 0);
            g->addWidget(dbc_BankAccount, 2, 1);
            g->addWidget(label(frame, m_kind.masterRemarkLabel), 2, 2);
            g->addWidget(txt_RemarksMaster, 2, 3);
        } else {
            g->addWidget(label(frame, m_kind.masterRemarkLabel), 2, 0);
            g->addWidget(txt_RemarksMaster, 2, 1, 1, 3);
        }
        g->setColumnStretch(1, 3);
        g->setColumnStretch(3, 3);
    }

    connect(cmd_GO, &QPushButton::clicked, this, [this] { guarded([this] { goToNumber(); }); });
    // textEdited fires for typing but not for setText, so showing a stored voucher does not
    // overwrite the line remark through this path.
    connect(txt_RemarksMaster, &QLineEdit::textEdited, this, [this](const QString &text) {
        // What the clerk types as the voucher's remark becomes the remark of
        // the lines added after it.
        if (m_kind.remarkCopiesToLine && txt_RemarksMaster->hasFocus()) txt_RemarksDetail->setText(text.trimmed());
    });
    return frame;
}

// Places its widgets by coordinates and not by a layout, because ArrangeVoucherGrid later slides
// the grid over the entry row and back. A layout would keep the two apart.
QWidget *VoucherForm::buildEntry()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    m_entryFrame = frame;
    const bool journal = m_kind.doubleEntry();
    auto px = [this](int twips) { return TwipsToPixels(twips, this); };

    txt_AccountNo = new AmountBox(NumberRole::AccountNumber, frame);
    txt_AccountNo->setObjectName(QStringLiteral("txt_AccountNo"));
    txt_AccountNo->setMaxLength(10);
    dbc_AccountTitle = new DataBoundList(frame);
    dbc_AccountTitle->setObjectName(QStringLiteral("dbc_AccountTitle"));
    dbc_AccountTitle->setMatchesTypedText(true);
    lbl_Balance = new QLabel(QStringLiteral("Balance"), frame);
    lbl_Balance->setObjectName(QStringLiteral("lbl_Balance"));
    lbl_Balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_Balance->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    // Money on a voucher is in paisa, as on a document.
    txt_Amount = new AmountBox(NumberRole::Money, frame);
    txt_Amount->setObjectName(QStringLiteral("txt_Amount"));
    txt_Amount->setMaxLength(10);
    if (journal) {
        // Made for the double-entry kinds only. Index 0 is Dr, the side that clearing the window
        // returns to.
        Cbo_DrorCr = new QComboBox(frame);
        Cbo_DrorCr->setObjectName(QStringLiteral("Cbo_DrorCr"));
        Cbo_DrorCr->addItems({QStringLiteral("Dr"), QStringLiteral("Cr")});
    }
    txt_RemarksDetail = new QLineEdit(frame);
    txt_RemarksDetail->setObjectName(QStringLiteral("txt_RemarksDetail"));
    txt_RemarksDetail->setMaxLength(200);
    cmd_AddEntry = button(frame, "cmd_AddEntry", "&Add ");
    cmd_ClearEntry = button(frame, "cmd_ClearEntry", "Clea&r ");
    FormatVoucherGrid(frame);
    txt_NetAmount = new QLineEdit(frame);
    txt_NetAmount->setObjectName(QStringLiteral("txt_NetAmount"));
    txt_NetAmount->setEnabled(false);
    txt_NetAmount->setAlignment(Qt::AlignRight);
    if (journal) {
        txt_NetCredit = new QLineEdit(frame);
        txt_NetCredit->setObjectName(QStringLiteral("txt_NetCredit"));
        txt_NetCredit->setEnabled(false);
        txt_NetCredit->setAlignment(Qt::AlignRight);
    }
    // The entry row over the grid's columns: number, title, amount, side, remark, buttons.
    QList<int> widths;
    // Starts at 1 to pass over the hidden first column. For the cash windows this collects 1080,
    // 5310, 1215 and 6210, the widths of number, title, amount and remark.
    for (int i = 1; i * 3 + 1 < m_kind.gridColumns.size(); ++i) widths << m_kind.gridColumns.at(i * 3 + 1).toInt();
    int x = px(60);
    const int labelY = px(60), boxY = px(300), boxH = px(330);
    // Each call puts a widget at x and then moves x past it, so the order of the calls is the
    // order on the screen. The 4 pixels taken off the width and added back to x make the gap. What
    // is placed also joins m_entryRow, the list that is hidden in Browse.
    auto place = [&](QWidget *w, const QString &caption, int twips) {
        const int width = px(twips) - 4;
        if (!caption.isEmpty()) {
            QLabel *l = label(frame, caption);
            l->setGeometry(x, labelY, width, px(240));
            m_entryRow << l;
        }
        m_entryRow << w;
        w->setGeometry(x, boxY, width, boxH);
        x += width + 4;
    };
    place(txt_AccountNo, m_kind.accountLabel, widths.value(0));
    // Remembered before place() moves x on, because the balance shares the caption line above the
    // title box, right-aligned against the caption at the left.
    const int titleX = x;
    place(dbc_AccountTitle, QStringLiteral("Accountt Title"), widths.value(1));
    lbl_Balance->setGeometry(titleX, labelY, px(widths.value(1)) - 4, px(240));
    m_entryRow << lbl_Balance;
    place(txt_Amount, QStringLiteral("Amount"), widths.value(2));
    // The side box shows its two letters whatever its column's width.
    if (journal) place(Cbo_DrorCr, QStringLiteral("Dr / Cr"), std::max(widths.value(3), 800));
    // The remark box gives up 1500 twips for the two buttons of 750 that follow. In the cash
    // windows 6210 - 1500 leaves 4710, and the row still ends where the remark column does.
    const int remarks = widths.last() - 1500;
    place(txt_RemarksDetail, QStringLiteral("Remarks"), remarks);
    place(cmd_AddEntry, {}, 750);
    place(cmd_ClearEntry, {}, 750);
    // Measured from the row as placed and not from the column widths. In the bank journal the side
    // box takes 800 twips against a column of 500, and the grid's stretched last column absorbs
    // the difference.
    const int gridWidth = x - px(60);
    Grid->setGeometry(px(60), px(m_kind.gridTopEntry), gridWidth, px(m_kind.gridHeightEntry));
    // Taken from the entry position, where the grid ends lower down the frame. For the cash
    // windows this is 780 + 5175 + 60 = 6015 twips, which is also where the Browse grid ends (150
    // + 5865), so the totals stay visible in both modes.
    const int totalsY = px(m_kind.gridTopEntry + m_kind.gridHeightEntry + 60);
    const int right = px(60) + gridWidth;
    if (journal) {
        label(frame, QStringLiteral("Total Debit :"))->setGeometry(right - px(5200), totalsY, px(1200), boxH);
        txt_NetAmount->setGeometry(right - px(4000), totalsY, px(1400), boxH);
        label(frame, QStringLiteral("Total Credit :"))->setGeometry(right - px(2600), totalsY, px(1200), boxH);
        txt_NetCredit->setGeometry(right - px(1400), totalsY, px(1400), boxH);
    } else {
        label(frame, QStringLiteral("Total :"))->setGeometry(right - px(2400), totalsY, px(900), boxH);
        txt_NetAmount->setGeometry(right - px(1500), totalsY, px(1500), boxH);
    }
    // The bank windows and the bank journal keep Auto Print beside the totals.
    const bool autoPrintHere = m_kind.clientWidthTwips < 12000;
    if (autoPrintHere) {
        chk_AutoPrint = new QCheckBox(QStringLiteral("Auto Print"), frame);
        chk_AutoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
        chk_AutoPrint->setGeometry(px(60), totalsY, px(1400), boxH);
    }
    frame->setMinimumSize(gridWidth + px(120), totalsY + boxH + px(60));
    Grid->raise();

    // Listening to textEdited means that only typing looks up the title. accountChosen fills this
    // box with setText, which does not come back here.
    connect(txt_AccountNo, &QLineEdit::textEdited, this, [this](const QString &t) { guarded([this, t] { accountTyped(t); }); });
    connect(dbc_AccountTitle, &DataBoundList::choiceChanged, this, [this] { guarded([this] { accountChosen(); }); });
    connect(cmd_AddEntry, &QPushButton::clicked, this, [this] { guarded([this] { AddEntry(); }); });
    connect(cmd_ClearEntry, &QPushButton::clicked, this, &VoucherForm::ClearEntryLine);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { guarded([this] { PullBackLine(); }); });
    return frame;
}

void VoucherForm::FormatVoucherGrid(QWidget *frame)
{
    // The kind's captions, widths and alignments; the heading row raised by the kind's factor.
    Grid = RowPickGrid(frame, m_kind.gridColumns);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adding 0.5 before the cut to a whole number rounds to the nearest pixel: a hint of 23 with
    // the factor 1.3 gives 29.9 and so 30.
    Grid->horizontalHeader()->setFixedHeight(int(Grid->horizontalHeader()->sizeHint().height() * m_kind.headerHeightFactor + 0.5));
    // The last column, the remark, takes whatever width the others leave, so small differences
    // between column widths and grid width don't show as a gap.
    Grid->horizontalHeader()->setStretchLastSection(true);
}

QWidget *VoucherForm::buildButtons()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame3"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 4, 6, 4);
    cmd_First = button(frame, "cmd_First", "&First", "Go to First Record");
    cmd_Previous = button(frame, "cmd_Previous", "Pre&vious", "Go To Previous Record");
    cmd_Next = button(frame, "cmd_Next", "Ne&xt", "Go To Next Record");
    cmd_Last = button(frame, "cmd_Last", "&Last", "Go To Last Record");
    cmd_New = button(frame, "cmd_New", "Ne&w");
    cmd_Edit = button(frame, "cmd_Edit", "&Edit");
    cmd_Delete = button(frame, "cmd_Delete", "&Delete");
    cmd_Search = button(frame, "cmd_Search", "Searc&h");
    cmd_Print = button(frame, "cmd_Print", "&Print");
    cmd_Close = button(frame, "cmd_Close", "&Close");
    for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last, cmd_New, cmd_Edit, cmd_Delete, cmd_Search, cmd_Print})
        row->addWidget(b);
    // Null here means that buildEntry did not place the box beside the totals, which is so for the
    // wide windows. Making it a second time would leave two boxes with one name.
    if (!chk_AutoPrint) {
        chk_AutoPrint = new QCheckBox(QStringLiteral("Auto Print"), frame);
        chk_AutoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    }
    // The cash windows stack Auto Print over the print style. The other wide window, the journal,
    // adds the box alone, and the small windows already have it in the entry frame.
    if (m_kind.hasPrintStyle) {
        auto *printBox = new QVBoxLayout;
        printBox->setSpacing(1);
        printBox->addWidget(chk_AutoPrint);
        cbo_PrintStyle = new QComboBox(frame);
        cbo_PrintStyle->setObjectName(QStringLiteral("cbo_PrintStyle"));
        printBox->addWidget(cbo_PrintStyle);
        row->addLayout(printBox);
    } else if (m_kind.clientWidthTwips >= 12000) {
        row->addWidget(chk_AutoPrint);
    }
    row->addWidget(cmd_Close);

    // The moves are qint64 because navigate takes them in the same parameter as a voucher's key,
    // which is how showKey and goToNumber use it.
    const QList<std::pair<QPushButton *, qint64>> moves{
        {cmd_First, First}, {cmd_Previous, Previous}, {cmd_Next, Next}, {cmd_Last, Last}};
    // The mode is copied into m because a structured binding can't be captured by its own name in
    // C++17.
    for (const auto &[b, mode] : moves)
        connect(b, &QPushButton::clicked, this, [this, m = mode] { guarded([this, m] { move(m); }); });
    // One button with three meanings, decided by the mode at the moment of the click: New in
    // Browse, Save in New, Update in Edit. SetVoucherButtons keeps its caption in step.
    connect(cmd_New, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (m_mode == VoucherMode::Browse) NewVoucher();
            else if (m_mode == VoucherMode::New) InsertVoucher();
            else UpdateVoucher();
        });
    });
    connect(cmd_Edit, &QPushButton::clicked, this, [this] { guarded([this] { EditVoucher(); }); });
    connect(cmd_Delete, &QPushButton::clicked, this, [this] { guarded([this] { DeleteVoucherRecord(); }); });
    connect(cmd_Search, &QPushButton::clicked, this, &VoucherForm::openFinderWindow);
    connect(cmd_Print, &QPushButton::clicked, this, [this] {
        if (!m_rights.guard(this, RightsGate::Print)) return;
        // Print and Auto Print are switched off for the length of the job, so a second click can't
        // start another print and the choice can't change halfway.
        cmd_Print->setEnabled(false);
        chk_AutoPrint->setEnabled(false);
        guarded([this] { PrintVoucher(); });
        cmd_Print->setEnabled(true);
        chk_AutoPrint->setEnabled(true);
    });
    connect(cmd_Close, &QPushButton::clicked, this, &VoucherForm::closeClicked);
    return frame;
}

void VoucherForm::setTabChain()
{
    // The order Enter and Tab follow, as each kind's window has it.
    QList<QWidget *> chain;
    const bool small = m_kind.clientWidthTwips < 12000;
    if (m_kind.doubleEntry())
        chain << dbc_Session << dtp_Date << dbc_BusinessUnit << txt_Code << txt_VNo << cmd_GO << txt_RemarksMaster;
    else if (small)
        chain << dbc_Session << dtp_Date << dbc_BusinessUnit << txt_Code << txt_VNo << cmd_GO << dbc_BankAccount
              << txt_RemarksMaster;
    else
        chain << dbc_Session << dbc_BusinessUnit << txt_RemarksMaster << dtp_Date << txt_Code << txt_VNo << cmd_GO;
    chain << txt_AccountNo << dbc_AccountTitle << txt_Amount;
    // The side box comes straight after the amount, so a journal line is typed as number, title,
    // amount, side, remark.
    if (Cbo_DrorCr) chain << Cbo_DrorCr;
    chain << txt_RemarksDetail << cmd_AddEntry << cmd_ClearEntry << Grid << txt_NetAmount;
    const QList<QWidget *> navigator{cmd_First, cmd_Previous, cmd_Next, cmd_Last};
    const QList<QWidget *> commands{cmd_New, cmd_Edit, cmd_Delete, cmd_Search, cmd_Print};
    if (m_kind.code == VoucherKindCode::BJ) {
        chain << chk_AutoPrint << txt_NetCredit << commands << cmd_Close << navigator;
    } else if (m_kind.code == VoucherKindCode::JV) {
        chain << txt_NetCredit << navigator << commands << cmd_Close << chk_AutoPrint;
    } else if (small) {
        chain << chk_AutoPrint << navigator << commands << cmd_Close;
    } else {
        chain << navigator << commands << chk_AutoPrint << cbo_PrintStyle << cmd_Close;
    }
    // Some kinds lack some of the optional widgets, and setTabOrder needs two real ones. With the
    // nulls gone, each remaining widget is linked to its neighbour in the list.
    chain.removeAll(nullptr);
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain.at(i - 1), chain.at(i));
}

// ---------------------------------------------------------------- opening

void VoucherForm::activateFirstTime()
{
    // A later activation must not load again: that would throw away the clerk's position and an
    // entry in progress.
    if (m_loaded) return;
    const bool ok = guarded([this] {
        // The return inside leaves only this function object, not activateFirstTime. That is why
        // the focus line below tests m_loaded as well as ok.
        if (std::optional<Refusal> missing = m_book.missingPrecondition()) {
            showRefusal(missing);
            closeWindow();
            return;
        }
        LoadVouchers();
        m_loaded = true;
        chk_AutoPrint->setChecked(AppConfig::values().AutoPrint);
    });
    if (ok && m_loaded && cmd_New->isEnabled()) cmd_New->setFocus();
}

void VoucherForm::FillCombo()
{
    // PrintVoucher compares the chosen text with "Style-1", so a changed caption here has to be
    // changed there too.
    if (cbo_PrintStyle) {
        cbo_PrintStyle->clear();
        cbo_PrintStyle->addItems({QStringLiteral("Style-1"), QStringLiteral("Style-2")});
        cbo_PrintStyle->setCurrentIndex(0);
    }
    dbc_Session->setRows(rowsOf(m_book.sessions()));
    // The first row becomes the choice because browsing goes by session: each navigate call passes
    // this list's key. With no rows, the list is left without a choice.
    if (!dbc_Session->rows().isEmpty()) dbc_Session->setBoundKey(dbc_Session->rows().first().key);
    dbc_BusinessUnit->setRows(rowsOf(m_book.businessUnits()));
    if (!dbc_BusinessUnit->rows().isEmpty()) dbc_BusinessUnit->setBoundKey(dbc_BusinessUnit->rows().first().key);
    if (dbc_BankAccount) dbc_BankAccount->setRows(rowsOf(m_book.bankAccounts()));
    dbc_AccountTitle->setRows(rowsOf(m_book.lineAccounts()));
}

void VoucherForm::LoadVouchers()
{
    setStatus(QStringLiteral("Please wait while loading Products Information"));
    // Painted at once, since the database work that follows keeps the event loop from doing it.
    stb_Message->repaint();
    // The lists come first because navigate needs the session key. The buttons follow navigate
    // because they depend on the number of vouchers found, and ShowVoucher comes after the buttons
    // because it narrows Edit and Delete for the voucher shown.
    FillCombo();
    m_nav = NavigationState();
    m_book.navigate(m_nav, dbc_Session->boundKey(), Newest);
    SetVoucherControls(1);
    SetVoucherButtons(VoucherMode::Browse);
    ShowVoucher();
    ArrangeVoucherGrid();
}

// ---------------------------------------------------------------- modes

void VoucherForm::SetVoucherButtons(VoucherMode mode)
{
    // The mode is set before anything else, and ShowVoucher, ArrangeVoucherGrid and scrollGrid all
    // read it. Callers therefore switch the buttons first and then rearrange the window.
    m_mode = mode;
    const bool browse = mode == VoucherMode::Browse;
    const bool listed = m_nav.ListCount > 0;
    for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last}) b->setEnabled(browse && listed);
    // The journals may search an empty series; the cash and bank windows not.
    cmd_Search->setEnabled(browse && (listed || m_kind.doubleEntry()));
    cmd_Search->setText(QStringLiteral("Searc&h"));
    chk_AutoPrint->setEnabled(browse && listed);
    // This is the answer for the list as a whole. ShowVoucher replaces it with the permission for
    // the voucher on the screen, so calling this function after ShowVoucher would undo that.
    cmd_Edit->setEnabled(browse && listed && m_rights.allows(RightsGate::Edit));
    cmd_Delete->setEnabled(browse && listed && m_rights.allows(RightsGate::Delete));
    cmd_Print->setEnabled(browse && listed && m_rights.allows(RightsGate::Print));
    if (browse) {
        cmd_New->setText(QStringLiteral("&New"));
        cmd_New->setEnabled(m_rights.allows(RightsGate::AddNew));
        cmd_Close->setText(QStringLiteral("&Close"));
    } else if (mode == VoucherMode::New) {
        cmd_New->setText(QStringLiteral("&Save"));
    } else {
        // Saving an edit is the EDIT right's; ADD NEW governs only new vouchers.
        cmd_New->setText(QStringLiteral("&Update"));
        cmd_New->setEnabled(m_rights.allows(RightsGate::Edit));
    }
    if (!browse) cmd_Close->setText(QStringLiteral("&Cancel"));
    cmd_Close->setEnabled(true);
}

// Code 0 unlocks the boxes for an entry, 1 locks them for browsing, and 2 empties them without
// touching the locks. Any other code does nothing. A new voucher needs 0 and then 2; an edit needs
// 0 alone, so that the voucher's contents stay.
void VoucherForm::SetVoucherControls(int code)
{
    if (code == 0 || code == 1) {
        const bool unlock = code == 0;
        // The session is shown but not chosen by hand in either state. It follows the voucher
        // shown, or the current session for a new one.
        dbc_Session->setEnabled(false);
        // The voucher takes the unit the box shows; with more than one in use
        // the clerk may choose another while the entry is open.
        dbc_BusinessUnit->setEnabled(unlock && dbc_BusinessUnit->rows().size() > 1);
        if (dbc_BankAccount) dbc_BankAccount->setEnabled(unlock);
        dtp_Date->setEnabled(unlock);
        // The number box works the other way round from the rest: in Browse it takes the number
        // for Go, while during an entry the number is fixed.
        txt_VNo->setEnabled(!unlock);
        cmd_GO->setEnabled(!unlock);
        txt_RemarksMaster->setEnabled(unlock);
        for (QWidget *w : {static_cast<QWidget *>(txt_AccountNo), static_cast<QWidget *>(dbc_AccountTitle),
                           static_cast<QWidget *>(txt_Amount), static_cast<QWidget *>(txt_RemarksDetail)})
            w->setEnabled(unlock);
        if (Cbo_DrorCr) Cbo_DrorCr->setEnabled(unlock);
        // Locking does not switch these two off. In Browse they are hidden with the entry row, and
        // AddEntry returns at once in that mode.
        if (unlock) {
            cmd_AddEntry->setEnabled(true);
            cmd_ClearEntry->setEnabled(true);
        }
        txt_NetAmount->setEnabled(false);
        if (txt_NetCredit) txt_NetCredit->setEnabled(false);
        if (cbo_PrintStyle) cbo_PrintStyle->setEnabled(!unlock);
        if (m_kind.doubleEntry()) chk_AutoPrint->setEnabled(!unlock);
        return;
    }
    if (code != 2) return;
    // Session and business unit are left as they are, so a new voucher starts with the unit last
    // shown.
    txt_AccountNo->clear();
    dbc_AccountTitle->clearChoice();
    lbl_Balance->clear();
    if (dbc_BankAccount) dbc_BankAccount->clearChoice();
    txt_VNo->clear();
    txt_RemarksMaster->clear();
    txt_RemarksDetail->clear();
    txt_Amount->clear();
    txt_NetAmount->clear();
    if (txt_NetCredit) txt_NetCredit->clear();
    if (Cbo_DrorCr) Cbo_DrorCr->setCurrentIndex(0);
    dtp_Date->setValue(AppConfig::values().WorkingDate);
    if (cbo_PrintStyle) cbo_PrintStyle->setCurrentIndex(1);
    Grid->setRowCount(0);
}

void VoucherForm::ArrangeVoucherGrid()
{
    const bool browse = m_mode == VoucherMode::Browse;
    // Call this after the mode has changed. In the cash windows the Browse top of 150 twips lies
    // above the entry boxes, which start at 300, and the entry top of 780 lies below their lower
    // edge at 630.
    const int top = TwipsToPixels(browse ? m_kind.gridTopBrowse : m_kind.gridTopEntry, this);
    const int height = TwipsToPixels(browse ? m_kind.gridHeightBrowse : m_kind.gridHeightEntry, this);
    Grid->setGeometry(Grid->x(), top, Grid->width(), height);
    Grid->raise();
    // In Browse the grid lies over the entry line.
    for (QWidget *w : std::as_const(m_entryRow)) w->setVisible(!browse);
    scrollGrid();
}

void VoucherForm::scrollGrid()
{
    // Rows count the heading, as the clerk counts them on the screen.
    const int rows = Grid->rowCount() + 1;
    const bool browse = m_mode == VoucherMode::Browse;
    const int after = browse ? m_kind.browseScrollAfter : m_kind.entryScrollAfter;
    const int back = browse ? m_kind.browseScrollBack : m_kind.entryScrollBack;
    // The final 1 takes the heading out again, as the scroll bar counts data rows only. A cash
    // entry with 14 lines has 15 rows, 15 > 14 holds, and the bar goes to 15 - 13 - 1 = 1, so the
    // newest line stays in view. A limit of 0 switches scrolling off.
    if (after && rows > after) Grid->verticalScrollBar()->setValue(rows - back - 1);
}

void VoucherForm::NewVoucher()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    // The steps build on each other: set the mode, unlock, empty, and only then fill in, because
    // code 2 would wipe anything filled in earlier.
    SetVoucherButtons(VoucherMode::New);
    SetVoucherControls(0);
    SetVoucherControls(2);
    // The new voucher belongs to the current session, whichever session was being browsed, and the
    // next number is taken from that same session.
    dbc_Session->setBoundKey(AppConfig::values().CurrentSessionID);
    const qint64 next = NextVoucherNumber(m_kind.prefix, AppConfig::values().CurrentSessionID);
    txt_VNo->setText(QString::number(next));
    // The default remark is made from the number, so the number box must be filled first. Both
    // remarks start with the same text.
    const QString remark = m_book.defaultRemark(txt_VNo->text());
    txt_RemarksMaster->setText(remark);
    txt_RemarksDetail->setText(remark);
    // The voucher being typed counts as one past the stored ones: with 12 in the list it reads
    // "Record:13/13". The one argument fills both places.
    setStatus(QStringLiteral("Record:%1/%1").arg(m_nav.ListCount + 1));
    ArrangeVoucherGrid();
    dtp_Date->setValue(AppConfig::values().WorkingDate);
    // Comes after ArrangeVoucherGrid because focusControl passes over hidden widgets, and the
    // entry row is hidden until the grid has moved down.
    focusControl(dbc_BankAccount ? QStringLiteral("dbc_BankAccount") : QStringLiteral("txt_AccountNo"));
}

void VoucherForm::EditVoucher()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    // Asked before anything changes, so a No leaves the window in Browse just as it was.
    if (!ConfirmVoucherEdit()) return;
    SetVoucherButtons(VoucherMode::Edit);
    // Unlocks without clearing: the voucher shown, with its lines in the grid, is the starting
    // point of the edit. Only the entry line is emptied below.
    SetVoucherControls(0);
    ArrangeVoucherGrid();
    ClearEntryLine();
    focusControl(QStringLiteral("txt_AccountNo"));
}

bool VoucherForm::ConfirmVoucherEdit()
{
    // Checked ahead of the question, so the clerk isn't asked to confirm editing nothing.
    if (!m_nav.hasRecord()) {
        MessageService::instance().show(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"),
                                        MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    return MessageService::instance().show(this, QStringLiteral("Are you sure you want to Edit this Record..."), {},
                                           MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::Yes)
        == QMessageBox::Yes;
}

void VoucherForm::closeClicked()
{
    if (m_mode == VoucherMode::Browse) {
        closeWindow();
        return;
    }
    // No is the default answer, so an Enter pressed by habit keeps the typed voucher.
    if (MessageService::instance().show(this, QStringLiteral("Cancel the Current Voucher???"), QStringLiteral("Voucher Cancellation"),
                                        MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // New and Edit leave m_nav alone, so ShowVoucher brings back the voucher that was on the
    // screen before. The mode must be Browse by then, or ShowVoucher would not set Edit and
    // Delete.
    SetVoucherButtons(VoucherMode::Browse);
    SetVoucherControls(1);
    guarded([this] { ShowVoucher(); });
    ArrangeVoucherGrid();
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

void VoucherForm::closeEvent(QCloseEvent *event)
{
    // Catches the ways of closing that don't go through the Close button, such as the window
    // frame's own. An entry in progress has to be saved or cancelled first, and ignoring the event
    // keeps the window open.
    if (m_mode != VoucherMode::Browse) {
        MessageService::instance().show(this, QStringLiteral("Current Entry Must be Save or Cancel ? "), {},
                                        MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void VoucherForm::closeWindow()
{
    // Inside the main window the form sits in a sub-window, which has to close with it. Closing
    // the sub-window asks this widget to close as well, so closeEvent can still refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- browsing

void VoucherForm::move(qint64 mode)
{
    // At either end the clerk gets a message, and the voucher is shown again all the same, so the
    // screen matches m_nav after each move.
    const NavigationResult r = m_book.navigate(m_nav, dbc_Session->boundKey(), mode);
    if (r.atEnd()) MessageService::instance().inform(this, r.message());
    ShowVoucher();
}

void VoucherForm::showKey(qint64 voucherID)
{
    // Guards itself because it is called from a timer after the finder has closed, outside any
    // button's guarded handler.
    guarded([this, voucherID] {
        m_book.navigate(m_nav, dbc_Session->boundKey(), voucherID);
        ShowVoucher();
    });
}

void VoucherForm::goToNumber()
{
    Refusal why;
    // The number is looked up within the session on display. Without a match, why holds the
    // reason, and both m_nav and the voucher on the screen stay unchanged.
    const std::optional<qint64> id = m_book.findByNumber(txt_VNo->text(), dbc_Session->boundKey(), &why);
    if (!id) {
        showRefusal(why);
        return;
    }
    m_book.navigate(m_nav, dbc_Session->boundKey(), *id);
    ShowVoucher();
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

void VoucherForm::openFinderWindow()
{
    auto *finder = new frm_SearchWindowAccounts(m_kind.finderKind, this);
    m_finder = finder;
    m_finderMark = QStringLiteral("frm_SearchWindowAccounts");
    // The choice is taken over once the finder has closed and this window is
    // back in front.
    connect(finder, &frm_SearchWindowAccounts::finished, this, [this](const QVariant &chosen) {
        // The mark means that a choice is still awaited. It is cleared by the first valid choice,
        // so a further signal is ignored. A finder closed without a choice changes nothing here,
        // and the next opening sets the mark afresh.
        if (m_finderMark.isEmpty() || !chosen.isValid() || chosen.isNull()) return;
        m_finderMark.clear();
        const qint64 id = chosen.toLongLong();
        // A delay of 0 runs showKey from the event loop, after the finder's signal has been fully
        // handled. Giving this as the context drops the call if the form is destroyed before then.
        QTimer::singleShot(0, this, [this, id] { showKey(id); });
    });
    finder->showInWorkArea();
}

void VoucherForm::ShowVoucher()
{
    // Emptied first, so that a missing record leaves a blank window and not the remains of the
    // voucher before it.
    SetVoucherControls(2);
    setStatus(QStringLiteral("Record:%1/%2").arg(m_nav.Position).arg(m_nav.ListCount));
    if (!m_nav.hasRecord()) {
        // A key another workstation deleted leaves nothing to edit or delete.
        if (m_mode == VoucherMode::Browse) {
            cmd_Edit->setEnabled(false);
            cmd_Delete->setEnabled(false);
        }
        return;
    }
    dtp_Date->setValue(m_nav.value(QStringLiteral("VoucherDate")).toDate());
    // Edit and Delete depend on the voucher itself as well as on the user's rights, so they are
    // decided again for each voucher shown.
    const VoucherBook::Permission p = VoucherBook::permission(m_nav, m_rights.rightsText());
    if (m_mode == VoucherMode::Browse) {
        cmd_Edit->setEnabled(p.edit);
        cmd_Delete->setEnabled(p.remove);
    }
    dbc_Session->setBoundKey(m_nav.value(QStringLiteral("SessionID")));
    dbc_BusinessUnit->setBoundKey(m_nav.value(QStringLiteral("BusinessUnitID")));
    // Must be set before ShowVoucherLines, which passes this key to the book when it asks for the
    // lines.
    if (dbc_BankAccount) dbc_BankAccount->setBoundKey(m_nav.value(QStringLiteral("BankAccountID")));
    // Drops the prefix, which has three characters in all six kinds: "CP-7" becomes "7".
    txt_VNo->setText(m_nav.value(QStringLiteral("VoucherNo")).toString().mid(3));
    txt_RemarksMaster->setText(m_nav.value(QStringLiteral("Remarks")).toString());
    ShowVoucherLines();
}

void VoucherForm::ShowVoucherLines()
{
    Grid->setRowCount(0);
    const QList<VoucherLine> lines =
        m_book.shownLines(m_nav.CurrentKey, dbc_BankAccount ? dbc_BankAccount->boundKey() : QVariant());
    for (const VoucherLine &l : lines) addGridRow(l);
    scrollGrid();
    // With no lines the totals stay blank, as the clearing left them, and don't read 0.
    if (!lines.isEmpty()) CalculateVoucherTotal();
}

// ---------------------------------------------------------------- lines

void VoucherForm::addGridRow(const VoucherLine &line)
{
    const int r = Grid->rowCount();
    Grid->setRowCount(r + 1);
    // The order must match the kind's gridColumns and the positions gridLines reads: hidden cell,
    // number, title, amount, then the side for journals only, then the remark.
    QStringList cells{QStringLiteral("0"), QString::number(line.accountNo), line.accountTitle, VoucherNumbers::plain(line.amount)};
    if (m_kind.doubleEntry()) cells << line.side;
    cells << line.remarks;
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        // The alignment is the third value of the column's triple. Code 4 centres; any other code,
        // or a column missing from the list, goes to the left.
        const int align = m_kind.gridColumns.value(c * 3 + 2).toInt();
        item->setTextAlignment(align == 4 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        Grid->setItem(r, c, item);
    }
}

QList<VoucherLine> VoucherForm::gridLines() const
{
    // The inverse of addGridRow, and the only source of lines for checks, totals and saving.
    // Amounts pass through text: 1500.50 is written as "1500.5" and read back as the same value.
    // Single-sided kinds have no side column, so each line gets the kind's own side. A cell
    // without an item reads as empty.
    QList<VoucherLine> lines;
    const bool journal = m_kind.doubleEntry();
    auto cell = [this](int r, int c) { return Grid->item(r, c) ? Grid->item(r, c)->text() : QString(); };
    for (int r = 0; r < Grid->rowCount(); ++r)
        lines.append({cell(r, 1).toLongLong(), cell(r, 2), VoucherNumbers::leading(cell(r, 3)),
                      journal ? cell(r, 4) : m_kind.lineSide, cell(r, journal ? 5 : 4)});
    return lines;
}

void VoucherForm::CalculateVoucherTotal()
{
    // Worked out from the whole grid each time and not kept as a running sum, so adding a line and
    // pulling one back need no bookkeeping of their own. The grid must be up to date before the
    // call.
    const VoucherTotals t = m_book.totals(gridLines());
    txt_NetAmount->setText(VoucherNumbers::plain(t.debit));
    if (txt_NetCredit) txt_NetCredit->setText(VoucherNumbers::plain(t.credit));
}

void VoucherForm::showBalance()
{
    const SettingsRecord &s = AppConfig::values();
    // Uses the key of the chosen title, so callers make sure there is a choice first. The balance
    // is asked for at the working date in the current session, not at the voucher's own date or
    // session.
    const std::optional<Money> balance =
        GetAccountBalance(dbc_AccountTitle->boundKey().toLongLong(), s.WorkingDate, s.CurrentSessionID, true);
    lbl_Balance->setText(VoucherNumbers::plain(balance.value_or(Money())));
}

void VoucherForm::accountTyped(const QString &text)
{
    // The title follows the number only while the clerk types it; what is
    // typed so far stays, even while it names no account yet.
    const qint64 number = VoucherNumbers::leadingWhole(text);
    // Empty text, zero, negative numbers and numbers above 2147483647, the largest signed 32-bit
    // value, are not looked up and leave no title chosen. "12abc" is looked up as 12.
    const QString found = text.trimmed().isEmpty() || number <= 0 || number > 2147483647 ? QString() : AccountExists(number);
    dbc_AccountTitle->setBoundKey(found.isEmpty() ? QVariant() : QVariant(found.toLongLong()));
    if (dbc_AccountTitle->hasChoice()) showBalance();
    else lbl_Balance->clear();
}

void VoucherForm::accountChosen()
{
    // Losing the choice also empties the number and the balance, so the three never describe
    // different accounts after a change of title.
    if (!dbc_AccountTitle->hasChoice()) {
        txt_AccountNo->clear();
        lbl_Balance->clear();
        return;
    }
    txt_AccountNo->setText(AccountExists(dbc_AccountTitle->boundKey().toLongLong()));
    showBalance();
}

void VoucherForm::pickAccount(bool byTitle)
{
    // Both lists may come back without a key, and picked is then empty. Either branch below treats
    // that as no account and clears number, title and balance together.
    const QVariant key = byTitle ? SearchAccountByTitle(0, QString(), false, QString())
                                 : SearchAccountByNo(0, QString(), false, QString());
    const QString picked = key.isValid() && !key.isNull() ? key.toString() : QString();
    if (byTitle) {
        dbc_AccountTitle->setBoundKey(picked.isEmpty() ? QVariant() : QVariant(picked.toLongLong()));
        accountChosen();
    } else {
        txt_AccountNo->setText(picked);
        // Called by hand because setText does not send the textEdited signal that normally leads
        // here.
        accountTyped(picked);
    }
}

void VoucherForm::pickBankAccount()
{
    // Passes the configured BanksAccount to the same list that pickAccount opens without one.
    // Coming back without a key clears the bank account chosen before.
    const QVariant key =
        SearchAccountByTitle(0, QString(), true, QString::number(AppConfig::values().BanksAccount));
    dbc_BankAccount->setBoundKey(key.isValid() && !key.isNull() ? QVariant(key.toLongLong()) : QVariant());
}

void VoucherForm::AddEntry()
{
    // The grid is locked to the stored voucher while browsing, so a line may be added only in New
    // or Edit.
    if (m_mode == VoucherMode::Browse) return;
    VoucherLine candidate{txt_AccountNo->text().toLongLong(), dbc_AccountTitle->currentText(), txt_Amount->money(),
                          Cbo_DrorCr ? Cbo_DrorCr->currentText() : m_kind.lineSide, txt_RemarksDetail->text().trimmed()};
    // The chosen title wins over the typed number. The number read from the box above counts only
    // when no title is chosen, and the check is told which case it is.
    if (dbc_AccountTitle->hasChoice()) candidate.accountNo = dbc_AccountTitle->boundKey().toLongLong();
    // The check sees the lines already in the grid as well as the new one, and nothing is added
    // until it has passed. A refusal leaves the entry line for correction, except that the
    // journals empty a refused amount.
    const std::optional<Refusal> refused =
        m_book.ValidateVoucherLine(gridLines(), candidate, dbc_AccountTitle->hasChoice(),
                                   dbc_BankAccount ? dbc_BankAccount->boundKey() : QVariant());
    if (refused) {
        if (m_kind.doubleEntry() && refused->focus == QLatin1String("txt_Amount")) txt_Amount->clear();
        showRefusal(refused);
        return;
    }
    // The grid holds the amount as the books will: to the paisa.
    candidate.amount = candidate.amount.rounded(2);
    // An empty remark gets the voucher's default one, made from its number, so a line added here
    // goes in with that text.
    if (candidate.remarks.isEmpty()) candidate.remarks = m_book.defaultRemark(txt_VNo->text());
    // The row goes in before the total is worked out, since the total is read from the grid. The
    // entry line is cleared last, when its contents are safely in the row.
    addGridRow(candidate);
    scrollGrid();
    CalculateVoucherTotal();
    ClearEntryLine();
    focusControl(QStringLiteral("txt_AccountNo"));
}

void VoucherForm::ClearEntryLine()
{
    // The line remark stays for the next line.
    txt_AccountNo->clear();
    dbc_AccountTitle->clearChoice();
    lbl_Balance->clear();
    txt_Amount->clear();
}

void VoucherForm::PullBackLine()
{
    if (m_mode == VoucherMode::Browse) return;
    // The boxes are about to be overwritten, so a half-typed line has to be added or cleared
    // first. The remark is not counted, because it is meant to stay from line to line.
    if (!txt_AccountNo->text().isEmpty() || !dbc_AccountTitle->currentText().isEmpty() || !txt_Amount->text().isEmpty()) {
        MessageService::instance().inform(this, QStringLiteral("First Clear the above entry...."));
        return;
    }
    const int r = Grid->currentRow();
    if (r < 0 || r >= Grid->rowCount()) return;
    // Copied out of the grid before the row is removed, as the boxes below are filled from this
    // copy.
    const VoucherLine l = gridLines().at(r);
    txt_AccountNo->setText(QString::number(l.accountNo));
    // Looked up again instead of trusting the title text in the row. If the number finds no
    // account, the title stays unchosen and the clerk must pick one before adding the line again.
    const QString found = AccountExists(l.accountNo);
    dbc_AccountTitle->setBoundKey(found.isEmpty() ? QVariant() : QVariant(found.toLongLong()));
    if (dbc_AccountTitle->hasChoice()) showBalance();
    txt_Amount->setText(VoucherNumbers::plain(l.amount));
    if (Cbo_DrorCr) Cbo_DrorCr->setCurrentText(l.side);
    txt_RemarksDetail->setText(l.remarks);
    // From here the line exists only in the entry boxes. Add puts it back as the last row, not in
    // its old place, and Clear drops it from the voucher. The total below already leaves it out.
    Grid->removeRow(r);
    CalculateVoucherTotal();
    if (m_kind.pullBackScrolls) scrollGrid();
    focusControl(QStringLiteral("txt_AccountNo"));
}

// ---------------------------------------------------------------- saving

VoucherEntry VoucherForm::typedEntry() const
{
    // Gathers the screen into one value for the book, which does the checking. Kinds without a
    // bank account leave that field at its default. The line still in the entry boxes is not
    // included; only rows in the grid are saved.
    VoucherEntry e;
    e.date = dtp_Date->value();
    e.sessionID = dbc_Session->boundKey();
    e.businessUnitID = dbc_BusinessUnit->boundKey();
    if (dbc_BankAccount) e.bankAccount = dbc_BankAccount->boundKey();
    e.remarks = txt_RemarksMaster->text();
    e.numberText = txt_VNo->text();
    e.lines = gridLines();
    return e;
}

void VoucherForm::InsertVoucher()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    const VoucherBook::Saved saved = m_book.insert(typedEntry());
    // A refused save returns here with the mode still New, so the typed voucher stays open for
    // correction.
    if (showRefusal(saved.refusal)) return;
    // Reads the list again so that m_nav includes the saved voucher and stands on the newest one.
    // The steps after it depend on that: buttons, voucher on the screen, and the print, which
    // takes its key from m_nav.
    m_book.navigate(m_nav, dbc_Session->boundKey(), Newest);
    SetVoucherButtons(VoucherMode::Browse);
    SetVoucherControls(1);
    ShowVoucher();
    ArrangeVoucherGrid();
    // Printed last, once the window shows the stored voucher, because PrintVoucher reads both
    // m_nav and the boxes.
    if (chk_AutoPrint->isChecked()) PrintVoucher();
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

void VoucherForm::UpdateVoucher()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    if (showRefusal(m_book.update(m_nav.CurrentKey, typedEntry()))) return;
    // Navigates to the key it already stands on, so that m_nav holds the values now stored.
    // Without this, ShowVoucher would put the old ones back on the screen.
    m_book.navigate(m_nav, dbc_Session->boundKey(), m_nav.CurrentKey);
    SetVoucherButtons(VoucherMode::Browse);
    SetVoucherControls(1);
    ShowVoucher();
    ArrangeVoucherGrid();
    if (m_kind.printsAfterUpdate && chk_AutoPrint->isChecked()) PrintVoucher();
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

void VoucherForm::DeleteVoucherRecord()
{
    if (!m_rights.guard(this, RightsGate::Delete) || !m_nav.hasRecord()) return;
    if (MessageService::instance().show(this, QStringLiteral("Are you sure you want to Delete this Record..."),
                                        QStringLiteral("Delete Confirmation"), MessageService::Icon::Critical,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const qint64 deleted = m_nav.CurrentKey;
    // Taken before the removal, since the next navigate brings m_nav up to date and the old limits
    // are lost.
    const qint64 lowest = m_nav.MinKey, highest = m_nav.MaxKey;
    m_book.remove(deleted);
    // The previous voucher, or the next when the lowest went, or none.
    m_nav.CurrentKey = deleted;
    // With keys 5, 8 and 9, deleting 8 moves back to 5, and deleting 5, the lowest, moves on to 8.
    // If the deleted key was both lowest and highest, nothing lies on either side and Newest is
    // asked of the empty list.
    m_book.navigate(m_nav, dbc_Session->boundKey(), deleted > lowest ? Previous : (deleted < highest ? Next : Newest));
    SetVoucherButtons(VoucherMode::Browse);
    // The boxes need no locking here, as a delete starts from Browse and stays in it.
    ShowVoucher();
}

// ---------------------------------------------------------------- printing

void VoucherForm::PrintVoucher()
{
    if (!m_nav.hasRecord()) {
        ReportRun::noData(0, this);
        return;
    }
    const SettingsRecord &s = AppConfig::values();
    const QString dateLine = QStringLiteral("As On Date : ") + SystemDates::listText(dtp_Date->value());
    const bool lineList = cbo_PrintStyle && cbo_PrintStyle->currentText() == QLatin1String("Style-1");
    // Three sets of rows: kinds without a print style take the journal sheet, the cash windows
    // take the line list for Style-1 and the cash sheet otherwise. The report chosen below rests
    // on the same two tests, so a change to one choice must be made to the other, or a report
    // would receive rows meant for another layout.
    const VoucherBook::PrintRows which = !cbo_PrintStyle ? VoucherBook::PrintRows::JournalSheet
                                         : lineList      ? VoucherBook::PrintRows::LineList
                                                         : VoucherBook::PrintRows::CashSheet;
    QSqlQuery q = m_book.printRows(m_nav.CurrentKey, which);
    auto rows = ReportTable::fromQuery(q);
    // Stops before a report is created when the query found nothing to print.
    if (ReportRun::noData(rows->rowCount(), this)) return;
    ReportPtr rpt = ReportRun::create(lineList              ? &Cls_Business::rpt_AccPrint
                                      : cbo_PrintStyle      ? &Cls_Business::rpt_CPV_Stlyle1_Report
                                                            : &Cls_Business::rpt_JV_Stlyle1_Report,
                                      this);
    if (!rpt) return;
    rpt->setDataSource(rows);
    rpt->discardSavedData();
    rpt->setTitle(m_kind.reportTitle);
    QString heading = s.CompanyName;
    // The unit's title replaces the company name only when the kind allows it, the setting asks
    // for it and a unit is chosen. Otherwise the company name stands.
    if (m_kind.headsWithBusinessUnit && s.ShowBUTitleAsCompanyName && dbc_BusinessUnit->hasChoice())
        heading = dbc_BusinessUnit->currentText();
    rpt->setFormula(1, heading);
    // The second formula carries different things: the report title for the line list, the date
    // line for the two sheets.
    rpt->setFormula(2, lineList ? m_kind.reportTitle : dateLine);
    rpt->setFormula(3, s.LetterHeadFooter);
    if (chk_AutoPrint->isChecked()) ReportRun::printOut(rpt, this);
    else frm_ReportViewer::preview(rpt, this, m_kind.previewZoom);
}

// ---------------------------------------------------------------- keys

bool VoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // In a list that takes typing, the keys arrive at its inner line edit. Turning that back into
    // the list lets the comparisons below work for both.
    if (auto *line = qobject_cast<QLineEdit *>(w); line && qobject_cast<DataBoundList *>(line->parentWidget()))
        w = line->parentWidget();
    if (event->type() == QEvent::FocusIn
        && (w == txt_VNo || w == txt_RemarksMaster || w == txt_AccountNo || w == txt_Amount || w == txt_RemarksDetail)) {
        auto *box = static_cast<QLineEdit *>(w);
        // Put off until the event loop runs again, because a mouse click that gives the focus goes
        // on to place the cursor and would undo a selection made now. The box is the timer's
        // context, so the call is dropped if the box is gone.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool f1 = key->key() == Qt::Key_F1;
    // Only Enter and F1 have a meaning of their own here; other keys go on to the widget as usual.
    if (!enter && !f1) return QWidget::eventFilter(watched, event);
    if (w == dtp_Date && enter) {
        MoveToNextControl(this, dtp_Date, 0);
        return true;
    }
    if (w == txt_AccountNo) {
        // F1 opens the pick list first. Either key then goes to the amount if an account is
        // chosen, or to the title if not, so a number that names no account leads to choosing one
        // by title.
        guarded([this, f1] {
            if (f1) pickAccount(false);
            focusControl(dbc_AccountTitle->hasChoice() ? QStringLiteral("txt_Amount") : QStringLiteral("dbc_AccountTitle"));
        });
        return true;
    }
    if (w == dbc_AccountTitle) {
        // Enter moves on once there is a choice. F1, or Enter without a choice, opens the pick
        // list. The bank account below follows the same rule.
        if (enter && dbc_AccountTitle->hasChoice()) MoveToNextControl(this, dbc_AccountTitle, 0);
        else guarded([this] { pickAccount(true); });
        return true;
    }
    if (w == dbc_BankAccount) {
        if (enter && dbc_BankAccount->hasChoice()) MoveToNextControl(this, dbc_BankAccount, 0);
        else guarded([this] { pickBankAccount(); });
        return true;
    }
    // Enter in the last box of the line adds it, so lines can be typed one after another without
    // the mouse. F1 has no list here and goes on as an ordinary key.
    if (w == txt_RemarksDetail && enter) {
        guarded([this] { AddEntry(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- helpers

bool VoucherForm::showRefusal(const std::optional<Refusal> &refusal)
{
    // Answers true when there was a refusal, so a caller can show it and leave in one statement.
    if (!refusal) return false;
    MessageService::instance().show(this, refusal->text, refusal->caption, iconOf(refusal->icon), QMessageBox::Ok,
                                    QMessageBox::Ok);
    // Comes after the message has been answered, so the focus isn't lost to the message box. The
    // name must be an object name given in the build functions.
    if (!refusal->focus.isEmpty()) focusControl(refusal->focus);
    return true;
}

void VoucherForm::focusControl(const QString &name)
{
    auto *w = findChild<QWidget *>(name);
    // An unknown name, or a widget that is disabled or hidden, is passed over quietly and the
    // focus stays where it was. Callers must therefore unlock and show a control before sending
    // the focus to it.
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// Qt does not support exceptions leaving a slot, so database work started by a signal goes through
// here. The result tells activateFirstTime whether loading went through.
bool VoucherForm::guarded(const std::function<void()> &work)
{
    // The save's transaction has been rolled back by now; the clerk's entry
    // stays on the screen as it was.
    return GuardedWork(this, work);
}

void VoucherForm::setStatus(const QString &text)
{
    m_status->setText(text);
}

QString VoucherForm::statusText() const
{
    return m_status->text();
}
