// The invoice report windows as the operator meets them: the sales summary's
// first opening as a letter of the day's panel bills, its lists kept apart
// from the panel invoice's own, Enter running Show from any box, the
// document-number boxes taking only numbers, the party boxes narrowing from
// region to party; the purchase summary's types and paid marks; the detail
// window's styles, its product list with F1, and Show onto the viewer.

#include "InvoiceBooks.h"
#include "ReportFixtures.h"

#include "platform/picklist/PickListWindow.h"
#include "platform/picklist/PickSearch.h"
#include "platform/report/ReportView.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/InvoiceReports.h"
#include "ReportWindowOpening.h"
#include "reports/windows/ReportCriteriaForm.h"
#include "reports/windows/ReportsWindows.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace InvoiceBooks;

namespace {

// The titles come in the order of rows(), and comparing string lists compares order too, so a
// check on the result also pins the sorting. The narrowing test searches it for the row number
// that choose() wants.
QStringList texts(const DataBoundList *list)
{
    QStringList out;
    for (const auto &row : list->rows()) out << row.text;
    return out;
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Looks the widget up by object name and type at any depth; a name worn by another type counts as
// missing. A missing widget ends the whole run through qFatal, because QVERIFY leaves with a bare
// return and cannot stand in a function that returns a value.
template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

// A picture of the window for whoever looks it over.
void picture(QWidget &w, const QString &name)
{
    // Without the variable nothing is saved. The folder must exist already, as save() makes none.
    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test goes
    // on with its next line.
    if (const QString folder = qEnvironmentVariable("RB_WINDOW_PICTURES"); !folder.isEmpty())
        QVERIFY(w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

// init runs before every test and every data row and cleanup after it, so no test meets books
// another one has changed. The windows are locals of the tests and are gone before cleanup takes
// away the messages and then the connection.
class tst_InvoiceReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFixtures::useBuildLibrary(); }
    void init()
    {
        m_books = InvoiceBooks::fresh();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_books.reset();
    }

    void theWindowsAreRegistered();
    void salesSummaryOpensAsTheDaysPanelLetter();
    void enterInAnyBoxRunsShow();
    void numberBoxesTakeOnlyNumbers_data();
    void numberBoxesTakeOnlyNumbers();
    void salesSummaryBoxesNarrowFromRegionToParty();
    void purchaseSummaryShowsTheReturns();
    void detailWindowStylesAndProductPick();

private:
    std::unique_ptr<DbConnection> m_books;
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_InvoiceReportWindows::theWindowsAreRegistered()
{
    WindowRegistry registry;
    registerReportsWindows(registry);
    // Walks the declarations instead of naming windows, so one added to all() is checked without a
    // change here. It must be registered under its own windowName, and its window must carry its
    // caption.
    for (const ReportWindowDeclaration *d : InvoiceReports::all()) {
        std::unique_ptr<QWidget> w(registry.create(d->windowName));
        QVERIFY2(w, qPrintable(d->windowName));
        QCOMPARE(w->windowTitle(), d->caption);
    }
}

void tst_InvoiceReportWindows::salesSummaryOpensAsTheDaysPanelLetter()
{
    // The margins must stand in the configuration before Show is clicked. 1440 and 720 twips, an
    // inch and half an inch, are expected back on the report after the first run.
    AppConfig::mutableValues().LabReportTopMargin = 1440;
    AppConfig::mutableValues().LabReportBotttomMargin = 720;
    auto f = openReportWindow(InvoiceReports::salesSummary());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Invoice Wise Sales Summary Report"));
    QCOMPARE(f->lbl_Caption->text(), QStringLiteral("Invoice Wise Sales Summary Report"));
    // The pointer is null in this window; the detail window's test finds four styles behind it.
    QVERIFY(!f->Cbo_Style);
    QCOMPARE(child<QComboBox>(*f, "Cbo_Type")->currentText(), QStringLiteral("PANEL Summary A"));
    QVERIFY(!child<QComboBox>(*f, "Cbo_Type")->isEditable());
    QCOMPARE(child<QComboBox>(*f, "Cbo_OPD")->currentText(), QStringLiteral("ALL"));
    QVERIFY(child<QCheckBox>(*f, "Chk_HideCompany")->isChecked());
    QVERIFY(child<QCheckBox>(*f, "Chk_HideHF")->isChecked());
    QVERIFY(child<QRadioButton>(*f, "Opt_All")->isChecked());
    // Both dates start on the working date, 15 December 2026, so the first Show covers one day and
    // its caption says "Dated" with a single date instead of "From" and "To".
    QCOMPARE(f->dtp_From->value(), CashBooks::workingDate);
    QCOMPARE(f->dtp_To->value(), CashBooks::workingDate);
    // The panel invoice's own lists stay apart: designations and the
    // retired/serving choices in boxes of their own, never among the regions
    // and areas.
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_Region")), (QStringList{"GENERAL", "NORTH", "Station"}));
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_Area")),
             (QStringList{"CANTT", "GENERAL", "KARACHI FIELD", "SELF", "SUKKUR FIELD", "WIFE"}));
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_Desg")), (QStringList{"MANAGER", "CLERK"}));
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_Ret")), (QStringList{"RETIRED", "SERVING"}));

    // Show at once: the day's panel bills (there are none) as a letter.
    f->cmd_Show->click();
    // The build goes on after the click returns. QTRY_VERIFY keeps the event loop turning until it
    // ends, and the report is read only after that.
    QTRY_VERIFY(!f->isBuilding());
    QVERIFY(m_messages->shown().isEmpty());
    ReportPtr r = f->report();
    QVERIFY(r);
    QCOMPARE(r->name(), QStringLiteral("rpt_PanelA"));
    QCOMPARE(r->rowCount(), 0);
    QCOMPARE(r->title(), QString());
    QCOMPARE(r->formula(1).toString(), QString());
    QCOMPARE(r->formula(2).toString(), InvoiceReports::addresseeBlock(QString()) + QStringLiteral(",  Dated :15-Dec-2026"));
    QCOMPARE(r->formula(3).toString(), QString());
    QCOMPARE(r->formula(4).toString(), QStringLiteral("0"));
    QCOMPARE(r->topMargin(), std::optional<int>(1440));
    QCOMPARE(r->bottomMargin(), std::optional<int>(720));
    QCOMPARE(f->CRViewer->reportSource(), r);

    // Out of letter mode, the month's bills with the company and the header.
    child<QCheckBox>(*f, "Chk_HideCompany")->setChecked(false);
    child<QCheckBox>(*f, "Chk_HideHF")->setChecked(false);
    // To stays at 15 December, so the range now takes in the three panel bills that the single day
    // missed.
    f->dtp_From->setValue(QDate(2026, 12, 1));
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    r = f->report();
    QCOMPARE(r->rowCount(), 3);
    QCOMPARE(r->title(), QStringLiteral("Invoice Wise Summary Report"));
    QCOMPARE(r->formula(1).toString(), QStringLiteral("AL-NOOR PHARMACY"));
    QCOMPARE(r->formula(4).toString(), QStringLiteral("1"));
    // Outside letter mode the margin has no value at all, which is not the same as a margin of 0.
    QVERIFY(!r->topMargin());
    picture(*f, QStringLiteral("frm_rpt_SalesSummaryReport"));
}

void tst_InvoiceReportWindows::enterInAnyBoxRunsShow()
{
    auto f = openReportWindow(InvoiceReports::salesSummary());
    auto *type = child<QComboBox>(*f, "Cbo_Type");
    type->setCurrentIndex(type->findText(QStringLiteral("SALES")));
    f->dtp_From->setValue(QDate(2026, 12, 1));
    // Counting the ended builds ties each Enter to a build. isBuilding() alone could not tell a
    // build that has finished from one that never began.
    QSignalSpy built(f.get(), &ReportCriteriaForm::buildEnded);
    int shows = 0;
    // No party is chosen when Enter reaches the party list, the case where a pick list might come
    // up instead of the report. The criteria stay the same from box to box, so every run must
    // bring the same 4 sales.
    for (QWidget *box : QList<QWidget *>{child<QLineEdit>(*f, "txt_ArmyNo"), f->dbc_Party, f->txt_PartyCode,
                                         child<QLineEdit>(*f, "txt_InvNoFrom"), type}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        ++shows;
        QTRY_COMPARE(built.count(), shows);
        QVERIFY2(f->report(), qPrintable(box->objectName()));
        QCOMPARE(f->report()->rowCount(), 4);
    }
    // Enter in the party list without a party ran the report, no pick list.
    QVERIFY(!PickSearch::shared().window() || !PickSearch::shared().window()->isVisible());
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_InvoiceReportWindows::numberBoxesTakeOnlyNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << "1205" << "" << "1205";
    QTest::newRow("a decimal point") << "12.5" << "" << "12.5";
    QTest::newRow("letters, blanks and signs refused") << "1a 2-+$,3" << "" << "123";
    QTest::newRow("a pasted amount with a comma is refused whole") << "7" << "1,000" << "7";
    QTest::newRow("a pasted number") << "" << "42" << "42";
}

void tst_InvoiceReportWindows::numberBoxesTakeOnlyNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    auto f = openReportWindow(InvoiceReports::invoiceDetail());
    auto *box = child<QLineEdit>(*f, "txt_InvNoFrom");
    box->setFocus();
    QTest::keyClicks(box, typed);
    // insert() has the validator judge the text in one piece, while keyClicks sends one character
    // at a time. "7" with "1,000" would make "71,000", which is refused, so "7" stays; "1a 2-+$,3"
    // typed loses just the refused keys and leaves "123".
    if (!pasted.isEmpty()) box->insert(pasted);
    QCOMPARE(box->text(), kept);
    // The customer number takes any text, up to ten characters.
    auto *id = child<QLineEdit>(*f, "txt_ArmyNo");
    id->setFocus();
    QTest::keyClicks(id, QStringLiteral("O'NEIL-12 345"));
    // O'NEIL-12 and the blank after it make ten characters, so 345 finds no room. The closing
    // blank is kept, not trimmed.
    QCOMPARE(id->text(), QStringLiteral("O'NEIL-12 "));
}

void tst_InvoiceReportWindows::salesSummaryBoxesNarrowFromRegionToParty()
{
    auto f = openReportWindow(InvoiceReports::salesSummary());
    auto *region = child<DataBoundList>(*f, "dbc_Region");
    auto *area = child<DataBoundList>(*f, "dbc_Area");
    auto *sector = child<DataBoundList>(*f, "dbc_Sector");
    // choose() takes a row number, so the title is looked up in the list as it stands. Once a
    // region or sector has narrowed a list, numbers taken earlier no longer fit it.
    f->dbc_Party->choose(int(texts(f->dbc_Party).indexOf(QStringLiteral("BILAL MEDICOS"))));
    QCOMPARE(f->txt_PartyCode->text(), QStringLiteral("200101"));
    // BILAL MEDICOS is not among the parties of NORTH, so this choice must also drop the party
    // chosen above and empty the code box; otherwise a party no longer in the list would stay
    // chosen.
    region->choose(int(texts(region).indexOf(QStringLiteral("NORTH"))));
    QCOMPARE(texts(area), QStringList{QStringLiteral("CANTT")});
    QCOMPARE(texts(sector), (QStringList{"GULBERG", "PANEL OFFICE"}));
    QCOMPARE(texts(f->dbc_Party), (QStringList{"KHAN DISTRIBUTORS", "NORTH CLINIC", "OIL FIELDS PANEL"}));
    QVERIFY(!f->dbc_Party->hasChoice());
    QVERIFY(f->txt_PartyCode->text().isEmpty());
    sector->choose(int(texts(sector).indexOf(QStringLiteral("PANEL OFFICE"))));
    QCOMPARE(texts(f->dbc_Party), QStringList{QStringLiteral("OIL FIELDS PANEL")});
    // The code box finds the party by its code.
    f->txt_PartyCode->setFocus();
    QTest::keyClicks(f->txt_PartyCode, QStringLiteral("300101"));
    QVERIFY(f->dbc_Party->hasChoice());
    QCOMPARE(f->dbc_Party->currentText(), QStringLiteral("OIL FIELDS PANEL"));
    // The stations' region offers its stations as areas.
    region->choose(int(texts(region).indexOf(QStringLiteral("Station"))));
    QCOMPARE(texts(area), (QStringList{"KARACHI FIELD", "SUKKUR FIELD"}));
}

void tst_InvoiceReportWindows::purchaseSummaryShowsTheReturns()
{
    auto f = openReportWindow(InvoiceReports::purchaseSummary());
    auto *type = child<QComboBox>(*f, "Cbo_Type");
    QCOMPARE(items(type), (QStringList{"PURCHASE", "PRETURN"}));
    QCOMPARE(type->currentText(), QStringLiteral("PURCHASE"));
    // The buttons keep the names they have in the sales window but carry other captions. These
    // captions are the very words the statement tests give as the Frame2 criterion.
    QCOMPARE(child<QRadioButton>(*f, "Opt_Recoverable")->text(), QStringLiteral("Paid Bills"));
    QCOMPARE(child<QRadioButton>(*f, "Opt_FullyRecovered")->text(), QStringLiteral("UnPaid Bills"));
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_Region")), (QStringList{"GENERAL", "NORTH"}));
    QCOMPARE(texts(child<DataBoundList>(*f, "dbc_PartyType")), (QStringList{"CUSTOMERS", "SUPPLIERS"}));

    f->dtp_From->setValue(QDate(2026, 12, 1));
    child<QRadioButton>(*f, "Opt_FullyRecovered")->setChecked(true);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_InvoiceWiseSummarizeReport"));
    QCOMPARE(f->report()->title(), QStringLiteral("Invoice Wise Purchase Summary Report"));
    QCOMPARE(f->report()->rowCount(), 1);

    // Row 1 is PRETURN. Opt_All has to be set again as well, or the returns would still be
    // narrowed to the unpaid ones.
    type->setCurrentIndex(1);
    child<QRadioButton>(*f, "Opt_All")->setChecked(true);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->title(), QStringLiteral("Invoice Wise Purchase Return Summary Report"));
    QCOMPARE(f->report()->rowCount(), 1);
    QCOMPARE(f->report()->formula(2).toString(), QStringLiteral(" From :01-Dec-2026 To 15-Dec-2026"));
    picture(*f, QStringLiteral("frm_rpt_PurchaseSummaryReport"));
}

void tst_InvoiceReportWindows::detailWindowStylesAndProductPick()
{
    auto f = openReportWindow(InvoiceReports::invoiceDetail());
    QVERIFY(f->Cbo_Style);
    QCOMPARE(items(f->Cbo_Style), (QStringList{"Style A", "Style B", "Style C", "Style D"}));
    QCOMPARE(f->Cbo_Style->currentText(), QStringLiteral("Style A"));
    QCOMPARE(items(child<QComboBox>(*f, "Cbo_Type")),
             (QStringList{"All", "PURCHASE", "PRETURN", "SALES", "SRETURN", "PENDING", "PANEL"}));
    QCOMPARE(child<QComboBox>(*f, "Cbo_Type")->currentText(), QStringLiteral("SALES"));
    QCOMPARE(child<QComboBox>(*f, "Cbo_OPD")->currentText(), QStringLiteral("ALL"));
    QVERIFY(QApplication::focusWidget() == f->dbc_Party || QApplication::focusWidget() == f->dbc_Party->lineEdit());
    auto *products = child<DataBoundList>(*f, "dbc_PartyType");
    QCOMPARE(texts(products), (QStringList{"BRUFEN", "PANADOL", "SURBEX"}));

    // F1 in the product list opens the products' pick list; the product picked is chosen.
    QString caption;
    // The timer has to be armed before F1 is pressed, because the checks right after the key press
    // count on the pick being finished by then. If no list has opened, the lambda leaves caption
    // empty and the comparison below fails instead of a null window being used.
    QTimer::singleShot(100, [&] {
        PickListWindow *list = PickSearch::shared().window();
        if (!list) return;
        caption = list->windowTitle();
        QTest::keyClicks(list->searchBox(), QStringLiteral("BRUFEN"));
        QTest::keyClick(list->searchBox(), Qt::Key_Return);
    });
    products->setFocus();
    QTest::keyClick(products, Qt::Key_F1);
    QCOMPARE(caption, QStringLiteral("Product Titles Search List ..."));
    QCOMPARE(products->currentText(), QStringLiteral("BRUFEN"));

    f->dtp_From->setValue(QDate(2026, 12, 1));
    // Row 3 is Style D. With BRUFEN still chosen, the 2 rows are its lines on sales 1 and 2, and
    // the caption names the product as "Item".
    f->Cbo_Style->setCurrentIndex(3);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_InvoiceWiseDetailReport"));
    QCOMPARE(f->report()->title(), QStringLiteral("Invoice Wise Detail Report"));
    QCOMPARE(f->report()->rowCount(), 2);
    QCOMPARE(f->report()->formula(2).toString(), QStringLiteral("Item : BRUFEN,  From :01-Dec-2026 To 15-Dec-2026"));
    picture(*f, QStringLiteral("frm_rpt_InvoiceWiseDetailReport-StyleD"));

    // Row 1 is Style B, whose report is named rpt_SaleSlipD: the letter in the report's name is
    // not the letter of the style. Product and dates stay as set, so there are 2 rows again, now
    // without a title.
    f->Cbo_Style->setCurrentIndex(1);
    f->cmd_Show->click();
    QTRY_VERIFY(!f->isBuilding());
    QCOMPARE(f->report()->name(), QStringLiteral("rpt_SaleSlipD"));
    picture(*f, QStringLiteral("frm_rpt_InvoiceWiseDetailReport-StyleB"));
    QCOMPARE(f->report()->title(), QString());
    QCOMPARE(f->report()->rowCount(), 2);
    QVERIFY(m_messages->shown().isEmpty());
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_InvoiceReportWindows)
#include "tst_InvoiceReportWindows.moc"
