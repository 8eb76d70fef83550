#include "StandAloneLoginSettings.h"

#include "platform/login/PasswordHash.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("StandAloneLogin");

QString capitalised(const QString &s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1).toLower();
}
} // namespace

StandAloneLoginSettings StandAloneLoginSettings::load(const QString &filePath)
{
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    StandAloneLoginSettings s;
    s.administratorUser = ini.value(QStringLiteral("AdministratorUser")).toString();
    s.administratorPasswordHash = ini.value(QStringLiteral("AdministratorPasswordHash")).toString();
    s.databaseUser = ini.value(QStringLiteral("DatabaseUser")).toString();
    return s;
}

bool StandAloneLoginSettings::save(const QString &filePath) const
{
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("AdministratorUser"), administratorUser);
    ini.setValue(QStringLiteral("AdministratorPasswordHash"), administratorPasswordHash);
    ini.setValue(QStringLiteral("DatabaseUser"), databaseUser);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool StandAloneLoginSettings::setAdministratorPassword(const QString &password)
{
    const QString h = PasswordHash::hash(password);
    if (h.isEmpty()) return false;
    administratorPasswordHash = h;
    return true;
}

bool StandAloneLoginSettings::acceptsAdministrator(const QString &user, const QString &password) const
{
    if (administratorUser.isEmpty() || administratorPasswordHash.isEmpty() || user.isEmpty()) return false;
    const bool nameMatches = user == administratorUser || user == administratorUser.toLower()
                             || user == administratorUser.toUpper() || user == capitalised(administratorUser);
    // The hash is checked even for a wrong name, so a refusal takes as long either way.
    const bool passwordMatches = PasswordHash::verify(administratorPasswordHash, password);
    return nameMatches && passwordMatches;
}
