/*
 * Lets the logged-in user replace their password. The three boxes lead from one to the next on
 * Enter, and both Enter in the last box and the OK button end in change(), which does the checking
 * and the storing. A failed check shows a message and leaves the dialog open; only a stored
 * password closes it with accept().
 */
#include "ChangePasswordDialog.h"

#include "LoginStore.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Change Password");

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}
} // namespace

ChangePasswordDialog::ChangePasswordDialog(int employeeCode, QWidget *parent)
    : QDialog(parent), m_employeeCode(employeeCode)
{
    setObjectName(QStringLiteral("frm_ChangePassword"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_old = passwordBox(this, "txt_OldPassword");
    m_new = passwordBox(this, "txt_NewPassword");
    m_again = passwordBox(this, "txt_ConfirmPassword");
    form->addRow(QStringLiteral("&Old Password :"), m_old);
    form->addRow(QStringLiteral("&New Password :"), m_new);
    form->addRow(QStringLiteral("&Confirm Password :"), m_again);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));

    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChangePasswordDialog::change);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // On the last box Enter changes the password.
    connect(m_old, &QLineEdit::returnPressed, m_new, [this] { m_new->setFocus(); });
    connect(m_new, &QLineEdit::returnPressed, m_again, [this] { m_again->setFocus(); });
    connect(m_again, &QLineEdit::returnPressed, this, &ChangePasswordDialog::change);
    resize(360, sizeHint().height());
}

// QLineEdit emits returnPressed and then lets the key travel on to the dialog, where QDialog would
// click its default button. Swallowing it here keeps Enter in the first box from starting change()
// with the other two still empty.
void ChangePasswordDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on from box to box (the boxes do it); it does not press OK half-way.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Checks in a fixed order: a login, the old password, an empty new one, then the confirmation.
// Each failure returns before setPassword(), so nothing is written until all have passed.
void ChangePasswordDialog::change()
{
    MessageService &messages = MessageService::instance();
    DbConnection *db = DbConnection::current();
    // Puts the cursor back in the box at fault with its text selected, so that typing replaces it.
    auto again = [this](QLineEdit *box) {
        box->setFocus();
        box->selectAll();
    };
    // Code 0 stands for no user, the value LoginManager holds before a log-in.
    if (!db || m_employeeCode == 0) {
        messages.warn(this, QStringLiteral("Nobody is logged in."), kCaption);
        return;
    }
    // The old password's check reads the books too, so a DbError from either call ends in the same
    // message, with the boxes left as typed.
    try {
        if (!LoginStore::checkPassword(*db, m_employeeCode, m_old->text())) {
            messages.warn(this, QStringLiteral("The old password is not right. The password stays as it was."), kCaption);
            again(m_old);
            return;
        }
        if (m_new->text().isEmpty()) {
            messages.warn(this, QStringLiteral("The new password can't be empty."), kCaption);
            again(m_new);
            return;
        }
        if (m_new->text() != m_again->text()) {
            messages.warn(this, QStringLiteral("The new password and its confirmation differ."), kCaption);
            again(m_again);
            return;
        }
        LoginStore::setPassword(*db, m_employeeCode, m_new->text());
    } catch (const DbError &e) {
        messages.critical(this, QStringLiteral("The password could not be changed: %1").arg(e.message()), kCaption);
        return;
    }
    m_old->clear();
    m_new->clear();
    m_again->clear();
    messages.inform(this, QStringLiteral("Your password has been changed."), kCaption);
    accept();
}
