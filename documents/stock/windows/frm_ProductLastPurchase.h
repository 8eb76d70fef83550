#pragma once
// " Product Last Purchase Rate And Stock Verification": the purchase twin of
// the last-sale inquiry, for one product, without sector or party; Show (the
// default button) lists it and Print previews the list last shown.

#include "ProductRateInquiry.h"

class frm_ProductLastPurchase : public ProductRateInquiry
{
    Q_OBJECT
public:
    explicit frm_ProductLastPurchase(QWidget *parent = nullptr);
};
