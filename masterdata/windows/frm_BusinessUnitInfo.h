#pragma once
// The editor of the branches of the business; opened by no command.

#include "MasterDataEditor.h"

class frm_BusinessUnitInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_BusinessUnitInfo(QWidget *parent = nullptr);
};
