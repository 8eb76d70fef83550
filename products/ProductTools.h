#pragma once
// What the bulk product tools (the rates grids, the group shifting) share
// without a window: the books they stand on, and a code read as a number.

#include <QString>

namespace ProductTools {

// The first of a session, a working day and a product that the books lack,
// as the tools say it; empty when all are there.
QString missingPrecondition();

// A text read as a number and written out as plain digits: "0012" gives
// "12", "12a" gives "12", "abc" gives "0".
QString plainNumber(const QString &text);

} // namespace ProductTools
