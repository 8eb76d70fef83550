/*
 * Turns a product style into the declaration the product editor runs on: boxes, lists, grid and
 * hooks. The boxes are first made as separate values and then put into the field list and the tab
 * order by style, so a box that is made but not listed does not appear. New, save and update share
 * one rules object, while the usage check and the delete are static calls on the connection handed
 * in. On the way in the hooks turn the boxes into a ProductEntry; on the way back they turn a
 * refusal into a message and the name of a box.
 */
#include "ProductEditorVariants.h"

#include "masterdata/MasterDataFields.h"
#include "shell/PickListLaunchers.h"
#include "shell/RightsGate.h"

namespace ProductEditorVariants {

namespace {

using namespace MasterDataFields;

// A group or category box: in Browse it chooses the shelf the window lists,
// and a new product takes its choice.
MasterDataField shelfBox(const QString &control, const QString &label, const QString &key, const QString &title,
                         const QString &table)
{
    // For the group box this gives "SELECT GroupID, GroupTitle FROM gen_GroupInfo WHERE
    // Discontinue = 0", ordered by title and then by key, so that equal titles keep a fixed order.
    // The names become part of the SQL text and must therefore be constants, while the chosen key
    // goes in through the ? of listCondition.
    MasterDataField f = dataList(control, {}, label,
                                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE Discontinue = 0").arg(key, title, table),
                                 title + QStringLiteral(", ") + key);
    f.access = FieldAccess::Browse;
    f.lookup.listCondition = key + QStringLiteral(" = ?");
    f.lookup.matchesTypedText = true;
    return f;
}

QString text(const MasterDataEntry &e, const char *control)
{
    return e.text(QLatin1String(control));
}

// Finds the box a refusal sends the user back to. The names must match those given to the fields
// in products(), or the focus is asked for a box that does not exist. The code box is answered
// before the table because its name depends on the style; a field without an entry gives an empty
// name.
QString controlOf(ProductField field, ProductStyle style)
{
    static const QList<QPair<ProductField, const char *>> controls{
        {ProductField::Group, "dbc_Group"},           {ProductField::Category, "dbc_Category"},
        {ProductField::CodeOld, "txt_ProductCodeOld"}, {ProductField::Discontinue, "chk_discontinue"},
        {ProductField::Title, "txt_Title"},           {ProductField::Brand, "dbc_Brand"},
        {ProductField::Unit, "dbc_Unit"},             {ProductField::ReOrder, "txt_ReOrder"},
        {ProductField::Weight, "txt_Weight"},         {ProductField::UnitPrice, "txt_Unitprice"},
        {ProductField::UnitPrice2, "txt_Unitprice2"}, {ProductField::SalePrice, "txt_SPrice"},
        {ProductField::SalePrice2, "txt_SPrice2"},    {ProductField::Remarks, "txt_Remarks"}};
    if (field == ProductField::Code) return codeControl(style);
    for (const auto &[f, name] : controls)
        if (f == field) return QLatin1String(name);
    return {};
}

// Lets an absent refusal pass through as "accepted". The namespace in the inner call is needed: a
// plain refusalOf would find this overload first, wrap the refusal in an optional again and call
// itself without end.
std::optional<Refusal> refusalOf(ProductStyle style, const std::optional<ProductRefusal> &refusal)
{
    if (!refusal) return std::nullopt;
    return ProductEditorVariants::refusalOf(style, *refusal);
}

} // namespace

// A value outside the three styles ends as the standard one. registerProductsWindows registers its
// windows under these same three names, so a change here has to be made there too.
QString windowName(ProductStyle style)
{
    switch (style) {
    case ProductStyle::A: return QStringLiteral("frm_ProductA");
    case ProductStyle::B: return QStringLiteral("frm_ProductB");
    case ProductStyle::Standard: break;
    }
    return QStringLiteral("frm_Product");
}

QString codeControl(ProductStyle style)
{
    return keepsShortCode(style) ? QStringLiteral("txt_ProductCode") : QStringLiteral("txt_code");
}

// Asks for the boxes of the three styles together, so in the standard style it also asks for
// txt_Weight, which that style does not declare. Prices, weight and re-order quantity go to the
// rules as text; group, category and unit go as the key values of their lists.
ProductEntry productEntry(ProductStyle style, const MasterDataEntry &e)
{
    ProductEntry p;
    p.code = e.text(codeControl(style));
    p.codeOld = text(e, "txt_ProductCodeOld");
    p.title = text(e, "txt_Title");
    p.brand = text(e, "dbc_Brand");
    p.remarks = text(e, "txt_Remarks");
    p.reOrder = text(e, "txt_ReOrder");
    p.weight = text(e, "txt_Weight");
    p.unitPrice = text(e, "txt_Unitprice");
    p.unitPrice2 = text(e, "txt_Unitprice2");
    p.salePrice = text(e, "txt_SPrice");
    p.salePrice2 = text(e, "txt_SPrice2");
    p.groupId = e.value(QStringLiteral("dbc_Group"));
    p.categoryId = e.value(QStringLiteral("dbc_Category"));
    p.unitId = e.value(QStringLiteral("dbc_Unit"));
    p.discontinue = e.ticked(QStringLiteral("chk_discontinue"));
    return p;
}

Refusal refusalOf(ProductStyle style, const ProductRefusal &r)
{
    // Two icons exist on this side: Critical stays Critical and whatever else the rules send
    // becomes Information.
    return Refusal{r.text, r.caption,
                   r.icon == ProductRefusal::Icon::Critical ? Refusal::Icon::Critical : Refusal::Icon::Information,
                   controlOf(r.focus, style)};
}

MasterDataVariant products(ProductStyle style, const std::shared_ptr<ProductRecords> &rules)
{
    // This one answer steers more than the short code: the price labels, whether second prices are
    // copied, the kind of remarks box and the box where New starts all hang on it.
    const bool packs = keepsShortCode(style);
    MasterDataVariant v;
    v.windowName = windowName(style);
    v.caption = style == ProductStyle::A   ? QStringLiteral("* Products Information * A")
                : style == ProductStyle::B ? QStringLiteral("* Products Information * B")
                                           : QStringLiteral("* Products Information *");
    v.heading = QStringLiteral("Products Information");
    v.entryWidthTwips = 7200;
    v.preconditions = {
        {QStringLiteral("gen_CategoryInfo"),
         QStringLiteral("No Product Category is Defined. Please First Make At least One Product Category.")},
        {QStringLiteral("gen_Units"), QStringLiteral("No Product Unit is Defined. Please First Make At least One Unit.")}};
    v.table = QStringLiteral("gen_ProductsInfo");
    v.keyColumn = QStringLiteral("ProductID");

    const MasterDataField group = shelfBox(QStringLiteral("dbc_Group"), QStringLiteral("Group :"), QStringLiteral("GroupID"),
                                           QStringLiteral("GroupTitle"), QStringLiteral("gen_GroupInfo"));
    MasterDataField category = shelfBox(QStringLiteral("dbc_Category"), QStringLiteral("Category :"),
                                        QStringLiteral("CategoryID"), QStringLiteral("CategoryTitle"),
                                        QStringLiteral("gen_CategoryInfo"));
    // Ties the category list to the group box: with group 7 chosen, the categories offered are
    // those whose GroupID is 7.
    category.lookup.narrowedBy = group.control;
    category.lookup.narrowing = QStringLiteral("GroupID = ?");
    // The tick box stands on a row of its own below the code, where Tab
    // reaches it: beside the group it would leave a group's title half a row.
    const MasterDataField discontinue = editableFlag(QStringLiteral("chk_discontinue"));

    // The code is typed only where the codes are not running numbers.
    MasterDataField code = MasterDataFields::text(codeControl(style), QStringLiteral("ProductCode"), QStringLiteral("P.Code :"), 20);
    if (rules->runningNumber()) code.access = FieldAccess::Never;
    // Digits are demanded of txt_code alone; the other styles keep the role the field maker gave.
    // The maker is called with its namespace because the two-argument text() above would otherwise
    // hide it.
    if (!packs) code.role = NumberRole::DigitsCode;
    const MasterDataField shortCode =
        beside(shownOnly(MasterDataFields::text(QStringLiteral("txt_ProductCodeOld"), QStringLiteral("ProductCodeOld"), {}, 20)));
    MasterDataField title = notes(QStringLiteral("txt_Title"), QStringLiteral("ProductTitle"), QStringLiteral("Product Title :"), 100);
    title.lines = 2;
    // Enter goes from the code on to the title: a space typed on the
    // Discontinue box would take the product off the sale screens. The box
    // is reached by Tab.
    code.enterTo = title.control;

    MasterDataField brand = dataList(
        QStringLiteral("dbc_Brand"), QStringLiteral("Brand"), QStringLiteral("Brand Name :"),
        QStringLiteral("SELECT DISTINCT Brand FROM gen_ProductsInfo WHERE Brand IS NOT NULL AND Brand <> ''"),
        QStringLiteral("Brand"));
    // Brands have no table of their own here: the list is gathered from the products, so a brand
    // not yet on a product can enter only by being typed.
    brand.lookup.takesTypedText = true;
    brand.maxLength = 50;
    brand.pick = [](QWidget *) { return SearchBrand(); };
    // A new product keeps the brand and unit of the one shown before.
    MasterDataField unit = dataList(QStringLiteral("dbc_Unit"), QStringLiteral("UnitID"), QStringLiteral("Unit Name :"), {}, {});
    // The rows come from the rules instead of an SQL text, which is why the last two arguments
    // above are empty. The lambda holds its own share of the rules object, so the list can still
    // be filled after products() has returned.
    unit.lookup.rows = [rules] {
        QList<LookupRow> rows;
        for (const ProductLookupRow &r : rules->unitRows()) rows.append({r.key, r.title});
        return rows;
    };
    unit.lookup.matchesTypedText = true;
    unit.lookup.firstChosen = true;
    unit.pick = [](QWidget *) { return SearchUnit(); };
    // The unit's pieces in a pack, as the loose prices are reckoned by it.
    // It keeps to the end of its row: the box before it keeps the row for a title.
    MasterDataField scale = beside(shownOnly(MasterDataFields::text(QStringLiteral("txt_Scale"), {}, {}, 9)));
    scale.widthTwips = 1200;

    // Prices are rates of four places, as the books keep them.
    const auto price = [](const char *control, const char *column, const QString &label) {
        return holding(NumberRole::Rate, number(QLatin1String(control), QLatin1String(column), label));
    };
    MasterDataField unitPrice = price("txt_Unitprice", "UnitPrice", packs ? QStringLiteral("Puch. Price P :") : QStringLiteral("Puch. Price :"));
    MasterDataField unitPrice2 = beside(price("txt_Unitprice2", "UnitPrice2",
                                              packs ? QStringLiteral("Puch Price L :") : QStringLiteral("Puch Price2 :")));
    MasterDataField salePrice = price("txt_SPrice", "SalePrice", packs ? QStringLiteral("Sale Price P :") : QStringLiteral("Sale Price :"));
    MasterDataField salePrice2 = beside(price("txt_SPrice2", "SalePrice2",
                                              packs ? QStringLiteral("Sale Price L :") : QStringLiteral("Sale Price 2 :")));
    if (!packs) {
        // The standard style's second prices follow the first as it is typed.
        unitPrice.copiesTo = unitPrice2.control;
        salePrice.copiesTo = salePrice2.control;
    }
    // Both kinds of box use the same control name, column and length of 100, so productEntry and
    // controlOf need not know which one the style has.
    MasterDataField remarks;
    if (packs) {
        remarks = urdu(QStringLiteral("txt_Remarks"), QStringLiteral("Remarks"), QStringLiteral("Title In Urdu :"), 100);
        // Style A takes the keys as typed: Urdu comes from the system's own layout.
        remarks.mapsUrduKeys = style == ProductStyle::B;
        // One line of Nastaliq is as tall as two of the other boxes; more scroll.
        remarks.lines = 1;
    } else {
        remarks = notes(QStringLiteral("txt_Remarks"), QStringLiteral("Remarks"), QStringLiteral("Title In Urdu :"), 100);
        remarks.lines = 2;
    }

    // Order matters here: a field made with beside() joins the row of the field listed before it.
    // The short code must therefore follow the code directly, and each second price its first
    // price.
    v.fields = {group, category, code};
    v.tabOrder = {group.control, category.control, code.control};
    if (packs) {
        v.fields << shortCode;
        v.tabOrder << shortCode.control;
    }
    v.fields << discontinue << title << brand;
    v.tabOrder << discontinue.control << title.control << brand.control;
    switch (style) {
    case ProductStyle::Standard: {
        const MasterDataField reOrder = number(QStringLiteral("txt_ReOrder"), QStringLiteral("ReOrder"), QStringLiteral("ReOrder QTY:"));
        v.fields << unit << reOrder;
        v.tabOrder << unit.control << reOrder.control;
        break;
    }
    case ProductStyle::A:
        v.fields << unit << scale;
        v.tabOrder << unit.control << scale.control;
        break;
    // With the pack size listed right after the brand, it stands beside the brand; in style A it
    // follows the unit and stands beside that. The tab order changes along with it.
    case ProductStyle::B: {
        const MasterDataField weight = number(QStringLiteral("txt_Weight"), QStringLiteral("Weight"), QStringLiteral("Weight in Kg :"));
        v.fields << scale << unit << weight;
        v.tabOrder << scale.control << unit.control << weight.control;
        break;
    }
    }
    v.fields << unitPrice << unitPrice2 << salePrice << salePrice2 << remarks;
    v.tabOrder << unitPrice.control << unitPrice2.control << salePrice.control << salePrice2.control << remarks.control;
    v.titleControl = title.control;
    // Styles A and B start a new product at the title, past the two codes that offerNew has filled
    // in; the standard style starts at its code box.
    v.newFocus = packs ? title.control : code.control;
    v.editFocus = code.control;
    v.cancelFocus = category.control;

    // The navigator walks the active products of the shelf; the grid lists
    // them all, discontinued ones too: style A every one by title, the others
    // the hundred newest, however many products the shop has.
    v.listSelect = QStringLiteral("SELECT * FROM gen_ProductsInfo");
    v.walkCondition = QStringLiteral("Discontinue = 0");
    // The grid can name a product the walk leaves out, a discontinued one for example; this
    // setting covers that case.
    v.unlistedKeyShowsNewest = true;
    v.gridSelect = QStringLiteral("SELECT ProductID, ProductCode, ProductTitle FROM gen_ProductsInfo");
    // ProductID breaks ties between equal titles, so the rows do not change places from one fill
    // to the next.
    if (style == ProductStyle::A) {
        v.gridOrder = QStringLiteral("ProductTitle, ProductID");
    } else {
        v.gridOrder = QStringLiteral("ProductID DESC");
        v.gridLimit = 100;
    }
    // The id column has width 0: it takes no room, yet the row still carries the product's key.
    v.grid = {{QStringLiteral("id"), 0, 1, QStringLiteral("ProductID")},
              {QStringLiteral("Code"), 1560, 4, QStringLiteral("ProductCode")},
              {QStringLiteral("Product Title"), 2925, 1, QStringLiteral("ProductTitle")}};
    v.gridShowsEndAfterFill = true;
    v.navigatorButtons = true;
    v.searchButton = true;
    // The gate is made anew at each call, not once when the window is declared.
    v.rightsText = [] { return RightsGate(QStringLiteral("mnuProductsInfo")).rightsText(); };

    // The hooks outlive this function, so they capture the style and the rules pointer by value; a
    // reference would dangle. The chosen group and category are handed to the rules before
    // beginNew asks for the codes. Of what comes back, only the code and the short code are
    // written to the boxes.
    v.offerNew = [style, rules](MasterDataEntry &entry) {
        rules->setFilter(entry.value(QStringLiteral("dbc_Group")), entry.value(QStringLiteral("dbc_Category")));
        const ProductEntry offered = rules->beginNew(productEntry(style, entry));
        entry.set(codeControl(style), offered.code);
        if (keepsShortCode(style)) entry.set(QStringLiteral("txt_ProductCodeOld"), offered.codeOld);
    };
    // Must use the same rules object as offerNew, since that is where the offered code is kept.
    // The new key and the refusal travel back together.
    v.saveNew = [style, rules](const MasterDataEntry &entry) {
        const ProductSave saved = rules->InsertProduct(productEntry(style, entry));
        return SaveOutcome{saved.key, refusalOf(style, saved.refusal)};
    };
    v.saveChanges = [style, rules](qint64 key, const MasterDataEntry &entry) {
        return refusalOf(style, rules->UpdateProduct(key, productEntry(style, entry)));
    };
    // The usage check needs the style just to name the box in its refusal. It works on the
    // connection it is given, as removeRow does, so both can take part in the caller's
    // transaction.
    v.deleteGuards = {DeleteGuard::relationships(),
                      DeleteGuard::custom([style](DbConnection &db, qint64 key, const MasterDataEntry &shown) {
                          return refusalOf(style, ProductRecords::CheckRecordUsage(db, key, productEntry(style, shown)));
                      })};
    // Has no refusal of its own to give; turning a delete down is the work of the guards above.
    v.removeRow = [](DbConnection &db, qint64 key) -> std::optional<Refusal> {
        ProductRecords::remove(db, key);
        return std::nullopt;
    };
    return v;
}

} // namespace ProductEditorVariants
