// A shop's work as a generated sequence of steps, from a printed seed,
// through the records the windows call: walk-in sales (posted at the save
// or held back for the closing), credit invoices, purchases, a purchase in
// packs and the board of packs and pieces, returns taken over from a sale
// or typed, cash and bank vouchers and journals, a document opened and
// updated unchanged or with a line pulled back and put back, a document
// deleted, a backup restored into fresh books, the day's closing, its
// revert the same evening or the next day, the re-close, the next day's
// work, the settings that decide when the counter posts and whether the
// cost of goods is posted, the one that opens the line's amount on the
// counter and the customer references that price its bills, patients'
// bills kept pending and settled whole or in part (each answer to the
// board's question), a closed day's walk-in sale moved to a customer by
// Edit and by the party invoice transfer, and the steps that must be
// refused (a revert of a closing that is not the last, a sale on a closed
// day, a return of more than its sale sold). Beside the books
// a model, worked out from the shop's rules and never from the posting:
// cash in hand, each party's balance, each product's stock. After every
// step the books equal the model, the trial balance nets to nothing, no
// voucher number is used twice in a session and the books checker is
// clean; the round trips hold where a step makes one.
//
// A failing sequence is cut down to the shortest that still fails and
// printed with its seed; RB_TEST_SEED runs one seed again, RB_SEQ_SEEDS and
// RB_SEQ_STEPS run more and longer sequences (docs/operations.md).

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "accounts/WorkingDays.h"
#include "core/SystemDates.h"
#include "documents/DocumentRecords.h"
#include "documents/DocumentRules.h"
#include "documents/PulledPendingBill.h"
#include "documents/TakenOverSale.h"
#include "ledger/StockQueries.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"
#include "utilities/DatabaseBackup.h"
#include "utilities/DatabaseRestore.h"
#include "utilities/SettingsStore.h"
#include "utilities/PartyInvoiceTransfer.h"
#include "utilities/TransactionDateChange.h"
#include "ledger/VoucherSeries.h"
#include "vouchers/VoucherBook.h"
#include "vouchers/VoucherKind.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }

enum Account : qint64 {
    Cash = PostingBooks::Cash,
    WalkIn = PostingBooks::Customer,   // the walk-in customer's account
    Customer = SaleBooks::Customer,
    Supplier = PostingBooks::Supplier,
    Banks = 130000,   // the parent of the bank accounts
    Bank = 130001,    // the shop's current account
};

const QDate kFirstDay(2026, 3, 10);

// What a step does. The order is the one the seed draws from: a new kind
// of step goes at the end, so that the seeds kept below still replay.
enum class Do {
    WalkInSale,
    CreditInvoice,
    Purchase,
    ReturnTakenOver,
    UpdateUnchanged,
    LinePulledBackAndPutBack,
    Delete,
    CloseDay,
    CloseAndRevertTheSameEvening,
    NextDay,
    Revert,
    RevertNotTheLast,
    SaleOnAClosedDay,
    ToggleDayPosting,
    ToggleCostOfGoods,
    CashReceipt,
    CashPayment,
    Journal,
    TypedReturn,
    DayMovedAndBack,
    ToggleAmountChange,
    BankReceipt,
    BankPayment,
    ToggleReferences,
    PurchaseInPacks,
    PackLooseSale,
    BackupRestored,
    PurchaseByWeight,
    PackWeightSale,
    EmployeeSale,
    PanelInvoice,
    PendingInPart,
    PendingWhole,
    ClosedDaySaleMovedByEdit,
    ClosedDaySaleMovedByTransfer,
    SessionClosing,
    ReturnOfMoreThanSold,
    Count
};

const char *name(Do d)
{
    static const char *const names[] = {"walk-in sale", "credit invoice", "purchase", "return taken over", "update unchanged",
                                        "line pulled back and put back", "delete", "close the day",
                                        "close and revert the same evening", "next day", "revert", "revert not the last",
                                        "sale on a closed day", "toggle the day's posting", "toggle the cost of goods",
                                        "cash received on account", "cash paid to the supplier", "journal",
                                        "return typed", "day moved and moved back",
                                        "toggle the amount change on the counter", "cheque received into the bank",
                                        "cheque paid to the supplier", "the customer references set or cleared",
                                        "purchase in packs", "sale in packs and pieces",
                                        "a backup restored into fresh books", "purchase by weight",
                                        "sale in packs and weight", "sale to an employee", "panel invoice",
                                        "pending bills taken in part", "pending bills taken whole",
                                        "a closed day's walk-in sale moved to a customer by Edit",
                                        "a closed day's walk-in sale moved by the party invoice transfer",
                                        "the session closed", "a return of more than was sold"};
    return names[int(d)];
}

struct Step
{
    Do what;
    quint32 seed;
};

QString trail(const QList<Step> &steps)
{
    QStringList out;
    for (int i = 0; i < steps.size(); ++i)
        out << QStringLiteral("  %1. %2 (%3)").arg(i + 1).arg(QString::fromLatin1(name(steps[i].what))).arg(steps[i].seed);
    return out.join(QLatin1Char('\n'));
}

// The steps of a seed, drawn from the first `kinds` kinds of step: a seed
// kept when there were fewer kinds draws from those alone, and replays.
QList<Step> generated(quint32 seed, int count, int kinds = int(Do::Count))
{
    QRandomGenerator r(seed);
    // Sales and purchases are the day's bulk; the closings come now and then.
    static const int weights[] = {14, 12, 8, 7, 6, 7, 4, 4, 3, 4, 3, 2, 2, 2, 2, 3, 3, 2, 4, 2, 3, 2, 2, 2, 4, 5, 1,
                                         3, 4, 3, 3, 3, 3, 2, 2, 1, 2};
    static_assert(std::size(weights) == std::size_t(Do::Count));
    int total = 0;
    for (int k = 0; k < kinds; ++k) total += weights[k];
    QList<Step> out;
    for (int i = 0; i < count; ++i) {
        int pick = r.bounded(total), k = 0;
        while (pick >= weights[k]) pick -= weights[k++];
        out << Step{Do(k), r.generate()};
    }
    return out;
}

// A table's rows as text, in key order: what a round trip must give back.
QStringList rows(const QString &table, const QString &order)
{
    QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Every table a closing writes, and the documents and stock it stands on.
QMap<QString, QStringList> closingTables()
{
    return {{QStringLiteral("DailyBalances"), rows(QStringLiteral("DailyBalances"), QStringLiteral("DailyBalancesID"))},
            {QStringLiteral("Voucher"), rows(QStringLiteral("Voucher"), QStringLiteral("VoucherID"))},
            {QStringLiteral("VoucherDetails"), rows(QStringLiteral("VoucherDetails"), QStringLiteral("VoucherDetailID"))},
            {QStringLiteral("data_SalesInfo"), rows(QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"))},
            {QStringLiteral("data_StockInfo"), rows(QStringLiteral("data_StockInfo"), QStringLiteral("1"))}};
}

// Every table of the books, each row as text, in the order of its text;
// not the count of changes each table has seen, which tells the other
// workstations to read their lists again (a restore changes every table).
// The totals kept by day and month are worked out afresh by a restore: a
// day's row that came to nothing (its documents moved away) is no row.
QMap<QString, QStringList> everyTable()
{
    static const QStringList keptTotals{QStringLiteral("accountdaytotals"), QStringLiteral("accountmonthtotals"),
                                        QStringLiteral("documentdaycounts")};
    QMap<QString, QStringList> out;
    for (const QString &table : db().database().tables()) {
        if (table.compare(QLatin1String("sys_ChangeCounts"), Qt::CaseInsensitive) == 0) continue;
        QStringList r = rows(table, QStringLiteral("1"));
        if (keptTotals.contains(table.toLower()))
            r.removeIf([](const QString &row) {
                const QStringList cells = row.split(QLatin1Char('|'));
                for (qsizetype c = 4; c < cells.size(); ++c)
                    if (cells[c] != QLatin1String("NULL") && !Money::fromVariant(cells[c]).isZero()) return false;
                return true;
            });
        r.sort();
        out.insert(table.toLower(), r);
    }
    return out;
}

QString differences(const QMap<QString, QStringList> &before, const QMap<QString, QStringList> &after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList now = after.value(it.key());
        if (now == it.value()) continue;
        QStringList gone, come;
        for (const QString &r : it.value())
            if (!now.contains(r)) gone << r;
        for (const QString &r : now)
            if (!it.value().contains(r)) come << r;
        out << QStringLiteral("%1: was %2 now %3").arg(it.key(), gone.join(QStringLiteral("; ")), come.join(QStringLiteral("; ")));
    }
    return out.join(QLatin1Char('\n'));
}

Money balance(qint64 account)
{
    return Money::fromVariant(db().scalar(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0) FROM VoucherDetails"
                       " WHERE AccountNo = ?"),
        {account}));
}

// The model of the shop, from its rules: what a bill does to cash, to the
// party and to the shelf, whoever posts it.
struct Model
{
    QMap<qint64, Money> accounts;   // debit positive
    QMap<qint64, Money> stock;
    // The walk-in sales the closing posts: the sale's date and its cash,
    // until the closing of a day on or after it posts them.
    struct HeldBack
    {
        QDate date;
        Money cash;
        bool posted = false;
        QDate postedBy;   // the day whose closing posted it
        // What the walk-in customer left unpaid of it: the closing debits
        // the walk-in's account with the bill and credits it with the cash.
        Money owed;
    };
    QMap<qint64, HeldBack> heldBack;
    // A bill: the party's account, the net, the cash; sign 1 for a sale
    // (the party owes, the cash comes in), -1 for a purchase or a return.
    void bill(qint64 party, const Money &net, const Money &cash, int sign)
    {
        accounts[party] += (net - cash).timesWhole(sign);
        accounts[Cash] += cash.timesWhole(sign);
    }
};

// A stored document as it is read back to compare: its header, lines, stock
// rows and vouchers, without the keys a rewrite may renumber.
QString picture(qint64 salesID)
{
    QStringList out;
    QSqlQuery h = db().exec(QStringLiteral("SELECT * FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
    if (!h.next()) return QStringLiteral("(gone)");
    QStringList cells;
    qint64 account = 0, cashVoucher = 0;
    for (int c = 0; c < h.record().count(); ++c) {
        const QString field = h.record().fieldName(c).toLower();
        if (field == QLatin1String("accountvoucherid")) account = h.value(c).toLongLong();
        if (field == QLatin1String("cashvoucherid")) cashVoucher = h.value(c).toLongLong();
        // Who changed it last and when is the update's own stamp.
        if (field.endsWith(QLatin1String("voucherid")) || field.startsWith(QLatin1String("modify"))) continue;
        cells << field + QLatin1Char('=') + (h.value(c).isNull() ? QStringLiteral("NULL") : h.value(c).toString());
    }
    out << cells.join(QLatin1Char(' '));
    QStringList lines;
    QSqlQuery l = db().exec(QStringLiteral("SELECT ProductID, Quantity, UnitRate, Amount, DiscRate, DiscAmount, CostRate"
                                           " FROM data_SalesDetail WHERE SalesID = ?"),
                            {salesID});
    while (l.next()) {
        QStringList c;
        for (int i = 0; i < 7; ++i) c << Money::fromVariant(l.value(i)).toString(4);
        lines << c.join(QLatin1Char(' '));
    }
    lines.sort();
    out << QStringLiteral("lines: ") + lines.join(QStringLiteral("; "));
    QStringList stock;
    QSqlQuery s = db().exec(QStringLiteral("SELECT ProductID, StockIn, StockOut, UnitCost, StockDate, Type FROM data_StockInfo"
                                           " WHERE VoucherID = ?"),
                            {salesID});
    while (s.next())
        stock << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(s.value(0).toString(), Money::fromVariant(s.value(1)).toString(4),
                                                         Money::fromVariant(s.value(2)).toString(4),
                                                         Money::fromVariant(s.value(3)).toString(4), s.value(4).toString(),
                                                         s.value(5).toString());
    stock.sort();
    out << QStringLiteral("stock: ") + stock.join(QStringLiteral("; "));
    for (const auto &[v, which] : {std::pair{account, "account"}, std::pair{cashVoucher, "cash"}}) {
        if (!v) continue;
        QStringList vl = PostingBooks::lines(v);
        vl.sort();
        out << QStringLiteral("%1 voucher %2: %3").arg(QLatin1String(which), PostingBooks::voucherNo(v), vl.join(QStringLiteral("; ")));
    }
    return out.join(QLatin1Char('\n'));
}

// The books as the figures a round trip gives back: each account's balance
// (the party's and cash), each product's stock under the product's key below nothing.
QMap<qint64, Money> booksOf(qint64 party, const QList<qint64> &products)
{
    QMap<qint64, Money> out{{party, balance(party)}, {qint64(Cash), balance(Cash)}};
    for (qint64 p : products) out.insert(-p, Money::fromVariant(GetStockQty(1, p, QDate(2026, 12, 31), true, false)));
    return out;
}

QString mapDifference(const QMap<qint64, Money> &was, const QMap<qint64, Money> &now)
{
    QString out;
    for (auto it = was.cbegin(); it != was.cend(); ++it)
        if (now.value(it.key()) != it.value())
            out += QStringLiteral("\n    %1 %2: was %3, now %4")
                       .arg(it.key() < 0 ? QStringLiteral("product") : QStringLiteral("account"))
                       .arg(qAbs(it.key()))
                       .arg(it.value().toString(4), now.value(it.key()).toString(4));
    return out;
}

// A pending bill brought into the patient board's draft by its number, as
// the board's "&?" brings it: its party, texts, charges and cash, and its
// lines at the rates it charged in the place of any typed.
void pulledIn(DocumentDraft &d, const PendingBill &bill, qint64 number)
{
    if (bill.BusinessUnitID.isValid() && !bill.BusinessUnitID.isNull()) d.businessUnitID = bill.BusinessUnitID;
    d.partyID = bill.PartyID;
    d.cashParty = bill.PartyID.toInt() == AppConfig::values().CashPartyID;
    const QString prefix = d.kind().remarksPrefix;
    // The bill's "SV.No. 2" named the bill; the sale names its own number.
    d.remarks = bill.Remarks.trimmed() == prefix + QString::number(number) ? prefix + QString::number(d.number.number) : bill.Remarks;
    d.headerValues.insert(QStringLiteral("txt_ArmyNo"), bill.ArmyNo);
    d.customerName = bill.CustomerName;
    d.setFigure(QStringLiteral("txt_Expense"), bill.Expense);
    d.setFigure(QStringLiteral("txt_GrossAmount"), bill.GrossAmount);
    d.setFigure(QStringLiteral("txt_SpecicalDisc"), bill.SpecialDiscount);
    d.setFigure(QStringLiteral("txt_CashPaid"), bill.CashReceived);
    d.lines = bill.lines;
}

} // namespace

class tst_ShopSequence : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theBooksEqualTheShopAfterEveryStep();
    void keptSequencesStillHold_data();
    void keptSequencesStillHold();

private:
    // One sequence on fresh books: empty when every step held, else what broke.
    QString run(const QList<Step> &steps, int *failedAt = nullptr);
    // The shortest sequence that fails as `steps` does.
    QList<Step> shortest(QList<Step> steps);
    void fail(quint32 seed, const QList<Step> &steps, const QString &why);

    ScriptedMessages m_messages;
    std::unique_ptr<DbConnection> m_db;
};

namespace {

// The books every sequence starts on: the sale books, a supplier, four
// products with 12-digit codes (a strip, a carton of 12, a bottle at a rate
// of four places, a tin) with opening stock, and the settings in the books'
// own row, which every closing reads again.
std::unique_ptr<DbConnection> shopBooks()
{
    auto conn = SaleBooks::fresh();
    SaleBooks::customer();
    PostingBooks::supplier();
    const qint64 strip = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "95", "120.50", "118"}, "1");
    const qint64 carton = SaleBooks::product("100000000024", "BISCUIT CARTON", {"240", "20", "300", "25"}, "12");
    const qint64 syrup = SaleBooks::product("100000000048", "COUGH SYRUP 120ML", {"45.1234", "45.1234", "59.99", "59.99"}, "1");
    const qint64 tin = SaleBooks::product("100000000055", "MILK POWDER 400G", {"610.75", "610.75", "725", "715"}, "1");
    SaleBooks::opening(strip, "200");
    SaleBooks::opening(carton, "120");
    SaleBooks::opening(syrup, "60");
    SaleBooks::opening(tin, "40");
    // A carton weighs 2.5 kg: the wholesale counter prices it by the kilogram too.
    conn->exec(QStringLiteral("UPDATE gen_ProductsInfo SET Weight = 2.5 WHERE ProductID = ?"), {carton});
    // The bank the cheques go through, under the banks' own head.
    for (const auto &[no, title, nature, parent, level] :
         {std::tuple{qint64(Banks), "BANKS", "General", qint64(100000), 2}, std::tuple{qint64(Bank), "HBL CURRENT", "Detail", qint64(Banks), 3}})
        conn->exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel,"
                                  " ReadOnly, Discontinue) VALUES (?, ?, 'ASSESTS', ?, ?, ?, 0, 0)"),
                   {no, QString::fromLatin1(title), QString::fromLatin1(nature), parent, level});
    const SettingsRecord &s = AppConfig::values();
    const QHash<QString, QVariant> values{
        {QStringLiteral("Cash"), s.Cash},
        {QStringLiteral("PurchaseAccount"), s.PurchaseAccount},
        {QStringLiteral("PurchaseExpenseAccount"), s.PurchaseExpenseAccount},
        {QStringLiteral("PurchaseSTAxAccount"), s.PurchaseSTAxAccount},
        {QStringLiteral("PurchaseAdvTaxAccount"), s.PurchaseAdvTaxAccount},
        {QStringLiteral("PurchaseDiscountAccount"), s.PurchaseDiscountAccount},
        {QStringLiteral("SalesAccount"), s.SalesAccount},
        {QStringLiteral("SalesExpenseAccount"), s.SalesExpenseAccount},
        {QStringLiteral("SalesDiscountAccount"), s.SalesDiscountAccount},
        {QStringLiteral("CGSAccount"), s.CGSAccount},
        {QStringLiteral("StockInAccount"), s.StockInAccount},
        {QStringLiteral("StockOutAccount"), s.StockOutAccount},
        {QStringLiteral("CashPartyID"), s.CashPartyID},
        {QStringLiteral("CashBusinessUnitID"), s.CashBusinessUnitID},
        {QStringLiteral("BanksAccount"), qint64(Banks)},
    };
    const SettingsStore::Outcome o = SettingsStore::SaveSettings(*conn, SettingsStore::read(*conn), values, {}, true);
    if (o.status != SettingsStore::Outcome::Status::Saved) qFatal("the shop's settings were refused: %s", qPrintable(o.message));
    return conn;
}

// The price level the counter's customer reference gives its lines: the
// two set references price at "P" and "U", any other at "A", none at "C".
QString levelOf(const DocumentDraft &d)
{
    const SettingsRecord &s = AppConfig::values();
    return DocumentRules::priceLevel(d.headerValues.value(QStringLiteral("txt_ArmyNo")).toString(), s.DefaultArmyNo, s.DefaultArmyNo1);
}

// The screen's moves on a draft, as the document screen makes them, so that
// the draft here is the draft a clerk's keys give.
struct Screen
{
    const DocumentKind &kind;
    DocumentDraft &d;
    std::optional<TakenOverSale> *taken = nullptr;
    // The line out in the entry strip, as it stood in the grid.
    std::optional<DocumentLine> pulled{};

    // The totals figured afresh (new lines, new gross), what follows them,
    // and the cash as the net moves it.
    void totals()
    {
        const Money net = d.shownNet;
        const bool wasBlank = d.blank.contains(QStringLiteral("txt_NetAmount"));
        const LineArithmetic::DocumentTotals t = d.totals();
        d.setFigure(QStringLiteral("txt_NetQty"), d.netQty());
        d.setFigure(QStringLiteral("txt_TotalAmount"), t.total);
        d.setFigure(QStringLiteral("txt_GrossAmount"), t.gross);
        if (kind.lines.discountFromLines) d.setFigure(QStringLiteral("txt_SpecicalDisc"), t.discount);
        d.setFigure(QStringLiteral("txt_NetAmount"), t.net);
        if (taken && *taken) (*taken)->follow(d);
        if (wasBlank || net != d.shownNet) netChanged();
    }
    void netChanged()
    {
        if (d.blank.contains(QStringLiteral("txt_NetAmount"))) return;
        d.netMoved();
    }
    // A charge or the discount typed: the gross and the net figured from the
    // total as it stands, the cash as the net moves it.
    void typeExpense(const Money &expense)
    {
        const Money net = d.shownNet;
        d.setFigure(QStringLiteral("txt_Expense"), expense);
        d.setFigure(QStringLiteral("txt_GrossAmount"), LineArithmetic::gross(d.shownTotal, d.charges()));
        d.setFigure(QStringLiteral("txt_NetAmount"), d.typedNet(d.shownGross));
        if (taken && *taken) (*taken)->follow(d);
        if (net != d.shownNet) netChanged();
    }
    void typeDiscount(const Money &discount)
    {
        const Money net = d.shownNet;
        d.setFigure(QStringLiteral("txt_SpecicalDisc"), discount);
        d.setFigure(QStringLiteral("txt_NetAmount"), d.typedNet(d.shownGross));
        if (net != d.shownNet) netChanged();
    }
    void typeCash(const Money &cash)
    {
        d.setFigure(QStringLiteral("txt_CashPaid"), cash);
        if (taken && *taken) (*taken)->cashTyped();
        d.setFigure(QStringLiteral("txt_CashPaid"), d.cashAsTyped());
    }
    bool add(const LineEntry &e)
    {
        if (d.addLine(e, QString())) return false;
        // A board whose remarks describe the line added writes them, as the screen does.
        if (const std::optional<QString> described = kind.lines.describedOnAdding(e, pulled ? &*pulled : nullptr))
            d.remarks = *described;
        pulled.reset();
        totals();
        return true;
    }
    // A line out of the grid into the entry strip, as a clerk pulls it back.
    LineEntry pull(int row)
    {
        const ShownLine l = d.lines.takeAt(row);
        pulled = l.line;
        LineEntry e = SaleBooks::proposedLine(kind, l.line.ProductID, levelOf(d));
        e.ProductCode = l.ProductCode;
        e.ProductTitle = l.ProductTitle;
        kind.lines.show(l.line, e);
        totals();
        return e;
    }
};

} // namespace

void tst_ShopSequence::init()
{
    SystemDates::pinToday(kFirstDay);
}

void tst_ShopSequence::cleanup()
{
    m_db.reset();
    SystemDates::pinToday(QDate());
}

QString tst_ShopSequence::run(const QList<Step> &steps, int *failedAt)
{
    m_db.reset();
    m_db = TestDb::filledOnce(QStringLiteral("shop"), shopBooks);
    SystemDates::pinToday(kFirstDay);
    // The settings as a workstation starting on these books reads them,
    // nothing kept from the sequence before.
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
    m_messages.clear();

    QList<qint64> products;
    QMap<qint64, Money> scale;   // the pieces of a pack, as the product's unit says
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT p.ProductID, COALESCE(u.Scale, 1) FROM gen_ProductsInfo p"
                                               " LEFT JOIN gen_Units u ON u.UnitId = p.UnitID ORDER BY p.ProductCode"));
        while (q.next()) {
            products << q.value(0).toLongLong();
            scale.insert(q.value(0).toLongLong(), Money::fromVariant(q.value(1)));
        }
    }
    const QVariant customer = db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {qint64(Customer)});
    const QVariant supplier = db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?"), {qint64(Supplier)});
    const auto accountOf = [&](const QVariant &party) -> qint64 {
        if (party == customer) return Customer;
        if (party == supplier) return Supplier;
        return WalkIn;
    };

    Model model;
    for (qint64 p : products) model.stock[p] = Money::fromVariant(GetStockQty(1, p, QDate(2026, 12, 31), true, false));
    // What each saved document did to the model, to undo it on a delete or a return.
    struct Saved
    {
        DocumentKind kind;
        qint64 party;
        Money net, cash;
        int sign;
        QMap<qint64, Money> moved;   // stock moved, by product
        // The settings it was posted under: an update posts by the settings
        // of its own moment, so a document is opened again only under them.
        bool dayPosting = false, costOfGoods = false;
    };
    QMap<qint64, Saved> saved;
    // Whether the shop has set its references: only then do walk-in
    // customers give one (a seed kept before there were references replays).
    bool referencesSet = false;
    // The patients' bills still open: their party, the goods each holds off
    // the shelf by product, and what it charges and took in cash.
    struct OpenBill
    {
        qint64 party;
        QMap<qint64, Money> goods;
        Money net, cash;
    };
    QMap<qint64, OpenBill> openBills;

    const auto stockOut = [&](qint64 p) { return model.stock.value(p); };
    const auto working = [] { return AppConfig::values().WorkingDate; };
    const auto dayOpen = [&] { return !db().exists(QStringLiteral("SELECT 1 FROM DailyBalances WHERE DailyDate > ?"), {working()}); };

    // A panel bill posts nothing: what its organisation still owes on its
    // bills (the net less what the patient paid) is billed later, by the
    // shop's count of the bills saved, against the bills the books hold.
    const auto panelsOwe = [&]() -> QStringList {
        QMap<qint64, Money> owed, books;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (it->kind.saving.type == QLatin1String("PANEL")) owed[it->party] += it->net - it->cash;
        QSqlQuery q = db().exec(QStringLiteral(
            "SELECT p.AccountNo, SUM(s.GrossAmount - s.SpecialDiscount - s.CashReceived) FROM data_SalesInfo s"
            " JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID WHERE s.Type = 'PANEL' GROUP BY p.AccountNo"));
        while (q.next()) books[q.value(0).toLongLong()] = Money::fromVariant(q.value(1));
        QStringList out;
        for (qint64 a : {qint64(WalkIn), qint64(Customer)})
            if (owed.value(a) != books.value(a))
                out << QStringLiteral("the panel bills of account %1 leave %2 owed, the shop's own count %3")
                           .arg(a).arg(books.value(a).toString(), owed.value(a).toString());
        return out;
    };

    const auto check = [&](const QString &what) -> QString {
        QStringList broken = panelsOwe();
        const Money tb = Money::fromVariant(db().scalar(QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0) FROM VoucherDetails")));
        if (!tb.isZero()) broken << QStringLiteral("the trial balance is out by %1").arg(tb.toString());
        for (qint64 a : {qint64(Cash), qint64(WalkIn), qint64(Customer), qint64(Supplier), qint64(Bank)})
            if (balance(a) != model.accounts.value(a))
                broken << QStringLiteral("account %1 stands at %2, the shop's own count %3")
                              .arg(a).arg(balance(a).toString(), model.accounts.value(a).toString());
        for (qint64 p : products) {
            const Money books = Money::fromVariant(GetStockQty(1, p, QDate(2026, 12, 31), true, false));
            if (books != model.stock.value(p))
                broken << QStringLiteral("product %1 has %2 on the books, %3 on the shelf").arg(p).arg(books.toString(4), model.stock.value(p).toString(4));
        }
        QSqlQuery twice = db().exec(QStringLiteral(
            "SELECT SessionID, VoucherNo FROM Voucher GROUP BY SessionID, VoucherNo HAVING COUNT(*) > 1"));
        while (twice.next()) broken << QStringLiteral("voucher %1 twice in session %2").arg(twice.value(1).toString(), twice.value(0).toString());
        const QList<BooksChecker::Violation> faults = BooksChecker::check(db());
        if (!faults.isEmpty()) broken << BooksChecker::report(faults);
        if (!broken.isEmpty()) return what + QStringLiteral(": ") + broken.join(QStringLiteral("\n    "));
        return QString();
    };

    // A new document as New proposes it.
    const auto fresh = [&](const DocumentKind &kind, const QVariant &party) {
        DocumentDraft d = SaleBooks::entry(kind, party, {});
        d.sessionID = AppConfig::values().CurrentSessionID;
        d.number = DocumentRules::DocumentNumber::of(DocumentRecords(kind).NextDocumentNo(d.sessionID));
        d.remarks = kind.remarksPrefix + QString::number(d.number.number);
        d.date = d.proposedDate = working();
        d.cashParty = party.toInt() == AppConfig::values().CashPartyID;
        d.blank.insert(QStringLiteral("txt_NetAmount"));
        return d;
    };
    // A line of a product typed as the board proposes it, with a quantity.
    // On a board of packs and pieces the count is typed as whole packs (a
    // third of it) and loose pieces (the rest); `pieces` is what the line
    // takes off the shelf by the shop's count: packs times the pack's pieces
    // and the loose ones.
    const auto typed = [&](const DocumentKind &kind, qint64 product, const Money &quantity, const QString &level, Money *pieces = nullptr) {
        LineEntry e = SaleBooks::proposedLine(kind, product, level);
        const LineField *packs = kind.lines.field(QStringLiteral("txt_PackQty"));
        if (packs && packs->access != LineAccess::Computed) {
            const int count = quantity.dividedBy(Money::fromWhole(1)).rounded(0).toString(0).toInt();
            const Money whole = Money::fromWhole(count / 3), loose = Money::fromWhole(count % 3);
            e.setFigure(QStringLiteral("txt_PackQty"), whole);
            kind.lines.figure(e, QStringLiteral("txt_PackQty"));
            e.setFigure(QStringLiteral("txt_LoseQty"), loose);
            kind.lines.figure(e, QStringLiteral("txt_LoseQty"));
            if (pieces) *pieces = whole.times(scale.value(product, Money::fromWhole(1))) + loose;
            return e;
        }
        const QString box = kind.lines.field(QStringLiteral("txt_Quantity")) ? QStringLiteral("txt_Quantity") : QStringLiteral("txt_LoseQty");
        e.setFigure(box, quantity);
        if (kind.lines.figure) kind.lines.figure(e, box);
        if (pieces) *pieces = quantity;
        return e;
    };
    const auto remember = [&](qint64 id, const DocumentKind &kind, qint64 party, const DocumentDraft &d, int sign) {
        Saved s{kind, party, d.shownNet, d.cash, sign, {}, AppConfig::values().PostNetCashSaleVoucherOnDateClosing,
                AppConfig::values().AutoPostCGSVoucher};
        // A purchase by weight keeps its goods in kilograms: units times the weight of one.
        for (const ShownLine &l : d.lines)
            s.moved[l.line.ProductID] += (kind.saving.stockByWeight ? l.line.Quantity.times(l.line.Weight.value_or(Money()))
                                                                    : l.line.Quantity)
                                             .timesWhole(-sign);
        for (auto it = s.moved.cbegin(); it != s.moved.cend(); ++it) model.stock[it.key()] += it.value();
        saved.insert(id, s);
    };
    const auto forget = [&](qint64 id) {
        const Saved s = saved.take(id);
        for (auto it = s.moved.cbegin(); it != s.moved.cend(); ++it) model.stock[it.key()] -= it.value();
        if (model.heldBack.contains(id)) {
            const Model::HeldBack h = model.heldBack.take(id);
            if (h.posted) {
                model.accounts[Cash] -= h.cash;
                model.accounts[WalkIn] -= h.owed;
            }
            return;
        }
        model.bill(s.party, -s.net, -s.cash, s.sign);
    };
    // A document the window lets the clerk edit or delete: today's, not locked.
    const auto editable = [&](QRandomGenerator &r) -> qint64 {
        QList<qint64> keys;
        QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE ReadOnly = 0 AND SalesDate = ? ORDER BY SalesID"),
                                {working()});
        while (q.next()) {
            const auto it = saved.constFind(q.value(0).toLongLong());
            if (it != saved.cend() && it->dayPosting == AppConfig::values().PostNetCashSaleVoucherOnDateClosing
                && it->costOfGoods == AppConfig::values().AutoPostCGSVoucher)
                keys << it.key();
        }
        return keys.isEmpty() ? 0 : keys.at(r.bounded(keys.size()));
    };
    // A stored document opened on its screen, as Show and Edit bring it.
    const auto opened = [&](qint64 id) {
        const Saved &s = saved[id];
        DocumentRecords records(s.kind);
        QSqlQuery h = db().exec(QStringLiteral("SELECT * FROM data_SalesInfo WHERE SalesID = ?"), {id});
        h.next();
        const auto v = [&h](const char *c) { return h.value(QString::fromLatin1(c)); };
        DocumentDraft d(s.kind);
        d.date = v("SalesDate").toDate();
        d.sessionID = v("SessionID");
        d.businessUnitID = v("BusinessUnitID");
        d.partyID = v("PartyID");
        d.number = DocumentRules::DocumentNumber::of(v("SalesVNo").toLongLong());
        d.remarks = v("Remarks").toString();
        d.customerName = v("CustomerName").toString();
        for (const HeaderField &f : s.kind.headerFields)
            if (!f.column.isEmpty()) d.headerValues.insert(f.control, HeaderFields::shown(f, h.value(f.column)));
        // The counter shows its customer reference from the list it browses.
        if (s.kind.keepsReceived) d.headerValues.insert(QStringLiteral("txt_ArmyNo"), v("ArmyNo").toString());
        d.setFigure(QStringLiteral("txt_Expense"), v("Expense"));
        d.setFigure(QStringLiteral("txt_GrossAmount"), v("GrossAmount"));
        d.setFigure(QStringLiteral("txt_SpecicalDisc"), v("SpecialDiscount"));
        d.setFigure(QStringLiteral("txt_CashPaid"), v("CashReceived"));
        d.setFigure(QStringLiteral("txt_Received"), v("Received"));
        d.setFigure(QStringLiteral("txt_TotalAmount"), v("TotalAmount"));
        d.lines = records.storedLines(id);
        d.cashParty = d.partyID.toInt() == AppConfig::values().CashPartyID;
        Screen{s.kind, d}.totals();
        return d;
    };

    // The boards of weights and staff: a purchase by weight, the wholesale
    // counter of packs, pieces and kilograms, the staff's board and the panel
    // bill. Each sells to (or buys from) the walk-in customer now and then,
    // else to the customer on account (or from the supplier).
    const auto onBoard = [&](Do what, QRandomGenerator &r, const QString &at) -> QString {
        const bool buying = what == Do::PurchaseByWeight, panel = what == Do::PanelInvoice;
        const DocumentKind kind = buying                      ? DocumentKind::purchaseByWeight()
                                  : what == Do::PackWeightSale ? DocumentKind::packWeightSaleBoard()
                                  : what == Do::EmployeeSale   ? DocumentKind::employeeSaleBoard()
                                                               : DocumentKind::panelInvoice();
        const SettingsRecord &st = AppConfig::values();
        const bool walkIn = r.bounded(3) == 0;
        const QVariant party = walkIn ? QVariant(st.CashPartyID) : buying ? supplier : customer;
        DocumentDraft d = fresh(kind, party);
        // The reference that prices the bill: the employee's number on the
        // staff's board, the S.No the organisation knows its employee by, a
        // walk-in's number on the counter once the shop has set its own.
        QStringList references{QString(), QStringLiteral("104417"), QStringLiteral("PAF-77120")};
        if (referencesSet) references << st.DefaultArmyNo << st.DefaultArmyNo1;
        const QString reference = buying || (what == Do::PackWeightSale && (!walkIn || !referencesSet))
                                      ? QString()
                                      : references.at(r.bounded(references.size()));
        if (what == Do::EmployeeSale) {
            d.headerValues.insert(QStringLiteral("txt_ArmyNo"), reference);
            d.customerName = reference.isEmpty() ? QStringLiteral("Dear Customer") : QStringLiteral("ASLAM PERVAIZ");
        } else if (what == Do::PackWeightSale) {
            d.headerValues.insert(QStringLiteral("txt_ArmyNo"), reference);
        } else if (panel) {
            d.headerValues.insert(QStringLiteral("txt_SNo"), reference);
            d.headerValues.insert(QStringLiteral("txt_KVNo"), QStringLiteral("KV-%1").arg(100000 + r.bounded(900000)));
            d.headerValues.insert(QStringLiteral("txt_EmpName"), QStringLiteral("Mr. NAVEED AKHTAR"));
            d.customerName = r.bounded(2) ? QStringLiteral("Mr. NAVEED AKHTAR") : QStringLiteral("Mrs. SAIMA NAVEED");
        }
        const QString level = DocumentRules::priceLevel(reference, st.DefaultArmyNo, st.DefaultArmyNo1);
        Screen sc{kind, d};
        const LineField *amountBox = kind.lines.field(QStringLiteral("txt_Amount"));
        const LineField *rateBox = kind.lines.field(QStringLiteral("txt_rate"));
        // A product chosen on the entry line, its title shown as the list shows it.
        const auto chosen = [&](qint64 p) {
            LineEntry e = SaleBooks::proposedLine(kind, p, level);
            e.ProductTitle = db().scalar(QStringLiteral("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?"), {p}).toString();
            return e;
        };
        // Units bought, the kilograms of one (the box takes five characters)
        // and the rate of a kilogram to four places.
        const auto weighed = [&](qint64 p) {
            static const char *const weights[] = {"0.25", "2.5", "12.75", "40", "50"};
            LineEntry e = chosen(p);
            e.setFigure(QStringLiteral("txt_Weight"), Money::parse(QString::fromLatin1(weights[r.bounded(5)])));
            kind.lines.figure(e, QStringLiteral("txt_Weight"));
            e.setFigure(QStringLiteral("txt_Quantity"), Money::fromWhole(1 + r.bounded(20)));
            kind.lines.figure(e, QStringLiteral("txt_Quantity"));
            e.setFigure(QStringLiteral("txt_rate"), Money::fromUnits(r.bounded(1000, 2000000)));
            kind.lines.figure(e, QStringLiteral("txt_rate"));
            return e;
        };
        const int n = 1 + r.bounded(3);
        for (int k = 0; k < n; ++k) {
            const qint64 p = products.at(r.bounded(products.size()));
            Money pieces;
            LineEntry e;
            if (buying) {
                e = weighed(p);
                pieces = e.figure(QStringLiteral("txt_Quantity"));
            } else {
                e = typed(kind, p, Money::fromWhole(1 + r.bounded(6)), level, &pieces);
                e.ProductTitle = chosen(p).ProductTitle;
                if (stockOut(p) < pieces + Money::fromWhole(1)) continue;
                // A weighed pack priced by the kilogram; a rate typed over the level's.
                if (kind.lines.field(QStringLiteral("txt_RateKg")) && e.figure(QStringLiteral("txt_Weight")) > Money() && r.bounded(2)) {
                    e.setFigure(QStringLiteral("txt_RateKg"), Money::fromUnits(r.bounded(500000, 1500000)));
                    kind.lines.figure(e, QStringLiteral("txt_RateKg"));
                }
                if (rateBox && rateBox->access == LineAccess::Typed && r.bounded(3) == 0) {
                    const Money was = e.figure(QStringLiteral("txt_rate"));
                    e.setFigure(QStringLiteral("txt_rate"), was.times(Money::fromUnits(r.bounded(8000, 12001))).rounded(4));
                    kind.lines.figure(e, QStringLiteral("txt_rate"));
                }
            }
            // The amount opened by "Allow Amount Change in Net Cash Voucher".
            std::optional<Money> typedAmount;
            if (amountBox && amountBox->access == LineAccess::AmountSetting && st.AllowAmountChangeInNetSale && r.bounded(3) == 0) {
                typedAmount = e.figure(QStringLiteral("txt_Amount")).times(Money::fromUnits(r.bounded(8000, 12001))).rounded(2);
                e.setFigure(QStringLiteral("txt_Amount"), *typedAmount);
                kind.lines.figure(e, QStringLiteral("txt_Amount"));
            }
            const int had = int(d.lines.size());
            if (!sc.add(e) || d.lines.size() == had) continue;
            const DocumentLine &added = d.lines.last().line;
            if (added.Quantity != pieces)
                return at + QStringLiteral(": %1 typed, the line takes %2").arg(pieces.toString(4), added.Quantity.toString(4));
            if (typedAmount && added.Amount != *typedAmount)
                return at + QStringLiteral(": the amount typed on the line (%1) became %2").arg(typedAmount->toString(), added.Amount.toString());
        }
        if (d.lines.isEmpty()) return QString();
        if (!walkIn && r.bounded(2) == 0) sc.typeExpense(Money::fromUnits(100 * r.bounded(1, 10000)));
        if (!walkIn && r.bounded(3) == 0) sc.typeDiscount(d.shownGross.times(Money::fromUnits(r.bounded(1000))).rounded(2));
        // What was paid: typed on account (the staff's board takes it from
        // every bill and it may be typed lower; the panel's patient pays
        // what he pays, walk-in or not); a walk-in's follows the bill.
        if (!d.cashFollowsNet() || what == Do::EmployeeSale || panel) {
            if (r.bounded(2)) {
                const Money paid = d.shownNet.times(Money::fromUnits(r.bounded(10001))).rounded(2);
                sc.typeCash(paid);
                if (paid <= d.shownNet && d.cash != paid)
                    return at + QStringLiteral(": the cash typed (%1) stands at %2").arg(paid.toString(), d.cash.toString());
                const Money typedCash = d.cash;
                const qint64 p = products.at(r.bounded(products.size()));
                if (r.bounded(2) && sc.add(buying ? weighed(p) : typed(kind, p, Money::fromWhole(1), level))) {
                    sc.pull(int(d.lines.size()) - 1);
                    const Money kept = d.cashFollowsNet() ? d.cash : typedCash;
                    if (d.cash != kept)
                        return at + QStringLiteral(": the cash typed (%1) was lowered to %2 by a line added and taken out")
                                        .arg(paid.toString(), d.cash.toString());
                }
            }
        }
        const bool open = dayOpen();
        DocumentRecords records(kind);
        if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
            if (open) return at + QStringLiteral(": refused on an open day: ") + refused->text;
            return QString();
        }
        if (!open) return at + QStringLiteral(": a document was taken on a closed day");
        const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
        if (!o.ok) return at + QStringLiteral(": not saved: ") + o.messages.join(QLatin1Char(' '));
        const qint64 account = accountOf(party);
        remember(o.salesID, kind, account, d, buying ? -1 : 1);
        if (panel) saved[o.salesID].sign = 0;   // moves the goods and books nothing: no bill to undo
        else if (walkIn && kind.saving.posting == DocumentSaver::Posting::CounterSales && st.PostNetCashSaleVoucherOnDateClosing)
            model.heldBack.insert(o.salesID, {d.date, d.cash, false, QDate(), d.shownNet - d.cash});
        else model.bill(account, d.shownNet, d.cash, buying ? -1 : 1);
        if (kind.paidWhenCashCoversNet) {
            const bool paid = db().scalar(QStringLiteral("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toInt() == 1;
            if (paid != DocumentRules::paidInFull(d.shownNet, d.cash))
                return at + QStringLiteral(": a bill of %1 with %2 paid is stored as %3").arg(d.shownNet.toString(), d.cash.toString(),
                                                                                           paid ? QStringLiteral("paid") : QStringLiteral("unpaid"));
        }
        // One stock row a line: bought by weight, the kilograms (units times
        // the weight of one) in at the rate of a kilogram for the line's
        // amount; sold, the pieces out at the cost the line kept.
        QStringList want, have;
        for (const ShownLine &l : d.lines) {
            const DocumentLine &x = l.line;
            if (buying)
                want << QStringLiteral("%1 in %2 at %3 for %4").arg(x.ProductID).arg(x.Quantity.times(x.Weight.value_or(Money())).toString(4),
                                                                    x.UnitRate.toString(4), x.Amount.toString(4));
            else
                want << QStringLiteral("%1 out %2 at %3").arg(x.ProductID).arg(x.Quantity.toString(4), x.CostRate.toString(4));
        }
        QSqlQuery rows = db().exec(QStringLiteral("SELECT ProductID, StockIn, StockOut, UnitCost, InAmount FROM data_StockInfo WHERE VoucherID = ?"
                                                  " AND Type = ?"),
                                   {o.salesID, kind.saving.stockType});
        while (rows.next()) {
            const auto m = [&rows](int c) { return Money::fromVariant(rows.value(c)).toString(4); };
            have << (buying ? QStringLiteral("%1 in %2 at %3 for %4").arg(rows.value(0).toString(), m(1), m(3), m(4))
                            : QStringLiteral("%1 out %2 at %3").arg(rows.value(0).toString(), m(2), m(3)));
        }
        want.sort();
        have.sort();
        if (want != have)
            return at + QStringLiteral(": the stock rows are\n    %1\n  where the rules give\n    %2").arg(have.join(QStringLiteral("; ")), want.join(QStringLiteral("; ")));
        return QString();
    };

    // A new document by the window's road, its checks and then its save:
    // empty once saved, else what refused it.
    const auto savedAnew = [](const DocumentKind &kind, const DocumentDraft &d, qint64 *id) -> QString {
        DocumentRecords records(kind);
        if (const std::optional<Refusal> refused = records.ValidateDocument(d)) return QStringLiteral("refused: ") + refused->text;
        const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
        if (!o.ok) return QStringLiteral("not saved: ") + o.messages.join(QLatin1Char(' '));
        *id = o.salesID;
        return QString();
    };

    // A sale of the sequence's, drawn, and taken over by its number onto a
    // return as the return's "&?" takes it; no sale drawn when there is none.
    const auto saleToReturn = [&](QRandomGenerator &r, qint64 *sale, qint64 *number) -> std::optional<TemplateDocument> {
        QList<qint64> sales;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (it.value().sign == 1 && it.value().kind.saving.type == QLatin1String("SALES")) sales << it.key();
        if (sales.isEmpty()) return std::nullopt;
        *sale = sales.at(r.bounded(sales.size()));
        *number = db().scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {*sale}).toLongLong();
        return DocumentRecords(DocumentKind::salesReturn()).templateDocument(*number, AppConfig::values().CurrentSessionID);
    };

    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        QRandomGenerator r(step.seed);
        if (failedAt) *failedAt = i;
        const QString at = QStringLiteral("step %1 (%2)").arg(i + 1).arg(QString::fromLatin1(name(step.what)));
        QString broken;
        // A bill of one to four lines of products in stock.
        const auto fill = [&](Screen &sc, bool selling) {
            const int n = 1 + r.bounded(4);
            for (int k = 0; k < n; ++k) {
                const qint64 p = products.at(r.bounded(products.size()));
                const Money q = Money::fromWhole(1 + r.bounded(6));
                Money pieces;
                LineEntry e = typed(sc.kind, p, q, levelOf(sc.d), &pieces);
                if (selling && stockOut(p) < pieces + Money::fromWhole(1)) continue;
                // "Allow Amount Change in Net Cash Voucher" opens the line's
                // amount: now and then the clerk types another, up to a fifth
                // off either way. On the counter the level's discount stays
                // as it stood and the amount is kept above it.
                const LineField *amount = sc.kind.lines.field(QStringLiteral("txt_Amount"));
                std::optional<Money> typedAmount;
                if (amount && amount->access == LineAccess::AmountSetting && AppConfig::values().AllowAmountChangeInNetSale
                    && r.bounded(3) == 0) {
                    const Money was = e.figure(QStringLiteral("txt_Amount"));
                    const Money discount = sc.kind.lines.discountFromLines ? e.figure(QStringLiteral("txt_DiscAmount")) : Money();
                    if (was > discount) {
                        typedAmount = discount + (was - discount).times(Money::fromUnits(r.bounded(8000, 12001))).rounded(2);
                        e.setFigure(QStringLiteral("txt_Amount"), *typedAmount);
                        sc.kind.lines.figure(e, QStringLiteral("txt_Amount"));
                    }
                }
                const int had = int(sc.d.lines.size());
                if (!sc.add(e) || sc.d.lines.size() == had) continue;
                if (const Money taken = sc.d.lines.last().line.Quantity; taken != pieces && broken.isEmpty())
                    broken = at + QStringLiteral(": %1 pieces typed, the line takes %2").arg(pieces.toString(4), taken.toString(4));
                if (!typedAmount) continue;
                // What was typed is what the line charges.
                if (const Money kept = sc.d.lines.last().line.Amount; kept != *typedAmount && broken.isEmpty())
                    broken = at + QStringLiteral(": the amount typed on the line (%1) became %2").arg(typedAmount->toString(), kept.toString());
            }
        };
        try {
            switch (step.what) {
            case Do::WalkInSale:
            case Do::CreditInvoice:
            case Do::Purchase:
            case Do::PurchaseInPacks:
            case Do::PackLooseSale: {
                const bool buying = step.what == Do::Purchase || step.what == Do::PurchaseInPacks;
                // The board of packs and pieces sells to the walk-in customer
                // and to a customer on account alike.
                const bool walkIn = step.what == Do::WalkInSale || (step.what == Do::PackLooseSale && r.bounded(2));
                const DocumentKind kind = step.what == Do::WalkInSale        ? DocumentKind::counterSaleBoard()
                                          : step.what == Do::Purchase        ? DocumentKind::purchaseInvoice()
                                          : step.what == Do::PurchaseInPacks ? DocumentKind::purchaseInPacks()
                                          : step.what == Do::PackLooseSale   ? DocumentKind::packLooseSaleBoard()
                                                                             : DocumentKind::creditSalesInvoice();
                const QVariant party = walkIn ? QVariant(AppConfig::values().CashPartyID) : buying ? supplier : customer;
                DocumentDraft d = fresh(kind, party);
                // Once the shop has set its references, a walk-in customer
                // now and then gives one, which prices the bill.
                if (walkIn && kind.headerField(QStringLiteral("txt_ArmyNo")) && referencesSet) {
                    const SettingsRecord &st = AppConfig::values();
                    const QStringList references{QString(), st.DefaultArmyNo, st.DefaultArmyNo1, QStringLiteral("PAF-77120")};
                    d.headerValues.insert(QStringLiteral("txt_ArmyNo"), references.at(r.bounded(references.size())));
                }
                Screen sc{kind, d};
                fill(sc, !buying);
                if (d.lines.isEmpty()) break;
                // Now and then a freight charge and a discount on the bill, in paisa.
                if (!walkIn && r.bounded(2) == 0) sc.typeExpense(Money::fromUnits(100 * r.bounded(1, 10000)));
                if (!walkIn && r.bounded(3) == 0) sc.typeDiscount(d.shownGross.times(Money::fromUnits(r.bounded(1000))).rounded(2));
                if (!walkIn && r.bounded(2)) {
                    // The clerk types what was paid, then adds a line and takes it out again.
                    const Money paid = d.shownNet.times(Money::fromUnits(r.bounded(10001))).rounded(2);
                    sc.typeCash(paid);
                    const Money typedCash = d.cash;
                    if (r.bounded(2)) {
                        sc.add(typed(kind, products.at(r.bounded(products.size())), Money::fromWhole(1), levelOf(d)));
                        sc.pull(int(d.lines.size()) - 1);
                        // The clerk's cash is never lowered by a later change of the net.
                        const Money kept = d.cashFollowsNet() ? d.cash : typedCash;
                        if (d.cash != kept) {
                            broken = at + QStringLiteral(": the cash typed (%1) was lowered to %2 by a line added and taken out")
                                              .arg(paid.toString(), d.cash.toString());
                            break;
                        }
                    }
                }
                // The counter's line takes the level the customer's reference
                // gives it (the board of packs prices every line at its list).
                const QString level = levelOf(d);
                for (const ShownLine &l : d.lines)
                    if (step.what == Do::WalkInSale && l.line.RateChoice != level && broken.isEmpty())
                        broken = at + QStringLiteral(": a line of a customer at level %1 was priced at %2").arg(level, l.line.RateChoice);
                const bool open = dayOpen();
                DocumentRecords records(kind);
                // A level that prices a piece above its sale rate (the carton's
                // "P" is a pack's price) would charge more than the lines: refused.
                const bool overLevel = d.totals().discount < Money();
                if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                    if (open && !(overLevel && refused->text == QLatin1String("Discount Can't be Less than Zero...")))
                        broken = at + QStringLiteral(": refused on an open day: ") + refused->text;
                    break;
                }
                if (overLevel) {
                    broken = at + QStringLiteral(": a bill charging %1 for lines of %2 was taken").arg(d.shownNet.toString(), d.shownTotal.toString());
                    break;
                }
                if (!open) {
                    broken = at + QStringLiteral(": a document was taken on a closed day");
                    break;
                }
                const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
                if (!o.ok) {
                    broken = at + QStringLiteral(": not saved: ") + o.messages.join(QLatin1Char(' '));
                    break;
                }
                remember(o.salesID, kind, accountOf(party), d, buying ? -1 : 1);
                // The walk-in customer's counter sales wait for the day's closing where the setting says.
                if (walkIn && kind.saving.posting == DocumentSaver::Posting::CounterSales
                    && AppConfig::values().PostNetCashSaleVoucherOnDateClosing)
                    model.heldBack.insert(o.salesID, {d.date, d.cash, false, QDate(), d.shownNet - d.cash});
                else model.bill(accountOf(party), d.shownNet, d.cash, buying ? -1 : 1);
                break;
            }
            case Do::ReturnTakenOver: {
                if (!dayOpen()) break;
                const DocumentKind kind = DocumentKind::salesReturn();
                DocumentRecords records(kind);
                qint64 sale = 0, number = 0;
                const std::optional<TemplateDocument> found = saleToReturn(r, &sale, &number);
                if (!sale) break;
                if (!found) {
                    broken = at + QStringLiteral(": sale %1 not found to take over").arg(number);
                    break;
                }
                DocumentDraft d = fresh(kind, found->header.value(QStringLiteral("partyid")));
                std::optional<TakenOverSale> taken = TakenOverSale(*found);
                taken->takeInto(d);
                d.lines = found->lines;
                Screen sc{kind, d, &taken};
                sc.totals();
                // Some goods stay behind: the customer keeps whole lines, or
                // part of one (pulled back, fewer typed, added again).
                const bool everyLine = r.bounded(4) == 0;
                if (!everyLine) {
                    if (d.lines.size() > 1 && r.bounded(2)) {
                        d.lines.removeAt(r.bounded(d.lines.size()));
                        sc.totals();
                    } else {
                        const int row = r.bounded(d.lines.size());
                        const Money sold = d.lines.at(row).line.Quantity;
                        LineEntry e = sc.pull(row);
                        if (sold > Money::fromWhole(1)) {
                            const Money fewer = Money::fromWhole(1 + r.bounded(int(sold.dividedBy(Money::fromWhole(1)).rounded(0).toString(0).toInt()) - 1));
                            e.setFigure(QStringLiteral("txt_Quantity"), fewer);
                            if (kind.lines.figure) kind.lines.figure(e, QStringLiteral("txt_Quantity"));
                        }
                        sc.add(e);
                    }
                }
                // The return is dated as the sale it takes over, as the screen
                // dates it, and names the sale in the box it was typed in.
                d.date = found->header.value(QStringLiteral("salesdate")).toDate();
                d.headerValues.insert(QStringLiteral("txt_SVNo"), QString::number(number));
                if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                    broken = at + QStringLiteral(": refused: ") + refused->text;
                    break;
                }
                const QMap<qint64, Money> before = everyLine ? booksOf(saved[sale].party, products) : QMap<qint64, Money>();
                // The shop's rule: the returned lines' share of every charge of the sale.
                const Money lines = d.shownTotal, saleLines = Money::fromVariant(found->header.value(QStringLiteral("totalamount")));
                const Money expense = DocumentRules::returnedDiscount(Money::fromVariant(found->header.value(QStringLiteral("expense"))), saleLines, lines);
                if (d.expense != expense)
                    broken = at + QStringLiteral(": the return proposes an expense of %1 for lines of %2; the share of the sale's is %3")
                                      .arg(d.expense.toString(), lines.toString(), expense.toString());
                const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
                if (!o.ok) {
                    broken = at + QStringLiteral(": not saved: ") + o.messages.join(QLatin1Char(' '));
                    break;
                }
                const qint64 party = accountOf(d.partyID);
                remember(o.salesID, kind, party, d, -1);
                model.bill(party, d.shownNet, d.cash, -1);
                // Every line of the sale given back: the party, the cash and
                // the shelf stand as before the sale (for a sale held back for
                // the closing, as before the cash it brings there).
                if (everyLine) {
                    const Saved &sold = saved[sale];
                    QMap<qint64, Money> undone = booksOf(sold.party, products);
                    undone[sold.party] += sold.net - sold.cash;
                    undone[Cash] += sold.cash;
                    for (auto it = sold.moved.cbegin(); it != sold.moved.cend(); ++it) undone[-it.key()] += it.value();
                    if (undone != before)
                        broken = at + QStringLiteral(": a return of every line of sale %1 does not give back what the sale took:%2")
                                          .arg(number).arg(mapDifference(before, undone));
                }
                break;
            }
            case Do::UpdateUnchanged:
            case Do::LinePulledBackAndPutBack: {
                const qint64 id = editable(r);
                if (!id) break;
                const Saved s = saved[id];
                if (s.kind.saving.type != QLatin1String("SALES") && s.kind.saving.type != QLatin1String("PURCHASE")
                    && s.kind.saving.type != QLatin1String("PANEL"))
                    break;
                DocumentRecords records(s.kind);
                if (records.editRefusal(id)) break;
                const QString before = picture(id);
                DocumentDraft d = opened(id);
                Screen sc{s.kind, d};
                if (step.what == Do::LinePulledBackAndPutBack && !d.lines.isEmpty()) {
                    const LineEntry e = sc.pull(r.bounded(d.lines.size()));
                    sc.add(e);
                }
                if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                    broken = at + QStringLiteral(": refused: ") + refused->text;
                    break;
                }
                const DocumentRecords::Outcome o = records.UpdateDocument(id, d, 7);
                if (!o.ok) {
                    broken = at + QStringLiteral(": not updated: ") + o.messages.join(QLatin1Char(' '));
                    break;
                }
                const QString after = picture(id);
                if (after != before)
                    broken = at + QStringLiteral(": the document changed\n  before: %1\n  after:  %2").arg(before, after);
                break;
            }
            case Do::Delete: {
                const qint64 id = editable(r);
                if (!id) break;
                DocumentRecords records(saved[id].kind);
                const DocumentRecords::Outcome o = records.DeleteDocument(id);
                if (o.ok) forget(id);
                break;
            }
            case Do::CloseDay:
            case Do::CloseAndRevertTheSameEvening: {
                const QDate day = working();
                // The books as a settings load leaves them (a back-dated
                // return saved today is locked by it), which the closing
                // makes too: the state the revert must give back.
                AppConfig::LoadAppConfig();
                const QMap<QString, QStringList> before = closingTables();
                const std::optional<WorkingDays::Refusal> refused = WorkingDays::closeDay(day, day.addDays(1), WorkingDays::closingMode());
                if (refused) {
                    // Closed already this evening, or a later day registered.
                    if (dayOpen()) broken = at + QStringLiteral(": the closing was refused on an open day");
                    if (differences(before, closingTables()) != QString()) broken = at + QStringLiteral(": a refused closing wrote");
                    break;
                }
                // The closing posts every walk-in sale held back for it, whatever the setting says now.
                for (auto it = model.heldBack.begin(); it != model.heldBack.end(); ++it)
                    if (!it->posted && it->date <= day) {
                        it->posted = true;
                        it->postedBy = day;
                        model.accounts[Cash] += it->cash;
                        model.accounts[WalkIn] += it->owed;
                    }
                if (step.what == Do::CloseDay) break;
                if (QString c = check(at + QStringLiteral(" (closed)")); !c.isEmpty()) {
                    broken = c;
                    break;
                }
                // The revert window proposes the last closing, whatever the computer's date.
                const std::optional<WorkingDays::Closing> last = WorkingDays::lastClosing();
                if (!last || last->registered != day.addDays(1)) {
                    broken = at + QStringLiteral(": the revert proposes %1, not the closing just made").arg(last ? last->registered.toString() : QString());
                    break;
                }
                if (const auto r2 = WorkingDays::revertDay(last->registered, last->closed)) {
                    broken = at + QStringLiteral(": the revert was refused (%1)").arg(int(*r2));
                    break;
                }
                for (auto it = model.heldBack.begin(); it != model.heldBack.end(); ++it)
                    if (it->posted && it->postedBy == day) {
                        it->posted = false;
                        model.accounts[Cash] -= it->cash;
                        model.accounts[WalkIn] -= it->owed;
                    }
                if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                    broken = at + QStringLiteral(": the revert did not give back the books before the closing:\n") + diff;
                break;
            }
            case Do::NextDay: {
                // The shop opens on the next day the books hold registered.
                const QDate next = working().addDays(1);
                if (!WorkingDays::dateExists(next)) break;
                SystemDates::pinToday(next);
                AppConfig::LoadAppConfig();
                break;
            }
            case Do::Revert: {
                const std::optional<WorkingDays::Closing> last = WorkingDays::lastClosing();
                if (!last) break;
                const QMap<QString, QStringList> before = closingTables();
                const std::optional<WorkingDays::Refusal> refused = WorkingDays::revertDay(last->registered, last->closed);
                if (refused) {
                    if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                        broken = at + QStringLiteral(": a refused revert wrote:\n") + diff;
                    break;
                }
                for (auto it = model.heldBack.begin(); it != model.heldBack.end(); ++it)
                    if (it->posted && it->postedBy == last->closed) {
                        it->posted = false;
                        model.accounts[Cash] -= it->cash;
                        model.accounts[WalkIn] -= it->owed;
                    }
                break;
            }
            case Do::RevertNotTheLast: {
                // Every registered date but the last one: its closing is not the last.
                QList<QDate> dates;
                QSqlQuery q = db().exec(QStringLiteral("SELECT DailyDate FROM DailyBalances ORDER BY DailyDate"));
                while (q.next()) dates << q.value(0).toDate();
                if (dates.size() < 3) break;
                const QDate d = dates.at(1 + r.bounded(int(dates.size()) - 2));
                const QMap<QString, QStringList> before = closingTables();
                const std::optional<WorkingDays::Refusal> refused = WorkingDays::revertDay(d, d.addDays(-1));
                if (refused != WorkingDays::Refusal::NotLastClosing)
                    broken = at + QStringLiteral(": the revert of %1 with later days closed was not refused as not the last").arg(d.toString());
                else if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                    broken = at + QStringLiteral(": a refused revert wrote:\n") + diff;
                break;
            }
            case Do::SaleOnAClosedDay: {
                if (dayOpen()) break;
                const DocumentKind kind = DocumentKind::counterSaleBoard();
                DocumentDraft d = fresh(kind, AppConfig::values().CashPartyID);
                Screen sc{kind, d};
                fill(sc, true);
                if (d.lines.isEmpty()) break;
                const QMap<QString, QStringList> before = closingTables();
                const std::optional<Refusal> refused = DocumentRecords(kind).ValidateDocument(d);
                if (!refused || !refused->text.startsWith(QStringLiteral("The Working Date")))
                    broken = at + QStringLiteral(": a sale on a closed day was not refused");
                else if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                    broken = at + QStringLiteral(": a refused sale wrote:\n") + diff;
                break;
            }
            case Do::ToggleDayPosting:
            case Do::ToggleCostOfGoods:
            case Do::ToggleAmountChange: {
                const SettingsRecord &st = AppConfig::values();
                const auto [column, now] = step.what == Do::ToggleDayPosting
                                               ? std::pair{QStringLiteral("PostNetCashSaleVoucherOnDateClosing"), st.PostNetCashSaleVoucherOnDateClosing}
                                           : step.what == Do::ToggleCostOfGoods
                                               ? std::pair{QStringLiteral("AutoPostCGSVoucher"), st.AutoPostCGSVoucher}
                                               : std::pair{QStringLiteral("AllowAmountChangeInNetSale"), st.AllowAmountChangeInNetSale};
                const SettingsStore::Stored read = SettingsStore::read(db());
                const SettingsStore::Outcome o = SettingsStore::SaveSettings(db(), read, {{column, now ? 0 : 1}}, {{column, now ? 1 : 0}});
                if (o.status != SettingsStore::Outcome::Status::Saved) broken = at + QStringLiteral(": the setting was not saved: ") + o.message;
                AppConfig::LoadAppConfig();
                break;
            }
            case Do::CashReceipt:
            case Do::CashPayment:
            case Do::Journal:
            case Do::BankReceipt:
            case Do::BankPayment: {
                // The customer pays on account, in cash or by a cheque into
                // the bank; the supplier is paid, in cash or by cheque; a
                // freight the supplier owes set against the customer's.
                const bool bank = step.what == Do::BankReceipt || step.what == Do::BankPayment;
                const bool receipt = step.what == Do::CashReceipt || step.what == Do::BankReceipt;
                const VoucherKind &vk = step.what == Do::CashReceipt   ? VoucherKind::cashReceipt()
                                        : step.what == Do::CashPayment ? VoucherKind::cashPayment()
                                        : step.what == Do::BankReceipt ? VoucherKind::bankReceipt()
                                        : step.what == Do::BankPayment ? VoucherKind::bankPayment()
                                                                       : VoucherKind::journal();
                const SettingsRecord &st = AppConfig::values();
                VoucherEntry v;
                v.date = working();
                v.sessionID = st.CurrentSessionID;
                v.businessUnitID = 1;
                v.numberText = QString::number(NextVoucherNumber(vk.prefix, st.CurrentSessionID));
                v.remarks = QStringLiteral("on account");
                if (bank) v.bankAccount = qint64(Bank);
                const Money a = Money::fromUnits(100 * r.bounded(100, 500000));
                if (receipt)
                    v.lines = {{qint64(Customer), QStringLiteral("CITY HOSPITAL"), a, {}, QStringLiteral("cheque cleared")}};
                else if (step.what != Do::Journal)
                    v.lines = {{qint64(Supplier), QStringLiteral("CITY TRADERS"), a, {}, QStringLiteral("on account")}};
                else
                    v.lines = {{qint64(Supplier), QStringLiteral("CITY TRADERS"), a, QStringLiteral("Dr"), QStringLiteral("freight")},
                               {qint64(Customer), QStringLiteral("CITY HOSPITAL"), a, QStringLiteral("Cr"), QStringLiteral("freight")}};
                const VoucherBook book(vk);
                if (const std::optional<Refusal> refused = book.ValidateVoucher(v)) {
                    broken = at + QStringLiteral(": the voucher was refused: ") + refused->text;
                    break;
                }
                const VoucherBook::Saved saved = book.insert(v);
                if (!saved.ok()) {
                    broken = at + QStringLiteral(": the voucher was not saved: ") + saved.refusal->text;
                    break;
                }
                const qint64 through = bank ? qint64(Bank) : qint64(Cash);
                if (receipt) {
                    model.accounts[Customer] -= a;
                    model.accounts[through] += a;
                } else if (step.what != Do::Journal) {
                    model.accounts[Supplier] += a;
                    model.accounts[through] -= a;
                } else {
                    model.accounts[Supplier] += a;
                    model.accounts[Customer] -= a;
                }
                break;
            }
            case Do::TypedReturn: {
                // Goods brought back without the sale: typed, and paid back in part.
                if (!dayOpen()) break;
                const DocumentKind kind = DocumentKind::salesReturn();
                const QVariant party = r.bounded(2) ? customer : QVariant(AppConfig::values().CashPartyID);
                DocumentDraft d = fresh(kind, party);
                Screen sc{kind, d};
                fill(sc, false);
                if (d.lines.isEmpty()) break;
                sc.typeCash(d.shownNet.times(Money::fromUnits(r.bounded(10001))).rounded(2));
                DocumentRecords records(kind);
                if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                    broken = at + QStringLiteral(": refused: ") + refused->text;
                    break;
                }
                const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
                if (!o.ok) {
                    broken = at + QStringLiteral(": not saved: ") + o.messages.join(QLatin1Char(' '));
                    break;
                }
                remember(o.salesID, kind, accountOf(party), d, -1);
                model.bill(accountOf(party), d.shownNet, d.cash, -1);
                break;
            }
            case Do::DayMovedAndBack: {
                // The working date's transactions moved onto a day the session
                // has nothing on, and back: every row as it was.
                const QDate day = working();
                const QDate empty = QDate(2026, 2, 1).addDays(r.bounded(20));
                if (db().exists(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE SalesDate = ?"), {empty})
                    || db().exists(QStringLiteral("SELECT 1 FROM Voucher WHERE VoucherDate = ?"), {empty}))
                    break;
                AppConfig::LoadAppConfig();
                const QMap<QString, QStringList> before = closingTables();
                using TransactionDateChange::Scope;
                const RepairOutcome there = TransactionDateChange::ChangeTransactionsDate(db(), day, empty, Scope::Both);
                const RepairOutcome back = TransactionDateChange::ChangeTransactionsDate(db(), empty, day, Scope::Both);
                if (!there.ok || !back.ok) {
                    broken = at + QStringLiteral(": the day was not moved: ") + there.messages.join(QLatin1Char(' ')) + back.messages.join(QLatin1Char(' '));
                    break;
                }
                AppConfig::LoadAppConfig();
                // The move stamps every voucher and stock row with its new
                // day's working-day key (the posted vouchers too, which carry
                // 1 whatever their date; a reverted day's rows a key gone),
                // and nothing reads that stamp: it is left out.
                const auto unstamped = [](QMap<QString, QStringList> t) {
                    for (const auto &[table, column] : {std::pair{"Voucher", 6}, std::pair{"data_StockInfo", 3}})
                        for (QString &row : t[QString::fromLatin1(table)]) {
                            QStringList cells = row.split(QLatin1Char('|'));
                            if (cells.size() > column) cells[column].clear();
                            row = cells.join(QLatin1Char('|'));
                        }
                    return t;
                };
                if (const QString diff = differences(unstamped(before), unstamped(closingTables())); !diff.isEmpty())
                    broken = at + QStringLiteral(": the day moved and moved back is not as it was:\n") + diff;
                break;
            }
            case Do::ToggleReferences: {
                // The two references that price a walk-in's bill at "P" and
                // "U" set, or put back as the shop had them: the bills saved
                // before keep their prices.
                const bool set = !referencesSet;
                const SettingsStore::Stored read = SettingsStore::read(db());
                const SettingsRecord &st = AppConfig::values();
                const SettingsStore::Outcome o = SettingsStore::SaveSettings(
                    db(), read,
                    {{QStringLiteral("DefaultArmyNo"), set ? QStringLiteral("ARMY-1001") : QStringLiteral("123456")},
                     {QStringLiteral("DefaultArmyNo1"), set ? QStringLiteral("ARMY-2002") : QStringLiteral("123456")}},
                    {{QStringLiteral("DefaultArmyNo"), st.DefaultArmyNo}, {QStringLiteral("DefaultArmyNo1"), st.DefaultArmyNo1}});
                if (o.status != SettingsStore::Outcome::Status::Saved) broken = at + QStringLiteral(": the references were not saved: ") + o.message;
                else referencesSet = set;
                AppConfig::LoadAppConfig();
                break;
            }
            case Do::BackupRestored: {
                // The day's backup, restored into fresh books: the same rows,
                // and the shop's work goes on in them.
                QTemporaryDir folder;
                DatabaseBackup::setBackupFolder(folder.path());
                const auto back = qScopeGuard([] { DatabaseBackup::setBackupFolder(QString()); });
                // The books as a settings load leaves them (it locks a back-dated
                // return saved today), which the restored books are opened with.
                AppConfig::LoadAppConfig();
                const QMap<QString, QStringList> before = everyTable();
                QString error, file;
                if (!DatabaseBackup::writeBackup(db(), QStringLiteral("DAILY"), &error, &file)) {
                    broken = at + QStringLiteral(": the backup was not written: ") + error;
                    break;
                }
                std::unique_ptr<DbConnection> books = TestDb::filledOnce(QStringLiteral("shop"), shopBooks);
                if (!DatabaseRestore::restore(*books, file, &error)) {
                    broken = at + QStringLiteral(": the backup was not restored: ") + error;
                    break;
                }
                m_db = std::move(books);
                AppConfig::resetToUnloaded();
                AppConfig::LoadAppConfig();
                if (const QString diff = differences(before, everyTable()); !diff.isEmpty())
                    broken = at + QStringLiteral(": the restored books are not the books backed up:\n") + diff;
                break;
            }
            case Do::PurchaseByWeight:
            case Do::PackWeightSale:
            case Do::EmployeeSale:
            case Do::PanelInvoice:
                broken = onBoard(step.what, r, at);
                break;
            case Do::SessionClosing:
                // Not walked yet: the day goes on as it was.
                break;
            case Do::ClosedDaySaleMovedByEdit:
            case Do::ClosedDaySaleMovedByTransfer: {
                // A walk-in's counter sale of a day since closed turns out to
                // be a customer's: moved by Edit on the patient board (which
                // edits every cash sale, of any day) or by the party invoice
                // transfer. It leaves the walk-in's day for a posting of its own.
                QList<qint64> sales;
                for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                    if (it->party == WalkIn && it->kind.saving.posting == DocumentSaver::Posting::CounterSales
                        && it->dayPosting == AppConfig::values().PostNetCashSaleVoucherOnDateClosing
                        && it->costOfGoods == AppConfig::values().AutoPostCGSVoucher
                        && DocumentRecords(it->kind).dayClosed(db().scalar(QStringLiteral("SELECT SalesDate FROM data_SalesInfo WHERE SalesID = ?"),
                                                                           {it.key()}).toDate()))
                        sales << it.key();
                if (sales.isEmpty()) break;
                const qint64 id = sales.at(r.bounded(sales.size()));
                Saved &s = saved[id];
                Money net = s.net, cash = s.cash;
                if (step.what == Do::ClosedDaySaleMovedByEdit) {
                    s.kind = DocumentKind::patientSaleBoard();
                    DocumentDraft d = opened(id);
                    d.partyID = customer;
                    d.cashParty = false;
                    Screen sc{s.kind, d};
                    sc.totals();
                    DocumentRecords records(s.kind);
                    if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                        broken = at + QStringLiteral(": the edit was refused: ") + refused->text;
                        break;
                    }
                    const DocumentRecords::Outcome o = records.UpdateDocument(id, d, 7);
                    if (!o.ok) {
                        broken = at + QStringLiteral(": the edit was not updated: ") + o.messages.join(QLatin1Char(' '));
                        break;
                    }
                    net = d.shownNet;
                    cash = d.cash;
                } else {
                    const PartyInvoiceTransfer::Criteria c{AppConfig::values().CurrentSessionID, AppConfig::values().CashPartyID,
                                                           customer.toInt(), QStringLiteral("SALES"),
                                                           db().scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong(), 0};
                    const RepairOutcome o = PartyInvoiceTransfer::TransferPartyInvoices(db(), c);
                    if (!o.ok || o.changed != 1) {
                        broken = at + QStringLiteral(": the sale was not transferred (%1 moved): ").arg(o.changed) + o.messages.join(QLatin1Char(' '));
                        break;
                    }
                }
                // Out of the walk-in's books as it stood there, into the customer's at once.
                if (model.heldBack.contains(id)) {
                    const Model::HeldBack h = model.heldBack.take(id);
                    if (h.posted) {
                        model.accounts[Cash] -= h.cash;
                        model.accounts[WalkIn] -= h.owed;
                    }
                } else model.bill(WalkIn, -s.net, -s.cash, 1);
                model.bill(Customer, net, cash, 1);
                s.party = Customer;
                s.net = net;
                s.cash = cash;
                break;
            }
            case Do::PendingInPart:
            case Do::PendingWhole: {
                // A patient's bill kept open on the pending window (its goods
                // off the shelf, nothing in the ledger), then settled: by its
                // transfer or pulled into the patient board whole, or pulled in
                // and a part sold, the clerk answering the board's question.
                if (!dayOpen()) break;
                if (openBills.isEmpty() || r.bounded(3) == 0) {
                    const DocumentKind kind = DocumentKind::pendingInvoice(PendingVariant::OutPatient);
                    const QVariant party = r.bounded(2) ? customer : QVariant(AppConfig::values().CashPartyID);
                    DocumentDraft d = fresh(kind, party);
                    Screen sc{kind, d};
                    fill(sc, true);
                    if (d.lines.isEmpty()) break;
                    if (r.bounded(2)) sc.typeExpense(Money::fromUnits(100 * r.bounded(1, 5000)));
                    if (r.bounded(2)) sc.typeCash(d.shownNet.times(Money::fromUnits(r.bounded(10001))).rounded(2));
                    qint64 id = 0;
                    if (const QString no = savedAnew(kind, d, &id); !no.isEmpty()) {
                        broken = at + QStringLiteral(": the pending bill was ") + no;
                        break;
                    }
                    OpenBill bill{accountOf(party), {}, d.shownNet, d.cash};
                    for (const ShownLine &l : d.lines) bill.goods[l.line.ProductID] += l.line.Quantity;
                    for (auto it = bill.goods.cbegin(); it != bill.goods.cend(); ++it) model.stock[it.key()] -= it.value();
                    openBills.insert(id, bill);
                    if (QString c = check(at + QStringLiteral(" (the bill kept)")); !c.isEmpty()) {
                        broken = c;
                        break;
                    }
                }
                const QList<qint64> bills = openBills.keys();
                const qint64 billID = bills.at(r.bounded(bills.size()));
                const OpenBill bill = openBills.value(billID);
                const bool walkIn = bill.party == WalkIn;
                const auto posted = [&](qint64 saleID, const QDate &date, const Money &net, const Money &cash) {
                    // The walk-in patient's sale waits for the closing where the setting says, as any counter sale.
                    if (walkIn && AppConfig::values().PostNetCashSaleVoucherOnDateClosing) model.heldBack.insert(saleID, {date, cash, false, QDate(), net - cash});
                    else model.bill(bill.party, net, cash, 1);
                };
                if (step.what == Do::PendingWhole && r.bounded(2)) {
                    // "&Transfer" on the pending window: the bill becomes a sale of the working date.
                    const DocumentRecords::Outcome t = DocumentRecords(DocumentKind::pendingInvoice(PendingVariant::OutPatient)).TransferDocument(billID, 7);
                    if (!t.ok) {
                        broken = at + QStringLiteral(": the bill was not transferred: ") + t.messages.join(QLatin1Char(' '));
                        break;
                    }
                    openBills.remove(billID);
                    posted(t.salesID, working(), bill.net, bill.cash);
                    break;
                }
                // The bill's number typed into "Pending # :" on the patient board.
                const DocumentKind kind = DocumentKind::patientSaleBoard();
                DocumentRecords records(kind);
                const qint64 number = db().scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {billID}).toLongLong();
                DocumentDraft d = fresh(kind, AppConfig::values().CashPartyID);
                // New shows the treatment's list at "OPD", which the pull-in leaves as it stands.
                for (const HeaderField &f : kind.headerFields)
                    if (!f.cleared.isEmpty() && !d.headerValues.contains(f.control)) d.headerValues.insert(f.control, f.cleared);
                const std::optional<PendingBill> found = records.pendingBill(number, d.sessionID);
                if (!found || found->SalesID != billID) {
                    broken = at + QStringLiteral(": pending bill %1 not found").arg(number);
                    break;
                }
                pulledIn(d, *found, number);
                PulledPendingBill pulled;
                {
                    QList<DocumentLine> lines;
                    for (const ShownLine &l : found->lines) lines << l.line;
                    pulled.pull(found->SalesID, number, lines);
                }
                Screen sc{kind, d};
                sc.totals();
                sc.netChanged();
                PulledPendingBill::Answer answer = PulledPendingBill::Answer::Yes;
                if (step.what == Do::PendingInPart) {
                    // The patient takes some of the medicine today: a line left
                    // on the bill, or fewer of one (pulled back, fewer typed, added again).
                    if (d.lines.size() > 1 && r.bounded(2)) {
                        d.lines.removeAt(r.bounded(d.lines.size()));
                        sc.totals();
                    } else {
                        const int row = r.bounded(d.lines.size());
                        const int sold = d.lines.at(row).line.Quantity.dividedBy(Money::fromWhole(1)).rounded(0).toString(0).toInt();
                        if (sold < 2) break;
                        LineEntry e = sc.pull(row);
                        e.setFigure(QStringLiteral("txt_Quantity"), Money::fromWhole(1 + r.bounded(sold - 1)));
                        if (kind.lines.figure) kind.lines.figure(e, QStringLiteral("txt_Quantity"));
                        sc.add(e);
                    }
                    answer = PulledPendingBill::Answer(r.bounded(3));
                    if (pulled.heldBy(d.documentLines()) != PulledPendingBill::Held::Part) {
                        broken = at + QStringLiteral(": a part of the bill is not taken for a part");
                        break;
                    }
                }
                pulled.settle(d, answer);
                if (const std::optional<Refusal> refused = records.ValidateDocument(d)) {
                    broken = at + QStringLiteral(": the sale of the bill was refused: ") + refused->text;
                    break;
                }
                const QMap<QString, QStringList> before = closingTables();
                const DocumentRecords::Outcome o = records.InsertDocument(d, 7);
                if (answer == PulledPendingBill::Answer::Cancel) {
                    // Cancel goes back to the sale unsaved: nothing written, nothing said.
                    if (o.ok || !o.messages.isEmpty()) broken = at + QStringLiteral(": a sale taken back at the question was saved");
                    else if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                        broken = at + QStringLiteral(": a sale taken back at the question wrote:\n") + diff;
                    break;
                }
                if (!o.ok) {
                    broken = at + QStringLiteral(": the sale of the bill was not saved: ") + o.messages.join(QLatin1Char(' '));
                    break;
                }
                remember(o.salesID, kind, bill.party, d, 1);
                posted(o.salesID, d.date, d.shownNet, d.cash);
                // The sale's goods leave the bill, so the shelf once: Yes (or
                // the whole bill sold) puts back what the sale did not take;
                // No keeps it on the bill, with nothing of its charges or cash.
                QMap<qint64, Money> rest = bill.goods;
                for (const ShownLine &l : d.lines) rest[l.line.ProductID] -= l.line.Quantity;
                rest.removeIf([](const auto &it) { return it.value() <= Money(); });
                for (auto it = bill.goods.cbegin(); it != bill.goods.cend(); ++it) model.stock[it.key()] += it.value();
                if (answer == PulledPendingBill::Answer::No && !rest.isEmpty()) {
                    // Each line of the bill keeps what the sale did not take of
                    // it: the sale's goods come off the lines they were taken
                    // from (the product at the rate the sale charges), then off
                    // any line of the product. A line untouched stays at what it
                    // charged, the rest of one the sale took from at its rate.
                    Money net;
                    QList<Money> off(found->lines.size());
                    QMap<std::pair<qint64, QString>, Money> atRate;
                    for (const ShownLine &l : d.lines) atRate[{l.line.ProductID, l.line.UnitRate.toString(4)}] += l.line.Quantity;
                    QMap<qint64, Money> byProduct;
                    for (int i = 0; i < found->lines.size(); ++i) {
                        const DocumentLine &l = found->lines.at(i).line;
                        Money &left = atRate[{l.ProductID, l.UnitRate.toString(4)}];
                        off[i] = std::min(left, l.Quantity);
                        left -= off[i];
                    }
                    for (auto it = atRate.cbegin(); it != atRate.cend(); ++it) byProduct[it.key().first] += it.value();
                    for (int i = 0; i < found->lines.size(); ++i) {
                        const DocumentLine &l = found->lines.at(i).line;
                        Money &left = byProduct[l.ProductID];
                        const Money more = std::min(left, l.Quantity - off[i]);
                        off[i] += more;
                        left -= more;
                        if (off[i].isZero()) net += l.Amount;
                        else if (off[i] < l.Quantity) net += LineArithmetic::lineAmount(l.Quantity - off[i], l.UnitRate);
                    }
                    for (auto it = rest.cbegin(); it != rest.cend(); ++it) model.stock[it.key()] -= it.value();
                    openBills[billID] = {bill.party, rest, net, Money()};
                } else openBills.remove(billID);
                break;
            }
            case Do::ReturnOfMoreThanSold: {
                // A return naming a sale that gives back more of a product
                // than the sale sold: taken over and a line raised, or typed
                // with the sale's number beside the party. Refused, nothing written.
                if (!dayOpen()) break;
                const DocumentKind kind = DocumentKind::salesReturn();
                DocumentRecords records(kind);
                qint64 sale = 0, number = 0;
                const std::optional<TemplateDocument> found = saleToReturn(r, &sale, &number);
                if (!found || found->lines.isEmpty()) break;
                const QVariant party = found->header.value(QStringLiteral("partyid"));
                DocumentDraft d = fresh(kind, party);
                std::optional<TakenOverSale> taken;
                Screen sc{kind, d, &taken};
                const ShownLine &over = found->lines.at(r.bounded(found->lines.size()));
                Money sold;
                for (const ShownLine &l : found->lines)
                    if (l.line.ProductID == over.line.ProductID) sold += l.line.Quantity;
                const Money more = sold + Money::fromWhole(1 + r.bounded(3));
                if (r.bounded(2)) {
                    taken = TakenOverSale(*found);
                    taken->takeInto(d);
                    d.lines = found->lines;
                    sc.totals();
                    d.date = found->header.value(QStringLiteral("salesdate")).toDate();
                    int row = 0;
                    while (d.lines.at(row).line.ProductID != over.line.ProductID || d.lines.at(row).line.Quantity != over.line.Quantity) ++row;
                    LineEntry e = sc.pull(row);
                    // The other lines of the product stay as sold: this one makes the whole too many.
                    e.setFigure(QStringLiteral("txt_Quantity"), more - (sold - over.line.Quantity));
                    if (kind.lines.figure) kind.lines.figure(e, QStringLiteral("txt_Quantity"));
                    sc.add(e);
                } else {
                    sc.add(typed(kind, over.line.ProductID, more, levelOf(d)));
                }
                d.headerValues.insert(QStringLiteral("txt_SVNo"), QString::number(number));
                Money back;
                for (const ShownLine &l : d.lines)
                    if (l.line.ProductID == over.line.ProductID) back += l.line.Quantity;
                if (back != more) {
                    broken = at + QStringLiteral(": the return gives back %1, not the %2 typed").arg(back.toString(4), more.toString(4));
                    break;
                }
                const QMap<QString, QStringList> before = closingTables();
                const std::optional<Refusal> refused = records.ValidateDocument(d);
                if (!refused || !refused->text.startsWith(QStringLiteral("Return Qty ")))
                    broken = at + QStringLiteral(": a return of %1 where sale %2 sold %3 was not refused%4")
                                      .arg(more.toString(4), QString::number(number), sold.toString(4),
                                           refused ? QStringLiteral(" as more than sold: ") + refused->text : QString());
                else if (const QString diff = differences(before, closingTables()); !diff.isEmpty())
                    broken = at + QStringLiteral(": a refused return wrote:\n") + diff;
                break;
            }
            case Do::Count:
                break;
            }
        } catch (const DbError &e) {
            broken = at + QStringLiteral(": database error: ") + e.message();
        }
        if (broken.isEmpty()) broken = check(at);
        if (!broken.isEmpty()) return broken;
    }
    return QString();
}

QList<Step> tst_ShopSequence::shortest(QList<Step> steps)
{
    // Cut after the failing step, then drop steps one by one while it still fails.
    int at = 0;
    if (run(steps, &at).isEmpty()) return steps;
    steps = steps.mid(0, at + 1);
    // Again while a pass drops anything: a step kept only for what a later
    // one chose goes once that one has gone.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int i = int(steps.size()) - 1; i >= 0; --i) {
            QList<Step> fewer = steps;
            fewer.removeAt(i);
            int failedAt = 0;
            if (!fewer.isEmpty() && !run(fewer, &failedAt).isEmpty()) {
                steps = fewer.mid(0, failedAt + 1);
                dropped = true;
            }
        }
    }
    return steps;
}

void tst_ShopSequence::fail(quint32 seed, const QList<Step> &steps, const QString &why)
{
    const QList<Step> cut = shortest(steps);
    const QString again = run(cut);
    QFAIL(qPrintable(QStringLiteral("seed %1 (RB_TEST_SEED=%1): %2\nshortest sequence that fails (%3 steps):\n%4\n%5")
                         .arg(seed)
                         .arg(why)
                         .arg(cut.size())
                         .arg(trail(cut), again)));
}

void tst_ShopSequence::theBooksEqualTheShopAfterEveryStep()
{
    // CI's share: a few hundred steps on each database in well under two minutes.
    const int steps = qEnvironmentVariableIsSet("RB_SEQ_STEPS") ? qEnvironmentVariableIntValue("RB_SEQ_STEPS") : 75;
    int seeds = qEnvironmentVariableIsSet("RB_SEQ_SEEDS") ? qEnvironmentVariableIntValue("RB_SEQ_SEEDS") : 8;
    quint32 first = 20261219;
    if (qEnvironmentVariableIsSet("RB_TEST_SEED")) {
        // That seed alone, or the run of seeds from it.
        first = quint32(qEnvironmentVariable("RB_TEST_SEED").toULong());
        if (!qEnvironmentVariableIsSet("RB_SEQ_SEEDS")) seeds = 1;
    }
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < seeds; ++k) {
        const quint32 seed = first + quint32(k);
        const QList<Step> sequence = generated(seed, steps);
        if (const QString why = run(sequence); !why.isEmpty()) return fail(seed, sequence, why);
    }
    qInfo("%d sequences of %d steps (seeds %u..%u) on %s in %lld ms", seeds, steps, first, first + quint32(seeds) - 1,
          qPrintable(TestDb::backend()), clock.elapsed());
}

void tst_ShopSequence::keptSequencesStillHold_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // How many kinds of step there were when the seed was kept: it draws from those alone.
    QTest::addColumn<int>("kinds");
    const int before = int(Do::ToggleAmountChange);
    // A carton sold at a piece cost of 20, bought since at 240: an unchanged
    // update stored 240 on the line and its stock row, and posted the cost of
    // goods again at the price of today (each fails here without its mend).
    QTest::newRow("an edit after a purchase costs the goods anew") << quint32(20261227) << 40 << before;
    // A walk-in sale held back for the closing, the setting turned off before
    // it: the closing of its day posted nothing (and a later one's revert
    // left behind what that one posted for it).
    QTest::newRow("a held-back sale outlives the setting") << quint32(20261221) << 70 << before;
    // A carton's piece (rate 25) sold to a set reference: the price of its
    // level is 240 (the pack's for "P"; for "U" once a purchase at 240 has
    // written it as the piece's cost), a discount below nothing, which the
    // save's voucher could not book ("would not balance").
    QTest::newRow("a level above the sale rate is refused") << quint32(20261219) << 40 << int(Do::ToggleReferences) + 1;
    // A purchase by weight of two lines, the first pulled back and put back:
    // the remarks (the clerk's, or the description of the last line) and the
    // vouchers' remarks were written again to describe the line put back.
    QTest::newRow("a line put back leaves the remarks") << quint32(20261233) << 10 << int(Do::PanelInvoice) + 1;
    // On the staff's board the employee paid part of the bill; a line pulled
    // back and put back made the cash the whole bill again (stored and posted
    // as paid in full).
    QTest::newRow("the staff's part payment outlives a line put back") << quint32(20261304) << 60 << int(Do::PanelInvoice) + 1;
    // A return naming its sale that gave back more of a product than the
    // sale sold (4 of 1): taken, paid back and shelved, with the checker clean.
    QTest::newRow("a return of more than was sold is refused") << quint32(20261235) << 12 << int(Do::Count);
    // The staff's sale to the walk-in customer paid in part, the rest booked
    // to the walk-in account: a return of every line of it paid back the
    // whole net in cash, 278.32 the shop never took, and left that owed.
    QTest::newRow("a part-paid walk-in sale refunds no more than it took") << quint32(20261222) << 100 << int(Do::Count);
}

// The seeds that once found a fault, kept as they failed.
void tst_ShopSequence::keptSequencesStillHold()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(int, kinds);
    const QList<Step> sequence = generated(seed, steps, kinds);
    if (const QString why = run(sequence); !why.isEmpty()) fail(seed, sequence, why);
}

QTEST_MAIN(tst_ShopSequence)
#include "tst_ShopSequence.moc"
