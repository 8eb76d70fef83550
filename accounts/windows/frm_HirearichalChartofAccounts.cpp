/*
 * Shows the chart of accounts as a tree beside the boxes of one account, and adds, changes,
 * deletes and prints accounts. The record held in m_nav is the centre: navigate moves it,
 * ShowRecord copies it to the boxes, and markShownNode makes the tree follow. While m_mode is New
 * or Edit the tree is disabled, so the record stays put until the entry is saved or cancelled.
 * Saving and deleting go through AccountRules, whose answers are turned into messages here. After
 * a change the record is read again before the buttons, the parent list, the boxes and the tree
 * are renewed.
 */
#include "frm_HirearichalChartofAccounts.h"

#include "AccountsWindowKit.h"
#include "ChartPrintout.h"
#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/RecordNavigator.h"
#include "shell/UrduInput.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include "platform/db/DbError.h"
#include "shell/NumberKeys.h"

#include <QEvent>
#include <QCoreApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTextLimit = 100;
// ShowRecord and SetButtonsForMode fetch fields by these column names, so a column renamed here
// must be renamed there too. Discontinued accounts are left out of this list, while
// BuildAccountTree does not filter them.
const QString kListQuery = QStringLiteral(
    "SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks, Discontinue,"
    " ReadOnly, ThroughSystemOnly FROM Accounts WHERE Discontinue = 0");

// A box of several lines that holds at most `limit` characters.
QPlainTextEdit *textBox(const QString &name, QWidget *parent, int lines)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Tab would otherwise be typed into the text instead of going to the next box.
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change: of 130
    // pasted characters the first 100 stay. Setting the shorter text fires textChanged again, but
    // that second call finds 100 characters and stops. The cursor is moved because setPlainText
    // puts it back at the start.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        if (text.size() > kTextLimit) {
            box->setPlainText(text.left(kTextLimit));
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

} // namespace

frm_HirearichalChartofAccounts::frm_HirearichalChartofAccounts(QWidget *parent)
    : QWidget(parent), m_rights(QStringLiteral("mnuAccCOA"))
{
    setObjectName(QStringLiteral("frm_HirearichalChartofAccounts"));
    setWindowTitle(QStringLiteral(" CHART OF ACCOUNTS"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("CHART OF ACCOUNTS"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont hf = heading->font();
    hf.setPointSize(15);
    hf.setBold(true);
    heading->setFont(hf);
    layout->addWidget(heading);

    auto *split = new QSplitter(this);
    TV = new QTreeWidget(split);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setMinimumWidth(330);
    auto *details = new QGroupBox(split);
    details->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(details);
    txt_AccountNo = new QLineEdit(details);
    txt_AccountNo->setObjectName(QStringLiteral("txt_AccountNo"));
    // Together with the minimum of 6 in ValidateRequiredFields this makes the number exactly six
    // digits, the length nodeClicked takes from a node's key.
    txt_AccountNo->setMaxLength(6);
    // Digits only: no blank, sign, separator or currency mark.
    NumberKeys::forRole(txt_AccountNo, NumberRole::AccountNumber);
    txt_Title = textBox(QStringLiteral("txt_Title"), details, 2);
    QFont bold = txt_Title->font();
    bold.setBold(true);
    txt_Title->setFont(bold);
    txt_Remarks = textBox(QStringLiteral("txt_Remarks"), details, 2);
    QFont urdu(QStringLiteral("Noto Nastaliq Urdu"));
    urdu.setFamilies({QStringLiteral("Noto Nastaliq Urdu"), QStringLiteral("Noto Naskh Arabic")});
    urdu.setPointSize(18);
    txt_Remarks->setFont(urdu);
    // This replaces the height set by textBox, which was worked out from the default font and is
    // too low for this larger one.
    txt_Remarks->setFixedHeight(QFontMetrics(urdu).height() + 14);
    txt_Remarks->setLayoutDirection(Qt::RightToLeft);
    txt_Remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UrduInput::attach(txt_Remarks);
    Cbo_Type = new QComboBox(details);
    Cbo_Type->setObjectName(QStringLiteral("Cbo_Type"));
    // ShowRecord finds the stored AccountType among these texts, and entryFromBoxes hands the
    // chosen one on for saving, so the spelling has to match the one in the table.
    Cbo_Type->addItems({QStringLiteral("ASSESTS"), QStringLiteral("LIABILITIES"), QStringLiteral("EQUITY"),
                        QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")});
    Cbo_Nature = new QComboBox(details);
    Cbo_Nature->setObjectName(QStringLiteral("Cbo_Nature"));
    // The order counts: ShowRecord picks General as index 0 and Detail as index 1, and EditRecord
    // compares with the word Detail.
    Cbo_Nature->addItems({QStringLiteral("General"), QStringLiteral("Detail")});
    dbc_Parent = new QComboBox(details);
    dbc_Parent->setObjectName(QStringLiteral("dbc_Parent"));
    chk_Discontinoue = new QCheckBox(QStringLiteral("Discontinue"), details);
    chk_Discontinoue->setObjectName(QStringLiteral("chk_Discontinoue"));
    form->addRow(QStringLiteral("Account No :"), txt_AccountNo);
    form->addRow(QStringLiteral("Account Title :"), txt_Title);
    form->addRow(QStringLiteral("Title In Urdu :"), txt_Remarks);
    form->addRow(QStringLiteral("Account Type :"), Cbo_Type);
    form->addRow(QStringLiteral("Account Nature :"), Cbo_Nature);
    form->addRow(QStringLiteral("Parent Account :"), dbc_Parent);
    form->addRow(QString(), chk_Discontinoue);
    // SetEntryControls leaves these three closed even during an entry; their values come from the
    // shown record or from NewAccount.
    for (QComboBox *box : {Cbo_Type, Cbo_Nature, dbc_Parent}) box->setEnabled(false);
    chk_Discontinoue->setEnabled(false);
    split->addWidget(TV);
    split->addWidget(details);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    cmd_New = new QPushButton(QStringLiteral("&New"), this);
    cmd_New->setObjectName(QStringLiteral("cmd_New"));
    cmd_Edit = new QPushButton(QStringLiteral("&Edit"), this);
    cmd_Edit->setObjectName(QStringLiteral("cmd_Edit"));
    cmd_Delete = new QPushButton(QStringLiteral("&Delete"), this);
    cmd_Delete->setObjectName(QStringLiteral("cmd_Delete"));
    Cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    Cmd_Print->setObjectName(QStringLiteral("Cmd_Print"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), this);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    buttons->addStretch();
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete, Cmd_Print, cmd_Close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    stb_Message = AccountsWindowKit::statusLine(this, &m_status);
    layout->addWidget(stb_Message);

    setTabOrder(TV, txt_AccountNo);
    setTabOrder(txt_AccountNo, txt_Title);
    setTabOrder(txt_Title, txt_Remarks);
    setTabOrder(txt_Remarks, cmd_New);
    setTabOrder(cmd_New, cmd_Edit);
    setTabOrder(cmd_Edit, cmd_Delete);
    setTabOrder(cmd_Delete, Cmd_Print);
    setTabOrder(Cmd_Print, cmd_Close);
    EnterAsTab::install(this);
    txt_AccountNo->installEventFilter(this);
    TV->installEventFilter(this);

    connect(TV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { nodeClicked(item); });
    // This serves the arrow keys, which move the current node without a click. The m_loaded test
    // ignores changes made while the window is still loading, and itemClicked remains for a click
    // on the node that is already current.
    connect(TV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && m_mode == EditorMode::Browse && m_loaded) nodeClicked(item);
    });
    connect(cmd_New, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::newClicked);
    connect(cmd_Edit, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::EditRecord);
    connect(cmd_Delete, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::DeleteAccount);
    connect(Cmd_Print, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::printClicked);
    connect(cmd_Close, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::closeClicked);
    AccountsWindowKit::escapePresses(this, cmd_Close);
    resize(860, 470);
}

QString frm_HirearichalChartofAccounts::statusText() const
{
    return m_status->text();
}

// Two flags are needed: m_loadQueued stops a second show from loading again, while m_loaded turns
// true after the records are in and lets the tree's signals through.
void frm_HirearichalChartofAccounts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadQueued) return;
    m_loadQueued = true;
    CenterInMdi(this, frm_Main::instance());
    // Once the window is on the screen, so that the waiting line shows.
    QTimer::singleShot(0, this, [this] {
        LoadRecords();
        m_loaded = true;
        if (TV->isEnabled()) TV->setFocus();
    });
}

// The tree is disabled during an entry, so activating the window then does not pull the focus out
// of the boxes.
bool frm_HirearichalChartofAccounts::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_loaded && TV->isEnabled()) TV->setFocus();
    return handled;
}

bool frm_HirearichalChartofAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter goes to the title with its text selected, so that typing replaces it; returning
        // true ends the handling of the key.
        if (watched == txt_AccountNo && enter) {
            txt_Title->setFocus();
            txt_Title->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters. The parent list must be filled before ShowRecord looks the parent up in it,
// the record must be read before the buttons depend on it, and the tree must be built before a
// node can be marked.
void frm_HirearichalChartofAccounts::LoadRecords()
{
    m_status->setText(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    // Loading holds up the event loop, so the waiting line is painted straight away.
    m_status->repaint();
    FillParentCombo();
    navigate(NavigationMode::Newest);
    SetButtonsForMode(EditorMode::Browse);
    SetEntryControls(1);
    ShowRecord();
    BuildAccountTree();
    markShownNode();
}

// The tree's current node is the account the boxes show, so that the arrow
// keys start from it and New goes under it without a click first.
void frm_HirearichalChartofAccounts::markShownNode()
{
    if (QTreeWidgetItem *node = nodeOf(m_nav.CurrentKey)) {
        // Without the block, setCurrentItem would fire currentItemChanged, and nodeClicked would
        // read and show the same record a second time.
        TV->blockSignals(true);
        TV->setCurrentItem(node);
        TV->blockSignals(false);
    }
}

// The mode is either one of the NavigationMode values or an account number to go to, as
// nodeClicked and afterSave pass it. The result is left in m_nav, and the boxes do not change
// until ShowRecord is called.
void frm_HirearichalChartofAccounts::navigate(qint64 mode)
{
    const NavigationResult moved =
        NavigateRecord(BoundStatement(kListQuery), QStringLiteral("Accounts"), QStringLiteral("AccountNo"), m_nav, mode);
    if (moved.atEnd()) MessageService::instance().inform(this, moved.message());
}

// Walks the whole tree and compares numbers after dropping the two-character prefix, so "D:110101"
// is found as 110101. Gives null when the account has no node.
QTreeWidgetItem *frm_HirearichalChartofAccounts::nodeOf(qint64 accountNo) const
{
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().mid(2).toLongLong() == accountNo) return *it;
    return nullptr;
}

// Builds the tree in three passes: first-level generals, generals below them, then details. The
// nodes map finds a parent by prefix and number, so a pass can hang its rows only under nodes of
// an earlier pass.
void frm_HirearichalChartofAccounts::BuildAccountTree()
{
    TV->clear();
    QHash<QString, QTreeWidgetItem *> nodes;
    auto add = [&](const QString &sql, const QString &prefix, const QString &parentPrefix, bool blue) {
        QSqlQuery q = ledgerConnection().exec(sql);
        while (q.next()) {
            const QString no = q.value(0).toString();
            // A general with parent 100000 looks for "1:100000", and a detail with parent 110000
            // looks for "G:110000".
            QTreeWidgetItem *parent = parentPrefix.isEmpty() ? nullptr : nodes.value(parentPrefix + q.value(2).toString());
            // Rows whose parent is not where the tree has it stand at the top, so none is hidden.
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV);
            item->setText(0, no + QStringLiteral(" - ") + q.value(1).toString());
            // The prefix is kept with the number because nodeOf and nodeClicked read the account
            // back from this value, not from the caption.
            item->setData(0, Qt::UserRole, prefix + no);
            if (blue) item->setForeground(0, QColor(Qt::blue));
            nodes.insert(prefix + no, item);
        }
    };
    // ParentAccount 0 marks the first level. These rows come first, with no parent prefix, and the
    // next pass looks its parents up among them.
    add(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts WHERE lower(AccountNature) = 'general'"
                       " AND ParentAccount = 0 ORDER BY AccountNo"),
        QStringLiteral("1:"), QString(), false);
    add(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts WHERE lower(AccountNature) = 'general'"
                       " AND ParentAccount <> 0 ORDER BY AccountNo"),
        QStringLiteral("G:"), QStringLiteral("1:"), false);
    // Details come last, look for their parent among the second-level generals, and are shown in
    // blue.
    add(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts WHERE lower(AccountNature) = 'detail'"
                       " ORDER BY AccountNo"),
        QStringLiteral("D:"), QStringLiteral("G:"), true);
    TV->expandAll();
}

// Offers the generals that are not discontinued, with the number as item data for findData.
void frm_HirearichalChartofAccounts::FillParentCombo()
{
    dbc_Parent->clear();
    QSqlQuery q = ledgerConnection().exec(QStringLiteral(
        "SELECT AccountNo, AccountTitle FROM Accounts WHERE lower(AccountNature) = 'general' AND Discontinue = 0 ORDER BY AccountTitle"));
    while (q.next()) dbc_Parent->addItem(q.value(1).toString(), q.value(0).toLongLong());
    // Adding the first item selects it, so the choice is taken back; no parent shows until
    // ShowRecord or NewAccount sets one.
    dbc_Parent->setCurrentIndex(-1);
}

// Copies the record in m_nav to the boxes. It clears the texts first, so nothing of the previous
// account remains when there is no record.
void frm_HirearichalChartofAccounts::ShowRecord()
{
    txt_Title->clear();
    txt_Remarks->clear();
    chk_Discontinoue->setChecked(false);
    m_status->setText(QStringLiteral("Record(s) : %1/%2").arg(m_nav.Position).arg(m_nav.ListCount));
    if (!m_nav.hasRecord()) {
        txt_AccountNo->clear();
        dbc_Parent->setCurrentIndex(-1);
        return;
    }
    const bool system = m_nav.value(QStringLiteral("ThroughSystemOnly")).toInt() != 0;
    // Moving through the tree calls this method without SetButtonsForMode, so Edit and Delete are
    // settled here for each account. During an entry they stay disabled as they are.
    if (m_mode == EditorMode::Browse) {
        m_rights.enable(cmd_Edit, RightsGate::Edit, !system);
        m_rights.enable(cmd_Delete, RightsGate::Delete, !system);
    }
    txt_AccountNo->setText(m_nav.value(QStringLiteral("AccountNo")).toString());
    txt_Title->setPlainText(m_nav.value(QStringLiteral("AccountTitle")).toString());
    Cbo_Type->setCurrentText(m_nav.value(QStringLiteral("AccountType")).toString().trimmed());
    Cbo_Nature->setCurrentIndex(AccountRules::isDetail(m_nav.value(QStringLiteral("AccountNature")).toString()) ? 1 : 0);
    // A first-level account has parent 0, which is not in the list; findData then gives -1 and the
    // box shows no parent.
    dbc_Parent->setCurrentIndex(dbc_Parent->findData(m_nav.value(QStringLiteral("ParentAccount")).toLongLong()));
    txt_Remarks->setPlainText(m_nav.value(QStringLiteral("Remarks")).toString());
    chk_Discontinoue->setChecked(m_nav.value(QStringLiteral("Discontinue")).toInt() != 0);
    m_level = GetAccountLevel(m_nav.CurrentKey);
}

// Sets m_mode and the buttons with it. For Browse, navigate must have run first, because the list
// count and the current record decide what is enabled.
void frm_HirearichalChartofAccounts::SetButtonsForMode(EditorMode mode)
{
    m_mode = mode;
    if (mode == EditorMode::Browse) {
        const bool listed = m_nav.ListCount > 0;
        // An account marked ThroughSystemOnly can be viewed and printed but neither edited nor
        // deleted here. The hasRecord test comes first so that the field is not read from an empty
        // record.
        const bool system = m_nav.hasRecord() && m_nav.value(QStringLiteral("ThroughSystemOnly")).toInt() != 0;
        m_rights.enable(cmd_Edit, RightsGate::Edit, listed && !system);
        m_rights.enable(cmd_Delete, RightsGate::Delete, listed && !system);
        m_rights.enable(Cmd_Print, RightsGate::Print, listed);
        m_rights.enable(cmd_New, RightsGate::AddNew);
        cmd_Close->setEnabled(true);
        cmd_New->setText(QStringLiteral("&New"));
        cmd_Close->setText(QStringLiteral("&Close"));
    } else {
        Cmd_Print->setEnabled(false);
        cmd_Edit->setEnabled(false);
        cmd_Delete->setEnabled(false);
        // One button serves as New, Save and Update; newClicked looks at m_mode, not at this
        // caption, to choose the action.
        cmd_New->setText(mode == EditorMode::New ? QStringLiteral("&Save") : QStringLiteral("&Update"));
        cmd_Close->setText(QStringLiteral("&Cancel"));
    }
}

// Code 0 opens the boxes for an entry, 1 closes them, and 2 empties them without changing what is
// open.
void frm_HirearichalChartofAccounts::SetEntryControls(int code)
{
    if (code == 0 || code == 1) {
        const bool open = code == 0;
        txt_AccountNo->setEnabled(open);
        txt_Title->setEnabled(open);
        txt_Remarks->setEnabled(open);
        // The tree is open exactly when the boxes are closed, which keeps m_nav on the same
        // account for the length of an entry.
        TV->setEnabled(!open);
    } else if (code == 2) {
        txt_Title->clear();
        txt_Remarks->clear();
        chk_Discontinoue->setChecked(false);
    }
}

void frm_HirearichalChartofAccounts::nodeClicked(QTreeWidgetItem *item)
{
    if (!item || m_mode != EditorMode::Browse) return;
    // The last six characters of "D:110101" are the number 110101. A shorter number would bring
    // part of the prefix along, read as 0 and be ignored by the next line.
    const qint64 no = item->data(0, Qt::UserRole).toString().right(6).toLongLong();
    if (no <= 0) return;
    navigate(no);
    ShowRecord();
}

void frm_HirearichalChartofAccounts::newClicked()
{
    if (m_mode == EditorMode::Browse) NewAccount();
    else if (m_mode == EditorMode::New) InsertAccount();
    else UpdateRecord();
}

// Proposes a child of the account shown. The number, nature, type and parent are filled in, and
// the title is left for the user.
void frm_HirearichalChartofAccounts::NewAccount()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    // Without a current node or a record there is nothing to hang the account under, and
    // proposeChild may also decline; each case ends in the same message.
    const std::optional<AccountRules::Proposal> proposal =
        TV->currentItem() && m_nav.hasRecord() ? AccountRules::proposeChild(m_nav.CurrentKey) : std::nullopt;
    if (!proposal) {
        MessageService::instance().critical(
            this, QStringLiteral("Please Select On A Valid General Account No From Given Account Tree View on Left Side..."));
        treeTakesKeys();
        return;
    }
    // The type is taken from the parent's boxes before they are changed, so the new account starts
    // with the type of the one above it.
    const QString type = Cbo_Type->currentText();
    const qint64 parent = m_nav.CurrentKey;
    SetButtonsForMode(EditorMode::New);
    // Two calls, because opening the boxes and emptying them are separate codes; the old title
    // would otherwise remain in the open box.
    SetEntryControls(0);
    SetEntryControls(2);
    // Both places take the same number: with 41 accounts listed the line reads 42/42.
    m_status->setText(QStringLiteral("New Record:%1/%1").arg(m_nav.ListCount + 1));
    dbc_Parent->setCurrentIndex(dbc_Parent->findData(parent));
    txt_AccountNo->setText(QString::number(proposal->accountNo));
    Cbo_Nature->setCurrentText(proposal->nature);
    Cbo_Type->setCurrentText(type);
    txt_Title->setFocus();
}

// Gathers the boxes into one account with surrounding blanks removed. A missing parent is passed
// as 0, but ValidateRequiredFields, which both saves call first, turns that case away.
ChartAccount frm_HirearichalChartofAccounts::entryFromBoxes() const
{
    return {txt_AccountNo->text().trimmed().toLongLong(), txt_Title->toPlainText().trimmed(), Cbo_Type->currentText().trimmed(),
            Cbo_Nature->currentText().trimmed(), dbc_Parent->currentIndex() >= 0 ? dbc_Parent->currentData().toLongLong() : 0,
            txt_Remarks->toPlainText().trimmed()};
}

// Checks the boxes one after another and stops at the first that fails, so the user sees one
// message at a time.
bool frm_HirearichalChartofAccounts::ValidateRequiredFields()
{
    MessageService &m = MessageService::instance();
    auto refuse = [&](const QString &text, const QString &caption, QWidget *focus) {
        m.show(this, text, caption, MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        // Type, nature and parent are disabled, so the focus moves just when the box can take it.
        if (focus && focus->isEnabled()) focus->setFocus();
        return false;
    };
    const QString save = QStringLiteral("Save Validation");
    if (txt_AccountNo->text().trimmed().isEmpty()) return refuse(QStringLiteral(" Please Enter The Account No. "), save, txt_AccountNo);
    if (txt_Title->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Account Name or Title... "), save, txt_Title);
    if (Cbo_Type->currentText().trimmed().isEmpty()) return refuse(QStringLiteral(" Please Select The Account Type... "), save, Cbo_Type);
    if (Cbo_Nature->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Account Nature... "), save, Cbo_Nature);
    if (dbc_Parent->currentIndex() < 0)
        return refuse(QStringLiteral("Please Select a Valid Parent Account"), QStringLiteral("Repetation Discouraged"), dbc_Parent);
    // "11010" has five digits and is refused; the box itself takes no more than six.
    if (txt_AccountNo->text().trimmed().size() < 6)
        return refuse(QStringLiteral("Account No. Length Can't Be Less Than 6 Digits. "), save, txt_AccountNo);
    return true;
}

// Returns the window to browsing after an insert or an update. The record is read first because
// what follows depends on it, and the parent list is filled before ShowRecord, since the saved
// account may be a general that belongs in it.
void frm_HirearichalChartofAccounts::afterSave(qint64 showAccount)
{
    navigate(showAccount);
    SetButtonsForMode(EditorMode::Browse);
    FillParentCombo();
    ShowRecord();
    BuildAccountTree();
    // The tree has to be enabled again before treeTakesKeys, which does nothing while it is
    // disabled.
    SetEntryControls(1);
    markShownNode();
    treeTakesKeys();
}

void frm_HirearichalChartofAccounts::treeTakesKeys()
{
    // Browsing is done in the tree: after a save, a cancel or a refusal the
    // arrows go on moving through the accounts at once.
    if (TV->isEnabled()) TV->setFocus(Qt::OtherFocusReason);
}

// Saves the new account. A database error, a taken number or a taken title leaves New mode and the
// typed texts in place, with the focus on the box to correct in the last two cases.
void frm_HirearichalChartofAccounts::InsertAccount()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    if (!ValidateRequiredFields()) return;
    MessageService &m = MessageService::instance();
    AccountRules::SaveResult result;
    // Read once before the save, so that afterSave goes to the very number that was written.
    const ChartAccount entry = entryFromBoxes();
    try {
        result = AccountRules::createAccount(entry);
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The account could not be saved, nothing was written: %1").arg(e.message()));
        return;
    }
    const QString caption = QStringLiteral("Repetation Discouraged");
    if (result == AccountRules::SaveResult::NumberTaken) {
        m.show(this, QStringLiteral("Account No Already Exists"), caption, MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        txt_AccountNo->setFocus();
        return;
    }
    if (result == AccountRules::SaveResult::TitleTaken) {
        m.show(this, QStringLiteral("Account Name or Title Already Exists"), caption, MessageService::Icon::Information,
               QMessageBox::Ok, QMessageBox::Ok);
        txt_Title->setFocus();
        return;
    }
    // The account just saved stays chosen, so that the next one is added
    // beside it without looking for it in the tree.
    afterSave(entry.AccountNo);
}

// The checks run in turn and the mode changes after the last one. A first-level account is refused
// even when its Edit button is enabled.
void frm_HirearichalChartofAccounts::EditRecord()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    MessageService &m = MessageService::instance();
    if (!m_nav.hasRecord()) {
        m.show(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Out of Bound"),
               MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const QString caption = QStringLiteral("Edit Confirmation");
    if (m.show(this, QStringLiteral("Are you sure you want to Edit this Record..."), caption, MessageService::Icon::Information,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        treeTakesKeys();
        return;
    }
    if (AccountRules::isFirstLevel(m_nav.CurrentKey)) {
        m.show(this, QStringLiteral("This Account is Read Only. You Can't Edit this Record..."), caption,
               MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        treeTakesKeys();
        return;
    }
    // The number box may be changed during the edit, so the number under which the account is
    // stored is kept for UpdateRecord.
    m_editedNo = m_nav.CurrentKey;
    SetButtonsForMode(EditorMode::Edit);
    SetEntryControls(0);
    // This must follow SetEntryControls(0), which opens the number box for every account. A
    // general keeps its number, since other accounts can name it as their parent.
    txt_AccountNo->setEnabled(Cbo_Nature->currentText() == QLatin1String("Detail"));
    txt_Title->setFocus();
}

// Passes the stored number to find the account and the boxes as its new contents. The window
// leaves Edit mode on Saved alone; other results keep the entry open.
void frm_HirearichalChartofAccounts::UpdateRecord()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    if (!ValidateRequiredFields()) return;
    MessageService &m = MessageService::instance();
    AccountRules::SaveResult result;
    const ChartAccount entry = entryFromBoxes();
    try {
        result = AccountRules::updateAccount(m_editedNo, entry);
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The account could not be updated, nothing was written: %1").arg(e.message()));
        return;
    }
    const QString caption = QStringLiteral("Repetation Discouraged");
    switch (result) {
    case AccountRules::SaveResult::NumberTaken:
        m.show(this, QStringLiteral("Account No Already Exists"), caption, MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        txt_AccountNo->setFocus();
        return;
    case AccountRules::SaveResult::TitleTaken:
        m.show(this, QStringLiteral("Accouunt Name or Title Already Exists"), caption, MessageService::Icon::Information,
               QMessageBox::Ok, QMessageBox::Ok);
        txt_Title->setFocus();
        return;
    // These three share one message, because in each of them the account cannot be changed from
    // here.
    case AccountRules::SaveResult::ReadOnlyAccount:
    case AccountRules::SaveResult::SystemAccount:
    case AccountRules::SaveResult::Missing:
        m.show(this, QStringLiteral("This Account is Read Only. You Can't Edit this Record..."), QStringLiteral("Edit Confirmation"),
               MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    case AccountRules::SaveResult::Saved:
        break;
    }
    // A detail may have been renumbered: if 110101 was changed to 110105, the window goes to
    // 110105. A general still has the number it was opened with.
    afterSave(AccountRules::isDetail(entry.AccountNature) ? entry.AccountNo : m_editedNo);
}

// The use of the account is checked twice, before the question so that the user is not asked in
// vain, and again by deleteAccount, whose own answer counts if something changed in between.
void frm_HirearichalChartofAccounts::DeleteAccount()
{
    if (!m_rights.guard(this, RightsGate::Delete)) return;
    // A system account is passed over without a message.
    if (!m_nav.hasRecord() || AccountRules::isSystemOnly(m_nav.CurrentKey)) return;
    MessageService &m = MessageService::instance();
    const qint64 no = m_nav.CurrentKey;
    const QString caption = QStringLiteral("Delete Confirmation");
    // Shows the reason and returns true when the account is in use; for Free it returns false and
    // shows nothing, so the deletion can go on.
    auto refuse = [&](AccountRules::Usage usage) {
        QString text;
        switch (usage) {
        case AccountRules::Usage::InVouchers:
            text = QStringLiteral("This Account No is Used in Accounts Vouchers...");
            break;
        case AccountRules::Usage::HasOpeningBalance:
            text = QStringLiteral("Information.....!  This Account No  (%1 - %2)  Have Some Opening Balance. So! Please First Delete its "
                                  "Opening Balance from Accounts Opening Balances Form and Then Try Again Later..... ")
                       .arg(no)
                       .arg(m_nav.value(QStringLiteral("AccountTitle")).toString().trimmed());
            break;
        case AccountRules::Usage::HasChildren:
            text = QStringLiteral("Sorry... This Account No is Read Only.  And Cannot Be Deleted...");
            break;
        case AccountRules::Usage::NamedBySetting:
            text = AccountRules::namedBySettingText(no, QStringLiteral("Account No"));
            break;
        case AccountRules::Usage::Free:
            return false;
        }
        m.show(this, text, caption, MessageService::Icon::Critical, QMessageBox::Ok, QMessageBox::Ok);
        treeTakesKeys();
        return true;
    };
    if (refuse(AccountRules::usage(no))) return;
    // No is the default answer, so pressing Enter by habit does not delete.
    if (m.show(this, QStringLiteral("Are you sure you want to Delete this Record..."), caption, MessageService::Icon::Critical,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes) {
        treeTakesKeys();
        return;
    }
    AccountRules::Usage usage;
    try {
        usage = AccountRules::deleteAccount(no);
    } catch (const DbError &e) {
        m.critical(this, QStringLiteral("The account could not be deleted, nothing was changed: %1").arg(e.message()));
        return;
    }
    if (refuse(usage)) return;
    // The neighbour by number: the one before, or after the first, or none.
    const qint64 before = m_nav.MinKey;
    // Both ends are copied before navigate changes m_nav. With 110101 to 110105 listed, deleting
    // 110103 moves back, deleting 110101 moves forward, and deleting a sole account falls to
    // Newest.
    const qint64 after = m_nav.MaxKey;
    if (no > before) navigate(NavigationMode::Previous);
    else if (no < after) navigate(NavigationMode::Next);
    else navigate(NavigationMode::Newest);
    // If the move found no neighbour and m_nav still names the deleted account, the newest one is
    // read instead.
    if (m_nav.CurrentKey == no) navigate(NavigationMode::Newest);
    SetButtonsForMode(EditorMode::Browse);
    // A deleted general must leave the parent list as well, before ShowRecord looks up the parent
    // of the next account.
    FillParentCombo();
    ShowRecord();
    BuildAccountTree();
    markShownNode();
    treeTakesKeys();
}

void frm_HirearichalChartofAccounts::printClicked()
{
    if (!m_rights.guard(this, RightsGate::Print)) return;
    Cmd_Print->setEnabled(false);
    PrintVoucherCOA();
    // Enabling without another look at the rights is enough here, because the guard above has
    // already let the user through.
    Cmd_Print->setEnabled(true);
}

void frm_HirearichalChartofAccounts::PrintVoucherCOA()
{
    // No report means no preview.
    if (ReportPtr rpt = ChartPrintout::PrintVoucherCOA(this)) frm_ReportViewer::preview(rpt, this, 100);
}

// Closes the window when browsing and cancels when an entry is open, with No as the default
// answer.
void frm_HirearichalChartofAccounts::closeClicked()
{
    if (m_mode == EditorMode::Browse) {
        AccountsWindowKit::closeWindow(this);
        return;
    }
    if (MessageService::instance().show(this, QStringLiteral("Do you want to Cancel Current Operation"),
                                        QStringLiteral("Cancel Confirmation"), MessageService::Icon::Critical,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Browse comes before ShowRecord, which sets Edit and Delete in that mode alone. The record in
    // m_nav did not move during the entry, so showing it again restores the boxes without a new
    // reading.
    SetButtonsForMode(EditorMode::Browse);
    ShowRecord();
    SetEntryControls(1);
    treeTakesKeys();
}

// An open entry blocks closing by whatever way it was asked for, until it is saved or cancelled.
void frm_HirearichalChartofAccounts::closeEvent(QCloseEvent *event)
{
    if (m_mode != EditorMode::Browse) {
        MessageService::instance().show(this, QStringLiteral("Current Entry Must be Save or Cancel ? "), QStringLiteral("Save Validation"),
                                        MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
