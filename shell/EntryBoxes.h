#pragma once
// The boxes of an entry screen made from their descriptions (EntryField), so
// that a document's header, a report's criteria panel and any screen after
// them show a tick, a choice or a pick list alike, and read and set them alike.

#include "EntryField.h"

#include <QVariant>

class QWidget;

namespace EntryBoxes {
// A new box named after the field: a line edit (a number right-aligned), a
// tick with its text, a combo of the entries (editable for typed text), or a
// data-bound list whose typed text chooses the row it names.
QWidget *build(const EntryField &field, QWidget *parent);
// What a box holds: a pick list's key (none chosen: an invalid value), a
// choice's place in its list, a tick's state, a line edit's text.
QVariant value(const QWidget *box);
// Shows what value() would give back; an invalid or NULL key chooses nothing.
void setValue(QWidget *box, const QVariant &shown);
} // namespace EntryBoxes
