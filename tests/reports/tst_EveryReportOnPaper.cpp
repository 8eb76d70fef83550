// Every style of every report window of the Reports and Account Reports
// menus, printed to PDF (RB_PAGES_DIR) from the criteria its window holds at
// its first opening, on a pharmacy's trade saved through the screens' own
// roads: twelve-digit product codes, six-digit parties, amounts with paisa,
// counter sales, credit invoices, purchases, cash and journal vouchers on
// two days; the second day closed, and on the third a carton sold in packs
// and pieces, 360 pieces typed as 7,500 (a rate of four places), a return
// and a bank receipt. A window that needs an account, a party or a product
// is given the customer's and the carton.

#include "PrintedFigures.h"
#include "ReportFixtures.h"
#include "ReportWindowOpening.h"
#include "SaleBooks.h"
#include "ShopBooks.h"

#include "accounts/AccountRules.h"
#include "accounts/WorkingDays.h"
#include "core/Money.h"
#include "core/SystemDates.h"
#include "documents/DocumentRecords.h"
#include "documents/LineArithmetic.h"
#include "ledger/VoucherSeries.h"
#include "shell/AppConfig.h"
#include "utilities/BooksChecker.h"
#include "vouchers/VoucherBook.h"

#include "platform/db/DbConnection.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "reports/CashReports.h"
#include "reports/DailySummaryReports.h"
#include "reports/DocumentLineReports.h"
#include "reports/InvoiceReports.h"
#include "reports/LedgerReports.h"
#include "reports/PartyBillsReports.h"
#include "reports/PartyReports.h"
#include "reports/ProductReports.h"
#include "reports/ReportRunner.h"
#include "reports/StockReports.h"

#include <QComboBox>
#include <algorithm>
#include <QRegularExpression>
#include <QLineEdit>
#include "shell/DataBoundList.h"
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const QDate kThirdDay(2026, 3, 11);

DbConnection &db() { return DbConnection::require(); }

qint64 partyOf(const char *code)
{
    return db().scalar(QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = ?"), {QString::fromLatin1(code)}).toLongLong();
}

// A line as the board fills it: the product proposed at the customer's
// level, then the figures typed in the order given (box, text).
ShownLine boardLine(const DocumentKind &kind, qint64 product, const QList<QPair<const char *, QString>> &typed)
{
    const LineLayout &l = kind.lines;
    LineEntry e = SaleBooks::proposedLine(kind, product);
    for (const auto &[box, text] : typed) {
        l.type(e, QLatin1String(box), text);
        l.figure(e, QLatin1String(box));
    }
    ShownLine s;
    s.line = l.line(e);
    return s;
}

void save(const DocumentKind &kind, qint64 party, const QList<ShownLine> &lines, const char *cash)
{
    DocumentRecords records(kind);
    DocumentDraft e = SaleBooks::entry(kind, party, lines);
    e.number = DocumentRules::DocumentNumber::of(records.NextDocumentNo(e.sessionID.toInt()));
    e.remarks = QStringLiteral("SV.No. ") + QString::number(e.number.number);
    const LineArithmetic::DocumentTotals t = LineArithmetic::totals(e.documentLines(), e.expense, e.discount, kind.lines.discountFromLines);
    e.cash = QLatin1String(cash) == QLatin1String("net") ? t.net : Money::parse(QString::fromLatin1(cash));
    e.received = e.cash;
    e.headerValues.insert(QStringLiteral("txt_ArmyNo"), QStringLiteral("123456"));
    if (const std::optional<Refusal> r = records.ValidateDocument(e)) QFAIL(qPrintable(r->text));
    const DocumentRecords::Outcome o = records.InsertDocument(e, 7);
    QVERIFY2(o.ok, qPrintable(o.messages.join(u'\n')));
}

// The working date closed, and the next day's trade on it.
void thirdDay()
{
    const QDate second = AppConfig::values().WorkingDate;
    QCOMPARE(WorkingDays::closeDay(second, kThirdDay, WorkingDays::DayMode::Close), std::nullopt);
    SystemDates::pinToday(kThirdDay);
    AppConfig::resetToUnloaded();
    AppConfig::LoadAppConfig();
    QCOMPARE(AppConfig::values().WorkingDate, kThirdDay);
    const qint64 carton = SaleBooks::product(QStringLiteral("100000000048"), QStringLiteral("MARIE BISCUIT CARTON 12 X 24G FAMILY PACK"),
                                             {"240.00", "20.00", "300.00", "25.00"}, "12");
    SaleBooks::opening(carton, "5000");
    const qint64 hospital = partyOf("120002");
    const qint64 panadol = db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000017'")).toLongLong();
    const DocumentKind invoice = DocumentKind::creditSalesInvoice();
    save(invoice, hospital,
         {boardLine(invoice, carton, {{"txt_Quantity", QStringLiteral("360")}, {"txt_Amount", QStringLiteral("7500")}}),
          boardLine(invoice, panadol, {{"txt_Quantity", QStringLiteral("3")}, {"txt_rate", QStringLiteral("12.3456")}})},
         "1000");
    const DocumentKind packs = DocumentKind::packLooseSaleBoard();
    save(packs, AppConfig::values().CashPartyID,
         {boardLine(packs, carton, {{"txt_PackQty", QStringLiteral("2")}, {"txt_LoseQty", QStringLiteral("5")}})}, "net");
    const DocumentKind back = DocumentKind::salesReturn();
    save(back, hospital, {boardLine(back, carton, {{"txt_Quantity", QStringLiteral("24")}, {"txt_rate", QStringLiteral("20.8333")}})}, "0");

    ChartAccount bank;
    bank.AccountNo = 130001;
    bank.AccountTitle = QStringLiteral("CITY BANK 0012-3456789");
    bank.AccountType = QStringLiteral("ASSESTS");
    bank.AccountNature = QStringLiteral("Detail");
    bank.ParentAccount = db().scalar(QStringLiteral("SELECT ParentAccount FROM Accounts WHERE AccountNo = 110001")).toLongLong();
    QCOMPARE(AccountRules::createAccount(bank), AccountRules::SaveResult::Saved);
    VoucherEntry v;
    v.date = kThirdDay;
    v.sessionID = 1;
    v.businessUnitID = 1;
    v.bankAccount = qint64(130001);
    v.numberText = QString::number(NextVoucherNumber(VoucherKind::bankReceipt().prefix, 1));
    v.remarks = QStringLiteral("CITY HOSPITAL cheque 004512");
    v.lines = {{qint64(120002), QStringLiteral("CITY HOSPITAL"), Money::parse(QStringLiteral("2500.05")), {}, QStringLiteral("cheque 004512")}};
    const VoucherBook::Saved saved = VoucherBook(VoucherKind::bankReceipt()).insert(v);
    QVERIFY2(saved.ok(), qPrintable(saved.refusal ? saved.refusal->text : QString()));
}

// A printed figure as a whole number of its own last place: "1,234.5678"
// is 12345678 at four places. Nothing for a text that is no plain figure.
std::optional<std::pair<qint64, int>> exactFigure(QString text)
{
    text.remove(u',');
    text = text.trimmed();
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!plain.match(text).hasMatch()) return std::nullopt;
    const qsizetype point = text.indexOf(u'.');
    const int places = point < 0 ? 0 : int(text.size() - point - 1);
    return std::pair<qint64, int>{text.remove(u'.').toLongLong(), places};
}

// Every printed line of quantity, rate and amount: the quantity at the
// printed rate, to the paisa, is the printed amount wherever a rate of four
// places can give it. "" when every line
// agrees, else the first that doesn't.
QString lineThatDisagrees(ReportLayout &layout)
{
    static const QStringList quantities{QStringLiteral("Qty"), QStringLiteral("Quantity")};
    static const QStringList amounts{QStringLiteral("Amount"), QStringLiteral("InvoiceAmount")};
    for (int p = 0; layout.hasPage(p); ++p) {
        QHash<std::pair<int, int>, QHash<QString, QString>> rows;   // (section, row) -> tag -> text
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.kind == LaidOutItem::Text && i.row >= 0) rows[{i.section, i.row}].insert(i.column, i.text);
        for (const QHash<QString, QString> &r : rows) {
            QString qty, amount;
            for (const QString &t : quantities) if (r.contains(t)) qty = r.value(t);
            for (const QString &t : amounts) if (r.contains(t)) amount = r.value(t);
            if (qty.isEmpty() || amount.isEmpty() || !r.contains(QStringLiteral("UnitRate"))) continue;
            const auto q = exactFigure(qty), rate = exactFigure(r.value(QStringLiteral("UnitRate"))), a = exactFigure(amount);
            if (!q || !rate || !a) continue;
            // qty x rate at (q + r) places, rounded half away from nothing to the amount's places.
            const int places = q->second + rate->second;
            if (places < a->second) continue;
            qint64 scale = 1;
            for (int k = a->second; k < places; ++k) scale *= 10;
            const __int128 product = __int128(q->first) * rate->first;
            const __int128 half = scale / 2;
            const __int128 rounded = (product >= 0 ? product + half : product - half) / scale;
            // Where no rate of the four places a rate keeps gives the amount
            // (360 pieces for 7,500.00), the line's own rate of four prints.
            if (rounded != a->first
                && (rate->second > 4 || PrintedFigures::aRateOfFourPlacesGivesIt(*PrintedFigures::figure(qty), *PrintedFigures::figure(amount))))
                return qty + QStringLiteral(" x ") + r.value(QStringLiteral("UnitRate")) + QStringLiteral(" = ") + amount;
        }
    }
    return {};
}

// Every text the pages print, in the order laid out.
QStringList printedTexts(ReportLayout &layout)
{
    QStringList texts;
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.kind == LaidOutItem::Text) texts << i.text;
    return texts;
}

// The criteria a clerk takes for a style of the window, as its window holds
// them at its first opening: the customer and the carton typed in the code
// boxes, the style chosen (or the options that name it set); false when no
// choice of the window's options names the style.
bool clerksCriteria(const ReportWindowDeclaration &d, const QString &style, ReportCriteria *out)
{
    auto form = openReportWindow(d);
    if (form->Cbo_Style && !style.isEmpty()) form->Cbo_Style->setCurrentText(style);
    if (form->dbc_Session) form->dbc_Session->setBoundKey(1);
    // What the clerk types in the code boxes: the customer, and the carton
    // by its code.
    for (const ReportCriterion &k : d.criteria) {
        if (k.kind == ReportCriterion::Account && form->txt_AccountNo) QTest::keyClicks(form->txt_AccountNo, QStringLiteral("120002"));
        if (k.kind == ReportCriterion::Party && form->txt_PartyCode) QTest::keyClicks(form->txt_PartyCode, QStringLiteral("120002"));
        if (k.kind == ReportCriterion::LookUp && !k.codeBox.isEmpty())
            if (auto *box = form->findChild<QLineEdit *>(k.codeBox)) QTest::keyClicks(box, QStringLiteral("100000000048"));
    }
    ReportCriteria c = form->criteria();
    c.from = QDate(2026, 3, 1);
    c.to = kThirdDay;
    c.decimals = 2;
    if (d.styleOf && d.styleOf(c) != style) {
        // The style the window's options or ticks choose: the clerk sets
        // them, one or two, until the window names it.
        QList<QPair<QString, QVariant>> choices;
        for (const ReportCriterion &k : d.criteria) {
            if (k.kind == ReportCriterion::Options || k.kind == ReportCriterion::Choice)
                for (const QString &item : k.items) choices.append({k.name, item});
            if (k.kind == ReportCriterion::Check) choices << QPair<QString, QVariant>{k.name, true} << QPair<QString, QVariant>{k.name, false};
        }
        // Sales first: the books hold more of them than of anything else.
        std::stable_partition(choices.begin(), choices.end(), [](const auto &x) { return x.second == QStringLiteral("SALES"); });
        const ReportCriteria shown = c;
        bool found = false;
        for (qsizetype a = 0; a < choices.size() && !found; ++a)
            for (qsizetype b = a; b < choices.size() && !found; ++b) {
                c = shown;
                c.values.insert(choices.at(a).first, choices.at(a).second);
                c.values.insert(choices.at(b).first, choices.at(b).second);
                found = d.styleOf(c) == style;
            }
        if (!found) return false;
    }
    for (const ReportCriterion &k : d.criteria)
        if (!c.has(k.name) && (k.kind == ReportCriterion::Account || k.kind == ReportCriterion::Party || !k.codeBox.isEmpty()))
            qWarning("%s is left empty", qPrintable(k.name));
    *out = c;
    return true;
}

// The rows of a statement as the connection's read hands them over, each
// cell the general value the read gives: how a report's rows were kept.
class ReadValues : public ReportDataSource
{
public:
    explicit ReadValues(QSqlQuery q)
    {
        m_columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < m_columns; ++c) row << q.value(c);
            m_rows << row;
        }
    }
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return m_columns; }
    QVariant value(int row, int column) const override { return m_rows.value(row).value(column); }

private:
    QList<QVariantList> m_rows;
    int m_columns = 0;
};

// A value exactly: its type, an amount as its count of ten-thousandths, an
// empty text apart from a missing one.
QString exactly(const QVariant &v)
{
    if (!v.isValid()) return QStringLiteral("<none>");
    const QString type = QString::fromLatin1(v.metaType().name());
    if (v.isNull()) return type + QStringLiteral(":<null>");
    if (v.userType() == qMetaTypeId<Money>()) return type + u':' + QString::number(v.value<Money>().units());
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return type + QStringLiteral(":<null text>");
    if (v.typeId() == QMetaType::QByteArray) return type + u':' + QString::fromLatin1(v.toByteArray().toHex());
    return type + QStringLiteral(":\"") + v.toString() + u'"';
}

// "" when every cell of the kept rows is the read's own value, and each
// field of the template takes it as it takes the read's; else the first
// cell that differs.
QString cellThatDiffers(const QString &what, const ReportTable &kept, const ReadValues &read, const QList<ReportField> &fields)
{
    if (kept.rowCount() != read.rowCount() || kept.columnCount() != read.columnCount())
        return QStringLiteral("%1: %2 rows of %3 against %4 of %5").arg(what).arg(kept.rowCount()).arg(kept.columnCount()).arg(read.rowCount()).arg(read.columnCount());
    for (int r = 0; r < kept.rowCount(); ++r)
        for (int c = 0; c < kept.columnCount(); ++c) {
            const QString where = QStringLiteral("%1, row %2, column %3: ").arg(what).arg(r).arg(c);
            if (exactly(kept.value(r, c)) != exactly(read.value(r, c)))
                return where + exactly(kept.value(r, c)) + QStringLiteral(" against ") + exactly(read.value(r, c));
            if (c >= fields.size()) continue;
            const ReportField &f = fields.at(c);
            if (exactly(kept.coerced(r, c, f)) != exactly(f.coerce(read.value(r, c))))
                return where + f.declaration() + u' ' + exactly(kept.coerced(r, c, f)) + QStringLiteral(" against ") + exactly(f.coerce(read.value(r, c)));
        }
    return {};
}

QList<const ReportWindowDeclaration *> everyWindow()
{
    return QList<const ReportWindowDeclaration *>{&CashReports::dayBook(), &CashReports::cashInHandLedger(),
                                                  &CashReports::dailyVouchers(), &CashReports::dailyTransactions(),
                                                  &LedgerReports::trialBalance(), &LedgerReports::balanceSheet(),
                                                  &LedgerReports::profitLoss(), &LedgerReports::subsidiaryTrialBalance(),
                                                  &LedgerReports::monthlyComparison(), &LedgerReports::accountLedger(),
                                                  &LedgerReports::vouchersSummary(), &StockReports::productWiseStock(),
                                                  &StockReports::productLedger()}
        + PartyReports::all() + InvoiceReports::all() + ProductReports::all() + DocumentLineReports::all()
        + PartyBillsReports::all() + QList<const ReportWindowDeclaration *>{&DailySummaryReports::purchasesAndSales()};
}

} // namespace

class tst_EveryReportOnPaper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ReportFixtures::useBuildLibrary();
        m_books = ShopBooks::withTwoDaysOfTrade(15);
        thirdDay();
        QVERIFY(!QTest::currentTestFailed());
        // Books the checker finds sound: what the papers print is read from them.
        const QList<BooksChecker::Violation> v = BooksChecker::check(db());
        QVERIFY2(v.isEmpty(), qPrintable(BooksChecker::report(v)));
    }
    void cleanupTestCase() { m_books.reset(); }

    void everyStylePrints_data();
    void everyStylePrints();
    void everyStyleKeepsItsStatementsValues_data() { everyStylePrints_data(); }
    void everyStyleKeepsItsStatementsValues();
    void stockAtUnitCostCloses_data();
    void stockAtUnitCostCloses();
    void discountDaysPrintAsDates();
    void aReturnTakesOffThePartysBills_data();
    void aReturnTakesOffThePartysBills();
    void typedAccountNumbers_data();
    void typedAccountNumbers();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_EveryReportOnPaper::everyStylePrints_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("style");
    const QList<const ReportWindowDeclaration *> all = everyWindow();
    for (int w = 0; w < all.size(); ++w)
        for (const ReportStyle &s : all.at(w)->styles)
            QTest::newRow(qPrintable(all.at(w)->windowName + u' ' + s.text)) << w << s.text;
}

void tst_EveryReportOnPaper::everyStylePrints()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    const ReportWindowDeclaration &d = *everyWindow().at(window);
    ReportCriteria c;
    QVERIFY2(clerksCriteria(d, style, &c), "no choice of the window's options names the style");
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    if (!r) QSKIP("the window builds nothing for these criteria");
    // Each paper under its row's name, to be read with pdftotext -layout.
    QDir().mkpath(QStringLiteral(RB_PAGES_DIR));
    const QString paper = QString::fromLatin1(QTest::currentDataTag()).trimmed().replace(u' ', u'-');
    QString error;
    QVERIFY2(ReportRun::exportPdf(r, QStringLiteral(RB_PAGES_DIR "/paper-%1-%2.pdf").arg(paper, TestDb::backend()), &error), qPrintable(error));
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QString wrong = lineThatDisagrees(layout);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // A party's or a product's code and title, and a document's or an
    // account's type, print whole.
    QStringList cut;
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.cut && i.row >= 0
                && (i.column.contains(QLatin1String("Title")) || i.column.contains(QLatin1String("Code"))
                    || i.column.contains(QLatin1String("Type"))))
                cut << i.column + u'=' + i.text;
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

// Every style's rows as its report keeps them are the rows its statements
// give, cell for cell (type and value), each field of its template takes
// them as it takes the read's own values, and its pages are the pages of
// those values: as many, every text the same.
void tst_EveryReportOnPaper::everyStyleKeepsItsStatementsValues()
{
    QFETCH(int, window);
    QFETCH(QString, style);
    const ReportWindowDeclaration &d = *everyWindow().at(window);
    ReportCriteria c;
    QVERIFY2(clerksCriteria(d, style, &c), "no choice of the window's options names the style");
    const ReportStyle *s = ReportRunner::styleFor(d, c);
    if (!s) QSKIP("the window builds nothing for these criteria");
    const ReportRead kept = ReportRunner::read(db(), d, c);
    QVERIFY(kept.rows.main);
    // The same statements read at one moment, as the report reads them.
    ReportCriteria asRead = c;
    if (!asRead.databaseKind) asRead.databaseKind = db().dialect().kind();
    std::shared_ptr<ReadValues> main;
    QList<std::shared_ptr<ReadValues>> subs;
    ReportRunner::atOneMoment(db(), *s, [&] {
        if (s->prepare) s->prepare(db(), asRead);
        main = std::make_shared<ReadValues>(db().execStreaming(s->statement(asRead)));
        for (const ReportSubreport &sub : s->subreports) subs << std::make_shared<ReadValues>(db().execStreaming(sub.statement(asRead)));
    });
    QCOMPARE(kept.rows.subreports.size(), subs.size());
    ReportPtr r = (ReportFactory::instance()->*s->method)();
    ReportPtr measure = (ReportFactory::instance()->*s->method)();
    QVERIFY(r && measure);
    ReportRunner::fill(*r, kept.plan, kept.rows);
    ReportRunner::fill(*measure, kept.plan, kept.rows);
    measure->setDataSource(main);
    QString differs = cellThatDiffers(QStringLiteral("main"), *kept.rows.main, *main, r->reportTemplate().fields);
    for (qsizetype i = 0; i < subs.size() && differs.isEmpty(); ++i) {
        const QString name = kept.rows.subreports.at(i).first;
        ReportObject *sub = measure->openSubreport(name);
        if (sub) sub->setDataSource(subs.at(i));
        const QList<ReportField> fields = sub ? sub->reportTemplate().fields : QList<ReportField>();
        differs = cellThatDiffers(name, *kept.rows.subreports.at(i).second, *subs.at(i), fields);
    }
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    ReportLayout pages(r), measured(measure);
    QVERIFY2(pages.isValid(), qPrintable(pages.errorString()));
    QCOMPARE(pages.pageCount(), measured.pageCount());
    QCOMPARE(printedTexts(pages), printedTexts(measured));
}

void tst_EveryReportOnPaper::stockAtUnitCostCloses_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("A") << "Stock Report A";
    QTest::newRow("D") << "Stock Report D";
}

// Valued at the unit cost (20.00 a piece of the carton), the stock opens at
// its opening pieces' cost and closes at its closing pieces' cost: 5,000
// opened, 389 out and 24 back leave 4,635, worth 92,700.00.
void tst_EveryReportOnPaper::stockAtUnitCostCloses()
{
    QFETCH(QString, style);
    ReportCriteria c;
    c.sessionID = 1;
    c.from = QDate(2026, 3, 1);
    c.to = kThirdDay;
    c.decimals = 2;
    c.style = style;
    c.values.insert(QStringLiteral("Cbo_Rate"), QStringLiteral("Last Purchase Rate"));
    c.values.insert(QStringLiteral("dbc_Product"), db().scalar(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = '100000000048'")));
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), StockReports::productWiseStock(), c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("ClosingQty"), 0), QStringLiteral("4,635"));
    QCOMPARE(PrintedFigures::last(layout, QStringLiteral("ClosingValue"), 0), QStringLiteral("92,700.00"));
}

// The day-by-day discount names its days as every report writes a date, on
// either database: the first day over the days, the last under their total.
void tst_EveryReportOnPaper::discountDaysPrintAsDates()
{
    ReportCriteria c;
    c.sessionID = 1;
    c.from = QDate(2026, 3, 1);
    c.to = kThirdDay;
    c.decimals = 2;
    c.style = QStringLiteral("Discount Report A");
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), DailySummaryReports::purchasesAndSales(), c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QStringList texts = printedTexts(layout);
    QVERIFY2(texts.contains(QStringLiteral("786 - 09-Mar-2026")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Total 10-Mar-2026")), qPrintable(texts.join(u'|')));
}

void tst_EveryReportOnPaper::aReturnTakesOffThePartysBills_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("printed");
    // CITY HOSPITAL's six sales come to 39,957.95 (40,012.37 net, 12,189.31
    // paid); the 500.00 it returned, none of it refunded, comes off.
    QTest::newRow("summary") << 0 << QStringList{"39,457.95", "39,512.37", "27,323.06", "-500.00"};
    QTest::newRow("detail") << 1 << QStringList{"39,457.95", "-500.00", "-24"};
}

// With every kind of bill listed, a sale's return is counted against the
// sales it returns: what the party's bills leave owing, less what it paid
// on account (1,627.66 in cash, 2,500.05 by the bank), is its ledger's
// 23,195.35.
void tst_EveryReportOnPaper::aReturnTakesOffThePartysBills()
{
    QFETCH(int, window);
    QFETCH(QStringList, printed);
    ReportCriteria c;
    c.from = QDate(2026, 3, 1);
    c.to = kThirdDay;
    c.decimals = 2;
    c.values.insert(QStringLiteral("dbc_Party"), partyOf("120002"));
    c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("All"));
    const ReportWindowDeclaration &d = window == 0 ? PartyBillsReports::billsSummary() : PartyBillsReports::billsDetail();
    c.style = d.styles.first().text;
    ReportPtr r = ReportRunner::build(*ReportFactory::instance(), d, c);
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const QStringList texts = printedTexts(layout);
    for (const QString &figure : printed) QVERIFY2(texts.contains(figure), qPrintable(figure + QStringLiteral(" in ") + texts.join(u'|')));
}

void tst_EveryReportOnPaper::typedAccountNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the customer's") << "120002" << "CITY HOSPITAL";
    QTest::newRow("a letter after it") << "120002x" << "CITY HOSPITAL";
    QTest::newRow("a party's code typed after it") << "120002120002" << "";
    QTest::newRow("past any account number") << "99999999999999999999" << "";
}

// The account box looks up what is typed: a number no account can have
// names none, on either database, and the window stays open.
void tst_EveryReportOnPaper::typedAccountNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    auto form = openReportWindow(LedgerReports::accountLedger());
    RB_VERIFY_NO_THROW(QTest::keyClicks(form->txt_AccountNo, typed));
    QCOMPARE(form->dbc_AccountTitle->currentText(), chosen);
    QVERIFY(form->isVisible());
}

QTEST_MAIN(tst_EveryReportOnPaper)
#include "tst_EveryReportOnPaper.moc"
