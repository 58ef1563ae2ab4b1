#pragma once

#include "LaidOutReport.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace hvprint {

// Paints laid-out pages: points scaled to the device's resolution, fonts by role, text elided
// where it does not fit its box.
class ReportPainter
{
public:
    // Every page from `from` to `to` (1-based; 0 for the first or last page), a new page between
    // them. False when the device cannot be painted on.
    static bool paint(const LaidOutReport &report, QPagedPaintDevice *device, int from = 0,
                      int to = 0);
    static void paintPage(QPainter &p, const LaidOutPage &page, double scale);
    // Sets the printer's paper and orientation to the report's, printing on the whole sheet.
    static void setUpPrinter(const LaidOutReport &report, QPrinter &printer);
    // Writes the report as a PDF file; false when the file cannot be written.
    static bool writePdf(const LaidOutReport &report, const QString &path);
    // The items whose text the painter has to cut (elided, or lines left out), one line each:
    // page, band, field and text. Needs a QGuiApplication for the fonts.
    static QStringList overflows(const LaidOutReport &report);
};

} // namespace hvprint
