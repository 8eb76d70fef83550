/*
 * Checks typing in Urdu, from single keys up to whole boxes. UrduKeyMap turns a typed character
 * into a Windows-1256 code, and Windows1256ToUnicode turns such a code into the letter a box
 * shows. Some keys instead put their letter into the box themselves and return 0, the same answer
 * a swallowed key gives. The last test types into boxes prepared by UrduInput::attach, where all
 * of this has to work together.
 */
#include "shell/UrduInput.h"
#include "shell/UrduKeyMap.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTest>

namespace {
// Builds expected texts through Windows1256ToUnicode itself, so the tests using it prove which
// codes were typed, not that the codes stand for the right letters.
// codesStandForTheirUnicodeLetters covers that part.
QString letters(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes) s += Windows1256ToUnicode(quint16(c));
    return s;
}
} // namespace

class tst_UrduKeyMap : public QObject
{
    Q_OBJECT
private slots:
    void mapsKeysToCodes_data();
    void mapsKeysToCodes();
    void codesStandForTheirUnicodeLetters();
    void insertingKeysPutTheirLetterAtTheCaret_data();
    void insertingKeysPutTheirLetterAtTheCaret();
    void typingIntoAnUrduBox();
};

void tst_UrduKeyMap::mapsKeysToCodes_data()
{
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("a alef") << QChar(u'a') << 199;
    QTest::newRow("b beh") << QChar(u'b') << 200;
    QTest::newRow("p peh") << QChar(u'p') << 129;
    QTest::newRow("y yeh barree") << QChar(u'y') << 255;
    QTest::newRow("A alef madda, case matters") << QChar(u'A') << 194;
    QTest::newRow("+ alef madda") << QChar(u'+') << 194;
    QTest::newRow("W curly bracket") << QChar(u'W') << 123;
    QTest::newRow("E swallowed") << QChar(u'E') << 0;
    QTest::newRow("F swallowed") << QChar(u'F') << 0;
    QTest::newRow("L swallowed") << QChar(u'L') << 0;
    QTest::newRow("Y swallowed") << QChar(u'Y') << 0;
    // The brackets change places: typed code 40 comes back as 41, and 41 as 40.
    QTest::newRow("( faces right to left") << QChar(u'(') << 41;
    QTest::newRow(") faces right to left") << QChar(u')') << 40;
    QTest::newRow("digit unchanged") << QChar(u'7') << int('7');
    QTest::newRow("blank unchanged") << QChar(u' ') << 32;
    QTest::newRow("Enter unchanged") << QChar(13) << 13;
    QTest::newRow("Backspace unchanged") << QChar(8) << 8;
}

void tst_UrduKeyMap::mapsKeysToCodes()
{
    QFETCH(QChar, typed);
    QFETCH(int, code);
    QLineEdit box;
    QCOMPARE(int(UrduKeyMap(typed.unicode(), &box)), code);
    // For these keys the box stays untouched: the code is only returned, and a swallowed key
    // leaves nothing behind.
    QCOMPARE(box.text(), QString());
}

void tst_UrduKeyMap::codesStandForTheirUnicodeLetters()
{
    QCOMPARE(Windows1256ToUnicode(199), QChar(0x0627));   // alef
    QCOMPARE(Windows1256ToUnicode(129), QChar(0x067E));   // peh
    QCOMPARE(Windows1256ToUnicode(154), QChar(0x0691));   // rreh
    QCOMPARE(Windows1256ToUnicode(41), QChar(u')'));
    QCOMPARE(Windows1256ToUnicode(0xB0), QChar());         // not a code of the layout
    // Where this Qt can decode Windows-1256 itself, it agrees for every letter the layout types.
    QStringDecoder decoder("windows-1256");
    // Without a decoder the comparison is left out and the test passes on the fixed codes above
    // alone.
    if (decoder.isValid()) {
        for (int typed = 32; typed < 127; ++typed) {
            // A new box for each key, because inserting keys write into the one they are given.
            QLineEdit box;
            const quint16 code = UrduKeyMap(quint16(typed), &box);
            // Code 0 leaves no letter to compare, and an unchanged character needs no decoding.
            if (code == 0 || code == typed) continue;
            const char byte = char(code);
            QCOMPARE(Windows1256ToUnicode(code), QString(decoder.decode(QByteArray(&byte, 1))).at(0));
        }
    }
}

void tst_UrduKeyMap::insertingKeysPutTheirLetterAtTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    const QString ab = letters({199, 200});
    QTest::newRow("R into an empty box") << QString() << 0 << 0 << QChar(u'R') << letters({154}) << 1;
    // The caret stands after 199, so 138 goes between the two letters and the caret moves from 1
    // to 2.
    QTest::newRow("T between two letters") << ab << 1 << 0 << QChar(u'T') << letters({199, 138, 200}) << 2;
    QTest::newRow("R at the end") << ab << 2 << 0 << QChar(u'R') << letters({199, 200, 154}) << 3;
    // Ordinary typing would replace the selected letters; here 142 goes in front of them and both
    // stay.
    QTest::newRow("X before a selection it keeps") << ab << 0 << 2 << QChar(u'X') << letters({142, 199, 200}) << 1;
}

void tst_UrduKeyMap::insertingKeysPutTheirLetterAtTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QChar, typed);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QLineEdit line(text);
    // A selection of two leaves the caret at its end, position 2, so an expected caret of 1 shows
    // that the letter went in at the selection's start.
    line.setSelection(selectionStart, selectionLength);
    if (selectionLength == 0) line.setCursorPosition(selectionStart);
    // The letter is already in the box, so 0 tells the caller to insert nothing more.
    QCOMPARE(UrduKeyMap(typed.unicode(), &line), quint16(0));
    QCOMPARE(line.text(), expected);
    QCOMPARE(line.cursorPosition(), caret);

    // The same case again in a multi-line box, which keeps its caret in a QTextCursor.
    QPlainTextEdit plain(text);
    QTextCursor c = plain.textCursor();
    c.setPosition(selectionStart);
    c.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
    plain.setTextCursor(c);
    QCOMPARE(UrduKeyMap(typed.unicode(), &plain), quint16(0));
    QCOMPARE(plain.toPlainText(), expected);
    QCOMPARE(plain.textCursor().position(), caret);
}

void tst_UrduKeyMap::typingIntoAnUrduBox()
{
    QLineEdit box;
    UrduInput::attach(&box);
    box.show();
    // E and L are swallowed, so ten keys leave eight characters: four letters, a blank, 12, the
    // turned bracket and the letter of x.
    QTest::keyClicks(&box, QStringLiteral("babELR 12(x"));
    QCOMPARE(box.text(), letters({200, 199, 200, 154}) + QStringLiteral(" 12)") + letters({212}));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Return added nothing to the single-line box, so Backspace took away the letter of x.
    QCOMPARE(box.text(), letters({200, 199, 200, 154}) + QStringLiteral(" 12)"));

    // The warranty box lets Enter through to the box (on the settings page a
    // plain Enter moves on before it, a Shift+Enter breaks the line).
    QPlainTextEdit warranty;
    UrduInput::attach(&warranty, UrduInput::Enter::Passes);
    warranty.show();
    QTest::keyClicks(&warranty, QStringLiteral("ab"));
    QTest::keyClick(&warranty, Qt::Key_Return);
    QTest::keyClicks(&warranty, QStringLiteral("m"));
    QCOMPARE(warranty.toPlainText(), letters({199, 200}) + QStringLiteral("\n") + letters({227}));
}

QTEST_MAIN(tst_UrduKeyMap)
#include "tst_UrduKeyMap.moc"
