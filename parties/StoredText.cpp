#include "StoredText.h"

namespace {

QString replaceBreaks(const QString &typed, const QString &by)
{
    QString text = typed;
    // A box gives its line breaks as line feeds; text pasted from elsewhere
    // may bring carriage returns with them.
    text.replace(QStringLiteral("\r\n"), by);
    text.replace(QLatin1Char('\n'), by);
    text.replace(QLatin1Char('\r'), by);
    return text.trimmed();
}

} // namespace

namespace StoredText {

QString withoutBreaks(const QString &typed)
{
    return replaceBreaks(typed.trimmed(), QString());
}

QString breaksAsBlanks(const QString &typed)
{
    return replaceBreaks(typed.trimmed(), QStringLiteral(" "));
}

} // namespace StoredText
