#pragma once
// The party types with their control accounts. A new type's control account
// is proposed under the top-level account picked by title (or typed by
// number): that account's highest child plus its step, so under 100000
// with children 110000 and 120000 the new control account is 130000.
// Opened by no command.

#include "masterdata/windows/MasterDataEditor.h"

class frm_PartyTypeInfo : public MasterDataEditor
{
    Q_OBJECT
public:
    explicit frm_PartyTypeInfo(QWidget *parent = nullptr);

protected:
    void fieldChanged(const QString &control) override;
};
