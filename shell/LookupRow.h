#pragma once
// One row a data-bound list offers: the key it stands for and the title shown.

#include <QString>
#include <QVariant>

struct LookupRow
{
    QVariant key;
    QString title;
};
