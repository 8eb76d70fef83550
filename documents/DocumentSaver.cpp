#include "DocumentSaver.h"

#include "LineArithmetic.h"
#include "StoredLines.h"

#include "ledger/AccountLookups.h"
#include "ledger/Cls_PReturn.h"
#include "ledger/Cls_Purchase.h"
#include "ledger/Cls_SReturn.h"
#include "ledger/Cls_Sales.h"
#include "ledger/Cls_Sales2.h"
#include "ledger/StockLedger.h"
#include "platform/db/DbConnection.h"
#include "platform/db/RowsInsert.h"
#include "platform/db/TransactionGuard.h"
#include "products/ProductRecords.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <algorithm>
#include <QSysInfo>

namespace {

QVariant textOrNull(const QString &s) { return s.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }
QVariant moneyOrNull(const std::optional<Money> &m)
{
    return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

DbConnection &db() { return DbConnection::require(); }

// What one of the product's units cost the shop (its second purchase price),
// to the four places a rate keeps: a line that keeps no cost of its own
// leaves the shelf at it. The cost-of-goods posting rounds it to the paisa;
// a stored rate does not.
Money unitCostOf(qint64 productID)
{
    const QVariant v = db().scalar(QStringLiteral("SELECT UnitPrice2 FROM gen_ProductsInfo WHERE ProductID = ?"), {productID});
    return v.isValid() && !v.isNull() ? Money::fromVariant(v) : Money();
}

// The document as its posting takes it, from what the save has just written:
// the posting need not read it back.
PostingDocument inHand(const InventoryDocument &d, std::optional<qint64> accountVoucher, std::optional<qint64> cashVoucher)
{
    PostingDocument p;
    p.SalesID = d.SalesID;
    p.SalesVNo = d.SalesVNo;
    p.SalesDate = d.SalesDate;
    p.SessionID = d.SessionID;
    p.BusinessUnitID = d.BusinessUnitID;
    p.PartyID = d.PartyID;
    p.Remarks = d.Remarks;
    p.RemarksNull = d.Remarks.isNull();
    p.TotalAmount = d.TotalAmount;
    p.Expense = d.Expense;
    p.GrossAmount = d.GrossAmount;
    p.SpecialDiscount = d.SpecialDiscount;
    p.CashReceived = d.CashReceived;
    p.AccountVoucherID = accountVoucher;
    p.CashVoucherID = cashVoucher;
    p.PartyAccountNo = PostingClass::partyAccountNo(d.PartyID);
    p.own.insert(QStringLiteral("saletax"), d.SaleTax.toVariant());
    p.own.insert(QStringLiteral("advtax"), d.AdvTax.toVariant());
    return p;
}

} // namespace

// The posting class of the kind, with the screen's words for its three calls.
// A new or changed document is posted as the save has it in hand.
class DocumentPosting
{
public:
    virtual ~DocumentPosting() = default;
    virtual bool add(const PostingDocument &d) = 0;
    virtual bool update(const PostingDocument &d) = 0;
    // Posts a stored document again as the books hold it (a repair's re-posting).
    virtual bool update(qint64 id) = 0;
    virtual bool remove(qint64 id) = 0;
    virtual QString reason() const = 0;
    virtual QStringList refusals() const = 0;
    QString addMessage, updateMessage, deleteMessage;
};

namespace {

template <typename C, bool (C::*Add)(const PostingDocument &), bool (C::*Update)(const PostingDocument &),
          bool (C::*UpdateStored)(qint64), bool (C::*Delete)(qint64)>
class PostingOf : public DocumentPosting
{
public:
    PostingOf(const char *add, const char *update, const char *del)
    {
        addMessage = QString::fromLatin1(add);
        updateMessage = QString::fromLatin1(update);
        deleteMessage = QString::fromLatin1(del);
    }
    bool add(const PostingDocument &d) override { return (m_class.*Add)(d); }
    bool update(const PostingDocument &d) override { return (m_class.*Update)(d); }
    bool update(qint64 id) override { return (m_class.*UpdateStored)(id); }
    bool remove(qint64 id) override { return (m_class.*Delete)(id); }
    QString reason() const override { return m_class.failureReason(); }
    QStringList refusals() const override { return m_class.reasons(); }

private:
    C m_class;
};

// A counter sale is posted on its own, or, while the settings keep the walk-in
// customer's sales for the day's closing, together with the day's other sales;
// the closing posts only the walk-in customer's, so a sale to any other party
// is posted on its own whatever the setting. Whatever
// the setting says when it is edited or deleted, vouchers it already has are
// kept in step with it: those of its day through the day's posting, its own
// through the sales posting. An unposted sale waits for the closing.
class CounterSalePosting : public DocumentPosting
{
public:
    CounterSalePosting()
    {
        addMessage = QStringLiteral("Error Found Posting Sales Account Voucher Transaction....");
        updateMessage = QStringLiteral("Error Found Updating Sales Account Voucher Transaction....");
        deleteMessage = QStringLiteral("Can't Delte Sales Related Account Voucher...");
    }
    bool add(const PostingDocument &d) override
    {
        m_last = &m_sale;
        return deferred(d.PartyID) || m_sale.Add_SalesAccountVoucher(d);
    }
    bool update(const PostingDocument &d) override
    {
        return updateWith(d.SalesID, d.PartyID, [&] { return m_sale.Update_SalesAccountVoucher(d); });
    }
    bool update(qint64 id) override
    {
        return updateWith(id, partyOf(id), [&] { return m_sale.Update_SalesAccountVoucher(id); });
    }
    bool remove(qint64 id) override
    {
        const Posted p = posted(id);
        if (p == Posted::WithItsDay) return (m_last = &m_day, m_day.Delete_SalesAccountVoucher(id));
        m_last = &m_sale;
        return p == Posted::Not || m_sale.Delete_SalesAccountVoucher(id);
    }
    QString reason() const override { return m_last ? m_last->failureReason() : QString(); }
    QStringList refusals() const override { return m_last ? m_last->reasons() : QStringList(); }

private:
    // Its own vouchers are rewritten by `ownUpdate`, the day's through the day's posting.
    bool updateWith(qint64 id, qint64 party, const std::function<bool()> &ownUpdate)
    {
        const Posted p = posted(id);
        if (p == Posted::WithItsDay && party != AppConfig::values().CashPartyID) {
            // Sold to a customer of its own now (an Edit, or a party moved by
            // a repair): it leaves the walk-in customer's day, whose vouchers
            // go on over the sales still in it, and is posted on its own.
            m_last = &m_day;
            if (!m_day.Delete_SalesAccountVoucher(id)) return false;
            m_last = &m_sale;
            return m_sale.Add_SalesAccountVoucher(id);
        }
        if (p == Posted::WithItsDay) {
            m_last = &m_day;
            if (!m_day.Update_SalesAccountVoucher(id)) return false;
            // Re-dated to a day that has no vouchers of its own: it waits for
            // that day's closing, or, while the counter posts as it sells, is
            // posted now (read again: the day's posting changed its keys).
            if (deferred(party) || posted(id) != Posted::Not) return true;
            m_last = &m_sale;
            return m_sale.Add_SalesAccountVoucher(id);
        }
        m_last = &m_sale;
        if (deferred(party) && p == Posted::Not) return true;
        return ownUpdate();
    }
    enum class Posted { Not, OnItsOwn, WithItsDay };
    static bool deferred(qint64 party)
    {
        const SettingsRecord &s = AppConfig::values();
        return s.PostNetCashSaleVoucherOnDateClosing && party == s.CashPartyID;
    }
    static qint64 partyOf(qint64 id)
    {
        return db().scalar(QStringLiteral("SELECT PartyID FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong();
    }
    static Posted posted(qint64 id)
    {
        const QVariant v = db().scalar(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {id});
        if (!v.isValid() || v.isNull()) return Posted::Not;
        // A day's vouchers carry the closing's remark; a day of one sale is a day all the same.
        const bool shared = db().exists(
            QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE AccountVoucherID = ? AND SalesID <> ?"), {v, id});
        return shared || Cls_Sales2::isDayVoucher(v.toLongLong()) ? Posted::WithItsDay : Posted::OnItsOwn;
    }
    Cls_Sales m_sale;
    Cls_Sales2 m_day;
    const PostingClass *m_last = nullptr;
};

std::unique_ptr<DocumentPosting> postingFor(DocumentSaver::Posting p)
{
    using P = DocumentSaver::Posting;
    switch (p) {
    case P::CounterSales:
        return std::make_unique<CounterSalePosting>();
    case P::Sales:
        return std::make_unique<PostingOf<Cls_Sales, &Cls_Sales::Add_SalesAccountVoucher,
                                          &Cls_Sales::Update_SalesAccountVoucher, &Cls_Sales::Update_SalesAccountVoucher, &Cls_Sales::Delete_SalesAccountVoucher>>(
            "Error Found Posting Sales Account Voucher Transaction....",
            "Error Found Updating Sales Account Voucher Transaction....", "Can't Delte Sales Related Account Voucher...");
    case P::Purchase:
        return std::make_unique<PostingOf<Cls_Purchase, &Cls_Purchase::Add_PurchaseAccountVoucher,
                                          &Cls_Purchase::Update_PurchaseAccountVoucher, &Cls_Purchase::Update_PurchaseAccountVoucher,
                                          &Cls_Purchase::Delete_PurchaseAccountVoucher>>(
            "Error Found Posting Purchase Account Voucher Transaction....",
            "Error Found Updating Purchase Account Voucher Transaction....",
            "Can't Delte Purchase Related Account Voucher...");
    case P::SalesReturn:
        return std::make_unique<PostingOf<Cls_SReturn, &Cls_SReturn::Add_SReturnAccountVoucher,
                                          &Cls_SReturn::Update_SReturnAccountVoucher, &Cls_SReturn::Update_SReturnAccountVoucher,
                                          &Cls_SReturn::Delete_SReturnAccountVoucher>>(
            "Error Found Posting Sales Return Account Voucher Transaction....",
            "Error Found Updating Sales Return Account Voucher Transaction....",
            "Can't Delte Sales Return Related Account Voucher...");
    case P::PurchaseReturn:
        return std::make_unique<PostingOf<Cls_PReturn, &Cls_PReturn::Add_PReturnAccountVoucher,
                                          &Cls_PReturn::Update_PReturnAccountVoucher, &Cls_PReturn::Update_PReturnAccountVoucher,
                                          &Cls_PReturn::Delete_PReturnAccountVoucher>>(
            "Error Found Posting Purchase Return Account Voucher Transaction....",
            "Error Found Updating Purchase Return Account Voucher Transaction....",
            "Can't Delte Purchase Return Related Account Voucher...");
    case P::None:
        break;
    }
    return nullptr;
}

DocumentSaver::Kind kind(const char *type, const char *stockType, DocumentSaver::Stock stock, DocumentSaver::Posting posting)
{
    DocumentSaver::Kind k;
    k.type = QString::fromLatin1(type);
    k.stockType = QString::fromLatin1(stockType);
    k.stock = stock;
    k.posting = posting;
    k.series = {k.type};
    k.updateStockType = k.deleteStockType = k.stockType;
    return k;
}

DocumentSaver::Kind sale(const char *type, DocumentSaver::Posting posting)
{
    DocumentSaver::Kind k = kind(type, "SALES", DocumentSaver::Stock::Out, posting);
    k.stockValue = DocumentSaver::StockValue::AtCost;
    return k;
}

} // namespace

using S = DocumentSaver::Stock;
using P = DocumentSaver::Posting;

// Every sale, pending bill and panel bill takes the goods off the shelf at
// what they cost the shop.
DocumentSaver::Kind DocumentSaver::salesInvoice() { return sale("SALES", P::Sales); }
DocumentSaver::Kind DocumentSaver::counterSale() { return sale("SALES", P::CounterSales); }
DocumentSaver::Kind DocumentSaver::pendingBill() { return sale("PENDING", P::None); }
DocumentSaver::Kind DocumentSaver::panelInvoice()
{
    Kind k = sale("PANEL", P::None);
    k.keepsBlanks = true;
    return k;
}
DocumentSaver::Kind DocumentSaver::purchase()
{
    Kind k = kind("PURCHASE", "PURCHASE", S::In, P::Purchase);
    k.productWrite = ProductWrite::PurchasePrices;
    return k;
}

DocumentSaver::Kind DocumentSaver::purchaseByWeight()
{
    Kind k = kind("PURCHASE", "PURCHASE", S::In, P::Purchase);
    k.stockByWeight = true;
    k.productWrite = ProductWrite::LeavesOrderList;
    return k;
}
DocumentSaver::Kind DocumentSaver::purchaseInPacks()
{
    Kind k = kind("PURCHASE", "PURCHASE", S::In, P::Purchase);
    k.productWrite = ProductWrite::PackPrices;
    return k;
}

DocumentSaver::Kind DocumentSaver::salesReturn()
{
    Kind k = kind("SRETURN", "SRETURN", S::In, P::SalesReturn);
    k.stockValue = StockValue::AtLineCost;
    return k;
}
DocumentSaver::Kind DocumentSaver::purchaseReturn() { return kind("PRETURN", "PRETURN", S::Out, P::PurchaseReturn); }
DocumentSaver::Kind DocumentSaver::stockIssue()
{
    // Issues and receipts are numbered in one series, whichever window makes them.
    Kind k = kind("ISSUE", "ISSUE", S::Out, P::None);
    k.series = {QStringLiteral("ISSUE"), QStringLiteral("RECEIVE")};
    return k;
}

DocumentSaver::Kind DocumentSaver::stockJournal(const QString &type)
{
    Kind k = kind("ISSUE", "RECEIVE", S::BySign, P::None);
    k.type = type;
    k.series = {QStringLiteral("ISSUE"), QStringLiteral("RECEIVE")};
    k.updateStockType = QStringLiteral("RECEIVE");
    k.deleteStockType = QStringLiteral("RECEIVE,ISSUE");
    return k;
}

DocumentSaver::DocumentSaver(Kind kind) : m_kind(std::move(kind)), m_posting(postingFor(m_kind.posting)) {}

DocumentSaver::~DocumentSaver() = default;

bool DocumentSaver::postsVouchers() const
{
    return m_posting != nullptr;
}

qint64 DocumentSaver::nextNumber(int sessionID) const
{
    QStringList marks;
    QVariantList params{sessionID};
    for (const QString &t : m_kind.series) {
        marks << QStringLiteral("?");
        params << t;
    }
    const QVariant v = db().scalar(QStringLiteral("SELECT MAX(SalesVNo) FROM data_SalesInfo WHERE SessionID = ? AND Type IN (") +
                                       marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                   params);
    return (v.isNull() ? 0 : v.toLongLong()) + 1;
}

void DocumentSaver::writeHeader(const InventoryDocument &d, bool insert, InventoryDocument *saved)
{
    QStringList columns{QStringLiteral("Type"), QStringLiteral("SalesVNo"), QStringLiteral("SalesDate"),
                        QStringLiteral("SessionID"), QStringLiteral("BusinessUnitID"), QStringLiteral("PartyID"), QStringLiteral("TotalAmount"), QStringLiteral("Expense"),
                        QStringLiteral("SaleTax"), QStringLiteral("AdvTax"), QStringLiteral("GrossAmount"),
                        QStringLiteral("SpecialDiscount"), QStringLiteral("CashReceived"), QStringLiteral("Remarks"),
                        QStringLiteral("CustomerName")};
    QVariantList values{d.Type, d.SalesVNo, d.SalesDate, d.SessionID, d.BusinessUnitID, d.PartyID,
                        d.TotalAmount.toVariant(), d.Expense.toVariant(), d.SaleTax.toVariant(), d.AdvTax.toVariant(),
                        d.GrossAmount.toVariant(), d.SpecialDiscount.toVariant(), d.CashReceived.toVariant(),
                        textOrNull(d.Remarks), textOrNull(d.CustomerName)};
    if (d.Received) {
        columns << QStringLiteral("Received") << QStringLiteral("ArmyNo");
        values << d.Received->toVariant() << textOrNull(d.ArmyNo);
    }
    for (const auto &c : d.headerColumns) {
        columns << c.first;
        values << c.second;
    }
    if (insert || d.Paid) {
        columns << QStringLiteral("Paid");
        values << (d.Paid.value_or(false) ? 1 : 0);
    }
    if (insert) {
        // The store is the document's from its making; no screen shows it, so an edit keeps it.
        columns << QStringLiteral("StoreID") << QStringLiteral("EmployeeID") << QStringLiteral("LoginID");
        values << d.StoreID << d.EmployeeID << d.EmployeeID;
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        saved->SalesID = db().insertReturning(QStringLiteral("INSERT INTO data_SalesInfo (") +
                                                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                                  marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                              values, QStringLiteral("SalesID"));
    } else {
        columns << QStringLiteral("ModifyID") << QStringLiteral("ModifyHostName");
        values << d.EmployeeID << QSysInfo::machineHostName() << d.SalesID;
        db().exec(QStringLiteral("UPDATE data_SalesInfo SET ") + columns.join(QStringLiteral(" = ?, ")) +
                      QStringLiteral(" = ?, ModifyDateTime = CURRENT_TIMESTAMP WHERE SalesID = ?"),
                  values);
    }
}

QHash<qint64, Money> DocumentSaver::storedCosts(qint64 salesID)
{
    QHash<qint64, Money> out;
    QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID, CostRate FROM data_SalesDetail WHERE SalesID = ? AND CostRate > 0"
                                           " ORDER BY SalesDetailID"),
                            {salesID});
    while (q.next())
        if (!out.contains(q.value(0).toLongLong())) out.insert(q.value(0).toLongLong(), Money::fromVariant(q.value(1)));
    return out;
}

void DocumentSaver::writeLines(const InventoryDocument &d, bool insert, const QHash<qint64, Money> &keptCosts)
{
    static const QStringList columns{
        QStringLiteral("SalesID"),    QStringLiteral("ProductID"), QStringLiteral("Quantity"), QStringLiteral("UnitRate"),
        QStringLiteral("Amount"),     QStringLiteral("DiscRate"),  QStringLiteral("DiscAmount"), QStringLiteral("CostRate"),
        QStringLiteral("Remarks"),    QStringLiteral("RateChoice"), QStringLiteral("PackQty"), QStringLiteral("LoseQty"),
        QStringLiteral("PackRate"),   QStringLiteral("Weight"),    QStringLiteral("RateKg"),   QStringLiteral("ExpDate"),
        QStringLiteral("Batch")};
    const qint64 day = GetDailyBalancesID(d.SalesDate);
    // The lines go in at once, then their stock rows at once, each in the
    // lines' order: a sale of 20 lines is two statements, not forty.
    QList<QVariantList> lines;
    QList<StockEntry> stock;
    lines.reserve(d.lines.size());
    stock.reserve(d.lines.size());
    for (const DocumentLine &l : d.lines) {
        // No kind that writes prices back to its products values its stock
        // at their cost: the cost read here is the one before this document.
        Money unitCost = l.UnitRate;
        if (m_kind.stockValue != StockValue::AtRate && l.CostRate > Money()) unitCost = l.CostRate;
        else if (m_kind.stockValue == StockValue::AtCost) unitCost = keptCosts.value(l.ProductID, unitCostOf(l.ProductID));
        // A sale's line keeps the cost its goods left the shelf at, so that
        // its pieces times its cost rate is what the stock ledger says they cost.
        const Money costRate = m_kind.stockValue == StockValue::AtCost ? unitCost : l.CostRate;
        lines.append({d.SalesID, l.ProductID, l.Quantity.toVariant(), l.UnitRate.toVariant(), l.Amount.toVariant(),
                      l.DiscRate.toVariant(), l.DiscAmount.toVariant(), costRate.toVariant(), textOrNull(l.Remarks),
                      textOrNull(l.RateChoice), moneyOrNull(l.PackQty), moneyOrNull(l.LoseQty), moneyOrNull(l.PackRate),
                      moneyOrNull(l.Weight), moneyOrNull(l.RateKg), dateOrNull(l.ExpDate), textOrNull(l.Batch)});
        bool in = m_kind.stock == Stock::In;
        // Goods bought by weight are kept in kilograms.
        Money quantity = m_kind.stockByWeight ? l.Quantity.times(l.Weight.value_or(Money::fromWhole(1))) : l.Quantity;
        Money amount = l.Amount;
        QString type = m_kind.stockType;
        if (m_kind.stock == Stock::BySign) {
            // Each row is labelled by the way it moves: stock coming in is
            // received, stock going out issued, whatever the header's type.
            in = l.Quantity > Money();
            type = in ? QStringLiteral("RECEIVE") : QStringLiteral("ISSUE");
            if (!in) {
                quantity = -quantity;
                amount = -amount;
            }
        }
        stock.append({d.SalesDate, d.SessionID, day, l.ProductID, in, quantity, unitCost, amount, d.SalesID, type});
    }
    // A column no line fills (a counter sale's packs, weights, batches and
    // expiry) is left to its default, which is nothing, as the line holds:
    // a value bound costs the same whether it holds something or nothing.
    QStringList filled;
    QList<int> kept;
    for (int c = 0; c < columns.size(); ++c)
        if (std::any_of(lines.cbegin(), lines.cend(), [c](const QVariantList &row) { return !row.at(c).isNull(); })) {
            filled << columns.at(c);
            kept << c;
        }
    if (filled.size() < columns.size())
        for (QVariantList &row : lines) {
            QVariantList values;
            values.reserve(kept.size());
            for (int c : std::as_const(kept)) values << row.at(c);
            row = std::move(values);
        }
    RowsInsert::insert(db(), QStringLiteral("data_SalesDetail"), filled, lines);
    AddStockEntries(stock);
    for (const DocumentLine &l : d.lines) writeBackToProduct(l, insert);
}

// A purchase sets what the shop pays and asks for the goods from now on. On
// the screens of quantity and rate a line is bought and sold in the product's
// own unit, so both purchase prices take the rate bought at and both sale
// prices the rate to sell at: the cost of goods sold reads the second purchase
// price as the cost of one unit, and a level-A customer pays the second sale
// price. Lines are written in order, so of two lines of one product the
// later's rates stand; a deleted purchase leaves the prices as they are.
void DocumentSaver::writeBackToProduct(const DocumentLine &l, bool insert)
{
    switch (m_kind.productWrite) {
    case ProductWrite::None:
        return;
    case ProductWrite::LeavesOrderList:
        if (insert) ProductRecords::leaveOrderList(db(), l.ProductID);
        return;
    case ProductWrite::PurchasePrices:
        break;
    case ProductWrite::PackPrices:
        // Bought by the pack and the piece: the pack's rate and the piece's,
        // and what each now sells at.
        ProductRecords::writeBoughtPrices(db(), l.ProductID,
                                          {l.PackRate.value_or(Money()), l.UnitRate, l.SaleRate.value_or(Money()),
                                           l.LooseSaleRate.value_or(Money())});
        return;
    }
    ProductRecords::writeBoughtPrices(db(), l.ProductID, {l.UnitRate, l.UnitRate, l.SaleRate, l.SaleRate});
}

DocumentSaver::Result DocumentSaver::failed(const DbError &e, qint64 number)
{
    Result r{false, e.message(), e.message(), {}};
    r.outcomeUnknown = e.outcomeUnknown();
    r.number = number;
    return r;
}

DocumentSaver::Result DocumentSaver::save(InventoryDocument &doc)
{
    Result r;
    InventoryDocument d = doc;
    if (m_kind.stock != Stock::BySign) d.Type = m_kind.type;
    try {
        TransactionGuard tx(db());
        if (d.SalesVNo <= 0) {
            // Two workstations saving at once must not take the same number.
            // Each type is held on its own, in one order: an issue is numbered
            // by the issue window in its own series and by the stock journal
            // together with the receipts, and both must wait for each other.
            QStringList types = m_kind.series;
            types.sort();
            for (const QString &t : std::as_const(types))
                db().lockSeries(QStringLiteral("DOC-%1-%2").arg(t).arg(d.SessionID));
            d.SalesVNo = nextNumber(d.SessionID);
            // "SV.No. 12" was the number shown at New; another counter may
            // have stored 12 since.
            if (!d.remarksNumberPrefix.isEmpty()) d.Remarks = d.remarksNumberPrefix + QString::number(d.SalesVNo);
        }
        writeHeader(d, true, &d);
        writeLines(d, true);
        if (postsVouchers() && !m_posting->add(inHand(d, std::nullopt, std::nullopt))) {
            tx.rollback();
            return {false, m_posting->addMessage, m_posting->reason(), m_posting->refusals()};
        }
        tx.commit();
    } catch (const DbError &e) {
        return failed(e, d.SalesVNo);
    }
    doc.SalesID = d.SalesID;
    doc.SalesVNo = d.SalesVNo;
    doc.Type = d.Type;
    r.ok = true;
    return r;
}

bool DocumentSaver::claim(qint64 salesID)
{
    // Changing nothing, the row is still written: a second workstation
    // waits here until the first commits, and then finds it gone.
    return db().changedRows(QStringLiteral("UPDATE data_SalesInfo SET Type = Type WHERE SalesID = ? AND Type = ?"),
                            {salesID, m_kind.type}) > 0;
}

QString DocumentSaver::changedSincePulled()
{
    return QStringLiteral("This Pending Invoice has changed since it was pulled in: another workstation has sold from it"
                          " meanwhile. Pull it in again.");
}

bool DocumentSaver::holdsLines(qint64 salesID, const QList<DocumentLine> &lines)
{
    // Product and quantity of each line, whatever order a screen lists them in.
    using Held = std::pair<qint64, std::int64_t>;
    QList<Held> stored, given;
    QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID, Quantity FROM data_SalesDetail WHERE SalesID = ?"), {salesID});
    while (q.next()) stored.append({q.value(0).toLongLong(), Money::fromVariant(q.value(1)).units()});
    for (const DocumentLine &l : lines) given.append({l.ProductID, l.Quantity.units()});
    std::sort(stored.begin(), stored.end());
    std::sort(given.begin(), given.end());
    return stored == given;
}

DocumentSaver::Result DocumentSaver::inPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID, qint64 number,
                                               const std::function<Result()> &write, const QList<DocumentLine> *taken,
                                               const QList<DocumentLine> *asPulled)
{
    try {
        TransactionGuard tx(db());
        // Only a document of the other kind is ended, and only once: one
        // ended meanwhile (sold at another counter) stops this save, and a
        // second workstation's transfer waits on the claim until this one is in.
        if (!replaced.claim(replacedSalesID))
            return {false, QStringLiteral("No document has the key %1.").arg(replacedSalesID), QString(), {}};
        // Claimed, the bill is this workstation's until the commit: it must
        // be as it was pulled in, or another counter has sold from it since.
        if (asPulled && !replaced.holdsLines(replacedSalesID, *asPulled)) return {false, changedSincePulled(), QString(), {}};
        // The bill goes first: its stock is back on the shelf before the sale takes it.
        Result r = taken ? replaced.keepRestAfter(replacedSalesID, *taken) : replaced.remove(replacedSalesID);
        if (r.ok) r = write();
        if (!r.ok) {
            tx.rollback();
            return r;
        }
        tx.commit();
    } catch (const DbError &e) {
        return failed(e, number);
    }
    Result r;
    r.ok = true;
    return r;
}

DocumentSaver::Result DocumentSaver::saveInPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID, InventoryDocument &doc,
                                                   const QList<DocumentLine> *asPulled)
{
    InventoryDocument d = doc;
    const Result r = inPlaceOf(replaced, replacedSalesID, d.SalesVNo, [&] { return save(d); }, nullptr, asPulled);
    if (r.ok) doc = d;
    return r;
}

DocumentSaver::Result DocumentSaver::updateInPlaceOf(DocumentSaver &replaced, qint64 replacedSalesID,
                                                     const InventoryDocument &doc, const QList<DocumentLine> *asPulled)
{
    return inPlaceOf(replaced, replacedSalesID, doc.SalesVNo, [&] { return update(doc); }, nullptr, asPulled);
}

DocumentSaver::Result DocumentSaver::saveBesideRestOf(DocumentSaver &replaced, qint64 replacedSalesID, InventoryDocument &doc,
                                                      const QList<DocumentLine> *asPulled)
{
    InventoryDocument d = doc;
    const Result r = inPlaceOf(replaced, replacedSalesID, d.SalesVNo, [&] { return save(d); }, &d.lines, asPulled);
    if (r.ok) doc = d;
    return r;
}

DocumentSaver::Result DocumentSaver::updateBesideRestOf(DocumentSaver &replaced, qint64 replacedSalesID,
                                                        const InventoryDocument &doc, const QList<DocumentLine> *asPulled)
{
    return inPlaceOf(replaced, replacedSalesID, doc.SalesVNo, [&] { return update(doc); }, &doc.lines, asPulled);
}

DocumentSaver::Result DocumentSaver::keepRestAfter(qint64 salesID, const QList<DocumentLine> &taken)
{
    QSqlQuery h = db().exec(QStringLiteral("SELECT SalesDate, SessionID FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
    if (!h.next()) return {false, QStringLiteral("No document has the key %1.").arg(salesID), QString(), {}};
    InventoryDocument d;
    d.SalesID = salesID;
    d.SalesDate = h.value(0).toDate();
    d.SessionID = h.value(1).toInt();
    const QList<DocumentLine> lines = StoredLines::read(db(), salesID);
    // What the sale holds comes off the bill's lines it was taken from: the
    // lines of the product at the rate the sale charges first, then any line
    // of the product, first line first. A bill of the same medicine at two
    // rates keeps the line the patient did not take, at its own rate.
    QHash<std::pair<qint64, QString>, Money> atRate;
    for (const DocumentLine &t : taken) atRate[{t.ProductID, t.UnitRate.toSqlText()}] += t.Quantity;
    QList<Money> offs(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Money &left = atRate[{lines.at(i).ProductID, lines.at(i).UnitRate.toSqlText()}];
        offs[i] = std::min(left, lines.at(i).Quantity);
        left -= offs[i];
    }
    QHash<qint64, Money> owed;
    for (auto it = atRate.cbegin(); it != atRate.cend(); ++it) owed[it.key().first] += it.value();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocumentLine &l = lines.at(i);
        Money &left = owed[l.ProductID];
        const Money more = std::min(left, l.Quantity - offs.at(i));
        left -= more;
        const Money off = offs.at(i) + more;
        if (off == l.Quantity) continue;
        DocumentLine rest = l;
        if (off > Money()) {
            // Part of the line stays: its amount follows the quantity left at its rate.
            rest.Quantity = l.Quantity - off;
            rest.Amount = LineArithmetic::lineAmount(rest.Quantity, rest.UnitRate);
            if (!l.DiscAmount.isZero()) rest.DiscAmount = LineArithmetic::lineDiscount(rest.Amount, rest.DiscRate, rest.Quantity);
        }
        d.lines << rest;
    }
    if (d.lines.isEmpty()) return remove(salesID);
    try {
        TransactionGuard tx(db());
        const QHash<qint64, Money> costs = storedCosts(salesID);
        DeleteStockEntries(salesID, d.SessionID, m_kind.updateStockType);
        db().exec(QStringLiteral("DELETE FROM data_SalesDetail WHERE SalesID = ?"), {salesID});
        writeLines(d, false, costs);
        // The sale took the bill's expense, discount and cash over with its goods.
        const LineArithmetic::DocumentTotals t = LineArithmetic::totals(d.lines, Money(), Money(), false);
        db().exec(QStringLiteral("UPDATE data_SalesInfo SET TotalAmount = ?, Expense = 0, GrossAmount = ?, SpecialDiscount = 0,"
                                 " CashReceived = 0, Paid = 0, ModifyDateTime = CURRENT_TIMESTAMP WHERE SalesID = ?"),
                  {t.total.toVariant(), t.gross.toVariant(), salesID});
        tx.commit();
    } catch (const DbError &e) {
        return failed(e, 0);
    }
    Result r;
    r.ok = true;
    return r;
}

DocumentSaver::Result DocumentSaver::update(const InventoryDocument &doc)
{
    Result r;
    InventoryDocument d = doc;
    if (m_kind.stock != Stock::BySign) d.Type = m_kind.type;
    try {
        TransactionGuard tx(db());
        // The stock rows are found in the session the document was saved in,
        // which an edit may have changed.
        // So are the keys of its vouchers, which no screen holds.
        QSqlQuery stored = db().exec(
            QStringLiteral("SELECT SessionID, AccountVoucherID, CashVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {d.SalesID});
        if (!stored.next()) return {false, QStringLiteral("No document has the key %1.").arg(d.SalesID), QString(), {}};
        const int storedSession = stored.value(0).toInt();
        const std::optional<qint64> accountVoucher = PostingClass::optionalKey(stored.value(1));
        const std::optional<qint64> cashVoucher = PostingClass::optionalKey(stored.value(2));
        writeHeader(d, false, nullptr);
        const QHash<qint64, Money> costs = storedCosts(d.SalesID);
        DeleteStockEntries(d.SalesID, storedSession, m_kind.updateStockType);
        db().exec(QStringLiteral("DELETE FROM data_SalesDetail WHERE SalesID = ?"), {d.SalesID});
        writeLines(d, false, costs);
        if (postsVouchers() && !m_posting->update(inHand(d, accountVoucher, cashVoucher))) {
            tx.rollback();
            return {false, m_posting->updateMessage, m_posting->reason(), m_posting->refusals()};
        }
        tx.commit();
    } catch (const DbError &e) {
        return failed(e, d.SalesVNo);
    }
    r.ok = true;
    return r;
}

DocumentSaver::Result DocumentSaver::repost(qint64 salesID)
{
    if (postsVouchers() && !m_posting->update(salesID))
        return {false, m_posting->updateMessage, m_posting->reason(), m_posting->refusals()};
    Result r;
    r.ok = true;
    return r;
}

DocumentSaver::Result DocumentSaver::remove(qint64 salesID)
{
    Result r;
    try {
        TransactionGuard tx(db());
        const QVariant session = db().scalar(QStringLiteral("SELECT SessionID FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
        if (!session.isValid()) return {false, QStringLiteral("No document has the key %1.").arg(salesID), QString(), {}};
        if (postsVouchers() && !m_posting->remove(salesID)) {
            tx.rollback();
            return {false, m_posting->deleteMessage, m_posting->reason(), m_posting->refusals()};
        }
        DeleteStockEntries(salesID, session.toInt(), m_kind.deleteStockType);
        db().exec(QStringLiteral("DELETE FROM data_SalesDetail WHERE SalesID = ?"), {salesID});
        db().exec(QStringLiteral("DELETE FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
        tx.commit();
    } catch (const DbError &e) {
        return failed(e, 0);
    }
    r.ok = true;
    return r;
}
