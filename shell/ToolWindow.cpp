#include "ToolWindow.h"

#include "ActivationWatch.h"
#include "CenterInMdi.h"
#include "EscapeKey.h"
#include "frm_Main.h"

#include "FormToolkit.h"
#include "GuardedWork.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

ToolWindow::ToolWindow(const QString &windowName, const QString &caption, const QString &heading,
                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(windowName);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(15);
    f.setBold(true);
    m_heading->setFont(f);
    m_heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_heading);
    m_body = new QWidget(this);
    layout->addWidget(m_body, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stb_Message"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
    EscapeKey::install(this, [this] { escapePressed(); });
    // The lists are refilled when the clerk comes back to the window, not
    // when one of its own messages has been answered.
    auto *watch = new ActivationWatch(this, ActivationWatch::WorkAreaToo);
    connect(watch, &ActivationWatch::cameBack, this, [this] {
        if (!m_firstDone || m_activating) return;
        m_activating = true;
        activated(false);
        m_activating = false;
    });
}

QComboBox *ToolWindow::addSelectionBox(const QString &name)
{
    auto *box = new QComboBox(m_body);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The box finishes the word as it is typed ("GEN" shows "GENERAL"):
    // what it shows is the row Enter takes and leaving keeps.
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    return box;
}

QVariant ToolWindow::chosenKey(const QComboBox *box)
{
    const QString text = box->currentText();
    if (text.isEmpty()) return {};
    const int at = box->findText(text, Qt::MatchFixedString);
    return at >= 0 ? box->itemData(at) : QVariant();
}

void ToolWindow::choose(QComboBox *box, const QVariant &key)
{
    const int at = key.isValid() && !key.isNull() ? box->findData(key) : -1;
    box->setCurrentIndex(at);
    if (at < 0) box->setEditText(QString());
}

void ToolWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

void ToolWindow::escapePressed()
{
    // A Close button held back (work running) holds Esc back too.
    if (auto *close = findChild<QPushButton *>(QStringLiteral("cmd_Close"))) {
        if (close->isEnabled() && close->isVisible()) close->click();
        return;
    }
    closeWindow();
}

QWidget *ToolWindow::mainWindow() const
{
    if (QWidget *main = frm_Main::instance()) return main;
    return const_cast<ToolWindow *>(this);
}

void ToolWindow::setStatus(const QString &text)
{
    m_status->showMessage(text);
}

bool ToolWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        FitFrameToWorkArea(qobject_cast<QMdiSubWindow *>(parentWidget()));
        CenterInMdi(this, frm_Main::instance());
        // Once the window is on the screen, so that a refusal shows over it
        // and the window can close again at once.
        QTimer::singleShot(0, this, [this] {
            m_activating = true;
            activated(true);
            m_activating = false;
            m_firstDone = true;
        });
    }
    return handled;
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a box whose text names a row (the word finished as it was
    // typed) takes that row and moves on; the window's own Enter, where it
    // has one, came first.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))
        && !(static_cast<QKeyEvent *>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QComboBox *box = qobject_cast<QComboBox *>(watched);
        if (!box && watched->parent()) box = qobject_cast<QComboBox *>(watched->parent());
        if (box && box->isEditable() && chosenKey(box).isValid()) {
            const int at = box->findText(box->currentText(), Qt::MatchFixedString);
            if (at != box->currentIndex()) box->setCurrentIndex(at);
            else box->setEditText(box->itemText(at));
            MoveToNextControl(this, box, 0);
            return true;
        }
    }
    // A box left naming no row of its list is emptied.
    if (event->type() == QEvent::FocusOut) {
        QComboBox *box = qobject_cast<QComboBox *>(watched);
        if (!box && watched->parent()) box = qobject_cast<QComboBox *>(watched->parent());
        if (box && box->isEditable() && !box->currentText().isEmpty() && !chosenKey(box).isValid()) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ToolWindow::guarded(const std::function<void()> &work)
{
    return GuardedWork(this, work);
}

bool ToolWindow::standsOn(const std::function<QString()> &missing)
{
    QString text;
    if (!guarded([&] { text = missing(); })) return false;
    if (text.isEmpty()) return true;
    MessageService::instance().inform(this, text);
    closeWindow();
    return false;
}

bool ToolWindow::sameKey(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    return a.toLongLong() == b.toLongLong();
}

bool ToolWindow::isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
