#pragma once
// What a text box takes before any of it reaches the box: the judge of every
// key, paste, drop and input-method text the operator puts in, ahead of the
// box's textEdited and textChanged. A key the box's length limit refuses is
// refused whole (the box, and so the line, the draft and the saved row, stay
// as they were, and no signal tells of a change); a paste is cut to the room
// left and the cut told as a refused key is; control characters are dropped. The box's own validator (a number
// box's rule) judges what is left.
//
// What the program writes (setText) is never cut: a stored text longer than
// the limit is shown whole, and typing never makes it longer than it was.

#include <QPointer>
#include <QValidator>

class QLineEdit;

class TextBoxValidator : public QValidator
{
    Q_OBJECT
public:
    // Judges for `box`, ahead of the validator it has now (if any).
    explicit TextBoxValidator(QLineEdit *box);

    State validate(QString &input, int &caret) const override;
    void fixup(QString &input) const override;

    // The text kept of `text` typed with the caret at `caret`: without the
    // refused characters and, past `maxChars` (-1 for none), without what
    // was just typed or pasted beyond the room (never what stood after it).
    static QString repaired(const QString &text, int caret, bool lineBreaks, qsizetype maxChars, int *newCaret);

private:
    QLineEdit *m_box;
    QPointer<const QValidator> m_inner;
    // The text the box held before the operator's keystroke.
    QString m_held;
};
