/*
 * Declares the backup window, whose public accessors hand out its controls while the backup itself
 * is started from inside.
 */
#pragma once
// "Daily Backup": shows the configured backup and takes it.

#include <QPointer>
#include <QWidget>

class QComboBox;
class QMdiSubWindow;
class QPushButton;
class QStatusBar;

class frm_BackUpDB : public QWidget
{
    Q_OBJECT
public:
    explicit frm_BackUpDB(QWidget *parent = nullptr);

    QComboBox *deviceBox() const { return m_device; }
    QPushButton *okButton() const { return m_ok; }
    QStatusBar *statusBar() const { return m_status; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void takeBackup();
    void activated();

    QComboBox *m_device = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QStatusBar *m_status = nullptr;
    // The MDI frame whose activation signal is connected; null while the window stands alone, and
    // null again once the frame is destroyed.
    QPointer<QMdiSubWindow> m_frame;
};
