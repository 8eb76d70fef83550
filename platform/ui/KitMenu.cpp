/*
 * Recolours the text roles of a highlighted item in the style option alone, after QMenu has filled
 * it, so the action and the menu's own palette stay unchanged.
 */
#include "KitMenu.h"

#include "MenuKit.h"

#include <QStyleOptionMenuItem>

void KitMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    if (!MenuKit::isHighlighted(action)) return;
    const QColor colour = option->palette.color(QPalette::Highlight);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        option->palette.setColor(QPalette::Active, role, colour);
        option->palette.setColor(QPalette::Inactive, role, colour);
    }
}
