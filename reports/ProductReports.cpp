/*
 * Describes the two product windows as data: their criteria, their styles with statement and
 * formulas, and small functions that pick the style, the title or a refusal from the criteria.
 * Each declaration is built at the first call and kept in a static, so the references and pointers
 * given out last as long as the program. The statements look criteria up by the names and option
 * words set here, so a change on one side must be made on the other.
 */
#include "ProductReports.h"

#include "ExpiryAllocation.h"
#include "ProductReportStatements.h"
#include "StockReports.h"

namespace ProductReports {

namespace S = ProductReportStatements;

namespace {

// Every group listed, none chosen at the first activation.
ReportCriterion everyGroup()
{
    // Works on its own copy, so the stock reports' list keeps its setting.
    ReportCriterion c = StockReports::groupList();
    c.choosesFirst = false;
    return c;
}

// One key for the box and for the two functions that read it, so style and title cannot part.
const QString kAnalysis = QStringLiteral("Chk_Analys");

} // namespace

const ReportWindowDeclaration &purchaseAnalysis()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_PurchaseAnalysisReport");
        d.caption = QStringLiteral(" Product Wise Purchase Expiry Analysis Report");
        d.heading = QStringLiteral("Product Wise Purchase Expiry Analysis Report");
        // The session counts for the expiry list only, and no caption names it.
        ReportCriterion session = ReportCriterion::session();
        session.captionLabel.clear();
        // The chosen words are passed on to the stock position's filter by expiryStockList, so
        // they are keys as well as labels.
        ReportCriterion type = ReportCriterion::choice(
            QStringLiteral("Cbo_Type"), QStringLiteral("Stock Type"),
            {QStringLiteral("Available Stock"), QStringLiteral("+Ve Stock"), QStringLiteral("-Ve Stock"), QStringLiteral("Zero Stock")});
        type.row = 1;
        ReportCriterion analysis = ReportCriterion::check(kAnalysis, QStringLiteral("Party Wise Purchases Report"));
        d.criteria = {session, ReportCriterion::dates(), everyGroup(), StockReports::categoryList(), StockReports::productList(), type,
                      analysis};
        // Formulas go by position: the 0 and the 1 must follow the common ones.
        ReportStyle expiry = reportStyle(QStringLiteral("Expiry Stock"), &Cls_Business::rpt_ProductCBR3, S::expiryStockList,
                                   [](const ReportContext &x) { return ReportFormulas::firstThree(x) << 0 << 1; });
        // The expiry of the stock on hand is worked out for this run alone.
        expiry.prepare = ExpiryAllocation::allocate;
        // The list takes copies, so everything about the expiry style, its prepare step included,
        // must be set before this.
        d.styles = {reportStyle(QStringLiteral("Purchase Analysis"), &Cls_Business::rpt_PurchaseAnalysisReport, S::purchaseAnalysis, ReportFormulas::firstThree),
                    expiry};
        // The names returned must be spelled exactly as those in the style list above.
        d.styleOf = [](const ReportCriteria &c) {
            return c.isTicked(kAnalysis) ? QStringLiteral("Purchase Analysis") : QStringLiteral("Expiry Stock");
        };
        d.title = [](const ReportCriteria &c) {
            return c.isTicked(kAnalysis) ? QStringLiteral("Product Wise Purchase Analysis Report")
                                         : QStringLiteral("Product Wise Expiry Stock Report");
        };
        d.refusesEmpty = true;
        d.rangeFromFirstDailyDate = true;
        d.oneDateCaption = QStringLiteral(" As On Date :");
        return d;
    }();
    return d;
}

const ReportWindowDeclaration &productsInformation()
{
    static const ReportWindowDeclaration d = [] {
        ReportWindowDeclaration d;
        d.windowName = QStringLiteral("frm_rpt_ProductsReport");
        d.caption = QStringLiteral("  Products Information Report");
        d.heading = QStringLiteral("Products Information Report");
        // Among these styles only the labels' statement reads this box. Ticked at the start, it
        // has labels show the price until the user clears it.
        ReportCriterion rate = ReportCriterion::check(QStringLiteral("Chk_ViewRate"), QStringLiteral("View Rate"));
        rate.ticked = true;
        rate.row = 1;
        // orderOf compares the words "Order By Name" literally; reworded here alone, the choice
        // would fall back to code order.
        ReportCriterion order = ReportCriterion::options(QStringLiteral("Opt_Order"),
                                                         {QStringLiteral("Order By Code"), QStringLiteral("Order By Name")}, 0);
        order.row = 1;
        // Starts at "0", which the labels' statement takes as one label for each listed product.
        ReportCriterion counter = ReportCriterion::textBox(QStringLiteral("txt_Counter"), QString(), QStringLiteral("0"));
        counter.numberRole = NumberRole::Count;
        d.criteria = {everyGroup(), StockReports::categoryList(), StockReports::productList(), counter, rate, order};
        // The labels: formula 1 the number the label layout reads, 2 the company.
        d.styles = {reportStyle(QStringLiteral("Style A"), &Cls_Business::rpt_ProductsInfo2, S::productsByGroup, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style B"), &Cls_Business::rpt_ProductsInfo3, S::productPrices, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style C"), &Cls_Business::rpt_ProductsInfo, S::productsInformation, ReportFormulas::firstThree),
                    reportStyle(QStringLiteral("Style D"), &Cls_Business::rpt_BarCode, S::productLabels,
                          [](const ReportContext &x) { return QVariantList{3, x.criteria.companyName}; })};
        d.defaultStyle = [] { return QStringLiteral("Style C"); };
        d.title = [](const ReportCriteria &) { return QStringLiteral("Products Information Report"); };
        d.refusesEmpty = true;
        // An empty text lets the report run. The count matters only for labels of one chosen
        // product, so other styles, or labels without a product, pass whatever the box holds. 1000
        // passes; 1001, 5000 or a number too long to read all come back from labelCount as 1001
        // and are refused. Without this check productLabels would quietly cut the strip to 1000.
        d.refusal = [](const ReportCriteria &c) {
            if (c.style != QLatin1String("Style D") || !c.has(QStringLiteral("dbc_Product"))) return QString();
            if (S::labelCount(c.text(QStringLiteral("txt_Counter"))) <= S::kMostLabels) return QString();
            return QStringLiteral("Labels of one product can be printed %1 at a time at most.").arg(S::kMostLabels);
        };
        d.focusOnRefusal = QStringLiteral("txt_Counter");
        return d;
    }();
    return d;
}

// Calling this builds both declarations if they are not built yet.
QList<const ReportWindowDeclaration *> all() { return {&purchaseAnalysis(), &productsInformation()}; }

} // namespace ProductReports
