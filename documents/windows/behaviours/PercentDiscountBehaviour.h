#pragma once
// The invoice discount typed as a percent of the gross or as an amount (the
// panel invoice): whichever the clerk typed last leads, the other follows,
// and both are figured afresh whenever the gross moves, so that the percent
// and the amount kept with the bill agree.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class QLineEdit;

class PercentDiscountBehaviour : public ScreenBehaviour
{
public:
    PercentDiscountBehaviour(EntryScreen &screen, Behaviour::PercentDiscount declared);

    void wire() override;
    void newDocument() override;
    void documentShown() override;
    void readDraft(DocumentDraft &d) const override;
    bool discountTyped() override;
    void totalsChanged() override;

private:
    QLineEdit *percentBox() const;
    // The percent typed leads, and the amount follows it; the amount typed leads.
    void ApplyInvoiceDiscountPercent();
    void ApplyInvoiceDiscountAmount();
    // The discount figured afresh on the present gross, the one typed last leading.
    void apply();

    Behaviour::PercentDiscount m_declared;
    bool m_byPercent = false;
};
