/*
 * Gathers a statement's conditions and their values in two lists that grow together, so that the
 * question marks in the finished text meet their values in order. The chained calls return the
 * same object and skip a criterion that is unset; the text is joined only when asked for. The
 * object refers to the criteria rather than copying them, so they must outlive it. The free
 * functions serve the same statements: their dialect, their group order and their reading in
 * parts.
 */
#include "ReportConditions.h"

#include "platform/db/DbConnection.h"

ReportConditions &ReportConditions::session(const QString &column)
{
    if (m_criteria.sessionID) add(column + QStringLiteral(" = ?"), {*m_criteria.sessionID});
    return *this;
}

ReportConditions &ReportConditions::businessUnit(const QString &column)
{
    if (m_criteria.businessUnitID) add(column + QStringLiteral(" = ?"), {*m_criteria.businessUnitID});
    return *this;
}

ReportConditions &ReportConditions::dates(const QString &column)
{
    if (!m_criteria.from.isValid()) return *this;
    if (m_criteria.to.isValid())
        add(column + QStringLiteral(" BETWEEN ? AND ?"), {m_criteria.from, m_criteria.to});
    else
        add(column + QStringLiteral(" = ?"), {m_criteria.from});
    return *this;
}

ReportConditions &ReportConditions::equalsValue(const QString &column, const QString &criterion)
{
    if (m_criteria.has(criterion)) add(column + QStringLiteral(" = ?"), {m_criteria.value(criterion)});
    return *this;
}

ReportConditions &ReportConditions::add(const QString &condition, const QVariantList &params)
{
    // The condition needs as many question marks as there are values here, in the same order; one
    // too few shifts every later value onto the wrong condition.
    m_conditions << condition;
    m_params << params;
    return *this;
}

QString ReportConditions::andText() const
{
    QString text;
    for (const QString &c : m_conditions) text += QStringLiteral(" AND ") + c;
    return text;
}

QString ReportConditions::whereText() const
{
    return m_conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_conditions.join(QStringLiteral(" AND "));
}

SqlDialect dialectOf(const ReportCriteria &c)
{
    // The process's connection is touched only when the criteria name no kind, so a caller off the
    // window's thread must have set it.
    return SqlDialect(c.databaseKind ? *c.databaseKind : DbConnection::require().dialect().kind());
}

QString groupKeyOrder(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

BoundStatement dayByDay(const ReportCriteria &c, const std::function<BoundStatement(const ReportCriteria &)> &of)
{
    BoundStatement s = of(c);
    if (!c.from.isValid() || !c.to.isValid() || c.from >= c.to) return s;
    // Both captures are copies, because the function is kept in the statement and may run after
    // this call has returned. Each part builds the whole statement again with only the dates
    // changed: for 1 to 31 July, asking for 1 to 5 July binds those two days.
    s.period = std::make_shared<PeriodParts>(PeriodParts{c.from, c.to, [c, of](const QDate &a, const QDate &b) {
                                                             ReportCriteria part = c;
                                                             part.from = a;
                                                             part.to = b;
                                                             return of(part);
                                                         }});
    return s;
}
