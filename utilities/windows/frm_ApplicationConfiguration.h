#pragma once
// "Application Configuration": the settings record in one window. Page 1
// holds the options, the print, report and voucher styles, the cash party and
// business unit and the texts; page 2 the sixteen ledger accounts the
// postings use. Apply (and Ok) save every setting the user changed; Cancel
// drops them.

#include "utilities/SettingsStore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frm_ApplicationConfiguration : public QWidget
{
    Q_OBJECT
public:
    explicit frm_ApplicationConfiguration(QWidget *parent = nullptr);

    QPushButton *applyButton() const { return m_apply; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QTabWidget *pages() const { return m_tabs; }

    // The value a control holds, as its column's save rule will store it.
    QVariant storedFormOf(const QString &column) const;
    // Whether some setting differs from what the window read.
    bool hasPendingChanges() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void FillCombo();
    void InitSettingsWindow();
    void LoadSettings();
    bool ApplySettings();
    void apply();
    void ok();

    QVariant controlValue(const SettingsStore::Column &c) const;
    void setControl(const SettingsStore::Column &c, const QVariant &stored);
    QHash<QString, QVariant> currentValues() const;
    // The rule of the control that changed: true enables Apply, false disables it.
    void ruleSaysApply(bool enable);
    void refreshApply();
    void lookUpTitle(QLineEdit *numberBox);
    // The account pick list for a row; the account chosen goes into its number box.
    void pickAccount(QLineEdit *numberBox);
    void fillKeyList(QComboBox *box, const QString &sql);
    // A key typed into a style list chooses the entry it names.
    void chooseTyped(QComboBox *box, const QString &typed);
    void leaveKeyList(QComboBox *box);

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_apply = nullptr;
    QPlainTextEdit *m_warranty = nullptr;
    QHash<QString, QWidget *> m_controls;        // by control name
    QHash<QLineEdit *, QLineEdit *> m_titleOf;   // account number box -> its title box
    QList<QComboBox *> m_styleLists;
    QList<QPushButton *> m_accountButtons;
    QComboBox *m_party = nullptr;
    QComboBox *m_businessUnit = nullptr;

    QComboBox *m_typedIn = nullptr;
    QString m_typed;
    QElapsedTimer m_typedClock;

    bool m_initialised = false;
    bool m_ready = false;   // the lists and the record are in the controls
    bool m_applyByRule = false;
    SettingsStore::Stored m_asRead;
    QHash<QString, QVariant> m_baseline;
};
