#pragma once
// The reversible scrambler under which the rights texts and the rights
// objects are kept, so that a look at the tables does not show who may do
// what. Each character is exclusive-or'ed with one fixed constant; a text
// shorter than its width is closed by the end mark (code 165) and made up to
// the width with random fill of codes 40 to 114.
//
//   ScrambleText("Form", 15)  -> 4 scrambled characters, the end mark, 10 fill
//   UnscrambleText(that)      -> "Form"
//
// Character codes 1 to 255 are kept as the Unicode characters of the same
// numbers (U+0001 .. U+00FF), so the end mark is U+00A5 on both databases.

#include <QString>

namespace TextScrambler {
// Any whole number from 1 to 31 keeps codes 32..127 within 32..127.
constexpr char16_t kScrambleConstant = 13;
constexpr char16_t kEndMark = 165;
constexpr int kFillLow = 40;
constexpr int kFillHigh = 114;
} // namespace TextScrambler

// Exactly width characters for any width of 1 or more (empty for less).
QString ScrambleText(const QString &plain, int width);
// The plain text: what stands before the first end mark, unscrambled.
QString UnscrambleText(const QString &scrambled);
