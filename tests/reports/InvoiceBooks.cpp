/*
 * Builds books whose documents each carry a different edge case for the invoice reports: nulls
 * beside zeros and empty texts, a repeated product, a party that is gone. fresh() starts from the
 * cash books, adds products, places and parties, and then the documents, whose keys are passed on
 * to addLine and panelDetails. The look-ups by title let a test find the same rows again, and
 * criteria() with choose() prepares what a report is asked for.
 */
#include "InvoiceBooks.h"

#include "StockBooks.h"

#include "core/Money.h"

namespace InvoiceBooks {

namespace {

DbConnection &db() { return *DbConnection::current(); }

// A null pointer gives a null amount, while "0" stores a real zero; the reports meet both, as in
// the discounts of SALES 2 and SALES 4.
QVariant money(const char *amount) { return amount ? Money::parse(QString::fromLatin1(amount)).toVariant() : QVariant(); }
// Null and "" stay apart here: PURCHASE 2 has null remarks and PURCHASE 3 has empty ones.
QVariant text(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(QMetaType(QMetaType::QString)); }
// Zero stands for no key and is stored as null, which is how the service line gets no product and
// PANEL 3 no station.
QVariant key(int k) { return k ? QVariant(k) : QVariant(QMetaType(QMetaType::Int)); }

int addRegion(const QString &title, int type)
{
    return int(db().insertReturning(QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle, Type, Discontinue) VALUES (?, ?, 0)"),
                                    {title, type}, QStringLiteral("RegionID")));
}

int addArea(const QString &title, int region, int type)
{
    return int(db().insertReturning(QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID, Type, Discontinue) VALUES (?, ?, ?, 0)"),
                                    {title, region, type}, QStringLiteral("AreaID")));
}

int addSector(const QString &title, int area)
{
    return int(db().insertReturning(QStringLiteral("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Discontinue) VALUES (?, ?, 0)"),
                                    {title, area}, QStringLiteral("SectorID")));
}

// The account number is the code read as a number, "200101" becoming 200101, so the code must be
// all digits. No row is added to Accounts for it.
int addParty(const QString &code, const QString &title, int area, int sector, int type)
{
    return int(db().insertReturning(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID,"
                                                   " AccountNo, Discontinue) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                                    {code, title, area, sector, type, code.toLongLong()}, QStringLiteral("PartyID")));
}

// fresh() fills these fields by position, so a new field belongs at the end with a default; one
// put in the middle would shift the values after it.
struct Header
{
    const char *type;
    int number;
    QDate date;
    int party;
    // A variant rather than an int, because a document may have 0, 1 or null here.
    QVariant opd;
    const char *armyNo;
    const char *customerName;
    const char *gross;
    const char *discount;
    const char *cash;
    const char *remarks = nullptr;
    QVariant paid = 0;
};

// The gross is written to both TotalAmount and GrossAmount, which agree because Expense is fixed
// at 0. Session and business unit are fixed at 1.
qint64 addDocument(const Header &h)
{
    return db().insertReturning(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, OPD, ArmyNo,"
                       " CustomerName, TotalAmount, Expense, GrossAmount, SpecialDiscount, CashReceived, Remarks, Paid)"
                       " VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(h.type), h.number, h.date, h.party, h.opd, text(h.armyNo), text(h.customerName), money(h.gross),
         money(h.gross), money(h.discount), money(h.cash), text(h.remarks), h.paid},
        QStringLiteral("SalesID"));
}

// The line amount is quantity times rate: 100 at 2.60 gives 260. The document's gross is left
// alone: the lines of SALES 1 come to 40 + 40 + 30 = 110 while its gross stays 1000, so a sum over
// lines can't be mistaken for a sum over documents.
void addLine(qint64 document, int product, const char *quantity, const char *rate, const char *remarks = nullptr)
{
    const Money q = Money::parse(QString::fromLatin1(quantity));
    const Money r = Money::parse(QString::fromLatin1(rate));
    db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount, Remarks) VALUES (?, ?, ?, ?, ?, ?)"),
              {document, key(product), q.toVariant(), r.toVariant(), q.times(r).toVariant(), text(remarks)});
}

// A panel bill: the patient, the employee and the four lists of the panel invoice.
void panelDetails(qint64 bill, const char *billNo, const char *employee, const char *card, int desg, int relation, int station,
                  int retired)
{
    // Updates a row that addDocument has already written, so the bill must be its returned
    // SalesID; with another key no row would change.
    db().exec(QStringLiteral("UPDATE data_SalesInfo SET BillNo = ?, EmpName = ?, CardNo = ?, DesgID = ?, RelatID = ?, StatID = ?,"
                             " RetID = ? WHERE SalesID = ?"),
              {text(billNo), text(employee), text(card), key(desg), key(relation), key(station), key(retired), bill});
}

// The statement must take the title as its one placeholder. Nothing orders the matches, so a title
// used for look-up should occur once in its table.
int keyOf(const char *sql, const QString &title)
{
    return db().scalar(QString::fromLatin1(sql), {title}).toInt();
}

} // namespace

int region(const QString &title) { return keyOf("SELECT RegionID FROM gen_RegionInfo WHERE RegionTitle = ?", title); }
int area(const QString &title) { return keyOf("SELECT AreaID FROM gen_AreaInfo WHERE AreaTitle = ?", title); }
int sector(const QString &title) { return keyOf("SELECT SectorID FROM gen_SectorInfo WHERE SectorTitle = ?", title); }
int party(const QString &title) { return keyOf("SELECT PartyID FROM gen_PartiesInfo WHERE PartyTitle = ?", title); }
int product(const QString &title) { return keyOf("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = ?", title); }
int partyType(const QString &title) { return keyOf("SELECT PartyTypeID FROM gen_PartyTypesInfo WHERE PartyTypeTitle = ?", title); }

std::unique_ptr<DbConnection> fresh()
{
    // This must come first, since the helpers below write to the connection it makes current.
    auto books = CashBooks::fresh();
    const qint64 panadol = StockBooks::product(QStringLiteral("100000000001"), QStringLiteral("PANADOL"), QStringLiteral("2.50"));
    const qint64 brufen = StockBooks::product(QStringLiteral("100000000002"), QStringLiteral("BRUFEN"), QStringLiteral("4.00"));
    const qint64 surbex = StockBooks::product(QStringLiteral("100000000003"), QStringLiteral("SURBEX"), QStringLiteral("1.25"));

    const int general = 1;
    const int north = addRegion(QStringLiteral("NORTH"), 0);
    const int cantt = addArea(QStringLiteral("CANTT"), north, 0);
    const int saddar = CashBooks::saddar();
    const int gulberg = addSector(QStringLiteral("GULBERG"), cantt);
    const int panelOffice = addSector(QStringLiteral("PANEL OFFICE"), cantt);
    // The panel's lists share the area table with real areas. Type 1 marks them, and the region
    // number tells them apart: 2 for designations, 3 for relations, 4 for stations.
    const int manager = addArea(QStringLiteral("MANAGER"), 2, 1);
    const int clerk = addArea(QStringLiteral("CLERK"), 2, 1);
    const int self = addArea(QStringLiteral("SELF"), 3, 1);
    const int wife = addArea(QStringLiteral("WIFE"), 3, 1);
    const int karachi = addArea(QStringLiteral("KARACHI FIELD"), 4, 1);
    const int sukkur = addArea(QStringLiteral("SUKKUR FIELD"), 4, 1);
    // These two are looked up, not added, so the books must already hold them.
    const int retired = area(QStringLiteral("RETIRED"));
    const int serving = area(QStringLiteral("SERVING"));
    // CashBooks put SADDAR under the lowest area key; this fixes it to area 1, the one its parties
    // below are given.
    db().exec(QStringLiteral("UPDATE gen_SectorInfo SET AreaID = ? WHERE SectorID = ?"), {general, saddar});

    const int bilal = addParty(QStringLiteral("200101"), QStringLiteral("BILAL MEDICOS"), general, saddar, 1);
    const int northClinic = addParty(QStringLiteral("200102"), QStringLiteral("NORTH CLINIC"), cantt, gulberg, 1);
    const int panel = addParty(QStringLiteral("300101"), QStringLiteral("OIL FIELDS PANEL"), cantt, panelOffice, 1);
    const int zafar = addParty(QStringLiteral("400101"), QStringLiteral("ZAFAR PHARMA"), general, saddar, 2);
    const int khan = addParty(QStringLiteral("400102"), QStringLiteral("KHAN DISTRIBUTORS"), cantt, gulberg, 2);
    // No party has this key. PANEL 3 uses it, so a report that joins parties strictly would lose
    // that bill.
    const int gone = 9999;
    const QVariant none(QMetaType(QMetaType::Int));

    const qint64 s1 = addDocument({"SALES", 1, {2026, 12, 1}, bilal, 0, "A-1", "SAJID", "1000", "100", "900"});
    // The same product, quantity and rate twice, so that a report that drops or merges equal lines
    // shows it: PANADOL must come to 20 pieces and 80, not 10 and 40.
    addLine(s1, int(panadol), "10", "4");
    addLine(s1, int(panadol), "10", "4");
    addLine(s1, int(brufen), "5", "6");
    const qint64 s2 = addDocument({"SALES", 2, {2026, 12, 5}, northClinic, 1, nullptr, nullptr, "500.25", nullptr, "200"});
    addLine(s2, int(brufen), "2", "6");
    addLine(s2, 0, "1", "5", "SERVICE");
    // The leading space makes this " A-1" differ from the "A-1" of SALES 1 unless the texts are
    // trimmed before they are compared.
    addDocument({"SALES", 3, {2026, 12, 10}, bilal, none, " A-1", "RAFIQ", "100.30", "0.10", "100.20"});
    addDocument({"SALES", 4, {2026, 12, 15}, bilal, 0, "B-7", nullptr, "800", "0", nullptr});
    // Numbers start again at 1 for each type, so a document is known by type and number together.
    addDocument({"SRETURN", 1, {2026, 12, 12}, bilal, none, nullptr, nullptr, "100", "0", "0"});

    // The three purchases run through the states of Paid, which are 1, 0 and null.
    const qint64 p1 = addDocument({"PURCHASE", 1, {2026, 12, 2}, zafar, none, nullptr, "ALI", "5000", "0", "4000", "INV 7781", 1});
    addLine(p1, int(panadol), "100", "2.60");
    addDocument({"PURCHASE", 2, {2026, 12, 6}, khan, none, nullptr, "IMRAN", "2500.50", "0", "0", nullptr, 0});
    addDocument({"PURCHASE", 3, {2026, 12, 9}, zafar, none, nullptr, nullptr, "750", "0", "0", "", QVariant(QMetaType(QMetaType::Int))});
    addDocument({"PRETURN", 1, {2026, 12, 11}, zafar, none, nullptr, nullptr, "300", "0", "0"});

    // The number is kept as text, so "0012" holds its leading zeros.
    const qint64 b1 = addDocument({"PANEL", 1, {2026, 12, 3}, panel, 0, "0012", "AYESHA", "1200", nullptr, "200"});
    panelDetails(b1, "KV-77", "TARIQ", "C-9", manager, wife, sukkur, serving);
    addLine(b1, int(panadol), "3", "4");
    const qint64 b2 = addDocument({"PANEL", 2, {2026, 12, 4}, panel, 1, nullptr, nullptr, "300", "0", "300"});
    panelDetails(b2, nullptr, nullptr, nullptr, clerk, self, karachi, retired);
    const qint64 b3 = addDocument({"PANEL", 3, {2026, 12, 7}, gone, 0, "0013", "ZAHRA", "450", "0", "0"});
    panelDetails(b3, "KV-80", "USMAN", "C-11", manager, wife, 0, serving);

    const qint64 pending = addDocument({"PENDING", 1, {2026, 12, 8}, bilal, 0, nullptr, nullptr, "60", "0", "0"});
    // Here the line does match the gross: 4 at 15 is 60.
    addLine(pending, int(surbex), "4", "15");
    const qint64 issue = addDocument({"ISSUE", 1, {2026, 12, 8}, 1, none, nullptr, nullptr, "0", "0", "0"});
    addLine(issue, int(panadol), "5", "2.50");
    return books;
}

ReportCriteria criteria(const QDate &from, const QDate &to, const QString &style)
{
    ReportCriteria c = CashBooks::criteria(style, from, to);
    // CashBooks::criteria sets session 1; it is cleared again so that the criteria name only a
    // date range and no session.
    c.sessionID.reset();
    c.sessionTitle.clear();
    c.values.insert(QStringLiteral("Frame2"), QStringLiteral("All Invoices"));
    c.values.insert(QStringLiteral("Cbo_OPD"), QStringLiteral("ALL"));
    return c;
}

void choose(ReportCriteria &c, const QString &name, int key, const QString &shown)
{
    // The key and its title go in under the same name, the key in values and the title in shown.
    c.values.insert(name, key);
    c.shown.insert(name, shown);
}

} // namespace InvoiceBooks
