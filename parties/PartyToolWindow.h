#pragma once
// What the party tools share as windows (shifting, bill-tracking openings,
// bills paid, contact update): the heading and the status line, selection
// boxes that hold a key and empty themselves when left naming no row, the
// first showing, and closing the frame the main window gave them.

#include "ListRow.h"

#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QStatusBar;

class PartyToolWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PartyToolWindow(const QString &windowName, const QString &caption, const QString &heading,
                             QWidget *parent = nullptr);

    QStatusBar *statusBar() const { return m_status; }

    // A selection box of the window: editable, its rows' keys held.
    QComboBox *addSelectionBox(const QString &name);
    static void fillBox(QComboBox *box, const ListRows &rows);
    // The key of the row the box's text names; null when it names none.
    static QVariant chosenKey(const QComboBox *box);
    static void choose(QComboBox *box, const QVariant &key);

    // Closes the window, or the frame of the work area that holds it.
    void closeWindow();
    // The main window (or this one, outside it), to switch off while writing.
    QWidget *mainWindow() const;

protected:
    // Runs every time the window becomes the active one; `first` the first time.
    virtual void activated(bool first) = 0;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *body() const { return m_body; }
    void setStatus(const QString &text);

private:
    QLabel *m_heading = nullptr;
    QWidget *m_body = nullptr;
    QStatusBar *m_status = nullptr;
    bool m_shown = false;
    bool m_activating = false;
};
