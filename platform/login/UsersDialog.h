#pragma once
// The administrator's users window: which employees may log in, their
// passwords (set, never shown), and each user's rights letter on every menu
// item, optionally taken from a group in one step.

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class RightsPanel;

class UsersDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UsersDialog(QWidget *parent = nullptr);

    QListWidget *userList() const { return m_users; }
    QComboBox *employeeBox() const { return m_employees; }
    QComboBox *groupBox() const { return m_groups; }
    RightsPanel *rights() const { return m_rights; }
    int currentUser() const { return m_current; }
    void selectUser(int employeeCode);

private:
    void reload();
    void showUser(int employeeCode);
    void addUser();
    void setPassword();
    void removeUser();
    void takeGroup();
    QString askNewPassword();

    QListWidget *m_users = nullptr;
    QComboBox *m_employees = nullptr;
    QComboBox *m_groups = nullptr;
    QPushButton *m_take = nullptr;
    RightsPanel *m_rights = nullptr;
    int m_current = 0;
};
