#pragma once
// A code box and the title list beside it kept in step, as in every entry
// window: typing a code chooses its row, choosing a row shows its code, and
// F1 in the list (or Enter while it names nothing) opens the pick list.

#include <QObject>
#include <QVariant>
#include <functional>

class DataBoundList;
class QLineEdit;

class CodeTitleBinding : public QObject
{
    Q_OBJECT
public:
    using KeyOfCode = std::function<QVariant(const QString &code)>;   // null or 0: no row
    using CodeOfKey = std::function<QString(const QVariant &key)>;
    using Pick = std::function<QVariant()>;                           // null: nothing picked

    CodeTitleBinding(QLineEdit *code, DataBoundList *title, KeyOfCode keyOfCode, CodeOfKey codeOfKey, Pick pick);

    // Enter in the code box goes to the title list while it names nothing,
    // and on to `whenChosen` once it does; Enter in a list that names a row
    // then does nothing (the window leaves both boxes their own Enter).
    void setEnterJumps(QWidget *whenChosen);
    // Enter in the title list opens the pick list while the list names
    // nothing, then moves on to the next control of the window in any case.
    void setEnterMovesOn(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(const QVariant &key);

    QLineEdit *m_code;
    DataBoundList *m_title;
    KeyOfCode m_keyOfCode;
    CodeOfKey m_codeOfKey;
    Pick m_pick;
    QWidget *m_whenChosen = nullptr;
    QWidget *m_window = nullptr;
};

// The number a box's text begins with, blanks aside ("0012" -> 12, "12AB" -> 12); 0 when none.
qint64 leadingNumber(const QString &text);
