#pragma once
// The delete guard: a region, group, product, party, session or document
// cannot be deleted while another table still refers to it. Which columns
// refer to which keys, and what to say, are rows of TableRelationships, data
// of the installation:
//
//   GEN_GROUPINFO / GROUPID <- gen_CategoryInfo.GroupID  "This Group is used in Categories"
//   GEN_GROUPINFO / GROUPID <- gen_ProductsInfo.GroupID  "This Group is used in Products"
//
// Names in those rows reach SQL only when the database's catalogue has them.

#include <QString>

// The messages of every listed reference under which some row of another
// table refers to the key, each after a line break, in the order of the
// rows; empty when nothing refers. Shows nothing: it runs inside the
// deleting transaction, and the window shows the refusal afterwards.
QString TableRelationshipMessages(const QString &tableName, const QString &keyColumn, qint64 key);
