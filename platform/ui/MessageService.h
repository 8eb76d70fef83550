#pragma once
// Every message box and prompt of the program goes through here. The program
// shows a real QMessageBox; a test installs ScriptedMessages, which answers
// from a script and records what was shown, so no test waits on a modal box.
//
// A box that names no caption of its own shows the program's title.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class MessageService
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~MessageService() = default;

    static MessageService &instance();
    // Installs a replacement (tests); nullptr puts the real one back. Not owned.
    static void install(MessageService *service);

    static QString appTitle() { return QStringLiteral("Ravenbook"); }

    virtual QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption,
                                             Icon icon, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton);
    // Asks for one line of text; a password prompt hides what is typed.
    // ok is false when the user cancels.
    virtual QString prompt(QWidget *parent, const QString &text, const QString &caption,
                           bool password, bool *ok);

    // The usual shapes.
    void inform(QWidget *parent, const QString &text, const QString &caption = {});
    void warn(QWidget *parent, const QString &text, const QString &caption = {});
    void critical(QWidget *parent, const QString &text, const QString &caption = {});
    // Several errors about one failed save, one box after another.
    void critical(QWidget *parent, const QStringList &texts, const QString &caption = {});
    bool askYesNo(QWidget *parent, const QString &text, const QString &caption = {},
                  QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
};
