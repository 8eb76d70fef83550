#pragma once
// The right half of the users and groups windows: the rights grid with its
// quick choices and the Save button. Knows nothing of whose letters it shows.

#include <QWidget>
#include <functional>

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

    // Whose letters are shown: how to read and write them, and how to ask
    // about unsaved changes ("Save the changed rights of this user?").
    void setHolder(std::function<QString()> read, std::function<void(const QString &)> write,
                   const QString &question, const QString &caption);
    void clearHolder();
    // Reads the holder's letters into the grid.
    void showLetters();
    // Unsaved changes are saved or dropped, as the administrator answers.
    void settle();
    void save();

private:
    RightsGrid *m_grid = nullptr;
    QPushButton *m_save = nullptr;
    QBoxLayout *m_buttons = nullptr;
    bool m_dirty = false;
    std::function<QString()> m_read;
    std::function<void(const QString &)> m_write;
    QString m_question;
    QString m_caption;
};
