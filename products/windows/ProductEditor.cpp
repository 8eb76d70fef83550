/*
 * Ties the boxes of the product window together for all three styles. The constructor looks the
 * boxes up by name, and the methods after it keep the dependent ones in step: the scale follows
 * the unit, a loose price follows its pack price, the bar-code picture follows the short code, and
 * the brand list takes in a newly saved brand.
 */
#include "ProductEditor.h"

#include "products/Ean13.h"
#include "ProductEditorVariants.h"
#include "products/ProductFieldRules.h"

#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

ProductEditor::ProductEditor(ProductStyle style, QWidget *parent)
    : ProductEditor(style, std::make_shared<ProductRecords>(style), parent)
{
}

// The base is initialised before the members, so the variant takes its share of the rules while
// the pointer is still set; only then is it moved into m_rules.
ProductEditor::ProductEditor(ProductStyle style, std::shared_ptr<ProductRecords> rules, QWidget *parent)
    : FinderEditor(ProductEditorVariants::products(style, rules), ProductSearchKind::Products, 0, parent),
      m_style(style), m_rules(std::move(rules))
{
    // The window frees itself once a close is accepted, so an opener must not go on using a plain
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    dbc_Group = box<DataBoundList>(QStringLiteral("dbc_Group"));
    dbc_Category = box<DataBoundList>(QStringLiteral("dbc_Category"));
    txt_ProductCode = box<QLineEdit>(ProductEditorVariants::codeControl(style));
    txt_ProductCodeOld = box<QLineEdit>(QStringLiteral("txt_ProductCodeOld"));
    chk_discontinue = box<QCheckBox>(QStringLiteral("chk_discontinue"));
    txt_Title = box<QPlainTextEdit>(QStringLiteral("txt_Title"));
    dbc_Brand = box<DataBoundList>(QStringLiteral("dbc_Brand"));
    dbc_Unit = box<DataBoundList>(QStringLiteral("dbc_Unit"));
    txt_Scale = box<QLineEdit>(QStringLiteral("txt_Scale"));
    txt_ReOrder = box<QLineEdit>(QStringLiteral("txt_ReOrder"));
    txt_Weight = box<QLineEdit>(QStringLiteral("txt_Weight"));
    txt_Unitprice = box<QLineEdit>(QStringLiteral("txt_Unitprice"));
    txt_Unitprice2 = box<QLineEdit>(QStringLiteral("txt_Unitprice2"));
    txt_SPrice = box<QLineEdit>(QStringLiteral("txt_SPrice"));
    txt_SPrice2 = box<QLineEdit>(QStringLiteral("txt_SPrice2"));
    txt_Remarks = box<QPlainTextEdit>(QStringLiteral("txt_Remarks"));
    // drawBarcode needs this label, which only styles A and B create.
    if (keepsShortCode(style)) {
        picBarcode = new QLabel(this);
        picBarcode->setObjectName(QStringLiteral("picBarcode"));
        picBarcode->setFixedSize(133, 43);
        picBarcode->setStyleSheet(QStringLiteral("background: white; border: 1px solid #888;"));
        headingLayout()->addWidget(picBarcode, 0, Qt::AlignRight);
    }
}

void ProductEditor::fieldChanged(const QString &control)
{
    // A new unit refreshes the scale alone; loose prices already entered stay until a pack price
    // is typed again.
    if (control == QLatin1String("dbc_Unit")) {
        showScale();
        return;
    }
    if (!keepsShortCode(m_style)) return;   // the standard style copies its prices as declared
    // While a pack price is typed the loose price follows it by the unit's pack size.
    QLineEdit *loose = control == QLatin1String("txt_Unitprice") ? txt_Unitprice2
                       : control == QLatin1String("txt_SPrice")  ? txt_SPrice2
                                                                 : nullptr;
    if (!loose) return;
    const QString pack = control == QLatin1String("txt_Unitprice") ? txt_Unitprice->text() : txt_SPrice->text();
    // When no loose price can be worked out, the box keeps what it holds. The loose boxes match
    // neither name tested above, so filling one does not set off another calculation here.
    if (const std::optional<QString> price = ProductFieldRules::loosePrice(pack, txt_Scale->text()))
        setInput(loose->objectName(), *price);
}

void ProductEditor::showScale()
{
    if (txt_Scale) setInput(txt_Scale->objectName(), ProductRecords::unitScaleText(dbc_Unit->boundKey()));
}

void ProductEditor::recordShown()
{
    // The scale is kept with the unit, not with the product, so it has to be fetched again for
    // each record shown.
    showScale();
    if (txt_ProductCodeOld && records().hasRecord()) drawBarcode(txt_ProductCodeOld->text());
}

void ProductEditor::newRecordOffered()
{
    showScale();
    if (txt_ProductCodeOld) drawBarcode(txt_ProductCodeOld->text());
}

void ProductEditor::entrySaved(EditorMode)
{
    // A brand typed new is offered from now on, in its place by name; the
    // brands already offered need no second reading of the books.
    const QString brand = dbc_Brand->currentText().trimmed();
    QList<DataBoundList::Row> rows = dbc_Brand->rows();
    // The match is exact, so a brand differing only in case counts as new and gets its own row.
    for (const DataBoundList::Row &r : rows)
        if (r.text == brand) return;
    if (brand.isEmpty()) return;
    qsizetype at = 0;
    while (at < rows.size() && rows.at(at).text < brand) ++at;
    // The row goes before the first brand that does not sort below it: "Coral" between "Amber" and
    // "Delta" lands at 1. The text serves as its own key because the product stores the brand's
    // name, not an id.
    rows.insert(at, {brand, brand});
    dbc_Brand->setRows(rows);
    dbc_Brand->setBoundKey(brand);
}

void ProductEditor::drawBarcode(const QString &shortCode)
{
    // A blank code or "0" returns without a word; other text brings the message only if MakeEAN13,
    // called here without an image just as a test, gives nothing for it.
    if (ProductRecords::barcodeNumber(shortCode).isEmpty()) {
        // No symbol for a short code that is no number above 0: the last one stays.
        if (!shortCode.trimmed().isEmpty() && Ean13::MakeEAN13(shortCode).isEmpty()
            && shortCode.trimmed() != QLatin1String("0"))
            MessageService::instance().inform(this, Ean13::InvalidNumber);
        return;
    }
    QImage symbol;
    QString fileError;
    Ean13::MakeEAN13(shortCode, &symbol, &fileError);
    picBarcode->setPixmap(QPixmap::fromImage(symbol));
}
