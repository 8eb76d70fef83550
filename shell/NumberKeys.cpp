#include "NumberKeys.h"

#include "NumberValidator.h"
#include "RefusedKey.h"
#include "TextBoxRules.h"

#include <QKeyEvent>
#include <QLineEdit>

NumberKeys::NumberKeys(QLineEdit *box, const NumberRule &rule)
    : NumberKeys(box, rule, false)
{
}

NumberKeys::NumberKeys(QLineEdit *box, const NumberRule &rule, bool refuseAll)
    : QObject(box), m_rule(rule), m_refuseAll(refuseAll)
{
    box->installEventFilter(this);
    // A box that takes no key takes no paste either; the program still writes it.
    if (refuseAll) {
        box->setReadOnly(true);
    } else {
        m_validator = new NumberValidator(rule, box);
        box->setValidator(m_validator);
        // Its length limit and its characters are judged first, as in any box.
        TextBoxRules::apply(box);
    }
}

NumberKeys *NumberKeys::refuseEveryKey(QLineEdit *box)
{
    return new NumberKeys(box, NumberRule::amount(), true);
}

void NumberKeys::setRule(const NumberRule &rule)
{
    m_rule = rule;
    if (m_validator) m_validator->setRule(rule);
}

bool NumberKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto *k = static_cast<QKeyEvent *>(event);
    // An Alt key that reaches the box is no shortcut: it would type its letter.
    if (k->text().isEmpty() || k->modifiers() & Qt::ControlModifier) return false;
    const QChar c = k->text().at(0);
    // Enter, Tab and Esc still move on or close; nothing else is typed.
    if (m_refuseAll) return c != QLatin1Char('\r') && c != QLatin1Char('\t') && c != QChar(27);
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box) return false;
    const bool allSelected = box->hasSelectedText() && box->selectedText() == box->text();
    if (m_rule.keyAccepted(box->text(), c, box->cursorPosition(), allSelected)) return false;
    RefusedKey::tell(box, m_rule.keysTaken());
    return true;
}

NumberKeys *NumberKeys::forRole(QLineEdit *box, NumberRole role)
{
    if (role == NumberRole::Figure) return refuseEveryKey(box);
    const NumberRule rule = NumberRule::of(role);
    // The cash handed over for a bill of 1250.75, a voucher of ten million:
    // a box of money is never too short for an amount the books keep,
    // whatever length its screen gave it (six for the counter's cash).
    if (role == NumberRole::Money || role == NumberRole::SignedMoney) TextBoxRules::keepRoomFor(box, rule.widestText());
    return new NumberKeys(box, rule);
}
