/*
 * Reads a report's JSON description into a ReportTemplate: page, fields, calcs, pictures, and
 * bands whose items already have their places. ReportTemplate::fromJson() opens the document and
 * hands its object to a Parser, which writes straight into the template it was given.
 * Parser::parse() keeps a fixed order, because later steps read what earlier ones stored: the page
 * gives the width, fields and calcs give the default alignments, columns give the places totals
 * stand under. The bands are then stacked from standard pieces and the template's own. A
 * sub-report goes through the same steps with its own Parser, on its parent's page. The first
 * failure ends the reading, and its message travels up through the parsers.
 */
#include "ReportTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using ReportUnits::mm;

ReportFont ReportFont::parse(const QString &fontText)
{
    return parse(fontText, ReportFont());
}

// Words apply from left to right on top of `base`, so what the text leaves out stays as `base` has
// it, and an empty text gives `base` back. "r b14" over an italic 9-point base first clears bold,
// italic and underline, then sets bold and size 14; the family stays.
ReportFont ReportFont::parse(const QString &fontText, const ReportFont &base)
{
    ReportFont f = base;
    const QStringList words = fontText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : words) {
        // Family names are matched as whole words before the letters are looked at: read letter by
        // letter, "serif" would clear the styles at its r and switch italic on at its i.
        if (w == QLatin1String("mono")) {
            f.family = QStringLiteral("DejaVu Sans Mono");
            continue;
        }
        if (w == QLatin1String("serif")) {
            f.family = QStringLiteral("Noto Serif");
            continue;
        }
        if (w == QLatin1String("sans")) {
            f.family = QStringLiteral("Noto Sans");
            continue;
        }
        int i = 0;
        bool styled = false;
        // Leading letters are style switches, taken in order; a letter other than b, i, u or r is
        // passed over. In "bu9.5" bold and underline go on, and `i` stops at 2, which leaves "9.5"
        // for the size.
        while (i < w.size() && w.at(i).isLetter()) {
            const QChar c = w.at(i);
            if (c == QLatin1Char('b')) f.bold = true;
            else if (c == QLatin1Char('i')) f.italic = true;
            else if (c == QLatin1Char('u')) f.underline = true;
            else if (c == QLatin1Char('r')) f.bold = f.italic = f.underline = false;
            styled = true;
            ++i;
        }
        Q_UNUSED(styled);
        bool ok = false;
        // A word of letters alone leaves an empty rest here, which is no number, so the size stays
        // as it was. Zero and negative sizes are ignored too.
        const qreal size = w.mid(i).toDouble(&ok);
        if (ok && size > 0) f.size = size;
    }
    return f;
}

// An item's rectangle counts from the top of its own band, so each copy is moved down by the
// height this band has so far: below a band of 20 mm, an item at 3 mm lands at 23 mm. The height
// may therefore grow only after the loop. This band's kind is left alone; parse() sets it.
void ReportBand::appendBelow(const ReportBand &other)
{
    for (ReportItem item : other.items) {
        item.rect.translate(0, height);
        items.append(item);
    }
    height += other.height;
    // Once one piece asks for it, the whole stacked band keeps it. A caller that wants another
    // answer must set the flag after its last append.
    keepWithNext = keepWithNext || other.keepWithNext;
}

// Case is ignored, and -1 means no such field. parseFields() refuses a name given twice, so in a
// parsed template at most one field can match.
int ReportTemplate::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList ReportTemplate::fieldNames() const
{
    QStringList names;
    for (const ReportField &f : fields) names << f.name;
    return names;
}

// Names the direct sub-reports only; one nested deeper is listed by the template that holds it.
QStringList ReportTemplate::subreportNames() const
{
    QStringList names;
    for (const auto &s : subreports) names << s->name;
    return names;
}

// The pointers lead into this template and are good only while it lives and its groups stay as
// they are: adding a group may move the others. The five fixed bands come first, then each group's
// header and footer. Bands of sub-reports are not in the list.
QList<const ReportBand *> ReportTemplate::bands() const
{
    QList<const ReportBand *> list{&reportHeader, &pageHeader, &detail, &reportFooter, &pageFooter};
    for (const ReportGroup &g : groups) list << &g.header << &g.footer;
    return list;
}

namespace {

// Turns a plain text into a quoted literal for an item's expression. Quotes inside are doubled so
// that they don't end the literal early: O'Neil becomes 'O''Neil'.
QString quoted(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// True for a single name, bare or in brackets, with spaces around it allowed: "amount", "[amount]"
// and "a.b" pass, "qty * rate" and "sum(qty)" do not. Default alignments, default tags and the
// test for code fields all hang on this.
bool isPlainIdentifier(const QString &expr)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\[?[A-Za-z_][A-Za-z0-9_.]*\\]?\\s*$"));
    return re.match(expr).hasMatch();
}

// Callers ask isPlainIdentifier() first, since anything else would come back merely trimmed. "
// [amount] " gives "amount", ready for fieldIndex().
QString identifierOf(const QString &expr)
{
    QString s = expr.trimmed();
    if (s.startsWith(QLatin1Char('['))) s = s.mid(1, s.size() - 2);
    return s;
}

// An unknown word is no error: like a missing one it gives the fallback.
Qt::Alignment alignOf(const QString &a, Qt::Alignment fallback)
{
    if (a == QLatin1String("r") || a == QLatin1String("right")) return Qt::AlignRight;
    if (a == QLatin1String("c") || a == QLatin1String("center")) return Qt::AlignHCenter;
    if (a == QLatin1String("l") || a == QLatin1String("left")) return Qt::AlignLeft;
    return fallback;
}

// One column of the list. headings(), columnDetail() and totalsBand() each build their items from
// the same x and w, which is what keeps a heading, its figures and their total in one line; a
// change to one of them has to be made in the others too.
struct Column
{
    QString head;
    QString value;
    QString sum;      // expression of the total, empty: no total
    qreal x = 0;      // points within the content width
    qreal w = 0;
    Qt::Alignment align = Qt::AlignLeft;
    ReportFont font;
    QString format;
    bool zeroBlank = false;
    bool wrap = false;
    bool shrink = false;   // set smaller rather than cut (codes always are)
    QString tag;
};

// Fills one template, once: the columns and the template's lists are appended to and not cleared
// first, so a second parse() would add to the first. It keeps references to the template and the
// picture loader, so both must outlive it.
class Parser
{
public:
    Parser(ReportTemplate &t, const ReportTemplate::PictureLoader &pictures)
        : m_t(t), m_pictures(pictures) {}

    bool parse(const QJsonObject &o, const ReportPageSetup *parentPage, QString *error);

private:
    // Gives false so that a step can end with `return fail(...)`. Each level puts its template's
    // name in front, so an error in sub-report "items" of "invoice" reads "invoice: items: ..." at
    // the top.
    bool fail(const QString &why)
    {
        m_error = m_t.name.isEmpty() ? why : m_t.name + QStringLiteral(": ") + why;
        return false;
    }
    bool parsePage(const QJsonValue &v);
    bool parseFields(const QJsonArray &a);
    bool parseColumns(const QJsonArray &a);
    bool parseBand(const QJsonValue &v, ReportBand::Kind kind, ReportBand *out);
    bool parseItem(const QJsonObject &o, qreal bandHeight, ReportItem *out);
    qreal width() const { return m_t.page.contentWidth(); }
    ReportBand headSegment(const QString &style) const;
    ReportBand headings() const;
    ReportBand columnDetail() const;
    ReportBand totalsBand(ReportBand::Kind kind, const QString &labelExpr, const QString &tagPrefix, bool grand) const;
    ReportBand footerBand(const QString &style) const;
    Qt::Alignment defaultAlign(const QString &expr) const;
    // An item that prints a code field as it stands: set smaller, never cut.
    bool showsCode(const QString &expr) const
    {
        // Only a bare field name counts. An expression built around a code field, or a name that
        // is no field, gives false.
        if (!isPlainIdentifier(expr)) return false;
        const int i = m_t.fieldIndex(identifierOf(expr));
        return i >= 0 && m_t.fields.at(i).isCode();
    }

    ReportTemplate &m_t;
    const ReportTemplate::PictureLoader &m_pictures;
    QString m_error;
    ReportFont m_font;
    // Used as it stands for a normal look; parse() replaces it by "rowHeight" when given, else by
    // 4.2 mm for the slip look.
    qreal m_rowHeight = mm(4.6);
    // These three are put into items as expressions, without quoting, so a template that wants a
    // fixed text must write the quotes itself. An empty company or caption drops its line from the
    // standard head; an empty footer prints an empty literal.
    QString m_company = QStringLiteral("@1");
    QString m_caption = QStringLiteral("@2");
    QString m_footer = QStringLiteral("@3");
    bool m_sub = false;
    // Dashed rules and tighter heights. parse() must settle it before any band is laid out, since
    // the band builders and parseItem() read it.
    bool m_slipLook = false;
    QList<Column> m_columns;

};

// Takes either a preset's name or an object with "size" and "margins". A missing size means A4, an
// unknown one fails. The preset's margins are set first, so an object replaces them only when it
// brings its own.
bool Parser::parsePage(const QJsonValue &v)
{
    ReportPageSetup &p = m_t.page;
    const QString preset = v.isString() ? v.toString() : v.toObject().value(QStringLiteral("size")).toString(QStringLiteral("A4"));
    if (preset == QLatin1String("A4")) {
        p.size = QSizeF(mm(210), mm(297));
        p.margins = QMarginsF(mm(12), mm(12), mm(12), mm(12));
    } else if (preset == QLatin1String("A4L")) {
        p.size = QSizeF(mm(297), mm(210));
        p.margins = QMarginsF(mm(12), mm(12), mm(12), mm(12));
    } else if (preset == QLatin1String("A5")) {
        p.size = QSizeF(mm(148), mm(210));
        p.margins = QMarginsF(mm(9), mm(9), mm(9), mm(9));
    } else if (preset == QLatin1String("A5L")) {
        // Half a sheet of A4, the usual size of a voucher.
        p.size = QSizeF(mm(210), mm(148));
        p.margins = QMarginsF(mm(10), mm(9), mm(10), mm(9));
    } else if (preset == QLatin1String("roll80")) {
        // A thermal slip: 80 mm paper, about 72 mm of it printable.
        p.size = QSizeF(mm(80), mm(120));
        p.margins = QMarginsF(mm(4), mm(3), mm(4), mm(4));
        // Besides marking the page, this gives the template the slip look in parse(), whatever its
        // head is.
        p.roll = true;
    } else if (preset == QLatin1String("labels")) {
        p.size = QSizeF(mm(210), mm(297));
        p.margins = QMarginsF(mm(7), mm(13), mm(7), mm(13));
    } else {
        return fail(QStringLiteral("unknown page \"%1\"").arg(preset));
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Four numbers in the order top, right, bottom, left, while QMarginsF wants left, top,
        // right, bottom; hence the shuffled indexes. [10, 5, 15, 20] gives left 20, top 10, right
        // 5 and bottom 15 mm. A list of another length leaves the preset's margins.
        const QJsonArray m = o.value(QStringLiteral("margins")).toArray();
        if (m.size() == 4)
            p.margins = QMarginsF(mm(m.at(3).toDouble()), mm(m.at(0).toDouble()), mm(m.at(1).toDouble()),
                                  mm(m.at(2).toDouble()));
    }
    return true;
}

bool Parser::parseFields(const QJsonArray &a)
{
    for (const QJsonValue &v : a) {
        ReportField f;
        QString why;
        if (!ReportField::parse(v.toString(), &f, &why)) return fail(why);
        // The lookup ignores case, so "Qty" after "qty" is refused as well; if it were let in,
        // fieldIndex() would find only the first of the two.
        if (m_t.fieldIndex(f.name) >= 0) return fail(QStringLiteral("field %1 is given twice").arg(f.name));
        m_t.fields.append(f);
    }
    return true;
}

// The alignment for an expression whose item or column names none. It reads the fields and calcs,
// so both must be in the template before columns and bands are parsed.
Qt::Alignment Parser::defaultAlign(const QString &expr) const
{
    if (isPlainIdentifier(expr)) {
        const int i = m_t.fieldIndex(identifierOf(expr));
        if (i >= 0) return m_t.fields.at(i).isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        // A calc carries no type of its own and is taken for a number. A name that is neither
        // field nor calc goes left.
        for (const auto &c : m_t.calcs)
            if (c.first.compare(identifierOf(expr), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
        return Qt::AlignLeft;
    }
    // Arithmetic and totals are numbers; texts are joined with &, dates and texts come from their functions.
    static const QRegularExpression textCall(QStringLiteral("^\\s*(date|datetime|text|trim|upper|nz|left|drcr)\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    if (textCall.match(expr).hasMatch()) return Qt::AlignLeft;
    // An & anywhere marks a text: 'No. ' & no goes left, while qty * rate and sum(qty) pass all
    // these tests and go right.
    if (expr.contains(QLatin1Char('&')) || expr.trimmed().startsWith(QLatin1Char('\''))) return Qt::AlignLeft;
    return Qt::AlignRight;
}

// A column's "w" is a share, not a length: the shares are scaled so that the columns together fill
// the content width exactly. On 186 mm, shares of 10, 20 and 32 add up to 62, so one share is 3 mm
// and the columns are 30, 60 and 96 mm wide. A column without "w" counts as 10.
bool Parser::parseColumns(const QJsonArray &a)
{
    qreal total = 0;
    for (const QJsonValue &v : a) total += v.toObject().value(QStringLiteral("w")).toDouble(10);
    // No columns is no error, as a template may consist of its own bands alone. Leaving here also
    // keeps the division below from a total of zero.
    if (total <= 0) return true;
    const qreal scale = width() / total;
    qreal x = 0;
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        Column c;
        c.head = o.value(QStringLiteral("head")).toString();
        c.value = o.value(QStringLiteral("value")).toString();
        const QJsonValue sum = o.value(QStringLiteral("sum"));
        // `true` sums the column's own value, so "qty" gets the total "sum(qty)"; a string is an
        // expression of its own. Anything else leaves the total empty, and totalsBand() passes the
        // column over.
        if (sum.isBool() && sum.toBool()) c.sum = QStringLiteral("sum(%1)").arg(c.value);
        else if (sum.isString()) c.sum = sum.toString();
        c.w = o.value(QStringLiteral("w")).toDouble(10) * scale;
        c.x = x;
        x += c.w;
        c.align = alignOf(o.value(QStringLiteral("align")).toString(), defaultAlign(c.value));
        c.font = ReportFont::parse(o.value(QStringLiteral("font")).toString(), m_font);
        c.format = o.value(QStringLiteral("format")).toString();
        c.zeroBlank = o.value(QStringLiteral("zeroBlank")).toBool(false);
        c.wrap = o.value(QStringLiteral("wrap")).toBool(false);
        c.shrink = o.value(QStringLiteral("shrink")).toBool(false);
        c.tag = o.value(QStringLiteral("tag")).toString();
        // The tag is what "under" looks for and what heading and total tags are made from. Without
        // one given, a bare name serves, else the heading: value "[amount]" is tagged "amount",
        // and "qty * rate" under "Value" is tagged "Value".
        if (c.tag.isEmpty()) c.tag = isPlainIdentifier(c.value) ? identifierOf(c.value) : c.head;
        m_columns.append(c);
    }
    return true;
}

// Reads one item, with lengths in millimetres counted from the top left of its band's content.
// Without "w" and "h" it takes what remains to the right and below. `out` is written only when
// everything was read.
bool Parser::parseItem(const QJsonObject &o, qreal bandHeight, ReportItem *out)
{
    ReportItem it;
    it.font = ReportFont::parse(o.value(QStringLiteral("font")).toString(), m_font);
    const qreal cw = width();
    // A value that is not a number counts as missing and gives the fallback, which is already in
    // page units and so does not go through mm().
    auto coord = [&](const char *key, qreal fallback) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isDouble() ? mm(v.toDouble()) : fallback;
    };
    qreal x = coord("x", 0);
    // With a content width of 186 mm, x = -30 becomes 156, and the default width is then the
    // remaining 30 mm.
    if (x < 0) x += cw; // counted from the right edge
    const qreal y = coord("y", 0);
    qreal w = coord("w", cw - x);
    // A total placed "under" a column stands exactly where that column's
    // figures stand, so that it adds up visibly under them.
    const Column *under = nullptr;
    if (o.contains(QStringLiteral("under"))) {
        const QString name = o.value(QStringLiteral("under")).toString();
        // The search does not stop at a match, so the last column with that tag or heading is the
        // one used. The pointer into m_columns stays good because the columns are complete before
        // any band is parsed.
        for (const Column &c : m_columns)
            if (c.tag.compare(name, Qt::CaseInsensitive) == 0 || c.head.compare(name, Qt::CaseInsensitive) == 0) under = &c;
        if (!under) return fail(QStringLiteral("no column \"%1\" to stand under").arg(name));
        // The same 1 mm inset that columnDetail() and totalsBand() leave on both sides; with
        // another value the figures would no longer line up. The column's place overrides an "x"
        // or "w" the item gives.
        const qreal pad = mm(1);
        x = under->x + pad;
        w = under->w - 2 * pad;
    }
    const qreal h = coord("h", bandHeight - y);
    it.rect = QRectF(x, y, w, h);
    // When an item has several of these keys, the first in this chain decides its kind. "text" is
    // a fixed label and is quoted; "value" is an expression and goes in as written.
    if (o.contains(QStringLiteral("text"))) {
        it.kind = ReportItem::Text;
        it.expression = quoted(o.value(QStringLiteral("text")).toString());
    } else if (o.contains(QStringLiteral("value"))) {
        it.kind = ReportItem::Text;
        it.expression = o.value(QStringLiteral("value")).toString();
    } else if (o.contains(QStringLiteral("line"))) {
        const QJsonArray l = o.value(QStringLiteral("line")).toArray();
        if (l.size() != 4) return fail(QStringLiteral("a line takes [x1, y1, x2, y2]"));
        it.kind = ReportItem::Line;
        // For a line the rectangle is just a pair of end points, so its width or height may be
        // zero or negative. Negative x values count from the right edge, as above.
        qreal x1 = mm(l.at(0).toDouble()), x2 = mm(l.at(2).toDouble());
        if (x1 < 0) x1 += cw;
        if (x2 < 0) x2 += cw;
        it.rect = QRectF(QPointF(x1, mm(l.at(1).toDouble())), QPointF(x2, mm(l.at(3).toDouble())));
    } else if (o.contains(QStringLiteral("hline"))) {
        it.kind = ReportItem::Line;
        const qreal ly = mm(o.value(QStringLiteral("hline")).toDouble());
        it.rect = QRectF(QPointF(x, ly), QPointF(x + w, ly));
    } else if (o.contains(QStringLiteral("box"))) {
        const QJsonArray b = o.value(QStringLiteral("box")).toArray();
        if (b.size() != 4) return fail(QStringLiteral("a box takes [x, y, w, h]"));
        it.kind = ReportItem::Box;
        qreal bx = mm(b.at(0).toDouble());
        if (bx < 0) bx += cw;
        // A width of zero or less is measured back from the right edge: on 186 mm, a box at x = 10
        // with width -5 becomes 171 mm wide and ends at 181.
        qreal bw = mm(b.at(2).toDouble());
        if (bw <= 0) bw += cw - bx;
        it.rect = QRectF(bx, mm(b.at(1).toDouble()), bw, mm(b.at(3).toDouble()));
        it.fill = o.value(QStringLiteral("fill")).toBool(false);
    } else if (o.contains(QStringLiteral("picture"))) {
        it.kind = ReportItem::Picture;
        it.picture = o.value(QStringLiteral("picture")).toString();
        // Works because parse() loads the pictures before the bands. The lookup is in this
        // template's own pictures, so a sub-report has to list those it uses itself.
        if (!m_t.pictures.contains(it.picture))
            return fail(QStringLiteral("picture \"%1\" is not embedded").arg(it.picture));
    } else if (o.contains(QStringLiteral("image"))) {
        it.kind = ReportItem::Image;
        it.expression = o.value(QStringLiteral("image")).toString();
    } else if (o.contains(QStringLiteral("barcode"))) {
        it.kind = ReportItem::Barcode;
        it.expression = o.value(QStringLiteral("barcode")).toString();
    } else {
        return fail(QStringLiteral("an item without text, value, line, box, picture, image or barcode"));
    }
    // The item's own "align" comes first, then that of the column it stands under, then the guess
    // from its expression. Fixed labels go left without a guess.
    it.align = alignOf(o.value(QStringLiteral("align")).toString(),
                       under ? under->align
                             : (it.kind == ReportItem::Text && !o.contains(QStringLiteral("text")) ? defaultAlign(it.expression)
                                                                                                  : Qt::AlignLeft));
    // Pictures, images and barcodes are centred unless told otherwise, which replaces the choice
    // just made.
    if (it.kind == ReportItem::Picture || it.kind == ReportItem::Image || it.kind == ReportItem::Barcode)
        it.align = alignOf(o.value(QStringLiteral("align")).toString(), Qt::AlignHCenter);
    it.format = o.value(QStringLiteral("format")).toString();
    it.zeroBlank = o.value(QStringLiteral("zeroBlank")).toBool(false);
    it.wrap = o.value(QStringLiteral("wrap")).toBool(false);
    // A label the form prints as it stands is set smaller rather than cut.
    it.shrink = o.value(QStringLiteral("shrink"))
                    .toBool(it.font.size >= 10 || o.contains(QStringLiteral("text")) || showsCode(it.expression));
    it.pen = o.value(QStringLiteral("pen")).toDouble(0.5);
    it.dashed = o.value(QStringLiteral("dashed")).toBool(m_slipLook && it.kind == ReportItem::Line);
    it.tag = o.value(QStringLiteral("tag")).toString();
    // Lines and boxes get no tag by themselves. Other items are tagged with the bare name they
    // print; a quoted label is no bare name and stays untagged.
    if (it.tag.isEmpty() && it.kind != ReportItem::Line && it.kind != ReportItem::Box && isPlainIdentifier(it.expression))
        it.tag = identifierOf(it.expression);
    it.visible = o.value(QStringLiteral("visible")).toString();
    *out = it;
    return true;
}

// Reads a band the template spells out itself. The height is needed before the items, because an
// item without "h" reaches down to the band's bottom. If one item fails, `out` is left as it was.
bool Parser::parseBand(const QJsonValue &v, ReportBand::Kind kind, ReportBand *out)
{
    ReportBand b;
    b.kind = kind;
    const QJsonObject o = v.toObject();
    b.height = mm(o.value(QStringLiteral("h")).toDouble(0));
    for (const QJsonValue &iv : o.value(QStringLiteral("items")).toArray()) {
        ReportItem it;
        if (!parseItem(iv.toObject(), b.height, &it)) return false;
        b.items.append(it);
    }
    b.keepWithNext = o.value(QStringLiteral("keepWithNext")).toBool(false);
    b.visible = o.value(QStringLiteral("visible")).toString();
    // At least one across: zero or a negative number counts as 1.
    b.across = qMax(1, o.value(QStringLiteral("across")).toInt(1));
    b.acrossGap = mm(o.value(QStringLiteral("gap")).toDouble(0));
    b.newPageAfter = o.value(QStringLiteral("newPageAfter")).toBool(false);
    *out = b;
    return true;
}

// Builds the standard head for a style, from the top down, with b.height as the running position.
// With company and caption present, "report" comes to 7 + 6 + 5 + 1.5 = 19.5 mm. A style not named
// here gives an empty band.
ReportBand Parser::headSegment(const QString &style) const
{
    ReportBand b;
    // Appends one line of text at full width and moves the running height past it. The font words
    // build on the template's font; those starting with "r" drop its bold, italic and underline
    // first.
    auto line = [&](qreal h, const QString &expr, const QString &font, Qt::Alignment align = Qt::AlignHCenter) {
        ReportItem it;
        it.kind = ReportItem::Text;
        it.expression = expr;
        it.font = ReportFont::parse(font, m_font);
        it.align = align;
        it.shrink = true;
        // A caption may be a letter's address block, a line each.
        it.lineBreaks = expr == m_caption;
        it.rect = QRectF(0, b.height, width(), mm(h));
        b.items.append(it);
        b.height += mm(h);
    };
    if (style == QLatin1String("report")) {
        if (!m_company.isEmpty()) line(7, m_company, QStringLiteral("r b14"));
        line(6, QStringLiteral("title()"), QStringLiteral("r b11"));
        if (!m_caption.isEmpty()) line(5, m_caption, QStringLiteral("r 8.5"));
        b.height += mm(1.5);
    } else if (style == QLatin1String("letter")) {
        if (!m_company.isEmpty()) line(10, m_company, QStringLiteral("serif b18"));
        ReportItem rule;
        rule.kind = ReportItem::Line;
        rule.pen = 1.2;
        rule.rect = QRectF(QPointF(0, b.height + mm(0.5)), QPointF(width(), b.height + mm(0.5)));
        b.items.append(rule);
        b.height += mm(2.5);
        // The form's name stands boxed under the letter head.
        const qreal bw = mm(70);
        ReportItem box;
        box.kind = ReportItem::Box;
        box.fill = true;
        box.pen = 0.8;
        // The box adds no height of its own, so the title line that follows takes the same 7.5 mm
        // and stands inside it.
        box.rect = QRectF((width() - bw) / 2, b.height, bw, mm(7.5));
        b.items.append(box);
        line(7.5, QStringLiteral("upper(title())"), QStringLiteral("r b12"));
        b.height += mm(1);
        if (!m_caption.isEmpty()) line(5, m_caption, QStringLiteral("r 8.5"));
        b.height += mm(2);
    } else if (style == QLatin1String("slip")) {
        if (!m_company.isEmpty()) line(5.5, m_company, QStringLiteral("r b11"));
        line(4.5, QStringLiteral("upper(title())"), QStringLiteral("r b8.5"));
        if (!m_caption.isEmpty()) line(4, m_caption, QStringLiteral("r 7.5"));
        b.height += mm(1);
    } else if (style == QLatin1String("sub")) {
        line(6, QStringLiteral("title()"), QStringLiteral("r bu9.5"), Qt::AlignLeft);
    }
    return b;
}

// One heading per column between two rules. The texts and the lower rule use the height before the
// last 0.8 mm are added: normally 6 mm, with rules at 0.3 and 5.7, and 6.8 in all. Without columns
// the band stays empty and adds nothing to the page.
ReportBand Parser::headings() const
{
    ReportBand b;
    if (m_columns.isEmpty()) return b;
    const qreal pad = mm(1);
    b.height = mm(m_slipLook ? 5 : 6);
    for (const Column &c : m_columns) {
        ReportItem it;
        it.kind = ReportItem::Text;
        it.expression = quoted(c.head);
        it.font = ReportFont::parse(QStringLiteral("b"), m_font);
        it.align = c.align;
        it.shrink = true; // a heading is never cut: "Opening Qty", not "Opening Qt"
        it.rect = QRectF(c.x + pad, 0, c.w - 2 * pad, b.height);
        // The prefix keeps a heading's tag apart from that of the cell below it, which bears the
        // column's tag alone.
        it.tag = QStringLiteral("head:") + c.tag;
        b.items.append(it);
    }
    ReportItem top;
    top.kind = ReportItem::Line;
    top.pen = m_slipLook ? 0.6 : 0.9;
    top.dashed = m_slipLook;
    top.rect = QRectF(QPointF(0, mm(0.3)), QPointF(width(), mm(0.3)));
    ReportItem bottom = top;
    bottom.pen = 0.6;
    bottom.rect = QRectF(QPointF(0, b.height - mm(0.3)), QPointF(width(), b.height - mm(0.3)));
    b.items << top << bottom;
    b.height += mm(0.8);
    return b;
}

// The detail row used when the template spells out none: one text per column, over the full row
// height. A code field is set smaller even if its column did not ask for it.
ReportBand Parser::columnDetail() const
{
    ReportBand b;
    b.kind = ReportBand::Detail;
    b.height = m_rowHeight;
    const qreal pad = mm(1);
    for (const Column &c : m_columns) {
        ReportItem it;
        it.kind = ReportItem::Text;
        it.expression = c.value;
        it.font = c.font;
        it.align = c.align;
        it.format = c.format;
        it.zeroBlank = c.zeroBlank;
        it.wrap = c.wrap;
        it.shrink = c.shrink || showsCode(c.value);
        it.tag = c.tag;
        it.rect = QRectF(c.x + pad, 0, c.w - 2 * pad, b.height);
        b.items.append(it);
    }
    return b;
}

// Serves both group footers and the grand total. `labelExpr` is an expression, so a fixed label
// must come quoted. With neither a label nor a summed column the band comes back empty, without
// height.
ReportBand Parser::totalsBand(ReportBand::Kind kind, const QString &labelExpr, const QString &tagPrefix,
                              bool grand) const
{
    ReportBand b;
    b.kind = kind;
    const qreal pad = mm(1);
    int firstSum = -1;
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_columns.at(i).sum.isEmpty()) {
            firstSum = i;
            break;
        }
    if (firstSum < 0 && labelExpr.isEmpty()) return b;
    b.height = mm(grand ? 7 : 6);
    const qreal textTop = mm(0.6);
    const qreal textH = mm(grand ? 5.2 : 4.8);
    if (!labelExpr.isEmpty()) {
        ReportItem label;
        label.kind = ReportItem::Text;
        label.expression = labelExpr;
        label.font = ReportFont::parse(QStringLiteral("b"), m_font);
        // The label gets the room before the first summed column and stands right-aligned against
        // it: with that column at 60 mm it runs from 1 to 59 mm, and it is kept at least 10 mm
        // wide. Without sums the whole width counts, and the label goes left.
        const qreal right = firstSum > 0 ? m_columns.at(firstSum).x : (firstSum == 0 ? m_columns.at(0).x : width());
        label.align = firstSum > 0 ? Qt::AlignRight : Qt::AlignLeft;
        label.rect = QRectF(pad, textTop, qMax(mm(10), right - 2 * pad), textH);
        if (firstSum == 0) label.rect = QRectF(pad, textTop, width() - 2 * pad, textH);
        label.tag = tagPrefix + QStringLiteral("label");
        b.items.append(label);
    }
    for (const Column &c : m_columns) {
        if (c.sum.isEmpty()) continue;
        ReportItem it;
        it.kind = ReportItem::Text;
        it.expression = c.sum;
        // Bold is laid over the column's own font, so a total keeps the family and size of the
        // figures above it.
        it.font = ReportFont::parse(QStringLiteral("b"), c.font);
        it.align = Qt::AlignRight;
        it.format = c.format;
        it.tag = tagPrefix + c.tag;
        it.rect = QRectF(c.x + pad, textTop, c.w - 2 * pad, textH);
        b.items.append(it);
        ReportItem over;
        over.kind = ReportItem::Line;
        over.pen = 0.5;
        over.dashed = m_slipLook;
        over.rect = QRectF(QPointF(c.x + pad, mm(0.3)), QPointF(c.x + c.w - pad, mm(0.3)));
        b.items.append(over);
        if (grand) {
            // The accountant's double rule under a grand total.
            ReportItem under = over;
            // Moves the rule above the figure to just below it: 0.3 + (0.6 + 5.2 + 0.2 - 0.3) puts
            // it at 6.0 mm, and its twin at 6.6, both within the 7 mm of a grand total's band.
            under.rect.translate(0, textTop + textH + mm(0.2) - mm(0.3));
            ReportItem under2 = under;
            under2.rect.translate(0, mm(0.6));
            b.items << under << under2;
        }
    }
    // White space after a group's total, before whatever follows it.
    if (!grand) b.height += mm(1.5);
    return b;
}

// A rule with the footer text and the page number below it. "none" gives an empty band, "slip" a
// centred, wrapping text without a page number. A style not named here is laid out like the
// standard one, where the text ends 30 mm before the right edge and the page number takes those 30
// mm.
ReportBand Parser::footerBand(const QString &style) const
{
    ReportBand b;
    b.kind = ReportBand::PageFooter;
    if (style == QLatin1String("none")) return b;
    b.height = mm(m_slipLook ? 9 : 8);
    ReportItem rule;
    rule.kind = ReportItem::Line;
    rule.pen = 0.5;
    rule.dashed = m_slipLook;
    rule.rect = QRectF(QPointF(0, mm(1)), QPointF(width(), mm(1)));
    b.items.append(rule);
    ReportItem foot;
    foot.kind = ReportItem::Text;
    foot.expression = m_footer.isEmpty() ? QStringLiteral("''") : m_footer;
    foot.font = ReportFont::parse(QStringLiteral("r i7"), m_font);
    foot.tag = QStringLiteral("footer");
    ReportItem page;
    page.kind = ReportItem::Text;
    page.expression = QStringLiteral("'Page ' & page()");
    page.font = ReportFont::parse(QStringLiteral("r 7"), m_font);
    page.align = Qt::AlignRight;
    page.tag = QStringLiteral("page");
    if (style == QLatin1String("slip")) {
        foot.align = Qt::AlignHCenter;
        foot.wrap = true;
        foot.rect = QRectF(0, mm(1.6), width(), mm(7));
        b.items.append(foot);
        return b;
    }
    if (style == QLatin1String("letter")) {
        foot.align = Qt::AlignHCenter;
        foot.rect = QRectF(mm(20), mm(1.5), width() - mm(40), mm(5));
    } else {
        foot.align = Qt::AlignLeft;
        foot.rect = QRectF(0, mm(1.5), width() - mm(30), mm(5));
    }
    page.rect = QRectF(width() - mm(30), mm(1.5), mm(30), mm(5));
    b.items << foot << page;
    return b;
}

// Reads one template. `parentPage` is set for a sub-report, which then takes that page and does
// not read a "page" of its own. The order of the steps matters: page, fields, calcs, pictures,
// look and font, columns, and only then the bands that draw on all of them.
bool Parser::parse(const QJsonObject &o, const ReportPageSetup *parentPage, QString *error)
{
    // Every way out goes through here, so the message reaches the caller on failure and `error` is
    // left alone on success. `error` may be null.
    auto done = [&](bool ok) {
        if (!ok && error) *error = m_error;
        return ok;
    };
    m_t.name = o.value(QStringLiteral("name")).toString();
    if (m_t.name.isEmpty()) return done(fail(QStringLiteral("a template without a name")));
    m_t.title = o.value(QStringLiteral("title")).toString();
    m_sub = parentPage != nullptr;
    if (parentPage) m_t.page = *parentPage;
    else if (!parsePage(o.value(QStringLiteral("page")).isUndefined() ? QJsonValue(QStringLiteral("A4"))
                                                                        : o.value(QStringLiteral("page"))))
        return done(false);
    if (!parseFields(o.value(QStringLiteral("fields")).toArray())) return done(false);
    for (const QJsonValue &v : o.value(QStringLiteral("formulas")).toArray()) m_t.formulaNames << v.toString();
    const QJsonValue dec = o.value(QStringLiteral("decimals"));
    // Kept as a string: a number 3 becomes "3", a string is taken as it is, and anything else
    // means "2".
    m_t.decimals = dec.isDouble() ? QString::number(dec.toInt()) : dec.toString(QStringLiteral("2"));
    const QJsonObject calc = o.value(QStringLiteral("calc")).toObject();
    // A QJsonObject runs through its keys in sorted order, so the calcs are stored by name and not
    // in the order they were written.
    for (auto it = calc.begin(); it != calc.end(); ++it) m_t.calcs.append({it.key(), it.value().toString()});
    const QJsonObject pics = o.value(QStringLiteral("pictures")).toObject();
    for (auto it = pics.begin(); it != pics.end(); ++it) {
        // The key is the name items use, the value is what the loader is given. Without a loader
        // the image is null, so a template that lists pictures then fails here.
        const QImage img = m_pictures ? m_pictures(it.value().toString()) : QImage();
        if (img.isNull()) return done(fail(QStringLiteral("picture %1 cannot be read").arg(it.value().toString())));
        m_t.pictures.insert(it.key(), img);
    }

    const QString head = o.value(QStringLiteral("head")).toString(m_sub ? QStringLiteral("sub") : QStringLiteral("report"));
    // A sub-report has copied its parent's page, so on a roll it gets the slip look too, although
    // its own head is "sub".
    m_slipLook = head == QLatin1String("slip") || m_t.page.roll;
    // The same test decides below whether the head goes into the report header or into the page
    // header.
    m_t.reportHeaderFirst = head != QLatin1String("report");
    // The base for the fonts of columns, items and standard pieces, so it has to be set before any
    // of them is built.
    m_font = ReportFont::parse(o.value(QStringLiteral("font")).toString(), ReportFont());
    if (o.contains(QStringLiteral("rowHeight"))) m_rowHeight = mm(o.value(QStringLiteral("rowHeight")).toDouble());
    else if (m_slipLook) m_rowHeight = mm(4.2);
    // The test is for the key, not for a text: an absent key keeps the default, while an empty
    // string is taken over and drops the line.
    if (o.contains(QStringLiteral("company"))) m_company = o.value(QStringLiteral("company")).toString();
    if (o.contains(QStringLiteral("caption"))) m_caption = o.value(QStringLiteral("caption")).toString();
    if (o.contains(QStringLiteral("footer"))) m_footer = o.value(QStringLiteral("footer")).toString();
    if (!parseColumns(o.value(QStringLiteral("columns")).toArray())) return done(false);

    // A missing, null or true/false value is no error and leaves an empty band with its kind set.
    // That lets "detail": false be dealt with further down. A string, such as a page footer's
    // style, gives a band without items or height, and the style is read later.
    auto explicitBand = [&](const char *key, ReportBand::Kind kind, ReportBand *out) {
        out->kind = kind;
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull() || v.isBool()) return true;
        return parseBand(v, kind, out);
    };
    ReportBand top, rh, ph, det, rf, pf;
    if (!explicitBand("top", ReportBand::ReportHeader, &top) || !explicitBand("reportHeader", ReportBand::ReportHeader, &rh) || !explicitBand("pageHeader", ReportBand::PageHeader, &ph)
        || !explicitBand("detail", ReportBand::Detail, &det) || !explicitBand("reportFooter", ReportBand::ReportFooter, &rf)
        || !explicitBand("pageFooter", ReportBand::PageFooter, &pf))
        return done(false);
    const bool showHeadings = o.value(QStringLiteral("headings")).toBool(true);

    // Report header: the letter head of a document, the top of a slip, then the form's own.
    // "top" stands above the standard head: the picture over a slip's shop name.
    m_t.reportHeader.kind = ReportBand::ReportHeader;
    if (head != QLatin1String("report")) m_t.reportHeader.appendBelow(top);
    if (head == QLatin1String("letter") || head == QLatin1String("slip") || head == QLatin1String("sub"))
        m_t.reportHeader.appendBelow(headSegment(head));
    m_t.reportHeader.appendBelow(rh);
    // appendBelow() gathers the flag from all pieces; here the form's own header alone decides.
    m_t.reportHeader.keepWithNext = rh.keepWithNext;
    // A sub-report's headings follow its own title; a report's stand at the top of every page.
    m_t.pageHeader.kind = ReportBand::PageHeader;
    if (head == QLatin1String("report")) {
        m_t.pageHeader.appendBelow(top);
        m_t.pageHeader.appendBelow(headSegment(head));
    }
    m_t.pageHeader.appendBelow(ph);
    if (showHeadings) {
        if (m_sub) {
            m_t.reportHeader.appendBelow(headings());
            // Keeps a sub-report's headings from being parted from what comes next. It must follow
            // the line that sets the flag from the form's own header, which would undo it.
            m_t.reportHeader.keepWithNext = true;
        } else {
            m_t.pageHeader.appendBelow(headings());
        }
    }
    // "detail": false prints no row of its own: a summary shows its group totals only.
    const QJsonValue detailValue = o.value(QStringLiteral("detail"));
    // Three cases: `false` prints no detail, a band of its own is taken as it is, and everything
    // else falls back to the row made from the columns.
    if (detailValue.isBool() && !detailValue.toBool()) m_t.detail = ReportBand();
    else m_t.detail = det.isEmpty() ? columnDetail() : det;
    m_t.detail.kind = ReportBand::Detail;
    // A list of only some rows (the products due for re-order) prints the detail when this holds.
    if (o.contains(QStringLiteral("detailVisible"))) m_t.detail.visible = o.value(QStringLiteral("detailVisible")).toString();

    const QJsonArray groups = o.value(QStringLiteral("groups")).toArray();
    for (int level = 0; level < groups.size(); ++level) {
        const QJsonObject g = groups.at(level).toObject();
        ReportGroup group;
        group.by = g.value(QStringLiteral("by")).toString();
        // Without an expression to group by there is nothing to tell one group from the next, so
        // this fails instead of being skipped.
        if (group.by.isEmpty()) return done(fail(QStringLiteral("a group without \"by\"")));
        group.sort = g.value(QStringLiteral("sort")).toBool(true);
        group.header.kind = ReportBand::GroupHeader;
        group.footer.kind = ReportBand::GroupFooter;
        // "headBand" is a whole band and wins over "head", which is an expression for a single
        // line. With neither, the header has no items.
        if (g.contains(QStringLiteral("headBand"))) {
            if (!parseBand(g.value(QStringLiteral("headBand")), ReportBand::GroupHeader, &group.header)) return done(false);
        } else if (g.contains(QStringLiteral("head"))) {
            ReportItem it;
            it.kind = ReportItem::Text;
            it.expression = g.value(QStringLiteral("head")).toString();
            // Bold and half a point larger than the template's font: a base of 9 gives the word
            // "b9.5".
            it.font = ReportFont::parse(QStringLiteral("b") + QString::number(m_font.size + 0.5), m_font);
            it.rect = QRectF(mm(1), mm(1), width() - mm(2), mm(5));
            it.tag = QStringLiteral("group%1").arg(level + 1);
            group.header.items.append(it);
            group.header.height = mm(6.2);
        }
        // Holds for every group header, also for one from "headBand", so that it is not left alone
        // at the foot of a page.
        group.header.keepWithNext = true;
        if (g.contains(QStringLiteral("footBand"))) {
            if (!parseBand(g.value(QStringLiteral("footBand")), ReportBand::GroupFooter, &group.footer)) return done(false);
        } else if (g.value(QStringLiteral("sums")).toBool(true)) {
            // "foot" is passed on as an expression, unlike the grand total's label, which is
            // quoted for the template. The tag prefix carries the level counted from 1, so the
            // first group's total of "qty" is tagged "group1sum:qty".
            group.footer = totalsBand(ReportBand::GroupFooter, g.value(QStringLiteral("foot")).toString(),
                                      QStringLiteral("group%1sum:").arg(level + 1), false);
        }
        // Set only now, because parseBand() and totalsBand() replace the whole band and would wipe
        // out a value set earlier.
        group.header.visible = g.value(QStringLiteral("headVisible")).toString();
        group.footer.newPageAfter = g.value(QStringLiteral("newPage")).toBool(false);
        m_t.groups.append(group);
    }

    m_t.reportFooter.kind = ReportBand::ReportFooter;
    const QJsonValue grand = o.value(QStringLiteral("grandTotal"));
    if (!(grand.isBool() && !grand.toBool())) {
        // A string becomes the label as plain text; a missing value or `true` gives the usual one,
        // and `false` leaves the total out.
        const QString label = grand.isString() ? quoted(grand.toString()) : QStringLiteral("'Grand Total'");
        bool anySum = false;
        // The check is needed because totalsBand() would otherwise return a band with the label
        // alone, as it does for groups.
        for (const Column &c : m_columns) anySum = anySum || !c.sum.isEmpty();
        if (anySum) m_t.reportFooter.appendBelow(totalsBand(ReportBand::ReportFooter, label, QStringLiteral("total:"), true));
    }
    m_t.reportFooter.appendBelow(rf);

    m_t.pageFooter.kind = ReportBand::PageFooter;
    // A band of its own replaces the standard footer outright. A sub-report without one gets no
    // page footer; any other template gets the style it names, or the one that goes with its head.
    if (!pf.isEmpty()) {
        m_t.pageFooter = pf;
    } else if (!m_sub) {
        const QString style = o.value(QStringLiteral("pageFooter")).toString(
            head == QLatin1String("letter") ? QStringLiteral("letter")
                                            : (head == QLatin1String("slip") ? QStringLiteral("slip") : QStringLiteral("standard")));
        m_t.pageFooter = footerBand(style);
    }

    for (const QJsonValue &sv : o.value(QStringLiteral("subreports")).toArray()) {
        auto sub = std::make_shared<ReportTemplate>();
        Parser p(*sub, m_pictures);
        QString why;
        // Sub-reports come last and get this template's finished page. They may hold sub-reports
        // in turn, through this same call.
        if (!p.parse(sv.toObject(), &m_t.page, &why)) return done(fail(why));
        m_t.subreports.append(sub);
    }
    return done(true);
}

} // namespace

// Gives a complete template or a null pointer, never a half-read one. The loader is called only
// while reading, as the template keeps the images themselves, so it need not outlive this call.
// `error` may be null.
std::shared_ptr<ReportTemplate> ReportTemplate::fromJson(const QByteArray &json, QString *error, const PictureLoader &pictures)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Catches broken JSON as well as a document whose root is not an object, such as a list.
    if (!doc.isObject()) {
        if (error) *error = QStringLiteral("not a template: %1 at %2").arg(pe.errorString()).arg(pe.offset);
        return nullptr;
    }
    auto t = std::make_shared<ReportTemplate>();
    Parser p(*t, pictures);
    if (!p.parse(doc.object(), nullptr, error)) return nullptr;
    return t;
}
