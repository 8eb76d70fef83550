/*
 * Stands in for the real boxes: each call is recorded first, then answered from its queue without
 * blocking. Boxes and prompts draw on separate queues.
 */
#include "ScriptedMessages.h"

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown) out << s.text;
    return out;
}

QMessageBox::StandardButton ScriptedMessages::show(QWidget *, const QString &text, const QString &caption, Icon icon,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    m_shown.append({text, caption.isEmpty() ? appTitle() : caption, icon, buttons});
    // A scripted answer is returned as it stands, without a check that the box offered that
    // button.
    if (!m_answers.isEmpty()) return m_answers.dequeue();
    if (defaultButton != QMessageBox::NoButton) return defaultButton;
    return QMessageBox::Ok;
}

QString ScriptedMessages::prompt(QWidget *, const QString &text, const QString &caption, bool, bool *ok)
{
    m_shown.append({text, caption.isEmpty() ? appTitle() : caption, Icon::None, QMessageBox::Ok | QMessageBox::Cancel});
    const QString answer = m_promptAnswers.isEmpty() ? QString() : m_promptAnswers.dequeue();
    // Null means cancelled; a scripted empty but non-null text counts as accepted.
    if (ok) *ok = !answer.isNull();
    return answer;
}
