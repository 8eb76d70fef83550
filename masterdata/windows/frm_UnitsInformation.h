#pragma once
// The editor of units of measure with the loose units in one pack.

#include "MasterDataEditor.h"

class frm_UnitsInformation : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_UnitsInformation(QWidget *parent = nullptr);
};
