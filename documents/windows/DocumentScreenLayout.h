#pragma once
// How a document-entry screen is laid out: the header, the entry line, the
// grid, the totals strip and the buttons, top to bottom, each box made and
// named as its kind declares it, then the order Enter follows through them.
// This only builds and places the boxes, once: the screen's shared boxes
// are set where they are made, and the kind's own are handed back (Built)
// for the screen to keep.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class DocumentEntryScreen;
class GridCellEditor;
class QFrame;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ScreenBehaviour;
struct HeaderField;
struct LineField;

class DocumentScreenLayout
{
public:
    // What the layout made that the screen reaches by the kind's control names.
    struct Built {
        QFrame *entryFrame = nullptr;
        QHash<QString, QWidget *> headerBoxes;
        QHash<QString, QPushButton *> headerButtons;   // by the control of the box they stand beside
        QHash<QString, QWidget *> lineBoxes;
        // Over the grid when the layout lets a cell be changed in place.
        GridCellEditor *cellEditor = nullptr;
    };
    using Behaviours = std::vector<std::unique_ptr<ScreenBehaviour>>;

    // The behaviours build their boxes beside the grid and in the status bar.
    static Built build(DocumentEntryScreen *screen, const Behaviours &behaviours);

private:
    using TotalsStrip = QList<QPair<QString, QWidget *>>;   // the totals' captions and boxes, as shown
    static void buildHeader(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer);
    static void buildDeclaredHeader(DocumentEntryScreen *screen, Built &parts, QGroupBox *header, QGridLayout *h, bool noParty);
    static void buildEntryLine(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer);
    static void buildGrid(DocumentEntryScreen *screen, Built &parts, const Behaviours &behaviours, QVBoxLayout *outer);
    static TotalsStrip buildTotals(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer);
    static void buildButtons(DocumentEntryScreen *screen, Built &parts, const Behaviours &behaviours, QVBoxLayout *outer);
    static void placeInTitleStrip(DocumentEntryScreen *screen, Built &parts, QVBoxLayout *outer, const HeaderField &f);
    static void setEnterOrder(DocumentEntryScreen *screen, Built &parts, const TotalsStrip &cells);
    static void tint(DocumentEntryScreen *screen, Built &parts, const TotalsStrip &cells);
    static QWidget *buildLineBox(const Built &parts, const LineField &field);
};
