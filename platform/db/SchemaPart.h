#pragma once
// The tables one subsystem owns, as a list of numbered steps. A new build
// appends steps; it never edits a step that has shipped, so that a database
// made by an earlier build is brought up to date in place, losing nothing.
//
// Statements may use the tokens of SqlDialect::expand ({ID}, {BLOB}).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

struct SchemaStep
{
    int version = 0;                                  // 1, 2, 3 ... within its part
    QStringList statements;                           // run in order
    std::function<void(DbConnection &)> run;          // optional: runs after the statements
};

struct SchemaPart
{
    QString name;                                     // e.g. "shell", "ledger"
    QList<SchemaStep> steps;
    int latestVersion() const { return steps.isEmpty() ? 0 : steps.last().version; }
};
