#pragma once
// The right half of the users and groups windows: the rights grid with its
// quick choices and the Save button. Knows nothing of whose letters it shows.

#include <QWidget>

class QPushButton;
class QBoxLayout;
class RightsGrid;

class RightsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RightsPanel(QWidget *parent = nullptr);

    RightsGrid *grid() const { return m_grid; }
    QPushButton *saveButton() const { return m_save; }
    // Where a window adds buttons of its own, left of Save.
    QBoxLayout *buttonRow() const { return m_buttons; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty);

signals:
    void saveRequested();

private:
    RightsGrid *m_grid = nullptr;
    QPushButton *m_save = nullptr;
    QBoxLayout *m_buttons = nullptr;
    bool m_dirty = false;
};
