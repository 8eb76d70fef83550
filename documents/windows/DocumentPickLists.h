#pragma once
// F1 on a document-entry screen: the pick list of the box the clerk stands
// in (the product or the party, by code or by title, a header box's area),
// its choice taken as if typed.

class EntryScreen;
class QWidget;
struct HeaderField;

class DocumentPickLists
{
public:
    // What F1 in a box led to: nothing (the box has no pick list), a choice
    // taken, or a code taken that Enter then follows as if typed.
    enum class Picked { None, Taken, TakenThenEnter };
    static Picked pick(EntryScreen &screen, QWidget *box);
    static void pickProductByCode(EntryScreen &screen);
    static void pickProductByTitle(EntryScreen &screen);
    static void pickPartyByCode(EntryScreen &screen);
    static void pickPartyByTitle(EntryScreen &screen);
    static void pickArea(EntryScreen &screen, const HeaderField &field);
};
