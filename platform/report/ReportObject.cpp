/*
 * Binds one shared, read-only template to the rows, title, formula values and margins of a single
 * report. Rows from a query or a model are first turned into a table, so value() reads them all
 * through the same source interface. Each sub-report becomes an object of this same type, built
 * along with its parent.
 */
#include "ReportObject.h"

#include "ReportTable.h"

ReportObject::ReportObject(std::shared_ptr<const ReportTemplate> reportTemplate)
    : m_template(std::move(reportTemplate))
{
    m_title = m_template->title;
    m_formulas.resize(m_template->formulaCount());
    for (const auto &sub : m_template->subreports) m_subreports.append(std::make_shared<ReportObject>(sub));
}

ReportObject::~ReportObject() = default;

void ReportObject::setDataSource(std::shared_ptr<const ReportDataSource> source)
{
    m_source = std::move(source);
}

void ReportObject::setDataSource(QSqlQuery &query)
{
    m_source = ReportTable::fromQuery(query);
}

void ReportObject::setDataSource(const QAbstractItemModel &model)
{
    m_source = ReportTable::fromModel(model);
}

int ReportObject::rowCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

// Fields and columns are bounded separately: with five fields and three columns, fields 3 and 4
// come back invalid.
QVariant ReportObject::value(int row, int field) const
{
    if (!m_source || field < 0 || field >= m_template->fields.size()) return {};
    if (field >= m_source->columnCount()) return {};
    return m_source->coerced(row, field, m_template->fields.at(field));
}

bool ReportObject::setFormula(int position, const QVariant &value)
{
    if (position < 1 || position > m_formulas.size()) return false;
    m_formulas[position - 1] = value;
    return true;
}

QVariant ReportObject::formula(int position) const
{
    if (position < 1 || position > m_formulas.size()) return {};
    return m_formulas.at(position - 1);
}

ReportObject *ReportObject::openSubreport(const QString &name)
{
    for (const auto &sub : m_subreports)
        if (sub->name().compare(name, Qt::CaseInsensitive) == 0) return sub.get();
    return nullptr;
}

// Works on a copy, so the shared template keeps its own margins. 720 twips become 36 points; a
// negative or unset margin leaves the template's in place.
ReportPageSetup ReportObject::pageSetup() const
{
    ReportPageSetup p = m_template->page;
    // Twenty twips to the point.
    if (m_topMargin && *m_topMargin >= 0) p.margins.setTop(*m_topMargin / 20.0);
    if (m_bottomMargin && *m_bottomMargin >= 0) p.margins.setBottom(*m_bottomMargin / 20.0);
    return p;
}
