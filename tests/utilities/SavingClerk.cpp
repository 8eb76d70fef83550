/*
 * Does a clerk's work on the current books one piece at a time: fills a random draft, saves it
 * through the program's own DocumentRecords or VoucherBook, and reports what was saved through the
 * note callback. nextWork() draws the kind of work and run() carries it out. Each job returns true
 * after its closing note, or false with the reason in refusal; a DbError thrown by one ends there
 * too. Edits and deletions choose among what the books hold at that moment, and make a new record
 * instead where there are too few.
 */
#include "SavingClerk.h"

#include "SaleBooks.h"
#include "documents/DocumentRecords.h"
#include "ledger/VoucherSeries.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"
#include "vouchers/VoucherBook.h"

#include <QSqlQuery>
#include <tuple>

namespace {

constexpr int kSalesman = 7;
// The customer's and the supplier's numbers are used a second time as text, as the party codes
// looked up by customerParty() and purchase(). Vouchers name the account, documents the party's
// ID, so a change here has to be made there as well.
constexpr qint64 kCustomerAccount = 120002;
constexpr qint64 kExpenseAccount = 500002;
constexpr qint64 kSupplierAccount = 210001;

// Asked for at each use and not kept, so the clerk holds no connection of its own.
DbConnection &db() { return DbConnection::require(); }

qint64 party(const char *code)
{
    return db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = ?"), {QString::fromLatin1(code)})
        .toLongLong();
}
qint64 customerParty() { return party("120002"); }

QList<qint64> products()
{
    QList<qint64> out;
    // The order is needed for repeatable runs: products are drawn by their place in this list, and
    // without ORDER BY the database may return the rows in any order. The callers draw from the
    // list unchecked, so the books must hold at least one product.
    QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo ORDER BY ProductID"));
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

// The header as a screen fills it at New: session, unit, the working date
// and the number it shows (the save takes its own).
DocumentDraft header(const DocumentRecords &records, qint64 party)
{
    // Session, date and cash party come from the loaded settings, so these must be filled before
    // the clerk does any work.
    const SettingsRecord &s = AppConfig::values();
    DocumentDraft e(records.kind());
    e.sessionID = s.CurrentSessionID;
    e.businessUnitID = 1;
    e.partyID = party;
    e.date = s.WorkingDate;
    const qint64 shown = records.NextDocumentNo(e.sessionID);
    e.number = DocumentRules::DocumentNumber::of(shown);
    e.remarks = QStringLiteral("SV.No. %1").arg(shown);
    return e;
}

// Documents of the customer in the current session, lowest number first.
QList<std::pair<qint64, qint64>> invoices()
{
    QList<std::pair<qint64, qint64>> out;
    // Sorting by number is what lets deleteInvoice() spare the highest one by leaving out the last
    // entry.
    QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID, SalesVNo FROM data_SalesInfo WHERE Type = 'SALES' AND PartyID = ?"
                                           " AND SessionID = ? ORDER BY SalesVNo"),
                            {customerParty(), AppConfig::values().CurrentSessionID});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return out;
}

} // namespace

// The seed fixes the draws, but the books steer them too: the number of products and of saved
// documents sets the range of some draws, so a run repeats only from the same books.
SavingClerk::SavingClerk(quint32 seed, Note note) : m_random(seed), m_note(std::move(note)) {}

SavingClerk::Work SavingClerk::nextWork(bool editsAndDeletes)
{
    // A kind that stands here more than once is drawn more often: a counter sale is three of nine.
    static const Work plain[] = {Work::CounterSale, Work::CounterSale, Work::CounterSale, Work::CreditInvoice,
                                 Work::CreditInvoice, Work::Purchase, Work::CashReceipt, Work::CashPayment, Work::Journal};
    const int n = int(std::size(plain));
    // With edits and deletions the draw is from 0 to 13, otherwise from 0 to 8. A draw of 3 is a
    // credit invoice from the first table; 11 is past its nine entries and gives changes[2], the
    // journal deletion. The 5 must stay the length of the second table, or the index runs past its
    // end or leaves entries undrawn.
    const int pick = int(m_random.bounded(editsAndDeletes ? n + 5 : n));
    if (pick < n) return plain[pick];
    static const Work changes[] = {Work::InvoiceEdit, Work::InvoiceDelete, Work::JournalDelete, Work::StockJournal,
                                   Work::StockDelete};
    return changes[pick - n];
}

// Gives whole units from `from` up to but not including `to`, and hundredths padded to two digits:
// draws of 7 and 5 make "7.05", not "7.5". So amount(5, 60) lies between 5.00 and 59.99.
QString SavingClerk::amount(int from, int to)
{
    return QStringLiteral("%1.%2").arg(m_random.bounded(from, to)).arg(m_random.bounded(100), 2, 10, QLatin1Char('0'));
}

bool SavingClerk::run(Work work, QString *refusal)
{
    // The jobs let a DbError through, and this is the one place that catches it. A lost connection
    // therefore comes back as a false with the database's message, the same way as a refusal by
    // the program's rules.
    try {
        switch (work) {
        case Work::CounterSale: return counterSale(refusal);
        case Work::CreditInvoice: return creditInvoice(refusal);
        case Work::Purchase: return purchase(refusal);
        case Work::CashReceipt:
        case Work::CashPayment:
        case Work::Journal: return voucher(work, refusal);
        case Work::InvoiceEdit: return editInvoice(refusal);
        case Work::InvoiceDelete: return deleteInvoice(refusal);
        case Work::JournalDelete: return deleteJournal(refusal);
        case Work::StockJournal: return stockJournal(refusal);
        case Work::StockDelete: return deleteStock(refusal);
        }
    } catch (const DbError &e) {
        // What a screen's guard would have shown, after the rollback.
        *refusal = e.message();
    }
    return false;
}

bool SavingClerk::counterSale(QString *refusal)
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    DocumentDraft e = header(board, AppConfig::values().CashPartyID);
    const QList<qint64> stock = products();
    // One to three lines; the same product may be drawn for more than one of them.
    const int count = 1 + int(m_random.bounded(3));
    static const QString levels[] = {QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("A"), QStringLiteral("C")};
    for (int i = 0; i < count; ++i) {
        const qint64 product = stock.at(int(m_random.bounded(int(stock.size()))));
        const DocumentRules::LevelPrice p =
            DocumentRules::priceAtLevel(*board.productPrices(product), levels[m_random.bounded(4)]);
        e.lines << SaleBooks::counterLine(product, Money::fromWhole(1 + m_random.bounded(5)), p);
    }
    const LineArithmetic::DocumentTotals t = LineArithmetic::totals(e.documentLines(), e.expense, e.discount, true);
    // A counter sale is paid in full. What the customer hands over is the net plus 0 to 49 whole
    // units: a net of 118.50 and a draw of 20 make 138.50 received.
    e.cash = t.net;
    e.received = t.net + Money::fromWhole(m_random.bounded(50));
    e.headerValues.insert(QStringLiteral("txt_ArmyNo"), QStringLiteral("123456"));
    // The comma expression stores the reason and then yields false. The rules are asked before the
    // insert, so a draft they refuse is never sent to be saved.
    if (const std::optional<Refusal> r = board.ValidateDocument(e)) return (*refusal = r->text, false);
    const DocumentRecords::Outcome o = board.InsertDocument(e, kSalesman);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    // Notes the number the save returned, not the one header() put in the draft: another clerk may
    // have taken that one in between.
    m_note(QStringLiteral("doc SALES %1").arg(o.number));
    return true;
}

namespace {

// The generator comes by reference so that these draws move the clerk's own sequence on; a copy
// would give the same lines again at the next call. Makes one to four lines of 1 to 20 units at a
// rate between 40.00 and 449.99, with the amount worked out by the program's own LineArithmetic.
QList<ShownLine> invoiceLines(QRandomGenerator &random)
{
    QList<ShownLine> lines;
    const QList<qint64> stock = products();
    const int count = 1 + int(random.bounded(4));
    for (int i = 0; i < count; ++i) {
        ShownLine s;
        s.line.ProductID = stock.at(int(random.bounded(int(stock.size()))));
        s.line.Quantity = Money::fromWhole(1 + random.bounded(20));
        s.line.UnitRate = Money::parse(QStringLiteral("%1.%2").arg(random.bounded(40, 450)).arg(random.bounded(100), 2, 10, QLatin1Char('0')));
        s.line.Amount = LineArithmetic::lineAmount(s.line.Quantity, s.line.UnitRate);
        lines << s;
    }
    return lines;
}

// Cash across the counter for part of the bill, or none (on account).
void payPart(DocumentDraft &e, QRandomGenerator &random)
{
    // The net is worked out from the draft as it stands, so lines, expense and discount must be in
    // place before this is called.
    const LineArithmetic::DocumentTotals t = LineArithmetic::totals(e.documentLines(), e.expense, e.discount, false);
    const int part = int(random.bounded(3));   // none, half, all
    // Half of a net of 250.50 is 125.25; rounding keeps the cash to hundredths where the net is
    // odd in its last digit.
    e.cash = part == 0 ? Money() : part == 1 ? t.net.times(Money::parse(QStringLiteral("0.5"))).rounded(2) : t.net;
}

} // namespace

bool SavingClerk::creditInvoice(QString *refusal)
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentDraft e = header(invoice, customerParty());
    e.lines = invoiceLines(m_random);
    // Expense and discount are drawn apart, each on about one invoice in three, so bills with
    // both, one or neither occur. The largest discount, 19.99, stays below the smallest line, one
    // unit at 40.00.
    if (m_random.bounded(3) == 0) e.expense = Money::parse(amount(5, 60));
    if (m_random.bounded(3) == 0) e.discount = Money::parse(amount(1, 20));
    payPart(e, m_random);
    if (const std::optional<Refusal> r = invoice.ValidateDocument(e)) return (*refusal = r->text, false);
    const DocumentRecords::Outcome o = invoice.InsertDocument(e, kSalesman);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("doc SALES %1").arg(o.number));
    return true;
}

// A supplier's bill: packs bought in batches, their sale rates set again by it.
bool SavingClerk::purchase(QString *refusal)
{
    DocumentRecords bill(DocumentKind::purchaseInvoice());
    DocumentDraft e = header(bill, party("210001"));
    // Replaces the sales wording that header() wrote, with the same shown number.
    e.remarks = QStringLiteral("PV.No. ") + QString::number(e.number.number);
    e.lines = invoiceLines(m_random);
    for (ShownLine &l : e.lines) {
        // The sale rate is a quarter above the purchase rate: bought at 80.00, sold at 100.00.
        l.line.SaleRate = l.line.UnitRate.times(Money::parse(QStringLiteral("1.25"))).rounded(2);
        l.line.ExpDate = QDate(2027, 1 + int(m_random.bounded(12)), 1);
        // The upper bound is left out of the draw, so batches run from B-100 to B-998.
        l.line.Batch = QStringLiteral("B-%1").arg(m_random.bounded(100, 999));
    }
    if (m_random.bounded(2) == 0) e.saleTax = Money::parse(amount(1, 90));
    if (m_random.bounded(3) == 0) e.advTax = Money::parse(amount(1, 20));
    payPart(e, m_random);
    if (const std::optional<Refusal> r = bill.ValidateDocument(e)) return (*refusal = r->text, false);
    const DocumentRecords::Outcome o = bill.InsertDocument(e, kSalesman);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("doc PURCHASE %1").arg(o.number));
    return true;
}

bool SavingClerk::editInvoice(QString *refusal)
{
    const auto saved = invoices();
    // With nothing to correct the clerk writes a new invoice instead, and the note then says
    // "doc", not "edit doc".
    if (saved.isEmpty()) return creditInvoice(refusal);
    const auto [salesID, number] = saved.at(int(m_random.bounded(int(saved.size()))));
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    DocumentDraft e = header(invoice, customerParty());
    // header() filled in the next free number; an edit has to carry the number the invoice already
    // has. The rest of the draft is new as well and takes over no line, expense or discount from
    // the saved invoice.
    e.number = DocumentRules::DocumentNumber::of(number);
    e.remarks = QStringLiteral("SV.No. %1 corrected").arg(number);
    e.lines = invoiceLines(m_random);
    payPart(e, m_random);
    if (const std::optional<Refusal> r = invoice.ValidateDocument(e)) return (*refusal = r->text, false);
    const DocumentRecords::Outcome o = invoice.UpdateDocument(salesID, e, kSalesman);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("edit doc SALES %1").arg(number));
    return true;
}

bool SavingClerk::deleteInvoice(QString *refusal)
{
    // The highest number is never deleted: it would be given out again, and
    // the side file names documents by their numbers.
    const auto saved = invoices();
    // One invoice alone is also the highest, so at least two are needed before any can go.
    if (saved.size() < 2) return creditInvoice(refusal);
    // The draw leaves out the last index: of five invoices only places 0 to 3 can be chosen.
    const auto [salesID, number] = saved.at(int(m_random.bounded(int(saved.size()) - 1)));
    // Written before the deletion is tried. If the connection is lost or the deletion refused, the
    // closing "gone" note is never written, and a "?gone" that stands alone tells the reader that
    // the document may be there or not.
    m_note(QStringLiteral("?gone doc SALES %1").arg(number));
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    const DocumentRecords::Outcome o = invoice.DeleteDocument(salesID);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("gone doc SALES %1").arg(number));
    return true;
}

bool SavingClerk::voucher(Work work, QString *refusal)
{
    // Any work other than a receipt or a payment is taken as a journal; deleteJournal() relies on
    // this branch when it has too little to delete.
    const VoucherKind &kind = work == Work::CashReceipt   ? VoucherKind::cashReceipt()
                              : work == Work::CashPayment ? VoucherKind::cashPayment()
                                                          : VoucherKind::journal();
    const SettingsRecord &s = AppConfig::values();
    VoucherEntry v;
    v.date = s.WorkingDate;
    v.sessionID = s.CurrentSessionID;
    v.businessUnitID = 1;
    // Only the number a screen would show. The note below takes the one that insert() returned.
    v.numberText = QString::number(NextVoucherNumber(kind.prefix, s.CurrentSessionID));
    const Money a = Money::parse(amount(10, 5000));
    if (work == Work::CashReceipt) {
        v.remarks = QStringLiteral("CITY HOSPITAL on account");
        v.lines = {{kCustomerAccount, QStringLiteral("CITY HOSPITAL"), a, {}, QStringLiteral("cheque cleared")}};
    } else if (work == Work::CashPayment) {
        v.remarks = QStringLiteral("counter expenses");
        const Money b = Money::parse(amount(1, 300));
        // The two amounts are drawn separately, and neither line names a side; only the journal
        // below fills in Dr and Cr.
        v.lines = {{kExpenseAccount, QStringLiteral("PURCHASE EXPENSE"), a, {}, QStringLiteral("freight")},
                   {kSupplierAccount, QStringLiteral("CITY TRADERS"), b, {}, QStringLiteral("advance")}};
    } else {
        v.remarks = QStringLiteral("freight charged to the supplier");
        // Both lines carry the same amount on opposite sides, so the journal balances: 250.00 Dr
        // to the supplier against 250.00 Cr to the expense.
        v.lines = {{kSupplierAccount, QStringLiteral("CITY TRADERS"), a, QStringLiteral("Dr"), QStringLiteral("freight")},
                   {kExpenseAccount, QStringLiteral("PURCHASE EXPENSE"), a, QStringLiteral("Cr"), QStringLiteral("freight")}};
    }
    const VoucherBook book(kind);
    const VoucherBook::Saved saved = book.insert(v);
    if (!saved.ok()) return (*refusal = saved.refusal->text, false);
    m_note(QStringLiteral("voucher %1%2").arg(kind.prefix).arg(saved.number));
    return true;
}

bool SavingClerk::deleteJournal(QString *refusal)
{
    QList<std::pair<qint64, QString>> journals;
    // The prefix keeps receipts and payments out of the list. SUBSTR is understood by both SQLite
    // and PostgreSQL.
    QSqlQuery q = db().exec(QStringLiteral("SELECT VoucherID, VoucherNo FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = 'JV-'"
                                           " AND SessionID = ? ORDER BY VoucherID"),
                            {AppConfig::values().CurrentSessionID});
    while (q.next()) journals.append({q.value(0).toLongLong(), q.value(1).toString()});
    if (journals.size() < 2) return voucher(Work::Journal, refusal);
    // The list is sorted by VoucherID, so the one spared is the journal with the highest ID.
    const auto [voucherID, number] = journals.at(int(m_random.bounded(int(journals.size()) - 1)));
    // Noted before and after, as in deleteInvoice(): a DbError from remove() goes straight to
    // run() and leaves the "?gone" without its "gone".
    m_note(QStringLiteral("?gone voucher %1").arg(number));
    VoucherBook(VoucherKind::journal()).remove(voucherID);
    m_note(QStringLiteral("gone voucher %1").arg(number));
    return true;
}

// Stock counted in and taken out: a journal of lines of either sign, no voucher.
bool SavingClerk::stockJournal(QString *refusal)
{
    DocumentRecords journal(DocumentKind::stockJournal());
    DocumentDraft e = header(journal, 0);
    // header() wants a party and was given 0; an empty QVariant takes its place, so that the draft
    // names no party at all and not a party 0.
    e.partyID = QVariant();
    // The type is drawn apart from the signs of the lines below, so either type can hold lines of
    // both signs.
    e.type = m_random.bounded(2) ? QStringLiteral("RECEIVE") : QStringLiteral("ISSUE");
    e.remarks = QStringLiteral("SJ.V.No. ") + QString::number(e.number.number);
    e.lines = invoiceLines(m_random);
    for (ShownLine &l : e.lines)
        if (m_random.bounded(2)) {
            // Quantity and amount change sign together, which keeps the amount equal to quantity
            // times rate: 5 at 80.00 is 400.00, and -5 is -400.00.
            l.line.Quantity = -l.line.Quantity;
            l.line.Amount = -l.line.Amount;
        }
    if (const std::optional<Refusal> r = journal.ValidateDocument(e)) return (*refusal = r->text, false);
    const DocumentRecords::Outcome o = journal.InsertDocument(e, kSalesman);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("doc %1 %2").arg(e.type).arg(o.number));
    return true;
}

bool SavingClerk::deleteStock(QString *refusal)
{
    // The highest number is kept, as with the invoices.
    QList<std::tuple<qint64, qint64, QString>> saved;
    // Both types are read into one list sorted by number, so the one spared is the last of the two
    // types together, not the last of each.
    QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID, SalesVNo, Type FROM data_SalesInfo WHERE Type IN ('ISSUE', 'RECEIVE')"
                                           " AND SessionID = ? ORDER BY SalesVNo"),
                            {AppConfig::values().CurrentSessionID});
    while (q.next()) saved.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    if (saved.size() < 2) return stockJournal(refusal);
    const auto [salesID, number, type] = saved.at(int(m_random.bounded(int(saved.size()) - 1)));
    // The type is part of the name here because stockJournal() notes its documents as "doc ISSUE"
    // or "doc RECEIVE" with the number; the two notes have to match for a reader to pair them.
    m_note(QStringLiteral("?gone doc %1 %2").arg(type).arg(number));
    const DocumentRecords::Outcome o = DocumentRecords(DocumentKind::stockJournal()).DeleteDocument(salesID);
    if (!o.ok) return (*refusal = o.messages.join(QLatin1Char('\n')), false);
    m_note(QStringLiteral("gone doc %1 %2").arg(type).arg(number));
    return true;
}
