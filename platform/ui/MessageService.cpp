/*
 * Puts the program's modal boxes and one-line prompts on screen through Qt. The short forms for
 * notices, errors and yes/no questions end in the virtual show(), so a replacement that overrides
 * it answers them too. Callers reach the service through instance(), which follows one
 * process-wide pointer set by install().
 */
#include "MessageService.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {
MessageService g_real;
// Not owned: whoever installs a service must install nullptr before destroying it, because
// instance() dereferences whatever stands here.
MessageService *g_installed = nullptr;

QMessageBox::Icon toQt(MessageService::Icon icon)
{
    switch (icon) {
    case MessageService::Icon::Information: return QMessageBox::Information;
    case MessageService::Icon::Question: return QMessageBox::Question;
    case MessageService::Icon::Warning: return QMessageBox::Warning;
    case MessageService::Icon::Critical: return QMessageBox::Critical;
    case MessageService::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessageService &MessageService::instance()
{
    return g_installed ? *g_installed : g_real;
}

void MessageService::install(MessageService *service)
{
    g_installed = service;
}

QMessageBox::StandardButton MessageService::show(QWidget *parent, const QString &text, const QString &caption,
                                                 Icon icon, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(toQt(icon), caption.isEmpty() ? appTitle() : caption, text, buttons, parent);
    // With NoButton, Qt picks the default button itself.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

QString MessageService::prompt(QWidget *parent, const QString &text, const QString &caption, bool password, bool *ok)
{
    // Cancelling gives a null string and sets ok to false; an empty line that was accepted leaves
    // ok true.
    return QInputDialog::getText(parent, caption.isEmpty() ? appTitle() : caption, text,
                                 password ? QLineEdit::Password : QLineEdit::Normal, QString(), ok);
}

void MessageService::inform(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageService::warn(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, Icon::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageService::critical(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, Icon::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageService::critical(QWidget *parent, const QStringList &texts, const QString &caption)
{
    // Each box blocks until it is closed, so the texts appear in list order; an empty list shows
    // nothing.
    for (const QString &text : texts) critical(parent, text, caption);
}

bool MessageService::askYesNo(QWidget *parent, const QString &text, const QString &caption,
                              QMessageBox::StandardButton defaultButton)
{
    // Closing the box with Escape counts as No, since only an explicit Yes gives true.
    return show(parent, text, caption, Icon::Question, QMessageBox::Yes | QMessageBox::No, defaultButton)
           == QMessageBox::Yes;
}
