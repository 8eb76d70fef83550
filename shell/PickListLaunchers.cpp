/*
 * Builds the SQL of each pick list and runs it through the one shared search list. Where a list
 * can be narrowed, the launcher gathers its conditions in a Conditions object, sets the text of
 * where() behind a fixed SELECT, and passes that text with the bound values to showList. The
 * number and order of the ? marks must match the values, so both are to come from the same object.
 * showList then sets up the shared list, shows it and hands back the chosen key. Twin lists share
 * one condition helper, so a change there reaches both.
 */
#include "PickListLaunchers.h"

#include "platform/db/DbConnection.h"
#include "platform/picklist/PickSearch.h"

#include <QStringList>
#include <QVariantList>

namespace {

// One column of a launch. The name must be a column or an alias of that launch's SELECT, such as
// Party_Title and not PartyTitle. Width 0 goes to columns the query carries for another use, such
// as a key or the text searched.
struct ListColumn
{
    const char *name;
    int width;
};

// The conditions of one launch, with their bound values in order.
struct Conditions
{
    QStringList terms;
    QVariantList params;

    // The term must hold as many ? marks as there are values, since nothing here counts them. The
    // term goes into the SQL as it stands, so a value belongs in the second argument.
    void add(const QString &term, const QVariantList &values = {})
    {
        terms << term;
        params += values;
    }

    // "column IN (?, ?)" for the values of a comma-separated list; nothing
    // for an empty list. A key that is not a number matches no row.
    void addIn(const QString &column, const QString &list, bool numeric)
    {
        // "0, 2" on ShowIn gives the values 0 and 2 and the term "ShowIn IN (?, ?)". Blank parts
        // are skipped, so "0,,2" gives the same, and "," alone adds no condition.
        QVariantList values;
        for (const QString &part : list.split(u',')) {
            const QString v = part.trimmed();
            if (v.isEmpty()) continue;
            if (!numeric) {
                values << v;
                continue;
            }
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            // A part that is no number is bound as NULL, which equals nothing in SQL: "0,x" finds
            // the rows with 0, and "x" alone finds none. If it were skipped, "x" would leave no
            // values, the condition would drop out and the list would show every row.
            values << (ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong)));
        }
        if (values.isEmpty()) return;
        QStringList marks(values.size(), QStringLiteral("?"));
        add(column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), values);
    }

    // Starts with a blank, so it can follow the table name directly. Terms are joined without
    // brackets: one with an OR inside must bring its own, or the AND beside it would bind first.
    QString where() const
    {
        return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
};

// The key, search and list fields are named as the SELECT gives them out, aliases included.
// ReturnValue is read only after Show has returned, and from an object the next launch uses again.
QVariant showList(const QString &caption, const QString &sql, const QVariantList &params,
                  std::initializer_list<ListColumn> columns, const QString &keyField, const QString &searchField,
                  const QString &listField, const QStringList &sourceTables = {})
{
    PickSearch &list = PickSearch::shared();
    list.setConnection(DbConnection::current());
    list.setFontSize(16);
    list.setCaption(caption);
    list.setListHeight(10500);
    list.setListWidth(14750);
    list.setSQL(sql, params);
    // Set on each launch, empty as well, because the object is shared and a product list may have
    // been shown before.
    list.setSourceTables(sourceTables);
    for (const ListColumn &c : columns) {
        const QString name = QString::fromLatin1(c.name);
        list.AddColumn(name, name, c.width);
    }
    list.setKeyField(keyField);
    list.setSearchField(searchField);
    list.setListField(listField);
    list.setSearchMode(2);
    list.Show();
    return list.ReturnValue();
}

// Account types are compared as text, parent accounts as numbers. Nature 0, types "Cash,Bank",
// excludeReadOnly and parent "12" give "Discontinue = 0 AND AccountNature = ? AND AccountType IN
// (?, ?) AND ReadOnly = 0 AND ParentAccount IN (?)", bound to Detail, Cash, Bank and 12.
Conditions accountConditions(int nature, const QString &accountTypes, bool excludeReadOnly,
                             const QString &parentAccounts)
{
    Conditions c;
    c.add(QStringLiteral("Discontinue = 0"));
    c.add(QStringLiteral("AccountNature = ?"), {nature == 1 ? QStringLiteral("General") : QStringLiteral("Detail")});
    c.addIn(QStringLiteral("AccountType"), accountTypes, false);
    if (excludeReadOnly) c.add(QStringLiteral("ReadOnly = 0"));
    c.addIn(QStringLiteral("ParentAccount"), parentAccounts, true);
    return c;
}

// Values within one list are alternatives, but the two lists must both hold: showIn "0,2" with
// sectors "5" asks for ShowIn 0 or 2, and SectorID 5.
Conditions partyConditions(const QString &showIn, const QString &sectors)
{
    Conditions c;
    c.add(QStringLiteral("Discontinue = 0"));
    c.addIn(QStringLiteral("ShowIn"), showIn, true);
    c.addIn(QStringLiteral("SectorID"), sectors, true);
    return c;
}

Conditions productConditions(const QString &groups, const QString &categories)
{
    Conditions c;
    c.add(QStringLiteral("Discontinue = 0"));
    c.addIn(QStringLiteral("GroupID"), groups, true);
    c.addIn(QStringLiteral("CategoryID"), categories, true);
    return c;
}

const QString kAccountCaption = QStringLiteral("Account No Search List ...");
const QString kPartyCaption = QStringLiteral("Parties Search List ...");
// Ends without a comma; the party launchers put one after it, before PartyID.
const QString kMobile = QStringLiteral("MobilePhone || ' ' || HomePhone AS Mobile_PTCL");
// The tables behind what the product lists show: the product with its prices,
// and the category title and unit scale beside it.
const QStringList kProductSources = {QStringLiteral("gen_ProductsInfo"), QStringLiteral("gen_CategoryInfo"),
                                     QStringLiteral("gen_Units")};
// The aliases here are the column names both product launchers pass on, so renaming one means
// changing both column lists.
const QString kProductPrices = QStringLiteral("Scale, CategoryTitle AS Category_Title, SalePrice AS C_Price, "
                                              "SalePrice2 AS A_Price, UnitPrice AS P_Price, ProductID");

} // namespace

QVariant SearchAccountByNo(int nature, const QString &accountTypes, bool excludeReadOnly,
                           const QString &parentAccounts)
{
    const Conditions c = accountConditions(nature, accountTypes, excludeReadOnly, parentAccounts);
    return showList(kAccountCaption,
                    QStringLiteral("SELECT AccountNo, AccountTitle, AccountType FROM Accounts") + c.where(), c.params,
                    {{"AccountNo", 2000}, {"AccountTitle", 9200}, {"AccountType", 2500}},
                    QStringLiteral("AccountNo"), QStringLiteral("AccountNo"), QStringLiteral("AccountNo"));
}

// The title comes first and is the field searched, while the key stays AccountNo.
QVariant SearchAccountByTitle(int nature, const QString &accountTypes, bool excludeReadOnly,
                              const QString &parentAccounts)
{
    const Conditions c = accountConditions(nature, accountTypes, excludeReadOnly, parentAccounts);
    return showList(kAccountCaption,
                    QStringLiteral("SELECT AccountTitle, AccountNo, AccountType FROM Accounts") + c.where(), c.params,
                    {{"AccountTitle", 9200}, {"AccountNo", 2000}, {"AccountType", 2500}},
                    QStringLiteral("AccountNo"), QStringLiteral("AccountTitle"), QStringLiteral("AccountTitle"));
}

QVariant SearchPartyByCode(const QString &showIn, const QString &sectors)
{
    const Conditions c = partyConditions(showIn, sectors);
    return showList(kPartyCaption,
                    QStringLiteral("SELECT PartyCode, PartyTitle AS Party_Title, ") + kMobile
                        + QStringLiteral(", PartyID FROM vw_PartiesInfo") + c.where(),
                    c.params, {{"PartyCode", 1500}, {"Party_Title", 7500}, {"Mobile_PTCL", 4500}, {"PartyID", 0}},
                    QStringLiteral("PartyCode"), QStringLiteral("PartyCode"), QStringLiteral("PartyCode"));
}

// PartyID has width 0 but must stay in the SELECT, as it is the key handed back.
QVariant SearchPartyByTitle(const QString &showIn, const QString &sectors)
{
    const Conditions c = partyConditions(showIn, sectors);
    return showList(kPartyCaption,
                    QStringLiteral("SELECT PartyTitle AS Party_Title, PartyCode, ") + kMobile
                        + QStringLiteral(", PartyID FROM vw_PartiesInfo") + c.where(),
                    c.params, {{"Party_Title", 7500}, {"PartyCode", 1500}, {"Mobile_PTCL", 4500}, {"PartyID", 0}},
                    QStringLiteral("PartyID"), QStringLiteral("Party_Title"), QStringLiteral("Party_Title"));
}

// Search joins the present and the old code into one text to search, while the list field stays
// Product_Code.
QVariant SearchProductByCode(const QString &groups, const QString &categories)
{
    const Conditions c = productConditions(groups, categories);
    return showList(QStringLiteral("Product Codes Search List ..."),
                    QStringLiteral("SELECT ProductCode AS Product_Code, ProductTitle AS Product_Title, ") + kProductPrices
                        + QStringLiteral(", ProductCode || ' ' || ProductCodeOld AS Search FROM vw_ProductsInfo")
                        + c.where(),
                    c.params,
                    {{"Product_Code", 2300}, {"Product_Title", 5700}, {"Scale", 1000}, {"Category_Title", 2800},
                     {"C_Price", 1300}, {"A_Price", 1300}, {"P_Price", 900}, {"ProductID", 0}, {"Search", 0}},
                    QStringLiteral("Product_Code"), QStringLiteral("Search"), QStringLiteral("Product_Code"),
                    kProductSources);
}

// Search holds title, code and old code together. COALESCE puts the present code where the old one
// is null, since joining a null with || gives null in standard SQL.
QVariant SearchProductByTitle(const QString &groups, const QString &categories)
{
    const Conditions c = productConditions(groups, categories);
    return showList(QStringLiteral("Product Titles Search List ..."),
                    QStringLiteral("SELECT ProductTitle AS Product_Title, ProductCode AS Product_Code, ") + kProductPrices
                        + QStringLiteral(", ProductTitle || ' ' || ProductCode || ' ' || "
                                         "COALESCE(ProductCodeOld, ProductCode) AS Search FROM vw_ProductsInfo")
                        + c.where(),
                    c.params,
                    {{"Product_Title", 6000}, {"Product_Code", 2800}, {"Scale", 1000}, {"Category_Title", 2000},
                     {"C_Price", 1300}, {"A_Price", 1300}, {"P_Price", 900}, {"ProductID", 0}, {"Search", 0}},
                    QStringLiteral("ProductID"), QStringLiteral("Search"), QStringLiteral("Product_Title"),
                    kProductSources);
}

QVariant SearchUnit()
{
    return showList(QStringLiteral("Units Search List ..."),
                    QStringLiteral("SELECT UnitTitle, Scale, Remarks, UnitID FROM gen_Units WHERE Discontinue = 0"), {},
                    {{"UnitTitle", 4500}, {"Scale", 1500}, {"Remarks", 7500}, {"UnitID", 0}},
                    QStringLiteral("UnitID"), QStringLiteral("UnitTitle"), QStringLiteral("UnitTitle"));
}

// Many products may carry the same brand, and DISTINCT leaves one row for each name. The name is
// its own key, as the query has no ID column.
QVariant SearchBrand()
{
    // Brands that only discontinued products carry are listed too.
    return showList(QStringLiteral("Brand Names Search List ..."),
                    QStringLiteral("SELECT DISTINCT Brand From vw_ProductsInfo WHERE (Brand IS NOT NULL)"), {},
                    {{"Brand", 13000}}, QStringLiteral("Brand"), QStringLiteral("Brand"), QStringLiteral("Brand"));
}

// Regions "3,7" add "RegionID IN (?, ?)" to the two fixed conditions; an empty text lists the
// areas of all regions.
QVariant SearchArea(const QString &regions)
{
    Conditions c;
    c.add(QStringLiteral("Discontinue = 0"));
    c.add(QStringLiteral("Type = 1"));   // panel areas only, never hospital areas
    c.addIn(QStringLiteral("RegionID"), regions, true);
    return showList(QStringLiteral("Areas Titles Search List ..."),
                    QStringLiteral("SELECT AreaTitle, Remarks, AreaID, RegionID FROM gen_AreaInfo") + c.where(),
                    c.params, {{"AreaTitle", 13000}, {"Remarks", 0}, {"AreaID", 0}, {"RegionID", 0}},
                    QStringLiteral("AreaID"), QStringLiteral("AreaTitle"), QStringLiteral("AreaTitle"));
}
