#pragma once
// Why a save or a delete of a party, party type or employee cannot go on, in
// the words the operator reads. The logic returns it; the window shows it
// (after any rollback) and moves the focus to the control it names.

#include <QString>

struct EntryRefusal
{
    enum class Icon { Information, Critical };

    QString text;
    QString caption;          // empty: the program's title
    Icon icon = Icon::Information;
    QString focus;            // the control that takes the focus; empty: it stays
};
