/*
 * Reads laid-out pages and PDF files back as text, and printed figures back as signed Money.
 * beside and last walk the pages from 0 until the layout has no more and overwrite what they found
 * before, so the last match wins; figure can then turn that text into an amount. Nothing is kept
 * between calls.
 */
#include "PrintedFigures.h"

#include "Waits.h"

#include <QProcess>

namespace PrintedFigures {

std::optional<Money> figure(QString text)
{
    text = text.trimmed();
    text.remove(u',');
    bool negative = false;
    if (text.endsWith(QLatin1String(" Cr")) || text.endsWith(QLatin1String(" Dr"))) {
        negative = text.endsWith(u'r') && text.at(text.size() - 2) == u'C';
        text.chop(3);
    }
    // Brackets flip the sign found so far: "(12.50)" gives -12.50, but "(12.50) Cr" gives 12.50.
    // The suffix has to go first, or the closing bracket would not be at the end.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = !negative;
        text = text.mid(1, text.size() - 2);
    }
    bool ok = false;
    const Money v = Money::parse(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return negative ? Money() - v : v;
}

QString beside(ReportLayout &layout, const QString &keyTag, const QString &key, const QString &tag, int section)
{
    QString printed;
    for (int p = 0; layout.hasPage(p); ++p) {
        const LaidOutPage page = layout.page(p);
        for (const LaidOutItem &i : page.items) {
            if (i.kind != LaidOutItem::Text || (section >= 0 && i.section != section)) continue;
            if (i.column == keyTag && i.text == key)
                if (const LaidOutItem *v = page.find(tag, i.row, i.section)) printed = v->text;
        }
    }
    return printed;
}

QString last(ReportLayout &layout, const QString &tag, int section)
{
    QString printed;
    for (int p = 0; layout.hasPage(p); ++p)
        for (const LaidOutItem &i : layout.page(p).items)
            if (i.kind == LaidOutItem::Text && i.column == tag && (section < 0 || i.section == section)) printed = i.text;
    return printed;
}

QString paperText(const QString &pdfFile)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    // A program that cannot be started also makes waitForFinished return false, so it too gives an
    // empty text.
    if (!text.waitForFinished(Waits::ceilingMs) || text.exitStatus() != QProcess::NormalExit || text.exitCode() != 0) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

bool aRateOfFourPlacesGivesIt(const Money &quantity, const Money &amount)
{
    if (quantity.isZero()) return false;
    // The four-place rates either side of the amount over the quantity.
    const Money nearest = amount.dividedBy(quantity);
    // For 360 pieces at 7,500.00 the rates 20.8332, 20.8333 and 20.8334 come to 7,499.95, 7,499.99
    // and 7,500.02, so none fits.
    for (const std::int64_t step : {-1, 0, 1}) {
        const Money rate = Money::fromUnits(nearest.units() + step);
        if (quantity.times(rate).rounded(2) == amount.rounded(2)) return true;
    }
    return false;
}

} // namespace PrintedFigures
