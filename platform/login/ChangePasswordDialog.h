#pragma once
// A user changes their own password: the old one first, then the new one
// twice. Only the new password's Argon2id hash is stored.

#include <QDialog>

class QLineEdit;

class ChangePasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChangePasswordDialog(int employeeCode, QWidget *parent = nullptr);

    QLineEdit *oldBox() const { return m_old; }
    QLineEdit *newBox() const { return m_new; }
    QLineEdit *againBox() const { return m_again; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void change();

    int m_employeeCode;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_again = nullptr;
};
