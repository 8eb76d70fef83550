#pragma once
// The customers' window: the parties of type 1 (the receivables), each with its ledger account under CUSTOMERS.

#include "PartyEditor.h"

class frm_PartiesInfo : public PartyEditor
{
    Q_OBJECT
public:
    explicit frm_PartiesInfo(QWidget *parent = nullptr);
};
