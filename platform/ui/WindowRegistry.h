#pragma once
// Windows are known by the names the system gives them (frm_Main,
// FrmSessionClosing, frm_SalesBoard ...). Each subsystem registers a factory
// under its windows' names at start; the shell opens windows by name and never
// includes a subsystem's headers.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class WindowRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    static WindowRegistry &instance();

    void add(const QString &windowName, Factory factory);
    void remove(const QString &windowName);
    bool has(const QString &windowName) const;
    // A new window, or nullptr when no factory is registered under the name.
    QWidget *create(const QString &windowName, QWidget *parent = nullptr) const;
    QStringList names() const;

private:
    QHash<QString, Factory> m_factories;
};
