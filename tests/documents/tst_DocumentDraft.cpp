// The document draft without a screen: bills typed line by line as the
// clerk types them, the kinds' own totals, discounts, cash and balances
// figured on the worked examples of the counters and the supplier's bill.

#include "LineBoxes.h"
#include "documents/DocumentDraft.h"

#include <QTest>

using LineBoxes::boxes;

namespace {

Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

DocumentKind kindNamed(const QString &name)
{
    if (name == QLatin1String("pack purchase")) return DocumentKind::purchaseInPacks();
    if (name == QLatin1String("pack board")) return DocumentKind::packLooseSaleBoard();
    if (name == QLatin1String("panel invoice")) return DocumentKind::panelInvoice();
    if (name == QLatin1String("pending bill")) return DocumentKind::pendingInvoice(PendingVariant::OutPatient);
    if (name == QLatin1String("counter board")) return DocumentKind::counterSaleBoard();
    if (name == QLatin1String("employee board")) return DocumentKind::employeeSaleBoard();
    if (name == QLatin1String("patient board")) return DocumentKind::patientSaleBoard();
    if (name == QLatin1String("purchase")) return DocumentKind::purchaseInvoice();
    if (name == QLatin1String("sales return")) return DocumentKind::salesReturn();
    if (name == QLatin1String("stock issue")) return DocumentKind::stockIssue();
    return DocumentKind::creditSalesInvoice();
}

} // namespace

class tst_DocumentDraft : public QObject
{
    Q_OBJECT
private slots:
    void workedBills_data();
    void workedBills();
    void refusedLineChangesNothing();
    void cashWhenTheBillMoves_data();
    void cashWhenTheBillMoves();
    void aPartPaymentStaysThroughALinePutBack_data();
    void aPartPaymentStaysThroughALinePutBack();
    void chargesTypedOnAnEmptiedGridGiveTheirNet_data();
    void chargesTypedOnAnEmptiedGridGiveTheirNet();
};

// Each line is "typed box|control=text;...", the box typed last first; the
// bill's own figures follow as "expense;discount;percent;cash;received".
void tst_DocumentDraft::workedBills_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("netQty");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("balance");   // as the kind's Balance reads it
    QTest::newRow("pack purchase: 3 cartons of 12 and 5 pieces at 250 a carton")
        << "pack purchase"
        << QStringList{"txt_SRateA|txt_PSize=12;txt_PackQty=3;txt_LoseQty=5;txt_PackRate=250;txt_SRateA=300;txt_SRateC=25"}
        << "0;0;;854.17;0" << "41" << "854.17" << "0" << "854.17" << "854.17" << "";
    QTest::newRow("pack board: a pack of 12 at 300 and 5 loose at 25, on account")
        << "pack board" << QStringList{"txt_LoseQty|txt_PSize=12;txt_PackQty=1;txt_LoseQty=5;txt_PackRate=300;txt_LoseRate=25"}
        << "0;0;;0;0" << "1" << "425" << "0" << "425" << "0" << "425";
    QTest::newRow("panel invoice: 6.5 % off 1,184")
        << "panel invoice"
        << QStringList{"txt_Quantity|txt_Quantity=8;txt_rate=120;Cbo_Rate=C", "txt_Quantity|txt_Quantity=2;txt_rate=112;Cbo_Rate=C"}
        << "0;0;6.5;0;0" << "2" << "1184" << "76.96" << "1107.04" << "0" << "1107.04";
    QTest::newRow("pending bill: the first visit's strips, the second's syrup, 200 handed over")
        << "pending bill"
        << QStringList{"txt_Quantity|txt_Quantity=2;txt_rate=50;Cbo_Rate=C", "txt_Quantity|txt_Quantity=1;txt_rate=85.5;Cbo_Rate=C"}
        << "10;5.5;;200;200" << "2" << "185.5" << "5.5" << "190" << "200" << "-10";
    QTest::newRow("counter board: two at the level price 95 of 100, 200 handed over")
        << "counter board" << QStringList{"txt_Quantity|txt_Quantity=2;txt_rate=100;txt_DiscRate=95;Cbo_Rate=P"}
        << "0;0;;0;200" << "1" << "200" << "10" << "190" << "190" << "10";
    // Where Net Qty adds the quantities it keeps their places: a kilogram's
    // eighth is no paisa (the sum was rounded to 10.12 and 2.62).
    QTest::newRow("sales return: 7 bottles and 3.125 kg come back")
        << "sales return"
        << QStringList{"txt_Quantity|txt_Quantity=7;txt_rate=58.7525", "txt_Quantity|txt_Quantity=3.125;txt_rate=135.75"}
        << "0;0;;0;0" << "10.125" << "835.49" << "0" << "835.49" << "0" << "";
    QTest::newRow("stock issue: 2.5 kg and 0.125 kg go out")
        << "stock issue"
        << QStringList{"txt_Quantity|txt_Quantity=2.5;txt_rate=120.5", "txt_Quantity|txt_Quantity=0.125;txt_rate=120.5"}
        << "0;0;;0;0" << "2.625" << "316.31" << "0" << "316.31" << "0" << "";
}

void tst_DocumentDraft::workedBills()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, bill);
    QFETCH(QString, netQty);
    QFETCH(QString, total);
    QFETCH(QString, discount);
    QFETCH(QString, net);
    QFETCH(QString, cash);
    QFETCH(QString, balance);
    const DocumentKind k = kindNamed(kind);
    DocumentDraft d(k);
    for (const QString &typed : std::as_const(lines)) {
        const QStringList parts = typed.split(QLatin1Char('|'));
        const std::optional<LineRefusal> refused = d.addLine(boxes(k.lines, parts.at(1)), parts.at(0));
        QVERIFY2(!refused, qPrintable(refused ? refused->refusal.text : QString()));
    }
    const QStringList figures = bill.split(QLatin1Char(';'));
    d.expense = m(qPrintable(figures.at(0)));
    d.discount = m(qPrintable(figures.at(1)));
    d.discountPercent = figures.at(2);
    d.discountByPercent = !figures.at(2).isEmpty();
    d.cash = m(qPrintable(figures.at(3)));
    d.received = m(qPrintable(figures.at(4)));
    d.cashParty = k.parties == PartyScope::CashPartyOnly;

    QCOMPARE(DocumentRules::plainNumber(d.netQty()), netQty);
    LineArithmetic::DocumentTotals t = d.totals();
    QCOMPARE(DocumentRules::plainNumber(t.total), total);
    if (d.discountByPercent) {
        // The percent leads: the amount follows it, and the net follows the amount.
        const DocumentRules::InvoiceDiscount figured = d.invoiceDiscount(t.gross);
        d.discount = m(qPrintable(figured.other));
        t = d.totals();
    }
    QCOMPARE(DocumentRules::plainNumber(t.discount), discount);
    QCOMPARE(DocumentRules::plainNumber(t.net), net);
    d.cash = d.cashAfterNet(t.net);
    QCOMPARE(DocumentRules::plainNumber(d.cash), cash);
    const QString shown = k.balance == BalanceBox::Owed ? DocumentRules::plainNumber(d.owed(t.net))
                          : k.balanceIsChangeDue() ? DocumentRules::plainNumber(d.changeDue(t.net))
                          : k.balance == BalanceBox::AfterBill ? DocumentRules::plainNumber(d.afterBill(t.net))
                                                   : QString();
    QCOMPARE(shown, balance);
}

void tst_DocumentDraft::refusedLineChangesNothing()
{
    const DocumentKind k = DocumentKind::creditSalesInvoice();
    DocumentDraft d(k);
    QVERIFY(!d.addLine(boxes(k.lines, QStringLiteral("txt_Quantity=2;txt_rate=50")), QStringLiteral("txt_Quantity")));
    const std::optional<LineRefusal> r = d.addLine(boxes(k.lines, QStringLiteral("txt_Quantity=0;txt_rate=50")), QStringLiteral("txt_Quantity"));
    QVERIFY(r);
    QCOMPARE(r->refusal.text, QStringLiteral("Product Quantity is Missing"));
    QCOMPARE(d.lines.size(), 1);
    QCOMPARE(DocumentRules::plainNumber(d.totals().total), QStringLiteral("100"));
}

// What the cash box holds once the net has moved, by who is billed: the
// walk-in customer pays the counter's bill, the staff and the patients
// every bill; the panel's and the pending bills take the cash typed, the
// walk-in customer's too. Cash typed is the clerk's: a bill that drops
// below it (a line pulled back, a discount typed) leaves it as typed.
void tst_DocumentDraft::cashWhenTheBillMoves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("walkIn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("cash");
    QTest::newRow("counter, walk-in: the bill") << "counter board" << true << "50" << "190" << "190";
    QTest::newRow("counter, walk-in, a bill of nothing") << "counter board" << true << "50" << "-5" << "0";
    QTest::newRow("credit invoice: as typed") << "credit invoice" << false << "50" << "190" << "50";
    QTest::newRow("credit invoice: a bill dropped below it") << "credit invoice" << false << "250" << "190" << "250";
    QTest::newRow("purchase from the walk-in party: the bill") << "purchase" << true << "0" << "300" << "300";
    QTest::newRow("employee board, any party: the bill") << "employee board" << false << "0" << "120" << "120";
    QTest::newRow("patient board, any party: the bill") << "patient board" << false << "20" << "190" << "190";
    QTest::newRow("panel, walk-in: as typed") << "panel invoice" << true << "100" << "190" << "100";
    QTest::newRow("panel: a bill dropped below it") << "panel invoice" << true << "250" << "190" << "250";
    QTest::newRow("pending, walk-in: as typed") << "pending bill" << true << "100" << "190" << "100";
    QTest::newRow("pending: above the bill, kept") << "pending bill" << false << "250" << "190" << "250";
}

void tst_DocumentDraft::cashWhenTheBillMoves()
{
    QFETCH(QString, kind);
    QFETCH(bool, walkIn);
    QFETCH(QString, typed);
    QFETCH(QString, net);
    QFETCH(QString, cash);
    const DocumentKind k = kindNamed(kind);
    DocumentDraft d(k);
    d.cashParty = walkIn;
    d.cash = m(qPrintable(typed));
    QCOMPARE(DocumentRules::plainNumber(d.cashAfterNet(m(qPrintable(net)))), cash);
}

// On the boards where every bill is paid across the counter the cash
// follows the bill while it holds the whole of it; a smaller sum typed (the
// employee paid part) stays through a line pulled back and put back.
void tst_DocumentDraft::aPartPaymentStaysThroughALinePutBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");   // empty: none typed
    QTest::addColumn<QString>("cash");    // after the net 1430 -> 715 -> 1430
    QTest::newRow("staff board, the bill paid") << "employee board" << "" << "1430";
    QTest::newRow("staff board, part paid") << "employee board" << "756.33" << "756.33";
    QTest::newRow("patient board, part paid") << "patient board" << "100" << "100";
    QTest::newRow("counter, walk-in: the bill whatever was typed") << "counter board" << "100" << "1430";
}

void tst_DocumentDraft::aPartPaymentStaysThroughALinePutBack()
{
    QFETCH(QString, kind);
    const DocumentKind k = kindNamed(kind);
    DocumentDraft d(k);
    d.cashParty = true;
    QFETCH(QString, typed);
    QFETCH(QString, cash);
    const auto net = [&d](const char *n) {
        d.setFigure(QStringLiteral("txt_NetAmount"), m(n));
        d.netMoved();
    };
    net("1430");
    QCOMPARE(DocumentRules::plainNumber(d.cash), QStringLiteral("1430"));
    if (!typed.isEmpty()) d.setFigure(QStringLiteral("txt_CashPaid"), m(qPrintable(typed)));
    net("715");
    net("1430");
    QCOMPARE(DocumentRules::plainNumber(d.cash), cash);
}

void tst_DocumentDraft::chargesTypedOnAnEmptiedGridGiveTheirNet_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"credit invoice", "counter board", "pack board", "purchase"}) QTest::newRow(kind) << kind;
}

// The last line pulled back out of the grid, then an expense of 10.12 and a
// discount of 50 typed: the net is the gross less the discount, -39.88, as
// with lines. The grid's own totals of no line stay 0.
void tst_DocumentDraft::chargesTypedOnAnEmptiedGridGiveTheirNet()
{
    QFETCH(QString, kind);
    DocumentDraft d(kindNamed(kind));
    d.expense = m("10.12");
    d.discount = m("50");
    const LineArithmetic::DocumentTotals t = d.totals();
    QCOMPARE(DocumentRules::plainNumber(t.net), QStringLiteral("0"));
    const Money gross = LineArithmetic::gross(t.total, d.charges());
    QCOMPARE(DocumentRules::plainNumber(gross), QStringLiteral("10.12"));
    QCOMPARE(DocumentRules::plainNumber(d.typedNet(gross)), QStringLiteral("-39.88"));
}

QTEST_APPLESS_MAIN(tst_DocumentDraft)
#include "tst_DocumentDraft.moc"
