#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An entry window: code, a disabled box, a hidden box, a label, a box that
// takes no Tab focus, title, a combo box, and the Save button last.
struct EntryWindow
{
    QWidget window;
    QLineEdit *code = new QLineEdit(QStringLiteral("P-100"), &window);
    QLineEdit *disabled = new QLineEdit(&window);
    QLineEdit *hidden = new QLineEdit(&window);
    QLabel *label = new QLabel(QStringLiteral("Title :"), &window);
    QLineEdit *noTabStop = new QLineEdit(&window);
    QLineEdit *title = new QLineEdit(QStringLiteral("Panadol"), &window);
    QComboBox *unit = new QComboBox(&window);
    QPushButton *save = new QPushButton(QStringLiteral("&Save"), &window);
    int saved = 0;

    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(code), static_cast<QWidget *>(disabled),
                           static_cast<QWidget *>(hidden), static_cast<QWidget *>(label),
                           static_cast<QWidget *>(noTabStop), static_cast<QWidget *>(title),
                           static_cast<QWidget *>(unit), static_cast<QWidget *>(save)})
            layout->addWidget(w);
        disabled->setEnabled(false);
        noTabStop->setFocusPolicy(Qt::ClickFocus);
        unit->addItems({QStringLiteral("Tablet"), QStringLiteral("Bottle")});
        QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
        EnterAsTab::install(&window);
        window.show();
        hidden->hide();
        window.activateWindow();
        QVERIFY(Waits::active(&window));
    }
};

} // namespace

class tst_FormToolkit : public QObject
{
    Q_OBJECT
private slots:
    void enterMovesOnInTabOrder();
    void enterStaysOnTheLastControl();
    void backwardsAndRefusals();
    void canTakeFocus();
    void enterPassesOverATickBox();
    void gridColumnsFromTriples();
};

void tst_FormToolkit::enterMovesOnInTabOrder()
{
    EntryWindow w;
    w.code->setFocus();
    QTRY_VERIFY(w.code->hasFocus());
    // Disabled, hidden, label and a box without Tab focus are passed over;
    // the title box is reached with its whole text selected.
    QTest::keyClick(w.code, Qt::Key_Return);
    QTRY_VERIFY(w.title->hasFocus());
    QCOMPARE(w.title->selectedText(), QStringLiteral("Panadol"));
    QTest::keyClick(w.title, Qt::Key_Enter);
    QTRY_VERIFY(w.unit->hasFocus());
    QTest::keyClick(w.unit, Qt::Key_Return);
    QTRY_VERIFY(w.save->hasFocus());
    QCOMPARE(w.saved, 0);
}

void tst_FormToolkit::enterStaysOnTheLastControl()
{
    EntryWindow w;
    w.save->setEnabled(false);
    w.unit->setFocus();
    QTRY_VERIFY(w.unit->hasFocus());
    QTest::keyClick(w.unit, Qt::Key_Return);
    QVERIFY(w.unit->hasFocus());
    // Enter onto a button: the focus came by keyboard, so the button shows its focus ring.
    w.save->setEnabled(true);
    w.window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    w.unit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.unit, Qt::Key_Return);
    QTRY_VERIFY(w.save->hasFocus());
    QStyleOptionButton option;
    option.initFrom(w.save);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    // Enter on a button presses it.
    w.save->setEnabled(true);
    w.save->setFocus();
    QTRY_VERIFY(w.save->hasFocus());
    QTest::keyClick(w.save, Qt::Key_Return);
    QCOMPARE(w.saved, 1);
    QVERIFY(w.save->hasFocus());
}

void tst_FormToolkit::backwardsAndRefusals()
{
    EntryWindow w;
    w.title->setFocus();
    QTRY_VERIFY(w.title->hasFocus());
    MoveToNextControl(&w.window, w.title, 1);
    QTRY_VERIFY(w.code->hasFocus());
    QCOMPARE(w.code->selectedText(), QStringLiteral("P-100"));
    MoveToNextControl(&w.window, w.code, 1);   // nothing before the first
    QVERIFY(w.code->hasFocus());
    // From a control that cannot take the focus nothing moves.
    MoveToNextControl(&w.window, w.label, 0);
    QVERIFY(w.code->hasFocus());
    MoveToNextControl(&w.window, nullptr, 0);
    QVERIFY(w.code->hasFocus());
}

void tst_FormToolkit::canTakeFocus()
{
    EntryWindow w;
    QVERIFY(CanTakeFocus(w.code));
    QVERIFY(CanTakeFocus(w.unit));
    QVERIFY(!CanTakeFocus(w.disabled));
    QVERIFY(!CanTakeFocus(w.hidden));
    QVERIFY(!CanTakeFocus(w.label));
    QVERIFY(!CanTakeFocus(w.noTabStop));
    QVERIFY(!CanTakeFocus(nullptr));
}

void tst_FormToolkit::gridColumnsFromTriples()
{
    QTableWidget grid(4, 9);
    grid.show();
    // 17 values: five full triples; the two left over are ignored.
    SetGridColumns(&grid, {"ID", 0, 1, "Code ", 1500, 1, "Title ", 4500, 1, "Qty", 900, 7, "Unit", 1200, 4,
                           "extra", 300});
    QCOMPARE(grid.columnCount(), 5);
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Code "));
    QVERIFY(grid.isColumnHidden(0));
    QVERIFY(!grid.isColumnHidden(1));
    QCOMPARE(grid.columnWidth(2), TwipsToPixels(4500, &grid));
    QCOMPARE(TwipsToPixels(1440, &grid), grid.logicalDpiX());
    QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(3)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(4)->textAlignment()), Qt::AlignHCenter | Qt::AlignVCenter);
}

void tst_FormToolkit::enterPassesOverATickBox()
{
    QWidget window;
    auto *discontinue = new QCheckBox(QStringLiteral("Discontinue"), &window);
    auto *remarks = new QLineEdit(QStringLiteral("none"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(discontinue);
    layout->addWidget(remarks);
    EnterAsTab::install(&window);
    window.show();
    window.activateWindow();
    QVERIFY(Waits::active(&window));
    discontinue->setFocus();
    QTRY_VERIFY(discontinue->hasFocus());
    QTest::keyClick(discontinue, Qt::Key_Return);
    QVERIFY(!discontinue->isChecked());
    QVERIFY(remarks->hasFocus());
}

QTEST_MAIN(tst_FormToolkit)
#include "tst_FormToolkit.moc"
