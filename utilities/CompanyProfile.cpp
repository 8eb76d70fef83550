/*
 * Reads and stores the one row of company details. Reading and saving both settle on the row with
 * the lowest CompanyInfoID, so a save changes the row that the next read returns. A save checks
 * its texts and picture before it opens a transaction, then inserts or updates after taking a
 * lock.
 */
#include "CompanyProfile.h"

#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QImage>
#include <QSqlQuery>

namespace CompanyProfile {

Profile read(DbConnection &db)
{
    Profile p;
    QSqlQuery q = db.exec(QStringLiteral("SELECT CompanyName, ContactName, LetterHeadFooter, CompanyLogo"
                                         " FROM CompanyInfo ORDER BY CompanyInfoID"));
    // An empty table leaves exists false, so a caller can tell a missing profile from one with
    // blank texts.
    if (!q.next()) return p;
    p.exists = true;
    p.companyName = q.value(0).toString();
    p.contactName = q.value(1).toString();
    p.letterHeadFooter = q.value(2).toString();
    p.logo = q.value(3).toByteArray();
    return p;
}

bool isPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return false;
    QImage image;
    return image.loadFromData(bytes) && !image.isNull();
}

Outcome save(DbConnection &db, const QString &companyName, const QString &letterHeadFooter,
             const QString &contactName, const QByteArray *logo)
{
    Outcome out;
    const QString name = companyName.trimmed();
    const QString footer = letterHeadFooter.trimmed();
    const QString contact = contactName.trimmed();
    if (name.isEmpty()) {
        out.message = QStringLiteral("Company Name is missing...");
        out.control = QStringLiteral("txt_CompanyName");
        return out;
    }
    if (footer.isEmpty()) {
        out.message = QStringLiteral("Company address or Report Footer is missing...");
        out.control = QStringLiteral("txt_ReportFooter");
        return out;
    }
    // A null pointer means the logo is not being changed and skips the check. A pointer to empty
    // bytes is refused, as isPicture() rejects them.
    if (logo && !isPicture(*logo)) {
        out.message = QStringLiteral("It's Not a picture...");
        return out;
    }

    TransactionGuard guard(db);
    db.lockSeries(QStringLiteral("CompanyInfo"));
    // Looked up after the lock, so the choice between insert and update rests on what is stored by
    // then. MIN over an empty table still gives a row, holding NULL, hence the null test.
    const QVariant first = db.scalar(QStringLiteral("SELECT MIN(CompanyInfoID) FROM CompanyInfo"));
    if (first.isNull() || !first.isValid()) {
        db.exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, ContactName, LetterHeadFooter, CompanyLogo)"
                               " VALUES (?, ?, ?, ?)"),
                {name, contact, footer, logo ? QVariant(*logo) : QVariant(QMetaType(QMetaType::QByteArray))});
    } else if (logo) {
        db.exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = ?, ContactName = ?, LetterHeadFooter = ?,"
                               " CompanyLogo = ? WHERE CompanyInfoID = ?"),
                {name, contact, footer, QVariant(*logo), first});
    } else {
        // The logo column is left out here, so saving without a logo keeps the stored one.
        db.exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = ?, ContactName = ?, LetterHeadFooter = ?"
                               " WHERE CompanyInfoID = ?"),
                {name, contact, footer, first});
    }
    guard.commit();
    out.saved = true;
    return out;
}

} // namespace CompanyProfile
