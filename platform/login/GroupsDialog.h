#pragma once
// The administrator's groups window: named sets of rights letters (the
// counter staff, the accounts office ...) that the users window hands to a
// user in one step.

#include <QDialog>

class QListWidget;
class RightsPanel;

class GroupsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GroupsDialog(QWidget *parent = nullptr);

    QListWidget *groupList() const { return m_groups; }
    RightsPanel *rights() const { return m_rights; }
    int currentGroup() const { return m_current; }

private:
    void reload(int select);
    void showGroup(int groupId);
    void addGroup();
    void removeGroup();

    QListWidget *m_groups = nullptr;
    RightsPanel *m_rights = nullptr;
    int m_current = 0;
};
