#pragma once
// A report template: the printed form of one report, kept as data (one JSON
// file a template inside the report library). It names the record fields the
// form reads, in the order a window's columns must come, the formula slots a
// window fills by position (1 company name, 2 caption, 3 letter-head footer
// as a rule), its sub-reports, and the bands of the form:
//
//   report header   once, on the first page (letter head, party block)
//   page header     every page (company, title, column headings)
//   group header    when a group starts (account type, party)
//   detail          once a row
//   group footer    when a group ends (its totals)
//   report footer   once, after the last row (grand total, signatures)
//   page footer     foot of every page (letter-head footer, page number)
//
// Positions are kept in points (1/72 inch); the files give millimetres.
// Column lists in a file are shorthand: they are expanded here into the
// positioned items of the page header, the detail and the totals, so the
// layout only ever sees bands of positioned items.

#include "ReportField.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct ReportFont
{
    QString family = QStringLiteral("Noto Sans");
    qreal size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // "b9", "i7.5", "bu11", "mono b9", "serif b16".
    static ReportFont parse(const QString &fontText);
    static ReportFont parse(const QString &fontText, const ReportFont &base);
    bool operator==(const ReportFont &o) const
    {
        return family == o.family && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline;
    }
};

struct ReportItem
{
    enum Kind { Text, Line, Box, Picture, Image, Barcode };
    Kind kind = Text;
    QRectF rect;             // within the band; a line runs from topLeft to bottomRight
    QString expression;      // text, image and bar-code items
    Qt::Alignment align = Qt::AlignLeft;
    ReportFont font;
    QString format;          // amount, qty, rate, int, date, datetime, drcr, text; empty: by value
    bool zeroBlank = false;  // a zero amount prints as nothing
    bool wrap = false;       // long text wraps inside its cell instead of being cut
    bool shrink = false;     // long text is set smaller to fit (headings); amounts and dates always are
    // The text's own line breaks start new lines, flush left (an address
    // block): the band grows a line for each, and what stands below the
    // item moves down with it.
    bool lineBreaks = false;
    qreal pen = 0.5;         // line width, points
    bool dashed = false;
    bool fill = false;       // a box shaded light grey
    QString tag;             // the column the item belongs to, for reading a layout back
    QString visible;         // printed only when this expression is true
    QString picture;         // name of an embedded picture
};

struct ReportBand
{
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
    Kind kind = Detail;
    qreal height = 0;
    QList<ReportItem> items;
    bool keepWithNext = false;
    QString visible;
    int across = 1;      // labels: this many detail bands side by side
    qreal acrossGap = 0;
    bool newPageAfter = false;

    bool isEmpty() const { return height <= 0 && items.isEmpty(); }
    // Puts another band's items below this band's, growing it.
    void appendBelow(const ReportBand &other);
};

struct ReportGroup
{
    QString by;        // the expression whose change starts a new group
    bool sort = true;  // rows are put in order of the group before printing
    ReportBand header;
    ReportBand footer;
};

struct ReportPageSetup
{
    QSizeF size;        // points
    QMarginsF margins;  // points
    bool roll = false;  // slip printer: the page is as long as what it holds
    qreal contentWidth() const { return size.width() - margins.left() - margins.right(); }
};

class ReportTemplate
{
public:
    using PictureLoader = std::function<QImage(const QString &fileName)>;

    // Parses one template file. Pictures are asked of the loader by file name.
    static std::shared_ptr<ReportTemplate> fromJson(const QByteArray &json, QString *error,
                                                    const PictureLoader &pictures = {});

    QString name;
    QString title;
    ReportPageSetup page;
    // A form's letter head (its report header) stands above the page header on
    // the first page; a listing's own report header goes under its page head.
    bool reportHeaderFirst = true;
    QList<ReportField> fields;
    QStringList formulaNames;      // slot 1 first
    QString decimals;              // expression giving the decimals of amounts
    QList<QPair<QString, QString>> calcs; // named expressions usable like fields
    QHash<QString, QImage> pictures;
    ReportBand reportHeader;
    ReportBand pageHeader;
    QList<ReportGroup> groups;
    ReportBand detail;
    ReportBand reportFooter;
    ReportBand pageFooter;
    QList<std::shared_ptr<const ReportTemplate>> subreports;

    int fieldIndex(const QString &fieldName) const; // case-insensitive; -1 when absent
    int formulaCount() const { return int(formulaNames.size()); }
    QStringList fieldNames() const;
    QStringList subreportNames() const;
    // Every band of the form, for checks over all templates.
    QList<const ReportBand *> bands() const;
};

namespace ReportUnits {
constexpr qreal pointsPerMm = 72.0 / 25.4;
inline qreal mm(qreal v) { return v * pointsPerMm; }
}
