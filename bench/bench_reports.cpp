// How fast a long report comes up and prints: a ledger of 100,000 lines,
// about two thousand pages. It times the first page on screen (the viewer lays
// out only what it shows), the whole report written as a PDF file, and, for
// comparison, Qt painting the very same texts at the same places straight onto
// a PDF writer with nothing else to do.
//
//   bench_reports [rows]      (QT_QPA_PLATFORM=offscreen without a display)

#include "platform/report/Cls_Business.h"
#include "platform/report/ReportFactory.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportView.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

// Values go in by position and must follow the column order. Every third row, beginning with the
// first, is a credit and the others are debits; the unused side holds a numeric 0. Row i = 1 is a
// debit of 1037.01.
std::shared_ptr<ReportTable> ledgerRows(int rows)
{
    auto t = std::make_shared<ReportTable>(QStringList{QStringLiteral("VoucherID"), QStringLiteral("VoucherDate"),
                                                       QStringLiteral("VoucherNo"), QStringLiteral("AccountNo"),
                                                       QStringLiteral("AccountTitle"), QStringLiteral("Opening"),
                                                       QStringLiteral("Debit"), QStringLiteral("Credit"),
                                                       QStringLiteral("DrOrCr"), QStringLiteral("Remarks")});
    const QDate start(2026, 7, 1);
    for (int i = 0; i < rows; ++i) {
        const bool debit = i % 3 != 0;
        // NUMERIC comes back as text from PostgreSQL: the rows carry it so.
        const QString amount = QString::number(1000 + (i * 37) % 90000) + QStringLiteral(".") + QString::number(i % 100).rightJustified(2, QLatin1Char('0'));
        // Three hundred rows share a day, so 100,000 rows end on 30 May 2027, inside the session
        // printed in the heading.
        t->addRow({i + 1, start.addDays(i / 300), QStringLiteral("CR-%1").arg(i + 1), 110001, QStringLiteral("CASH IN HAND"), 0,
                   debit ? QVariant(amount) : QVariant(0), debit ? QVariant(0) : QVariant(amount),
                   debit ? QStringLiteral("Dr") : QStringLiteral("Cr"),
                   QStringLiteral("Cash sale of counter %1, bill %2").arg(i % 7 + 1).arg(50000 + i)});
    }
    return t;
}

// Called once for the viewer and once for the PDF, each time inside the timed stretch. Both
// reports share the same rows, so building the data is never measured.
ReportPtr ledger(Cls_Business *factory, const std::shared_ptr<ReportTable> &rows)
{
    ReportPtr r = factory->rpt_AccountLedgerReport();
    r->setDataSource(rows);
    r->setTitle(QStringLiteral("Account Ledger"));
    r->setFormula(1, QStringLiteral("AL-NOOR PHARMACY & GENERAL STORE"));
    r->setFormula(2, QStringLiteral("Shop 4, Main Boulevard, Gulberg, Lahore"));
    r->setFormula(3, 250000);
    r->setFormula(4, QStringLiteral("Session : 2026-2027, From : 01-Jul-2026 To : 30-Jun-2027"));
    r->setFormula(5, 2);
    return r;
}

// One text as the layout placed it: the position is in points, and font is an index into the
// layout's font list.
struct BareText
{
    QPointF at;
    quint16 font;
    QString text;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // The path has to be set before the factory is asked for, as a null factory ends the run.
    ReportFactory::setSearchPaths({QStringLiteral(RB_FOLIOSET_DIR)});
    Cls_Business *factory = ReportFactory::instance();
    if (!factory) {
        std::fprintf(stderr, "Folioset not found in %s\n", RB_FOLIOSET_DIR);
        return 1;
    }
    const auto data = ledgerRows(rows);
    QTemporaryDir dir;
    QTextStream out(stdout);

    // 1. First page on screen: bind, open the viewer, paint page 1.
    QElapsedTimer t;
    t.start();
    ReportPtr shown = ledger(factory, data);
    ReportView view;
    view.resize(1000, 800);
    view.show();
    view.setReportSource(shown);
    view.viewReport();
    view.setZoom(1);
    // Delivers the pending show, resize and paint events, so their cost falls inside the
    // measurement.
    QApplication::processEvents();
    // Grabbing renders the page widget at once, which makes sure the page is really painted before
    // the clock is read.
    const QImage firstPage = view.pageWidget()->grab().toImage();
    const qint64 firstMs = t.elapsed();
    const int knownAtFirst = view.reportLayout()->pagesKnown();

    // 2. The whole report as a PDF file.
    t.restart();
    // A layout of its own, apart from the viewer's, so the time covers laying out the report as
    // well as writing it.
    ReportLayout layout(ledger(factory, data));
    QString error;
    const QString reportPdf = dir.filePath(QStringLiteral("report.pdf"));
    if (!ReportPainter::writePdf(layout, reportPdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint64 pdfMs = t.elapsed();
    const int pages = layout.pageCount();

    // 3. The same texts, at the same places, in the same fonts, painted bare.
    std::vector<std::vector<BareText>> texts;
    // The texts are gathered between the two clocks, so the bare run pays nothing for layout.
    texts.reserve(size_t(pages));
    QSizeF pageSize;
    for (int i = 0; i < pages; ++i) {
        const LaidOutPage p = layout.page(i);
        // The last page's size is the one kept and serves the whole bare file, which relies on all
        // pages being the same size.
        pageSize = p.size;
        std::vector<BareText> page;
        page.reserve(size_t(p.items.size()));
        // Only texts are copied; other kinds of item are left out, so the bare file carries less
        // than the report.
        for (const LaidOutItem &item : p.items)
            if (item.kind == LaidOutItem::Text) page.push_back({item.origin, item.font, item.text});
        texts.push_back(std::move(page));
    }
    t.restart();
    {
        // The inner block matters: at its end the painter and then the writer are destroyed, which
        // finishes the file before the clock is read.
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        // Resolution, margins and page size are set before the painter starts, because the first
        // page is begun with them.
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(pageSize, QPageSize::Point));
        QPainter painter(&writer);
        // Turns points into device units: at 1200 dots an inch the factor is about 16.67, so a
        // text 72 points across lands at 1200.
        const qreal k = writer.resolution() / 72.0;
        // Filled in the order of the layout's list, so the index kept with each text finds its
        // font.
        std::vector<QFont> fonts;
        for (const ReportFont &f : layout.fonts()) {
            QFont font(f.family);
            font.setPointSizeF(f.size);
            font.setBold(f.bold);
            font.setItalic(f.italic);
            font.setKerning(false);
            fonts.push_back(font);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            // The writer already stands on its first page, so a call for page 0 would leave a
            // blank sheet in front.
            if (i > 0) writer.newPage();
            // No font has index -1, so the first text of every page sets its font; after that the
            // font changes only when the index does.
            int current = -1;
            for (const BareText &b : texts[i]) {
                if (b.font != current) {
                    current = b.font;
                    painter.setFont(fonts[current]);
                }
                painter.drawText(QPointF(b.at.x() * k, b.at.y() * k), b.text);
            }
        }
    }
    const qint64 bareMs = t.elapsed();

    out << "Account ledger, " << rows << " lines, " << pages << " pages\n";
    out << "  first page on screen : " << firstMs << " ms (" << knownAtFirst << " page(s) laid out, "
        << firstPage.width() << "x" << firstPage.height() << " px)\n";
    out << "  whole report to PDF  : " << pdfMs << " ms (" << QFile(reportPdf).size() / 1024 << " KiB)\n";
    out << "  same texts bare      : " << bareMs << " ms\n";
    // The bare time is raised to at least 1 ms, so a very short run does not divide by zero. 3,000
    // ms against 2,000 ms prints 1.50.
    out << "  ratio report / bare  : " << QString::number(double(pdfMs) / qMax<qint64>(1, bareMs), 'f', 2) << "\n";
    return 0;
}
