// What a kind declares beyond its lines' boxes, on throwaway screens.
// Header boxes: what each kind of box keeps in its column and shows again,
// and an invoice with a patient's type, a panel's bill number, designation
// and discount per cent and a Double Print tick, typed by keys, stored, read
// back and cleared for the next document. Lines changed in their grid cells
// where the layout lets a column be changed there: the line's own rules
// figure and check the change, the totals follow, a refused figure leaves
// the line as it was.

#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "documents/HeaderField.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentWindowEntry.h"
#include "documents/windows/DocumentsWindows.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/DataBoundList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

DbConnection &db() { return *DbConnection::current(); }

Money m(const char *t) { return Money::parse(QString::fromLatin1(t)); }

// Quantity and rate lines whose Qty and Rate columns take an edit.
LineLayout editableQtyRate()
{
    LineLayout l = LineLayout::QtyRate();
    for (LineColumn &c : l.columns) {
        if (c.caption == QLatin1String("Qty")) c.edits = LineValue::Quantity;
        if (c.caption == QLatin1String("Rate")) c.edits = LineValue::UnitRate;
    }
    return l;
}

int columnOf(const DocumentLinesModel *model, const char *caption)
{
    for (int i = 0; i < model->columns().size(); ++i)
        if (model->columns().at(i).caption == QLatin1String(caption)) return i;
    return -1;
}

DocumentKind g_kind;

// A screen of the kind a test declares, with boxes no window of the program has yet.
class DeclaredScreen : public DocumentEntryScreen
{
public:
    DeclaredScreen() : DocumentEntryScreen(g_kind) {}
};

// One line of two pieces of the product at its proposed rate, typed by keys from the product code.
void typeTwoPieces()
{
    ScreenKeys::type("100000000017");
    ScreenKeys::enter();
    ScreenKeys::enter();   // remarks of the line
    ScreenKeys::type("2");
    ScreenKeys::enter();
    ScreenKeys::enter();   // the rate proposed
}

// From New, a bill to the books' customer with that one line.
void typeNewBill()
{
    ScreenKeys::enter();
    ScreenKeys::type("120002");
    ScreenKeys::enter();
    ScreenKeys::enter();   // customer name
    ScreenKeys::enter();   // remarks
    typeTwoPieces();
}

DocumentKind panelInvoice(int designations)
{
    DocumentKind k = DocumentKind::creditSalesInvoice();
    HeaderField type = headerField("cbo_OPD", "Type", HeaderFieldKind::Choice, "OPD");
    type.entries = QStringList{"OPD", "In Door"};
    type.cleared = "OPD";
    HeaderField bill = headerField("txt_BillNo", "KV.No", HeaderFieldKind::Text, "BillNo");
    bill.maxLength = 20;
    HeaderField percent = headerField("txt_InvDiscPercent", "Disc %", HeaderFieldKind::Number, "InvDiscPercent");
    HeaderField desg = headerField("dbc_Desg", "Designation", HeaderFieldKind::List, "DesgID");
    desg.listQuery = "SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE RegionID = ? ORDER BY AreaTitle";
    desg.listValues = {designations};
    HeaderField twice = headerField("Chk_DoublePrint", "Double Print", HeaderFieldKind::Check, QString(),
                                    HeaderPlace::StatusBar);
    twice.standing = true;
    twice.doublesPrint = true;
    k.headerFields = {type, bill, percent, desg, twice};
    return k;
}

} // namespace

using namespace ScreenKeys;

class tst_DeclaredScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void storedAndShown_data();
    void storedAndShown();
    void declaredBoxesByKeyboard();
    void editFiguresAndChecks_data();
    void editFiguresAndChecks();
    void quantityAndRateEditedInTheGrid();
    void aKindAloneIsAWindow();
    void everyWindowOpensUnderItsKindsName();
    void sharedBoxesGoByTheKindsOwnNames();
    void totalsStripShowsOnlyItsCells();

private:
    std::unique_ptr<DbConnection> m_db;
    ScriptedMessages m_messages;
    qint64 m_panadol = 0;
    qint64 m_region = 0, m_colonel = 0;
};

void tst_DeclaredScreens::init()
{
    m_messages.clear();
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        m_panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "90", "120", "100"}, "10");
        SaleBooks::opening(m_panadol, "40");
        SaleBooks::customer();
        m_region = db().insertReturning("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('DESIGNATIONS')", {}, "RegionID");
        db().exec("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('MAJOR', ?)", {m_region});
        m_colonel = db().insertReturning("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('COLONEL', ?)", {m_region},
                                         "AreaID");
        giveRights(QLatin1Char('Q'));
    });
}

void tst_DeclaredScreens::storedAndShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("stored");   // invalid: NULL
    QTest::addColumn<QVariant>("shownAgain");
    const auto k = [](HeaderFieldKind f) { return int(f); };
    QTest::newRow("text as typed") << k(HeaderFieldKind::Text) << QVariant(" KV-7\r\n") << QVariant(" KV-7") << QVariant(" KV-7");
    QTest::newRow("blank text") << k(HeaderFieldKind::Text) << QVariant("   ") << QVariant() << QVariant("");
    QTest::newRow("number") << k(HeaderFieldKind::Number) << QVariant("12.5") << QVariant("12.5") << QVariant("12.5");
    QTest::newRow("no number") << k(HeaderFieldKind::Number) << QVariant("") << QVariant() << QVariant("");
    QTest::newRow("tick") << k(HeaderFieldKind::Check) << QVariant(true) << QVariant(1) << QVariant(true);
    QTest::newRow("no tick") << k(HeaderFieldKind::Check) << QVariant(false) << QVariant(0) << QVariant(false);
    QTest::newRow("in door") << k(HeaderFieldKind::Choice) << QVariant(1) << QVariant(1) << QVariant(1);
    QTest::newRow("no choice") << k(HeaderFieldKind::Choice) << QVariant(-1) << QVariant() << QVariant(-1);
    QTest::newRow("beyond the list") << k(HeaderFieldKind::Choice) << QVariant(5) << QVariant() << QVariant(-1);
    QTest::newRow("pick list key") << k(HeaderFieldKind::List) << QVariant(7) << QVariant(7) << QVariant(7);
    QTest::newRow("nothing picked") << k(HeaderFieldKind::List) << QVariant() << QVariant() << QVariant();
}

// What a box keeps goes to the books and comes back as it was shown; on
// both databases, as the column types take it.
void tst_DeclaredScreens::storedAndShown()
{
    QFETCH(int, kind);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, shownAgain);
    HeaderField f = headerField("box", "Box", HeaderFieldKind(kind));
    f.entries = QStringList{"OPD", "In Door"};
    const QVariant kept = HeaderFields::stored(f, typed);
    QCOMPARE(kept.isNull(), !stored.isValid());
    const QString column = kind == int(HeaderFieldKind::Text)     ? "BillNo"
                           : kind == int(HeaderFieldKind::Number) ? "InvDiscPercent"
                           : kind == int(HeaderFieldKind::List)   ? "DesgID"
                                                                  : "OPD";
    RB_VERIFY_NO_THROW({
        const qint64 id = db().insertReturning("INSERT INTO data_SalesInfo (Type, " + column + ") VALUES ('SALES', ?)",
                                               {kept}, "SalesID");
        const QVariant back = db().scalar("SELECT " + column + " FROM data_SalesInfo WHERE SalesID = ?", {id});
        if (stored.isValid() && kind == int(HeaderFieldKind::Number))
            QCOMPARE(Money::fromVariant(back), Money::fromVariant(stored));
        else if (stored.isValid())
            QCOMPARE(back.toString(), stored.toString());
        else
            QVERIFY(back.isNull());
        QCOMPARE(HeaderFields::shown(f, back), shownAgain);
    });
}

// The declared boxes stand in the header and the status bar, are typed by
// keys in the tab order, kept in their columns, shown again with the stored
// document and emptied (or kept, for the clerk's own tick) for the next.
void tst_DeclaredScreens::declaredBoxesByKeyboard()
{
    g_kind = panelInvoice(int(m_region));
    auto w = open<DeclaredScreen>();
    QVERIFY(w);
    auto *treatment = qobject_cast<QComboBox *>(w->headerControl("cbo_OPD"));
    auto *bill = qobject_cast<QLineEdit *>(w->headerControl("txt_BillNo"));
    auto *percent = qobject_cast<QLineEdit *>(w->headerControl("txt_InvDiscPercent"));
    auto *desg = qobject_cast<DataBoundList *>(w->headerControl("dbc_Desg"));
    auto *twice = qobject_cast<QCheckBox *>(w->headerControl("Chk_DoublePrint"));
    QVERIFY(treatment && bill && percent && desg && twice);
    QCOMPARE(desg->rows().size(), 2);
    // Locked in Browse, but for the clerk's own tick.
    QVERIFY(!treatment->isEnabled() && !bill->isEnabled() && !desg->isEnabled());
    QVERIFY(twice->isEnabled());

    QTRY_COMPARE(focus(), w->cmd_New);
    enter();
    QCOMPARE(treatment->currentText(), QStringLiteral("OPD"));
    type("120002");
    enter();
    QCOMPARE(focus(), w->txt_CustomerName);
    enter();
    QCOMPARE(focus(), w->txt_Remarks);
    enter();
    QCOMPARE(focus(), treatment);
    QTest::keyClick(treatment, Qt::Key_Down);
    QCOMPARE(treatment->currentText(), QStringLiteral("In Door"));
    enter();
    QCOMPARE(focus(), bill);
    type("KV-1207");
    enter();
    QCOMPARE(focus(), percent);
    type("x7.5");   // a letter takes no place in a number
    QCOMPARE(percent->text(), QStringLiteral("7.5"));
    enter();
    QCOMPARE(focus(), desg);
    type("COLONEL");
    enter();
    QCOMPARE(desg->boundKey().toLongLong(), m_colonel);
    QCOMPARE(focus(), w->txt_ProductCode);
    typeTwoPieces();
    QCOMPARE(w->lines()->rowCount(), 1);
    twice->setChecked(true);
    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(w->mode(), DocumentMode::Browse);

    QSqlQuery q = db().exec("SELECT OPD, BillNo, InvDiscPercent, DesgID FROM data_SalesInfo WHERE Type = 'SALES'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("KV-1207"));
    QCOMPARE(Money::fromVariant(q.value(2)), Money::parse("7.5"));
    QCOMPARE(q.value(3).toLongLong(), m_colonel);
    QVERIFY(!q.next());

    // The stored document is shown with its boxes.
    QCOMPARE(treatment->currentText(), QStringLiteral("In Door"));
    QCOMPARE(bill->text(), QStringLiteral("KV-1207"));
    QCOMPARE(percent->text(), QStringLiteral("7.5"));
    QCOMPARE(desg->currentText(), QStringLiteral("COLONEL"));

    // A new document starts from the cleared boxes; the tick stays the clerk's.
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(w->mode(), DocumentMode::New);
    QCOMPARE(treatment->currentText(), QStringLiteral("OPD"));
    QVERIFY(bill->text().isEmpty() && percent->text().isEmpty());
    QVERIFY(!desg->hasChoice());
    QVERIFY(twice->isChecked());
}

void tst_DeclaredScreens::editFiguresAndChecks_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");   // empty: taken
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    const int qty = int(LineValue::Quantity), rate = int(LineValue::UnitRate);
    QTest::newRow("more pieces") << qty << "5" << "" << "5" << "120" << "600";
    QTest::newRow("a part") << qty << "0.5" << "" << "0.5" << "120" << "60";
    QTest::newRow("another rate") << rate << "10.125" << "" << "2" << "10.125" << "20.25";
    QTest::newRow("no quantity") << qty << "0" << "Product Quantity is Missing" << "2" << "120" << "240";
    QTest::newRow("no rate") << rate << "" << "Product Rate is Missing" << "2" << "120" << "240";
    QTest::newRow("not a column of the line") << int(LineValue::Weight) << "3" << "This Column can't be Changed here..."
                                              << "2" << "120" << "240";
}

void tst_DeclaredScreens::editFiguresAndChecks()
{
    QFETCH(int, value);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    ShownLine line;
    line.line.ProductID = 17;
    line.line.Quantity = m("2");
    line.line.UnitRate = m("120");
    line.line.Amount = m("240");
    line.line.Remarks = "gift";
    const std::optional<LineRefusal> r = LineLayout::QtyRate().edit(line, LineValue(value), typed);
    QCOMPARE(r ? r->refusal.text : QString(), refusal);
    QFETCH(QString, quantity);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QCOMPARE(line.line.Quantity, Money::parse(quantity));
    QCOMPARE(line.line.UnitRate, Money::parse(rate));
    QCOMPARE(line.line.Amount, Money::parse(amount));
    QCOMPARE(line.line.Remarks, QStringLiteral("gift"));
    QCOMPARE(line.line.ProductID, qint64(17));
}

// The grid takes the edit in place by keys; the totals and the stored line follow.
void tst_DeclaredScreens::quantityAndRateEditedInTheGrid()
{
    g_kind = DocumentKind::creditSalesInvoice();
    g_kind.lines = editableQtyRate();
    auto w = open<DeclaredScreen>();
    QVERIFY(w);
    QTRY_COMPARE(focus(), w->cmd_New);
    typeNewBill();
    QCOMPARE(w->lines()->rowCount(), 1);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("240"));

    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, columnOf(w->lines(), "Qty")));
    enter();
    auto *cell = w->findChild<QLineEdit *>("txt_Grid");
    QVERIFY(cell && cell->isVisible());
    QCOMPARE(focus(), cell);
    retype("0");
    enter();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Product Quantity is Missing"));
    QCOMPARE(focus(), cell);   // typed again in its own cell
    retype("3");
    enter();   // on to the rate
    QCOMPARE(w->Grid->currentIndex().column(), columnOf(w->lines(), "Rate"));
    QCOMPARE(focus(), cell);
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("360"));
    retype("100");
    enter();   // past the last editable cell: back on the grid
    QCOMPARE(focus(), w->Grid);
    QVERIFY(!cell->isVisible());
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("300"));

    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w.get()));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QSqlQuery q = db().exec("SELECT Quantity, UnitRate, Amount FROM data_SalesDetail");
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)), m("3"));
    QCOMPARE(Money::fromVariant(q.value(1)), m("100"));
    QCOMPARE(Money::fromVariant(q.value(2)), m("300"));
    QCOMPARE(Money::fromVariant(db().scalar("SELECT TotalAmount FROM data_SalesInfo")), m("300"));
    // Browse opens no cell.
    w->Grid->setFocus();
    w->Grid->setCurrentIndex(w->lines()->index(0, columnOf(w->lines(), "Qty")));
    QTest::keyClick(w->Grid, Qt::Key_F2);
    QVERIFY(!cell->isVisible());
}

// A window declared by its kind alone opens under the kind's window name as
// the document screen itself, and takes a bill by keys like any other.
void tst_DeclaredScreens::aKindAloneIsAWindow()
{
    DocumentKind kind = DocumentKind::creditSalesInvoice();
    kind.windowName = QStringLiteral("frm_DeclaredInvoice");
    const DocumentWindowEntry entry = DocumentWindowEntry::of(kind);
    QCOMPARE(entry.name, QStringLiteral("frm_DeclaredInvoice"));
    WindowRegistry registry;
    registry.add(entry.name, entry.build);
    std::unique_ptr<QWidget> opened(registry.create(QStringLiteral("frm_DeclaredInvoice")));
    auto *w = qobject_cast<DocumentEntryScreen *>(opened.get());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frm_DeclaredInvoice"));
    QCOMPARE(w->windowTitle(), kind.caption);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    QVERIFY(Waits::active(w));
    QTRY_VERIFY(w->isLoaded());

    QTRY_COMPARE(focus(), w->cmd_New);
    typeNewBill();
    QCOMPARE(w->txt_NetAmount->text(), QStringLiteral("240"));
    w->txt_CashPaid->setFocus();
    QVERIFY(enterToSave(w));
    QCOMPARE(w->mode(), DocumentMode::Browse);
    QCOMPARE(Money::fromVariant(db().scalar("SELECT TotalAmount FROM data_SalesInfo")), m("240"));
}

// Every document window is registered under one name of its own, which is
// the window name of the kind it is built on: the screen the command table
// opens by that name is the kind's.
void tst_DeclaredScreens::everyWindowOpensUnderItsKindsName()
{
    QStringList names;
    for (const DocumentWindowEntry &entry : documentWindows()) {
        std::unique_ptr<QWidget> w(entry.build(nullptr));
        auto *screen = qobject_cast<DocumentEntryScreen *>(w.get());
        QVERIFY2(screen, qPrintable(entry.name));
        QCOMPARE(screen->kind().windowName, entry.name);
        QCOMPARE(screen->objectName(), entry.name);
        QVERIFY2(!names.contains(entry.name), qPrintable(entry.name));
        names << entry.name;
    }
    QVERIFY(names.contains(QStringLiteral("frm_PurchaseReturnStyleB")));
}

// The pharmacy's screens have always called some boxes every screen has by
// names of their own; each box answers to its own name alone, and whatever
// the screen looks up by the shared name still finds it.
void tst_DeclaredScreens::sharedBoxesGoByTheKindsOwnNames()
{
    QHash<QString, QStringList> seen;
    for (const DocumentWindowEntry &entry : documentWindows()) {
        std::unique_ptr<QWidget> w(entry.build(nullptr));
        auto *screen = qobject_cast<DocumentEntryScreen *>(w.get());
        QVERIFY2(screen, qPrintable(entry.name));
        const QHash<QString, QString> &names = screen->kind().captions.boxNames;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const QString where = entry.name + QLatin1Char(' ') + it.value();
            QCOMPARE(screen->findChildren<QWidget *>(it.value()).size(), 1);
            QVERIFY2(screen->findChildren<QWidget *>(it.key()).isEmpty(), qPrintable(where));
            QVERIFY2(screen->control(it.key()) == screen->control(it.value()), qPrintable(where));
            seen[entry.name] << it.value();
        }
        if (entry.name == QLatin1String("frm_SalesBoard2_PN")) {
            QCOMPARE(screen->txt_CustomerName->objectName(), QStringLiteral("txt_PatientName"));
            QCOMPARE(screen->txt_SpecicalDisc->objectName(), QStringLiteral("txt_InvDiscAmount"));
            QCOMPARE(screen->txt_CashPaid->objectName(), QStringLiteral("txt_Cash"));
        }
    }
    for (const char *name : {"frm_SalesBoard2_PN", "frm_SalesBoard2_P", "frm_SalesBoard2_PO", "frm_SalesBoard2"})
        QVERIFY2(seen.value(QString::fromLatin1(name)).contains(QStringLiteral("txt_Cash")), name);
    QCOMPARE(seen.value(QStringLiteral("frm_SalesBoard")), QStringList());
}

// The totals strip shows its captions and their boxes side by side: a box
// the kind leaves off is out of sight, never standing over a caption (the
// stock windows' net amount once stood over "Net Qty").
void tst_DeclaredScreens::totalsStripShowsOnlyItsCells()
{
    for (const DocumentWindowEntry &entry : documentWindows()) {
        std::unique_ptr<QWidget> w(entry.build(nullptr));
        auto *screen = qobject_cast<DocumentEntryScreen *>(w.get());
        QVERIFY2(screen, qPrintable(entry.name));
        screen->show();
        QVERIFY(Waits::exposed(screen));
        QWidget *strip = screen->txt_NetQty->parentWidget();
        QList<QWidget *> shown;
        for (QWidget *c : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && (qobject_cast<QLineEdit *>(c) || qobject_cast<QLabel *>(c))) shown << c;
        QVERIFY2(shown.size() >= 4, qPrintable(entry.name));
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown.at(i)->geometry().intersects(shown.at(j)->geometry()),
                         qPrintable(QStringLiteral("%1: %2 over %3").arg(entry.name, shown.at(i)->objectName(), shown.at(j)->objectName())));
    }
}

QTEST_MAIN(tst_DeclaredScreens)
#include "tst_DeclaredScreens.moc"
