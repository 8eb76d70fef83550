#pragma once
// A behaviour of the document-entry screen that only some kinds have (their
// declarations in DocumentKind::behaviours): a small class the screen calls
// at fixed points, which reaches the screen only through what the screen
// shows every class (its boxes, its mode, its draft).
//
//   built and wired   wire()             once, after the screen's own wiring
//   New               newDocument()      the screen is cleared for the next document
//   shown             documentShown()    a stored document is on the screen
//   read              readDraft(d)       the draft as the screen shows it
//   typed             discountTyped()    the invoice discount typed; true: taken care of
//   totals            totalsChanged()    the lines or a charge moved the gross (New, Edit)

#include <memory>
#include <vector>

class DocumentDraft;
class DocumentEntryScreen;

class ScreenBehaviour
{
public:
    explicit ScreenBehaviour(DocumentEntryScreen &screen) : m_screen(screen) {}
    virtual ~ScreenBehaviour() = default;
    ScreenBehaviour(const ScreenBehaviour &) = delete;
    ScreenBehaviour &operator=(const ScreenBehaviour &) = delete;

    virtual void wire() {}
    virtual void newDocument() {}
    virtual void documentShown() {}
    virtual void readDraft(DocumentDraft &) const {}
    virtual bool discountTyped() { return false; }
    virtual void totalsChanged() {}

    // The classes of the screen's kind, in the order the kind declares them.
    static std::vector<std::unique_ptr<ScreenBehaviour>> forKind(DocumentEntryScreen &screen);

protected:
    DocumentEntryScreen &m_screen;
};
