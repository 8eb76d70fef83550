#pragma once
// The boxes of a document-entry screen's entry line (the product's code and
// list, then the layout's boxes by their control names) and the line the
// draft holds of them. Each box tells the draft what the clerk types there,
// read by the role its field declares, before anything it leads to is
// figured; a rule's change is written to the boxes whose figure or words it
// changed alone, each figure in its role's form, and the draft keeps what
// each box took (a choice it offers, the length it keeps). A box the rule
// left alone keeps the clerk's keys: "12." stays "12.", a blank box blank.
//
//   pack purchase   "3" typed in txt_PackQty   -> draft: txt_PackQty 3; the rule writes txt_QTY 36, shown "36"

#include "documents/LineLayout.h"

#include <QHash>
#include <QString>
#include <functional>

class DataBoundList;
class QLineEdit;
class QObject;
class QWidget;

class EntryLineBoxes
{
public:
    EntryLineBoxes(const QHash<QString, QWidget *> &boxes, LineEntry &line, const LineLayout &layout)
        : m_boxes(boxes), m_line(line), m_layout(layout)
    {
    }

    // The line as the boxes stand once they are built: the one time they are read whole.
    void takeBuilt();
    // Each box, and the product's code, tells the line what it holds from now on.
    void wire(QObject *context, QLineEdit *code);
    // The line changed as the change says; only the boxes it changed are written.
    void change(const std::function<void(LineEntry &)> &change);
    // The line changed whole (emptied for the next line or a new document):
    // every box shows it afresh, whatever keys were left standing there.
    void renew(const std::function<void(LineEntry &)> &change);
    // One box of the line set, the line holding what the box took, read by its role.
    void setText(const QString &control, const QString &text);
    // The product chosen, as the product list and its code box hold it.
    void takeProduct(const DataBoundList *list, const QLineEdit *code);
    // The layout's field a box of the line is, or null.
    const LineField *fieldOf(const LineLayout &layout, const QWidget *box) const;

private:
    void write(const LineEntry &before, const LineEntry &after, bool whole);

    const QHash<QString, QWidget *> &m_boxes;
    LineEntry &m_line;
    const LineLayout &m_layout;
};
