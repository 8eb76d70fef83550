#pragma once
// A drop-down of the main menu that draws an item in the system highlight
// colour when the item asks for it (the menu kit's "highlight" look): the
// everyday commands of a shop stand out from the rarely used ones.

#include <QMenu>

class KitMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
