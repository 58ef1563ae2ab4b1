/*
 * Draws laid-out pages on a printer or into a PDF, and lists the texts that do not fit their
 * boxes. Item positions are in points, and each path scales them by the device's resolution
 * divided by 72. The overflow check repeats the drawing's font and box rules without drawing, so a
 * change to one must be made in the other.
 */
#include "ReportPainter.h"

#include "Styles.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace hvprint {

namespace {

QRectF scaled(const QRectF &r, double s)
{
    return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
}

void drawText(QPainter &p, const LaidOutItem &it, double s)
{
    const QFont font = styleFont(it.style);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    const QRectF box = scaled(it.rect, s);
    if (it.kind != QLatin1String("lines")) {
        // Text too wide for its box is shortened with an ellipsis; overflows reports such items.
        const QString shown = fm.elidedText(it.text, Qt::ElideRight, box.width());
        p.drawText(box, static_cast<int>(it.align) | Qt::AlignVCenter, shown);
        return;
    }
    const double lh = it.lineHeight * s;
    const QStringList lines = it.text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(box.x(), box.y() + i * lh, box.width(), lh);
        // Half a point of tolerance keeps rounding from dropping a last line that just fits.
        if (line.bottom() > box.bottom() + 0.5 * s)
            break; // what does not fit is left out, never drawn over the next label
        p.drawText(line, static_cast<int>(it.align) | Qt::AlignVCenter,
                   fm.elidedText(lines[i], Qt::ElideRight, line.width()));
    }
}

bool textItem(const LaidOutItem &it)
{
    return !it.text.isEmpty() && it.kind != QLatin1String("line") && it.kind != QLatin1String("box")
        && it.kind != QLatin1String("bar");
}

// Whether the painter shows the item's text whole on a device of this resolution.
bool fits(const LaidOutItem &it, QPaintDevice *device, double s)
{
    const QFontMetricsF fm(styleFont(it.style), device);
    const QRectF box = scaled(it.rect, s);
    const QStringList lines =
        it.kind == QLatin1String("lines") ? it.text.split(QLatin1Char('\n')) : QStringList{it.text};
    // The same half point as in drawText, here in unscaled points.
    if (it.kind == QLatin1String("lines") && lines.size() * it.lineHeight > it.rect.height() + 0.5)
        return false;
    for (const QString &line : lines) {
        if (fm.horizontalAdvance(line) > box.width())
            return false;
    }
    return true;
}

} // namespace

QStringList ReportPainter::overflows(const LaidOutReport &report)
{
    // Nothing is drawn on this image; it only lends its resolution to the font metrics. 11811 dots
    // per metre times 0.0254 is about 300 per inch, so s is about 4.17.
    QImage device(8, 8, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811); // 300 dpi, as the PDF files
    device.setDotsPerMeterY(11811);
    const double s = device.logicalDpiX() / 72.0;
    QStringList out;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        for (const LaidOutItem &it : report.pages[p].items) {
            if (textItem(it) && !fits(it, &device, s))
                out << QStringLiteral("%1\t%2\t%3\t%4")
                           .arg(p + 1)
                           .arg(it.band, it.field,
                                QString(it.text).replace('\n', QLatin1String("\\n")));
        }
    }
    return out;
}

void ReportPainter::paintPage(QPainter &p, const LaidOutPage &page, double s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const LaidOutItem &it : page.items) {
        const QRectF box = scaled(it.rect, s);
        if (it.kind == QLatin1String("line")) {
            p.setPen(QPen(Qt::black, it.penWidth * s));
            p.drawLine(box.topLeft(), box.topRight());
        } else if (it.kind == QLatin1String("box")) {
            p.setPen(it.stroke ? QPen(Qt::black, it.penWidth * s) : QPen(Qt::NoPen));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(box);
            p.setBrush(Qt::NoBrush);
        } else if (it.kind == QLatin1String("bar")) {
            // Leaves a fifth of the height free above and below: a box 10 high gets a bar 6 high.
            const double inset = box.height() * 0.2;
            p.fillRect(QRectF(box.x(), box.y() + inset, box.width() * it.fraction,
                              box.height() - 2 * inset),
                       QColor(0x5b, 0x7d, 0xa8));
        } else if (!it.text.isEmpty()) {
            p.setPen(Qt::black);
            drawText(p, it, s);
        }
    }
    p.restore();
}

bool ReportPainter::paint(const LaidOutReport &report, QPagedPaintDevice *device, int from, int to)
{
    QPainter p;
    if (!p.begin(device))
        return false;
    const int last = static_cast<int>(report.pages.size());
    // Page numbers start at 1, and 0 or less means the first or last page. With five pages, 0 and
    // 0 print 1 to 5, and 3 and 9 print 3 to 5. An empty report gives 1 and 1, and the loop's
    // second test then skips it.
    from = std::clamp(from <= 0 ? 1 : from, 1, std::max(last, 1));
    to = std::clamp(to <= 0 ? last : to, from, std::max(last, 1));
    const double s = device->logicalDpiX() / 72.0;
    for (int n = from; n <= to && n <= last; ++n) {
        // The device already starts on a fresh page, so a new one is asked for only between pages.
        if (n > from)
            device->newPage();
        paintPage(p, report.pages[static_cast<std::size_t>(n - 1)], s);
    }
    return p.end();
}

void ReportPainter::setUpPrinter(const LaidOutReport &report, QPrinter &printer)
{
    // Item positions already include the template's margins, so the origin must be the paper's
    // corner.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        QPageSize(report.paper), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    printer.setDocName(report.title);
}

bool ReportPainter::writePdf(const LaidOutReport &report, const QString &path)
{
    {
        // The inner block destroys the writer first, so that the file is finished before its size
        // is read.
        QPdfWriter writer(path);
        // Matches the resolution overflows measures at, so its findings hold for the PDF.
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Horavant"));
        writer.setPageLayout(
            QPageLayout(QPageSize(report.paper),
                        report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0)));
        if (!paint(report, &writer))
            return false;
    }
    return QFile(path).size() > 0;
}

} // namespace hvprint
