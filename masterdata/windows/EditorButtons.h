#pragma once
// The button row of every list-and-detail window and what it says in each
// mode: New becomes Save or Update while an entry is open, Close becomes
// Cancel, and Edit and Delete wait until the entry is over. The questions
// the buttons ask (edit this record? delete it? drop the entry?) are asked
// the same way everywhere, so they live here too; the product editors take
// this row with a Search button added.

#include "masterdata/EditorMode.h"

#include <QFrame>
#include <QString>

class QPushButton;

class EditorButtons : public QFrame
{
    Q_OBJECT
public:
    // The record navigator's First, Previous, Next and Last buttons stand in
    // a second row where the window browses with them.
    explicit EditorButtons(QWidget *parent = nullptr, bool withSearch = false, bool withNavigator = false);

    // Captions and enabling for the mode; the caller keeps the returned
    // mode as its own. A value that is no mode changes nothing.
    int SetButtonsForMode(int mode, qint64 listedCount);
    // The user's rights text for the window ("ALLOWED, ADD NEW, EDIT"): New
    // needs "ADD NEW", Edit "EDIT", Delete "DELETE", matched as written. A
    // null text (the default) applies no rights.
    void setRights(const QString &rightsText) { m_rights = rightsText; }
    EditorMode SetButtonsForMode(EditorMode mode, qint64 listedCount);

    // Asks before an edit; with no record shown, says so and refuses.
    static bool ConfirmEdit(QWidget *parent, bool hasRecord, const QString &noRecordCaption);
    // The question names the record (its title) when one is given.
    static bool ConfirmDelete(QWidget *parent, const QString &recordName = {});
    static bool ConfirmCancel(QWidget *parent);
    // An editor that asks in words of its own ("Cancel the Current Voucher???").
    static bool ConfirmCancel(QWidget *parent, const QString &question, const QString &caption, bool questionIcon);
    // The answer to closing the window while an entry is open.
    static void refuseClose(QWidget *parent, const QString &caption);

    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Search = nullptr;   // only when asked for
    QPushButton *cmd_Close = nullptr;
    QPushButton *cmd_First = nullptr;      // only with the navigator
    QPushButton *cmd_Previous = nullptr;
    QPushButton *cmd_Next = nullptr;
    QPushButton *cmd_Last = nullptr;

    // Whether the rights allow the word ("ADD NEW"); all do without rights.
    bool allows(const QString &right) const { return m_rights.isNull() || m_rights.contains(right); }

private:
    bool allows(const char *right) const { return allows(QLatin1String(right)); }

    QString m_rights;
};
