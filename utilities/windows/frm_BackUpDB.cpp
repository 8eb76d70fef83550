/*
 * Shows the backup name held in the settings and takes a backup of the connected database when Ok
 * is clicked. The constructor builds the controls and puts an event filter on the name box, so the
 * name can be seen but not changed. event() calls activated() when the window is shown or comes to
 * the front again, which reads the name afresh. takeBackup() closes the window after a success and
 * otherwise leaves it open for another try.
 */
#include "frm_BackUpDB.h"

#include "BackupRoutine.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frm_BackUpDB::frm_BackUpDB(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_BackUpDB"));
    setWindowTitle(QStringLiteral(" Back Up DataBase"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Back Up DataBase"), this);
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *inner = new QVBoxLayout(frame);
    auto *label = new QLabel(QStringLiteral("Database Backup File Name"), frame);
    label->setObjectName(QStringLiteral("Label2"));
    m_device = new QComboBox(frame);
    m_device->setObjectName(QStringLiteral("Cbo_BackUpDevice"));
    m_device->setEditable(true);
    // The device is the configured one: the box takes no typing and offers no list.
    m_device->lineEdit()->setReadOnly(true);
    // The filter sits on the combo and on its line edit, because a key press can be delivered to
    // either of them.
    m_device->installEventFilter(this);
    m_device->lineEdit()->installEventFilter(this);
    inner->addWidget(label);
    inner->addWidget(m_device);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&Ok"), frame);
    m_ok->setObjectName(QStringLiteral("cmd_Ok"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), frame);
    m_cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    inner->addLayout(buttons);
    layout->addWidget(frame);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
    m_status->showMessage(QStringLiteral("Please Select The One of Backup Option."));
    connect(m_ok, &QPushButton::clicked, this, &frm_BackUpDB::takeBackup);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 200);
}

void frm_BackUpDB::activated()
{
    // The settings may have named another backup since the window was last in front.
    m_device->setEditText(AppConfig::values().backUpAlias);
    // A disabled button cannot take the focus, so it stays where it was while Ok is disabled.
    if (m_ok->isEnabled()) m_ok->setFocus();
}

bool frm_BackUpDB::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        activated();
        // Inside the main window, switching back to it activates its frame, not the window.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && !m_frame) {
            // Remembering the frame keeps a second Show from connecting again, which would run
            // activated() twice per switch. The pointer clears itself if the frame is destroyed,
            // so a later frame can be hooked up.
            m_frame = frame;
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &frm_BackUpDB::activated);
        }
    } else if (event->type() == QEvent::WindowActivate && !m_frame) {
        // This serves a window standing on its own; once a frame is known, its signal does the
        // work.
        activated();
    }
    return QWidget::event(event);
}

void frm_BackUpDB::keyPressEvent(QKeyEvent *event)
{
    // Esc is Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frm_BackUpDB::eventFilter(QObject *watched, QEvent *event)
{
    // Tab and Backtab pass so the focus can leave the box, and Esc passes so it can reach
    // keyPressEvent(). Other keys stop here, as the arrow keys or F4 would otherwise work the
    // list.
    if ((watched == m_device || watched == m_device->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape) return true;
    }
    // Stopping the press on the combo itself keeps its list closed. Presses on the line edit go
    // through, where they can do no more than place the cursor or select text.
    if (watched == m_device && event->type() == QEvent::MouseButtonPress) return true;
    return QWidget::eventFilter(watched, event);
}

void frm_BackUpDB::takeBackup()
{
    // A name made up of spaces counts as none.
    if (m_device->currentText().trimmed().isEmpty()) {
        MessageService::instance().inform(this, QStringLiteral("Please. Select A Valid Back Up Device From Combo Box....."));
        return;
    }
    m_status->showMessage(QStringLiteral("Please Wait While Taking Backup..."));
    // Without a connection the routine is given an empty database name, and its result decides
    // what happens next.
    const bool ok = DatabaseBackup::BackupDatabase(DbConnection::current() ? DbConnection::current()->databaseName() : QString());
    if (ok) close();
    else m_status->showMessage(QStringLiteral("Please Select The One of Backup Option."));
}
