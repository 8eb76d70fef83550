#include "ReportLayout.h"

#include "ReportExpression.h"
#include "ReportFormat.h"

#include "core/Money.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace {

// Fonts are measured at sixteen times their size and scaled back, so that the
// widths used to place right-aligned amounts are those of the printed page,
// not those of a hinted screen font.
class Metrics
{
public:
    static constexpr qreal kScale = 16;

    Metrics() : m_device(1, 1, QImage::Format_RGB32)
    {
        const int dpm = qRound(72.0 * kScale / 0.0254);
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }

    int intern(const ReportFont &f)
    {
        for (int i = 0; i < int(m_fonts.size()); ++i)
            if (m_fonts[size_t(i)] == f) return i;
        m_fonts.push_back(f);
        Entry e;
        e.font = QFont(f.family);
        e.font.setPointSizeF(f.size);
        e.font.setBold(f.bold);
        e.font.setItalic(f.italic);
        e.font.setUnderline(f.underline);
        e.font.setKerning(false);
        e.font.setHintingPreference(QFont::PreferNoHinting);
        e.metrics = std::make_shared<QFontMetricsF>(e.font, &m_device);
        e.ascent = e.metrics->ascent() / kScale;
        e.descent = e.metrics->descent() / kScale;
        e.ascii.fill(-1);
        m_entries.push_back(e);
        return int(m_fonts.size()) - 1;
    }

    const std::vector<ReportFont> &fonts() const { return m_fonts; }
    qreal ascent(int f) const { return m_entries[size_t(f)].ascent; }
    qreal descent(int f) const { return m_entries[size_t(f)].descent; }

    qreal width(int f, const QString &text)
    {
        Entry &e = m_entries[size_t(f)];
        qreal w = 0;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u >= 128) return e.metrics->horizontalAdvance(text) / kScale;
            qreal &a = e.ascii[u];
            if (a < 0) a = e.metrics->horizontalAdvance(c) / kScale;
            w += a;
        }
        return w;
    }

    // Cuts a text to what fits the width; a printed box never spills into its neighbour.
    QString fit(int f, const QString &text, qreal avail, qreal *widthOut)
    {
        qreal w = width(f, text);
        if (w <= avail + 0.01) {
            *widthOut = w;
            return text;
        }
        int lo = 0, hi = int(text.size());
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (width(f, text.left(mid)) <= avail + 0.01) lo = mid;
            else hi = mid - 1;
        }
        const QString cut = text.left(lo);
        *widthOut = width(f, cut);
        return cut;
    }

    qreal wrappedHeight(int f, const QString &text, qreal avail)
    {
        Entry &e = m_entries[size_t(f)];
        const QRectF r = e.metrics->boundingRect(QRectF(0, 0, avail * kScale, 1e7), Qt::TextWordWrap, text);
        return r.height() / kScale;
    }

private:
    struct Entry
    {
        QFont font;
        std::shared_ptr<QFontMetricsF> metrics;
        qreal ascent = 0;
        qreal descent = 0;
        std::array<qreal, 128> ascii;
    };
    QImage m_device;
    std::vector<ReportFont> m_fonts;
    std::vector<Entry> m_entries;
};

bool looksLikeAmount(const QString &t)
{
    if (t.isEmpty()) return false;
    // A date is as much a figure as an amount: "15-Dec-2026" is never cut to "15-Dec-202".
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}-[A-Za-z]{3}-\\d{4}( \\d\\d:\\d\\d)?$"));
    if (date.match(t).hasMatch()) return true;
    for (const QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ')
              || c == QLatin1Char('D') || c == QLatin1Char('C') || c == QLatin1Char('r') || c == QLatin1Char('(')
              || c == QLatin1Char(')')))
            return false;
    return true;
}

struct CompiledItem
{
    const ReportItem *item = nullptr;
    ReportExpression expr;
    ReportExpression visible;
    bool hasVisible = false;
    int font = 0;
    bool constant = false;
    QString constantText;
};

struct CompiledBand
{
    const ReportBand *band = nullptr;
    QList<CompiledItem> items;
    ReportExpression visible;
    bool hasVisible = false;
    bool sizesItself = false; // a text that wraps or breaks its lines makes it taller
    bool empty() const { return !band || band->isEmpty(); }
};

struct Section
{
    const ReportObject *obj = nullptr;
    const ReportTemplate *t = nullptr;
    CompiledBand header, detail, footer;
    QList<CompiledBand> groupHeaders, groupFooters;
    QList<ReportExpression> groupBy;
    QList<ReportAggregate> aggs;
    // For each total, an earlier one that adds up the same formula (the
    // group's and the report's total of a column), or -1.
    std::vector<int> sameAs;
    // The rows in print order; empty while the rows stand in the window's
    // own order (no group sorts them), which is then the order they are read.
    std::vector<int> order;
    bool ordered = false;
    bool sorted = false;
    std::shared_ptr<ReportRowCache> rowCache = std::make_shared<ReportRowCache>();
    int decimals = 2;
    bool decimalsAtLeast = false;
    int rows() const { return obj->rowCount(); }
    int levels() const { return int(groupBy.size()); }
    int rowAt(int pos) const { return sorted ? order[size_t(pos)] : pos; }
    int inOrder() const { return sorted ? int(order.size()) : rows(); }
};

struct EvalValue
{
    int item = 0;
    QString text;
    QImage image;
    QStringList lines;   // a text of several lines, one a line
    qreal shift = 0;     // how far the lines above it pushed it down
};

// A band as the rows made it. While pages are only counted, a band whose
// height its texts cannot change is not worked out: it keeps the page and the
// totals it was made at, so that it comes out the same when it is printed.
struct BandInstance
{
    const CompiledBand *band = nullptr;
    int section = 0;
    int row = -1;
    qreal height = 0;
    QList<EvalValue> values;
    bool later = false;
    int page = 0;
    QList<Money> sums;
};

struct FlowState
{
    enum Stage { MainHeader, Rows, SubStart, SubEnd, MainFooter, Done };
    Stage stage = MainHeader;
    int section = 0;
    int pos = 0;
    QList<QVariant> keys;
    QList<QList<Money>> sums;
    int lastMainRow = -1;
};

struct Checkpoint
{
    FlowState flow;
    std::deque<BandInstance> pending;
};

} // namespace

struct ReportLayout::Impl
{
    std::shared_ptr<const ReportObject> report;
    QString error;
    Metrics metrics;
    QList<ReportFont> fontList;
    std::vector<Section> sections;
    CompiledBand pageHeader, pageFooter;
    // A report of thirty thousand pages keeps thirty thousand starts: they
    // stay where they were put, never copied as the list grows.
    std::deque<Checkpoint> starts;
    bool complete = false;
    QHash<int, LaidOutPage> cache;
    QList<int> recent;
    int cacheSize = 12;
    bool counting = false; // pages are being passed, not laid out
    // The main rows are still being read: a page is only laid out once the
    // rows after it are in, and where they run out the page waits (starved).
    bool rowsComing = false;
    bool starved = false;

    bool starve()
    {
        starved = true;
        return false;
    }

    bool compileBand(Section &s, const ReportBand &band, int sumLevel, int runningLevel, CompiledBand *out)
    {
        out->band = &band;
        ReportExpression::Scope scope;
        scope.reportTemplate = s.t;
        scope.sumResetLevel = sumLevel;
        scope.runningResetLevel = runningLevel;
        scope.aggregates = &s.aggs;
        QString why;
        if (!band.visible.isEmpty()) {
            out->visible = ReportExpression::compile(band.visible, scope, &why);
            if (out->visible.isNull()) return fail(s, why);
            out->hasVisible = true;
        }
        for (const ReportItem &item : band.items) {
            CompiledItem c;
            c.item = &item;
            c.font = metrics.intern(item.font);
            if (item.kind == ReportItem::Text || item.kind == ReportItem::Image || item.kind == ReportItem::Barcode) {
                c.expr = ReportExpression::compile(item.expression, scope, &why);
                if (c.expr.isNull()) return fail(s, why);
                if (item.kind == ReportItem::Text && c.expr.isConstant()) {
                    c.constant = true;
                    c.constantText = ReportFormat::format(c.expr.evaluate(ReportEvalContext()), item.format, 2, item.zeroBlank);
                }
            }
            if (item.kind == ReportItem::Text && (item.wrap || item.lineBreaks)) out->sizesItself = true;
            if (!item.visible.isEmpty()) {
                c.visible = ReportExpression::compile(item.visible, scope, &why);
                if (c.visible.isNull()) return fail(s, why);
                c.hasVisible = true;
            }
            out->items.append(c);
        }
        return true;
    }

    bool fail(const Section &s, const QString &why)
    {
        if (error.isEmpty()) error = s.t->name + QStringLiteral(": ") + why;
        return false;
    }

    bool compileSection(Section &s, bool main)
    {
        const ReportTemplate &t = *s.t;
        const int levels = int(t.groups.size());
        const int inner = levels - 1;
        ReportExpression::Scope scope;
        scope.reportTemplate = s.t;
        QString why;
        for (const ReportGroup &g : t.groups) {
            ReportExpression by = ReportExpression::compile(g.by, scope, &why);
            if (by.isNull()) return fail(s, why);
            s.groupBy.append(by);
        }
        if (!compileBand(s, t.reportHeader, -1, -1, &s.header)) return false;
        if (!compileBand(s, t.detail, inner, inner, &s.detail)) return false;
        if (!compileBand(s, t.reportFooter, -1, -1, &s.footer)) return false;
        for (int l = 0; l < levels; ++l) {
            CompiledBand h, f;
            if (!compileBand(s, t.groups.at(l).header, l, l, &h) || !compileBand(s, t.groups.at(l).footer, l, l, &f))
                return false;
            s.groupHeaders.append(h);
            s.groupFooters.append(f);
        }
        if (main) {
            if (!compileBand(s, t.pageHeader, -1, -1, &pageHeader)) return false;
            if (!compileBand(s, t.pageFooter, -1, -1, &pageFooter)) return false;
        }
        // The decimals of the amounts, from the slot the window fills (2 when it leaves it empty).
        ReportExpression dec = ReportExpression::compile(t.decimals, scope, &why);
        if (dec.isNull()) return fail(s, why);
        ReportEvalContext ctx;
        ctx.report = s.obj;
        const QVariant dv = dec.evaluate(ctx);
        s.decimals = 2;
        if (dv.isValid() && !(dv.typeId() == QMetaType::QString && dv.toString().trimmed().isEmpty())) {
            bool ok = ReportExpression::isNumber(dv);
            if (!ok) Money::parse(dv.toString(), &ok);
            if (ok) s.decimals = qBound(0, int(ReportExpression::toMoney(dv).rounded(0).units() / Money::Scale), 4);
        }
        if (const std::optional<int> chosen = s.obj->chosenDecimals()) s.decimals = qBound(0, *chosen, 4);
        s.decimalsAtLeast = s.obj->decimalsAtLeast();
        s.sameAs.assign(size_t(s.aggs.size()), -1);
        for (int i = 0; i < s.aggs.size(); ++i)
            for (int j = 0; j < i && s.aggs.at(i).kind == ReportAggregate::Sum; ++j)
                if (s.aggs.at(j).kind == ReportAggregate::Sum && s.sameAs[size_t(j)] < 0
                    && ReportExpression::sameFormula(*s.aggs.at(i).argument, *s.aggs.at(j).argument)) {
                    s.sameAs[size_t(i)] = j;
                    break;
                }
        return true;
    }

    void ensureOrder(Section &s)
    {
        if (s.ordered) return;
        s.ordered = true;
        QList<int> sorted;
        for (int l = 0; l < s.levels(); ++l)
            if (s.t->groups.at(l).sort) sorted << l;
        if (sorted.isEmpty()) return;
        s.sorted = true;
        const int n = s.rows();
        s.order.resize(size_t(n));
        for (int i = 0; i < n; ++i) s.order[size_t(i)] = i;
        if (n < 2) return;
        // Rows are put in the order of their groups, keeping the window's order within a group.
        std::vector<QList<QVariant>> keys(static_cast<size_t>(n));
        ReportEvalContext ctx;
        ctx.report = s.obj;
        for (int i = 0; i < n; ++i) {
            ctx.row = i;
            for (int l : sorted) keys[size_t(i)].append(s.groupBy.at(l).evaluate(ctx));
        }
        std::stable_sort(s.order.begin(), s.order.end(), [&](int a, int b) {
            const QList<QVariant> &ka = keys[size_t(a)], &kb = keys[size_t(b)];
            for (int k = 0; k < ka.size(); ++k) {
                const int c = ReportExpression::compare(ka.at(k), kb.at(k));
                if (c != 0) return c < 0;
            }
            return false;
        });
    }

    ReportEvalContext context(const Section &s, const FlowState &f, int sectionIndex, int row, int page) const
    {
        ReportEvalContext ctx;
        ctx.report = s.obj;
        ctx.row = row;
        ctx.page = page;
        ctx.title = s.obj->title();
        ctx.aggregates = &f.sums.at(sectionIndex);
        ctx.decimals = s.decimals;
        ctx.decimalsAtLeast = s.decimalsAtLeast;
        ctx.rowCache = s.rowCache.get();
        return ctx;
    }

    // With `later`, a band whose texts cannot change its height is only
    // measured, and worked out when it is printed (textsNow).
    bool evaluateBand(const CompiledBand &band, int sectionIndex, const ReportEvalContext &ctx, BandInstance *out,
                      bool later = false)
    {
        if (band.empty()) return false;
        if (band.hasVisible && !ReportExpression::truth(band.visible.evaluate(ctx))) return false;
        out->band = &band;
        out->section = sectionIndex;
        out->row = ctx.row;
        out->height = band.band->height;
        out->values.clear();
        if (later) {
            out->later = true;
            out->page = ctx.page;
            if (ctx.aggregates) out->sums = *ctx.aggregates;
            if (!band.sizesItself) return true;
        }
        // Only measured, a band keeps the few texts that size it: room for
        // them all would be taken and given back at every page.
        if (!later) out->values.reserve(band.items.size());
        for (int i = 0; i < band.items.size(); ++i) {
            const CompiledItem &c = band.items.at(i);
            // Measured only: the texts that wrap or break their lines are all that make it taller.
            if (later && !(c.item->kind == ReportItem::Text && (c.item->wrap || c.item->lineBreaks))) continue;
            if (c.hasVisible && !ReportExpression::truth(c.visible.evaluate(ctx))) continue;
            EvalValue v;
            v.item = i;
            switch (c.item->kind) {
            case ReportItem::Text:
                v.text = c.constant ? c.constantText
                                    : ReportFormat::format(c.expr.evaluate(ctx), c.item->format, ctx.decimals, c.item->zeroBlank,
                                                         ctx.decimalsAtLeast);
                if (c.item->wrap && !v.text.isEmpty()) {
                    const qreal need = metrics.wrappedHeight(c.font, v.text, c.item->rect.width());
                    out->height = qMax(out->height, c.item->rect.top() + need + 1);
                }
                break;
            case ReportItem::Image: {
                const QVariant img = c.expr.evaluate(ctx);
                if (img.typeId() != QMetaType::QImage) continue;
                v.image = img.value<QImage>();
                if (v.image.isNull()) continue;
                break;
            }
            case ReportItem::Barcode:
                v.text = ReportFormat::display(c.expr.evaluate(ctx), ctx.decimals).trimmed();
                if (v.text.isEmpty()) continue;
                break;
            case ReportItem::Picture:
                v.image = ctx.report->reportTemplate().pictures.value(c.item->picture);
                break;
            default:
                break;
            }
            out->values.append(v);
        }
        pushDownBelowLines(band, out);
        return true;
    }

    // A text of several lines takes a line's height for each; what stands
    // below it in the band moves down by as much, and the band grows.
    void pushDownBelowLines(const CompiledBand &band, BandInstance *out)
    {
        struct Growth
        {
            qreal from;
            qreal by;
        };
        QList<Growth> growths;
        for (EvalValue &v : out->values) {
            const ReportItem &item = *band.items.at(v.item).item;
            if (!item.lineBreaks || !v.text.contains(u'\n')) continue;
            v.lines = v.text.split(u'\n');
            for (QString &line : v.lines)
                if (line.endsWith(u'\r')) line.chop(1);
            growths.append({item.rect.bottom(), (v.lines.size() - 1) * item.rect.height()});
        }
        if (growths.isEmpty()) return;
        for (EvalValue &v : out->values) {
            const qreal top = band.items.at(v.item).item->rect.top();
            for (const Growth &g : growths)
                if (top >= g.from - 0.01) v.shift += g.by;
        }
        for (const Growth &g : growths) out->height += g.by;
    }

    // A band left for later, worked out at the page and with the totals it
    // was made at: the same band as had it been worked out then.
    void textsNow(BandInstance &inst)
    {
        if (!inst.later) return;
        const Section &s = sections[size_t(inst.section)];
        ReportEvalContext ctx;
        ctx.report = s.obj;
        ctx.row = inst.row;
        ctx.page = inst.page;
        ctx.title = s.obj->title();
        const QList<Money> sums = inst.sums;
        ctx.aggregates = &sums;
        ctx.decimals = s.decimals;
        ctx.decimalsAtLeast = s.decimalsAtLeast;
        ctx.rowCache = s.rowCache.get();
        const qreal height = inst.height;
        inst.later = false;
        inst.sums.clear();
        const bool shown = evaluateBand(*inst.band, inst.section, ctx, &inst);
        Q_ASSERT(shown && height == inst.height);
        Q_UNUSED(shown);
        Q_UNUSED(height);
    }

    void emitBand(const CompiledBand &band, int sectionIndex, const FlowState &f, int row, int page,
              std::deque<BandInstance> &out)
    {
        BandInstance inst;
        if (evaluateBand(band, sectionIndex, context(sections[size_t(sectionIndex)], f, sectionIndex, row, page), &inst,
                         counting))
            out.push_back(std::move(inst));
    }

    void accumulate(Section &s, QList<Money> &sums, const ReportEvalContext &ctx)
    {
        QVarLengthArray<Money, 32> added(s.aggs.size());
        Money *total = sums.data();
        for (int i = 0; i < s.aggs.size(); ++i) {
            const ReportAggregate &a = s.aggs.at(i);
            if (a.kind == ReportAggregate::Count) added[i] = Money::fromWhole(1);
            else if (s.sameAs[size_t(i)] >= 0) added[i] = added[s.sameAs[size_t(i)]];
            else added[i] = ReportExpression::toMoney(ReportExpression::evaluate(*a.argument, ctx));
            if (ReportExpression::isBeyondRange(total[i])) continue;
            try {
                total[i] += added[i];
            } catch (const MoneyRangeError &) {
                total[i] = ReportExpression::beyondRange();
            }
        }
    }

    void resetFrom(Section &s, QList<Money> &sums, int level)
    {
        for (int i = 0; i < s.aggs.size(); ++i) {
            const int r = s.aggs.at(i).resetLevel;
            if (r >= 0 && r >= level) sums[i] = Money();
        }
    }

    int firstRow(Section &s)
    {
        ensureOrder(s);
        return s.inOrder() == 0 ? -1 : s.rowAt(0);
    }
    int lastRow(Section &s)
    {
        ensureOrder(s);
        return s.inOrder() == 0 ? -1 : s.rowAt(s.inOrder() - 1);
    }

    // Works out the next bands of the report, in print order; false at the end.
    bool step(FlowState &f, int page, std::deque<BandInstance> &out)
    {
        const size_t before = out.size();
        while (out.size() == before) {
            switch (f.stage) {
            case FlowState::Done:
                return false;
            case FlowState::MainHeader:
                // The report's heading stands on its first row: it waits for one.
                if (rowsComing && sections[0].rows() == 0) return starve();
                emitBand(sections[0].header, 0, f, firstRow(sections[0]), page, out);
                f.stage = FlowState::Rows;
                f.section = 0;
                f.pos = 0;
                f.keys.clear();
                break;
            case FlowState::SubStart: {
                Section &s = sections[size_t(f.section)];
                emitBand(s.header, f.section, f, firstRow(s), page, out);
                f.stage = FlowState::Rows;
                f.pos = 0;
                f.keys.clear();
                break;
            }
            case FlowState::Rows: {
                Section &s = sections[size_t(f.section)];
                ensureOrder(s);
                const int n = s.inOrder();
                QList<Money> &sums = f.sums[f.section];
                const int levels = s.levels();
                // Whether the rows read so far are all: the reader may still bring more.
                if (f.pos >= n && rowsComing) return starve();
                if (f.pos < n) {
                    const int row = s.rowAt(f.pos);
                    ReportEvalContext ctx = context(s, f, f.section, row, page);
                    // The row's group keys take the place of the last row's as they are compared.
                    int changed = f.pos == 0 ? 0 : levels;
                    if (f.keys.size() != levels) f.keys.resize(levels);
                    for (int l = 0; l < levels; ++l) {
                        QVariant key = s.groupBy.at(l).evaluate(ctx);
                        if (changed == levels && ReportExpression::compare(key, f.keys.at(l)) != 0) changed = l;
                        f.keys[l] = std::move(key);
                    }
                    if (f.pos > 0) {
                        const int prev = s.rowAt(f.pos - 1);
                        for (int l = levels - 1; l >= changed; --l) emitBand(s.groupFooters.at(l), f.section, f, prev, page, out);
                    }
                    resetFrom(s, sums, changed);
                    for (int l = changed; l < levels; ++l) emitBand(s.groupHeaders.at(l), f.section, f, row, page, out);
                    accumulate(s, sums, ctx);
                    emitBand(s.detail, f.section, f, row, page, out);
                    if (f.section == 0) f.lastMainRow = row;
                    ++f.pos;
                    break;
                }
                if (n > 0)
                    for (int l = levels - 1; l >= 0; --l) emitBand(s.groupFooters.at(l), f.section, f, s.rowAt(n - 1), page, out);
                f.stage = f.section == 0 ? FlowState::MainFooter : FlowState::SubEnd;
                break;
            }
            case FlowState::SubEnd: {
                Section &s = sections[size_t(f.section)];
                emitBand(s.footer, f.section, f, lastRow(s), page, out);
                if (f.section + 1 < int(sections.size())) {
                    f.stage = FlowState::SubStart;
                    ++f.section;
                } else {
                    f.stage = FlowState::Done;
                }
                break;
            }
            case FlowState::MainFooter:
                // The report's own totals close its rows; the sub-reports follow, each with its own.
                f.section = 0;
                emitBand(sections[0].footer, 0, f, lastRow(sections[0]), page, out);
                if (sections.size() > 1) {
                    f.stage = FlowState::SubStart;
                    f.section = 1;
                } else {
                    f.stage = FlowState::Done;
                }
                break;
            }
        }
        return true;
    }

    void place(const BandInstance &inst, qreal x0, qreal y0, int bandKind, LaidOutPage &page)
    {
        // Pages only counted keep no items: where a page ends depends on the bands' heights alone.
        if (counting) return;
        Q_ASSERT(!inst.later);
        const CompiledBand &band = *inst.band;
        for (const EvalValue &v : inst.values) {
            const CompiledItem &c = band.items.at(v.item);
            const ReportItem &item = *c.item;
            LaidOutItem out;
            out.band = quint8(bandKind);
            out.section = qint16(inst.section);
            out.row = inst.row;
            out.column = item.tag;
            out.font = quint16(c.font);
            out.align = item.align;
            out.pen = item.pen;
            out.dashed = item.dashed;
            out.fill = item.fill;
            out.rect = item.rect.translated(x0, y0 + v.shift);
            switch (item.kind) {
            case ReportItem::Text: {
                if (v.text.isEmpty()) continue;
                if (!v.lines.isEmpty()) {
                    placeLines(v.lines, c.font, out, page);
                    continue;
                }
                out.kind = LaidOutItem::Text;
                if (item.wrap) {
                    out.wrap = true;
                    out.text = v.text;
                    out.rect.setHeight(qMax(out.rect.height(), inst.height - item.rect.top()));
                    break;
                }
                qreal w = 0;
                out.text = metrics.fit(c.font, v.text, out.rect.width(), &w);
                if (out.text.size() < v.text.size() && (item.shrink || looksLikeAmount(v.text))) {
                    // An amount, a date or a heading is never cut short: it is set smaller until it fits.
                    ReportFont smaller = metrics.fonts()[size_t(c.font)];
                    const qreal full = metrics.width(c.font, v.text);
                    smaller.size = qMax(smaller.size * 0.55, smaller.size * out.rect.width() / full - 0.05);
                    out.font = quint16(metrics.intern(smaller));
                    if (out.font >= fontList.size()) fontList.append(smaller);
                    out.text = metrics.fit(out.font, v.text, out.rect.width() + 2, &w);
                    out.cut = out.text.size() < v.text.size();
                    const qreal a = metrics.ascent(out.font), dsc = metrics.descent(out.font);
                    qreal x = out.rect.left();
                    if (item.align & Qt::AlignRight) x = out.rect.right() - w;
                    else if (item.align & Qt::AlignHCenter) x = out.rect.left() + (out.rect.width() - w) / 2;
                    out.origin = QPointF(x, out.rect.top() + (out.rect.height() - (a + dsc)) / 2 + a);
                    break;
                }
                out.cut = out.text.size() < v.text.size();
                qreal x = out.rect.left();
                if (item.align & Qt::AlignRight) x = out.rect.right() - w;
                else if (item.align & Qt::AlignHCenter) x = out.rect.left() + (out.rect.width() - w) / 2;
                const qreal a = metrics.ascent(c.font), dsc = metrics.descent(c.font);
                out.origin = QPointF(x, out.rect.top() + (out.rect.height() - (a + dsc)) / 2 + a);
                break;
            }
            case ReportItem::Line: out.kind = LaidOutItem::Line; break;
            case ReportItem::Box: out.kind = LaidOutItem::Box; break;
            case ReportItem::Picture:
            case ReportItem::Image:
                out.kind = LaidOutItem::Picture;
                out.image = v.image;
                break;
            case ReportItem::Barcode:
                out.kind = LaidOutItem::Barcode;
                out.text = v.text;
                break;
            }
            page.items.append(out);
        }
    }

    // The lines of a text, each in a box of the item's height below the
    // other, flush left; a line too long for the width is set smaller.
    void placeLines(const QStringList &lines, int font, const LaidOutItem &first, LaidOutPage &page)
    {
        const qreal h = first.rect.height();
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed().isEmpty()) continue;
            LaidOutItem out = first;
            out.rect.translate(0, i * h);
            out.align = Qt::AlignLeft;
            qreal w = 0;
            out.text = metrics.fit(font, lines.at(i), out.rect.width(), &w);
            if (out.text.size() < lines.at(i).size()) {
                ReportFont smaller = metrics.fonts()[size_t(font)];
                const qreal full = metrics.width(font, lines.at(i));
                smaller.size = qMax(smaller.size * 0.55, smaller.size * out.rect.width() / full - 0.05);
                out.font = quint16(metrics.intern(smaller));
                if (out.font >= fontList.size()) fontList.append(smaller);
                out.text = metrics.fit(out.font, lines.at(i), out.rect.width() + 2, &w);
            }
            out.cut = out.text.size() < lines.at(i).size();
            const qreal a = metrics.ascent(out.font), dsc = metrics.descent(out.font);
            out.origin = QPointF(out.rect.left(), out.rect.top() + (out.rect.height() - (a + dsc)) / 2 + a);
            page.items.append(out);
        }
    }

    // With `count`, only where the page ends is worked out (and what the next
    // page starts with): the page's items are not made.
    LaidOutPage layOut(int index, Checkpoint &cp, bool *last, bool count = false)
    {
        counting = count;
        const ReportPageSetup setup = report->pageSetup();
        LaidOutPage page;
        page.number = index + 1;
        page.size = setup.size;
        const qreal left = setup.margins.left();
        const qreal contentWidth = setup.contentWidth();
        qreal y = setup.margins.top();
        const qreal footerHeight = pageFooter.empty() ? 0 : pageFooter.band->height;
        const qreal limit = setup.roll ? 1e7 : setup.size.height() - setup.margins.bottom() - footerHeight;

        if (cp.pending.empty()) step(cp.flow, page.number, cp.pending);
        const int headRow = cp.pending.empty() ? cp.flow.lastMainRow
                                               : (cp.pending.front().section == 0 ? cp.pending.front().row : cp.flow.lastMainRow);
        // On the first page the report header (the letter head of a form) stands above the page header.
        if (index == 0 && sections[0].t->reportHeaderFirst && !cp.pending.empty() && cp.pending.front().band == &sections[0].header) {
            if (!counting) textsNow(cp.pending.front());
            place(cp.pending.front(), left, y, ReportBand::ReportHeader, page);
            y += cp.pending.front().height;
            cp.pending.pop_front();
        }
        BandInstance head;
        if (evaluateBand(pageHeader, 0, context(sections[0], cp.flow, 0, headRow, page.number), &head, counting)) {
            place(head, left, y, ReportBand::PageHeader, page);
            y += head.height;
        }

        struct Kept
        {
            int itemIndex;
            BandInstance inst;
            qreal y;
        };
        QList<Kept> kept;
        int bodyBands = 0;
        int acrossSlot = 0;
        qreal acrossY = 0;
        const CompiledBand *acrossBand = nullptr;
        int lastRowOnPage = headRow;
        while (true) {
            if (cp.pending.empty() && !step(cp.flow, page.number, cp.pending)) break;
            BandInstance &inst = cp.pending.front();
            if (!counting) textsNow(inst);
            const ReportBand &rb = *inst.band->band;
            if (rb.across > 1 && acrossSlot > 0 && acrossBand == inst.band) {
                const qreal w = (contentWidth - (rb.across - 1) * rb.acrossGap) / rb.across;
                place(inst, left + acrossSlot * (w + rb.acrossGap), acrossY, rb.kind, page);
                acrossSlot = (acrossSlot + 1) % rb.across;
                if (inst.section == 0 && inst.row >= 0) lastRowOnPage = inst.row;
                cp.pending.pop_front();
                continue;
            }
            if (y + inst.height > limit + 0.01 && bodyBands > 0) {
                // A heading never stands alone at the foot of a page: it goes over with what it heads.
                if (!kept.isEmpty() && kept.size() < bodyBands) {
                    const int cut = kept.first().itemIndex;
                    page.items.erase(page.items.begin() + cut, page.items.end());
                    for (int k = int(kept.size()) - 1; k >= 0; --k) cp.pending.push_front(kept.at(k).inst);
                }
                break;
            }
            const int itemsBefore = int(page.items.size());
            place(inst, left, y, rb.kind, page);
            if (rb.across > 1) {
                acrossBand = inst.band;
                acrossY = y;
                acrossSlot = 1 % rb.across;
            } else {
                acrossSlot = 0;
                acrossBand = nullptr;
            }
            if (rb.keepWithNext) kept.append({itemsBefore, inst, y});
            else kept.clear();
            y += inst.height;
            ++bodyBands;
            if (inst.section == 0 && inst.row >= 0) lastRowOnPage = inst.row;
            const bool breakAfter = rb.newPageAfter;
            cp.pending.pop_front();
            if (breakAfter) break; // the next group starts a page of its own
        }
        // Peek: a report whose last bands print nothing ends on this page.
        if (cp.pending.empty()) step(cp.flow, page.number + 1, cp.pending);
        *last = cp.pending.empty();
        if (counting) {
            // What the next page starts with keeps its page and totals, and is
            // worked out when that page is laid out.
            counting = false;
            return page;
        }

        BandInstance foot;
        if (evaluateBand(pageFooter, 0, context(sections[0], cp.flow, 0, lastRowOnPage, page.number), &foot)) {
            const qreal footY = setup.roll ? y : setup.size.height() - setup.margins.bottom() - foot.height;
            place(foot, left, footY, ReportBand::PageFooter, page);
            if (setup.roll) y += foot.height;
        }
        if (setup.roll) page.size.setHeight(qMax(y + setup.margins.bottom(), ReportUnits::mm(40)));
        return page;
    }

    void remember(int index, const LaidOutPage &page)
    {
        cache.insert(index, page);
        recent.removeAll(index);
        recent.append(index);
        while (recent.size() > cacheSize) cache.remove(recent.takeFirst());
    }

    // Lays out the page whose start is known last, learning where the next
    // one starts; with `count` the page is only passed, not kept.
    bool advance(bool count = false)
    {
        if (complete || starts.empty()) return false;
        const int index = int(starts.size()) - 1;
        Checkpoint cp = starts.back();
        bool last = false;
        starved = false;
        LaidOutPage page = layOut(index, cp, &last, count);
        // A page that ran out of rows is not known yet: it is laid out
        // again, from its start, once more rows are in.
        if (starved) return false;
        if (!count) remember(index, page);
        if (last) complete = true;
        else starts.push_back(std::move(cp));
        return true;
    }
};

ReportLayout::ReportLayout(std::shared_ptr<const ReportObject> report)
    : d(std::make_unique<Impl>())
{
    d->report = std::move(report);
    // One section for the report, one for each sub-report, each with its own rows and totals.
    Section main;
    main.obj = d->report.get();
    main.t = &d->report->reportTemplate();
    d->sections.push_back(main);
    for (int i = 0; i < d->report->subreportCount(); ++i) {
        Section s;
        s.obj = d->report->subreport(i);
        s.t = &s.obj->reportTemplate();
        d->sections.push_back(s);
    }
    bool ok = true;
    for (size_t i = 0; i < d->sections.size() && ok; ++i) ok = d->compileSection(d->sections[i], i == 0);
    for (const ReportFont &f : d->metrics.fonts()) d->fontList.append(f);
    if (!ok) {
        d->complete = true;
        return;
    }
    Checkpoint first;
    for (const Section &s : d->sections) {
        QList<Money> sums;
        sums.resize(s.aggs.size());
        first.flow.sums.append(sums);
    }
    d->starts.push_back(std::move(first));
}

ReportLayout::~ReportLayout() = default;

bool ReportLayout::isValid() const { return d->error.isEmpty(); }
QString ReportLayout::errorString() const { return d->error; }
const ReportObject &ReportLayout::report() const { return *d->report; }
const QList<ReportFont> &ReportLayout::fonts() const { return d->fontList; }

int ReportLayout::pagesKnown() const
{
    return isValid() ? int(d->starts.size()) : 0;
}

bool ReportLayout::isComplete() const { return d->complete; }

bool ReportLayout::hasPage(int index)
{
    if (!isValid() || index < 0) return false;
    // Every page whose start is known exists: a start is only kept when more follows.
    while (index >= int(d->starts.size()) && !d->complete)
        if (!d->advance(true)) break;
    return index < int(d->starts.size());
}

LaidOutPage ReportLayout::page(int index)
{
    if (!hasPage(index)) return {};
    const auto hit = d->cache.constFind(index);
    if (hit != d->cache.constEnd()) {
        d->recent.removeAll(index);
        d->recent.append(index);
        return *hit;
    }
    if (index == int(d->starts.size()) - 1 && !d->complete) {
        if (!d->advance()) return {};
        return d->cache.value(index);
    }
    Checkpoint cp = d->starts.at(index);
    bool last = false;
    LaidOutPage p = d->layOut(index, cp, &last);
    d->remember(index, p);
    return p;
}

int ReportLayout::pageCount()
{
    if (!isValid()) return 0;
    while (!d->complete)
        if (!d->advance(true)) break;
    return int(d->starts.size());
}

void ReportLayout::setRowsComing(bool coming)
{
    d->rowsComing = coming;
}

bool ReportLayout::rowsComing() const
{
    return d->rowsComing;
}

bool ReportLayout::countOn(const QDeadlineTimer &until)
{
    if (!isValid()) return false;
    while (!d->complete && !until.hasExpired())
        if (!d->advance(true)) return false;
    return !d->complete;
}

void ReportLayout::setCacheSize(int pages)
{
    d->cacheSize = qMax(1, pages);
}
