#pragma once
// The rights a window applies, read once when it loads, for its command's
// key and the logged-in user. The window enables New, Edit, Delete and Print
// from it, and checks again when the action runs, so that no road round a
// disabled button -- a shortcut, Enter, a button some mode left enabled --
// does what the user may not do.
//
//   RightsGate rights(QStringLiteral("mnuAccCPV"));
//   rights.enable(cmd_Edit, RightsGate::Edit);
//   void onEdit() { if (!rights.guard(this, RightsGate::Edit)) return; ... }

#include <QString>

class QWidget;

class RightsGate
{
public:
    static const QString AddNew;   // "ADD NEW"
    static const QString Edit;     // "EDIT"
    static const QString Delete;   // "DELETE"
    static const QString Print;    // "PRINT"

    RightsGate() = default;   // holds nothing: allows nothing
    // The current user's rights for the key (GetRightsString).
    explicit RightsGate(const QString &menuKey);
    RightsGate(const QString &menuKey, int employeeCode);

    const QString &menuKey() const { return m_key; }
    const QString &rightsText() const { return m_text; }
    // Whether the rights text holds the word (as written, case and all).
    bool allows(const QString &word) const;
    // Enables the control only when the word is allowed; other conditions
    // of the window (its mode, a locked record) come on top.
    void enable(QWidget *control, const QString &word, bool otherwiseEnabled = true) const;
    // For the moment the action runs: true when allowed; otherwise tells the
    // user and gives false, and the action must do nothing.
    bool guard(QWidget *parent, const QString &word) const;
    // What guard says, for a window that tells its refusals itself.
    static QString refusalText(const QString &word);
    static QString refusalCaption();

private:
    QString m_key;
    QString m_text = QStringLiteral("NOTHING");
};
