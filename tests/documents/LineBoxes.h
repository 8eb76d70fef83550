#pragma once
// An entry line written as "control=text;control=text", each text read by
// the role its box declares in the layout as the screen reads the clerk's
// keys, and what differs from such a line as its boxes show it, for the
// tests of the line layouts without a widget.

#include "documents/LineLayout.h"

#include <QStringList>

namespace LineBoxes {

inline LineEntry boxes(const LineLayout &l, const QString &texts, bool chosen = true)
{
    LineEntry e;
    e.productChosen = chosen;
    e.ProductID = chosen ? 17 : 0;
    e.ProductTitle = chosen ? QStringLiteral("PANADOL 500MG") : QString();
    for (const QString &pair : texts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        l.type(e, pair.left(at), pair.mid(at + 1));
    }
    return e;
}

// A figure typed in a box, as the clerk types it: read by the box's role.
inline void type(const LineLayout &l, LineEntry &e, const QString &control, const Money &figure)
{
    l.type(e, control, DocumentRules::plainNumber(figure));
}

// Every box the expectation names shows its text; the others are not looked at.
inline QString mismatches(const LineLayout &l, const LineEntry &e, const QString &expected)
{
    QStringList wrong;
    for (const QString &pair : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        const QString control = pair.left(at), shown = l.shown(e, control);
        if (shown != pair.mid(at + 1)) wrong << control + QStringLiteral(" is \"") + shown + QLatin1Char('"');
    }
    return wrong.join(QStringLiteral(", "));
}

} // namespace LineBoxes
