/*
 * Checks an administrator's name and password, then opens the database chosen from a list and
 * makes it the program's current connection. The list comes from a catalogue connection, either
 * the one given to the window or the current one, and is read again when the window is activated.
 * OK runs the check, shows the splash while connecting, then closes this window, emits connected
 * and shows the main window. Message boxes are wrapped in m_inMessage and the window's own closing
 * in m_closing, which the event handlers consult.
 */
#include "frm_Login.h"

#include "CenterInMdi.h"
#include "FormToolkit.h"
#include "frmSplash.h"
#include "frm_Main.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <memory>

namespace {

// Only the sys_Connections rows with this code name are listed.
const QString kCodeName = QStringLiteral("Ledgerwick_STR");

// The books opened here stay open for the rest of the run: the main window
// takes them as the program's connection.
std::unique_ptr<DbConnection> &openedBooks()
{
    // Created at the first call and kept until the program ends. It owns the connection, while
    // DbConnection::setCurrent is given a bare pointer to it.
    static std::unique_ptr<DbConnection> books;
    return books;
}

// "host", "host:port" or "host,port" of a server row.
void splitServer(const QString &server, QString *host, int *port)
{
    *host = server.trimmed();
    *port = 5432;
    // The last separator counts: "db1:5433" gives host db1 and port 5433, and "db1" alone keeps
    // port 5432.
    const qsizetype at = host->lastIndexOf(QRegularExpression(QStringLiteral("[:,]")));
    if (at > 0) {
        bool ok = false;
        const int p = host->mid(at + 1).toInt(&ok);
        if (ok) {
            *port = p;
            // The host is cut only after the port has parsed, so "db1:abc" stays whole with the
            // default port. A separator in first place is not split either.
            host->truncate(at);
        }
    }
}

} // namespace

// Without another action put in its place, m_endProgram leaves the event loop with exit code 0.
// The server list is filled last, since it needs the combo box to exist.
frm_Login::frm_Login(QWidget *parent, DbConnection *catalogue, const StandAloneLoginSettings &settings)
    : QWidget(parent, Qt::Window),
      m_catalogue(catalogue),
      m_settings(settings),
      m_endProgram([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("frm_Login"));
    setWindowTitle(QString(33, u' ') + QStringLiteral("User Login Password Information"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const char *captions[3] = {"&User Name :", "&Password :", "&Server Name :"};
    for (int i = 0; i < 3; ++i) {
        lblLabels[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
    }
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    dbc_Server = new QComboBox(this);
    dbc_Server->setObjectName(QStringLiteral("dbc_Server"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);
    lblLabels[2]->setBuddy(dbc_Server);

    auto *grid = new QGridLayout;
    grid->addWidget(lblLabels[0], 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblLabels[1], 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(lblLabels[2], 2, 0);
    grid->addWidget(dbc_Server, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *right = new QVBoxLayout;
    right->addLayout(grid);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(right, 1);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, dbc_Server);
    setTabOrder(dbc_Server, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    resize(480, 170);

    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &frm_Login::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frm_Login::cmdCancel_Click);
    fillServerList();
}

frm_Login::~frm_Login() = default;

// Each row shows its alias and carries its ApplicationID as item data, which connectChosenServer
// uses to find the row again. A read error is only logged and can leave the list empty.
void frm_Login::fillServerList()
{
    dbc_Server->clear();
    DbConnection *db = m_catalogue ? m_catalogue : DbConnection::current();
    if (db && db->isOpen()) {
        try {
            QSqlQuery q = db->exec(QStringLiteral("SELECT ApplicationID, Alias FROM sys_Connections"
                                                  " WHERE ApplicationCodeName = ? ORDER BY Alias"),
                                   {kCodeName});
            while (q.next()) dbc_Server->addItem(q.value(1).toString(), q.value(0));
        } catch (const DbError &e) {
            qWarning("The list of databases could not be read: %s", qPrintable(e.message()));
        }
    }
    // With no rows the index is -1, which connectChosenServer answers with a failure.
    dbc_Server->setCurrentIndex(dbc_Server->count() > 0 ? 0 : -1);
    // A single database is the one to open; there is nothing to choose.
    dbc_Server->setEnabled(dbc_Server->count() > 1);
}

bool frm_Login::event(QEvent *e)
{
    if (e->type() == QEvent::Show && !m_centred) {
        m_centred = true;
        CenterInMdi(this, nullptr);
    }
    // Closing a message box activates this window again. Without the flag that would refill the
    // list, put the server choice back to the first row and take the focus to the user name.
    if (e->type() == QEvent::WindowActivate && !m_inMessage) {
        fillServerList();
        txtUserName->setFocus();
    }
    return QWidget::event(e);
}

bool frm_Login::eventFilter(QObject *watched, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Selecting waits for the next turn of the event loop, because the mouse press that brings the
    // focus would otherwise clear the selection. Passing the box as context drops the call if the
    // box is destroyed first.
    if (box && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves from the user name to the password, and from there to the control after
            // it. Returning true keeps the key from the box.
            if (box == txtUserName) txtPassword->setFocus(Qt::TabFocusReason);
            else MoveToNextControl(this, txtPassword, 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// The flag covers exactly the time the message is open. The focus is set afterwards, so the user
// can type over the rejected entry at once.
void frm_Login::refuse(QLineEdit *box, const QString &text)
{
    m_inMessage = true;
    MessageService::instance().show(this, text, QStringLiteral("Login Information"), MessageService::Icon::Information,
                                    QMessageBox::Ok, QMessageBox::Ok);
    m_inMessage = false;
    box->setFocus();
    box->selectAll();
}

void frm_Login::cmdOK_Click()
{
    if (!m_settings.acceptsAdministrator(txtUserName->text(), txtPassword->text())) {
        // The message depends only on whether a user name was typed, so an unknown name is also
        // answered as a wrong password.
        if (!txtUserName->text().isEmpty()) refuse(txtPassword, QStringLiteral("Invalid Password... Please Try Again..."));
        else refuse(txtUserName, QStringLiteral("Invalid User Name... Please Try Again..."));
        return;
    }
    LoginSucceeded = true;
    auto *splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // Lets the splash paint now, since the connection attempt that follows blocks the event loop.
    QCoreApplication::processEvents();
    const bool open = connectChosenServer();
    splash->close();
    if (!open) {
        m_inMessage = true;
        MessageService::instance().show(this, QStringLiteral("You can't Connect to SQL Server Database "),
                                        QStringLiteral("Connection Failure"), MessageService::Icon::None,
                                        QMessageBox::Ok, QMessageBox::Ok);
        m_inMessage = false;
        // A failed connection ends the program rather than returning to the entry, and nothing
        // below may run without books.
        m_endProgram();
        return;
    }
    // The entries are wiped before the window closes, so a later showing starts with empty boxes.
    txtUserName->clear();
    txtPassword->clear();
    finish();
    emit connected();
    // Comes after the signal, so slots connected directly to it have finished before the main
    // window appears.
    if (frm_Main *main = frm_Main::instance()) main->show();
}

// Looks up the chosen row, builds the settings for its kind of database and opens it. The current
// connection is replaced only once the new one is open, so a false result leaves it as it was.
bool frm_Login::connectChosenServer()
{
    DbConnection *catalogue = m_catalogue ? m_catalogue : DbConnection::current();
    if (!catalogue || !catalogue->isOpen() || dbc_Server->currentIndex() < 0) return false;
    ConnectionSettings target;
    try {
        QSqlQuery q = catalogue->exec(QStringLiteral("SELECT DefaultDB, ServerName, ServerType FROM sys_Connections"
                                                     " WHERE ApplicationID = ? ORDER BY Alias"),
                                      {dbc_Server->currentData().toLongLong()});
        if (!q.next()) return false;
        const QString database = q.value(0).toString().trimmed();
        const QString server = q.value(1).toString();
        const QString type = q.value(2).toString().trimmed();
        // Any type other than SQLite, in any letter case, is treated as PostgreSQL, an empty one
        // included.
        if (type.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
            // An SQLite row names books that exist: a wrong path opens nothing
            // rather than new, empty books.
            if (database.isEmpty() || !QFileInfo(database).isFile()) return false;
            target = ConnectionSettings::sqliteFile(database);
        } else {
            QString host;
            int port = 5432;
            splitServer(server, &host, &port);
            if (host.isEmpty() || database.isEmpty()) return false;
            // The database user comes from the login settings, not from the row or from the name
            // typed in the window.
            target = ConnectionSettings::postgres(host, port, database, m_settings.databaseUser);
        }
    } catch (const DbError &e) {
        qWarning("The chosen database could not be looked up: %s", qPrintable(e.message()));
        return false;
    }
    auto books = std::make_unique<DbConnection>();
    QString error;
    if (!books->open(target, &error)) {
        qWarning("The chosen database could not be opened: %s", qPrintable(error));
        return false;
    }
    // The program must point to the new connection before the move below destroys the one held
    // until now. The check of m_catalogue also has to precede that move, as afterwards
    // openedBooks() holds the new pointer and the match would be missed.
    DbConnection::setCurrent(books.get());
    // The connection the window read its list through may be the one being replaced.
    if (m_catalogue == openedBooks().get()) m_catalogue = nullptr;
    openedBooks() = std::move(books);
    return true;
}

void frm_Login::finish()
{
    // closeEvent turns every close away until this is set, so it must come before close().
    m_closing = true;
    close();
}

void frm_Login::cmdCancel_Click()
{
    // After an accepted login Cancel merely clears and closes the window; before that it asks
    // whether to leave the program.
    if (LoginSucceeded) {
        txtUserName->clear();
        txtPassword->clear();
        finish();
        return;
    }
    m_inMessage = true;
    // No is the default button, so a stray Enter does not end the program.
    const bool exit = MessageService::instance().askYesNo(this, QStringLiteral("Are You Sure You Want To Exit....."),
                                                          QStringLiteral("Exit Confirmation"), QMessageBox::No);
    m_inMessage = false;
    if (exit) {
        finish();
        m_endProgram();
    }
}

void frm_Login::closeEvent(QCloseEvent *e)
{
    // The close box is the Cancel button.
    if (!m_closing) {
        // Ignoring the event first keeps the window open when the question is answered with No.
        e->ignore();
        cmdCancel_Click();
        return;
    }
    QWidget::closeEvent(e);
}
