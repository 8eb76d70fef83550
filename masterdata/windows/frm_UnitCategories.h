#pragma once
// The editor of the categories the units of measure are grouped under; opened by no command.

#include "MasterDataEditor.h"

class frm_UnitCategories : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_UnitCategories(QWidget *parent = nullptr);
};
