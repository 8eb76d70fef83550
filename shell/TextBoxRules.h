#pragma once
// Every text box of the program keeps to PlainText's rules: a control
// character typed or pasted is dropped, a one-line box takes no line break,
// and a box's length limit counts characters, never cutting an emoji or any
// other two-part character in two. Installed once on the application, it
// takes each text box as it is first shown.

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

class TextBoxRules : public QObject
{
    Q_OBJECT
public:
    // Installs the rules on the application (once; later calls do nothing).
    static void install();
    // Puts a box under the rules now (a box that is never shown, tests).
    static void apply(QLineEdit *box);
    static void apply(QPlainTextEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TextBoxRules(QObject *parent) : QObject(parent) {}
};
