#pragma once
// What the operator has typed or chosen for one row of a master table, and
// why the books refuse it. An entry holds one value per input, by the
// input's control name:
//
//   txt_Title   "Tea"           text boxes, Urdu boxes, numbers and codes as typed
//   Cbo_Type    1               a fixed list: the position chosen
//   dbc_Region  7               a data-bound list: the key chosen, null for no choice
//   dtp_DateTo  2026-12-31      a date, a null QDate when the box is empty
//   chk_...     true            a tick box

#include "shell/LookupRow.h"
#include "shell/Refusal.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

struct MasterDataEntry
{
    QMap<QString, QVariant> values;

    QVariant value(const QString &control) const { return values.value(control); }
    QString text(const QString &control) const
    {
        const QVariant v = values.value(control);
        return v.isNull() ? QString() : v.toString();
    }
    bool ticked(const QString &control) const { return values.value(control).toBool(); }
    bool has(const QString &control) const { return values.contains(control); }
    void set(const QString &control, const QVariant &value) { values.insert(control, value); }
};
