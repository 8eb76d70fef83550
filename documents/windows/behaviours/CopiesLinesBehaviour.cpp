/*
 * Replaces the grid's lines with those of an earlier sale, found by the number in a declared
 * header box. The number is read from the draft, not from the box, and the grid is touched only
 * after the lookup has succeeded.
 */
#include "CopiesLinesBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"

#include <QLineEdit>

using DocumentRules::documentNumber;

CopiesLinesBehaviour::CopiesLinesBehaviour(EntryScreen &screen, Behaviour::CopiesLines declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

void CopiesLinesBehaviour::wire()
{
    onButtonBeside(m_declared.numberBox, [this] { CopyInvoiceLines(); });
}

void CopiesLinesBehaviour::CopyInvoiceLines()
{
    EntryScreen &s = m_screen;
    if (s.mode() == DocumentMode::Browse) return;
    auto *box = qobject_cast<QLineEdit *>(s.headerControl(m_declared.numberBox));
    if (!box) return;
    const qint64 number = documentNumber(s.draft().headerValues.value(m_declared.numberBox).toString()).number;
    const auto refuse = [&s, box](const QString &text) {
        MessageService::instance().inform(s.widget(), text);
        if (box->isEnabled()) box->setFocus();
    };
    if (number <= 0) {
        refuse(QStringLiteral("Invalid or Missing Voucher No..."));
        return;
    }
    // Stays empty when no sale matches, which is told apart from a failed lookup: there guarded()
    // returns false, having shown the failure itself.
    std::optional<QList<ShownLine>> copied;
    if (!s.guarded([&] { copied = s.records().invoiceLines(number, s.draft().sessionID); })) return;
    // A number no sale of the session has leaves the lines typed so far.
    if (!copied) {
        refuse(QStringLiteral("Sorry.. This Sales Voucher No Not Found..."));
        return;
    }
    // The whole list is replaced, not appended to, so the totals must be worked out afresh.
    s.lines()->setLines(*copied);
    s.CalculateTotals();
}
