#pragma once
// One box of an entry screen, told as data and in the same words on every
// screen: the document's header boxes, a report's criteria and the boxes a
// master-data editor shares with them. Its control name, the caption beside
// it (a tick's own text), what it takes, how long and how wide it may be,
// and what it holds when the screen is cleared. The screens build their
// boxes from it (EntryBoxes); nothing here knows a widget.
//
//   a tick           {"ChK_AllVouchers", "Include All Vouchers", Check}
//   a fixed choice   {"cbo_OPD", "Type", Choice, entries {"OPD", "In Door"}, cleared "OPD"}
//   a pick list      {"dbc_Sector", "Sector :", List, listQuery "SELECT SectorID, SectorTitle ..."}

#include <QString>
#include <QStringList>

enum class EntryFieldKind {
    Text,     // a line of text
    Number,   // a figure: digits and one point, right-aligned
    Check,    // a tick
    Choice,   // one of a fixed list
    List,     // a pick list read from the books: key and shown text; typed text chooses the row it names
};

struct EntryField
{
    QString control;               // the box's control name
    QString caption;               // the caption beside it; a tick's own text
    EntryFieldKind kind = EntryFieldKind::Text;
    int maxLength = 0;             // characters; 0 for no limit
    int minimumWidth = 0;          // pixels; 0: as the row gives
    QString cleared;               // what a cleared box shows (a choice's entry, a tick's "1")
    QStringList entries;           // a choice's list
    QString listQuery;             // a pick list's rows, key then title
    // A choice whose text may also be typed (it starts empty).
    bool typedText = false;
};
