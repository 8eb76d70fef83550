#pragma once
// The company profile: the one row of CompanyInfo whose name and footer head
// and foot every printed report, whose contact person the panel invoice
// names, and whose logo the profile window shows.
//
//   CompanyName       "Rehman Medical Store"         (required, at most 60)
//   LetterHeadFooter  "12 Jail Road, Lahore"         (required, at most 150)
//   ContactName       "Dr. Aslam"                    (may be empty, at most 50)
//
// Saving the profile changes only the profile: the business units keep their
// own titles.

#include <QByteArray>
#include <QString>

class DbConnection;

namespace CompanyProfile {

struct Profile
{
    bool exists = false;
    QString companyName;
    QString contactName;
    QString letterHeadFooter;
    QByteArray logo;   // empty when none is stored
};

Profile read(DbConnection &db);

// Whether the bytes decode as a picture.
bool isPicture(const QByteArray &bytes);

struct Outcome
{
    bool saved = false;
    QString message;   // why it was not saved
    QString control;   // the box to put right
};

// Stores the texts (trimmed) and, when `logo` is given, the logo; a first
// save adds the row, later ones update it. One transaction.
Outcome save(DbConnection &db, const QString &companyName, const QString &letterHeadFooter,
             const QString &contactName, const QByteArray *logo);

} // namespace CompanyProfile
