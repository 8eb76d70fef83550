/*
 * Declares three report windows of the same build, each listing the lines of one of two document
 * types picked by a tick box. A set of strings per window feeds one builder, which sets up the
 * criteria and a single style whose callbacks read the box at run time. The finished declarations
 * are function-local statics, built on first request and shared by reference afterwards.
 */
#include "DocumentLineReports.h"

#include "DocumentLineStatements.h"
#include "StockReports.h"

namespace DocumentLineReports {

namespace {

// What tells the three windows apart.
struct TypePair
{
    QString windowName;
    QString caption;
    QString heading;
    // Names the box in the criteria and is what the type and title callbacks ask isTicked for, so
    // the rows and the title follow the same box.
    QString checkName;
    QString checkText;
    // Bound as the value of m.Type in the statement, so it has to match the stored type, not a
    // label.
    QString tickedType;     // the box ticked
    QString clearType;      // the box clear, as the window opens
    QString tickedTitle;
    QString clearTitle;
    bool picksOnF1;         // F1 in the product list opens the product pick list
};

ReportWindowDeclaration declare(const TypePair &pair)
{
    ReportWindowDeclaration d;
    d.windowName = pair.windowName;
    d.caption = pair.caption;
    d.heading = pair.heading;
    ReportCriterion group = StockReports::groupList();
    group.choosesFirst = false;
    ReportCriterion product = StockReports::productList();
    product.picksOnF1 = pair.picksOnF1;
    ReportCriterion type = ReportCriterion::check(pair.checkName, pair.checkText);
    type.row = 1;
    d.criteria = {group, StockReports::categoryList(), product, ReportCriterion::dates(), type};
    // Captures the pair by value: the callbacks live on in a static declaration after the
    // temporary given to declare is gone, and a reference would dangle.
    const auto typeOf = [pair](const ReportCriteria &c) { return c.isTicked(pair.checkName) ? pair.tickedType : pair.clearType; };
    ReportStyle style;
    style.method = &Cls_Business::rpt_ProductlLedgerReport2;
    style.statement = [typeOf](const ReportCriteria &c) { return DocumentLineStatements::lines(c, typeOf(c)); };
    style.formulas = [](const ReportContext &x) {
        return QVariantList{x.criteria.companyName, x.caption, x.criteria.letterHeadFooter};
    };
    d.styles = {style};
    d.title = [pair](const ReportCriteria &c) { return c.isTicked(pair.checkName) ? pair.tickedTitle : pair.clearTitle; };
    d.refusesEmpty = true;
    d.oneDateCaption = QStringLiteral(" Date :");
    return d;
}

} // namespace

const ReportWindowDeclaration &salePurchase()
{
    // The strings are matched to TypePair by position, so two swapped ones would still compile.
    // Here a clear box lists PURCHASE lines under "Products Purchases Report", a ticked one SALES
    // lines under "Products Sales Report".
    static const ReportWindowDeclaration d = declare(
        {QStringLiteral("frm_rpt_ProductSalePurchaseReport"), QStringLiteral("  Product Purchases And Sales Report"),
         QStringLiteral("Product Purchases And Sales Report"), QStringLiteral("Chk_Sales"), QStringLiteral("SALES REPORT"),
         QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("Products Sales Report"),
         QStringLiteral("Products Purchases Report"), true});
    return d;
}

const ReportWindowDeclaration &salePurchaseReturn()
{
    static const ReportWindowDeclaration d = declare(
        {QStringLiteral("frm_rpt_ProductSalePurchaseReturnReport"), QStringLiteral("  Products Purchases Sales Return Report"),
         QStringLiteral("Products Purchases Sales Return Report"), QStringLiteral("Chk_Sales"), QStringLiteral("SALES RETURN REPORT"),
         QStringLiteral("SRETURN"), QStringLiteral("PRETURN"), QStringLiteral("Product Sales Return Report"),
         QStringLiteral("Products Purchases Return Report"), true});
    return d;
}

const ReportWindowDeclaration &issueReceive()
{
    // Unlike the other two windows, this one leaves picksOnF1 off.
    static const ReportWindowDeclaration d = declare(
        {QStringLiteral("frm_rpt_ProductIssueReceiveReport"), QStringLiteral("  Product Wise Daily Stock Issue Receive Activty Report"),
         QStringLiteral("Product Wise Daily Stock Issue Receive Report"), QStringLiteral("Chk_Issue"), QStringLiteral("ISSUE REPORT"),
         QStringLiteral("ISSUE"), QStringLiteral("RECEIVE"), QStringLiteral("Product Wise Daily Stock Issue Activity Report"),
         QStringLiteral("Product Wise Daily Stock Recive Activity Report"), false});
    return d;
}

QList<const ReportWindowDeclaration *> all()
{
    // Asking for the list builds whichever declarations do not exist yet; the pointers stay valid
    // until the statics are destroyed at exit.
    return {&salePurchase(), &salePurchaseReturn(), &issueReceive()};
}

} // namespace DocumentLineReports
