#include "PercentDiscountBehaviour.h"

#include "documents/windows/DocumentEntryScreen.h"

#include <QLineEdit>

using DocumentRules::plainNumber;
using DocumentRules::readNumber;

PercentDiscountBehaviour::PercentDiscountBehaviour(DocumentEntryScreen &screen, Behaviour::PercentDiscount declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

QLineEdit *PercentDiscountBehaviour::percentBox() const
{
    return qobject_cast<QLineEdit *>(m_screen.headerControl(m_declared.percentBox));
}

void PercentDiscountBehaviour::wire()
{
    if (QLineEdit *percent = percentBox())
        QObject::connect(percent, &QLineEdit::textEdited, &m_screen, [this] {
            if (m_screen.mode() == DocumentMode::Browse) return;
            ApplyInvoiceDiscountPercent();
        });
}

void PercentDiscountBehaviour::newDocument()
{
    m_byPercent = false;
}

void PercentDiscountBehaviour::documentShown()
{
    // A stored bill whose percent was kept keeps its percent leading.
    if (QLineEdit *percent = percentBox()) m_byPercent = readNumber(percent->text()) > Money();
}

void PercentDiscountBehaviour::readDraft(DocumentDraft &d) const
{
    if (QLineEdit *percent = percentBox()) d.discountPercent = percent->text();
    d.discountByPercent = m_byPercent;
}

bool PercentDiscountBehaviour::discountTyped()
{
    if (!percentBox()) return false;
    ApplyInvoiceDiscountAmount();
    return true;
}

void PercentDiscountBehaviour::ApplyInvoiceDiscountPercent()
{
    m_byPercent = true;
    apply();
}

void PercentDiscountBehaviour::ApplyInvoiceDiscountAmount()
{
    m_byPercent = false;
    apply();
}

void PercentDiscountBehaviour::totalsChanged()
{
    apply();
}

void PercentDiscountBehaviour::apply()
{
    QLineEdit *percent = percentBox();
    if (!percent) return;
    const DocumentDraft d = m_screen.draft();
    const Money gross = d.shownGross;
    QLineEdit *typed = m_byPercent ? percent : m_screen.txt_SpecicalDisc;
    QLineEdit *other = m_byPercent ? m_screen.txt_SpecicalDisc : percent;
    const DocumentRules::InvoiceDiscount figured = d.invoiceDiscount(gross);
    if (figured.typed && *figured.typed != typed->text()) {
        typed->setText(*figured.typed);
        typed->end(false);
    }
    if (other->text() != figured.other) other->setText(figured.other);
    m_screen.txt_NetAmount->setText(plainNumber(LineArithmetic::net(gross, m_screen.draft().discount)));
}
