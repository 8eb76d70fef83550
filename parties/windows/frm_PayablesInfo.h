#pragma once
// The suppliers' window: the parties of type 2 (the payables), each with its ledger account under SUPPLIERS.

#include "PartyEditor.h"

class frm_PayablesInfo : public PartyEditor
{
    Q_OBJECT
public:
    explicit frm_PayablesInfo(QWidget *parent = nullptr);
};
