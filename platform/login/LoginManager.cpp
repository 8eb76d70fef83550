/*
 * Opens the books and decides who works in them. Two connections are kept apart: ConnectServer()
 * puts a fresh one in m_next, and only a successful logIn() moves it to m_current and makes it the
 * program's current connection. A log-in that is given up drops m_next and leaves m_current and
 * its user alone, which is what makes a repeated log-in cancellable. LoginForm() runs between the
 * two steps, and sets up the administrator first when the books have no user.
 */
#include "LoginManager.h"

#include "ChangePasswordDialog.h"
#include "GroupsDialog.h"
#include "LoginDialog.h"
#include "LoginStore.h"
#include "UsersDialog.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/UserOptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

// Created on first use and not deleted at exit, so its connections don't close by themselves:
// closeBooks() or reset() has to do it.
LoginManager &LoginManager::instance()
{
    static LoginManager *manager = new LoginManager;
    return *manager;
}

LoginManager::~LoginManager() = default;

void LoginManager::setConnectionSettings(const ConnectionSettings &settings)
{
    m_settings = std::make_unique<ConnectionSettings>(settings);
}

// Without settings handed over, load() is asked anew at each call.
ConnectionSettings LoginManager::connectionSettings() const
{
    return m_settings ? *m_settings : ConnectionSettings::load();
}

void LoginManager::setPrepareDatabase(std::function<void(DbConnection &)> prepare)
{
    m_prepare = std::move(prepare);
}

// m_next is replaced only once opening and preparing have both succeeded. On failure the new
// connection is dropped with its local pointer, earlier ones stay as they were, and m_lastError
// says why.
bool LoginManager::ConnectServer()
{
    const ConnectionSettings settings = connectionSettings();
    if (!mayMakeBooksIn(settings)) {
        m_lastError = QStringLiteral("The books file %1 is empty; it was left as it is.").arg(settings.sqlitePath);
        qWarning("The books could not be opened: %s", qPrintable(m_lastError));
        return false;
    }
    auto db = std::make_unique<DbConnection>();
    QString error;
    if (!db->open(settings, &error)) {
        m_lastError = error;
        qWarning("The books could not be opened: %s", qPrintable(m_lastError));
        return false;
    }
    if (m_prepare) {
        try {
            m_prepare(*db);
        } catch (const DbError &e) {
            m_lastError = e.message();
            qWarning("The books could not be opened: %s", qPrintable(m_lastError));
            return false;
        }
    }
    qInfo("The books are open at %s.", qPrintable(settings.describe()));
    m_next = std::move(db);
    return true;
}

// Asks only about a SQLite file that exists with 0 bytes and has no filled -wal file beside it. A
// path without a file passes, and so does a 0-byte file with a 4096-byte -wal. The preset answer
// is No.
bool LoginManager::mayMakeBooksIn(const ConnectionSettings &settings)
{
    if (settings.kind != ConnectionSettings::Kind::Sqlite) return true;
    const QFileInfo file(settings.sqlitePath);
    // An empty file beside a journal that holds the books is no empty file.
    const QFileInfo journal(settings.sqlitePath + QStringLiteral("-wal"));
    if (!file.exists() || file.size() > 0 || (journal.exists() && journal.size() > 0)) return true;
    if (SplashForm) SplashForm->hide();
    return MessageService::instance().askYesNo(
        MainForm, QStringLiteral("The books file %1 is empty.\nMake new books in it?").arg(settings.sqlitePath),
        QStringLiteral("First Start"), QMessageBox::No);
}

// Prefers the connection already logged in on; before the first log-in it gives the one
// ConnectServer() has opened, or null when there is neither.
DbConnection *LoginManager::OpenConnection() const
{
    return m_current ? m_current.get() : m_next.get();
}

// The other way round from OpenConnection(): while a log-in is pending, the caption names the
// books it will be checked against.
QString LoginManager::CaptionText() const
{
    const DbConnection *db = m_next ? m_next.get() : m_current.get();
    if (!db) return QString();
    return QStringLiteral("Books: %1").arg(db->settings().describe());
}

// Needs m_next to be set. An empty password or a differing repeat uses up one of three attempts:
// empty, then differing, then matching still succeeds, while a third failure gives false.
// Cancelling either prompt gives false at once. True means the books have an administrator,
// whether made here or elsewhere.
bool LoginManager::firstStartSetup()
{
    MessageService &messages = MessageService::instance();
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool ok = false;
        const QString first = messages.prompt(
            MainForm, QStringLiteral("These books have no user yet.\nChoose the password of the ADMINISTRATOR:"),
            QStringLiteral("First Start"), true, &ok);
        if (!ok) return false;
        if (first.isEmpty()) {
            messages.warn(MainForm, QStringLiteral("The administrator's password can't be empty."), QStringLiteral("First Start"));
            continue;
        }
        const QString again = messages.prompt(MainForm, QStringLiteral("Type the same password again:"),
                                              QStringLiteral("First Start"), true, &ok);
        if (!ok) return false;
        if (again != first) {
            messages.warn(MainForm, QStringLiteral("The two passwords differ. Please choose it again."), QStringLiteral("First Start"));
            continue;
        }
        try {
            LoginStore::createAdministrator(*m_next, first);
        } catch (const LoginStore::AdministratorExists &e) {
            // Another workstation was quicker: its administrator stays, and
            // this one logs in like any other.
            messages.warn(MainForm, e.message(), QStringLiteral("First Start"));
            return true;
        } catch (const DbError &e) {
            messages.critical(MainForm, QStringLiteral("The administrator could not be created: %1").arg(e.message()));
            return false;
        }
        return true;
    }
    return false;
}

namespace {
// The user who last logged in at this workstation, as typed (code or name).
const QString kRememberedUser = QStringLiteral("LastLoginUser");
} // namespace

// Returns the one log-in window, made on first use. A nullptr means nobody can log in now, and
// LoginCancelled() then tells whether to give up. The user check runs only for a pending
// connection; without one the window is for the books already open.
QDialog *LoginManager::LoginForm()
{
    m_cancelled = false;
    if (m_next) {
        bool users = false;
        try {
            users = LoginStore::hasUsers(*m_next);
        } catch (const DbError &e) {
            // Books that can't say whether they have a user are not new books:
            // nothing is offered, least of all the first-start prompt.
            m_lastError = e.message();
            qWarning("The users of the books could not be read: %s", qPrintable(e.message()));
            if (SplashForm) SplashForm->hide();
            MessageService::instance().critical(
                MainForm, QStringLiteral("The users of these books could not be read, so nobody can log in now.\n%1")
                              .arg(e.message()));
            // With m_next gone, OpenConnection() and logIn() fall back to m_current, if there is
            // one.
            m_next.reset();
            // At start the program ends; at log-off the current log-in stays.
            m_cancelled = !ReLogin;
            return nullptr;
        }
        if (!users) {
            if (SplashForm) SplashForm->hide();
            if (!firstStartSetup()) {
                m_cancelled = true;
                return nullptr;
            }
            // As the dialog exists from here on, the proposal of the remembered user further down
            // is skipped and ADMINISTRATOR stays in the box.
            if (!m_dialog) m_dialog = new LoginDialog;
            m_dialog->setUser(QStringLiteral("ADMINISTRATOR"));
            // Remembered at once: a start that ends here, by the system or
            // a kill, proposes the administrator again the next time.
            UserOptions::setValue(kRememberedUser, QStringLiteral("ADMINISTRATOR"));
        }
    }
    if (!m_dialog) {
        m_dialog = new LoginDialog;
        // The workstation's last user is proposed, and the password is
        // typed at once into the password box (LoginDialog::showEvent),
        // however the program ended before.
        m_dialog->setUser(UserOptions::value(kRememberedUser));
    }
    return m_dialog;
}

// Checks against the pending connection if there is one, else the current one. User code,
// connection and windows change only after both the user and the password have passed.
bool LoginManager::logIn(const QString &user, const QString &password)
{
    DbConnection *db = m_next ? m_next.get() : m_current.get();
    if (!db) return false;
    try {
        const int code = LoginStore::findUser(*db, user);
        // Code 0 means no such user; no password is checked then.
        if (code == 0 || !LoginStore::checkPassword(*db, code, password)) return false;
        m_employeeCode = code;
        UserOptions::setValue(kRememberedUser, user.trimmed());
    } catch (const DbError &) {
        return false;
    }
    if (m_next) {
        // The move destroys the connection used so far, so setCurrent() has to follow before
        // anything asks for DbConnection::current().
        m_current = std::move(m_next);
    }
    DbConnection::setCurrent(m_current.get());
    m_cancelled = false;
    // The main window is brought up once, by the first log-in of a start; a repeated log-in leaves
    // the windows alone.
    if (StartUpLogin && !ReLogin && !m_shownMain) {
        m_shownMain = true;
        if (SplashForm) SplashForm->hide();
        if (MainForm) MainForm->show();
    }
    // Sent last, so that listeners find the new connection and user in place.
    emit loggedIn(m_employeeCode);
    return true;
}

// Looks the administrator up in the books at each call. If that read fails, admin stays 0 and the
// answer is no. The test against 0 matters: with nobody logged in, m_employeeCode is 0 too and the
// two would match.
bool LoginManager::currentUserIsAdministrator() const
{
    DbConnection *db = DbConnection::current();
    int admin = 0;
    try {
        if (db) admin = LoginStore::administratorCode(*db);
    } catch (const DbError &) {
    }
    return admin != 0 && admin == m_employeeCode;
}

bool LoginManager::isAdministrator(QWidget *parent, const QString &caption)
{
    if (currentUserIsAdministrator()) return true;
    MessageService::instance().warn(parent, QStringLiteral("Only the administrator can manage users, groups and their rights."),
                                    caption);
    return false;
}

// Open to any user, since it is bound to the code of whoever is logged in at this moment.
QDialog *LoginManager::ChangePasswordForm(QWidget *parent)
{
    auto *form = new ChangePasswordDialog(m_employeeCode, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

// The right is checked before the window is built; the caption given is the title of the refusal.
QDialog *LoginManager::UsersForm(QWidget *parent)
{
    if (!isAdministrator(parent, QStringLiteral("Users Management"))) return nullptr;
    auto *form = new UsersDialog(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

QDialog *LoginManager::GroupsForm(QWidget *parent)
{
    if (!isAdministrator(parent, QStringLiteral("Groups Management"))) return nullptr;
    auto *form = new GroupsDialog(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

// For a repeated log-in, m_current, its user and the main window carry on as before. When a start
// is cancelled before the main window was shown, the program ends.
void LoginManager::cancelLogIn()
{
    m_cancelled = true;
    // A connection opened for a repeated log-in that was given up is not used.
    m_next.reset();
    // Queued, so that the dialog finishes closing and logInCancelled goes out before the event
    // loop ends.
    if (StartUpLogin && !ReLogin && !m_shownMain)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    emit logInCancelled();
}

// The program-wide pointer is taken back before the connection it points to is destroyed. One that
// somebody else has set is left in place.
void LoginManager::closeBooks()
{
    if (DbConnection::current() == m_current.get()) DbConnection::setCurrent(nullptr);
    m_current.reset();
    m_next.reset();
}

// Returns to the state before the first log-in, but keeps the connection settings and the prepare
// function. StartUpLogin goes back to false, so a new start must set it again. The QPointer to the
// dialog clears itself on deletion, and the next LoginForm() makes a new one.
void LoginManager::reset()
{
    if (m_dialog) delete m_dialog;
    closeBooks();
    m_cancelled = false;
    m_shownMain = false;
    m_employeeCode = 0;
    ReLogin = false;
    StartUpLogin = false;
}
