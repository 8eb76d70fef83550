/*
 * Turns a typed Latin character into a Windows-1256 code, and such a code into its Unicode letter.
 * UrduKeyMap tries the self-inserting keys first, then the layout, and otherwise hands the
 * character back unchanged. A result of 0 tells the caller that nothing is left to insert. The
 * tables hold no state, so the only thing changed is the text box passed in.
 */
#include "UrduKeyMap.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Both sides are compared as 16-bit numbers, so upper and lower case are separate keys: 'a' gives
// 199 and 'A' gives 194.
struct KeyCode { char16_t key; quint16 code; };

// The layout, in the order it is looked up; the first match decides.
constexpr KeyCode kLayout[] = {
    {u'+', 194}, {u'=', 196}, {u'-', 195}, {u'`', 240}, {u'~', 242}, {u'*', 241},
    {u'A', 194}, {u'a', 199}, {u'B', 246}, {u'b', 200}, {u'C', 203}, {u'c', 141},
    {u'D', 143}, {u'd', 207}, {u'E', 0},   {u'e', 218}, {u'F', 0},   {u'f', 221},
    {u'G', 219}, {u'g', 144}, {u'H', 205}, {u'h', 170}, {u'I', 198}, {u'i', 236},
    {u'%', 237}, {u'$', 198}, {u'J', 214}, {u'j', 204}, {u'K', 206}, {u'k', 223},
    {u'L', 0},   {u'l', 225}, {u'M', 199}, {u'm', 227}, {u'N', 159}, {u'n', 228},
    {u'O', 201}, {u'o', 192}, {u'P', 245}, {u'p', 129}, {u'Q', 184}, {u'q', 222},
    {u'r', 209}, {u'S', 213}, {u's', 211}, {u't', 202}, {u'U', 145}, {u'u', 193},
    {u'V', 217}, {u'v', 216}, {u'W', 123}, {u'w', 230}, {u'x', 212}, {u'Y', 0},
    {u'y', 255}, {u'Z', 208}, {u'z', 210}, {u'(', 41},  {u')', 40},
};

// Keys that put their letter into the box themselves.
constexpr KeyCode kInserting[] = {{u'R', 154}, {u'T', 138}, {u'X', 142}};

// A code above 127 that the layout or the inserting keys give needs a row here, or its letter
// comes out as the null character.
struct CodePoint { quint16 code; char16_t unicode; };

// Windows-1256 as far as the layout uses it above 127.
constexpr CodePoint kWindows1256[] = {
    {129, 0x067E}, {138, 0x0679}, {141, 0x0686}, {142, 0x0698}, {143, 0x0688}, {144, 0x06AF},
    {145, 0x2018}, {154, 0x0691}, {159, 0x06BA}, {170, 0x06BE}, {184, 0x00B8}, {192, 0x06C1},
    {193, 0x0621}, {194, 0x0622}, {195, 0x0623}, {196, 0x0624}, {198, 0x0626}, {199, 0x0627},
    {200, 0x0628}, {201, 0x0629}, {202, 0x062A}, {203, 0x062B}, {204, 0x062C}, {205, 0x062D},
    {206, 0x062E}, {207, 0x062F}, {208, 0x0630}, {209, 0x0631}, {210, 0x0632}, {211, 0x0633},
    {212, 0x0634}, {213, 0x0635}, {214, 0x0636}, {216, 0x0637}, {217, 0x0638}, {218, 0x0639},
    {219, 0x063A}, {221, 0x0641}, {222, 0x0642}, {223, 0x0643}, {225, 0x0644}, {227, 0x0645},
    {228, 0x0646}, {230, 0x0648}, {236, 0x0649}, {237, 0x064A}, {240, 0x064B}, {241, 0x064C},
    {242, 0x064D}, {245, 0x064F}, {246, 0x0650}, {255, 0x06D2},
};

// Puts the letter in at the start of the selection (the selected characters
// stay) and leaves the caret just after it.
void insertAtCaret(QWidget *box, QChar letter)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        const int p = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        // With "abcd" and "bc" selected, p is 1: the letter lands between a and b, and all four
        // characters stay.
        QString s = line->text();
        s.insert(p, letter);
        line->setText(s);
        // setText moves the caret to the end of the text, so it has to be put back behind the new
        // letter.
        line->setCursorPosition(p + 1);
        return;
    }
    QTextCursor cursor;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) cursor = plain->textCursor();
    else if (auto *rich = qobject_cast<QTextEdit *>(box)) cursor = rich->textCursor();
    else return;
    const int p = cursor.selectionStart();
    // insertText would replace a selection, so the selection is dropped first and the caret set to
    // where it began.
    cursor.clearSelection();
    cursor.setPosition(p);
    cursor.insertText(QString(letter));
    cursor.setPosition(p + 1);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) plain->setTextCursor(cursor);
    else if (auto *rich = qobject_cast<QTextEdit *>(box)) rich->setTextCursor(cursor);
}

} // namespace

QChar Windows1256ToUnicode(quint16 code)
{
    if (code < 128) return QChar(code);
    for (const CodePoint &c : kWindows1256)
        if (c.code == code) return QChar(c.unicode);
    return {};
}

quint16 UrduKeyMap(quint16 typed, QWidget *box)
{
    for (const KeyCode &k : kInserting) {
        if (k.key == typed) {
            // The letter must be in the box before 0 goes back, because the caller swallows the
            // key on 0.
            insertAtCaret(box, Windows1256ToUnicode(k.code));
            return 0;
        }
    }
    for (const KeyCode &k : kLayout)
        if (k.key == typed) return k.code;
    // A digit such as '5' comes back as 53, equal to what was typed, which the caller reads as a
    // key to leave alone.
    return typed;
}
