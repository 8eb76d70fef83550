#pragma once
// F1 on a document-entry screen: the pick list of the box the clerk stands
// in (the product or the party, by code or by title, a header box's area),
// its choice taken as if typed.

class DocumentEntryScreen;
class QWidget;
struct HeaderField;

class DocumentPickLists
{
public:
    // F1 in the box; false where the box has no pick list.
    static bool pick(DocumentEntryScreen *screen, QWidget *box);
    static void pickProductByCode(DocumentEntryScreen *screen);
    static void pickProductByTitle(DocumentEntryScreen *screen);
    static void pickPartyByCode(DocumentEntryScreen *screen);
    static void pickPartyByTitle(DocumentEntryScreen *screen);
    static void pickArea(DocumentEntryScreen *screen, const HeaderField &field);
};
