#pragma once
// The staff: employees, the salesmen among them and the users whose codes
// the log-in reports. The administrator (named ADMINISTRATOR, in any letter
// case) is neither edited nor deleted here.

#include "masterdata/windows/MasterDataEditor.h"

class frm_EmployeesInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_EmployeesInfo(QWidget *parent = nullptr);

protected:
    void entryControlsSet(bool entry) override;
};
