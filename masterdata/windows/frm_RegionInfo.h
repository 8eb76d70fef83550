#pragma once
// The editor of the party geography's top level: the regions, among them the fixed panel regions 2 to 5.

#include "MasterDataEditor.h"

class frm_RegionInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_RegionInfo(QWidget *parent = nullptr);
};
