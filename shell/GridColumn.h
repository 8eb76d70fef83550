#pragma once
// One column of an entry screen's grid: its caption, its width in twips (0
// keeps the column, hidden, for the key it carries) and the grid's alignment
// code. A list read from a query names the query's column it shows; the
// document lines add how a line is shown there and which value the cell takes.

#include <QString>

struct GridColumn
{
    GridColumn() = default;
    GridColumn(QString caption_, int twips_, int alignment_, QString source_ = {}, QString dateFormat_ = {})
        : caption(std::move(caption_)), twips(twips_), alignment(alignment_), source(std::move(source_)),
          dateFormat(std::move(dateFormat_))
    {
    }

    QString caption;
    int twips = 0;        // 0 hides the column
    int alignment = 1;    // the grid's codes: 1 left, 4 centre, 7 right
    QString source;       // column of the grid's query
    QString dateFormat;   // a date column shown in this format ("dd-MMM-yyyy")
    // A column of codes: the digits it shows whole, whatever its twips (a
    // product's bar code has 13); 0 for any other column.
    int wholeDigits = 0;
};
