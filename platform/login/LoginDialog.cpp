/*
 * Asks for user and password and passes them to LoginManager, which does the checking and holds
 * the outcome. tryLogIn() closes the window only on success; reject() tells the manager that the
 * log-in was given up. LoginManager keeps one dialog and shows it again for later log-ins, so
 * showEvent() prepares it afresh each time.
 */
#include "LoginDialog.h"

#include "LoginManager.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginDialog::LoginDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_UserLogin"));
    setWindowTitle(QStringLiteral("Ravenbook - Log In"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("<b>Log in to Ravenbook</b>"), this);
    layout->addWidget(heading);
    auto *form = new QFormLayout;
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("txt_UserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txt_Password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&User (code or name) :"), m_user);
    form->addRow(QStringLiteral("&Password :"), m_password);
    layout->addLayout(form);
    m_where = new QLabel(this);
    m_where->setStyleSheet(QStringLiteral("color: gray"));
    layout->addWidget(m_where);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::tryLogIn);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoginDialog::reject);
    // Enter in the user box moves on to the password, as everywhere in the program,
    // and Enter in the password box logs in; no button takes Enter for itself.
    connect(m_user, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); m_password->selectAll(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginDialog::tryLogIn);
    resize(380, sizeHint().height());
}

void LoginDialog::setUser(const QString &user)
{
    m_user->setText(user);
}

// The manager hears of it first, so LoginCancelled() is already true when a modal caller gets
// control back.
void LoginDialog::reject()
{
    LoginManager::instance().cancelLogIn();
    QDialog::reject();
}

// Only Enter typed in a text box is swallowed. With the focus on a button the key goes on to
// QDialog as usual.
void LoginDialog::keyPressEvent(QKeyEvent *event)
{
    // The boxes act on Enter themselves (move on, log in); the dialog's
    // default button must not log in as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != nullptr
        && qobject_cast<QLineEdit *>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The caption is read at each showing, since the connection may have changed since the last one. A
// password left from an earlier showing is wiped, and the focus goes to the first box that still
// needs typing: the password when a user is proposed.
void LoginDialog::showEvent(QShowEvent *event)
{
    m_where->setText(LoginManager::instance().CaptionText());
    m_password->clear();
    if (m_user->text().isEmpty()) m_user->setFocus();
    else m_password->setFocus();
    QDialog::showEvent(event);
}

// After a refusal the window stays open with the password selected, so the next try overwrites it.
void LoginDialog::tryLogIn()
{
    if (LoginManager::instance().logIn(m_user->text(), m_password->text())) {
        m_password->clear();
        accept();
        return;
    }
    MessageService::instance().show(this, QStringLiteral("The user or the password is not right. Please try again."),
                                    QStringLiteral("Login Information"), MessageService::Icon::Information,
                                    QMessageBox::Ok, QMessageBox::Ok);
    m_password->setFocus();
    m_password->selectAll();
}
