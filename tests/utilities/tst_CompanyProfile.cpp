/*
 * Tests saving and reading a shop's company details against a database that is made anew for each
 * test. Each test passes texts and an optional logo to the save, then judges it by the returned
 * outcome, by reading the profile back or by querying the tables directly. Refused saves are also
 * checked to leave CompanyInfo empty.
 */
#include "TestBooks.h"
#include "utilities/CompanyProfile.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

class tst_CompanyProfile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so the row counts of 0 and
    // 1 below start from an empty CompanyInfo.
    void init() { m_db = TestBooks::fresh(); }
    void cleanup() { m_db.reset(); }
    void firstSaveAddsTheRowLaterSavesUpdateIt();
    void requiredTextsAreChecked_data();
    void requiredTextsAreChecked();
    void businessUnitsKeepTheirTitles();
    void logoIsStoredByTheFirstSaveAndKeptWhenNoneIsGiven();
    void fileThatIsNoPictureIsRefused();

private:
    static QByteArray jpeg();
    std::unique_ptr<DbConnection> m_db;
};

QByteArray tst_CompanyProfile::jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file suffix to take it from.
    image.save(&buffer, "JPG");
    return bytes;
}

void tst_CompanyProfile::firstSaveAddsTheRowLaterSavesUpdateIt()
{
    QVERIFY(!CompanyProfile::read(*m_db).exists);
    QVERIFY(CompanyProfile::save(*m_db, "  Rehman's Medical Store ", "12 Jail Road, Lahore", "", nullptr).saved);
    // The blanks around the address must be gone when it is read back: " 14 Jail Road " returns as
    // "14 Jail Road".
    QVERIFY(CompanyProfile::save(*m_db, "Rehman Medical Store", " 14 Jail Road ", "Dr. Aslam", nullptr).saved);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CompanyInfo").toInt(), 1);
    const CompanyProfile::Profile p = CompanyProfile::read(*m_db);
    QCOMPARE(p.companyName, QStringLiteral("Rehman Medical Store"));
    QCOMPARE(p.letterHeadFooter, QStringLiteral("14 Jail Road"));
    QCOMPARE(p.contactName, QStringLiteral("Dr. Aslam"));
    // An apostrophe would end a quoted SQL literal early, so the name must come back whole.
    QVERIFY(CompanyProfile::save(*m_db, "Rehman's", "x", "", nullptr).saved);
    QCOMPARE(CompanyProfile::read(*m_db).companyName, QStringLiteral("Rehman's"));
}

void tst_CompanyProfile::requiredTextsAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");
    // Three blanks count as missing, so testing for an empty string alone would not do.
    QTest::newRow("no name") << "   " << "Main Bazar" << "Company Name is missing..." << "txt_CompanyName";
    QTest::newRow("no footer") << "Rehman" << "  " << "Company address or Report Footer is missing..." << "txt_ReportFooter";
}

void tst_CompanyProfile::requiredTextsAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, footer);
    const CompanyProfile::Outcome out = CompanyProfile::save(*m_db, name, footer, "", nullptr);
    QVERIFY(!out.saved);
    QTEST(out.message, "message");
    QTEST(out.control, "control");
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CompanyInfo").toInt(), 0);
}

void tst_CompanyProfile::businessUnitsKeepTheirTitles()
{
    QVERIFY(CompanyProfile::save(*m_db, "Rehman Medical Store", "Main Bazar", "", nullptr).saved);
    // The company name just saved must not replace the unit's own title.
    QCOMPARE(m_db->scalar("SELECT BusinessUnitTitle FROM gen_BusinessUnitsInfo WHERE BusinessUnitID = 1").toString(),
             QStringLiteral("MAIN BRANCH"));
}

void tst_CompanyProfile::logoIsStoredByTheFirstSaveAndKeptWhenNoneIsGiven()
{
    const QByteArray logo = jpeg();
    QVERIFY(CompanyProfile::save(*m_db, "Rehman", "Main Bazar", "", &logo).saved);
    QCOMPARE(CompanyProfile::read(*m_db).logo, logo);
    // A null logo means keep the stored one; the changed contact name makes this a real update.
    QVERIFY(CompanyProfile::save(*m_db, "Rehman", "Main Bazar", "Aslam", nullptr).saved);
    QCOMPARE(CompanyProfile::read(*m_db).logo, logo);
}

void tst_CompanyProfile::fileThatIsNoPictureIsRefused()
{
    const QByteArray notAPicture("%PDF-1.4 not a picture");
    QVERIFY(!CompanyProfile::isPicture(notAPicture));
    // The texts are valid here, so only the logo can cause the refusal.
    const CompanyProfile::Outcome out = CompanyProfile::save(*m_db, "Rehman", "Main Bazar", "", &notAPicture);
    QVERIFY(!out.saved);
    QCOMPARE(out.message, QStringLiteral("It's Not a picture..."));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CompanyInfo").toInt(), 0);
}

QTEST_MAIN(tst_CompanyProfile)
#include "tst_CompanyProfile.moc"
