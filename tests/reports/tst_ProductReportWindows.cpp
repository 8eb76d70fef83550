// The purchase analysis and products information windows as the operator
// meets them: the first opening, Show onto the viewer in each report, the
// label strip of the number asked for, and a count beyond a strip refused.

#include "StockBooks.h"
#include "ReportFixtures.h"
#include "ReportWindowOpening.h"

#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/ProductReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace StockBooks;

namespace {

// Gives the index of the first row whose text matches exactly, case included, or -1 when no row
// does.
int rowOf(const DataBoundList *list, const QString &text)
{
    for (int i = 0; i < list->rows().size(); ++i)
        if (list->rows().at(i).text == text) return i;
    return -1;
}

// Picks a style as an operator would. QComboBox emits activated only for a user's choice, not for
// setCurrentIndex, so the signal is sent by hand; without it, slots connected to activated would
// not run.
void chooseStyle(ReportCriteriaForm &f, const QString &style)
{
    const int i = f.Cbo_Style->findText(style);
    f.Cbo_Style->setCurrentIndex(i);
    emit f.Cbo_Style->activated(i);
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, so no test sees the books or
// messages left by another. The expected row counts rest on that fresh start.
class tst_ProductReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = StockBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // Released in the reverse of the order init made them, so the books outlive the message
        // catcher.
        m_messages.reset();
        m_books.reset();
    }

    void theWindowsAreRegistered();
    void purchaseAnalysisWindow();
    void productsWindow();

private:
    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_ProductReportWindows::theWindowsAreRegistered()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    // Walks the declarations themselves, so a report added to all() is checked here without a new
    // line.
    for (const ReportWindowDeclaration *d : ProductReports::all()) {
        // The test owns each created window and deletes it at the end of its turn.
        std::unique_ptr<QWidget> w(registry.create(d->windowName));
        QVERIFY2(w, qPrintable(d->windowName));
        QCOMPARE(w->windowTitle(), d->caption);
    }
}

void tst_ProductReportWindows::purchaseAnalysisWindow()
{
    auto f = openReportWindow(ProductReports::purchaseAnalysis());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Product Wise Purchase Expiry Analysis Report"));
    QCOMPARE(f->dtp_From->value(), CashBooks::firstDay);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate);
    QVERIFY(f->dbc_Session->hasChoice());
    QVERIFY(!f->findChild<DataBoundList *>(QStringLiteral("dbc_Group"))->hasChoice());
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("Cbo_Type"))->currentText(), QStringLiteral("Available Stock"));
    auto *analysis = f->findChild<QCheckBox *>(QStringLiteral("Chk_Analys"));
    QVERIFY(!analysis->isChecked());
    QCOMPARE(analysis->text(), QStringLiteral("Party Wise Purchases Report"));

    // The expiry list of the newest session: its openings carried in.
    f->cmd_Show->click();
    // Runs the event loop until the build ends or the macro times out; the report is read only
    // after that.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_ProductCBR3"));
    QCOMPARE(f->report()->title(), QStringLiteral("Product Wise Expiry Stock Report"));
    QCOMPARE(f->report()->rowCount(), 3);
    // The comparison is exact, down to the leading space and the lack of one after the colon.
    QCOMPARE(f->report()->formula(2).toString(), QStringLiteral(" From :01-Dec-2026 To 15-Dec-2026"));
    QCOMPARE(f->CRViewer->reportSource(), f->report());

    analysis->setChecked(true);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    // Either outcome passes: with no message the party wise report must be there, otherwise the
    // last message must be the no-data one. A message from the first Show would also lead to the
    // second branch.
    if (m_messages->shown().isEmpty()) QCOMPARE(f->report()->name(), QStringLiteral("rpt_PurchaseAnalysisReport"));
    else QCOMPARE(m_messages->lastText(), QStringLiteral("No Data Found To Preview Report...."));
    QVERIFY(f->cmd_Show->isEnabled());
}

void tst_ProductReportWindows::productsWindow()
{
    auto f = openReportWindow(ProductReports::productsInformation());
    QCOMPARE(f->windowTitle(), QStringLiteral("  Products Information Report"));
    // This window has no From box, so the pointer is null here and must not be followed.
    QVERIFY(!f->dtp_From);
    QCOMPARE(f->Cbo_Style->currentText(), QStringLiteral("Style C"));
    QVERIFY(f->findChild<QCheckBox *>(QStringLiteral("Chk_ViewRate"))->isChecked());
    auto *counter = f->findChild<QLineEdit *>(QStringLiteral("txt_Counter"));
    // A failed QVERIFY leaves the test function, so the lines below can use the pointer.
    QVERIFY(counter);
    QCOMPARE(counter->text(), QStringLiteral("0"));
    QCOMPARE(f->criteria().text(QStringLiteral("Opt_Order")), QStringLiteral("Order By Code"));

    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_ProductsInfo"));
    QCOMPARE(f->report()->rowCount(), 4);

    // A strip of the one product chosen, as many labels as typed.
    chooseStyle(*f, QStringLiteral("Style D"));
    auto *product = f->findChild<DataBoundList *>(QStringLiteral("dbc_Product"));
    // The list is chosen from by row number, so the product is looked up by its text first.
    product->choose(rowOf(product, QStringLiteral("PANADOL")));
    counter->setText(QStringLiteral("7"));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_BarCode"));
    // One row per label: 7 typed gives 7 rows, though a single product is chosen.
    QCOMPARE(f->report()->rowCount(), 7);

    // More than a run prints: said, and nothing built.
    const ReportPtr before = f->report();
    counter->setText(QStringLiteral("5000"));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(m_messages->lastText(), QStringLiteral("Labels of one product can be printed 1000 at a time at most."));
    // The 5000 asked for exceeds the 1000 in the message, so the form must still hold the
    // seven-label report saved before the click.
    QCOMPARE(f->report(), before);
    QVERIFY(f->cmd_Show->isEnabled());
}

// Supplies main, which runs the slots. The .moc include below is needed because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_MAIN(tst_ProductReportWindows)
#include "tst_ProductReportWindows.moc"
