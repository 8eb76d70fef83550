#include "LineLayout.h"
#include "LineControls.h"

#include "LineArithmetic.h"

namespace {

using namespace LineControls;

using DocumentRules::plainNumber;

QString n(const Money &m) { return plainNumber(m); }
QString n(const std::optional<Money> &m) { return m ? plainNumber(*m) : QString(); }

const auto col = &LineColumn::of;

LineField box(const char *control, const char *caption, LineValue value, int maxLength)
{
    return lineField(QString::fromLatin1(control), QString::fromLatin1(caption), value, LineFieldKind::Number, maxLength);
}

LineField text(const char *control, const char *caption, LineValue value, int maxLength)
{
    return lineField(QString::fromLatin1(control), QString::fromLatin1(caption), value, LineFieldKind::Text, maxLength);
}

// The product's three columns every grid begins with: its key (hidden), code and title.
QList<LineColumn> productColumns(int codeTwips, int titleTwips, const char *codeCaption = "Code")
{
    return {col("ItemID", 0, 1, [](const ShownLine &s) { return QString::number(s.line.ProductID); }),
            LineColumn::productCode(codeCaption, codeTwips),
            col("Item Title", titleTwips, 1, [](const ShownLine &s) { return s.ProductTitle; })};
}

LineField hidden(LineField f)
{
    f.hidden = true;
    return f;
}

// The figures keep to their width, so that a product's title of forty
// letters reads whole from its first letter.
void figureWidths(LineField &qty, LineField &rate, LineField &amount)
{
    qty.widthTwips = 900;
    rate.widthTwips = 1200;
    amount.widthTwips = 1400;
}

// The line's remark: typed on the invoices, carried unseen on the other lines.
LineField remarks(bool shown)
{
    LineField f = text("txt_DetailRemarks", "Remarks", LineValue::Remarks, 100);
    if (shown) f.stretch = 2;
    else f.hidden = true;
    return f;
}

// The price level, line discount and cost a counter line carries unseen.
QList<LineField> levelBoxes()
{
    LineField level = hidden(box("Cbo_Rate", "Rate Choice", LineValue::RateChoice, 0));
    level.kind = LineFieldKind::Choice;
    level.entries = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("U")};
    level.cleared = QStringLiteral("C");
    return {level, hidden(holding(box("txt_DiscRate", "D.Rate", LineValue::DiscRate, 0), NumberRole::Rate)),
            hidden(holding(box("txt_DiscAmount", "Disc. Amt", LineValue::DiscAmount, 0), NumberRole::Money)),
            hidden(holding(box("txt_CostRate", "Cost Rate", LineValue::CostRate, 0), NumberRole::Rate))};
}

// The grid's hidden columns of a counter line: its remark and level before
// the figures, its discount and cost after them.
QList<LineColumn> levelColumnsBefore()
{
    return {col("Remarks", 0, 1, [](const ShownLine &s) { return s.line.Remarks; }),
            col("R.Choice", 0, 1, [](const ShownLine &s) { return s.line.RateChoice; })};
}

QList<LineColumn> levelColumnsAfter()
{
    return {col("Dics.Rate", 0, 4, [](const ShownLine &s) { return n(s.line.DiscRate); }),
            col("Disc.Amt", 0, 4, [](const ShownLine &s) { return n(s.line.DiscAmount); }),
            col("Cost Rate", 0, 4, [](const ShownLine &s) { return n(s.line.CostRate); })};
}


LineRefusal refused(const char *text, const QString &caption, Refusal::Icon icon, const QString &focus,
                    bool emptiesBox = false)
{
    return LineRefusal{Refusal(QString::fromLatin1(text), caption, icon, focus), emptiesBox};
}

// A line of the shop's own price: no level, no discount, no cost of its own.
void plainLine(DocumentLine &l)
{
    l.DiscRate = l.DiscAmount = l.CostRate = Money();
    l.RateChoice = QString();
}

// Quantity times rate, and the rate back from a typed amount.
void figureQtyRate(LineEntry &e, const QString &typed, const QString &rate)
{
    if (typed == kQty || typed == rate) {
        e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(rate)));
    } else if (typed == kAmount) {
        if (const std::optional<Money> r = LineArithmetic::rateFromAmount(e.figure(kAmount), e.figure(kQty)))
            e.setFigure(rate, *r);
    }
}

// The counter line: the amount at the list price, and what the level gives off it.
void figureLevel(LineEntry &e, const QString &typed)
{
    const Money qty = e.figure(kQty);
    if (typed == kQty || typed == kRate) {
        e.setFigure(kAmount, LineArithmetic::lineAmount(qty, e.figure(kRate)));
        // The discount follows the amount, so that the line charges its level price.
        e.setFigure(kDiscAmount, LineArithmetic::lineDiscount(e.figure(kAmount), e.figure(kDiscRate), qty));
    } else if (typed == kAmount) {
        // An amount typed is what the line comes to: it gives the rate, and
        // the level's discount stays as it stood. Worked out again from the
        // amount typed, the discount would charge the level's price whatever
        // was typed (7,500 typed for 360 at 22 would take 7,920).
        if (const std::optional<Money> r = LineArithmetic::rateFromAmount(e.figure(kAmount), qty)) e.setFigure(kRate, *r);
    }
}

// Units x kilograms x the rate of a kilogram; none beyond what the books keep.
std::optional<Money> weightAmount(const LineEntry &e)
{
    try {
        return LineArithmetic::weightLineAmount(e.figure(kQty), e.figure(kWeight), e.figure(kRate));
    } catch (const MoneyRangeError &) {
        return std::nullopt;
    }
}

void showWeightAmount(LineEntry &e)
{
    const std::optional<Money> amount = weightAmount(e);
    e.setFigure(kAmount, amount ? LineFigure(*amount) : LineFigure::blank());
}

} // namespace

namespace PackLine {

void figureTotals(LineEntry &e, const QString &total)
{
    const Money size = e.figure(kSize);
    const Money packs = e.figure(kPacks);
    const Money loose = e.figure(kLoose);
    const Money packRate = e.figure(kPackRate);
    e.setFigure(total, (packs.times(size) + loose).rounded(2));
    // Without loose pieces the bill is whole packs, whatever a piece was last priced at.
    const Money amount = loose > Money()
                             ? (e.figure(kLooseRate).times(loose) + packRate.times(packs)).rounded(2)
                             : packRate.times(packs).rounded(2);
    e.setFigure(kAmount, amount);
}

void calculate(LineEntry &e, const QString &total)
{
    const Money size = e.figure(kSize);
    const Money packRate = e.figure(kPackRate);
    if (size > Money() && packRate > Money())
        e.setFigure(kLooseRate, packRate.dividedBy(size).rounded(4));
    figureTotals(e, total);
}

void packRateFromRateKg(LineEntry &e)
{
    e.setFigure(kPackRate,
                e.figure(kWeight).times(e.figure(kRateKg)).rounded(2));
}

namespace {
const QString kRatesStood = QStringLiteral("txt_RatesStood");
}

void ratesStand(LineEntry &e)
{
    e.setText(kRatesStood, QString());
}

LineField ratesStoodField()
{
    LineField f = lineField(kRatesStood, QStringLiteral("Rates Stood"), LineValue::None, LineFieldKind::Text);
    f.hidden = true;
    return f;
}

void ratesFromAmount(LineEntry &e, const QString &total)
{
    // The rates the line stood at when its amount was first typed over, kept
    // from key to key: each key gives rates of its own figure.
    QStringList stood = e.text(kRatesStood).split(u' ', Qt::SkipEmptyParts);
    if (stood.size() != 2) {
        stood = QStringList{DocumentRules::plainNumber(e.figure(kPackRate)), DocumentRules::plainNumber(e.figure(kLooseRate))};
        e.setText(kRatesStood, stood.join(u' '));
    }
    LineEntry asItStood = e;
    asItStood.setFigure(kPackRate, Money::parse(stood.at(0)));
    asItStood.setFigure(kLooseRate, Money::parse(stood.at(1)));
    figureTotals(asItStood, total);
    if (asItStood.figure(kAmount) == e.figure(kAmount) && asItStood.figure(total) == e.figure(total)) {
        e.setFigure(kPackRate, asItStood.figure(kPackRate));
        e.setFigure(kLooseRate, asItStood.figure(kLooseRate));
        return;
    }
    const Money size = e.figure(kSize);
    const Money pieces = e.figure(total), amount = e.figure(kAmount);
    const bool priced = pieces > Money() && amount > Money();
    // Both rates are the four-place rates nearest to what the amount gives
    // a piece and a pack, each from the amount itself: a pack's rate first
    // rounded to paisa would leave 41 pieces a rupee's fraction away.
    const Money piece = priced ? amount.dividedBy(pieces) : Money();
    e.setFigure(kPackRate, priced ? amount.times(size).dividedBy(pieces) : Money());
    e.setFigure(kLooseRate, piece);
}

} // namespace PackLine

NumberRule numberRule(const LineField &f)
{
    NumberRule rule = f.role ? NumberRule::of(*f.role) : NumberRule::amount();
    rule.minus = rule.minus || f.minusPasses;
    rule.pointAlwaysPasses = f.pointAlwaysPasses;
    return rule;
}

Money readField(const LineField &f, const QString &text)
{
    // The line writes its own figures back into its boxes (a count that
    // takes stock out, a rate worked back from the amount), and reads them
    // as written: a minus in front is read in every box.
    NumberRule rule = numberRule(f);
    rule.minus = true;
    return rule.read(text);
}

bool holdsFigure(const LineField &f)
{
    return f.kind == LineFieldKind::Number || (f.kind == LineFieldKind::Label && f.role);
}

LineField holding(LineField f, NumberRole role)
{
    f.role = role;
    return f;
}

LineField lineField(const QString &control, const QString &caption, LineValue value, LineFieldKind kind, int maxLength)
{
    LineField f;
    f.control = control;
    f.caption = caption;
    f.value = value;
    f.kind = kind;
    f.maxLength = maxLength;
    // Figures stand to the right, words to the left.
    f.alignment = kind == LineFieldKind::Number ? Qt::Alignment(Qt::AlignRight) : Qt::Alignment(Qt::AlignLeft);
    return f;
}

// ---------------------------------------------------------------- the checks

namespace LineChecks {

std::optional<LineRefusal> product(const LineEntry &e)
{
    if (e.productChosen) return std::nullopt;
    return refused(" Product Title is Missing", QString(), Refusal::Icon::Critical, QStringLiteral("dbc_Product"));
}

std::optional<LineRefusal> quantity(const LineEntry &e, const QString &control, bool emptiesBox)
{
    if (e.figure(control) > Money()) return std::nullopt;
    return refused("Product Quantity is Missing", QString(), Refusal::Icon::Information, control, emptiesBox);
}

std::optional<LineRefusal> rate(const LineEntry &e, const QString &control, const QString &text)
{
    if (e.figure(control) > Money()) return std::nullopt;
    return LineRefusal{Refusal(text, kMissing, Refusal::Icon::Critical, control), false};
}

} // namespace LineChecks

// ---------------------------------------------------------------- the engine's side

const LineField *LineLayout::field(const QString &control) const
{
    for (const LineField &f : fields)
        if (f.control == control) return &f;
    return nullptr;
}

void LineLayout::type(LineEntry &e, const QString &control, const QString &text) const
{
    const LineField *f = field(control);
    if (!f || !holdsFigure(*f)) {
        e.setText(control, text);
        return;
    }
    e.setFigure(control, text.trimmed().isEmpty() ? LineFigure::blank() : LineFigure(readField(*f, text)));
}

QString LineLayout::shown(const LineEntry &e, const QString &control) const
{
    const LineField *f = field(control);
    const bool figure = f ? holdsFigure(*f) : e.figures.contains(control);
    return figure ? e.figureOf(control).shown() : e.text(control);
}

std::optional<QString> LineLayout::describedOnAdding(const LineEntry &entry, const DocumentLine *pulled) const
{
    if (!describesDocument) return std::nullopt;
    if (pulled) {
        const DocumentLine added = line(entry);
        if (added.ProductID == pulled->ProductID && added.Quantity == pulled->Quantity && added.UnitRate == pulled->UnitRate
            && added.Amount == pulled->Amount && added.Weight == pulled->Weight && added.Remarks.trimmed() == pulled->Remarks.trimmed())
            return std::nullopt;
    }
    return describesDocument(entry);
}

DocumentLine LineLayout::line(const LineEntry &e) const
{
    DocumentLine l;
    l.ProductID = e.ProductID;
    for (const LineField &f : fields) {
        const QString t = f.trimmed ? e.text(f.control).trimmed() : e.text(f.control);
        const Money v = e.figure(f.control);
        switch (f.value) {
        case LineValue::None: break;
        case LineValue::Remarks: l.Remarks = t; break;
        case LineValue::Quantity: l.Quantity = v; break;
        case LineValue::UnitRate: l.UnitRate = v; break;
        case LineValue::Amount: l.Amount = v; break;
        case LineValue::RateChoice: l.RateChoice = t; break;
        case LineValue::DiscRate: l.DiscRate = v; break;
        case LineValue::DiscAmount: l.DiscAmount = v; break;
        case LineValue::CostRate: l.CostRate = v; break;
        case LineValue::Weight: l.Weight = v; break;
        case LineValue::PackQty: l.PackQty = v; break;
        case LineValue::LoseQty: l.LoseQty = v; break;
        case LineValue::PackRate: l.PackRate = v; break;
        case LineValue::SaleRate: l.SaleRate = v; break;
        case LineValue::RateKg: l.RateKg = v; break;
        case LineValue::LooseSaleRate: l.LooseSaleRate = v; break;
        case LineValue::PackSize: l.PackSize = v; break;
        case LineValue::Batch: l.Batch = t; break;
        case LineValue::ExpiryMonth: {
            const QDate d = e.date(f.control);
            if (d.isValid()) l.ExpDate = QDate(d.year(), d.month(), 1);
            break;
        }
        }
    }
    if (settle) settle(e, l);
    if (keep) keep(l);
    return l;
}

void LineLayout::show(const DocumentLine &l, LineEntry &e) const
{
    for (const LineField &f : fields) {
        const QString c = f.control;
        switch (f.value) {
        case LineValue::None: break;
        case LineValue::Remarks: e.setText(c, l.Remarks.trimmed()); break;
        case LineValue::Quantity: e.setFigure(c, l.Quantity); break;
        case LineValue::UnitRate: e.setFigure(c, l.UnitRate); break;
        case LineValue::Amount: e.setFigure(c, l.Amount); break;
        case LineValue::RateChoice: e.setText(c, l.RateChoice.trimmed()); break;
        case LineValue::DiscRate: e.setFigure(c, l.DiscRate); break;
        case LineValue::DiscAmount: e.setFigure(c, l.DiscAmount); break;
        case LineValue::CostRate: e.setFigure(c, l.CostRate); break;
        case LineValue::Weight: e.setFigure(c, l.Weight.value_or(Money())); break;
        case LineValue::PackQty: e.setFigure(c, l.PackQty.value_or(Money())); break;
        case LineValue::LoseQty: e.setFigure(c, l.LoseQty.value_or(Money())); break;
        case LineValue::PackRate: e.setFigure(c, l.PackRate.value_or(Money())); break;
        case LineValue::SaleRate: e.setFigure(c, l.SaleRate.value_or(Money())); break;
        case LineValue::RateKg: e.setFigure(c, l.RateKg.value_or(Money())); break;
        case LineValue::LooseSaleRate: e.setFigure(c, l.LooseSaleRate.value_or(Money())); break;
        case LineValue::PackSize:
            if (l.PackSize) e.setFigure(c, *l.PackSize);
            break;
        case LineValue::Batch: e.setText(c, l.Batch.trimmed()); break;
        case LineValue::ExpiryMonth:
            // A line loaded without an expiry leaves the month as it was.
            if (l.ExpDate.isValid()) e.setDate(c, QDate(l.ExpDate.year(), l.ExpDate.month(), 1));
            break;
        }
    }
}

void LineLayout::clear(LineEntry &e, const QDate &workingDate, bool wholeDocument) const
{
    for (const LineField &f : fields) {
        if (f.keptBetweenLines && !wholeDocument) continue;
        if (f.kind == LineFieldKind::Date) {
            if (f.clearedDate) e.setDate(f.control, f.clearedDate(workingDate));
        } else {
            type(e, f.control, f.cleared);
        }
    }
}

std::optional<LineRefusal> LineLayout::refusal(const LineEntry &e) const
{
    if (check)
        if (std::optional<LineRefusal> r = check(e)) return r;
    // Where the lines give the bill its discount, an amount typed below what
    // the customer's level takes off the line (40 for two at 120 less 50)
    // would charge below nothing, and the bill's other lines could hide it
    // from the bill's own check.
    if (discountFromLines && e.figure(kDiscAmount) > e.figure(kAmount))
        return refused("Discount Can't be Greater than Line Amount...", QString(), Refusal::Icon::Information, kAmount);
    return std::nullopt;
}

std::optional<LineRefusal> LineLayout::edit(ShownLine &shown, LineValue value, const QString &typed) const
{
    const LineField *box = nullptr;
    for (const LineField &f : fields)
        if (f.value == value && !f.hidden) box = &f;
    if (!box) return LineRefusal{Refusal(QStringLiteral("This Column can't be Changed here..."), QString())};
    LineEntry e;
    e.productChosen = shown.line.ProductID != 0;
    e.ProductID = shown.line.ProductID;
    e.ProductCode = shown.ProductCode;
    e.ProductTitle = shown.ProductTitle;
    show(shown.line, e);
    type(e, box->control, typed);
    if (figure) figure(e, box->control);
    // A quantity of nothing takes the line out of the sale without losing it from the screen.
    const bool leftOut = zeroQuantityInGrid && value == LineValue::Quantity && readField(*box, typed).isZero();
    if (!leftOut)
        if (std::optional<LineRefusal> r = refusal(e)) return r;
    DocumentLine edited = line(e);
    // What the boxes do not carry stays the line's.
    edited.SaleRate = edited.SaleRate ? edited.SaleRate : shown.line.SaleRate;
    shown.line = edited;
    return std::nullopt;
}

QString LineLayout::firstShown() const
{
    if (!afterProduct.isEmpty()) return afterProduct;
    for (const LineField &f : fields)
        if (!f.hidden) return f.control;
    return {};
}

void LineLayout::setColumnWidths(std::initializer_list<int> twips)
{
    int column = 1;
    for (int w : twips)
        if (column < columns.size()) columns[column++].twips = w;
}

// ---------------------------------------------------------------- the layouts

LineLayout LineLayout::QtyRate()
{
    LineLayout l;
    LineField qty = holding(box("txt_Quantity", "Qty", LineValue::Quantity, 5), NumberRole::LineQuantity);
    LineField rate = holding(box("txt_rate", "Rate", LineValue::UnitRate, 8), NumberRole::Rate);
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 12), NumberRole::Money);
    figureWidths(qty, rate, amount);
    // The product's title before its line remarks.
    l.productStretch = 6;
    qty.holdsLine = rate.holdsLine = amount.holdsLine = true;
    rate.enter = LineEnter::AddLine;
    amount.access = LineAccess::Computed;
    l.fields = {remarks(true), qty, rate, amount};
    l.columns = productColumns(1560, 5115) + QList<LineColumn>{
                 col("Remarks", 3765, 1, [](const ShownLine &s) { return s.line.Remarks; }),
                 col("Qty", 1050, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Rate", 1110, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1110, 7, [](const ShownLine &s) { return n(s.line.Amount); })};
    l.checksStock = true;
    l.propose = [](LineEntry &e, const LineContext &c) {
        if (!e.productChosen) {
            e.setFigure(kRate, Money());
            return;
        }
        const std::optional<DocumentRules::ProductPrices> prices = c.prices();
        e.setFigure(kRate, prices ? prices->SalePrice : Money());
        // The amount always agrees with the quantity and the rate of the product now chosen.
        e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(kRate)));
    };
    l.figure = [](LineEntry &e, const QString &typed) { figureQtyRate(e, typed, kRate); };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (auto r = LineChecks::quantity(e, kQty, true)) return r;
        return LineChecks::rate(e, kRate);
    };
    // The invoice keeps its rate and amount again where the board keeps the level's.
    l.keep = [](DocumentLine &d) {
        plainLine(d);
        d.DiscRate = d.UnitRate;
        d.DiscAmount = d.Amount;
    };
    return l;
}

LineLayout LineLayout::PriceLevel()
{
    LineLayout l;
    LineField qty = holding(box("txt_Quantity", "Qty", LineValue::Quantity, 5), NumberRole::LineQuantity);
    qty.pointAlwaysPasses = true;
    qty.cleared = QStringLiteral("1");
    qty.enter = LineEnter::AddWhenLast;
    LineField rate = holding(box("txt_rate", "Rate", LineValue::UnitRate, 8), NumberRole::Rate);
    rate.access = LineAccess::Computed;
    rate.enter = LineEnter::AddLine;
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 12), NumberRole::Money);
    amount.access = LineAccess::AmountSetting;
    amount.enter = LineEnter::AddLine;
    figureWidths(qty, rate, amount);
    l.fields = QList<LineField>{remarks(false), qty, rate, amount} + levelBoxes();
    l.columns = productColumns(2010, 4545) + levelColumnsBefore() + QList<LineColumn>{
                 col("Qty", 900, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Rate", 1000, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1325, 7, [](const ShownLine &s) { return n(s.line.Amount); })} + levelColumnsAfter();
    l.discountFromLines = true;
    l.pullsBackOnClick = true;
    l.storedByTitle = true;
    l.duplicates = DuplicateProduct::Asked;
    l.checksStock = true;
    l.propose = [](LineEntry &e, const LineContext &c) {
        std::optional<DocumentRules::ProductPrices> prices;
        if (e.productChosen) prices = c.prices();
        if (!prices) {
            for (const QString &b : {kRate, kDiscRate, kDiscAmount, kCostRate}) e.setFigure(b, Money());
            e.setText(QStringLiteral("Cbo_Rate"), QStringLiteral("C"));
        } else {
            const DocumentRules::LevelPrice p = DocumentRules::priceAtLevel(*prices, c.priceLevel);
            e.setFigure(kRate, p.UnitRate);
            e.setFigure(kDiscRate, p.DiscRate);
            e.setFigure(kCostRate, p.CostRate);
            e.setText(QStringLiteral("Cbo_Rate"), p.RateChoice);
        }
        figureLevel(e, kRate);
    };
    l.figure = figureLevel;
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (auto r = LineChecks::quantity(e, kQty, false)) return r;
        return LineChecks::rate(e, kRate);
    };
    l.keep = LineLayout::keepsTheRateChargedOffTheLine;
    return l;
}

LineLayout LineLayout::WeightQtyRate()
{
    LineLayout l;
    LineField notes = remarks(true);
    notes.trimmed = false;
    LineField weight = holding(box("txt_Weight", "Weight", LineValue::Weight, 5), NumberRole::LineQuantity);
    LineField qty = holding(box("txt_Quantity", "Qty", LineValue::Quantity, 5), NumberRole::LineQuantity);
    LineField rate = holding(box("txt_rate", "Rate", LineValue::UnitRate, 8), NumberRole::Rate);
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 12), NumberRole::Money);
    // Four figures on the line: the product and its remarks keep the room.
    for (LineField *f : {&weight, &qty, &rate, &amount}) {
        f->widthTwips = 1100;
        f->holdsLine = true;
    }
    // The counts stand centred, the money to the right.
    weight.alignment = qty.alignment = Qt::AlignHCenter;
    rate.enter = LineEnter::AddLine;
    amount.access = LineAccess::Computed;
    l.fields = {notes, weight, qty, rate, amount};
    // The rate is the price of one kilogram.
    l.columns = productColumns(2070, 4425) + QList<LineColumn>{
                 col("Remarks", 3030, 1, [](const ShownLine &s) { return s.line.Remarks; }),
                 col("Weight", 1065, 4, [](const ShownLine &s) { return n(s.line.Weight); }),
                 col("Qty", 1095, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Rate", 1080, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1125, 7, [](const ShownLine &s) { return n(s.line.Amount); })};
    l.codeAlignment = Qt::AlignHCenter;
    l.stockInPacks = true;
    l.productStretch = 6;
    l.remarksFollowDocument = true;
    // The document's remarks describe the line just added, in the words typed.
    l.describesDocument = [](const LineEntry &e) {
        const QString notes = e.text(kRemarks);
        const QString what = notes.trimmed().isEmpty() ? e.ProductTitle : notes;
        return what + QStringLiteral(" - ") + e.figureOf(kWeight).shown() + QStringLiteral(" Kg * ") + e.figureOf(kQty).shown() +
               QStringLiteral(" @ Rate ") + e.figureOf(kRate).shown();
    };
    l.propose = [](LineEntry &e, const LineContext &c) {
        e.setFigure(kRate, e.productChosen ? c.lastLineRate() : Money());
        // Another product's rate: the amount follows it, so the line never
        // keeps the amount of the product picked before.
        if (c.entering) showWeightAmount(e);
    };
    l.figure = [](LineEntry &e, const QString &typed) {
        if (typed == kQty || typed == kRate || typed == kWeight) showWeightAmount(e);
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (e.figure(kWeight) <= Money())
            return refused("Product Weight is Missing", QString(), Refusal::Icon::Information,
                           kWeight, true);
        // The quantity keeps what was typed; no stock is asked about on a purchase.
        if (auto r = LineChecks::quantity(e, kQty, false)) return r;
        if (auto r = LineChecks::rate(e, kRate)) return r;
        if (!weightAmount(e)) return LineRefusal{Refusal(MoneyRangeError().message(), QString(), Refusal::Icon::Critical, kQty), false};
        return std::nullopt;
    };
    // Figured afresh from the three, whatever the box was last shown.
    l.settle = [](const LineEntry &e, DocumentLine &d) { d.Amount = weightAmount(e).value_or(Money()); };
    l.keep = plainLine;
    return l;
}

LineLayout LineLayout::BatchExpiry()
{
    LineLayout l;
    LineField expiry = box("dtp_ExpDate", "Exp. Date", LineValue::ExpiryMonth, 0);
    expiry.kind = LineFieldKind::Date;
    expiry.displayFormat = QStringLiteral("MMM-yyyy");
    expiry.keptBetweenLines = true;
    // A new bill's goods are taken to keep a year unless told otherwise.
    expiry.clearedDate = [](const QDate &workingDate) { return workingDate.addDays(365); };
    LineField batch = text("txt_Batch", "Batch #", LineValue::Batch, 20);
    batch.widthTwips = 1395;
    batch.cleared = QStringLiteral("GEN");
    LineField qty = holding(box("txt_Quantity", "QTY", LineValue::Quantity, 5), NumberRole::LineQuantity);
    qty.widthTwips = 700;
    qty.alignment = Qt::AlignHCenter;
    LineField rate = holding(box("txt_PurRate", "Pur. Rate", LineValue::UnitRate, 8), NumberRole::Rate);
    rate.widthTwips = 900;
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 12), NumberRole::Money);
    amount.widthTwips = 1000;
    amount.access = LineAccess::AmountSetting;
    amount.enter = LineEnter::NextThenAdd;
    LineField sale = holding(box("txt_SaleRate", "Sale Rate", LineValue::SaleRate, 8), NumberRole::Rate);
    sale.widthTwips = 900;
    sale.enter = LineEnter::NextThenAdd;
    l.fields = {remarks(false), expiry, batch, qty, rate, amount, sale};
    l.columns = productColumns(1950, 6135) + QList<LineColumn>{
        col("Remarks", 0, 1, [](const ShownLine &s) { return s.line.Remarks; }),
        col("ExpDate", 1530, 1, [](const ShownLine &s) { return s.line.ExpDate.toString(QStringLiteral("MMM-yyyy")); }),
        col("Batch", 1200, 1, [](const ShownLine &s) { return s.line.Batch.trimmed(); }),
        col("Qty", 600, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
        col("P.Rate", 850, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
        col("Amount", 1100, 7, [](const ShownLine &s) { return n(s.line.Amount); }),
        col("S.Rate", 900, 4, [](const ShownLine &s) { return n(s.line.SaleRate); })};
    // The product's title takes the room; the figures keep to their width.
    l.productStretch = 8;
    l.buttonTwips = 800;
    l.codeAlignment = Qt::AlignHCenter;
    l.pullsBackOnClick = true;
    l.storedByTitle = true;
    l.saleRateFromProduct = true;
    const QString purRate = QStringLiteral("txt_PurRate"), saleRate = QStringLiteral("txt_SaleRate");
    l.propose = [purRate, saleRate](LineEntry &e, const LineContext &c) {
        if (!e.productChosen) {
            e.setFigure(purRate, Money());
            e.setFigure(saleRate, Money());
            return;
        }
        // The prices the product was last bought at and is sold at to a
        // level-A customer, both for its unit (a pack): the sale rate the
        // save writes back as both sale prices, and the one its check asks for.
        const std::optional<DocumentRules::ProductPrices> prices = c.prices();
        e.setFigure(purRate, prices ? prices->UnitPrice : Money());
        e.setFigure(saleRate, prices ? prices->SalePrice2 : Money());
        // Another product picked over a line typed so far: the amount is this one's.
        e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(purRate)));
    };
    l.figure = [purRate](LineEntry &e, const QString &typed) { figureQtyRate(e, typed, purRate); };
    l.check = [purRate, saleRate](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (auto r = LineChecks::quantity(e, kQty, false)) return r;
        if (auto r = LineChecks::rate(e, purRate, QStringLiteral("Product Purchase Rate is Missing"))) return r;
        if (auto r = LineChecks::rate(e, saleRate, QStringLiteral("Product Sale Rate A is Missing"))) return r;
        if (e.text(QStringLiteral("txt_Batch")).trimmed().isEmpty())
            return refused("Product Batch No is Missing", kMissing, Refusal::Icon::Critical, QStringLiteral("txt_Batch"));
        return std::nullopt;
    };
    // A purchase line has no discount, level or cost of its own; goods expire
    // in a month, not on a day: the first of it is kept.
    l.keep = [](DocumentLine &d) {
        plainLine(d);
        if (d.ExpDate.isValid()) d.ExpDate = QDate(d.ExpDate.year(), d.ExpDate.month(), 1);
        d.Batch = d.Batch.trimmed();
        d.Weight = Money::fromWhole(1);
    };
    return l;
}

LineLayout LineLayout::PackLoose()
{
    LineLayout l;
    LineField size = holding(box("txt_PSize", "Pack Size", LineValue::PackSize, 9), NumberRole::LineQuantity);
    size.access = LineAccess::Computed;
    size.cleared = QStringLiteral("1");
    LineField packs = holding(box("txt_PackQty", "Pack Qty", LineValue::PackQty, 9), NumberRole::LineQuantity);
    LineField loose = holding(box("txt_LoseQty", "Lose Qty", LineValue::LoseQty, 9), NumberRole::LineQuantity);
    packs.alignment = loose.alignment = Qt::AlignHCenter;
    LineField total = holding(box("txt_Quantity", "Total Qty", LineValue::Quantity, 9), NumberRole::LineQuantity);
    total.access = LineAccess::Computed;
    LineField packRate = holding(box("txt_PackRate", "Pack Rate", LineValue::PackRate, 8), NumberRole::Rate);
    // Counts and the pack rate take a point wherever typed; the value is the number before a second one.
    packs.pointAlwaysPasses = loose.pointAlwaysPasses = packRate.pointAlwaysPasses = true;
    LineField looseRate = holding(box("txt_LoseRate", "Loose Rate", LineValue::UnitRate, 8), NumberRole::Rate);
    looseRate.access = LineAccess::Computed;
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 12), NumberRole::Money);
    amount.access = LineAccess::AmountSetting;
    amount.enter = LineEnter::AddLine;
    LineField notes = remarks(false);
    notes.trimmed = false;
    l.fields = QList<LineField>{notes, size, packs, loose, total, packRate, looseRate, amount} + levelBoxes()
               + QList<LineField>{PackLine::ratesStoodField()};
    // The pack size shown is the product's today; a line keeps none of its own.
    l.columns = productColumns(2010, 4425) + QList<LineColumn>{
                 col("Remarks", 0, 1, [](const ShownLine &s) { return s.line.Remarks; }),
                 col("R.Choice", 0, 1, [](const ShownLine &s) { return s.line.RateChoice; }),
                 col("Pack Size", 1005, 4, [](const ShownLine &s) { return n(s.line.PackSize); }),
                 col("Pack Qty", 975, 4, [](const ShownLine &s) { return n(s.line.PackQty); }),
                 col("Lose Qty", 1095, 4, [](const ShownLine &s) { return n(s.line.LoseQty); }),
                 col("Total Qty", 1140, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Pack Rate", 1215, 4, [](const ShownLine &s) { return n(s.line.PackRate); }),
                 col("Lose Rate", 1215, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1515, 7, [](const ShownLine &s) { return n(s.line.Amount); }),
                 col("Cost Rate", 0, 4, [](const ShownLine &s) { return n(s.line.CostRate); })};
    l.headerHeight = 1.8;
    l.afterProduct = kPacks;
    l.storedByTitle = true;
    l.pullsBackOnClick = true;
    l.duplicates = DuplicateProduct::Asked;
    l.checksStock = true;
    // The lines count packs and pieces: so does the stock beside them ("3 - 5").
    l.stockInPacks = true;
    l.propose = [](LineEntry &e, const LineContext &c) {
        std::optional<DocumentRules::ProductPrices> prices;
        if (e.productChosen) prices = c.prices();
        // A pack's price fills the pack rate, a piece's cost the cost rate.
        e.setFigure(kSize, prices ? prices->Scale : Money::fromWhole(1));
        e.setFigure(kPackRate, prices ? prices->SalePrice : Money());
        e.setFigure(kCostRate, !prices                          ? Money()
                               : prices->UnitPrice2 > Money() ? prices->UnitPrice2
                                                              : DocumentRules::pieceOf(*prices, prices->UnitPrice, prices->UnitPrice2));
        e.setText(QStringLiteral("Cbo_Rate"), QStringLiteral("C"));
        PackLine::ratesStand(e);
        PackLine::calculate(e);
    };
    l.figure = [](LineEntry &e, const QString &typed) {
        if (typed != kAmount) {
            PackLine::ratesStand(e);
            if (typed == kPacks || typed == kLoose ||
                typed == kPackRate)
                PackLine::calculate(e);
            return;
        }
        // A typed amount stays as typed: the rates are worked back from it.
        PackLine::ratesFromAmount(e);
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (e.figure(kQty) <= Money())
            return refused("Product Quantity is Missing", QString(), Refusal::Icon::Information,
                           kPacks);
        // A piece's rate is wanted only when pieces are sold: whole packs go
        // at the pack rate, whatever a piece is priced at.
        if (e.figure(kLoose) > Money()) return LineChecks::rate(e, kLooseRate);
        return LineChecks::rate(e, kPackRate);
    };
    // The bill's discount is typed on the bill: the line keeps the rate a piece was charged.
    l.keep = LineLayout::keepsTheRateCharged;
    return l;
}

LineLayout LineLayout::PackLooseReturn()
{
    LineLayout l = PackLoose();
    // Goods brought back twice are the clerk's to allow: the settings may let them pass unasked.
    l.duplicates = DuplicateProduct::AskedUnlessAllowed;
    // The pack size is the product's of today: a line keeps none of its own.
    l.columns = productColumns(2010, 4545) + levelColumnsBefore() + QList<LineColumn>{
                 col("Pack Size", 1005, 4, [](const ShownLine &s) { return n(s.line.PackSize); }),
                 col("Pack Qty", 1185, 4, [](const ShownLine &s) { return n(s.line.PackQty); }),
                 col("Lose Qty", 1170, 4, [](const ShownLine &s) { return n(s.line.LoseQty); }),
                 col("Total Qty", 1275, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Pack Rate", 1230, 4, [](const ShownLine &s) { return n(s.line.PackRate); }),
                 col("Rate", 0, 1, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", 1635, 7, [](const ShownLine &s) { return n(s.line.Amount); })} + levelColumnsAfter();
    return l;
}

namespace {

// The widths a stock grid gives its columns, in twips: the journal's shelf
// codes are long, the issue slip's titles short.
struct StockGridWidths {
    int code, title, quantity, rate, amount;
};

// A stock document's line: quantity, rate and amount, no remarks of its own.
LineLayout stockLine(const StockGridWidths &w)
{
    LineLayout l;
    // The stock windows' label says what it holds until the window has loaded.
    l.stockLabelIsCaption = true;
    LineField qty = holding(box("txt_Quantity", "Quantity", LineValue::Quantity, 10), NumberRole::LineQuantity);
    LineField rate = holding(box("txt_rate", "Rate", LineValue::UnitRate, 10), NumberRole::Rate);
    LineField amount = holding(box("txt_Amount", "Amount", LineValue::Amount, 14), NumberRole::Money);
    figureWidths(qty, rate, amount);
    l.productStretch = 6;
    // Alt+O reaches the code whichever box holds the keyboard: the number
    // box beside "V.N&o :" takes it only while the entry is locked.
    l.codeCaption = QStringLiteral("C&ode");
    qty.holdsLine = true;
    rate.enter = LineEnter::AddLine;
    amount.access = LineAccess::Computed;
    l.fields = {qty, rate, amount};
    l.columns = productColumns(w.code, w.title, "Item Code") + QList<LineColumn>{
                 col("Quantity", w.quantity, 4, [](const ShownLine &s) { return n(s.line.Quantity); }),
                 col("Unit Rate", w.rate, 4, [](const ShownLine &s) { return n(s.line.UnitRate); }),
                 col("Amount", w.amount, 7, [](const ShownLine &s) { return n(s.line.Amount); })};
    l.stockInPacks = true;
    l.figure = [](LineEntry &e, const QString &typed) {
        if (typed == kQty || typed == kRate) e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(kRate)));
    };
    l.keep = plainLine;
    return l;
}

} // namespace

LineLayout LineLayout::StockJournal()
{
    LineLayout l = stockLine({2295, 6735, 1155, 1170, 1770});
    // A count that found less than the books say takes the difference out.
    l.fields[0].minusPasses = true;
    l.propose = [](LineEntry &e, const LineContext &c) {
        if (!e.productChosen) {
            e.setFigure(kRate, Money());
            return;
        }
        // Stock counted in or out is valued at what the shop pays for it: a
        // piece's price, as the line counts pieces (a carton of 12 at 250 is 20.8333 a piece).
        const std::optional<DocumentRules::ProductPrices> prices = c.prices();
        e.setFigure(kRate, prices ? DocumentRules::pieceOf(*prices, prices->UnitPrice, prices->UnitPrice2) : Money());
        e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(kRate)));
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (e.figure(kQty) == Money())
            return refused("Product Quantity is Missing", QString(), Refusal::Icon::Information, kQty);
        if (e.figure(kRate) == Money())
            return LineRefusal{Refusal(QStringLiteral("Product Rate is Missing"), kMissing, Refusal::Icon::Critical, kRate), false};
        return std::nullopt;
    };
    return l;
}

LineLayout LineLayout::StockIssue()
{
    LineLayout l = stockLine({915, 4700, 1050, 1050, 1500});
    l.pullsBackOnClick = true;
    l.netQtySumsQuantities = true;
    for (LineField &f : l.fields) f.holdsLine = true;
    l.checksStock = true;
    l.ownStockQuestion = QStringLiteral(" Do You Want To Issue This Product in Negative Stock...");
    l.propose = [](LineEntry &e, const LineContext &c) {
        if (!e.productChosen) {
            e.setFigure(kRate, Money());
            return;
        }
        // Goods taken out leave at what they stand in the stock; a code typed
        // (or scanned) from the shelf is valued at what it was last bought for.
        const std::function<Money()> &rate = c.codeTyped ? c.lastPurchaseRate : c.averageRate;
        e.setFigure(kRate, rate ? rate() : Money());
        e.setFigure(kAmount, LineArithmetic::lineAmount(e.figure(kQty), e.figure(kRate)));
    };
    l.check = [](const LineEntry &e) -> std::optional<LineRefusal> {
        if (auto r = LineChecks::product(e)) return r;
        if (auto r = LineChecks::quantity(e, kQty, true)) return r;
        return LineChecks::rate(e, kRate);
    };
    return l;
}

void LineLayout::keepsRateChoice(DocumentLine &d)
{
    d.RateChoice = d.RateChoice.trimmed();
}

void LineLayout::keepsNoDiscount(DocumentLine &d)
{
    keepsRateChoice(d);
    d.DiscRate = d.DiscAmount = Money();
}

void LineLayout::keepsTheRateCharged(DocumentLine &d)
{
    keepsRateChoice(d);
    // One rate that gives the amount back is the rate charged; packs and
    // loose pieces at two rates, or an amount typed over them, charge a
    // piece the amount over the pieces, to the rates' four places.
    const bool oneRate = !d.PackQty && !d.LoseQty && LineArithmetic::amountAgrees(d.Amount, d.Quantity, d.UnitRate);
    d.DiscRate = oneRate ? d.UnitRate : LineArithmetic::rateFromAmount(d.Amount, d.Quantity).value_or(d.UnitRate);
    d.DiscAmount = Money();
}

void LineLayout::keepsTheRateChargedOffTheLine(DocumentLine &d)
{
    keepsRateChoice(d);
    // What the line adds to the bill is its amount less its own discount;
    // where the level's price times the pieces no longer gives it (an amount
    // typed over the line), a piece was charged that over the pieces.
    const Money charged = d.Amount - d.DiscAmount;
    if (!LineArithmetic::amountAgrees(charged, d.Quantity, d.DiscRate))
        d.DiscRate = LineArithmetic::rateFromAmount(charged, d.Quantity).value_or(d.DiscRate);
}
