#include "NumberValidator.h"

NumberValidator::NumberValidator(const NumberRule &rule, QObject *parent)
    : QValidator(parent), m_rule(rule)
{
}

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    return m_rule.textAccepted(input) ? Acceptable : Invalid;
}
