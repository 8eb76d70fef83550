#pragma once
// Answers message boxes and prompts from a script and keeps a record of every
// box shown: what a test installs in place of the real message service.

#include "MessageService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

class ScriptedMessages : public MessageService
{
public:
    struct Shown
    {
        QString text;
        QString caption;
        Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedMessages() { MessageService::install(this); }
    ~ScriptedMessages() override { MessageService::install(nullptr); }

    // The next box is answered with this button; without a scripted answer a
    // box takes its default button (OK for a notice).
    void answer(QMessageBox::StandardButton button) { m_answers.enqueue(button); }
    // The next prompt returns this text; a null QString means the user cancelled.
    void answerPrompt(const QString &text) { m_promptAnswers.enqueue(text); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); m_answers.clear(); m_promptAnswers.clear(); }

    QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption, Icon icon,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) override;
    QString prompt(QWidget *parent, const QString &text, const QString &caption, bool password, bool *ok) override;

private:
    QList<Shown> m_shown;
    QQueue<QMessageBox::StandardButton> m_answers;
    QQueue<QString> m_promptAnswers;
};
