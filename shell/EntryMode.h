#pragma once
// The three states of every entry screen (master data, documents, vouchers).
// In Browse the clerk looks through what is stored and nothing can be typed;
// New and Edit open the boxes for one entry, which ends only by saving it or
// cancelling it. The numbers are the ones the screens have always stored.

enum class EntryMode : int {
    Browse = 0,
    Edit = 1,
    New = 2,
};
