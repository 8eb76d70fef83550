/*
 * Builds and runs a two-page settings window whose boxes are tied to the columns SettingsStore
 * describes. Each box is registered in m_controls under its object name, and setControl and
 * controlValue use that name to carry a column's value into the box and back out. The first
 * showing fills the lists, loads the stored values and takes m_baseline from the boxes; that order
 * matters, because a stored key or position can only be shown once its list has entries. Edits go
 * through ruleSaysApply to the Apply button, while saving hands SettingsStore the values as read,
 * the present ones and the baseline. After a save the boxes and the running configuration are
 * loaded again.
 */
#include "frm_ApplicationConfiguration.h"

#include "ledger/AccountLookups.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/EscapeKey.h"
#include "shell/EnterPressesButtons.h"
#include "shell/NumberKeys.h"
#include "shell/PickListLaunchers.h"
#include "shell/RefusedKey.h"
#include "shell/frm_Main.h"
#include "shell/UrduInput.h"
#include "shell/BusinessUnitRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

using SettingsStore::Kind;

// The name becomes the object name of the box and its key in m_controls, so it must equal the
// control name of a SettingsStore column. The caption is only shown, and an ampersand in it makes
// the Alt letter.
struct Check { const char *name; const char *caption; };
const Check kChecks[] = {
    {"chk_ShowBUTitle", "&Show Business Unit Title As Company Name In Report"},
    {"chk_AutoPrint", "Auto Print Check Box in Account Vouchers"},
    {"chk_AutoPrintSystem", "Auto Print Check Box in System Vouchers"},
    {"Chk_AutoPrintInPayRoll", "Auto Print Check Box in PayRoll Vouchers"},
    {"Chk_AllowAmountChangeInNetSale", "Allow Amount Change in Net Cash Voucher"},
    {"Chk_AllowDuplicateInSystemVouchers", "Allow Duplicate Entry in System Vouchers"},
    {"Chk_AllowDuplicateInAccountsVouchers", "Allow Duplicate Entry In Accounts Vouchers"},
    {"Chk_AllowDuplicateInPayRollVouchers", "Allow Duplicate Entry In Pay Roll Vouchers"},
    {"Chk_AddEachDetailEntryInAccountVouchers", "Add Each Detail Entry In Account Vouchers"},
    {"Chk_AllowGridChangeInAccountVouchers", "Allow Grid Change In Account Vouchers"},
    {"Chk_DsiplayPartyBillPaidFormInVouchers", "Dsiplay Party Bill Paid Form In Vouchers"},
    {"Chk_CheckStockQtyInSales", "Check Stock Qty In Sales Vouchers"},
    {"Chk_AutoPostCGSVoucher", "Auto Post CGS Account Vouchers"},
    {"Chk_PostNetCashSaleVoucherOnDateClosing", "Post Net Cash Sale Voucher on Daily Date Closing"},
    {"Chk_ModifyBackDateVouchers", "Modify Back Date Vouchers"},
    {"Chk_ProductDefaultCode", "Use Product Default Next Code Method"},
    {"Chk_SalesReportDefaultMethod", "Use Sales Report Default Query Method"},
};

// A style list's items are filled in by FillCombo, not when the box is built. For a box of the
// ListPosition kind the position in items is the value that is stored, so new entries belong at
// the end: inserting one earlier would make stored positions point at other styles.
struct StyleList { const char *name; const char *label; QStringList items; };

// Numbers the entries from 1 with a single character, so count must stay at 9 or below:
// styles("Style-", 2) gives Style-1 and Style-2, and a tenth entry would get the character after
// '9' instead of a number.
QStringList styles(const char *prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) out << QString::fromLatin1(prefix) + QString(QChar('1' + i));
    return out;
}
// Puts a blank before the letter where the numbered styles have a hyphen; chooseTyped looks for
// either one to find the part the clerk types.
QStringList lettered(std::initializer_list<const char *> letters)
{
    QStringList out;
    for (const char *l : letters) out << QStringLiteral("Style ") + QString::fromLatin1(l);
    return out;
}

// The list is built once and returned by reference, so buildPage1 and FillCombo work from the same
// rows, and FillCombo may safely keep a pointer to it while it runs.
const QList<StyleList> &middleLists()
{
    static const QList<StyleList> kLists = {
        {"Cbo_OpeningPrintStyle", "&Default A/c Opening Print Style", styles("Style-", 2)},
        {"Cbo_PurchasePrintStyle", "Default Purchase Print Style", styles("Style-", 5)},
        {"Cbo_SalePrintStyle", "Default Sales Print Style", styles("Style-", 9)},
        {"Cbo_IssuePrintStyle", "Default Issue Print Style", styles("Style-", 2)},
        {"Cbo_DefaultRecivePrintStyle", "Default Receive Print Style", styles("Style-", 2)},
        {"Cbo_DefaultStockOepningPrintStyle", "Default Stock Opening Print Style", styles("Style-", 2)},
        {"Cbo_DefaultCashBookReportStyle", "Default Cash Boo&k Style", lettered({"A", "B", "C", "D"})},
        {"Cbo_DefaultAcLedgerReportStyle", "Default A/c Ledger Style", lettered({"A", "B"})},
        {"Cbo_DefaultBalanceSheetReportStyle", "Default Bal.Sheet Style", lettered({"A", "F"})},
        {"Cbo_DefaultIncomeReportStyle", "Default Inc.State. Style", lettered({"A", "F"})},
    };
    return kLists;
}

const QList<StyleList> &rightLists()
{
    static const QList<StyleList> kLists = {
        {"Cbo_DefaultProductForm", "Default Product Info. Form", lettered({"A", "B", "C"})},
        {"Cbo_DefaultPurchaseVoucher", "Default Purchase Voucher", styles("Style-", 4)},
        {"Cbo_DefaultPReturnVoucher", "Default Purchase Return Voucher", lettered({"A", "B"})},
        {"Cbo_DefaultSalesVoucher", "Default Sales Voucher", styles("Style-", 2)},
        {"Cbo_DefaultNetSalesVoucher", "Default Net Cash Sales &Voucher", styles("Style-", 6)},
        {"Cbo_DefaultSReturnVoucher", "Default Sales Return Voucher", lettered({"A", "B"})},
    };
    return kLists;
}

// The box name ties the row to its settings column through m_controls, and the title box gets the
// same name with "Title" added. An ampersand in the label is turned into an underline by
// buildPage2; the working shortcut for that letter is made separately in the constructor.
struct AccountRow { const char *label; const char *box; const char *button; };
// Left column, right column, then the bottom row, in tab order.
const AccountRow kAccounts[] = {
    {"Cash in &Hand A/c ", "txt_CashAccount", "cmd_CashAccount"},
    {"Purchase A/c", "txt_PurchaseAccount", "Cmd_PurchaseAccount"},
    {"Purchase Further Tax / Expense A/c", "txt_PurchaseExpenseAccount", "Cmd_PurchaseExpenseAccount"},
    {"Purchase Discount A/c", "txt_PurchaseDiscountAccount", "Cmd_PurhcaseDiscountAccount"},
    {"Stock In A/c", "txt_StockInAccount", "Cmd_StockInAccount"},
    {"Depreciation A/c", "txt_DepreciationAccount", "Cmd_DepreciationAccount"},
    {"Equity A/c", "txt_EquityAccount", "Cmd_EquityAccount"},
    {"&Banks A/c", "txt_BanksAccount", "Cmd_BanksAccount"},
    {"Sales A/c", "txt_SalesAccount", "Cmd_SalesAccount"},
    {"Sales Expense A/c", "txt_SalesExpenseAccount", "Cmd_SalesExpenseAccount"},
    {"Sales Discount A/c", "txt_SalesDiscountAccount", "cmd_SalesDiscountAccount"},
    {"Stock Out A/c", "txt_StockOutAccount", "Cmd_StockOutAccount"},
    {"Fixed Assets A/c", "txt_FixedAssestsAccount", "Cmd_FixedAssestsAccount"},
    {"CGS A/c", "txt_CGSAccount", "Cmd_CGSAccount"},
    {"Purchase S.Tax A/c", "txt_PurchaseSTAxAccount", "Cmd_PurchaseSTAxAccount"},
    {"Purchase Advance Tax A/c", "txt_PurchaseAdvTaxAccount", "Cmd_PurchaseAdvTaxAccount"},
};

// The lists whose typed text changes also count, besides choosing an item.
bool reactsToTextChange(const QString &name)
{
    return name == QLatin1String("Cbo_DefaultAcLedgerReportStyle") || name == QLatin1String("Cbo_DefaultCashBookReportStyle")
        || name == QLatin1String("Cbo_DefaultBalanceSheetReportStyle") || name == QLatin1String("Cbo_DefaultIncomeReportStyle");
}

// With a buddy, the Alt letter in the text moves the focus to that box. The account rows pass
// none, since their keys are shortcuts of the window.
QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);   // its Alt key leads to the box
    return l;
}

} // namespace

// Builds the pages first and wires the keys afterwards, because the jump shortcuts look up their
// boxes in m_controls. No database value is read here; that waits for the first showing in
// event().
frm_ApplicationConfiguration::frm_ApplicationConfiguration(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_ApplicationConfiguration"));
    setWindowTitle(QStringLiteral(" Application Configuration"));
    auto *layout = new QVBoxLayout(this);
    // Narrow margins: the window fits the work area of a 1024×768 screen, its buttons too.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *caption = new QLabel(QStringLiteral("Application Configuration"), this);
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *page1 = new QGroupBox(m_tabs);
    page1->setObjectName(QStringLiteral("Frame1"));
    auto *page2 = new QGroupBox(m_tabs);
    page2->setObjectName(QStringLiteral("Frame2"));
    // Each page has an Alt letter of its own.
    m_tabs->addTab(page1, QStringLiteral("S&ystem Configuration"));
    m_tabs->addTab(page2, QStringLiteral("Accoun&ts Configuration"));
    layout->addWidget(m_tabs);
    buildPage1(page1);
    buildPage2(page2);

    auto *control = new QGroupBox(this);
    control->setObjectName(QStringLiteral("fm_Control"));
    auto *buttons = new QHBoxLayout(control);
    buttons->setContentsMargins(6, 4, 6, 4);
    m_ok = new QPushButton(QStringLiteral("&Ok"), control);
    m_ok->setObjectName(QStringLiteral("cmd_Ok"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), control);
    m_cancel->setObjectName(QStringLiteral("cmd_Close"));
    m_apply = new QPushButton(QStringLiteral("&Apply"), control);
    m_apply->setObjectName(QStringLiteral("cmd_Apply"));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    layout->addWidget(control);
    connect(m_apply, &QPushButton::clicked, this, &frm_ApplicationConfiguration::apply);
    connect(m_ok, &QPushButton::clicked, this, &frm_ApplicationConfiguration::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // Esc is the Cancel button's, as in every dialog of the books.
    EscapeKey::install(this, [this] { m_cancel->click(); });

    // The pages turn with Ctrl+PgDn / Ctrl+PgUp, and the Alt keys of the
    // account rows lead to their boxes from either page.
    auto turn = [this](int step) {
        // Adding the count before the remainder keeps the index from going negative: from page 0 a
        // step of -1 gives (0 - 1 + 2) % 2 = 1, the last page.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
        // The keyboard goes with the page, onto its first box.
        QWidget *page = m_tabs->currentWidget();
        // The focus chain is a ring through the whole window, so the walk stops when it is back at
        // the page and skips widgets outside it. Hidden and disabled boxes, and those Tab does not
        // reach, are passed by as well.
        for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    };
    // Ctrl+Tab and Ctrl+Shift+Tab turn them too, wherever the focus is.
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1}, std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1}}) {
        auto *shortcut = new QShortcut(keys, this, [turn, step] { turn(step); });
        // The keys work only while the focus is inside this window, so other open windows keep the
        // same keys for themselves.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
    for (const auto &[keyText, box] : {std::pair{"Alt+H", "txt_CashAccount"}, std::pair{"Alt+B", "txt_BanksAccount"}}) {
        // The lookup succeeds only after buildPage2 has registered the account boxes. In the
        // shortcut the page is turned before the focus is set, because a box on a hidden page
        // cannot take the keyboard.
        QWidget *target = m_controls.value(QString::fromLatin1(box));
        auto *jump = new QShortcut(QKeySequence(QString::fromLatin1(keyText)), this, [this, target] {
            m_tabs->setCurrentIndex(1);
            target->setFocus(Qt::ShortcutFocusReason);
        });
        jump->setContext(Qt::WidgetWithChildrenShortcut);
    }
    EnterAsTab *enter = EnterAsTab::install(this);
    // The warranty is several lines, yet Enter there moves on like everywhere
    // on the page: the text Enter came to (selected as it comes) is never
    // replaced by the key that leaves it. Shift+Enter breaks the line.
    for (QPushButton *b : m_accountButtons) enter->passOver(b);
    // Closing destroys the window, so nothing of it may be used once the close has been carried
    // out; opening it again means a new object that reads the settings afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is taken after both pages and the buttons are in the layout. Widgets added later
    // would have to fit into this fixed size.
    setFixedSize(sizeHint());
    m_apply->setEnabled(false);
}

// Lays out three columns: tick boxes with the warranty text, the first group of style lists, then
// the net cash choices with the second group and the text boxes. A new control needs its entry in
// m_controls and a signal that leads to ruleSaysApply; without the first, loading its column would
// work on a null pointer.
void frm_ApplicationConfiguration::buildPage1(QWidget *page)
{
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->setSpacing(1);
    for (const Check &c : kChecks) {
        auto *box = new QCheckBox(QString::fromLatin1(c.caption), page);
        box->setObjectName(QString::fromLatin1(c.name));
        m_controls.insert(box->objectName(), box);
        // Any click counts, also a tick and untick of the same box.
        connect(box, &QCheckBox::clicked, this, [this] { ruleSaysApply(true); });
        // Unlike clicked, toggled also comes when setControl ticks a box during a load.
        // InitSettingsWindow and apply therefore clear m_applyByRule after loading, or Apply would
        // light up without an edit.
        connect(box, &QCheckBox::toggled, this, [this] { ruleSaysApply(true); });
        left->addWidget(box);
    }
    m_warranty = new QPlainTextEdit(page);
    left->addWidget(label(QStringLiteral("Warranty Text :"), page, m_warranty));
    m_warranty->setObjectName(QStringLiteral("txt_Warranty"));
    // Tab leaves the text instead of putting a tab character into it.
    m_warranty->setTabChangesFocus(true);
    m_warranty->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_warranty->setFixedHeight(70);
    QFont urdu = m_warranty->font();
    urdu.setFamilies({QStringLiteral("Noto Nastaliq Urdu"), QStringLiteral("Noto Naskh Arabic"), urdu.family()});
    m_warranty->setFont(urdu);
    UrduInput::attach(m_warranty, UrduInput::Enter::Passes);
    m_controls.insert(m_warranty->objectName(), m_warranty);
    connect(m_warranty, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_warranty->toPlainText();
        if (text.size() > 500) {   // the column holds 500 characters
            // Putting the shortened text back would call this handler again, so signals are held
            // for that moment. A pasted text of 620 characters keeps its first 500, and the caret,
            // which setPlainText moves to the start, goes back to the end.
            QSignalBlocker block(m_warranty);
            m_warranty->setPlainText(text.left(500));
            m_warranty->moveCursor(QTextCursor::End);
        }
        // The text is read again because it may just have been cut. Emptying the box withdraws the
        // rule, but refreshApply still compares against the baseline.
        ruleSaysApply(!m_warranty->toPlainText().isEmpty());
    });
    m_warranty->installEventFilter(this);
    left->addWidget(m_warranty);
    columns->addLayout(left);

    // Makes one style list, still empty, and gives it to the form. Whether it is editable depends
    // on the column found under its name: StyleText stores the words, ListPosition the index.
    auto makeStyle = [this, page](const StyleList &s, QFormLayout *into) {
        auto *box = new QComboBox(page);
        box->setObjectName(QString::fromLatin1(s.name));
        const SettingsStore::Column *c = nullptr;
        for (const SettingsStore::Column &col : SettingsStore::columns())
            if (col.control == box->objectName()) c = &col;
        // A style text shows what is stored even when it is no entry of the list; the box takes no typing.
        if (c && c->kind == Kind::StyleText) {
            // Only an editable box can show a text that is not among its entries, which setControl
            // needs for an unusual stored style. The read-only line edit keeps the clerk from
            // typing into it, and it gets the event filter too because keys can arrive there
            // instead of at the box.
            box->setEditable(true);
            box->lineEdit()->setReadOnly(true);
            box->lineEdit()->installEventFilter(this);
        }
        box->installEventFilter(this);
        // Membership in this list is what makes eventFilter treat typed characters as a choice of
        // entry.
        m_styleLists << box;
        m_controls.insert(box->objectName(), box);
        // This signal comes from a choice by the user, not from setCurrentIndex, so loading does
        // not raise it; chooseTyped sends it itself for that reason.
        connect(box, &QComboBox::activated, this, [this, box] { ruleSaysApply(!box->currentText().isEmpty()); });
        if (reactsToTextChange(box->objectName()))
            connect(box, &QComboBox::currentTextChanged, this, [this, box] { ruleSaysApply(!box->currentText().isEmpty()); });
        box->setMinimumWidth(100);
        into->addRow(label(QString::fromLatin1(s.label), page, box), box);
    };
    auto *middle = new QFormLayout;
    middle->setVerticalSpacing(6);
    for (const StyleList &s : middleLists()) makeStyle(s, middle);
    auto *middleBox = new QVBoxLayout;
    middleBox->addLayout(middle);
    middleBox->addStretch();
    columns->addLayout(middleBox);

    auto *right = new QFormLayout;
    right->setVerticalSpacing(6);
    m_party = new QComboBox(page);
    m_party->setObjectName(QStringLiteral("dbc_NetCashParty"));
    m_party->setEditable(true);
    // A name typed by hand must not become an entry: it would have no key as its data, and
    // controlValue would then find the name but no party to store.
    m_party->setInsertPolicy(QComboBox::NoInsert);
    m_party->installEventFilter(this);
    m_party->lineEdit()->installEventFilter(this);
    m_controls.insert(m_party->objectName(), m_party);
    connect(m_party, &QComboBox::activated, this, [this] { if (m_party->currentIndex() >= 0) ruleSaysApply(true); });
    right->addRow(label(QStringLiteral("&Net Cash Party"), page, m_party), m_party);
    m_businessUnit = new QComboBox(page);
    m_businessUnit->setObjectName(QStringLiteral("dbc_NetCashBusinessUnit"));
    m_businessUnit->setEditable(true);
    m_businessUnit->setInsertPolicy(QComboBox::NoInsert);
    m_businessUnit->installEventFilter(this);
    m_businessUnit->lineEdit()->installEventFilter(this);
    m_controls.insert(m_businessUnit->objectName(), m_businessUnit);
    // The text changes with each letter typed, so it counts only when it is exactly an entry. A
    // half-typed name does not light Apply.
    connect(m_businessUnit, &QComboBox::currentTextChanged, this, [this] {
        if (m_businessUnit->findText(m_businessUnit->currentText()) >= 0) ruleSaysApply(true);
    });
    right->addRow(label(QStringLiteral("Net Cash B.Unit"), page, m_businessUnit), m_businessUnit);
    for (const StyleList &s : rightLists()) makeStyle(s, right);

    // Creates a line box with a length limit, the event filter and its place in m_controls. The
    // caller connects the signals that count as a change.
    auto textBox = [this, page](const char *name, int limit) {
        auto *box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(limit);
        box->installEventFilter(this);
        m_controls.insert(box->objectName(), box);
        return box;
    };
    QLineEdit *alias = textBox("txt_BackupAlias", 20);
    // A stored name is not typed over: the box says how it is changed.
    alias->setToolTip(QStringLiteral("Delete clears the name, then type the new one"));
    alias->setStatusTip(alias->toolTip());
    // The name as the settings hold it is kept from typing; once the clerk has
    // cleared it, the new name is typed whole. Edited is heard before changed.
    connect(alias, &QLineEdit::textEdited, this, [alias](const QString &text) {
        // Marks the coming textChanged as the clerk's own. For example, a load that sets "Books"
        // makes rbStored true; deleting down to an empty box makes it false; typing "N" then
        // leaves it false, so the remaining letters are let through by eventFilter.
        alias->setProperty("rbTyping", true);
        if (text.trimmed().isEmpty()) alias->setProperty("rbStored", false);
    });
    connect(alias, &QLineEdit::textChanged, this, [alias](const QString &text) {
        // Text set by the program arrives without rbTyping and counts as stored unless it is
        // blank.
        if (alias->property("rbTyping").toBool()) alias->setProperty("rbTyping", false);
        else alias->setProperty("rbStored", !text.trimmed().isEmpty());
    });
    right->addRow(label(QStringLiteral("Backup File Name"), page, alias), alias);
    QLineEdit *barCode = textBox("txt_BarCode", 15);
    right->addRow(label(QStringLiteral("Bar Code String"), page, barCode), barCode);
    // One caption over each pair of boxes, its halves standing over the two.
    auto *rightBox = new QVBoxLayout;
    rightBox->addLayout(right);
    rightBox->addWidget(label(QStringLiteral("Default Army No. 1          Default Army No. 2"), page));
    auto *army = new QHBoxLayout;
    army->addWidget(textBox("txt_DefaultArmyNo", 20));
    army->addWidget(textBox("txt_DefaultArmyNo1", 20));
    rightBox->addLayout(army);
    rightBox->addWidget(label(QStringLiteral("Report Top Margin          Report Bottom Margin"), page));
    auto *margins = new QHBoxLayout;
    margins->addWidget(textBox("txt_LabReportTopMargin", 20));
    margins->addWidget(textBox("txt_LabReportBotttomMargin", 20));
    rightBox->addLayout(margins);
    rightBox->addStretch();
    columns->addLayout(rightBox);

    for (const char *name : {"txt_Warranty", "txt_BarCode", "txt_BackupAlias", "txt_DefaultArmyNo", "txt_DefaultArmyNo1"}) {
        auto *box = qobject_cast<QLineEdit *>(m_controls.value(QString::fromLatin1(name)));
        // The warranty is a QPlainTextEdit, so the cast gives null and the name is skipped; its
        // own handler above reports its changes.
        if (!box) continue;
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { ruleSaysApply(!t.isEmpty()); });
    }
    for (const char *name : {"txt_LabReportTopMargin", "txt_LabReportBotttomMargin"}) {
        auto *box = qobject_cast<QLineEdit *>(m_controls.value(QString::fromLatin1(name)));
        NumberKeys::forRole(box, NumberRole::Quantity);
        // Only the user's typing counts, not the load filling the box.
        connect(box, &QLineEdit::textChanged, this, [this, box] { if (box->hasFocus()) ruleSaysApply(true); });
    }
}

// Places a label, number box, read-only title and list button for each account row. Number and
// title are paired in m_titleOf, which serves both the title lookup and the F1 key.
void frm_ApplicationConfiguration::buildPage2(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    const int perColumn = 7;
    int i = 0;
    for (const AccountRow &r : kAccounts) {
        // Rows 0 to 6 fill the left column and 7 to 13 the right. Row 14 goes to the bottom left
        // and row 15 to the bottom right, both in grid row 7. A further row would land on top of
        // row 15, so more accounts need a larger perColumn or another rule.
        const int row = i < perColumn ? i : (i < 2 * perColumn ? i - perColumn : perColumn);
        const int col = i < perColumn ? 0 : (i < 2 * perColumn ? 4 : (i == 2 * perColumn ? 0 : 4));
        auto *number = new QLineEdit(page);
        // The Alt key is the window's own shortcut (it works from page 1 too); the label only shows it.
        QString caption = QString::fromLatin1(r.label).toHtmlEscaped();
        // Escaping has already turned the ampersand into an entity, so that is what the pattern
        // looks for. "Cash in &Hand A/c" comes out with the H underlined and the ampersand gone.
        // Escaping must come first, or the underline tags would be shown as text.
        caption.replace(QRegularExpression(QStringLiteral("&amp;(.)")), QStringLiteral("<u>\\1</u>"));
        auto *rowLabel = label(caption, page);
        rowLabel->setTextFormat(Qt::RichText);
        grid->addWidget(rowLabel, row, col);
        number->setObjectName(QString::fromLatin1(r.box));
        number->setMaxLength(10);
        number->setFixedWidth(90);
        // An account box takes a number's keys, never the books' range.
        NumberKeys::forRole(number, NumberRole::DigitsCode);
        number->installEventFilter(this);
        auto *title = new QLineEdit(page);
        title->setObjectName(number->objectName() + QStringLiteral("Title"));
        title->setReadOnly(true);
        // Tab passes over the title, going from the number to its button; the title is filled by
        // lookUpTitle alone.
        title->setFocusPolicy(Qt::NoFocus);
        title->setMinimumWidth(180);
        auto *button = new QPushButton(page);
        button->setObjectName(QString::fromLatin1(r.button));
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        button->setFixedWidth(28);
        button->installEventFilter(this);
        EnterPressesButtons::leaveEnterTo(button);
        m_accountButtons << button;
        grid->addWidget(number, row, col + 1);
        grid->addWidget(title, row, col + 2);
        grid->addWidget(button, row, col + 3);
        m_controls.insert(number->objectName(), number);
        m_controls.insert(title->objectName(), title);
        m_titleOf.insert(number, title);
        button->setToolTip(QStringLiteral("Account List (F1)"));
        connect(button, &QPushButton::clicked, this, [this, number] { pickAccount(number); });
        // This also runs when a load or pickAccount sets the number, which is how the titles
        // appear without typing. A number set to the text it already has sends no signal and
        // leaves the title as it is.
        connect(number, &QLineEdit::textChanged, this, [this, number] {
            lookUpTitle(number);
            ruleSaysApply(true);
        });
        ++i;
    }
}

// Starts the one-time loading on the first show event and passes the event on in any case.
bool frm_ApplicationConfiguration::event(QEvent *event)
{
    // The first showing fills the window, once it is on the screen; switching
    // back to it later keeps the edits in progress.
    if (event->type() == QEvent::Show && !m_initialised) {
        // Set before the loading is queued, so that a second show event cannot queue it again and
        // overwrite edits.
        m_initialised = true;
        CenterInMdi(this, frm_Main::instance());
        QTimer::singleShot(0, this, &frm_ApplicationConfiguration::InitSettingsWindow);
    }
    return QWidget::event(event);
}

// Fills the lists, then the boxes, then opens the window for change tracking. A database error is
// reported and the window stays open.
void frm_ApplicationConfiguration::InitSettingsWindow()
{
    try {
        // Must come before LoadSettings: with empty lists no stored key or position would be
        // found, and the baseline would be taken from blank boxes.
        FillCombo();
        LoadSettings();
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The settings could not be read:\n%1").arg(e.message()));
    }
    m_tabs->setCurrentIndex(0);
    // From here on refreshApply may compare the boxes with the baseline; before this there was
    // nothing meaningful to compare with.
    m_ready = true;
    // The signals sent while the boxes were filled may have raised the rule, so it is lowered
    // before the button is set.
    m_applyByRule = false;
    refreshApply();
}

// Chooses the entry that the typed characters name, searching from the top for new text and from
// the next entry for a repeated key. If nothing matches, the choice stays as it was, but the
// characters remain collected until the pause.
void frm_ApplicationConfiguration::chooseTyped(QComboBox *box, const QString &typed)
{
    // Keys typed in quick succession spell the entry; a pause starts afresh.
    if (m_typedIn != box || !m_typedClock.isValid() || m_typedClock.elapsed() > 1000) m_typed.clear();
    m_typedIn = box;
    m_typedClock.start();
    m_typed += typed;
    // An entry matches by its whole text or by what follows "Style-" / "Style ".
    const auto matches = [](const QString &entry, const QString &text) {
        if (entry.startsWith(text, Qt::CaseInsensitive)) return true;
        // The later of the last blank and the last hyphen marks the short name: in "Style-2" the
        // cut is at 5 and the rest is "2"; in "Style B" the rest is "B". Case does not matter.
        const qsizetype cut = qMax(entry.lastIndexOf(QLatin1Char(' ')), entry.lastIndexOf(QLatin1Char('-')));
        return cut >= 0 && entry.mid(cut + 1).startsWith(text, Qt::CaseInsensitive);
    };
    const int count = box->count();
    // The same key pressed again goes on to the next entry it names.
    const bool repeated = m_typed.size() > 1 && m_typed.count(m_typed.at(0)) == m_typed.size();
    const QString text = repeated ? QString(m_typed.at(0)) : m_typed;
    // For a repeated key the search begins after the present entry and wraps round. With "s"
    // pressed twice on a five-entry list, the first press finds index 0 and the second starts at 1
    // and takes it; from the last entry it returns to the first.
    const int from = repeated ? box->currentIndex() + 1 : 0;
    for (int n = 0; n < count; ++n) {
        const int i = (from + n) % count;
        if (!matches(box->itemText(i), text)) continue;
        if (i != box->currentIndex()) {
            box->setCurrentIndex(i);
            // setCurrentIndex does not send activated, yet the change rule listens for it, so it
            // is sent by hand. Choosing the entry already shown sends nothing.
            emit box->activated(i);
        }
        return;
    }
}

// Fills a list from a statement whose first column is the key and whose second is the text shown.
// The key is kept as item data, where setControl and controlValue look for it. An error is left to
// the caller.
void frm_ApplicationConfiguration::fillKeyList(QComboBox *box, const QString &sql)
{
    QSignalBlocker block(box);
    box->clear();
    QSqlQuery q = DbConnection::current()->exec(sql);
    while (q.next()) box->addItem(q.value(1).toString(), q.value(0));
    // A combo box chooses its first entry when it is filled, so the choice is taken back;
    // otherwise an unset party would look like the first one in the list.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// Reloads the business units, the parties not discontinued, and the fixed style entries. Signals
// are held while each list is changed, so filling does not count as an edit.
void frm_ApplicationConfiguration::FillCombo()
{
    fillKeyList(m_businessUnit, BusinessUnitRecords::listStatement());
    fillKeyList(m_party, QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo"
                                        " WHERE Discontinue = 0 ORDER BY PartyTitle"));
    for (const QList<StyleList> *lists : {&middleLists(), &rightLists()}) {
        for (const StyleList &s : *lists) {
            auto *box = qobject_cast<QComboBox *>(m_controls.value(QString::fromLatin1(s.name)));
            QSignalBlocker block(box);
            box->clear();
            box->addItems(s.items);
            box->setCurrentIndex(-1);
            if (box->isEditable()) box->setEditText(QString());
        }
    }
}

// Reads a box as the kind of its column demands. A null value means that nothing is chosen, which
// differs from position 0, the first entry. The column's control must be in m_controls and of the
// matching widget type, since the casts are used unchecked.
QVariant frm_ApplicationConfiguration::controlValue(const SettingsStore::Column &c) const
{
    QWidget *w = m_controls.value(c.control);
    switch (c.kind) {
    case Kind::StyleText:
        return qobject_cast<QComboBox *>(w)->currentText();
    case Kind::ListPosition: {
        const int i = qobject_cast<QComboBox *>(w)->currentIndex();
        return i < 0 ? QVariant() : QVariant(i);
    }
    case Kind::Option:
        return qobject_cast<QCheckBox *>(w)->isChecked();
    case Kind::Key: {
        auto *box = qobject_cast<QComboBox *>(w);
        // The typed text decides, not the current index, because the text can be edited while the
        // index still points at the earlier entry. Text that matches no entry gives null.
        const int i = box->findText(box->currentText());
        return i < 0 || box->currentText().isEmpty() ? QVariant() : box->itemData(i);
    }
    case Kind::FreeText:
        if (auto *text = qobject_cast<QPlainTextEdit *>(w)) return text->toPlainText();
        return qobject_cast<QLineEdit *>(w)->text();
    case Kind::Margin:
    case Kind::AccountNumber:
        return qobject_cast<QLineEdit *>(w)->text();
    }
    return {};
}

// The counterpart of controlValue: shows a stored value in its box. The boxes' signals are not
// held, so callers must lower m_applyByRule afterwards.
void frm_ApplicationConfiguration::setControl(const SettingsStore::Column &c, const QVariant &stored)
{
    QWidget *w = m_controls.value(c.control);
    switch (c.kind) {
    case Kind::StyleText: {
        // A stored style that is an entry of the list stands chosen, so that
        // the first arrow key moves on from it rather than onto it.
        auto *box = qobject_cast<QComboBox *>(w);
        box->setCurrentIndex(box->findText(stored.toString()));
        // Must follow setCurrentIndex, which replaces the text. A stored style that is no entry
        // has index -1 and would otherwise leave the box blank.
        box->setEditText(stored.toString());
        break;
    }
    case Kind::ListPosition: {
        auto *box = qobject_cast<QComboBox *>(w);
        const int i = stored.isNull() ? -1 : stored.toInt();
        // A position outside the entries shows no entry.
        box->setCurrentIndex(i >= 0 && i < box->count() ? i : -1);
        break;
    }
    case Kind::Option:
        // Null means unticked and any number but zero means ticked, so 1 and -1 both show a tick.
        qobject_cast<QCheckBox *>(w)->setChecked(!stored.isNull() && stored.toDouble() != 0);
        break;
    case Kind::Key: {
        auto *box = qobject_cast<QComboBox *>(w);
        // A key missing from the list, such as a party since discontinued, gives -1 and an empty
        // box. The baseline is taken from the boxes afterwards, so this does not appear as a
        // change by the clerk.
        const int i = stored.isNull() ? -1 : box->findData(stored.toLongLong());
        box->setCurrentIndex(i);
        if (i < 0) box->setEditText(QString());
        break;
    }
    case Kind::FreeText:
        if (auto *text = qobject_cast<QPlainTextEdit *>(w)) text->setPlainText(stored.toString());
        else qobject_cast<QLineEdit *>(w)->setText(stored.toString());
        break;
    case Kind::Margin:
        // An unset margin shows 0, while an unset account number below stays blank, so that it
        // does not look like an account.
        qobject_cast<QLineEdit *>(w)->setText(stored.isNull() ? QStringLiteral("0") : QString::number(stored.toDouble()));
        break;
    case Kind::AccountNumber:
        qobject_cast<QLineEdit *>(w)->setText(stored.isNull() ? QString() : QString::number(stored.toLongLong()));
        break;
    }
}

// Brings the box contents into the form SettingsStore saves, keyed by column. The baseline is made
// by this same method, so both sides of a comparison have passed through the same conversion.
QHash<QString, QVariant> frm_ApplicationConfiguration::currentValues() const
{
    QHash<QString, QVariant> values;
    for (const SettingsStore::Column &c : SettingsStore::columns())
        values.insert(c.column, SettingsStore::savedValue(c.kind, controlValue(c)));
    return values;
}

// The present value of a single column as a save would write it, or null when the column is not
// known.
QVariant frm_ApplicationConfiguration::storedFormOf(const QString &column) const
{
    const SettingsStore::Column *c = SettingsStore::find(column);
    return c ? SettingsStore::savedValue(c->kind, controlValue(*c)) : QVariant();
}

// Compares values rather than remembering that a box was touched, so a value changed and then put
// back is not pending.
bool frm_ApplicationConfiguration::hasPendingChanges() const
{
    const QHash<QString, QVariant> now = currentValues();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!SettingsStore::sameValue(it.value(), m_baseline.value(it.key()))) return true;
    return false;
}

// Keeps the values as read for SaveSettings, shows them, and then makes the boxes' own contents
// the baseline. The three steps belong together: a new reading with an old baseline would show
// false changes.
void frm_ApplicationConfiguration::LoadSettings()
{
    m_asRead = SettingsStore::read(*DbConnection::current());
    // New books have no settings row and run on the loader's defaults: those
    // are what the boxes show, and what a first save keeps.
    const QHash<QString, QVariant> shown = m_asRead.exists ? m_asRead.values : AppConfig::defaultColumns();
    for (const SettingsStore::Column &c : SettingsStore::columns()) setControl(c, shown.value(c.column));
    // Taken from the boxes and not from the stored values, because showing can alter a value. A
    // null margin is shown as 0; compared with the stored null, it could count as an edit nobody
    // made.
    m_baseline = currentValues();
}

// Records what the last signal said about Apply. A later false replaces an earlier true, which is
// why refreshApply also looks at the actual differences.
void frm_ApplicationConfiguration::ruleSaysApply(bool enable)
{
    m_applyByRule = enable;
    refreshApply();
}

void frm_ApplicationConfiguration::refreshApply()
{
    // An emptied box never hides a change that is still waiting to be saved.
    m_apply->setEnabled(m_applyByRule || (m_ready && hasPendingChanges()));
}

// Saves the changes and loads everything again. True means the settings were stored, even if
// reading them back failed; false means the clerk declined, the store refused a value, or the
// database reported an error, and callers then leave the window open.
bool frm_ApplicationConfiguration::ApplySettings()
{
    DbConnection &db = *DbConnection::current();
    MessageService &messages = MessageService::instance();
    const QHash<QString, QVariant> values = currentValues();
    SettingsStore::Outcome out;
    try {
        out = SettingsStore::SaveSettings(db, m_asRead, values, m_baseline);
        if (out.status == SettingsStore::Outcome::Status::ChangedElsewhere) {
            // No is the preset answer, so pressing Enter without reading does not write over
            // another workstation's settings.
            if (!messages.askYesNo(this, QStringLiteral("The settings were saved on another workstation after this window read them.\n"
                                                        "Save your changes over theirs? Only the settings you changed are written."),
                                   QString(), QMessageBox::No))
                return false;
            // The last argument tells the store to go ahead despite the other workstation's save.
            // The new outcome replaces the first and still passes through the refusal check below.
            out = SettingsStore::SaveSettings(db, m_asRead, values, m_baseline, true);
        }
    } catch (const DbError &e) {
        messages.critical(this, QStringLiteral("The settings could not be saved; nothing was changed.\n%1").arg(e.message()));
        return false;
    }
    if (out.status == SettingsStore::Outcome::Status::Refused) {
        messages.warn(this, out.message);
        // The outcome names the control at fault. Its page is brought to the front before the
        // focus is set, so the clerk lands on the box the message speaks of.
        if (QWidget *w = m_controls.value(out.control)) {
            for (int i = 0; i < m_tabs->count(); ++i)
                if (m_tabs->widget(i)->isAncestorOf(w)) m_tabs->setCurrentIndex(i);
            w->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    // This has its own error handling because the save is already done: a failure here must not be
    // reported as "nothing was changed". LoadSettings renews the reading and the baseline for the
    // next save, and LoadAppConfig brings the new values into the running program.
    try {
        LoadSettings();
        AppConfig::LoadAppConfig();
    } catch (const DbError &e) {
        messages.critical(this, QStringLiteral("The settings were saved, but could not be read back:\n%1").arg(e.message()));
    }
    return true;
}

void frm_ApplicationConfiguration::apply()
{
    if (!ApplySettings()) return;
    // Loading again after the save sends change signals from the boxes, so the rule is cleared
    // once more; Apply then stays grey unless a real difference remains.
    m_applyByRule = false;
    refreshApply();
}

// Saves if there is something to save, then closes. A save that does not succeed keeps the window
// open with the edits still in it.
void frm_ApplicationConfiguration::ok()
{
    // The differences are checked as well as the button, because leaveKeyList can empty a box with
    // its signals held and so without refreshing Apply. Before loading has finished nothing is
    // saved, since the boxes do not yet hold the settings.
    if (m_ready && (m_apply->isEnabled() || hasPendingChanges()) && !ApplySettings()) return;
    close();
}

// Shows the title of the account whose number stands in the box, or nothing if the number is zero,
// too large or cannot be looked up. For example, 9999999999 fits the ten-digit box but exceeds
// 2147483647, so no query is made.
void frm_ApplicationConfiguration::lookUpTitle(QLineEdit *numberBox)
{
    QLineEdit *title = m_titleOf.value(numberBox);
    if (!title) return;
    const double n = SettingsStore::savedValue(Kind::Margin, numberBox->text()).toDouble();
    const double whole = std::nearbyint(n);
    QString text;
    // Ten digits can be more than any account number: such a number names no account.
    if (whole > 0 && whole <= 2147483647.0) {
        // This runs at each change of the number, so a database error just leaves the title blank
        // instead of putting a message in front of the clerk at every digit.
        try {
            text = GetAccountTitle(qint64(whole));
        } catch (const DbError &) {
            text.clear();
        }
    }
    title->setText(text);
}

// Lets the clerk choose an account from the list, for the row's button and for F1 alike.
void frm_ApplicationConfiguration::pickAccount(QLineEdit *numberBox)
{
    // The banks setting names the heading the bank accounts stand under; every
    // other row names an account that vouchers are posted to.
    const bool heading = numberBox->objectName() == QLatin1String("txt_BanksAccount");
    QVariant chosen;
    try {
        chosen = SearchAccountByNo(heading ? 1 : 0, QString(), false, QString());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The accounts could not be read:\n%1").arg(e.message()));
        return;
    }
    // The focus goes back to the number before the result is examined, so a cancelled list also
    // returns the clerk to the box.
    numberBox->setFocus(Qt::OtherFocusReason);
    if (chosen.isNull() || !chosen.isValid() || chosen.toString().isEmpty()) return;
    // Setting the text fires textChanged, which looks up the title and lights Apply; neither needs
    // a call here.
    numberBox->setText(chosen.toString());
    numberBox->selectAll();
}

// Empties a party or business unit box whose text is no entry of its list, so that what is seen
// agrees with the null that controlValue would save. Text that matches an entry is left alone.
void frm_ApplicationConfiguration::leaveKeyList(QComboBox *box)
{
    if (box->findText(box->currentText()) < 0) {
        QSignalBlocker block(box);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

// Handles focus and mouse events as side effects and lets them go on to the widget; of the key
// presses it keeps some for itself. Returning true swallows a key, returning false leaves it to
// the widget. The order counts: F1 comes first, then the style lists, then the backup name.
bool frm_ApplicationConfiguration::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // An editable combo box and its inner line edit both carry this filter, and either may be the
    // one that loses the focus, so both are tested.
    if (event->type() == QEvent::FocusOut && (watched == m_party || watched == m_party->lineEdit()))
        leaveKeyList(m_party);
    if (event->type() == QEvent::FocusOut && (watched == m_businessUnit || watched == m_businessUnit->lineEdit()))
        leaveKeyList(m_businessUnit);
    // Clicking into a box that holds a valid party counts as a change even if the same party
    // stays. The check is queued so that the box deals with the click first.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_party || watched == m_party->lineEdit()))
        QTimer::singleShot(0, this, [this] { if (m_party->findText(m_party->currentText()) >= 0 && !m_party->currentText().isEmpty()) ruleSaysApply(true); });
    if (event->type() == QEvent::FocusIn && widget) {
        const QString name = widget->objectName();
        const bool byMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        auto select = [widget] {
            if (auto *line = qobject_cast<QLineEdit *>(widget)) line->selectAll();
            else if (auto *area = qobject_cast<QPlainTextEdit *>(widget)) area->selectAll();
        };
        // The clerk who comes to a stored backup name by the keyboard is told how it is changed.
        if (name == QLatin1String("txt_BackupAlias") && widget->property("rbStored").toBool())
            QTimer::singleShot(0, widget, [widget] {
                if (widget->hasFocus())
                    RefusedKey::showTip(widget, widget->toolTip());
            });
        if (name == QLatin1String("txt_BarCode") || name == QLatin1String("txt_DefaultArmyNo")
            || name == QLatin1String("txt_DefaultArmyNo1") || widget == m_warranty) {
            // A click places the caret first; select after it.
            if (byMouse) QTimer::singleShot(0, widget, select);
            else select();
        }
    }
    if (event->type() != QEvent::KeyPress || !widget) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    // F1 in an account's number box opens the account list, as its button does.
    if (auto *numberBox = qobject_cast<QLineEdit *>(widget); numberBox && key->key() == Qt::Key_F1 && m_titleOf.contains(numberBox)) {
        pickAccount(numberBox);
        return true;
    }
    QWidget *owner = widget;
    // A key in an editable list arrives at the inner line edit, so the combo box around it is
    // taken as the owner; otherwise the style list would not be recognised.
    if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()); combo && combo->lineEdit() == widget) owner = combo;
    // Style lists take no typing: a typed key chooses the entry it names
    // ("2" Style-2, "b" Style B), as a click on that entry would.
    if (auto *combo = qobject_cast<QComboBox *>(owner); combo && m_styleLists.contains(combo)) {
        const QString t = key->text();
        // Keys held with Ctrl or Alt are left out so that shortcuts keep working. Enter, the
        // arrows and Tab also fall through to the false below and do their usual work.
        if (!enter && !t.isEmpty() && t.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            chooseTyped(combo, t);
            return true;
        }
        return false;
    }
    auto *line = qobject_cast<QLineEdit *>(widget);
    if (!line || enter) return QWidget::eventFilter(watched, event);
    const QString t = key->text();
    const QString name = line->objectName();
    if (name == QLatin1String("txt_BackupAlias")) {
        // A stored name is not typed over; it can be removed with Delete, and
        // the new one is then typed.
        if (key->key() == Qt::Key_Delete) return false;
        // Tab and Shift+Tab move on, Esc leaves, whatever the box holds: they are keys, not characters.
        const bool moves = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape;
        // Tab and Esc can carry a control character as their text, so asking for empty text alone
        // would trap the clerk in the box. Arrow keys carry no text and pass anyway; a letter
        // typed over a stored name is swallowed here.
        if (!moves && !t.isEmpty() && line->property("rbStored").toBool()) return true;
    }
    return QWidget::eventFilter(watched, event);
}
