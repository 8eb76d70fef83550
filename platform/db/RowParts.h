#pragma once
// The parts a long statement is read in, one after another inside the
// reader's one moment of the books (PartRows): the first small, so that the
// first page is up while the server still works on the rest, and at last
// the rest at once, planned for it as a whole. The rows of the parts, one
// part after another, are the whole statement's rows in its own order.
//
// A period's days (PeriodRows), a party's bills in the order the form
// prints its parties (KeyRows).

#include "BoundStatement.h"

#include <optional>

class DbConnection;

class RowParts
{
public:
    virtual ~RowParts() = default;
    // The first part's statement; what it needs to know of the books first
    // (the keys in the form's order) is read on `db`.
    virtual BoundStatement first(const DbConnection &db) = 0;
    // The next part's statement, or none when no row is left to ask; with
    // `rest`, every row left at once.
    virtual std::optional<BoundStatement> next(bool rest) = 0;
};
