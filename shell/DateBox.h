#pragma once
// The date box of every entry window, "dd-MMM-yyyy" with a calendar. Where
// a date may be left out (a join date not known) the box can also be empty:
// Delete or Backspace over the whole text empties it, and date() is then a
// null QDate; typing or stepping into an empty box starts from today.

#include <QDateEdit>

class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return m_emptyAllowed; }
    bool isEmpty() const;

    // The date shown; null when the box is empty.
    QDate value() const;
    // A null date empties the box where that is allowed, else shows today.
    void setValue(const QDate &date);

signals:
    // The operator changed the date or emptied the box.
    void valueEdited(const QDate &date);
    // The program set the date (a document shown, a line proposed).
    void valueSet(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;

private:
    QDate emptyMark() const { return minimumDate(); }
    bool m_emptyAllowed = false;
};
