/*
 * Builds two report windows from one recipe: declare() fills in the shared criteria, the single
 * print style and the title, while each public function supplies its own names, report method and
 * statement builder. The detail window then adjusts its own copy. Each declaration is a static
 * built on the first call, so the references, and the pointers all() collects, stay valid while
 * the program runs.
 */
#include "PartyBillsReports.h"

#include "PartyBillsStatements.h"
#include "PartyReports.h"

namespace PartyBillsReports {

namespace {

ReportWindowDeclaration declare(const QString &name, const QString &heading, Cls_Business::Method method,
                                ReportStatementFn statement)
{
    ReportWindowDeclaration d;
    d.windowName = name;
    d.caption = QStringLiteral(" %1").arg(heading);
    d.heading = heading;
    // Any choice but All is bound unchanged to m.Type = ? by PartyBillsStatements, so these texts
    // must equal the stored types.
    ReportCriterion type = ReportCriterion::choice(QStringLiteral("Cbo_Type"), QStringLiteral("V.Type :"),
                                                   {QStringLiteral("All"), QStringLiteral("PURCHASE"), QStringLiteral("PRETURN"),
                                                    QStringLiteral("SALES"), QStringLiteral("SRETURN")});
    d.criteria = PartyReports::partyCriteria();
    // Enter in the party list runs the report; F1 picks a party.
    d.criteria.last().picksOnEnter = false;
    // Added only now because last() above must still be the party criterion; with the dates
    // already in place it would change them instead.
    d.criteria << type << ReportCriterion::dates();
    ReportStyle style;
    style.method = method;
    style.statement = std::move(statement);
    style.formulas = [](const ReportContext &x) {
        return QVariantList{x.criteria.companyName, x.caption, x.criteria.letterHeadFooter};
    };
    d.styles = {style};
    d.title = [heading](const ReportCriteria &) { return heading; };
    d.oneDateCaption = QStringLiteral(" Date :");
    return d;
}

} // namespace

const ReportWindowDeclaration &billsSummary()
{
    static const ReportWindowDeclaration d = declare(QStringLiteral("frm_rpt_PartyWiseDailyBillsReport"),
                                                     QStringLiteral("Party Wise Bills Summraize Report"),
                                                     &Cls_Business::rpt_PartyWisePurchaseSummarize2, PartyBillsStatements::summary);
    return d;
}

const ReportWindowDeclaration &billsDetail()
{
    // The changes are made inside the initializer, so the declaration is complete before it
    // becomes const.
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d = declare(QStringLiteral("frm_rpt_PartyWiseBillsReport"), QStringLiteral("Party Wise Bills Detail Report"),
                                            &Cls_Business::rpt_PartyWiseBillsReport, PartyBillsStatements::detail);
        // The party type narrows the lines but is not named under the title.
        for (ReportCriterion &c : d.criteria)
            if (c.name == QLatin1String("dbc_PartyType")) c.captionLabel.clear();
        d.fitsPageWidth = true;
        return d;
    }();
    return d;
}

QList<const ReportWindowDeclaration *> all()
{
    return {&billsSummary(), &billsDetail()};
}

} // namespace PartyBillsReports
