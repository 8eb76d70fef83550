#pragma once
// A long statement whose rows come key by key (KeyParts) read a few keys at
// a time (PartRows): the first place's keys at once (the party the form
// prints first), then the next place's until a page's worth of lines came
// or a few parts were read, then the rows of every other key as one
// statement, planned for them as a whole. The keys and their places are
// read first, in the same moment.
//
// Bills of parties A (the busiest), B and C, B and C of one code, then D ..
// Z: A's bills, then B's and C's (one place), then the rest. A first place of more keys
// than a statement takes in a list is read with the rest.

#include "RowParts.h"

#include <vector>

class KeyRows : public RowParts
{
public:
    explicit KeyRows(const KeyParts &parts);

    BoundStatement first(const DbConnection &db) override;
    std::optional<BoundStatement> next(bool rest) override;

    // The most keys a part names.
    static constexpr int kMostKeys = 500;

private:
    const KeyParts m_parts;
    std::vector<QVariantList> m_places;  // the keys of each place, in the statement's order
    size_t m_nextPlace = 0;
    QVariantList m_asked;  // the keys whose rows were asked
};
