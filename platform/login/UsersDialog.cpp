/*
 * Builds the users window and ties its lists to LoginStore and RightsStore. The number in
 * m_current, 0 for nobody, says whose letters the rights panel holds and whom the password, remove
 * and group buttons act on. A change of row, a call of selectUser() and a reload all end in
 * showUser(), which hands the panel the means to read and write that user's letters. After a user
 * is added or removed, reload() reads the lists again and picks the user to show from m_current,
 * so both handlers set it first.
 */
#include "UsersDialog.h"

#include "LoginStore.h"
#include "RightsGrid.h"
#include "RightsPanel.h"
#include "RightsStore.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Users Management");

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

UsersDialog::UsersDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Users"));
    setWindowTitle(kCaption);
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Users :"), this));
    m_users = new QListWidget(this);
    m_users->setObjectName(QStringLiteral("lst_Users"));
    left->addWidget(m_users, 1);
    QPushButton *password = button(this, QStringLiteral("Set &Password..."), "cmd_SetPassword");
    QPushButton *remove = button(this, QStringLiteral("&Remove User"), "cmd_RemoveUser");
    left->addWidget(password);
    left->addWidget(remove);
    left->addWidget(new QLabel(QStringLiteral("Employee without a log-in :"), this));
    m_employees = new QComboBox(this);
    m_employees->setObjectName(QStringLiteral("cbo_Employee"));
    left->addWidget(m_employees);
    QPushButton *add = button(this, QStringLiteral("&Add User..."), "cmd_AddUser");
    left->addWidget(add);
    QPushButton *close = button(this, QStringLiteral("&Close"), "cmd_Close");
    left->addWidget(close);
    layout->addLayout(left);

    m_rights = new RightsPanel(this);
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("cbo_Group"));
    m_take = button(this, QStringLiteral("Take &Group's Rights"), "cmd_TakeGroup");
    // The button goes in one place after the box, so the two stand side by side in the panel's own
    // row.
    m_rights->buttonRow()->insertWidget(2, m_groups);
    m_rights->buttonRow()->insertWidget(3, m_take);
    layout->addWidget(m_rights, 1);

    // A row of -1 means that no row is current, and the user already on show is not loaded again.
    // The panel is settled while it still holds the previous user, because showUser() replaces
    // that holder.
    connect(m_users, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        const int code = m_users->item(row)->data(Qt::UserRole).toInt();
        if (code == m_current) return;
        m_rights->settle();
        showUser(code);
    });
    connect(add, &QPushButton::clicked, this, &UsersDialog::addUser);
    connect(password, &QPushButton::clicked, this, &UsersDialog::setPassword);
    connect(remove, &QPushButton::clicked, this, &UsersDialog::removeUser);
    connect(m_take, &QPushButton::clicked, this, &UsersDialog::takeGroup);
    connect(close, &QPushButton::clicked, this, [this] {
        m_rights->settle();
        accept();
    });
    resize(900, 600);
    reload();
}

// Reads the objects, users, employees and groups afresh, then shows the user who was current
// before, or the first in the list if that one is gone.
void UsersDialog::reload()
{
    DbConnection *db = DbConnection::current();
    if (!db) return;
    const int keep = m_current;
    try {
        m_rights->grid()->setObjects(RightsStore::objects(*db));
        {
            // Without the block, clearing and refilling the list could fire currentRowChanged and
            // so settle the panel and switch users halfway through the reload.
            QSignalBlocker block(m_users);
            m_users->clear();
            for (const LoginStore::User &u : LoginStore::users(*db)) {
                auto *item = new QListWidgetItem(QStringLiteral("%1 - %2").arg(u.employeeCode).arg(u.name), m_users);
                item->setData(Qt::UserRole, u.employeeCode);
            }
        }
        m_employees->clear();
        for (const LoginStore::User &e : LoginStore::employeesWithoutLogin(*db))
            m_employees->addItem(QStringLiteral("%1 - %2").arg(e.employeeCode).arg(e.name), e.employeeCode);
        m_groups->clear();
        for (const RightsStore::Group &g : RightsStore::groups(*db)) m_groups->addItem(g.name, g.groupId);
        m_take->setEnabled(m_groups->count() > 0);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The users could not be read: %1").arg(e.message()), kCaption);
        return;
    }
    // Zero lets the last line tell whether selectUser(keep) found its user: showUser() sets
    // m_current only on a match, and otherwise the first row is taken.
    m_current = 0;
    m_rights->clearHolder();
    if (keep != 0) selectUser(keep);
    if (m_current == 0 && m_users->count() > 0) selectUser(m_users->item(0)->data(Qt::UserRole).toInt());
}

// Signals are blocked because showUser() is called directly here; the row handler would otherwise
// run it as well. A code that is not in the list changes nothing.
void UsersDialog::selectUser(int employeeCode)
{
    for (int row = 0; row < m_users->count(); ++row) {
        if (m_users->item(row)->data(Qt::UserRole).toInt() != employeeCode) continue;
        QSignalBlocker block(m_users);
        m_users->setCurrentRow(row);
        showUser(employeeCode);
        return;
    }
}

// Both functions keep their own copy of the code, so letters are written back to the user they
// were read from even if m_current has moved on. The connection is looked up at each call, not
// held.
void UsersDialog::showUser(int employeeCode)
{
    m_current = employeeCode;
    m_rights->setHolder([employeeCode] { return RightsStore::userLetters(*DbConnection::current(), employeeCode); },
                        [employeeCode](const QString &letters) {
                            RightsStore::setUserLetters(*DbConnection::current(), employeeCode, letters);
                        },
                        QStringLiteral("Save the changed rights of this user?"), kCaption);
}

// Returns an empty text for a cancelled prompt, an empty password or two that differ. It tells the
// user about the last two itself, so callers just stop on an empty result.
QString UsersDialog::askNewPassword()
{
    MessageService &messages = MessageService::instance();
    bool ok = false;
    const QString first = messages.prompt(this, QStringLiteral("The user's password:"), kCaption, true, &ok);
    if (!ok) return {};
    if (first.isEmpty()) {
        messages.warn(this, QStringLiteral("A user's password can't be empty."), kCaption);
        return {};
    }
    const QString again = messages.prompt(this, QStringLiteral("Type the same password again:"), kCaption, true, &ok);
    if (!ok) return {};
    if (again != first) {
        messages.warn(this, QStringLiteral("The two passwords differ. Nothing was changed."), kCaption);
        return {};
    }
    return first;
}

void UsersDialog::addUser()
{
    if (m_employees->currentIndex() < 0) {
        MessageService::instance().inform(this, QStringLiteral("Every employee is a user already."), kCaption);
        return;
    }
    const int code = m_employees->currentData().toInt();
    const QString password = askNewPassword();
    if (password.isEmpty()) return;
    // Settled only after the password prompts, so giving up there leaves the panel as it was, and
    // before reload() clears the holder.
    m_rights->settle();
    try {
        LoginStore::addUser(*DbConnection::current(), code, password);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The user could not be added: %1").arg(e.message()), kCaption);
        return;
    }
    // Makes reload() select the new user; a failed insert returns earlier and keeps the old one
    // current.
    m_current = code;
    reload();
}

// The password is written at once, apart from the rights panel and its unsaved letters.
void UsersDialog::setPassword()
{
    if (m_current == 0) return;
    const QString password = askNewPassword();
    if (password.isEmpty()) return;
    try {
        LoginStore::setPassword(*DbConnection::current(), m_current, password);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The password could not be set: %1").arg(e.message()), kCaption);
        return;
    }
    MessageService::instance().inform(this, QStringLiteral("The password has been set."), kCaption);
}

void UsersDialog::removeUser()
{
    if (m_current == 0) return;
    if (!MessageService::instance().askYesNo(this, QStringLiteral("Take the log-in and all rights away from this user?"),
                                             kCaption, QMessageBox::No))
        return;
    try {
        LoginStore::removeUser(*DbConnection::current(), m_current);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The user could not be removed: %1").arg(e.message()), kCaption);
        return;
    }
    // The panel is let go without settling: setUserLetters() creates a missing LoginInfo row, so
    // saving letters for the removed user would bring the row back. With m_current at 0, reload()
    // goes straight to the first user.
    m_rights->clearHolder();
    m_current = 0;
    reload();
}

// Copies the group's letters into the grid and marks the panel changed; this method writes nothing
// to the user. The user gets a copy, not a link, so later changes to the group do not follow.
void UsersDialog::takeGroup()
{
    if (m_current == 0 || m_groups->currentIndex() < 0) return;
    try {
        m_rights->grid()->setLetters(RightsStore::groupLetters(*DbConnection::current(), m_groups->currentData().toInt()));
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The group could not be read: %1").arg(e.message()), kCaption);
        return;
    }
    m_rights->setDirty(true);
}
