/*
 * Makes a widget from an EntryField, then reads and sets it by asking the widget's type, so the
 * field is not needed afterwards. build() neither runs listQuery nor applies cleared: filling a
 * pick list and setting the starting value are left to the caller. A choice travels as its place
 * in the list, so 1 means the second entry.
 */
#include "EntryBoxes.h"

#include "DataBoundList.h"
#include "ListKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace EntryBoxes {

QWidget *build(const EntryField &f, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (f.kind) {
    case EntryFieldKind::Text:
    case EntryFieldKind::Number: {
        auto *b = new QLineEdit(parent);
        if (f.maxLength > 0) b->setMaxLength(f.maxLength);
        if (f.kind == EntryFieldKind::Number) b->setAlignment(Qt::AlignRight);
        w = b;
        break;
    }
    case EntryFieldKind::Check:
        w = new QCheckBox(f.caption, parent);
        break;
    case EntryFieldKind::Choice: {
        auto *c = new QComboBox(parent);
        c->setEditable(f.typedText);
        c->addItems(f.entries);
        ListKeys::install(c);
        w = c;
        break;
    }
    case EntryFieldKind::List: {
        auto *l = new DataBoundList(parent);
        l->setMatchesTypedText(true);
        w = l;
        break;
    }
    }
    w->setObjectName(f.control);
    if (f.minimumWidth > 0) w->setMinimumWidth(f.minimumWidth);
    return w;
}

QVariant value(const QWidget *w)
{
    // DataBoundList is itself a QComboBox, so it is tested first; the other way round a pick list
    // would give its row number instead of its key.
    if (auto *l = qobject_cast<const DataBoundList *>(w)) return l->hasChoice() ? l->boundKey() : QVariant();
    if (auto *c = qobject_cast<const QComboBox *>(w)) return c->currentIndex();
    if (auto *t = qobject_cast<const QCheckBox *>(w)) return t->isChecked();
    if (auto *b = qobject_cast<const QLineEdit *>(w)) return b->text();
    return {};
}

void setValue(QWidget *w, const QVariant &shown)
{
    if (auto *l = qobject_cast<DataBoundList *>(w)) {
        if (shown.isValid() && !shown.isNull()) {
            l->setBoundKey(shown);
        } else {
            l->clearChoice();
            l->setCurrentIndex(-1);
            // The line edit exists only while the list is editable, hence the check.
            if (l->lineEdit()) l->lineEdit()->clear();
        }
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        c->setCurrentIndex(shown.toInt());
    } else if (auto *t = qobject_cast<QCheckBox *>(w)) {
        // The text "1" converts to true, "0" to false.
        t->setChecked(shown.toBool());
    } else if (auto *b = qobject_cast<QLineEdit *>(w)) {
        b->setText(shown.toString());
    }
}

} // namespace EntryBoxes
