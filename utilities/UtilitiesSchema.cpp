#include "UtilitiesSchema.h"

#include "ledger/VoucherWriter.h"
#include "platform/db/DbConnection.h"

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
    // A number is given once in its series and session: the saving code takes
    // it under the series lock, and the books refuse a second one whatever
    // road it comes by. The sales vouchers have an index of their own (step 4).
    // Books that already hold a repeated number keep their numbers as they
    // are (the checker lists them) and get no such index on that table.
    part.steps.append({2, {}, [](DbConnection &db) {
        if (!db.exists(QStringLiteral("SELECT 1 FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) <> 'SV-' AND SessionID IS NOT NULL"
                                      " GROUP BY SessionID, VoucherNo HAVING COUNT(*) > 1")))
            db.exec(QStringLiteral("CREATE UNIQUE INDEX ux_Voucher_Number ON Voucher (SessionID, VoucherNo)"
                                   " WHERE SUBSTR(VoucherNo, 1, 3) <> 'SV-'"));
        else
            qWarning("Voucher numbers are repeated in these books: the books do not refuse a repeated voucher number.");
        if (!db.exists(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE SalesVNo IS NOT NULL AND SessionID IS NOT NULL"
                                      " AND Type IS NOT NULL GROUP BY SessionID, Type, SalesVNo HAVING COUNT(*) > 1")))
            db.exec(QStringLiteral("CREATE UNIQUE INDEX ux_SalesInfo_Number ON data_SalesInfo (SessionID, Type, SalesVNo)"));
        else
            qWarning("Document numbers are repeated in these books: the books do not refuse a repeated document number.");
    }});
    // The daily sale summary the daily sales report reads: one pair of rows
    // (product group 1, the other groups) per sales date.
    part.steps.append({3,
        {QStringLiteral("CREATE TABLE data_DailySaleSummary ("
                        " DailySaleSummaryID {ID},"
                        " ProfitDate DATE NOT NULL,"
                        " GroupID INTEGER NOT NULL,"
                        " Sale NUMERIC(19,4) DEFAULT 0,"
                        " Purchase NUMERIC(19,4) DEFAULT 0)"),
         QStringLiteral("CREATE INDEX ix_DailySaleSummary_Date ON data_DailySaleSummary (ProfitDate, GroupID)")},
        {}});
    // The sales vouchers join the refusal: a day's cash-sales voucher carries
    // the number of the last sale it posts, which has no voucher of its own,
    // so no two sales vouchers of a session share a number either. The day's
    // vouchers of an earlier version, numbered as the next of the series,
    // take that number now, so that no later posting of a day meets one of
    // them on its number. Books that still repeat one keep them (the checker
    // lists them).
    part.steps.append({4, {}, [](DbConnection &db) {
        VoucherWriter::numberDayVouchersByTheirLastSale(db);
        if (!db.exists(QStringLiteral("SELECT 1 FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = 'SV-' AND SessionID IS NOT NULL"
                                      " GROUP BY SessionID, VoucherNo HAVING COUNT(*) > 1")))
            db.exec(QStringLiteral("CREATE UNIQUE INDEX ux_Voucher_SalesNumber ON Voucher (SessionID, VoucherNo)"
                                   " WHERE SUBSTR(VoucherNo, 1, 3) = 'SV-'"));
        else
            qWarning("Sales voucher numbers are repeated in these books: the books do not refuse a repeated sales voucher number.");
    }});
    return part;
}
