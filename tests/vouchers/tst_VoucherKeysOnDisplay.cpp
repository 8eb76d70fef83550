// The voucher window on a real X display, where activation and the pick
// lists behave as on a desktop: F1 opens the account list, and its choice
// leaves the clerk in the amount, not on Save.

#include "ActiveOnDisplay.h"
#include "VoucherBooks.h"
#include "platform/picklist/PickListWindow.h"
#include "platform/picklist/PickSearch.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AmountBox.h"
#include "shell/DataBoundList.h"
#include "vouchers/windows/frm_CashPaymentVoucher.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace VoucherBooks;

class tst_VoucherKeysOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void f1PicksTheAccountAndTheAmountKeepsTheFocus();
};

void tst_VoucherKeysOnDisplay::f1PicksTheAccountAndTheAmountKeepsTheFocus()
{
    auto books = VoucherBooks::fresh();
    grant(QStringLiteral("QQQQQQ"));
    ScriptedMessages messages;
    frm_CashPaymentVoucher w;
    QVERIFY(Waits::shownActive(&w));
    QTRY_VERIFY(w.cmd_New->hasFocus());
    QTest::keyClick(w.cmd_New, Qt::Key_Return);
    QTRY_VERIFY(w.txt_AccountNo->hasFocus());

    // While the list is up, type the account and choose it with Enter.
    QString caption;
    QTimer::singleShot(200, [&] {
        PickListWindow *list = PickSearch::shared().window();
        if (!list) return;
        caption = list->windowTitle();
        QTest::keyClicks(list->searchBox(), QStringLiteral("510002"));
        QTest::keyClick(list->searchBox(), Qt::Key_Return);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
        if (PickListWindow *list = PickSearch::shared().window()) list->reject();
    });
    guard.start(Waits::ceilingMs);
    QTest::keyClick(w.txt_AccountNo, Qt::Key_F1);
    QCOMPARE(caption, QStringLiteral("Account No Search List ..."));
    QCOMPARE(w.txt_AccountNo->text(), QStringLiteral("510002"));
    QCOMPARE(w.dbc_AccountTitle->currentText(), QStringLiteral("TEA AND REFRESHMENT"));
    // The window is active again (as the desktop gives it back when the list
    // closes), and the clerk types the amount.
    w.activateWindow();
    QVERIFY(Waits::active(&w));
    QTRY_VERIFY2(w.txt_Amount->hasFocus(), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
    QTest::keyClicks(w.txt_Amount, QStringLiteral("45.50"));
    QTest::keyClick(w.txt_Amount, Qt::Key_Return);
    QTRY_VERIFY(w.txt_RemarksDetail->hasFocus());
    QTest::keyClick(w.txt_RemarksDetail, Qt::Key_Return);
    QCOMPARE(w.Grid->rowCount(), 1);
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(w.mode(), VoucherMode::Browse);
    QCOMPARE(lines(w.navigator().CurrentKey), (QStringList{"510002 Dr 45.5 CP.V.No. 1", "110001 Cr 45.5 CP.V.No. 1"}));
}

QTEST_MAIN(tst_VoucherKeysOnDisplay)
#include "tst_VoucherKeysOnDisplay.moc"
