#pragma once
// What a number box may hold as a whole: a paste or a drop passes the same
// rule as a typed key (NumberRule), so "1,234.50" or "-100" never lands
// there to be misread. The box keeps what it held.

#include "NumberRule.h"

#include <QValidator>

class NumberValidator : public QValidator
{
public:
    NumberValidator(const NumberRule &rule, QObject *parent);

    void setRule(const NumberRule &rule) { m_rule = rule; }
    State validate(QString &input, int &caret) const override;

private:
    NumberRule m_rule;
};
