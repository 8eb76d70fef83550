#pragma once
// The header boxes a kind adds to the ones every document has (session,
// business unit, date, number, party, customer name, remarks), told as data:
// where the box stands, what it takes, the data_SalesInfo column it is kept
// in, and what an empty document shows there. The screen builds, clears,
// locks, shows and stores them; nothing here knows a widget.
//
//   a patient's treatment   "Type"  OPD | In Door      column OPD (0 / 1)
//   a panel's designation   pick list of the areas     column DesgID (the key)
//   an invoice discount     "Disc %" number            column InvDiscPercent
//   Double Print            a tick beside Auto Print   not kept; prints twice
//
//   HeaderField f = headerField("txt_BillNo", "KV.No", HeaderFieldKind::Text, "BillNo");
//   HeaderFields::stored(f, QStringLiteral("  "))   -> NULL (nothing typed)

#include "shell/EntryField.h"
#include "shell/NumberRule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A header box takes what every entry screen's box takes: a text, a
// number, a tick, one of a fixed list or a pick list's row. As kept: a blank
// text or number box keeps NULL, a tick 1 or 0, a choice its place in the
// list (0, 1, ...), a pick list the chosen row's key; none chosen: NULL.
using HeaderFieldKind = EntryFieldKind;

// Where the box stands on the screen.
enum class HeaderPlace {
    PartyRow,    // beside the party, on its row
    OwnRow,      // on the rows under the remarks, four to a row
    Totals,      // among the totals, where the kind's totals name it
    StatusBar,   // beside the print style, in the status bar
    TitleStrip,  // at the right of the title strip, its caption over it, level with the heading
};

// The box itself (control "cbo_OPD", caption "Type", kind, length, width,
// cleared entry, a choice's entries, a pick list's rows) is an EntryField.
struct HeaderField : EntryField
{
    // The data_SalesInfo column the box is shown from and kept in; empty: the
    // box is the kind's own business (the counter's reference and its cash
    // handed over are kept by the counter's own road).
    QString column;
    HeaderPlace place = HeaderPlace::OwnRow;
    // What a number box holds (cash handed over: money, typed to paisa; the
    // number of another document); its keys follow from it.
    NumberRole role = NumberRole::DocumentNumber;
    QVariantList listValues;       // bound to the pick list's query, every value
    // The clerk's own box: open in every mode and kept from one document to
    // the next (the cashier's name, the Double Print tick).
    bool standing = false;
    // A tick that, with Auto Print, prints the document a second time.
    bool doublesPrint = false;
    // A column never filled in (a document of another board) shows the
    // cleared entry, and keeps it when the document is saved again.
    bool nullShowsCleared = false;
    // A tick that puts the company name on the print; unticked, formula 1 is empty.
    bool showsCompanyName = false;
    // New keeps what the box showed with the document shown last.
    bool keptOnNew = false;
    // What is typed here in a new document is copied whole into this box
    // (the employee's name is the patient's until a dependant is named).
    QString copiesTo;
    // F1, or Enter with nothing chosen, picks from the areas of these regions ("2").
    QString pickRegions;
    // A button right of the box, opened and locked with it ("Cmd_Pending",
    // "&?"); the kind says what it does. Empty: none.
    QString button;
    QString buttonCaption;
    // A pick list narrowed by the key chosen in another list box (the
    // categories of the group chosen): its rows come from followingQuery,
    // that key bound, or from listQuery while that box names nothing. A new
    // choice there empties this box and reads its rows again.
    QString follows;
    QString followingQuery;
    // Filled, the list chooses its first row (the first group).
    bool choosesFirst = false;
    // A box that is the clerk's tool, not part of the document (the group a
    // shelf count loads): an emptied screen leaves it as it stands.
    bool keptOnClear = false;
};

// What the newest earlier document of a kind gives back once the clerk names
// it: Enter in a text box, or a choice made in a list box, looks up the
// document whose columns of the `matches` boxes hold what those boxes hold
// now, and fills the `fills` boxes from it (a NULL empties a box). A blank
// trigger looks nothing up. The customer's name box (the panel's patient name) stands
// for CustomerName.
//
//   KV.No "4471", Enter   -> card, employee, designation, ... of the last bill of 4471
struct HeaderRecall
{
    QString trigger;
    QStringList matches;
    QStringList fills;
    QString focusAfter;   // where Enter leads afterwards, found or not
};

// A header box; the rest of its description as the defaults say.
HeaderField headerField(const QString &control, const QString &caption, HeaderFieldKind kind,
                        const QString &column = QString(), HeaderPlace place = HeaderPlace::OwnRow);

namespace HeaderFields {
// What the column keeps for what the box holds: a text or number box's
// text, a tick's bool, a choice's place in its list, a pick list's key.
QVariant stored(const HeaderField &field, const QVariant &shown);
// What the box shows for what the column holds (a NULL: the empty box).
QVariant shown(const HeaderField &field, const QVariant &stored);
// What the box of an empty document shows: its cleared text, a tick when
// that text is "1", the choice of that name; a pick list chooses nothing.
QVariant cleared(const HeaderField &field);
// The columns a kind's boxes are kept in, in the order declared.
QStringList columns(const QList<HeaderField> &fields);
// A counter board's own boxes: the customer's number beside the party, what
// the customer handed over among the totals, the cashier's name in the status bar.
QList<HeaderField> counterBoxes(const QString &receivedCaption, int receivedLength);
} // namespace HeaderFields
