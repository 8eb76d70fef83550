#pragma once
// The editor of the stock-keeping places of each business unit; opened by no command.

#include "MasterDataEditor.h"

class frm_StoreInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_StoreInfo(QWidget *parent = nullptr);
};
