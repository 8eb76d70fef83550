// The group shifting and sticker windows on a real X display with a window
// manager: answering one of their own messages activates them again, as on
// a desktop, and that keeps every choice and sends the focus to the box the
// message names; coming back from another window refreshes the lists.

#include "ActiveOnDisplay.h"
#include "ProductBooks.h"
#include "TestDb.h"

#include "platform/login/TextScrambler.h"
#include "products/windows/frm_BarCodePrint.h"
#include "products/windows/frm_ProductGroupChange.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ProductBooks;

namespace {

void giveRights(DbConnection &db)
{
    db.exec("DELETE FROM sec_RightsObjects");
    db.exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    int id = 0;
    for (const char *key : {"mnuProductGroupCategoryShifting", "mnuProductBarCodePrint"})
        db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                {++id, ScrambleText(key, 40), ScrambleText("Form", 15), ScrambleText(key, 40), ScrambleText("NQ", 20)});
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)", {ScrambleText(QStringLiteral("QQ"), 10)});
}

// Two groups, a category each, three products.
void shop()
{
    DbConnection &db = cleared();
    openSession(db);
    AppConfig::mutableValues().BarCode = ".";
    const qint64 tablets = addGroup(db, 1, "TABLETS");
    const qint64 pain = addCategory(db, tablets, 1, "PAIN RELIEF");
    const qint64 syrups = addGroup(db, 2, "SYRUPS");
    const qint64 cough = addCategory(db, syrups, 1, "COUGH");
    addProduct(db, "110001", "PANADOL 500MG", tablets, pain);
    addProduct(db, "110002", "BRUFEN 400MG", tablets, pain);
    addProduct(db, "210001", "COFEX SYRUP", syrups, cough);
    giveRights(db);
}

template <typename W> std::unique_ptr<W> open()
{
    auto w = std::make_unique<W>();
    if (!Waits::shownActive(w.get())) return nullptr;
    return w;
}

// Answers the next message box with Enter once it is the active window; its text.
void answerNextBox(QString *text)
{
    auto *poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text, tries] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if ((!box || !box->isActiveWindow()) && ++*tries < Waits::ceilingMs / 20) return;
        poll->stop();
        poll->deleteLater();
        if (!box) return;
        *text = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(20);
}

bool backInFront(QWidget *w)
{
    // The message gone, the window manager hands the keyboard back, late on a
    // loaded machine and now and then not at all: the desktop's click on the
    // window is stood in for, and what is tested is where the focus then goes.
    if (!Waits::until([] { return !QApplication::activeModalWidget(); }, "the message to close")) return false;
    if (!w->isActiveWindow()) w->activateWindow();
    if (!Waits::until([w] { return w->isActiveWindow(); }, "the window in front again")) return false;
    Waits::settled();
    return w->isActiveWindow();
}

// The user goes to another window and comes back.
bool awayAndBack(QWidget *w)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!Waits::active(&other)) return false;
    other.hide();
    w->activateWindow();
    return Waits::active(w);
}

QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("(nothing)"); }

} // namespace

class tst_ProductKeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void groupShiftingKeepsItsChoicesOverAMessage();
    void stickersGoToTheBoxTheMessageNames();
};

void tst_ProductKeysOnDisplay::groupShiftingKeepsItsChoicesOverAMessage()
{
    shop();
    std::unique_ptr<frm_ProductGroupChange> w = open<frm_ProductGroupChange>();
    QVERIFY(w);
    QTRY_VERIFY(w->dbc_Group->hasFocus());
    QTest::keyClicks(w->dbc_Group->lineEdit(), "SYRUPS");
    w->dbc_Category->setFocus();
    QTest::keyClicks(w->dbc_Category->lineEdit(), "COUGH");
    w->txt_PCode->setFocus();
    QTest::keyClicks(w->txt_PCode, "110001");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    w->dbc_Brand->setEditText(QStringLiteral("  "));

    // No brand: the message sends the clerk to the brand, every choice kept.
    QString told;
    answerNextBox(&told);
    QTest::keyClick(w->cmd_Transfer, Qt::Key_Space);
    QVERIFY(backInFront(w.get()));
    QCOMPARE(told, QStringLiteral(" Please Enter The Brand Title "));
    QCOMPARE(w->dbc_Group->currentText(), QStringLiteral("SYRUPS"));
    QCOMPARE(w->dbc_Category->currentText(), QStringLiteral("COUGH"));
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    QVERIFY2(w->dbc_Brand->isAncestorOf(QApplication::focusWidget()) || w->dbc_Brand->hasFocus(),
             qPrintable(nameOf(QApplication::focusWidget())));

    // Back from another window, the lists are filled afresh.
    QVERIFY(awayAndBack(w.get()));
    QTRY_COMPARE(w->dbc_Group->currentText(), QString());
    QTRY_VERIFY(w->dbc_Group->hasFocus());
}

void tst_ProductKeysOnDisplay::stickersGoToTheBoxTheMessageNames()
{
    shop();
    std::unique_ptr<frm_BarCodePrint> w = open<frm_BarCodePrint>();
    QVERIFY(w);
    QTRY_VERIFY(w->txt_Code->hasFocus());
    QTest::keyClicks(w->txt_Code, "110001");
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));
    w->txt_QtyUsed->setFocus();
    QTest::keyClick(w->txt_QtyUsed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txt_QtyUsed, "0");

    QString told;
    answerNextBox(&told);
    QTest::keyClick(w->cmd_AddEntry, Qt::Key_Space);
    QVERIFY(backInFront(w.get()));
    QCOMPARE(told, QStringLiteral("Product No. Of Sticker Printing Quantity is Missing"));
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("txt_QtyUsed"));
    QCOMPARE(w->txt_Code->text(), QStringLiteral("110001"));
    QCOMPARE(w->dbc_Product->currentText(), QStringLiteral("PANADOL 500MG"));

    // Coming back from another window puts the clerk in the code box.
    QVERIFY(awayAndBack(w.get()));
    QTRY_VERIFY(w->txt_Code->hasFocus());
}

QTEST_MAIN(tst_ProductKeysOnDisplay)
#include "tst_ProductKeysOnDisplay.moc"
