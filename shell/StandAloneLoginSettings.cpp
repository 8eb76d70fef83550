#include "StandAloneLoginSettings.h"

#include "platform/login/PasswordHash.h"

#include <QFileInfo>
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
    // The file keeps a password hash: it and its folder are the owner's only.
    if (!ConnectionSettings::restrictFile(filePath) && QFileInfo::exists(filePath)) return false;
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("AdministratorUser"), administratorUser);
    ini.setValue(QStringLiteral("AdministratorPasswordHash"), administratorPasswordHash);
    ini.setValue(QStringLiteral("DatabaseUser"), databaseUser);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError && ConnectionSettings::restrictFile(filePath);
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
    // The name is written the way the password is: all in lower case, capitalised
    // or all in upper case. A password that is none of these (mixed) takes the
    // name as configured. An upper-case name with a lower-case password is refused
    // whatever the configured password.
    using Writing = QString (*)(const QString &);
    const Writing writings[] = {[](const QString &s) { return s.toLower(); }, &capitalised,
                                [](const QString &s) { return s.toUpper(); }};
    bool passwordHasAWriting = false;
    bool nameMatches = false;
    for (Writing w : writings) {
        if (w(password) != password) continue;
        passwordHasAWriting = true;
        if (user == w(administratorUser)) nameMatches = true;
    }
    if (!passwordHasAWriting) nameMatches = user == administratorUser;
    // The hash is checked even for a wrong name, so a refusal takes as long either way.
    const bool passwordMatches = PasswordHash::verify(administratorPasswordHash, password);
    return nameMatches && passwordMatches;
}
