#pragma once
// What a text box, and the logic under it, keeps of a typed or pasted text.
// NUL and the other control characters never reach the books (a pasted
// spreadsheet cell can bring them along); line breaks only where the box is
// one of several lines. Lengths count characters as the counter clerk sees
// them, so an emoji or any other character of two UTF-16 halves counts once
// and is never cut in two.

#include <QString>

namespace PlainText {

// True for a character no text of the books holds: a control character
// (a line break or tab only when lineBreaks is false), or half a pair.
bool isRefused(QChar c, bool lineBreaks);
// Empty when the text may be kept; otherwise why not, for the operator.
QString refusal(const QString &text, bool lineBreaks = false);
// The text without the refused characters.
QString cleaned(const QString &text, bool lineBreaks = false);
// Characters, a surrogate pair counting as one.
qsizetype length(const QString &text);
// The first maxChars characters, never half of a pair.
QString left(const QString &text, qsizetype maxChars);

} // namespace PlainText
