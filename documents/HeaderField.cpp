/*
 * Builds header boxes as plain data and converts their values between screen and column. The
 * stored function turns what a box holds into the value kept; shown goes the other way and hands a
 * NULL to cleared when the field asks for that. No state is shared, and the field's kind picks the
 * branch. A choice travels as its index in entries, so reordering entries changes what kept values
 * mean.
 */
#include "HeaderField.h"

#include "DocumentRules.h"

// Members not passed here, such as role and maxLength, keep their defaults until the caller sets
// them.
HeaderField headerField(const QString &control, const QString &caption, HeaderFieldKind kind, const QString &column,
                        HeaderPlace place)
{
    HeaderField f;
    f.control = control;
    f.caption = caption;
    f.kind = kind;
    f.column = column;
    f.place = place;
    return f;
}

namespace HeaderFields {

QVariant stored(const HeaderField &f, const QVariant &shown)
{
    switch (f.kind) {
    case HeaderFieldKind::Text:
        return DocumentRules::storedOptionalText(shown.toString());
    case HeaderFieldKind::Number: {
        const QString typed = shown.toString().trimmed();
        // A blank box gives a null string, which keeps it distinct from a typed 0.
        if (typed.isEmpty()) return QVariant(QMetaType::fromType<QString>());
        // Read as the box's role reads it: cash handed over in paisa, a document's number.
        return NumberRule::read(f.role, typed).toVariant();
    }
    case HeaderFieldKind::Check:
        return shown.toBool() ? 1 : 0;
    case HeaderFieldKind::Choice: {
        // No choice becomes -1, which the range check turns into NULL; with two entries only 0 and
        // 1 are kept.
        const int at = shown.isValid() && !shown.isNull() ? shown.toInt() : -1;
        if (at < 0 || at >= f.entries.size()) return QVariant(QMetaType::fromType<int>());
        return at;
    }
    case HeaderFieldKind::List:
        if (!shown.isValid() || shown.isNull()) return QVariant(QMetaType::fromType<int>());
        return shown;
    }
    return {};
}

QVariant shown(const HeaderField &f, const QVariant &stored)
{
    const bool none = !stored.isValid() || stored.isNull();
    // Must precede the switch, whose branches would show a NULL as empty, unticked or unchosen.
    if (none && f.nullShowsCleared) return cleared(f);
    switch (f.kind) {
    case HeaderFieldKind::Text:
        return none ? QString() : stored.toString();
    case HeaderFieldKind::Number:
        return none ? QString() : DocumentRules::plainNumber(Money::fromVariant(stored));
    case HeaderFieldKind::Check:
        return !none && stored.toInt() != 0;
    case HeaderFieldKind::Choice:
        return none ? -1 : stored.toInt();
    case HeaderFieldKind::List:
        return none ? QVariant() : stored;
    }
    return {};
}

QVariant cleared(const HeaderField &f)
{
    switch (f.kind) {
    case HeaderFieldKind::Text:
    case HeaderFieldKind::Number:
        return f.cleared;
    case HeaderFieldKind::Check:
        return f.cleared == QLatin1String("1");
    case HeaderFieldKind::Choice:
        // When the cleared text names no entry this is -1, the value shown also uses for no
        // choice.
        return int(f.entries.indexOf(f.cleared));
    case HeaderFieldKind::List:
        return QVariant();
    }
    return {};
}

QStringList columns(const QList<HeaderField> &fields)
{
    QStringList c;
    // Boxes without a column are skipped, so positions in the result need not match those in
    // fields.
    for (const HeaderField &f : fields)
        if (!f.column.isEmpty()) c << f.column;
    return c;
}

QList<HeaderField> counterBoxes(const QString &receivedCaption, int receivedLength)
{
    // The customer reference prices the bill; what was handed over is kept
    // with it; the cashier signs the slip and stays from sale to sale.
    HeaderField reference = headerField(QStringLiteral("txt_ArmyNo"), QStringLiteral("Army No"), HeaderFieldKind::Text,
                                        QString(), HeaderPlace::PartyRow);
    reference.maxLength = 100;
    HeaderField received =
        headerField(QStringLiteral("txt_Received"), receivedCaption, HeaderFieldKind::Number, QString(), HeaderPlace::Totals);
    received.maxLength = receivedLength;
    // The default role is DocumentNumber, and stored reads the typed text by role, so cash needs
    // this.
    received.role = NumberRole::Money;
    HeaderField cashier = headerField(QStringLiteral("txt_CashierName"), QStringLiteral("Cashier Name"),
                                      HeaderFieldKind::Text, QString(), HeaderPlace::StatusBar);
    cashier.maxLength = 15;
    cashier.minimumWidth = 120;
    cashier.standing = true;
    return {reference, received, cashier};
}

} // namespace HeaderFields
