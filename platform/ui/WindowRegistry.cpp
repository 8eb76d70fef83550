/*
 * Maps window names to factories in one process-wide table and builds windows from it on request.
 */
#include "WindowRegistry.h"

#include <QWidget>

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString &windowName, Factory factory)
{
    // Registering a name again replaces its earlier factory.
    m_factories.insert(windowName, std::move(factory));
}

void WindowRegistry::remove(const QString &windowName)
{
    m_factories.remove(windowName);
}

bool WindowRegistry::has(const QString &windowName) const
{
    return m_factories.contains(windowName);
}

QWidget *WindowRegistry::create(const QString &windowName, QWidget *parent) const
{
    const auto it = m_factories.constFind(windowName);
    if (it == m_factories.constEnd()) return nullptr;
    QWidget *w = (*it)(parent);
    // A name the factory has set itself is kept, so it may differ from the registered one.
    if (w && w->objectName().isEmpty()) w->setObjectName(windowName);
    return w;
}

QStringList WindowRegistry::names() const
{
    QStringList out = m_factories.keys();
    // QHash returns its keys in no fixed order.
    out.sort();
    return out;
}
