#include "PullsPendingBillBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DocumentRules::plainNumber;
using DocumentRules::DocumentNumber;
using DocumentRules::documentNumber;

PullsPendingBillBehaviour::PullsPendingBillBehaviour(EntryScreen &screen, Behaviour::PullsPendingBill)
    : ScreenBehaviour(screen)
{
}

void PullsPendingBillBehaviour::buildStatusBar(QWidget *bar, QHBoxLayout *row)
{
    auto *number = new QLineEdit(bar);
    number->setObjectName(QStringLiteral("txt_PVNo"));
    number->setMaxLength(9);
    number->setAlignment(Qt::AlignHCenter);
    number->setMaximumWidth(70);
    auto *find = new QPushButton(QStringLiteral("&?"), bar);
    find->setObjectName(QStringLiteral("Cmd_Pending"));
    find->setAutoDefault(false);
    find->setFixedWidth(qMax(30, find->minimumSizeHint().width()));
    auto *caption = new QLabel(QStringLiteral("Pendin&g # :"), bar);
    caption->setBuddy(number);
    row->addSpacing(12);
    row->addWidget(caption);
    row->addWidget(number);
    row->addWidget(find);
    m_number = number;
    m_screen.declareNumber(number, NumberRole::DocumentNumber);
    // The number typed reaches the draft as the header's boxes do.
    m_screen.declareDraftText(number);
    m_find = find;
}

void PullsPendingBillBehaviour::wire()
{
    QObject::connect(m_find, &QPushButton::clicked, m_screen.widget(), [this] { LoadPendingInvoice(); });
}

QList<QWidget *> PullsPendingBillBehaviour::ownKeys() const
{
    return {m_number};
}

void PullsPendingBillBehaviour::entryOpened(bool open)
{
    m_number->setEnabled(open);
    m_find->setEnabled(open);
}

void PullsPendingBillBehaviour::cleared()
{
    m_pulled.clear();
    m_screen.changeDraft([](DocumentDraft &d) { d.headerValues.insert(QStringLiteral("txt_PVNo"), QString()); });
}

bool PullsPendingBillBehaviour::enterPressed(QWidget *box)
{
    if (box != m_number) return false;
    LoadPendingInvoice();
    return true;
}

void PullsPendingBillBehaviour::beforeSave(DocumentDraft &e)
{
    using Answer = PulledPendingBill::Answer;
    if (m_pulled.heldBy(e.documentLines()) != PulledPendingBill::Held::Part) {
        m_pulled.settle(e, Answer::Yes);
        return;
    }
    const QString q = QStringLiteral("This Sale holds only a part of Pending Voucher No. %1.\r\n \r\n"
                                     " Do You Want To Close this Pending Voucher with this Sale...")
                          .arg(m_pulled.number());
    const int answer = MessageService::instance().show(m_screen.widget(), q, QString(), MessageService::Icon::Question,
                                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    m_pulled.settle(e, answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel);
}

void PullsPendingBillBehaviour::LoadPendingInvoice()
{
    EntryScreen &s = m_screen;
    if (s.mode() == DocumentMode::Browse) return;
    const DocumentNumber typed = documentNumber(s.draft().headerValues.value(QStringLiteral("txt_PVNo")).toString());
    const auto refuse = [this, &s](const char *text) {
        MessageService::instance().inform(s.widget(), QString::fromLatin1(text));
        if (m_number->isEnabled()) m_number->setFocus();
    };
    if (!typed.named) {
        refuse("Invalid Pending Voucher No...");
        return;
    }
    // Bills are numbered in whole numbers: 1.5 names none.
    const qint64 number = typed.number;
    std::optional<PendingBill> bill;
    if (typed.whole &&
        !s.guarded([&] { bill = s.records().pendingBill(number, s.draft().sessionID); }))
        return;
    // Nothing found, nothing lost: the lines typed so far stay.
    if (!bill) {
        refuse("Sorry.. Pending Voucher No Not Found...");
        return;
    }
    s.changeDraft([&bill](DocumentDraft &d) {
        if (bill->BusinessUnitID.isValid() && !bill->BusinessUnitID.isNull()) d.businessUnitID = bill->BusinessUnitID;
        d.partyID = bill->PartyID;
    });
    s.ShowPartyBalance();
    // The bill's "SV.No. 2" named the bill; the sale names its own number,
    // and the save its number as stored. Remarks of the clerk's own come over.
    const QString prefix = s.kind().remarksPrefix;
    const bool billsOwnNumber = !prefix.isEmpty() && bill->Remarks.trimmed() == prefix + QString::number(number);
    const bool reference = box(QStringLiteral("txt_ArmyNo"));
    s.changeDraft([&](DocumentDraft &d) {
        const qint64 saleNumber = d.number.number;
        d.remarks = billsOwnNumber ? prefix + QString::number(saleNumber) : bill->Remarks;
        if (reference) d.headerValues.insert(QStringLiteral("txt_ArmyNo"), bill->ArmyNo);
        d.customerName = bill->CustomerName;
        d.setFigure(QStringLiteral("txt_Expense"), bill->Expense);
        d.setFigure(QStringLiteral("txt_GrossAmount"), bill->GrossAmount);
        d.setFigure(QStringLiteral("txt_SpecicalDisc"), bill->SpecialDiscount);
        d.setFigure(QStringLiteral("txt_CashPaid"), bill->CashReceived);
    });
    // The bill's lines at the rates it charged, in place of what was typed.
    s.lines()->setLines(bill->lines);
    QList<DocumentLine> pulled;
    for (const ShownLine &l : std::as_const(bill->lines)) pulled << l.line;
    m_pulled.pull(bill->SalesID, number, pulled);
    s.CalculateTotals();
    // Where the cash follows the bill, the bill pulled in is paid whole, as
    // a bill of lines just typed: the pending bill's own cash is no figure
    // the clerk typed on this sale. Then it follows the bill as after any
    // line, even when the net did not change.
    s.changeDraft([](DocumentDraft &d) {
        if (d.cashFollowsNet()) d.setFigure(QStringLiteral("txt_CashPaid"), d.cashAfterNet(d.shownNet));
    });
    s.netChanged();
}
