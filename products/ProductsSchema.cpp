#include "ProductsSchema.h"

#include "platform/db/ChangeCounts.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaSeed.h"

namespace {

// A group, category or unit that a product names cannot be deleted.
void addProductReferences(DbConnection &db)
{
    using R = SchemaSeed::TableReference;
    SchemaSeed::addTableReferences(db, {
        R{"gen_GroupInfo", "GroupID", "gen_ProductsInfo", "GroupID",
          "This Group is Used in Products Information..."},
        R{"gen_CategoryInfo", "CategoryID", "gen_ProductsInfo", "CategoryID",
          "This Category is Used in Products Information..."},
        R{"gen_Units", "UnitId", "gen_ProductsInfo", "UnitID",
          "This Unit is Used in Products Information..."},
    });
}

} // namespace

// The product master. Quantities are held in loose units of the product's
// unit; the four prices are the price levels of a sale line: SalePrice "C"
// (the default), SalePrice2 "A", UnitPrice "P" and UnitPrice2 "U", the last
// also the unit cost that the cost of goods sold takes.
//
// Group, category and unit may be empty on a product, so they carry no
// foreign key; the editors' own usage checks (and the references below)
// keep a named group, category or unit from being deleted.
SchemaPart productsSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("products");
    part.steps.append({1,
        {
            // ProductCode is the 12-digit bar-code number (or a generated or
            // typed code of up to 20 characters), ProductCodeOld the short code.
            QStringLiteral(
                "CREATE TABLE gen_ProductsInfo ("
                " ProductID {ID},"
                " ProductCode VARCHAR(20),"
                " ProductCodeOld VARCHAR(20),"
                " ProductTitle VARCHAR(100),"
                " ReOrder NUMERIC(19,4) DEFAULT 0,"
                " Weight NUMERIC(19,4) DEFAULT 0,"
                " UnitPrice NUMERIC(19,4) DEFAULT 0,"
                " UnitPrice2 NUMERIC(19,4) DEFAULT 0,"
                " SalePrice NUMERIC(19,4) DEFAULT 0,"
                " SalePrice2 NUMERIC(19,4) DEFAULT 0,"
                " GroupID INTEGER,"
                " CategoryID INTEGER,"
                " Brand VARCHAR(100),"
                " UnitID INTEGER,"
                " Discontinue INTEGER DEFAULT 0,"
                " Remarks VARCHAR(100),"
                " DisplayInOrder INTEGER DEFAULT 0)"),
            // A scanned code is looked up on every line typed at the counter.
            QStringLiteral("CREATE INDEX ix_ProductsInfo_Code ON gen_ProductsInfo (ProductCode)"),
            // Codes and titles are compared without regard to case.
            QStringLiteral("CREATE INDEX ix_ProductsInfo_CodeFolded ON gen_ProductsInfo (lower(ProductCode))"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_TitleFolded ON gen_ProductsInfo (lower(ProductTitle))"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_GroupCategory ON gen_ProductsInfo (GroupID, CategoryID)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_Category ON gen_ProductsInfo (CategoryID)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_Unit ON gen_ProductsInfo (UnitID)"),
        },
        addProductReferences});
    // The code rules look for the highest number among the codes of a
    // length, within a group and category for the group form; the brand
    // lists take the distinct brands in use.
    part.steps.append({2,
        {
            QStringLiteral("CREATE INDEX ix_ProductsInfo_CodeLength ON gen_ProductsInfo"
                           " (length(ProductCode), ProductCode)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_OldCodeLength ON gen_ProductsInfo"
                           " (length(ProductCodeOld), ProductCodeOld)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_ShelfCode ON gen_ProductsInfo"
                           " (GroupID, CategoryID, length(ProductCode), ProductCode)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_ShelfOldCode ON gen_ProductsInfo"
                           " (GroupID, CategoryID, length(ProductCodeOld), ProductCodeOld)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_OldCode ON gen_ProductsInfo (ProductCodeOld)"),
            QStringLiteral("CREATE INDEX ix_ProductsInfo_Brand ON gen_ProductsInfo (Brand)"),
        },
        {}});
    // A title is compared with the others, without regard to case, at every
    // save of a product. SQLite folds case for every alphabet through the
    // program's own function, which an index of its own lets the comparison
    // find at once instead of folding every title of the shop; PostgreSQL's
    // lower() has its index from the first step.
    part.steps.append({3, {}, [](DbConnection &db) {
                           if (db.dialect().isSqlite())
                               db.exec(QStringLiteral("CREATE INDEX ix_ProductsInfo_TitleFoldedAll ON gen_ProductsInfo"
                                                      " (rb_fold(ProductTitle))"));
                       }});
    // The product pick lists keep their rows between openings for as long as
    // nothing they show has been written: the products, and the categories
    // and units whose titles and scales they show beside each product.
    part.steps.append({4, {}, [](DbConnection &db) {
        ChangeCounts::createTable(db);
        // Books without the master data (a bare product catalogue) count
        // what they have; a list over an uncounted table is read afresh.
        for (const char *table : {"gen_ProductsInfo", "gen_CategoryInfo", "gen_Units"})
            if (db.tableExists(QString::fromLatin1(table))) ChangeCounts::watch(db, QString::fromLatin1(table));
    }});
    // A long transaction of product writes (a price list, an import) raises
    // each count once, not once for every statement.
    part.steps.append({5, {}, [](DbConnection &db) {
        if (db.tableExists(QStringLiteral("sys_ChangeCounts"))) ChangeCounts::createTable(db);
    }});
    // The stock reports list the whole catalogue by title, each product's
    // figures read beside it: walking the titles in order, the first page
    // needs only its own products' rows.
    part.steps.append({6, {QStringLiteral("CREATE INDEX ix_ProductsInfo_Title ON gen_ProductsInfo (ProductTitle, ProductID)")}, {}});
    return part;
}
