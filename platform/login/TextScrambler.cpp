/*
 * Scrambles a text to a fixed width and reads it back; both directions apply the same
 * exclusive-or, so a changed constant would make stored texts unreadable.
 */
#include "TextScrambler.h"

#include <QRandomGenerator>

using namespace TextScrambler;

QString ScrambleText(const QString &plain, int width)
{
    if (width < 1) return {};
    QString out;
    out.reserve(width);
    const QString kept = plain.left(width);
    for (QChar c : kept) out.append(QChar(char16_t(c.unicode() ^ kScrambleConstant)));
    // A text that fills the width gets no mark, so UnscrambleText takes the whole text when it
    // finds none.
    if (out.size() < width) out.append(QChar(kEndMark));
    // The fill changes from call to call; no reader depends on it.
    while (out.size() < width)
        out.append(QChar(char16_t(QRandomGenerator::global()->bounded(kFillLow, kFillHigh + 1))));
    return out;
}

QString UnscrambleText(const QString &scrambled)
{
    const qsizetype end = scrambled.indexOf(QChar(kEndMark));
    const QString kept = end < 0 ? scrambled : scrambled.left(end);
    QString out;
    out.reserve(kept.size());
    for (QChar c : kept) out.append(QChar(char16_t(c.unicode() ^ kScrambleConstant)));
    return out;
}
