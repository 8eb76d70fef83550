#pragma once
// Answering the real dialogs of a document screen on an X display with a
// window manager, as the clerk does by keyboard: the next message box gets
// its key once it is the active window, the next pick list its search text,
// and the screen is waited for until it is in front again.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include "Waits.h"

#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/picklist/PickListWindow.h"
#include "platform/picklist/PickSearch.h"

namespace DisplayKeys {

// What the clerk saw on the box answered.
struct Answered
{
    QString text;
    QString defaultButton;
};

// Answers the next message box, once it is the active window, with a key on
// it (Enter takes its default button).
inline void answerNextBox(Qt::Key key, Answered *seen = nullptr)
{
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key, seen, tries] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if ((!box || !box->isActiveWindow()) && ++*tries < Waits::ceilingMs / 20) return;
        poll->stop();
        poll->deleteLater();
        if (!box) return;
        if (seen) *seen = {box->text(), box->defaultButton() ? box->defaultButton()->text() : QString()};
        QTest::keyClick(box, key);
    });
    poll->start(20);
}

// Chooses the first row of the next pick list, typed into its search box.
inline void pickNext(const QString &typed)
{
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, typed, tries] {
        PickListWindow *list = PickSearch::shared().window();
        if ((!list || !list->isVisible() || !list->isActiveWindow()) && ++*tries < Waits::ceilingMs / 20) return;
        poll->stop();
        poll->deleteLater();
        if (!list) return;
        QTest::keyClicks(list->searchBox(), typed);
        QTest::keyClick(list->searchBox(), Qt::Key_Return);
    });
    poll->start(20);
}

// Answers every message box that comes up while it lives, each with the
// next of its keys (Enter, its default button, once they are used up), and
// keeps what each said: a box no one expected is seen, never left open.
class BoxAnswers
{
public:
    explicit BoxAnswers(QList<Qt::Key> keys = {}) : m_keys(std::move(keys))
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            m_texts << box->text();
            QTest::keyClick(box, m_keys.isEmpty() ? Qt::Key_Return : m_keys.takeFirst());
        });
        m_poll.start(20);
    }
    QStringList texts() const { return m_texts; }
    QString joined() const { return m_texts.join(QLatin1Char('|')); }
    void clear() { m_texts.clear(); }

private:
    QTimer m_poll;
    QList<Qt::Key> m_keys;
    QStringList m_texts;
};

inline QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }

// The screen is in front again and has settled: the activation that closing
// a dialog brings has been heard.
inline bool backInFront(QWidget *w)
{
    const auto inFront = [w] { return w->isActiveWindow() && !QApplication::activeModalWidget(); };
    // On a loaded machine the window manager may hand the keyboard back late,
    // or not at all once the dialog is gone: then the desktop's click on the
    // window is stood in for, and what is tested is the control that then
    // has the focus.
    if (!Waits::until(inFront, "the window manager to hand the screen back after the dialog")
        && !QApplication::activeModalWidget()) {
        w->activateWindow();
        (void)Waits::until(inFront, "the screen to become active again");
    }
    if (!inFront()) {
        QWidget *modal = QApplication::activeModalWidget();
        qWarning() << "active:" << QApplication::activeWindow() << "modal:" << modal
                   << (qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text() : QString());
        return false;
    }
    Waits::settled();
    return w->isActiveWindow();
}

} // namespace DisplayKeys
