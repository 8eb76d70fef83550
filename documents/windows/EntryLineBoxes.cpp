#include "EntryLineBoxes.h"

#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace {

// What a box of the entry line shows: a choice's text, a box's, a label's.
QString lineText(const QWidget *box)
{
    if (auto *c = qobject_cast<const QComboBox *>(box)) return c->currentText();
    if (auto *b = qobject_cast<const QLineEdit *>(box)) return b->text();
    if (auto *l = qobject_cast<const QLabel *>(box)) return l->text();
    return {};
}

} // namespace

void EntryLineBoxes::takeBuilt()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (auto *d = qobject_cast<DateBox *>(it.value())) m_line.setDate(it.key(), d->value());
        else m_layout.type(m_line, it.key(), lineText(it.value()));
    }
}

void EntryLineBoxes::wire(QObject *context, QLineEdit *code)
{
    // A handler after these may write a box afresh (a paste the number keys
    // refuse): the line takes the box's own text, never the signal's.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString control = it.key();
        if (auto *date = qobject_cast<DateBox *>(it.value())) {
            const auto take = [this, control, date] { m_line.setDate(control, date->value()); };
            QObject::connect(date, &DateBox::valueEdited, context, take);
            QObject::connect(date, &DateBox::valueSet, context, take);
        } else if (auto *choice = qobject_cast<QComboBox *>(it.value())) {
            QObject::connect(choice, &QComboBox::currentTextChanged, context,
                             [this, control, choice] { m_layout.type(m_line, control, choice->currentText()); });
        } else if (auto *box = qobject_cast<QLineEdit *>(it.value())) {
            const auto take = [this, control, box] { m_layout.type(m_line, control, box->text()); };
            QObject::connect(box, &QLineEdit::textEdited, context, take);
            QObject::connect(box, &QLineEdit::textChanged, context, take);
        }
    }
    const auto takeCode = [this, code] { m_line.ProductCode = code->text(); };
    QObject::connect(code, &QLineEdit::textEdited, context, takeCode);
    QObject::connect(code, &QLineEdit::textChanged, context, takeCode);
}

void EntryLineBoxes::change(const std::function<void(LineEntry &)> &change)
{
    // The line holds the change first: what a box says back as it is written is what the line already holds.
    LineEntry after = m_line;
    change(after);
    const LineEntry before = std::exchange(m_line, after);
    write(before, after, false);
}

void EntryLineBoxes::renew(const std::function<void(LineEntry &)> &change)
{
    LineEntry after = m_line;
    change(after);
    const LineEntry before = std::exchange(m_line, after);
    write(before, after, true);
}

void EntryLineBoxes::write(const LineEntry &before, const LineEntry &after, bool whole)
{
    // A box the rule left alone keeps its caret and selection, and the keys
    // typed there: a figure the rule wrote again unchanged is not written
    // ("12." stays), unless the line is begun afresh.
    for (auto it = after.figures.cbegin(); it != after.figures.cend(); ++it)
        if (whole || !before.figures.contains(it.key()) || before.figures.value(it.key()) != it.value())
            setText(it.key(), m_layout.shown(after, it.key()));
    for (auto it = after.texts.cbegin(); it != after.texts.cend(); ++it)
        if (!before.texts.contains(it.key()) || before.texts.value(it.key()) != it.value()) setText(it.key(), it.value());
    for (auto it = after.dates.cbegin(); it != after.dates.cend(); ++it)
        if (before.dates.value(it.key()) != it.value())
            if (auto *d = qobject_cast<DateBox *>(m_boxes.value(it.key()))) d->setValue(it.value());
}

void EntryLineBoxes::setText(const QString &control, const QString &text)
{
    QWidget *w = m_boxes.value(control);
    if (auto *c = qobject_cast<QComboBox *>(w)) c->setCurrentText(text);
    else if (auto *b = qobject_cast<QLineEdit *>(w)) b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(w)) l->setText(text);
    if (w) m_layout.type(m_line, control, lineText(w));
}

void EntryLineBoxes::takeProduct(const DataBoundList *list, const QLineEdit *code)
{
    m_line.productChosen = list->hasChoice();
    m_line.ProductID = list->boundKey().toLongLong();
    m_line.ProductCode = code->text();
    m_line.ProductTitle = list->currentText();
}

const LineField *EntryLineBoxes::fieldOf(const LineLayout &layout, const QWidget *box) const
{
    if (!box || m_boxes.value(box->objectName()) != box) return nullptr;
    return layout.field(box->objectName());
}
