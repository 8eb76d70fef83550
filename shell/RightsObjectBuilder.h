#pragma once
// The rights objects come from the main menu: one per item -- top menus,
// submenu headings, commands and separator lines alike -- numbered from 1 in
// menu order. A rebuild after a menu change renumbers them; the users' and
// groups' letters follow their items by menu key, so no right moves to
// another command. The whole rebuild is one transaction.
//
//   menu: General(1) > Chart of Accounts(2), ---(3), Regions(4) ...

#include "platform/ui/MenuKit.h"

#include <QList>

class DbConnection;

namespace RightsObjectBuilder {

// sec_RightsObjects anew from the walked menu, texts scrambled; the users'
// letters carried over by key.
void rebuild(DbConnection &db, const QList<MenuKit::Item> &items);
// The older plain table RightsObjects anew; sec_RightsObjects is untouched.
void rebuildPlain(DbConnection &db, const QList<MenuKit::Item> &items);
// On new books (no rights object yet): builds the objects and gives the
// administrator every right on every item. False when there was nothing to do.
bool seedIfEmpty(DbConnection &db, const QList<MenuKit::Item> &items);

} // namespace RightsObjectBuilder
