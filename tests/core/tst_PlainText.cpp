/*
 * Checks three PlainText functions on tables of sample strings: cleaned(), which drops characters,
 * refusal(), which reports on them, and length() with left(), which count and cut by character. Qt
 * Test runs each test slot once for every row its _data partner adds, and QFETCH reads the row's
 * columns by name.
 */
#include "core/PlainText.h"

#include <QTest>

class tst_PlainText : public QObject
{
    Q_OBJECT
private slots:
    void refusedCharacters_data();
    void refusedCharacters();
    void lengthsCountCharacters_data();
    void lengthsCountCharacters();
};

void tst_PlainText::refusedCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lineBreaks");
    QTest::addColumn<QString>("kept");
    QTest::newRow("NUL") << QStringLiteral("Tea") + QChar(0) + QStringLiteral("Cups") << false << "TeaCups";
    // The escape character itself goes, while the printable "[1m" after it stays.
    QTest::newRow("escape and bell") << QStringLiteral("\x1b[1mTea\a") << true << "[1mTea";
    QTest::newRow("DEL and C1") << QStringLiteral("Tea") + QChar(0x7f) + QChar(0x9b) << true << "Tea";
    QTest::newRow("line break on one line") << QStringLiteral("Shop 4\r\nBazaar") << false << "Shop 4Bazaar";
    QTest::newRow("line break where lines are kept") << QStringLiteral("Shop 4\r\nBazaar") << true << "Shop 4\r\nBazaar";
    // 0xD83D is the first half of a surrogate pair; with "!" after it instead of a second half it
    // is dropped.
    QTest::newRow("lone half of a pair") << QStringLiteral("Tea") + QChar(0xD83D) + QStringLiteral("!") << false << "Tea!";
    QTest::newRow("emoji and urdu joiners") << QString::fromUtf8("چائے\u200c \U0001F375") << false
                                            << QString::fromUtf8("چائے\u200c \U0001F375");
}

void tst_PlainText::refusedCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, lineBreaks);
    QFETCH(QString, kept);
    QCOMPARE(PlainText::cleaned(text, lineBreaks), kept);
    // A refusal is due exactly when cleaning changes the text: the two rows kept whole expect an
    // empty one.
    QCOMPARE(PlainText::refusal(text, lineBreaks).isEmpty(), kept == text);
}

void tst_PlainText::lengthsCountCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("left");
    // This emoji takes two UTF-16 units, so three of them have a QString size of 6 but a length of
    // 3.
    const QString tea = QString::fromUtf8("\U0001F375");
    QTest::newRow("plain") << "Green tea" << 9 << 5 << "Green";
    QTest::newRow("emoji counts once") << tea + tea + tea << 3 << 3 << tea + tea + tea;
    QTest::newRow("never half an emoji") << QStringLiteral("ab") + tea << 3 << 2 << "ab";
    // Two characters are three units here; a cut after two units would lose the "x".
    QTest::newRow("cut after the emoji") << tea + QStringLiteral("xyz") << 4 << 2 << tea + QStringLiteral("x");
    QTest::newRow("no room") << "abc" << 3 << 0 << "";
}

void tst_PlainText::lengthsCountCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(int, limit);
    QFETCH(QString, left);
    QCOMPARE(PlainText::length(text), chars);
    QCOMPARE(PlainText::left(text, limit), left);
}

QTEST_APPLESS_MAIN(tst_PlainText)
#include "tst_PlainText.moc"
