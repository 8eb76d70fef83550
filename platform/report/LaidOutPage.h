#pragma once
// A page of a report as it will be printed: every text, rule, box, picture
// and bar code with its place on the paper, in points from the top left
// corner. The printer, the PDF file and the viewer all paint these same
// pages, and tests read them back (which texts, on which page, in which column).

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct LaidOutItem
{
    enum Kind : quint8 { Text, Line, Box, Picture, Barcode };
    Kind kind = Text;
    quint8 band = 0;        // ReportBand::Kind it came from
    bool wrap = false;
    bool dashed = false;
    bool fill = false;
    bool cut = false;       // the text did not fit its box, even set smaller, and was cut short
    quint16 font = 0;       // index into the layout's fonts
    Qt::Alignment align = Qt::AlignLeft;
    qint16 section = 0;     // 0 the report itself, 1.. its sub-reports in order
    int row = -1;           // the data row it shows, -1 for none
    qreal pen = 0;
    QRectF rect;
    QPointF origin;         // start of the base line of a one-line text
    QString text;           // the text, or what a bar code holds
    QString column;         // the template's tag: a field name, "total:Debit", "head:Debit" ...
    QImage image;
};

struct LaidOutPage
{
    int number = 0;         // 1 for the first page; 0 for no page
    QSizeF size;            // points
    QList<LaidOutItem> items;

    bool isNull() const { return number == 0; }
    QStringList texts() const
    {
        QStringList out;
        for (const LaidOutItem &i : items)
            if (i.kind == LaidOutItem::Text && !i.text.isEmpty()) out << i.text;
        return out;
    }
    // The texts of one column (tag) in the order they stand on the page.
    QStringList column(const QString &tag, int section = -1) const
    {
        QStringList out;
        for (const LaidOutItem &i : items)
            if (i.kind == LaidOutItem::Text && i.column == tag && (section < 0 || i.section == section)) out << i.text;
        return out;
    }
    const LaidOutItem *find(const QString &tag, int row = -1, int section = -1) const
    {
        for (const LaidOutItem &i : items)
            if (i.column == tag && (row < 0 || i.row == row) && (section < 0 || i.section == section)) return &i;
        return nullptr;
    }
};
