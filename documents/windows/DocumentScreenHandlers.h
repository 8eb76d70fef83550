#pragma once
// What a document-entry screen does when the clerk works its boxes: the
// buttons, what is typed into the header, the line and the totals, the grid
// and the keys. The screen answers these itself, out of sight of its users;
// the wiring (DocumentScreenWiring) connects the boxes' signals to them and
// never reaches into the screen otherwise.
//
//   connect(screen->cmd_New, &QPushButton::clicked, screen, [h] { h->newClicked(); });

#include "shell/NumberRule.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class DocumentDraftBoxes;
class DocumentFinderLink;
class EntryLineBoxes;
class GridCellEditor;
class PulledLine;
class QLineEdit;
class QWidget;
class ScreenBehaviour;
struct HeaderField;

class DocumentScreenHandlers
{
public:
    virtual ~DocumentScreenHandlers() = default;

    // The first showing: the lists filled and the first document shown.
    virtual void activateFirstTime() = 0;
    virtual void navigate(qint64 mode) = 0;
    virtual void findByNumber() = 0;
    virtual void newClicked() = 0;
    virtual bool EditDocument() = 0;
    virtual void DeleteDocument() = 0;
    virtual void printClicked() = 0;
    // Esc, or the Close (Cancel) button itself.
    virtual void closeClicked(bool escape) = 0;
    virtual void addLine() = 0;
    virtual void ClearLineEntry() = 0;
    // What the clerk typed into a box of the header or the totals, and what he chose in a list.
    virtual void typedIntoDraft(const QString &control, const QString &text) = 0;
    virtual void chosenIntoDraft(const QString &control, const QVariant &value) = 0;
    virtual void lineTyped(const QString &control) = 0;
    virtual void FillLineFromProduct() = 0;
    virtual void expenseTyped() = 0;
    virtual void discountTyped() = 0;
    virtual void cashTyped() = 0;
    virtual void receivedTyped() = 0;
    virtual void fillHeaderList(const HeaderField &f) = 0;
    // The header box a control is, or null.
    virtual const HeaderField *headerFieldOf(const QWidget *control) const = 0;
    // Enter or F2 on a cell open to change: the cell editor opens there.
    virtual bool editCell() = 0;

    // The parts of the screen the wiring puts under their rules.
    virtual const QList<QPair<QLineEdit *, NumberRole>> &numberBoxes() const = 0;
    virtual const DocumentDraftBoxes &draftBoxes() const = 0;
    virtual EntryLineBoxes &entryLine() = 0;
    virtual DocumentFinderLink &finderLink() = 0;
    virtual PulledLine &pulled() = 0;
    virtual GridCellEditor *cellEditor() const = 0;
    virtual const std::vector<std::unique_ptr<ScreenBehaviour>> &behaviours() const = 0;
};
