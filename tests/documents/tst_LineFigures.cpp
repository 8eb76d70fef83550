// What every sale board stores on its lines, on both databases: lines typed
// as a clerk types them (a quantity, a rate, an amount over them, packs and
// loose pieces), from a printed seed, on every board, each line agreeing
// with its quantity and rates, its cost rate a piece's and its stock row's
// cost, so that the day's reports give each line's own figure; when a bill
// is paid; what a return's lines keep; and the rate a slip prints.

#include "PostingBooks.h"
#include "SaleBooks.h"
#include "documents/DocumentRecords.h"
#include "documents/LineArithmetic.h"
#include "ledger/Cls_Sales2.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ScriptedMessages.h"
#include "reports/DailySalesStatements.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"
#include "utilities/DailySaleSummary.h"
#include "utilities/InventoryVoucherReposting.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }
Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

// The boards that sell, each with the party it sells to.
struct Board
{
    const char *name;
    DocumentKind kind;
};

QList<Board> saleBoards()
{
    return {{"counter", DocumentKind::counterSaleBoard()},
            {"working day", DocumentKind::workingDaySaleBoard()},
            {"credit invoice", DocumentKind::creditSalesInvoice()},
            {"patient", DocumentKind::patientSaleBoard()},
            {"pending", DocumentKind::pendingInvoice(PendingVariant::OutPatient)},
            {"pending in-door", DocumentKind::pendingInvoice(PendingVariant::InDoor)},
            {"panel", DocumentKind::panelInvoice()},
            {"employee", DocumentKind::employeeSaleBoard()},
            {"pack and loose", DocumentKind::packLooseSaleBoard()},
            {"pack and weight", DocumentKind::packWeightSaleBoard()}};
}

bool has(const LineLayout &l, const char *control, bool typed)
{
    for (const LineField &f : l.fields)
        if (f.control == QLatin1String(control) && !f.hidden) return !typed || f.access != LineAccess::Computed;
    return false;
}

// Whether the clerk can type in the box as the settings stand: the amount
// box of the boards opens only while "Allow Amount Change in Net Cash
// Voucher" is on.
bool opens(const LineLayout &l, const char *control)
{
    for (const LineField &f : l.fields)
        if (f.control == QLatin1String(control) && !f.hidden)
            return f.access == LineAccess::Typed || (f.access == LineAccess::AmountSetting && AppConfig::values().AllowAmountChangeInNetSale);
    return false;
}

// A line as typed, and what it must charge the bill where an amount was
// typed over it.
struct TypedLine
{
    ShownLine shown;
    std::optional<Money> charges;
};

using SaleBooks::entry;

// A slip's rows as "quantity x rate = amount", in the order printed.
QStringList slipRows(PrintStatement statement, qint64 salesID)
{
    const BoundStatement s = statement({salesID});
    QSqlQuery q = db().exec(s.sql, s.params);
    const int qty = q.record().indexOf(QStringLiteral("Qty")), rate = q.record().indexOf(QStringLiteral("UnitRate")),
              amount = q.record().indexOf(QStringLiteral("Amount"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 x %2 = %3")
                   .arg(DocumentRules::plainNumber(Money::fromVariant(q.value(qty))),
                        DocumentRules::plainNumber(Money::fromVariant(q.value(rate))),
                        DocumentRules::plainNumber(Money::fromVariant(q.value(amount))));
    return out;
}

} // namespace

class tst_LineFigures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyBoardsLinesFromASeed();
    void aBillIsPaidWhenItsCashCoversIt_data();
    void aBillIsPaidWhenItsCashCoversIt();
    void aReturnKeepsNoDiscountOfTheSale_data();
    void aReturnKeepsNoDiscountOfTheSale();
    void slipsPrintTheRateThatGivesTheAmount();
    void aLineOfTwoPlacesStillPosts();

private:
    TypedLine typedLine(const Board &b, qint64 product, QRandomGenerator &random);

    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_customer = 0;
    // A product sold by the piece, a carton of 12 priced by the piece too,
    // a box of 12 that prices no piece: 250 a box costs 20.8333 a piece, and
    // a bottle bought at a rate of four places.
    qint64 m_single = 0, m_carton = 0, m_box = 0, m_syrup = 0;
};

void tst_LineFigures::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_single = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "95", "120", "120"}, "1");
        m_carton = SaleBooks::product("100000000024", "BISCUIT CARTON", {"240", "20", "300", "25"}, "12");
        m_box = SaleBooks::product("100000000031", "JUICE BOX", {"250", "0", "300", "0"}, "12");
        m_syrup = SaleBooks::product("100000000048", "COUGH SYRUP 120ML", {"45.1234", "45.1234", "59.99", "59.99"}, "1");
        m_customer = SaleBooks::customer();
    });
}

// A line as the clerk types it on the board: the product chosen at a price
// level, now and then another level picked over it (the letter alone, as
// Enter in the customer's number sets "A", or with that level's price as the
// rate where the rate may be typed), its quantity (or packs and pieces, and
// a pack rate typed), and now and then a rate or an amount typed over what
// the board proposes.
TypedLine tst_LineFigures::typedLine(const Board &b, qint64 product, QRandomGenerator &random)
{
    const LineLayout &l = b.kind.lines;
    DocumentRecords records(b.kind);
    static const char *const levels[] = {"C", "A", "P", "U"};
    const QString level = QString::fromLatin1(levels[random.bounded(4)]);
    LineEntry e = SaleBooks::proposedLine(b.kind, product, level);
    // A figure typed in a box, read as the box reads the clerk's keys.
    const auto type = [&l, &e](const char *box, const Money &figure) {
        l.type(e, QString::fromLatin1(box), DocumentRules::plainNumber(figure));
    };
    const QString other = QString::fromLatin1(levels[random.bounded(4)]);
    if (l.field(QStringLiteral("Cbo_Rate")) && other != level && random.bounded(3) == 0) {
        e.setText(QStringLiteral("Cbo_Rate"), other);
        const DocumentRules::ProductPrices p = *records.productPrices(product);
        const Money levelPrice = other == QLatin1String("A")   ? p.SalePrice2
                                 : other == QLatin1String("P") ? p.UnitPrice
                                 : other == QLatin1String("U") ? p.UnitPrice2
                                                               : p.SalePrice;
        if (has(l, "txt_rate", true) && levelPrice > Money() && random.bounded(2)) type("txt_rate", levelPrice);
    }
    const bool packs = has(l, "txt_PackQty", true);
    if (packs) {
        l.type(e, QStringLiteral("txt_PackQty"), QString::number(random.bounded(0, 40)));
        // A product that prices no piece is sold by the pack alone.
        l.type(e, QStringLiteral("txt_LoseQty"), product == m_box ? QStringLiteral("0") : QString::number(random.bounded(0, 12)));
        if (e.figure(QStringLiteral("txt_PackQty")).isZero() && e.figure(QStringLiteral("txt_LoseQty")).isZero())
            l.type(e, QStringLiteral("txt_PackQty"), QStringLiteral("1"));
        l.figure(e, QStringLiteral("txt_PackQty"));
        l.figure(e, QStringLiteral("txt_LoseQty"));
        if (has(l, "txt_PackRate", true) && random.bounded(4) == 0) {
            type("txt_PackRate", Money::fromUnits(std::int64_t(random.bounded(1, 5'000'000)) * 100));
            l.figure(e, QStringLiteral("txt_PackRate"));
        }
    } else {
        const Money qty = Money::fromUnits(std::int64_t(random.bounded(1, 4000)) * (random.bounded(3) ? 10000 : 2500));
        type("txt_Quantity", qty);
        l.figure(e, QStringLiteral("txt_Quantity"));
    }
    if (has(l, "txt_rate", true) && random.bounded(4) == 0) {
        type("txt_rate", Money::fromUnits(std::int64_t(random.bounded(1, 5'000'000)) * 100));
        l.figure(e, QStringLiteral("txt_rate"));
    }
    std::optional<Money> charges;
    if (opens(l, "txt_Amount") && random.bounded(3) == 0) {
        // Another amount for the line: between a fifth below and a fifth above what it came to, or any.
        // On the counter, whose bill's discount is its lines', the level's discount stays as it stood:
        // the amount typed is kept above it, as a line that charges below nothing is no sale.
        const Money was = e.figure(QStringLiteral("txt_Amount"));
        const bool counter = l.discountFromLines;
        const Money discount = counter ? e.figure(QStringLiteral("txt_DiscAmount")) : Money();
        const Money typedAmount =
            was > discount && (counter || random.bounded(4))
                ? discount + (was - discount).times(Money::fromUnits(std::int64_t(random.bounded(8000, 12001)))).rounded(2)
                : discount + Money::fromUnits(std::int64_t(random.bounded(1, 5'000'000)) * 100);
        type("txt_Amount", typedAmount);
        l.figure(e, QStringLiteral("txt_Amount"));
        // What was typed is what the line charges, less the level's discount on the counter; the
        // employee's board charges the pieces at the four-place rate the amount gave.
        charges = b.kind.windowName == QLatin1String("frm_SalesBoard4")
                      ? LineArithmetic::lineAmount(e.figure(QStringLiteral("txt_Quantity")), e.figure(QStringLiteral("txt_rate")))
                      : typedAmount - discount;
    }
    TypedLine t;
    t.shown.line = l.line(e);
    t.charges = charges;
    return t;
}

// On every board, lines typed from a printed seed: each stored line agrees
// with its quantity and rates to the rates' four places (the employee's
// board charges the quantity at the rate exactly, and keeps the line at the
// employee's level beside it); its cost rate is a piece's, and its pieces
// times it are what its stock row says the goods cost; whatever level
// priced it and whatever rate or amount was typed, its pieces times its
// discount rate are what it charged the bill before the bill's own
// discount, and an amount typed is what it charged (less the level's
// discount on the counter, which the amount leaves as it stood). Each round
// is another shop: the amount box open or shut, the counter's sales posted
// as saved or at the day's closing, the cost of goods posted or not; the
// bill is its lines, the closing posts and balances, the vouchers carry
// the bills' goods, discount and cash. The day's summary and profit report
// then count each line's own sale and cost.
void tst_LineFigures::everyBoardsLinesFromASeed()
{
    // RB_TEST_SEED runs a printed seed again.
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("every board's lines from seed %u (RB_TEST_SEED)", seed);
    QRandomGenerator random(seed);
    const QList<Board> boards = saleBoards();
    Money stockCost, charged, costLeeway;
    // The reports count a line's pieces at its discount rate, kept to four places: each line may differ
    // from what it charged by its pieces times half the rate's last place, and half a paisa.
    Money leeway;
    SettingsRecord &settings = AppConfig::mutableValues();
    for (int round = 0; round < 6; ++round) {
        // Each round another shop: the amount box open or shut, the counter's
        // sales posted as saved or at the day's closing, the cost of goods
        // posted or not.
        settings.AllowAmountChangeInNetSale = random.bounded(2);
        settings.PostNetCashSaleVoucherOnDateClosing = random.bounded(2);
        settings.AutoPostCGSVoucher = random.bounded(2);
        const QString shop = QStringLiteral("seed %1, round %2 (amount %3, at closing %4, cost %5)")
                                 .arg(seed).arg(round).arg(int(settings.AllowAmountChangeInNetSale))
                                 .arg(int(settings.PostNetCashSaleVoucherOnDateClosing)).arg(int(settings.AutoPostCGSVoucher));
        for (const Board &b : boards) {
            QList<ShownLine> lines;
            QHash<qint64, Money> charges;
            for (qint64 p : {m_single, m_carton, m_box, m_syrup}) {
                const TypedLine t = typedLine(b, p, random);
                lines << t.shown;
                if (t.charges) charges.insert(p, *t.charges);
            }
            const QVariant party = b.kind.parties == PartyScope::CashPartyOnly ? QVariant(1)
                                   : b.kind.parties == PartyScope::AllButCashParty ? QVariant(m_customer)
                                                                                   : QVariant(random.bounded(2) ? 1 : m_customer);
            DocumentDraft e = entry(b.kind, party, lines);
            // The cash the board takes: the walk-in customer pays the bill.
            const LineArithmetic::DocumentTotals t =
                LineArithmetic::totals(e.documentLines(), Money(), Money(), b.kind.lines.discountFromLines);
            e.cash = t.net > Money() ? t.net : Money();
            DocumentRecords records(b.kind);
            const DocumentRecords::Outcome o = records.InsertDocument(e, 7);
            QStringList shown;
            for (const ShownLine &l : lines)
                shown << QStringLiteral("%1 %2x%3=%4 d%5/%6 c%7").arg(l.line.RateChoice).arg(l.line.Quantity.toString(4), l.line.UnitRate.toString(4),
                                                                   l.line.Amount.toString(), l.line.DiscRate.toString(4), l.line.DiscAmount.toString(), l.line.CostRate.toString(4));
            QVERIFY2(o.ok, qPrintable(shop + QStringLiteral(", %1: ").arg(QLatin1String(b.name)) + o.messages.join('\n') + shown.join(" | ")));
            Money billCharged;
            QSqlQuery q = db().exec(
                QStringLiteral("SELECT d.ProductID, d.Quantity, d.UnitRate, d.Amount, d.DiscRate, d.DiscAmount, d.CostRate,"
                               " d.PackQty, d.LoseQty, d.PackRate, s.StockOut, s.UnitCost FROM data_SalesDetail d"
                               " INNER JOIN data_StockInfo s ON s.VoucherID = d.SalesID AND s.ProductID = d.ProductID"
                               " WHERE d.SalesID = ? ORDER BY d.ProductID"),
                {o.salesID});
            int n = 0;
            while (q.next()) {
                const qint64 product = q.value(0).toLongLong();
                const Money qty = Money::fromVariant(q.value(1)), rate = Money::fromVariant(q.value(2)),
                            amount = Money::fromVariant(q.value(3)), discRate = Money::fromVariant(q.value(4)),
                            discAmount = Money::fromVariant(q.value(5)), costRate = Money::fromVariant(q.value(6)),
                            packQty = Money::fromVariant(q.value(7)), loose = Money::fromVariant(q.value(8)),
                            packRate = Money::fromVariant(q.value(9)), out = Money::fromVariant(q.value(10)),
                            unitCost = Money::fromVariant(q.value(11));
                const QString what = QStringLiteral("%1, %2, product %3: %4 x %5 = %6, disc. rate %7 disc. %8, cost %9")
                                         .arg(shop, QLatin1String(b.name)).arg(product)
                                         .arg(qty.toString(4), rate.toString(4), amount.toString(), discRate.toString(4), discAmount.toString(),
                                              costRate.toString(4));
                const bool inPacks = !q.value(7).isNull() || !q.value(8).isNull();
                const bool agrees = inPacks ? LineArithmetic::amountAgrees(amount, {{packQty, packRate}, {loose, rate}})
                                            : LineArithmetic::amountAgrees(amount, qty, rate);
                QVERIFY2(agrees, qPrintable(what));
                if (QLatin1String(b.name) == QLatin1String("employee")) {
                    QVERIFY2(amount == LineArithmetic::lineAmount(qty, rate), qPrintable(what));
                    QVERIFY2(discAmount == LineArithmetic::lineAmount(qty, discRate), qPrintable(what));
                }
                // The stock row: the line's pieces at the line's cost rate.
                QVERIFY2(out == qty && unitCost == costRate, qPrintable(what + QStringLiteral(", stock %1 at %2").arg(out.toString(4), unitCost.toString(4))));
                if (b.kind.saving.type == QLatin1String("SALES")) {
                    stockCost += qty.times(costRate);
                    // Each line's cost is rounded to four places once, by the
                    // ledger or by the report's sum of its group.
                    costLeeway += Money::parse(QStringLiteral("0.0001"));
                }
                // A piece's cost, never a pack's: 20 a piece of the carton, 250 / 12 of the box.
                if (product == m_carton) QVERIFY2(costRate == m("20"), qPrintable(what));
                if (product == m_box && b.kind.lines.field(QStringLiteral("txt_CostRate")))
                    QVERIFY2(costRate == m("20.8333"), qPrintable(what));
                // A cost of four places is kept to its four, on a board that proposes the line's cost as
                // on one that leaves it to the product's (the credit invoice kept 45.12 for 45.1234).
                if (product == m_syrup) QVERIFY2(costRate == m("45.1234"), qPrintable(what));
                // The line charges its pieces at its discount rate, less the line's own discount where
                // the bill's discount is its lines': on every board, in packs and loose pieces too.
                const Money lineCharged = b.kind.lines.discountFromLines ? amount - discAmount : amount;
                QVERIFY2(LineArithmetic::amountAgrees(lineCharged, qty, discRate), qPrintable(what));
                // An amount typed is what the line charges (the counter's level discount off it).
                if (charges.contains(product))
                    QVERIFY2(lineCharged == charges.value(product),
                             qPrintable(what + QStringLiteral(", typed to charge %1").arg(charges.value(product).toString())));
                billCharged += lineCharged;
                if (b.kind.saving.type == QLatin1String("SALES")) {
                    charged += lineCharged;
                    leeway += qty.times(Money::parse(QStringLiteral("0.00005"))) + Money::parse(QStringLiteral("0.005"));
                }
                ++n;
            }
            QCOMPARE(n, 4);
            // The bill is its lines' charges, and the walk-in customer's cash is the bill.
            QSqlQuery h = db().exec(QStringLiteral("SELECT GrossAmount, SpecialDiscount, CashReceived, PartyID FROM data_SalesInfo WHERE SalesID = ?"),
                                    {o.salesID});
            QVERIFY(h.next());
            const Money net = Money::fromVariant(h.value(0)) - Money::fromVariant(h.value(1));
            QVERIFY2(net == billCharged, qPrintable(shop + QStringLiteral(", %1: net %2, lines charged %3")
                                                             .arg(QLatin1String(b.name), net.toString(), billCharged.toString())));
            if (h.value(3).toLongLong() == 1 && b.kind.cashTaken == CashTaken::WalkInPaysBill && net > Money())
                QCOMPARE(Money::fromVariant(h.value(2)), net);
        }
        // The day's closing posts what the counter kept for it, and balances.
        {
            Cls_Sales2 closing;
            TransactionGuard tx(db());
            QVERIFY2(closing.Add_SalesAccountVoucher(settings.WorkingDate), qPrintable(shop + QStringLiteral(": ") + closing.failureReason()));
            tx.commit();
        }
        // Every sale is posted, its goods to the sales account, its discount to the discount
        // account and its cash to the cash in hand, each as the bills say.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'SALES' AND AccountVoucherID IS NULL")).toInt(), 0);
        const auto posted = [](const char *key, qint64 account, const char *side) {
            return Money::fromVariant(db().scalar(
                QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM VoucherDetails WHERE AccountNo = ? AND DrOrCr = ? AND VoucherID IN"
                               " (SELECT %1 FROM data_SalesInfo WHERE Type = 'SALES')").arg(QLatin1String(key)),
                {account, QString::fromLatin1(side)}));
        };
        const auto billed = [](const char *column) {
            return Money::fromVariant(db().scalar(
                QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM data_SalesInfo WHERE Type = 'SALES'").arg(QLatin1String(column))));
        };
        QCOMPARE(posted("AccountVoucherID", settings.SalesAccount, "Cr"), billed("TotalAmount"));
        QCOMPARE(posted("AccountVoucherID", settings.SalesDiscountAccount, "Dr"), billed("SpecialDiscount"));
        QCOMPARE(posted("CashVoucherID", settings.Cash, "Dr"), billed("CashReceived"));
        const QList<BooksChecker::Violation> v = BooksChecker::check(db());
        QVERIFY2(v.isEmpty(), qPrintable(shop + QStringLiteral(": ") + BooksChecker::report(v)));
    }
    // The day's summary counts each sale line's pieces at its own cost: what the stock ledger says they cost.
    const DailySaleSummary::Totals t = DailySaleSummary::sumDay(db(), AppConfig::values().WorkingDate, 1);
    QCOMPARE((t.purchaseB + t.purchaseS).rounded(2), stockCost.rounded(2));
    const auto near = [&leeway](const Money &a, const Money &b) { return (a > b ? a - b : b - a) <= leeway; };
    QVERIFY2(near(t.saleB + t.saleS, charged), qPrintable(QStringLiteral("seed %1: summary sold %2, lines charged %3")
                                                              .arg(seed).arg((t.saleB + t.saleS).toString(), charged.toString())));
    // ... and so does the daily sale profit report read from the lines.
    ReportCriteria c;
    c.sessionID = 1;
    c.from = c.to = AppConfig::values().WorkingDate;
    c.salesFromDocumentLines = true;
    const BoundStatement profit = DailySalesStatements::salesByGroup(c);
    Money reported, sold;
    for (QSqlQuery q = db().exec(profit.sql, profit.params); q.next();) {
        sold += Money::fromVariant(q.value(1));
        reported += Money::fromVariant(q.value(2));
    }
    // To the four places its lines are kept at: compared after rounding to
    // the paisa, two sums a ten-thousandth apart can fall either side of a half paisa.
    QVERIFY2((reported > stockCost ? reported - stockCost : stockCost - reported) <= costLeeway,
             qPrintable(QStringLiteral("seed %1: the profit report's cost %2, the stock ledger's %3")
                            .arg(seed).arg(reported.toString(4), stockCost.toString(4))));
    QVERIFY2(near(sold, charged), qPrintable(QStringLiteral("seed %1: report sold %2, lines charged %3").arg(seed).arg(sold.toString(), charged.toString())));
}

void tst_LineFigures::aBillIsPaidWhenItsCashCoversIt_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("toCustomer");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<int>("paid");
    // 12 at 96.7225 come to 1,160.67.
    QTest::newRow("employee: less cash, on account") << 0 << true << "1000" << 0;
    QTest::newRow("employee: paid at the counter") << 0 << true << "1160.67" << 1;
    QTest::newRow("employee: the walk-in pays less") << 0 << false << "1000" << 0;
    QTest::newRow("counter: the walk-in pays the bill") << 1 << false << "1160.67" << 1;
    QTest::newRow("counter return: less paid back") << 2 << true << "1000" << 0;
    QTest::newRow("counter return: paid back in full") << 2 << true << "1160.67" << 1;
    QTest::newRow("credit invoice: cash above the net") << 3 << true << "1200" << 1;
    QTest::newRow("pending: an advance above the bill") << 4 << true << "1500" << 1;
    QTest::newRow("pending: less taken so far") << 4 << true << "500" << 0;
    // The panel's bill posts nothing: the organisation's papers settle it, as the bill is made.
    QTest::newRow("panel: on the organisation's account") << 5 << true << "0" << 1;
}

// Every kind but the panel bill marks a bill paid exactly when the cash
// received or paid back covers its net, on a save and on an update.
void tst_LineFigures::aBillIsPaidWhenItsCashCoversIt()
{
    QFETCH(int, board);
    QFETCH(bool, toCustomer);
    QFETCH(QString, cash);
    QFETCH(int, paid);
    const DocumentKind kinds[] = {DocumentKind::employeeSaleBoard(), DocumentKind::counterSaleBoard(),
                                  DocumentKind::salesReturnAtCounter(), DocumentKind::creditSalesInvoice(),
                                  DocumentKind::pendingInvoice(PendingVariant::InDoor), DocumentKind::panelInvoice()};
    DocumentRecords records(kinds[board]);
    ShownLine l;
    l.line.ProductID = m_single;
    l.line.Quantity = m("12");
    l.line.UnitRate = m("96.7225");
    l.line.DiscRate = l.line.UnitRate;
    l.line.Amount = LineArithmetic::lineAmount(l.line.Quantity, l.line.UnitRate);
    QCOMPARE(l.line.Amount, m("1160.67"));
    DocumentDraft e = entry(records.kind(), toCustomer ? QVariant(m_customer) : QVariant(1), {l});
    e.cash = Money::parse(cash);
    const DocumentRecords::Outcome o = records.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    QCOMPARE(db().scalar(QStringLiteral("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toInt(), paid);
    if (board == 5) return;
    // The other way round on an update.
    e.cash = paid ? m("10") : l.line.Amount;
    e.number = DocumentRules::DocumentNumber::of(o.number);
    QVERIFY(records.UpdateDocument(o.salesID, e, 7).ok);
    QCOMPARE(db().scalar(QStringLiteral("SELECT Paid FROM data_SalesInfo WHERE SalesID = ?"), {o.salesID}).toInt(), 1 - paid);
}

void tst_LineFigures::aReturnKeepsNoDiscountOfTheSale_data()
{
    QTest::addColumn<bool>("atCounter");
    QTest::addColumn<QString>("costs");   // each line's stored cost rate: the sale's line, the typed one
    // The simple return takes the sale's line over by its number, without its cost.
    QTest::newRow("simple return") << false << "0 0";
    // The counter's return values its stock at the cost of a piece each line carries.
    QTest::newRow("counter return") << true << "44.875 90";
}

// A line of the sale (its level price 59.99, its discount 5 and its cost
// 44.875) and a line typed: neither keeps a discount of the sale's.
void tst_LineFigures::aReturnKeepsNoDiscountOfTheSale()
{
    QFETCH(bool, atCounter);
    QFETCH(QString, costs);
    ShownLine sold;
    sold.line.ProductID = m_carton;
    sold.line.Quantity = m("1");
    sold.line.UnitRate = sold.line.Amount = m("64.99");
    sold.line.DiscRate = m("59.99");
    sold.line.DiscAmount = m("5");
    sold.line.CostRate = m("44.875");
    sold.line.RateChoice = QStringLiteral("A");
    DocumentRecords board(DocumentKind::counterSaleBoard());
    DocumentDraft sale = entry(board.kind(), 1, {sold});
    sale.cash = m("59.99");
    const DocumentRecords::Outcome s = board.InsertDocument(sale, 7);
    QVERIFY2(s.ok, qPrintable(s.messages.join('\n')));
    DocumentRecords returns(atCounter ? DocumentKind::salesReturnAtCounter() : DocumentKind::salesReturn());
    ShownLine taken = sold;
    if (!atCounter) {
        const std::optional<TemplateDocument> t = returns.templateDocument(s.number, 1);
        QVERIFY(t && t->lines.size() == 1);
        taken = t->lines.first();
    }
    ShownLine typed;
    typed.line.ProductID = m_single;
    typed.line.Quantity = m("1");
    typed.line.UnitRate = typed.line.Amount = m("120");
    if (atCounter) typed.line.CostRate = m("90");
    const DocumentRecords::Outcome o = returns.InsertDocument(entry(returns.kind(), m_customer, {taken, typed}), 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    QSqlQuery q = db().exec(QStringLiteral("SELECT DiscRate, DiscAmount, CostRate FROM data_SalesDetail WHERE SalesID = ? ORDER BY ProductID DESC"),
                            {o.salesID});
    QStringList stored;
    while (q.next()) {
        QVERIFY(Money::fromVariant(q.value(0)).isZero());
        QVERIFY(Money::fromVariant(q.value(1)).isZero());
        stored << DocumentRules::plainNumber(Money::fromVariant(q.value(2)));
    }
    QCOMPARE(stored.join(QLatin1Char(' ')), costs);
}

// A slip prints the line's own rate wherever its pieces times it give the
// printed amount (3 at 0.125 are 0.38, 1 at 0.125 is 0.12), and what a piece
// came to only where merged lines' amounts no longer follow their one rate;
// Style-5 keeps lines of one rate but other amounts apart.
void tst_LineFigures::slipsPrintTheRateThatGivesTheAmount()
{
    DocumentRecords board(DocumentKind::counterSaleBoard());
    const auto line = [](qint64 product, const char *qty, const char *rate) {
        ShownLine s;
        s.line.ProductID = product;
        s.line.Quantity = m(qty);
        s.line.UnitRate = s.line.DiscRate = m(rate);
        s.line.Amount = LineArithmetic::lineAmount(s.line.Quantity, s.line.UnitRate);
        return s;
    };
    AppConfig::mutableValues().AllowDuplicateInSystemVouchers = true;
    DocumentDraft e = entry(board.kind(), 1, {line(m_single, "3", "0.125"), line(m_carton, "1", "0.125"),
                                  line(m_box, "41", "20.8333"), line(m_box, "41", "20.8333"), line(m_box, "2", "20.8333")});
    e.cash = m("1750.75");
    const DocumentRecords::Outcome o = board.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    // Style-5: one row of the two like lines, their amounts added; the third of another amount apart.
    QCOMPARE(slipRows(PrintStatements::slip, o.salesID),
             QStringList({"1 x 0.125 = 0.12", "2 x 20.8333 = 41.67", "82 x 20.8334 = 1708.34", "3 x 0.125 = 0.38"}));
    // Style-7: by group, one row of a rate: 84 at 20.8333 would be 1,749.99 beside the lines' 1,750.01.
    QCOMPARE(slipRows(PrintStatements::groupedSlip, o.salesID),
             QStringList({"1 x 0.125 = 0.12", "84 x 20.8335 = 1750.01", "3 x 0.125 = 0.38"}));
}

// A line an earlier version kept, 7,500 for 360 at 20.83 (two places): it
// posts again and is updated as it stands. The checker names it: the rate
// column keeps four places, and no rate of four places that reads 20.83
// gives 7,500 for 360 (the checker can't tell it from 7,500 kept beside a
// rate typed wrong; the places a rate is written in are no proof).
void tst_LineFigures::aLineOfTwoPlacesStillPosts()
{
    DocumentRecords invoice(DocumentKind::creditSalesInvoice());
    ShownLine l;
    l.line.ProductID = m_single;
    l.line.Quantity = m("360");
    l.line.UnitRate = m("20.8333");
    l.line.Amount = m("7500");
    const DocumentRecords::Outcome o = invoice.InsertDocument(entry(invoice.kind(), m_customer, {l}), 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join('\n')));
    db().exec(QStringLiteral("UPDATE data_SalesDetail SET UnitRate = 20.83, DiscRate = 20.83 WHERE SalesID = ?"), {o.salesID});
    const RepairOutcome r = InventoryVoucherReposting::RepostInventoryVouchers(db(), {1, {}});
    QVERIFY2(r.ok, qPrintable(r.messages.join('\n')));
    DocumentDraft again = entry(invoice.kind(), m_customer, invoice.storedLines(o.salesID));
    again.number = DocumentRules::DocumentNumber::of(o.number);
    QVERIFY(invoice.UpdateDocument(o.salesID, again, 7).ok);
    QCOMPARE(Money::fromVariant(db().scalar(QStringLiteral("SELECT UnitRate FROM data_SalesDetail WHERE SalesID = ?"), {o.salesID})),
             m("20.83"));
    const QList<BooksChecker::Violation> v = BooksChecker::check(db());
    QCOMPARE(v.size(), 1);
    QCOMPARE(v.first().rule, QStringLiteral("line amount apart from its quantity and rate"));
    QVERIFY2(v.first().detail.contains(QLatin1String("360.0000 x 20.8300 beside 7500.00")), qPrintable(v.first().detail));
}

QTEST_GUILESS_MAIN(tst_LineFigures)
#include "tst_LineFigures.moc"
