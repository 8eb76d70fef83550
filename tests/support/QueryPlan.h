#pragma once
// The plan a database makes of a statement, as the tests read it: on
// PostgreSQL the JSON of EXPLAIN (FORMAT JSON), on SQLite the detail lines
// of EXPLAIN QUERY PLAN, one a line. The server prepares no EXPLAIN: the
// values are written into the statement.

#include "platform/db/DbConnection.h"

#include <QString>
#include <QVariantList>

namespace QueryPlan {

QString of(DbConnection &db, const QString &sql, const QVariantList &params);

} // namespace QueryPlan
