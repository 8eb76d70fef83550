#pragma once
// The boxes of a document-entry screen's header and totals, which show its
// draft: the screen writes them through this alone, and what the clerk types
// or chooses there reaches the draft through this. A figure box keeps the
// clerk's keys while they read as the figure the draft holds ("12." for 12);
// the number's box keeps what was typed to find a document by ("007" for 7).

#include "documents/DocumentDraft.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class DocumentEntryScreen;
class QLineEdit;

class DocumentDraftBoxes
{
public:
    explicit DocumentDraftBoxes(const DocumentEntryScreen &screen) : m_screen(screen) {}

    using Boxes = QList<std::pair<QString, QLineEdit *>>;
    // The figure boxes, by their shared control, in the order they are shown.
    Boxes figureBoxes() const;
    // The text boxes every document's header has (the number's too), by their shared control.
    Boxes textBoxes() const;
    // A box of a behaviour's own whose text is the document's (the pending
    // bill's number): the draft holds it by the box's name.
    void declareText(QLineEdit *box) { m_declaredTexts.append(box); }
    const QList<QLineEdit *> &declaredTexts() const { return m_declaredTexts; }

    // The boxes set to show the draft; what a list cannot show leaves the
    // draft holding what the list does show.
    void show(DocumentDraft &d) const;
    // What the clerk typed into a box, read by the box's role.
    void typed(DocumentDraft &d, const QString &control, const QString &text);
    static void chosen(DocumentDraft &d, const QString &control, const QVariant &value);
    // The draft's header as the boxes stand once the screen is built.
    void takeBuilt(DocumentDraft &d) const;
    // The number came from the books (a document shown, New): the box shows it as they keep it.
    void forgetTypedNumber() { m_typedNumber = {}; }

private:
    const DocumentEntryScreen &m_screen;
    QList<QLineEdit *> m_declaredTexts;
    struct TypedFigure
    {
        QString text;
        Money figure;
        bool blank = false;
    };
    QHash<QString, TypedFigure> m_typedFigures;
    struct TypedNumber
    {
        QString text;
        DocumentRules::DocumentNumber number;
    };
    TypedNumber m_typedNumber;
};
