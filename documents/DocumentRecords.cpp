#include "DocumentRecords.h"
#include "DocumentDayCounts.h"

#include "PendingTransfer.h"

#include "ledger/StockQueries.h"
#include "reports/StockPositionQuery.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"
#include "shell/TableRelationships.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

// Asked for at each use, so no reference to the connection is held between calls.
DbConnection &db() { return DbConnection::require(); }

// SalesID has to stay first: findByNumber runs the list's statement through scalar() and takes the
// first column as the document's key.
const char *const kBoardColumns =
    "SalesID, SalesVNo, Expense, SaleTax, AdvTax, SalesDate, SessionID, BusinessUnitID, StoreID, PartyID, EmployeeID, BillDate,"
    " BillNo, Remarks, GrossAmount, SpecialDiscount, CashReceived, AccountVoucherID, CashVoucherID, TotalAmount,"
    " CustomerName, ReadOnly, Type";

// What a header box keeps. Where the kind keeps its blanks, a blank text box
// keeps an empty text and a blank figure nought; a list with nothing chosen
// names no row either way.
QVariant keptValue(const HeaderField &f, const QVariant &shown, bool keepsBlanks)
{
    // HeaderFields::stored has the first word; the blanks below only replace a null it gives, and
    // never a value it kept.
    const QVariant kept = HeaderFields::stored(f, shown);
    if (!keepsBlanks || !kept.isNull()) return kept;
    if (f.kind == HeaderFieldKind::Text) return QStringLiteral("");
    if (f.kind == HeaderFieldKind::Number) return Money().toVariant();
    return kept;
}

// The texts are read as Latin-1, so they have to stay within it. Refusals with wording from the
// kind or with figures in them are built as Refusal directly.
Refusal refusal(const char *text, const char *caption, const char *focus)
{
    return Refusal{QString::fromLatin1(text), QString::fromLatin1(caption), Refusal::Icon::Information,
                   QString::fromLatin1(focus)};
}

} // namespace

// The saver is built from m_kind.saving because the parameter has already been moved from. This
// needs m_kind to be declared before m_saver in the class, since members are initialised in the
// order of their declaration.
DocumentRecords::DocumentRecords(DocumentKind kind) : m_kind(std::move(kind)), m_saver(m_kind.saving) {}

// Asks the tables in the order a new shop fills them and gives the message of the first one
// without a row, or nothing when each table asked has one. The order of the steps is therefore the
// order in which the user is led through the set-up.
std::optional<QString> DocumentRecords::missingPrerequisite() const
{
    const QString products = m_kind.productsFromView ? QStringLiteral("vw_ProductsInfo") : QStringLiteral("gen_ProductsInfo");
    const QList<QPair<QString, const char *>> steps{
        {QStringLiteral("SessionInfo"), "No Accounting Session is Strarted. Please First Strart A New Session."},
        {QStringLiteral("DailyBalances"), "No Accounting Date is Strarted. Please First Strart A New Date."},
        {QStringLiteral("gen_BusinessUnitsInfo"), "No Business Unit is Defined. Please First Make At least one Business Unit."},
        {QStringLiteral("gen_StoreInfo"), "No Store is Defined. Please First Make At least one Store."},
        {QStringLiteral("gen_PartiesInfo"), "No Party is Defined. Please First Make At least One Party."},
        {QStringLiteral("Employees"), "No Salesman is Defined. Please First Make At least One Salesman."},
        {products, "No Product is Defined. Please First Make At least One Product."},
    };
    // Stock moved within the shop asks for no store, party or salesman.
    const bool trade = m_kind.parties != PartyScope::None;
    const QStringList ofTrade{QStringLiteral("gen_StoreInfo"), QStringLiteral("gen_PartiesInfo"), QStringLiteral("Employees")};
    for (const auto &step : steps) {
        if (!trade && ofTrade.contains(step.first)) continue;
        // The table name is joined in as text, which a bound value could not stand for; it comes
        // from the fixed list above.
        if (!db().exists(QStringLiteral("SELECT 1 FROM ") + step.first)) return QString::fromLatin1(step.second);
    }
    return std::nullopt;
}

qint64 DocumentRecords::NextDocumentNo(const QVariant &sessionID) const
{
    if (sessionID.isNull() || !sessionID.isValid()) {
        // MAX over an empty table gives one row holding null, so the first document of all is
        // proposed as 0 + 1 = 1.
        const QVariant v = db().scalar(QStringLiteral("SELECT MAX(SalesVNo) FROM data_SalesInfo"));
        return (v.isNull() ? 0 : v.toLongLong()) + 1;
    }
    // Right after a save of this series, its number was just taken under the
    // series' lock: the next is proposed from it without asking again.
    if (m_numberAfterSave && m_numberAfterSave->first == sessionID.toInt()) {
        // The remembered number serves once. After it is handed out the next call asks the saver
        // again, so numbers taken meanwhile on other screens are seen.
        const qint64 next = m_numberAfterSave->second;
        m_numberAfterSave.reset();
        return next;
    }
    return m_saver.nextNumber(sessionID.toInt());
}

// Gives what can still be put on the document being entered. A document under edit has its stored
// lines counted in the stock already, so they are added back before the quantity on the screen is
// taken off. With 10 in stock, 4 stored on the edited document and 6 on the screen, the answer is
// 10 + 4 - 6 = 8. A new document comes with key 0 and has nothing to add back.
Money DocumentRecords::GetAvailableStock(int sessionID, qint64 productID, qint64 editedSalesID, const Money &onScreen) const
{
    Money available = Money::fromVariant(GetStockQty(sessionID, productID, AppConfig::values().WorkingDate, true, false));
    if (editedSalesID > 0)
        available += Money::fromVariant(db().scalar(
            QStringLiteral("SELECT SUM(Quantity) FROM data_SalesDetail WHERE SalesID = ? AND ProductID = ?"),
            {editedSalesID, productID}));
    return available - onScreen;
}

// Builds the list's SELECT together with its values. The marks are positional, so each condition
// has to append its values in the same step as its text. The statement ends inside its WHERE
// clause, without an ORDER BY, because isListed and findByNumber extend it with further AND
// conditions.
BoundStatement DocumentRecords::listStatement(const QVariant &sessionID) const
{
    const SettingsRecord &s = AppConfig::values();
    QString sql = QStringLiteral("SELECT ") + QLatin1String(kBoardColumns);
    if (m_kind.keepsReceived) sql += QStringLiteral(", ArmyNo, Received");
    for (const QString &column : HeaderFields::columns(m_kind.headerFields)) sql += QStringLiteral(", ") + column;
    QStringList marks;
    QVariantList params;
    for (const QString &t : m_kind.listedTypes()) {
        marks << QStringLiteral("?");
        params << t;
    }
    sql += QStringLiteral(" FROM data_SalesInfo WHERE Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // In SQL a comparison with null is never true, so AllButCashParty also leaves out documents
    // that have no party at all.
    switch (m_kind.parties) {
    case PartyScope::CashPartyOnly:
        sql += QStringLiteral(" AND PartyID = ?");
        params << s.CashPartyID;
        break;
    case PartyScope::AllButCashParty:
        sql += QStringLiteral(" AND PartyID <> ?");
        params << s.CashPartyID;
        break;
    case PartyScope::Any:
    case PartyScope::None:
        break;
    }
    // The brackets keep an OR inside the kind's condition from reaching past it and undoing the
    // type and party conditions. The kind's values have to stand in the order of the marks in its
    // text.
    if (!m_kind.listCondition.isEmpty()) {
        sql += QStringLiteral(" AND (") + m_kind.listCondition + QLatin1Char(')');
        params << m_kind.listValues;
    }
    // Both ends count: 0 days lists the working date alone, and 7 days lists eight dates, the
    // working date and the seven before it. A negative figure means no window.
    if (m_kind.listDays >= 0) {
        sql += QStringLiteral(" AND SalesDate BETWEEN ? AND ?");
        params << s.WorkingDate.addDays(-m_kind.listDays) << s.WorkingDate;
    }
    const bool session = !sessionID.isNull() && sessionID.isValid();
    if (session) {
        sql += QStringLiteral(" AND SessionID = ?");
        params << sessionID.toInt();
    }
    BoundStatement list(sql, params);
    // A window of days of one session and one side of the cash party is
    // counted by the documents the books count per day.
    const bool byParty = m_kind.parties == PartyScope::CashPartyOnly || m_kind.parties == PartyScope::AllButCashParty;
    // The request for the day counts has no place for a kind's own listCondition, so a list with
    // one goes without them rather than with counts that do not match its rows.
    if (byParty && session && m_kind.listDays >= 0 && m_kind.listCondition.isEmpty())
        list.counts = DocumentDayCounts::of({m_kind.listedTypes(), s.CashPartyID, m_kind.parties == PartyScope::AllButCashParty,
                                             s.WorkingDate.addDays(-m_kind.listDays), s.WorkingDate, sessionID.toInt()});
    return list;
}

// Asks the list's own conditions again for one document, so the answer cannot drift from what the
// list shows. The key is added last because its mark comes last in the text.
bool DocumentRecords::isListed(const BoundStatement &list, qint64 salesID) const
{
    QVariantList params = list.params;
    params << salesID;
    return db().exists(list.sql + QStringLiteral(" AND SalesID = ?"), params);
}

// Gives the key of the document with this number among those the list could show, or 0 when there
// is none.
qint64 DocumentRecords::findByNumber(qint64 number, const QVariant &sessionID) const
{
    // The list's conditions with the session always asked: with none chosen nothing is found.
    BoundStatement list = listStatement(QVariant());
    QVariantList params = list.params;
    params << number << (sessionID.isNull() || !sessionID.isValid() ? 0 : sessionID.toInt());
    QString sql = list.sql + QStringLiteral(" AND SalesVNo = ? AND SessionID = ?");
    // This window comes on top of the list's own listDays, so where a kind has both the shorter
    // one decides. As there, a negative figure means no window.
    if (m_kind.findDays >= 0) {
        const QDate working = AppConfig::values().WorkingDate;
        sql += QStringLiteral(" AND SalesDate BETWEEN ? AND ?");
        params << working.addDays(-m_kind.findDays) << working;
    }
    // Should several documents share the number in the session, the one with the highest key is
    // taken.
    const QVariant v = db().scalar(sql + QStringLiteral(" ORDER BY SalesID DESC"), params);
    return v.isValid() ? v.toLongLong() : 0;
}

// Fetches the document a new one is modelled on, such as the sale behind a return. Nothing comes
// back when the kind declares no template, no session is chosen or the session has no document of
// that type and number.
std::optional<TemplateDocument> DocumentRecords::templateDocument(qint64 number, const QVariant &sessionID) const
{
    const Behaviour::TemplateOf *of = m_kind.declared<Behaviour::TemplateOf>();
    if (!of || of->type.isEmpty() || sessionID.isNull() || !sessionID.isValid()) return std::nullopt;
    QSqlQuery q = db().exec(QStringLiteral("SELECT SalesID, SalesDate, SessionID, BusinessUnitID, PartyID, SalesVNo, Remarks,"
                                           " CustomerName, Expense, GrossAmount, SpecialDiscount, CashReceived, TotalAmount"
                                           " FROM data_SalesInfo WHERE SalesVNo = ? AND Type = ? AND SessionID = ?"
                                           " ORDER BY SalesID DESC"),
                            {number, of->type, sessionID.toInt()});
    if (!q.next()) return std::nullopt;
    TemplateDocument t;
    const QSqlRecord r = q.record();
    // The header is keyed by the column name in lower case, so a reader has to ask for "salesvno",
    // not "SalesVNo".
    for (int i = 0; i < r.count(); ++i) t.header.insert(r.fieldName(i).toLower(), q.value(i));
    t.lines = storedLines(q.value(0).toLongLong());
    // Goods taken back carry none of the sale's discount or cost: the return values them afresh.
    for (ShownLine &l : t.lines) l.line.DiscRate = l.line.DiscAmount = l.line.CostRate = Money();
    return t;
}

// Reads a document's lines together with their product's code and title, for templates, invoices,
// pending bills and the edit check alike. The columns are read by position, 0 to 20, so a column
// added to the SELECT anywhere but at its end shifts each reading after it.
QList<ShownLine> DocumentRecords::storedLines(qint64 salesID) const
{
    // The kind decides where product data comes from and how lines are ordered. The join is an
    // inner one, so a line whose product the chosen source lacks does not appear. Ordered by
    // title, lines with equal titles still follow SalesDetailID, which keeps the order the same
    // from one reading to the next.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT d.ProductID, p.ProductCode, p.ProductTitle, d.Remarks, d.RateChoice, d.Quantity,"
                       " d.UnitRate, d.Amount, d.DiscRate, d.DiscAmount, d.CostRate, d.PackQty, d.LoseQty, d.PackRate,"
                       " d.Weight, d.RateKg, d.ExpDate, d.Batch, p.SalePrice, p.SalePrice2,"
                       " (SELECT v.Scale FROM vw_ProductsInfo v WHERE v.ProductID = d.ProductID) AS PackSize"
                       " FROM data_SalesDetail d")
            + (m_kind.productsFromView ? QStringLiteral(" INNER JOIN vw_ProductsInfo p ON p.ProductID = d.ProductID")
                                       : QStringLiteral(" INNER JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID"))
            + QStringLiteral(" WHERE d.SalesID = ? ORDER BY ")
            + (m_kind.lines.storedByTitle ? QStringLiteral("p.ProductTitle, d.SalesDetailID") : QStringLiteral("d.SalesDetailID")),
        {salesID});
    // Keeps "not entered" apart from nought: a null column stays without a value instead of
    // turning into a zero quantity or rate.
    auto optionalMoney = [&q](int i) -> std::optional<Money> {
        return q.value(i).isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(q.value(i)));
    };
    QList<ShownLine> out;
    while (q.next()) {
        ShownLine s;
        s.line.ProductID = q.value(0).toLongLong();
        s.ProductCode = q.value(1).toString();
        s.ProductTitle = q.value(2).toString();
        s.line.Remarks = q.value(3).toString().trimmed();
        s.line.RateChoice = q.value(4).toString().trimmed();
        s.line.Quantity = Money::fromVariant(q.value(5));
        s.line.UnitRate = Money::fromVariant(q.value(6));
        s.line.Amount = Money::fromVariant(q.value(7));
        s.line.DiscRate = Money::fromVariant(q.value(8));
        s.line.DiscAmount = Money::fromVariant(q.value(9));
        s.line.CostRate = Money::fromVariant(q.value(10));
        s.line.PackQty = optionalMoney(11);
        s.line.LoseQty = optionalMoney(12);
        s.line.PackRate = optionalMoney(13);
        s.line.Weight = optionalMoney(14);
        s.line.RateKg = optionalMoney(15);
        // A line without an expiry date gets an invalid QDate here.
        s.line.ExpDate = q.value(16).toDate();
        s.line.Batch = q.value(17).toString();
        // These are the product's prices of today, not prices stored with the line, so an old
        // document shows the current sale rates where the kind asks for them.
        if (m_kind.lines.saleRateFromProduct) {
            s.line.SaleRate = Money::fromVariant(q.value(18));
            s.line.LooseSaleRate = Money::fromVariant(q.value(19));
        }
        // A pack is as big as its product says today; the line keeps no size of its own.
        s.line.PackSize = optionalMoney(20);
        out << s;
    }
    return out;
}

// Gives nothing both when the document is not found and when it has no lines, so a caller that
// gets a list can count on at least one line.
std::optional<QList<ShownLine>> DocumentRecords::invoiceLines(qint64 number, const QVariant &sessionID) const
{
    // Numbers run per session: the sale of that number in the session on the
    // screen, never the lines of every session's sale of that number.
    if (sessionID.isNull() || !sessionID.isValid()) return std::nullopt;
    // Only the kind's own saving type is searched, not the wider set of listed types, and the
    // newest document wins if a number occurs twice.
    const QVariant key = db().scalar(
        QStringLiteral("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ? AND Type = ? AND SessionID = ?"
                       " ORDER BY SalesID DESC LIMIT 1"),
        {number, m_kind.saving.type, sessionID.toInt()});
    if (!key.isValid() || key.isNull()) return std::nullopt;
    QList<ShownLine> lines = storedLines(key.toLongLong());
    if (lines.isEmpty()) return std::nullopt;
    return lines;
}

// Proposes one line for each product in stock that would take the whole of it out. With 30 pieces
// on hand the line carries a quantity of -30, and its amount is worked out for the 30 and then
// negated.
QList<ShownLine> DocumentRecords::stockedProducts(qint64 groupID, const QVariant &categoryID) const
{
    // What the shop holds today, whatever document the screen shows: the
    // current session's opening and every movement up to the working date.
    ReportCriteria c = StockPositionQuery::onHandToday();
    c.values.insert(QStringLiteral("dbc_Group"), groupID);
    // Without a category the whole group is taken.
    if (categoryID.isValid() && !categoryID.isNull()) c.values.insert(QStringLiteral("dbc_Category"), categoryID.toLongLong());
    const BoundStatement stock = StockPositionQuery::select(
        c, QStringLiteral("sp.ProductID, sp.ProductCode, sp.ProductTitle, sp.ClosingQty, sp.UnitPrice, sp.UnitPrice2, sp.Scale"),
        StockPositionQuery::StockFilter::Available, {}, QStringLiteral("sp.ProductCode, sp.ProductID"));
    QList<ShownLine> lines;
    QSqlQuery q = db().exec(stock.sql, stock.params);
    while (q.next()) {
        ShownLine l;
        l.line.ProductID = q.value(0).toLongLong();
        l.ProductCode = q.value(1).toString();
        l.ProductTitle = q.value(2).toString();
        const Money onHand = Money::fromVariant(q.value(3));
        l.line.Quantity = -onHand;
        // The stock is counted in pieces: a product kept in packs of 12 is
        // taken out at a piece's purchase price, not the pack's.
        DocumentRules::ProductPrices prices;
        prices.UnitPrice = Money::fromVariant(q.value(4));
        prices.UnitPrice2 = Money::fromVariant(q.value(5));
        prices.Scale = Money::fromVariant(q.value(6));
        // The pack's price is brought down to one piece before the amount is worked out, because
        // onHand is a count of pieces.
        l.line.UnitRate = DocumentRules::pieceOf(prices, prices.UnitPrice, prices.UnitPrice2);
        l.line.Amount = -LineArithmetic::lineAmount(onHand, l.line.UnitRate);
        lines << l;
    }
    return lines;
}

// Asks for no type, session or party: whichever document stored this product's last line gives the
// rate, be it a sale or a purchase. lastPurchaseRate is the one that keeps to purchases.
Money DocumentRecords::lastLineRate(qint64 productID) const
{
    return Money::fromVariant(db().scalar(
        QStringLiteral("SELECT d.UnitRate FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                       " WHERE d.ProductID = ? ORDER BY d.SalesDetailID DESC LIMIT 1"),
        {productID}));
}

// Takes the newest line of this product for the same session, party and document type. If that
// line has no RateKg, older lines are not searched for one.
Money DocumentRecords::lastRateKg(int sessionID, qint64 productID, qint64 partyID) const
{
    return Money::fromVariant(db().scalar(
        QStringLiteral("SELECT d.RateKg FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                       " WHERE s.SessionID = ? AND d.ProductID = ? AND s.Type = ? AND s.PartyID = ?"
                       " ORDER BY d.SalesDetailID DESC LIMIT 1"),
        {sessionID, productID, m_kind.saving.type, partyID}));
}

Money DocumentRecords::lastPurchaseRate(qint64 productID, qint64 partyID) const
{
    // The line stored last, whatever its date or session: the price the supplier charged most recently.
    QString sql = QStringLiteral("SELECT d.UnitRate FROM data_SalesDetail d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID"
                                 " WHERE d.ProductID = ? AND s.Type = 'PURCHASE'");
    QVariantList params{productID};
    // A party key of 0 or less asks for the last purchase from any supplier.
    if (partyID > 0) {
        sql += QStringLiteral(" AND s.PartyID = ?");
        params << partyID;
    }
    return Money::fromVariant(db().scalar(sql + QStringLiteral(" ORDER BY d.SalesDetailID DESC LIMIT 1"), params));
}

// A document's EmployeeID holds the employee's code, so it is matched with EmployeeCode. The
// aliases "s" and "e" give " LEFT JOIN Employees e ON e.EmployeeCode = s.EmployeeID". The left
// join keeps documents whose employee is not found.
QString DocumentRecords::employeeJoin(const QString &documentAlias, const QString &employeeAlias)
{
    return QStringLiteral(" LEFT JOIN Employees %2 ON %2.EmployeeCode = %1.EmployeeID").arg(documentAlias, employeeAlias);
}

// The figures go into ProductPrices by position, so the SELECT has to keep the order of its
// members; typedProduct fills it in the same order. A product the view does not know gives
// nothing.
std::optional<DocumentRules::ProductPrices> DocumentRecords::productPrices(qint64 productID) const
{
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT UnitPrice, UnitPrice2, SalePrice, SalePrice2, Scale, Weight FROM vw_ProductsInfo"
                       " WHERE ProductID = ?"),
        {productID});
    if (!q.next()) return std::nullopt;
    return DocumentRules::ProductPrices{Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)),
                                        Money::fromVariant(q.value(2)), Money::fromVariant(q.value(3)),
                                        Money::fromVariant(q.value(4)), Money::fromVariant(q.value(5))};
}

// Lists the different lengths of the product codes, shortest first. Each step of the recursion
// looks for the smallest length above the last one: codes of 3, 3 and 5 characters give 3, then 5,
// then null, which ends the recursion and is filtered out at the end.
const QList<int> &DocumentRecords::codeLengths() const
{
    // The lengths are read once and kept for the life of the object. An optional is tested, not an
    // empty list, so that a shop without products is not asked again on each call.
    if (!m_codeLengths) {
        // One step of the index for each length in use, from the shortest up.
        QSqlQuery q = db().exec(QStringLiteral(
            "WITH RECURSIVE l(n) AS ("
            "SELECT (SELECT length(ProductCode) FROM gen_ProductsInfo WHERE length(ProductCode) > 0"
            " ORDER BY length(ProductCode) LIMIT 1)"
            " UNION ALL SELECT (SELECT length(ProductCode) FROM gen_ProductsInfo WHERE length(ProductCode) > l.n"
            " ORDER BY length(ProductCode) LIMIT 1) FROM l WHERE l.n IS NOT NULL)"
            " SELECT n FROM l WHERE n IS NOT NULL"));
        QList<int> lengths;
        while (q.next()) lengths.append(q.value(0).toInt());
        m_codeLengths = lengths;
    }
    return *m_codeLengths;
}

// Looks up a code as typed, with its prices and stock in one query. A code of a length no product
// has is turned away before that query runs, which spares it for half-typed codes. Characters are
// counted through toUcs4 because QString::size counts a character outside the basic plane as two,
// where SQLite's length() counts one.
DocumentRecords::TypedProduct DocumentRecords::typedProduct(const QString &code, int sessionID) const
{
    // The books count a code's length in characters.
    if (!codeLengths().contains(int(code.toUcs4().size()))) return {};
    // A product the view does not know shows its opening row alone, as the
    // stock look-up does. The view is joined inside, and the products it
    // lacks are asked apart: left-joined, SQLite would build the view of
    // every product first.
    const QString figures = QStringLiteral(", %1, (SELECT COALESCE(b.OpeningBal, 0) FROM StockBalances b"
                                           " WHERE b.SessionID = ? AND b.ProductID = g.ProductID LIMIT 1)")
                                .arg(StockQtyOf(QStringLiteral("g.ProductID"), true));
    // Each half of the union binds the session three times and then the code: two marks lie in the
    // text of StockQtyOf, one in the opening balance and one in the WHERE. A change to the marks
    // in StockQtyOf has to be followed in this list of values.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT g.ProductID, p.ProductID, p.UnitPrice, p.UnitPrice2, p.SalePrice, p.SalePrice2, p.Scale, p.Weight")
            + figures
            + QStringLiteral(" FROM gen_ProductsInfo g INNER JOIN vw_ProductsInfo p ON p.ProductID = g.ProductID WHERE g.ProductCode = ?"
                             " UNION ALL SELECT g.ProductID, NULL, NULL, NULL, NULL, NULL, NULL, NULL")
            + figures
            + QStringLiteral(" FROM gen_ProductsInfo g WHERE g.ProductCode = ?"
                             " AND NOT EXISTS (SELECT 1 FROM vw_ProductsInfo p WHERE p.ProductID = g.ProductID)"
                             " ORDER BY 1"),
        {sessionID, sessionID, sessionID, code, sessionID, sessionID, sessionID, code});
    TypedProduct t;
    // ORDER BY 1 puts the lowest ProductID first, so a code shared by several products finds the
    // same one each time.
    if (!q.next() || q.value(0).isNull()) return t;
    t.productID = q.value(0).toLongLong();
    // The second half of the union puts null in this column, which is how a product missing from
    // the view is told from one it knows.
    t.inView = !q.value(1).isNull();
    // Column 8 is the counted stock and column 9 the opening balance. A product outside the view
    // and without a balance row leaves onHand unset, which is not the same as a stock of nought.
    if (t.inView) {
        t.prices = DocumentRules::ProductPrices{Money::fromVariant(q.value(2)), Money::fromVariant(q.value(3)),
                                                Money::fromVariant(q.value(4)), Money::fromVariant(q.value(5)),
                                                Money::fromVariant(q.value(6)), Money::fromVariant(q.value(7))};
        t.scale = Money::fromVariant(q.value(6));
        t.onHand = QVariant::fromValue(Money::fromVariant(q.value(8)));
    } else if (!q.value(9).isNull()) {
        t.onHand = QVariant::fromValue(Money::fromVariant(q.value(9)));
    }
    return t;
}

// Text in packs needs the scale, which typedProduct fills only for products in the view; the
// others show the plain figure whatever packText asks.
QVariant DocumentRecords::TypedProduct::stock(bool packText) const
{
    if (!inView || !packText) return onHand;
    return FormatPacks(onHand.value<Money>(), scale);
}

// Nothing means that no document carries this reference, while an empty text means the newest one
// that does has no name. A caller should keep the two apart.
std::optional<QString> DocumentRecords::lastCustomerName(const QString &reference) const
{
    if (reference.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT CustomerName FROM data_SalesInfo WHERE ArmyNo = ? ORDER BY SalesID DESC LIMIT 1"),
        {reference});
    if (!q.next()) return std::nullopt;
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

// Reads a bill waiting under type PENDING so that it can be pulled into a document. The fields
// kept as QVariant hold on to a null, while the texts turn a null into an empty string.
std::optional<PendingBill> DocumentRecords::pendingBill(qint64 number, const QVariant &sessionID) const
{
    if (number <= 0 || sessionID.isNull() || !sessionID.isValid()) return std::nullopt;
    // In contrast to the other look-ups by number, the lowest key comes first here, so the oldest
    // pending bill of that number is the one pulled in.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT SalesID, BusinessUnitID, PartyID, Remarks, ArmyNo, CustomerName, Expense, GrossAmount,"
                       " SpecialDiscount, CashReceived FROM data_SalesInfo WHERE SalesVNo = ? AND Type = 'PENDING'"
                       " AND SessionID = ? ORDER BY SalesID"),
        {number, sessionID.toInt()});
    if (!q.next()) return std::nullopt;
    PendingBill b;
    b.SalesID = q.value(0).toLongLong();
    b.BusinessUnitID = q.value(1);
    b.PartyID = q.value(2);
    b.Remarks = q.value(3).toString();
    b.ArmyNo = q.value(4).toString();
    b.CustomerName = q.value(5).toString();
    b.Expense = q.value(6);
    b.GrossAmount = q.value(7);
    b.SpecialDiscount = q.value(8);
    b.CashReceived = q.value(9);
    // The lines are read by the rules of the kind doing the pulling: its product source, its order
    // and its choice of sale rates.
    b.lines = storedLines(b.SalesID);
    return b;
}

// Gives the asked columns of the newest listed document that meets all the matches, in the order
// they were asked for. The names in columns go into the statement as text, so they have to come
// from the code and never from input.
std::optional<QVariantList> DocumentRecords::newestWith(const QList<QPair<QString, QVariant>> &matches,
                                                        const QStringList &columns) const
{
    // A SELECT with no columns would not be valid SQL.
    if (columns.isEmpty()) return std::nullopt;
    QStringList marks;
    QVariantList params;
    for (const QString &t : m_kind.listedTypes()) {
        marks << QStringLiteral("?");
        params << t;
    }
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM data_SalesInfo WHERE Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // A match against a null value finds no document, since "= NULL" is never true in SQL.
    for (const auto &m : matches) {
        // The column names are the kind's own declarations, never typed text.
        sql += QStringLiteral(" AND ") + m.first + QStringLiteral(" = ?");
        params << m.second;
    }
    QSqlQuery q = db().exec(sql + QStringLiteral(" ORDER BY SalesID DESC LIMIT 1"), params);
    if (!q.next()) return std::nullopt;
    QVariantList out;
    for (int i = 0; i < columns.size(); ++i) out << q.value(i);
    return out;
}

// Gives the first objection to a draft, or nothing when it may be saved, and writes nothing
// itself. The checks run from missing choices over dates and totals to the comparison with the
// template, so later ones can count on the session and business unit being there.
std::optional<Refusal> DocumentRecords::ValidateDocument(const DocumentDraft &e) const
{
    const SettingsRecord &s = AppConfig::values();
    auto none = [](const QVariant &v) { return !v.isValid() || v.isNull(); };
    if (none(e.sessionID)) return refusal("Please Select The Session", "Saving Validation", "dbc_Session");
    if (none(e.businessUnitID)) return refusal("Please Select The Business Unit", "Saving Validation", "dbc_BusinessUnit");
    if (m_kind.parties != PartyScope::None && none(e.partyID))
        return refusal("Please Select The Party...", "Saving Validation", "dbc_Party");
    switch (DocumentRules::checkEntryDate(e.date, s.WorkingDate, s.FirstDailyDate)) {
    case DocumentRules::DateCheck::AfterWorkingDate:
        // A kind may word this refusal itself; the general text below serves the rest.
        if (!m_kind.laterDateMessage.isEmpty())
            return Refusal{m_kind.laterDateMessage, m_kind.captions.dateRefused, Refusal::Icon::Information,
                           QStringLiteral("dtp_Date")};
        return Refusal{QStringLiteral("Entry Date Can't Greater then Current Date..."), m_kind.captions.dateRefused,
                       Refusal::Icon::Information, QStringLiteral("dtp_Date")};
    case DocumentRules::DateCheck::BeforeFirstDay:
        return Refusal{QStringLiteral("Entry Date Can't Less Than Current Session Start Date..."), m_kind.captions.dateRefused,
                       Refusal::Icon::Information, QStringLiteral("dtp_Date")};
    case DocumentRules::DateCheck::Inside:
        break;
    }
    // A board left open over the day's closing would put its bill into a
    // day whose cash sales are posted and whose documents are locked.
    // The clerk is told which day the books now work on, not left to guess it.
    if (e.proposedDate.isValid() && e.date == e.proposedDate && dayClosed(e.date)) {
        // Only a date still equal to the one the board proposed gets here. An earlier date the
        // clerk picked is not stopped by this check.
        const QDate working =
                db().scalar(QStringLiteral("SELECT MAX(DailyDate) FROM DailyBalances WHERE CurrentDate = 1")).toDate();
        // The C locale writes the month in English whatever the machine's language is.
        const auto shown = [](const QDate &d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); };
        return Refusal{QStringLiteral("The Working Date %1 has been Closed. Please Enter this Document on the Current Working Date %2...")
                           .arg(shown(e.date), shown(working)),
                       QStringLiteral("Saving Validation"), Refusal::Icon::Information, QStringLiteral("dtp_Date")};
    }
    if (m_kind.datesWithinSession) {
        // Stock moved on a day of another session would be counted in the wrong year's books.
        QSqlQuery q = db().exec(QStringLiteral("SELECT SessionFrom, SessionTo FROM SessionInfo WHERE SessionID = ?"),
                                {e.sessionID.toInt()});
        if (q.next()) {
            // A session with no start or no end stored is open on that side, and a date equal to
            // either end is accepted.
            const QDate from = q.value(0).toDate(), to = q.value(1).toDate();
            if ((from.isValid() && e.date < from) || (to.isValid() && e.date > to))
                return refusal("Entry Date Must Be Within The Accounting Session. So! Please Enter a Valid Date.",
                               "Date Missing", "dtp_Date");
        }
    }
    if (!e.number.named)
        return refusal("Invalid or Missing V.No.", "Saving Validation", "txt_ProductCode");
    // Lines set to nothing in the grid are not stored: a sale of only those is an empty sale.
    if (linesToStore(e).isEmpty())
        return refusal("Sorry, Empty Detail Of Voucher Not Allowed....", "Saving Validation", "txt_ProductCode");
    // A bill cannot give away more than it charges: its voucher would not
    // balance. Stock taken out by a journal has a total below nothing, and no discount.
    const LineArithmetic::DocumentTotals t = e.totals();
    // A discount equal to the gross passes: 500 off 500 is accepted, 501 off 500 is refused.
    if (m_kind.billTotals && t.discount > t.gross)
        return refusal("Discount Can't be Greater than Gross Amount...", "Saving Validation", "txt_SpecicalDisc");
    // Nor charge more than its lines come to: a customer's level that prices
    // a piece above its sale rate (a pack's price on a piece sold loose)
    // gives the bill a discount below nothing, which no voucher books.
    if (m_kind.billTotals && t.discount < Money())
        return refusal("Discount Can't be Less than Zero...", "Saving Validation", "txt_ProductCode");
    return beyondTheTemplate(e);
}

// Holds a return to the quantities of the document it names, product by product. If 5 were sold
// and the return has two lines of 3, their sum of 6 is above 5 and the return is refused, although
// neither line is so alone. Without a template, a session or a whole number in the box there is
// nothing to compare.
std::optional<Refusal> DocumentRecords::beyondTheTemplate(const DocumentDraft &e) const
{
    const Behaviour::TemplateOf *of = m_kind.declared<Behaviour::TemplateOf>();
    if (!of || of->type.isEmpty() || e.sessionID.isNull() || !e.sessionID.isValid()) return std::nullopt;
    const DocumentRules::DocumentNumber named = DocumentRules::documentNumber(e.headerValues.value(of->numberBox).toString());
    if (!named.named || !named.whole) return std::nullopt;
    // The document the number names, as the template is found: the session's newest of that type and number.
    const QVariant namedDocument = db().scalar(QStringLiteral("SELECT MAX(SalesID) FROM data_SalesInfo WHERE SalesVNo = ? AND Type = ?"
                                                          " AND SessionID = ?"),
                                           {named.number, of->type, e.sessionID.toInt()});
    // A return need not name a sale of the books: the goods it takes back are then its own affair.
    if (namedDocument.isNull()) return std::nullopt;
    // The quantities are summed for each product, because the sale too may have the same product
    // on several lines.
    QHash<qint64, Money> sold;
    QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID, SUM(Quantity) FROM data_SalesDetail WHERE SalesID = ? GROUP BY ProductID"),
                            {namedDocument.toLongLong()});
    while (q.next()) sold.insert(q.value(0).toLongLong(), Money::fromVariant(q.value(1)));
    // Goods the customer brings back beside the sale's (a line added) are
    // not the sale's to limit; a product the sale sold comes back at most
    // as many as it sold, however many lines the return gives it.
    QHash<qint64, Money> returned;
    // A QHash has no fixed order, so the products are also listed as they first appear. The
    // refusal then names the first one at fault as the clerk sees them in the grid.
    QList<qint64> order;
    QHash<qint64, QString> title;
    for (const ShownLine &l : linesToStore(e)) {
        if (!sold.contains(l.line.ProductID)) continue;
        if (!returned.contains(l.line.ProductID)) order << l.line.ProductID;
        returned[l.line.ProductID] += l.line.Quantity;
        title.insert(l.line.ProductID, l.ProductTitle);
    }
    // The refusal names the document by the caption of its number box, or by its bare type when
    // the kind has no such box.
    const HeaderField *box = m_kind.headerField(of->numberBox);
    const QString document = box ? box->caption : of->type;
    const QString did = of->type == QLatin1String("PURCHASE") ? QStringLiteral("Purchased") : QStringLiteral("Sold");
    // Bringing back exactly what was sold is allowed; only more than that is refused.
    for (qint64 product : std::as_const(order))
        if (returned.value(product) > sold.value(product))
            return Refusal{QStringLiteral("Return Qty %1 of %2 is More than the %3 Qty %4 of %5 %6...")
                               .arg(DocumentRules::plainNumber(returned.value(product)), title.value(product).trimmed(), did,
                                    DocumentRules::plainNumber(sold.value(product)), document)
                               .arg(named.number),
                           QStringLiteral("Saving Validation"), Refusal::Icon::Information, QStringLiteral("txt_ProductCode")};
    return std::nullopt;
}

// A day counts as closed when the books' current day lies after it. With no current day marked, no
// day counts as closed.
bool DocumentRecords::dayClosed(const QDate &day) const
{
    return db().exists(QStringLiteral("SELECT 1 FROM DailyBalances WHERE CurrentDate = 1 AND DailyDate > ?"), {day});
}

QList<ShownLine> DocumentRecords::linesToStore(const DocumentDraft &e) const
{
    if (!m_kind.lines.zeroQuantityInGrid) return e.lines;
    QList<ShownLine> out;
    for (const ShownLine &l : e.lines)
        if (l.line.Quantity > Money()) out << l;
    return out;
}

// Turns a draft into the record the saver writes. The insert flag separates what is fixed once, at
// a document's making, from what an edit may change; an edit passes the stored document's key,
// which is also needed to read back its fixed name.
InventoryDocument DocumentRecords::toDocument(const DocumentDraft &e, qint64 salesID, int employeeCode, bool insert) const
{
    const LineArithmetic::DocumentTotals t = e.totals();
    InventoryDocument d;
    d.SalesID = salesID;
    // The type on the draft counts only if the kind offers it as a choice; anything else falls
    // back to the kind's saving type.
    d.Type = m_kind.typeChoices.contains(e.type.trimmed()) ? e.type.trimmed() : m_kind.saving.type;
    // A new document's number is taken by the save itself; an edit keeps the one shown.
    d.SalesVNo = insert ? 0 : e.number.number;
    d.SalesDate = e.date;
    d.SessionID = e.sessionID.toInt();
    d.BusinessUnitID = e.businessUnitID.toInt();
    d.PartyID = e.partyID.toLongLong();
    d.TotalAmount = t.total;
    d.Expense = e.expense;
    d.SaleTax = e.saleTax;
    d.AdvTax = e.advTax;
    d.GrossAmount = t.gross;
    d.SpecialDiscount = t.discount;
    // Replaced further down by the total where the kind has no bill totals, so that line has to
    // stay after this one.
    d.CashReceived = e.cash;
    d.Remarks = DocumentRules::storedRemarks(e.remarks);
    const QVariant name = DocumentRules::storedOptionalText(e.customerName);
    const bool keepsBlanks = m_kind.saving.keepsBlanks;
    // QString() is a null string and "" an empty one. The two are kept apart so that only kinds
    // that keep their blanks hand on an empty name.
    d.CustomerName = !name.isNull() ? name.toString() : keepsBlanks ? QStringLiteral("") : QString();
    if (!m_kind.fixedCustomerName.isEmpty()) {
        // The name the kind writes (the stock journal's "NET STOCK …") is the
        // document's from its making: an edit under another stock type keeps it.
        const QVariant stored = insert ? QVariant()
                                       : db().scalar(QStringLiteral("SELECT CustomerName FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
        // The %1 in the kind's text stands for the document's type, so d.Type has to be set before
        // this. A new document has nothing stored and gets the made-up name, as does an edited one
        // whose stored name is null.
        d.CustomerName = stored.isNull() ? QString(m_kind.fixedCustomerName).replace(QLatin1String("%1"), d.Type) : stored.toString();
    }
    // Stock moved within the shop is neither charged nor paid: its total is its gross and its cash.
    if (!m_kind.billTotals) d.CashReceived = t.total;
    if (m_kind.keepsReceived) {
        d.Received = e.received;
        const QVariant ref = DocumentRules::storedOptionalText(e.headerValues.value(QStringLiteral("txt_ArmyNo")).toString());
        d.ArmyNo = ref.isNull() ? QString() : ref.toString();
    }
    // Such kinds work out Paid afresh on each save, edits included, so a change of cash or total
    // changes it. The others set it only when the document is made.
    if (m_kind.paidWhenCashCoversNet) d.Paid = DocumentRules::paidInFull(t.net, e.cash);
    else if (insert) d.Paid = true;
    d.EmployeeID = employeeCode;
    // The number on the screen is only a proposal, and the save may take another. A remark that is
    // just the prefix and that number, say "Bill 41" for prefix "Bill " and number 41, is
    // therefore marked with its prefix for the saver. A remark the clerk has worded differently
    // does not match and goes as it is.
    if (insert && !m_kind.remarksPrefix.isEmpty()) {
        if (d.Remarks == m_kind.remarksPrefix + QString::number(e.number.number)) d.remarksNumberPrefix = m_kind.remarksPrefix;
    }
    // Boxes without a column live on the screen only and are not stored.
    for (const HeaderField &f : m_kind.headerFields)
        if (!f.column.isEmpty()) d.headerColumns.append({f.column, keptValue(f, e.headerValue(f), keepsBlanks)});
    // These columns are written at the making alone, so an edit leaves their stored values as they
    // are.
    if (insert) d.headerColumns += m_kind.insertColumns;
    // The balance the customer stood at before this sale; an edit keeps the one taken then.
    if (m_kind.keepsPartyBalance && insert) d.headerColumns.append({QStringLiteral("PrvBalance"), e.partyBalance.toVariant()});
    for (const ShownLine &l : linesToStore(e)) {
        // Works on a copy, so that neither the trimming nor the kind's keep function changes the
        // draft on the screen.
        DocumentLine line = l.line;
        line.Remarks = line.Remarks.trimmed();
        if (m_kind.lines.keep) m_kind.lines.keep(line);
        d.lines << line;
    }
    return d;
}

// Turns the saver's result into what the screen shows. The word in done says what was being
// attempted, such as "deleted", and is used only when it is not known whether the write went
// through.
DocumentRecords::Outcome DocumentRecords::outcome(const DocumentSaver::Result &r, const QString &done) const
{
    Outcome o;
    o.ok = r.ok;
    if (!r.ok) {
        o.messages = r.messages();
        o.reason = r.reason;
    }
    // A clerk who took it for refused would enter it twice: the words name it.
    if (r.outcomeUnknown) {
        // A number above 0 means the document can be named, as in "Sale No. 57" for the caption
        // "Sale"; otherwise only its kind is told.
        const QString what = r.number > 0 ? QStringLiteral("%1 No. %2").arg(m_kind.caption.trimmed()).arg(r.number)
                                          : QStringLiteral("this %1").arg(m_kind.caption.trimmed());
        o.messages = {DbError::outcomeUnknownText(what, done)};
    }
    return o;
}

// Runs a write with or without a pending bill behind it. Without one the callback gets a null
// pointer and has to take the plain path; with one it gets a second saver made for pending bills,
// which lives only as long as this call.
DocumentRecords::Outcome DocumentRecords::written(qint64 pendingSalesID,
                                                  const std::function<DocumentSaver::Result(DocumentSaver *)> &write) const
{
    if (pendingSalesID <= 0) return outcome(write(nullptr));
    DocumentSaver pending(DocumentSaver::pendingBill());
    const DocumentSaver::Result r = write(&pending);
    // Only a failed write is looked into further. If the pending bill is gone, that replaces the
    // saver's messages; if it is still there, they stand. An unknown outcome keeps its own words,
    // since the bill may be missing just because the sale did go through.
    Outcome o = outcome(r);
    // The bill was sold or deleted elsewhere since it was pulled in: it is
    // not sold twice, and the clerk is told in the pull-in's own words.
    if (!o.ok && !r.outcomeUnknown &&
        !db().exists(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE SalesID = ? AND Type = 'PENDING'"), {pendingSalesID}))
        o.messages = {QStringLiteral("Sorry.. Pending Voucher No Not Found...")};
    return o;
}

// Stores a new document, taking over a pending bill if the draft was filled from one. A withdrawn
// draft writes nothing and gives back an untouched Outcome.
DocumentRecords::Outcome DocumentRecords::InsertDocument(const DocumentDraft &entry, int employeeCode)
{
    if (entry.withdrawn) return Outcome{};
    // Not const, because the save fills in the key and the number, which are read back from it
    // below.
    InventoryDocument d = toDocument(entry, 0, employeeCode, true);
    Outcome o = written(entry.pendingSalesID, [&](DocumentSaver *pending) {
        if (!pending) return m_saver.save(d);
        // Points into the draft and is null when it holds no pulled lines, so it is good only
        // while this call runs.
        const QList<DocumentLine> *asPulled = entry.pendingLines.isEmpty() ? nullptr : &entry.pendingLines;
        return entry.pendingKeepsRest ? m_saver.saveBesideRestOf(*pending, entry.pendingSalesID, d, asPulled)
                                      : m_saver.saveInPlaceOf(*pending, entry.pendingSalesID, d, asPulled);
    });
    // Cleared whatever the result: a proposal from an earlier save no longer holds once another
    // save has been tried.
    m_numberAfterSave.reset();
    if (o.ok) {
        o.salesID = d.SalesID;
        o.number = d.SalesVNo;
        // After number 57 is saved in a session, 58 is remembered for that session's next
        // proposal. A save from a pending bill leaves nothing remembered, so the next number is
        // asked from the saver.
        if (!entry.pendingSalesID) m_numberAfterSave = {d.SessionID, d.SalesVNo + 1};
    }
    return o;
}

// Stores the changes to an existing document under the key and number it has. It takes no new
// number, so the remembered proposal stays as it is.
DocumentRecords::Outcome DocumentRecords::UpdateDocument(qint64 salesID, const DocumentDraft &entry, int employeeCode)
{
    if (entry.withdrawn) return Outcome{};
    const InventoryDocument d = toDocument(entry, salesID, employeeCode, false);
    Outcome o = written(entry.pendingSalesID, [&](DocumentSaver *pending) {
        if (!pending) return m_saver.update(d);
        const QList<DocumentLine> *asPulled = entry.pendingLines.isEmpty() ? nullptr : &entry.pendingLines;
        return entry.pendingKeepsRest ? m_saver.updateBesideRestOf(*pending, entry.pendingSalesID, d, asPulled)
                                      : m_saver.updateInPlaceOf(*pending, entry.pendingSalesID, d, asPulled);
    });
    if (o.ok) {
        o.salesID = salesID;
        o.number = d.SalesVNo;
    }
    return o;
}

// Lists the waiting bills by the kind's saving type and own condition. In contrast to
// listStatement, neither the party scope nor a window of days applies, so old bills stay in sight.
// Without a session the bills of all sessions are listed.
QList<DocumentRecords::PendingListRow> DocumentRecords::pendingBills(const QVariant &sessionID) const
{
    QString sql = QStringLiteral("SELECT SalesID, SalesVNo, ArmyNo, CustomerName FROM data_SalesInfo WHERE Type = ?");
    QVariantList params{m_kind.saving.type};
    if (!m_kind.listCondition.isEmpty()) {
        sql += QStringLiteral(" AND (") + m_kind.listCondition + QLatin1Char(')');
        params << m_kind.listValues;
    }
    if (!sessionID.isNull() && sessionID.isValid()) {
        sql += QStringLiteral(" AND SessionID = ?");
        params << sessionID.toInt();
    }
    // Bills with a reference come first, in falling order of it; those without follow, oldest key
    // first. The CASE fixes the place of the nulls, which would otherwise depend on how the
    // database sorts them.
    QSqlQuery q = db().exec(sql + QStringLiteral(" ORDER BY CASE WHEN ArmyNo IS NULL THEN 1 ELSE 0 END, ArmyNo DESC, SalesID"),
                            params);
    QList<PendingListRow> out;
    while (q.next())
        out << PendingListRow{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

// Says why a stored document may not be edited, or gives nothing when it may. The discount is
// checked first, then the kind's own condition.
std::optional<Refusal> DocumentRecords::editRefusal(qint64 salesID) const
{
    // A board that adds its discount up from its lines would store that sum
    // over a discount another board gave the bill as a whole (a pack sale's
    // 25 off 875): the edit is refused rather than the discount lost, and
    // the bill is edited where it was made.
    if (m_kind.lines.discountFromLines) {
        QSqlQuery h = db().exec(QStringLiteral("SELECT Expense, SpecialDiscount FROM data_SalesInfo WHERE SalesID = ?"), {salesID});
        if (h.next()) {
            QList<DocumentLine> lines;
            for (const ShownLine &s : storedLines(salesID)) lines << s.line;
            // Adds the discount up from the stored lines alone. If they give 0 and the bill holds
            // 25, the two differ and the edit is refused; if they agree, saving again loses
            // nothing.
            const Money fromLines = LineArithmetic::totals(lines, Money::fromVariant(h.value(0)), Money(), true).discount;
            if (fromLines != Money::fromVariant(h.value(1)))
                return Refusal{QStringLiteral("This Bill has a Discount of its Own, Given on Another Board. Please Edit it There..."),
                               QStringLiteral("Edit Validation"), Refusal::Icon::Information, QString()};
        }
    }
    // The condition describes the documents that may be edited, so a kind without one allows them
    // all.
    if (m_kind.edits.condition.isEmpty()) return std::nullopt;
    QVariantList params = m_kind.edits.values;
    // The key's mark stands before the kind's condition in the statement, so its value has to go
    // before the kind's values.
    params.prepend(salesID);
    if (db().exists(QStringLiteral("SELECT 1 FROM data_SalesInfo WHERE SalesID = ? AND (") + m_kind.edits.condition + QLatin1Char(')'),
                    params))
        return std::nullopt;
    return Refusal{m_kind.edits.refusal, QStringLiteral("Edit Validation"), Refusal::Icon::Information, QString()};
}

// Turns a pending bill into a sale. The key given is the pending bill's, while the key and number
// in the Outcome are those of the sale, which the transfer fills in through the pointer.
DocumentRecords::Outcome DocumentRecords::TransferDocument(qint64 salesID, int employeeCode)
{
    InventoryDocument sale;
    Outcome o = outcome(PendingTransfer::transfer(salesID, employeeCode, &sale), QStringLiteral("transferred"));
    if (o.ok) {
        o.salesID = sale.SalesID;
        o.number = sale.SalesVNo;
    }
    return o;
}

// Asks first whether other records still refer to the document. If so, their message is the whole
// answer and the saver is not called.
DocumentRecords::Outcome DocumentRecords::DeleteDocument(qint64 salesID)
{
    const QString refs = TableRelationshipMessages(QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), salesID);
    if (!refs.isEmpty()) {
        Outcome o;
        o.messages << refs;
        return o;
    }
    Outcome o = outcome(m_saver.remove(salesID), QStringLiteral("deleted"));
    // Set whether or not the delete succeeded, so this key says which document was meant and not
    // that it is gone; ok tells that.
    o.salesID = salesID;
    return o;
}

// Locks the documents of each day but the open one, or of all days when none is open. Documents of
// the open day keep the state they have; they are not unlocked here.
void DocumentRecords::lockDocuments(DbConnection &db, const std::optional<QDate> &openDay)
{
    if (openDay) db.exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0 AND SalesDate <> ?"), {*openDay});
    else db.exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0"));
}

// Frees the documents from the first to the last day, both included, and gives how many were
// freed. Documents that were not locked are left out of the update, so they do not swell the
// count.
int DocumentRecords::unlockDays(DbConnection &db, const QDate &from, const QDate &to)
{
    return db.changedRows(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 0"
                                         " WHERE SalesDate BETWEEN ? AND ? AND COALESCE(ReadOnly, 0) <> 0"),
                          {from, to});
}

// Takes deleted or withdrawn vouchers off the documents that point to them. An empty list changes
// nothing.
void DocumentRecords::dropVouchers(DbConnection &db, const QList<qint64> &voucherIDs)
{
    if (voucherIDs.isEmpty()) return;
    QStringList marks;
    QVariantList keys;
    for (qint64 v : voucherIDs) {
        marks << QStringLiteral("?");
        keys << v;
    }
    const QString in = marks.join(QStringLiteral(", "));
    // The two keys are cleared by separate statements because a document may lose one voucher and
    // keep the other; one UPDATE over both columns would clear the key that still holds.
    db.exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = NULL WHERE AccountVoucherID IN (%1)").arg(in), keys);
    db.exec(QStringLiteral("UPDATE data_SalesInfo SET CashVoucherID = NULL WHERE CashVoucherID IN (%1)").arg(in), keys);
}

void DocumentRecords::setPaid(DbConnection &db, qint64 salesID, bool paid)
{
    db.exec(QStringLiteral("UPDATE data_SalesInfo SET Paid = ? WHERE SalesID = ?"), {paid ? 1 : 0, salesID});
}

// Writes the same pair of vouchers to all the documents given. A key left out is written as null,
// so it clears what was stored and does not keep it.
void DocumentRecords::storeVoucherKeys(DbConnection &db, const QList<qint64> &salesIDs,
                                       std::optional<qint64> accountVoucherID, std::optional<qint64> cashVoucherID)
{
    if (salesIDs.isEmpty()) return;
    const auto keyOrNull = [](std::optional<qint64> key) { return key ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>()); };
    // The two SET marks come before the list of documents, so their values have to go in first.
    QVariantList params{keyOrNull(accountVoucherID), keyOrNull(cashVoucherID)};
    QStringList marks;
    for (qint64 id : salesIDs) {
        params << id;
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID IN (") +
                marks.join(QLatin1Char(',')) + QLatin1Char(')'),
            params);
}

// Moves all documents of one day to another, whatever their type or session, and gives how many
// moved. The new day is bound first, as SET stands before WHERE.
int DocumentRecords::moveDay(DbConnection &db, const QDate &from, const QDate &to)
{
    return db.changedRows(QStringLiteral("UPDATE data_SalesInfo SET SalesDate = ? WHERE SalesDate = ?"), {to, from});
}

// Changes the party in the document's header alone; nothing else of the document is adjusted here.
void DocumentRecords::moveToParty(DbConnection &db, qint64 salesID, const QVariant &partyID)
{
    db.exec(QStringLiteral("UPDATE data_SalesInfo SET PartyID = ? WHERE SalesID = ?"), {partyID, salesID});
}

// Moves only those of a party's documents that the given statement picks. It is used as a
// subselect, so it has to give one column, the SalesID, and its values are bound after the two
// parties because its marks come last.
int DocumentRecords::movePartyDocuments(DbConnection &db, const QVariant &fromParty, const QVariant &toParty,
                                        const BoundStatement &documents)
{
    return db.changedRows(QStringLiteral("UPDATE data_SalesInfo SET PartyID = ? WHERE PartyID = ? AND SalesID IN (")
                              + documents.sql + QLatin1Char(')'),
                          QVariantList{toParty, fromParty} + documents.params);
}

// Puts one product in place of another on the lines of the chosen documents, and gives how many
// lines changed. Quantities, rates and amounts stay as stored. As above, the statement has to give
// the SalesID alone.
int DocumentRecords::moveProductLines(DbConnection &db, qint64 fromProduct, qint64 toProduct, const BoundStatement &documents)
{
    return db.changedRows(QStringLiteral("UPDATE data_SalesDetail SET ProductID = ? WHERE ProductID = ? AND SalesID IN (")
                              + documents.sql + QLatin1Char(')'),
                          QVariantList{toProduct, fromProduct} + documents.params);
}
