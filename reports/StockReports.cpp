/*
 * Declares the two stock report windows as data for ReportCriteriaForm: which criteria boxes stand
 * in which row, which layouts can be chosen, and the hooks called while a report is built. Each
 * layout ties a report method to the function that builds its statement and to the one that gives
 * its formula values. The look-up functions return a fresh criterion by value, so a window can
 * adjust its own without touching the other's. Boxes are tied together by object name: the same
 * text is used in narrowedBy, in the conditions of the statements and in the focus settings, so a
 * renamed box has to be renamed in all of them.
 */
#include "StockReports.h"

#include "ExpiryAllocation.h"
#include "ReportConditions.h"
#include "StockReportStatements.h"

namespace StockReports {

namespace S = StockReportStatements;

namespace {

ReportStyle style(const QString &text, Cls_Business::Method method, ReportStatementFn statement, ReportFormulasFn formulas)
{
    ReportStyle s;
    s.text = text;
    s.method = method;
    s.statement = std::move(statement);
    s.formulas = std::move(formulas);
    return s;
}

// Company, caption and footer, then formula fields 4 and 5 as the layout has them.
ReportFormulasFn formulas(QVariantList fourAndFive)
{
    return [fourAndFive](const ReportContext &x) {
        return QVariantList{x.criteria.companyName, x.caption, x.criteria.letterHeadFooter} + fourAndFive;
    };
}

} // namespace

// The first column is the key the conditions compare with, the second the text shown. choosesFirst
// makes the form take the first group once the list is filled, so the window opens narrowed to one
// group unless the caller turns this off.
ReportCriterion groupList()
{
    ReportCriterion c = ReportCriterion::lookUp(QStringLiteral("dbc_Group"), QStringLiteral("Group :"),
                                                QStringLiteral("SELECT GroupID, GroupTitle FROM gen_GroupInfo ORDER BY GroupTitle"));
    c.captionLabel = QStringLiteral("Group : ");
    c.choosesFirst = true;
    return c;
}

// The fixed SQL is left empty because listStatement builds the list from the criteria at the
// moment of filling. narrowedBy makes the form refill it when the group changes; one without the
// other would leave categories of the old group on show.
ReportCriterion categoryList()
{
    ReportCriterion c = ReportCriterion::lookUp(QStringLiteral("dbc_Category"), QStringLiteral("Category :"), QString());
    c.captionLabel = QStringLiteral("Category : ");
    c.narrowedBy = {QStringLiteral("dbc_Group")};
    c.listStatement = [](const ReportCriteria &k) {
        ReportConditions w(k);
        w.equalsValue(QStringLiteral("GroupID"), QStringLiteral("dbc_Group"));
        return BoundStatement(QStringLiteral("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo") + w.whereText()
                                  + QStringLiteral(" ORDER BY CategoryTitle"),
                              w.params());
    };
    c.row = 1;
    return c;
}

// Filled like the categories, but narrowed by both lists above it, so a change in either clears
// the chosen product and its code. Discontinued products are left out of the list, so they cannot
// be picked or reached by their code here. codeBox adds the box for typing a code beside the list.
ReportCriterion productList()
{
    ReportCriterion c = ReportCriterion::lookUp(QStringLiteral("dbc_Product"), QStringLiteral("Product :"), QString());
    c.captionLabel = QStringLiteral("Product Name : ");
    c.narrowedBy = {QStringLiteral("dbc_Group"), QStringLiteral("dbc_Category")};
    c.codeBox = QStringLiteral("txt_PCode");
    c.listStatement = [](const ReportCriteria &k) {
        ReportConditions w(k);
        w.add(QStringLiteral("Discontinue = 0"))
            .equalsValue(QStringLiteral("GroupID"), QStringLiteral("dbc_Group"))
            .equalsValue(QStringLiteral("CategoryID"), QStringLiteral("dbc_Category"));
        return BoundStatement(QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo") + w.whereText()
                                  + QStringLiteral(" ORDER BY ProductTitle"),
                              w.params());
    };
    c.row = 1;
    return c;
}

// Brand is selected twice since a look-up takes a key and a title, and a brand is its own key. The
// stock conditions therefore compare the brand's text and not a number. Products without a brand
// add no empty item.
ReportCriterion brandList()
{
    return ReportCriterion::lookUp(QStringLiteral("dbc_Brand"), QStringLiteral("Brand Name :"),
                                   QStringLiteral("SELECT DISTINCT Brand, Brand FROM vw_ProductsInfo WHERE Brand IS NOT NULL ORDER BY Brand"));
}

const ReportWindowDeclaration &productWiseStock()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for each window that uses it. Nothing read from settings or the database belongs
    // in here, as it would be fixed at that first call.
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_ProductWiseStockReport");
        d.caption = QStringLiteral("  All Products Stock Report");
        d.heading = QStringLiteral("All Products Stock Report");
        ReportCriterion type = ReportCriterion::choice(
            QStringLiteral("Cbo_Type"), QStringLiteral("Stock Type"),
            {QStringLiteral("Available Stock"), QStringLiteral("+Ve Stock"), QStringLiteral("-Ve Stock"), QStringLiteral("Zero Stock")});
        type.row = 1;
        ReportCriterion rate = ReportCriterion::choice(QStringLiteral("Cbo_Rate"), QString(),
                                                       {QStringLiteral("Last Purchase Rate"), QStringLiteral("Avergae Rate")});
        rate.row = 1;
        d.criteria = {ReportCriterion::session(), ReportCriterion::dates(), groupList(), categoryList(), productList(),
                      brandList(), type, rate};
        // The values for formula fields 4 and 5 of the layouts below; a layout without those
        // fields gets an empty list.
        const QVariantList zeros{0, 0};
        const QVariantList none;
        const QVariantList noHeader{false};
        const QString summary = QStringLiteral("Product Wise Stock Summary Report");
        d.styleLabel = QStringLiteral("Style Type");
        // "ReOrder Stock Report" has no room beside the session, dates, group and brand.
        d.styleRow = 2;
        // The first text is what the style box shows, what criteria().style holds and what the
        // title table looks up, so each has to stay the same in all places, the space at the end
        // of the expiry style included. B and C share one statement and differ in the report
        // method alone; the same holds for the indent and re-order styles.
        d.styles = {
            style(QStringLiteral("Stock Report A"), &Cls_Business::rpt_ProductCBR, S::BuildStockValueQuery, formulas(zeros)),
            style(QStringLiteral("Stock Report B"), &Cls_Business::rpt_PrductWiseStockIOReport2, S::BuildStockMovementQuery, formulas(none)),
            style(QStringLiteral("Stock Report C"), &Cls_Business::rpt_PrductWiseStockIOReport, S::BuildStockMovementQuery, formulas(none)),
            style(QStringLiteral("Stock Report D"), &Cls_Business::rpt_PrductWiseStockIOReport3, S::stockValueAtUnitCost, formulas(none)),
            style(QStringLiteral("Gross Profit Report"), &Cls_Business::rpt_ProductWiseCostReport, S::BuildGrossProfitQuery, formulas(noHeader)),
            style(QStringLiteral("Indent Stock Report"), &Cls_Business::rpt_ProductCBR2, S::BuildReOrderQuery, formulas(zeros)),
            style(QStringLiteral("ReOrder Stock Report"), &Cls_Business::rpt_ProductCBR4, S::BuildReOrderQuery, formulas(zeros)),
            style(QStringLiteral("Expiry Stock Report "), &Cls_Business::rpt_ProductCBR3, ExpiryAllocation::statement, formulas(zeros)),
            style(QStringLiteral("Gross Profit Panel"), &Cls_Business::rpt_ProductWiseCostReport, S::grossProfitPanel, formulas(noHeader)),
        };
        // Picked by position, counting from 0: A to D are 0 to 3, gross profit 4, indent 5,
        // re-order 6, expiry 7. A style put in before it moves the index, and these settings would
        // land on another report.
        ReportStyle &expiry = d.styles[7];
        expiry.prepare = ExpiryAllocation::allocate;
        // Choosing this style moves To to the working date plus 180 days: from 1 January 2026 it
        // becomes 30 June 2026.
        expiry.toDaysAfterWorkingDate = 180;
        d.title = [summary](const ReportCriteria &c) {
            static const QHash<QString, QString> titles{
                {QStringLiteral("Gross Profit Report"), QStringLiteral("Product Wise Gross Profit Report")},
                {QStringLiteral("Indent Stock Report"), QStringLiteral("Product Wise Indent Stock Report")},
                {QStringLiteral("ReOrder Stock Report"), QStringLiteral("Product Wise Re-Order Stock Report ")},
                {QStringLiteral("Expiry Stock Report "), QStringLiteral("Product Wise Expiry Stock Report")},
                {QStringLiteral("Gross Profit Panel"), QStringLiteral("Product Wise Gross Profit Report * Panel")},
            };
            // Stock Reports A to D have no entry in the table and take the summary title.
            return titles.value(c.style, summary);
        };
        // A read without rows ends in the form's no data message instead of an empty report.
        d.refusesEmpty = true;
        d.oneDateCaption = QStringLiteral(" Date :");
        // Editing From sets To to the same day, so a range is made by setting From first and To
        // after it.
        d.toFollowsFrom = true;
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &productLedger()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_ProductLedgerReport");
        d.caption = QStringLiteral("  Product Wise Stock Report");
        d.heading = QStringLiteral("Product Wise Stock Report");
        ReportCriterion group = groupList();
        // The ledger is for one product out of all groups, so no group is chosen at the start;
        // otherwise the product list would open with the first group's products alone.
        group.choosesFirst = false;
        ReportCriterion decimals = ReportCriterion::decimals();
        decimals.label = QStringLiteral("Decimal");
        decimals.row = 1;
        ReportCriterion amounts = ReportCriterion::check(QStringLiteral("Chk_WithAmount"), QStringLiteral("Amount Wise"));
        amounts.row = 1;
        d.criteria = {ReportCriterion::session(), ReportCriterion::dates(), group, categoryList(), productList(), decimals, amounts};
        // Company and footer first, then the opening, the decimals and the caption.
        d.styles = {style(QString(), &Cls_Business::rpt_ProductLedgerReport, S::productLedger, [](const ReportContext &x) {
            return QVariantList{x.criteria.companyName, x.criteria.letterHeadFooter, ReportFormulas::number(x.opening),
                                QString::number(x.criteria.decimals), x.caption};
        })};
        // Goods sold by weight: the places chosen are the fewest a quantity
        // prints with, so 2.5 kg out never prints as 3 and 5.125 kg keeps its
        // grams; values print at the places chosen.
        d.styles.first().decimalsAtLeast = [](const ReportCriteria &c) { return !c.isTicked(QStringLiteral("Chk_WithAmount")); };
        d.title = [](const ReportCriteria &c) {
            return c.isTicked(QStringLiteral("Chk_WithAmount")) ? QStringLiteral("Product Wise Account Ledger Report")
                                                                : QStringLiteral("Product Wise Stock Ledger Report");
        };
        // Gives the figure that arrives as x.opening in the formulas above.
        d.opening = S::productLedgerOpening;
        // An empty text lets the report run; any other text is shown to the clerk and the focus
        // goes to the box named in focusOnRefusal.
        d.refusal = [](const ReportCriteria &c) {
            return c.has(QStringLiteral("dbc_Product")) ? QString()
                                                        : QStringLiteral("Pleases Select A Valid Product Title To View its Ledger.");
        };
        d.focusOnRefusal = QStringLiteral("dbc_Product");
        d.focusOnActivation = QStringLiteral("txt_PCode");
        d.oneDateCaption = QStringLiteral(" Date :");
        // From starts at the first daily date where that is set, so the ledger opens over the
        // whole run of days and not on the working date alone.
        d.fromFirstDailyDate = true;
        return d;
    }();
    return d;
}

} // namespace StockReports
