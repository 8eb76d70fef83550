#pragma once
// A clerk at one workstation of the ShopBooks pharmacy, saving through the
// very roads the screens take: counter cash sales, credit invoices and
// supplier's bills through the document records (with their posting), cash and journal vouchers
// through the voucher book, and now and then an edit or a delete of what was
// saved before.
//
// Whatever the clerk was told was saved goes to the side file at once, after
// the save has returned; a delete is noted before it starts too, since a
// workstation killed after its commit never gets to say it was gone.
//
//   doc SALES 12           sale 12 is saved (and posted)
//   doc PURCHASE 5         purchase 5 is saved (and posted)
//   voucher CR-7           cash receipt 7 is saved
//   edit doc SALES 4       sale 4 is saved again with other lines
//   ?gone doc SALES 3      sale 3 is about to be deleted ...
//   gone doc SALES 3       ... and is
//   doc RECEIVE 9          stock journal 9 is saved (no voucher)

#include <QRandomGenerator>
#include <QString>
#include <functional>

class SavingClerk
{
public:
    enum class Work { CounterSale, CreditInvoice, Purchase, CashReceipt, CashPayment, Journal, InvoiceEdit, InvoiceDelete,
                      JournalDelete, StockJournal, StockDelete };
    using Note = std::function<void(const QString &)>;

    SavingClerk(quint32 seed, Note note);

    // A day's mix: mostly sales, the vouchers of the day, and (when asked
    // for) an edit or a delete now and then, and stock counted in and out.
    Work nextWork(bool editsAndDeletes);
    // Does the work; false with the words the user would have been shown.
    bool run(Work work, QString *refusal);

private:
    bool counterSale(QString *refusal);
    bool creditInvoice(QString *refusal);
    bool purchase(QString *refusal);
    bool voucher(Work work, QString *refusal);
    bool editInvoice(QString *refusal);
    bool deleteInvoice(QString *refusal);
    bool deleteJournal(QString *refusal);
    bool stockJournal(QString *refusal);
    bool deleteStock(QString *refusal);
    QString amount(int from, int to);

    QRandomGenerator m_random;
    Note m_note;
};
