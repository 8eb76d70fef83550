// The print road: print-out asks nothing and, on a computer without a
// printer, leaves the report as a PDF file in the user's print folder and says
// where; tests see print-outs through the capture; the viewer's zoom follows
// the width of the screen.

#include "ReportFixtures.h"

#include "platform/report/ReportPrintCapture.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/UserOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the print, capture, zoom and PDF export calls of ReportRun against a temporary directory
// instead of the user's own folders. initTestCase turns printers off and points the PrintFolder
// option at a Prints folder in that directory, so print-outs land there as PDF files the tests can
// count. Qt Test runs the slots in the order they are declared, and the tests share both the
// folder and the options. The order therefore matters: the first print test expects to find
// exactly one file.
class tst_ReportRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutPrinterThePrintGoesToAPdfFile();
    void twoPrintsNeverOverwriteEachOther();
    void captureTakesThePrintOuts();
    void zoomFollowsTheScreenWidth_data();
    void zoomFollowsTheScreenWidth();
    void exportWritesAPdf();
    void printFolderDefaultsToTheUsersDocuments();
    void printOutUsesTheChosenPrinter_data();
    void printOutUsesTheChosenPrinter();

private:
    // Deleted with its contents when the test object is destroyed, so the PDFs last through all
    // the tests but not beyond the run.
    QTemporaryDir m_prints;
};

void tst_ReportRun::initTestCase()
{
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
    // Only the parent directory exists at this point; the first print-out has to create Prints
    // itself.
    UserOptions::setValue(QStringLiteral("PrintFolder"), m_prints.path() + QStringLiteral("/Prints"));
}

void tst_ReportRun::withoutPrinterThePrintGoesToAPdfFile()
{
    ScriptedMessages messages;
    QVERIFY(ReportRun::printOut(ReportFixtures::saleSlip()));
    QCOMPARE(messages.shown().size(), 1);
    const QStringList files = QDir(m_prints.path() + QStringLiteral("/Prints")).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(QStringLiteral("SALES INVOICE ")));
    const QString path = QDir(m_prints.path() + QStringLiteral("/Prints")).filePath(files.first());
    // filePath() joins with forward slashes while the message shows the platform's own separators,
    // so the path is converted before the search.
    QVERIFY(messages.lastText().contains(QDir::toNativeSeparators(path)));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5).startsWith("%PDF"));
}

void tst_ReportRun::twoPrintsNeverOverwriteEachOther()
{
    ScriptedMessages messages;
    // A title with path marks in it still names a file in the print folder.
    ReportPtr r = ReportFixtures::cashPaymentVoucher();
    r->setTitle(QStringLiteral("../../Cash Payment Voucher"));
    QVERIFY(ReportRun::printOut(r));
    QVERIFY(ReportRun::printOut(r));
    // The same title is printed twice, so a count of 2 shows that the second print took a new
    // name. The leading wildcard allows for whatever the path marks were turned into.
    const QStringList files = QDir(m_prints.path() + QStringLiteral("/Prints")).entryList({QStringLiteral("*Cash Payment Voucher*.pdf")});
    QCOMPARE(files.size(), 2);
    QVERIFY(QDir(m_prints.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

void tst_ReportRun::captureTakesThePrintOuts()
{
    ScriptedMessages messages;
    // Earlier tests have left PDFs here, so the count is compared with this starting value and not
    // with zero.
    const int before = int(QDir(m_prints.path() + QStringLiteral("/Prints")).entryList({QStringLiteral("*.pdf")}).size());
    ReportPtr slip = ReportFixtures::saleSlip();
    {
        // The capture lasts only as long as this block; once it is destroyed, active() must be
        // false again.
        ReportPrintCapture prints;
        QVERIFY(ReportRun::printOut(slip));
        QVERIFY(ReportRun::printOut(slip));
        QCOMPARE(prints.count(), 2);
        QCOMPARE(prints.last(), slip);
    }
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(int(QDir(m_prints.path() + QStringLiteral("/Prints")).entryList({QStringLiteral("*.pdf")}).size()), before);
    QVERIFY(!ReportPrintCapture::active());
}

void tst_ReportRun::zoomFollowsTheScreenWidth_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("zoom");
    QTest::newRow("small screen: page width") << 125 << 800 << 1;
    // At 15 twips to the pixel, 1000 pixels make 15000 twips, which still gives zoom 1; 1001
    // pixels make 15015 and keep the window's own percentage.
    QTest::newRow("15000 twips exactly") << 125 << 1000 << 1;
    QTest::newRow("wider screen: the window's own") << 125 << 1001 << 125;
    QTest::newRow("voucher windows") << 110 << 1920 << 110;
}

void tst_ReportRun::zoomFollowsTheScreenWidth()
{
    QFETCH(int, percent);
    QFETCH(int, screenWidth);
    QFETCH(int, zoom);
    QCOMPARE(ReportRun::previewZoom(percent, screenWidth), zoom);
}

void tst_ReportRun::exportWritesAPdf()
{
    // This file lies beside Prints, not in it. twoPrintsNeverOverwriteEachOther expects no PDF at
    // this level, so it has to run before this test.
    const QString path = m_prints.filePath(QStringLiteral("tb.pdf"));
    QString error;
    QVERIFY2(ReportRun::exportPdf(ReportFixtures::trialBalance(), path, &error), qPrintable(error));
    QVERIFY(QFile(path).size() > 1000);
    QVERIFY(!ReportRun::exportPdf(nullptr, path, &error));
}

void tst_ReportRun::printFolderDefaultsToTheUsersDocuments()
{
    UserOptions::remove(QStringLiteral("PrintFolder"));
    QVERIFY(ReportRun::printFolder().endsWith(QStringLiteral("Ravenbook Prints")));
    // Puts the test folder back, so that later print-outs don't go to the user's documents.
    UserOptions::setValue(QStringLiteral("PrintFolder"), m_prints.path() + QStringLiteral("/Prints"));
    QCOMPARE(ReportRun::printFolder(), m_prints.path() + QStringLiteral("/Prints"));
}

void tst_ReportRun::printOutUsesTheChosenPrinter_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("used");
    QTest::newRow("none chosen: the system's default") << "" << "Office Laser";
    QTest::newRow("the chosen one") << "Counter Slip" << "Counter Slip";
    // The fallback applies to this print only: the result is Office Laser, yet the stored option
    // must still read Old Dot Matrix.
    QTest::newRow("chosen, since taken away") << "Old Dot Matrix" << "Office Laser";
}

void tst_ReportRun::printOutUsesTheChosenPrinter()
{
    QFETCH(QString, chosen);
    QFETCH(QString, used);
    // Each row starts with no stored choice; otherwise the first row, which sets none, could pick
    // up an old one.
    UserOptions::remove(QStringLiteral("DefaultPrinter"));
    if (!chosen.isEmpty()) ReportRun::setChosenPrinter(chosen);
    // The printer list and the default are passed in, so the result doesn't depend on the printers
    // installed on the computer.
    QCOMPARE(ReportRun::chosenPrinterName({QStringLiteral("Office Laser"), QStringLiteral("Counter Slip")},
                                          QStringLiteral("Office Laser")),
             used);
    // The choice is kept for the user, not only for this run.
    QCOMPARE(UserOptions::value(QStringLiteral("DefaultPrinter")), chosen);
    UserOptions::remove(QStringLiteral("DefaultPrinter"));
}

QTEST_MAIN(tst_ReportRun)
#include "tst_ReportRun.moc"
