#pragma once
// One row of a selection box: the key it holds and the title it shows; and
// the few helpers every party list shares.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct ListRow
{
    QVariant key;
    QString title;
};

using ListRows = QList<ListRow>;

// The rows of a query whose first two columns are a key and a title (Null as empty).
ListRows listRowsOf(const QString &sql, const QVariantList &params = {});

// A box has a choice when it holds a key.
inline bool isChosen(const QVariant &key)
{
    return key.isValid() && !key.isNull();
}

// The key to store: Null when nothing is chosen.
inline QVariant keyOrNull(const QVariant &key)
{
    return isChosen(key) ? key : QVariant(QMetaType::fromType<int>());
}
