#pragma once
// "* Restore Database Utility *": the books are replaced by a backup file
// chosen on this workstation, after the user has confirmed it and a safety
// backup of the present books has been written.

#include "shell/RightsGate.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frm_RestoreDB : public QWidget
{
    Q_OBJECT
public:
    explicit frm_RestoreDB(QWidget *parent = nullptr);

    // The folder whose backups the file list shows.
    void setFolder(const QString &path);
    QString folder() const { return m_folder; }
    QListWidget *fileList() const { return m_files; }
    QLineEdit *filterBox() const { return m_filter; }
    QPushButton *restoreButton() const { return m_restore; }
    // The chosen file's full path; empty when none is chosen.
    QString chosenFile() const;

protected:
    bool event(QEvent *event) override;

private:
    void fillFolders();
    void fillFiles();
    void restore();

    QComboBox *m_drive = nullptr;
    QLabel *m_path = nullptr;
    QListWidget *m_dirs = nullptr;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_close = nullptr;
    QString m_folder;
    RightsGate m_rights;
    bool m_loaded = false;
};
