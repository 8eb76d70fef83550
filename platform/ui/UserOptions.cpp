/*
 * Reads and writes the user's options as text. Each call opens the store afresh and closes it on
 * return, so no settings object is kept between calls.
 */
#include "UserOptions.h"

#include <QCoreApplication>
#include <QSettings>
#include <memory>

namespace {
// The store is named after the executable, as the options always were.
std::unique_ptr<QSettings> openOptions()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty()) app = QStringLiteral("ravenbook");
    // The one name serves as both organisation and application; changing it would leave the saved
    // options behind.
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
    s->beginGroup(QStringLiteral("Options"));
    return s;
}
} // namespace

QString UserOptions::value(const QString &key, const QString &defaultValue)
{
    return openOptions()->value(key, defaultValue).toString();
}

void UserOptions::setValue(const QString &key, const QString &value)
{
    auto s = openOptions();
    s->setValue(key, value);
    s->sync();
}

void UserOptions::remove(const QString &key)
{
    auto s = openOptions();
    s->remove(key);
    s->sync();
}
