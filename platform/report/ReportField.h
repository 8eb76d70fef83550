#pragma once
// One record field of a report template: what a printed form reads from the
// data it is given, column by column.
//
//   column 1 of the query  ->  field 1 AccountNo   (int4)
//   column 2 of the query  ->  field 2 AccountTitle (text 150)
//
// A value that arrives in another shape is taken into the field's own type:
// a text feeding a number is read as the number it holds. A whole-number
// field loses nothing it is given: an amount keeps its paisa, a number beyond
// the declared width stays whole, and a code (`PartyCode int4`, `ProductCode
// int2`) is kept as the text it is, leading zeros and all. Whatever cannot be
// read leaves the field empty; it never stops the print.

#include <QString>
#include <QVariant>

enum class ReportFieldType { Text, Int2, Int4, Byte, Double, Currency, DateTime, YesNo, Picture };

struct ReportField
{
    QString name;
    ReportFieldType type = ReportFieldType::Text;
    int width = 0; // characters, text fields only (0: no limit)

    // "AccountTitle text 150", "Amount double", "Discontinue yes/no".
    static bool parse(const QString &declaration, ReportField *out, QString *error = nullptr);
    QString declaration() const;
    static QString typeName(ReportFieldType type);

    bool isNumeric() const;
    bool isWholeNumber() const;
    // A field that holds a code (its name ends in "Code"): printed whole,
    // whatever width or whole-number type the form declares for it.
    bool isCode() const;

    // The value as this field holds it:
    //   whole numbers  -> qlonglong, or Money for an amount with paisa
    //   codes          -> QString, as kept
    //   double/currency-> Money (exact to four decimals)
    //   date-time      -> QDateTime, or QDate when no time came with it
    //   yes/no         -> bool
    //   text           -> QString of at most `width` characters (a code: all of it)
    //   picture        -> QImage
    // An invalid QVariant when the value is empty or cannot be taken in.
    QVariant coerce(const QVariant &value) const;
};
