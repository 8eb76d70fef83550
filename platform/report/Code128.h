#pragma once
// Code 128 bar codes for the sticker sheets: a shelf scanner reads the
// product code from the bars printed above it. All-digit codes of even length
// use the dense digit set (two digits a symbol); anything else the text set.

#include <QList>
#include <QString>

namespace Code128 {

// Widths in modules, bar first, alternating bar and space, with the quiet
// zone of ten modules on either side counted in (as leading and trailing spaces).
QList<int> modules(const QString &text);
// The symbol values from the start code to the check symbol, for tests.
QList<int> symbols(const QString &text);

} // namespace Code128
