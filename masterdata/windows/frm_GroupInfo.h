#pragma once
// The editor of product groups, whose code starts every generated product code.

#include "MasterDataEditor.h"

class frm_GroupInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_GroupInfo(QWidget *parent = nullptr);
};
