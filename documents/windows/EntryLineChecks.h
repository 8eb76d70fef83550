#pragma once
// The checks a line typed into the entry strip passes before it joins the
// bill, each saying why it refuses: the layout's own rules, a product on a
// line already, the stock (asking the clerk where it does not cover the
// quantity) and the amounts the books keep.

#include "documents/LineLayout.h"

class EntryScreen;

class EntryLineChecks
{
public:
    explicit EntryLineChecks(EntryScreen &screen) : m_screen(screen) {}

    // False, the clerk told, where the line or the bill with it would go beyond what the books keep.
    bool withinTheBooks(const LineEntry &typed) const;
    // The layout's rules, the product's lines and the stock; false once the clerk has been told why.
    bool passes(const LineEntry &typed) const;
    // Whether the stock lets the quantity go out, asking the clerk when it does not.
    bool stockAllows(qint64 productID, const QString &title, const Money &quantity, const Money &onScreen) const;

private:
    // Whether the product is on a line already; the invoices say so, the
    // board asks whether to add it again.
    bool productInGrid(const LineEntry &typed) const;

    EntryScreen &m_screen;
};
