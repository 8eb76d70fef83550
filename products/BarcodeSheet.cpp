/*
 * Collects products with label counts and turns them into the rows a sticker report prints. The
 * lookups feed the entry form, add() and takeBack() edit the list, and labels() checks it again,
 * reads each product from the books and emits blank labels first, then one row per sticker. The
 * chosen style decides the capacity, the columns and whether a label carries a drawn EAN-13
 * symbol. Refusals come back as a text with the field to return to, while the queries need a
 * current database connection.
 */
#include "BarcodeSheet.h"

#include "Ean13.h"

#include "masterdata/MasterDataRecords.h"
#include "shell/NumberRule.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportTable.h"
#include "shell/AppConfigRecords.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>

namespace {

// A connection must be current before the first call, as the pointer is dereferenced at once.
DbConnection &books() { return *DbConnection::current(); }

QString capacityMessage(const QString &style)
{
    return QStringLiteral("You can Add only ") + style + QStringLiteral(" No. Of Stickers for this Sheet Style...");
}

// A count of labels: a whole number, a half to the even one.
qint64 countOf(const Money &m)
{
    // units() counts in steps of 1/Scale, so the division gives the whole number: 2.5 becomes 2
    // and 3.5 becomes 4.
    return m.rounded(0).units() / Money::Scale;
}

// Label counts stand in a small whole number on the sheet.
constexpr qint64 MostLabels = 32767;

} // namespace

QList<BarcodeSheet::Style> BarcodeSheet::styles()
{
    // Order matters: style() falls back to the entry at index 3, so a style inserted before "96"
    // would change that fallback.
    return {{QStringLiteral("33"), 33, &Cls_Business::rpt_BarCode, false},
            {QStringLiteral("56"), 56, &Cls_Business::rpt_BarCodeB, false},
            {QStringLiteral("65"), 65, &Cls_Business::rpt_BarCodeA, false},
            {QStringLiteral("96"), 96, &Cls_Business::rpt_BarCodeC, false},
            {QStringLiteral("9999"), 9999, &Cls_Business::rpt_BarCodeD, true}};
}

BarcodeSheet::Style BarcodeSheet::style(const QString &text)
{
    for (const Style &s : styles())
        if (s.text == text) return s;
    // A text that matches no style is treated as "96", so its limit is 96 labels.
    return styles().at(3);
}

QList<ProductLookupRow> BarcodeSheet::categories()
{
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(QStringLiteral(
        "SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo WHERE Discontinue = 0 ORDER BY CategoryTitle"));
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

QList<ProductLookupRow> BarcodeSheet::products(const QVariant &categoryId)
{
    QString sql = QStringLiteral("SELECT ProductID, ProductTitle FROM vw_ProductsInfo WHERE Discontinue = 0");
    QVariantList params;
    // Without a category the filter is left off and the active products of all categories are
    // listed.
    if (categoryId.isValid() && !categoryId.isNull()) {
        sql += QStringLiteral(" AND CategoryID = ?");
        params << categoryId.toLongLong();
    }
    QList<ProductLookupRow> rows;
    QSqlQuery q = books().exec(sql + QStringLiteral(" ORDER BY ProductTitle"), params);
    while (q.next()) rows << ProductLookupRow{q.value(0), q.value(1).toString()};
    return rows;
}

QString BarcodeSheet::codeOf(qint64 productId)
{
    QSqlQuery q = books().exec(QStringLiteral("SELECT ProductCodeOld, ProductCode FROM vw_ProductsInfo WHERE ProductID = ?"),
                               {productId});
    if (!q.next()) return {};
    // A null and an empty old code are treated alike: both fall through to ProductCode. An unknown
    // product has already returned an empty string.
    const QString old = q.value(0).isNull() ? QString() : q.value(0).toString();
    return old.isEmpty() ? q.value(1).toString() : old;
}

std::optional<BarcodeSheet::Found> BarcodeSheet::findByCode(const QString &code)
{
    // Only ProductCode is compared, so an old code, which codeOf() prefers to show, is not looked
    // up here.
    QSqlQuery q = books().exec(QStringLiteral("SELECT ProductID, Opening FROM vw_ProductsInfo WHERE ProductCode = ?"),
                               {code.trimmed()});
    if (!q.next()) return std::nullopt;
    return Found{q.value(0).toLongLong(), MasterDataRecords::numberText(q.value(1))};
}

QString BarcodeSheet::symbolCode(const QString &shortCode, const QString &code)
{
    return ProductRecords::barcodeNumber(shortCode).isEmpty() ? code : shortCode;
}

QString BarcodeSheet::symbolCode(qint64 productId)
{
    QSqlQuery q = books().exec(QStringLiteral("SELECT ProductCodeOld, ProductCode FROM vw_ProductsInfo WHERE ProductID = ?"),
                               {productId});
    if (!q.next()) return {};
    return symbolCode(q.value(0).isNull() ? QString() : q.value(0).toString(), q.value(1).toString());
}

Money BarcodeSheet::total() const
{
    Money sum;
    for (const Line &l : m_lines) sum += l.labels;
    return sum.rounded(2);
}

// The checks run in a fixed order and the first that fails is reported, so a repeated product that
// also exceeds the sheet gets the capacity message. With 30 labels listed on style "33", 3 more
// make 33 and pass, while 4 more make 34 and are refused.
std::optional<BarcodeSheet::Refusal> BarcodeSheet::add(const Line &line, const QString &styleText)
{
    if (line.productId <= 0) return Refusal{QStringLiteral("Product Name is Missing"), Focus::Product};
    if (line.labels <= Money())
        return Refusal{QStringLiteral("Product No. Of Sticker Printing Quantity is Missing"), Focus::Labels};
    if (Money::fromWhole(style(styleText).capacity) < total() + line.labels)
        return Refusal{capacityMessage(styleText), Focus::Labels};
    for (const Line &l : m_lines)
        if (l.productId == line.productId) return Refusal{QStringLiteral("This Product has Been Already Entered..."), Focus::Product};
    m_lines << line;
    return std::nullopt;
}

BarcodeSheet::Line BarcodeSheet::takeBack(int row)
{
    // A row outside the list gives an empty Line, whose product id 0 add() would refuse.
    if (row < 0 || row >= m_lines.size()) return {};
    return m_lines.takeAt(row);
}

std::optional<BarcodeSheet::Refusal> BarcodeSheet::labels(const PrintOptions &o, Print *out) const
{
    if (total().isZero())
        return Refusal{QStringLiteral("Please Add At least one  Sticker for Print Barcode Sheet..."), Focus::Labels};
    const Style s = style(o.styleText);
    // Checked again because the style may differ from the one the lines were added under: 60
    // labels accepted on "65" are refused on "56". Blank labels are not counted against the
    // capacity.
    if (Money::fromWhole(s.capacity) < total()) return Refusal{capacityMessage(o.styleText), Focus::Labels};
    // A negative count is taken as 0.
    const qint64 empty = std::max<qint64>(0, countOf(NumberRule::read(NumberRole::Count, o.emptyLabels)));
    if (empty > MostLabels)
        return Refusal{QStringLiteral("At most %1 Empty Labels can be printed before the stickers.").arg(MostLabels),
                       Focus::None};
    const QString prefix = o.prefix.size() >= 2 ? o.prefix : QString();

    // Rows are filled by position, so the blank and product rows below must keep the number and
    // order of these columns: four for the roll, three for a sheet.
    auto rows = s.roll ? std::make_shared<ReportTable>(QStringList{"SalePrice", "ProductTitle", "ProductCode", "BarCodeImage"})
                       : std::make_shared<ReportTable>(QStringList{"SRate", "ItemName", "ItemCode"});
    const QVariant none;
    for (qint64 i = 0; i < empty; ++i)
        rows->addRow(s.roll ? QVariantList{QStringLiteral("."), QString(), none, none}
                            : QVariantList{QStringLiteral("."), QString(), none});
    // Declared outside the loop so that the last product's symbol is still there for
    // Print::lastSymbol; on the sheet styles it stays empty.
    QByteArray symbol;
    for (const Line &l : m_lines) {
        const qint64 n = countOf(l.labels);
        // add() accepts any count above zero, so a line may still round to nothing: 0.5 goes to
        // the even 0 and is skipped, 1.5 prints 2 labels.
        if (n <= 0) continue;
        // Title, codes and price are read at print time, so changes made in the books since the
        // line was added are printed.
        QSqlQuery q = books().exec(QStringLiteral("SELECT ProductTitle, ProductCode, SalePrice, ProductCodeOld"
                                                  " FROM vw_ProductsInfo WHERE ProductID = ?"),
                                   {l.productId});
        if (!q.next())
            return Refusal{QStringLiteral("The product %1 is no longer in the books. Take its line out of the list.")
                               .arg(l.title), Focus::None};
        const QString title = q.value(0).toString();
        const QString code = prefix + q.value(1).toString();
        // Rupees and paisa; no sale price, no price text.
        const QString price = q.value(2).isNull() ? QString()
                                                  : QStringLiteral("Rs.") + Money::fromVariant(q.value(2)).toString(2)
                                                        + QStringLiteral("/-");
        QVariantList row;
        if (s.roll) {
            // Each label carries its own product's symbol, made of the product's
            // codes as the books hold them, not of the code the line was typed by.
            const QString source = symbolCode(q.value(3).isNull() ? QString() : q.value(3).toString(), q.value(1).toString());
            QImage picture;
            // An empty result means the code was refused. A successful call also writes the
            // drawing to Ean13's picture file, each product overwriting the one before.
            if (Ean13::MakeEAN13(source, &picture).isEmpty())
                return Refusal{QStringLiteral("The bar code of %1 cannot be made from its code \"%2\": an EAN-13 bar code "
                                              "needs a number of at most 12 digits, or 13 with a sound check digit. "
                                              "Nothing has been printed.").arg(title, source),
                               Focus::None};
            // Opening the buffer for writing does not truncate the array, so old bytes must go
            // first. Rows already added keep their own bitmap, because QByteArray detaches when
            // changed.
            symbol.clear();
            QBuffer buffer(&symbol);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "BMP");
            // A prefix in use keeps the price on the label even with hideRate set. A one-character
            // prefix was dropped above and so counts as none.
            const bool companyInstead = o.hideRate && prefix.isEmpty();
            // The prefix appears in the printed code but not in the symbol, which is made from the
            // product's own codes.
            row = {companyInstead ? o.companyName : price, title, code, symbol};
        } else {
            // The sheets' bars carry the code's characters as they stand; one
            // the bars cannot carry would print a label that scans as another code.
            for (const QChar c : code)
                if (c.unicode() < 32 || c.unicode() > 126)
                    return Refusal{QStringLiteral("The bar code of %1 cannot be made from its code \"%2\": a sticker's bar "
                                                  "code carries letters, digits and signs of the keyboard only. Nothing "
                                                  "has been printed.").arg(title, code),
                                   Focus::None};
            // Style "56" gives up the title for the unprefixed code: with prefix "PK" and code
            // 110001, the title line reads "Art.# : 110001" and the code column "PK110001".
            row = {price, o.styleText == QLatin1String("56") ? QStringLiteral("Art.# : ") + q.value(1).toString() : title,
                   code};
        }
        for (qint64 k = 0; k < n; ++k) rows->addRow(row);
    }
    // Filled only after all lines have passed, so a refusal leaves the caller's Print untouched. A
    // null out makes the call a check alone.
    if (out) *out = Print{rows, s, symbol};
    return std::nullopt;
}

void BarcodeSheet::StoreBarcodeImage(const QByteArray &bitmap)
{
    // Only DbError is swallowed; any other exception still reaches the caller.
    try {
        DbConnection &db = books();
        TransactionGuard tx(db);
        AppConfigRecords::storeBarCodeImage(db, bitmap);
        tx.commit();
    } catch (const DbError &) {
        // The roll prints from its own symbols; the kept copy is only a convenience.
    }
}
