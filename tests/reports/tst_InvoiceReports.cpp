// The invoice reports' rows on books of sales, returns, purchases and panel
// bills: which documents each criterion keeps, what a bill still owes when
// an amount on it was left empty, the panel bills by station with the
// patient and the employee, the purchases' paid marks and remarks, each
// document line on a row of its own, and the captions, titles, formulas and
// margins the reports are handed.

#include "InvoiceBooks.h"

#include "core/Money.h"
#include "reports/InvoiceReportStatements.h"
#include "reports/InvoiceReports.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/StatementObserver.h"
#include "reports/ReportRunner.h"
#include "TestDb.h"
#include "shell/AppConfig.h"

#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTest>

using namespace InvoiceBooks;
namespace S = InvoiceReportStatements;

namespace {

// Needs a current connection, so it is called only from within the tests, between init and
// cleanup.
DbConnection &db() { return *DbConnection::current(); }

// A whole result held in memory, so that it can be checked after the query is gone. The value at
// place n of a row belongs to the name at place n of names, and the names are kept in small
// letters.
struct Rows
{
    QStringList names;
    QList<QVariantList> rows;
    // The name may be written in any case, as it is lowered before the search. A name the result
    // does not have gives an empty value, which is why the tests check the names list as well. The
    // row itself must exist.
    QVariant at(int row, const QString &name) const { return rows.at(row).value(names.indexOf(name.toLower())); }
    // NULL and empty text both come out as "", so a test that has to tell them apart cannot use
    // this.
    QStringList column(const QString &name) const
    {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i) out << at(i, name).toString();
        return out;
    }
    // Amounts are compared as Money, so the number type or the count of decimals a database hands
    // back does not matter.
    Money money(int row, const QString &name) const { return Money::fromVariant(at(row, name)); }
};

// The names are taken from the record before the first next(), so they are there even when no row
// comes back. Values are then read by position, in the order of the statement's columns.
Rows read(const BoundStatement &s)
{
    QSqlQuery q = db().exec(s.sql, s.params);
    Rows r;
    // PostgreSQL hands the names over in small letters.
    for (int i = 0; i < q.record().count(); ++i) r.names << q.record().fieldName(i).toLower();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < r.names.size(); ++i) row << q.value(i);
        r.rows << row;
    }
    return r;
}

QStringList lower(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names) out << n.toLower();
    return out;
}

// The criteria a data row asks for, on the books' keys: "name=title" looks the
// title up (region, area, sector, party, product, designation, retired/serving),
// "name:text" sets a text or a list item as it stands.
ReportCriteria criteriaOf(const QStringList &settings, const QString &style = {})
{
    // The period is the whole of December 2026 unless a test sets other dates afterwards. A style
    // is given for the detail window only, and it also decides below what dbc_PartyType means.
    ReportCriteria c = criteria({2026, 12, 1}, {2026, 12, 31}, style);
    for (const QString &s : settings) {
        const int text = int(s.indexOf(u':'));
        const int looked = int(s.indexOf(u'='));
        // Whichever sign comes first decides. "txt_ArmyNo: A-1" has its colon at 10 and no equals
        // sign, so the text " A-1" is stored with its blank; "dbc_Region=NORTH" has no colon and
        // goes on to the lookup. A text may therefore contain an equals sign itself.
        if (text > 0 && (looked < 0 || text < looked)) {
            c.values.insert(s.left(text), s.mid(text + 1));
            continue;
        }
        const QString name = s.left(looked);
        const QString title = s.mid(looked + 1);
        int key = 0;
        // dbc_PartyType stands for a product when a style is given and for a party type otherwise,
        // as the detail and purchase windows fill that list differently. Area, designation and
        // retired/serving fall through to the last branch: the books find all three with area().
        if (name == QLatin1String("dbc_Region")) key = region(title);
        else if (name == QLatin1String("dbc_Sector")) key = sector(title);
        else if (name == QLatin1String("dbc_Party")) key = party(title);
        else if (name == QLatin1String("dbc_PartyType") && !style.isEmpty()) key = product(title);
        else if (name == QLatin1String("dbc_PartyType")) key = partyType(title);
        else key = area(title);
        // Key and title go in together, since the captions tested below spell out the title of
        // what was chosen.
        choose(c, name, key, title);
    }
    return c;
}

} // namespace

// The tests up to slipAndDetailColumns run the statements on the books and check the rows. The
// later ones check what ReportRunner::prepare makes of the criteria: caption, title, formulas,
// margins and report method. Each data row gets new books through init.
class tst_InvoiceReports : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_books = InvoiceBooks::fresh(); }
    void cleanup() { m_books.reset(); }

    void salesSummaryKeepsTheDocumentsChosen_data();
    void salesSummaryKeepsTheDocumentsChosen();
    void salesSummaryColumns();
    void panelSummaryByStation();
    void purchaseSummary_data();
    void purchaseSummary();
    void purchaseRemarksKeepTheName();
    void detailListsEveryLine_data();
    void detailListsEveryLine();
    void slipAndDetailColumns();
    void salesCaption_data();
    void salesCaption();
    void purchaseAndDetailCaptions_data();
    void purchaseAndDetailCaptions();
    void salesSummaryHandOver_data();
    void salesSummaryHandOver();
    void titlesOfThePurchaseAndDetailWindows();

private:
    std::unique_ptr<DbConnection> m_books;
};

void tst_InvoiceReports::salesSummaryKeepsTheDocumentsChosen_data()
{
    QTest::addColumn<QStringList>("settings");
    // The order counts: the numbers are compared as a list, so a statement that sorted differently
    // would fail even with the right documents.
    QTest::addColumn<QStringList>("numbers");   // the documents listed, by number, in order

    // Each row adds its criteria to this one, so the first row's four sales are the full set the
    // others narrow.
    const QStringList sales{QStringLiteral("Cbo_Type:SALES")};
    QTest::newRow("every sale of the month") << sales << QStringList{"1", "2", "3", "4"};
    QTest::newRow("one day") << sales + QStringList{"from:2026-12-05", "to:2026-12-05"} << QStringList{"2"};
    // The empty text after "to:" turns into an invalid date, which stands for an empty To box.
    // From then means a single day, not everything after it.
    QTest::newRow("From alone is that day") << sales + QStringList{"from:2026-12-10", "to:"} << QStringList{"3"};
    QTest::newRow("out-patients") << sales + QStringList{"Cbo_OPD:OPD"} << QStringList{"1", "4"};
    // Sales 1 and 4 are OPD and sale 2 is In Door. Sale 3 shows up under ALL but under neither of
    // the two.
    QTest::newRow("in-door; a sale that is neither drops out") << sales + QStringList{"Cbo_OPD:In Door"} << QStringList{"2"};
    // Sale 1 carries "A-1" and sale 3 " A-1" with a leading blank. The number is matched exactly,
    // so each text finds one of them; trimming either side would bring both.
    QTest::newRow("ID. # as typed, not trimmed") << sales + QStringList{"txt_ArmyNo:A-1"} << QStringList{"1"};
    QTest::newRow("ID. # with its leading blank") << sales + QStringList{"txt_ArmyNo: A-1"} << QStringList{"3"};
    QTest::newRow("ID. # of blanks is no criterion") << sales + QStringList{"txt_ArmyNo:   "} << QStringList{"1", "2", "3", "4"};
    // From governs the pair. With both filled it is a range, with From alone that one number; when
    // From is empty or 0 the criterion is off and To is not looked at.
    QTest::newRow("Inv # range") << sales + QStringList{"txt_InvNoFrom:2", "txt_InvNoTo:3"} << QStringList{"2", "3"};
    QTest::newRow("Inv # alone") << sales + QStringList{"txt_InvNoFrom:2"} << QStringList{"2"};
    QTest::newRow("Inv # To alone adds nothing") << sales + QStringList{"txt_InvNoTo:2"} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("Inv # 0 adds nothing") << sales + QStringList{"txt_InvNoFrom:0", "txt_InvNoTo:2"} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("Inv # From above To") << sales + QStringList{"txt_InvNoFrom:3", "txt_InvNoTo:2"} << QStringList{};
    // 2.5 must find nothing, not be rounded to sale 2 or 3. The next row's 9999999999 lies beyond
    // a 32-bit integer, whose limit is 2147483647, and must also give an empty list without the
    // statement throwing.
    QTest::newRow("Inv # not a whole number") << sales + QStringList{"txt_InvNoFrom:2.5"} << QStringList{};
    QTest::newRow("Inv # past any number") << sales + QStringList{"txt_InvNoFrom:9999999999"} << QStringList{};
    // 100.30 - 0.10 - 100.20 is settled, whatever the database's arithmetic.
    QTest::newRow("fully recovered") << sales + QStringList{"Frame2:Only Fully Recovered"} << QStringList{"1", "3"};
    // An empty discount or cash counts as nothing: both bills still owe.
    QTest::newRow("recoverable, empty amounts counted as 0") << sales + QStringList{"Frame2:Only Recoverable"} << QStringList{"2", "4"};
    // Sale 2 belongs to NORTH CLINIC and the other three to BILAL MEDICOS, so this row and the
    // three after it split the month the same way, whether by region, area, sector or party.
    QTest::newRow("region") << sales + QStringList{"dbc_Region=NORTH"} << QStringList{"2"};
    QTest::newRow("area") << sales + QStringList{"dbc_Area=GENERAL"} << QStringList{"1", "3", "4"};
    QTest::newRow("panel (sector)") << sales + QStringList{"dbc_Sector=GULBERG"} << QStringList{"2"};
    QTest::newRow("party") << sales + QStringList{"dbc_Party=BILAL MEDICOS"} << QStringList{"1", "3", "4"};
    // The types count their documents separately: a purchase return, a pending bill and a panel
    // bill each have a number 1 of their own.
    QTest::newRow("purchase returns") << QStringList{"Cbo_Type:PRETURN"} << QStringList{"1"};
    QTest::newRow("pending bills") << QStringList{"Cbo_Type:PENDING"} << QStringList{"1"};

    // For panel bills an area counts only when it is one of the stations. NORTH or CANTT leaves
    // all three bills in, while the region Station with SUKKUR FIELD keeps bill 1.
    const QStringList panel{QStringLiteral("Cbo_Type:PANEL")};
    QTest::newRow("panel bills, a region ignored") << panel + QStringList{"dbc_Region=NORTH"} << QStringList{"1", "2", "3"};
    QTest::newRow("panel bills, an area outside the stations ignored")
        << panel + QStringList{"dbc_Area=CANTT"} << QStringList{"1", "2", "3"};
    QTest::newRow("panel bills of a station") << panel + QStringList{"dbc_Region=Station", "dbc_Area=SUKKUR FIELD"} << QStringList{"1"};
    QTest::newRow("designation") << panel + QStringList{"dbc_Desg=CLERK"} << QStringList{"2"};
    QTest::newRow("retired / serving") << panel + QStringList{"dbc_Ret=SERVING"} << QStringList{"1", "3"};
    QTest::newRow("panel bills still owed") << panel + QStringList{"Frame2:Only Recoverable"} << QStringList{"1", "3"};
}

void tst_InvoiceReports::salesSummaryKeepsTheDocumentsChosen()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, numbers);
    ReportCriteria c = criteriaOf(settings);
    // "from" and "to" are a shorthand of this test's data. They are moved into the criteria's own
    // date fields and taken out of the values, so that the statement meets only entries a window
    // could give.
    for (const char *date : {"from", "to"})
        if (c.has(QLatin1String(date))) {
            const QDate d = QDate::fromString(c.text(QLatin1String(date)), Qt::ISODate);
            (qstrcmp(date, "from") == 0 ? c.from : c.to) = d;
            c.values.remove(QLatin1String(date));
        }
    Rows r;
    RB_VERIFY_NO_THROW(r = read(S::documentSummary(c)));
    QCOMPARE(r.column(QStringLiteral("SalesVNo")), numbers);
    // The same criteria are run once more under the panel summary's type, to hold both statements
    // to one choice of bills. The summary lists by station, so its numbers are sorted before the
    // comparison; sorting them as text will do while they have a single digit.
    if (c.text(QStringLiteral("Cbo_Type")) == QLatin1String("PANEL")) {
        // The panel summary keeps the same bills, by station.
        c.values.insert(QStringLiteral("Cbo_Type"), QStringLiteral("PANEL Summary A"));
        RB_VERIFY_NO_THROW(r = read(S::panelSummaryA(c)));
        QStringList sorted = r.column(QStringLiteral("SalesVNo"));
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, numbers);
    }
}

void tst_InvoiceReports::salesSummaryColumns()
{
    Rows r;
    RB_VERIFY_NO_THROW(r = read(S::documentSummary(criteriaOf({QStringLiteral("Cbo_Type:SALES")}))));
    // The names are checked in order, and lowered on the expected side because read() lowers them
    // too.
    QCOMPARE(r.names, lower({"SalesID", "SalesVNo", "SalesDate", "PartyID", "PartyTitle", "Remarks", "TotalAmount", "Expense",
                             "GrossAmount", "SpecialDiscount", "NetAmount", "CashReceived", "Balance"}));
    // Remarks is the customer number, a blank and the customer name. Sale 2 has neither and shows
    // "* "; sale 4 has a number but no name, so the joining blank closes the text; sale 3 keeps
    // the blank its number begins with.
    QCOMPARE(r.column(QStringLiteral("Remarks")), (QStringList{"A-1 SAJID", "* ", " A-1 RAFIQ", "B-7 "}));
    QCOMPARE(r.column(QStringLiteral("PartyTitle")), (QStringList{"BILAL MEDICOS", "NORTH CLINIC", "BILAL MEDICOS", "BILAL MEDICOS"}));
    // The bill without a discount nets its gross; the one without cash owes all of it.
    QCOMPARE(r.money(1, QStringLiteral("NetAmount")), Money::parse(QStringLiteral("500.25")));
    // Row 1 is sale 2: its net of 500.25 with 200 received leaves 300.25.
    QCOMPARE(r.money(1, QStringLiteral("Balance")), Money::parse(QStringLiteral("300.25")));
    // Row 2 is sale 3, settled to the last paisa: 100.30 less 0.10 and 100.20 must equal Money()
    // exactly, with no rest from binary fractions.
    QCOMPARE(r.money(2, QStringLiteral("Balance")), Money());
    QCOMPARE(r.money(3, QStringLiteral("Balance")), Money::parse(QStringLiteral("800")));
    QCOMPARE(r.money(0, QStringLiteral("NetAmount")), Money::parse(QStringLiteral("900")));
}

// Variants A and B are read with the same criteria, so that the bills are the same and the
// difference in EmpName can be set side by side.
void tst_InvoiceReports::panelSummaryByStation()
{
    ReportCriteria c = criteriaOf({QStringLiteral("Cbo_Type:PANEL Summary A")});
    Rows a, b;
    RB_VERIFY_NO_THROW(a = read(S::panelSummaryA(c)));
    RB_VERIFY_NO_THROW(b = read(S::panelSummaryB(c)));
    QCOMPARE(a.names, lower({"SalesID", "SalesVNo", "SalesDate", "PartyID", "SNo", "KVNo", "PatientName", "EmpName", "RelatID",
                             "Relation", "DesgID", "Desg", "StatID", "Station", "CardNo", "Amount", "Exp", "Gross", "Disc", "Net",
                             "Received", "Balance"}));
    // A bill without a station first, then by the stations' titles.
    QCOMPARE(a.column(QStringLiteral("SalesVNo")), (QStringList{"3", "2", "1"}));
    QCOMPARE(a.column(QStringLiteral("Station")), (QStringList{"", "KARACHI FIELD", "SUKKUR FIELD"}));
    // The middle row is bill 2, which has no patient, employee or card details: it must still be
    // listed, with these columns empty and its relation and designation filled. SNo is text, as
    // its leading zeros must survive.
    QCOMPARE(a.column(QStringLiteral("SNo")), (QStringList{"0013", "", "0012"}));
    QCOMPARE(a.column(QStringLiteral("KVNo")), (QStringList{"KV-80", "", "KV-77"}));
    QCOMPARE(a.column(QStringLiteral("PatientName")), (QStringList{"ZAHRA", "", "AYESHA"}));
    QCOMPARE(a.column(QStringLiteral("EmpName")), (QStringList{"USMAN", "", "TARIQ"}));
    QCOMPARE(a.column(QStringLiteral("Relation")), (QStringList{"WIFE", "SELF", "WIFE"}));
    QCOMPARE(a.column(QStringLiteral("Desg")), (QStringList{"MANAGER", "CLERK", "MANAGER"}));
    QCOMPARE(a.column(QStringLiteral("CardNo")), (QStringList{"C-11", "", "C-9"}));
    // Variant B puts the panel organisation before the employee; a bill
    // whose party the books no longer hold starts with "*".
    QCOMPARE(b.column(QStringLiteral("EmpName")), (QStringList{"*USMAN", "OIL FIELDS PANEL*", "OIL FIELDS PANEL*TARIQ"}));
    // No discount on the bill: its net is its gross.
    QCOMPARE(a.money(2, QStringLiteral("Net")), Money::parse(QStringLiteral("1200")));
    // Row 2 is bill 1, last because its station sorts last. Of its net of 1200, 200 has been
    // received, which leaves 1000.
    QCOMPARE(a.money(2, QStringLiteral("Balance")), Money::parse(QStringLiteral("1000")));
}

void tst_InvoiceReports::purchaseSummary_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("numbers");
    // The three purchases are the full set. Purchase 1 is marked paid and 2 unpaid; 3 has an empty
    // mark, so it appears here but under neither choice.
    QTest::newRow("every purchase") << QStringList{"Cbo_Type:PURCHASE"} << QStringList{"1", "2", "3"};
    // The paid mark decides, not the balance; an empty mark is neither.
    QTest::newRow("paid bills") << QStringList{"Cbo_Type:PURCHASE", "Frame2:Paid Bills"} << QStringList{"1"};
    QTest::newRow("unpaid bills") << QStringList{"Cbo_Type:PURCHASE", "Frame2:UnPaid Bills"} << QStringList{"2"};
    QTest::newRow("purchase returns") << QStringList{"Cbo_Type:PRETURN"} << QStringList{"1"};
    QTest::newRow("region") << QStringList{"Cbo_Type:PURCHASE", "dbc_Region=NORTH"} << QStringList{"2"};
    QTest::newRow("sector") << QStringList{"Cbo_Type:PURCHASE", "dbc_Sector=SADDAR"} << QStringList{"1", "3"};
    QTest::newRow("party") << QStringList{"Cbo_Type:PURCHASE", "dbc_Party=KHAN DISTRIBUTORS"} << QStringList{"2"};
    // A party type that none of the three suppliers' bills falls under gives an empty list, not an
    // unfiltered one.
    QTest::newRow("party type") << QStringList{"Cbo_Type:PURCHASE", "dbc_PartyType=CUSTOMERS"} << QStringList{};
}

void tst_InvoiceReports::purchaseSummary()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, numbers);
    Rows r;
    RB_VERIFY_NO_THROW(r = read(S::purchaseSummary(criteriaOf(settings))));
    // As in the sales summary, the list fixes the order of the purchases along with their choice.
    QCOMPARE(r.column(QStringLiteral("SalesVNo")), numbers);
}

void tst_InvoiceReports::purchaseRemarksKeepTheName()
{
    Rows r;
    RB_VERIFY_NO_THROW(r = read(S::purchaseSummary(criteriaOf({QStringLiteral("Cbo_Type:PURCHASE")}))));
    // As many columns as the sales summary's statement has. Both windows hand their rows to
    // rpt_InvoiceWiseSummarizeReport, so a column added to one statement concerns the other.
    QCOMPARE(r.names.size(), 13);
    // Remarks and name; a purchase without remarks keeps its name; empty
    // remarks are still remarks.
    QCOMPARE(r.column(QStringLiteral("Remarks")), (QStringList{"INV 7781, ALI", "IMRAN", ", "}));
    // Purchase 1 still has a balance of 1000 although the paid filter lists it: this is the bill
    // that shows the mark deciding, not the sum.
    QCOMPARE(r.money(0, QStringLiteral("Balance")), Money::parse(QStringLiteral("1000")));
    QCOMPARE(r.money(1, QStringLiteral("NetAmount")), Money::parse(QStringLiteral("2500.50")));
}

void tst_InvoiceReports::detailListsEveryLine_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("settings");
    // Sales 3 and 4 appear in none of these lists though they fall in the month, because a row
    // here is a line of a document and not a document.
    QTest::addColumn<QStringList>("lines");   // "type number product" of each row

    const QStringList all{QStringLiteral("Cbo_Type:All")};
    // Every document but the stock journal; the two equal lines of sale 1
    // are two rows; the line without a product stays in the listing only.
    QTest::newRow("D: every type") << "Style D" << all
                                   << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN", "PURCHASE 1 PANADOL",
                                                  "PANEL 1 PANADOL", "SALES 2 BRUFEN", "SALES 2 ", "PENDING 1 SURBEX"};
    // The same lines as in Style D but for "SALES 2 ", the line without a product, which the slips
    // leave out.
    QTest::newRow("A: every type") << "Style A" << all
                                   << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN", "PURCHASE 1 PANADOL",
                                                  "PANEL 1 PANADOL", "SALES 2 BRUFEN", "PENDING 1 SURBEX"};
    QTest::newRow("D: sales") << "Style D" << QStringList{"Cbo_Type:SALES"}
                              << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN", "SALES 2 BRUFEN", "SALES 2 "};
    QTest::newRow("D: a product") << "Style D" << all + QStringList{"dbc_PartyType=BRUFEN"}
                                  << QStringList{"SALES 1 BRUFEN", "SALES 2 BRUFEN"};
    QTest::newRow("D: in-door") << "Style D" << all + QStringList{"Cbo_OPD:In Door"} << QStringList{"SALES 2 BRUFEN", "SALES 2 "};
    // The region is that of the document's party: panel bill 1 belongs to OIL FIELDS PANEL, a
    // party of NORTH, and so stays in beside sale 2.
    QTest::newRow("D: a region") << "Style D" << all + QStringList{"dbc_Region=NORTH"}
                                 << QStringList{"PANEL 1 PANADOL", "SALES 2 BRUFEN", "SALES 2 "};
    // The two statements do not heed the same criteria. Region narrows the listing of Style D but
    // not the slips, while the customer number narrows the slips but not the listing; the rows
    // from here to "D: the ID. #" hold each case.
    QTest::newRow("A: a region narrows the listing only") << "Style A" << QStringList{"Cbo_Type:SALES", "dbc_Region=NORTH"}
                                                          << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN",
                                                                         "SALES 2 BRUFEN"};
    QTest::newRow("A: the ID. # narrows the slips") << "Style A" << QStringList{"Cbo_Type:SALES", "txt_ArmyNo:A-1"}
                                                    << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN"};
    QTest::newRow("D: the ID. # does not narrow the listing") << "Style D" << QStringList{"Cbo_Type:SALES", "txt_ArmyNo:A-1"}
                                                             << QStringList{"SALES 1 PANADOL", "SALES 1 PANADOL", "SALES 1 BRUFEN",
                                                                            "SALES 2 BRUFEN", "SALES 2 "};
    QTest::newRow("C: one number") << "Style C" << QStringList{"Cbo_Type:SALES", "txt_InvNoFrom:2"} << QStringList{"SALES 2 BRUFEN"};
    QTest::newRow("D: a party") << "Style D" << all + QStringList{"dbc_Party=ZAFAR PHARMA"} << QStringList{"PURCHASE 1 PANADOL"};
}

void tst_InvoiceReports::detailListsEveryLine()
{
    QFETCH(QString, style);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, lines);
    ReportCriteria c = criteriaOf(settings, style);
    // The statement is told which database it will run on, taken from the open connection, so that
    // the same test serves SQLite and PostgreSQL.
    c.databaseKind = db().dialect().kind();
    // Style D alone is the listing; the styles A, B and C share the slips' statement.
    const BoundStatement s = style == QLatin1String("Style D") ? S::invoiceDetail(c) : S::saleSlips(c);
    Rows r;
    RB_VERIFY_NO_THROW(r = read(s));
    // As the report reads them, a few days first and then the rest of the
    // period (on the server): the same lines in the same order.
    {
        // Both readings below happen inside one snapshot, so they see the same state of the books
        // and any difference between them comes from the way of reading.
        ReadSnapshot moment(db());
        // Drains the query to its end and copies the values, since a streamed result can be walked
        // only once. The column count comes from the first reading.
        const auto rowsOf = [&](QSqlQuery q) {
            QList<QVariantList> rows;
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < r.names.size(); ++i) row << q.value(i);
                rows << row;
            }
            return rows;
        };
        // Given bare text and parameters, the statement is read in one go. The call further down
        // passes the whole BoundStatement, which lets the connection split the period.
        const QList<QVariantList> whole = rowsOf(db().execStreaming(s.sql, s.params));
        QCOMPARE(whole.size(), r.rows.size());
        int asked = 0;
        // Set only after the reading in one go, so that it counts the split reading alone. The
        // comparison adds 1 for a statement that begins with SELECT and 0 for others, such as
        // those that handle a cursor.
        StatementObserver::set([&asked](const QString &sql, const QVariantList &) { asked += sql.startsWith(QLatin1String("SELECT")); });
        // The observer holds a reference to the local counter. The guard removes it even when a
        // failed QCOMPARE returns early, and being declared later it runs before the counter is
        // gone.
        const auto stop = qScopeGuard([] { StatementObserver::set({}); });
        QCOMPARE(rowsOf(db().execStreaming(s)), whole);
        // The server was asked the period in parts; SQLite reads it whole.
        QCOMPARE(asked > 1, TestDb::isPostgres());
    }
    QStringList got;
    for (int i = 0; i < r.rows.size(); ++i) {
        // Neither statement returns the document's type, so it is fetched by SalesID. This comes
        // after the block above, where the observer is already removed and these queries are not
        // counted.
        const QString type = db().scalar(QStringLiteral("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {r.at(i, QStringLiteral("SalesID"))})
                                 .toString();
        // A line without a product has an empty title, so its text ends in a blank: "SALES 2 ".
        got << type + u' ' + r.at(i, QStringLiteral("SalesVNo")).toString() + u' ' + r.at(i, QStringLiteral("ProductTitle")).toString();
    }
    QCOMPARE(got, lines);
}

void tst_InvoiceReports::slipAndDetailColumns()
{
    Rows slip, detail;
    RB_VERIFY_NO_THROW(slip = read(S::saleSlips(criteriaOf({QStringLiteral("Cbo_Type:SALES")}, QStringLiteral("Style A")))));
    RB_VERIFY_NO_THROW(detail = read(S::invoiceDetail(criteriaOf({QStringLiteral("Cbo_Type:SALES")}, QStringLiteral("Style D")))));
    // Slip and listing name their columns differently, Qty against Quantity for one, so each is
    // held to a list of its own.
    QCOMPARE(slip.names, lower({"SalesID", "SalesDate", "SalesVNo", "Remarks", "ArmyNo", "CustomerName", "ProductID", "ProductCode",
                                "ProductTitle", "Qty", "UnitRate", "Amount"}));
    QCOMPARE(detail.names, lower({"SalesID", "SalesVNo", "SalesDate", "PartyID", "PartyCode", "PartyTitle", "Remarks", "ProductID",
                                  "ProductCode", "ProductTitle", "Quantity", "UnitRate", "DetailRemarks", "TotalAmount", "Expense",
                                  "GrossAmount", "SpecialDiscount", "CashReceived", "Amount"}));
    // A sale without a customer number or name is the walk-in's.
    QCOMPARE(slip.column(QStringLiteral("Remarks")), (QStringList{"A-1 SAJID", "A-1 SAJID", "A-1 SAJID", "* GEN"}));
    // The code has twelve digits, more than a 32-bit integer can hold, and must come through as
    // text without loss.
    QCOMPARE(slip.at(0, QStringLiteral("ProductCode")).toString(), QStringLiteral("100000000001"));
    QCOMPARE(slip.money(0, QStringLiteral("Amount")), Money::parse(QStringLiteral("40")));
    // The line without a product keeps its remark and an empty code; the
    // header's figures repeat on every line.
    QCOMPARE(detail.at(4, QStringLiteral("ProductCode")).toString(), QString());
    QCOMPARE(detail.at(4, QStringLiteral("DetailRemarks")).toString(), QStringLiteral("SERVICE"));
    QCOMPARE(detail.at(3, QStringLiteral("PartyCode")).toString(), QStringLiteral("200102"));
    // Row 4 is the second line of sale 2 and repeats the gross of the whole sale. Adding up this
    // column would count a sale once per line: the 1000 of sale 1, checked next, stands on three
    // rows.
    QCOMPARE(detail.money(4, QStringLiteral("GrossAmount")), Money::parse(QStringLiteral("500.25")));
    QCOMPARE(detail.money(0, QStringLiteral("GrossAmount")), Money::parse(QStringLiteral("1000")));
}

void tst_InvoiceReports::salesCaption_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("caption");
    // The expected text is built with the same addresseeBlock() the caption uses, so these rows
    // check where the block stands and what follows it, not its wording.
    const QString block = InvoiceReports::addresseeBlock(QString());
    const QString canttBlock = InvoiceReports::addresseeBlock(QStringLiteral("CANTT"));
    const QStringList letter{QStringLiteral("Cbo_Type:PANEL Summary A"), QStringLiteral("Chk_HideCompany:1")};
    const QStringList plain{QStringLiteral("Cbo_Type:PANEL Summary A")};
    QTest::newRow("the first Show: the letter's head, one date") << letter << QDate(2026, 12, 1) << block + ",  Dated :01-Dec-2026";
    QTest::newRow("a letter to an area names it twice")
        << letter + QStringList{"dbc_Area=CANTT"} << QDate(2026, 12, 1) << canttBlock + "Area : CANTT,  Dated :01-Dec-2026";
    // The date part begins with a blank of its own, which is all that stands before it when
    // nothing is chosen. After an entry it follows a comma and a blank, hence the two blanks in ",
    // From".
    QTest::newRow("no letter, a range") << plain << QDate(2026, 12, 31) << " From :01-Dec-2026 To 31-Dec-2026";
    QTest::newRow("every entry, in order")
        << plain + QStringList{"dbc_Area=CANTT", "Cbo_OPD:In Door", "dbc_Sector=PANEL OFFICE", "dbc_Desg=CLERK", "dbc_Ret=RETIRED",
                               "dbc_Party=OIL FIELDS PANEL"}
        << QDate(2026, 12, 31)
        << "Area : CANTT, In Door, PANEL OFFICE, Desg.: CLERK, Staff: RETIRED, Dr : OIL FIELDS PANEL,  From :01-Dec-2026 To 31-Dec-2026";
    // The list item ALL means no choice and must leave neither a word nor a comma; the caption
    // starts with the sector.
    QTest::newRow("OPD entry only when not ALL") << plain + QStringList{"Cbo_OPD:ALL", "dbc_Sector=GULBERG"} << QDate(2026, 12, 1)
                                                 << "GULBERG,  Dated :01-Dec-2026";
}

void tst_InvoiceReports::salesCaption()
{
    QFETCH(QStringList, settings);
    QFETCH(QDate, to);
    QFETCH(QString, caption);
    ReportCriteria c = criteriaOf(settings);
    // criteriaOf stores the setting as the text "1". It is taken out and put back as a true value,
    // the form the hand-over test also uses for a ticked box.
    c.values.remove(QStringLiteral("Chk_HideCompany"));
    if (settings.contains(QStringLiteral("Chk_HideCompany:1"))) c.values.insert(QStringLiteral("Chk_HideCompany"), true);
    // From stays on 1 December, so a To of 1 December makes the one-date wording and 31 December
    // the range.
    c.to = to;
    QCOMPARE(ReportRunner::prepare(InvoiceReports::salesSummary(), c).caption, caption);
}

void tst_InvoiceReports::purchaseAndDetailCaptions_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("caption");
    // The purchase and detail windows write " Date :" for a single day, where the sales summary
    // writes " Dated :".
    QTest::newRow("purchases: one day") << false << QStringList{} << QDate(2026, 12, 1) << " Date :01-Dec-2026";
    QTest::newRow("purchases: the party type leaves no trace")
        << false << QStringList{"dbc_Region=NORTH", "dbc_Area=CANTT", "dbc_Sector=GULBERG", "dbc_PartyType=SUPPLIERS",
                                "dbc_Party=KHAN DISTRIBUTORS"}
        << QDate(2026, 12, 31)
        << "Region : NORTH, Area : CANTT, Sector : GULBERG, Party : KHAN DISTRIBUTORS,  From :01-Dec-2026 To 31-Dec-2026";
    QTest::newRow("detail: nothing chosen, one day") << true << QStringList{} << QDate(2026, 12, 1) << " Date :01-Dec-2026";
    QTest::newRow("detail: a region and a range") << true << QStringList{"dbc_Region=NORTH"} << QDate(2026, 12, 31)
                                                  << "Region : NORTH,  From :01-Dec-2026 To 31-Dec-2026";
    // QDate() is an invalid date and stands for an emptied To box; the caption then names From
    // alone.
    QTest::newRow("detail: To empty is one day") << true << QStringList{"Cbo_OPD:OPD"} << QDate() << "OPD,  Date :01-Dec-2026";
    QTest::newRow("detail: every piece; type, number and ID. # never")
        << true << QStringList{"dbc_Region=GENERAL", "dbc_Area=GENERAL", "Cbo_OPD:In Door", "dbc_Sector=SADDAR", "dbc_PartyType=PANADOL",
                               "dbc_Party=BILAL MEDICOS", "Cbo_Type:SALES", "txt_ArmyNo:A-1", "txt_InvNoFrom:1"}
        << QDate(2026, 12, 1)
        << "Region : GENERAL, Area : GENERAL, In Door, SADDAR, Item : PANADOL, Party : BILAL MEDICOS,  Date :01-Dec-2026";
}

void tst_InvoiceReports::purchaseAndDetailCaptions()
{
    QFETCH(bool, detail);
    QFETCH(QStringList, settings);
    QFETCH(QDate, to);
    QFETCH(QString, caption);
    // The style does two things here: it picks the detail window's layout, and it makes criteriaOf
    // look PANADOL up as a product where SUPPLIERS is looked up as a party type.
    ReportCriteria c = criteriaOf(settings, detail ? QStringLiteral("Style D") : QString());
    c.to = to;
    const ReportWindowDeclaration &d = detail ? InvoiceReports::invoiceDetail() : InvoiceReports::purchaseSummary();
    QCOMPARE(ReportRunner::prepare(d, c).caption, caption);
}

void tst_InvoiceReports::salesSummaryHandOver_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<bool>("hideHeaderFooter");
    QTest::addColumn<QString>("title");
    // The caption is left out of these lists, because the test compares it with the plan's own
    // caption.
    QTest::addColumn<QVariantList>("formulas");   // company, footer, and the header flag when there is one
    QTest::addColumn<bool>("margins");

    const QString company = QStringLiteral("AL-NOOR PHARMACY");
    const QString footer = QStringLiteral("Main Boulevard, Lahore");
    // Letter mode empties the title, the company and the footer and brings the margins in. The "0"
    // is the header flag, which only the two panel summaries hand over; the other types have no
    // entry in its place.
    QTest::newRow("the first Show: a letter, header and footer hidden")
        << "PANEL Summary A" << true << true << "" << QVariantList{"", "", "0"} << true;
    QTest::newRow("panel summary B with its header and footer")
        << "PANEL Summary B" << false << false << "Invoice Wise Summary Report" << QVariantList{company, footer, "1"} << false;
    QTest::newRow("purchase returns") << "PRETURN" << false << false << "Invoice Wise Return Summary Report"
                                      << QVariantList{company, footer} << false;
    QTest::newRow("sales returns") << "SRETURN" << false << false << "Invoice Wise Summary Report" << QVariantList{company, footer}
                                   << false;
    // Letter mode is not tied to the panel types: a letter of the sales has the same empty texts
    // and margins, but no header flag.
    QTest::newRow("a letter of the sales") << "SALES" << true << false << "" << QVariantList{"", ""} << true;
}

void tst_InvoiceReports::salesSummaryHandOver()
{
    QFETCH(QString, type);
    QFETCH(bool, letter);
    QFETCH(bool, hideHeaderFooter);
    QFETCH(QString, title);
    QFETCH(QVariantList, formulas);
    QFETCH(bool, margins);
    // Margins in twips, rounded halves to even.
    AppConfig::mutableValues().LabReportTopMargin = 720.5;
    AppConfig::mutableValues().LabReportBotttomMargin = 1441.5;
    // A box that is not ticked is left out of the criteria altogether, so these rows also check
    // that a missing entry counts as off.
    ReportCriteria c = criteriaOf({QStringLiteral("Cbo_Type:") + type});
    if (letter) c.values.insert(QStringLiteral("Chk_HideCompany"), true);
    if (hideHeaderFooter) c.values.insert(QStringLiteral("Chk_HideHF"), true);
    const ReportPlan plan = ReportRunner::prepare(InvoiceReports::salesSummary(), c);
    QVERIFY(plan.style);
    // Compares pointers to the report methods. Both panel summaries, A and B, go to rpt_PanelA,
    // and the remaining types to rpt_InvoiceWiseSummarizeReport.
    QVERIFY(plan.style->method == (type.startsWith(QLatin1String("PANEL Summary")) ? &Cls_Business::rpt_PanelA
                                                                                   : &Cls_Business::rpt_InvoiceWiseSummarizeReport));
    QCOMPARE(plan.title, title);
    // The plan holds company, caption, footer and perhaps the flag, one entry more than the
    // expected list. So expected entry 0 is plan entry 0, the caption is entry 1, and expected
    // entry i from 1 on is plan entry i + 1: the flag, expected at 2, is found at 3.
    QCOMPARE(plan.formulas.size(), formulas.size() + 1);
    QCOMPARE(plan.formulas.at(0).toString(), formulas.at(0).toString());
    QCOMPARE(plan.formulas.at(1).toString(), plan.caption);
    for (int i = 1; i < formulas.size(); ++i) QCOMPARE(plan.formulas.at(i + 1).toString(), formulas.at(i).toString());
    QCOMPARE(plan.margins.has_value(), margins);
    if (margins) QCOMPARE(*plan.margins, (QPair<int, int>{720, 1442}));

    // Margins of nothing are given as nothing.
    AppConfig::mutableValues().LabReportTopMargin = 0;
    // A letter with both margins at 0 must still hand over the pair 0 and 0, which differs from a
    // plan without margins. The criteria are prepared anew here because the plan above was made
    // with the earlier values.
    AppConfig::mutableValues().LabReportBotttomMargin = 0;
    if (margins) QCOMPARE(*ReportRunner::prepare(InvoiceReports::salesSummary(), c).margins, (QPair<int, int>{0, 0}));
}

void tst_InvoiceReports::titlesOfThePurchaseAndDetailWindows()
{
    // Prepares the full plan and keeps its title. The purchase title follows the type chosen,
    // while for the detail window the type stays SALES and the style decides: A and C share "Sale
    // Invoice", B has none and D names the listing.
    const auto titleOf = [](const ReportWindowDeclaration &d, const ReportCriteria &c) { return ReportRunner::prepare(d, c).title; };
    QCOMPARE(titleOf(InvoiceReports::purchaseSummary(), criteriaOf({QStringLiteral("Cbo_Type:PURCHASE")})),
             QStringLiteral("Invoice Wise Purchase Summary Report"));
    QCOMPARE(titleOf(InvoiceReports::purchaseSummary(), criteriaOf({QStringLiteral("Cbo_Type:PRETURN")})),
             QStringLiteral("Invoice Wise Purchase Return Summary Report"));
    const QStringList sales{QStringLiteral("Cbo_Type:SALES")};
    QCOMPARE(titleOf(InvoiceReports::invoiceDetail(), criteriaOf(sales, QStringLiteral("Style A"))), QStringLiteral("Sale Invoice"));
    QCOMPARE(titleOf(InvoiceReports::invoiceDetail(), criteriaOf(sales, QStringLiteral("Style B"))), QString());
    QCOMPARE(titleOf(InvoiceReports::invoiceDetail(), criteriaOf(sales, QStringLiteral("Style C"))), QStringLiteral("Sale Invoice"));
    QCOMPARE(titleOf(InvoiceReports::invoiceDetail(), criteriaOf(sales, QStringLiteral("Style D"))),
             QStringLiteral("Invoice Wise Detail Report"));
}

// Supplies main() and runs the slots in the order of their declaration. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_InvoiceReports)
#include "tst_InvoiceReports.moc"
