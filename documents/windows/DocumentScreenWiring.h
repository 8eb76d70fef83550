#pragma once
// What a document-entry screen answers, wired once its boxes stand: the
// buttons, what the clerk types, the grid and its cell editor, and the keys
// (Enter, F2, Esc) the boxes take by rules of their own. The boxes are the
// screen's shown ones; what they lead to is the screen's handlers (h).

class DocumentEntryScreen;
class DocumentScreenHandlers;

class DocumentScreenWiring
{
public:
    static void wire(DocumentEntryScreen *screen, DocumentScreenHandlers *h);

private:
    // The number boxes take the number keys alone; a paste passes the same rule.
    static void wireNumberKeys(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireButtons(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireTyping(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireChoices(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireGrid(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireKeys(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
    static void wireCellEditor(DocumentEntryScreen *screen, DocumentScreenHandlers *h);
};
