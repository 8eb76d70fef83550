#pragma once
// The line a clerk takes out of a document's grid into the entry strip to
// change it, and the row it stood in, until it is added again, cleared or
// put back where it was. While it is out the bill does not hold it, so a
// save is refused until the clerk has added or cleared it.

#include "documents/LineLayout.h"

#include <optional>
#include <utility>

class EntryScreen;

class PulledLine
{
public:
    explicit PulledLine(EntryScreen &screen) : m_screen(screen) {}

    // The row's line into the strip; refused, saying so, while the strip holds another.
    bool pull(int row);
    // Enter or F2 on a line brings it back for editing, as the mouse does;
    // the clerk goes on with its quantity.
    void pullCurrent();
    // The line goes back to its row unchanged.
    void putBack();
    // Refuses a save, saying so, while the entry strip holds a product: a line pulled out of the
    // grid or typed there, neither added nor cleared.
    bool leftOut() const;
    bool isOut() const { return m_line.has_value(); }
    // The line as it stood in the grid while it is out; none once added or cleared.
    const DocumentLine *line() const { return m_line ? &m_line->second.line : nullptr; }
    // The line was added again or cleared: nothing is held any more.
    void forget() { m_line.reset(); }

private:
    EntryScreen &m_screen;
    std::optional<std::pair<int, ShownLine>> m_line;
};
