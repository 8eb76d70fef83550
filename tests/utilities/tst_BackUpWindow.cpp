// The "Daily Backup" window inside the main window: it closes whole by every
// road, Esc is Cancel, and coming back to it shows the backup now configured.
#include "TestBooks.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/AppConfig.h"
#include "shell/frm_Main.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/windows/frm_BackUpDB.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Every test row gets its own books, backup folder, message recorder and main window from init().
// The raw connection pointer handed to setCurrent() stays owned by m_db.
class tst_BackUpWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closesWholeByEveryRoad_data();
    void closesWholeByEveryRoad();
    void comingBackShowsTheCurrentAlias();

private:
    frm_BackUpDB *openBackup();

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frm_Main> m_main;
};

void tst_BackUpWindow::init()
{
    m_db = TestBooks::fresh();
    DbConnection::setCurrent(m_db.get());
    m_folder = std::make_unique<QTemporaryDir>();
    // The "ok" road makes a real backup, so it is pointed at a temporary folder that goes away
    // with m_folder.
    DatabaseBackup::setBackupFolder(m_folder->path());
    m_messages = std::make_unique<ScriptedMessages>();
    AppConfig::resetToUnloaded();
    WindowRegistry::instance().add(QStringLiteral("frm_BackUpDB"), [](QWidget *parent) { return new frm_BackUpDB(parent); });
    // A plain widget is enough here: the test of coming back just needs another window to open
    // after the backup window.
    WindowRegistry::instance().add(QStringLiteral("frm_RegionInfo"), [](QWidget *parent) {
        auto *w = new QWidget(parent);
        w->setWindowTitle(QStringLiteral("Regions"));
        w->resize(300, 200);
        return w;
    });
    m_main = std::make_unique<frm_Main>();
    m_main->show();
    QVERIFY(Waits::exposed(m_main.get()));
    m_main->runFirstActivation();
    // Changed in memory, before a backup window is opened, so the first opening has DAILY to show.
    AppConfig::mutableValues().backUpAlias = QStringLiteral("DAILY");
}

void tst_BackUpWindow::cleanup()
{
    // The main window and its children go first, while the books and messages they were opened
    // with still exist. The current connection is cleared before m_db is freed, so no dangling
    // pointer is left behind.
    m_main.reset();
    WindowRegistry::instance().remove(QStringLiteral("frm_BackUpDB"));
    WindowRegistry::instance().remove(QStringLiteral("frm_RegionInfo"));
    m_messages.reset();
    DbConnection::setCurrent(nullptr);
    m_db.reset();
    DatabaseBackup::setBackupFolder(QString());
}

frm_BackUpDB *tst_BackUpWindow::openBackup()
{
    // Null when the window opened is not a frm_BackUpDB, which the caller has to check.
    return qobject_cast<frm_BackUpDB *>(m_main->openWindow(QStringLiteral("frm_BackUpDB")));
}

void tst_BackUpWindow::closesWholeByEveryRoad_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("Ok, after the backup") << "ok";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void tst_BackUpWindow::closesWholeByEveryRoad()
{
    QFETCH(QString, road);
    // Used twice: no frame is left behind, none stacks up.
    for (int use = 0; use < 2; ++use) {
        frm_BackUpDB *backup = openBackup();
        QVERIFY(backup);
        // On the second use a count of 1 also proves that the first use left no frame in the area.
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        if (road == QLatin1String("ok")) {
            QTest::mouseClick(backup->okButton(), Qt::LeftButton);
            QCOMPARE(m_messages->lastText(), QStringLiteral("Backup of Accounts Data Base Completed Successfully"));
        } else if (road == QLatin1String("cancel")) {
            QTest::mouseClick(backup->findChild<QPushButton *>(QStringLiteral("cmd_Cancel")), Qt::LeftButton);
        } else if (road == QLatin1String("esc")) {
            // The key goes to the Ok button, as for a user whose focus is there; a key the button
            // does not take passes up to the window.
            QTest::keyClick(backup->okButton(), Qt::Key_Escape);
        } else {
            QVERIFY(m_main->mdiArea()->subWindowList().first()->close());
        }
        // Waits with the event loop running, since a frame may leave the list some time after the
        // click returns.
        QTRY_VERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        // Carries out pending deleteLater() calls now, so that the second use does not meet
        // objects of the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void tst_BackUpWindow::comingBackShowsTheCurrentAlias()
{
    frm_BackUpDB *backup = openBackup();
    QCOMPARE(backup->deviceBox()->currentText(), QStringLiteral("DAILY"));
    m_main->openWindow(QStringLiteral("frm_RegionInfo"));
    AppConfig::mutableValues().backUpAlias = QStringLiteral("EVENING");
    // The same pointer proves that the open window was brought back and not built again, so the
    // new alias must come from a refresh on return.
    QCOMPARE(openBackup(), backup);
    QCOMPARE(backup->deviceBox()->currentText(), QStringLiteral("EVENING"));
}

QTEST_MAIN(tst_BackUpWindow)
#include "tst_BackUpWindow.moc"
