/*
 * Keeps the invoice discount's percent and amount in step on the draft. m_byPercent holds which
 * one leads: typing in either box sets it, a new document resets it to the amount, and a stored
 * document sets it from its percent. readDraft passes that choice into a draft, and apply figures
 * the following value and the net from it. Without a percent box, typing and changed totals do
 * nothing here.
 */
#include "PercentDiscountBehaviour.h"

#include "documents/windows/EntryScreen.h"

#include <QLineEdit>

using DocumentRules::plainNumber;

PercentDiscountBehaviour::PercentDiscountBehaviour(EntryScreen &screen, Behaviour::PercentDiscount declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

QLineEdit *PercentDiscountBehaviour::percentBox() const
{
    // Null when the control is absent or is no line edit; callers test for it.
    return qobject_cast<QLineEdit *>(m_screen.headerControl(m_declared.percentBox));
}

void PercentDiscountBehaviour::wire()
{
    if (QLineEdit *percent = percentBox())
        QObject::connect(percent, &QLineEdit::textEdited, m_screen.widget(), [this] {
            if (m_screen.mode() == DocumentMode::Browse) return;
            ApplyInvoiceDiscountPercent();
        });
}

void PercentDiscountBehaviour::newDocument()
{
    m_byPercent = false;
}

// A stored percent of 5 makes the percent lead, while a stored zero leaves the amount leading.
void PercentDiscountBehaviour::documentShown()
{
    // A stored bill whose percent was kept keeps its percent leading.
    if (percentBox()) m_byPercent = m_screen.readBox(percentBox(), m_screen.draft().headerValues.value(m_declared.percentBox).toString()) > Money();
}

void PercentDiscountBehaviour::readDraft(DocumentDraft &d) const
{
    if (percentBox()) d.discountPercent = d.headerValues.value(m_declared.percentBox).toString();
    d.discountByPercent = m_byPercent;
}

bool PercentDiscountBehaviour::discountTyped()
{
    // False leaves the typed discount to the screen's own handling.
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

// With a gross of 200 and 10 typed as the percent, the amount becomes 20 and the net 180; with 20
// typed as the amount, the percent becomes 10.
void PercentDiscountBehaviour::apply()
{
    QLineEdit *percent = percentBox();
    if (!percent) return;
    const DocumentDraft d = m_screen.draft();
    const Money gross = d.shownGross;
    const DocumentRules::InvoiceDiscount figured = d.invoiceDiscount(gross);
    const QString discountBox = QStringLiteral("txt_SpecicalDisc");
    // The box typed in takes the figure only where it was cut back to the gross or to a hundred.
    const QLineEdit *discount = box<QLineEdit>(discountBox);
    const auto setDiscount = [this, &discountBox, discount](DocumentDraft &shown, const QString &text) {
        // An empty text is stored as no value at all, not as a figure of zero.
        if (text.isEmpty()) shown.setFigure(discountBox, QVariant());
        else shown.setFigure(discountBox, m_screen.readBox(discount, text));
    };
    m_screen.changeDraft([&](DocumentDraft &shown) {
        if (m_byPercent) {
            if (figured.typed) shown.headerValues.insert(m_declared.percentBox, *figured.typed);
            setDiscount(shown, figured.other);
        } else {
            if (figured.typed) setDiscount(shown, *figured.typed);
            shown.headerValues.insert(m_declared.percentBox, figured.other);
        }
        // This reads the discount from the draft being changed, so it must come after the branch
        // that sets it.
        shown.setFigure(QStringLiteral("txt_NetAmount"), LineArithmetic::net(gross, shown.discount));
    });
    // Only a cut-back figure was rewritten under the clerk's hands; the cursor goes to its end
    // with nothing selected, so the next key adds to it.
    if (figured.typed) (m_byPercent ? percent : box<QLineEdit>(QStringLiteral("txt_SpecicalDisc")))->end(false);
}
