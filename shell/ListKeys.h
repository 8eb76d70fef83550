#pragma once
// The keys of a list box the clerk chooses from (Show In, a style, a sector):
// a letter chooses the first entry it begins (Qt's own search), and the Space
// bar chooses nothing and opens nothing, so that a name typed into the list
// by mistake ("CITY MEDICOS") never leaves it open over the boxes that follow.
// F4 and Alt+Down still open it. A list that takes typed text is left alone:
// there the space is part of what is typed.
//
//   ListKeys::install(Cbo_ShowIn);

#include <QObject>

class QComboBox;

class ListKeys : public QObject
{
    Q_OBJECT
public:
    static void install(QComboBox *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ListKeys(QComboBox *box);
};
