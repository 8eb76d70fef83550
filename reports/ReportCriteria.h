#pragma once
// What a report window's criteria panel holds at the moment Show is pressed,
// read once so that the statements, the opening balance and the caption all
// see the same choices. A criterion the window doesn't show, or leaves
// empty, is simply absent here, and so adds no condition anywhere.
//
//   session 2026-2027 chosen, no unit, From 01-Jul-2026, To 31-Jul-2026
//     -> sessionID 3, businessUnitID empty, from/to set: lines of session 3 in July

#include "platform/db/ConnectionSettings.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

struct ReportCriteria
{
    std::optional<int> sessionID;
    QString sessionTitle;
    std::optional<int> businessUnitID;
    QString businessUnitTitle;
    QDate from;               // null: the From box is empty
    QDate to;                 // null: the To box is empty
    int decimals = 0;         // 0, 1 or 2
    QString style;            // "Style A" ...

    // The window's own criteria by control name ("ChK_AllVouchers",
    // "dbc_Sector", "Cbo_Type" ...): a check box gives a bool, a look-up its
    // chosen key, a list its text. Absent when the box is empty.
    QHash<QString, QVariant> values;
    // The shown text of each chosen look-up, for the criteria caption.
    QHash<QString, QString> shown;

    // The settings the statements and the formulas read, taken at Show.
    qint64 cashAccount = 110001;
    qint64 equityAccount = 0;
    qint64 salesAccount = 0;
    // The kind of database the statements go to, where one must be written
    // in its own words (the month of a date); the process's when unset.
    std::optional<ConnectionSettings::Kind> databaseKind;
    int currentSessionID = 0;
    qint64 cashPartyID = 0;
    QDate firstDailyDate;
    QString companyName;
    QString letterHeadFooter;
    // The day's sales per group come from the sale lines (else from the
    // daily sale summary), and the customer reference priced at level "U".
    bool salesFromDocumentLines = false;
    QString unitPriceReference;

    bool has(const QString &name) const { return values.contains(name); }
    QVariant value(const QString &name) const { return values.value(name); }
    bool isTicked(const QString &name) const { return values.value(name).toBool(); }
    QString text(const QString &name) const { return values.value(name).toString(); }
};
