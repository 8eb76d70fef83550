// Prints the forms a shop hands out (the sale slips, a cash voucher, the
// invoices, the trial balance, an account ledger and a sheet of bar-code stickers) to
// PDF files in the build folder, where they can be turned into pictures and
// looked at, and checks that each comes out on paper of the right size.

#include "ReportFixtures.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_ReportSamples : public QObject
{
    Q_OBJECT
private slots:
    void printsToPdf_data();
    void printsToPdf();
};

void tst_ReportSamples::printsToPdf_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<double>("widthMm");
    QTest::newRow("sale slip") << "sale_slip" << 80.0;
    QTest::newRow("cash payment voucher") << "cash_voucher" << 210.0;
    QTest::newRow("purchase invoice") << "purchase_invoice" << 210.0;
    QTest::newRow("trial balance") << "trial_balance" << 210.0;
    QTest::newRow("bar-code sheet") << "barcode_sheet" << 210.0;
    QTest::newRow("sale slip B") << "sale_slip_b" << 80.0;
    QTest::newRow("sales invoice style 1A") << "invoice_style1a" << 148.0;
    QTest::newRow("account ledger") << "account_ledger" << 210.0;
}

void tst_ReportSamples::printsToPdf()
{
    QFETCH(QString, form);
    QFETCH(double, widthMm);
    ReportPtr r;
    if (form == QLatin1String("sale_slip")) r = ReportFixtures::saleSlip();
    else if (form == QLatin1String("cash_voucher")) r = ReportFixtures::cashPaymentVoucher();
    else if (form == QLatin1String("purchase_invoice")) r = ReportFixtures::purchaseInvoiceStyle1();
    else if (form == QLatin1String("trial_balance")) r = ReportFixtures::trialBalance();
    else if (form == QLatin1String("sale_slip_b")) r = ReportFixtures::saleSlipB();
    else if (form == QLatin1String("invoice_style1a")) r = ReportFixtures::invoiceStyle1A();
    else if (form == QLatin1String("account_ledger")) r = ReportFixtures::accountLedger();
    else r = ReportFixtures::barCodeSheet();
    QVERIFY(r);
    ReportLayout layout(r);
    QVERIFY2(layout.isValid(), qPrintable(layout.errorString()));
    const LaidOutPage first = layout.page(0);
    QVERIFY(!first.isNull());
    QCOMPARE(qRound(first.size.width() * 25.4 / 72.0), qRound(widthMm));
    const QString dir = QStringLiteral(RB_SAMPLES_DIR);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(form + QStringLiteral(".pdf"));
    QFile::remove(path);
    QString error;
    QVERIFY2(ReportPainter::writePdf(layout, path, &error), qPrintable(error));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5).startsWith("%PDF"));
}

QTEST_MAIN(tst_ReportSamples)
#include "tst_ReportSamples.moc"
