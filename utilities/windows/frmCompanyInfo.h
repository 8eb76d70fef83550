#pragma once
// "Company Information": the company profile that heads and foots every
// printed report. Browse shows the stored profile; Edit opens the boxes;
// Save stores them, and the reports print the new texts at once.

#include <QByteArray>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmCompanyInfo : public QWidget
{
    Q_OBJECT
public:
    explicit frmCompanyInfo(QWidget *parent = nullptr);

    // How the picture file is chosen; a test puts its own chooser in place
    // of the file dialog. An empty path is a cancelled dialog.
    using PictureChooser = std::function<QString(QWidget *parent)>;
    static void setPictureChooser(PictureChooser chooser);

    QPushButton *saveButton() const { return m_new; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *pictureButton() const { return m_browse; }
    QLabel *picture() const { return m_picture; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showProfile();
    void setInputsEnabled(bool on);
    void edit();
    void choosePicture();
    void save();

    QPlainTextEdit *m_name = nullptr;
    QPlainTextEdit *m_footer = nullptr;
    QLineEdit *m_contact = nullptr;
    QLabel *m_picture = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_close = nullptr;
    QByteArray m_chosenLogo;   // the picture chosen in this window, kept until it closes
    bool m_loaded = false;
};
