#include "shell/CaptionedRowLayout.h"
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
    void aCaptionedRowGoesOnInRowsThatFit_data();
    void aCaptionedRowGoesOnInRowsThatFit();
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

void tst_FormToolkit::aCaptionedRowGoesOnInRowsThatFit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneRow");
    QTest::newRow("a wide screen") << 1350 << true;
    QTest::newRow("1024") << 1000 << false;
    QTest::newRow("narrow") << 420 << false;
}

// An entry line of a code, a product and ten boxes of figures, Add and
// Clear: each caption whole over its box, every box inside the window, the
// cells in their order row by row, and the room the line has beyond its
// boxes going to the code and the product by their stretch.
void tst_FormToolkit::aCaptionedRowGoesOnInRowsThatFit()
{
    QFETCH(int, width);
    QFETCH(bool, oneRow);
    QWidget line;
    auto *row = new CaptionedRowLayout(&line);
    row->setContentsMargins(6, 3, 6, 3);
    QList<QLabel *> captions;
    QList<QWidget *> boxes;
    const auto cell = [&](const QString &caption, QWidget *box, int stretch) {
        captions << (caption.isEmpty() ? nullptr : new QLabel(caption, &line));
        boxes << box;
        row->addCell(captions.last(), box, stretch);
    };
    cell(QStringLiteral("Code"), new QLineEdit(&line), 2);
    cell(QStringLiteral("Product Title"), new QComboBox(&line), 5);
    for (int i = 0; i < 10; ++i) {
        auto *figure = new QLineEdit(&line);
        figure->setMaximumWidth(70);
        cell(QStringLiteral("Pack Rate %1").arg(i), figure, 0);
    }
    cell(QString(), new QPushButton(QStringLiteral("&Add"), &line), 0);
    cell(QString(), new QPushButton(QStringLiteral("Clea&r"), &line), 0);
    line.resize(width, row->heightForWidth(width));
    row->activate();
    row->setGeometry(line.rect());
    QPoint last(-1, -1);
    int rows = 1;
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect box = boxes.at(i)->geometry();
        const QString where = QStringLiteral("cell %1 at %2,%3 %4 wide").arg(i).arg(box.x()).arg(box.y()).arg(box.width());
        QVERIFY2(box.left() >= 6 && box.right() < width - 6 && box.bottom() < line.height(), qPrintable(where));
        if (QLabel *caption = captions.at(i)) {
            QVERIFY2(caption->geometry().bottom() < box.top() && caption->x() == box.x(), qPrintable(where));
            QVERIFY2(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()), qPrintable(where));
        }
        // To the right of the cell before on its row, or at the left of a row below.
        if (box.y() > last.y() && last.y() >= 0) {
            ++rows;
            QVERIFY2(box.x() == 6, qPrintable(where));
        } else {
            QVERIFY2(box.x() > last.x(), qPrintable(where));
        }
        last = box.topLeft();
    }
    QCOMPARE(rows == 1, oneRow);
    // The code and the product share what the boxes of figures leave, 2 to 5.
    if (oneRow)
        QVERIFY2(qAbs(boxes.at(0)->width() * 5 - boxes.at(1)->width() * 2) <= 7,
                 qPrintable(QStringLiteral("code %1, product %2").arg(boxes.at(0)->width()).arg(boxes.at(1)->width())));
}

QTEST_MAIN(tst_FormToolkit)
#include "tst_FormToolkit.moc"
