// The wholesale counter's line in packs, loose pieces and by weight. The
// product brings its pack size, the kilograms of a pack, the price of a pack
// and of a piece; the clerk types packs and pieces, a rate of a kilogram when
// the goods go by weight, or, where the settings let him, what the whole line
// comes to:
//
//   RICE SELLA (BAG OF 12)   2 packs + 5 pieces = 29 pieces
//   120.00 a pack, 10.50 a piece                   amount 292.50
//   by weight: 2.5 kg a pack at 180.40 a kilogram = 451.00 a pack
//
// The customer's number chooses the line's price level as on the counter;
// what is charged is the pack's and the piece's sale price, or what the
// clerk types. The line keeps what a piece was charged and what it cost,
// as its quantity counts pieces.

#include "LineLayout.h"
#include "LineControls.h"

namespace {

using namespace LineControls;

using DocumentRules::plainNumber;

QString n(const Money &m) { return plainNumber(m); }
QString n(const std::optional<Money> &m) { return plainNumber(m.value_or(Money())); }

LineField number(const char *control, const char *caption, LineValue value, int maxLength,
                 LineAccess access = LineAccess::Typed)
{
    LineField f = lineField(QString::fromLatin1(control), QString::fromLatin1(caption), value, LineFieldKind::Number, maxLength);
    f.alignment = Qt::AlignHCenter;
    f.access = access;
    // Quantities and rates take a second point; the value is the number before it.
    f.pointAlwaysPasses = access == LineAccess::Typed;
    f.widthTwips = 1000;
    return f;
}

LineField unseen(const char *control, const char *caption, LineValue value)
{
    LineField f = lineField(QString::fromLatin1(control), QString::fromLatin1(caption), value);
    f.hidden = true;
    return f;
}

const auto col = &LineColumn::of;

// The line counts pieces, and so does every rate it keeps: the reports
// multiply them by its pieces. The level's price and cost that are a pack's
// (the first sale and purchase prices) are taken as the piece's that go with
// them (the second of each), or, for a product that prices no piece, as the
// pack's shared among its pieces; the second prices are a piece's already.
// A pack of one is its own piece. The stored line keeps the cost, and what
// a piece was charged in place of the level's price.
DocumentRules::LevelPrice pieceRates(const DocumentRules::ProductPrices &p, DocumentRules::LevelPrice level)
{
    if (p.Scale <= Money::fromWhole(1)) return level;
    const Money sale = DocumentRules::pieceOf(p, p.SalePrice, p.SalePrice2);
    const Money cost = DocumentRules::pieceOf(p, p.UnitPrice, p.UnitPrice2);
    if (level.RateChoice == QLatin1String("P")) {
        level.DiscRate = cost;
        level.CostRate = cost;
    } else if (level.RateChoice == QLatin1String("U")) {
        level.DiscRate = p.UnitPrice2;
        level.CostRate = cost;
    } else if (level.RateChoice == QLatin1String("A")) {
        level.DiscRate = p.SalePrice2;
        level.CostRate = cost;
    } else {
        level.DiscRate = sale;
        level.CostRate = cost;
    }
    return level;
}

// A pack of one is its own piece: the piece is charged what the pack is,
// whether its rate came from the product, its kilograms or what was typed.
// At the piece's own price beside a pack weighed at 30.62 the line would
// keep a rate of 80 that none of its pieces was sold at.
void aPackOfOneIsItsPiece(LineEntry &e)
{
    if (e.figure(kSize) == Money::fromWhole(1)) e.setFigure(kLooseRate, e.figureOf(kPackRate));
}

std::optional<LineRefusal> rateMissing(const QString &focus)
{
    return LineRefusal{Refusal(QStringLiteral("Product Rate is Missing"), kMissing, Refusal::Icon::Critical, focus), false};
}

} // namespace

LineLayout LineLayout::PackWeightSale()
{
    LineLayout l;
    LineField notes = unseen("txt_DetailRemarks", "Remarks", LineValue::Remarks);
    notes.kind = LineFieldKind::Text;
    LineField level = unseen("Cbo_Rate", "Rate Choice", LineValue::RateChoice);
    level.kind = LineFieldKind::Choice;
    level.entries = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("U")};
    level.cleared = QStringLiteral("C");
    LineField size = holding(number("txt_PSize", "Pack Size", LineValue::PackSize, 9, LineAccess::Computed), NumberRole::LineQuantity);
    size.cleared = QStringLiteral("1");
    LineField weight = holding(number("txt_Weight", "Weight", LineValue::Weight, 9, LineAccess::Computed), NumberRole::LineQuantity);
    LineField rateKg = holding(number("txt_RateKg", "Rate/Kg", LineValue::RateKg, 9), NumberRole::Rate);
    LineField packs = holding(number("txt_PackQty", "Pack Qty", LineValue::PackQty, 9), NumberRole::LineQuantity);
    LineField loose = holding(number("txt_LoseQty", "Lose Qty", LineValue::LoseQty, 9), NumberRole::LineQuantity);
    LineField total = holding(number("txt_Quantity", "Total Qty", LineValue::Quantity, 0, LineAccess::Computed), NumberRole::LineQuantity);
    LineField packRate = holding(number("txt_PackRate", "Pack Rate", LineValue::PackRate, 12), NumberRole::Rate);
    packRate.alignment = Qt::AlignRight;
    // Where the amount may be typed the line goes on to it, else it joins the grid.
    packRate.enter = LineEnter::AddWhenLast;
    LineField amount = holding(number("txt_Amount", "Amount", LineValue::Amount, 14, LineAccess::AmountSetting), NumberRole::Money);
    amount.alignment = Qt::AlignRight;
    amount.pointAlwaysPasses = false;
    amount.enter = LineEnter::AddLine;
    // A label of the customer's last rate of a kilogram: a figure, shown as a rate.
    LineField lastRate = holding(lineField(kLastRate, QStringLiteral("Last Rate"), LineValue::None, LineFieldKind::Label), NumberRole::Rate);
    lastRate.alignment = Qt::AlignHCenter;
    l.fields = {notes, size, weight, rateKg, packs, loose, total, packRate, amount, lastRate,
                holding(unseen("txt_LoseRate", "L.Rate", LineValue::UnitRate), NumberRole::Rate), level,
                holding(unseen("txt_DiscRate", "D.Rate", LineValue::DiscRate), NumberRole::Rate),
                holding(unseen("txt_DiscAmount", "Disc. Amt", LineValue::DiscAmount), NumberRole::Money),
                holding(unseen("txt_CostRate", "Cost Rate 1/2", LineValue::CostRate), NumberRole::Rate),
                PackLine::ratesStoodField()};
    l.columns = {col("ItemID", 0, 1, [](const ShownLine &s) { return QString::number(s.line.ProductID); }),
                 LineColumn::productCode("Code", 2010),
                 col("Item Title", 4425, 1, [](const ShownLine &s) { return s.ProductTitle; }),
                 col("Remarks", 0, 1, [](const ShownLine &s) { return s.line.Remarks; }),
                 col("R.Choice", 0, 1, [](const ShownLine &s) { return s.line.RateChoice; }),
                 col("Pack Size", 705, 4, [](const ShownLine &s) { return n(s.line.PackSize); }),
                 col("Weight", 690, 4, [](const ShownLine &s) { return n(s.line.Weight); }),
                 col("Rate Kg", 705, 4, [](const ShownLine &s) { return n(s.line.RateKg); }),
                 col("Pack Qty", 1185, 4, [](const ShownLine &s) { return n(s.line.PackQty); }),
                 col("Lose Qty", 1020, 4, [](const ShownLine &s) { return n(s.line.LoseQty); }),
                 col("Total Qty", 1020, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Pack Rate", 945, 4, [](const ShownLine &s) { return n(s.line.PackRate); }),
                 col("Rate", 0, 1, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1635, 7, [](const ShownLine &s) { return n(s.line.Amount); }),
                 col("Dics.Rate", 0, 4, [](const ShownLine &s) { return n(s.line.DiscRate); }),
                 col("Disc.Amt", 0, 4, [](const ShownLine &s) { return n(s.line.DiscAmount); }),
                 col("Cost Rate", 0, 4, [](const ShownLine &s) { return n(s.line.CostRate); })};
    l.productStretch = 6;
    l.afterProduct = kRateKg;
    // Seventeen narrow columns: their captions take two lines.
    l.headerHeight = 1.9;
    l.pullsBackOnClick = true;
    l.storedByTitle = true;
    l.stockInPacks = true;
    l.duplicates = DuplicateProduct::Asked;
    l.checksStock = true;

    l.propose = [](LineEntry &e, const LineContext &c) {
        std::optional<DocumentRules::ProductPrices> prices;
        if (e.productChosen) prices = c.prices();
        // What this customer last paid a kilogram of it.
        e.setFigure(kLastRate, e.productChosen && c.lastRateKg ? LineFigure(c.lastRateKg()) : LineFigure::blank());
        e.setFigure(kSize, prices ? prices->Scale : Money::fromWhole(1));
        e.setFigure(kWeight, prices ? prices->Weight : Money());
        // A pack and a piece are charged at the sale prices whatever the level;
        // the level's own price and cost go with the line for the reports.
        e.setFigure(kPackRate, prices ? prices->SalePrice : Money());
        e.setFigure(kLooseRate, prices ? prices->SalePrice2 : Money());
        const DocumentRules::LevelPrice p =
            prices ? pieceRates(*prices, DocumentRules::priceAtLevel(*prices, c.priceLevel)) : DocumentRules::LevelPrice{};
        e.setFigure(kDiscRate, prices ? p.DiscRate : Money());
        e.setFigure(kDiscAmount, Money());
        e.setFigure(kCostRate, prices ? p.CostRate : Money());
        e.setText(QStringLiteral("Cbo_Rate"), prices ? p.RateChoice : QStringLiteral("C"));
        PackLine::ratesStand(e);
        aPackOfOneIsItsPiece(e);
        PackLine::figureTotals(e);
    };
    l.figure = [](LineEntry &e, const QString &typed) {
        if (typed != kAmount) PackLine::ratesStand(e);
        if (typed == kRateKg) {
            PackLine::packRateFromRateKg(e);
            aPackOfOneIsItsPiece(e);
            PackLine::figureTotals(e);
        } else if (typed == kPacks || typed == kLoose || typed == kPackRate) {
            aPackOfOneIsItsPiece(e);
            PackLine::figureTotals(e);
        } else if (typed == kAmount) {
            PackLine::ratesFromAmount(e);
        }
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (e.figure(kQty) <= Money())
            return LineRefusal{Refusal(QStringLiteral("Product Quantity is Missing"), QString(),
                                       Refusal::Icon::Information, kPacks),
                               false};
        // Each part of the line sold needs its price: whole packs their pack
        // rate, loose pieces a piece's (a product sold only by the pack has none).
        if (e.figure(kLoose) > Money() && e.figure(kLooseRate) <= Money()) return rateMissing(kLoose);
        if (e.figure(kPacks) > Money() && e.figure(kPackRate) <= Money()) return rateMissing(kPackRate);
        return std::nullopt;
    };
    l.keep = LineLayout::keepsTheRateCharged;
    return l;
}
