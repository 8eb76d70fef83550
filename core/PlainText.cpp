/*
 * Decides which UTF-16 units a text may keep, and measures and cuts texts by whole characters. The
 * message and the cleaning share one test, so cleaned drops exactly what refusal objects to. That
 * test looks at neighbouring units, because half a surrogate pair can't be judged alone.
 */
#include "PlainText.h"

namespace PlainText {

namespace {
bool isLineBreak(QChar c)
{
    // A tab counts as a line break here, so both are allowed or refused together.
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

// A half of a surrogate pair that has no other half.
bool isLoneHalf(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool refusedAt(const QString &text, qsizetype i, bool lineBreaks)
{
    return isRefused(text.at(i), lineBreaks) || isLoneHalf(text, i);
}
} // namespace

bool isRefused(QChar c, bool lineBreaks)
{
    // Surrogates are of another category and pass here; refusedAt catches the lone ones.
    if (c.category() != QChar::Other_Control) return false;
    return !(lineBreaks && isLineBreak(c));
}

QString refusal(const QString &text, bool lineBreaks)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!refusedAt(text, i, lineBreaks)) continue;
        // Reached only when lineBreaks is false, since otherwise these characters are not refused.
        if (isLineBreak(text.at(i)))
            return QStringLiteral("This text can't hold a line break or tab; please keep it on one line.");
        const QString code = QStringLiteral("%1").arg(text.at(i).unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return QStringLiteral("This text holds a control character (U+%1) that the books do not keep; please type it again.")
            .arg(code);
    }
    return {};
}

QString cleaned(const QString &text, bool lineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!refusedAt(text, i, lineBreaks)) out.append(text.at(i));
    return out;
}

qsizetype length(const QString &text)
{
    qsizetype n = 0;
    // Only the second half of a whole pair is skipped; a lone half still counts as one.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) ++n;
    return n;
}

QString left(const QString &text, qsizetype maxChars)
{
    if (maxChars <= 0) return {};
    qsizetype chars = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool secondHalf = text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate();
        if (secondHalf) continue;
        // Cuts where the next character starts: a letter, an emoji and a letter cut to 2 keep
        // three units, the pair whole.
        if (chars == maxChars) return text.left(i);
        ++chars;
    }
    return text;
}

} // namespace PlainText
