#pragma once
// A key, a paste or a drop a box refuses is told by the box, where the clerk
// is looking: a short sound and a tip under the box saying what it takes. The
// box itself keeps what it held; nothing of the refused key reaches it.
//
//   RefusedKey::tell(txt_Quantity, rule.keysTaken());   // "-" in a quantity

#include <QString>

class QWidget;

class RefusedKey
{
public:
    static void tell(QWidget *box, const QString &why);
    // The words of a box's length limit.
    static QString lengthLimit(int chars);
};
