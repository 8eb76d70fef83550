#pragma once
// Puts a line edit under the number rule (NumberRule): the key filter for
// what is typed and the validator for what is pasted or dropped, one object
// living as long as the box. Every number box of the program takes its keys
// this way: amounts, quantities, rates, document and account numbers, the
// cells of a grid of figures.
//
//   NumberKeys::forRole(txt_Amount, NumberRole::Money);
//   NumberKeys::refuseEveryKey(txt_SpecicalDisc);   // the program alone writes it

#include "NumberRule.h"

#include <QObject>

class NumberValidator;
class QLineEdit;

class NumberKeys : public QObject
{
    Q_OBJECT
public:
    NumberKeys(QLineEdit *box, const NumberRule &rule);
    // A figure the program works out and shows: no key, no paste gets in
    // (the box is read-only), and Backspace does nothing.
    static NumberKeys *refuseEveryKey(QLineEdit *box);
    // The box under the rule of what it holds.
    static NumberKeys *forRole(QLineEdit *box, NumberRole role);

    const NumberRule &rule() const { return m_rule; }
    void setRule(const NumberRule &rule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberKeys(QLineEdit *box, const NumberRule &rule, bool refuseAll);

    NumberRule m_rule;
    NumberValidator *m_validator = nullptr;
    bool m_refuseAll = false;
};
