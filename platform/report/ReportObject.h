#pragma once
// A report object: one template of the report library made ready to print.
// The printing window binds it to its rows, gives it a title and the texts of
// its formula slots by position, gives each sub-report rows of its own, and
// then prints it or shows it:
//
//   report->setDataSource(query);                 // columns feed fields in order
//   report->setTitle("SALES INVOICE");
//   report->setFormula(1, companyName);           // 1 company, 2 caption, 3 footer
//   report->openSubreport("Sub_Income.rpt")->setDataSource(incomeQuery);
//
// Each object is independent: setting rows or texts on one leaves every other
// object of the same template as the template has it.

#include "ReportTemplate.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QSqlQuery;
class ReportDataSource;

class ReportObject
{
public:
    explicit ReportObject(std::shared_ptr<const ReportTemplate> reportTemplate);
    ~ReportObject();
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    const ReportTemplate &reportTemplate() const { return *m_template; }
    QString name() const { return m_template->name; }
    int fieldCount() const { return int(m_template->fields.size()); }
    QStringList fieldNames() const { return m_template->fieldNames(); }

    // Rows by position: the first column feeds the first field, and so on;
    // columns beyond the last field are not read, fields beyond the last
    // column stay empty. A query's rows are copied now, so the window may
    // release its result set as soon as it likes.
    void setDataSource(std::shared_ptr<const ReportDataSource> source);
    void setDataSource(QSqlQuery &query);
    void setDataSource(const QAbstractItemModel &model);
    std::shared_ptr<const ReportDataSource> dataSource() const { return m_source; }
    int rowCount() const;
    // The value of a field in a row, taken into the field's type; invalid when empty.
    QVariant value(int row, int field) const;

    // The template carries no rows of its own; kept for the windows that ask
    // for it before printing, it leaves the rows they bound in place.
    void discardSavedData() {}

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    // What a saved copy is called: the report's caption and its dates
    // ("Trial Balance Report 01-Jan-2026 to 31-Dec-2026"); the title when unset.
    void setExportName(const QString &name) { m_exportName = name; }
    QString exportName() const { return m_exportName; }
    // The decimals the user chose for the amounts (a report window's
    // "Decimal" box): set, they stand over whatever the template reads from
    // its slots, so that every report prints a chosen 0 alike.
    void setChosenDecimals(std::optional<int> decimals) { m_chosenDecimals = decimals; }
    std::optional<int> chosenDecimals() const { return m_chosenDecimals; }
    // The decimals are the fewest places a figure prints with, not its only
    // ones: a ledger of quantities never prints 2.5 kg as 3 (a report
    // window's "Decimal" box over quantities).
    void setDecimalsAtLeast(bool atLeast) { m_decimalsAtLeast = atLeast; }
    bool decimalsAtLeast() const { return m_decimalsAtLeast; }

    int formulaCount() const { return m_template->formulaCount(); }
    // Positions start at 1. False (and nothing kept) for a slot the template lacks.
    bool setFormula(int position, const QVariant &value);
    QVariant formula(int position) const;

    QStringList subreportNames() const { return m_template->subreportNames(); }
    // The sub-report of that name (as the template spells it, any case); null when absent.
    ReportObject *openSubreport(const QString &name);
    int subreportCount() const { return int(m_subreports.size()); }
    const ReportObject *subreport(int index) const { return m_subreports.at(index).get(); }

    // Top and bottom margins in twips (1/1440 inch), as the windows give them.
    void setTopMargin(int twips) { m_topMargin = twips; }
    void setBottomMargin(int twips) { m_bottomMargin = twips; }
    std::optional<int> topMargin() const { return m_topMargin; }
    std::optional<int> bottomMargin() const { return m_bottomMargin; }
    // The template's page with the margins set on this object.
    ReportPageSetup pageSetup() const;

private:
    std::shared_ptr<const ReportTemplate> m_template;
    std::shared_ptr<const ReportDataSource> m_source;
    QString m_title;
    QString m_exportName;
    std::optional<int> m_chosenDecimals;
    bool m_decimalsAtLeast = false;
    QList<QVariant> m_formulas;
    QList<std::shared_ptr<ReportObject>> m_subreports;
    std::optional<int> m_topMargin;
    std::optional<int> m_bottomMargin;
};

using ReportPtr = std::shared_ptr<ReportObject>;
