// The supplier's bill in packs and loose pieces. The clerk types how many
// packs and loose pieces came and what a pack cost; the product brings its
// pack size and the prices it was last bought and sold at, and the line
// keeps the sale prices the save writes back to the product:
//
//   BISCUIT (CARTON OF 12)   3 packs + 5 pieces = 41 pieces
//   250.00 a pack, 20.8333 a piece              amount 854.17
//   sells at 300.00 a pack, 25.00 a piece
//
// By weight a pack is priced from its kilograms: 25 kg at 41.50 a kilogram
// is 1,037.50 a pack, and the supplier's last rate of a kilogram stands
// beside the line.

#include "LineLayout.h"
#include "LineControls.h"

namespace {

using namespace LineControls;

using DocumentRules::plainNumber;

QString n(const Money &m) { return plainNumber(m); }
QString n(const std::optional<Money> &m) { return plainNumber(m.value_or(Money())); }

LineField number(const QString &control, const char *caption, LineValue value, int maxLength, Qt::Alignment align,
                 LineAccess access = LineAccess::Typed)
{
    LineField f = lineField(control, QString::fromLatin1(caption), value, LineFieldKind::Number, maxLength);
    f.alignment = align;
    f.access = access;
    return f;
}

// A quantity or a rate: a second point may be typed, the value is the number before it.
LineField freePoint(LineField f)
{
    f.pointAlwaysPasses = true;
    return f;
}

const auto col = &LineColumn::of;

// The sale rate of a pack gives the rate of a piece on the first bill; by
// weight the two are typed alike.
void calculate(LineEntry &e, bool byWeight)
{
    PackLine::calculate(e, kTotalQty);
    if (byWeight) return;
    const Money size = e.figure(kSize), saleA = e.figure(kSaleA);
    if (size > Money() && saleA > Money()) e.setFigure(kSaleC, saleA.dividedBy(size).rounded(4));
}

// A product chosen, some pieces counted, and a piece's purchase rate.
std::optional<LineRefusal> countedAndPriced(const LineEntry &e)
{
    if (auto r = LineChecks::product(e)) return r;
    if (e.figure(kTotalQty) <= Money())
        return LineRefusal{Refusal(QStringLiteral("Product Quantity is Missing"), QString(), Refusal::Icon::Information, kPacks),
                           false};
    return LineChecks::rate(e, kLooseRate, QStringLiteral("Product Purchase Rate is Missing"));
}

void settleCounts(const LineEntry &e, DocumentLine &d)
{
    LineEntry figured = e;
    PackLine::figureTotals(figured, kTotalQty);
    d.Quantity = figured.figure(kTotalQty);
    d.Amount = figured.figure(kAmount);
}

LineLayout packPurchase(bool byWeight)
{
    LineLayout l;
    LineField notes = lineField(kRemarks, QStringLiteral("Remarks"), LineValue::Remarks,
                                LineFieldKind::Text, 100);
    notes.hidden = true;
    LineField size = holding(number(kSize, "Pack Size", LineValue::PackSize, 9, Qt::AlignHCenter, LineAccess::Computed), NumberRole::LineQuantity);
    size.cleared = QStringLiteral("1");
    LineField weight = holding(number(kWeight, "Weight", LineValue::Weight, 9, Qt::AlignHCenter, LineAccess::Computed), NumberRole::LineQuantity);
    LineField rateKg = freePoint(holding(number(kRateKg, "Rate/Kg", LineValue::RateKg, 9, Qt::AlignHCenter), NumberRole::Rate));
    LineField packs = holding(freePoint(number(kPacks, "Pack Qty", LineValue::PackQty, 9, Qt::AlignHCenter)), NumberRole::LineQuantity);
    LineField loose = holding(freePoint(number(kLoose, "Lose Qty", LineValue::LoseQty, 9, Qt::AlignHCenter)), NumberRole::LineQuantity);
    LineField total = holding(number(kTotalQty, "Total Qty", LineValue::Quantity, 5, Qt::AlignHCenter, LineAccess::Computed), NumberRole::LineQuantity);
    LineField packRate =
        freePoint(holding(number(kPackRate, "Pack Rate", LineValue::PackRate, 8, Qt::AlignRight), NumberRole::Rate));
    packRate.enter = LineEnter::NextThenAdd;
    LineField looseRate = holding(number(kLooseRate, byWeight ? "L.Rate" : "Lose Rate", LineValue::UnitRate, 8,
                                         byWeight ? Qt::AlignRight : Qt::AlignHCenter, LineAccess::Computed),
                                  NumberRole::Rate);
    looseRate.hidden = byWeight;
    LineField amount =
        holding(number(kAmount, "Amount", LineValue::Amount, 0, Qt::AlignRight, LineAccess::Computed), NumberRole::Money);
    LineField saleA =
        holding(number(kSaleA, byWeight ? "S.Rate P" : "S.Rate A", LineValue::SaleRate, 8, Qt::AlignRight), NumberRole::Rate);
    LineField saleC = holding(number(kSaleC, byWeight ? "S.Rate L" : "S.Rate C", LineValue::LooseSaleRate, 8, Qt::AlignRight),
                              NumberRole::Rate);
    saleC.enter = LineEnter::NextThenAdd;
    for (LineField *f : {&size, &weight, &rateKg, &packs, &loose, &total, &packRate, &looseRate, &amount, &saleA, &saleC})
        f->widthTwips = 1000;
    // A figure the line works out is never cut to a typing limit: a piece's
    // rate of four decimals, or a pack priced by its kilograms, is kept whole.
    for (LineField *f : {&total, &looseRate})
        f->maxLength = 0;
    packRate.maxLength = saleC.maxLength = 12;
    if (byWeight) {
        // A label of the supplier's last rate of a kilogram: a figure, shown as a rate.
        LineField lastRate = holding(lineField(kLastRate, QStringLiteral("Last Rate"), LineValue::None, LineFieldKind::Label), NumberRole::Rate);
        lastRate.alignment = Qt::AlignHCenter;
        l.fields = {notes, size, weight, rateKg, packs, loose, total, packRate, amount, saleA, saleC, lastRate, looseRate};
    } else {
        l.fields = {notes, size, packs, loose, total, packRate, looseRate, amount, saleA, saleC};
    }
    l.productStretch = 6;
    l.codeAlignment = Qt::AlignHCenter;
    l.afterProduct = byWeight ? kRateKg : kPacks;
    // Fifteen narrow columns by weight: their captions take two lines.
    l.headerHeight = byWeight ? 1.9 : 1.5;
    l.pullsBackOnClick = true;
    l.saleRateFromProduct = true;
    // The bill counts packs and pieces: so does the stock beside it ("3 - 5").
    l.stockInPacks = true;

    QList<LineColumn> cols{col("ItemID", 0, 1, [](const ShownLine &s) { return QString::number(s.line.ProductID); }),
                           LineColumn::productCode("Code", 1410),
                           col("Item Title", 3540, 1, [](const ShownLine &s) { return s.ProductTitle; }),
                           col("Remarks", 0, 1, [](const ShownLine &s) { return s.line.Remarks; }),
                           col("Pack Size", byWeight ? 720 : 1035, 4, [](const ShownLine &s) { return n(s.line.PackSize); })};
    if (byWeight)
        cols << col("Weight", 570, 4, [](const ShownLine &s) { return n(s.line.Weight); })
             << col("Rate Kg", 660, 4, [](const ShownLine &s) { return n(s.line.RateKg); });
    cols << col("Pack Qty", byWeight ? 765 : 1125, 4, [](const ShownLine &s) { return n(s.line.PackQty); })
         << col("Lose Qty", byWeight ? 735 : 1185, 4, [](const ShownLine &s) { return n(s.line.LoseQty); })
         << col("Total Qty", 1065, 4, [](const ShownLine &s) { return n(s.line.Quantity); })
         << col("Pack Rate", 1005, 4, [](const ShownLine &s) { return n(s.line.PackRate); })
         << col("Lose Rate", 1005, 4, [](const ShownLine &s) { return n(s.line.UnitRate); })
         << col("Amount", 1215, 7, [](const ShownLine &s) { return n(s.line.Amount); })
         << col(byWeight ? "S.Rate P" : "S.Rate A", 900, 4, [](const ShownLine &s) { return n(s.line.SaleRate); })
         << col(byWeight ? "S.Rate L" : "S.Rate C", 885, 4, [](const ShownLine &s) { return n(s.line.LooseSaleRate); });
    l.columns = cols;

    l.propose = [byWeight](LineEntry &e, const LineContext &c) {
        std::optional<DocumentRules::ProductPrices> prices;
        if (e.productChosen) prices = c.prices();
        if (byWeight) e.setFigure(kLastRate, e.productChosen && c.lastRateKg ? LineFigure(c.lastRateKg()) : LineFigure::blank());
        // What the product was last bought and sold at, for a pack and for a piece.
        e.setFigure(kSize, prices ? prices->Scale : Money::fromWhole(1));
        if (byWeight) e.setFigure(kWeight, prices ? prices->Weight : Money());
        e.setFigure(kPackRate, prices ? prices->UnitPrice : Money());
        e.setFigure(kLooseRate, prices ? prices->UnitPrice2 : Money());
        e.setFigure(kSaleA, prices ? prices->SalePrice : Money());
        e.setFigure(kSaleC, prices ? prices->SalePrice2 : Money());
        // Another product chosen over typed quantities: the line is this
        // product's at once, so what joins the grid agrees with its figures.
        PackLine::figureTotals(e, kTotalQty);
    };
    l.figure = [byWeight](LineEntry &e, const QString &typed) {
        if (typed == kPacks || typed == kLoose || typed == kPackRate || typed == kSize) {
            calculate(e, byWeight);
        } else if (typed == kSaleA) {
            if (byWeight) e.setFigure(kSaleC, e.figureOf(kSaleA));
            else calculate(e, false);
        } else if (typed == kRateKg && byWeight) {
            PackLine::packRateFromRateKg(e);
            calculate(e, true);
        }
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = countedAndPriced(e)) return r;
        if (auto r = LineChecks::rate(e, kSaleA, QStringLiteral("Product Sale Rate A is Missing"))) return r;
        return LineChecks::rate(e, kSaleC, QStringLiteral("Product Sale Rate C is Missing"));
    };
    // The stored line agrees with its packs, pieces and rates, however the boxes were last shown.
    l.settle = settleCounts;
    l.keep = [byWeight](DocumentLine &d) {
        d.DiscRate = d.DiscAmount = d.CostRate = Money();
        d.RateChoice = QString();
        // Counted in pieces, the first bill weighs nothing of its own.
        if (!byWeight) {
            d.Weight = Money::fromWhole(1);
            d.RateKg.reset();
        } else {
            d.Weight = d.Weight.value_or(Money());
            d.RateKg = d.RateKg.value_or(Money());
        }
    };
    // "Net Qty" is the bill's pieces, as the supplier counts them in: 3 cartons of 12 and 5 loose are 41.
    l.netQtySumsQuantities = true;
    return l;
}

} // namespace

LineLayout LineLayout::PackLoosePurchase()
{
    return packPurchase(false);
}

LineLayout LineLayout::PackLooseWeight()
{
    return packPurchase(true);
}

// Goods sent back to the supplier in packs and loose pieces: the bill's own
// entry line, read the other way. The pack goes back at what it was bought
// at, and a piece at its share of the pack; the sale rates stand beside the
// line for the clerk to see and are never stored nor written to the product:
//
//   BISCUIT (CARTON OF 12)   1 pack + 2 pieces = 14 pieces
//   240.00 a pack, 20 a piece                   amount 280.00
//   sells at 24.50 a piece (level A), 290.00 a pack (level C)
LineLayout LineLayout::PackLoosePurchaseReturn()
{
    LineLayout l = packPurchase(false);
    // What the product sells at on each level, carried unseen: a level the
    // product has no price for asks for none on its return.
    const QString priceA = QStringLiteral("lbl_SalePriceA"), priceC = QStringLiteral("lbl_SalePriceC");
    for (const QString &c : {priceA, priceC}) {
        LineField f = holding(lineField(c, QString(), LineValue::None, LineFieldKind::Label), NumberRole::Rate);
        f.hidden = true;
        l.fields << f;
    }
    for (LineField &f : l.fields) {
        if (f.control == kLooseRate) f.caption = QStringLiteral("L.Rate");
        // Level A's rate is the product's second sale price, level C's its first.
        if (f.control == kSaleA) f.value = LineValue::LooseSaleRate;
        if (f.control == kSaleC) f.value = LineValue::SaleRate;
        // Enter in the pack rate sends the line back as it stands; so does Enter in the last rate.
        if (f.control == kPackRate || f.control == kSaleC) f.enter = LineEnter::AddLine;
    }
    for (LineColumn &c : l.columns) {
        if (c.caption == QLatin1String("Lose Rate")) {
            c = col("L.Rate", 0, 1, [](const ShownLine &s) { return n(s.line.UnitRate); });
        } else if (c.caption == QLatin1String("S.Rate A")) {
            c = col("Rate A", 900, 4, [](const ShownLine &s) { return n(s.line.LooseSaleRate); });
        } else if (c.caption == QLatin1String("S.Rate C")) {
            c = col("Rate C", 885, 4, [](const ShownLine &s) { return n(s.line.SaleRate); });
        }
    }
    l.checksStock = true;
    l.netQtySumsQuantities = true;
    l.propose = [priceA, priceC](LineEntry &e, const LineContext &c) {
        std::optional<DocumentRules::ProductPrices> prices;
        if (e.productChosen) prices = c.prices();
        e.setFigure(kSize, prices ? prices->Scale : Money::fromWhole(1));
        e.setFigure(kPackRate, prices ? prices->UnitPrice : Money());
        e.setFigure(kSaleA, prices ? prices->SalePrice2 : Money());
        e.setFigure(kSaleC, prices ? prices->SalePrice : Money());
        e.setFigure(priceA, prices ? prices->SalePrice2 : Money());
        e.setFigure(priceC, prices ? prices->SalePrice : Money());
        // Another product over counts already typed: the piece's rate and the
        // amount are this product's at once, never the last one's.
        e.setFigure(kLooseRate, LineFigure::blank());
        PackLine::calculate(e, kTotalQty);
    };
    l.figure = [](LineEntry &e, const QString &typed) {
        if (typed == kPacks || typed == kLoose || typed == kPackRate || typed == kSize) PackLine::calculate(e, kTotalQty);
        else if (typed == kSaleA) e.setFigure(kSaleC, e.figureOf(kSaleA));
    };
    l.check = [priceA, priceC](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = countedAndPriced(e)) return r;
        if (e.figure(priceA) > Money())
            if (auto r = LineChecks::rate(e, kSaleA, QStringLiteral("Product Sale Rate A is Missing"))) return r;
        if (e.figure(priceC) > Money())
            return LineChecks::rate(e, kSaleC, QStringLiteral("Product Sale Rate C is Missing"));
        return std::nullopt;
    };
    // A line the simple return counted in pieces alone, brought back into
    // the boxes, keeps its pieces and amount: it has no packs to figure from.
    l.settle = [](const LineEntry &e, DocumentLine &d) {
        if (e.figure(kPacks) > Money() || e.figure(kLoose) > Money()) settleCounts(e, d);
    };
    // A line the other return screen stored keeps its level, discount, cost
    // and weight; one typed here weighs 1, as every line counted in pieces.
    l.keep = [](DocumentLine &d) {
        d.RateChoice = d.RateChoice.trimmed();
        if (!d.Weight) d.Weight = Money::fromWhole(1);
    };
    return l;
}
