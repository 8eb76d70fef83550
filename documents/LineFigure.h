#pragma once
// What a number box of the entry line holds: a figure, or none at all. A box
// the clerk left blank is not a box holding 0: it stays blank on the screen
// until a rule writes a figure there, and the line counts it as nothing.
//
//   "12.5" typed in the rate      -> 12.5
//   the quantity left blank       -> blank (its value 0), shown ""
//   a rule writes 0 into the rate -> 0, shown "0"

#include "core/Money.h"

#include <QString>

class LineFigure
{
public:
    // A blank box.
    LineFigure() = default;
    explicit LineFigure(const Money &value) : m_value(value), m_blank(false) {}
    static LineFigure blank() { return LineFigure(); }

    bool isBlank() const { return m_blank; }
    // What the line counts: 0 while the box is blank.
    const Money &value() const { return m_value; }
    // What the box shows of it: every figure of the line plain, with no
    // places it does not need (25, 12.5, 8.3333); a blank box nothing.
    QString shown() const;

    bool operator==(const LineFigure &) const = default;

private:
    Money m_value;
    bool m_blank = true;
};
