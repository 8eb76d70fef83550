#pragma once
// The stand-alone log-in: the administrator picks one of the databases that
// sys_Connections names (an SQLite file or a PostgreSQL server), types the
// configured administrator log-in and the program opens those books without
// the log-in component. No command opens it.
//
// The server list is read through the connection the window is given (the
// current one by default), before anything else is opened.

#include "StandAloneLoginSettings.h"

#include <QWidget>
#include <functional>

class DbConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm_Login : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Login(QWidget *parent = nullptr, DbConnection *catalogue = nullptr,
                       const StandAloneLoginSettings &settings = StandAloneLoginSettings::load());
    ~frm_Login() override;

    // True once a typed log-in was accepted.
    bool LoginSucceeded = false;

    // What ends the program (the connection failed, or the user chose to exit).
    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

    void fillServerList();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QComboBox *dbc_Server;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblLabels[3];
    QLabel *Image1;

signals:
    // The books are open and are the program's connection now.
    void connected();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool connectChosenServer();
    void refuse(QLineEdit *box, const QString &text);
    void finish();

    DbConnection *m_catalogue;
    StandAloneLoginSettings m_settings;
    std::function<void()> m_endProgram;
    bool m_centred = false;
    bool m_closing = false;
    bool m_inMessage = false;
};
