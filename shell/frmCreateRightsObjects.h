#pragma once
// Maintenance window: rebuilds the rights objects from the main menu as it
// stands. Start rebuilds the scrambled table the rights look-up reads (the
// users' letters follow their items by key); the second button rebuilds the
// older plain table. No command opens it.

#include <QWidget>

class MenuKit;
class QPushButton;

class frmCreateRightsObjects : public QWidget
{
    Q_OBJECT
public:
    // The menu walked is the main window's unless another is given.
    explicit frmCreateRightsObjects(QWidget *parent = nullptr, MenuKit *menu = nullptr);

    QPushButton *startButton() const { return m_start; }
    QPushButton *plainButton() const { return m_plain; }

private:
    void build(bool scrambled);

    MenuKit *m_menu = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_plain = nullptr;
};
