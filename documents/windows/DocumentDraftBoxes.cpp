#include "DocumentDraftBoxes.h"

#include "DocumentEntryScreen.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EntryBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using DocumentRules::plainNumber;

namespace {

bool noValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Whether a box shows what the draft holds: none is none, a key is the same
// key whichever type the books gave it.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (noValue(a) || noValue(b)) return noValue(a) == noValue(b);
    return a == b || a.toString() == b.toString();
}

// A list, a choice or a tick of the header shows what the draft holds; what
// it cannot show (a key its list does not hold, a place beyond its entries)
// leaves the draft holding what it does show.
void showValue(QWidget *box, QVariant &held)
{
    if (!box) return;
    if (!sameValue(EntryBoxes::value(box), held)) EntryBoxes::setValue(box, held);
    const QVariant shown = EntryBoxes::value(box);
    if (!sameValue(shown, held)) held = shown;
}

void showText(QLineEdit *box, const QString &text)
{
    if (box->text() != text) box->setText(text);
}

// A label the draft reads, where the kind's screen has it.
void showText(QLabel *label, const QString &text)
{
    if (label && label->text() != text) label->setText(text);
}

const QString kNumber = QStringLiteral("txt_VNo");

} // namespace

DocumentDraftBoxes::Boxes DocumentDraftBoxes::figureBoxes() const
{
    // The net last: the cash follows it, figured from the rest as it is shown.
    const DocumentEntryScreen &s = m_screen;
    const auto at = [](const char *control, QLineEdit *box) { return std::pair<QString, QLineEdit *>(QString::fromLatin1(control), box); };
    return {at("txt_NetQty", s.txt_NetQty),       at("txt_TotalAmount", s.txt_TotalAmount), at("txt_SaleTax", s.txt_SaleTax),
            at("txt_AdvTax", s.txt_AdvTax),       at("txt_Expense", s.txt_Expense),         at("txt_GrossAmount", s.txt_GrossAmount),
            at("txt_SpecicalDisc", s.txt_SpecicalDisc), at("txt_CashPaid", s.txt_CashPaid), at("txt_Received", s.txt_Received),
            at("txt_NetAmount", s.txt_NetAmount)};
}

DocumentDraftBoxes::Boxes DocumentDraftBoxes::textBoxes() const
{
    const DocumentEntryScreen &s = m_screen;
    const auto at = [](const char *control, QLineEdit *box) { return std::pair<QString, QLineEdit *>(QString::fromLatin1(control), box); };
    return {at("txt_VNo", s.txt_VNo), at("txt_PartyCode", s.txt_PartyCode), at("txt_Remarks", s.txt_Remarks),
            at("txt_CustomerName", s.txt_CustomerName)};
}

void DocumentDraftBoxes::show(DocumentDraft &d) const
{
    const DocumentEntryScreen &s = m_screen;
    for (const auto &[control, box] : textBoxes()) {
        if (control != kNumber) {
            showText(box, d.*DocumentDraft::headerText(control));
            continue;
        }
        // What the clerk typed stands while it names the number the draft holds.
        if (m_typedNumber.text == box->text() && m_typedNumber.number == d.number) continue;
        showText(box, d.number.named ? QString::number(d.number.number) : QString());
    }
    showValue(s.dbc_Session, d.sessionID);
    showValue(s.dbc_BusinessUnit, d.businessUnitID);
    showValue(s.dbc_Party, d.partyID);
    if (s.Cbo_Type && s.Cbo_Type->currentText() != d.type) {
        // A type the list does not offer leaves the one it shows.
        const int at = s.Cbo_Type->findText(d.type);
        if (at >= 0) s.Cbo_Type->setCurrentIndex(at);
        else d.type = s.Cbo_Type->currentText();
    }
    if (s.dtp_Date->value() != d.date) s.dtp_Date->setValue(d.date);
    for (const HeaderField &f : s.kind().headerFields) {
        QWidget *w = s.headerControl(f.control);
        if (DocumentDraft::figure(f.control) || !d.headerValues.contains(f.control)) continue;
        if (auto *box = qobject_cast<QLineEdit *>(w)) showText(box, d.headerValues.value(f.control).toString());
        else showValue(w, d.headerValues[f.control]);
    }
    for (QLineEdit *box : m_declaredTexts) showText(box, d.headerValues.value(box->objectName()).toString());
    for (const auto &[control, box] : figureBoxes()) {
        if (!box) continue;
        const Money value = d.*DocumentDraft::figure(control);
        const bool blank = d.blank.contains(control);
        const QString text = blank ? QString() : plainNumber(value);
        if (box->text() == text) continue;
        // The clerk's keys stand while they read as the figure the draft holds.
        const auto typed = m_typedFigures.constFind(control);
        if (typed != m_typedFigures.cend() && typed->text == box->text() && typed->figure == value && typed->blank == blank)
            continue;
        box->setText(text);
    }
    showText(s.lbl_Balance, d.balance);
    showText(s.lbl_BalanceP, d.balanceBefore);
}

void DocumentDraftBoxes::typed(DocumentDraft &d, const QString &control, const QString &text)
{
    if (Money DocumentDraft::*figure = DocumentDraft::figure(control)) {
        const QLineEdit *box = nullptr;
        for (const auto &[shared, shown] : figureBoxes())
            if (shared == control) box = shown;
        if (text.isEmpty()) d.setFigure(control, QVariant());
        else d.setFigure(control, m_screen.readBox(box, text));
        m_typedFigures.insert(control, {text, d.*figure, text.isEmpty()});
        return;
    }
    if (control == kNumber) {
        d.number = DocumentRules::documentNumber(text);
        m_typedNumber = {text, d.number};
        return;
    }
    if (QString DocumentDraft::*header = DocumentDraft::headerText(control)) {
        d.*header = text;
        return;
    }
    d.headerValues.insert(control, text);
}

void DocumentDraftBoxes::chosen(DocumentDraft &d, const QString &control, const QVariant &value)
{
    if (QVariant DocumentDraft::*key = DocumentDraft::headerKey(control)) d.*key = value;
    else if (control == QLatin1String("Cbo_Type")) d.type = value.toString();
    else if (control == QLatin1String("dtp_Date")) d.date = value.toDate();
    else d.headerValues.insert(control, value);
}

void DocumentDraftBoxes::takeBuilt(DocumentDraft &d) const
{
    // What the boxes show before any document: nothing chosen, the first
    // type, the date box's day, the kind's boxes as built (a choice's first entry).
    const DocumentEntryScreen &s = m_screen;
    d.sessionID = EntryBoxes::value(s.dbc_Session);
    d.businessUnitID = EntryBoxes::value(s.dbc_BusinessUnit);
    d.partyID = EntryBoxes::value(s.dbc_Party);
    if (s.Cbo_Type) d.type = s.Cbo_Type->currentText();
    d.date = s.dtp_Date->value();
    for (const HeaderField &f : s.kind().headerFields)
        if (!DocumentDraft::figure(f.control)) d.headerValues.insert(f.control, EntryBoxes::value(s.headerControl(f.control)));
    for (QLineEdit *box : m_declaredTexts) d.headerValues.insert(box->objectName(), box->text());
    for (const auto &figure : figureBoxes()) d.blank.insert(figure.first);
    d.balance = s.lbl_Balance->text();
    d.balanceBefore = s.lbl_BalanceP ? s.lbl_BalanceP->text() : QString();
}
