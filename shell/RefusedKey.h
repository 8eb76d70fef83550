#pragma once
// A key, a paste or a drop a box refuses is told by the box, where the clerk
// is looking: a short sound and a tip under the box saying what it takes. The
// box itself keeps what it held; nothing of the refused key reaches it.
//
//   RefusedKey::tell(txt_Quantity, rule.keysTaken());   // "-" in a quantity
//
// The tip is only read: a click on the spot it stands over reaches the button
// beneath it ("Save + Print" under the cash box), and the keyboard stays
// where it was.

#include <QString>

class QWidget;

class RefusedKey
{
public:
    static void tell(QWidget *box, const QString &why);
    // The tip under the box, without the sound: for a box that explains itself.
    static void showTip(QWidget *box, const QString &text);
    // The words of a box's length limit.
    static QString lengthLimit(int chars);
};
