#pragma once
// An entry line written as "control=text;control=text", and what differs
// from such a line, for the tests of the line layouts without a widget.

#include "documents/LineLayout.h"

#include <QStringList>

namespace LineBoxes {

inline LineEntry boxes(const QString &texts, bool chosen = true)
{
    LineEntry e;
    e.productChosen = chosen;
    e.ProductID = chosen ? 17 : 0;
    e.ProductTitle = chosen ? QStringLiteral("PANADOL 500MG") : QString();
    for (const QString &pair : texts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        e.setText(pair.left(at), pair.mid(at + 1));
    }
    return e;
}

// Every box the expectation names holds its text; the others are not looked at.
inline QString mismatches(const LineEntry &e, const QString &expected)
{
    QStringList wrong;
    const LineEntry want = boxes(expected);
    for (auto it = want.texts.cbegin(); it != want.texts.cend(); ++it)
        if (e.text(it.key()) != it.value()) wrong << it.key() + QStringLiteral(" is \"") + e.text(it.key()) + QLatin1Char('"');
    return wrong.join(QStringLiteral(", "));
}

} // namespace LineBoxes
