#include "RightsGate.h"

#include "UserRights.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/MessageService.h"

#include <QWidget>

const QString RightsGate::AddNew = QStringLiteral("ADD NEW");
const QString RightsGate::Edit = QStringLiteral("EDIT");
const QString RightsGate::Delete = QStringLiteral("DELETE");
const QString RightsGate::Print = QStringLiteral("PRINT");

RightsGate::RightsGate(const QString &menuKey)
    : RightsGate(menuKey, LoginManager::instance().CurrentEmployeeCode())
{
}

RightsGate::RightsGate(const QString &menuKey, int employeeCode)
    : m_key(menuKey), m_text(GetRightsString(menuKey, employeeCode))
{
}

bool RightsGate::allows(const QString &word) const
{
    return m_text.contains(word);
}

void RightsGate::enable(QWidget *control, const QString &word, bool otherwiseEnabled) const
{
    if (control) control->setEnabled(otherwiseEnabled && allows(word));
}

bool RightsGate::guard(QWidget *parent, const QString &word) const
{
    if (allows(word)) return true;
    MessageService::instance().show(parent, refusalText(word), refusalCaption(), MessageService::Icon::Warning,
                                    QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

QString RightsGate::refusalText(const QString &word)
{
    return QStringLiteral("You have no right to %1 here.").arg(word.toLower());
}

QString RightsGate::refusalCaption()
{
    return QStringLiteral("User Rights");
}
