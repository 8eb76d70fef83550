#pragma once
// The delete guard as a window meets it: the references of TableRelationships
// that still hold the key, told to the user at once. A window that deletes
// inside a transaction asks TableRelationshipMessages instead and shows the
// refusal after the rollback.

#include "TableRelationships.h"

class QWidget;

// True when some row of another table refers to the key; the user has then
// been told why (one line per referring table, in the order of the rows) and
// the caller abandons the delete. False: nothing refers, nothing was shown.
bool CheckTableRelationships(const QString &tableName, const QString &keyColumn, qint64 key,
                             QString *message = nullptr, QWidget *parent = nullptr);
