#pragma once
// The phonetic Urdu keyboard of the second-title boxes: the users type Urdu
// on a Latin keyboard (a -> alef, b -> beh, p -> peh ...). The layout is kept
// as the Windows-1256 codes it always produced; the box receives, and the
// books store, the Unicode letters those codes stand for, so the text shows
// and prints with any Arabic-script font and reads the same on both databases.
//
//   typed  b  a  b   ->  codes 200 199 200  ->  "\u0628\u0627\u0628"

#include <QChar>
#include <QtGlobal>

class QWidget;

// The Windows-1256 code the box receives in place of the typed character, or
// 0 for nothing. The three keys R, T and X put their letter (rreh, tteh, jeh)
// into the box themselves at the caret and return 0. Characters outside the
// layout (digits, blank, Backspace, Enter) come back unchanged.
quint16 UrduKeyMap(quint16 typed, QWidget *box);

// The Unicode character of a Windows-1256 code of the layout; codes below 128
// are themselves. A code outside the layout gives QChar() (no character).
QChar Windows1256ToUnicode(quint16 code);
