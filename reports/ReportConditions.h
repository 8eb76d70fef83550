#pragma once
// The conditions the criteria put on a report's statement, each value bound:
//
//   ReportConditions w(criteria);
//   w.session("v.SessionID").businessUnit("v.BusinessUnitID").dates("v.VoucherDate");
//   sql += " WHERE v.AccountNo <> ?" + w.andText();   // params: cash, then w.params()
//
// A criterion that is not set adds nothing: no session chosen, no session
// condition. Dates follow the family's rule: From and To both set, the day
// lies between them (both included); only From set, the day is From; From
// empty, no date condition.

#include "ReportCriteria.h"

#include "platform/db/BoundStatement.h"
#include "platform/db/SqlDialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class ReportConditions
{
public:
    explicit ReportConditions(const ReportCriteria &criteria) : m_criteria(criteria) {}

    ReportConditions &session(const QString &column);
    ReportConditions &businessUnit(const QString &column);
    ReportConditions &dates(const QString &column);
    // column = the value of a criterion of the window, when it is set.
    ReportConditions &equalsValue(const QString &column, const QString &criterion);
    // Any condition with its own bound values.
    ReportConditions &add(const QString &condition, const QVariantList &params = {});

    // " AND a = ? AND b = ?", or "" with no condition.
    QString andText() const;
    // " WHERE a = ? AND b = ?", or "".
    QString whereText() const;
    const QVariantList &params() const { return m_params; }

private:
    const ReportCriteria &m_criteria;
    QStringList m_conditions;
    QVariantList m_params;
};

// The statements may be built off the window's thread, where the process's
// connection is not at hand: the criteria say which database they go to.
SqlDialect dialectOf(const ReportCriteria &c);

// The ORDER BY term of a key a template groups by, for a statement that
// hands its rows over in the groups' order: the rows without a key first,
// where the report viewer puts them (an empty key before every number), on
// both databases (PostgreSQL would put them last).
QString groupKeyOrder(const QString &column);

// The statement `of` the criteria, declared as one its reader may ask a few
// days at a time (PeriodParts): for a statement whose lines come day by day
// (its order begins with the date of the period's condition) and stand each
// on its own (no running balance, opening or total of the period in it).
// Without a period of more than one day it is the statement alone.
BoundStatement dayByDay(const ReportCriteria &c, const std::function<BoundStatement(const ReportCriteria &)> &of);
