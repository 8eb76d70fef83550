#pragma once
// A behaviour of the document-entry screen that only some kinds have (their
// declarations in DocumentKind::behaviours): a small class the screen calls
// at fixed points, which reaches the screen only through what the screen
// shows every class (its boxes, its mode, its draft, its books).
//
//   built            buildStatusBar()   the status bar's own boxes, beside the print presets
//                                       (a number box says what it holds: screen.declareNumber)
//                    buildBesideGrid()  a list beside the grid of lines; null: none
//   wired            wire()             once, after the screen's own wiring
//                    ownKeys()          boxes whose Enter the behaviour answers
//   opened, locked   entryOpened(open)  New and Edit open the entry, Browse locks it
//   cleared          cleared()          the boxes emptied for another document
//   New              newDocument()      the screen is cleared for the next document
//   shown            documentShown()    a stored document is on the screen
//   listed           listMoved()        the list was read again (loaded, saved, found, removed)
//   read             readDraft(d)       the draft as the screen shows it
//   typed            discountTyped()    the invoice discount typed; true: taken care of
//                    keyPressed()       a key in a box, before it types; true: swallowed
//   totals           totalsChanged()    the lines or a charge moved the gross (New, Edit)
//   Enter            enterPressed(box)  Enter in a box; true: taken care of
//   "&?"             numberAsked()      "&?" in New and Edit
//   saved            beforeSave(e)      the entry checked, about to be saved
//   Delete           deleteClicked()    Delete clicked; true: the behaviour's instead

#include "documents/windows/EntryScreen.h"

#include <QList>
#include <QWidget>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DocumentDraft;
class EntryScreen;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QWidget;

class ScreenBehaviour
{
public:
    explicit ScreenBehaviour(EntryScreen &screen) : m_screen(screen) {}
    virtual ~ScreenBehaviour() = default;
    ScreenBehaviour(const ScreenBehaviour &) = delete;
    ScreenBehaviour &operator=(const ScreenBehaviour &) = delete;

    virtual void buildStatusBar(QWidget *, QHBoxLayout *) {}
    virtual QWidget *buildBesideGrid() { return nullptr; }
    virtual void wire() {}
    virtual QList<QWidget *> ownKeys() const { return {}; }
    virtual void entryOpened(bool) {}
    virtual void cleared() {}
    virtual void newDocument() {}
    virtual void documentShown() {}
    virtual void listMoved() {}
    virtual void readDraft(DocumentDraft &) const {}
    virtual bool discountTyped() { return false; }
    virtual bool keyPressed(QWidget *, QKeyEvent *) { return false; }
    virtual void totalsChanged() {}
    virtual bool enterPressed(QWidget *) { return false; }
    virtual void numberAsked() {}
    virtual void beforeSave(DocumentDraft &) {}
    virtual bool deleteClicked() { return false; }

    // The classes of the screen's kind, in the order the kind declares them.
    static std::vector<std::unique_ptr<ScreenBehaviour>> forKind(EntryScreen &screen);

protected:
    // A box of the screen by its name, as the type it is; null where the screen has none.
    template <class Box = QWidget>
    Box *box(const QString &name) const
    {
        return qobject_cast<Box *>(m_screen.control(name));
    }
    // The button the kind declares beside a header box runs the work when clicked.
    void onButtonBeside(const QString &box, const std::function<void()> &work);

    EntryScreen &m_screen;
};
