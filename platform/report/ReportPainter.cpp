/*
 * Draws laid-out pages, measured in points, onto a paint device by multiplying every position by
 * one scale. Both the PDF and the printer road first make sure there is a page to paint, set the
 * paper from it, begin the painter, and then share one loop that asks the layout for page after
 * page until it gets a null one. Paper and margins are set before the painter begins, because
 * beginning it opens the first page.
 */
#include "ReportPainter.h"

#include "Code128.h"
#include "ReportLayout.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <vector>

namespace {

QFont deviceFont(const ReportFont &f, qreal pixelsPerPoint, const QPaintDevice *device)
{
    QFont font(f.family);
    // A point size the device turns into exactly pixelsPerPoint pixels a point.
    const qreal dpi = device ? device->logicalDpiY() : 72;
    // Qt turns points into pixels by the device's own dpi, so that dpi is divided out here. A 10
    // point font at scale 2 on a 96 dpi screen is set to 15 points, which gives 20 pixels.
    font.setPointSizeF(f.size * pixelsPerPoint * 72.0 / dpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setKerning(false);
    return font;
}

// The widths alternate bar and space, beginning with a bar, and are stretched to fill the item's
// box. Widths 2, 1, 1, 2 in a box 60 wide make a module of 10: a bar from 0 to 20, a space to 30,
// a bar to 40, then a space.
void paintBarcode(QPainter &p, const LaidOutItem &item, qreal k)
{
    const QList<int> widths = Code128::modules(item.text);
    int total = 0;
    for (int w : widths) total += w;
    // An empty list of widths would otherwise lead to a division by zero below.
    if (total == 0) return;
    const QRectF r(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k);
    const qreal module = r.width() / total;
    qreal x = r.left();
    // An outline would thicken the bars and narrow the spaces. The painter is left without a pen,
    // so the caller must set its own again.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < widths.size(); ++i) {
        const qreal w = widths.at(i) * module;
        if (i % 2 == 0 && w > 0) p.drawRect(QRectF(x, r.top(), w, r.height()));
        x += w;
    }
    p.setBrush(Qt::NoBrush);
}

bool paintAll(ReportLayout &layout, QPainter &painter, QPagedPaintDevice &device, qreal k, QString *error)
{
    // The page count is not asked for, so pages are laid out as the loop reaches them.
    for (int i = 0;; ++i) {
        const LaidOutPage page = layout.page(i);
        if (page.isNull()) break;
        // Beginning the painter has already opened page one. For later pages the size must be set
        // before newPage(), since it applies to the page opened next.
        if (i > 0) {
            device.setPageSize(QPageSize(page.size, QPageSize::Point));
            if (!device.newPage()) {
                if (error) *error = QStringLiteral("the printer refused page %1").arg(i + 1);
                return false;
            }
        }
        ReportPainter::paintPage(painter, layout, page, k);
    }
    return true;
}

// The first page sets the paper; a report that cannot be laid out prints nothing.
bool firstPage(ReportLayout &layout, LaidOutPage *page, QString *error)
{
    // Tested before any page is asked for, so that an unreadable formula is reported by its own
    // message.
    if (!layout.isValid()) {
        if (error) *error = layout.errorString();
        return false;
    }
    *page = layout.page(0);
    if (page->isNull()) {
        if (error) *error = QStringLiteral("the report has no page");
        return false;
    }
    return true;
}

} // namespace

namespace ReportPainter {

void paintPage(QPainter &p, const ReportLayout &layout, const LaidOutPage &page, qreal k)
{
    const QList<ReportFont> &fonts = layout.fonts();
    std::vector<QFont> qfonts;
    qfonts.reserve(size_t(fonts.size()));
    for (const ReportFont &f : fonts) qfonts.push_back(deviceFont(f, k, p.device()));
    // No font is set yet, so the first text item with a valid index sets one; after that the
    // painter's font changes only when the index does.
    int currentFont = -1;
    QPen pen(Qt::black);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const LaidOutItem &item : page.items) {
        switch (item.kind) {
        case LaidOutItem::Text: {
            if (item.font != currentFont) {
                currentFont = item.font;
                // The cast turns a negative index into a huge one, so this single test covers both
                // ends of the list.
                if (size_t(currentFont) < qfonts.size()) p.setFont(qfonts[size_t(currentFont)]);
            }
            if (item.wrap) {
                int flags = Qt::TextWordWrap | Qt::AlignTop;
                // Only the horizontal part of the item's alignment is taken; wrapped text starts
                // at the top of its box.
                flags |= int(item.align & Qt::AlignHorizontal_Mask);
                const QRectF r(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k);
                p.drawText(r, flags, item.text);
            } else {
                // Here the point is the left end of the text's baseline, not the top corner of a
                // box.
                p.drawText(QPointF(item.origin.x() * k, item.origin.y() * k), item.text);
            }
            break;
        }
        case LaidOutItem::Line: {
            // Half a pixel is the thinnest pen: a 0.25 point line at scale 1 is drawn 0.5 wide.
            QPen linePen(Qt::black, qMax(item.pen * k, 0.5));
            if (item.dashed) linePen.setStyle(Qt::DashLine);
            p.setPen(linePen);
            p.drawLine(QPointF(item.rect.left() * k, item.rect.top() * k), QPointF(item.rect.right() * k, item.rect.bottom() * k));
            p.setPen(pen);
            break;
        }
        case LaidOutItem::Box: {
            QPen boxPen(Qt::black, qMax(item.pen * k, 0.5));
            p.setPen(boxPen);
            p.setBrush(item.fill ? QBrush(QColor(232, 232, 232)) : QBrush(Qt::NoBrush));
            p.drawRect(QRectF(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k));
            p.setBrush(Qt::NoBrush);
            p.setPen(pen);
            break;
        }
        case LaidOutItem::Picture: {
            if (item.image.isNull()) break;
            // Kept in proportion inside its box.
            const QRectF box(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k);
            // A 100 by 100 image in a box 100 wide and 50 high becomes 50 by 50. Centred it starts
            // 25 in, right-aligned 50 in; vertically it is centred whatever the alignment.
            QSizeF s = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            qreal x = box.left();
            if (item.align & Qt::AlignHCenter) x += (box.width() - s.width()) / 2;
            else if (item.align & Qt::AlignRight) x += box.width() - s.width();
            p.drawImage(QRectF(QPointF(x, box.top() + (box.height() - s.height()) / 2), s), item.image);
            break;
        }
        case LaidOutItem::Barcode:
            paintBarcode(p, item, k);
            p.setPen(pen);
            break;
        }
    }
}

bool writePdf(ReportLayout &layout, const QString &path, QString *error)
{
    LaidOutPage first;
    // Done before the writer exists, so a report that cannot be laid out does not touch the file.
    if (!firstPage(layout, &first, error)) return false;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Ravenbook"));
    writer.setTitle(layout.report().title());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(first.size, QPageSize::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // At 1200 dots an inch the scale is 16.67 pixels to the point.
    const bool ok = paintAll(layout, painter, writer, writer.resolution() / 72.0, error);
    painter.end();
    // Looked for only after end(), which finishes the document.
    if (ok && !QFile::exists(path)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return ok;
}

bool print(ReportLayout &layout, QPrinter &printer, QString *error)
{
    LaidOutPage first;
    if (!firstPage(layout, &first, error)) return false;
    // Puts the origin at the corner of the paper instead of the printable area, which is where
    // page positions are measured from.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(first.size, QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(layout.report().title().isEmpty() ? layout.report().name() : layout.report().title());
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("the printer %1 cannot be opened").arg(printer.printerName());
        return false;
    }
    const bool ok = paintAll(layout, painter, printer, printer.resolution() / 72.0, error);
    painter.end();
    return ok;
}

} // namespace ReportPainter
