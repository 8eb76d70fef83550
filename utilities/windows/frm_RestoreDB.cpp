/*
 * Lets the user browse to a backup file and replaces the present books with it. The drive list and
 * the folder list both lead to setFolder(), which settles the current folder and refills the
 * folder and file lists from it; a change of the filter refills the files alone. restore() then
 * goes through rights, chosen file, file check, confirmation and the restore itself, and gives up
 * at the first step that fails. After a success the settings are read again before the window
 * closes.
 */
#include "frm_RestoreDB.h"

#include "utilities/DatabaseBackup.h"
#include "utilities/DatabaseRestore.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/EnterAsTab.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QVBoxLayout>

frm_RestoreDB::frm_RestoreDB(QWidget *parent)
    : QWidget(parent), m_rights(QStringLiteral("mnuUtilRestoreDatabase"))
{
    setObjectName(QStringLiteral("frm_RestoreDB"));
    setWindowTitle(QStringLiteral("* Restore Database Utility *"));
    auto *columns = new QHBoxLayout(this);
    auto *driveLabel = new QLabel(QStringLiteral("Drives :"), this);
    driveLabel->setObjectName(QStringLiteral("Label2"));
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    // Volumes that are not ready are left out, and so are those under /proc and /sys, which show
    // the state of the system rather than stored files.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.rootPath().startsWith(QLatin1String("/proc"))
            && !volume.rootPath().startsWith(QLatin1String("/sys")))
            m_drive->addItem(volume.rootPath());
    // The home folder goes on top as a shortcut, unless a volume is mounted exactly there and so
    // is already listed.
    if (m_drive->findText(QDir::homePath()) < 0) m_drive->insertItem(0, QDir::homePath());
    auto *dirLabel = new QLabel(QStringLiteral("Folders &and Sub Folders  :"), this);
    dirLabel->setObjectName(QStringLiteral("Label4"));
    m_path = new QLabel(this);
    m_path->setWordWrap(true);
    m_path->setObjectName(QStringLiteral("lbl_Folder"));
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName(QStringLiteral("Dir"));
    dirLabel->setBuddy(m_dirs);
    auto *filterLabel = new QLabel(QStringLiteral("Filter Files:"), this);
    filterLabel->setObjectName(QStringLiteral("Label1"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txt_extension"));
    m_filter->setMaxLength(20);
    auto *fileLabel = new QLabel(QStringLiteral("Select File :"), this);
    fileLabel->setObjectName(QStringLiteral("Label3"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File"));
    m_restore = new QPushButton(QStringLiteral("&Restore"), this);
    m_restore->setObjectName(QStringLiteral("cmd_Restore"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));

    auto *left = new QVBoxLayout;
    left->addWidget(driveLabel);
    left->addWidget(m_drive);
    left->addWidget(dirLabel);
    left->addWidget(m_path);
    left->addWidget(m_dirs, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(filterLabel);
    right->addWidget(m_filter);
    right->addWidget(fileLabel);
    right->addWidget(m_files, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(m_close);
    right->addLayout(buttons);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex(), so
    // setFolder() can move this list without being called again.
    connect(m_drive, &QComboBox::activated, this, [this] { setFolder(m_drive->currentText()); });
    connect(m_dirs, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The full path is built before setFolder() clears the list, which deletes the item. The
        // ".." row needs no case of its own: from /data/books it gives /data/books/.., which
        // setFolder() reduces to /data.
        setFolder(QDir(m_folder).absoluteFilePath(item->text()));
    });
    // The setText() further down already triggers this while no folder is set; setFolder() then
    // fills the list again for the real folder, so it has to come after.
    connect(m_filter, &QLineEdit::textChanged, this, &frm_RestoreDB::fillFiles);
    connect(m_restore, &QPushButton::clicked, this, &frm_RestoreDB::restore);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    EnterAsTab *enter = EnterAsTab::install(this);
    enter->exempt(m_dirs);   // Enter on a folder opens it
    setAttribute(Qt::WA_DeleteOnClose);
    resize(620, 380);

    // Our backups are "<name>.db" on SQLite books and "<name>.dump" on PostgreSQL ones.
    const DbConnection *db = DbConnection::current();
    m_filter->setText(db && db->kind() == ConnectionSettings::Kind::Postgres ? QStringLiteral("*.dump") : QStringLiteral("*.db"));
    const QString backups = DatabaseBackup::backupFolder();
    setFolder(QDir(backups).exists() ? backups : QDir::homePath());
    // The button follows the Edit right here, and restore() asks for the same right again when it
    // is clicked.
    m_rights.enable(m_restore, RightsGate::Edit);
}

bool frm_RestoreDB::event(QEvent *event)
{
    // Centring happens at the first show alone, so a window the user has moved keeps its place
    // when it is shown again.
    if (event->type() == QEvent::Show && !m_loaded) {
        m_loaded = true;
        CenterInMdi(this, frm_Main::instance());
    }
    return QWidget::event(event);
}

void frm_RestoreDB::setFolder(const QString &path)
{
    // canonicalPath() resolves links and "..", and returns an empty string for a folder that does
    // not exist; the root then stands in for it.
    m_folder = QDir(path).canonicalPath();
    if (m_folder.isEmpty()) m_folder = QDir::rootPath();
    m_path->setText(m_folder);
    // The drive list shows the volume the folder is on.
    int best = -1, bestLength = -1;
    // The longest matching root wins. For /home/books both "/" (1 character) and "/home" (5)
    // match, and "/home" is chosen. The slash added to the root keeps "/home" from matching
    // /homework; a root that already ends in one, such as "/", gets no second.
    for (int i = 0; i < m_drive->count(); ++i) {
        const QString root = m_drive->itemText(i);
        if ((m_folder == root || m_folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) m_drive->setCurrentIndex(best);
    fillFolders();
    fillFiles();
}

void frm_RestoreDB::fillFolders()
{
    m_dirs->clear();
    QDir dir(m_folder);
    // The way up is offered everywhere but at the root, which has no parent.
    if (!dir.isRoot()) m_dirs->addItem(QStringLiteral(".."));
    // Hidden folders too: the backups live under ~/.local/share.
    m_dirs->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void frm_RestoreDB::fillFiles()
{
    m_files->clear();
    // Several patterns may be given, parted by semicolons, commas or spaces: "*.db; *.dump"
    // becomes two patterns, and a file matching either is listed. An empty box shows all files.
    QStringList patterns = m_filter->text().split(QRegularExpression(QStringLiteral("[;, ]+")), Qt::SkipEmptyParts);
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    QDir dir(m_folder);
    dir.setNameFilters(patterns);
    m_files->addItems(dir.entryList(QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
    m_files->setCurrentRow(-1);   // nothing is chosen until the user picks a file
}

QString frm_RestoreDB::chosenFile() const
{
    // With no current row the result is an empty string, which restore() takes as no file chosen.
    const QListWidgetItem *item = m_files->currentItem();
    if (!item) return {};
    return QDir(m_folder).absoluteFilePath(item->text());
}

void frm_RestoreDB::restore()
{
    MessageService &messages = MessageService::instance();
    // The right is checked at the moment of use, so the button's state is not what the restore
    // relies on.
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    const QString file = chosenFile();
    if (file.isEmpty()) {
        messages.show(this, QStringLiteral("Please Select Backup File to Restore."), QStringLiteral("Backup Validation"),
                      MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    DbConnection &db = *DbConnection::current();
    QString reason;
    // The file is checked before the question is put, so the user is asked to confirm a file that
    // has passed.
    if (!DatabaseRestore::checkBackupFile(db, file, &reason)) {
        messages.show(this, QStringLiteral("This file cannot be restored: %1.\n%2\n\nThe books were not changed.").arg(reason, file),
                      QStringLiteral("Restore Error"), MessageService::Icon::Critical, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Both values go into one arg() call, which fills the places in a single pass; a "%2" inside
    // the file path is then not taken for a place to fill.
    const QString question =
        QStringLiteral("Restore the books from the backup\n%1 ?\n\nEverything now in the books %2 is replaced by that backup.\n"
                       "A safety backup of the present books is written first.").arg(file, db.databaseName());
    // No is the default button, and any answer but Yes leaves without touching the books.
    if (messages.show(this, question, QStringLiteral("Restore Database"), MessageService::Icon::Question,
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;

    QString error, safety;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = DatabaseRestore::restore(db, file, &error, &safety);
    // The override cursor is taken off before the result is looked at, so neither message box
    // appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        messages.show(this, QStringLiteral("The restore failed: %1.\n\nThe books were not changed.").arg(error),
                      QStringLiteral("Restore Error"), MessageService::Icon::Critical, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // From here on the program works with the restored books' settings, session and working day.
    try {
        // The restore is already done at this point. A failure to read the settings is reported,
        // but the message naming the safety backup still follows.
        AppConfig::LoadAppConfig();
    } catch (const DbError &e) {
        messages.critical(this, QStringLiteral("The books were restored, but their settings could not be read:\n%1").arg(e.message()));
    }
    messages.show(this, QStringLiteral("Restore Operation was Successful\n\nThe books as they were before are kept in %1").arg(safety),
                  QStringLiteral("Restore Database"), MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
    // Closing also schedules the window for deletion, as WA_DeleteOnClose is set.
    close();
}
