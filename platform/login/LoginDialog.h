#pragma once
// The log-in window of the component: user and password, OK and Cancel.

#include <QDialog>

class QLineEdit;
class QLabel;

class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoginDialog(QWidget *parent = nullptr);

    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    void setUser(const QString &user);

    // Every way of leaving the window without logging in -- Cancel, Esc,
    // the close box -- is the user cancelling the log-in.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tryLogIn();

    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_where = nullptr;
};
