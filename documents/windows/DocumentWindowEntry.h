#pragma once
// One document window as the program registers it: the name the command
// table and the other windows open it by, and how it is built. A window is
// the document screen over its kind, under the window name the kind gives
// it. A window the shop's tools and tests already know by a class of its own
// is built as that class and registered under the class's name, which is the
// window name of the kind it is built on.
//
//   DocumentWindowEntry::of(DocumentKind::stockIssue())   // "frm_StockIssueStyle1", the screen itself
//   DocumentWindowEntry::of<frm_SalesBoard>()             // "frm_SalesBoard", built as frm_SalesBoard

#include "DocumentEntryScreen.h"
#include "platform/ui/WindowRegistry.h"

struct DocumentWindowEntry
{
    QString name;
    WindowRegistry::Factory build;

    static DocumentWindowEntry of(const DocumentKind &kind)
    {
        return {kind.windowName, [kind](QWidget *parent) -> QWidget * { return new DocumentEntryScreen(kind, parent); }};
    }

    template <typename Screen>
    static DocumentWindowEntry of()
    {
        return {QString::fromLatin1(Screen::staticMetaObject.className()),
                [](QWidget *parent) -> QWidget * { return new Screen(parent); }};
    }
};
