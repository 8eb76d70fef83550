#pragma once
// The editor of sectors under their area, in which every customer and supplier is placed.

#include "MasterDataEditor.h"

class frm_SectorInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_SectorInfo(QWidget *parent = nullptr);
};
