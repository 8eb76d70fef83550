#pragma once
// What the tool windows share (shifting a party or a product, bills paid,
// the rates grids, the sticker sheets): the heading and the status line,
// selection boxes that hold a key and empty themselves when left naming no
// row, the first showing and every activation, and closing the frame the
// main window gave them. Esc leaves every tool window: through its Close
// button where it has one (which cancels an entry first), else at once.

#include <QComboBox>
#include <QVariant>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QStatusBar;

class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ToolWindow(const QString &windowName, const QString &caption, const QString &heading,
                        QWidget *parent = nullptr);

    QStatusBar *statusBar() const { return m_status; }

    // A selection box of the window: editable, its rows' keys held.
    QComboBox *addSelectionBox(const QString &name);
    // Rows with a key and a title each; nothing chosen afterwards.
    template <typename Rows> static void fillBox(QComboBox *box, const Rows &rows)
    {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const auto &r : rows) box->addItem(r.title, r.key);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // The key of the row the box's text names; null when it names none.
    static QVariant chosenKey(const QComboBox *box);
    static void choose(QComboBox *box, const QVariant &key);
    // Whether two choices name the same row (or both none).
    static bool sameKey(const QVariant &a, const QVariant &b);
    static bool isEnter(const QKeyEvent *key);

    // Closes the window, or the frame of the work area that holds it.
    void closeWindow();
    // The main window (or this one, outside it), to switch off while writing.
    QWidget *mainWindow() const;

protected:
    // Runs when the window first shows (`first`), and every time the clerk
    // comes back to it from another window.
    virtual void activated(bool first) = 0;

    // Esc in the window (an open list or cell editor takes its own Esc first).
    virtual void escapePressed();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *body() const { return m_body; }
    void setStatus(const QString &text);
    // Runs the work; a refusal of the books is shown (after whatever was
    // being written has been rolled back) and gives false.
    bool guarded(const std::function<void()> &work);
    // What the window stands on: the check gives the message of what the
    // books lack (empty when nothing). False, after the message and with the
    // window closing, when something is missing.
    bool standsOn(const std::function<QString()> &missing);

private:
    QLabel *m_heading = nullptr;
    QWidget *m_body = nullptr;
    QStatusBar *m_status = nullptr;
    bool m_shown = false;
    bool m_firstDone = false;
    bool m_activating = false;
};
