#pragma once
// One document window as the program registers it: the name the command
// table and the other windows open it by, and how it is built.
//
// A new window is said once. Its kind is a DocumentKind (declared static in
// DocumentKind.h and written in the file of its family, DocumentKind.cpp or a
// *Kinds.cpp file listed in documents/CMakeLists.txt: the saving road, the
// party scope, the line layout, the header boxes, the totals, the print
// styles, each naming its template and its statement (PrintStatements.h),
// whose list the settings editor shows too, and the behaviours), and
// it is one entry of the window table (documentWindows(), DocumentsWindows.cpp):
//
//   W::of(DocumentKind::stockIssue())     // "frm_StockIssueStyle1": the screen itself, no class of its own
//   W::of<frm_SalesBoard>()               // "frm_SalesBoard", built as frm_SalesBoard
//
// A class of its own (frm_SalesBoard.h: a constructor over its kind, nothing
// more) is kept only for a window the shop's tools and tests already know by
// that class; it is registered under the class's name, which is the window
// name of the kind it is built on.
//
// A new behaviour, what only some kinds do, is said in four places:
//   1. its declaration, a plain struct in namespace Behaviour, in
//      documents/DocumentBehaviour.h, and its name in the DocumentBehaviour variant there;
//   2. its class beside the engine, behaviours/<Name>Behaviour.h/.cpp, a
//      ScreenBehaviour that answers the screen's fixed points it needs;
//   3. the Maker of behaviours/ScreenBehaviour.cpp, which builds that class
//      for that declaration (and the library's source list, documents/CMakeLists.txt);
//   4. the kinds that have it: k.behaviours << Behaviour::<Name>{...} in their *Kinds.cpp.
// The screen itself is not touched: it calls every behaviour of its kind at
// its fixed points, and asks none of them which it is.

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
