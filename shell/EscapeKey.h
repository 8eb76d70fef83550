#pragma once
// Esc is first the open drop-down list's: on every window it closes the list
// alone and leaves what the clerk was typing as it was; the window's own Esc
// (cancel the entry, close the window) waits for the next press.

#include <QObject>
#include <QSet>

#include <functional>

class QComboBox;
class QShortcut;
class QWidget;

class EscapeKey : public QObject
{
    Q_OBJECT
public:
    // The window's Esc, for when no list of the window is open.
    static QShortcut *install(QWidget *window, std::function<void()> windowsOwn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EscapeKey(QWidget *window, std::function<void()> windowsOwn);
    void watchLists();
    void pressed();

    QWidget *m_window;
    std::function<void()> m_windowsOwn;
    QSet<QObject *> m_watched;
    bool m_listJustClosed = false;
};
