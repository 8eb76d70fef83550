#pragma once
// What a document-entry screen answers, wired once its boxes stand: the
// buttons, what the clerk types, the grid and its cell editor, and the keys
// (Enter, F2, Esc) the boxes take by rules of their own.

class DocumentEntryScreen;

class DocumentScreenWiring
{
public:
    static void wire(DocumentEntryScreen *screen);

private:
    // The number boxes take the number keys alone; a paste passes the same rule.
    static void wireNumberKeys(DocumentEntryScreen *screen);
    static void wireButtons(DocumentEntryScreen *screen);
    static void wireTyping(DocumentEntryScreen *screen);
    static void wireChoices(DocumentEntryScreen *screen);
    static void wireGrid(DocumentEntryScreen *screen);
    static void wireKeys(DocumentEntryScreen *screen);
    static void wireCellEditor(DocumentEntryScreen *screen);
};
