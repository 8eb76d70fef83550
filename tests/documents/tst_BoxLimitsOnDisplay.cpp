// What is saved is what the box shows, by keyboard on a real display: a key
// a box's length limit refuses changes nothing, in every box of every
// document screen: not the box, the line figured from it, the draft, nor the
// stored row. Keys typed past the limit leave the screen exactly as typing
// only what the box then shows would; generated typing (its seed printed)
// saves what the boxes showed. Esc on an open drop-down list closes the list
// alone; on a closed one it is the screen's Esc.

#include "ActiveOnDisplay.h"
#include "DisplayKeys.h"
#include "PostingBooks.h"
#include "SaleBooks.h"
#include "ScreenKeys.h"
#include "core/Money.h"
#include "documents/LineArithmetic.h"
#include "documents/windows/DocumentLinesModel.h"
#include "documents/windows/DocumentWindowEntry.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frm_SalesBoard.h"
#include "documents/windows/frm_SalesStyle1.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/NumberKeys.h"
#include "shell/TextBoxRules.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

using namespace DisplayKeys;
using namespace ScreenKeys;

namespace {

// What the clerk sees and what the screen holds for the document: every box
// of the screen and the draft's header and figures.
QString state(DocumentEntryScreen *w)
{
    QStringList parts;
    for (QLineEdit *b : w->findChildren<QLineEdit *>())
        if (!b->objectName().isEmpty()) parts << b->objectName() + QLatin1Char('=') + b->text();
    parts.sort();
    const DocumentDraft d = w->draft();
    parts << QStringLiteral("draft: number=%1 code=%2 name=%3 remarks=%4").arg(d.number.named ? QString::number(d.number.number) : QString(), d.partyCode, d.customerName, d.remarks);
    QStringList header;
    for (auto it = d.headerValues.cbegin(); it != d.headerValues.cend(); ++it) header << it.key() + QLatin1Char('=') + it.value().toString();
    header.sort();
    parts << header;
    for (const Money &m : {d.expense, d.saleTax, d.advTax, d.discount, d.cash, d.received, d.shownTotal, d.shownGross, d.shownNet,
                           d.shownNetQty})
        parts << m.toString(4);
    parts << d.discountPercent;
    return parts.join(QLatin1Char('\n'));
}

// The boxes open to the keyboard that hold a limit for what is typed; the
// code boxes last, since a code past its limit names no product or party
// and closes the line.
QList<QLineEdit *> limitedBoxes(DocumentEntryScreen *w)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *b : w->findChildren<QLineEdit *>()) {
        if (!b->isVisible() || !b->isEnabled() || b->isReadOnly() || TextBoxRules::limit(b) <= 0) continue;
        if (qobject_cast<QAbstractSpinBox *>(b->parentWidget())) continue;
        boxes << b;
    }
    std::stable_partition(boxes.begin(), boxes.end(),
                          [w](QLineEdit *b) { return b != w->txt_ProductCode && b != w->txt_PartyCode; });
    return boxes;
}

// Keys every box takes, a number box too: a figure that begins 1 and ends 7,
// "100…007", as long as asked.
QString keysOf(int length)
{
    return QStringLiteral("1") + QString(qMax(0, length - 2), QLatin1Char('0')) + QStringLiteral("7");
}

std::unique_ptr<DocumentEntryScreen> openEntry(const DocumentWindowEntry &entry)
{
    return shown(std::unique_ptr<DocumentEntryScreen>(qobject_cast<DocumentEntryScreen *>(entry.build(nullptr))));
}

} // namespace

class tst_BoxLimitsOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyBoxPastItsLimit_data();
    void everyBoxPastItsLimit();
    void generatedTypingSavesWhatTheBoxesShow();
    void aLineBeyondTheBooksIsNeverAdded_data();
    void aLineBeyondTheBooksIsNeverAdded();
    void everyMoneyBoxTakesTheWidestAmount_data();
    void everyMoneyBoxTakesTheWidestAmount();
    void escapeOnAnOpenListClosesTheListOnly_data();
    void escapeOnAnOpenListClosesTheListOnly();

private:
    void screenRows();
    // The window of the row, open on a new document with its party and product chosen.
    std::unique_ptr<DocumentEntryScreen> openNew(const QString &window);
    std::unique_ptr<DbConnection> m_db;
};

void tst_BoxLimitsOnDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // As the main window puts every text box of the program under the rules.
    TextBoxRules::install();
}

void tst_BoxLimitsOnDisplay::init()
{
    m_db.reset();
    RB_VERIFY_NO_THROW({
        m_db = SaleBooks::fresh();
        const qint64 panadol = SaleBooks::product("100000000017", "PANADOL 500MG", {"95", "68.26", "120", "100"}, "10");
        SaleBooks::opening(panadol, "900000");
        SaleBooks::customer();
        PostingBooks::supplier();
        QStringList keys;
        for (const DocumentWindowEntry &entry : documentWindows()) {
            std::unique_ptr<QWidget> w(entry.build(nullptr));
            if (auto *s = qobject_cast<DocumentEntryScreen *>(w.get()); s && !keys.contains(s->kind().rightsKey))
                keys << s->kind().rightsKey;
        }
        giveRightsOnKeys(keys, QLatin1Char('Q'));
    });
}

void tst_BoxLimitsOnDisplay::everyBoxPastItsLimit_data()
{
    screenRows();
}

void tst_BoxLimitsOnDisplay::screenRows()
{
    QTest::addColumn<QString>("window");
    for (const DocumentWindowEntry &entry : documentWindows()) QTest::newRow(qPrintable(entry.name)) << entry.name;
}

// Each box gets three keys more than it takes; then what it shows is typed
// afresh over it. Both leave the screen the same: the keys it refused had
// reached nothing.
void tst_BoxLimitsOnDisplay::everyBoxPastItsLimit()
{
    QFETCH(QString, window);
    BoxAnswers answers;
    std::unique_ptr<DocumentEntryScreen> w = openNew(window);
    QVERIFY(w);

    const QList<QLineEdit *> boxes = limitedBoxes(w.get());
    QVERIFY2(boxes.size() >= 3, qPrintable(window));
    for (QLineEdit *box : boxes) {
        if (!box->isEnabled() || box->isReadOnly()) continue;
        const int limit = TextBoxRules::limit(box);
        box->setFocus();
        retype(keysOf(limit + 3));
        const QString shown = box->text();
        const QString where = window + QLatin1Char(' ') + box->objectName();
        QVERIFY2(shown.size() <= limit, qPrintable(where + QStringLiteral(" shows ") + shown));
        const QString past = state(w.get());
        box->setFocus();
        retype(shown);
        QCOMPARE(box->text(), shown);
        const QString again = state(w.get());
        if (past != again) {
            const QStringList a = past.split(QLatin1Char('\n')), b = again.split(QLatin1Char('\n'));
            QStringList differ;
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a.at(i) != b.at(i)) differ << a.at(i) + QStringLiteral(" / typed afresh: ") + b.at(i);
            QFAIL(qPrintable(where + QStringLiteral(": ") + differ.join(QStringLiteral("; "))));
        }
    }
    QCOMPARE(answers.joined(), QString());
}

std::unique_ptr<DocumentEntryScreen> tst_BoxLimitsOnDisplay::openNew(const QString &window)
{
    const QList<DocumentWindowEntry> all = documentWindows();
    const auto entry = std::find_if(all.cbegin(), all.cend(), [&window](const DocumentWindowEntry &e) { return e.name == window; });
    if (entry == all.cend()) return nullptr;
    std::unique_ptr<DocumentEntryScreen> w = openEntry(*entry);
    if (!w || !QTest::qWaitFor([&w] { return w->cmd_New->isEnabled(); }, 60000)) return nullptr;
    w->cmd_New->click();
    if (!QTest::qWaitFor([&w] { return w->mode() == DocumentMode::New; }, 60000)) return nullptr;
    if (w->txt_PartyCode->isVisible() && w->txt_PartyCode->isEnabled()) {
        w->txt_PartyCode->setFocus();
        retype(window.contains(QLatin1String("Purchase")) ? QStringLiteral("210001") : QStringLiteral("120002"));
    }
    w->txt_ProductCode->setFocus();
    retype(QStringLiteral("100000000017"));
    if (!w->dbc_Product->hasChoice()) return nullptr;
    return w;
}

void tst_BoxLimitsOnDisplay::escapeOnAnOpenListClosesTheListOnly_data()
{
    screenRows();
}

// Every drop-down list of the screen opened by F4, and Esc: the list closes,
// nothing is asked, the new document stays. Esc on the list closed asks
// whether to cancel the document, as ever.
void tst_BoxLimitsOnDisplay::escapeOnAnOpenListClosesTheListOnly()
{
    QFETCH(QString, window);
    BoxAnswers answers({Qt::Key_N});
    std::unique_ptr<DocumentEntryScreen> w = openNew(window);
    QVERIFY(w);
    QComboBox *last = nullptr;
    int lists = 0;
    for (QComboBox *list : w->findChildren<QComboBox *>()) {
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0) continue;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F4);
        QVERIFY2(QTest::qWaitFor([list] { return list->view()->isVisible(); }, 60000), qPrintable(list->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor([list] { return !list->view()->isVisible(); }, 60000), qPrintable(list->objectName()));
        Waits::settled();
        QVERIFY2(answers.joined().isEmpty(), qPrintable(list->objectName() + QStringLiteral(": ") + answers.joined()));
        QCOMPARE(w->mode(), DocumentMode::New);
        QVERIFY(w->isVisible());
        last = list;
        ++lists;
    }
    QVERIFY2(lists >= 2, qPrintable(window));
    // The screen's own Esc: it asks, or first leads the clerk on from the list.
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Escape);
    QTRY_VERIFY(answers.joined() == QLatin1String("Cancel the Current Voucher???") || !last->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(backInFront(w.get()));
    QCOMPARE(w->mode(), DocumentMode::New);
    screenshot(w.get(), window + QStringLiteral("-lists"));
}

void tst_BoxLimitsOnDisplay::aLineBeyondTheBooksIsNeverAdded_data()
{
    screenRows();
}

// Ten thousand at a rate of ten million come to more than the books keep:
// Add refuses the line with a message, and the program goes on.
void tst_BoxLimitsOnDisplay::aLineBeyondTheBooksIsNeverAdded()
{
    QFETCH(QString, window);
    std::unique_ptr<DocumentEntryScreen> w = openNew(window);
    QVERIFY(w);
    QLineEdit *quantity = w->lineBox(QStringLiteral("txt_Quantity"));
    QLineEdit *rate = w->lineBox(QStringLiteral("txt_rate"));
    if (!quantity || !rate || !quantity->isEnabled() || !rate->isEnabled() || rate->isReadOnly())
        QSKIP("no quantity and rate typed on this screen's line");
    quantity->setFocus();
    retype(QStringLiteral("10000"));
    rate->setFocus();
    retype(QStringLiteral("10000000"));
    BoxAnswers answers;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!answers.texts().isEmpty());
    QCOMPARE(w->lines()->rowCount(), 0);
    QVERIFY(backInFront(w.get()));
}

void tst_BoxLimitsOnDisplay::everyMoneyBoxTakesTheWidestAmount_data()
{
    screenRows();
}

// Every box of money the clerk can type in (the line's amount, the expense,
// the discount, the cash paid or handed over) takes the widest amount the
// books keep, whatever length its screen gives it: the counter's cash box
// once stopped at six characters, so 1250.75 handed over for a bill lost its
// paisa. Typed into, it shows the widest amount whole, one figure more
// refused, unless the screen holds the figure to the bill (a discount or
// cash above a bill of nothing).
void tst_BoxLimitsOnDisplay::everyMoneyBoxTakesTheWidestAmount()
{
    QFETCH(QString, window);
    BoxAnswers answers;
    std::unique_ptr<DocumentEntryScreen> w = openNew(window);
    QVERIFY(w);
    const QString widest = QStringLiteral("99999999999.99");
    int money = 0, whole = 0;
    for (QLineEdit *box : w->findChildren<QLineEdit *>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        const NumberKeys *keys = box->findChild<NumberKeys *>(QString(), Qt::FindDirectChildrenOnly);
        if (!keys || keys->rule().decimals != 2 || keys->rule().code) continue;
        ++money;
        const QString where = window + QLatin1Char(' ') + box->objectName();
        const int limit = TextBoxRules::limit(box);
        QVERIFY2(limit < 0 || limit >= int(widest.size()), qPrintable(where + QStringLiteral(" holds %1").arg(limit)));
        box->setFocus();
        retype(widest + QLatin1Char('9'));
        if (box->text() == widest) ++whole;
        else QVERIFY2(Money::parse(box->text()) < Money::parse(widest), qPrintable(where + QStringLiteral(" shows ") + box->text()));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    if (!money) QSKIP("no box of money on this screen");
    QVERIFY2(whole >= 1, qPrintable(window));
}

// Keys of random lengths, past the limits and inside them, into the
// quantity, the customer's name and the remarks of the counter board and
// the credit invoice, saved each time: the stored row holds what the boxes
// showed, and the line charges the quantity shown.
void tst_BoxLimitsOnDisplay::generatedTypingSavesWhatTheBoxesShow()
{
    const quint32 seed = qEnvironmentVariableIsSet("RB_TEST_SEED") ? qEnvironmentVariable("RB_TEST_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    qInfo("seed %u (RB_TEST_SEED=%u repeats it)", seed, seed);
    QRandomGenerator random(seed);
    const auto letters = [&random](int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += QChar(u'A' + random.bounded(26));
        return s;
    };
    BoxAnswers answers;
    for (const bool invoice : {false, true}) {
        std::unique_ptr<DocumentEntryScreen> w =
                invoice ? std::unique_ptr<DocumentEntryScreen>(ScreenKeys::open<frm_SalesStyle1>()) : ScreenKeys::open<frm_SalesBoard>();
        QVERIFY(w);
        for (int round = 0; round < 4; ++round) {
            QTRY_VERIFY(w->cmd_New->isEnabled());
            if (w->mode() != DocumentMode::New) w->cmd_New->click();
            QTRY_COMPARE(w->mode(), DocumentMode::New);
            if (invoice) {
                w->txt_PartyCode->setFocus();
                retype(QStringLiteral("120002"));
            }
            const auto typeInto = [&](QLineEdit *box, const QString &keys) {
                if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) return;
                box->setFocus();
                retype(keys);
            };
            typeInto(w->txt_CustomerName, letters(random.bounded(1, 140)));
            typeInto(w->txt_Remarks, letters(random.bounded(1, 140)));
            w->txt_ProductCode->setFocus();
            retype(QStringLiteral("100000000017"));
            QLineEdit *quantity = w->lineBox(QStringLiteral("txt_Quantity"));
            QString digits = QString::number(random.bounded(1, 9));
            for (int i = random.bounded(0, 8); i > 0; --i) digits += QString::number(random.bounded(10));
            if (random.bounded(3) == 0) digits.insert(random.bounded(1, int(digits.size()) + 1), QLatin1Char('.'));
            typeInto(quantity, digits);
            const QString shownQuantity = quantity->text();
            const Money rate = Money::parse(w->lineBox(QStringLiteral("txt_rate"))->text());
            const QString shownName = w->txt_CustomerName->text();
            const QString shownRemarks = w->txt_Remarks->text();
            const QString context = QStringLiteral("seed %1, %2 round %3: quantity %4 typed, %5 shown")
                                            .arg(seed).arg(w->objectName()).arg(round).arg(digits, shownQuantity);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            QTRY_COMPARE(w->lines()->rowCount(), 1);
            const int before = m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY2(m_db->scalar("SELECT COUNT(*) FROM data_SalesInfo").toInt() == before + 1, qPrintable(context));
            QSqlQuery row = m_db->exec("SELECT i.CustomerName, i.Remarks, d.Quantity, d.Amount FROM data_SalesInfo i"
                                       " JOIN data_SalesDetail d ON d.SalesID = i.SalesID ORDER BY i.SalesID DESC LIMIT 1");
            QVERIFY(row.next());
            const Money qty = Money::parse(shownQuantity.endsWith(QLatin1Char('.')) ? shownQuantity.chopped(1) : shownQuantity);
            QVERIFY2(Money::fromVariant(row.value(2)) == qty, qPrintable(context + QStringLiteral(", stored ") + row.value(2).toString()));
            const Money amount = LineArithmetic::lineAmount(qty, rate);
            QVERIFY2(Money::fromVariant(row.value(3)) == amount,
                     qPrintable(context + QStringLiteral(", amount ") + row.value(3).toString() + QStringLiteral(" for ") + amount.toString(2)));
            if (w->txt_CustomerName->isVisible())
                QVERIFY2(row.value(0).toString() == shownName, qPrintable(context + QStringLiteral(", name ") + row.value(0).toString()));
            QVERIFY2(row.value(1).toString() == shownRemarks || shownRemarks.isEmpty(),
                     qPrintable(context + QStringLiteral(", remarks ") + row.value(1).toString()));
        }
    }
    QCOMPARE(answers.joined(), QString());
}

QTEST_MAIN(tst_BoxLimitsOnDisplay)
#include "tst_BoxLimitsOnDisplay.moc"
