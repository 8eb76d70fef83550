#include "UtilitiesSchema.h"

// The company profile printed at the head and foot of every report.
SchemaPart utilitiesSchema()
{
    SchemaPart part;
    part.name = QStringLiteral("utilities");
    part.steps.append({1,
        {QStringLiteral("CREATE TABLE CompanyInfo ("
                        " CompanyInfoID {ID},"
                        " CompanyName VARCHAR(60) NOT NULL,"
                        " ContactName VARCHAR(50),"
                        " LetterHeadFooter VARCHAR(150) NOT NULL,"
                        " CompanyLogo {BLOB})")},
        {}});
    return part;
}
