#pragma once
// Where the keyboard is, on every window of the program alike: the box, the
// list, the grid cell, the check box or the button that has the focus wears
// a strong frame of one colour, which reads on the white, light green and
// yellow of the entry boxes and on the blue of a chosen row. A disabled box
// never has the keyboard and so never wears it.
//
// One rule for the whole program, set once on the application when the main
// window is built: a style sheet gives the boxes and lists their border (it
// sets nothing else, so each keeps its colour), and the style draws the same
// ring around a button, a check box or a tool button, and as the focus
// rectangle of a grid's or a tree's current cell and of a tab.

#include <QColor>
#include <QProxyStyle>

class FocusLook : public QProxyStyle
{
    Q_OBJECT
public:
    // Sets the look on the application; later calls do nothing.
    static void install();
    static QColor colour();
    // The style sheet rules (in the program's colour).
    static QString styleSheet();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    explicit FocusLook(QStyle *base);
    static void ring(QPainter *painter, const QRect &rect);
};
