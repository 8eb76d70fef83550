#pragma once
// Every text box of the program keeps to PlainText's rules: a control
// character typed or pasted is dropped, a one-line box takes no line break,
// and a box's length limit counts characters, never cutting an emoji or any
// other two-part character in two. Installed once on the application, it
// takes each text box as it is first shown.
//
// The limit holds for what the operator types, never for what the books
// hand the box: a stored title of 70 characters in a box of 50 is shown
// whole, and stays whole unless the operator shortens it (typing into it
// never makes it longer than it was).
//
// A key the rules refuse never reaches the box (TextBoxValidator): the
// window's handlers of textEdited and textChanged see only what the box
// then shows.

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

class TextBoxRules : public QObject
{
    Q_OBJECT
public:
    // Installs the rules on the application (once; later calls do nothing).
    static void install();
    // Puts a box under the rules now (a box that is never shown, tests), or
    // again once the window has given it a validator or a limit of its own.
    static void apply(QLineEdit *box);
    static void apply(QPlainTextEdit *box);
    // Puts the box under the rules with a limit of `chars` characters for
    // what is typed (in place of QLineEdit::setMaxLength, which cuts a
    // stored text the moment it is shown).
    static void setLimit(QLineEdit *box, int chars);
    // The box's limit never falls below `chars`, whatever limit its window
    // gives it before or after: a box of money takes every amount the books
    // keep (NumberKeys::forRole).
    static void keepRoomFor(QLineEdit *box, int chars);
    // The box's limit in characters for what is typed; -1 for none.
    static int limit(const QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TextBoxRules(QObject *parent) : QObject(parent) {}
};
