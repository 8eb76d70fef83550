#pragma once
// The editor of areas under their region; panel areas are the lists of the panel invoice.

#include "MasterDataEditor.h"

class frm_AreaInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_AreaInfo(QWidget *parent = nullptr);
};
