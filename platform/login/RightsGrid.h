#pragma once
// One row per rights object (every menu item, in menu order; the separator
// lines are kept but not shown) with the caption indented under its heading
// and the letter a user or a group holds on it, chosen from the rights texts
// ("Q - ALLOWED, ADD NEW, EDIT, DELETE, PRINT" ... "N - NOTHING").

#include "RightsStore.h"

#include <QTableWidget>

class QComboBox;

class RightsGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit RightsGrid(QWidget *parent = nullptr);

    void setObjects(const QList<RightsStore::RightsObject> &objects);
    // One letter per object; missing letters show as N.
    void setLetters(const QString &letters);
    QString letters() const;
    void setAll(QChar letter);

    QComboBox *letterBox(int row) const;
    // How wide the caption of the row is drawn (to see that none is cut).
    int captionWidthNeeded(int row) const;
    int rowOfKey(const QString &key) const;
    // The row's command is every user's: its letter stays "ALLOWED".
    bool isEveryUsers(int row) const;

signals:
    void edited();

private:
    QList<RightsStore::RightsObject> m_objects;
    QList<bool> m_everyUsers;
};
