#pragma once
// A sheet of price stickers: products, each with a number of labels, laid
// out on one of five label styles. Four are sheets of a fixed number of
// labels; "9999" is a continuous roll whose labels carry an EAN-13 symbol.
//
//   3 empty labels, PANADOL x 2, BRUFEN x 1 on "96"
//     -> 6 labels: 3 blank, 2 of PANADOL, 1 of BRUFEN, in that order
//   style "56" -> the title line reads "Art.# : 110001"
//   BarCode "PK" -> every code reads "PK110001"
//
// On the roll every label shows its own product's EAN-13 symbol, the one the
// product editor draws, however the line was entered:
//   short code 1230001, code 000012300013 -> bars 0000012300013, which the
//   counter's scanner reads back as the product code 000012300013

#include "ProductRecords.h"

#include "core/Money.h"
#include "platform/report/Cls_Business.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ReportTable;

class BarcodeSheet
{
public:
    // One line of the list: the product, the code as it stood in the code
    // box, its title, and how many labels.
    struct Line
    {
        qint64 productId = 0;
        QString code;
        QString title;
        Money labels;
    };
    // Where the operator goes back to after a refusal.
    enum class Focus { None, Product, Labels, Code };
    struct Refusal
    {
        QString text;
        Focus focus = Focus::None;
    };
    struct Style
    {
        QString text;
        int capacity = 0;
        Cls_Business::Method method = nullptr;
        bool roll = false;
    };

    // "33", "56", "65", "96", "9999", in list order.
    static QList<Style> styles();
    static Style style(const QString &text);

    // The active categories, and the active products (of a category when one is chosen), by title.
    static QList<ProductLookupRow> categories();
    static QList<ProductLookupRow> products(const QVariant &categoryId);
    // The code the code box shows for a product: its old code, else its code.
    static QString codeOf(qint64 productId);
    // The product whose ProductCode is the typed code, and its opening quantity as text.
    struct Found
    {
        qint64 productId = 0;
        QString opening;
    };
    static std::optional<Found> findByCode(const QString &code);
    // The code a product's EAN-13 symbol is made of, as the product editor
    // draws it: its short code when that is a number above 0, else its code.
    static QString symbolCode(const QString &shortCode, const QString &code);
    static QString symbolCode(qint64 productId);

    const QList<Line> &lines() const { return m_lines; }
    // The total of the labels listed, blank labels aside.
    Money total() const;
    // Adds the line, or says why not (nothing chosen, no labels, more than
    // the style holds, a product listed already).
    std::optional<Refusal> add(const Line &line, const QString &styleText);
    // Takes the line out of the list, for changing and adding again.
    Line takeBack(int row);
    void clear() { m_lines.clear(); }

    // The labels in print order, as the style's template reads them; or why
    // nothing can be printed. The roll's labels each carry their product's
    // symbol as a bitmap.
    struct Print
    {
        std::shared_ptr<ReportTable> rows;
        Style style;
        QByteArray lastSymbol;   // the roll's last symbol, kept in the settings record
    };
    struct PrintOptions
    {
        QString styleText;
        QString emptyLabels;
        bool hideRate = false;
        QString companyName;
        QString prefix;          // the setting BarCode; used from two characters on
    };
    std::optional<Refusal> labels(const PrintOptions &options, Print *out) const;

    // Keeps the roll's symbol in the settings record's picture column, for
    // whatever else reads it; an empty picture clears it. Errors are ignored:
    // the print itself does not depend on it.
    static void StoreBarcodeImage(const QByteArray &bitmap);

private:
    QList<Line> m_lines;
};
