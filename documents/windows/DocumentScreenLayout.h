#pragma once
// How a document-entry screen is laid out: the header, the entry line, the
// grid, the totals strip and the buttons, top to bottom, each box made and
// named as its kind declares it, then the order Enter follows through them.
// The screen keeps the boxes; this only builds and places them, once.

#include <QList>
#include <QPair>
#include <QString>

class DocumentEntryScreen;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;
class QWidget;
struct HeaderField;
struct LineField;

class DocumentScreenLayout
{
public:
    static void build(DocumentEntryScreen *screen);

private:
    using TotalsStrip = QList<QPair<QString, QWidget *>>;   // the totals' captions and boxes, as shown
    static void buildHeader(DocumentEntryScreen *screen, QVBoxLayout *outer);
    static void buildDeclaredHeader(DocumentEntryScreen *screen, QGroupBox *header, QGridLayout *h, bool noParty);
    static void buildEntryLine(DocumentEntryScreen *screen, QVBoxLayout *outer);
    static void buildGrid(DocumentEntryScreen *screen, QVBoxLayout *outer);
    static TotalsStrip buildTotals(DocumentEntryScreen *screen, QVBoxLayout *outer);
    static void buildButtons(DocumentEntryScreen *screen, QVBoxLayout *outer);
    static void placeInTitleStrip(DocumentEntryScreen *screen, QVBoxLayout *outer, const HeaderField &f);
    static void setEnterOrder(DocumentEntryScreen *screen, const TotalsStrip &cells);
    static void tint(DocumentEntryScreen *screen, const TotalsStrip &cells);
    static QWidget *buildLineBox(DocumentEntryScreen *screen, const LineField &field);
};
