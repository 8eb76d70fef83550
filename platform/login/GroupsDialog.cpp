/*
 * Edits the groups and their rights: the list on the left picks a group, the panel on the right
 * shows and saves its letters. m_current holds the id of the group in the panel, 0 for none, and
 * showGroup() binds the panel to it through a load and a save function. Adding or removing a group
 * ends in reload(), which reads the list again and picks a row.
 */
#include "GroupsDialog.h"

#include "RightsGrid.h"
#include "RightsPanel.h"
#include "RightsStore.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Groups Management");
} // namespace

GroupsDialog::GroupsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Groups"));
    setWindowTitle(kCaption);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Groups :"), this));
    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("lst_Groups"));
    left->addWidget(m_groups, 1);
    auto *add = new QPushButton(QStringLiteral("&New Group..."), this);
    add->setObjectName(QStringLiteral("cmd_NewGroup"));
    auto *remove = new QPushButton(QStringLiteral("&Remove Group"), this);
    remove->setObjectName(QStringLiteral("cmd_RemoveGroup"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmd_Close"));
    left->addWidget(add);
    left->addWidget(remove);
    left->addWidget(close);
    layout->addLayout(left);
    m_rights = new RightsPanel(this);
    layout->addWidget(m_rights, 1);

    // Row -1 means no selection. settle() must come before showGroup(), while the panel is still
    // bound to the group being left; afterwards its changes would have no way back to that group.
    connect(m_groups, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        const int id = m_groups->item(row)->data(Qt::UserRole).toInt();
        if (id == m_current) return;
        m_rights->settle();
        showGroup(id);
    });
    connect(add, &QPushButton::clicked, this, &GroupsDialog::addGroup);
    connect(remove, &QPushButton::clicked, this, &GroupsDialog::removeGroup);
    connect(close, &QPushButton::clicked, this, [this] {
        m_rights->settle();
        accept();
    });
    resize(900, 600);
    reload(0);
}

// Rebuilds the list and selects the group with the id `select`. With groups 3, 7 and 9, reload(7)
// picks the second row; when no id matches, the first row is taken.
void GroupsDialog::reload(int select)
{
    DbConnection *db = DbConnection::current();
    if (!db) return;
    try {
        m_rights->grid()->setObjects(RightsStore::objects(*db));
        // clear() and the selection below would otherwise fire currentRowChanged on a half-built
        // list. As the handler stays silent, the chosen group is shown by hand at the end.
        QSignalBlocker block(m_groups);
        m_groups->clear();
        for (const RightsStore::Group &g : RightsStore::groups(*db)) {
            auto *item = new QListWidgetItem(g.name, m_groups);
            item->setData(Qt::UserRole, g.groupId);
            if (g.groupId == select) m_groups->setCurrentItem(item);
        }
        if (!m_groups->currentItem() && m_groups->count() > 0) m_groups->setCurrentRow(0);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The groups could not be read: %1").arg(e.message()), kCaption);
        return;
    }
    // Emptied first, so that books without groups leave the panel bound to nothing.
    m_current = 0;
    m_rights->clearHolder();
    if (QListWidgetItem *item = m_groups->currentItem()) showGroup(item->data(Qt::UserRole).toInt());
}

// Both functions capture the id by value, not m_current, so a save goes to the group that was
// loaded. They ask for the current connection when they run, not when they are made.
void GroupsDialog::showGroup(int groupId)
{
    m_current = groupId;
    m_rights->setHolder([groupId] { return RightsStore::groupLetters(*DbConnection::current(), groupId); },
                        [groupId](const QString &letters) {
                            RightsStore::setGroupLetters(*DbConnection::current(), groupId, letters);
                        },
                        QStringLiteral("Save the changed rights of this group?"), kCaption);
}

void GroupsDialog::addGroup()
{
    bool ok = false;
    const QString name = MessageService::instance().prompt(this, QStringLiteral("Name of the new group:"), kCaption, false, &ok);
    if (!ok || name.trimmed().isEmpty()) return;
    // Pending changes are settled first, because reload() unbinds the panel from its group.
    m_rights->settle();
    int id = 0;
    try {
        id = RightsStore::addGroup(*DbConnection::current(), name);
    } catch (const DbError &e) {
        MessageService::instance().warn(this, e.message(), kCaption);
        return;
    }
    reload(id);
}

void GroupsDialog::removeGroup()
{
    if (m_current == 0) return;
    if (!MessageService::instance().askYesNo(this, QStringLiteral("Remove this group? The users keep the rights they hold."),
                                             kCaption, QMessageBox::No))
        return;
    try {
        RightsStore::removeGroup(*DbConnection::current(), m_current);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The group could not be removed: %1").arg(e.message()), kCaption);
        return;
    }
    // reload() returns before its own clearHolder() when the groups can't be read; the panel must
    // not stay bound to the removed group.
    m_rights->clearHolder();
    reload(0);
}
