// Every print style of every document window, printed from books of real
// shape and read back from the pages as they go to paper (and from the PDF
// file): each printed line's quantity times its rate is its printed amount
// to the paisa, the lines add up to the printed total, the printed total is
// the one stored with the document, and the amount in words says the same
// number as the figure it stands under.
//
// One document per window, typed line by line through the window's own
// line rules and stored by its saving road:
//   PANADOL 500MG         10 x 12.50  and again 4 x 12.50 (one product, two lines)
//   SURF SOAP             15 x 35.0667 = 526.00 (whole amount, rate in paisa)
//   SUGAR LOOSE           3 bags of 2.5 kg at 180.40 a kilogram (by weight)
//   BISCUIT CARTON (12)   3 packs + 5 pieces at 250.00 a pack = 854.17, the same line again,
//                         and one piece more (not by weight)
//   SOAP CARTON (12)      1 pack + 3 pieces at 420.80 a pack  = 526.00
//   SUGAR BAG             3 bags of 2.5 kg at 180.40 a kilogram (in packs, by weight)
// The customer hands over 1,000.00 and pays 500.00 of the bill.
//
// Lines chosen by hand happen to divide; a shop's do not. So every window
// stores a second document of lines made to break rounding, generated from a
// seed the test prints (RB_PRINT_SEED=n prints the same lines again, and
// RB_PRINT_LINES=n as many of them): quantities of 1 to 10,000 pieces, packs
// of 1 to 144, rates of four places, amounts typed over a quantity that no
// rate of four places gives back, weights, the stock journal's lines going
// out, charges and a discount. Every style prints both, and every row of
// every page must hold: the amount printed is the one stored (a slip that
// merges a product's lines prints what those lines came to), the quantity
// times the printed rate is the printed amount to the paisa, the rows add up
// to the printed total, that total and the words are the books', and the
// PDF carries each page's amounts on that page.
// The books are built once; every style prints in this one process.

#include "EveryKind.h"
#include "SaleBooks.h"
#include "ScreenPrints.h"
#include "PrintedFigures.h"

#include "PostingBooks.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"
#include "documents/DocumentSaver.h"
#include "documents/LineLayout.h"
#include "documents/PrintStatements.h"
#include "documents/windows/DocumentPrinting.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <QDir>
#include <QSqlQuery>
#include <QTest>

namespace {

Money m(const char *text) { return Money::parse(QString::fromLatin1(text)); }

using PrintedFigures::figure;

struct Typed
{
    Typed(LineValue v, const char *t) : value(v), text(QString::fromLatin1(t)) {}
    Typed(LineValue v, QString t) : value(v), text(std::move(t)) {}
    LineValue value;
    QString text;
};

struct Goods
{
    qint64 product = 0;
    QList<Typed> typed;
};

const QList<DocumentKind> &kinds() { return EveryKind::kinds(); }

// What a screen hands the print: the document, its style, the working day
// and the party as the party box shows it.
DocumentPrinting::Request request(const DocumentKind &kind, const QString &style, qint64 salesID)
{
    DocumentPrinting::Request req;
    req.kind = &kind;
    req.style = style;
    req.salesID = salesID;
    req.date = AppConfig::values().WorkingDate;
    req.partyTitle = QStringLiteral("CITY HOSPITAL");
    return req;
}

bool takes(const LineLayout &layout, LineValue value)
{
    for (const LineField &f : layout.fields)
        if (f.value == value && !f.hidden && f.access == LineAccess::Typed) return true;
    return false;
}

// A clerk types into a box that is open while the settings let an amount be
// changed as into any other.
bool typedHere(const LineField &f)
{
    return !f.hidden && f.kind == LineFieldKind::Number && (f.access == LineAccess::Typed || f.access == LineAccess::AmountSetting);
}

// A figure as printed, exactly, however many places it has: its digits and
// the places they run to. None for a text that is no figure.
std::optional<std::pair<__int128, int>> exactFigure(QString text)
{
    text = text.trimmed();
    text.remove(u',');
    bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    if (text.isEmpty()) return std::nullopt;
    __int128 digits = 0;
    int places = -1;
    for (const QChar c : text) {
        if (c == u'.' && places < 0) places = 0;
        else if (c.isDigit()) {
            digits = digits * 10 + c.digitValue();
            if (places >= 0) ++places;
        } else return std::nullopt;
    }
    return std::make_pair(negative ? -digits : digits, qMax(places, 0));
}

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// What the quantity printed at the rate printed comes to, in paisa rounded
// half to even; none when either is no figure.
std::optional<Money> comesTo(const QString &qtyText, const QString &rateText)
{
    const auto q = exactFigure(qtyText), r = exactFigure(rateText);
    if (!q || !r) return std::nullopt;
    __int128 value = q->first * r->first, unit = 1;
    for (int i = 0; i < q->second + r->second - 2; ++i) unit *= 10;
    const bool negative = value < 0;
    if (negative) value = -value;
    __int128 paisa = value / unit;
    const __int128 twice = (value % unit) * 2;
    if (twice > unit || (twice == unit && paisa % 2 == 1)) ++paisa;
    return Money::fromUnits(std::int64_t(negative ? -paisa : paisa) * 100);
}

// A product's title as a print shows it, without the packs and pieces some
// styles write after it ("BISCUIT CARTON (3 + 5)").
QString bareTitle(QString title)
{
    title = title.trimmed();
    if (title.endsWith(u')') && title.contains(QLatin1String(" ("))) title.truncate(title.lastIndexOf(QLatin1String(" (")));
    return title;
}

// Four places, as a rate is typed: 1234.5678.
QString fourPlaces(QRandomGenerator &g, int wholeFrom, int wholeTo)
{
    return QStringLiteral("%1.%2").arg(g.bounded(wholeFrom, wholeTo + 1)).arg(g.bounded(10000), 4, 10, QLatin1Char('0'));
}

} // namespace

class tst_EveryDocumentPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyStyleAddsUp_data();
    void everyStyleAddsUp();
    void slipsNameTheCustomerAndWhoHandledIt_data();
    void slipsNameTheCustomerAndWhoHandledIt();
    void pendingShortSlipMergesAProductsLines();
    void aStyleOfItsOwnPrintsItsOwnStatement_data();
    void aStyleOfItsOwnPrintsItsOwnStatement();
    void slipsPrintTheLinesAsTheStyleSays_data();
    void slipsPrintTheLinesAsTheStyleSays();
    void groupedSlipTellsWhatWasHandedOver_data();
    void groupedSlipTellsWhatWasHandedOver();
    void blankPanelBillPrintsBlanks();
    void wordsOfStockGoneOutSayMinus();
    void aSlipPrintsTheStoredRateAndQuantity_data();
    void aSlipPrintsTheStoredRateAndQuantity();

private:
    qint64 store(const DocumentKind &kind);
    qint64 storeGenerated(const DocumentKind &kind, QRandomGenerator &g);
    // A new document of the kind, its header as the window writes it.
    InventoryDocument newDocument(const DocumentKind &kind) const;
    qint64 save(const DocumentKind &kind, const QList<Goods> &goods, const Money &expense, const Money &discount,
                const Money &cash, const Money &received);
    DocumentLine typeLine(const DocumentKind &kind, const Goods &goods);
    QString paperOf(const ReportPtr &rpt, const QString &name);

    std::unique_ptr<DbConnection> m_books;
    ScriptedMessages m_messages;
    QString m_pdfDir;
    qint64 m_panadol = 0, m_soap = 0, m_sugar = 0, m_biscuit = 0, m_soapCarton = 0, m_sugarBag = 0;
    qint64 m_customer = 0, m_supplier = 0;
    QList<qint64> m_documents;   // by the kinds' order
    QList<qint64> m_generated;   // the generated lines' documents, by the kinds' order
    QList<qint64> m_products;    // the generated lines' products, packs of 1 to 144
    QList<int> m_packSizes;      // ... and the pieces in a pack of each
    QList<Goods> m_generating;   // the lines of the document being generated
    quint32 m_seed = 0;
    int m_lineCount = 0;
    int m_printedRows = 0, m_printedPages = 0;
    qint64 m_printMs = 0;
};

void tst_EveryDocumentPrint::initTestCase()
{
    m_books = SaleBooks::fresh();
    m_pdfDir = ScreenPrints::printToFiles();
    m_customer = SaleBooks::customer();
    m_supplier = PostingBooks::supplier();
    m_panadol = SaleBooks::product(QStringLiteral("100000000017"), QStringLiteral("PANADOL 500MG"), {"12.5", "12", "12.5", "12"});
    m_soap = SaleBooks::product(QStringLiteral("100000000024"), QStringLiteral("SURF SOAP"), {"35.0667", "35", "35.0667", "35"});
    m_sugar = SaleBooks::product(QStringLiteral("100000000031"), QStringLiteral("SUGAR LOOSE"), {"451", "440", "451", "440"});
    m_biscuit = SaleBooks::product(QStringLiteral("100000000048"), QStringLiteral("BISCUIT CARTON"), {"250", "20.8333", "300", "25"}, "12");
    m_soapCarton = SaleBooks::product(QStringLiteral("100000000055"), QStringLiteral("SOAP CARTON"), {"420.8", "35.0667", "480", "40"}, "12");
    m_sugarBag = SaleBooks::product(QStringLiteral("100000000062"), QStringLiteral("SUGAR BAG"), {"451", "451", "451", "451"}, "1");
    m_books->exec(QStringLiteral("UPDATE gen_ProductsInfo SET Weight = 2.5 WHERE ProductID IN (?, ?)"), {m_sugar, m_sugarBag});
    for (qint64 p : {m_panadol, m_soap, m_sugar, m_biscuit, m_soapCarton, m_sugarBag}) SaleBooks::opening(p, "5000");
    for (const DocumentKind &k : kinds()) {
        const qint64 id = store(k);
        QVERIFY2(id > 0, qPrintable(k.windowName + u' ' + m_messages.texts().join(u'|')));
        m_documents << id;
    }

    bool seeded = false;
    m_seed = qEnvironmentVariable("RB_PRINT_SEED").toUInt(&seeded);
    if (!seeded) m_seed = QRandomGenerator::system()->generate();
    bool counted = false;
    m_lineCount = qEnvironmentVariable("RB_PRINT_LINES").toInt(&counted);
    if (!counted || m_lineCount < 1) m_lineCount = 240;
    qInfo("generated lines: seed %u, %d lines a document (RB_PRINT_SEED=%u prints them again)", m_seed, m_lineCount, m_seed);
    QRandomGenerator g(m_seed);
    for (int i = 0; i < 24; ++i) {
        const int size = i < 2 ? 1 + 143 * i : g.bounded(1, 145);
        const QString code = QStringLiteral("2000000%1").arg(i, 5, 10, QLatin1Char('0'));
        const QByteArray pack = fourPlaces(g, 1, 1500).toLatin1(), piece = fourPlaces(g, 0, 60).toLatin1(),
                         salePack = fourPlaces(g, 1, 1800).toLatin1(), salePiece = fourPlaces(g, 0, 75).toLatin1();
        const QByteArray scale = QByteArray::number(size);
        const qint64 id = SaleBooks::product(code, QStringLiteral("GOODS %1 PACK OF %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(size),
                                             {pack.constData(), piece.constData(), salePack.constData(), salePiece.constData()},
                                             scale.constData());
        m_books->exec(QStringLiteral("UPDATE gen_ProductsInfo SET Weight = ? WHERE ProductID = ?"),
                      {QStringLiteral("%1.%2").arg(g.bounded(1, 50)).arg(g.bounded(1000), 3, 10, QLatin1Char('0')), id});
        SaleBooks::opening(id, "900000");
        m_products << id;
        m_packSizes << size;
    }
    for (const DocumentKind &k : kinds()) {
        const qint64 id = storeGenerated(k, g);
        QVERIFY2(id > 0, qPrintable(QStringLiteral("seed %1: ").arg(m_seed) + k.windowName + u' ' + m_messages.texts().join(u'|')));
        m_generated << id;
    }
}

void tst_EveryDocumentPrint::cleanupTestCase()
{
    qInfo("generated lines (seed %u): %d rows on %d pages checked in %lld ms", m_seed, m_printedRows, m_printedPages, m_printMs);
    m_books.reset();
}

// Lines a shop meets, for the window's own boxes: a quantity of 1 to 10,000
// pieces (so many packs and loose pieces where the window counts packs), a
// rate of four places, now and then an amount typed over the quantity that
// leaves no exact rate, a weight of up to three places; on the stock journal
// some lines take stock out.
qint64 tst_EveryDocumentPrint::storeGenerated(const DocumentKind &kind, QRandomGenerator &g)
{
    const LineLayout &layout = kind.lines;
    bool amountTyped = false, minus = false;
    for (const LineField &f : layout.fields) {
        if (f.value == LineValue::Amount && typedHere(f)) amountTyped = true;
        if (f.value == LineValue::Quantity && f.minusPasses) minus = true;
    }
    QList<Goods> goods;
    for (int n = 0; n < m_lineCount; ++n) {
        const int product = int(g.bounded(qsizetype(m_products.size())));
        const int size = m_packSizes.at(product);
        const int pieces = g.bounded(4) == 0 ? g.bounded(1, 10001) : g.bounded(1, 300);
        QString qty = QString::number(pieces);
        if (minus && g.bounded(3) == 0) qty.prepend(u'-');
        const QString rate = fourPlaces(g, 0, g.bounded(4) == 0 ? 2000 : 60);
        const QString packRate = fourPlaces(g, 1, 1500);
        Goods line{m_products.at(product), {{LineValue::Remarks, QStringLiteral("LINE %1").arg(n + 1)},
                                           {LineValue::Weight, QStringLiteral("%1.%2").arg(g.bounded(0, 30)).arg(g.bounded(1, 1000), 3, 10, QLatin1Char('0'))},
                                           {LineValue::Quantity, qty},
                                           {LineValue::UnitRate, rate},
                                           {LineValue::PackQty, QString::number(pieces / size)},
                                           {LineValue::LoseQty, QString::number(pieces % size)},
                                           {LineValue::PackRate, packRate},
                                           {LineValue::RateKg, fourPlaces(g, 0, 400)},
                                           {LineValue::SaleRate, fourPlaces(g, 1, 2500)}}};
        if (amountTyped && g.bounded(3) == 0) {
            // An amount typed in paisa near what the line would come to.
            const Money near = Money::parse(qty).abs().times(Money::parse(rate)).rounded(2);
            const Money typed = near + Money::fromUnits(qint64(g.bounded(1, 10000)) * 100);
            line.typed << Typed{LineValue::Amount, typed.toString(2, false)};
        }
        goods << line;
    }
    const Money expense = Money::fromUnits(qint64(g.bounded(0, 500000)) * 100);
    const Money discount = Money::fromUnits(qint64(g.bounded(0, 300000)) * 100 + 1700);
    m_generating = goods;
    return save(kind, m_generating, expense, discount, Money::fromUnits(qint64(g.bounded(1, 10000000)) * 100),
                Money::fromUnits(qint64(g.bounded(10000000, 20000000)) * 100));
}

// The line as the clerk types it on this window: each box the window takes
// gets its figure, in the order of the boxes, and the window's rules work
// out the rest.
DocumentLine tst_EveryDocumentPrint::typeLine(const DocumentKind &kind, const Goods &goods)
{
    const LineLayout &layout = kind.lines;
    DocumentRecords records(kind);
    LineEntry e;
    layout.clear(e, AppConfig::values().WorkingDate, false);
    e.productChosen = true;
    e.ProductID = goods.product;
    e.ProductCode = m_books->scalar(QStringLiteral("SELECT ProductCode FROM gen_ProductsInfo WHERE ProductID = ?"), {goods.product}).toString();
    e.ProductTitle = m_books->scalar(QStringLiteral("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?"), {goods.product}).toString();
    LineContext context;
    context.prices = [&] { return records.productPrices(goods.product); };
    context.lastLineRate = context.lastRateKg = context.averageRate = context.lastPurchaseRate = context.supplierPurchaseRate = [] {
        return Money();
    };
    if (layout.propose) layout.propose(e, context);
    for (const LineField &f : layout.fields) {
        if (!typedHere(f)) continue;
        for (const Typed &t : goods.typed)
            if (t.value == f.value) {
                layout.type(e, f.control, t.text);
                if (layout.figure) layout.figure(e, f.control);
            }
    }
    DocumentLine line = layout.line(e);
    if (layout.keep) layout.keep(line);
    return line;
}

// The report as it goes to paper: written as a PDF file to the prints folder
// and read back as pdftotext lays it out; "" when it could not be written.
QString tst_EveryDocumentPrint::paperOf(const ReportPtr &rpt, const QString &name)
{
    QDir().mkpath(m_pdfDir);
    const QString file = QDir(m_pdfDir).filePath(name + u'-' + TestDb::backend() + QStringLiteral(".pdf"));
    QString error;
    if (!ReportRun::exportPdf(rpt, file, &error)) {
        qWarning("%s: %s", qPrintable(file), qPrintable(error));
        return {};
    }
    return PrintedFigures::paperText(file);
}

qint64 tst_EveryDocumentPrint::store(const DocumentKind &kind)
{
    const LineLayout &layout = kind.lines;
    QList<Goods> goods;
    if (takes(layout, LineValue::PackQty)) {
        const Goods biscuit{m_biscuit, {{LineValue::PackQty, "3"}, {LineValue::LoseQty, "5"}, {LineValue::PackRate, "250"}}};
        // The carton again on a line of its own, the same again: a slip that
        // merges the two prints what both lines came to, not their pieces
        // at the rounded piece rate, a paisa short; where the slips count
        // pieces at the loose rate, one piece more at that rate.
        const Goods onePiece{m_biscuit, {{LineValue::PackQty, "0"}, {LineValue::LoseQty, "1"}, {LineValue::PackRate, "250"}}};
        goods << biscuit << biscuit;
        if (!takes(layout, LineValue::RateKg)) goods << onePiece;
        goods << Goods{m_soapCarton, {{LineValue::PackQty, "1"}, {LineValue::LoseQty, "3"}, {LineValue::PackRate, "420.8"}}};
        if (takes(layout, LineValue::RateKg))
            goods << Goods{m_sugarBag, {{LineValue::PackQty, "3"}, {LineValue::LoseQty, "0"}, {LineValue::Weight, "2.5"},
                                     {LineValue::RateKg, "180.4"}}};
    } else {
        // By weight, a unit of these weighs a kilogram.
        goods << Goods{m_panadol, {{LineValue::Weight, "1"}, {LineValue::Quantity, "10"}, {LineValue::UnitRate, "12.5"},
                                   {LineValue::Remarks, "BOX 4"}, {LineValue::SaleRate, "15"}}}
              << Goods{m_panadol, {{LineValue::Weight, "1"}, {LineValue::Quantity, "4"}, {LineValue::UnitRate, "12.5"},
                                   {LineValue::SaleRate, "15"}}}
              << Goods{m_soap, {{LineValue::Weight, "1"}, {LineValue::Quantity, "15"}, {LineValue::UnitRate, "35.0667"},
                                {LineValue::SaleRate, "40"}}};
        if (takes(layout, LineValue::Weight))
            goods << Goods{m_sugar, {{LineValue::Weight, "2.5"}, {LineValue::Quantity, "3"}, {LineValue::UnitRate, "180.4"}}};
    }
    return save(kind, goods, m("10"), m("14.17"), m("500"), m("1000"));
}

InventoryDocument tst_EveryDocumentPrint::newDocument(const DocumentKind &kind) const
{
    InventoryDocument doc;
    doc.Type = kind.saving.type;
    doc.SalesDate = AppConfig::values().WorkingDate;
    doc.SessionID = 1;
    doc.BusinessUnitID = 1;
    doc.StoreID = 1;
    const QString type = kind.saving.type;
    if (type == QLatin1String("PURCHASE") || type == QLatin1String("PRETURN")) doc.PartyID = m_supplier;
    else if (kind.parties == PartyScope::CashPartyOnly) doc.PartyID = AppConfig::values().CashPartyID;
    else doc.PartyID = m_customer;
    doc.CustomerName = QStringLiteral("IMRAN ALI");
    doc.ArmyNo = QStringLiteral("445566");
    doc.EmployeeID = 7;
    doc.headerColumns = kind.insertColumns;   // as the window writes them on a new document
    return doc;
}

qint64 tst_EveryDocumentPrint::save(const DocumentKind &kind, const QList<Goods> &goods, const Money &expense,
                                    const Money &discount, const Money &cash, const Money &received)
{
    InventoryDocument doc = newDocument(kind);
    for (const Goods &g : goods) {
        const DocumentLine line = typeLine(kind, g);
        // A generated line a window would not take (it came to nothing) is left out.
        if ((line.Quantity.isZero() || line.Amount.isZero()) && &goods == &m_generating) continue;
        if (line.Quantity.isZero() || line.Amount.isZero()) {
            qWarning("%s: product %lld typed to %s x %s = %s", qPrintable(kind.windowName), g.product,
                     qPrintable(line.Quantity.toString(4)), qPrintable(line.UnitRate.toString(4)), qPrintable(line.Amount.toString(4)));
            return 0;
        }
        doc.lines << line;
        doc.TotalAmount = doc.TotalAmount + line.Amount;
    }
    doc.Expense = expense;
    doc.GrossAmount = doc.TotalAmount + doc.Expense;
    doc.SpecialDiscount = discount;
    doc.CashReceived = cash;
    doc.Received = received;
    DocumentSaver saver(kind.saving);
    const DocumentSaver::Result r = saver.save(doc);
    if (!r.ok) {
        qWarning("%s: %s %s", qPrintable(kind.windowName), qPrintable(r.message), qPrintable(r.reason));
        return 0;
    }
    return doc.SalesID;
}

void tst_EveryDocumentPrint::everyStyleAddsUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("generated");
    for (bool generated : {false, true})
        for (int k = 0; k < kinds().size(); ++k)
            for (const PrintStyle &s : kinds().at(k).printStyles)
                if (!s.templateName.isEmpty())
                    QTest::newRow(qPrintable((generated ? QStringLiteral("generated ") : QString()) + kinds().at(k).windowName + u' ' + s.name))
                        << k << s.name << generated;
}

void tst_EveryDocumentPrint::everyStyleAddsUp()
{
    QFETCH(int, kind);
    QFETCH(QString, style);
    QFETCH(bool, generated);
    QElapsedTimer timer;
    timer.start();
    const DocumentKind &k = kinds().at(kind);
    const qint64 salesID = (generated ? m_generated : m_documents).value(kind);
    QVERIFY(salesID);
    // Any failure of the generated lines names the seed that made them.
    const QString seed = generated ? QStringLiteral(" (seed %1)").arg(m_seed) : QString();
    DocumentPrinting::Request req = request(k, style, salesID);
    req.armyNo = QStringLiteral("445566");
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY2(rpt, qPrintable(m_messages.texts().join(u'|')));
    if (k.printStyle(style).statement == &PrintStatements::partyLedgerSlip) return;   // a ledger, not a bill: the ledger tests hold it
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));

    QSqlQuery stored = m_books->exec(QStringLiteral("SELECT TotalAmount, GrossAmount - SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?"),
                                     {salesID});
    QVERIFY(stored.next());
    const Money storedTotal = Money::fromVariant(stored.value(0)), storedNet = Money::fromVariant(stored.value(1));
    // What each product's lines came to, as the books keep them.
    QMap<QString, Money> storedByProduct;
    for (QSqlQuery q = m_books->exec(QStringLiteral("SELECT pr.ProductTitle, d.Amount FROM data_SalesDetail d"
                                                    " INNER JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID WHERE d.SalesID = ?"),
                                     {salesID});
         q.next();)
        storedByProduct[q.value(0).toString()] += Money::fromVariant(q.value(1)).rounded(2);

    // The rate each stored line gives its own amount back at, by the line's
    // quantity and amount; none for a line its rate no longer gives.
    QHash<std::pair<qint64, qint64>, QList<std::optional<Money>>> storedRates;
    for (QSqlQuery q = m_books->exec(QStringLiteral("SELECT Quantity, UnitRate, Amount FROM data_SalesDetail WHERE SalesID = ?"), {salesID});
         q.next();) {
        const Money qty = Money::fromVariant(q.value(0)), rate = Money::fromVariant(q.value(1));
        const Money amount = Money::fromVariant(q.value(2)).rounded(2);
        const bool givesIt = comesTo(qty.toString(4), rate.toString(4)) == amount;
        storedRates[{qty.units(), amount.units()}] << (givesIt ? std::optional<Money>(rate) : std::nullopt);
    }

    // The lines as printed, row by row, and the page each stands on.
    QMap<int, QMap<QString, QString>> rows;
    QMap<int, int> pageOf;
    QMap<QString, QString> totals;
    QStringList words;
    int pages = 0;
    for (int p = 0; layout.hasPage(p); ++p, ++pages)
        for (const LaidOutItem &i : layout.page(p).items) {
            if (i.kind != LaidOutItem::Text || i.section != 0) continue;
            if (i.text.startsWith(QLatin1String("Rupees "))) words << i.text;
            else if (i.row >= 0 && (i.band == ReportBand::Detail)) {
                rows[i.row][i.column] = i.text;
                pageOf.insert(i.row, p);
                // A figure that did not fit its box is not what the clerk reads.
                static const QStringList figures{QStringLiteral("Qty"), QStringLiteral("Quantity"), QStringLiteral("UnitRate"),
                                                 QStringLiteral("PackRate"), QStringLiteral("Amount")};
                QVERIFY2(!i.cut || !figures.contains(i.column),
                         qPrintable(QStringLiteral("row %1: %2 cut short (%3)").arg(i.row).arg(i.text, i.column) + seed));
            } else if (!i.column.isEmpty()) totals[i.column] = i.text;
        }
    QVERIFY(!rows.isEmpty());
    Money lineSum;
    int lines = 0;
    QMap<QString, Money> printedByProduct;
    QMap<int, QStringList> amountsOnPage;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        const QMap<QString, QString> &r = row.value();
        const QString qtyText = r.value(QStringLiteral("Qty"), r.value(QStringLiteral("Quantity")));
        const QString rateText = r.value(QStringLiteral("UnitRate"), r.value(QStringLiteral("PackRate")));
        const QString amountText = r.value(QStringLiteral("Amount"));
        if (amountText.isEmpty()) continue;   // a slip that prints no amounts
        const auto amount = figure(amountText);
        QVERIFY2(amount, qPrintable(amountText));
        if (!qtyText.isEmpty() && !rateText.isEmpty()) {
            // A rate prints to the four places the books keep it at most, a
            // quantity too; the quantity at the printed rate comes to the
            // printed amount wherever a rate of four places gives it.
            const auto printedRate = exactFigure(rateText), printedQty = exactFigure(qtyText);
            QVERIFY2(printedRate && printedRate->second <= 4 && printedQty && printedQty->second <= 4,
                     qPrintable(QStringLiteral("row %1: %2 x %3 past four places").arg(row.key()).arg(qtyText, rateText) + seed));
            const auto charged = comesTo(qtyText, rateText);
            QVERIFY2((charged && *charged == *amount) || !PrintedFigures::aRateOfFourPlacesGivesIt(*figure(qtyText), *amount),
                     qPrintable(QStringLiteral("row %1: %2 x %3 printed %4").arg(row.key()).arg(qtyText, rateText, amountText) + seed));
            // A line whose own rate gives its amount back prints that rate
            // (41 pieces for 854.17 at 20.8333, not 20.8334).
            const std::optional<Money> qty = figure(qtyText);
            const QList<std::optional<Money>> own = qty ? storedRates.value({qty->units(), amount->units()}) : QList<std::optional<Money>>();
            if (!own.isEmpty() && own.count(own.first()) == own.size() && own.first()) {
                const auto printed = exactFigure(rateText);
                QVERIFY2(printed && printed->second <= 4 && printed->first * power10(4 - printed->second) == own.first()->units(),
                         qPrintable(QStringLiteral("row %1: %2 x %3 printed %4, the line's own rate %5")
                                        .arg(row.key()).arg(qtyText, rateText, amountText, own.first()->toString(4)) + seed));
            }
        }
        if (r.contains(QStringLiteral("ProductTitle"))) printedByProduct[bareTitle(r.value(QStringLiteral("ProductTitle")))] += *amount;
        amountsOnPage[pageOf.value(row.key())] << amountText;
        lineSum = lineSum + *amount;
        ++lines;
    }
    // A slip without amounts still names every line it charged for.
    if (!lines) return;
    // Each product's rows print what its stored lines came to, merged or not.
    if (!printedByProduct.isEmpty())
        for (auto p = storedByProduct.cbegin(); p != storedByProduct.cend(); ++p)
            QVERIFY2(printedByProduct.value(p.key()) == p.value(),
                     qPrintable(p.key() + QStringLiteral(": printed ") + printedByProduct.value(p.key()).toString(2, true)
                                + QStringLiteral(", stored ") + p.value().toString(2, true) + seed));
    QString totalText;
    for (const char *tag : {"sum:Total", "total:Amount", "sum:Total Amount", "group1sum:Amount"})
        if (totals.contains(QLatin1String(tag))) {
            totalText = totals.value(QLatin1String(tag));
            break;
        }
    if (!totalText.isEmpty()) {
        QVERIFY2(totalText == lineSum.toString(2, true), qPrintable(totalText + QStringLiteral(" printed, the rows add to ") + lineSum.toString(2, true) + seed));
        // A stock document's total is its lines'; a bill's is the one stored.
        QVERIFY2(*figure(totalText) == storedTotal, qPrintable(totalText + QStringLiteral(" printed, stored ") + storedTotal.toString(2, true) + seed));
    } else {
        QVERIFY2(lineSum == storedTotal, qPrintable(lineSum.toString(2, true) + QStringLiteral(" printed, stored ") + storedTotal.toString(2, true) + seed));
    }
    for (const QString &w : words) {
        const QString net = totals.value(QStringLiteral("sum:Net Amount"));
        if (!net.isEmpty()) QVERIFY2(*figure(net) == storedNet, qPrintable(net + QStringLiteral(" printed, stored ") + storedNet.toString(2, true) + seed));
        // The words say the bill's net, or on a form without one the lines' stored total.
        QVERIFY2(w == QStringLiteral("Rupees ") + ReportExpression::amountInWords(storedNet) + QStringLiteral(" Only")
                     || (net.isEmpty() && w == QStringLiteral("Rupees ") + ReportExpression::amountInWords(storedTotal) + QStringLiteral(" Only")),
                 qPrintable(w + QStringLiteral(" for ") + storedNet.toString(2) + seed));
    }

    // What goes to paper says it too, page by page.
    const QString paper = paperOf(rpt, k.windowName + u'-' + QString(style).remove(u'-') + (generated ? QStringLiteral("-generated") : QString()));
    QVERIFY2(!paper.isEmpty(), "pdftotext (poppler-utils) reads the PDF back");
    QVERIFY2(paper.contains(lineSum.toString(2, true)), qPrintable(lineSum.toString(2, true) + u'\n' + paper));
    const QStringList paperPages = paper.split(u'\f');
    QVERIFY2(paperPages.size() >= pages, qPrintable(QStringLiteral("%1 pages laid out, %2 on paper").arg(pages).arg(paperPages.size())));
    for (auto p = amountsOnPage.cbegin(); p != amountsOnPage.cend(); ++p) {
        QStringList onPaper = paperPages.at(p.key()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &a : p.value()) {
            const qsizetype at = onPaper.indexOf(a);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("page %1 lacks %2 on paper").arg(p.key() + 1).arg(a) + seed));
            onPaper.removeAt(at);
        }
    }
    if (generated) {
        m_printedRows += lines;
        m_printedPages += pages;
        m_printMs += timer.elapsed();
    }
}

void tst_EveryDocumentPrint::slipsNameTheCustomerAndWhoHandledIt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("signature");   // what the warranty line ends with
    // ASIF (code 7) entered each; none has been changed since.
    QTest::newRow("out-patient pending bill") << 12 << "ID# ASIF MD# Admin";
    QTest::newRow("in-door pending bill") << 13 << "";
    QTest::newRow("simple sales return") << 16 << "ID# 7 * ASIF";
    QTest::newRow("patient sale") << 10 << "ID# ASIF MD# Admin";
    // The organisation's bill carries the organisation's papers: no signature.
    QTest::newRow("panel bill") << 14 << "";
}

// The "Style-5" slip: the customer as "number * name * party", the time the
// document was entered, and under the warranty who handled it.
void tst_EveryDocumentPrint::slipsNameTheCustomerAndWhoHandledIt()
{
    QFETCH(int, kind);
    QFETCH(QString, signature);
    const DocumentKind &k = kinds().at(kind);
    DocumentPrinting::Request req = request(k, QStringLiteral("Style-5"), m_documents.value(kind));
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), QStringLiteral("rpt_SaleSlipF"));
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QStringList texts = layout.page(0).texts();
    QVERIFY2(texts.contains(QStringLiteral("445566 * IMRAN ALI * CITY HOSPITAL")), qPrintable(texts.join(u'|')));
    // Entered today, at a time of day.
    const QDateTime entered = m_books->scalar(QStringLiteral("SELECT EntryDateTime FROM data_SalesInfo WHERE SalesID = ?"),
                                              {req.salesID}).toDateTime();
    QVERIFY(entered.isValid());
    QVERIFY2(texts.join(u'|').contains(entered.toString(QStringLiteral("hh:mm"))), qPrintable(texts.join(u'|')));
    const int warranty = int(rpt->fieldNames().indexOf(QStringLiteral("Warranty")));
    const QString signed_ = rpt->value(0, warranty).toString();
    if (signature.isEmpty()) QCOMPARE(signed_, AppConfig::values().Warranty);
    else QVERIFY2(signed_.endsWith(QStringLiteral("\r\n") + signature), qPrintable(signed_));
}

// Pending "Style-6": one row for a product typed on two lines at one rate.
void tst_EveryDocumentPrint::pendingShortSlipMergesAProductsLines()
{
    const DocumentKind &k = kinds().at(12);
    DocumentPrinting::Request req = request(k, QStringLiteral("Style-6"), m_documents.value(12));
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), QStringLiteral("rpt_SaleSlipA"));
    QCOMPARE(rpt->rowCount(), 2);
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage page = layout.page(0);
    QCOMPARE(page.column(QStringLiteral("ProductTitle"), 0), QStringList({QStringLiteral("PANADOL 500MG"), QStringLiteral("SURF SOAP")}));
    QCOMPARE(page.column(QStringLiteral("Qty"), 0), QStringList({QStringLiteral("14"), QStringLiteral("15")}));
    QCOMPARE(page.column(QStringLiteral("Amount"), 0), QStringList({QStringLiteral("175.00"), QStringLiteral("526.00")}));
}

namespace {

// A statement of a shop's own, declared with a style of its own: the slip's
// rows of the soap alone. It keeps what it was asked.
std::optional<PrintRequest> g_asked;
BoundStatement soapSlip(const PrintRequest &r)
{
    g_asked = r;
    BoundStatement slip = PrintStatements::slip(r);
    slip.sql = QStringLiteral("SELECT * FROM (") + slip.sql + QStringLiteral(") x WHERE x.ProductTitle = ?");
    slip.params << QStringLiteral("SURF SOAP");
    return slip;
}

} // namespace

void tst_EveryDocumentPrint::aStyleOfItsOwnPrintsItsOwnStatement_data()
{
    QTest::addColumn<bool>("chargedRate");
    QTest::newRow("the rate as stored") << false;
    QTest::newRow("the rate a piece was charged") << true;
}

// A new print style is its declaration beside the kind's others: the print
// reads the statement it names, asked for the document, the party as the
// screen shows it and the style's own rate.
void tst_EveryDocumentPrint::aStyleOfItsOwnPrintsItsOwnStatement()
{
    QFETCH(bool, chargedRate);
    DocumentKind k = kinds().at(0);
    PrintStyle own{QStringLiteral("Style-10"), QStringLiteral("rpt_SaleSlip"), soapSlip};
    own.chargedRate = chargedRate;
    k.printStyles << own;
    const qint64 salesID = m_documents.value(0);
    g_asked.reset();
    const ReportPtr rpt = DocumentPrinting::report(request(k, QStringLiteral("Style-10"), salesID), nullptr);
    QVERIFY2(rpt, qPrintable(m_messages.texts().join(u'|')));
    QVERIFY(g_asked);
    QCOMPARE(g_asked->salesID, salesID);
    QCOMPARE(g_asked->partyTitle, QStringLiteral("CITY HOSPITAL"));
    QCOMPARE(g_asked->chargedRate, chargedRate);
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QCOMPARE(layout.page(0).column(QStringLiteral("ProductTitle"), 0), QStringList({QStringLiteral("SURF SOAP")}));
    QCOMPARE(layout.page(0).column(QStringLiteral("Amount"), 0), QStringList({QStringLiteral("526.00")}));
}

void tst_EveryDocumentPrint::slipsPrintTheLinesAsTheStyleSays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("everyLine");   // false: a product's lines at one rate print as one row
    QTest::addColumn<bool>("byAmount");    // ... only those of one amount too
    QTest::newRow("working-day board Style-5") << 1 << "Style-5" << true << false;
    QTest::newRow("employee board Style-5") << 15 << "Style-5" << true << false;
    QTest::newRow("pack-and-weight board Style-5") << 7 << "Style-5" << true << false;
    QTest::newRow("pack-and-loose board Style-5") << 11 << "Style-5" << true << false;
    QTest::newRow("counter-style return Style-5") << 17 << "Style-5" << true << false;
    QTest::newRow("counter board Style-5") << 0 << "Style-5" << false << true;
    QTest::newRow("panel bill Style-5") << 14 << "Style-5" << false << false;
    QTest::newRow("panel bill Style-7") << 14 << "Style-7" << false << false;
}

// A product rung up on two lines at one rate: the line slips print both
// lines, the summing slips one row of the two (the counter's Style-5 only
// where their amounts are one too); read from the page and from the paper.
void tst_EveryDocumentPrint::slipsPrintTheLinesAsTheStyleSays()
{
    QFETCH(int, kind);
    QFETCH(QString, style);
    QFETCH(bool, everyLine);
    QFETCH(bool, byAmount);
    const DocumentKind &k = kinds().at(kind);
    const qint64 salesID = m_documents.value(kind);
    using Row = QPair<QString, Money>;
    QList<Row> expected;
    QSqlQuery q = m_books->exec(QStringLiteral("SELECT pr.ProductTitle, d.Quantity, d.Amount FROM data_SalesDetail d"
                                               " INNER JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID"
                                               " WHERE d.SalesID = ? ORDER BY pr.ProductTitle, ")
                                    + QLatin1String(byAmount ? "d.Amount, " : "") + QStringLiteral("d.SalesDetailID"),
                                {salesID});
    Money lastAmount;
    while (q.next()) {
        const Row line{q.value(0).toString(), Money::fromVariant(q.value(1))};
        const Money amount = Money::fromVariant(q.value(2));
        if (!everyLine && !expected.isEmpty() && expected.last().first == line.first && (!byAmount || amount == lastAmount))
            expected.last().second = expected.last().second + line.second;
        else
            expected << line;
        lastAmount = amount;
    }
    QVERIFY(expected.size() >= 2);

    DocumentPrinting::Request req = request(k, style, salesID);
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY2(rpt, qPrintable(m_messages.texts().join(u'|')));
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QList<Row> printed;
    for (int p = 0; layout.hasPage(p); ++p) {
        const LaidOutPage page = layout.page(p);
        const QStringList titles = page.column(QStringLiteral("ProductTitle"), 0);
        const QStringList quantities = page.column(QStringLiteral("Qty"), 0);
        QCOMPARE(quantities.size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) printed << Row{titles.at(i), figure(quantities.at(i)).value_or(Money())};
    }
    // A slip by product group runs group by group; within a title the lines keep their order.
    std::stable_sort(printed.begin(), printed.end(), [](const Row &a, const Row &b) { return a.first < b.first; });
    QCOMPARE(printed, expected);

    const QString paper = paperOf(rpt, k.windowName + u'-' + QString(style).remove(u'-') + QStringLiteral("-lines"));
    for (const Row &r : expected) {
        const auto rows = std::count_if(expected.cbegin(), expected.cend(), [&r](const Row &e) { return e.first == r.first; });
        QVERIFY2(paper.count(r.first) == rows, qPrintable(r.first + u'\n' + paper));
    }
}

void tst_EveryDocumentPrint::groupedSlipTellsWhatWasHandedOver_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("owed");       // a bill on account: what is still owed
    QTest::addColumn<bool>("tendered");   // the customer handed over cash
    QTest::newRow("counter board: the change") << 0 << false << true;
    QTest::newRow("counter board: nothing tendered") << 0 << false << false;
    QTest::newRow("out-patient pending bill: still owed") << 12 << true << true;
    QTest::newRow("panel bill: still owed") << 14 << true << true;
}

// "Style-7" under the bill: what was handed over across the counter and the
// change given back, only where something was handed over; on a bill nobody
// hands anything over for, the cash taken (above) and the balance still due.
void tst_EveryDocumentPrint::groupedSlipTellsWhatWasHandedOver()
{
    QFETCH(int, kind);
    QFETCH(bool, owed);
    QFETCH(bool, tendered);
    const DocumentKind &k = kinds().at(kind);
    qint64 salesID = m_documents.value(kind);
    if (!tendered) {
        // Paid to the paisa with nothing counted out: 500.00 of it in cash.
        salesID = save(k, {Goods{m_soap, {{LineValue::Quantity, "15"}, {LineValue::UnitRate, "35.0667"}}}}, Money(), Money(), m("500"), Money());
        QVERIFY(salesID);
    }
    QSqlQuery stored = m_books->exec(QStringLiteral("SELECT Received, CashReceived, GrossAmount - SpecialDiscount"
                                                    " FROM data_SalesInfo WHERE SalesID = ?"),
                                     {salesID});
    QVERIFY(stored.next());
    const Money received = Money::fromVariant(stored.value(0)), cash = Money::fromVariant(stored.value(1)),
                net = Money::fromVariant(stored.value(2));
    QCOMPARE(cash, m("500"));

    DocumentPrinting::Request req = request(k, QStringLiteral("Style-7"), salesID);
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), QStringLiteral("rpt_SaleSlipB"));
    ReportLayout layout(rpt);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QString paper = paperOf(rpt, k.windowName + QStringLiteral("-Style7-handed") + (tendered ? QString() : QStringLiteral("-none")));
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Cash Received")), cash.toString(2, true));
    if (owed) {
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Tendered")), QString());
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("label:Returned")), QStringLiteral("Balance Due"));
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Returned")), (net - cash).toString(2, true));
        QVERIFY2(paper.contains(QStringLiteral("Balance Due")) && paper.contains((net - cash).toString(2, true)), qPrintable(paper));
    } else if (tendered) {
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Tendered")), received.toString(2, true));
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("label:Returned")), QStringLiteral("Change"));
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Returned")), (received - cash).toString(2, true));
        QVERIFY2(paper.contains(QStringLiteral("Change")) && paper.contains((received - cash).toString(2, true)), qPrintable(paper));
    } else {
        // Nothing was handed over: no change to give, nothing below nothing.
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Tendered")), QString());
        QCOMPARE(PrintedFigures::last(layout, QStringLiteral("sum:Returned")), QString());
        QVERIFY2(!paper.contains(QStringLiteral("Change")) && !paper.contains(QStringLiteral("-500.00")), qPrintable(paper));
    }
    QVERIFY2(!paper.contains(QStringLiteral("Returned")), qPrintable(paper));
}

// A panel bill typed with no S.No and no patient's name prints its short
// voucher with blanks there, not the organisation's own code and title.
void tst_EveryDocumentPrint::blankPanelBillPrintsBlanks()
{
    const DocumentKind &k = kinds().at(14);
    DocumentRecords panel(k);
    DocumentDraft e(k);
    e.sessionID = 1;
    e.businessUnitID = 1;
    e.partyID = m_customer;
    e.date = AppConfig::values().WorkingDate;
    e.number = DocumentRules::DocumentNumber::of(1);
    ShownLine line;
    line.line = typeLine(k, Goods{m_soap, {{LineValue::Quantity, "15"}, {LineValue::UnitRate, "35.0667"}}});
    e.lines << line;
    for (const char *box : {"txt_SNo", "txt_KVNo", "txt_CardNo", "txt_EmpName", "txt_InvDiscPercent"})
        e.headerValues.insert(QString::fromLatin1(box), QString());
    const DocumentRecords::Outcome saved = panel.InsertDocument(e, 7);
    QVERIFY2(saved.ok, qPrintable(saved.messages.join(u'|')));

    DocumentPrinting::Request req = request(k, QStringLiteral("Style-8"), saved.salesID);
    const ReportPtr rpt = DocumentPrinting::report(req, nullptr);
    QVERIFY(rpt);
    QCOMPARE(rpt->name(), QStringLiteral("rpt_SV_Style1_Report"));
    const QString paper = paperOf(rpt, QStringLiteral("frm_SalesBoard2_PN-Style8-blank"));
    QVERIFY2(paper.contains(QStringLiteral("526.00")), qPrintable(paper));
    QVERIFY2(!paper.contains(QStringLiteral("120002")) && !paper.contains(QStringLiteral("CITY HOSPITAL")), qPrintable(paper));
}

// A stock journal that takes out more than it brings in stands below nothing:
// its amount in words says "Minus", as its figure does.
void tst_EveryDocumentPrint::wordsOfStockGoneOutSayMinus()
{
    const DocumentKind &k = kinds().at(8);
    QCOMPARE(k.windowName, QStringLiteral("frm_StockReceiveStyle1"));
    const qint64 salesID = save(k, {Goods{m_soap, {{LineValue::Quantity, "-15"}, {LineValue::UnitRate, "12.7083"}}}}, Money(), Money(),
                                Money(), Money());
    QVERIFY(salesID);
    for (const QString &style : {QStringLiteral("Style-1"), QStringLiteral("Style-2")}) {
        const ReportPtr rpt = DocumentPrinting::report(request(k, style, salesID), nullptr);
        QVERIFY(rpt);
        ReportLayout layout(rpt);
        QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
        const QString words = QStringLiteral("Rupees Minus One Hundred Ninety and Sixty Two Paisa Only");
        QVERIFY2(layout.page(0).texts().contains(words), qPrintable(layout.page(0).texts().join(u'|')));
        const QString paper = paperOf(rpt, QStringLiteral("frm_StockReceiveStyle1-minus-") + QString(style).remove(u'-'));
        QVERIFY2(paper.simplified().contains(QStringLiteral("Minus One Hundred Ninety")) && paper.contains(QStringLiteral("-190.62")),
                 qPrintable(paper));
    }
}

void tst_EveryDocumentPrint::aSlipPrintsTheStoredRateAndQuantity_data()
{
    QTest::addColumn<QString>("style");
    // The counter's own slip, and the other slips of the one line road.
    for (const char *style : {"Style-7", "Style-5", "Style-2"}) QTest::newRow(style) << QString::fromLatin1(style);
}

// A counter bill of 30 cartons of 12 for 7,500.00 (360 pieces at 20.8333,
// which come to 7,499.99) and a sixteenth of a kilogram of loose sugar at
// 451.00 (28.19): the slip on paper prints each rate and quantity as the
// books keep it, to its four places, beside the stored amounts: never
// 20.83333, a rate of five places, nor 0.063.
void tst_EveryDocumentPrint::aSlipPrintsTheStoredRateAndQuantity()
{
    QFETCH(QString, style);
    const auto at = std::find_if(kinds().cbegin(), kinds().cend(), [](const DocumentKind &k) { return k.windowName == QLatin1String("frm_SalesBoard"); });
    QVERIFY(at != kinds().cend());
    const DocumentKind &k = *at;
    InventoryDocument doc = newDocument(k);
    for (const auto &[product, qty, rate, amount] :
         {std::tuple{m_biscuit, "360", "20.8333", "7500"}, std::tuple{m_sugar, "0.0625", "451", "28.19"}}) {
        DocumentLine l;
        l.ProductID = product;
        l.Quantity = m(qty);
        l.UnitRate = m(rate);
        l.Amount = m(amount);
        l.CostRate = l.UnitRate;
        doc.lines << l;
        doc.TotalAmount = doc.TotalAmount + l.Amount;
    }
    doc.GrossAmount = doc.TotalAmount;
    doc.CashReceived = doc.GrossAmount;
    DocumentSaver saver(k.saving);
    const DocumentSaver::Result r = saver.save(doc);
    QVERIFY2(r.ok, qPrintable(r.message + r.reason));
    const ReportPtr rpt = DocumentPrinting::report(request(k, style, doc.SalesID), nullptr);
    QVERIFY2(rpt, qPrintable(m_messages.texts().join(u'|')));
    const QString paper = paperOf(rpt, QStringLiteral("stored-figures-") + QString(style).remove(u'-'));
    QVERIFY2(!paper.isEmpty(), "pdftotext (poppler-utils) reads the PDF back");
    const QStringList words = paper.split(QRegularExpression(QStringLiteral("[\\s()]+")), Qt::SkipEmptyParts);
    for (const char *printed : {"20.8333", "0.0625", "7,500.00", "28.19", "7,528.19"})
        QVERIFY2(words.contains(QLatin1String(printed)), qPrintable(QLatin1String(printed) + QStringLiteral(" not on paper:\n") + paper));
    for (const char *never : {"20.83333", "0.063"})
        QVERIFY2(!words.contains(QLatin1String(never)), qPrintable(QLatin1String(never) + QStringLiteral(" on paper:\n") + paper));
}

QTEST_MAIN(tst_EveryDocumentPrint)
#include "tst_EveryDocumentPrint.moc"
