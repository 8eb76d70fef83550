/*
 * Lists a session's pending bills in a side table and makes the screen's delete command transfer
 * the shown bill to a sale. listMoved refills the table, and a click on a row shows that row's
 * bill. A delete click runs through mode, record, rights and the clerk's answer, in that order,
 * before the records are asked to transfer; the screen then moves off the bill. buildBesideGrid
 * has to run before wire and listMoved, since both use the table it creates.
 */
#include "PendingBillsBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "platform/ui/MessageService.h"
#include "shell/DataBoundList.h"
#include "shell/FormToolkit.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

PendingBillsBehaviour::PendingBillsBehaviour(EntryScreen &screen, Behaviour::PendingBills)
    : ScreenBehaviour(screen)
{
}

QWidget *PendingBillsBehaviour::buildBesideGrid()
{
    // The bills still open, by patient, beside the bill on screen.
    auto *list = new QTableWidget(0, 4, m_screen.widget());
    m_list = list;
    list->setObjectName(QStringLiteral("Grid1"));
    list->setHorizontalHeaderLabels(
        {QStringLiteral("PT-ID"), QStringLiteral("SaleID"), QStringLiteral("SaleVNo"), QStringLiteral("Customer Name")});
    list->setColumnWidth(0, TwipsToPixels(800, m_screen.widget()));
    // The hidden columns are filled all the same: ShowPendingFromList reads the bill's key from
    // column 1.
    list->setColumnHidden(1, true);
    list->setColumnHidden(2, true);
    list->horizontalHeader()->setStretchLastSection(true);
    // Taking over the minimum header height of the lines grid keeps the two headers alike side by
    // side.
    list->horizontalHeader()->setMinimumHeight(box<QTableView>(QStringLiteral("Grid"))->horizontalHeader()->minimumHeight());
    list->verticalHeader()->setVisible(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(true);
    list->setTabKeyNavigation(false);
    // The width comes to 3250 twips: the first column takes 800 and the stretched name column gets
    // what remains.
    list->setFixedWidth(TwipsToPixels(800 + 2150 + 300, m_screen.widget()));
    return list;
}

void PendingBillsBehaviour::wire()
{
    box<QPushButton>(QStringLiteral("cmd_Delete"))->setText(QStringLiteral("&Transfer"));
    QObject::connect(m_list, &QTableWidget::cellClicked, m_screen.widget(), [this](int row) { ShowPendingFromList(row); });
}

void PendingBillsBehaviour::documentShown()
{
    // A bill of an earlier visit is settled all the same: no date rule holds the transfer back.
    m_screen.rights().enable(box<QPushButton>(QStringLiteral("cmd_Delete")), RightsGate::Delete, m_screen.mode() == DocumentMode::Browse);
}

void PendingBillsBehaviour::listMoved()
{
    LoadPendingList();
}

void PendingBillsBehaviour::LoadPendingList()
{
    QTableWidget *list = m_list;
    // Going down to no rows deletes the old items, which the table owns, so nothing of the former
    // list stays behind when fewer bills come back.
    list->setRowCount(0);
    const QList<DocumentRecords::PendingListRow> bills = m_screen.records().pendingBills(m_screen.draft().sessionID);
    list->setRowCount(int(bills.size()));
    for (int r = 0; r < bills.size(); ++r) {
        const DocumentRecords::PendingListRow &b = bills.at(r);
        const QStringList cells{b.patientID, QString::number(b.salesID), QString::number(b.number), b.patientName};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(c == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The table takes ownership of the item, so it is not deleted here.
            list->setItem(r, c, item);
        }
    }
}

void PendingBillsBehaviour::ShowPendingFromList(int row)
{
    // Browsing only: a bill being entered keeps the screen.
    QTableWidget *list = m_list;
    // A row without an item in the key column has no bill to show and is passed over.
    if (m_screen.mode() != DocumentMode::Browse || row < 0 || !list->item(row, 1)) return;
    const qint64 key = list->item(row, 1)->text().toLongLong();
    m_screen.guarded([this, key] { m_screen.showListed(key); });
}

bool PendingBillsBehaviour::deleteClicked()
{
    TransferPendingToSale();
    // True even when the transfer was declined or failed: the click counts as handled, so it does
    // not go on as an ordinary delete.
    return true;
}

void PendingBillsBehaviour::TransferPendingToSale()
{
    const NavigationState &nav = m_screen.navigator();
    if (m_screen.mode() != DocumentMode::Browse || !nav.hasRecord()) return;
    if (!m_screen.rights().guard(m_screen.widget(), RightsGate::Delete)) return;
    if (!ConfirmTransfer()) return;
    // nav refers to the navigator's own state, which may change as the screen moves, so the key is
    // copied first. The lambdas below use this copy.
    const qint64 key = nav.CurrentKey;
    const DocumentRecords::Outcome o = m_screen.records().TransferDocument(key, m_screen.employeeCode());
    // A failed transfer shows its outcome and ends here without the success message. The screen
    // leaves the bill only if the bill is no longer listed; otherwise it stays for another try.
    if (!o.ok) {
        m_screen.showOutcome(o);
        // Settled at another counter meanwhile: it leaves this list too.
        m_screen.guarded([this, key] {
            if (!m_screen.isListed(key)) m_screen.moveOffRemoved(key);
        });
        return;
    }
    m_screen.guarded([this, key] { m_screen.moveOffRemoved(key); });
    MessageService::instance().inform(m_screen.widget(), QStringLiteral("Pending Invoice Successfully Transferd To Sale Invoice"));
}

bool PendingBillsBehaviour::ConfirmTransfer()
{
    return MessageService::instance().show(m_screen.widget(), QStringLiteral("Are you sure you want to Transfer this Record To Sales Invoice..."),
                                           QStringLiteral("Transfer Confirmation"), MessageService::Icon::Information,
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}
