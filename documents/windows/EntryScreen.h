#pragma once
// What the parts of a document-entry screen (the pick lists, the line pulled
// out of the grid, the entry line's checks, the finder) and the behaviours of
// its kind work the screen by: its kind, its books and its draft, its mode,
// and its boxes by their control names. None of them holds a box of the
// screen's own; a box they build themselves (the pending bill's number) is
// theirs, said to the screen where it is made.
//
//   screen.changeDraft([](DocumentDraft &d) { d.remarks = "SV.No. 12"; });   the draft changed, then shown
//   screen.control("txt_ArmyNo")                                            a box by its name; null: none

#include "documents/DocumentDraft.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"
#include "shell/NavigationState.h"
#include "shell/NumberRule.h"
#include "shell/RightsGate.h"

#include <QString>
#include <QVariant>
#include <functional>

class DocumentLinesModel;
class QLineEdit;
class QWidget;

class EntryScreen
{
public:
    virtual ~EntryScreen() = default;

    // The window itself: what a message stands over, what a connection lives as long as.
    virtual QWidget *widget() = 0;
    virtual const DocumentKind &kind() const = 0;
    virtual DocumentRecords &records() = 0;
    virtual DocumentMode mode() const = 0;
    virtual const RightsGate &rights() const = 0;
    virtual int employeeCode() const = 0;
    virtual const NavigationState &navigator() const = 0;
    virtual DocumentLinesModel *lines() const = 0;

    // The document as the screen shows it, and the draft changed by a rule or a behaviour, then shown.
    virtual DocumentDraft draft() const = 0;
    virtual void changeDraft(const std::function<void(DocumentDraft &)> &change) = 0;
    virtual QVariant headerValue(const HeaderField &field) const = 0;
    virtual void setHeaderValue(const HeaderField &field, const QVariant &shown) = 0;
    // The entry line changed by a rule; only the boxes it changed are written.
    virtual void changeLine(const std::function<void(LineEntry &)> &change) = 0;
    // The line's product chosen, its prices proposed (none: the line emptied of it).
    virtual void setProduct(const QVariant &productID) = 0;
    // What the clerk typed as the product's code, or the party's, taken as the screen takes his keys.
    virtual void productCodeTyped(const QString &text) = 0;
    virtual void partyCodeTyped(const QString &text) = 0;

    // Work on the books, its failure shown; an outcome's messages, after the rollback.
    virtual bool guarded(const std::function<void()> &work) = 0;
    virtual void showOutcome(const DocumentRecords::Outcome &o) = 0;
    // Whether the document is in the screen's list; the list's document of that key shown.
    virtual bool isListed(qint64 salesID) const = 0;
    virtual void showListed(qint64 salesID) = 0;
    // Where the screen goes once the shown document has left the books.
    virtual void moveOffRemoved(qint64 key) = 0;
    // The boxes set for a mode: 0 opened (New, Edit), 1 locked (Browse), 2 emptied.
    virtual void SetEntryControls(int code) = 0;
    virtual void ShowPartyBalance() = 0;
    virtual void CalculateTotals() = 0;
    virtual void netChanged() = 0;

    // Any box by its name, the shared name or the kind's own; null where the screen has none.
    virtual QWidget *control(const QString &name) const = 0;
    virtual QWidget *headerControl(const QString &control) const = 0;
    virtual QWidget *lineControl(const QString &control) const = 0;
    virtual QLineEdit *lineBox(const QString &control) const = 0;
    virtual void focusControl(const QString &name) = 0;
    // A number box of a behaviour's own and what it holds; a box whose text is the document's.
    virtual void declareNumber(QLineEdit *box, NumberRole role) = 0;
    // What a number box's text reads as, by what the box was declared to
    // hold (cash in paisa, a percent, a code of digits); a box declared to
    // hold nothing shows a figure the program worked out.
    virtual Money readBox(const QLineEdit *box, const QString &text) const = 0;
    virtual void declareDraftText(QLineEdit *box) = 0;
};
