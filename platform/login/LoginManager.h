#pragma once
// The log-in component: it reaches the books, asks who is at the counter,
// and hands the program the open connection and the user's employee code.
//
//   start:    ConnectServer() -> LoginForm() shown modeless -> main window shown
//   log-off:  ConnectServer() -> ReLogin = true -> LoginForm() modal
//
// The connection it opens is the one every statement of the program uses.

#include "platform/db/ConnectionSettings.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class DbConnection;
class LoginDialog;
class QDialog;
class QWidget;

class LoginManager : public QObject
{
    Q_OBJECT
public:
    static LoginManager &instance();
    ~LoginManager() override;

    // What the start routine hands over.
    QString AppTitle;
    QString AppPath;
    QPointer<QWidget> MainForm;
    QPointer<QWidget> SplashForm;
    bool StartUpLogin = false;
    QPointer<QObject> MenuObject;
    bool ReLogin = false;

    // Where to connect; by default the per-user connection file.
    void setConnectionSettings(const ConnectionSettings &settings);
    ConnectionSettings connectionSettings() const;
    // Run on every new connection before it is used (brings the schema up to date).
    void setPrepareDatabase(std::function<void(DbConnection &)> prepare);

    // Opens a connection to the books; true when it could.
    bool ConnectServer();
    // The log-in window. On books without any user, the administrator's
    // password is asked for first (nullptr when the operator gives none).
    QDialog *LoginForm();
    bool LoginCancelled() const { return m_cancelled; }
    DbConnection *OpenConnection() const;
    QString CaptionText() const;
    int CurrentEmployeeCode() const { return m_employeeCode; }

    // The component's other windows, each new, to be shown modally; they
    // delete themselves when closed. Users and groups belong to the
    // administrator: for anybody else these say so and give nullptr.
    QDialog *ChangePasswordForm(QWidget *parent = nullptr);
    QDialog *UsersForm(QWidget *parent = nullptr);
    QDialog *GroupsForm(QWidget *parent = nullptr);

    // The check behind the log-in window's OK. False, and nothing changes,
    // for an unknown user or a wrong password.
    bool logIn(const QString &user, const QString &password);
    void cancelLogIn();

    // Why the last ConnectServer was refused, in words for the operator (it
    // holds no secret); it is written to the log as well.
    QString lastError() const { return m_lastError; }

    // Drops every connection (program end, tests).
    void reset();
    // Closes the books alone, touching no window: the end of a program
    // whose display went away.
    void closeBooks();

    // Whether the user logged in now is the books' administrator.
    bool currentUserIsAdministrator() const;

signals:
    void loggedIn(int employeeCode);
    // The log-in window was left without logging in (Cancel, Esc, close box).
    void logInCancelled();

private:
    LoginManager() = default;
    bool firstStartSetup();
    // False when the books file is there but empty and the operator would
    // rather not make new books in it.
    bool mayMakeBooksIn(const ConnectionSettings &settings);
    bool isAdministrator(QWidget *parent, const QString &caption);

    std::unique_ptr<ConnectionSettings> m_settings;
    std::function<void(DbConnection &)> m_prepare;
    std::unique_ptr<DbConnection> m_current;
    std::unique_ptr<DbConnection> m_next;
    QPointer<LoginDialog> m_dialog;
    bool m_cancelled = false;
    bool m_shownMain = false;
    int m_employeeCode = 0;
    QString m_lastError;
};
