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
    static void upgrade(DbConnection &db, const QList<SchemaPart> &parts);
    // 0 for a part never installed.
    static int installedVersion(DbConnection &db, const QString &partName);
    // True when every part is at its latest version.
    static bool isCurrent(DbConnection &db, const QList<SchemaPart> &parts);
};
