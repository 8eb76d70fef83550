#include "BooksChecker.h"

#include "DailySaleSummary.h"

#include "core/Money.h"
#include "documents/DocumentDayCounts.h"
#include "documents/LineArithmetic.h"
#include "platform/db/DbConnection.h"
#include "platform/db/ReadSnapshot.h"

#include <QHash>
#include <QSet>
#include <QMap>
#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <QDate>
#include <QFile>

#include <map>
#include <sys/stat.h>
#include <tuple>

namespace BooksChecker {

namespace {

// Types whose lines move stock, one row per line (the stock journal's
// direction is per line, but each line has its row all the same).
const QStringList kStockTypes = {QStringLiteral("SALES"), QStringLiteral("PURCHASE"), QStringLiteral("SRETURN"),
                                 QStringLiteral("PRETURN"), QStringLiteral("PENDING"), QStringLiteral("PANEL"),
                                 QStringLiteral("ISSUE"), QStringLiteral("RECEIVE")};

Money money(const QVariant &v)
{
    return Money::fromVariant(v);
}

void balancedVouchers(DbConnection &db, QList<Violation> &out)
{
    struct Sides { Money dr; Money cr; int lines = 0; };
    QMap<qint64, Sides> sides;
    QSqlQuery lines = db.exec(QStringLiteral("SELECT VoucherID, DrOrCr, Amount FROM VoucherDetails"));
    while (lines.next()) {
        Sides &s = sides[lines.value(0).toLongLong()];
        ++s.lines;
        if (lines.value(1).toString() == QLatin1String("Dr")) s.dr += money(lines.value(2));
        else s.cr += money(lines.value(2));
    }
    // A sale of nothing to pay (a free sample, a bill of zero) posts its
    // voucher with no lines: the document keeps its voucher all the same.
    QSet<qint64> ofNothing;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo WHERE AccountVoucherID IS NOT NULL"
                                             " AND COALESCE(TotalAmount, 0) = 0 AND COALESCE(GrossAmount, 0) = 0"
                                             " AND COALESCE(Expense, 0) = 0 AND COALESCE(SpecialDiscount, 0) = 0"));
        while (q.next()) ofNothing.insert(q.value(0).toLongLong());
    }
    QSqlQuery headers = db.exec(QStringLiteral("SELECT VoucherID, VoucherNo, SessionID FROM Voucher"));
    QSet<qint64> known;
    while (headers.next()) {
        const qint64 id = headers.value(0).toLongLong();
        known.insert(id);
        const QString name = QStringLiteral("%1 (session %2, key %3)")
                                 .arg(headers.value(1).toString()).arg(headers.value(2).toInt()).arg(id);
        const auto it = sides.constFind(id);
        if (it == sides.constEnd() || it->lines == 0) {
            if (!ofNothing.contains(id)) out.append({QStringLiteral("voucher without lines"), name});
            continue;
        }
        if (it->dr != it->cr)
            out.append({QStringLiteral("unbalanced voucher"),
                        QStringLiteral("%1: Dr %2, Cr %3").arg(name, it->dr.toString(), it->cr.toString())});
    }
    for (auto it = sides.cbegin(); it != sides.cend(); ++it)
        if (!known.contains(it.key()))
            out.append({QStringLiteral("voucher lines without a voucher"), QStringLiteral("voucher key %1").arg(it.key())});
}

void documentsAndTheirRows(DbConnection &db, QList<Violation> &out)
{
    QHash<qint64, int> stockRows;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT VoucherID, COUNT(*) FROM data_StockInfo"
                                             " WHERE Type NOT IN ('MFG', 'MFC', 'MFW') GROUP BY VoucherID"));
        while (q.next()) stockRows.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    QHash<qint64, int> lines;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT SalesID, COUNT(*) FROM data_SalesDetail GROUP BY SalesID"));
        while (q.next()) lines.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    QSet<qint64> vouchers;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT VoucherID FROM Voucher"));
        while (q.next()) vouchers.insert(q.value(0).toLongLong());
    }
    QSet<qint64> documents;
    QSqlQuery docs = db.exec(QStringLiteral("SELECT SalesID, Type, SalesVNo, SessionID, AccountVoucherID, CashVoucherID"
                                            " FROM data_SalesInfo"));
    while (docs.next()) {
        const qint64 id = docs.value(0).toLongLong();
        documents.insert(id);
        const QString type = docs.value(1).toString();
        const QString name = QStringLiteral("%1 %2 (session %3, key %4)")
                                 .arg(type).arg(docs.value(2).toLongLong()).arg(docs.value(3).toInt()).arg(id);
        if (kStockTypes.contains(type) && stockRows.value(id) != lines.value(id))
            out.append({QStringLiteral("stock rows do not match the lines"),
                        QStringLiteral("%1: %2 lines, %3 stock rows").arg(name).arg(lines.value(id)).arg(stockRows.value(id))});
        for (int col : {4, 5}) {
            const QVariant v = docs.value(col);
            if (!v.isNull() && v.toLongLong() != 0 && !vouchers.contains(v.toLongLong()))
                out.append({QStringLiteral("document names a missing voucher"),
                            QStringLiteral("%1: %2 %3").arg(name, col == 4 ? QStringLiteral("AccountVoucherID")
                                                                          : QStringLiteral("CashVoucherID"))
                                .arg(v.toLongLong())});
        }
    }
    for (auto it = stockRows.cbegin(); it != stockRows.cend(); ++it)
        if (!documents.contains(it.key()))
            out.append({QStringLiteral("stock rows without a document"),
                        QStringLiteral("document key %1: %2 rows").arg(it.key()).arg(it.value())});
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (!documents.contains(it.key()))
            out.append({QStringLiteral("document lines without a document"),
                        QStringLiteral("document key %1: %2 lines").arg(it.key()).arg(it.value())});
}

// A document, its stock rows and its vouchers tell one story: the rows are
// of the products of its lines, of its session and of its date, and the
// vouchers it names are of its date. A repair that moved one of them alone
// would leave the stock ledger or the day book saying otherwise.
void documentsAgree(DbConnection &db, QList<Violation> &out)
{
    const QString name = QStringLiteral("%1 %2 (session %3, key %4)");
    QSqlQuery rows = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, COUNT(*) FROM data_SalesInfo i"
        " JOIN data_StockInfo s ON s.VoucherID = i.SalesID AND s.Type NOT IN ('MFG', 'MFC', 'MFW')"
        " WHERE s.StockDate <> i.SalesDate OR s.SessionID <> i.SessionID"
        " GROUP BY i.Type, i.SalesVNo, i.SessionID, i.SalesID ORDER BY i.SalesID"));
    while (rows.next())
        out.append({QStringLiteral("stock rows of another date or session than their document"),
                    name.arg(rows.value(0).toString()).arg(rows.value(1).toLongLong()).arg(rows.value(2).toInt())
                            .arg(rows.value(3).toLongLong()) + QStringLiteral(": %1 rows").arg(rows.value(4).toInt())});
    // Each product as often in the stock rows as in the lines.
    QSqlQuery products = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, x.ProductID FROM data_SalesInfo i JOIN ("
        " SELECT SalesID AS DocID, ProductID, COUNT(*) AS N FROM data_SalesDetail GROUP BY SalesID, ProductID) x"
        " ON x.DocID = i.SalesID"
        " WHERE i.Type IN ('SALES', 'PURCHASE', 'SRETURN', 'PRETURN', 'PENDING', 'PANEL', 'ISSUE', 'RECEIVE')"
        " AND x.N <> (SELECT COUNT(*) FROM data_StockInfo s WHERE s.VoucherID = i.SalesID AND s.ProductID = x.ProductID"
        " AND s.Type NOT IN ('MFG', 'MFC', 'MFW'))"
        " ORDER BY i.SalesID, x.ProductID"));
    while (products.next())
        out.append({QStringLiteral("stock rows of other products than the lines"),
                    name.arg(products.value(0).toString()).arg(products.value(1).toLongLong()).arg(products.value(2).toInt())
                            .arg(products.value(3).toLongLong()) + QStringLiteral(": product key %1").arg(products.value(4).toLongLong())});
    QSqlQuery vouchers = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, v.VoucherNo FROM data_SalesInfo i"
        " JOIN Voucher v ON v.VoucherID = i.AccountVoucherID OR v.VoucherID = i.CashVoucherID"
        " WHERE v.VoucherDate <> i.SalesDate ORDER BY i.SalesID, v.VoucherID"));
    while (vouchers.next())
        out.append({QStringLiteral("voucher of another date than its document"),
                    name.arg(vouchers.value(0).toString()).arg(vouchers.value(1).toLongLong()).arg(vouchers.value(2).toInt())
                            .arg(vouchers.value(3).toLongLong()) + QStringLiteral(": %1").arg(vouchers.value(4).toString())});
}

// A sale's line charges its quantity at its rates: its amount is never
// further from them than the rates' own rounding allows, to the four places
// their columns keep (half of 0.0001 a piece), and half a paisa of the
// amount's own. The places come from the column, never from how many of a
// rate's last digits are zeros: 400.00 is a rate to four places like 399.90,
// and 4 x 400.00 kept as 1,601.99 is as wrong as 4 x 399.90 kept as 1,602.10.
// A line in packs and loose pieces charges each at its own rate.
void linesAgreeWithTheirRates(DbConnection &db, QList<Violation> &out)
{
    // UnitRate and PackRate are NUMERIC(19,4).
    constexpr int kRatePlaces = 4;
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, d.ProductID, d.Quantity, d.UnitRate, d.Amount,"
        " d.PackQty, d.LoseQty, d.PackRate FROM data_SalesDetail d INNER JOIN data_SalesInfo i ON i.SalesID = d.SalesID"
        " WHERE i.Type IN ('SALES', 'PENDING', 'PANEL') ORDER BY i.SalesID, d.SalesDetailID"));
    while (q.next()) {
        const Money amount = money(q.value(7));
        const Money rate = money(q.value(6));
        const auto part = [](const Money &quantity, const Money &r) {
            return LineArithmetic::RatedPart{quantity, r, kRatePlaces};
        };
        const bool inPacks = !q.value(8).isNull() || !q.value(9).isNull();
        const bool agrees = inPacks ? LineArithmetic::amountAgrees(amount, {part(money(q.value(8)), money(q.value(10))),
                                                                            part(money(q.value(9)), rate)})
                                    : LineArithmetic::amountAgrees(amount, {part(money(q.value(5)), rate)});
        if (agrees) continue;
        out.append({QStringLiteral("line amount apart from its quantity and rate"),
                    QStringLiteral("%1 %2 (session %3, key %4): product key %5, %6 x %7 beside %8")
                        .arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt())
                        .arg(q.value(3).toLongLong()).arg(q.value(4).toLongLong())
                        .arg(money(q.value(5)).toString(4), rate.toString(4), amount.toString())});
    }
}

// A bill is paid when its cash covers its net. The walk-in customer pays
// across the counter: a bill of his marked paid with less cash than its net
// is a fault of the save. (A named customer's bill may be marked paid once a
// later voucher settled it, and the panel's bills, which post nothing, are
// marked by the organisation's own papers: neither is judged here.)
void paidFollowsTheCash(DbConnection &db, QList<Violation> &out)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, i.CashReceived, i.GrossAmount, i.SpecialDiscount"
        " FROM data_SalesInfo i WHERE i.Paid = 1 AND i.Type NOT IN ('PANEL', 'ISSUE', 'RECEIVE')"
        " AND i.PartyID = COALESCE((SELECT MIN(CashPartyID) FROM gen_AppConfig), 1)"
        // Short by a paisa at least: a file's figures kept as binary fractions are not short by less.
        " AND COALESCE(i.CashReceived, 0) < COALESCE(i.GrossAmount, 0) - COALESCE(i.SpecialDiscount, 0) - 0.005"
        " ORDER BY i.SalesID"));
    while (q.next())
        out.append({QStringLiteral("bill marked paid beyond its cash"),
                    QStringLiteral("%1 %2 (session %3, key %4): cash %5, net %6")
                        .arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt())
                        .arg(q.value(3).toLongLong())
                        .arg(money(q.value(4)).toString(), (money(q.value(5)) - money(q.value(6))).toString())});
}

// Lines, stock rows and documents that name a record the books no longer
// hold: a renumbered account left behind, a product or party deleted under them.
void missingRecords(DbConnection &db, QList<Violation> &out)
{
    QSqlQuery lines = db.exec(QStringLiteral(
        "SELECT v.VoucherNo, v.SessionID, d.VoucherID, d.AccountNo, COUNT(*) FROM VoucherDetails d"
        " LEFT JOIN Voucher v ON v.VoucherID = d.VoucherID"
        " WHERE NOT EXISTS (SELECT 1 FROM Accounts a WHERE a.AccountNo = d.AccountNo)"
        " GROUP BY v.VoucherNo, v.SessionID, d.VoucherID, d.AccountNo ORDER BY d.VoucherID, d.AccountNo"));
    while (lines.next())
        out.append({QStringLiteral("voucher line on a missing account"),
                    QStringLiteral("%1 (session %2, key %3): account %4, %5 lines")
                        .arg(lines.value(0).toString()).arg(lines.value(1).toInt()).arg(lines.value(2).toLongLong())
                        .arg(lines.value(3).toLongLong()).arg(lines.value(4).toInt())});
    QSqlQuery stock = db.exec(QStringLiteral(
        "SELECT s.ProductID, COUNT(*) FROM data_StockInfo s"
        " WHERE NOT EXISTS (SELECT 1 FROM gen_ProductsInfo p WHERE p.ProductID = s.ProductID)"
        " GROUP BY s.ProductID ORDER BY s.ProductID"));
    while (stock.next())
        out.append({QStringLiteral("stock rows of a missing product"),
                    QStringLiteral("product key %1: %2 rows").arg(stock.value(0).toLongLong()).arg(stock.value(1).toInt())});
    // Stock documents may name no party.
    QSqlQuery docs = db.exec(QStringLiteral(
        "SELECT i.Type, i.SalesVNo, i.SessionID, i.SalesID, i.PartyID FROM data_SalesInfo i"
        " WHERE i.PartyID IS NOT NULL AND i.PartyID <> 0"
        " AND NOT EXISTS (SELECT 1 FROM gen_PartiesInfo p WHERE p.PartyID = i.PartyID) ORDER BY i.SalesID"));
    while (docs.next())
        out.append({QStringLiteral("document names a missing party"),
                    QStringLiteral("%1 %2 (session %3, key %4): party key %5")
                        .arg(docs.value(0).toString()).arg(docs.value(1).toLongLong()).arg(docs.value(2).toInt())
                        .arg(docs.value(3).toLongLong()).arg(docs.value(4).toLongLong())});
}

// A counter sale of the walk-in customer may wait for its day's voucher
// while its session is open; once the session is closed its balances were
// carried forward, and a sale still without its voucher is missing from them.
void heldBackSales(DbConnection &db, QList<Violation> &out)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT i.SalesVNo, i.SessionID, i.SalesID, i.SalesDate FROM data_SalesInfo i"
        " INNER JOIN SessionInfo si ON si.SessionID = i.SessionID AND si.CurrentSession = 0"
        " WHERE i.Type = 'SALES' AND (i.AccountVoucherID IS NULL OR i.AccountVoucherID = 0)"
        " AND i.PartyID = COALESCE((SELECT MIN(CashPartyID) FROM gen_AppConfig), 1)"
        " ORDER BY i.SessionID, i.SalesDate, i.SalesID"));
    while (q.next())
        out.append({QStringLiteral("cash sale of a closed session without a voucher"),
                    QStringLiteral("SALES %1 (session %2, key %3) of %4")
                        .arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(q.value(2).toLongLong())
                        .arg(QLocale::c().toString(q.value(3).toDate(), QStringLiteral("dd-MMM-yyyy")))});
}

// The day's vouchers of the counter are the walk-in customer's: a sale of
// any other party in them books its revenue and its debt on the walk-in's
// account, and the party it names owes nothing.
void othersInTheDaysVouchers(DbConnection &db, QList<Violation> &out)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT i.SalesVNo, i.SessionID, i.SalesID, i.PartyID, v.VoucherNo FROM data_SalesInfo i"
        " INNER JOIN Voucher v ON v.VoucherID = i.AccountVoucherID"
        " WHERE i.Type = 'SALES' AND v.Remarks LIKE 'Auto Net Cash Sales Voucher as on %'"
        " AND i.PartyID <> COALESCE((SELECT MIN(CashPartyID) FROM gen_AppConfig), 1)"
        " ORDER BY i.SessionID, i.SalesID"));
    while (q.next())
        out.append({QStringLiteral("sale of another party in the day's cash-sales voucher"),
                    QStringLiteral("SALES %1 (session %2, key %3) of party key %4: %5")
                        .arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(q.value(2).toLongLong())
                        .arg(q.value(3).toLongLong()).arg(q.value(4).toString())});
}

// The day's cash-sales voucher names its day in its remark, and so do its
// lines: moved to another day, it names the day it stands on.
void daysVouchersNameTheirDay(DbConnection &db, QList<Violation> &out)
{
    const QString prefix = QStringLiteral("Auto Net Cash Sales Voucher as on ");
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT v.VoucherNo, v.SessionID, v.VoucherDate, v.Remarks, d.Remarks FROM Voucher v"
        " LEFT JOIN VoucherDetails d ON d.VoucherID = v.VoucherID AND d.Remarks LIKE 'Auto Net Cash Sales Voucher as on %'"
        " WHERE v.Remarks LIKE 'Auto Net Cash Sales Voucher as on %' ORDER BY v.VoucherID, d.VoucherDetailID"));
    while (q.next()) {
        const QString named = prefix + QLocale::c().toString(q.value(2).toDate(), QStringLiteral("dd-MMM-yyyy"));
        const QString header = q.value(3).toString().trimmed(), line = q.value(4).isNull() ? named : q.value(4).toString().trimmed();
        if (header != named || line != named)
            out.append({QStringLiteral("day's voucher remark of another day"),
                        QStringLiteral("%1 (session %2) of %3: \"%4\"")
                            .arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(named.mid(prefix.size()), header != named ? header : line)});
    }
}

// A day's summary kept for the daily sales report says what that day's sale
// lines say, to the whole rupee the summary window rounds them to.
void daySummaries(DbConnection &db, QList<Violation> &out)
{
    if (!db.tableExists(QStringLiteral("data_DailySaleSummary"))) return;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ProfitDate, GroupID, Sale, Purchase FROM data_DailySaleSummary"
                                         " ORDER BY ProfitDate, GroupID"));
    struct Kept { QDate day; int group; Money sale, purchase; };
    QList<Kept> kept;
    while (q.next()) kept.append({q.value(0).toDate(), q.value(1).toInt(), money(q.value(2)), money(q.value(3))});
    QHash<QDate, DailySaleSummary::Totals> lines;
    const Money rounding = Money::parse(QStringLiteral("0.5"));
    const auto apart = [&rounding](const Money &a, const Money &b) {
        const Money d = a - b;
        return d > rounding || -d > rounding;
    };
    for (const Kept &k : std::as_const(kept)) {
        if (!lines.contains(k.day)) lines.insert(k.day, DailySaleSummary::sumDay(db, k.day, 0));
        const DailySaleSummary::Totals &t = lines[k.day];
        const Money sale = k.group == 1 ? t.saleB : t.saleS;
        const Money purchase = k.group == 1 ? t.purchaseB : t.purchaseS;
        if (apart(k.sale, sale) || apart(k.purchase, purchase))
            out.append({QStringLiteral("day's sale summary differs from its lines"),
                        QStringLiteral("%1 group %2: kept sale %3, purchase %4; the lines %5, %6")
                            .arg(QLocale::c().toString(k.day, QStringLiteral("dd-MMM-yyyy")), k.group == 1 ? QStringLiteral("B") : QStringLiteral("S"),
                                 k.sale.toString(), k.purchase.toString(), sale.toString(), purchase.toString())});
    }
}

void uniqueNumbers(DbConnection &db, QList<Violation> &out)
{
    // A sales voucher's number names one voucher of its session as well: a
    // sale's own carries the sale's number, the day's cash sales the number of
    // the last sale they post. Two of them with one number are a day's voucher
    // numbered as books of an earlier version numbered it, beside the sale
    // that took the number after it.
    QSqlQuery v = db.exec(QStringLiteral("SELECT SessionID, VoucherNo, COUNT(*) FROM Voucher"
                                         " GROUP BY SessionID, VoucherNo HAVING COUNT(*) > 1 ORDER BY SessionID, VoucherNo"));
    while (v.next()) {
        const QString number = v.value(1).toString();
        out.append({number.startsWith(QLatin1String("SV-")) ? QStringLiteral("two vouchers of one session with one number")
                                                             : QStringLiteral("voucher number given twice"),
                    QStringLiteral("%1 in session %2: %3 vouchers").arg(number).arg(v.value(0).toInt()).arg(v.value(2).toInt())});
    }
    QSqlQuery d = db.exec(QStringLiteral("SELECT SessionID, Type, SalesVNo, COUNT(*) FROM data_SalesInfo"
                                         " GROUP BY SessionID, Type, SalesVNo HAVING COUNT(*) > 1"));
    while (d.next())
        out.append({QStringLiteral("document number given twice"),
                    QStringLiteral("%1 %2 in session %3: %4 documents").arg(d.value(1).toString()).arg(d.value(2).toLongLong())
                        .arg(d.value(0).toInt()).arg(d.value(3).toInt())});
}

// The current session opens with its balances and moves by its vouchers;
// together they net to zero, as every voucher does.
void trialBalance(DbConnection &db, QList<Violation> &out)
{
    const QVariant session = db.scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1"));
    if (!session.isValid()) return;
    Money total;
    QSqlQuery opening = db.exec(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ?"), {session});
    while (opening.next()) total += money(opening.value(0));
    QSqlQuery lines = db.exec(QStringLiteral("SELECT d.DrOrCr, d.Amount FROM VoucherDetails d"
                                             " JOIN Voucher v ON v.VoucherID = d.VoucherID WHERE v.SessionID = ?"),
                              {session});
    while (lines.next()) {
        const Money a = money(lines.value(1));
        if (lines.value(0).toString() == QLatin1String("Dr")) total += a;
        else total -= a;
    }
    if (!total.isZero())
        out.append({QStringLiteral("trial balance does not net to zero"),
                    QStringLiteral("session %1: difference %2").arg(session.toInt()).arg(total.toString())});
}

// The kept totals of each account, day (and month), session and unit are
// the sum of its lines to the ten-thousandth, however the lines came, moved
// or went. Books of a version that kept none have nothing to prove here.
void keptTotals(DbConnection &db, QList<Violation> &out)
{
    if (!db.tableExists(QStringLiteral("AccountDayTotals"))) return;
    struct Sums { qint64 dr = 0; qint64 cr = 0; qint64 lines = 0; };
    using Key = std::tuple<int, QDate, qint64, int>;
    using Both = std::map<Key, std::pair<Sums, Sums>>;    // the lines', the kept
    Both days, months;
    const auto keyOf = [](const QSqlQuery &q, bool month) {
        QDate d = q.value(1).toDate();
        if (month) d = QDate(d.year(), d.month(), 1);
        return Key{q.value(0).toInt(), d, q.value(2).toLongLong(), q.value(3).toInt()};
    };
    QSqlQuery lines = db.exec(QStringLiteral("SELECT v.SessionID, v.VoucherDate, d.AccountNo, COALESCE(v.BusinessUnitID, 0),"
                                             " d.DrOrCr, d.Amount FROM VoucherDetails d"
                                             " INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"));
    while (lines.next()) {
        const qint64 units = money(lines.value(5)).units();
        const bool debit = lines.value(4).toString() == QLatin1String("Dr");
        for (Sums *s : {&days[keyOf(lines, false)].first, &months[keyOf(lines, true)].first}) {
            (debit ? s->dr : s->cr) += units;
            ++s->lines;
        }
    }
    const auto readKept = [&](const QString &source, Both &into) {
        QSqlQuery kept = db.exec(QStringLiteral("SELECT SessionID, TotalDate, AccountNo, BusinessUnitID, DebitUnits, CreditUnits, Lines"
                                                " FROM ") + source);
        while (kept.next()) {
            Sums &s = into[keyOf(kept, false)].second;
            s.dr += kept.value(4).toLongLong();
            s.cr += kept.value(5).toLongLong();
            s.lines += kept.value(6).toLongLong();
        }
    };
    // The notes a transaction has not folded in yet count with the days, and
    // with their months.
    readKept(QStringLiteral("vw_AccountDayTotals"), days);
    readKept(QStringLiteral("AccountMonthTotals"), months);
    {
        QSqlQuery notes = db.exec(QStringLiteral("SELECT SessionID, TotalDate, AccountNo, BusinessUnitID, DebitUnits, CreditUnits, Lines"
                                                 " FROM vw_AccountTotalsPending"));
        while (notes.next()) {
            Sums &s = months[keyOf(notes, true)].second;
            s.dr += notes.value(4).toLongLong();
            s.cr += notes.value(5).toLongLong();
            s.lines += notes.value(6).toLongLong();
        }
    }
    const auto text = [](const Sums &s) {
        return QStringLiteral("Dr %1, Cr %2, %3 lines")
            .arg(Money::fromUnits(s.dr).toString(4), Money::fromUnits(s.cr).toString(4)).arg(s.lines);
    };
    const auto compare = [&](const Both &both, const QString &what) {
        for (const auto &[key, sums] : both) {
            const Sums &l = sums.first;
            const Sums &k = sums.second;
            if (l.dr == k.dr && l.cr == k.cr && l.lines == k.lines) continue;
            out.append({QStringLiteral("kept totals differ from the lines"),
                        QStringLiteral("account %1, %2 %3 (session %4, unit %5): kept %6; the lines %7")
                            .arg(std::get<2>(key))
                            .arg(what, std::get<1>(key).toString(Qt::ISODate))
                            .arg(std::get<0>(key))
                            .arg(std::get<3>(key))
                            .arg(text(k), text(l))});
        }
    };
    compare(days, QStringLiteral("day"));
    compare(months, QStringLiteral("month of"));
}

// Each day's kept count of documents is the number of documents of that
// kind, party, day and session.
void documentCounts(DbConnection &db, QList<Violation> &out)
{
    if (!db.tableExists(QStringLiteral("DocumentDayCounts"))) return;
    QSqlQuery q = db.exec(DocumentDayCounts::differences());
    while (q.next())
        out.append({QStringLiteral("kept document counts differ from the documents"),
                    QStringLiteral("%1 of party %2, %3 (session %4): kept %5; the documents %6")
                        .arg(q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString())});
}

// The books are the shop's accounts and hold the users' password hashes:
// a file of them that other users of the computer may read is a fault
// (the program makes it private when it opens it; the checker only says so).
// The journal files the checker's own opening made are its own, not the shop's.
void privateFiles(DbConnection &db, QList<Violation> &out)
{
    if (db.kind() != ConnectionSettings::Kind::Sqlite) return;
    for (const char *side : {"", "-wal", "-shm"}) {
        const QString path = db.databaseName() + QLatin1String(side);
        if (db.filesMadeBeside().contains(path)) continue;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) continue;
        if (st.st_mode & 077)
            out.append({QStringLiteral("books file others can read"),
                        QStringLiteral("%1 (mode %2)").arg(path).arg(uint(st.st_mode & 0777), 4, 8, QLatin1Char('0'))});
    }
}

void soundFile(DbConnection &db, QList<Violation> &out)
{
    if (db.kind() != ConnectionSettings::Kind::Sqlite) return;
    QSqlQuery q = db.exec(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (q.next()) problems << q.value(0).toString();
    if (problems != QStringList{QStringLiteral("ok")})
        out.append({QStringLiteral("damaged file"), problems.join(QStringLiteral("; "))});
}

} // namespace

QList<Violation> check(DbConnection &db)
{
    QList<Violation> out;
    // Every rule reads the same moment of the books: a save another
    // workstation commits between two of them is never taken for a fault.
    ReadSnapshot moment(db);
    privateFiles(db, out);
    soundFile(db, out);
    balancedVouchers(db, out);
    documentsAndTheirRows(db, out);
    documentsAgree(db, out);
    linesAgreeWithTheirRates(db, out);
    paidFollowsTheCash(db, out);
    missingRecords(db, out);
    heldBackSales(db, out);
    othersInTheDaysVouchers(db, out);
    daysVouchersNameTheirDay(db, out);
    uniqueNumbers(db, out);
    trialBalance(db, out);
    keptTotals(db, out);
    documentCounts(db, out);
    daySummaries(db, out);
    return out;
}

QString report(const QList<Violation> &violations)
{
    QStringList lines;
    for (const Violation &v : violations) lines << v.rule + QStringLiteral(": ") + v.detail;
    return lines.join(QLatin1Char('\n'));
}

} // namespace BooksChecker
