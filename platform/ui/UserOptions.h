#pragma once
// The per-user options ("ShowMyToolBar", "Show Tips at Startup"), kept in the
// user's settings store under the program's name, section "Options".

#include <QString>
#include <QVariant>

class UserOptions
{
public:
    static QString value(const QString &key, const QString &defaultValue = {});
    static void setValue(const QString &key, const QString &value);
    static void remove(const QString &key);
};
