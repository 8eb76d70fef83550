/*
 * Joins the start text, the chosen criteria and the dates into one caption, with a comma only
 * where text already stands before the part.
 */
#include "CriteriaCaption.h"

#include "core/SystemDates.h"

namespace CriteriaCaption {

QString build(const QString &startText, const Named &chosen, const QDate &from, const QDate &to, const QString &oneDate, bool withDates)
{
    QString text = startText;
    auto append = [&text](const QString &part) {
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += part;
    };
    for (const auto &c : chosen) append(c.first + c.second);
    if (!withDates) return text;
    const QString fromText = from.isValid() ? SystemDates::listText(from) : QString();
    const QString toText = to.isValid() ? SystemDates::listText(to) : QString();
    // Two null dates also compare equal and print `oneDate` alone; one invalid date leaves its
    // side blank.
    if (from != to)
        append(QStringLiteral(" From :") + fromText + QStringLiteral(" To ") + toText);
    else
        append(oneDate + fromText);
    return text;
}

} // namespace CriteriaCaption
