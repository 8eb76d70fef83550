// The all products stock report window as the operator meets it: the first
// opening with the first group chosen, the group, category and product
// lists narrowing one another, the code box, the window's own date rule and
// the expiry style's date, and Show putting the report on the viewer or
// saying there is nothing to show.

#include "StockBooks.h"
#include "ReportFixtures.h"

#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/StockReports.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace StockBooks;

// Unlike the page tests, each test here gets fresh books and a fresh message recorder, so a choice
// or a message left by one cannot reach the next. The windows themselves are local to the tests.
class tst_StockReportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    // Qt Test runs this before each test function and before each data row, so the code box rows
    // start from new books as well.
    void init()
    {
        m_books = StockBooks::fresh();
        // Takes the place of message boxes, so that a message does not wait for a click and its
        // text can be read by the test.
        m_messages = std::make_unique<ScriptedMessages>();
        DbConnection &db = *m_books;
        // The second group is marked discontinued on purpose, since firstOpening checks that such
        // a group is still listed. Its ID is kept to tie the category and the product below to it.
        m_other = int(db.insertReturning(
            QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (92, 'ZZ COSMETICS', 1)"), {},
            QStringLiteral("GroupID")));
        db.exec(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID, Discontinue) VALUES (2, 'CREAMS', ?, 0)"),
                {m_other});
        // The short code 123 gives the code box test something to find behind leading zeros. The
        // category is looked up by its title because its ID is not known here.
        db.exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, GroupID, CategoryID, Discontinue)"
                               " VALUES ('123', 'ZZ CREAM', ?, (SELECT CategoryID FROM gen_CategoryInfo WHERE CategoryTitle = 'CREAMS'), 0)"),
                {m_other});
    }
    // Releases in the reverse order of init. The test's window is gone by then, as it is a local
    // of the test function.
    void cleanup()
    {
        m_messages.reset();
        m_books.reset();
    }

    void firstOpening();
    void groupCategoryAndProductNarrowEachOther();
    void codeBox_data();
    void codeBox();
    void datesFollowFromAndTheExpiryStyle();
    void showPutsTheReportOnTheViewer();
    void productLedgerWantsAProduct();

private:
    // The caller owns the window. A window that does not become active only gives a warning, so
    // the tests that do not depend on focus can still run.
    std::unique_ptr<ReportCriteriaForm> open()
    {
        auto form = std::make_unique<ReportCriteriaForm>(StockReports::productWiseStock());
        form->show();
        form->activateWindow();
        if (!Waits::active(form.get())) qWarning("the window did not become active");
        return form;
    }
    // Looks a widget up by its object name and ends the whole run if it is missing, so callers use
    // the result without a null check.
    template<class T> static T *child(const ReportCriteriaForm &f, const char *name)
    {
        T *w = f.findChild<T *>(QString::fromLatin1(name));
        if (!w) qFatal("no %s", name);
        return w;
    }
    static QStringList titles(const DataBoundList *list)
    {
        QStringList out;
        for (const auto &r : list->rows()) out << r.text;
        return out;
    }

    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
    int m_other = 0;
};

void tst_StockReportWindow::firstOpening()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    // Checks that the window can be made by its registered name. The rest of the test uses a form
    // opened directly.
    std::unique_ptr<QWidget> registered(registry.create(QStringLiteral("frm_rpt_ProductWiseStockReport")));
    QVERIFY(registered);

    auto f = open();
    QCOMPARE(f->windowTitle(), QStringLiteral("  All Products Stock Report"));
    QCOMPARE(f->lbl_Caption->text(), QStringLiteral("All Products Stock Report"));
    QCOMPARE(f->Cbo_Style->count(), 9);
    QCOMPARE(f->Cbo_Style->currentText(), QStringLiteral("Stock Report A"));
    // The style list's label, by the box it names.
    QString styleLabel;
    // The label is found through its buddy, which also proves that it is tied to the style box.
    for (const QLabel *l : f->findChildren<QLabel *>())
        if (l->buddy() == f->Cbo_Style) styleLabel = l->text();
    QCOMPARE(styleLabel, QStringLiteral("Style Type"));
    QCOMPARE(child<QComboBox>(*f, "Cbo_Type")->currentText(), QStringLiteral("Available Stock"));
    QCOMPARE(child<QComboBox>(*f, "Cbo_Rate")->currentText(), QStringLiteral("Last Purchase Rate"));
    QCOMPARE(f->dtp_From->value(), CashBooks::workingDate);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate);
    // The first group in title order stands chosen (a discontinued one is
    // listed too); the categories and products are that group's.
    auto *group = child<DataBoundList>(*f, "dbc_Group");
    QCOMPARE(group->currentText(), QStringLiteral("AAA MEDICINES"));
    QVERIFY(titles(group).contains(QStringLiteral("ZZ COSMETICS")));
    QCOMPARE(titles(child<DataBoundList>(*f, "dbc_Category")), QStringList{"TABLETS"});
    QCOMPARE(titles(child<DataBoundList>(*f, "dbc_Product")), (QStringList{"BRUFEN", "PANADOL", "SURBEX", "ZERODOL"}));
    QCOMPARE(titles(child<DataBoundList>(*f, "dbc_Brand")), QStringList{"GSK"});
    // The criteria carry the group's ID, not the title shown in the list.
    QCOMPARE(f->criteria().value(QStringLiteral("dbc_Group")).toInt(), medicines());
}

void tst_StockReportWindow::groupCategoryAndProductNarrowEachOther()
{
    auto f = open();
    auto *group = child<DataBoundList>(*f, "dbc_Group");
    auto *category = child<DataBoundList>(*f, "dbc_Category");
    auto *product = child<DataBoundList>(*f, "dbc_Product");
    auto *code = child<QLineEdit>(*f, "txt_PCode");
    category->choose(0);
    // Row 1 of the medicines in title order is PANADOL, so choosing from the list must fill in its
    // code.
    product->choose(1);
    QCOMPARE(code->text(), QStringLiteral("100000000001"));

    // A new group drops the category, the product and the code together. Otherwise the criteria
    // could hold a product outside the group chosen.
    group->choose(titles(group).indexOf(QStringLiteral("ZZ COSMETICS")));
    QVERIFY(!category->hasChoice());
    QVERIFY(!product->hasChoice());
    QVERIFY(code->text().isEmpty());
    QCOMPARE(titles(category), QStringList{"CREAMS"});
    QCOMPARE(titles(product), QStringList{"ZZ CREAM"});

    // No group: every category, every product in use.
    group->choose(-1);
    QCOMPARE(titles(category), (QStringList{"CREAMS", "TABLETS"}));
    // The four medicines and ZZ CREAM. The discontinued group does not hide its product, which is
    // itself in use.
    QCOMPARE(titles(product).size(), 5);
    // With no group chosen, the category alone must narrow the products.
    category->choose(titles(category).indexOf(QStringLiteral("TABLETS")));
    QCOMPARE(titles(product), (QStringList{"BRUFEN", "PANADOL", "SURBEX", "ZERODOL"}));
}

void tst_StockReportWindow::codeBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("product");
    QTest::newRow("leading zeros") << QStringLiteral("00123") << QStringLiteral("ZZ CREAM");
    QTest::newRow("twelve digits") << QStringLiteral("100000000003") << QStringLiteral("SURBEX");
    // The digits after the letter are an existing code, so this row shows that the letter is not
    // simply skipped. An empty product means that nothing may be chosen.
    QTest::newRow("a letter first") << QStringLiteral("A123") << QString();
    QTest::newRow("no such code") << QStringLiteral("555") << QString();
}

void tst_StockReportWindow::codeBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, product);
    auto f = open();
    // The window opens on the first group, whose products do not include ZZ CREAM, so the group is
    // cleared to bring it within reach.
    child<DataBoundList>(*f, "dbc_Group")->choose(-1);
    auto *code = child<QLineEdit>(*f, "txt_PCode");
    code->setFocus();
    // The text is typed key by key, as an operator would do it, because QLineEdit does not emit
    // textEdited for text set by code.
    QTest::keyClicks(code, typed);
    auto *list = child<DataBoundList>(*f, "dbc_Product");
    QCOMPARE(list->hasChoice() ? list->currentText() : QString(), product);
    // Selecting all first lets one Backspace empty the box, and an empty box must drop the product
    // chosen.
    code->selectAll();
    QTest::keyClick(code, Qt::Key_Backspace);
    QVERIFY(!list->hasChoice());
}

void tst_StockReportWindow::datesFollowFromAndTheExpiryStyle()
{
    auto f = open();
    f->dtp_To->setValue(QDate(2026, 12, 31));
    f->dtp_From->setValue(QDate(2026, 12, 1));
    // The signal is sent by hand in place of an operator's edit. The end date then follows the
    // start, here back from 31 to 1 December.
    emit f->dtp_From->valueEdited(QDate(2026, 12, 1));
    QCOMPARE(f->dtp_To->value(), QDate(2026, 12, 1));

    // The trailing space belongs to the style's text. findText matches exactly by default, so
    // without it the result would be -1.
    const int expiry = f->Cbo_Style->findText(QStringLiteral("Expiry Stock Report "));
    QVERIFY(expiry >= 0);
    f->Cbo_Style->setCurrentIndex(expiry);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it. The end date goes to 180 days after the working date, and the start stays
    // as it was.
    emit f->Cbo_Style->activated(expiry);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate.addDays(180));
    QCOMPARE(f->dtp_From->value(), QDate(2026, 12, 1));
    f->dtp_From->setValue(QDate(2026, 12, 2));
    emit f->dtp_From->valueEdited(QDate(2026, 12, 2));
    QCOMPARE(f->dtp_To->value(), QDate(2026, 12, 2));
}

void tst_StockReportWindow::showPutsTheReportOnTheViewer()
{
    auto f = open();
    f->dtp_From->setValue(QDate(2026, 12, 5));
    f->dtp_To->setValue(QDate(2026, 12, 15));
    f->cmd_Show->click();
    // The build goes on after the click returns, so the test keeps the event loop running until it
    // has ended. Reading the report at once would be too early.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_ProductCBR"));
    QCOMPARE(f->report()->rowCount(), 3);
    QCOMPARE(f->CRViewer->reportSource(), f->report());
    QVERIFY(m_messages->shown().isEmpty());

    // The other group has nothing on hand: nothing to show, and the viewer
    // keeps the report it had.
    const ReportPtr before = f->report();
    auto *group = child<DataBoundList>(*f, "dbc_Group");
    group->choose(titles(group).indexOf(QStringLiteral("ZZ COSMETICS")));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(m_messages->lastText(), QStringLiteral("No Data Found To Preview Report...."));
    QCOMPARE(f->CRViewer->reportSource(), before);
    // Show has to be usable again after a run that found nothing.
    QVERIFY(f->cmd_Show->isEnabled());

    // The expiry style works its pieces out on the build's own connection:
    // PANADOL's 100 left in 2027 on its line of 50 expiring 31-Mar-2027.
    group->choose(titles(group).indexOf(QStringLiteral("AAA MEDICINES")));
    // Moves the start from 5 December to the working date. The expiry style then sets the end to
    // 180 days after it.
    f->dtp_From->setValue(CashBooks::workingDate);
    const int expiry = f->Cbo_Style->findText(QStringLiteral("Expiry Stock Report "));
    f->Cbo_Style->setCurrentIndex(expiry);
    emit f->Cbo_Style->activated(expiry);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_ProductCBR3"));
    QCOMPARE(f->report()->rowCount(), 2);
}

// This window has other defaults: it starts on the first day instead of the working date, and no
// group is chosen.
void tst_StockReportWindow::productLedgerWantsAProduct()
{
    auto f = std::make_unique<ReportCriteriaForm>(StockReports::productLedger());
    f->show();
    QVERIFY(Waits::exposed(f.get()));
    QCOMPARE(f->windowTitle(), QStringLiteral("  Product Wise Stock Report"));
    QCOMPARE(f->dtp_From->value(), CashBooks::firstDay);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate);
    QVERIFY(!child<DataBoundList>(*f, "dbc_Group")->hasChoice());
    f->cmd_Show->click();
    // Checked straight after the click, with no waiting: a missing product must be refused before
    // a build begins, leaving only the message and no report.
    QVERIFY(!f->isBuilding());
    QCOMPARE(m_messages->lastText(), QStringLiteral("Pleases Select A Valid Product Title To View its Ledger."));
    QVERIFY(!f->report());

    auto *code = child<QLineEdit>(*f, "txt_PCode");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("100000000001"));
    // The code typed is enough to choose the product, though no group has been picked.
    QCOMPARE(child<DataBoundList>(*f, "dbc_Product")->currentText(), QStringLiteral("PANADOL"));
    f->dbc_Session->choose(1);   // 2026, the whole year
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(f->report());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_ProductLedgerReport"));
    QCOMPARE(f->report()->rowCount(), 4);
}

QTEST_MAIN(tst_StockReportWindow)
#include "tst_StockReportWindow.moc"
