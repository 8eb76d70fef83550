// The sticker sheets: which labels a list prints, and the printed pages
// themselves -- every bar code on them read back by a scanner's decoder.

#include "ProductBooks.h"
#include "ReportFixtures.h"
#include "TestDb.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "products/BarcodeSheet.h"
#include "products/ProductRecords.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ProductBooks;

namespace {

// The two lists run parallel: index i is the same product in both. The keys hold until the next
// shelf() call, which empties the tables again.
struct Shelf
{
    DbConnection *db = nullptr;
    qint64 category = 0;
    QList<qint64> products;
    QStringList codes;   // ProductCode: the short code's twelve-digit bar-code number
};

// Three products as style A keeps them: a short code and its bar-code number.
Shelf shelf()
{
    Shelf s;
    DbConnection &db = cleared();
    s.db = &db;
    const qint64 group = addGroup(db, 12, "TABLETS");
    s.category = addCategory(db, group, 3, "PAIN RELIEF");
    const char *shortCodes[] = {"1230001", "1230002", "1230017"};
    const char *titles[] = {"PANADOL EXTRA 500MG TABLETS", "BRUFEN 400MG", "DISPRIN CV 100MG"};
    const char *prices[] = {"125.5", "48.25", "310"};
    for (int i = 0; i < 3; ++i) {
        const QString code = ProductRecords::barcodeNumber(shortCodes[i]);
        // The bar-code number is saved as the product code and the short code as the old code. For
        // 1230001 the number is 000012300013.
        s.products << addProduct(db, code, titles[i], group, s.category, shortCodes[i]);
        s.codes << code;
        // addProduct() takes no price, so it is set afterwards; "125.5" is the price the labels
        // print as Rs.125.50/-.
        db.exec("UPDATE gen_ProductsInfo SET SalePrice = ? WHERE ProductID = ?", {prices[i], s.products.last()});
    }
    return s;
}

// The line's name is only "P0", "P1" and so on, unlike the stored title, so a case can tell which
// of the two a label prints.
BarcodeSheet::Line line(const Shelf &s, int i, int labels)
{
    return BarcodeSheet::Line{s.products.at(i), BarcodeSheet::codeOf(s.products.at(i)), QStringLiteral("P%1").arg(i),
                              Money::fromWhole(labels)};
}

QStringList column(const ReportTable &t, int c)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, c).toString();
    return out;
}

// Switches every decoder off and then only the wanted one on, so bars of another symbology read as
// nothing instead of passing. With --raw the output is the bare text without the symbology's name.
// An image without a readable code gives an empty string, and a tool that does not start or finish
// gives a text no code can equal.
QString zbar(const QString &png, const QString &symbology)
{
    QProcess zbar;
    zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", QStringLiteral("-S%1.enable").arg(symbology), png});
    if (!zbar.waitForFinished(120000)) return "<zbarimg did not finish>";
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

// Renders the PDF's pages at 300 dots an inch and reads every bar code of
// the layout on its own, cut out of its page with the white around it: the
// data row it was printed for, and what a scanner reads there.
QList<QPair<int, QString>> decodedLabels(const ReportPtr &report, const QString &pdf, const QString &symbology)
{
    // pdftoppm writes its page images beside the PDF, named after it with a page number behind.
    const QString dir = QFileInfo(pdf).absolutePath();
    const QString stem = QFileInfo(pdf).completeBaseName();
    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-png", pdf, QDir(dir).filePath(stem)});
    if (!render.waitForFinished(120000) || render.exitCode() != 0) return {{-1, "<pdftoppm failed>"}};
    // Page numbers are padded to one width, so name order is page order. In a kept folder the
    // label cuts of an earlier run match the pattern too, but they sort behind the pages because a
    // digit comes before the "l" of "label".
    const QStringList pages = QDir(dir).entryList({stem + "-*.png"}, QDir::Files, QDir::Name);
    // The layout tells where each bar code stands and which data row it belongs to; the pixels
    // come from the PDF. Both must therefore break the report into the same pages.
    ReportLayout layout(report);
    QList<QPair<int, QString>> found;
    for (int p = 0; p < layout.pageCount(); ++p) {
        if (p >= pages.size()) return {{-1, "<page missing>"}};
        const QImage page(QDir(dir).filePath(pages.at(p)));
        const LaidOutPage laid = layout.page(p);
        // At 300 dots an inch this is about 4.17, since a point is 1/72 inch.
        const qreal scale = page.width() / laid.size.width();   // pixels a point
        for (const LaidOutItem &item : laid.items) {
            // Bars may be a bar-code item or a ready picture, so both are read. A picture with an
            // image that is no bar code would be counted as a label too and upset the caller's
            // count.
            if (item.kind != LaidOutItem::Barcode && !(item.kind == LaidOutItem::Picture && !item.image.isNull()))
                continue;
            const qreal margin = 2.5 / 25.4 * 72;   // 2.5 mm of quiet zone
            // The margin is about 7.1 points, or 30 pixels. The cut is clipped to the page because
            // QImage::copy() fills what lies outside with zero pixels, which are black in an RGB
            // image and would spoil the white a decoder needs around the bars.
            const QRect cut = QRectF(item.rect.adjusted(-margin, -margin, margin, margin).topLeft() * scale,
                                     item.rect.adjusted(-margin, -margin, margin, margin).size() * scale)
                                  .toRect()
                                  .intersected(page.rect());
            // found.size() runs on across the pages, so no two cuts share a name.
            const QString png = QDir(dir).filePath(QStringLiteral("%1-label-%2-%3.png").arg(stem).arg(p).arg(found.size()));
            page.copy(cut).save(png);
            found << qMakePair(item.row, zbar(png, symbology));
        }
    }
    return found;
}

} // namespace

// The cases share one database, but each fills it anew through shelf(), so they can run singly or
// in another order.
class tst_BarcodeSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listRules();
    void labelsInPrintOrder();
    void styleTexts();
    void aCodeTheBarsCannotCarryPrintsNothing();
    void printedPagesDecode_data();
    void printedPagesDecode();
};

void tst_BarcodeSheets::initTestCase()
{
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
    // A missing tool fails the whole run here, with its name as the message, instead of showing up
    // later as unreadable labels.
    for (const char *tool : {"zbarimg", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
}

void tst_BarcodeSheets::listRules()
{
    const Shelf s = shelf();
    BarcodeSheet sheet;
    using F = BarcodeSheet::Focus;
    // Also adds the line when it is accepted, which an empty text stands for. The checks below
    // therefore build on each other and cannot be reordered.
    auto refusal = [&](const BarcodeSheet::Line &l, const QString &style) {
        const std::optional<BarcodeSheet::Refusal> r = sheet.add(l, style);
        return r ? r->text : QString();
    };
    QCOMPARE(refusal(BarcodeSheet::Line{0, {}, {}, Money::fromWhole(2)}, "96"), QStringLiteral("Product Name is Missing"));
    QCOMPARE(refusal(line(s, 0, 0), "96"), QStringLiteral("Product No. Of Sticker Printing Quantity is Missing"));
    QCOMPARE(refusal(line(s, 0, 40), "33"), QStringLiteral("You can Add only 33 No. Of Stickers for this Sheet Style..."));
    QCOMPARE(refusal(line(s, 0, 33), "33"), QString());
    // The sheet is already full with 33 labels, so even one more is refused, and the cursor is to
    // go to the label count.
    QCOMPARE(sheet.add(line(s, 1, 1), "33")->focus, F::Labels);
    // Product 0 is still on the sheet, and a different style does not let it in a second time.
    QCOMPARE(refusal(line(s, 0, 1), "9999"), QStringLiteral("This Product has Been Already Entered..."));
    // Taken back, changed and added again.
    BarcodeSheet::Line back = sheet.takeBack(0);
    back.labels = Money::fromWhole(20);
    QCOMPARE(refusal(back, "33"), QString());
    // 20 and not 53: taking the line back removed its 33 labels, and without that the product
    // would have been refused as already entered.
    QCOMPARE(sheet.total(), Money::fromWhole(20));
    // A style changed after adding is caught at print time.
    sheet.clear();
    // 50 labels pass under style 96 but exceed the 33 of the style chosen for printing below.
    QCOMPARE(refusal(line(s, 0, 50), "96"), QString());
    BarcodeSheet::Print print;
    BarcodeSheet::PrintOptions o;
    o.styleText = "33";
    QCOMPARE(sheet.labels(o, &print)->text, QStringLiteral("You can Add only 33 No. Of Stickers for this Sheet Style..."));
    sheet.clear();
    QCOMPARE(sheet.labels(o, &print)->text, QStringLiteral("Please Add At least one  Sticker for Print Barcode Sheet..."));
    // Typing a code finds the product by its code alone.
    const std::optional<BarcodeSheet::Found> found = BarcodeSheet::findByCode(" " + s.codes.at(1) + " ");
    QVERIFY(found);
    QCOMPARE(found->productId, s.products.at(1));
    QVERIFY(!BarcodeSheet::findByCode("1230002"));   // the old code the list shows is not found again
}

void tst_BarcodeSheets::labelsInPrintOrder()
{
    const Shelf s = shelf();
    BarcodeSheet sheet;
    QVERIFY(!sheet.add(line(s, 0, 2), "96"));
    QVERIFY(!sheet.add(line(s, 1, 1), "96"));
    BarcodeSheet::PrintOptions o;
    o.styleText = "96";
    o.emptyLabels = "3";
    BarcodeSheet::Print print;
    RB_VERIFY_NO_THROW(QVERIFY(!sheet.labels(o, &print)));
    // Three empty labels, two of product 0 and one of product 1 make six rows, with the empty ones
    // in front to skip stickers already used.
    QCOMPARE(print.rows->rowCount(), 6);
    QCOMPARE(column(*print.rows, 0), (QStringList{".", ".", ".", "Rs.125.50/-", "Rs.125.50/-", "Rs.48.25/-"}));
    // The titles are the stored ones, not the "P0" and "P1" that the lines carry.
    QCOMPARE(column(*print.rows, 1).mid(3), (QStringList{"PANADOL EXTRA 500MG TABLETS", "PANADOL EXTRA 500MG TABLETS",
                                                         "BRUFEN 400MG"}));
    // Starts at the last empty label, whose code is blank, so that it carries no bars.
    QCOMPARE(column(*print.rows, 2).mid(2), (QStringList{"", s.codes.at(0), s.codes.at(0), s.codes.at(1)}));
    // A product without a sale price prints no price text.
    s.db->exec("UPDATE gen_ProductsInfo SET SalePrice = NULL WHERE ProductID = ?", {s.products.at(1)});
    // The sheet itself has not changed: the price is read from the database again at each call.
    // Row 5 is the single label of product 1.
    RB_VERIFY_NO_THROW(QVERIFY(!sheet.labels(o, &print)));
    QCOMPARE(print.rows->value(5, 0).toString(), QString());
}

void tst_BarcodeSheets::styleTexts()
{
    const Shelf s = shelf();
    BarcodeSheet sheet;
    QVERIFY(!sheet.add(line(s, 0, 1), "56"));
    BarcodeSheet::PrintOptions o;
    o.styleText = "56";
    o.prefix = ".";   // one character: nothing in front
    BarcodeSheet::Print print;
    QVERIFY(!sheet.labels(o, &print));
    // In this style the second column holds the code as an article number, where style 96 has the
    // title.
    QCOMPARE(print.rows->value(0, 1).toString(), "Art.# : " + s.codes.at(0));
    QCOMPARE(print.rows->value(0, 2).toString(), s.codes.at(0));
    o.prefix = "PK";
    QVERIFY(!sheet.labels(o, &print));
    // The prefix joins the code in the column the bars are made from, so a scanner reads it as
    // well.
    QCOMPARE(print.rows->value(0, 2).toString(), "PK" + s.codes.at(0));
    // The roll hides the rate behind the company name, unless a prefix is in force.
    o.styleText = "9999";
    o.hideRate = true;
    o.companyName = "RAVEN MEDICOS";
    // The prefix is still "PK" from above, so the rate stays visible although hideRate is set.
    QVERIFY(!sheet.labels(o, &print));
    QCOMPARE(print.rows->value(0, 0).toString(), QStringLiteral("Rs.125.50/-"));
    o.prefix = ".";
    QVERIFY(!sheet.labels(o, &print));
    QCOMPARE(print.rows->value(0, 0).toString(), QStringLiteral("RAVEN MEDICOS"));
    // Only the presence of the fourth column's bytes is checked here; printedPagesDecode() scans
    // the printed bars.
    QVERIFY(!print.rows->value(0, 3).toByteArray().isEmpty());
}

void tst_BarcodeSheets::aCodeTheBarsCannotCarryPrintsNothing()
{
    const Shelf s = shelf();
    BarcodeSheet sheet;
    // A product whose codes no EAN-13 symbol can carry stops the print.
    s.db->exec("UPDATE gen_ProductsInfo SET ProductCodeOld = NULL, ProductCode = 'ABC-17' WHERE ProductID = ?",
               {s.products.at(2)});
    // Adding succeeds, because the code is judged only when the labels are made.
    QVERIFY(!sheet.add(BarcodeSheet::Line{s.products.at(2), "ABC-17", "DISPRIN", Money::fromWhole(2)}, "9999"));
    BarcodeSheet::PrintOptions o;
    o.styleText = "9999";
    BarcodeSheet::Print print;
    const std::optional<BarcodeSheet::Refusal> refused = sheet.labels(o, &print);
    QVERIFY(refused);
    // The message names the stored title, although the line was added as just "DISPRIN".
    QVERIFY2(refused->text.contains("DISPRIN CV 100MG") && refused->text.contains("Nothing has been printed"),
             qPrintable(refused->text));
    // On a sheet, a code with a letter the bars cannot carry stops it too.
    s.db->exec("UPDATE gen_ProductsInfo SET ProductCode = ? WHERE ProductID = ?", {QStringLiteral("12\u0628\u0631"), s.products.at(2)});
    // Code 128, which printedPagesDecode() reads on the sheets, can carry ABC-17, hence the Arabic
    // letters stored above. The line on the sheet still says ABC-17, so the refusal depends on the
    // code being read from the database.
    o.styleText = "96";
    const std::optional<BarcodeSheet::Refusal> sheetRefused = sheet.labels(o, &print);
    QVERIFY(sheetRefused && sheetRefused->text.contains("Nothing has been printed"));
}

void tst_BarcodeSheets::printedPagesDecode_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("typedCodes");   // the lines entered by their product codes, not chosen by title
    QTest::newRow("33") << "33" << "." << false;
    QTest::newRow("56") << "56" << "." << false;
    QTest::newRow("65, with a prefix") << "65" << "PK" << false;
    QTest::newRow("96") << "96" << "." << false;
    QTest::newRow("continuous roll") << "9999" << "." << false;
    QTest::newRow("continuous roll, lines entered by their codes") << "9999" << "." << true;
}

void tst_BarcodeSheets::printedPagesDecode()
{
    QFETCH(QString, style);
    QFETCH(QString, prefix);
    QFETCH(bool, typedCodes);
    const Shelf s = shelf();
    BarcodeSheet sheet;
    // Different counts for each product, so that labels swapped between products change the totals
    // compared at the end.
    const int counts[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        BarcodeSheet::Line l = line(s, i, counts[i]);
        // A code typed in the code box is the product code (000012300013), not the short code.
        if (typedCodes) l.code = s.codes.at(i);
        QVERIFY(!sheet.add(l, style));
    }
    BarcodeSheet::PrintOptions o;
    o.styleText = style;
    o.emptyLabels = "1";
    o.prefix = prefix;
    o.companyName = "RAVEN MEDICOS";
    BarcodeSheet::Print print;
    RB_VERIFY_NO_THROW(QVERIFY(!sheet.labels(o, &print)));
    // The report is chosen by the method the style points to. A method not named here falls
    // through to rpt_BarCodeD, so a new one needs its own branch.
    ReportPtr report = ReportFixtures::report(print.style.method == &Cls_Business::rpt_BarCode ? "rpt_BarCode"
                                              : print.style.method == &Cls_Business::rpt_BarCodeA ? "rpt_BarCodeA"
                                              : print.style.method == &Cls_Business::rpt_BarCodeB ? "rpt_BarCodeB"
                                              : print.style.method == &Cls_Business::rpt_BarCodeC ? "rpt_BarCodeC"
                                                                                                  : "rpt_BarCodeD");
    QVERIFY(report);
    report->setTitle("Product Barcode Report");
    report->setDataSource(print.rows);
    report->setFormula(1, o.companyName);

    // Static, so the folder outlives each data row and is removed when the program ends. With
    // RB_SCREENSHOT_DIR set, the PDF, page images and cuts are kept there instead; the two roll
    // rows share one file name, so the later one overwrites the earlier.
    static QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("RB_SCREENSHOT_DIR");
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    const QString pdf = QDir(folder).filePath(QStringLiteral("stickers-%1-%2.pdf").arg(style, TestDb::backend()));
    QString error;
    QVERIFY2(ReportRun::exportPdf(report, pdf, &error), qPrintable(error));

    // Every label's bar code reads as its own product's code.
    const bool roll = style == "9999";
    const QList<QPair<int, QString>> labels = decodedLabels(report, pdf, roll ? "ean13" : "code128");
    // Six and not seven: 3 + 1 + 2 labels carry bars, and the one empty label in front has none.
    QCOMPARE(labels.size(), 6);
    QStringList read;
    for (const auto &[row, text] : labels) {
        // On the roll the short code's EAN-13, whose last twelve digits are the product code.
        const QString code = print.rows->value(row, 2).toString();
        // Product 0 reads as 0000012300013 on the roll, thirteen digits, and as PK000012300013 on
        // the sheet with a prefix.
        QCOMPARE(text, roll ? QStringLiteral("0") + code : code);
        read << text;
    }
    // Built from the shelf and the counts, not from print.rows: the check above would also pass if
    // the rows themselves held wrong codes. The prefix counts only from two characters on, and the
    // roll's bars leave it out. Both lists are sorted because only which codes were printed, and
    // how often, matters here.
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < counts[i]; ++k)
            expected << (roll ? QStringLiteral("0") : prefix.size() >= 2 ? prefix : QString()) + s.codes.at(i);
    read.sort();
    expected.sort();
    QCOMPARE(read, expected);
}

QTEST_MAIN(tst_BarcodeSheets)
#include "tst_BarcodeSheets.moc"
