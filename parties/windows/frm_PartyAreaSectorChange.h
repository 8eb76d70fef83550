#pragma once
// " Party Area Sector Shifting": one party, customer or supplier, moves to
// another area and sector. The window closes after a shift.

#include "PartyToolWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frm_PartyAreaSectorChange : public PartyToolWindow
{
    Q_OBJECT
public:
    explicit frm_PartyAreaSectorChange(QWidget *parent = nullptr);

    // The window's operations, as the menu and its buttons use them.
    void LoadShiftingLists();
    void PopulateParty();

    QComboBox *dbc_Area = nullptr;
    QComboBox *dbc_Sector = nullptr;
    QLineEdit *txt_PCode = nullptr;
    QComboBox *dbc_Party = nullptr;
    QPushButton *cmd_Transfer = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillAreaList();
    void FillSectorList();
    void areaChanged();
    void partyChanged();
    void codeTyped(const QString &text);
    void pickParty();
    void transfer();
};
