#pragma once
// Books for the rate inquiries: two products (one with a code of letters and
// digits, beside one of its leading digits alone), a customer, two suppliers
// and the session's purchases, sales, a sales return and a stock journal,
// with a later purchase of another session.
//
//   session 1: PV-1  MEDIPHARM     PANADOL 10 x 12.50
//              SV-1  CITY HOSPITAL PANADOL  4 x 15
//              SV-2  CITY HOSPITAL PANADOL  2 x 16.25, BRUFEN 1 x 11
//              SR-1  (return)      PANADOL  1 x 15
//              RECEIVE 1           PANADOL  5 x 12.50
//   session 2: PV-1  ZAFAR TRADERS PANADOL  3 x 13

#include "SaleBooks.h"

#include "platform/db/DbConnection.h"

struct InquiryBooks
{
    qint64 panadol = 0, brufen = 0, digitsOnly = 0;
    qint64 customer = 0, medipharm = 0, zafar = 0;

    static qint64 supplier(const char *code, const char *title)
    {
        return DbConnection::current()->insertReturning(
            QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn, Discontinue)"
                           " VALUES (?, ?, 2, 0, 0, 0)"),
            {QString::fromLatin1(code), QString::fromLatin1(title)}, QStringLiteral("PartyID"));
    }

    static qint64 document(const char *type, int vno, int session, qint64 party,
                           const QList<std::tuple<qint64, const char *, const char *>> &lines)
    {
        DbConnection &db = *DbConnection::current();
        const qint64 id = db.insertReturning(
            QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, Remarks)"
                           " VALUES (?, ?, ?, ?, 1, ?, 'inquiry')"),
            {QString::fromLatin1(type), vno, QDate(2026, 12, 1), session, party}, QStringLiteral("SalesID"));
        // Each line's amount is its quantity at its rate, as the screens of the product's own unit keep it.
        for (const auto &[product, qty, rate] : lines)
            db.exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, RateKg)"
                                   " VALUES (?, ?, ?, ?, ?, 0)"),
                    {id, product, QString::fromLatin1(qty), QString::fromLatin1(rate),
                     Money::parse(QString::fromLatin1(qty)).times(Money::parse(QString::fromLatin1(rate))).rounded(2).toVariant()});
        return id;
    }

    void fill()
    {
        panadol = SaleBooks::product("12AB", "PANADOL 500MG", {"12.50", "12.50", "15", "15"});
        digitsOnly = SaleBooks::product("12", "ASPIRIN 75MG", {"2", "2", "3", "3"});
        brufen = SaleBooks::product("100000000024", "BRUFEN SYRUP", {"8", "8", "11", "11"});
        customer = SaleBooks::customer();
        medipharm = supplier("200001", "MEDIPHARM");
        zafar = supplier("200002", "ZAFAR TRADERS");
        document("PURCHASE", 1, 1, medipharm, {{panadol, "10", "12.50"}});
        document("SALES", 1, 1, customer, {{panadol, "4", "15"}});
        document("SALES", 2, 1, customer, {{panadol, "2", "16.25"}, {brufen, "1", "11"}});
        document("SRETURN", 1, 1, customer, {{panadol, "1", "15"}});
        document("RECEIVE", 1, 1, 0, {{panadol, "5", "12.50"}});
        document("PURCHASE", 1, 2, zafar, {{panadol, "3", "13"}});
    }
};
