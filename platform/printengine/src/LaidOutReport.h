#pragma once

#include <QColor>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace hvprint {

// One item placed on a page, in points from the page's top left corner, with the logical
// content it shows (the painter elides text that does not fit; the dump shows it whole).
struct LaidOutItem {
    QString band;  // "detail", "group_footer:client", "TimePart/detail", "label:1,2" ...
    QString kind;  // "text", "field", "lines", "sum", ..., "cell", "row_total", "line", "box"
    QString field; // the column it shows, if any
    QString text;
    QRectF rect;
    QString style;
    int align = 0x1;
    QColor fill;
    bool stroke = true;
    double penWidth = 0.5;
    double fraction = 0;   // bar: the filled share of its width
    double lineHeight = 0; // lines: the distance between lines
    QString deferred;      // during layout: a text waiting for the page numbers
};

struct LaidOutPage {
    std::vector<LaidOutItem> items;
};

struct LaidOutReport {
    QString title;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    bool landscape = false;
    QSizeF pageSize; // points, in the orientation used
    std::vector<LaidOutPage> pages;

    // One line per item with text: page, band, kind, field, text (line feeds as "\n"), tab
    // separated. Lines and boxes are left out; bars show their share.
    QString dumpText() const;
};

} // namespace hvprint
