#pragma once
// ReportFactory: the program's one report factory. Empty until the first
// print of a run; then the report library Folioset is loaded, its factory
// class created by its class identifier, and kept until the program ends
// (a log-off does not reset it). The program does not link against Folioset:
// it looks for the library beside its own executable and then in the
// installed library folder.
//
// When Folioset cannot be loaded, the print that asked for it shows a message
// naming the library and nothing is printed; the next print tries again.

#include "Cls_Business.h"

#include <QString>
#include <QStringList>

class QWidget;

class ReportFactory
{
public:
    // The factory, loading the library on first use. Null after telling the
    // user (through the message service) why the library could not be loaded.
    static Cls_Business *instance(QWidget *parent = nullptr);
    // The factory when it is already loaded; never loads, never speaks.
    static Cls_Business *loaded();

    // The library's file name on this system ("libFolioset.so").
    static QString libraryFileName();
    // Folders searched, in order: the program's folder, then the installed library folder.
    static QStringList searchPaths();
    // Tests name the build's own copy; an empty list puts the usual folders back.
    static void setSearchPaths(const QStringList &folders);
    static QString lastError();
};
