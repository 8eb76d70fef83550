#pragma once
// Brings a database up to the schema this build knows, part by part in the
// order given (the order of the subsystems), each step in its own transaction
// together with the version it reaches.

#include "SchemaPart.h"

class DbConnection;

class SchemaRunner
{
public:
    // Throws DbError when a step fails; the failed step leaves nothing behind.
    // Books of a newer schema than the parts know, and an SQLite file of
    // another program, are refused before anything is written. On PostgreSQL
    // two first starts at once take turns.
    static void upgrade(DbConnection &db, const QList<SchemaPart> &parts);
    // Throws DbError naming both versions when a part of the books is newer
    // than the parts given, and naming the part when the books hold one that
    // is not among them.
    static void refuseNewer(DbConnection &db, const QList<SchemaPart> &parts);
    // Throws DbError for an SQLite file that has tables but no books.
    static void refuseForeign(DbConnection &db);
    // 0 for a part never installed.
    static int installedVersion(DbConnection &db, const QString &partName);
    // True when every part is at its latest version.
    static bool isCurrent(DbConnection &db, const QList<SchemaPart> &parts);
};
