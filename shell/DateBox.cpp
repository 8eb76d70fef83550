/*
 * An empty box is held as the minimum date, 31-Dec-1899, shown as a blank, and value() turns that
 * mark into a null QDate. A change of date reaches valueEdited through dateChanged, while
 * setValue() blocks that path and emits valueSet instead. The connection is made after the first
 * setDate(), so construction signals nothing.
 */
#include "DateBox.h"

#include <QKeyEvent>
#include <QLineEdit>

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    setCalendarPopup(true);
    // The day before the first date the books can hold stands for "no date".
    setMinimumDate(QDate(1899, 12, 31));
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this] { emit valueEdited(value()); });
}

void DateBox::setEmptyAllowed(bool allowed)
{
    m_emptyAllowed = allowed;
    setSpecialValueText(allowed ? QStringLiteral(" ") : QString());
    if (!allowed && isEmpty()) setDate(QDate::currentDate());
}

bool DateBox::isEmpty() const
{
    return m_emptyAllowed && date() == emptyMark();
}

QDate DateBox::value() const
{
    return isEmpty() ? QDate() : date();
}

void DateBox::setValue(const QDate &d)
{
    {
        // The blocker keeps dateChanged, and so valueEdited, quiet; its scope ends before
        // valueSet, which it would otherwise swallow.
        const QSignalBlocker block(this);
        if (d.isValid()) setDate(d);
        else setDate(m_emptyAllowed ? emptyMark() : QDate::currentDate());
    }
    emit valueSet(value());
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const bool clearing = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // With the whole of 05-Mar-2024 selected, Delete empties the box; with the year alone
    // selected, the key edits as usual.
    if (m_emptyAllowed && clearing && (lineEdit()->selectedText() == lineEdit()->text() || isEmpty())) {
        setDate(emptyMark());
        event->accept();
        return;
    }
    if (isEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        // Typing into an empty box starts from today's date.
        setDate(QDate::currentDate());
        selectAll();
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::stepBy(int steps)
{
    if (isEmpty()) {
        setDate(QDate::currentDate());
        return;
    }
    QDateEdit::stepBy(steps);
}
