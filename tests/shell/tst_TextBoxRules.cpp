#include "core/PlainText.h"
#include "shell/NumberKeys.h"
#include "shell/RefusedKey.h"
#include "shell/TextBoxRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

// What a counter clerk can paste into the boxes of any window: a cell copied
// from a spreadsheet with its control characters, a two-line address, a row
// of emoji longer than the box.
class tst_TextBoxRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pastedTextKeepsTheRules_data();
    void pastedTextKeepsTheRules();
    void storedTextIsShownWholeAndNeverCut();
    void aRefusedKeyReachesNoHandler_data();
    void aRefusedKeyReachesNoHandler();
};

void tst_TextBoxRules::initTestCase()
{
    TextBoxRules::install();
}

void tst_TextBoxRules::pastedTextKeepsTheRules_data()
{
    const QString tea = QString::fromUtf8("\U0001F375");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("NUL in a title") << false << "" << QStringLiteral("Tea") + QChar(0) + QStringLiteral("Cups") << "TeaCups";
    QTest::newRow("escape codes") << false << "" << QStringLiteral("\x1b[1mTea\a") << "[1mTea";
    QTest::newRow("two lines into one") << false << "" << QStringLiteral("Shop\r\n4-G") << "Shop4-G";
    QTest::newRow("emoji beyond the limit") << false << "" << tea.repeated(10) << tea.repeated(8);
    QTest::newRow("cut what is pasted, not what was typed") << false << "Chai" << QStringLiteral("123456") << "Chai1234";
    QTest::newRow("emoji after typed text") << false << "Chai" << tea.repeated(6) << QStringLiteral("Chai") + tea.repeated(4);
    QTest::newRow("address keeps its lines") << true << "" << QStringLiteral("Shop 4\nBazaar") + QChar(0) << "Shop 4\nBazaar";
}

void tst_TextBoxRules::pastedTextKeepsTheRules()
{
    QFETCH(bool, lines);
    QFETCH(QString, typedBefore);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *title = new QLineEdit(&window);
    title->setMaxLength(8);
    auto *address = new QPlainTextEdit(&window);
    layout->addWidget(title);
    layout->addWidget(address);
    window.show();
    QVERIFY(Waits::exposed(&window));
    QWidget *box = lines ? static_cast<QWidget *>(address) : title;
    box->setFocus();
    QTest::keyClicks(box, typedBefore);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const QString text = lines ? address->toPlainText() : title->text();
    QCOMPARE(text, kept);
    QCOMPARE(PlainText::refusal(text, lines), QString());
}

// A price the books keep to four places in a box that takes nine figures
// typed: shown whole, written back whole, shortened only by the operator.
void tst_TextBoxRules::storedTextIsShownWholeAndNeverCut()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *limited = new QLineEdit(&window);   // limited before it is filled
    TextBoxRules::setLimit(limited, 9);
    limited->setText(QStringLiteral("21428.5714"));
    auto *shown = new QLineEdit(&window);     // a box's own limit, taken over as it is shown
    shown->setMaxLength(9);
    layout->addWidget(limited);
    layout->addWidget(shown);
    window.show();
    QVERIFY(Waits::exposed(&window));
    shown->setText(QStringLiteral("21428.5714"));
    for (QLineEdit *box : {limited, shown}) {
        QCOMPARE(box->text(), QStringLiteral("21428.5714"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "7");
        QCOMPARE(box->text(), QStringLiteral("21428.5714"));   // a keystroke never cuts it
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "123");
        QCOMPARE(box->text(), QStringLiteral("21428.571"));    // shortened, the limit holds again
    }
}

// The window's own handlers, connected before the rules take the box, see
// only what the box then shows: a key past the limit, or one a number box
// refuses, reaches none of them, and the box says why.
void tst_TextBoxRules::aRefusedKeyReachesNoHandler_data()
{
    QTest::addColumn<int>("role");   // the number box's role, -1 for a text box
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told");   // empty: nothing is told
    const int text = -1;
    const int quantity = int(NumberRole::LineQuantity);
    const int money = int(NumberRole::Money);
    const QString quantityKeys = NumberRule::of(NumberRole::LineQuantity).keysTaken();
    QTest::newRow("quantity past its 5 characters") << quantity << 5 << "100007" << "" << "10000" << RefusedKey::lengthLimit(5);
    QTest::newRow("places past the limit") << quantity << 5 << "3.14159" << "" << "3.141" << RefusedKey::lengthLimit(5);
    QTest::newRow("a name past its 10") << text << 10 << QStringLiteral("C").repeated(12) + "XYZ" << "" << QStringLiteral("C").repeated(10)
                                         << RefusedKey::lengthLimit(10);
    QTest::newRow("pasted past the room") << text << 10 << "Remarks" << "1234567" << "Remarks123" << RefusedKey::lengthLimit(10);
    QTest::newRow("the counter's Qty, 123456789 pasted") << quantity << 5 << "" << "123456789" << "12345" << RefusedKey::lengthLimit(5);
    QTest::newRow("a paste that fits") << text << 10 << "Rem" << "arks" << "Remarks" << QString();
    QTest::newRow("a paste that fills the room") << quantity << 5 << "12" << "345" << "12345" << QString();
    QTest::newRow("a third decimal pasted into money") << money << 9 << "" << "12.345" << "" << NumberRule::money().keysTaken();
    // A box of money holds the widest amount the books keep whatever its
    // window's limit (5 here): the paste is cut to those 14 characters.
    QTest::newRow("money cut to the books' widest") << money << 5 << "" << "12345678901.234" << "12345678901.23" << RefusedKey::lengthLimit(14);
    QTest::newRow("minus in a quantity") << quantity << 9 << "-100" << "" << "100" << quantityKeys;
    QTest::newRow("an exponent") << quantity << 9 << "1e5" << "" << "15" << quantityKeys;
    QTest::newRow("a thousands comma") << quantity << 9 << "1,234.50" << "" << "1234.50" << quantityKeys;
    QTest::newRow("a pasted comma") << quantity << 9 << "12" << "1,234.50" << "12" << quantityKeys;
}

void tst_TextBoxRules::aRefusedKeyReachesNoHandler()
{
    QFETCH(int, role);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(box);
    box->setMaxLength(limit);
    QStringList seen;
    connect(box, &QLineEdit::textEdited, box, [&seen](const QString &t) { seen << t; });
    connect(box, &QLineEdit::textChanged, box, [&seen](const QString &t) { seen << t; });
    if (role >= 0) NumberKeys::forRole(box, NumberRole(role));
    window.show();
    QVERIFY(Waits::exposed(&window));
    box->setFocus();
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    QTest::keyClicks(box, typed);
    if (!pasted.isEmpty()) {
        // The tip of what was typed goes: what is told now is the paste's.
        QToolTip::hideText();
        QTRY_VERIFY(QToolTip::text().isEmpty());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(box->text(), shown);
    // Typed at the end, every text a handler saw is the start of what is shown.
    for (const QString &t : std::as_const(seen)) QVERIFY2(shown.startsWith(t), qPrintable(t));
    if (!seen.isEmpty()) QCOMPARE(seen.last(), shown);
    Waits::settled();
    QCOMPARE(QToolTip::text(), told);
}

QTEST_MAIN(tst_TextBoxRules)
#include "tst_TextBoxRules.moc"
