#pragma once
// Tip of the Day: one line of the tips file TIPOFDAY.TXT (in the program's
// folder) at a time, picked at random; Next Tip picks again. The box
// "Show Tips at Startup" is kept as a per-user option.

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QWidget
{
    Q_OBJECT
public:
    // The tips file; by default TIPOFDAY.TXT in the program's folder.
    explicit frmTip(QWidget *parent = nullptr, const QString &tipsFile = defaultTipsFile());

    static QString defaultTipsFile();

    // Fills the tips from the file and shows one; false for an empty path or
    // a file that is not there.
    bool LoadTips(const QString &filePath);
    void DisplayCurrentTip();
    void NextTip();

    const QStringList &tips() const { return m_tips; }
    int currentTip() const { return m_current; }

    QCheckBox *chkLoadTipsAtStartup;
    QPushButton *cmdNextTip;
    QPushButton *cmdOK;
    QLabel *Label1;
    QLabel *lblTipText;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList m_tips;
    int m_current = 0;   // from 1; 0 before the first
    bool m_centred = false;
};
