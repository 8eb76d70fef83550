/*
 * Takes any text from TableRelationshipMessages as a refusal, passes it to the message service and
 * tells the caller by returning true.
 */
#include "DeleteGuard.h"

#include "platform/ui/MessageService.h"

bool CheckTableRelationships(const QString &tableName, const QString &keyColumn, qint64 key, QString *message,
                             QWidget *parent)
{
    const QString text = TableRelationshipMessages(tableName, keyColumn, key);
    const bool found = !text.isEmpty();
    if (message) *message = text;
    if (found) MessageService::instance().critical(parent, text);
    return found;
}
