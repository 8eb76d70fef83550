#pragma once
// " Product Last Sales Rate And Stock Verification": at what rate a product
// last went out and to whom, its average rate and stock, and the session's
// purchase and sale lines narrowed by sector, party, product and type.
// Choosing a product shows it at once; there is no print.

#include "ProductRateInquiry.h"

class frm_ProductLastSales : public ProductRateInquiry
{
    Q_OBJECT
public:
    explicit frm_ProductLastSales(QWidget *parent = nullptr);
};
