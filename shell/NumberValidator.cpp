#include "NumberValidator.h"

#include "RefusedKey.h"

#include <QLineEdit>

NumberValidator::NumberValidator(const NumberRule &rule, QObject *parent)
    : QValidator(parent), m_rule(rule)
{
}

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    if (m_rule.textAccepted(input)) return Acceptable;
    // A paste or a drop the clerk made is told; a text the program writes is not his.
    if (auto *box = qobject_cast<QLineEdit *>(parent()); box && box->isModified()) RefusedKey::tell(box, m_rule.keysTaken());
    return Invalid;
}
