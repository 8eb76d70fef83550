#include "RightsObjectBuilder.h"
// Writes: RightsObjects sec_RightsObjects (the one it is handed).

#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/login/LoginStore.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"

namespace RightsObjectBuilder {

namespace {

QList<RightsStore::RightsObject> numbered(const QList<MenuKit::Item> &items)
{
    QList<RightsStore::RightsObject> out;
    int next = 1;
    // Keys are kept as the scrambled column holds them, cut at 40 characters.
    for (const MenuKit::Item &item : items) out.append({next++, item.caption, item.key.left(40)});
    return out;
}

void insertAll(DbConnection &db, const QString &table, const QList<MenuKit::Item> &items, bool scrambled)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    int next = 1;
    const QString sql = QStringLiteral("INSERT INTO %1 (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                                       "VALUES (?, ?, ?, ?, ?)").arg(table);
    for (const MenuKit::Item &item : items) {
        const QString type = QStringLiteral("Form");
        const QString letters = QStringLiteral("NA");
        if (scrambled)
            db.exec(sql, {next, ScrambleText(item.caption, 40), ScrambleText(type, 15), ScrambleText(item.key, 40),
                          ScrambleText(letters, 20)});
        else
            db.exec(sql, {next, item.caption, type, item.key, letters});
        ++next;
    }
}

} // namespace

void rebuild(DbConnection &db, const QList<MenuKit::Item> &items)
{
    TransactionGuard tx(db);
    const QList<RightsStore::RightsObject> before = RightsStore::objects(db);
    insertAll(db, QStringLiteral("sec_RightsObjects"), items, true);
    if (!before.isEmpty()) RightsStore::carryOver(db, before, numbered(items));
    tx.commit();
}

void rebuildPlain(DbConnection &db, const QList<MenuKit::Item> &items)
{
    TransactionGuard tx(db);
    insertAll(db, QStringLiteral("RightsObjects"), items, false);
    tx.commit();
}

bool seedIfEmpty(DbConnection &db, const QList<MenuKit::Item> &items)
{
    if (items.isEmpty() || db.exists(QStringLiteral("SELECT 1 FROM sec_RightsObjects"))) return false;
    TransactionGuard tx(db);
    insertAll(db, QStringLiteral("sec_RightsObjects"), items, true);
    const int admin = LoginStore::administratorCode(db);
    if (admin != 0 && RightsStore::userLetters(db, admin).isEmpty())
        RightsStore::setUserLetters(db, admin, QString(items.size(), RightsStore::kEverything));
    tx.commit();
    return true;
}

} // namespace RightsObjectBuilder
