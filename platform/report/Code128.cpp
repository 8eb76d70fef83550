/*
 * Turns a text into the bar and space widths of a Code 128 symbol in two steps: symbols() picks
 * the character set and adds the check symbol, then modules() looks up each value's widths and
 * adds the stop and the quiet zones. Empty text gives an empty list from both.
 */
#include "Code128.h"

namespace {

// Bar and space widths of the symbols 0..106 (106 is the stop, seven elements).
const char *const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kStop = 106;
constexpr int kQuiet = 10;

bool digitsOnly(const QString &t)
{
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

namespace Code128 {

QList<int> symbols(const QString &text)
{
    QList<int> s;
    if (text.isEmpty()) return s;
    // Pairs need an even length: "1234" becomes 12 and 34, while "123" goes to the text set.
    if (digitsOnly(text) && text.size() % 2 == 0 && text.size() >= 4) {
        s << kStartC;
        for (int i = 0; i < text.size(); i += 2) s << text.mid(i, 2).toInt();
    } else {
        s << kStartB;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            // What the text set cannot hold prints as a question mark.
            s << ((u >= 32 && u <= 126) ? int(u) - 32 : int('?') - 32);
        }
    }
    // The start code counts once, and each later symbol is multiplied by its place. For "1234":
    // 105 + 1*12 + 2*34 = 185, and 185 % 103 = 82.
    int check = s.first();
    for (int i = 1; i < s.size(); ++i) check += i * s.at(i);
    s << check % 103;
    return s;
}

QList<int> modules(const QString &text)
{
    QList<int> widths;
    const QList<int> syms = symbols(text);
    if (syms.isEmpty()) return widths;
    // The zero-width bar keeps even indexes for bars. Six widths a symbol preserve that, and the
    // stop's seventh is a bar, so the closing quiet zone falls on a space.
    widths << 0 << kQuiet; // no bar, then the quiet zone as a space
    auto add = [&](int value) {
        for (const char *p = kPatterns[value]; *p; ++p) widths << (*p - '0');
    };
    for (int v : syms) add(v);
    add(kStop);
    widths << kQuiet;
    return widths;
}

} // namespace Code128
