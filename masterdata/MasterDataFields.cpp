/*
 * Builds the descriptions of input boxes from which a master-table editor is set up. Each builder
 * ends in make(), directly or through another builder, and then changes only what its kind of box
 * needs; the rest keeps the defaults of MasterDataField, such as being open in New and Edit and
 * written on every save. The last three functions take a finished field by value, change one
 * member and return the copy, so they can be nested in any order around a builder.
 */
#include "MasterDataFields.h"

namespace MasterDataFields {

namespace {

MasterDataField make(FieldKind kind, const QString &control, const QString &column, const QString &label,
                     int maxLength, const QString &labelName)
{
    MasterDataField f;
    f.kind = kind;
    f.control = control;
    f.column = column;
    f.label = label;
    f.labelName = labelName;
    f.maxLength = maxLength;
    return f;
}

} // namespace

MasterDataField text(const QString &control, const QString &column, const QString &label, int maxLength,
                     const QString &labelName)
{
    return make(FieldKind::Text, control, column, label, maxLength, labelName);
}

MasterDataField notes(const QString &control, const QString &column, const QString &label, int maxLength,
                      const QString &labelName)
{
    return make(FieldKind::Notes, control, column, label, maxLength, labelName);
}

MasterDataField urdu(const QString &control, const QString &column, const QString &label, int maxLength,
                     const QString &labelName)
{
    return make(FieldKind::UrduText, control, column, label, maxLength, labelName);
}

MasterDataField number(const QString &control, const QString &column, const QString &label, int maxLength,
                       const QString &labelName)
{
    MasterDataField f = make(FieldKind::Number, control, column, label, maxLength, labelName);
    f.role = NumberRole::Quantity;
    f.widthTwips = 1200;
    return f;
}

MasterDataField money(const QString &control, const QString &column, const QString &label, int maxLength,
                      const QString &labelName)
{
    MasterDataField f = make(FieldKind::Money, control, column, label, maxLength, labelName);
    f.role = NumberRole::Money;
    f.widthTwips = 1200;
    return f;
}

MasterDataField date(const QString &control, const QString &column, const QString &label, const QString &labelName)
{
    // The length 0 replaces the struct's default of 50. emptyAllowed stays false, so a date that
    // may be stored as Null needs it set on the returned field.
    MasterDataField f = make(FieldKind::Date, control, column, label, 0, labelName);
    f.widthTwips = 1800;
    return f;
}

MasterDataField tickBox(const QString &control, const QString &column, const QString &caption)
{
    return make(FieldKind::TickBox, control, column, caption, 0, {});
}

MasterDataField choice(const QString &control, const QString &column, const QString &label, const QStringList &entries,
                       const QString &labelName)
{
    // The position in entries is what gets stored, so reordering them changes the meaning of rows
    // already saved.
    MasterDataField f = make(FieldKind::Choice, control, column, label, 0, labelName);
    f.entries = entries;
    return f;
}

MasterDataField dataList(const QString &control, const QString &column, const QString &label, const QString &select,
                         const QString &order, const QString &labelName)
{
    // The order stays apart from the select so that a narrowing condition can be added with AND
    // before it.
    MasterDataField f = make(FieldKind::DataList, control, column, label, 0, labelName);
    f.lookup.select = select;
    f.lookup.order = order;
    return f;
}

MasterDataField parentBox(const QString &control, const QString &label, const QString &table, const QString &key,
                          const QString &title, const QString &listCondition, const QString &notChosenText,
                          const QString &storedColumn, const QString &labelName)
{
    // With key RegionID, title RegionTitle and table gen_RegionInfo the select reads "SELECT
    // RegionID, RegionTitle FROM gen_RegionInfo WHERE Discontinue = 0", ordered by "RegionTitle,
    // RegionID": the key settles the order of equal titles. An empty storedColumn makes the box a
    // filter that stores nothing.
    MasterDataField f = dataList(control, storedColumn, label,
                                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE Discontinue = 0").arg(key, title, table),
                                 title + QStringLiteral(", ") + key, labelName);
    f.access = FieldAccess::Browse;
    f.lookup.listCondition = listCondition;
    f.lookup.notChosenText = notChosenText;
    return f;
}

MasterDataField generatedCode(const QString &control, const QString &column, const QString &label, int maxLength,
                              const QString &labelName)
{
    MasterDataField f = make(FieldKind::GeneratedCode, control, column, label, maxLength, labelName);
    // This locks the box only against typing; writes is untouched, so the code is still stored.
    f.access = FieldAccess::Never;
    f.widthTwips = 1200;
    return f;
}

MasterDataField hiddenFlag(const QString &control, const QString &column)
{
    // Hidden and locked, yet a field with a column still counts as stored.
    MasterDataField f = tickBox(control, column, QStringLiteral("Discontinue"));
    f.visible = false;
    f.access = FieldAccess::Never;
    return f;
}

MasterDataField editableFlag(const QString &control, const QString &column)
{
    return tickBox(control, column, QStringLiteral("Discontinue"));
}

MasterDataField holding(NumberRole role, MasterDataField field)
{
    // The kind stays as it was, so a Text box given a role still yields text.
    field.role = role;
    return field;
}

MasterDataField beside(MasterDataField field)
{
    field.besidePrevious = true;
    return field;
}

MasterDataField shownOnly(MasterDataField field)
{
    field.access = FieldAccess::Never;
    return field;
}

} // namespace MasterDataFields
