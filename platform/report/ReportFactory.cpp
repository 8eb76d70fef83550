/*
 * Finds a Qt plugin in a list of folders and hands out its root object as one shared pointer.
 * instance() calls tryLoad() only while that pointer is null, and tryLoad() takes its folders from
 * searchPaths(). A failed search leaves the pointer null and its reasons in the error text.
 */
#include "ReportFactory.h"

#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#ifndef RB_FOLIOSET_INSTALL_DIR
#define RB_FOLIOSET_INSTALL_DIR ""
#endif

namespace {

QPluginLoader *g_loader = nullptr; // kept for the run: the library is never unloaded
Cls_Business *g_factory = nullptr;
QStringList g_paths;
QString g_lastError;

// The first folder that yields a factory wins; a failure in one folder is noted and the search
// goes on. `why` must not be null, and is written only when every folder has failed.
Cls_Business *tryLoad(QString *why)
{
    QStringList tried;
    for (const QString &folder : ReportFactory::searchPaths()) {
        const QString file = QDir(folder).filePath(ReportFactory::libraryFileName());
        if (!QFileInfo::exists(file)) {
            tried << file;
            continue;
        }
        auto *loader = new QPluginLoader(file);
        // The library must carry the factory's class: its interface id is the class identifier.
        const QString iid = loader->metaData().value(QStringLiteral("IID")).toString();
        // The metadata is read without loading the library, so a plugin with another id is turned
        // away before its code runs.
        if (iid != QLatin1String(Cls_Business_iid)) {
            tried << QStringLiteral("%1 (not the report library: %2)").arg(file, loader->errorString());
            delete loader;
            continue;
        }
        QObject *root = loader->instance();
        Cls_Business *factory = qobject_cast<Cls_Business *>(root);
        if (!factory) {
            // The error text is read before the loader goes. Deleting a QPluginLoader does not
            // unload its library, hence the explicit unload.
            tried << QStringLiteral("%1 (%2)").arg(file, loader->errorString());
            loader->unload();
            delete loader;
            continue;
        }
        g_loader = loader;
        return factory;
    }
    *why = QStringLiteral("looked for %1").arg(tried.join(QStringLiteral(", ")));
    return nullptr;
}

} // namespace

Cls_Business *ReportFactory::instance(QWidget *parent)
{
    if (g_factory) return g_factory;
    QString why;
    g_factory = tryLoad(&why);
    if (!g_factory) {
        g_lastError = why;
        MessageService::instance().critical(
            parent,
            QStringLiteral("The report library Folioset (%1) could not be loaded, so nothing was printed.\n%2")
                .arg(libraryFileName(), why),
            QStringLiteral("Folioset"));
    } else {
        g_lastError.clear();
    }
    return g_factory;
}

Cls_Business *ReportFactory::loaded()
{
    return g_factory;
}

QString ReportFactory::libraryFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Folioset.dll");
#else
    return QStringLiteral("libFolioset.so");
#endif
}

QStringList ReportFactory::searchPaths()
{
    // Folders that were set replace the usual ones; they are not added to them.
    if (!g_paths.isEmpty()) return g_paths;
    QStringList paths;
    if (QCoreApplication::instance()) paths << QCoreApplication::applicationDirPath();
    const QString installed = QStringLiteral(RB_FOLIOSET_INSTALL_DIR);
    if (!installed.isEmpty()) paths << installed;
    return paths;
}

void ReportFactory::setSearchPaths(const QStringList &folders)
{
    // Has no effect on a factory already loaded, as instance() then returns without searching.
    g_paths = folders;
}

QString ReportFactory::lastError()
{
    return g_lastError;
}
